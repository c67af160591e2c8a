#pragma once

#include <QRect>
#include <QString>

class QWindow;

// Where the window was the last time the app ran: its size, its place and whether it was
// maximised, kept in a small file of their own. A window comes back there, but never larger than
// the screen it opens on nor off it; without a kept place it opens at its own size, made smaller
// to fit the screen when it does not (a large scale factor makes every logical pixel bigger).
class WindowPlacement
{
public:
    explicit WindowPlacement(QString file);

    // Gives the window its kept (or its fitted own) size and place, before it is shown; on a
    // screen too small for the window's smallest size, that size is lowered to fit the screen.
    void restore(QWindow* window) const;
    // Keeps the window's size and place; a maximised window keeps the size it had before.
    void keep(QWindow* window);
    // Writes what keep() last took to the file.
    bool save() const;

    // `wanted` (a window's frame-less geometry) within the screen's `available` area, no smaller
    // than `minimum`; an empty `wanted` position (a null point) centres it.
    static QRect fitted(QRect wanted, QRect available, QSize minimum);
    // The window's own `size` made to fit `available`, with its proportions, no smaller than
    // `minimum`.
    static QSize fittedSize(QSize size, QSize available, QSize minimum);

    // The file in the user's configuration folder.
    static QString defaultFile();

private:
    QString m_file;
    QRect m_normal;
    bool m_maximised = false;
};

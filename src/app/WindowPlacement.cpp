#include "WindowPlacement.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>
#include <algorithm>

namespace {

// Room left for a panel or a title bar the available area may not count.
constexpr double screenShare = 0.9;

} // namespace

WindowPlacement::WindowPlacement(QString file)
    : m_file(std::move(file))
{ }

QString WindowPlacement::defaultFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("window.ini"));
}

QSize WindowPlacement::fittedSize(QSize size, QSize available, QSize minimum)
{
    const double room = std::min(available.width() * screenShare / size.width(),
        available.height() * screenShare / size.height());
    if (room >= 1)
        return size;
    return QSize(int(size.width() * room), int(size.height() * room)).expandedTo(minimum);
}

QRect WindowPlacement::fitted(QRect wanted, QRect available, QSize minimum)
{
    const QSize size = wanted.size().boundedTo(available.size()).expandedTo(minimum);
    QPoint at = wanted.topLeft();
    if (wanted.topLeft().isNull())
        at = available.topLeft()
            + QPoint(
                (available.width() - size.width()) / 2, (available.height() - size.height()) / 2);
    // Wholly on the screen where it can be; a window larger than the screen keeps its top left
    // corner in view.
    at.setX(std::clamp(at.x(), available.left(),
        std::max(available.left(), available.left() + available.width() - size.width())));
    at.setY(std::clamp(at.y(), available.top(),
        std::max(available.top(), available.top() + available.height() - size.height())));
    return QRect(at, size);
}

void WindowPlacement::restore(QWindow* window) const
{
    const QSettings kept(m_file, QSettings::IniFormat);
    const QRect geometry = kept.value(QStringLiteral("window/geometry")).toRect();
    const bool maximised = kept.value(QStringLiteral("window/maximised")).toBool();
    QScreen* screen = geometry.isValid() ? QGuiApplication::screenAt(geometry.center()) : nullptr;
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // A large scale factor can make even the smallest layout taller than a low screen: the
    // window may then be smaller than that, down to what the screen holds with a title bar.
    const QSize minimum = window->minimumSize().boundedTo(
        QSize(int(available.width() * screenShare), int(available.height() * screenShare)));
    if (minimum != window->minimumSize())
        window->setMinimumSize(minimum);
    if (geometry.isValid() && geometry.width() > 0 && geometry.height() > 0) {
        window->setGeometry(fitted(geometry, available, window->minimumSize()));
        if (maximised)
            window->setWindowStates(Qt::WindowMaximized);
    } else {
        window->resize(fittedSize(window->size(), available.size(), window->minimumSize()));
    }
}

void WindowPlacement::keep(QWindow* window)
{
    const Qt::WindowStates states = window->windowStates();
    if (states & Qt::WindowMinimized)
        return;
    m_maximised = states & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (states == Qt::WindowNoState)
        m_normal = window->geometry();
}

bool WindowPlacement::save() const
{
    if (!m_normal.isValid())
        return false;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QSettings kept(m_file, QSettings::IniFormat);
    kept.setValue(QStringLiteral("window/geometry"), m_normal);
    kept.setValue(QStringLiteral("window/maximised"), m_maximised);
    kept.sync();
    return kept.status() == QSettings::NoError;
}

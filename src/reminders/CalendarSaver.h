#pragma once

#include "Reminder.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>

class Clock;
class DocumentOpener;
class SaveDialog;

// Saves reminders as a calendar file (CalendarFile) where the user chooses, through the desktop's
// save dialog: the file is written whole at the chosen path (atomically: the path holds the old
// file or the new one, never a part), and nowhere else. Where the desktop has no save dialog, the
// file is written into the app's private cache folder and handed to the application the system
// opens calendar files with, which imports it.
//
// One question at a time: a save asked for while the dialog is open is refused. Each save ends
// in `finished` with what to tell the user (nothing for a dialog closed without a choice).
class CalendarSaver : public QObject
{
    Q_OBJECT
public:
    // `handOverDirectory` is where a file for the opener goes; `zone` is the channel's.
    CalendarSaver(SaveDialog* dialog, DocumentOpener* opener, Clock* clock, QTimeZone zone,
        QString handOverDirectory, QObject* parent = nullptr);

    // False, and nothing happens, while a save is in progress or for no reminders.
    bool save(const QList<Reminder>& reminders, int leadMinutes);
    bool isBusy() const { return m_busy; }

    static QString savedText(const QString& path);
    static QString notSavedText();
    static QString openedText();
    static QString notOpenedText();

signals:
    // `ok` false for a failure; `message` is empty when the user closed the dialog.
    void finished(bool ok, const QString& message);
    void busyChanged();

private:
    void chosen(int result, const QString& path);
    void end(bool ok, const QString& message);

    SaveDialog* m_dialog;
    DocumentOpener* m_opener;
    Clock* m_clock;
    QTimeZone m_zone;
    QString m_handOverDirectory;
    bool m_busy = false;
    QByteArray m_file;
    QString m_fileName;
};

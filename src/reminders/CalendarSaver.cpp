/*
 * Renders the reminders to calendar bytes once, keeps them with a suggested name while the user
 * decides, then delivers them by one of two routes. save() raises the busy flag and asks; the
 * answer reaches chosen(), which either writes the picked path or hands a file to the opener. Both
 * routes close through end(), which drops the bytes and lowers the flag before it reports.
 */
#include "CalendarSaver.h"

#include "CalendarFile.h"
#include "platform/Clock.h"
#include "platform/SaveDialog.h"
#include "platform/SystemOpener.h"
#include "storage/PrivateFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

CalendarSaver::CalendarSaver(SaveDialog* dialog, DocumentOpener* opener, Clock* clock,
    QTimeZone zone, QString handOverDirectory, QObject* parent)
    : QObject(parent)
    , m_dialog(dialog)
    , m_opener(opener)
    , m_clock(clock)
    , m_zone(std::move(zone))
    , m_handOverDirectory(std::move(handOverDirectory))
{ }

QString CalendarSaver::savedText(const QString& path)
{
    // The name is isolated from the sentence, so that a name in Latin letters reads left to right
    // in its place ("25-x.ics", not "x.ics-25").
    return QStringLiteral("حُفظ التقويم في \u2068%1\u2069").arg(QFileInfo(path).fileName());
}

QString CalendarSaver::notSavedText()
{
    return QStringLiteral("تعذّر حفظ ملف التقويم");
}

QString CalendarSaver::openedText()
{
    return QStringLiteral("فُتح ملف التقويم في تطبيق التقويم");
}

QString CalendarSaver::notOpenedText()
{
    return QStringLiteral("تعذّر فتح ملف التقويم");
}

bool CalendarSaver::save(const QList<Reminder>& reminders, int leadMinutes)
{
    if (m_busy || reminders.isEmpty())
        return false;
    // The bytes and the name are fixed before the question, so the file holds the reminders as
    // they were when the save was asked for.
    m_file = CalendarFile(m_zone, leadMinutes, m_clock->currentDateTime()).write(reminders);
    m_fileName = CalendarFile::fileName(reminders, m_zone);
    // Raised before anything is asked: without a dialog, chosen() runs to end() inside this call,
    // and a flag raised afterwards would stay up. In that case `finished` comes before save()
    // returns.
    m_busy = true;
    emit busyChanged();
    if (!m_dialog) {
        chosen(int(SaveDialog::Result::Unavailable), {});
        return true;
    }
    // The answer may come after this object is gone; the guarded pointer is then null and the
    // answer is dropped.
    QPointer<CalendarSaver> self(this);
    m_dialog->ask({ .title = QStringLiteral("حفظ في التقويم"),
                      .suggestedName = m_fileName,
                      .filterName = QStringLiteral("تقويم (iCalendar)"),
                      .filterPattern = QStringLiteral("*.ics") },
        [self](SaveDialog::Result result, const QString& path) {
            if (self)
                self->chosen(int(result), path);
        });
    return true;
}

// The result travels as an int because the header only declares SaveDialog, so its nested enum
// can't be named there.
void CalendarSaver::chosen(int result, const QString& path)
{
    switch (SaveDialog::Result(result)) {
    case SaveDialog::Result::Cancelled:
        end(true, {});
        return;
    case SaveDialog::Result::Chosen: {
        QSaveFile file(path);
        // A short write counts as a failure. Without a successful commit() the temporary file is
        // discarded and the old file at the path stays as it was.
        const bool written = file.open(QIODevice::WriteOnly) && file.write(m_file) == m_file.size()
            && file.commit();
        end(written, written ? savedText(path) : notSavedText());
        return;
    }
    // save() also comes here when it has no dialog. In the steps below the first failure stops the
    // rest, so the opener isn't called unless the file was written.
    case SaveDialog::Result::Unavailable:
        break;
    }
    // No dialog: the calendar application takes the file from the app's own folder.
    const bool opened = m_opener && !m_handOverDirectory.isEmpty()
        && PrivateFile::write(m_handOverDirectory, m_fileName, m_file)
        && m_opener->openDocument(QDir(m_handOverDirectory).filePath(m_fileName));
    end(opened, opened ? openedText() : notOpenedText());
}

void CalendarSaver::end(bool ok, const QString& message)
{
    // The state is reset before the signals, so a slot connected to `finished` can start the next
    // save at once.
    m_busy = false;
    m_file.clear();
    emit busyChanged();
    emit finished(ok, message);
}

/*
 * Keeps the reminders and the lead time together in one versioned JSON file. decode() is all or
 * nothing: one entry out of form refuses the whole file, and read() then answers with an empty
 * list and the default lead. encode() and update() therefore hold to the limits that decode()
 * checks. A change to the stored list belongs in update(), which reads, changes and writes under
 * one lock; write() on its own takes none.
 */
#include "ReminderFile.h"

#include "storage/JsonEnvelope.h"
#include "storage/PrivateFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <limits>

namespace {

const QLatin1StringView formatName("sorvantv-reminders");
// The schedule day came later as a field of its own: readers that know nothing of it still read
// the file, so the version stayed.
constexpr int formatVersion = 1;

// The day the reminder is listed under: an invalid date when the entry has none, nothing when it
// has one that is not a date as this file writes it.
std::optional<QDate> listedOnOf(const QJsonObject& object)
{
    // The two empty answers differ: an invalid date lets the entry through with its day unknown,
    // while nothing makes decodeOne() refuse it.
    if (!object.contains(QStringLiteral("Day")))
        return QDate();
    const QJsonValue day = object.value(QStringLiteral("Day"));
    if (!day.isString() || day.toString().size() > ReminderFile::maximumDayLength)
        return std::nullopt;
    const QDate date = QDate::fromString(day.toString(), Qt::ISODate);
    // Writing the date back and comparing accepts a single spelling for each day, whatever else
    // the parser would tolerate.
    if (!date.isValid() || date.toString(Qt::ISODate) != day.toString())
        return std::nullopt;
    return date;
}

std::optional<Reminder> decodeOne(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("ID"));
    const QJsonValue title = object.value(QStringLiteral("Title"));
    const QJsonValue start = object.value(QStringLiteral("Start"));
    if (!id.isDouble() || !title.isString() || !start.isString())
        return std::nullopt;
    const double number = id.toDouble();
    // The range is tested before the cast, since converting a double outside int's range is
    // undefined. The last test refuses fractions: 12.5 becomes 12, which is not equal to it.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()
        || number != double(int(number)))
        return std::nullopt;
    const QString titleText = title.toString();
    const QString startText = start.toString();
    if (titleText.size() > ReminderFile::maximumTitleLength
        || startText.size() > ReminderFile::maximumStartLength)
        return std::nullopt;
    // A text with an offset is accepted and brought to UTC below: 21:00:00+03:00 is kept as 18:00
    // UTC.
    const QDateTime at = QDateTime::fromString(startText, Qt::ISODateWithMs);
    const std::optional<QDate> listedOn = listedOnOf(object);
    if (!at.isValid() || !listedOn)
        return std::nullopt;
    return Reminder { int(number), titleText, at.toUTC(), *listedOn };
}

} // namespace

ReminderFile::ReminderFile(QString directory)
    : m_directory(std::move(directory))
{ }

QString ReminderFile::filePath() const
{
    return QDir(m_directory).filePath(QLatin1StringView(fileName));
}

bool ReminderFile::isLeadChoice(int minutes)
{
    return std::find(leadChoices.begin(), leadChoices.end(), minutes) != leadChoices.end();
}

QList<Reminder> ReminderFile::read(int* leadMinutes) const
{
    // Set first, so that the caller has a usable lead on every early return below.
    if (leadMinutes)
        *leadMinutes = defaultLeadMinutes;
    const std::optional<QByteArray> bytes = PrivateFile::read(filePath(), maximumFileSize);
    if (!bytes)
        return {};
    // A local variable, because decode() may store the file's lead and then refuse its list; the
    // caller must not get a lead from a refused file.
    int lead = defaultLeadMinutes;
    std::optional<QList<Reminder>> reminders = decode(*bytes, &lead);
    if (!reminders)
        return {};
    if (leadMinutes)
        *leadMinutes = lead;
    return *reminders;
}

bool ReminderFile::write(const QList<Reminder>& reminders, int leadMinutes) const
{
    return PrivateFile::write(
        m_directory, QLatin1StringView(fileName), encode(reminders, leadMinutes));
}

std::optional<QList<Reminder>> ReminderFile::update(
    const Change& change, std::optional<int> leadMinutes, int* leadWritten) const
{
    // Held until the function returns. If the lock covered the write alone, two updates could
    // start from the same old list and the later one would undo the earlier.
    const std::optional<PrivateFile::Lock> held
        = PrivateFile::lock(m_directory, QLatin1StringView(fileName));
    if (!held)
        return std::nullopt;
    int lead = defaultLeadMinutes;
    // `change` gets an empty list when there is no file yet, so the first update needs no special
    // case. The lead read here is written back unless the caller gives another.
    QList<Reminder> next = change(read(&lead));
    if (leadMinutes)
        lead = *leadMinutes;
    // A list too long or a lead outside the choices would be refused by decode() at the next read,
    // losing every reminder, so it fails here. The write comes last, after both checks have
    // passed.
    if (next.size() > maximumCount || !isLeadChoice(lead) || !write(next, lead))
        return std::nullopt;
    if (leadWritten)
        *leadWritten = lead;
    return next;
}

QByteArray ReminderFile::encode(const QList<Reminder>& reminders, int leadMinutes)
{
    QJsonArray list;
    for (const Reminder& r : reminders) {
        // The title is cut to the length decodeOne() accepts, since a single longer one would make
        // the whole file unreadable.
        QJsonObject entry { { QStringLiteral("ID"), r.programId },
            { QStringLiteral("Title"), r.title.left(maximumTitleLength) },
            { QStringLiteral("Start"), r.start.toUTC().toString(Qt::ISODate) } };
        // Never a day the reader would refuse (a year outside 0 to 9999): it is left out.
        const QString day = r.listedOn.toString(Qt::ISODate);
        if (r.listedOn.isValid() && day.size() == maximumDayLength)
            entry.insert(QStringLiteral("Day"), day);
        list.append(entry);
    }
    return JsonEnvelope::wrap(formatName, formatVersion,
        QJsonObject { { QStringLiteral("reminders"), list },
            { QStringLiteral("leadMinutes"), leadMinutes } });
}

std::optional<QList<Reminder>> ReminderFile::decode(const QByteArray& bytes, int* leadMinutes)
{
    const std::optional<QJsonObject> object
        = JsonEnvelope::unwrap(bytes, formatName, formatVersion);
    if (!object)
        return std::nullopt;
    // A file written before the lead was kept has none: the default.
    int lead = defaultLeadMinutes;
    if (object->contains(QStringLiteral("leadMinutes"))) {
        const QJsonValue value = object->value(QStringLiteral("leadMinutes"));
        const double minutes = value.toDouble();
        if (!value.isDouble() || !(minutes >= 0 && minutes <= 60) || minutes != double(int(minutes))
            || !isLeadChoice(int(minutes)))
            return std::nullopt;
        lead = int(minutes);
    }
    if (leadMinutes)
        *leadMinutes = lead;
    const QJsonValue list = object->value(QStringLiteral("reminders"));
    // The limit applies to the entries as listed, before duplicates are dropped.
    if (!list.isArray() || list.toArray().size() > maximumCount)
        return std::nullopt;
    QList<Reminder> reminders;
    // The file's order is kept. Of two entries with the same identifier and start the first stays,
    // with its title and day, and the later one is dropped.
    for (const QJsonValue& value : list.toArray()) {
        const std::optional<Reminder> reminder = decodeOne(value);
        if (!reminder)
            return std::nullopt;
        // The same broadcast twice is one reminder.
        if (std::none_of(reminders.begin(), reminders.end(),
                [&](const Reminder& r) { return r.isFor(reminder->programId, reminder->start); }))
            reminders.append(*reminder);
    }
    return reminders;
}

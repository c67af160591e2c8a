#include "CalendarFile.h"

#include <algorithm>
#include <set>

namespace {

constexpr int lineOctets = 75;

QByteArray utcText(const QDateTime& moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

// The wall-clock time `offsetSeconds` east of UTC at `moment`, without a zone mark.
QByteArray wallText(const QDateTime& moment, int offsetSeconds)
{
    return moment.toUTC()
        .addSecs(offsetSeconds)
        .toString(QStringLiteral("yyyyMMdd'T'HHmmss"))
        .toLatin1();
}

QByteArray offsetText(int seconds)
{
    const char sign = seconds < 0 ? '-' : '+';
    const int magnitude = std::abs(seconds);
    QByteArray text = sign + QByteArray::number(magnitude / 3600).rightJustified(2, '0')
        + QByteArray::number(magnitude / 60 % 60).rightJustified(2, '0');
    if (magnitude % 60 != 0)
        text += QByteArray::number(magnitude % 60).rightJustified(2, '0');
    return text;
}

// A zone name that a TZID parameter carries as it is (the system's zone list: "Asia/Riyadh").
bool isPlainZoneName(const QByteArray& name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '/' || c == '_' || c == '-' || c == '+';
    });
}

QString cutTitle(const QString& title)
{
    if (title.size() <= CalendarFile::maximumTitleLength)
        return title;
    qsizetype end = CalendarFile::maximumTitleLength;
    if (title.at(end - 1).isHighSurrogate())
        --end;
    return title.left(end);
}

struct Observance
{
    QDateTime onset;
    int offsetFrom = 0;
    int offsetTo = 0;
    bool daylight = false;
    QString name;
};

} // namespace

CalendarFile::CalendarFile(const QTimeZone& zone, int leadMinutes, const QDateTime& stamp)
    : m_zone(zone)
    , m_leadMinutes(std::max(0, leadMinutes))
    , m_stamp(stamp)
{
    if (m_zone.isValid() && isPlainZoneName(m_zone.id()))
        m_zoneName = QString::fromLatin1(m_zone.id());
}

QString CalendarFile::uid(const Reminder& reminder)
{
    return QStringLiteral("%1-%2@sorvantv")
        .arg(reminder.programId)
        .arg(QString::fromLatin1(utcText(reminder.start)));
}

QString CalendarFile::escapeText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\\':
            escaped += QLatin1String("\\\\");
            break;
        case u';':
            escaped += QLatin1String("\\;");
            break;
        case u',':
            escaped += QLatin1String("\\,");
            break;
        case u'\r':
            // CR LF is one break.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            escaped += QLatin1String("\\n");
            break;
        case u'\n':
        case 0x2028: // line separator
        case 0x2029: // paragraph separator
            escaped += QLatin1String("\\n");
            break;
        case u'\t':
            escaped += c;
            break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0x7f
                && !(c.unicode() >= 0x80 && c.unicode() < 0xa0))
                escaped += c;
        }
    }
    return escaped;
}

QByteArray CalendarFile::foldLine(const QByteArray& line)
{
    QByteArray folded;
    folded.reserve(line.size() + line.size() / 30 + 2);
    qsizetype at = 0;
    qsizetype room = lineOctets;
    while (line.size() - at > room) {
        qsizetype end = at + room;
        // Never between the bytes of one character: back up to the start of the one cut.
        while (end > at && (uchar(line.at(end)) & 0xc0) == 0x80)
            --end;
        folded += line.mid(at, end - at);
        folded += "\r\n ";
        at = end;
        // The leading space of a continuation line counts.
        room = lineOctets - 1;
    }
    folded += line.mid(at);
    folded += "\r\n";
    return folded;
}

QString CalendarFile::fileName(const QList<Reminder>& reminders, const QTimeZone& zone)
{
    if (reminders.size() != 1)
        return QStringLiteral("تذكيراتي.ics");
    // Letters, digits and marks of any script, and spaces and dashes between them; anything else
    // (a slash, a dot, a control character) could make it a path or a hidden file.
    QString name;
    bool space = false;
    for (const QChar c : cutTitle(reminders.first().title)) {
        const bool kept
            = c.isLetterOrNumber() || c.isMark() || c == u'-' || c == u'_' || c.isSurrogate();
        if (kept) {
            if (space && !name.isEmpty())
                name += u' ';
            name += c;
            space = false;
        } else {
            space = true;
        }
        if (name.size() >= 60)
            break;
    }
    if (name.size() > 60 || (!name.isEmpty() && name.back().isHighSurrogate()))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("تذكير");
    const QDateTime start = zone.isValid() ? reminders.first().start.toTimeZone(zone)
                                           : reminders.first().start.toUTC();
    return name + u' ' + start.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1String(".ics");
}

// True when the channel's clock names `start` with a time of its own: the zone has a name, and
// no other moment shows the same wall-clock time. RFC 5545 reads a time shown twice as the first,
// but readers differ there (some take the second), so both are written in UTC.
bool CalendarFile::writesLocalTime(const QDateTime& start) const
{
    if (m_zoneName.isEmpty())
        return false;
    const int offset = m_zone.offsetFromUtc(start);
    const QDateTime wall = start.toUTC().addSecs(offset);
    std::set<int> offsets { offset, m_zone.offsetFromUtc(start.addDays(-2)),
        m_zone.offsetFromUtc(start.addDays(2)) };
    for (const QTimeZone::OffsetData& t : m_zone.transitions(start.addDays(-2), start.addDays(2)))
        offsets.insert(t.offsetFromUtc);
    for (const int candidate : offsets) {
        if (candidate != offset && m_zone.offsetFromUtc(wall.addSecs(-candidate)) == candidate)
            return false;
    }
    return true;
}

QByteArray CalendarFile::timeZoneLines(const QList<Reminder>& reminders) const
{
    QDateTime first;
    QDateTime last;
    for (const Reminder& reminder : reminders) {
        if (!writesLocalTime(reminder.start))
            continue;
        if (!first.isValid() || reminder.start < first)
            first = reminder.start;
        if (!last.isValid() || reminder.start > last)
            last = reminder.start;
    }
    if (!first.isValid())
        return {};

    // What the clock was at the first start, from its last change before then (or from 1970, for
    // a zone whose last change is older), then each change up to the last start.
    QList<Observance> observances;
    const QTimeZone::OffsetData before = m_zone.previousTransition(first.addSecs(1));
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    if (before.atUtc.isValid() && before.atUtc >= epoch) {
        observances.append({ before.atUtc, m_zone.offsetFromUtc(before.atUtc.addSecs(-1)),
            before.offsetFromUtc, before.daylightTimeOffset != 0, before.abbreviation });
    } else {
        const int offset = m_zone.offsetFromUtc(first);
        observances.append({ epoch.addSecs(-offset), offset, offset, m_zone.isDaylightTime(first),
            m_zone.abbreviation(first) });
    }
    for (const QTimeZone::OffsetData& t : m_zone.transitions(first.addSecs(1), last)) {
        observances.append({ t.atUtc, m_zone.offsetFromUtc(t.atUtc.addSecs(-1)), t.offsetFromUtc,
            t.daylightTimeOffset != 0, t.abbreviation });
    }

    QByteArray lines = foldLine("BEGIN:VTIMEZONE");
    lines += foldLine("TZID:" + m_zoneName.toLatin1());
    for (const Observance& o : observances) {
        const QByteArray kind = o.daylight ? "DAYLIGHT" : "STANDARD";
        lines += foldLine("BEGIN:" + kind);
        // The onset as the clock showed it before the change.
        lines += foldLine("DTSTART:" + wallText(o.onset, o.offsetFrom));
        lines += foldLine("TZOFFSETFROM:" + offsetText(o.offsetFrom));
        lines += foldLine("TZOFFSETTO:" + offsetText(o.offsetTo));
        if (!o.name.isEmpty())
            lines += foldLine("TZNAME:" + escapeText(o.name).toUtf8());
        lines += foldLine("END:" + kind);
    }
    lines += foldLine("END:VTIMEZONE");
    return lines;
}

QByteArray CalendarFile::eventLines(const Reminder& reminder) const
{
    const QByteArray summary = escapeText(cutTitle(reminder.title)).toUtf8();
    QByteArray lines = foldLine("BEGIN:VEVENT");
    lines += foldLine("UID:" + escapeText(uid(reminder)).toUtf8());
    lines += foldLine("DTSTAMP:" + utcText(m_stamp));
    if (writesLocalTime(reminder.start)) {
        lines += foldLine("DTSTART;TZID=" + m_zoneName.toLatin1() + ':'
            + wallText(reminder.start, m_zone.offsetFromUtc(reminder.start)));
    } else {
        lines += foldLine("DTSTART:" + utcText(reminder.start));
    }
    lines += foldLine("SUMMARY:" + summary);
    // A program to watch does not make the user busy.
    lines += foldLine("TRANSP:TRANSPARENT");
    lines += foldLine("BEGIN:VALARM");
    lines += foldLine("ACTION:DISPLAY");
    lines += foldLine("DESCRIPTION:" + summary);
    lines += foldLine(m_leadMinutes == 0 ? QByteArray("TRIGGER:PT0M")
                                         : "TRIGGER:-PT" + QByteArray::number(m_leadMinutes) + 'M');
    lines += foldLine("END:VALARM");
    lines += foldLine("END:VEVENT");
    return lines;
}

QByteArray CalendarFile::write(const QList<Reminder>& reminders) const
{
    const QList<Reminder> written = reminders.mid(0, maximumEvents);
    QByteArray file = foldLine("BEGIN:VCALENDAR");
    file += foldLine("VERSION:2.0");
    file += foldLine(QByteArray("PRODID:") + productId);
    file += foldLine("CALSCALE:GREGORIAN");
    file += foldLine("METHOD:PUBLISH");
    file += timeZoneLines(written);
    for (const Reminder& reminder : written)
        file += eventLines(reminder);
    file += foldLine("END:VCALENDAR");
    return file;
}

/*
 * Turns form fields and the catalogue into XML answers, one method for each endpoint. A method
 * reads the fields it needs, looks up or computes its values, writes elements into a local
 * XmlAnswer and returns the finished bytes. Nothing is kept between calls, so the answers can be
 * asked for in any order. Missing or odd input still gives a complete document, with a default, an
 * empty element or a "0" in it.
 */
#include "DemoChannelAnswers.h"

#include "DemoPrayerTimes.h"
#include "DemoTexts.h"
#include "XmlAnswer.h"

#include <QLocale>
#include <cmath>

namespace {

// The children of the fifteen schedule days, earliest first; each day also has the name + "Text".
const char* const dayNames[] = {
    "FirstDay",
    "SecondDay",
    "ThirdDay",
    "FourthDay",
    "FifthDay",
    "SixthDay",
    "Yesterday",
    "Today",
    "Tomorrow",
    "TenthDay",
    "EleventhDay",
    "TwelfthDay",
    "ThirteenthDay",
    "FourteenthDay",
    "FifteenthDay",
};

// Writes the fewest digits that read back as the same number, so 2.0 becomes "2" and 5.5 stays
// "5.5".
QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The date must be the one `offset` days from today. The offset picks the words for yesterday,
// today and tomorrow, and the date gives the weekday for the rest.
QString dayName(int offset, QDate date)
{
    switch (offset) {
    case -1:
        return QStringLiteral("أمس");
    case 0:
        return QStringLiteral("اليوم");
    case 1:
        return QStringLiteral("غداً");
    default:
        return DemoTexts::weekdayName(date.dayOfWeek());
    }
}

} // namespace

QByteArray DemoChannelAnswers::prayerTime(const FormFields& form) const
{
    // A missing or unknown CountryID ends at the first country, so there is a place to compute
    // for.
    const DemoCountry& country
        = m_context.catalogue.countryOrFirst(form.number(QStringLiteral("CountryID"), 0));
    // The zone sent counts only when the viewer shifted it; otherwise the country's own.
    double zone = country.timeZone;
    // The comparison is exact: "True" or "1" leaves the country's zone in force.
    if (form.value(QStringLiteral("CalculateTimeZone")) == QLatin1String("true")) {
        bool ok = false;
        const double asked = form.value(QStringLiteral("TimeZone")).trimmed().toDouble(&ok);
        if (ok && std::isfinite(asked))
            zone = asked;
    }
    const DemoPrayerTimes times
        = DemoPrayerTimes::compute(m_context.today, country.latitude, country.longitude, zone);
    XmlAnswer xml("PrayerTimes");
    // TimeZone reports the zone used in the calculation, which may be the one sent and not the
    // country's own.
    xml.record("PrayerTime",
        { { "CountryName", country.name }, { "Fajr", times.fajr }, { "Shuruk", times.shuruk },
            { "Zuhor", times.zuhor }, { "Aaser", times.aaser }, { "Qoros", times.qoros },
            { "Mghreb", times.mghreb }, { "Isha", times.isha },
            { "MiddleNight", times.middleNight },
            { "DateNow", DemoTexts::longDate(m_context.today) },
            { "PrayerSeason", DemoTexts::season(m_context.today) },
            { "TimeZone", shortest(zone) } });
    return xml.finish();
}

// Lists the same countries as countries() does, with the zone added to each record.
QByteArray DemoChannelAnswers::prayerCountries(const FormFields&) const
{
    XmlAnswer xml("PrayerCountries");
    for (const DemoCountry& c : m_context.catalogue.countries()) {
        xml.record("Countries",
            { { "Name", c.name }, { "ID", QString::number(c.id) },
                { "TimeZone", shortest(c.timeZone) } });
    }
    return xml.finish();
}

// Banner1 is written even when another position is asked for. It is then empty, so the shape of
// the answer does not depend on the field.
QByteArray DemoChannelAnswers::banners(const FormFields& form) const
{
    XmlAnswer xml("Banners");
    xml.begin("Banners");
    xml.begin("Banner1");
    if (form.value(QStringLiteral("Position1")) == QLatin1String("MobileBannerTop")) {
        xml.record("Item",
            { { "ID", QStringLiteral("1") }, { "Width", QStringLiteral("1600") },
                { "Height", QStringLiteral("300") },
                { "FileName", QStringLiteral("banner-top-1600x300.png") },
                { "Link", QStringLiteral("https://www.example.com/sorvantv") } });
    }
    xml.end();
    xml.end();
    return xml.finish();
}

QByteArray DemoChannelAnswers::scheduleDates(const FormFields&) const
{
    XmlAnswer xml("ScheduleDates");
    const int reach = DemoCatalogue::scheduleReach;
    // Runs from -7 to 7 with both ends included, which makes fifteen days. The empty day is listed
    // too; it differs only in what schedulePrograms() gives.
    for (int offset = -reach; offset <= reach; ++offset) {
        const QDate date = m_context.today.addDays(offset);
        // Shifts the offset to an index: -7 is 0, "FirstDay", and 0 is 7, "Today". The table must
        // hold 2 * reach + 1 names, so a change of scheduleReach needs a change there as well.
        const char* name = dayNames[offset + reach];
        xml.begin("Day");
        xml.field(name, dayName(offset, date));
        // The joined name is a temporary that lasts until the end of this statement, long enough
        // for the call to read it.
        xml.field((QByteArray(name) + "Text").constData(),
            QStringLiteral("%1 %2").arg(date.day()).arg(DemoTexts::monthName(date.month())));
        xml.end();
    }
    const DemoProgram& onAir = m_context.catalogue.onAirProgram();
    xml.record("LiveShow",
        { { "Title", onAir.name }, { "Thumbnail", onAir.thumbnail },
            { "ID", QString::number(onAir.id) } });
    return xml.finish();
}

QByteArray DemoChannelAnswers::schedulePrograms(const FormFields& form) const
{
    XmlAnswer xml("SchedulePrograms");
    // A missing or unreadable offset must not be taken for 0, which means today. It gives an
    // answer without records, the same as a day out of reach or the empty day.
    bool ok = false;
    const int offset = form.value(QStringLiteral("daysToBeAdded")).trimmed().toInt(&ok);
    if (ok) {
        for (const DemoScheduleSlot& slot : m_context.catalogue.schedule(offset)) {
            xml.record("Programs",
                { { "ID", QString::number(slot.program->id) }, { "Title", slot.program->name },
                    { "FromTime", slot.start.toString(QStringLiteral("HH:mm")) },
                    { "ProgramTime", QStringLiteral("%1 دقيقة").arg(slot.minutes) },
                    { "Thumbnail", slot.program->thumbnail },
                    { "NowVisible",
                        slot.onAir ? QStringLiteral("true") : QStringLiteral("false") } });
        }
    }
    return xml.finish();
}

QByteArray DemoChannelAnswers::notifications(const FormFields& form) const
{
    // The page is cut before the grouping, so a date can be split between two pages. With four
    // notifications a date, the first ten end halfway through the third date, and the page from
    // `li` 10 opens that date again with its other two.
    const QList<DemoNotification> page
        = DemoPage::from(form).of(m_context.catalogue.notifications());
    XmlAnswer xml("Notifications");
    xml.begin("NotificationDate");
    // Has no step of its own, because the inner loop moves `i` on. That loop takes at least the
    // item whose date was just read, so the outer one ends. Equal dates must lie together, or a
    // date would be opened twice.
    for (qsizetype i = 0; i < page.size();) {
        const QDate sent = page.at(i).sent;
        xml.begin("ItemDate");
        xml.field("DateSent", DemoTexts::longDate(sent));
        for (; i < page.size() && page.at(i).sent == sent; ++i) {
            const DemoNotification& n = page.at(i);
            xml.record("Notifications",
                { { "NotificationID", QString::number(n.id) }, { "RecType", n.recType },
                    { "RecID", QString::number(n.recId) }, { "Title", n.title },
                    { "Message", n.message } });
        }
        xml.end();
    }
    xml.end();
    return xml.finish();
}

QByteArray DemoChannelAnswers::countries(const FormFields&) const
{
    XmlAnswer xml("Countries");
    for (const DemoCountry& c : m_context.catalogue.countries())
        xml.record("Countries", { { "Name", c.name }, { "ID", QString::number(c.id) } });
    return xml.finish();
}

QByteArray DemoChannelAnswers::contactUs(const FormFields& form) const
{
    // The message is taken when every field holds something besides white space; a message
    // with the word "refuse" in it is turned down, so that the app's failure path can be seen.
    bool taken = true;
    // One blank field is enough to turn the message down, and the later ones are then not read.
    for (const char* name : { "Name", "Phone", "Email", "CountryID", "Message" })
        taken = taken && !form.value(QLatin1String(name)).trimmed().isEmpty();
    // Matches inside longer words and in any case, so "Refused" is turned down too. The message
    // itself is not stored.
    taken = taken
        && !form.value(QStringLiteral("Message"))
                .contains(QLatin1String("refuse"), Qt::CaseInsensitive);
    XmlAnswer xml("ContactUs");
    xml.record("MsgBack", { { "MsgBackDone", taken ? QStringLiteral("1") : QStringLiteral("0") } });
    return xml.finish();
}

QByteArray DemoChannelAnswers::aboutUs(const FormFields&) const
{
    // A picture inside the HTML gets its full address here, built from the server's origin, while
    // AboutImage below is a bare file name.
    const QString studio = m_context.imagesFolder() + QStringLiteral("about-studio-600x300.png");
    XmlAnswer xml("AboutUs");
    xml.begin("Info");
    xml.field("AboutImage", QStringLiteral("about-800x400.png"));
    xml.html("AboutText1",
        QStringLiteral("<h2>من نحن</h2>"
                       "<p><b>سورفان تي في</b> قناة تلفزيونية عربية تبث برامج حوارية "
                       "وثقافية ودينية وبرامج للأطفال على مدار الساعة.</p>"));
    xml.html("AboutText2",
        QStringLiteral("<h3>رسالتنا</h3>"
                       "<p>أن نقدم للمشاهد محتوى هادفاً يجمع بين المعرفة والترفيه.</p>"
                       "<p><IMG src=\"%1\" width=\"200\" alt=\"\"></p>")
            .arg(studio));
    xml.html("AboutText3",
        QStringLiteral(
            "<h3>ماذا نقدم</h3>"
            "<ul><li>البث المباشر عبر التطبيق</li><li>أرشيف الحلقات</li>"
            "<li>جدول البرامج اليومي</li></ul>"
            "<p>تابعونا على <a href=\"https://www.example.com/sorvantv\">موقعنا</a>.</p>"));
    xml.end();
    return xml.finish();
}

QByteArray DemoChannelAnswers::pushRegistration(const FormFields& form) const
{
    // Checks for empty values without trimming, unlike contactUs(), so a field of spaces counts as
    // given. The registration is not stored; the answer just tells whether both fields came.
    const bool complete = !form.value(QStringLiteral("deviceID")).isEmpty()
        && !form.value(QStringLiteral("UDID")).isEmpty();
    XmlAnswer xml("PushRegistration");
    xml.field("Done", complete ? QStringLiteral("1") : QStringLiteral("0"));
    return xml.finish();
}

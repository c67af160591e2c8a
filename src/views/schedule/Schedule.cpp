/*
 * Shows a strip of days around today and the programs of the chosen day. Two independent requests
 * feed it: one fills the day cells and the showing-now item, the other the program list. Choosing
 * a day hides the list, scrolls the strip and asks for that day's programs; the answer fills the
 * list and a short timer then shows it, while an empty or failed answer shows a notice at once. A
 * serial number ties answers to the latest request, so quick changes of day cannot mix their
 * programs.
 */
#include "Schedule.h"

#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "feeds/ScreenAnalytics.h"
#include "pictures/PictureAddress.h"
#include "platform/Platform.h"
#include "reminders/ProgramStart.h"
#include "reminders/Reminders.h"
#include "settings/AppSettings.h"
#include "theme/ThemePalette.h"

namespace {

// The cells from seven days back to seven days ahead. The names after yesterday and tomorrow
// count places in the strip: the tenth cell is two days ahead. Each `Day` of the dates answer
// holds the cell's name text and date text under the same names.
constexpr std::array<std::array<const char*, 3>, Schedule::dayCount> cellNames { {
    { "BcFirstDay", "FirstDay", "FirstDayText" },
    { "BcSecondDay", "SecondDay", "SecondDayText" },
    { "BcThirdDay", "ThirdDay", "ThirdDayText" },
    { "BcFourthDay", "FourthDay", "FourthDayText" },
    { "BcFifthDay", "FifthDay", "FifthDayText" },
    { "BcSixthDay", "SixthDay", "SixthDayText" },
    { "BcYesterday", "Yesterday", "YesterdayText" },
    { "BcToday", "Today", "TodayText" },
    { "BcTommorow", "Tomorrow", "TomorrowText" },
    { "BcTenthDay", "TenthDay", "TenthDayText" },
    { "BcEleventhDay", "EleventhDay", "EleventhDayText" },
    { "BcTwelfthDay", "TwelfthDay", "TwelfthDayText" },
    { "BcThirteenthDay", "ThirteenthDay", "ThirteenthDayText" },
    { "BcFourteenthDay", "FourteenthDay", "FourteenthDayText" },
    { "BcFifteenthDay", "FifteenthDay", "FifteenthDayText" },
} };

const QString todayName = QStringLiteral("اليوم");

} // namespace

Schedule::Schedule(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::Schedule, context, parent)
    , m_programs(this)
{
    // The labels are fixed for the screen's life; names and dates stay empty until the dates
    // answer.
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i] = { cellNames[i][0], cellNames[i][1], cellNames[i][2], {}, {} };
    // Offsets start at firstDay, so today's offset 0 sits at index -firstDay. Its name is set here
    // once and datesAnswered leaves it alone.
    m_cells[std::size_t(-firstDay)].name = todayName;

    m_stripScroll.setDuration(stripScrollMs);
    m_stripScroll.setEasingCurve(QEasingCurve::Linear);
    connect(&m_stripScroll, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        m_stripPosition = x.toDouble();
        emit stripPositionChanged();
    });

    m_showPrograms = context.platform->clock->createTimer(this);
    m_showPrograms->setSingleShot(true);
    connect(m_showPrograms, &Timer::timeout, this, &Schedule::ShowScheduleProgVG);

    // listHeight depends on the metrics' ratio, so a new ratio has to be announced as a change of
    // the programs.
    connect(metrics(), &AppMetrics::metricsChanged, this, &Schedule::programsChanged);
    // A reminder set or taken back on a card that could not be written.
    if (context.reminders) {
        connect(context.reminders, &Reminders::notSaved, this,
            [this] { Toask(Reminders::notSavedText()); });
        connect(context.reminders, &Reminders::changed, this, &Schedule::reminderLeadChanged);
    }
}

QString Schedule::cellTextColor(int offset) const
{
    return isSelected(offset) ? ThemePalette::white.name() : ThemePalette::charcoal.name();
}

QString Schedule::cellBackground(int offset) const
{
    return isSelected(offset) ? ThemePalette::blue.name() : ThemePalette::white.name();
}

// Builds a snapshot of the whole strip, with the colours of the current choice. It does not update
// itself; daysChanged tells when to read it again.
QVariantList Schedule::dayCells() const
{
    QVariantList cells;
    for (int offset = firstDay; offset <= lastDay; ++offset) {
        const DayCell& c = cell(offset);
        cells.append(QVariantMap { { QStringLiteral("offset"), offset },
            { QStringLiteral("box"), QLatin1String(c.box) },
            { QStringLiteral("nameLabel"), QLatin1String(c.nameLabel) },
            { QStringLiteral("dateLabel"), QLatin1String(c.dateLabel) },
            { QStringLiteral("name"), c.name }, { QStringLiteral("date"), c.date },
            { QStringLiteral("selected"), isSelected(offset) },
            { QStringLiteral("textColor"), cellTextColor(offset) },
            { QStringLiteral("background"), cellBackground(offset) } });
    }
    return cells;
}

double Schedule::listHeight() const
{
    // Eight programs at ratio 1.5 give the height of twelve unscaled rows.
    return m_programs.count() * rowHeight * metrics()->ratio();
}

QString Schedule::dayMessage() const
{
    switch (m_dayNotice) {
    case DayNotice::NoPrograms:
        return QStringLiteral("لا توجد برامج في هذا اليوم");
    case DayNotice::Failed:
        return QStringLiteral("تعذّر تحميل برامج هذا اليوم");
    case DayNotice::None:
        break;
    }
    return {};
}

void Schedule::sendFirstRequests()
{
    // Opened on a day of its strip (a reminder's notice or row): that day is chosen.
    if (request()) {
        bool number = false;
        const int day = request()->value(QStringLiteral("Day")).toInt(&number);
        // A text that is no number converts to 0, which would pass for today, so the conversion
        // flag is checked as well. A day outside the strip is ignored and the preset choice stays.
        if (number && day >= firstDay && day <= lastDay)
            m_globalAddedValue = day;
    }
    GetScheduleDates();
    GetSchedulePrograms(m_globalAddedValue);
    SchedulDaysScroller(m_globalAddedValue);
}

QString Schedule::reminderLeadText() const
{
    return context().reminders ? context().reminders->leadText() : QString();
}

void Schedule::nextReminderLead()
{
    if (Reminders* reminders = context().reminders)
        reminders->chooseNextLead();
}

void Schedule::reloadFresh()
{
    // The dates and the programs are asked for separately and may be answered in either order.
    GetScheduleDates();
    retryPrograms();
}

void Schedule::GetScheduleDates()
{
    request(Endpoint::ScheduleDates, {},
        [this](const FeedDocument& document) { datesAnswered(document); });
}

void Schedule::datesAnswered(const FeedDocument& document)
{
    analytics().record(QStringLiteral("Schedule"));

    const QList<FeedRecord> days = document.list(QStringLiteral("Day"));
    m_stripVisible = !days.isEmpty();
    // Days match cells by position. Days beyond the strip are dropped, and with a shorter answer
    // the remaining cells keep the texts they had.
    for (int i = 0; i < int(days.size()) && i < dayCount; ++i) {
        DayCell& c = m_cells[std::size_t(i)];
        const FeedRecord& day = days.at(i);
        if (i != -firstDay)
            c.name = day.text(QLatin1String(c.nameLabel));
        c.date = day.text(QLatin1String(c.dateLabel));
    }
    emit daysChanged();

    const FeedRecord live = document.first(QStringLiteral("LiveShow"));
    m_showingNowName = live.text(QStringLiteral("Title"));
    m_showingNowPicture = PictureAddress::urlIn(
        settings().ProgramsImagesLocation, live.text(QStringLiteral("Thumbnail")));
    // An id of zero makes GoToShowingNow do nothing.
    m_showingNowId = feedNumber(live.text(QStringLiteral("ID")));
    emit showingNowDataChanged();
}

void Schedule::GetSchedulePrograms(int addedValue)
{
    // Each request takes the next number, and its handlers carry it along. If day 1 is asked for
    // as 4 and day 2 as 5, an answer or failure for 4 no longer matches and is dropped, even when
    // it comes last.
    const int serial = ++m_programsSerial;
    request(
        Endpoint::SchedulePrograms,
        { { QStringLiteral("daysToBeAdded"), QString::number(addedValue) } },
        [this, serial, addedValue](
            const FeedDocument& document) { programsAnswered(serial, addedValue, document); },
        [this, serial] { programsFailed(serial); });
}

void Schedule::programsAnswered(int serial, int day, const FeedDocument& document)
{
    if (serial != m_programsSerial)
        return;
    const QList<FeedRecord> records = document.list(QStringLiteral("Programs"));
    if (records.isEmpty()) {
        showDayNotice(DayNotice::NoPrograms);
        return;
    }
    const QDateTime now = context().platform->clock->currentDateTime();
    // The day offset counts from today in the channel's time zone, not the device's, which may
    // already be on another date. An offset of -1 gives the channel's yesterday.
    const QDate date = channelToday(now, settings().channelZone()).addDays(day);
    m_programsDate = date.toString(Qt::ISODate);
    QStringList fromTimes;
    for (const FeedRecord& record : records)
        fromTimes.append(record.text(QStringLiteral("FromTime")));
    // The days are refilled together with the programs and before programsChanged, so listeners do
    // not meet new rows with the old days.
    m_programDays.clear();
    for (const QDate& programDay : broadcastDays(date, fromTimes))
        m_programDays.append(programDay.toString(Qt::ISODate));
    m_programs.replace(records);
    m_dayNotice = DayNotice::None;
    emit programsChanged();
    // The rows are announced while the block is still hidden; the timer shows it after the delay,
    // through ShowScheduleProgVG.
    m_showPrograms->start(showProgramsDelayMs);
}

void Schedule::programsFailed(int serial)
{
    // A late failure of an earlier request must not replace the programs or the wait of the
    // current one.
    if (serial == m_programsSerial)
        showDayNotice(DayNotice::Failed);
}

// The programs of another day must not stand under this day's cell: the block shows only the
// notice.
void Schedule::showDayNotice(DayNotice notice)
{
    m_programs.clear();
    m_programDays.clear();
    m_dayNotice = notice;
    emit programsChanged();
    // There are no rows to wait for, so the notice is shown without the delay.
    ShowScheduleProgVG();
}

// Reached from the timer or straight from a notice. The loader fades out even if the block was
// already visible.
void Schedule::ShowScheduleProgVG()
{
    if (!m_programsVisible) {
        m_programsVisible = true;
        emit programsChanged();
    }
    FadeOutTopLoader();
}

void Schedule::getMyScheduleTimes(int offset)
{
    // Choosing the current day again asks for nothing; loading it anew goes through retryPrograms.
    if (offset == m_globalAddedValue || offset < firstDay || offset > lastDay)
        return;
    // Set before the signals and the request, because retryPrograms later asks for whatever day
    // stands here.
    m_globalAddedValue = offset;
    startDayChange();
    emit daysChanged();
    SchedulDaysScroller(offset);
    GetSchedulePrograms(offset);
}

// Asks again for the chosen day and leaves the strip where it is.
void Schedule::retryPrograms()
{
    startDayChange();
    GetSchedulePrograms(m_globalAddedValue);
}

// The loader comes back and the programs block goes until the day's answer is there. A block
// still waiting to be shown belongs to the day before.
void Schedule::startDayChange()
{
    FadeInTopLoader();
    m_showPrograms->stop();
    // The old rows stay in the list until the answer replaces or clears them; only this flag hides
    // them.
    m_programsVisible = false;
    m_dayNotice = DayNotice::None;
    emit programsChanged();
}

// Scrolls the strip to a day. For today the target is 0 + 6 = 6 cell widths, the start of
// yesterday's cell at index 6; for offset 2 it is 8, the start of tomorrow's.
void Schedule::SchedulDaysScroller(int offset)
{
    // The day before the chosen one stands at the strip's start edge.
    m_stripTarget = (offset + 6) * cellPitch * metrics()->ratio();
    m_stripScroll.stop();
    // Starting from the present position lets a new choice take over a running scroll without a
    // jump.
    m_stripScroll.setStartValue(m_stripPosition);
    m_stripScroll.setEndValue(m_stripTarget);
    m_stripScroll.start();
    // Emitted at once because the target has changed, though the position has yet to move.
    emit stripPositionChanged();
}

void Schedule::stripDragged(double position)
{
    // The finger takes over from a scroll still under way.
    m_stripScroll.stop();
    // Checked only after the stop, so a touch that has not moved still halts the scroll.
    if (position == m_stripPosition)
        return;
    m_stripPosition = position;
    emit stripPositionChanged();
}

void Schedule::GoToShowingNow()
{
    // Without a showing-now id there are no details to open.
    if (m_showingNowId == 0)
        return;
    navigator()->pushScreen(
        ScreenKind::ProgramDetails, QVariantMap { { QStringLiteral("ProgID"), m_showingNowId } });
}

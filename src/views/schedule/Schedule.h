#pragma once

#include "feeds/FeedListModel.h"
#include "views/scaffold/Screen.h"

#include <QUrl>
#include <QVariantAnimation>
#include <array>

// The TV schedule: a strip of fifteen days, from seven days back to seven days ahead, the
// programs of the chosen day as schedule cards, and the program on air.
//
// Only the answer of the latest programs request is shown: an answer for a day that is no longer
// chosen would put one day's programs under another day's cell. A day without programs, or whose
// request failed, ends the loader and says so in the programs block (the failure with a retry).
class Schedule : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")
    Q_PROPERTY(int GlobalAddedValue READ globalAddedValue NOTIFY daysChanged)
    Q_PROPERTY(QVariantList dayCells READ dayCells NOTIFY daysChanged)
    Q_PROPERTY(int dayCount READ dayCellCount CONSTANT)
    Q_PROPERTY(bool BGScheduleDatesSliderVisible READ stripVisible NOTIFY daysChanged)
    Q_PROPERTY(double stripPosition READ stripPosition NOTIFY stripPositionChanged)
    Q_PROPERTY(double stripTarget READ stripTarget NOTIFY stripPositionChanged)

    Q_PROPERTY(int ShowingNowID READ showingNowId NOTIFY showingNowDataChanged)
    Q_PROPERTY(QString lblProgramName READ showingNowName NOTIFY showingNowDataChanged)
    Q_PROPERTY(QUrl ImgShowingNow READ showingNowPicture NOTIFY showingNowDataChanged)

    Q_PROPERTY(FeedListModel* lstSchedulePrograms READ programs CONSTANT)
    Q_PROPERTY(double listHeight READ listHeight NOTIFY programsChanged)
    Q_PROPERTY(QString programsDate READ programsDate NOTIFY programsChanged)
    Q_PROPERTY(QStringList programDays READ programDays NOTIFY programsChanged)
    Q_PROPERTY(bool BcScheduleProgramsVisible READ programsVisible NOTIFY programsChanged)
    Q_PROPERTY(QString dayMessage READ dayMessage NOTIFY programsChanged)
    Q_PROPERTY(bool retryVisible READ retryVisible NOTIFY programsChanged)
    Q_PROPERTY(bool reminderLeadVisible READ reminderLeadVisible CONSTANT)
    Q_PROPERTY(QString reminderLeadText READ reminderLeadText NOTIFY reminderLeadChanged)

public:
    static constexpr int firstDay = -7;
    static constexpr int lastDay = 7;
    static constexpr int dayCount = lastDay - firstDay + 1;
    static constexpr double cellPitch = 200;
    static constexpr double rowHeight = 673;
    static constexpr int stripScrollMs = 300;
    static constexpr int showProgramsDelayMs = 500;

    // What the programs block says besides its list.
    enum class DayNotice { None, NoPrograms, Failed };

    // One cell of the strip: the names of its box and texts, and what they show.
    struct DayCell
    {
        const char* box;
        const char* nameLabel;
        const char* dateLabel;
        QString name;
        QString date;
    };

    explicit Schedule(const ScreenContext& context, QObject* parent = nullptr);

    int globalAddedValue() const { return m_globalAddedValue; }
    // The cell of a day offset from -7 to 7.
    const DayCell& cell(int offset) const { return m_cells.at(std::size_t(offset - firstDay)); }
    bool isSelected(int offset) const { return offset == m_globalAddedValue; }
    QString cellTextColor(int offset) const;
    QString cellBackground(int offset) const;
    QVariantList dayCells() const;
    int dayCellCount() const { return dayCount; }
    bool stripVisible() const { return m_stripVisible; }
    double stripPosition() const { return m_stripPosition; }
    // Where the strip's last scroll goes, not limited to the strip's range.
    double stripTarget() const { return m_stripTarget; }
    bool isStripScrolling() const { return m_stripScroll.state() == QAbstractAnimation::Running; }

    int showingNowId() const { return m_showingNowId; }
    QString showingNowName() const { return m_showingNowName; }
    QUrl showingNowPicture() const { return m_showingNowPicture; }

    FeedListModel* programs() { return &m_programs; }
    double listHeight() const;
    // The channel's date ("yyyy-MM-dd") whose programs the list holds: the chosen day's offset
    // from the channel's today when the answer came. The chosen day may be another while its
    // answer is on its way.
    QString programsDate() const { return m_programsDate; }
    // The channel's date of each program of the list ("yyyy-MM-dd"), in its order: the programs
    // listed after midnight are on the day after programsDate() (ProgramStart.h).
    QStringList programDays() const { return m_programDays; }
    bool programsVisible() const { return m_programsVisible; }
    DayNotice dayNotice() const { return m_dayNotice; }
    QString dayMessage() const;
    bool retryVisible() const { return m_dayNotice == DayNotice::Failed; }

    void GetScheduleDates();
    void GetSchedulePrograms(int addedValue);
    void SchedulDaysScroller(int offset);
    void ShowScheduleProgVG();

    // A tap on the cell of `offset`.
    Q_INVOKABLE void getMyScheduleTimes(int offset);
    Q_INVOKABLE void GoToShowingNow();
    // Asks again for the chosen day's programs after a failed request.
    Q_INVOKABLE void retryPrograms();
    // The finger has moved the strip to `position` (counted from its start edge).
    Q_INVOKABLE void stripDragged(double position);

    // The control that chooses how long before a program's start its reminder comes: it says the
    // lead chosen, and a tap takes the next one (at the start, 5, 10, 15, 30 minutes before, then
    // at the start again). Shown when the app keeps reminders.
    bool reminderLeadVisible() const { return context().reminders != nullptr; }
    QString reminderLeadText() const;
    Q_INVOKABLE void nextReminderLead();

signals:
    void daysChanged();
    void stripPositionChanged();
    void showingNowDataChanged();
    void programsChanged();
    void reminderLeadChanged();

protected:
    void sendFirstRequests() override;
    // The dates, and the programs of the day chosen.
    void reloadFresh() override;

private:
    void datesAnswered(const FeedDocument& document);
    void programsAnswered(int serial, int day, const FeedDocument& document);
    void programsFailed(int serial);
    void showDayNotice(DayNotice notice);
    void startDayChange();

    int m_globalAddedValue = 0;
    std::array<DayCell, dayCount> m_cells;
    bool m_stripVisible = true;
    double m_stripPosition = 0;
    double m_stripTarget = 0;
    QVariantAnimation m_stripScroll;

    int m_showingNowId = 0;
    QString m_showingNowName;
    QUrl m_showingNowPicture;

    FeedListModel m_programs;
    QString m_programsDate;
    QStringList m_programDays;
    bool m_programsVisible = true;
    DayNotice m_dayNotice = DayNotice::None;
    // Counts the programs requests; only the answer of the latest one is shown.
    int m_programsSerial = 0;
    Timer* m_showPrograms = nullptr;
};

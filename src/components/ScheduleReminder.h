#pragma once

#include "ComponentRules.h"

#include <QDateTime>
#include <QVariantMap>
#include <optional>

class Timer;

// The reminder control of a schedule card: whether the card's broadcast may have a reminder (it
// starts later than now and is not on air), whether it has one, what the control says, and the
// tap that sets or removes it. The start is the card's FromTime on the channel's date `day`, the
// date the schedule gives that card (ProgramStart.h); a card whose time is no time of day, or
// that the feed marks on air (NowVisible "true"), has no control. The reminder keeps the schedule
// day the card is listed under (`listingDay`), which is the day before `day` for a program after
// midnight: the reminders list and the notice open the schedule there.
class ScheduleReminder : public ComponentRules
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY recordChanged)
    // The schedule day of the card, "yyyy-MM-dd" in the channel's calendar.
    Q_PROPERTY(QString day READ day WRITE setDay NOTIFY dayChanged)
    // The schedule day whose list holds the card, "yyyy-MM-dd" in the channel's calendar.
    Q_PROPERTY(QString listingDay READ listingDay WRITE setListingDay NOTIFY listingDayChanged)
    Q_PROPERTY(bool available READ available NOTIFY stateChanged)
    Q_PROPERTY(bool isSet READ isSet NOTIFY stateChanged)
    Q_PROPERTY(QString label READ label NOTIFY stateChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY stateChanged)

public:
    explicit ScheduleReminder(QObject* parent = nullptr);

    QVariantMap record() const { return m_record; }
    void setRecord(const QVariantMap& record);
    QString day() const { return m_day; }
    void setDay(const QString& day);
    QString listingDay() const { return m_listingDay; }
    void setListingDay(const QString& day);

    bool available() const { return m_available; }
    bool isSet() const { return m_isSet; }
    QString label() const;
    QString accessibleName() const;
    // When the card's broadcast starts, in UTC.
    std::optional<QDateTime> broadcastStart() const;

    // Sets the reminder, or removes the one that is set.
    Q_INVOKABLE void toggle();

signals:
    void recordChanged();
    void dayChanged();
    void listingDayChanged();
    void stateChanged();

protected:
    void start() override;

private:
    int programId() const;
    QString title() const;
    void refresh();

    QVariantMap m_record;
    QString m_day;
    QString m_listingDay;
    // Takes the control away when the broadcast begins without a reminder.
    Timer* m_startWatch = nullptr;
    bool m_available = false;
    bool m_isSet = false;
};

/*
 * Keeps one log for the service and its trackers: each tracker holds a pointer back to the service
 * that made it and appends to that service's public lists. The service owns the trackers, so a
 * pointer from tracker() must not be used after the service is gone.
 */
#include "FakeAnalytics.h"

#include <stdexcept>

class FakeAnalytics::Tracker final : public AnalyticsTracker
{
public:
    Tracker(FakeAnalytics* owner, const QString& propertyId)
        : m_owner(owner)
        , m_propertyId(propertyId)
    { }

    void setExceptionReporting(bool on) override
    {
        m_owner->calls.append(
            QStringLiteral("setExceptionReporting(%1)").arg(on ? u"true" : u"false"));
    }

    void setScreenName(const QString& name) override
    {
        m_screenName = name;
        m_owner->calls.append(QStringLiteral("setScreenName(%1)").arg(name));
    }

    void sendScreenView() override
    {
        m_owner->calls.append(QStringLiteral("sendScreenView"));
        // Uses the last name set on this tracker: property "UA-1" with "Home" gives "UA-1:Home",
        // and "UA-1:" if no name was set.
        m_owner->screenViews.append(m_propertyId + u':' + m_screenName);
    }

private:
    FakeAnalytics* m_owner;
    QString m_propertyId;
    QString m_screenName;
};

FakeAnalytics::FakeAnalytics() = default;
FakeAnalytics::~FakeAnalytics() = default;

void FakeAnalytics::start()
{
    calls.append(QStringLiteral("start"));
    if (failStart)
        throw std::runtime_error("analytics failed to start");
}

AnalyticsTracker* FakeAnalytics::tracker(const QString& propertyId)
{
    calls.append(available ? QStringLiteral("tracker(%1)").arg(propertyId)
                           : QStringLiteral("tracker(%1) while unavailable").arg(propertyId));
    // The lookup inserts a null entry for a new id, filled just below, so asking again for an id
    // returns the same tracker with its screen name kept.
    std::shared_ptr<Tracker>& tracker = m_trackers[propertyId];
    if (!tracker)
        tracker = std::make_shared<Tracker>(this, propertyId);
    return tracker.get();
}

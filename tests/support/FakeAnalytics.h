#pragma once

#include "platform/Analytics.h"

#include <QHash>
#include <QStringList>
#include <memory>

// An analytics service that writes every call, of the service and of its trackers, to one log in
// call order: "start", "tracker(UA-1)", "setExceptionReporting(true)", "setScreenName(Home)",
// "sendScreenView". A tracker asked for while unavailable is logged as
// "tracker(UA-1) while unavailable", so a test comparing the log sees the misuse.
class FakeAnalytics final : public Analytics
{
public:
    FakeAnalytics();
    ~FakeAnalytics() override;

    // Throws std::runtime_error when `failStart` is set, after logging the call.
    void start() override;
    bool isAvailable() const override { return available; }
    AnalyticsTracker* tracker(const QString& propertyId) override;

    // The screen names sent, in order, with the property they were sent to as "UA-1:Home".
    QStringList screenViews;
    QStringList calls;
    bool available = true;
    bool failStart = false;

private:
    class Tracker;
    QHash<QString, std::shared_ptr<Tracker>> m_trackers;
};

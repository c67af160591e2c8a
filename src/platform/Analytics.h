#pragma once

#include <QString>

// A tracker of one analytics property. Calls never report failures to the caller.
class AnalyticsTracker
{
public:
    virtual ~AnalyticsTracker() = default;
    virtual void setExceptionReporting(bool on) = 0;
    virtual void setScreenName(const QString& name) = 0;
    // Sends one screen view under the name last set.
    virtual void sendScreenView() = 0;
};

// The analytics service client.
class Analytics
{
public:
    virtual ~Analytics() = default;
    // Starts the client; may throw, and the app ignores a failure.
    virtual void start() = 0;
    virtual bool isAvailable() const = 0;
    // The tracker for `propertyId`, owned by the service and alive as long as it is. Only called
    // while isAvailable().
    virtual AnalyticsTracker* tracker(const QString& propertyId) = 0;
};

/*
 * Records start-up calls and lets a test raise the client's events by hand. Each fire method reads
 * `supported` at the moment it is called, so an event fired while that is false is dropped, not
 * kept for later.
 */
#include "FakePushClient.h"

#include <stdexcept>

void FakePushClient::initialize(const QString& senderId, bool secondOption)
{
    initializations.append({ senderId, secondOption });
    if (failInitialize)
        throw std::runtime_error("push client failed to start");
}

void FakePushClient::fireTokenRegistered(const QString& token)
{
    if (supported)
        emit tokenRegistered(token);
}

void FakePushClient::fireResumedFromNotification(const QVariantMap& payload)
{
    if (supported)
        emit resumedFromNotification(payload);
}

void FakePushClient::fireForegroundNotification(const QVariantMap& payload)
{
    if (supported)
        emit foregroundNotification(payload);
}

void FakePushClient::fireRegistrationFailed(const QString& reason)
{
    if (supported)
        emit registrationFailed(reason);
}

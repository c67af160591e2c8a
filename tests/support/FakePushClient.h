#pragma once

#include "platform/PushClient.h"

#include <QList>

// A push client that records initialize() and emits its events when the test fires them. Like a
// real client that is not supported, it never emits anything while `supported` is false.
class FakePushClient final : public PushClient
{
    Q_OBJECT
public:
    struct Initialization
    {
        QString senderId;
        bool secondOption = false;
    };

    using PushClient::PushClient;

    bool isSupported() const override { return supported; }
    bool areNotificationsAvailable() const override { return available; }
    // Throws std::runtime_error when `failInitialize` is set, after recording the call.
    void initialize(const QString& senderId, bool secondOption) override;

    void fireTokenRegistered(const QString& token);
    void fireResumedFromNotification(const QVariantMap& payload);
    void fireForegroundNotification(const QVariantMap& payload);
    void fireRegistrationFailed(const QString& reason);

    bool supported = true;
    bool available = true;
    bool failInitialize = false;
    QList<Initialization> initializations;
};

#pragma once

#include "platform/DeviceServices.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// Records each keep-awake change, in order.
class FakeIdleMode final : public IdleMode
{
public:
    void setKeepAwake(bool on) override
    {
        changes.append(on);
        m_keepAwake = on;
    }
    bool keepAwake() const override { return m_keepAwake; }

    QList<bool> changes;

private:
    bool m_keepAwake = false;
};

// Records calls as "setAutoRotate(true)" and "setDefaultOrientation".
class FakeOrientation final : public Orientation
{
public:
    void setAutoRotate(bool on) override
    {
        calls.append(
            on ? QStringLiteral("setAutoRotate(true)") : QStringLiteral("setAutoRotate(false)"));
    }
    void setDefaultOrientation() override { calls.append(QStringLiteral("setDefaultOrientation")); }

    QStringList calls;
};

class FakeSoundControl final : public SoundControl
{
public:
    void stopAll() override { ++stopAllCount; }

    int stopAllCount = 0;
};

// Answers with `answer`, by default a plain syntax check; records every address checked.
class FakeEmailCheck final : public EmailCheck
{
public:
    bool isValidAddress(const QString& address) const override
    {
        checked.append(address);
        return answer ? answer(address) : looksLikeAddress(address);
    }

    // One '@' with text before it, a dot inside the domain, no white space.
    static bool looksLikeAddress(const QString& address);

    std::function<bool(const QString&)> answer;
    mutable QStringList checked;
};

// A private folder that lives as long as the fake.
class FakeStorage final : public Storage
{
public:
    QString privateDirectory() const override { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

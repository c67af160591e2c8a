/*
 * Animates a number owned by someone else through a pointer, which must stay valid as long as the
 * tween can run. A new play replaces the running one from the value reached so far.
 */
#include "Tween.h"

Tween::Tween(double* value, int durationMs, QObject* parent)
    : QObject(parent)
    , m_value(value)
    , m_duration(durationMs)
{
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        *m_value = v.toDouble();
        emit valueChanged();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        // Emptied before the call, so a hook that starts another play does not lose the new end
        // hook.
        if (auto onEnd = std::exchange(m_onEnd, nullptr))
            onEnd();
    });
}

void Tween::play(double to, std::function<void()> onStart, std::function<void()> onEnd, int holdMs)
{
    if (!isPlaying() && *m_value == to)
        return;
    m_onEnd = nullptr;
    m_animation.stop();
    m_target = to;
    const double from = *m_value;
    const int total = m_duration + holdMs;
    m_animation.setDuration(total);
    QVariantAnimation::KeyValues keys { { 0.0, from } };
    // With a duration of 300 and a hold of 100, the value moves from 100 / 400 = 0.25 onwards.
    if (holdMs > 0)
        keys.append({ double(holdMs) / total, from });
    keys.append({ 1.0, to });
    m_animation.setKeyValues(keys);
    m_onEnd = std::move(onEnd);
    if (onStart)
        onStart();
    m_animation.start();
}

void Tween::stop()
{
    m_onEnd = nullptr;
    m_animation.stop();
}

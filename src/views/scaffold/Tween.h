#pragma once

#include <QVariantAnimation>
#include <functional>

// A linear tween of one number of a screen: a fade of an opacity or a slide of an offset, with
// hooks at its start and its end. A tween that finds the value already at its target changes
// nothing and calls no hook.
class Tween : public QObject
{
    Q_OBJECT
public:
    Tween(double* value, int durationMs, QObject* parent);

    // Animates from the current value to `to`. `onStart` runs at once, `onEnd` when the value has
    // arrived. `holdMs` keeps the current value that long before it moves.
    void play(double to, std::function<void()> onStart = {}, std::function<void()> onEnd = {},
        int holdMs = 0);
    void stop();
    bool isPlaying() const { return m_animation.state() == QAbstractAnimation::Running; }
    double target() const { return m_target; }

signals:
    void valueChanged();

private:
    double* m_value;
    int m_duration;
    double m_target = 0;
    QVariantAnimation m_animation;
    std::function<void()> m_onEnd;
};

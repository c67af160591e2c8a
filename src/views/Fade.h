#pragma once

#include <QVariantAnimation>
#include <functional>

// A named effect over one number of a screen (an opacity, an offset): linear, with hooks at its
// start and its end. An effect that finds the value already at its target changes nothing and
// calls no hook.
class Fade : public QObject
{
    Q_OBJECT
public:
    Fade(double* value, int durationMs, QObject* parent);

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

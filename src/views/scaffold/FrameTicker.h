#pragma once

#include <QAbstractAnimation>
#include <functional>

// Calls a function at every displayed frame while it runs. It rides on Qt's animation timer, so
// a test's virtual clock drives it like any animation.
class FrameTicker : public QAbstractAnimation
{
public:
    FrameTicker(std::function<void()> onFrame, QObject* parent)
        : QAbstractAnimation(parent)
        , m_onFrame(std::move(onFrame))
    { }
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { m_onFrame(); }

private:
    std::function<void()> m_onFrame;
};

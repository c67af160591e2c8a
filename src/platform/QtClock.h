#pragma once

#include "Clock.h"

#include <QElapsedTimer>

// The production clock: QTimer and a monotonic elapsed timer.
class QtClock final : public Clock
{
public:
    QtClock();
    qint64 now() const override;
    QDateTime currentDateTime() const override;
    Timer* createTimer(QObject* parent) override;

private:
    QElapsedTimer m_elapsed;
};

#pragma once

#include <QList>
#include <QObject>

class QSocketNotifier;

// The web engine's processes that run below this process, read from /proc: the players that host
// it (sorvantv-player) and the engine's own (QtWebEngineProcess: page processes, zygotes). One that
// has ended but is not yet reaped counts as gone.
namespace EngineProcesses {

QList<qint64> running();
// Of those, the zygotes: Chromium forks its page processes from them, and they run until the app
// ends.
QList<qint64> zygotes(const QList<qint64>& processes);

} // namespace EngineProcesses

// Tells when every process in a list has ended, through a descriptor of each (pidfd) that the
// event loop watches: no polling. A process that is gone before it is watched counts as ended.
class ProcessEnds : public QObject
{
    Q_OBJECT
public:
    explicit ProcessEnds(const QList<qint64>& processes, QObject* parent = nullptr);
    ~ProcessEnds() override;

    bool allEnded() const { return m_watched.isEmpty(); }

signals:
    // Once, when the last one ends; never when none was running.
    void ended();

private:
    void oneEnded(QSocketNotifier* notifier);

    QList<QSocketNotifier*> m_watched;
};

/*
 * Finds the web engine's processes below this one by reading a table of parents from /proc and
 * walking up from each candidate, and reports when a given set has ended. ProcessEnds keeps one
 * descriptor and one notifier per process; each is closed either when its process ends or in the
 * destructor, and the list of those still watched decides when ended() is emitted.
 */
#include "EngineProcesses.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSocketNotifier>
#include <algorithm>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Entry
{
    qint64 parent = 0;
    bool alive = false;
    bool engine = false;
};

// The parent and state of a process from /proc/<pid>/stat: "pid (comm) state ppid ...", where
// comm may itself hold spaces and parentheses.
bool readStat(const QString& pid, Entry* entry)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.read(4096);
    const qsizetype close = line.lastIndexOf(')');
    const qsizetype open = line.indexOf('(');
    if (open < 0 || close < open)
        return false;
    // Skips ") " after the name: "12 (a) b) S 7" leaves "S" and "7", because the last ')' was
    // taken.
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    if (rest.size() < 2)
        return false;
    // Z is a zombie, ended but not yet reaped, and X is dead.
    entry->alive = rest.at(0) != "Z" && rest.at(0) != "X";
    entry->parent = rest.at(1).toLongLong();
    // The kernel keeps the first 15 bytes of the name.
    const QByteArray name = line.mid(open + 1, close - open - 1);
    // Both literals are 15 bytes long, so the engine's longer name is matched by its kept prefix
    // and the player's name fits whole.
    entry->engine = name.startsWith("QtWebEngineProc") || name == "sorvantv-player";
    return true;
}

} // namespace

QList<qint64> EngineProcesses::running()
{
    QHash<qint64, Entry> table;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : pids) {
        bool number = false;
        const qint64 id = pid.toLongLong(&number);
        Entry entry;
        if (number && readStat(pid, &entry))
            table.insert(id, entry);
    }
    const qint64 self = ::getpid();
    QList<qint64> found;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (!it->engine || !it->alive)
            continue;
        // Below this process at any depth: a zygote's page processes are its own children.
        qint64 up = it->parent;
        // A parent absent from the table yields a default Entry with parent 0, which ends the
        // walk. The limit of 64 ends it even if entries read at different moments form a loop.
        for (int depth = 0; up > 1 && up != self && depth < 64; ++depth)
            up = table.value(up).parent;
        if (up == self)
            found.append(it.key());
    }
    // The hash has no fixed order; sorting makes the result ascending by pid.
    std::sort(found.begin(), found.end());
    return found;
}

ProcessEnds::ProcessEnds(const QList<qint64>& processes, QObject* parent)
    : QObject(parent)
{
    // With nothing left to watch, ended() never comes, so check allEnded() after construction.
    for (const qint64 pid : processes) {
        const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
        if (fd < 0)
            continue;
        // A descriptor of a process reads as ready once the process has ended.
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(
            notifier, &QSocketNotifier::activated, this, [this, notifier] { oneEnded(notifier); });
        m_watched.append(notifier);
    }
}

ProcessEnds::~ProcessEnds()
{
    for (QSocketNotifier* notifier : std::as_const(m_watched)) {
        // Disabled before the close, so the event loop does not watch a closed or reused
        // descriptor; the notifier does not own it.
        notifier->setEnabled(false);
        ::close(int(notifier->socket()));
    }
}

void ProcessEnds::oneEnded(QSocketNotifier* notifier)
{
    m_watched.removeOne(notifier);
    notifier->setEnabled(false);
    ::close(int(notifier->socket()));
    // Deferred because this runs inside the notifier's own signal.
    notifier->deleteLater();
    if (m_watched.isEmpty())
        emit ended();
}

QList<qint64> EngineProcesses::zygotes(const QList<qint64>& processes)
{
    QList<qint64> found;
    for (const qint64 pid : processes) {
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // Arguments are separated by NUL bytes, so splitting compares whole arguments.
        if (command.open(QIODevice::ReadOnly)
            && command.read(65536).split('\0').contains("--type=zygote"))
            found.append(pid);
    }
    return found;
}

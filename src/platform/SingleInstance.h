#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>
#include <sys/types.h>

class Clock;
class QLocalSocket;
class QSocketNotifier;

// One running app per user on the desktop. The first start listens on a local socket in a folder
// of the user's own (the runtime folder, or the folder of the path it is given); a later start
// hands its launch arguments (a "sorvantv://" address, or nothing) to the running one and ends,
// so the address opens there.
//
// The socket goes only into a folder that is the user's and no one else's (owned by the user,
// mode 0700): in a shared folder another user could take the name first and receive the user's
// addresses. Without such a folder there is no single instance (usable() is false and problem()
// says why), and the app runs on its own.
//
// What a connection sends is bounded: at most a few arguments of a few kilobytes, one per line
// in UTF-8; a connection that sends more, or does not end within connectionMs, is dropped. At
// most maxConnections are held at once: a new one drops the oldest. Running out of file
// descriptors turns a connection away but never stops the listening.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maxMessageBytes = 16 * 1024;
    static constexpr int connectionMs = 3000;
    static constexpr int maxConnections = 8;

    enum class HandOver {
        // The running app took the arguments.
        Taken,
        // No app listens.
        NoneRunning,
        // The arguments are longer than a message may be; nothing was sent.
        TooLong,
        // An app listens but did not take them.
        Failed,
    };

    // `name` is a socket name (put into the runtime folder) or a path; empty takes the app's own
    // name in the runtime folder. `clock` times the connections (Qt's timers when null).
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr, Clock* clock = nullptr);
    ~SingleInstance() override;

    // False when there is no folder of the user's own for the socket; problem() says why.
    bool usable() const { return m_problem.isEmpty(); }
    // One line, for stderr.
    QString problem() const { return m_problem; }

    // Hands `arguments` to a running instance.
    HandOver handOver(const QStringList& arguments);
    // Becomes the running instance; a stale socket left by an instance that has gone is replaced.
    // False, with problem() saying why, when it cannot listen (a folder in the socket's place).
    bool listen();

    // The socket's path; empty when not usable().
    QString name() const { return m_name; }
    static QString defaultName();

    // The arguments a connection sent, one per line; nothing when the message is too long or
    // its last line is cut off.
    static std::optional<QStringList> argumentsOf(const QByteArray& message);
    // The message that hands `arguments` over; nothing when it would be too long.
    static std::optional<QByteArray> messageOf(const QStringList& arguments);

    // The connections held now, for tests.
    int heldCount() const { return int(m_held.size()); }

signals:
    // A later start handed over its arguments.
    void received(const QStringList& arguments);

private:
    void accept();
    void take(int fd);
    void finish(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    void close();

    QString m_name;
    QString m_problem;
    Clock* m_clock;
    int m_listening = -1;
    // Kept open to be given up when descriptors run out, so that a connection can still be taken
    // off the queue and closed (else the socket would wake the loop for it for ever).
    int m_spare = -1;
    // The socket file this instance made, to remove it at the end only if it is still that one.
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QList<QLocalSocket*> m_held;
};

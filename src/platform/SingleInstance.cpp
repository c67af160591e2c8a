/*
 * Lets a second start of the app pass its arguments to the running one over a Unix socket. A start
 * calls handOver() first and listen() only when nobody answered, because listen() removes a socket
 * it finds in its place. On the listening side accept() empties the queue, take() collects each
 * connection's bytes, and finish() parses them once the sender hangs up. A connection is settled
 * by whichever of finish() and drop() first removes it from m_held.
 */
#include "SingleInstance.h"

#include "Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Applied in sending and again in receiving: a ninth argument is left out.
constexpr int maxArguments = 8;
const char* const bufferProperty = "sorvantvMessage";
const char* const droppedProperty = "sorvantvDropped";
const QLatin1StringView defaultSocket("sorvantv.instance");

// Why `folder` may not hold the socket; empty when it may.
QString unfitFolder(const QString& folder)
{
    struct stat status;
    // lstat does not follow links, so a symbolic link to a folder is refused as well.
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return QStringLiteral("the folder %1 of the single-instance socket is missing").arg(folder);
    // The mask picks the rights of group and others: 0700 leaves 0 and passes, 0750 leaves 050 and
    // is refused.
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & 077) != 0)
        return QStringLiteral("the folder %1 of the single-instance socket is not the user's own "
                              "with mode 0700")
            .arg(folder);
    return {};
}

std::optional<sockaddr_un> addressOf(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path that fills sun_path is refused too, which keeps room for the closing zero already
    // there from the initialisation.
    if (native.isEmpty() || native.size() >= qsizetype(sizeof(address.sun_path)))
        return std::nullopt;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    return address;
}

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent, Clock* clock)
    : QObject(parent)
    , m_clock(clock)
{
    if (name.isEmpty())
        name = defaultSocket;
    // A name with a slash is taken as a path of its own.
    if (!name.contains(u'/')) {
        // A bare name goes into the runtime folder, never into the current folder or $TMPDIR.
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (runtime.isEmpty()) {
            m_problem = QStringLiteral("no runtime folder of the user's own (XDG_RUNTIME_DIR) for "
                                       "the single-instance socket");
            return;
        }
        name = QDir(runtime).filePath(name);
    }
    // Made absolute once, so a later change of the current folder does not change which socket is
    // meant.
    m_name = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    m_problem = unfitFolder(QFileInfo(m_name).path());
    // listen() relies on this check when it dereferences the address.
    if (m_problem.isEmpty() && !addressOf(m_name))
        m_problem = QStringLiteral("the single-instance socket's path %1 is too long").arg(m_name);
    if (!m_problem.isEmpty())
        m_name.clear();
}

SingleInstance::~SingleInstance()
{
    close();
}

QString SingleInstance::defaultName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(defaultSocket);
}

// Writes one argument per line, so a line break inside an argument becomes a space: "a" and "b\nc"
// give "a\nb c\n". No arguments give an empty message, which is valid and differs from nullopt, a
// message over the limit.
std::optional<QByteArray> SingleInstance::messageOf(const QStringList& arguments)
{
    QByteArray message;
    for (const QString& argument : arguments.mid(0, maxArguments))
        message += argument.toUtf8().replace('\n', ' ') + '\n';
    if (message.size() > maxMessageBytes)
        return std::nullopt;
    return message;
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& arguments)
{
    if (!usable())
        return HandOver::NoneRunning;
    QLocalSocket socket;
    socket.connectToServer(m_name, QIODevice::WriteOnly);
    // A refused connection and a timeout both count as nobody running.
    if (!socket.waitForConnected(connectionMs))
        return HandOver::NoneRunning;
    // Too long: the running app is sent a line without its end, which it drops, so that it
    // neither opens the address cut short nor takes the call for a start without one.
    const std::optional<QByteArray> message = messageOf(arguments);
    socket.write(message ? *message : QByteArray("\x18"));
    // The time limit holds for each wait, not for the whole transfer.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(connectionMs))
            return HandOver::Failed;
    }
    // Hanging up is what ends the message: the receiver parses nothing before it. Nothing is read
    // back, so Taken means sent, not acted upon.
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(connectionMs);
    return message ? HandOver::Taken : HandOver::TooLong;
}

bool SingleInstance::listen()
{
    if (!usable())
        return false;
    close();
    const std::optional<sockaddr_un> address = addressOf(m_name);
    const QByteArray native = QFile::encodeName(m_name);
    // Non-blocking because accept() loops until the queue is empty and would otherwise hang there.
    // Close-on-exec keeps child processes from inheriting the socket.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        m_problem = QStringLiteral("the single-instance socket cannot be made");
        return false;
    }
    const auto bindTo = [&] {
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
    };
    bool bound = bindTo();
    // A socket's file outlives a process that crashed, and bind() then fails although nobody
    // listens.
    if (!bound && errno == EADDRINUSE) {
        // No instance answered handOver(): what is there is a leftover, unless it is a folder,
        // which is no socket of ours and is left as it is.
        struct stat status;
        if (::lstat(native.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
            ::close(fd);
            m_problem = QStringLiteral("a folder is in the place of the single-instance socket %1")
                            .arg(m_name);
            return false;
        }
        ::unlink(native.constData());
        bound = bindTo();
    }
    // The file's device and inode are kept so that close() can tell this socket from a later one
    // at the same path.
    struct stat made;
    if (!bound || ::listen(fd, maxConnections) != 0 || ::lstat(native.constData(), &made) != 0) {
        ::close(fd);
        m_problem
            = QStringLiteral("the single-instance socket %1 cannot be listened on").arg(m_name);
        return false;
    }
    ::chmod(native.constData(), S_IRUSR | S_IWUSR);
    m_listening = fd;
    m_device = made.st_dev;
    m_inode = made.st_ino;
    // Held in reserve for accept() to give up when descriptors run out.
    m_spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::close()
{
    for (QLocalSocket* socket : std::as_const(m_held)) {
        // Must come before abort(), whose disconnected signal would otherwise run finish() and
        // change m_held during this loop.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_held.clear();
    // The notifier goes before its descriptor is closed, so that it does not watch a number that
    // is closed or reused.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_listening >= 0) {
        ::close(m_listening);
        m_listening = -1;
        // Removed only while it is the one this instance made: a later instance may have
        // replaced it.
        const QByteArray native = QFile::encodeName(m_name);
        struct stat status;
        if (::lstat(native.constData(), &status) == 0 && status.st_dev == m_device
            && status.st_ino == m_inode)
            ::unlink(native.constData());
    }
    if (m_spare >= 0) {
        ::close(m_spare);
        m_spare = -1;
    }
}

void SingleInstance::accept()
{
    for (;;) {
        const int fd = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            take(fd);
            continue;
        }
        // The call was interrupted, or the peer left while queued; others may still be waiting.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        // A connection left in the queue would keep the notifier firing without end.
        if ((errno == EMFILE || errno == ENFILE) && m_spare >= 0) {
            // Out of descriptors: the spare one makes room to take the connection off the queue
            // and close it; the socket goes on listening.
            ::close(m_spare);
            const int refused = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (refused >= 0)
                ::close(refused);
            // If this fails, m_spare is negative and the branch above is skipped next time.
            m_spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (refused >= 0)
                continue;
        }
        // Nothing more waiting (EAGAIN), or a fault that the next connection may not have.
        return;
    }
}

void SingleInstance::take(int fd)
{
    // The oldest connection makes way, so connections that stay silent cannot keep out a new
    // start.
    if (m_held.size() >= maxConnections)
        drop(m_held.first());
    auto* socket = new QLocalSocket(this);
    // The socket owns the descriptor only once this succeeds; on failure it is closed by hand.
    if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadOnly)) {
        ::close(fd);
        delete socket;
        return;
    }
    m_held.append(socket);
    socket->setProperty(bufferProperty, QByteArray());
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->isOpen())
            return;
        QByteArray buffer = socket->property(bufferProperty).toByteArray();
        // Reads at most one byte past the limit: enough to recognise a message as too long without
        // storing the rest of it.
        buffer += socket->read(maxMessageBytes + 1 - buffer.size());
        socket->setProperty(bufferProperty, buffer);
        if (buffer.size() > maxMessageBytes)
            drop(socket);
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finish(socket); });
    // The time runs from acceptance and is not extended by arriving bytes. If the connection has
    // been settled by then, drop() finds it gone from m_held and does nothing.
    if (m_clock)
        m_clock->callLater(connectionMs, socket, [this, socket] { drop(socket); });
    else
        QTimer::singleShot(connectionMs, socket, [this, socket] { drop(socket); });
}

void SingleInstance::drop(QLocalSocket* socket)
{
    if (!m_held.removeOne(socket))
        return;
    socket->setProperty(droppedProperty, true);
    // Keeps the disconnected signal of abort() from reaching finish(). Deletion is deferred
    // because this may run inside the socket's own readyRead.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::finish(QLocalSocket* socket)
{
    if (!m_held.removeOne(socket))
        return;
    socket->disconnect(this);
    socket->deleteLater();
    // Bytes not yet taken by readyRead are added here, and argumentsOf() checks the limit again on
    // the whole. The signal comes last, when the socket is already out of m_held, so a handler may
    // call close().
    if (const auto arguments
        = argumentsOf(socket->property(bufferProperty).toByteArray() + socket->readAll()))
        emit received(*arguments);
}

std::optional<QStringList> SingleInstance::argumentsOf(const QByteArray& message)
{
    // Too much, or cut off in the middle of a line: nothing of it is used.
    if (message.size() > maxMessageBytes || (!message.isEmpty() && !message.endsWith('\n')))
        return std::nullopt;
    QStringList arguments;
    // "a\n\nb\n" gives "a" and "b": empty lines are skipped, as is the empty piece split() leaves
    // after the last line break. An empty message gives an empty list, a start without arguments.
    for (const QByteArray& line : message.split('\n')) {
        if (arguments.size() < maxArguments && !line.isEmpty())
            arguments << QString::fromUtf8(line);
    }
    return arguments;
}

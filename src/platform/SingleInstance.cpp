#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr int maxArguments = 8;
const char* const bufferProperty = "sorvantvMessage";
const char* const droppedProperty = "sorvantvDropped";

void drop(QLocalSocket* socket)
{
    socket->setProperty(droppedProperty, true);
    socket->abort();
}

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent)
    , m_name(name.isEmpty() ? defaultName() : std::move(name))
{ }

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultName()
{
    // The runtime folder belongs to the user alone, so no one else can take the name.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("sorvantv.instance"));
}

bool SingleInstance::handOver(const QStringList& arguments)
{
    QLocalSocket socket;
    socket.connectToServer(m_name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(connectionMs))
        return false;
    QByteArray message;
    for (const QString& argument : arguments.mid(0, maxArguments))
        message += argument.toUtf8().replace('\n', ' ') + '\n';
    socket.write(message.left(maxMessageBytes));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(connectionMs))
            return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(connectionMs);
    return true;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (m_server->listen(m_name))
        return true;
    // No instance answered handOver(): the socket is a leftover.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_name);
        return m_server->listen(m_name);
    }
    return false;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        socket->setProperty(bufferProperty, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [socket] {
            if (!socket->isOpen())
                return;
            QByteArray buffer = socket->property(bufferProperty).toByteArray();
            buffer += socket->read(maxMessageBytes + 1 - buffer.size());
            socket->setProperty(bufferProperty, buffer);
            if (buffer.size() > maxMessageBytes)
                drop(socket);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finish(socket); });
        QTimer::singleShot(connectionMs, socket, [socket] { drop(socket); });
    }
}

void SingleInstance::finish(QLocalSocket* socket)
{
    socket->deleteLater();
    if (socket->property(droppedProperty).toBool())
        return;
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
    for (const QByteArray& line : message.split('\n')) {
        if (arguments.size() < maxArguments && !line.isEmpty())
            arguments << QString::fromUtf8(line);
    }
    return arguments;
}

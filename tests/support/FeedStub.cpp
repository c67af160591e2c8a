/*
 * Runs an HTTP server on the loopback interface that records each request and answers it as a test
 * has arranged. A request is recorded, its answer is chosen, and the answer is then sent at once
 * or, if the path is held, put in a waiting list. Waiting answers leave through release(), or are
 * dropped by clear() and refuseConnections(). The path without its query is the key for answers,
 * holds and lookups.
 */
#include "FeedStub.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>
#include <sys/socket.h>

namespace {

// The enum's key "Get" becomes "GET".
QByteArray methodName(QHttpServerRequest::Method method)
{
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method)))
        .toUpper();
}

FeedRequest record(const QHttpServerRequest& request)
{
    FeedRequest r;
    r.method = methodName(request.method());
    r.url = request.url();
    r.path = r.url.path();
    // Taken still percent-encoded, because decodeForm() has to split on '&' first: a "%26" decoded
    // here would look like a separator.
    r.query = FeedRequest::decodeForm(r.url.query(QUrl::FullyEncoded).toLatin1());
    r.body = request.body();
    r.headers = request.headers();
    // header() searches r.headers, so they must be set by now. Only the start of the value is
    // compared, so a charset after the type does not matter.
    if (r.header("Content-Type").startsWith("application/x-www-form-urlencoded"))
        r.form = FeedRequest::decodeForm(r.body);
    return r;
}

// Closes the connection with a reset rather than an orderly end: a zero linger time makes the
// system drop the connection at once.
void resetConnection(QTcpSocket* socket)
{
    const ::linger hard { 1, 0 };
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    // Closes the descriptor, so the linger option has to be set before this.
    socket->abort();
}

// Writes `bytes` bytes of filler as the connection drains, a little ahead of it, so that a large
// body never sits in memory whole.
void stream(QTcpSocket* socket, qint64 bytes)
{
    static const QByteArray filler(64 * 1024, 'x');
    // Shared because the connection keeps its own copy of the lambda; that copy and the direct
    // call below must count down the same number.
    auto left = std::make_shared<qint64>(bytes);
    auto feed = [socket, left] {
        // Adds 64 KiB pieces while less than 256 KiB is pending, so the buffer stays below 320 KiB
        // whatever the size of the body.
        while (*left > 0 && socket->bytesToWrite() < 4 * filler.size()) {
            const qint64 n = std::min<qint64>(*left, filler.size());
            socket->write(filler.constData(), n);
            *left -= n;
        }
    };
    // With the socket as context, the connection ends when the socket is destroyed, so the lambda
    // never runs on a dead one.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, feed);
    feed();
}

// QHttpServerResponder 6.4 keeps a bare socket pointer: a held answer must check that the client
// is still there before writing.
void send(
    QHttpServerResponder& responder, const QPointer<QTcpSocket>& socket, const FeedAnswer& answer)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (answer.drop) {
        socket->abort();
        return;
    }
    // Written piece by piece because the announced length differs from the bytes held or sent: an
    // 8220-byte body with resetAfter 4110 announces 8220 and sends 4110. When both fields are set,
    // the reset wins.
    if (answer.resetAfter >= 0 || answer.streamedBytes > 0) {
        const qint64 length = std::max<qint64>(answer.body.size(), answer.streamedBytes);
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
        responder.writeHeader("Content-Type", answer.contentType);
        responder.writeHeader("Content-Length", QByteArray::number(length));
        for (const auto& [name, value] : answer.headers)
            responder.writeHeader(name, value);
        if (answer.resetAfter >= 0) {
            responder.writeBody(answer.body.left(answer.resetAfter));
            // abort() discards what the socket still buffers, so the partial body is pushed out
            // first.
            socket->flush();
            resetConnection(socket);
            return;
        }
        responder.writeBody(answer.body);
        stream(socket, length - answer.body.size());
        return;
    }
    // This write() takes a body, a type and a status but no more headers, so answers that have
    // some are put together by hand below.
    if (answer.headers.isEmpty()) {
        responder.write(answer.body, answer.contentType,
            static_cast<QHttpServerResponder::StatusCode>(answer.status));
        return;
    }
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
    responder.writeHeader("Content-Type", answer.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
    for (const auto& [name, value] : answer.headers)
        responder.writeHeader(name, value);
    responder.writeBody(answer.body);
}

} // namespace

// One answer waiting for release, with what is needed to send it later. The responder is moved in,
// as it cannot be copied.
struct FeedStub::Held
{
    QString path;
    FeedAnswer answer;
    QPointer<QTcpSocket> socket;
    QHttpServerResponder responder;
};

FeedStub::FeedStub(QObject* parent)
    : QObject(parent)
    , m_server(new QHttpServer(this))
    , m_default(FeedAnswer::error(404))
{
    m_server->setMissingHandler(
        [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            FeedRequest r = record(request);
            // Copied out before the record is moved into the list, since the path is needed
            // several times below.
            const QString path = r.path;
            m_requests.append(std::move(r));
            // Chosen on arrival even for a held path: queued answers go to requests in the order
            // they came, whatever the order of release, and a later answer() does not change one
            // already waiting.
            const FeedAnswer answer = choose(path);
            QPointer<QTcpSocket> socket = responder.socket();
            // Forgets sockets that have been destroyed. A kept-alive connection brings several
            // requests on one socket, which is listed once.
            m_sockets.removeIf([](const QPointer<QTcpSocket>& s) { return s.isNull(); });
            if (!m_sockets.contains(socket))
                m_sockets.append(socket);
            if (m_held.contains(path))
                m_waiting.append(
                    std::make_shared<Held>(Held { path, answer, socket, std::move(responder) }));
            else
                send(responder, socket, answer);
            // Emitted last, so a listener finds the request recorded and, if held, already counted
            // by heldCount().
            emit requestReceived(path);
        });
    // Port 0 lets the system pick a free port; a result of 0 means that listening failed.
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        qFatal("FeedStub: cannot listen on the loopback interface");
}

FeedStub::~FeedStub()
{
    clear();
}

QUrl FeedStub::base() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

QUrl FeedStub::url(const QString& path) const
{
    return base().resolved(QUrl(path));
}

void FeedStub::answer(const QString& path, const FeedAnswer& answer)
{
    m_fixed.insert(path, answer);
}

void FeedStub::answer(
    const QString& path, const QByteArray& body, int status, const QByteArray& contentType)
{
    FeedAnswer a = FeedAnswer::xml(body, status);
    a.contentType = contentType;
    answer(path, a);
}

void FeedStub::answer(const QString& path, const QString& body, int status)
{
    answer(path, FeedAnswer::xml(body, status));
}

void FeedStub::answerError(const QString& path, int status)
{
    answer(path, FeedAnswer::error(status));
}

void FeedStub::answerMalformed(const QString& path)
{
    answer(path, FeedAnswer::malformed());
}

void FeedStub::answerEmpty(const QString& path)
{
    answer(path, FeedAnswer::empty());
}

void FeedStub::closeConnection(const QString& path)
{
    answer(path, FeedAnswer::closeConnection());
}

void FeedStub::answerFile(const QString& path, const QString& fixtureName)
{
    answer(path, FeedAnswer::file(fixtureName));
}

void FeedStub::enqueue(const QString& path, const FeedAnswer& answer)
{
    m_queued[path].enqueue(answer);
}

void FeedStub::setDefaultAnswer(const FeedAnswer& answer)
{
    m_default = answer;
}

// A queued answer is used once and goes before the fixed one, which stays: with A queued and B
// fixed, three requests get A, B, B. A path with neither gets the default.
FeedAnswer FeedStub::choose(const QString& path)
{
    auto queue = m_queued.find(path);
    if (queue != m_queued.end() && !queue->isEmpty())
        return queue->dequeue();
    return m_fixed.value(path, m_default);
}

// Ending a hold affects later requests only; those already waiting stay until they are released.
void FeedStub::hold(const QString& path, bool on)
{
    if (on)
        m_held.insert(path);
    else
        m_held.remove(path);
}

int FeedStub::heldCount() const
{
    return int(m_waiting.size());
}

QString FeedStub::heldPath(int index) const
{
    return index >= 0 && index < m_waiting.size() ? m_waiting.at(index)->path : QString();
}

bool FeedStub::release(int index)
{
    if (index < 0 || index >= m_waiting.size())
        return false;
    // Taken out before the connection is checked, so an entry whose client has gone is removed
    // too, though the result is false. releaseAll() needs this to come to an end. Later entries
    // move down one index.
    const std::shared_ptr<Held> held = m_waiting.takeAt(index);
    if (!held->socket || held->socket->state() != QAbstractSocket::ConnectedState)
        return false;
    send(held->responder, held->socket, held->answer);
    return true;
}

void FeedStub::releaseAll(Order order)
{
    while (!m_waiting.isEmpty())
        release(order == Order::Reverse ? int(m_waiting.size()) - 1 : 0);
}

QList<FeedRequest> FeedStub::requests(const QString& path) const
{
    QList<FeedRequest> matching;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(matching),
        [&](const FeedRequest& r) { return r.path == path; });
    return matching;
}

FeedRequest FeedStub::lastRequest(const QString& path) const
{
    // Searches from the newest back; with no match the result is a default-constructed request.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return {};
}

int FeedStub::requestCount(const QString& path) const
{
    return int(std::count_if(m_requests.begin(), m_requests.end(),
        [&](const FeedRequest& r) { return r.path == path; }));
}

void FeedStub::clear()
{
    // Aborts the waiting connections so that their clients do not sit waiting for an answer that
    // will not come. The server goes on listening.
    for (const std::shared_ptr<Held>& held : std::as_const(m_waiting)) {
        if (held->socket)
            held->socket->abort();
    }
    m_waiting.clear();
    m_requests.clear();
    m_queued.clear();
    m_fixed.clear();
    m_held.clear();
    m_default = FeedAnswer::error(404);
}

void FeedStub::refuseConnections()
{
    // Stops new connections only. A client could still use one that is already open, so those are
    // reset below.
    for (QTcpServer* server : m_server->servers())
        server->close();
    for (const QPointer<QTcpSocket>& socket : std::as_const(m_sockets)) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            resetConnection(socket);
    }
    m_sockets.clear();
    m_waiting.clear();
}

void FeedStub::acceptConnections()
{
    for (QTcpServer* server : m_server->servers()) {
        // Takes the same port again, so URLs handed out earlier work once more. A server that is
        // still listening is left alone, so a repeated call does nothing.
        if (!server->isListening() && !server->listen(QHostAddress::LocalHost, m_port))
            qFatal("FeedStub: cannot listen again on port %d", int(m_port));
    }
}

#pragma once

#include "FeedAnswer.h"
#include "FeedRequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QSet>
#include <QUrl>
#include <memory>

class QHttpServer;
class QTcpSocket;

// A scriptable feed server on the loopback interface, on a free port. It records every request
// and answers per path: first from the path's queue (one answer per request), then its fixed
// answer, then the default answer (404). A held path keeps its requests open, with the answer
// already chosen, until the test releases them, in any order.
//
// The stub can also behave as a server that has gone away: refuseConnections() resets every open
// connection and stops listening, so that a client's next connection is refused, until
// acceptConnections().
//
// Caveat of the client side: QNetworkAccessManager sends a request once more (GET and POST alike)
// when the connection closes before any byte of answer. A path scripted to close the connection
// records two requests per client call, and a queued close followed by an answer is seen by the
// client as that answer.
class FeedStub : public QObject
{
    Q_OBJECT
public:
    explicit FeedStub(QObject* parent = nullptr);
    ~FeedStub() override;

    // http://127.0.0.1:port
    QUrl base() const;
    // base() with `path` (and an optional query) appended.
    QUrl url(const QString& path) const;

    void answer(const QString& path, const FeedAnswer& answer);
    void answer(const QString& path, const QByteArray& body, int status = 200,
        const QByteArray& contentType = "text/xml; charset=utf-8");
    void answer(const QString& path, const QString& body, int status = 200);
    void answerError(const QString& path, int status);
    void answerMalformed(const QString& path);
    void answerEmpty(const QString& path);
    void closeConnection(const QString& path);
    void answerFile(const QString& path, const QString& fixtureName);
    // Queued answers are used once each, before the fixed answer of the path.
    void enqueue(const QString& path, const FeedAnswer& answer);
    void setDefaultAnswer(const FeedAnswer& answer);

    void hold(const QString& path, bool on = true);
    int heldCount() const;
    // The path of held request `index` (in arrival order).
    QString heldPath(int index) const;
    // Sends the answer of held request `index` and forgets it; false when there is none or the
    // client has gone.
    bool release(int index);
    enum class Order { Arrival, Reverse };
    // Writes every held answer in that order. The client may read answers that arrive together in
    // any order: to make it see an order, release one, wait for its effect, then the next.
    void releaseAll(Order order = Order::Arrival);

    QList<FeedRequest> requests() const { return m_requests; }
    QList<FeedRequest> requests(const QString& path) const;
    // The last request to `path`; an empty request (empty method) when there was none.
    FeedRequest lastRequest(const QString& path) const;
    int requestCount(const QString& path) const;
    // Forgets the requests, the scripts and the holds; held requests are closed unanswered.
    void clear();

    // Resets every connection, held requests included (they are forgotten), and stops listening:
    // a client's next connection is refused, as by a closed port.
    void refuseConnections();
    // Listens again, on the same port.
    void acceptConnections();

signals:
    void requestReceived(const QString& path);

private:
    struct Held;
    FeedAnswer choose(const QString& path);

    QHttpServer* m_server = nullptr;
    quint16 m_port = 0;
    QList<FeedRequest> m_requests;
    QHash<QString, QQueue<FeedAnswer>> m_queued;
    QHash<QString, FeedAnswer> m_fixed;
    FeedAnswer m_default;
    QSet<QString> m_held;
    QList<std::shared_ptr<Held>> m_waiting;
    QList<QPointer<QTcpSocket>> m_sockets;
};

#pragma once

#include "Endpoints.h"
#include "FeedDocument.h"
#include "netrules/FormEncoding.h"
#include "netrules/ResourceLimits.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <QVariant>
#include <functional>

class Clock;
class KeptAnswers;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
struct AppSettings;

using FeedFields = FormFields;

// Sends the app's requests to the feed server and to the streaming provider, and hands back the
// answers as parsed XML documents.
//
// Every request is independent: none is cancelled by another, and answers are handed over in the
// order they arrive. An answer whose `context` has been destroyed is dropped. A fault (no
// connection, an error status, a body that is not XML, a body over the size limit or past a
// reader's limit (FeedDocument::parse, with the endpoint's records), an HTML page, or no answer
// before the deadline) calls `onFault` once and never `onAnswer`.
//
// With keepAnswersIn(), the last good answer of each read-only request of the feed server is
// kept (the endpoint table's KeepRule says which), and when such a request fails for the network
// (no connection, refused, reset, no answer in time) the kept answer is handed to `onAnswer` as
// if it had come, marked with the time it was fetched (FeedDocument::keptAt), and `onFault` is not
// called. An error status or an answer that cannot be read is a fault as before.
//
// Answers are read on a thread of the client's own, one after the other, so that no answer
// under the size limit holds the GUI thread while it is read; handlers are called on the thread
// of the client, in the order the answers arrived. A request counts as pending until its
// handler has been called.
class FeedClient : public QObject
{
    Q_OBJECT
public:
    using AnswerHandler = std::function<void(const FeedDocument&)>;
    using FaultHandler = std::function<void()>;

    // Answers beyond this size are faults: no answer of the feed server comes near it.
    static constexpr qint64 maxAnswerBytes = ResourceLimits::answerBytes;
    // A request without any bytes for this long is a fault, and so is one not done by the deadline.
    static constexpr int inactivityTimeoutMs = 30'000;
    static constexpr int deadlineMs = 90'000;

    FeedClient(QNetworkAccessManager* network, const AppSettings& settings, Clock* clock,
        QObject* parent = nullptr);
    ~FeedClient() override;

    // POST to FeedsLocation + the endpoint's name, with `U` and `P` first unless the endpoint is
    // sent without them.
    void post(Endpoint endpoint, const FeedFields& fields, QObject* context, AnswerHandler onAnswer,
        FaultHandler onFault = {});
    // POST to an address outside the feed server, with exactly the fields given.
    void postTo(const QUrl& address, const FeedFields& fields, QObject* context,
        AnswerHandler onAnswer, FaultHandler onFault = {});
    // GET of an address; its query is built from `query` the way form bodies are (FormEncoding).
    void get(const QUrl& address, const FeedFields& query, QObject* context, AnswerHandler onAnswer,
        FaultHandler onFault = {});

    // Keeps answers in `store` (owned by the caller; null keeps nothing).
    void keepAnswersIn(KeptAnswers* store) { m_kept = store; }
    KeptAnswers* keptAnswers() const { return m_kept; }
    // The key an answer of `endpoint` to `fields` is kept under (the fields without the
    // credentials and the device's identifier, in name order; the calendar day for a day's
    // answers); empty when such an answer is not kept.
    QByteArray keptKey(Endpoint endpoint, const FeedFields& fields) const;

    QUrl endpointUrl(Endpoint endpoint) const;
    int pendingCount() const { return m_pending; }

signals:
    void pendingCountChanged();
    // A request of `context` has had a fresh answer of the feed server: the network is there.
    void answeredFresh(QObject* context);

private:
    void send(const QNetworkRequest& request, const QByteArray* body, int records, QObject* context,
        AnswerHandler onAnswer, FaultHandler onFault, const QByteArray& keptKey = {});
    void postTo(const QUrl& address, const FeedFields& fields, int records, QObject* context,
        AnswerHandler onAnswer, FaultHandler onFault, const QByteArray& keptKey = {});
    FeedFields withCredentials(const FeedFields& fields) const;

    QNetworkAccessManager* m_network;
    const AppSettings& m_settings;
    Clock* m_clock;
    KeptAnswers* m_kept = nullptr;
    int m_pending = 0;
    // One thread, so that answers are read, and handed over, in the order they came.
    QThreadPool m_readers;
};

/*
 * Sends form requests and turns each reply into one call of an answer or fault handler. post()
 * takes its settings from the endpoint table and goes through postTo() to send(), where get()
 * arrives too. When the reply finishes, its bytes, or a kept answer's after a network failure, go
 * to a single reader thread for parsing, and the result is queued back to the client's thread.
 * There the pending count, the store of kept answers and the handlers are dealt with, so only
 * parsing happens on the reader thread.
 */
#include "FeedClient.h"

#include "KeptAnswers.h"
#include "netrules/RedirectPolicy.h"
#include "platform/Clock.h"
#include "settings/AppSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

FeedClient::FeedClient(
    QNetworkAccessManager* network, const AppSettings& settings, Clock* clock, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_settings(settings)
    , m_clock(clock)
{
    m_readers.setMaxThreadCount(1);
    // The reader is kept for the next answer, not made anew for each.
    m_readers.setExpiryTimeout(-1);
}

// Parsing tasks use the client's pointer, so they must be over before it goes: those not started
// are dropped and a running one is waited for. Results already queued to the client are discarded
// by Qt with it, without calling a handler.
FeedClient::~FeedClient()
{
    m_readers.clear();
    m_readers.waitForDone();
}

QUrl FeedClient::endpointUrl(Endpoint endpoint) const
{
    // The two parts are joined as they are, so FeedsLocation must bring its own trailing
    // separator.
    return QUrl(m_settings.FeedsLocation + endpointInfo(endpoint).name);
}

FeedFields FeedClient::withCredentials(const FeedFields& fields) const
{
    FeedFields all { { QStringLiteral("U"), m_settings.FeedUser },
        { QStringLiteral("P"), m_settings.FeedPassword } };
    all += fields;
    return all;
}

namespace {

// The failures of the network itself, after which the last kept answer may stand in.
bool isNetworkFailure(QNetworkReply::NetworkError error)
{
    // OperationCanceledError is here because the deadline ends a request with abort(), which
    // reports that error. HTTP error statuses and TLS failures fall to the default and get no kept
    // answer.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

// Set on a reply cut off for its size: that is the answer's fault, not the network's.
constexpr const char* tooLargeProperty = "sorvantvTooLarge";

} // namespace

QByteArray FeedClient::keptKey(Endpoint endpoint, const FeedFields& fields) const
{
    const EndpointInfo& info = endpointInfo(endpoint);
    if (info.keep == KeepRule::Never)
        return {};
    // One reading of the clock serves both dates below, so they cannot fall on either side of
    // midnight.
    const QDateTime now = m_clock->currentDateTime();
    const QDate channelToday = now.toTimeZone(m_settings.channelZone()).date();
    FeedFields kept;
    bool dated = false;
    for (const auto& field : fields) {
        // Left out so that the same question gives the same key when these values change, and so
        // that the credentials do not end up in the key.
        if (field.first == u"U" || field.first == u"P" || field.first == u"myUUID")
            continue;
        if (info.keep == KeepRule::FirstPage && field.first == u"li" && field.second.toInt() != 0)
            return {};
        // The offset is replaced by the date it means. A request with 1 sent on the 5th and one
        // with 0 sent on the 6th both get the 6th, so tomorrow's programs kept today are found
        // tomorrow.
        if (info.keep == KeepRule::ChannelDay && field.first == u"daysToBeAdded") {
            bool number = false;
            const int days = field.second.toInt(&number);
            if (!number)
                return {};
            kept.append(
                { QStringLiteral("day"), channelToday.addDays(days).toString(Qt::ISODate) });
            dated = true;
            continue;
        }
        kept.append(field);
    }
    // SameDay goes by the device's own date, ChannelDay by the date in the channel's time zone;
    // near midnight the two can differ.
    if (info.keep == KeepRule::SameDay)
        kept.append({ QStringLiteral("day"), now.toLocalTime().date().toString(Qt::ISODate) });
    else if (info.keep == KeepRule::ChannelDay && !dated)
        kept.append({ QStringLiteral("day"), channelToday.toString(Qt::ISODate) });
    // Makes the key independent of the order in which the caller lists the fields. Fields of the
    // same name keep their order.
    std::stable_sort(
        kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return QByteArray(info.name.data(), info.name.size()) + '?' + FormEncoding::encode(kept);
}

void FeedClient::post(Endpoint endpoint, const FeedFields& fields, QObject* context,
    AnswerHandler onAnswer, FaultHandler onFault)
{
    const EndpointInfo& info = endpointInfo(endpoint);
    Q_ASSERT(!info.get);
#ifndef QT_NO_DEBUG
    // Catches a misspelt or unlisted field in debug builds only; a release build sends it as
    // given.
    for (const auto& field : fields)
        Q_ASSERT_X(
            std::find(info.fields.begin(), info.fields.end(), field.first) != info.fields.end(),
            "FeedClient::post", "a field that the endpoint table does not list");
#endif
    // The key is made now, not when the answer comes: a request sent just before midnight is kept
    // under the day it was sent.
    postTo(endpointUrl(endpoint), info.credentials ? withCredentials(fields) : fields, info.records,
        context, std::move(onAnswer), std::move(onFault),
        m_kept ? keptKey(endpoint, fields) : QByteArray());
}

void FeedClient::postTo(const QUrl& address, const FeedFields& fields, QObject* context,
    AnswerHandler onAnswer, FaultHandler onFault)
{
    // No key is passed on, so these answers are neither kept nor replaced by a kept one.
    postTo(address, fields, ResourceLimits::answerRecords, context, std::move(onAnswer),
        std::move(onFault));
}

void FeedClient::postTo(const QUrl& address, const FeedFields& fields, int records,
    QObject* context, AnswerHandler onAnswer, FaultHandler onFault, const QByteArray& keptKey)
{
    QNetworkRequest request(address);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = FormEncoding::encode(fields);
    send(request, &body, records, context, std::move(onAnswer), std::move(onFault), keptKey);
}

void FeedClient::get(const QUrl& address, const FeedFields& query, QObject* context,
    AnswerHandler onAnswer, FaultHandler onFault)
{
    send(QNetworkRequest(FormEncoding::withQuery(address, query)), nullptr,
        ResourceLimits::answerRecords, context, std::move(onAnswer), std::move(onFault));
}

namespace {

// Whether the server says the answer is a web page: a captive portal's or a proxy's, whatever
// its markup.
bool isWebPage(const QNetworkReply* reply)
{
    // Only the start is compared, because parameters may follow: "Text/HTML; charset=utf-8" counts
    // as a web page. Without the header the type is empty and the decision is left to the parser.
    const QByteArray type
        = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray().trimmed().toLower();
    return type.startsWith("text/html") || type.startsWith("application/xhtml+xml");
}

} // namespace

// A null body means GET. The body is used only during this call, so callers may pass the address
// of a local.
void FeedClient::send(const QNetworkRequest& base, const QByteArray* body, int records,
    QObject* context, AnswerHandler onAnswer, FaultHandler onFault, const QByteArray& keptKey)
{
    QNetworkRequest request = base;
    RedirectPolicy::prepare(request);
    request.setTransferTimeout(inactivityTimeoutMs);

    QNetworkReply* reply = body ? m_network->post(request, *body) : m_network->get(request);
    RedirectPolicy::watch(reply);
    ++m_pending;
    emit pendingCountChanged();

    // Too large an answer is cut off as soon as it passes the limit.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // The mark comes before abort(), since abort() leads to the finished handler, which would
        // otherwise take this for a network failure and bring in a kept answer.
        if (received > maxAnswerBytes) {
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    });
    // The transfer time-out starts again whenever bytes move, so a reply trickling in every 10 s
    // would never meet its 30 s; this timer ends it at 90 s regardless. As the reply's child, it
    // goes with the reply.
    Timer* deadline = m_clock->createTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &Timer::timeout, reply, &QNetworkReply::abort);
    deadline->start(deadlineMs);

    // A null guard alone could mean no context was given or that it has been destroyed; hasContext
    // tells these apart, and only the second drops the answer.
    QPointer<QObject> guard(context);
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, records, guard, keptKey, hasContext = context != nullptr,
            onAnswer = std::move(onAnswer), onFault = std::move(onFault)]() mutable {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // The size is checked again here for an answer that the progress handler did not cut
            // off.
            const bool readable = reply->error() == QNetworkReply::NoError && status >= 200
                && status < 300 && reply->bytesAvailable() <= maxAnswerBytes && !isWebPage(reply)
                && (!hasContext || guard);
            QByteArray bytes = readable ? reply->readAll() : QByteArray();
            // The network failed: the answer kept last stands in, read as a fresh one would be.
            QDateTime keptAt;
            if (!readable && !keptKey.isEmpty() && m_kept && (!hasContext || guard)
                && isNetworkFailure(reply->error())
                && !reply->property(tooLargeProperty).toBool()) {
                // From here on, a valid keptAt is the sign that the bytes came from the store.
                if (auto entry = m_kept->find(keptKey)) {
                    bytes = std::move(entry->body);
                    keptAt = entry->fetchedAt;
                }
            }
            const bool keep = readable && !keptKey.isEmpty() && m_kept;
            // A fault goes through the reader too, so that it is handed over in its turn.
            m_readers.start(
                [this, readable, records, keep, keptKey, keptAt, bytes = std::move(bytes), guard,
                    hasContext, onAnswer = std::move(onAnswer),
                    onFault = std::move(onFault)]() mutable {
                    std::optional<FeedDocument> document;
                    if (readable || keptAt.isValid())
                        document = FeedDocument::parse(bytes, records);
                    if (document && keptAt.isValid())
                        document->setKeptAt(keptAt);
                    // Bytes left after this are the order to store them. A kept answer is cleared
                    // as well, so it is not stored again with a newer time.
                    if (!document || !keep)
                        bytes.clear();
                    QMetaObject::invokeMethod(
                        this,
                        [this, document = std::move(document), keptKey, keptAt,
                            bytes = std::move(bytes), guard, hasContext,
                            onAnswer = std::move(onAnswer), onFault = std::move(onFault)] {
                            // Counted down before the early return below, so that a request whose
                            // context has gone is counted off too.
                            --m_pending;
                            emit pendingCountChanged();
                            // Done before the context is checked: an answer that parsed well is
                            // worth keeping even if its screen closed meanwhile.
                            if (m_kept && !bytes.isEmpty())
                                m_kept->keep(keptKey, bytes, m_clock->currentDateTime());
                            // A kept answer that cannot be read is no answer.
                            if (m_kept && keptAt.isValid() && !document)
                                m_kept->forget(keptKey);
                            // Sent with null when the request had no context or it has been
                            // destroyed.
                            if (document && !document->isKept())
                                emit answeredFresh(guard.data());
                            // Checked after the signals above, because their receivers may have
                            // destroyed the context.
                            if (hasContext && !guard)
                                return;
                            if (document) {
                                if (onAnswer)
                                    onAnswer(*document);
                            } else if (onFault) {
                                onFault();
                            }
                        },
                        Qt::QueuedConnection);
                });
        });
}

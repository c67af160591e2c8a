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
{ }

QUrl FeedClient::endpointUrl(Endpoint endpoint) const
{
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
    const QDateTime now = m_clock->currentDateTime();
    const QDate channelToday = now.toTimeZone(m_settings.channelZone()).date();
    FeedFields kept;
    bool dated = false;
    for (const auto& field : fields) {
        if (field.first == u"U" || field.first == u"P" || field.first == u"myUUID")
            continue;
        if (info.keep == KeepRule::FirstPage && field.first == u"li" && field.second.toInt() != 0)
            return {};
        if (info.keep == KeepRule::ChannelDay && field.first == u"daysToBeAdded") {
            bool number = false;
            const int days = field.second.toInt(&number);
            if (!number)
                return {};
            kept.append({ QStringLiteral("day"), channelToday.addDays(days).toString(Qt::ISODate) });
            dated = true;
            continue;
        }
        kept.append(field);
    }
    if (info.keep == KeepRule::SameDay)
        kept.append({ QStringLiteral("day"), now.toLocalTime().date().toString(Qt::ISODate) });
    else if (info.keep == KeepRule::ChannelDay && !dated)
        kept.append({ QStringLiteral("day"), channelToday.toString(Qt::ISODate) });
    std::stable_sort(kept.begin(), kept.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    return QByteArray(info.name.data(), info.name.size()) + '?' + FormEncoding::encode(kept);
}

void FeedClient::post(Endpoint endpoint, const FeedFields& fields, QObject* context,
    AnswerHandler onAnswer, FaultHandler onFault)
{
    const EndpointInfo& info = endpointInfo(endpoint);
    Q_ASSERT(!info.get);
#ifndef QT_NO_DEBUG
    for (const auto& field : fields)
        Q_ASSERT_X(
            std::find(info.fields.begin(), info.fields.end(), field.first) != info.fields.end(),
            "FeedClient::post", "a field that the endpoint table does not list");
#endif
    QNetworkRequest request(endpointUrl(endpoint));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body
        = FormEncoding::encode(info.credentials ? withCredentials(fields) : fields);
    send(request, &body, context, std::move(onAnswer), std::move(onFault),
        m_kept ? keptKey(endpoint, fields) : QByteArray());
}

void FeedClient::postTo(const QUrl& address, const FeedFields& fields, QObject* context,
    AnswerHandler onAnswer, FaultHandler onFault)
{
    QNetworkRequest request(address);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = FormEncoding::encode(fields);
    send(request, &body, context, std::move(onAnswer), std::move(onFault));
}

void FeedClient::get(const QUrl& address, const FeedFields& query, QObject* context,
    AnswerHandler onAnswer, FaultHandler onFault)
{
    send(QNetworkRequest(FormEncoding::withQuery(address, query)), nullptr, context,
        std::move(onAnswer), std::move(onFault));
}

void FeedClient::send(const QNetworkRequest& base, const QByteArray* body, QObject* context,
    AnswerHandler onAnswer, FaultHandler onFault, const QByteArray& keptKey)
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
        if (received > maxAnswerBytes) {
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    });
    Timer* deadline = m_clock->createTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &Timer::timeout, reply, &QNetworkReply::abort);
    deadline->start(deadlineMs);

    QPointer<QObject> guard(context);
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, guard, keptKey, hasContext = context != nullptr,
            onAnswer = std::move(onAnswer), onFault = std::move(onFault)] {
            reply->deleteLater();
            --m_pending;
            emit pendingCountChanged();
            if (hasContext && !guard)
                return;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            std::optional<FeedDocument> document;
            if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
                && reply->bytesAvailable() <= maxAnswerBytes) {
                const QByteArray bytes = reply->readAll();
                document = FeedDocument::parse(bytes);
                if (document && !keptKey.isEmpty() && m_kept)
                    m_kept->keep(keptKey, bytes, m_clock->currentDateTime());
                if (document)
                    emit answeredFresh(guard.data());
            } else if (!keptKey.isEmpty() && m_kept && isNetworkFailure(reply->error())
                && !reply->property(tooLargeProperty).toBool()) {
                if (auto entry = m_kept->find(keptKey)) {
                    document = FeedDocument::parse(entry->body);
                    if (document)
                        document->setKeptAt(entry->fetchedAt);
                    else
                        m_kept->forget(keptKey);
                }
            }
            if (document) {
                if (onAnswer)
                    onAnswer(*document);
            } else if (onFault) {
                onFault();
            }
        });
}

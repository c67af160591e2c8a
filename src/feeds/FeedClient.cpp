#include "FeedClient.h"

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
    postTo(endpointUrl(endpoint), info.credentials ? withCredentials(fields) : fields, context,
        std::move(onAnswer), std::move(onFault));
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
    AnswerHandler onAnswer, FaultHandler onFault)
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
        if (received > maxAnswerBytes)
            reply->abort();
    });
    Timer* deadline = m_clock->createTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &Timer::timeout, reply, &QNetworkReply::abort);
    deadline->start(deadlineMs);

    QPointer<QObject> guard(context);
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, guard, hasContext = context != nullptr, onAnswer = std::move(onAnswer),
            onFault = std::move(onFault)] {
            reply->deleteLater();
            --m_pending;
            emit pendingCountChanged();
            if (hasContext && !guard)
                return;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            std::optional<FeedDocument> document;
            if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
                && reply->bytesAvailable() <= maxAnswerBytes)
                document = FeedDocument::parse(reply->readAll());
            if (document) {
                if (onAnswer)
                    onAnswer(*document);
            } else if (onFault) {
                onFault();
            }
        });
}

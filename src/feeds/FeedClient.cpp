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
{
    m_readers.setMaxThreadCount(1);
    // The reader is kept for the next answer, not made anew for each.
    m_readers.setExpiryTimeout(-1);
}

FeedClient::~FeedClient()
{
    m_readers.clear();
    m_readers.waitForDone();
}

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
    postTo(endpointUrl(endpoint), info.credentials ? withCredentials(fields) : fields, info.records,
        context, std::move(onAnswer), std::move(onFault));
}

void FeedClient::postTo(const QUrl& address, const FeedFields& fields, QObject* context,
    AnswerHandler onAnswer, FaultHandler onFault)
{
    postTo(address, fields, ResourceLimits::answerRecords, context, std::move(onAnswer),
        std::move(onFault));
}

void FeedClient::postTo(const QUrl& address, const FeedFields& fields, int records,
    QObject* context, AnswerHandler onAnswer, FaultHandler onFault)
{
    QNetworkRequest request(address);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = FormEncoding::encode(fields);
    send(request, &body, records, context, std::move(onAnswer), std::move(onFault));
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
    const QByteArray type
        = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray().trimmed().toLower();
    return type.startsWith("text/html") || type.startsWith("application/xhtml+xml");
}

} // namespace

void FeedClient::send(const QNetworkRequest& base, const QByteArray* body, int records,
    QObject* context, AnswerHandler onAnswer, FaultHandler onFault)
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
        [this, reply, records, guard, hasContext = context != nullptr,
            onAnswer = std::move(onAnswer), onFault = std::move(onFault)]() mutable {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const bool readable = reply->error() == QNetworkReply::NoError && status >= 200
                && status < 300 && reply->bytesAvailable() <= maxAnswerBytes && !isWebPage(reply)
                && (!hasContext || guard);
            QByteArray bytes = readable ? reply->readAll() : QByteArray();
            // A fault goes through the reader too, so that it is handed over in its turn.
            m_readers.start(
                [this, readable, records, bytes = std::move(bytes), guard, hasContext,
                    onAnswer = std::move(onAnswer), onFault = std::move(onFault)]() mutable {
                    std::optional<FeedDocument> document;
                    if (readable)
                        document = FeedDocument::parse(bytes, records);
                    bytes.clear();
                    QMetaObject::invokeMethod(
                        this,
                        [this, document = std::move(document), guard, hasContext,
                            onAnswer = std::move(onAnswer), onFault = std::move(onFault)] {
                            --m_pending;
                            emit pendingCountChanged();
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

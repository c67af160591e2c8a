/*
 * Sends GET and POST requests and turns each reply into a plain value, so a test can read an
 * answer without handling signals. Both kinds of request end in the same wait, which runs an event
 * loop until the reply finishes and then copies out what it holds. The XML helpers work on that
 * copy: one parses the body, the other walks down the tree by child names.
 */
#include "HttpProbe.h"

#include <QNetworkReply>
#include <QSignalSpy>

namespace {
const int answerTimeoutMs = 10000;
}

QDomDocument HttpAnswer::xml() const
{
    QDomDocument document;
    if (!document.setContent(body))
        return {};
    return document;
}

QByteArray HttpAnswer::header(const QByteArray& name) const
{
    for (const auto& [field, value] : headers) {
        // With a repeated field, the first one received wins.
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

HttpAnswer HttpProbe::get(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(answerTimeoutMs);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return wait(m_network.get(request));
}

HttpAnswer HttpProbe::post(const QUrl& url, const QByteArray& formBody)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(answerTimeoutMs);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return wait(m_network.post(request, formBody));
}

HttpAnswer HttpProbe::wait(QNetworkReply* reply)
{
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that is already finished will not signal again, so waiting for it would use up the
    // whole time. The extra second lets the request's own timeout come first and finish the reply.
    if (!reply->isFinished())
        finished.wait(answerTimeoutMs + 1000);
    HttpAnswer answer;
    answer.finished = reply->isFinished();
    // Without an HTTP response the attribute is empty and the status becomes 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = reply->readAll();
    answer.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return answer;
}

QByteArray HttpProbe::form(std::initializer_list<std::pair<QString, QString>> fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Encoding both sides keeps '&' and '=' inside a value from being read as separators.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

QList<QDomElement> elementsAt(const QDomElement& root, const QString& path)
{
    QList<QDomElement> level { root };
    // Each step replaces the level with its matching children in document order; an empty path
    // gives back the root alone.
    for (const QString& step : path.split(u'/', Qt::SkipEmptyParts)) {
        QList<QDomElement> next;
        for (const QDomElement& element : level) {
            for (QDomElement child = element.firstChildElement(step); !child.isNull();
                 child = child.nextSiblingElement(step))
                next << child;
        }
        level = next;
    }
    return level;
}

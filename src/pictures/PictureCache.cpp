#include "PictureCache.h"

#include "feeds/RedirectPolicy.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

QImage decode(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300
        || reply->bytesAvailable() > PictureCache::maxAnswerBytes)
        return {};
    QByteArray bytes = reply->readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid()
        || qint64(size.width()) * size.height() > ResourceLimits::decodedPicturePixels)
        return {};
    return reader.read();
}

} // namespace

PictureCache::PictureCache(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_pictures(defaultBudgetBytes)
{ }

PictureCache::~PictureCache()
{
    // Downloads still under way end unanswered.
    for (const Pending& pending : std::as_const(m_pending)) {
        pending.reply->disconnect(this);
        pending.reply->abort();
        pending.reply->deleteLater();
    }
}

void PictureCache::request(const QUrl& address, QObject* context, Callback done)
{
    if (const QImage* picture = m_pictures.object(address)) {
        if (done)
            done(*picture);
        return;
    }
    Waiter waiter { context, context != nullptr, std::move(done) };
    auto pending = m_pending.find(address);
    if (pending != m_pending.end()) {
        pending->waiters.append(std::move(waiter));
        return;
    }
    fetch(address, std::move(waiter));
}

QImage PictureCache::cached(const QUrl& address) const
{
    const QImage* picture = m_pictures.object(address);
    return picture ? *picture : QImage();
}

void PictureCache::setBudgetBytes(qint64 bytes)
{
    m_pictures.setMaxCost(bytes);
}

void PictureCache::fetch(const QUrl& address, Waiter waiter)
{
    QNetworkRequest request(address);
    RedirectPolicy::prepare(request);
    request.setTransferTimeout(inactivityTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    RedirectPolicy::watch(reply);
    ++m_fetchCount;
    m_pending.insert(address, Pending { reply, { std::move(waiter) } });
    emit pendingCountChanged();

    // Too large an answer is cut off as soon as it passes the limit.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxAnswerBytes)
            reply->abort();
    });
    connect(
        reply, &QNetworkReply::finished, this, [this, address, reply] { finish(address, reply); });
}

void PictureCache::finish(const QUrl& address, QNetworkReply* reply)
{
    reply->deleteLater();
    const QList<Waiter> waiters = m_pending.take(address).waiters;
    emit pendingCountChanged();

    const QImage picture = decode(reply);
    if (!picture.isNull())
        m_pictures.insert(address, new QImage(picture), picture.sizeInBytes());

    for (const Waiter& waiter : waiters) {
        if (waiter.hasContext && !waiter.context)
            continue;
        if (waiter.done)
            waiter.done(picture);
    }
}

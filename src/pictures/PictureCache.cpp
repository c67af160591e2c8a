/*
 * Answers requests for pictures or their sizes from what is held in memory and starts a download
 * when that is not enough. A download goes from fetch() through downloaded() to a worker, which
 * reads and decodes the bytes, and back to read(), which stores the results and calls the waiters;
 * a picture wanted at another size goes through decode() and decoded() instead. m_sizes is looked
 * at first: no entry means not read yet, an invalid size means refused, and a valid one is needed
 * to build the key of a decoded picture. The workers get copies and post their results back, so
 * the maps are touched on this object's thread and need no lock.
 */
#include "PictureCache.h"

#include "PictureDecoder.h"
#include "PictureDiskCache.h"
#include "netrules/RedirectPolicy.h"

#include <QAbstractNetworkCache>
#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QThread>
#include <chrono>

// With idealThreadCount() at 1 or 2 this gives one worker, and from 3 up two. Both caches count
// their cost in bytes, not entries.
PictureCache::PictureCache(QObject* parent)
    : QObject(parent)
    , m_answers(answerBudgetBytes)
    , m_pictures(defaultBudgetBytes)
{
    // A core left to the interface on a two-core phone.
    m_workers.setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 2));
}

PictureCache::~PictureCache()
{
    // Reads and decodes not started are dropped; those under way end, and their results, posted
    // to this object, go with it. Downloads still under way end unanswered.
    m_workers.clear();
    // A running worker still posts to `this`, so the object must outlive it.
    m_workers.waitForDone();
    for (const Pending& pending : std::as_const(m_pending)) {
        if (pending.reply) {
            // abort() emits finished() at once, which would run downloaded() on an object being
            // destroyed; hence the disconnect first.
            pending.reply->disconnect(this);
            pending.reply->abort();
        }
    }
}

bool PictureCache::useDiskCache(const QString& folder, QString* problem, qint64 budgetBytes)
{
    if (folder.isEmpty())
        return false;
    auto* disk = new PictureDiskCache(&m_network);
    if (!disk->setFolder(folder, problem)) {
        delete disk;
        return false;
    }
    // Trims what an earlier run left to this bound before the network starts to use the folder.
    disk->setMaximumSize(budgetBytes);
    m_network.setCache(disk);
    return true;
}

QString PictureCache::userCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("pictures"));
}

void PictureCache::request(
    const QUrl& address, const QSize& requestedSize, QObject* context, Callback done)
{
    // hasContext tells a call made without a context, which is always answered, from one whose
    // context has died: the QPointer is null in both.
    Waiter waiter { context, context != nullptr, requestedSize, std::move(done), {} };
    const auto known = m_sizes.constFind(address);
    if (known == m_sizes.constEnd()) {
        ask(address, std::move(waiter));
        return;
    }
    if (!known->isValid()) {
        answer(waiter, {}, {});
        return;
    }
    // Keyed by the size decoded, not the size asked for, so different requests can share a
    // picture: for a 1000 x 500 picture, 400 x 0 and 200 x 200 both give a scale of 0.4 and the
    // key 400 x 200.
    const Key key { address, PictureDecoder::decodedSize(*known, requestedSize) };
    if (const QImage* picture = m_pictures.object(key)) {
        answer(waiter, *picture, *known);
        return;
    }
    if (auto decoding = m_decoding.find(key); decoding != m_decoding.end()) {
        decoding->append(std::move(waiter));
        return;
    }
    if (const QByteArray* bytes = m_answers.object(address)) {
        decode(key, *bytes, std::move(waiter));
        return;
    }
    // The answer has been evicted: downloaded again, from the disk cache where it is fresh.
    ask(address, std::move(waiter));
}

void PictureCache::requestSize(const QUrl& address, QObject* context, SizeCallback done)
{
    Waiter waiter { context, context != nullptr, {}, {}, std::move(done) };
    const auto known = m_sizes.constFind(address);
    // A refused address is answered here too, with its invalid size. A known size needs no
    // download even when the answer itself has been evicted.
    if (known != m_sizes.constEnd()) {
        answer(waiter, {}, *known);
        return;
    }
    ask(address, std::move(waiter));
}

void PictureCache::requestFresh(const QUrl& address, QObject* context, SizeCallback done)
{
    // Goes in before requestSize(), because fetch() looks here to choose how the request treats
    // the disk cache. Nothing takes the address out again, so later downloads of it go past the
    // disk as well.
    m_fresh.insert(address);
    if (!m_pending.contains(address))
        forget(address);
    // requestSize() answers at once from a known size, so without the forget() above a second call
    // would download nothing.
    requestSize(address, context, std::move(done));
}

// A lookup that starts nothing: the image is null for an address not read yet, one refused, or a
// size not decoded or since evicted.
QImage PictureCache::cached(const QUrl& address, const QSize& requestedSize) const
{
    const QSize natural = m_sizes.value(address);
    if (!natural.isValid())
        return {};
    const QImage* picture
        = m_pictures.object(Key { address, PictureDecoder::decodedSize(natural, requestedSize) });
    return picture ? *picture : QImage();
}

void PictureCache::setBudgetBytes(qint64 bytes)
{
    m_pictures.setMaxCost(bytes);
}

void PictureCache::dropUnshown()
{
    // keys() returns a list of its own, so pictures can be removed while it is walked.
    const QList<Key> keys = m_pictures.keys();
    for (const Key& key : keys) {
        const QImage* picture = m_pictures.object(key);
        // A picture a view shows is shared with the view, and costs nothing more here.
        if (picture && picture->isDetached())
            m_pictures.remove(key);
    }
}

// An address stays in m_pending until read() or giveUp() takes it, so a request made while a
// worker is reading the answer joins as well.
void PictureCache::ask(const QUrl& address, Waiter waiter)
{
    auto pending = m_pending.find(address);
    if (pending != m_pending.end())
        pending->waiters.append(std::move(waiter));
    else
        fetch(address, std::move(waiter));
}

void PictureCache::fetch(const QUrl& address, Waiter waiter)
{
    QNetworkRequest request(address);
    RedirectPolicy::prepare(request);
    request.setTransferTimeout(inactivityTimeoutMs);
    // The two attributes do separate work: the first keeps an old answer from being read from the
    // disk, the second keeps the new one from being written to it.
    if (m_fresh.contains(address)) {
        request.setAttribute(
            QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    QNetworkReply* reply = m_network.get(request);
    RedirectPolicy::watch(reply);
    ++m_fetchCount;
    step(address, &Steps::asked);
    m_pending.insert(address, Pending { reply, { std::move(waiter) } });
    emit pendingCountChanged();

    // Too large an answer is cut off as soon as it passes the limit.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // abort() finishes the reply with an error, so it still ends in downloaded(), where the
        // status already received turns it into a refusal.
        if (received > maxAnswerBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this,
        [this, address, reply] { downloaded(address, reply); });
}

void PictureCache::downloaded(const QUrl& address, QNetworkReply* reply)
{
    reply->deleteLater();
    step(address, &Steps::downloaded);
    Pending& pending = m_pending[address];
    // The reply deletes itself later, while the entry lives on until the answer is read; the
    // destructor must not find a dangling pointer in it.
    pending.reply = nullptr;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300
        || reply->bytesAvailable() > maxAnswerBytes) {
        // A server that has answered will answer the same again; a download that got no answer
        // may get one later.
        if (status != 0)
            refuse(address);
        // Comes after refuse(), so a callback that asks for a refused address again is answered
        // from m_sizes and starts no new download.
        giveUp(address);
        return;
    }

    // A snapshot for the worker. Waiters that join after this are not in it, and read() starts a
    // decode for them where no picture of their size was made.
    QList<QSize> requested;
    for (const Waiter& waiter : std::as_const(pending.waiters)) {
        if (waiter.picture)
            requested.append(waiter.requested);
    }
    if (!requested.isEmpty())
        step(address, &Steps::decodeAsked);
    // readAll() runs here, on the reply's own thread, as the capture is made; the worker sees only
    // the bytes.
    m_workers.start([this, address, bytes = reply->readAll(), requested] {
        Reading reading;
        reading.natural = PictureDecoder::naturalSize(bytes);
        if (reading.natural.isValid()) {
            for (const QSize& size : requested) {
                const QSize decodedSize = PictureDecoder::decodedSize(reading.natural, size);
                if (!reading.pictures.contains(decodedSize))
                    reading.pictures.insert(decodedSize, PictureDecoder::decode(bytes, size));
            }
        }
        QMetaObject::invokeMethod(
            this, [this, address, bytes, reading] { read(address, bytes, reading); },
            Qt::QueuedConnection);
    });
}

void PictureCache::read(const QUrl& address, const QByteArray& answer, const Reading& reading)
{
    // One picture that fails to decode refuses the whole address, even for waiters that asked for
    // the size alone.
    bool sound = reading.natural.isValid();
    for (const QImage& picture : reading.pictures)
        sound = sound && !picture.isNull();
    if (!sound) {
        refuse(address);
        giveUp(address);
        return;
    }

    // The waiters are taken out, and the results stored below, before the first callback runs, so
    // a callback may safely ask for the same address again.
    const QList<Waiter> waiters = m_pending.take(address).waiters;
    emit pendingCountChanged();
    step(address, &Steps::read);
    if (!reading.pictures.isEmpty())
        step(address, &Steps::decoded);
    m_sizes.insert(address, reading.natural);
    m_fetchedBytes += answer.size();
    m_answerBytes.insert(address, answer.size());
    // Until its picture is decoded (a view may have asked for the size alone); then, where the
    // disk cache keeps the answer, a picture asked for at another size, or decoded again after it
    // was evicted, is read from there.
    if (kept(address))
        m_onDisk.insert(address);
    // The cache owns this copy and deletes it at once if it alone exceeds the budget. It goes in
    // before keep(), which takes it out again when the address is in m_onDisk.
    m_answers.insert(address, new QByteArray(answer), answer.size());
    for (auto picture = reading.pictures.cbegin(); picture != reading.pictures.cend(); ++picture)
        keep(Key { address, picture.key() }, *picture);
    for (const Waiter& waiter : waiters) {
        if (!waiter.picture) {
            // The class name is needed because the parameter `answer` hides the function.
            PictureCache::answer(waiter, {}, reading.natural);
            continue;
        }
        const QSize size = PictureDecoder::decodedSize(reading.natural, waiter.requested);
        const auto picture = reading.pictures.constFind(size);
        if (picture != reading.pictures.constEnd())
            PictureCache::answer(waiter, *picture, reading.natural);
        else
            decode(Key { address, size }, answer, waiter); // asked for while it was being read
    }
}

// A fresh address is ruled out first, since the disk may still hold an older answer for it that is
// not the one just read.
bool PictureCache::kept(const QUrl& address)
{
    QAbstractNetworkCache* disk = m_network.cache();
    return disk && !m_fresh.contains(address) && disk->metaData(address).isValid();
}

void PictureCache::giveUp(const QUrl& address)
{
    // Taken out before the callbacks run: one that asks again then starts a new download instead
    // of joining a list that is being finished.
    const QList<Waiter> waiters = m_pending.take(address).waiters;
    emit pendingCountChanged();
    for (const Waiter& waiter : waiters)
        answer(waiter, {}, {});
}

void PictureCache::decode(const Key& key, const QByteArray& answer, Waiter waiter)
{
    auto decoding = m_decoding.find(key);
    if (decoding != m_decoding.end()) {
        decoding->append(std::move(waiter));
        return;
    }
    // Copied before the waiter is moved away. Those who join later may have asked for another
    // size, but the same key means the same decoded size, so one decode serves them all.
    const QSize requested = waiter.requested;
    step(key.address, &Steps::decodeAsked);
    m_decoding.insert(key, { std::move(waiter) });
    emit pendingCountChanged();
    m_workers.start([this, key, answer, requested] {
        const QImage picture = PictureDecoder::decode(answer, requested);
        QMetaObject::invokeMethod(
            this, [this, key, picture] { decoded(key, picture); }, Qt::QueuedConnection);
    });
}

void PictureCache::decoded(const Key& key, const QImage& picture)
{
    const QList<Waiter> waiters = m_decoding.take(key);
    emit pendingCountChanged();
    step(key.address, &Steps::decoded);
    // The header gave a size but the pixels could not be decoded, so from here the address is
    // refused at every size.
    if (picture.isNull())
        refuse(key.address);
    else
        keep(key, picture);
    const QSize natural = m_sizes.value(key.address);
    for (const Waiter& waiter : waiters)
        answer(waiter, picture, natural);
}

// Pictures already decoded may stay in m_pictures, but request() and cached() look at m_sizes
// first and no longer reach them.
void PictureCache::refuse(const QUrl& address)
{
    m_sizes.insert(address, QSize());
    m_answers.remove(address);
}

// Pictures are kept per size, so all the keys are searched for the address. The disk entry and the
// benchmark figures stay.
void PictureCache::forget(const QUrl& address)
{
    m_sizes.remove(address);
    m_answers.remove(address);
    m_onDisk.remove(address);
    const QList<Key> keys = m_pictures.keys();
    for (const Key& key : keys) {
        if (key.address == address)
            m_pictures.remove(key);
    }
}

void PictureCache::keep(const Key& key, const QImage& picture)
{
    if (m_onDisk.contains(key.address))
        m_answers.remove(key.address);
    // The new QImage shares its pixels with `picture`. One over the budget is deleted at once by
    // the cache, which is why callers answer from their own image and not from here.
    m_pictures.insert(key, new QImage(picture), picture.sizeInBytes());
}

void PictureCache::step(const QUrl& address, qint64 Steps::*which)
{
    if (!m_recordingSteps)
        return;
    // Zero stands for a step not reached, so just the first time is recorded and later downloads
    // or decodes leave it as it is.
    qint64& at = m_steps[address].*which;
    if (at == 0)
        at = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
                 .count();
}

// Calls back directly, within the caller's stack. A picture waiter gets just the image and a size
// waiter just the size; the other argument is ignored.
void PictureCache::answer(const Waiter& waiter, const QImage& picture, const QSize& natural)
{
    if (waiter.gone())
        return;
    if (waiter.picture)
        waiter.picture(picture);
    else if (waiter.size)
        waiter.size(natural);
}

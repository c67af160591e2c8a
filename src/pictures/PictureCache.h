#pragma once

#include "netrules/ResourceLimits.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QThreadPool>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QNetworkReply;

// The app's one picture cache (myCache). It downloads on a network of its own, so that pictures
// never hold up a feed request waiting for a free connection. Each address is downloaded once
// while its answer is kept (in memory up to answerBudgetBytes, or on disk, below); a second
// request for an address in flight joins the first. Pictures are decoded on worker threads, at the
// size the view asks for (see PictureDecoder::decodedSize), and the decoded pictures are kept up to
// a memory bound (budgetBytes). QML shows them through the image provider "pictures"
// (PictureImageProvider).
//
// With useDiskCache(), the answers are kept on disk instead, as the server's cache headers allow,
// so a later run asks the server for nothing that is still fresh; in memory, those the disk
// keeps stay only until their picture is decoded.
//
// A picture the server will not give (an error status, an answer over maxAnswerBytes, a body
// that is no picture, one of more pixels than ResourceLimits::decodedPicturePixels) gives a null
// image, and so does every later request for its address while the app runs. A download that
// ends without an answer (no connection, no byte for inactivityTimeoutMs) gives a null image and
// leaves nothing behind: a later request tries again.
class PictureCache : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The picture cache belongs to the application")

public:
    using Callback = std::function<void(const QImage& picture)>;
    using SizeCallback = std::function<void(const QSize& naturalSize)>;

    // Decoded pictures kept for views to come: a phone's screen shows 2 to 5 MiB of them at
    // once (a list of thumbnails, the slider and the banner), and a view that is shown holds its
    // own picture beside the cache. Beyond it a picture is decoded again from its answer.
    static constexpr qint64 defaultBudgetBytes = 8 * 1024 * 1024;
    // Answers as they came, to decode a picture again at another size without a download.
    static constexpr qint64 answerBudgetBytes = 4 * 1024 * 1024;
    static constexpr qint64 diskBudgetBytes = 64 * 1024 * 1024;
    static constexpr qint64 maxAnswerBytes = ResourceLimits::pictureAnswerBytes;
    static constexpr int inactivityTimeoutMs = 30'000;

    explicit PictureCache(QObject* parent = nullptr);
    ~PictureCache() override;

    // Keeps the answers in `folder` (made if missing) across runs, within `budgetBytes`
    // (PictureDiskCache). Call it before the first request. False, with a one-line reason in
    // `problem`, when the folder is refused (a link, not the user's own): nothing is kept on
    // disk then.
    bool useDiskCache(
        const QString& folder, QString* problem = nullptr, qint64 budgetBytes = diskBudgetBytes);
    // The user's cache folder for pictures, which the user may delete at any time.
    static QString userCacheFolder();

    // Calls `done` with the picture decoded for a view that asks for `requestedSize` (an invalid
    // or empty size for the picture's own size), or a null image when it cannot be had: at once
    // when it is known, otherwise later, on this object's thread; never when `context` has gone.
    // A null `context` means the call is always made.
    void request(const QUrl& address, const QSize& requestedSize, QObject* context, Callback done);
    void request(const QUrl& address, QObject* context, Callback done)
    {
        request(address, QSize(), context, std::move(done));
    }
    // The same for the picture's own size, upright, without decoding it: an invalid size when it
    // cannot be had.
    void requestSize(const QUrl& address, QObject* context, SizeCallback done);
    // The same for a picture that changes at its address (a current frame of a stream): what is
    // held for it (its answer, its pictures, a refusal) is dropped and it is downloaded anew,
    // past the disk cache, which it never enters. A download of it already under way is joined.
    // Later requests for the address are answered from this download while it is kept, and
    // download it anew the same way when it is not.
    void requestFresh(const QUrl& address, QObject* context, SizeCallback done);

    // The decoded picture held for `requestedSize`, or a null image.
    QImage cached(const QUrl& address, const QSize& requestedSize = QSize()) const;

    // The memory bound: the sum of the decoded pictures' sizes in bytes. Lowering it evicts the
    // least recently used pictures; a picture larger than the bound is handed over, not kept.
    void setBudgetBytes(qint64 bytes);
    qint64 budgetBytes() const { return m_pictures.maxCost(); }
    // Lets go of the decoded pictures that only the cache holds: those no view shows or is being
    // handed. A screen made again asks for them anew, from the answers kept on disk, while it
    // waits for its feed.
    void dropUnshown();
    qint64 cachedBytes() const { return m_pictures.totalCost(); }

    // How many downloads have been started (answered from the network or from the disk), and
    // how many downloads and decodes are under way, for tests and benchmarks.
    int fetchCount() const { return m_fetchCount; }
    int pendingCount() const { return int(m_pending.size() + m_decoding.size()); }
    // The bytes of every answer read so far, and of the answer read for `address` (0 when none
    // has been), for benchmarks.
    qint64 fetchedBytes() const { return m_fetchedBytes; }
    qint64 answerBytes(const QUrl& address) const { return m_answerBytes.value(address); }
    // When the first download of an address and the decode of its first picture went through
    // each step, in ns on the monotonic clock (0 for a step not reached), for benchmarks: kept
    // only once recordSteps() has been called.
    void recordSteps() { m_recordingSteps = true; }
    struct Steps
    {
        qint64 asked = 0; // the download started
        qint64 downloaded = 0; // its answer in
        qint64 read = 0; // the answer read (its size known) on a worker, back on this thread
        qint64 decodeAsked = 0; // a picture of it asked for
        qint64 decoded = 0; // that picture decoded, back on this thread
    };
    Steps stepsOf(const QUrl& address) const { return m_steps.value(address); }

signals:
    void pendingCountChanged();

private:
    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext = false;
        QSize requested;
        // One of the two.
        Callback picture;
        SizeCallback size;

        bool gone() const { return hasContext && !context; }
    };

    // A picture as decoded for one size.
    struct Key
    {
        QUrl address;
        QSize size;
        bool operator==(const Key& other) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.address, key.size);
        }
    };

    // A download, then the reading of its answer.
    struct Pending
    {
        QNetworkReply* reply = nullptr;
        QList<Waiter> waiters;
    };

    // What a worker read from an answer: the natural size, and the pictures the waiters asked
    // for by their decoded size.
    struct Reading
    {
        QSize natural;
        QHash<QSize, QImage> pictures;
    };

    void ask(const QUrl& address, Waiter waiter);
    void fetch(const QUrl& address, Waiter waiter);
    void downloaded(const QUrl& address, QNetworkReply* reply);
    void read(const QUrl& address, const QByteArray& answer, const Reading& reading);
    // Answers every waiter of the address's download with nothing.
    void giveUp(const QUrl& address);
    // Whether the disk cache holds the answer for `address`.
    bool kept(const QUrl& address);
    void decode(const Key& key, const QByteArray& answer, Waiter waiter);
    void decoded(const Key& key, const QImage& picture);
    // Remembers that the address gives no picture while the app runs.
    void refuse(const QUrl& address);
    // Drops what is known and kept of the address.
    void forget(const QUrl& address);
    void keep(const Key& key, const QImage& picture);
    static void answer(const Waiter& waiter, const QImage& picture, const QSize& natural);

    QNetworkAccessManager m_network;
    // Natural sizes of the addresses read, and an invalid size for those that give no picture.
    QHash<QUrl, QSize> m_sizes;
    QCache<QUrl, QByteArray> m_answers;
    // The addresses whose answers the disk cache keeps: in memory only until decoded.
    QSet<QUrl> m_onDisk;
    QCache<Key, QImage> m_pictures;
    QHash<QUrl, Pending> m_pending;
    QHash<Key, QList<Waiter>> m_decoding;
    // Addresses asked for through requestFresh(): downloaded past the disk cache.
    QSet<QUrl> m_fresh;
    int m_fetchCount = 0;
    qint64 m_fetchedBytes = 0;
    QHash<QUrl, qint64> m_answerBytes;
    QHash<QUrl, Steps> m_steps;
    bool m_recordingSteps = false;
    void step(const QUrl& address, qint64 Steps::*which);
    // Last, so that it is destroyed first: the workers end before what they answer to goes.
    QThreadPool m_workers;
};

#pragma once

#include "feeds/ResourceLimits.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The app's one picture cache (myCache). Each address is fetched once while the app runs; a
// second request for an address in flight joins the first; decoded pictures are kept up to a
// memory bound and fetched again only after they have been evicted. QML shows cached pictures
// through the image provider "pictures" (PictureImageProvider).
//
// A download that fails (no connection, an error status, an answer over maxAnswerBytes, no byte
// for inactivityTimeoutMs, a body that is no picture) gives a null image and leaves nothing
// behind, so a later request for the address tries again.
class PictureCache : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The picture cache belongs to the application")

public:
    using Callback = std::function<void(const QImage& picture)>;

    static constexpr qint64 defaultBudgetBytes = 64 * 1024 * 1024;
    static constexpr qint64 maxAnswerBytes = ResourceLimits::pictureAnswerBytes;
    static constexpr int inactivityTimeoutMs = 30'000;

    explicit PictureCache(QNetworkAccessManager* network, QObject* parent = nullptr);
    ~PictureCache() override;

    // Calls `done` with the picture (a null image when it could not be fetched or decoded), at
    // once when cached, otherwise when the download ends; never when `context` has gone. A null
    // `context` means the call is always made.
    void request(const QUrl& address, QObject* context, Callback done);

    // The cached picture, or a null image.
    QImage cached(const QUrl& address) const;

    // The memory bound: the sum of the cached pictures' sizes in bytes. Lowering it evicts the
    // least recently used pictures; a picture larger than the bound is handed over, not kept.
    void setBudgetBytes(qint64 bytes);
    qint64 budgetBytes() const { return m_pictures.maxCost(); }
    qint64 cachedBytes() const { return m_pictures.totalCost(); }

    // How many downloads have been started, for tests and benchmarks.
    int fetchCount() const { return m_fetchCount; }
    int pendingCount() const { return int(m_pending.size()); }

signals:
    void pendingCountChanged();

private:
    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext = false;
        Callback done;
    };

    struct Pending
    {
        QNetworkReply* reply = nullptr;
        QList<Waiter> waiters;
    };

    void fetch(const QUrl& address, Waiter waiter);
    void finish(const QUrl& address, QNetworkReply* reply);

    QNetworkAccessManager* m_network;
    QCache<QUrl, QImage> m_pictures;
    QHash<QUrl, Pending> m_pending;
    int m_fetchCount = 0;
};

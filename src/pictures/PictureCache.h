#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The app's one picture cache (myCache). Each address is fetched once while the app runs; a
// second request for an address in flight joins the first; decoded pictures are kept up to a
// memory bound and fetched again only after they have been evicted. QML shows cached pictures
// through the image provider "pictures" (PictureImageProvider).
class PictureCache : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(const QImage& picture)>;

    static constexpr qint64 defaultBudgetBytes = 64 * 1024 * 1024;

    explicit PictureCache(QNetworkAccessManager* network, QObject* parent = nullptr);
    ~PictureCache() override;

    // Calls `done` with the picture (a null image when it could not be fetched or decoded), at
    // once when cached, otherwise when the download ends; never when `context` has gone.
    void request(const QUrl& address, QObject* context, Callback done);

    // The cached picture, or a null image.
    QImage cached(const QUrl& address) const;

    // How many downloads have been started, for tests and benchmarks.
    int fetchCount() const;
    int pendingCount() const;

signals:
    void pendingCountChanged();
};

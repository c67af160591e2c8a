#pragma once

#include "storage/PosixFiles.h"

#include <QAbstractNetworkCache>
#include <QHash>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <optional>

namespace PictureDiskEntry {
struct Entry;
}

// The picture answers kept on disk between runs, as the servers' cache headers allow, in one
// folder of the user's own (PictureDiskEntry says what an entry file holds).
//
// Everything in the folder may have been put there by someone else, so nothing is taken on
// trust: an entry is opened without following a link and without waiting (a pipe in its place
// would block for ever), read only when it is a regular file within the entry's limit, and
// anything else under an entry's name (a link, a pipe, a folder, a file too large, cut short or
// of another address) is a miss, removed where it is no folder. A folder that is a link, or not
// the user's own, or that others may write, is refused: nothing is kept on disk then. Beyond the
// size bound the oldest entries are removed, and only regular files under entries' names in the
// folder itself: nothing else in it, nothing below it and nothing a link points to. Opening the
// folder removes them at once; past the bound later, a worker thread removes them, so that a
// round through a full folder never holds up the interface, and the answers written meanwhile
// are counted on top of what it leaves.
class PictureDiskCache final : public QAbstractNetworkCache
{
    Q_OBJECT
public:
    explicit PictureDiskCache(QObject* parent = nullptr);
    ~PictureDiskCache() override;

    // Keeps the entries in `folder`, made (private) when missing. False, with a one-line reason
    // in `problem`, when the folder is refused; the cache then keeps nothing.
    bool setFolder(const QString& folder, QString* problem = nullptr);
    void setMaximumSize(qint64 bytes);
    qint64 maximumSize() const { return m_maximumSize; }

    QNetworkCacheMetaData metaData(const QUrl& url) override;
    void updateMetaData(const QNetworkCacheMetaData& metaData) override;
    QIODevice* data(const QUrl& url) override;
    bool remove(const QUrl& url) override;
    qint64 cacheSize() const override;
    QIODevice* prepare(const QNetworkCacheMetaData& metaData) override;
    void insert(QIODevice* device) override;

public slots:
    void clear() override;

private:
    std::optional<PictureDiskEntry::Entry> read(const QUrl& url);
    bool write(const QUrl& url, const QByteArray& bytes);
    // Removes what is under an entry's name, unless it is a folder.
    void discard(const QByteArray& name);
    // The regular files under entries' names: their names, sizes and ages.
    using Found = PosixFiles::FolderEntry;
    static QList<Found> entriesIn(int folder);
    QList<Found> entries() const { return entriesIn(m_folder); }
    // Removes the oldest entries of `folder` until they hold at most `goal` bytes; what they
    // hold then.
    static qint64 removeOldest(int folder, qint64 goal);
    // Past the bound: the oldest entries go, down to nine tenths of it, so that the next few
    // answers do not each start another round.
    void expire();
    void expireLater();
    void expired(int round, qint64 left);
    // A round on the worker that a clear or another folder has made void.
    void endRound();

    int m_folder = -1;
    qint64 m_maximumSize = 64 * 1024 * 1024;
    qint64 m_size = 0;
    QHash<QIODevice*, QNetworkCacheMetaData> m_inserting;
    // The entry that metaData() last found, for the data() call that follows it on a hit, so
    // that a kept answer is read from disk once.
    QUrl m_lastUrl;
    std::unique_ptr<PictureDiskEntry::Entry> m_last;
    // A round of removal is under way on the worker; the change in size since its listing.
    bool m_expiring = false;
    int m_round = 0;
    qint64 m_sizeChange = 0;
    // Last, so that it is destroyed first: a round ends before the cache goes.
    QThreadPool m_expiry;
};

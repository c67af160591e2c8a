#pragma once

#include "netrules/ResourceLimits.h"
#include "storage/PosixFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// The last good answer of each read-only feed request, kept in a folder of the user's own so that
// a screen can still show what it showed last when the network is gone.
//
// An entry is found by its key (the endpoint and its fields, never the credentials: FeedClient
// makes it) and holds the answer's body and the time it was fetched. Each is written whole
// into a temporary file of mode 0600 and takes its name in one rename, so a reader sees the old
// entry or the new one, never half of one.
//
// Anything in the folder may have been put there by someone else: an entry is opened without
// following a link and without waiting, read only when it is a regular file within
// ResourceLimits::keptAnswerBytes, and taken only when its mark, its key, its time and its length
// all hold. Anything else under an entry's name is no entry, and is removed unless it is a
// folder. A folder that is a link, not the user's own or writable by others is refused, and then
// nothing is kept. Beyond ResourceLimits::keptAnswers entries or ResourceLimits::keptAnswersBytes
// in all, the entries written longest ago are removed.
class KeptAnswers
{
public:
    static constexpr qint64 maxEntryBytes = ResourceLimits::keptAnswerBytes;
    static constexpr int maxEntries = ResourceLimits::keptAnswers;
    static constexpr qint64 maxTotalBytes = ResourceLimits::keptAnswersBytes;

    struct Entry
    {
        QByteArray body;
        QDateTime fetchedAt;
    };

    KeptAnswers() = default;
    KeptAnswers(const KeptAnswers&) = delete;
    KeptAnswers& operator=(const KeptAnswers&) = delete;
    ~KeptAnswers();

    // "answers" in the user's cache folder.
    static QString userCacheFolder();

    // Keeps the entries in `folder`, made (private) when missing. False, with a one-line reason in
    // `problem`, when the folder is refused.
    bool setFolder(const QString& folder, QString* problem = nullptr);
    bool isOpen() const { return m_folder >= 0; }

    // The entry kept under `key`; nothing when there is none or what is there is no entry.
    std::optional<Entry> find(const QByteArray& key);
    // Keeps `body` under `key`, in place of what was there. False when it cannot be kept (too
    // large, no folder, a write that failed); what was kept before then stays.
    bool keep(const QByteArray& key, const QByteArray& body, const QDateTime& fetchedAt);
    // Forgets the entry under `key`.
    void forget(const QByteArray& key);

    // The entries' file names, for the tests and the tour's figures.
    static QByteArray entryName(const QByteArray& key);
    int count() const;
    qint64 totalBytes() const;

    // What an entry file holds, and its reading: nothing when `bytes` are not an entry of `key`.
    static QByteArray encode(const QByteArray& key, const QByteArray& body, const QDateTime& at);
    static std::optional<Entry> decode(const QByteArray& key, const QByteArray& bytes);

private:
    using Found = PosixFiles::FolderEntry;
    QList<Found> entries() const;
    void discard(const QByteArray& name);
    void expire();

    int m_folder = -1;
};

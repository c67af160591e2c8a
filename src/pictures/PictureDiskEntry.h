#pragma once

#include "netrules/ResourceLimits.h"

#include <QByteArray>
#include <QNetworkCacheMetaData>
#include <optional>

// One answer kept by the picture disk cache, as its file holds it: a mark of the format, the
// answer's cache data (address, freshness, status, headers) and the answer's body.
//
// The file is outside input (anything may have been put in the folder), so the reader takes
// nothing on trust: every length is checked against what is left and against the limits below,
// and anything else is no entry at all.
namespace PictureDiskEntry {

// The body is a picture answer, kept only within the picture answer's limit.
inline constexpr qint64 maxBodyBytes = ResourceLimits::pictureAnswerBytes;
// The answer's cache data: a server's headers of a picture answer are well under 4 KiB.
inline constexpr qint64 maxHeaderBytes = 64 * 1024;
inline constexpr int maxHeaders = 64;
// The largest file that can be an entry.
inline constexpr qint64 maxFileBytes = 24 + maxHeaderBytes + maxBodyBytes;

struct Entry
{
    QNetworkCacheMetaData metaData;
    QByteArray body;
};

// Nothing when the answer cannot be kept (its address, its headers or its body beyond the
// limits).
std::optional<QByteArray> encode(const QNetworkCacheMetaData& metaData, const QByteArray& body);
// Nothing when `bytes` are not an entry within the limits.
std::optional<Entry> decode(const QByteArray& bytes);

} // namespace PictureDiskEntry

#pragma once

#include <QString>
#include <QUrl>

namespace PictureAddress {

// A picture folder (a setting that ends in "/") followed directly by a file name from the feed;
// empty when the feed names no file, so that no picture is asked for and the view shows its
// placeholder at once (the bare folder is no picture).
inline QString in(const QString& folder, const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return {};
    return folder + fileName;
}

inline QUrl urlIn(const QString& folder, const QString& fileName)
{
    return QUrl(in(folder, fileName));
}

} // namespace PictureAddress

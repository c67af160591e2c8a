#pragma once

#include <QFile>
#include <QList>
#include <unistd.h>

// Resident memory of this process, in bytes, from /proc/self/statm (its second field, in pages);
// -1 where that cannot be read. Header-only, for programs that link nothing else of the app.
inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// The same in MiB; 0 where it cannot be read.
inline double residentMegabytes()
{
    const qint64 bytes = residentBytes();
    return bytes < 0 ? 0 : double(bytes) / (1024.0 * 1024.0);
}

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

// The figures of /proc/self/smaps_rollup, in bytes: resident (Rss), proportional (Pss: each
// shared page divided among the processes that map it) and unique (USS: the pages this process
// alone maps, Private_Clean + Private_Dirty); -1 each where it cannot be read.
struct MemoryFigures
{
    qint64 resident = -1;
    qint64 proportional = -1;
    qint64 unique = -1;
};

inline MemoryFigures memoryFigures()
{
    MemoryFigures figures;
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return figures;
    qint64 privateBytes = 0;
    int privateFields = 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        const qint64 bytes = parts.at(1).toLongLong() * 1024;
        if (parts.at(0) == "Rss:")
            figures.resident = bytes;
        else if (parts.at(0) == "Pss:")
            figures.proportional = bytes;
        else if (parts.at(0) == "Private_Clean:" || parts.at(0) == "Private_Dirty:") {
            privateBytes += bytes;
            ++privateFields;
        }
    }
    if (privateFields == 2)
        figures.unique = privateBytes;
    return figures;
}

/*
 * Tunes glibc's allocator and asks the kernel to reclaim a library's unwritten pages, found by
 * parsing this process's memory map. The allocator calls do nothing without glibc.
 */
#include "MemoryRelease.h"

#include <QFile>
#include <QList>
#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Linux 5.4; older headers lack the name.
#ifndef MADV_PAGEOUT
#define MADV_PAGEOUT 21
#endif

void MemoryRelease::useOneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void MemoryRelease::trimHeaps()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void MemoryRelease::pageOut(QByteArrayView library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (library.isEmpty() || !maps.open(QIODevice::ReadOnly))
        return;
    // "start-end perms offset device inode path"
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The path starts at the first slash; mappings without one, such as the heap, are skipped.
        const qsizetype slash = line.indexOf('/');
        if (slash < 0 || !QByteArrayView(line).sliced(slash).contains(library))
            continue;
        const QList<QByteArray> fields = line.left(slash).simplified().split(' ');
        // Code and constants only: what the library writes stays where it is.
        if (fields.value(1).contains('w'))
            continue;
        const QList<QByteArray> range = fields.value(0).split('-');
        bool startRead = false;
        bool endRead = false;
        // Addresses are hexadecimal without a prefix: "1000-3000" gives a length of 0x2000, or
        // 8192 bytes. A missing field reads as empty and fails the parse, so the line is passed
        // over.
        const quintptr start = range.value(0).toULongLong(&startRead, 16);
        const quintptr end = range.value(1).toULongLong(&endRead, 16);
        if (startRead && endRead && end > start)
            ::madvise(reinterpret_cast<void*>(start), end - start, MADV_PAGEOUT);
    }
}

#pragma once

#include <QByteArrayView>

// Gives memory the app no longer uses back to the system.
namespace MemoryRelease {

// Has every thread allocate from the main heap, not from a heap of its own: the pictures decoded
// on worker threads and freed on the interface's thread then leave their pages free in one heap,
// where later allocations of any thread reuse them and trimHeaps() finds them, instead of pinning
// half-used pages in heaps that only their own thread fills again. The threads here allocate
// little beside the pictures, so they seldom wait for one another. Call it first thing in main,
// before any thread starts.
void useOneHeap();

// Returns the free pages of the allocator's heaps (those of every thread) to the system. Costs a
// walk of the free lists: for a moment when nothing else runs, such as after a screen is shown.
void trimHeaps();

// Asks the system to take back the resident pages of this process's mappings of the libraries
// whose file name contains `library` that it does not write (its code and constants), as the
// system would under memory pressure (MADV_PAGEOUT): what runs again is read again from the file.
// For a large part of the app that has finished its work for now (the web engine once the last
// video has closed). Nothing happens where the system cannot be asked.
void pageOut(QByteArrayView library);

} // namespace MemoryRelease

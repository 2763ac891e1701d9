// Large lists are freed off the UI thread, and their memory goes back to the system.
#include "base/background.h"
#include "json/json.h"
#include "records/record_list.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Freeing fewer records than this takes well under a millisecond.
constexpr std::size_t kReleaseOffThreadRecords = RecordListRelease::kOffThreadRecords;

#if defined(__GLIBC__)
// Blocks from 256 KB on (reply buffers, the arrays of large lists) are mapped on their own and
// go back to the system when freed. Left to itself the allocator raises that bound after each
// such free, up to 32 MB, and then carves the next reply buffer out of a thread's heap, where the
// freed space stays resident and every re-sync adds to it.
const bool g_largeBlocksMapped = [] { return mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1; }();
#endif
} // namespace

QThreadPool* backgroundPool()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        // Whatever still runs ends before the application object goes (as the global pool's
        // work does); the pool itself lives on for work handed to it later.
        qAddPostRoutine([] { backgroundPool()->waitForDone(); });
        return p;
    }();
    return pool;
}

void MemoryUtil::returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void MemoryUtil::reserveThreadHeap(std::size_t bytes)
{
#if defined(__GLIBC__)
    // A thread other than the first has a heap of its own, which the allocator extends one page
    // at a time, each time with a change of the mapping's protection (some 30,000 of them for the
    // records of one large list). That change locks the whole address space, so threads filling
    // their heaps side by side wait on each other's steps. Taking the room in blocks and
    // giving it back at once leaves the heap writable that far: the pages themselves are handed
    // back (nothing becomes resident), and the growth that follows needs no such change. The
    // room stays with the heap, which the next thread to start takes over.
    constexpr std::size_t kBlock = 128 * 1024; // well under the bound for blocks mapped on their own
    constexpr std::size_t kMaxBytes = 48u * 1024 * 1024; // inside one heap of a thread
    bytes = bytes < kMaxBytes ? bytes : kMaxBytes;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
        void* block = std::malloc(kBlock);
        if (!block)
            break;
        // Keeps the compiler from dropping the pair of calls as unused.
        asm volatile("" : : "r"(block) : "memory");
        blocks.push_back(block);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
#else
    (void)bytes;
#endif
}

void releaseJsonList(JsonList* list)
{
    if (!list)
        return;
    const bool large = list->size() >= kReleaseOffThreadRecords;
    QCoreApplication* app = QCoreApplication::instance();
    if (!large || !app || QThread::currentThread() != app->thread()) {
        delete list;
        if (large)
            MemoryUtil::returnFreedMemory();
        return;
    }
    // The last reference was dropped on the UI thread: nobody else can reach the list any more.
    backgroundPool()->start([list] {
        delete list;
        MemoryUtil::returnFreedMemory();
    });
}

void RecordListRelease::release(std::size_t records, void (*free)(void*), void* list)
{
    const bool large = records >= kOffThreadRecords;
    QCoreApplication* app = QCoreApplication::instance();
    if (!large || !app || QThread::currentThread() != app->thread()) {
        free(list);
        if (large)
            MemoryUtil::returnFreedMemory();
        return;
    }
    backgroundPool()->start([free, list] {
        free(list);
        MemoryUtil::returnFreedMemory();
    });
}

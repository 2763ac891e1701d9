// Large lists are freed off the UI thread, and their memory goes back to the system.
#include "base/background.h"
#include "json/json.h"
#include "records/record_list.h"

#include <QCoreApplication>
#include <QThread>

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

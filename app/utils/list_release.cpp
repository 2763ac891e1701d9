// Large lists are freed off the UI thread, and their memory goes back to the system.
#include "utils/background.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QThread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Freeing fewer records than this takes well under a millisecond.
constexpr std::size_t kReleaseOffThreadRecords = 2000;
} // namespace

void MemoryUtil::returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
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
    QThreadPool::globalInstance()->start([list] {
        delete list;
        MemoryUtil::returnFreedMemory();
    });
}

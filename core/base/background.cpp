#include "base/background.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// More threads gain little for the pieces of one job and spread what they allocate over more of
// the allocator's per-thread heaps.
constexpr int kMaxHelpersPerJob = 3;
// The pool holds room for two such jobs side by side (a sign-in reads its large lists at once):
// with room for one, a job started while another held every helper had its pieces done by its
// caller alone, one after another.
constexpr int kMaxPieceThreads = 2 * kMaxHelpersPerJob;

QThreadPool& piecePool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setObjectName(QStringLiteral("kestrova-pieces"));
        p->setMaxThreadCount(int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMaxPieceThreads))));
        return p;
    }();
    return *pool;
}

// One job: the pieces are handed out by number to whoever asks first. A pool thread that starts
// after every piece was taken finds nothing left and touches nothing of the caller's.
struct PiecesJob {
    std::size_t count = 0;
    std::function<void(std::size_t)> piece;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    std::size_t done = 0;

    void work()
    {
        for (;;) {
            const std::size_t k = next.fetch_add(1);
            if (k >= count)
                return;
            piece(k);
            std::lock_guard lock(mutex);
            if (++done == count)
                allDone.notify_all();
        }
    }
};

} // namespace

void runPieces(std::size_t count, const std::function<void(std::size_t)>& piece)
{
    if (count == 0)
        return;
    if (count == 1) {
        piece(0);
        return;
    }
    auto job = std::make_shared<PiecesJob>();
    job->count = count;
    job->piece = piece;
    QThreadPool& pool = piecePool();
    const std::size_t helpers = std::min<std::size_t>({count - 1, std::size_t(kMaxHelpersPerJob), std::size_t(pool.maxThreadCount())});
    for (std::size_t i = 0; i < helpers; ++i)
        pool.start([job] { job->work(); });
    job->work();
    std::unique_lock lock(job->mutex);
    job->allDone.wait(lock, [&] { return job->done == job->count; });
}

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

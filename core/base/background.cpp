#include "base/background.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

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

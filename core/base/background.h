#pragma once
// Work off the UI thread.
//
// backgroundPool(): the thread pool all of this work runs on. It is not Qt's global pool: Qt's
// painting hands the bands of a large fill to that one and waits for them on the UI thread, so a
// paint queued there behind a list being built, parsed or freed would hold the window for as long.
//
// inBackground(fn): runs fn on the background pool and returns a future that finishes with its
// result (continue with whenReady/afterAll from utils/async.h, which take the result out).
// fn must touch nothing the UI thread may change meanwhile: hand it what it works on.
//
// dropInBackground(value): destroys value on the background pool; for what the UI thread is
// done with and whose destruction (many small records) would hold it up.
//
// runPieces(count, piece): calls piece(0) ... piece(count - 1), each once, on the calling thread
// and on the threads of a small pool of its own (at most three for one job, room for two jobs at
// once), and returns when all are done; for one large job cut in pieces, such as the pieces of a large list being parsed. The pool's
// threads stay for the next job instead of one thread started per job, and a piece that no pool
// thread has taken yet is done by the caller, so a busy pool (many large jobs at once) never
// holds a job up, let alone deadlocks one started from a pool thread.
//
// MemoryUtil::returnFreedMemory(): hands memory freed by the process back to the system (the
// allocator keeps freed blocks of every thread's arena otherwise, and the resident size only grows
// with each reload of a large list).
//
// MemoryUtil::reserveThreadHeap(bytes): lets the calling thread's heap grow by about that much
// without asking the system at every step (see background.cpp); for a thread about to
// build many small records, such as a piece of a large list being parsed.
#include <QFuture>
#include <QFutureInterface>
#include <QThreadPool>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

QThreadPool* backgroundPool();

template <class Fn>
auto inBackground(Fn fn) -> QFuture<std::invoke_result_t<Fn&>>
{
    using T = std::invoke_result_t<Fn&>;
    // Fed directly rather than through a QPromise (see services/api_client.cpp on Qt 6.4).
    auto interface = std::make_shared<QFutureInterface<T>>();
    interface->reportStarted();
    QFuture<T> future = interface->future();
    auto work = std::make_shared<Fn>(std::move(fn));
    backgroundPool()->start([interface, work] {
        if constexpr (std::is_void_v<T>) {
            (*work)();
        } else {
            interface->reportAndMoveResult((*work)());
        }
        interface->reportFinished();
    });
    return future;
}

template <class T>
void dropInBackground(T value)
{
    // The task holds the only reference: were this function to keep one too, the value would die
    // here, on the caller's thread, whenever the task ran before the function returned.
    auto held = std::make_shared<T>(std::move(value));
    backgroundPool()->start([held = std::move(held)]() mutable { held.reset(); });
}

void runPieces(std::size_t count, const std::function<void(std::size_t)>& piece);

namespace MemoryUtil {
void returnFreedMemory();
void reserveThreadHeap(std::size_t bytes);
}

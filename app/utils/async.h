#pragma once
// Continuations on the UI thread.
//
// whenReady(future, owner, fn): fn runs on the UI thread once the future has finished, only while
// `owner` still exists. afterAll(future, fn): the same for work that belongs to the application
// rather than to one widget (it still stops once the application object is gone).
//
// Each continuation is a QFutureWatcher parented to its owner, so it dies with the owner and never
// fires afterwards. (Qt 6.4's then(context, ...) asserts when the context dies first, which a
// pending request at shutdown or a closed form would trigger.) A cancelled future runs nothing.
// The result is taken out of the future rather than copied: hand over futures with one consumer
// (every ApiClient reply is one).
#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <type_traits>
#include <utility>

namespace async_detail {

template <class T, class Fn>
void watch(QFuture<T> future, QObject* parent, Fn fn)
{
    if (!parent)
        return;
    auto* watcher = new QFutureWatcher<T>(parent);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, fn = std::move(fn)]() mutable {
        QFuture<T> done = watcher->future();
        watcher->deleteLater();
        if (done.isCanceled())
            return;
        if constexpr (std::is_void_v<T>) {
            fn();
        } else {
            if (done.resultCount() < 1)
                return;
            if constexpr (std::is_copy_constructible_v<T>) {
                if (!done.isValid()) {
                    fn(done.result());
                    return;
                }
            }
            fn(done.takeResult());
        }
    });
    watcher->setFuture(std::move(future));
}

} // namespace async_detail

template <class T, class Owner, class Fn>
void whenReady(QFuture<T> future, Owner* owner, Fn fn)
{
    async_detail::watch(std::move(future), static_cast<QObject*>(owner), std::move(fn));
}

template <class T, class Fn>
void afterAll(QFuture<T> future, Fn fn)
{
    async_detail::watch(std::move(future), QCoreApplication::instance(), std::move(fn));
}

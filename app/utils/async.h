#pragma once
// Continuations that belong to a widget or dialog: the callback runs on the UI thread only while
// its owner still exists. (Qt 6.4's then(context, ...) asserts when the context dies first, so
// the continuation is attached to the application and guarded instead.)
#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <utility>

template <class T, class Owner, class Fn>
void whenReady(QFuture<T> future, Owner* owner, Fn fn)
{
    QPointer<Owner> guard(owner);
    future.then(QCoreApplication::instance(), [guard, fn = std::move(fn)](T value) mutable {
        if (guard)
            fn(std::move(value));
    });
}

#pragma once
// A preferences file of its own for one test case: the store is pointed at a fresh temporary
// file and forgets what it had loaded.
//
// The store writes off the UI thread: whatever reads the file here first waits (with the event
// loop running) until every change made so far has been written.
#include "prefs/preferences_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TempPrefs {
public:
    TempPrefs() { PreferencesStore::instance().resetForTesting(path()); }
    ~TempPrefs() { PreferencesStore::instance().resetForTesting(); }
    QString path() const { return m_dir.path() + QStringLiteral("/prefs.json"); }
    // Waits for the writes made so far; their outcome (true when nothing was pending and the last
    // write succeeded).
    static bool settle()
    {
        QFuture<bool> done = PreferencesStore::instance().flush();
        if (!QTest::qWaitFor([&] { return done.isFinished(); }, 60000))
            return false;
        return done.result();
    }
    // Waits (with the event loop running) for a write's outcome.
    static bool written(QFuture<bool> write)
    {
        if (!QTest::qWaitFor([&] { return write.isFinished(); }, 60000))
            return false;
        return write.result();
    }
    // Writes the file's raw text before the store is loaded.
    void writeRaw(const QByteArray& text) const
    {
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    QByteArray readRaw() const
    {
        settle();
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Whether the file exists once the writes made so far have landed.
    bool exists() const
    {
        settle();
        return QFile::exists(path());
    }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

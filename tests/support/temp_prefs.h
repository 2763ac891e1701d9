#pragma once
// A preferences file of its own for one test case: the store is pointed at a fresh temporary
// file and forgets what it had loaded.
#include "utils/preferences_store.h"

#include <QFile>
#include <QTemporaryDir>

class TempPrefs {
public:
    TempPrefs() { PreferencesStore::instance().resetForTesting(path()); }
    ~TempPrefs() { PreferencesStore::instance().resetForTesting(); }
    QString path() const { return m_dir.path() + QStringLiteral("/prefs.json"); }
    // Writes the file's raw text before the store is loaded.
    void writeRaw(const QByteArray& text) const
    {
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    QByteArray readRaw() const
    {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

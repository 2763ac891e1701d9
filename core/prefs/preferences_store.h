#pragma once
// The key-value preferences store: one JSON object file, every key stored as "vellum." + key,
// loaded once and served from memory.
//
// Memory is the truth. A change takes effect in memory at once; the file is rewritten whole by one
// writer thread of the store's own, never on the UI thread. A burst of changes is coalesced (the
// writer always writes the newest state, so a write that has not started yet is simply replaced),
// and the writes land in the order the changes were made. Every rewrite is atomic (QSaveFile), so a
// crash leaves the old file or the new one, never half of one. What is still pending is written
// when the application is about to quit and when the store is destroyed.
//
// A change's future finishes on the UI thread once the rewrite carrying it has ended: true when it
// was written, false when that rewrite failed (the value stays changed in memory for the run). A
// failed rewrite also emits writeFailed, which the shell shows as a transient message.
#include "json/json.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PreferencesWriter;

class PreferencesStore : public QObject {
    Q_OBJECT
public:
    static PreferencesStore& instance();

    // A store of its own over the given file (the shared instance uses filePath()'s default).
    explicit PreferencesStore(const QString& filePath = QString(), QObject* parent = nullptr);
    // Writes what is still pending and waits for it.
    ~PreferencesStore() override;

    // Loads the file once. A missing or empty file, or JSON that is not an object, is an empty store.
    // A file whose text is not JSON fails: `error` is set, the bad file is moved aside (its new name
    // in `movedTo`) and the store starts empty, so one corrupt file does not stop every start.
    bool load(QString* error = nullptr, QString* movedTo = nullptr);
    bool isLoaded() const { return m_loaded; }

    // Value of a key (without the prefix); nullopt when absent. Never loads the store.
    std::optional<Json> value(const QString& key) const;
    // The stored value itself, shared rather than copied (values are never changed in place).
    std::shared_ptr<const Json> sharedValue(const QString& key) const;
    // Text under the key; nullopt when absent or not a text.
    std::optional<QString> text(const QString& key) const;
    bool contains(const QString& key) const;

    // Writes load the store first and change memory at once; the future tells whether the file
    // rewrite that carries the change succeeded.
    QFuture<bool> setValue(const QString& key, Json value);
    QFuture<bool> setText(const QString& key, const QString& value) { return setValue(key, JsonUtil::str(value)); }
    QFuture<bool> remove(const QString& key);

    // Finishes once every change made so far is on disk (true) or the rewrite carrying the last of
    // them failed (false). With nothing pending it is ready at once with the last rewrite's outcome.
    QFuture<bool> flush();
    // Blocks until the writer has written everything handed to it, then reports the outcomes. For
    // the end of the run (and for switching files in tests); the UI never calls it.
    bool flushNow();

    QString filePath() const;
    // Tests point the store at another file and forget what was loaded (pending writes land first).
    void resetForTesting(const QString& filePath = QString());
    // Tests hold the writer so that changes pile up, then release it.
    void holdWriterForTesting(bool held);
    // How many rewrites the writer has made (successful or not).
    int writesForTesting() const;

    static constexpr const char* kPrefix = "vellum.";

    struct Entry {
        std::string key;
        std::shared_ptr<const Json> value;
    };

signals:
    // A rewrite of the file failed; `reason` says why (the file's error text).
    void writeFailed(const QString& reason);

private:
    struct Waiter;
    QFuture<bool> scheduleWrite();
    void drainResults();
    std::vector<Entry>::iterator find(const std::string& key);
    std::vector<Entry>::const_iterator find(const std::string& key) const;

    std::vector<Entry> m_data; // in the file's order
    bool m_loaded = false;
    QString m_path;
    quint64 m_generation = 0;     // changes made
    quint64 m_doneGeneration = 0; // changes whose rewrite has ended
    bool m_lastOk = true;
    // Futures of changes not yet written, in the order of their generations (never decreasing).
    std::deque<std::unique_ptr<Waiter>> m_waiters;
    std::unique_ptr<PreferencesWriter> m_writer;
    bool m_quitHooked = false;
};

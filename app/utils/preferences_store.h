#pragma once
// The key-value preferences store: one JSON object file, every key stored as "vellum." + key,
// loaded once, served from memory, rewritten whole (atomically) at every change.
#include "utils/json.h"

#include <QString>
#include <optional>

class PreferencesStore {
public:
    static PreferencesStore& instance();

    // Loads the file once. A missing or empty file, or JSON that is not an object, is an empty store.
    // A file whose text is not JSON fails: `error` is set, the bad file is moved aside (its new name
    // in `movedTo`) and the store starts empty, so one corrupt file does not stop every start.
    bool load(QString* error = nullptr, QString* movedTo = nullptr);
    bool isLoaded() const { return m_loaded; }

    // Value of a key (without the prefix); nullopt when absent. Never loads the store.
    std::optional<Json> value(const QString& key) const;
    // Text under the key; nullopt when absent or not a text.
    std::optional<QString> text(const QString& key) const;
    bool contains(const QString& key) const;

    // Writes load the store first, change memory at once, then rewrite the file; false when the
    // file could not be written (the in-memory value stays changed for the run).
    bool setValue(const QString& key, const Json& value);
    bool setText(const QString& key, const QString& value) { return setValue(key, JsonUtil::str(value)); }
    bool remove(const QString& key);

    QString filePath() const;
    // Tests point the store at another file and forget what was loaded.
    void resetForTesting(const QString& filePath = QString());

    static constexpr const char* kPrefix = "vellum.";

private:
    bool writeFile();
    Json m_data = Json::object();
    bool m_loaded = false;
    QString m_overridePath;
};

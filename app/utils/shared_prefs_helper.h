#pragma once
// The shared wrapper over the preferences store, with the point-of-sale counter settings.
#include "prefs/preferences_store.h"

#include <QString>
#include <optional>

class SharedPrefsHelper {
public:
    static SharedPrefsHelper& instance();

    // Loads the store once for the run. False (with the reason) when the file's text is not JSON.
    bool init(QString* error = nullptr, QString* movedTo = nullptr);

    // The stored text, or nullopt when absent or when the store has not been loaded yet.
    std::optional<QString> getString(const QString& key) const;
    // Writes load the store first and change it at once; the future yields the outcome of the
    // file rewrite that carries the change (see PreferencesStore).
    QFuture<bool> setString(const QString& key, const QString& value);
    QFuture<bool> remove(const QString& key);

    QString getCounterName() const;
    QString getCashierName() const;
    // The drawer's opening float in cents; 500.00 until one is stored.
    Money getOpeningFloat() const;
    QString getPosRole() const;
    QFuture<bool> saveCounterName(const QString& name);
    QFuture<bool> saveCashierName(const QString& name);
    QFuture<bool> saveOpeningFloat(Money amount);
    QFuture<bool> savePosRole(const QString& role);

private:
    SharedPrefsHelper() = default;
    PreferencesStore& _ensurePrefs();
    QString textOr(const char* key, const char* fallback) const;
};

#include "utils/shared_prefs_helper.h"

SharedPrefsHelper& SharedPrefsHelper::instance()
{
    static SharedPrefsHelper helper;
    return helper;
}

PreferencesStore& SharedPrefsHelper::_ensurePrefs()
{
    PreferencesStore& store = PreferencesStore::instance();
    store.load();
    return store;
}

bool SharedPrefsHelper::init(QString* error, QString* movedTo)
{
    PreferencesStore& store = PreferencesStore::instance();
    if (store.isLoaded())
        return true;
    return store.load(error, movedTo);
}

std::optional<QString> SharedPrefsHelper::getString(const QString& key) const
{
    const PreferencesStore& store = PreferencesStore::instance();
    if (!store.isLoaded())
        return std::nullopt;
    return store.text(key);
}

QFuture<bool> SharedPrefsHelper::setString(const QString& key, const QString& value)
{
    return _ensurePrefs().setText(key, value);
}

QFuture<bool> SharedPrefsHelper::remove(const QString& key) { return _ensurePrefs().remove(key); }

QString SharedPrefsHelper::textOr(const char* key, const char* fallback) const
{
    auto v = getString(QString::fromLatin1(key));
    return v ? *v : QString::fromUtf8(fallback);
}

QString SharedPrefsHelper::getCounterName() const { return textOr("counter_name", "Counter 01"); }
QString SharedPrefsHelper::getCashierName() const { return textOr("cashier_name", "Main Cashier"); }
QString SharedPrefsHelper::getPosRole() const { return textOr("pos_role", "Counter"); }

Money SharedPrefsHelper::getOpeningFloat() const
{
    const Money standard = Money::fromCents(50000);
    const PreferencesStore& store = PreferencesStore::instance();
    if (!store.isLoaded())
        return standard;
    auto v = store.value(QStringLiteral("opening_float"));
    if (!v || !v->is_number())
        return standard;
    return Money::fromAmount(v->get<double>());
}

QFuture<bool> SharedPrefsHelper::saveCounterName(const QString& name) { return setString(QStringLiteral("counter_name"), name); }
QFuture<bool> SharedPrefsHelper::saveCashierName(const QString& name) { return setString(QStringLiteral("cashier_name"), name); }
QFuture<bool> SharedPrefsHelper::savePosRole(const QString& role) { return setString(QStringLiteral("pos_role"), role); }

QFuture<bool> SharedPrefsHelper::saveOpeningFloat(Money amount)
{
    // Stored as the floating number its cents make: 250 is written 250.0.
    return _ensurePrefs().setValue(QStringLiteral("opening_float"), Json(amount.amount()));
}

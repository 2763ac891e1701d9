#pragma once
// The language service: the current language ("en" or "ar"), its observable value, the stored
// choice, and the table of English and Arabic texts looked up by key.
#include "utils/notifier.h"

#include <QHash>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// An ordered map from key to text: iteration follows the table order.
class LocalizedTexts {
public:
    LocalizedTexts() = default;
    explicit LocalizedTexts(std::vector<std::pair<QString, QString>> entries);

    const QString* find(const QString& key) const;
    bool contains(const QString& key) const { return find(key) != nullptr; }
    QString value(const QString& key) const;
    QStringList keys() const;
    int size() const { return int(m_entries.size()); }

    std::vector<std::pair<QString, QString>>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<std::pair<QString, QString>>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<std::pair<QString, QString>> m_entries;
    QHash<QString, int> m_index;
};

// Language code -> texts, "en" then "ar".
using LocalizedTable = std::vector<std::pair<QString, LocalizedTexts>>;

class AppLocale {
public:
    AppLocale() = delete;

    // The current language code: "en" until init or setLocale changes it.
    static Notifier* localeNotifier();
    static QString currentLocale();
    static bool isArabic();

    // The key's text in the current language, else in English, else the key itself. Exact match.
    static QString tr(const QString& key);

    // Switches to "en" or "ar" (exact codes only; anything else does nothing and yields false) and
    // stores the code under "app_language". The notifier changes first; the future yields the
    // outcome of the write (made off the UI thread), and the language stays in force either way.
    static QFuture<bool> setLocale(const QString& code);
    // "ar" -> "en", anything else -> "ar".
    static void toggleLanguage();
    // Restores the stored language when it is "en" or "ar"; anything else leaves the current one.
    static void init();

    // The whole table: two languages, each with the same keys in the same order.
    static const LocalizedTable& _localizedValues();
    static const LocalizedTexts* textsFor(const QString& code);

    static constexpr const char* kPreferenceKey = "app_language";
};

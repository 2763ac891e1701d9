#pragma once
// The language service: the current language ("en" or "ar"), its observable value, the stored
// choice, the Arabic translation (i18n/kestrova_ar.ts, compiled into the application) and the
// table of texts looked up by key. Screens mark their texts with tr() or QT_TRANSLATE_NOOP; the
// application's translator follows the language, so tr() reads the current one.
#include "base/notifier.h"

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

class QTranslator;

// The language a printed page (an invoice, a report, their PDFs and previews) is written in, as the
// print menus store it, and the rule its texts follow.
namespace PageLanguage {

inline const QString kBilingual = QStringLiteral("Bilingual (AR/EN)");
inline const QString kArabic = QStringLiteral("العربية");
inline const QString kEnglish = QStringLiteral("English");

// `source` (an English text marked for translation in `context`) on a page in `language`: the
// Arabic of the translation on an Arabic page, the English on an English one, and on any other
// (the bilingual page) "english / arabic".
QString loc(const QString& language, const char* context, const char* source);

} // namespace PageLanguage

class AppLocale {
public:
    AppLocale() = delete;

    // The current language code: "en" until init or setLocale changes it.
    static Notifier* localeNotifier();
    static QString currentLocale();
    static bool isArabic();

    // The key's text in the current language, else in English, else the key itself. Exact match.
    static QString tr(const QString& key);

    // `source` (an English text marked for translation in `context`) in `language`: the Arabic of
    // the translation for "ar" when it has one, else the English; `n` >= 0 picks the plural form
    // and fills "%n". For texts whose language is not the screen's (a printed report, a receipt).
    static QString text(const QString& language, const char* context, const char* source,
                        const char* disambiguation = nullptr, int n = -1);
    // The Arabic translation, loaded once.
    static const QTranslator* arabicTranslator();

    // In Arabic, `text` set apart from the text around it so that its own direction holds inside a
    // right-to-left line: isolated() lets the text choose (names), leftToRight() forces left to
    // right (numbers, codes, dates, phone numbers, amounts). In English the text is unchanged.
    static QString isolated(const QString& text);
    static QString leftToRight(const QString& text);
    // The same for a text in `language` ("ar" or "en"; a printed report's or receipt's language).
    static QString isolated(const QString& text, const QString& language);
    static QString leftToRight(const QString& text, const QString& language);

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

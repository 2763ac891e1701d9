/*
 * Keeps the application's two languages as tables from key to text, built from kRows: English is
 * each row's own text, and Arabic comes from the embedded translation, with the key as the
 * disambiguation. Each language's table is built the first time it is asked for, then kept in a
 * function-local static for the life of the program. The current language sits in a Notifier that
 * starts as "en". setLocale installs or removes the Arabic translator first, then updates the
 * notifier, then stores the choice through PreferencesStore; init restores a stored choice at
 * start. Lookups, counted texts and bidirectional wrapping all read the current language from that
 * notifier.
 */
#include "locale/app_locale.h"

#include "prefs/preferences_store.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// The two fields take the pair that QT_TRANSLATE_NOOP3 expands to, source first and disambiguation
// second, so they must stay in the order en, then key.
struct Row {
    const char* en;
    const char* key;
};

// Every key in table order with its English text; the key is also the text's disambiguation in
// the translation file, which holds the Arabic. Caption keys (the sidebar's labels) are English
// captions and are their own English text.
const Row kRows[] = {
    QT_TRANSLATE_NOOP3("AppLocale", "Kestrova Accounting", "app_title"),
    QT_TRANSLATE_NOOP3("AppLocale", "Login", "login"),
    QT_TRANSLATE_NOOP3("AppLocale", "Sign In", "sign_in"),
    QT_TRANSLATE_NOOP3("AppLocale", "Create New Account", "register"),
    QT_TRANSLATE_NOOP3("AppLocale", "Email Address", "email"),
    QT_TRANSLATE_NOOP3("AppLocale", "Password", "password"),
    QT_TRANSLATE_NOOP3("AppLocale", "Forgot Password?", "forgot_password"),
    QT_TRANSLATE_NOOP3("AppLocale", "Remember this terminal", "remember_terminal"),
    QT_TRANSLATE_NOOP3("AppLocale", "Company Name", "company_name"),
    QT_TRANSLATE_NOOP3("AppLocale", "Full Name", "full_name"),
    QT_TRANSLATE_NOOP3("AppLocale", "8-Digit Verification Code", "verification_code"),
    QT_TRANSLATE_NOOP3("AppLocale", "Cloud ERP Online", "cloud_online"),
    QT_TRANSLATE_NOOP3("AppLocale", "Download Apps", "download_apps"),
    QT_TRANSLATE_NOOP3("AppLocale", "Sign Out", "logout"),
    QT_TRANSLATE_NOOP3("AppLocale", "Search...", "search"),
    QT_TRANSLATE_NOOP3("AppLocale", "Cancel", "cancel"),
    QT_TRANSLATE_NOOP3("AppLocale", "Save", "save"),
    QT_TRANSLATE_NOOP3("AppLocale", "Delete", "delete"),
    QT_TRANSLATE_NOOP3("AppLocale", "Edit", "edit"),
    QT_TRANSLATE_NOOP3("AppLocale", "Close", "close"),
    QT_TRANSLATE_NOOP3("AppLocale", "Language", "language"),
    QT_TRANSLATE_NOOP3("AppLocale", "English", "english"),
    QT_TRANSLATE_NOOP3("AppLocale", "العربية", "arabic"),
    QT_TRANSLATE_NOOP3("AppLocale", "Settings", "settings"),
    QT_TRANSLATE_NOOP3("AppLocale", "Dashboard", "dashboard"),
    QT_TRANSLATE_NOOP3("AppLocale", "Dashboard", "Dashboard"),
    QT_TRANSLATE_NOOP3("AppLocale", "Sales", "sales"),
    QT_TRANSLATE_NOOP3("AppLocale", "Sales", "Sales"),
    QT_TRANSLATE_NOOP3("AppLocale", "Purchases", "purchases"),
    QT_TRANSLATE_NOOP3("AppLocale", "Purchases", "Purchases"),
    QT_TRANSLATE_NOOP3("AppLocale", "Inventory & Stock", "inventory"),
    QT_TRANSLATE_NOOP3("AppLocale", "Inventory & Stock", "Inventory & Stock"),
    QT_TRANSLATE_NOOP3("AppLocale", "Banking & Cash", "banking_cash"),
    QT_TRANSLATE_NOOP3("AppLocale", "Banking & Cash", "Banking & Cash"),
    QT_TRANSLATE_NOOP3("AppLocale", "Accounting", "accounting"),
    QT_TRANSLATE_NOOP3("AppLocale", "Accounting", "Accounting"),
    QT_TRANSLATE_NOOP3("AppLocale", "Reports Center", "reports"),
    QT_TRANSLATE_NOOP3("AppLocale", "Reports Center", "Reports Center"),
    QT_TRANSLATE_NOOP3("AppLocale", "POS Terminal", "pos_terminal"),
    QT_TRANSLATE_NOOP3("AppLocale", "POS Terminal", "POS Terminal"),
    QT_TRANSLATE_NOOP3("AppLocale", "POS Terminal (F4)", "POS Terminal (F4)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Invoices Registry", "invoices_registry"),
    QT_TRANSLATE_NOOP3("AppLocale", "Invoices Registry", "Invoices Registry"),
    QT_TRANSLATE_NOOP3("AppLocale", "Sale (F1)", "Sale (F1)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Purchase Bills", "purchase_bills"),
    QT_TRANSLATE_NOOP3("AppLocale", "Purchase Bills", "Purchase Bills"),
    QT_TRANSLATE_NOOP3("AppLocale", "Purchase (F2)", "Purchase (F2)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Items Registry", "items_registry"),
    QT_TRANSLATE_NOOP3("AppLocale", "Items Registry", "Items Registry"),
    QT_TRANSLATE_NOOP3("AppLocale", "Items (F3)", "Items (F3)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Stock Transfers", "stock_transfers"),
    QT_TRANSLATE_NOOP3("AppLocale", "Stock Transfers", "Stock Transfers"),
    QT_TRANSLATE_NOOP3("AppLocale", "Inter-Branch Transfers", "Inter-Branch Transfers"),
    QT_TRANSLATE_NOOP3("AppLocale", "Branches & Locations", "branches"),
    QT_TRANSLATE_NOOP3("AppLocale", "Branches Management", "Branches Management"),
    QT_TRANSLATE_NOOP3("AppLocale", "Retail Branches", "Retail Branches"),
    QT_TRANSLATE_NOOP3("AppLocale", "Manual Journals", "manual_journals"),
    QT_TRANSLATE_NOOP3("AppLocale", "Manual Journals", "Manual Journals"),
    QT_TRANSLATE_NOOP3("AppLocale", "Journal", "Journal"),
    QT_TRANSLATE_NOOP3("AppLocale", "Customers", "customers"),
    QT_TRANSLATE_NOOP3("AppLocale", "Customers (Ctrl+F6)", "Customers (Ctrl+F6)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Suppliers", "suppliers"),
    QT_TRANSLATE_NOOP3("AppLocale", "Suppliers (Shift+F6)", "Suppliers (Shift+F6)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Chart of Accounts", "chart_of_accounts"),
    QT_TRANSLATE_NOOP3("AppLocale", "Chart of Accounts Registry", "Chart of Accounts Registry"),
    QT_TRANSLATE_NOOP3("AppLocale", "Chart of Accounts", "Chart of Accounts"),
    QT_TRANSLATE_NOOP3("AppLocale", "Quotations", "Quotations"),
    QT_TRANSLATE_NOOP3("AppLocale", "Sales Return (Shift+F1)", "Sales Return (Shift+F1)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Consignment Out", "Consignment Out"),
    QT_TRANSLATE_NOOP3("AppLocale", "Whole Sale (Ctrl+F1)", "Whole Sale (Ctrl+F1)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Purchase Order (Ctrl+F2)", "Purchase Order (Ctrl+F2)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Purchase Return (Shift+F2)", "Purchase Return (Shift+F2)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Requisition", "Requisition"),
    QT_TRANSLATE_NOOP3("AppLocale", "Consignment In", "Consignment In"),
    QT_TRANSLATE_NOOP3("AppLocale", "Receipt (F7)", "Receipt (F7)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Payment (F8)", "Payment (F8)"),
    QT_TRANSLATE_NOOP3("AppLocale", "Counter Shift Closing", "Counter Shift Closing"),
    QT_TRANSLATE_NOOP3("AppLocale", "POS Counter Settings", "POS Counter Settings"),
    QT_TRANSLATE_NOOP3("AppLocale", "Contacts Directory", "Contacts Directory"),
    QT_TRANSLATE_NOOP3("AppLocale", "Categories", "Categories"),
    QT_TRANSLATE_NOOP3("AppLocale", "Units", "Units"),
    QT_TRANSLATE_NOOP3("AppLocale", "Adjustments", "Adjustments"),
    QT_TRANSLATE_NOOP3("AppLocale", "Timesheets Log", "Timesheets Log"),
    QT_TRANSLATE_NOOP3("AppLocale", "Currencies & Rates", "Currencies & Rates"),
    QT_TRANSLATE_NOOP3("AppLocale", "Tax Configuration", "Tax Configuration"),
    QT_TRANSLATE_NOOP3("AppLocale", "Tax Invoice", "tax_invoice"),
    QT_TRANSLATE_NOOP3("AppLocale", "Simplified Tax Invoice", "simplified_tax_invoice"),
    QT_TRANSLATE_NOOP3("AppLocale", "Invoice No", "invoice_no"),
    QT_TRANSLATE_NOOP3("AppLocale", "Date", "date"),
    QT_TRANSLATE_NOOP3("AppLocale", "Due Date", "due_date"),
    QT_TRANSLATE_NOOP3("AppLocale", "Tax Reg. No (TRN)", "trn"),
    QT_TRANSLATE_NOOP3("AppLocale", "Customer", "customer"),
    QT_TRANSLATE_NOOP3("AppLocale", "Bill To", "bill_to"),
    QT_TRANSLATE_NOOP3("AppLocale", "Branch", "branch"),
    QT_TRANSLATE_NOOP3("AppLocale", "Item & Description", "item_desc"),
    QT_TRANSLATE_NOOP3("AppLocale", "Qty", "qty"),
    QT_TRANSLATE_NOOP3("AppLocale", "Rate", "unit_rate"),
    QT_TRANSLATE_NOOP3("AppLocale", "VAT %", "tax_rate"),
    QT_TRANSLATE_NOOP3("AppLocale", "VAT Amount", "tax_amount"),
    QT_TRANSLATE_NOOP3("AppLocale", "Subtotal", "subtotal"),
    QT_TRANSLATE_NOOP3("AppLocale", "Discount", "discount"),
    QT_TRANSLATE_NOOP3("AppLocale", "Total Amount", "total"),
    QT_TRANSLATE_NOOP3("AppLocale", "Net Payable", "net_payable"),
    QT_TRANSLATE_NOOP3("AppLocale", "Print Now", "print_now"),
    QT_TRANSLATE_NOOP3("AppLocale", "Download PDF", "download_pdf"),
    QT_TRANSLATE_NOOP3("AppLocale", "Bilingual (AR/EN)", "bilingual_print"),
    QT_TRANSLATE_NOOP3("AppLocale", "English Only", "english_print"),
    QT_TRANSLATE_NOOP3("AppLocale", "Arabic Only", "arabic_print"),
    QT_TRANSLATE_NOOP3("AppLocale", "Business Overview", "business_overview"),
    QT_TRANSLATE_NOOP3("AppLocale", "Profit and Loss Statement", "profit_and_loss"),
    QT_TRANSLATE_NOOP3("AppLocale", "Balance Sheet Statement", "balance_sheet"),
    QT_TRANSLATE_NOOP3("AppLocale", "Trial Balance Statement", "trial_balance"),
    QT_TRANSLATE_NOOP3("AppLocale", "General Ledger", "general_ledger"),
    QT_TRANSLATE_NOOP3("AppLocale", "Sales by Customer", "sales_by_customer"),
    QT_TRANSLATE_NOOP3("AppLocale", "Sales by Item", "sales_by_item"),
    QT_TRANSLATE_NOOP3("AppLocale", "Inventory Valuation Summary", "inventory_valuation"),
    QT_TRANSLATE_NOOP3("AppLocale", "AR Customer Aging Summary", "ar_aging"),
    QT_TRANSLATE_NOOP3("AppLocale", "AP Supplier Aging Summary", "ap_aging"),
    QT_TRANSLATE_NOOP3("AppLocale", "Assets", "assets"),
    QT_TRANSLATE_NOOP3("AppLocale", "Liabilities", "liabilities"),
    QT_TRANSLATE_NOOP3("AppLocale", "Equity", "equity"),
    QT_TRANSLATE_NOOP3("AppLocale", "Income", "income"),
    QT_TRANSLATE_NOOP3("AppLocale", "Expenses", "expenses"),
    QT_TRANSLATE_NOOP3("AppLocale", "Net Profit", "net_profit"),
    QT_TRANSLATE_NOOP3("AppLocale", "Debit", "debit"),
    QT_TRANSLATE_NOOP3("AppLocale", "Credit", "credit"),
    QT_TRANSLATE_NOOP3("AppLocale", "Balance", "balance"),
    QT_TRANSLATE_NOOP3("AppLocale", "Consolidated (All Branches)", "consolidated_branches"),
};

} // namespace

// Each key is mapped to its position in m_entries; QHash::insert replaces an existing entry, so a
// key given twice maps to its last entry, while keys() still lists both.
LocalizedTexts::LocalizedTexts(std::vector<std::pair<QString, QString>> entries) : m_entries(std::move(entries))
{
    // Reserving for the full entry count lets the loop insert every key without the hash growing
    // part way through.
    m_index.reserve(int(m_entries.size()));
    for (int i = 0; i < int(m_entries.size()); ++i)
        m_index.insert(m_entries[size_t(i)].first, i);
}

// The pointer returned points into m_entries, so it stays valid only while this LocalizedTexts
// lives; the tables from textsFor are statics, so their pointers last for the whole program. A
// missing key gives nullptr.
const QString* LocalizedTexts::find(const QString& key) const
{
    auto it = m_index.constFind(key);
    if (it == m_index.cend())
        return nullptr;
    return &m_entries[size_t(*it)].second;
}

// A missing key and a key whose text is empty both give an empty string here; use find to tell
// them apart.
QString LocalizedTexts::value(const QString& key) const
{
    const QString* v = find(key);
    return v ? *v : QString();
}

// Keys come back in entry order, which for the key table is kRows order.
QStringList LocalizedTexts::keys() const
{
    QStringList out;
    out.reserve(size());
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

namespace {
// One language's texts of the key table: English as written, Arabic from the translation.
LocalizedTexts textsOfTable(bool arabic)
{
    // Where the translation lacks a row, or failed to load, AppLocale::text falls back to the
    // English source, so the Arabic table holds an entry for every row.
    std::vector<std::pair<QString, QString>> texts;
    texts.reserve(std::size(kRows));
    for (const Row& r : kRows) {
        const QString key = QString::fromUtf8(r.key);
        texts.emplace_back(key, arabic ? AppLocale::text(QStringLiteral("ar"), "AppLocale", r.en, r.key) : QString::fromUtf8(r.en));
    }
    return LocalizedTexts(std::move(texts));
}
} // namespace

// The combined table copies both languages, so the first call builds the Arabic texts as well,
// even when the program runs in English. The static is set up once, and C++ makes that step safe
// if two threads reach it at the same time.
const LocalizedTable& AppLocale::_localizedValues()
{
    static const LocalizedTable table = [] {
        LocalizedTable t;
        t.emplace_back(QStringLiteral("en"), *textsFor(QStringLiteral("en")));
        t.emplace_back(QStringLiteral("ar"), *textsFor(QStringLiteral("ar")));
        return t;
    }();
    return table;
}

// Any code other than "en" or "ar" gives nullptr; tr then moves on to English and finally to the
// key itself.
const LocalizedTexts* AppLocale::textsFor(const QString& code)
{
    // Each language's texts are made the first time they are asked for: a start in English reads
    // nothing of the Arabic translation.
    if (code == QLatin1String("en")) {
        static const LocalizedTexts english = textsOfTable(false);
        return &english;
    }
    if (code == QLatin1String("ar")) {
        static const LocalizedTexts arabic = textsOfTable(true);
        return &arabic;
    }
    return nullptr;
}

// The value stays "en" until init finds a stored choice or setLocale is called.
Notifier* AppLocale::localeNotifier()
{
    static Notifier notifier(QStringLiteral("en"));
    return &notifier;
}

QString AppLocale::currentLocale() { return localeNotifier()->value(); }
bool AppLocale::isArabic() { return currentLocale() == QLatin1String("ar"); }

// Lookup order: the current language, then English, then the key as given. For example,
// tr("no_such_key") returns "no_such_key" unchanged.
QString AppLocale::tr(const QString& key)
{
    if (const LocalizedTexts* current = textsFor(currentLocale())) {
        if (const QString* v = current->find(key))
            return *v;
    }
    if (const LocalizedTexts* english = textsFor(QStringLiteral("en"))) {
        if (const QString* v = english->find(key))
            return *v;
    }
    return key;
}

// The translator is created once and never deleted, so the application can keep it installed for
// the whole run. If loading fails it stays empty, translate returns empty strings, and text()
// falls back to English.
const QTranslator* AppLocale::arabicTranslator()
{
    static QTranslator* translator = [] {
        // The program links the core statically, and a linker drops an archive's objects that
        // nothing refers to: registering the embedded translation by name keeps it in.
        Q_INIT_RESOURCE(kestrova_core_translations);
        auto* t = new QTranslator;
        if (!t->load(QStringLiteral(":/i18n/kestrova_ar.qm")))
            qWarning("The Arabic translation could not be loaded: screens stay in English");
        return t;
    }();
    return translator;
}

// The English singular and plural of the texts with a count: without it "%n SKUs" reads "1 SKUs".
// It is installed with the application and stays in both languages; the Arabic translation,
// installed after it, is asked first.
static const QTranslator* englishPlurals()
{
    static QTranslator* translator = [] {
        Q_INIT_RESOURCE(kestrova_core_translations);
        auto* t = new QTranslator;
        if (!t->load(QStringLiteral(":/i18n/kestrova_en.qm")))
            qWarning("The English plurals could not be loaded: counts of one read as many");
        return t;
    }();
    return translator;
}

static void installEnglishPlurals()
{
    QCoreApplication::installTranslator(const_cast<QTranslator*>(englishPlurals()));
}
// Qt runs the function when the QCoreApplication is constructed, so the English plurals are
// installed before any call to installAppTranslatorFor. Qt asks translators in reverse order of
// installation, which is why the Arabic translator, installed later, is asked first.
Q_COREAPP_STARTUP_FUNCTION(installEnglishPlurals)

QString AppLocale::text(const QString& language, const char* context, const char* source, const char* disambiguation, int n)
{
    // Example: source "%n SKUs" with n = 1 in English. The plurals translator returns its singular
    // form, and "%n" becomes "1". If n is negative, the text has no count: "%n" is left as
    // written, and the plurals translator is not asked.
    if (language == QLatin1String("ar")) {
        // The translator picks the plural form; filling in the count is ours, as translate() does.
        QString arabic = arabicTranslator()->translate(context, source, disambiguation, n);
        // An empty result means the translation has no such text, or was not loaded. In that case
        // the English path below is used.
        if (!arabic.isEmpty()) {
            if (n >= 0)
                arabic.replace(QLatin1String("%n"), QString::number(n));
            return arabic;
        }
    }
    // When n is negative, or the plurals translator has no entry for the text, the English source
    // is used as written.
    QString english = n >= 0 ? englishPlurals()->translate(context, source, disambiguation, n) : QString();
    if (english.isEmpty())
        english = QString::fromUtf8(source);
    if (n >= 0)
        english.replace(QLatin1String("%n"), QString::number(n));
    return english;
}

// The application's translator follows the language; it is in place before anyone hears of the
// switch, so views rebuilt on the change read the new language.
static void installAppTranslatorFor(const QString& code)
{
    // Before the application object exists there is nothing to install the translator into.
    // Callers still update the notifier, so tr() follows the new language anyway.
    if (!QCoreApplication::instance())
        return;
    auto* translator = const_cast<QTranslator*>(AppLocale::arabicTranslator());
    if (code == QLatin1String("ar"))
        QCoreApplication::installTranslator(translator);
    else
        QCoreApplication::removeTranslator(translator);
}

// Any other code returns an already-finished false and leaves everything unchanged. The language
// changes in memory before the preference is saved, so the returned future only reports whether
// the choice was stored.
QFuture<bool> AppLocale::setLocale(const QString& code)
{
    if (code != QLatin1String("en") && code != QLatin1String("ar"))
        return QtFuture::makeReadyFuture(false);
    installAppTranslatorFor(code);
    localeNotifier()->setValue(code);
    return PreferencesStore::instance().setText(QString::fromLatin1(kPreferenceKey), code);
}

// The future from setLocale is dropped here, so a failed save goes unnoticed by this caller.
void AppLocale::toggleLanguage() { setLocale(isArabic() ? QStringLiteral("en") : QStringLiteral("ar")); }

// If the store fails to load, or the stored value is neither "en" nor "ar", the program stays in
// English. Nothing is written back to the store.
void AppLocale::init()
{
    PreferencesStore& store = PreferencesStore::instance();
    if (!store.load())
        return;
    const std::optional<QString> stored = store.text(QString::fromLatin1(kPreferenceKey));
    if (stored && (*stored == QLatin1String("en") || *stored == QLatin1String("ar"))) {
        installAppTranslatorFor(*stored);
        localeNotifier()->setValue(*stored);
    }
}

QString AppLocale::isolated(const QString& text) { return isolated(text, currentLocale()); }
QString AppLocale::leftToRight(const QString& text) { return leftToRight(text, currentLocale()); }

// Only Arabic text gets wrapped, between U+2068 (first-strong isolate) and U+2069 (pop directional
// isolate), so that an embedded value takes its direction from its own first strong character.
// Empty text and any other language are returned unchanged.
QString AppLocale::isolated(const QString& text, const QString& language)
{
    if (language != QLatin1String("ar") || text.isEmpty())
        return text;
    return QChar(0x2068) + text + QChar(0x2069);
}

// Wraps the text in a left-to-right isolate, U+2066 through U+2069, so numbers, codes and amounts
// read left to right inside Arabic lines.
QString AppLocale::leftToRight(const QString& text, const QString& language)
{
    if (language != QLatin1String("ar") || text.isEmpty())
        return text;
    // A text that opens with a sign or a mark ("-AED 5.00", "+971…", "#12") takes the direction
    // of the line around it even inside the isolate as Qt lays it out: a left-to-right mark first
    // holds the sign before what follows.
    const QChar::Direction first = text.at(0).direction();
    // Only a first character that is a left-to-right letter, a European digit or an Arabic digit
    // counts as strong enough here. For example, "-AED 5.00" opens with '-', so the U+200E mark is
    // added; "AED 5.00" opens with a letter, so it is not.
    const bool opensWeak = first != QChar::DirL && first != QChar::DirEN && first != QChar::DirAN;
    return QChar(0x2066) + (opensWeak ? QString(QChar(0x200E)) : QString()) + text + QChar(0x2069);
}

// A language value other than kEnglish or kArabic yields the bilingual form, the English source
// then " / " then the Arabic. Where no Arabic translation exists, both halves are the English
// source.
QString PageLanguage::loc(const QString& language, const char* context, const char* source)
{
    if (language == kEnglish)
        return QString::fromUtf8(source);
    const QString arabic = AppLocale::text(QStringLiteral("ar"), context, source);
    if (language == kArabic)
        return arabic;
    return QString::fromUtf8(source) + QStringLiteral(" / ") + arabic;
}

/*
 * Tests AppLocale's two-language text table: its shape and key order, lookups by key in each
 * language, how the stored language is read at start-up, and how setting or toggling the language
 * stores it and announces it. The language lives in a notifier reached through a static accessor,
 * so init sets it to "en" before each test function and cleanup sets it back and resets the
 * preferences store afterwards. Without that, a language or store path left by one test would
 * carry into the next. TempPrefs objects supply the preferences file that the tests write and that
 * storedLanguage reads back as JSON. kKeysInOrder, kSpelledOut and wordsOf describe what the table
 * must hold.
 */
#include "temp_prefs.h"
#include "test_main.h"
#include "locale/app_locale.h"
#include "prefs/preferences_store.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// The exact order both language maps must report through keys(): 128 distinct keys, with lowercase
// identifiers and captions mixed. A word can appear in both forms, so "dashboard" and "Dashboard"
// are separate keys with separate Arabic texts.
const QStringList kKeysInOrder{
        "app_title", "login", "sign_in", "register", "email", "password", "forgot_password",
        "remember_terminal", "company_name", "full_name", "verification_code", "cloud_online", "download_apps",
        "logout", "search", "cancel", "save", "delete", "edit", "close", "language", "english", "arabic",
        "settings", "dashboard", "Dashboard", "sales", "Sales", "purchases", "Purchases", "inventory",
        "Inventory & Stock", "banking_cash", "Banking & Cash", "accounting", "Accounting", "reports",
        "Reports Center", "pos_terminal", "POS Terminal", "POS Terminal (F4)", "invoices_registry",
        "Invoices Registry", "Sale (F1)", "purchase_bills", "Purchase Bills", "Purchase (F2)",
        "items_registry", "Items Registry", "Items (F3)", "stock_transfers", "Stock Transfers",
        "Inter-Branch Transfers", "branches", "Branches Management", "Retail Branches", "manual_journals",
        "Manual Journals", "Journal", "customers", "Customers (Ctrl+F6)", "suppliers", "Suppliers (Shift+F6)",
        "chart_of_accounts", "Chart of Accounts Registry", "Chart of Accounts", "Quotations",
        "Sales Return (Shift+F1)", "Consignment Out", "Whole Sale (Ctrl+F1)", "Purchase Order (Ctrl+F2)",
        "Purchase Return (Shift+F2)", "Requisition", "Consignment In", "Receipt (F7)", "Payment (F8)",
        "Counter Shift Closing", "POS Counter Settings", "Contacts Directory", "Categories", "Units",
        "Adjustments", "Timesheets Log", "Currencies & Rates", "Tax Configuration", "tax_invoice",
        "simplified_tax_invoice", "invoice_no", "date", "due_date", "trn", "customer", "bill_to", "branch",
        "item_desc", "qty", "unit_rate", "tax_rate", "tax_amount", "subtotal", "discount", "total",
        "net_payable", "print_now", "download_pdf", "bilingual_print", "english_print", "arabic_print",
        "business_overview", "profit_and_loss", "balance_sheet", "trial_balance", "general_ledger",
        "sales_by_customer", "sales_by_item", "inventory_valuation", "ar_aging", "ap_aging", "assets",
        "liabilities", "equity", "income", "expenses", "net_profit", "debit", "credit", "balance",
        "consolidated_branches"
};

// Identifier keys whose English text is not simply the key's words.
const QStringList kSpelledOut{
    "app_title", "login", "sign_in", "register", "email", "password", "forgot_password", "remember_terminal",
    "company_name", "full_name", "verification_code", "cloud_online", "download_apps", "logout", "search",
    "arabic", "inventory", "banking_cash", "reports", "pos_terminal", "branches", "chart_of_accounts", "trn",
    "item_desc", "unit_rate", "tax_rate", "tax_amount", "total", "download_pdf", "bilingual_print",
    "english_print", "arabic_print", "profit_and_loss", "balance_sheet", "trial_balance", "sales_by_customer",
    "sales_by_item", "inventory_valuation", "ar_aging", "ap_aging", "consolidated_branches"};

// Builds the English that an identifier key gets by default: "due_date" splits into "due" and
// "date", each first letter is raised, and the words are joined as "Due Date".
QString wordsOf(const QString& key)
{
    QStringList words = key.split(QLatin1Char('_'));
    // Only the first letter changes and every word gets it, so "chart_of_accounts" becomes "Chart
    // Of Accounts". The table has "Chart of Accounts", which is why that key is listed in
    // kSpelledOut.
    for (QString& w : words)
        w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' '));
}

// Returns the language value from the raw preferences file as its JSON dump() text, so a stored
// string comes back with its quotes. The tests therefore compare against "\"ar\"" and not "ar".
QByteArray storedLanguage(const TempPrefs& prefs)
{
    const auto doc = JsonUtil::parse(prefs.readRaw());
    // An unparsable file or a missing language entry gives an empty array, which never equals a
    // quoted code.
    if (!doc || !doc->contains("vellum.app_language"))
        return QByteArray();
    return QByteArray::fromStdString((*doc)["vellum.app_language"].dump());
}

} // namespace

// Each private slot is run as a test function, with init before it and cleanup after it.
class TestAppLocale : public QObject {
    Q_OBJECT
private slots:
    void init() { AppLocale::localeNotifier()->setValue(QStringLiteral("en")); }
    void cleanup()
    {
        AppLocale::localeNotifier()->setValue(QStringLiteral("en"));
        // Undoes the store redirection that some tests make with resetForTesting(path).
        PreferencesStore::instance().resetForTesting();
    }

    void tableShape()
    {
        // The table is a list of (language code, text map) pairs, and the tests below index it by
        // position: English first, Arabic second.
        const LocalizedTable& table = AppLocale::_localizedValues();
        QCOMPARE(int(table.size()), 2);
        QCOMPARE(table[0].first, QStringLiteral("en"));
        QCOMPARE(table[1].first, QStringLiteral("ar"));
        QCOMPARE(table[0].second.keys(), kKeysInOrder);
        QCOMPARE(table[1].second.keys(), kKeysInOrder);
        QCOMPARE(kKeysInOrder.size(), 128);
        // Converting to a set drops repeats, so a size of 128 proves that no key appears twice.
        QCOMPARE(QSet<QString>(kKeysInOrder.begin(), kKeysInOrder.end()).size(), 128);

        // A key with only lowercase letters and underscores is an identifier, such as "due_date".
        // Anything else, such as "POS Terminal (F4)", is a caption that must be its own English
        // text.
        static const QRegularExpression identifier(QStringLiteral("^[a-z_]+$"));
        int identifiers = 0, captions = 0;
        for (const QString& key : kKeysInOrder) {
            const QString en = table[0].second.value(key);
            const QString ar = table[1].second.value(key);
            // Both languages need a non-empty text for every key; the key is passed as the failure
            // message.
            QVERIFY2(!en.isEmpty() && !ar.isEmpty(), qPrintable(key));
            if (identifier.match(key).hasMatch()) {
                ++identifiers;
                // For an identifier outside kSpelledOut, the English must equal wordsOf(key), as
                // "due_date" gives "Due Date".
                if (!kSpelledOut.contains(key))
                    QCOMPARE(en, wordsOf(key));
            } else {
                ++captions;
                QCOMPARE(en, key);
            }
        }
        // 84 identifiers plus 44 captions make 128, so every key falls into exactly one of the two
        // groups.
        QCOMPARE(identifiers, 84);
        QCOMPARE(captions, 44);
    }

    // Each row gives a key and the text expected in each language. The rows cover a caption and an
    // identifier that share a word but have different Arabic texts, language names that read the
    // same in both languages, and keys found in neither map. For those keys the input comes back
    // unchanged. Lookup is exact, so "LOGOUT" and " logout" are not matched to "logout", and an
    // empty key gives an empty text.
    void tr_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("logout") << "logout" << "Sign Out" << "تسجيل الخروج";
        QTest::newRow("caption Dashboard") << "Dashboard" << "Dashboard" << "لوحة القيادة";
        QTest::newRow("identifier dashboard") << "dashboard" << "Dashboard" << "لوحة القيادة والمؤشرات";
        QTest::newRow("arabic") << "arabic" << "العربية" << "العربية";
        QTest::newRow("english") << "english" << "English" << "English";
        QTest::newRow("app title") << "app_title" << "Kestrova Accounting" << "كيستروفا للمحاسبة السحابية";
        QTest::newRow("verification code") << "verification_code" << "8-Digit Verification Code"
                                           << "رمز التحقق (8 أرقام)";
        QTest::newRow("forgot password") << "forgot_password" << "Forgot Password?" << "نسيت كلمة المرور؟";
        QTest::newRow("pos identifier") << "pos_terminal" << "POS Terminal" << "نقطة البيع (POS)";
        QTest::newRow("pos caption") << "POS Terminal" << "POS Terminal" << "نقطة البيع (POS)";
        QTest::newRow("chart identifier") << "chart_of_accounts" << "Chart of Accounts" << "دليل الحسابات (شجرة الحسابات)";
        QTest::newRow("chart caption") << "Chart of Accounts" << "Chart of Accounts" << "شجرة الحسابات";
        QTest::newRow("branches") << "branches" << "Branches & Locations" << "الفروع والمواقع";
        QTest::newRow("tax amount") << "tax_amount" << "VAT Amount" << "مبلغ ضريبة القيمة المضافة";
        QTest::newRow("bilingual") << "bilingual_print" << "Bilingual (AR/EN)" << "طباعة ثنائية اللغة (عربي / إنجليزي)";
        QTest::newRow("consolidated") << "consolidated_branches" << "Consolidated (All Branches)"
                                      << "موحد (كافة الفروع والمستودعات)";
        QTest::newRow("shortcut caption") << "Suppliers (Shift+F6)" << "Suppliers (Shift+F6)" << "الموردون (Shift+F6)";
        QTest::newRow("last caption") << "Tax Configuration" << "Tax Configuration" << "إعدادات الضرائب";
        QTest::newRow("due date") << "due_date" << "Due Date" << "تاريخ الاستحقاق";
        QTest::newRow("in neither map") << "Coming Soon" << "Coming Soon" << "Coming Soon";
        QTest::newRow("case counts") << "LOGOUT" << "LOGOUT" << "LOGOUT";
        QTest::newRow("spaces count") << " logout" << " logout" << " logout";
        QTest::newRow("empty key") << "" << "" << "";
    }
    void tr()
    {
        QFETCH(QString, key);
        // The English check runs first because init left the notifier at "en". The second lookup
        // after the switch shows that tr reads the notifier's value on each call.
        QTEST(AppLocale::tr(key), "english");
        AppLocale::localeNotifier()->setValue(QStringLiteral("ar"));
        QTEST(AppLocale::tr(key), "arabic");
    }

    void trFallsBackToEnglishForALanguageWithoutTexts()
    {
        // Only "en" and "ar" are ever set through the service; a value without texts reads as English.
        AppLocale::localeNotifier()->setValue(QStringLiteral("fr"));
        // "fr" has no texts, so the English map answers. A key in neither map still comes back as
        // it is.
        QCOMPARE(AppLocale::tr(QStringLiteral("logout")), QStringLiteral("Sign Out"));
        QCOMPARE(AppLocale::tr(QStringLiteral("Coming Soon")), QStringLiteral("Coming Soon"));
    }

    // Each row gives the raw preferences file content and the language init must settle on. Only
    // an exact "ar" or "en" is accepted; upper case, a region suffix, a non-string value,
    // truncated JSON and a missing file all give "en".
    void initTable_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no file") << QByteArray() << "en";
        QTest::newRow("ar") << QByteArray(R"({"vellum.app_language":"ar"})") << "ar";
        QTest::newRow("en") << QByteArray(R"({"vellum.app_language":"en"})") << "en";
        QTest::newRow("fr") << QByteArray(R"({"vellum.app_language":"fr"})") << "en";
        QTest::newRow("upper case") << QByteArray(R"({"vellum.app_language":"AR"})") << "en";
        QTest::newRow("with country") << QByteArray(R"({"vellum.app_language":"ar_SA"})") << "en";
        QTest::newRow("not a text") << QByteArray(R"({"vellum.app_language":1})") << "en";
        QTest::newRow("not JSON") << QByteArray("{\"vellum.app_language\":") << "en";
    }
    void initTable()
    {
        QFETCH(QByteArray, file);
        TempPrefs prefs;
        // The "no file" row leaves the file unwritten instead of writing an empty one.
        if (!file.isEmpty())
            prefs.writeRaw(file);
        AppLocale::init();
        QTEST(AppLocale::currentLocale(), "expected");
        // isArabic must agree with currentLocale in every row, including the rows that fall back
        // to "en".
        QCOMPARE(AppLocale::isArabic(), AppLocale::currentLocale() == QStringLiteral("ar"));
    }

    // Codes that setLocale must refuse: a different case, another language, a region form, and the
    // empty string.
    void setLocaleRejectsOtherCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("upper case") << "AR";
        QTest::newRow("other language") << "fr";
        QTest::newRow("with country") << "ar-SA";
        QTest::newRow("empty") << "";
    }
    void setLocaleRejectsOtherCodes()
    {
        QFETCH(QString, code);
        TempPrefs prefs;
        QSignalSpy spy(AppLocale::localeNotifier(), &Notifier::changed);
        // A refused code must report that nothing was written, emit no changed signal, leave the
        // language at "en", and create no preferences file.
        QVERIFY(!TempPrefs::written(AppLocale::setLocale(code)));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(AppLocale::currentLocale(), QStringLiteral("en"));
        QVERIFY(!prefs.exists());
    }

    void setLocaleStoresAndSurvivesRestart()
    {
        TempPrefs prefs;
        QSignalSpy spy(AppLocale::localeNotifier(), &Notifier::changed);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        QCOMPARE(spy.count(), 1);
        // The signal's first argument carries the new code.
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ar"));
        QCOMPARE(storedLanguage(prefs), QByteArray("\"ar\""));

        // Setting the notifier directly bypasses setLocale, so the file still holds "ar". This
        // simulates a fresh start in English.
        AppLocale::localeNotifier()->setValue(QStringLiteral("en"));
        // Points the store at the same file again, so that init reads what setLocale wrote.
        PreferencesStore::instance().resetForTesting(prefs.path());
        AppLocale::init();
        QCOMPARE(AppLocale::currentLocale(), QStringLiteral("ar"));
        // The Arabic text for "login" confirms that tr follows the language restored by init.
        QCOMPARE(AppLocale::tr(QStringLiteral("login")), QStringLiteral("تسجيل الدخول"));
    }

    void toggleLanguage()
    {
        TempPrefs prefs;
        // init left "en", so the first toggle gives "ar" and the second gives "en" again. Each
        // toggle stores its new value.
        AppLocale::toggleLanguage();
        QCOMPARE(AppLocale::currentLocale(), QStringLiteral("ar"));
        QCOMPARE(storedLanguage(prefs), QByteArray("\"ar\""));
        AppLocale::toggleLanguage();
        QCOMPARE(AppLocale::currentLocale(), QStringLiteral("en"));
        QCOMPARE(storedLanguage(prefs), QByteArray("\"en\""));
    }

    void failedWriteKeepsLanguageForTheRun()
    {
        TempPrefs prefs;
        // A regular file is created where the store expects a directory, so the preferences path
        // under it cannot be written.
        const QString blocker = prefs.dir() + QStringLiteral("/blocker");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        PreferencesStore::instance().resetForTesting(blocker + QStringLiteral("/prefs.json"));
        // The write fails, yet the language still switches for the running program and tr answers
        // in Arabic.
        QVERIFY(!TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        QCOMPARE(AppLocale::currentLocale(), QStringLiteral("ar"));
        QCOMPARE(AppLocale::tr(QStringLiteral("logout")), QStringLiteral("تسجيل الخروج"));
    }
};

// The test-main macro runs this class's slots. The moc include provides the meta-object code for a
// Q_OBJECT class defined in a .cpp file.
KESTROVA_TEST_MAIN(TestAppLocale)
#include "tst_app_locale.moc"

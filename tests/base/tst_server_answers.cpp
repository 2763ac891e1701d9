// The server's answers as a screen shows them: in English exactly as sent; in Arabic the fixed
// words translated with every part the server named (numbers, codes, members, names) kept and set
// apart in its direction, the server's kinds of voucher and labels worded in Arabic, and any other
// text (one the server does not send, or one that only begins like one of its answers) as sent.
// Then real refusals of kestrova_server, read through ApiClient::replyError and through the
// currencies screen and the log-time dialog.
#include "transient_fixture.h"
#include "test_main.h"
#include "loopback_demo_server.h"

#include <QTest>
#include "temp_prefs.h"

#include "kestrova_server.h"
#include "screens/settings/currencies_screen.h"
#include "screens/timesheets/log_time_dialog.h"
#include "services/api_client.h"
#include "services/server_answers.h"
#include "locale/app_locale.h"
#include "widgets/transient_messages.h"

#include <QFutureWatcher>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Expected parts are built with the same AppLocale helpers for "ar", so exact direction marks are
// compared without being spelled out here. Numbers, codes, members and sizes go through ltr.
QString ltr(const QString& text) { return AppLocale::leftToRight(text, QStringLiteral("ar")); }
// Names (counters, branches, items) go through iso rather than ltr, as the rows below show.
QString iso(const QString& text) { return AppLocale::isolated(text, QStringLiteral("ar")); }
// Looks up the English text in the "ServerAnswerPatterns" context of whichever translation is
// loaded, so it yields Arabic only while a Language guard for "ar" is alive.
QString pattern(const char* english) { return QCoreApplication::translate("ServerAnswerPatterns", english); }

// Only the basic Arabic block U+0600 to U+06FF is checked, and one character in it is enough. The
// Arabic-Indic digit ١ falls inside this range.
bool hasArabic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

// Switches the screen's language for the lifetime of the guard.
class Language {
public:
    // If the write fails, QVERIFY records the failure and returns from the constructor early; the
    // test function carries on and is reported as failed.
    explicit Language(const char* code) { QVERIFY(TempPrefs::written(AppLocale::setLocale(QLatin1String(code)))); }
    // Going back to English in the destructor means a test left early by a failed QCOMPARE still
    // hands English to the next row.
    ~Language() { TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))); }

private:
    // As a member, m_prefs is constructed before the constructor body calls setLocale and
    // destroyed only after the destructor body has reset it.
    TempPrefs m_prefs;
};

} // namespace

// One loopback server is shared by all test functions. It is started and signed into once in
// initTestCase and stopped in cleanupTestCase.
class TestServerAnswers : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    // Holds the signed-in user's record from the sign-in reply. It supplies the workspace's dataid
    // and is handed to the screens.
    Json demo_;

    // If the future has already finished, its result is returned without waiting. Otherwise it
    // waits up to 30 seconds, and on a timeout returns a null Json, which ok rejects.
    static Json await(QFuture<Json> future)
    {
        QFutureWatcher<Json> watcher;
        QSignalSpy spy(&watcher, &QFutureWatcher<Json>::finished);
        watcher.setFuture(future);
        if (!future.isFinished() && !spy.wait(30000))
            return Json();
        return future.result();
    }
    // is_object is checked first, so an array, or the null from a timed-out await, counts as not
    // ok before any member is read.
    static bool ok(const Json& reply) { return reply.is_object() && reply.value("success", false) == true; }
    // The body is taken by value, and any dataid it holds is overwritten with the demo user's.
    Json withWorkspace(Json body) const
    {
        body["dataid"] = demo_["dataid"];
        return body;
    }

private slots:
    void initTestCase()
    {
        // An empty error string means the server started; anything else is shown as the failure
        // message.
        const std::string error = srv_.start("answers.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        const Json reply = srv_.signIn();
        // The sign-in reply is dumped into the failure message, so a refused sign-in shows why.
        QVERIFY2(ok(reply), reply.dump().c_str());
        demo_ = reply["user"];
    }
    void cleanupTestCase()
    {
        ApiClient::setBaseUrl(QString());
        srv_.server().stop();
    }

    // `parts`: what the Arabic must hold, as it must appear; with them and the members the
    // answer names in its fixed words ("total_amount") taken out, no Latin word of the English is
    // left. With `translated` false the text stays as sent.
    void shownInTheScreensLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QStringList>("parts");

        // Rows with translated true must come out with Arabic letters and every listed part, and
        // no Latin word may remain once the parts and quoted members are taken out.
        QTest::newRow("fixed") << "The voucher number is required." << true << QStringList();
        QTest::newRow("fixed, a transfer") << "The source and destination branches must differ." << true << QStringList();
        QTest::newRow("a line and a member") << R"(Stock line 2: "qty" must be a number.)" << true
                                            << QStringList{ltr("2"), ltr(R"("qty")")};
        QTest::newRow("a journal line's amount")
            << R"(A journal line's "debit" must be a finite amount in whole cents of at most 1,000,000,000,000.)" << true
            << QStringList{ltr(R"("debit")")};
        QTest::newRow("unbalanced") << "Debits (100.00) and credits (50.00) do not balance." << true
                                    << QStringList{ltr("100.00"), ltr("50.00")};
        QTest::newRow("a total against the lines")
            << R"("total_amount" (120.50) does not agree with the lines, which add up to 100.00.)" << true
            << QStringList{ltr("120.50"), ltr("100.00")};
        QTest::newRow("stock changed, negative") << "Stock changed since you opened this item (now -3.5)" << true
                                                 << QStringList{ltr("-3.5")};
        QTest::newRow("stock changed, exponent") << "Stock changed since you opened this item (now 1e+15)" << true
                                                 << QStringList{ltr("1e+15")};
        QTest::newRow("a voucher number and its kind")
            << "Voucher number INV-0042 is already used by another Sales Invoice of this workspace." << true
            << QStringList{ltr("INV-0042"), QStringLiteral("فاتورة مبيعات")};
        QTest::newRow("a counter sale's number")
            << "Voucher number POS 7 is already used by another POS Sales of this workspace." << true
            << QStringList{ltr("POS 7"), QStringLiteral("مبيعات نقطة البيع")};
        QTest::newRow("an invoice's number") << "Voucher number 12 is already used by another invoice of this workspace."
                                             << true << QStringList{ltr("12")};
        QTest::newRow("not of this kind") << "Voucher 31 is not a Receipt Voucher." << true
                                          << QStringList{ltr("31"), QStringLiteral("سند قبض")};
        // The counter's name is already Arabic. It is isolated with iso like any other name, not
        // forced left to right.
        QTest::newRow("an Arabic counter") << QString::fromUtf8("There is no open shift at counter \"الكاونتر ١\" to close.")
                                           << true << QStringList{iso(QString::fromUtf8("الكاونتر ١"))};
        QTest::newRow("another counter's shift")
            << R"(Shift 12 is open at counter "Front", not at "Back". A counter closes only its own shift.)" << true
            << QStringList{ltr("12"), iso("Front"), iso("Back")};
        // Names that look like %3 and B%1 must appear literally, so substituting parts into the
        // translated pattern must not expand placeholders a second time.
        QTest::newRow("a name that reads like a placeholder")
            << R"(Shift 3 is open at counter "%3", not at "B%1". A counter closes only its own shift.)" << true
            << QStringList{ltr("3"), iso("%3"), iso("B%1")};
        QTest::newRow("a label") << "The cost price must be a number." << true << QStringList{QStringLiteral("سعر التكلفة")};
        QTest::newRow("a transfer line's rate") << "A line's rate is out of range." << true
                                                << QStringList{QStringLiteral("سعر السطر")};
        QTest::newRow("a label and a length") << "The currency name is too long (at most 200 characters)." << true
                                              << QStringList{QStringLiteral("اسم العملة"), ltr("200")};
        QTest::newRow("a direction control")
            << R"("name" must not contain the text direction control U+202E (embedding, override and isolate controls are not allowed in names).)"
            << true << QStringList{ltr(R"("name")"), ltr("U+202E")};
        QTest::newRow("a classification level") << R"(A category needs an integer "department_id".)" << true
                                                << QStringList{QStringLiteral("الفئة"), ltr(R"("department_id")")};
        QTest::newRow("a deactivated branch's code")
            << R"(Branch code "BR-2" is already used by the deactivated branch "Sharjah Outlet".)" << true
            << QStringList{ltr("BR-2"), iso("Sharjah Outlet")};
        // The barcode is a code and is set left to right, while the item's name is isolated as a
        // name.
        QTest::newRow("an item code held as a barcode") << "The item code 6291041500213 is already a barcode of Rose Water 250ml."
                                                       << true << QStringList{ltr("6291041500213"), iso("Rose Water 250ml")};
        QTest::newRow("two currencies") << "Against EUR the rate of JPY would be out of range." << true
                                        << QStringList{ltr("EUR"), ltr("JPY")};
        QTest::newRow("an unknown denomination")
            << R"("denom_breakdown" holds an unknown denomination "d7" for AED.)" << true
            << QStringList{ltr("d7"), ltr("AED")};
        QTest::newRow("a size") << "The request body is larger than 8 MB." << true << QStringList{ltr("8 MB")};
        QTest::newRow("an endpoint") << "Unknown endpoint /api/nothing." << true << QStringList{ltr("/api/nothing")};

        // From here on the rows must stay exactly as sent: text the server does not send, a
        // changed case, extra text after a whole answer, or a part that does not fit its slot
        // ("two", "twelve", nothing at all).
        QTest::newRow("unknown") << "The shelf is empty." << false << QStringList();
        QTest::newRow("empty") << "" << false << QStringList();
        QTest::newRow("other case") << "the voucher number is required." << false << QStringList();
        QTest::newRow("more after a fixed answer") << "The voucher number is required. Really." << false << QStringList();
        QTest::newRow("a line with an unknown reason") << "Stock line 2: the shelf is empty." << false << QStringList();
        QTest::newRow("a line that is no number") << R"(Stock line two: "qty" is required.)" << false << QStringList();
        QTest::newRow("an unknown kind of voucher")
            << "Voucher number 7 is already used by another Delivery Note of this workspace." << false << QStringList();
        QTest::newRow("an unknown label") << "The colour must be a number." << false << QStringList();
        QTest::newRow("a shift that is no number") << "Shift twelve is already closed." << false << QStringList();
        QTest::newRow("nothing where a part goes") << "Unknown endpoint ." << false << QStringList();
        QTest::newRow("more after a patterned answer") << "Stock changed since you opened this item (now 5) twice"
                                                       << false << QStringList();
        QTest::newRow("only the opening") << "Debits (100.00) and credits" << false << QStringList();
    }
    // The same text is checked in English before and after the Arabic guard, so a language left
    // on, or a cached Arabic result, shows up as a mismatch.
    void shownInTheScreensLanguage()
    {
        QFETCH(QString, text);
        QFETCH(bool, translated);
        QFETCH(QStringList, parts);
        QCOMPARE(ServerAnswers::shown(text), text);
        QString arabic;
        {
            Language ar("ar");
            arabic = ServerAnswers::shown(text);
            // ApiClient::errorText must word a text exactly as ServerAnswers::shown does.
            QCOMPARE(ApiClient::errorText(text), arabic);
        }
        QCOMPARE(ServerAnswers::shown(text), text);
        if (!translated) {
            QCOMPARE(arabic, text);
            return;
        }
        QVERIFY2(hasArabic(arabic), qPrintable(arabic));
        // QString::remove takes out every occurrence of each part. Then quoted lower-case members
        // such as "total_amount" are removed, and any remaining run of two or more Latin letters
        // fails the row. A lone letter passes.
        QString rest = arabic;
        for (const QString& part : parts) {
            QVERIFY2(rest.contains(part), qPrintable(arabic + QStringLiteral(" lacks ") + part));
            rest.remove(part);
        }
        static const QRegularExpression fixedMember(QStringLiteral(R"("[a-z_]+")"));
        static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
        QVERIFY2(!rest.remove(fixedMember).contains(latinWord), qPrintable(arabic));
    }

    // Refusals of our own server, read as the screens read them.
    void realRefusals_data()
    {
        // The Arabic guard lives through this data function, so the pattern() calls in the
        // expected column resolve to Arabic when each row is built.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("arabic");
        Language ar("ar");
        // The row expects the demo workspace to refuse USD as already registered.
        QTest::newRow("a taken currency code")
            << "/api/currencies" << QByteArray(R"({"code":"USD","name":"Dollar","symbol":"$","exchange_rate":3.6725,"is_base":0})")
            << pattern("The currency code %1 is already registered.").arg(ltr("USD"));
        QTest::newRow("an unbalanced journal")
            << "/api/vouchers/create"
            << QByteArray(R"({"voucher_type_id":2,"voucher_no":"JV-ANS-1","voucher_date":"2026-12-01","total_amount":100,
                             "details":[{"ledger_id":1,"debit":100},{"ledger_id":2,"credit":50}]})")
            << pattern("Debits (%1) and credits (%2) do not balance.").arg(ltr("100.00"), ltr("50.00"));
        // The inner answer is translated and its parts set apart, and then the whole inner answer
        // is isolated inside the "Stock line" pattern.
        QTest::newRow("a stock line's quantity")
            << "/api/invoices/create"
            << QByteArray(R"({"voucher_type_id":5,"voucher_no":"INV-ANS-1","voucher_date":"2026-12-01","total_amount":105,
                             "details":[{"ledger_id":1,"debit":105},{"ledger_id":2,"credit":105}],
                             "items":[{"item_id":1,"qty":"two"}]})")
            << pattern("Stock line %1: %2").arg(ltr("1"), iso(pattern("%1 must be a number.").arg(ltr(R"("qty")"))));
        // Counter 9 is expected to have no open shift, so the closing is refused; the counter's
        // name is isolated in the answer.
        QTest::newRow("a closing without a shift")
            << "/api/counter-closings/save"
            << QByteArray(R"({"cashier_name":"Mariam","counter_name":"Counter 9","branch_id":"all","opening_cash":0,
                             "total_cash_sales":0,"total_card_sales":0,"total_credit_sales":0,"total_returns":0,
                             "expected_cash":0,"actual_cash":0,"variance":0})")
            << pattern("There is no open shift at counter \"%1\" to close.").arg(iso("Counter 9"));
    }
    // Posts to the real server and expects a refusal that carries an error. In English, replyError
    // must return the server's own text; under Arabic, it must return the expected translation.
    void realRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, json);
        QFETCH(QString, arabic);
        // The optional is dereferenced without a check, so every row's JSON must parse.
        const Json reply = await(ApiClient::post(path, withWorkspace(*JsonUtil::parse(json))));
        QVERIFY2(!ok(reply) && JsonUtil::has(reply, "error"), reply.dump().c_str());
        const QString sent = JsonUtil::text(reply, "error");
        QCOMPARE(ApiClient::replyError(reply, QStringLiteral("Failed.")), sent);
        Language ar("ar");
        QVERIFY2(hasArabic(arabic), qPrintable(arabic));
        QCOMPARE(ApiClient::replyError(reply, QStringLiteral("Failed.")), arabic);
    }

    // A reply without an error text gets the screen's own words; one with the client's own
    // failure text gets that text worded.
    void replyErrorFallback_data()
    {
        // With fallback true, replyError must return the screen's own text in both languages: no
        // error member, a null one, a blank one, or no object at all. Otherwise the error is
        // worded, in Arabic under the Arabic guard.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fallback");
        QTest::newRow("no error") << QByteArray(R"({"success":false})") << true;
        QTest::newRow("null error") << QByteArray(R"({"success":false,"error":null})") << true;
        QTest::newRow("blank error") << QByteArray(R"({"success":false,"error":"  "})") << true;
        QTest::newRow("no object") << QByteArray(R"([1,2])") << true;
        // The client's own timeout text is worded, so under Arabic it must contain Arabic letters
        // and differ from the screen's own text.
        QTest::newRow("the client's own") << QByteArray(R"({"success":false,"error":"Operation timed out"})") << false;
    }
    void replyErrorFallback()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fallback);
        const Json reply = *JsonUtil::parse(json);
        const QString own = QStringLiteral("Saving failed.");
        QCOMPARE(ApiClient::replyError(reply, own), fallback ? own : QStringLiteral("Operation timed out"));
        Language ar("ar");
        const QString arabic = ApiClient::replyError(reply, own);
        QCOMPARE(arabic == own, fallback);
        QCOMPARE(hasArabic(arabic), !fallback);
    }

    // End to end: the currencies screen of an Arabic user shows our server's refusal in Arabic.
    void currenciesScreenShowsTheRefusalInArabic()
    {
        Language ar("ar");
        // The message history is cleared, so the only entry left afterwards comes from this save.
        TestSupport::freshTransientMessages();
        int refreshed = 0;
        // The refresh callback counts its calls, and a refused save must not trigger it.
        CurrenciesScreen screen(demo_, Workspace{.currencies = makeSharedRecords<Currency>()}, [&refreshed] { ++refreshed; });
        screen.resize(1000, 700);
        screen.show();
        CurrencyDraft draft;
        draft.code = QStringLiteral("USD");
        draft.name = QStringLiteral("US Dollar");
        draft.rateText = QStringLiteral("3.6725");
        // USD is the code the realRefusals row expects the server to refuse as already registered.
        screen._saveCurrency(draft);
        QTRY_VERIFY(!screen.isLoading());
        // Zero refreshes confirms the refusal did not reload the list.
        QCOMPARE(refreshed, 0);
        QCOMPARE(TransientMessages::instance().history(),
                 QStringList{pattern("The currency code %1 is already registered.").arg(ltr("USD"))});
        // Cleared again so later tests start with an empty history.
        TestSupport::freshTransientMessages();
    }
    // The log-time dialog shows our server's refusal of a name with a direction control in
    // Arabic, the member and the control's code set apart; in English as the server sent it.
    void logTimeDialogShowsTheRefusalInTheScreensLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }
    void logTimeDialogShowsTheRefusalInTheScreensLanguage()
    {
        QFETCH(QString, language);
        // The guard takes a C string, so the row's language code is converted through Latin-1 for
        // the lifetime of the test.
        Language screen(language.toLatin1().constData());
        LogTimeDialog dialog(demo_, [] {});
        dialog.show();
        // The project name contains U+202E, the direction control that the expected refusal names.
        dialog.projectField()->setText(QStringLiteral(u"Audit \u202E2026"));
        dialog.customerField()->setText(QStringLiteral("Gulf Traders"));
        dialog.taskField()->setText(QStringLiteral("VAT return"));
        dialog.employeeField()->setText(QStringLiteral("Mariam"));
        dialog.durationField()->setText(QStringLiteral("90"));
        dialog._save();
        QTRY_VERIFY(!dialog.isSaving());
        const char* refusal = "%1 must not contain the text direction control %2 (embedding, override and isolate "
                              "controls are not allowed in names).";
        // In Arabic, the refusal is the translated pattern with the member and the code each set
        // left to right. In English, it is the same text with plain arguments.
        QCOMPARE(dialog.errorText(), language == QLatin1String("ar")
                                         ? pattern(refusal).arg(ltr(R"("project_name")"), ltr("U+202E"))
                                         : QString::fromLatin1(refusal).arg(R"("project_name")", "U+202E"));
        QCOMPARE(hasArabic(dialog.errorText()), language == QLatin1String("ar"));
    }
};

KESTROVA_TEST_MAIN(TestServerAnswers)
#include "tst_server_answers.moc"

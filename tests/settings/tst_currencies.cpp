// Currencies: the dialog's rate rule and the posted body, the base tick, the list rows, and the
// screen's save against a loopback server (success reloads, a refusal shows its error, a bad rate
// sends nothing), and the same screen shown again over a newer workspace.
#include "transient_fixture.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>
#include "test_server.h"

#include "screens/settings/currencies_screen.h"
#include "services/api_client.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {
// Base path the ApiClient is pointed at in init; kSave is the path every currency save is posted
// to, and requestCount(kSave) is how the tests prove that nothing was sent.
const QByteArray kBase = "/kestrova_backend/index.php";
const QByteArray kSave = kBase + "/api/currencies";

// Builds a currency row as the list reads it. A null symbol leaves the "symbol" key out entirely,
// while an empty string is kept. Rate and isBase are Json so rows can carry numbers, text or
// booleans; for example, is_base "1" as text is used to show that it does not make a base.
Json record(Json id, const char* code, const char* name, Json symbol, Json rate, Json isBase)
{
    Json r = Json::object();
    r["id"] = std::move(id);
    r["code"] = code;
    r["name"] = name;
    if (!symbol.is_null())
        r["symbol"] = std::move(symbol);
    r["exchange_rate"] = std::move(rate);
    r["is_base"] = std::move(isBase);
    return r;
}

// Replaces a field's text with key events: select all, delete, then type each character, so the
// field changes as it would for a user and not through setText.
void type(QLineEdit* e, const QString& text)
{
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}
} // namespace

class TestCurrencies : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    // Counts calls of the screen's reload callback; init sets it to 0, and a successful save is
    // expected to raise it to exactly 1, while a refusal leaves it at 0.
    int refreshed = 0;

    // Opens a screen over a workspace whose base currency is AED; `vouchers` become the
    // workspace's posted documents, which baseLockedOncePosted uses to lock the base. The screen
    // is shown and sized so that visibility checks on its children hold.
    std::unique_ptr<CurrenciesScreen> openScreen(JsonList list, JsonList vouchers = {})
    {
        const Workspace workspace{.vouchers = makeSharedRecords(Voucher::decodeList(vouchers)),
                                  .currencies = makeSharedRecords(Currency::decodeList(list)),
                                  .baseCurrency = "AED"};
        auto s = std::make_unique<CurrenciesScreen>(Json{{"dataid", "T-1"}}, workspace, [this] { ++refreshed; });
        s->resize(1000, 700);
        s->show();
        return s;
    }

private slots:
    // Each test gets its own loopback server, with the save answered by default as a success with
    // id 7; tests that expect a refusal replace that reply with on(). Transient messages are
    // emptied so each test compares only its own history.
    void init()
    {
        server = std::make_unique<TestServer>();
        QVERIFY(server->isListening());
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("POST", kSave, Reply(200, Json{{"success", true}, {"id", 7}}));
        refreshed = 0;
        TestSupport::freshTransientMessages();
    }
    void cleanup()
    {
        // Unset the client's base URL before the server goes, so no later request is aimed at this
        // test's server.
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    // Only an empty field means 1.0; a typo or a rate not above zero is refused.
    void rateParsing_data()
    {
        // `rate` is only compared when `accepted`; refused rows carry 0.0, which is never read.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("rate");
        QTest::newRow("plain") << "3.6725" << true << 3.6725;
        QTest::newRow("blanks around") << "  4.02 " << true << 4.02;
        QTest::newRow("whole") << "9" << true << 9.0;
        // Empty and blank text both mean 1.0, but "3,67" below is refused: a comma is not read as
        // a decimal point.
        QTest::newRow("empty") << "" << true << 1.0;
        QTest::newRow("blank") << "   " << true << 1.0;
        QTest::newRow("comma decimal") << "3,67" << false << 0.0;
        QTest::newRow("zero") << "0" << false << 0.0;
        QTest::newRow("negative") << "-1.5" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
        QTest::newRow("infinite") << "inf" << false << 0.0;
    }
    void rateParsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, rate);
        // The same text is judged twice, by parseRate and by check on a draft whose code and name
        // are filled, so the rate alone decides whether check reports no problem.
        const auto parsed = CurrencyRules::parseRate(text);
        QCOMPARE(parsed.has_value(), accepted);
        if (accepted)
            QCOMPARE(*parsed, rate);
        CurrencyDraft d;
        d.code = "USD";
        d.name = "US Dollar";
        d.rateText = text;
        QCOMPARE(CurrencyRules::check(d) == CurrencyRules::DraftProblem::None, accepted);
    }

    // The body in its order: trimmed texts, an upper-case code, the rate as a number, flags 1/0.
    void requestGolden_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("base");
        QTest::addColumn<QByteArray>("golden");
        // " usd " becomes "USD", "  US Dollar " and " $ " are trimmed, 3.6725 goes as a number, an
        // unticked base as 0, and a new draft's id as null.
        QTest::newRow("new, lower case with blanks")
            << " usd " << "3.6725" << false
            << QByteArray(R"({"dataid":"T-1","id":null,"code":"USD","name":"US Dollar","symbol":"$","exchange_rate":3.6725,"is_base":0})");
        // An empty rate is sent as the number 1.0, not left out.
        QTest::newRow("empty rate")
            << "eur" << "" << false
            << QByteArray(R"({"dataid":"T-1","id":null,"code":"EUR","name":"US Dollar","symbol":"$","exchange_rate":1.0,"is_base":0})");
        QTest::newRow("base")
            << "AED" << "1.0" << true
            << QByteArray(R"({"dataid":"T-1","id":null,"code":"AED","name":"US Dollar","symbol":"$","exchange_rate":1.0,"is_base":1})");
    }
    void requestGolden()
    {
        QFETCH(QString, code);
        QFETCH(QString, rate);
        QFETCH(bool, base);
        QFETCH(QByteArray, golden);
        CurrencyDraft d;
        d.code = code;
        d.name = "  US Dollar ";
        d.symbol = " $ ";
        d.rateText = rate;
        d.isBase = base;
        // The dumped bytes are compared whole, so the key order dataid, id, code, name, symbol,
        // exchange_rate, is_base is part of what is checked.
        QCOMPARE(JsonUtil::dump(CurrencyRules::buildRequest(Json{{"dataid", "T-1"}}, d)), golden);
    }

    // An edit starts from the record and sends its id back as it was read.
    void editKeepsId_data()
    {
        QTest::addColumn<QByteArray>("recordJson");
        QTest::addColumn<QString>("rateField");
        QTest::addColumn<bool>("base");
        QTest::addColumn<QByteArray>("idJson");
        // An integer id comes back as the number 4; the text id "c-9" below comes back as the same
        // string, not turned into a number.
        QTest::newRow("integer id") << QByteArray(R"({"id":4,"code":"GBP","name":"Pound","symbol":"£","exchange_rate":4.65,"is_base":0})")
                                    << "4.65" << false << QByteArray("4");
        // A whole stored rate of 9 starts the dialog field as "9.0".
        QTest::newRow("text id, whole rate") << QByteArray(R"({"id":"c-9","code":"OMR","name":"Rial","exchange_rate":9,"is_base":0})")
                                             << "9.0" << false << QByteArray(R"("c-9")");
        // With no rate stored the field starts at "1.0"; is_base 1 as a number reads as base.
        QTest::newRow("no rate") << QByteArray(R"({"id":2,"code":"X","name":"Y","is_base":1})") << "1.0" << true << QByteArray("2");
        // In these rows only the number 1 reads as base: is_base "1" as text and true as a boolean
        // both read as not base.
        QTest::newRow("base given as text") << QByteArray(R"({"id":3,"code":"X","name":"Y","exchange_rate":1.0,"is_base":"1"})")
                                            << "1.0" << false << QByteArray("3");
        QTest::newRow("base given as boolean") << QByteArray(R"({"id":3,"code":"X","name":"Y","exchange_rate":2.5,"is_base":true})")
                                               << "2.5" << false << QByteArray("3");
    }
    void editKeepsId()
    {
        QFETCH(QByteArray, recordJson);
        QFETCH(QString, rateField);
        QFETCH(bool, base);
        QFETCH(QByteArray, idJson);
        const Currency r = Currency::fromJson(*JsonUtil::parse(recordJson));
        const CurrencyDraft d = CurrencyDraft::forRecord(&r);
        QCOMPARE(d.rateText, rateField);
        QCOMPARE(d.isBase, base);
        QCOMPARE(r.isBase, base);
        // Only the id is taken from the built request; an empty context object is enough for that.
        QCOMPARE(JsonUtil::dump(CurrencyRules::buildRequest(Json::object(), d)["id"]), idJson);
    }

    // One stored rate, three readings: the number the rates use, the text the list shows, and the
    // text the edit dialog starts with.
    void rateReadings_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("field");
        QTest::newRow("real") << QByteArray(R"({"exchange_rate":3.6725})") << 3.6725 << "3.6725" << "3.6725";
        QTest::newRow("whole real") << QByteArray(R"({"exchange_rate":1.0})") << 1.0 << "1.0" << "1.0";
        // An integer 9 is listed as it was stored, "9", but the edit field shows "9.0".
        QTest::newRow("integer") << QByteArray(R"({"exchange_rate":9})") << 9.0 << "9" << "9.0";
        QTest::newRow("numeric text") << QByteArray(R"({"exchange_rate":"4.02"})") << 4.02 << "4.02" << "4.02";
        // Text that is not a number falls back to a rate of 1.0, while both texts show the stored
        // text unchanged.
        QTest::newRow("text, no number") << QByteArray(R"({"exchange_rate":"abc"})") << 1.0 << "abc" << "abc";
        QTest::newRow("boolean") << QByteArray(R"({"exchange_rate":true})") << 1.0 << "true" << "true";
        // Null is listed as "null" but the field starts at "1.0"; an absent key and a row that is
        // not an object read the same way.
        QTest::newRow("null") << QByteArray(R"({"exchange_rate":null})") << 1.0 << "null" << "1.0";
        QTest::newRow("absent") << QByteArray("{}") << 1.0 << "null" << "1.0";
        QTest::newRow("row not an object") << QByteArray("[4]") << 1.0 << "null" << "1.0";
    }
    void rateReadings()
    {
        QFETCH(QByteArray, row);
        QFETCH(double, rate);
        const Currency c = Currency::fromJson(*JsonUtil::parse(row));
        QCOMPARE(c.exchangeRate, rate);
        // QTEST compares against the named column of the current data row.
        QTEST(c.rateText, "listed");
        QTEST(c.rateFieldText, "field");
    }

    void emptyListAndRows()
    {
        auto empty = openScreen({});
        auto* stack = empty->findChild<QStackedWidget*>("currenciesBody");
        // Page 1 of the body stack is the empty page; page 2 is the list and page 0 the loading
        // page, as saveThroughScreen shows.
        QCOMPARE(stack->currentIndex(), 1);
        QCOMPARE(empty->findChild<QLabel*>("emptyText")->text(), QStringLiteral("No currencies registered yet."));
        QVERIFY(empty->findChild<QPushButton*>("emptyAddCurrencyButton")->isVisible());

        // AED is base through the number 1, USD has no symbol key, and EUR has an empty symbol and
        // is_base as the text "1".
        auto screen = openScreen({record(1, "AED", "UAE Dirham", "AED", 1.0, 1), record(2, "USD", "US Dollar", Json(), 3.6725, 0),
                                  record(3, "EUR", "Euro", "", 4.02, "1")});
        QCOMPARE(screen->findChild<QStackedWidget*>("currenciesBody")->currentIndex(), 2);
        const QList<QLabel*> circles = screen->findChildren<QLabel*>("currencyCircle");
        QCOMPARE(circles.size(), 3);
        QCOMPARE(circles[0]->text(), QStringLiteral("AED"));
        QCOMPARE(circles[1]->text(), QStringLiteral("USD")); // no symbol: the code
        QCOMPARE(circles[2]->text(), QString());              // an empty symbol stays empty
        QCOMPARE(screen->findChildren<QLabel*>("baseChip").size(), 1); // "1" as text is not base
        const QList<QLabel*> subtitles = screen->findChildren<QLabel*>("currencySubtitle");
        QCOMPARE(subtitles[1]->text(), QStringLiteral("Exchange Rate: 3.6725 (Relative to Base)"));
        QCOMPARE(subtitles[0]->text(), QStringLiteral("Exchange Rate: 1.0 (Relative to Base)"));
        const QList<QLabel*> titles = screen->findChildren<QLabel*>("currencyTitle");
        QCOMPARE(titles[1]->text(), QStringLiteral("USD - US Dollar"));
    }

    // The shell shows the view again over a newer workspace: the same screen lists the new currencies.
    void reShownOverANewWorkspace()
    {
        ViewSlot slot;
        slot.resize(1000, 700);
        slot.setVisible(true); // ViewSlot::show shows a screen in it
        const Workspace first{.currencies = makeSharedRecords(Currency::decodeList({record(1, "AED", "UAE Dirham", "AED", 1.0, 1)}))};
        // show returns the screen it placed in the slot.
        auto* screen = slot.show<CurrenciesScreen>(Json{{"dataid", "T-1"}}, first, CurrenciesScreen::Callback([] {}));
        QCOMPARE(screen->currencies()->size(), size_t(1));
        const Workspace second{.currencies = makeSharedRecords(Currency::decodeList(
                                   {record(1, "AED", "UAE Dirham", "AED", 1.0, 1), record(2, "USD", "US Dollar", "$", 3.6725, 0)}))};
        // Showing the same screen type again returns the same object, and the screen then holds
        // the second workspace's shared list itself, as the pointer comparison checks.
        QCOMPARE(slot.show<CurrenciesScreen>(Json{{"dataid", "T-1"}}, second, CurrenciesScreen::Callback([] {})), screen);
        QCOMPARE(screen->currencies(), second.currencies);
        // Waited for with QTRY, so the rows need not be rebuilt within the show call.
        QTRY_COMPARE(screen->findChildren<QLabel*>("currencyTitle").size(), 2);
        QCOMPARE(screen->findChildren<QLabel*>("currencyTitle")[1]->text(), QStringLiteral("USD - US Dollar"));
    }

    void baseTick()
    {
        const Currency gbp = Currency::fromJson(record(4, "GBP", "Pound", "£", 3.67, 0));
        // WA_DeleteOnClose deletes the dialog when closed; the QPointer then reads null rather
        // than dangling.
        QPointer<CurrencyDialog> d = new CurrencyDialog(&gbp, {});
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Currency GBP"));
        auto* rate = d->findChild<QLineEdit*>("currencyRateField");
        auto* box = d->findChild<QCheckBox*>("currencyBaseBox");
        QCOMPARE(rate->text(), QStringLiteral("3.67"));
        box->click();
        // Ticking base resets the rate to "1.0"; unticking afterwards keeps whatever rate was
        // typed, here 2.5.
        QCOMPARE(rate->text(), QStringLiteral("1.0"));
        type(rate, "2.5");
        box->click(); // unticking leaves the rate alone
        QCOMPARE(rate->text(), QStringLiteral("2.5"));
        QVERIFY(!d->draft().isBase);
        box->click();
        // Ticked again, the rate is back to 1.0; the id 4 is kept from the record and dataid is
        // empty because the context object is empty.
        QCOMPARE(JsonUtil::dump(CurrencyRules::buildRequest(Json::object(), d->draft())),
                 QByteArray(R"({"dataid":"","id":4,"code":"GBP","name":"Pound","symbol":"£","exchange_rate":1.0,"is_base":1})"));
        d->close();
    }

    // A new currency typed into the dialog reaches the server once; a success reloads the shell.
    void saveThroughScreen()
    {
        auto screen = openScreen({record(1, "AED", "UAE Dirham", "AED", 1.0, 1)});
        QPointer<CurrencyDialog> d = screen->_showCurrencyDialog();
        QCOMPARE(d->windowTitle(), QStringLiteral("Add New Currency"));
        type(d->findChild<QLineEdit*>("currencyCodeField"), " usd ");
        type(d->findChild<QLineEdit*>("currencyNameField"), "US Dollar");
        type(d->findChild<QLineEdit*>("currencySymbolField"), "$");
        type(d->findChild<QLineEdit*>("currencyRateField"), "3.6725");
        d->findChild<QPushButton*>("currencySaveButton")->click();
        // A good draft closes and deletes the dialog; while the save is under way the screen shows
        // its loading page, index 0.
        QTRY_VERIFY(d.isNull());
        QVERIFY(screen->isLoading());
        QCOMPARE(screen->findChild<QStackedWidget*>("currenciesBody")->currentIndex(), 0);
        QVERIFY(server->waitForRequests(1));
        // The posted body matches requestGolden's first row: the screen sends the draft built with
        // its own dataid T-1.
        QCOMPARE(server->lastRequest().body,
                 QByteArray(R"({"dataid":"T-1","id":null,"code":"USD","name":"US Dollar","symbol":"$","exchange_rate":3.6725,"is_base":0})"));
        // The default success reply from init reloads once and leaves no transient message.
        QTRY_COMPARE(refreshed, 1);
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    // A blank code or name does nothing; a bad rate keeps the dialog open with an error; neither sends.
    void refusedDrafts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("showsError");
        // A blank code or name is refused without error text; a bad rate is refused with one.
        QTest::newRow("blank code") << "  " << "Euro" << "4" << false;
        QTest::newRow("blank name") << "EUR" << " " << "4" << false;
        QTest::newRow("comma rate") << "EUR" << "Euro" << "3,67" << true;
        QTest::newRow("zero rate") << "EUR" << "Euro" << "0" << true;
    }
    void refusedDrafts()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(bool, showsError);
        auto screen = openScreen({});
        QPointer<CurrencyDialog> d = screen->_showCurrencyDialog();
        type(d->findChild<QLineEdit*>("currencyCodeField"), code);
        type(d->findChild<QLineEdit*>("currencyNameField"), name);
        type(d->findChild<QLineEdit*>("currencyRateField"), rate);
        d->findChild<QPushButton*>("currencySaveButton")->click();
        // Absence cannot be waited for with QTRY, so a fixed wait gives any request time to arrive
        // before counting.
        QTest::qWait(50); // a request would be on its way by now
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(!d->errorText().isEmpty(), showsError);
        QCOMPARE(server->requestCount(kSave), 0);
        QVERIFY(!screen->isLoading());
        d->close();
    }

    // Once a document is posted no currency becomes the base: the dialog says why and stays open,
    // nothing is sent. Other edits, and the base's own, still save; without documents the tick saves.
    void baseLockedOncePosted_data()
    {
        QTest::addColumn<int>("vouchers");
        // Index into the opened list: 0 is AED, the base, 1 is USD; -1 opens the dialog for a new
        // currency.
        QTest::addColumn<int>("edited"); // 0: the base, 1: USD, -1: a new currency
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("sent");
        QTest::newRow("USD made the base") << 1 << 1 << true << false;
        QTest::newRow("a new currency made the base") << 1 << -1 << true << false;
        QTest::newRow("USD's rate edited") << 1 << 1 << false << true;
        QTest::newRow("the base edited") << 1 << 0 << true << true;
        QTest::newRow("no documents yet") << 0 << 1 << true << true;
    }
    void baseLockedOncePosted()
    {
        QFETCH(int, vouchers);
        QFETCH(int, edited);
        QFETCH(bool, tick);
        QFETCH(bool, sent);
        JsonList posted;
        // Only the count matters: one posted document is enough to lock the base.
        for (int i = 0; i < vouchers; ++i)
            posted.push_back(Json{{"id", 1}, {"voucher_no", "INV-1"}, {"voucher_type_id", 5}, {"total_amount", 105.0}});
        auto screen = openScreen({record(1, "AED", "UAE Dirham", "AED", 1.0, 1), record(2, "USD", "US Dollar", "$", 3.6725, 0)},
                                 posted);
        // The dialog gets a pointer into the screen's own list, or null for a new currency.
        const Currency* currency = edited >= 0 ? &(*screen->currencies())[size_t(edited)] : nullptr;
        QPointer<CurrencyDialog> d = screen->_showCurrencyDialog(currency);
        if (!currency) {
            type(d->findChild<QLineEdit*>("currencyCodeField"), "EUR");
            type(d->findChild<QLineEdit*>("currencyNameField"), "Euro");
        }
        if (tick)
            d->setBaseTicked(true);
        else
            type(d->findChild<QLineEdit*>("currencyRateField"), "3.67");
        d->findChild<QPushButton*>("currencySaveButton")->click();
        // On the sending path the dialog closes, exactly one request arrives and the screen
        // reloads once.
        if (sent) {
            QTRY_VERIFY(d.isNull());
            QVERIFY(server->waitForRequests(1));
            QTRY_COMPARE(refreshed, 1);
            QTRY_VERIFY(!screen->isLoading());
            return;
        }
        QTest::qWait(50);
        QVERIFY(d && d->isVisible());
        // The message names AED, the workspace's base, and the dialog stays open.
        QCOMPARE(d->errorText(),
                 QStringLiteral("The base currency stays AED: this workspace has posted documents, whose amounts are kept in AED."));
        QCOMPARE(server->requestCount(kSave), 0);
        d->close();
    }

    // The server's refusal is shown; nothing reloads; the list is back.
    void refusalShowsError()
    {
        // Replaces init's success with a 409 whose error text should be shown as it was given.
        server->on("POST", kSave, Reply(409, Json{{"success", false}, {"error", "The currency code USD is already registered."}}));
        auto screen = openScreen({record(1, "AED", "UAE Dirham", "AED", 1.0, 1)});
        CurrencyDraft d;
        d.code = "USD";
        d.name = "US Dollar";
        // Saves a draft directly, without the dialog.
        screen->_saveCurrency(d);
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(refreshed, 0);
        QCOMPARE(TransientMessages::instance().history(), QStringList{"The currency code USD is already registered."});
        // After the refusal the list page, index 2, is shown again.
        QCOMPARE(screen->findChild<QStackedWidget*>("currenciesBody")->currentIndex(), 2);

        // A 500 with a plain-text body has no error field; one message is still shown, though its
        // text is not checked.
        server->on("POST", kSave, Reply::bytes(500, "oops", "text/plain"));
        TestSupport::freshTransientMessages();
        screen->_saveCurrency(d);
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(refreshed, 0);
        QCOMPARE(TransientMessages::instance().history().size(), 1);
    }
};

KESTROVA_TEST_MAIN(TestCurrencies)
#include "tst_currencies.moc"

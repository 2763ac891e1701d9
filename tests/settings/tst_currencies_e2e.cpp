// Currencies against kestrova_server in-process: the rules of POST /api/currencies (letters,
// unique codes, known ids, rates above zero, one base currency that the workspace follows, a base
// switch that re-expresses every rate and its undo that gives the table back), the
// shell's base currency after a reload, and a currency added through the screen that the manual
// journal offers after the shell's reload.
#include "test_main.h"
#include "loopback_demo_server.h"

#include <QSignalSpy>
#include <QTest>
#include "temp_prefs.h"

#include "kestrova_server.h"
#include "screens/settings/currencies_screen.h"
#include "screens/shell/gatekeeper.h"
#include "screens/banking/manual_journals_screen.h"
#include "services/api_client.h"
#include "widgets/api_url_controller.h"

#include <QComboBox>
#include <httplib.h>

#include <QFutureWatcher>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

// End-to-end checks of the currency API and screens against an in-process server. initTestCase
// starts the server, points the global ApiClient base URL at it and signs in the seeded demo user,
// so every later slot depends on it running first. The helpers turn the asynchronous ApiClient
// futures into blocking calls, and most tests compare the currency list before and after a request
// to prove that a refusal wrote nothing. Tests that switch the base build their own workspace
// through newWorkspace, because the demo workspace has posted documents. Tests that use demo_
// share its data, so an edit made by one slot is still there for the slots after it.
class TestCurrenciesE2e : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    // User object from the demo sign-in in initTestCase; its dataid selects the shared demo
    // workspace.
    Json demo_;
    QString address_;
    int serial_ = 0;

    // The spy's wait spins the event loop so the watcher can deliver finished. An already finished
    // future skips the wait. After 30 s without a result a null Json comes back, which ok() treats
    // as a failure, so result() is never called on an unfinished future.
    static Json await(QFuture<Json> future)
    {
        QFutureWatcher<Json> watcher;
        QSignalSpy spy(&watcher, &QFutureWatcher<Json>::finished);
        watcher.setFuture(future);
        if (!future.isFinished() && !spy.wait(30000))
            return Json();
        return future.result();
    }
    // success must be exactly true, so a null reply from a timeout or a reply without the key
    // counts as refused.
    static bool ok(const Json& reply) { return reply.is_object() && reply.value("success", false) == true; }

    Json signIn(const std::string& email, const std::string& password)
    {
        const Json reply = await(ApiClient::post(QStringLiteral("/api/login"), Json{{"email", email}, {"password", password}}));
        // A null Json on failure lets callers check the result with is_object().
        return ok(reply) ? reply["user"] : Json();
    }
    JsonList currencies(const Json& user)
    {
        // The user's dataid picks the workspace. A failed reply gives an empty list, which makes
        // the later size and equality checks fail instead of crashing.
        const Json reply = await(ApiClient::get(QStringLiteral("/api/currencies/list"),
                                                {{QStringLiteral("dataid"), JsonUtil::text(user, "dataid")}}));
        JsonList out;
        if (ok(reply))
            for (const Json& c : reply["data"])
                out.push_back(c);
        return out;
    }
    // A null id makes a new currency and an existing id edits that record. is_base goes as the
    // integer 0 or 1 and the symbol is always empty.
    static Json body(const Json& user, Json id, const char* code, const char* name, Json rate, int base)
    {
        Json b = Json::object();
        b["dataid"] = user["dataid"];
        b["id"] = std::move(id);
        b["code"] = code;
        b["name"] = name;
        b["symbol"] = "";
        b["exchange_rate"] = std::move(rate);
        b["is_base"] = base;
        return b;
    }
    Json save(const Json& b) { return await(ApiClient::post(QStringLiteral("/api/currencies"), b)); }
    // A fresh workspace in the United Arab Emirates: AED is its only currency.
    Json newWorkspace(std::string* password)
    {
        const std::string email = "owner" + std::to_string(++serial_) + "@currencies.test";
        // Registration needs an enrolment code from the in-process server. The company setup below
        // needs a second code issued for this email.
        Json reg{{"name", "Owner"}, {"email", email}, {"company_name", "Rates Trading"}, {"otp", srv_.server().issueEnrolmentCode()}};
        const Json r = await(ApiClient::post(QStringLiteral("/api/register"), reg));
        if (!ok(r))
            return Json();
        *password = r["generated_password"].get<std::string>();
        const Json user = signIn(email, *password);
        Json setup{{"user_id", user["id"]},    {"company_name", "Rates Trading"}, {"country", "UAE"}, {"address", "Dubai"},
                   {"vat_number", "100000000000003"}, {"otp", srv_.server().issueEnrolmentCode(email)}};
        const Json done = await(ApiClient::post(QStringLiteral("/api/company/setup"), setup));
        // The setup reply's user carries the dataid that the currency calls need. Any failed step
        // yields a null Json.
        return ok(done) ? done["user"] : Json();
    }
    std::unique_ptr<MainGatekeeper> shellFor(const Json& user)
    {
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 800);
        shell->show();
        // Both the shell's URL field and the global ApiClient are pointed at the loopback server
        // before onLoginSuccess, and callers then wait until isLoadingCaches() is false.
        shell->apiUrlController()->setText(address_);
        ApiClient::setBaseUrl(address_);
        shell->onLoginSuccess(user);
        return shell;
    }
    // Reads each entry through Currency::fromJson so is_base is read the way the application reads
    // it. Every test expects exactly one base.
    static int baseCount(const JsonList& list)
    {
        int n = 0;
        for (const Json& c : list)
            n += Currency::fromJson(c).isBase ? 1 : 0;
        return n;
    }
    // The pointer points into the given list, so it is valid only while that list lives unchanged.
    // The code match is exact, hence lookups use uppercase codes.
    static const Json* find(const JsonList& list, const char* code)
    {
        for (const Json& c : list)
            if (c.value("code", "") == code)
                return &c;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // An empty string means the server started on the named SQLite file.
        const std::string error = srv_.start("currencies.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        address_ = srv_.address();
        ApiClient::setBaseUrl(address_);
        demo_ = signIn(srv_.server().seededDemo()->email, srv_.server().seededDemo()->password);
        QVERIFY(demo_.is_object());
    }
    void cleanupTestCase()
    {
        // The base URL is process-wide, so it is cleared before the server stops.
        ApiClient::setBaseUrl(QString());
        srv_.server().stop();
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("json"); // merged over a valid new currency
        QTest::newRow("digits in the code") << QByteArray(R"({"code":"US1"})");
        QTest::newRow("empty code") << QByteArray(R"({"code":"  "})");
        QTest::newRow("code too long") << QByteArray(R"({"code":"ABCDEFGHIJK"})");
        QTest::newRow("code taken") << QByteArray(R"({"code":"USD"})");
        // Spaces and lower case must still clash with the demo workspace's USD.
        QTest::newRow("code taken, other case") << QByteArray(R"({"code":" usd "})");
        QTest::newRow("no name") << QByteArray(R"({"name":" "})");
        // The name is 201 characters long.
        QTest::newRow("name too long") << (QByteArray(R"({"name":")") + QByteArray(201, 'N') + QByteArray(R"("})"));
        QTest::newRow("zero rate") << QByteArray(R"({"exchange_rate":0})");
        QTest::newRow("negative rate") << QByteArray(R"({"exchange_rate":-3.5})");
        QTest::newRow("rate as text") << QByteArray(R"({"exchange_rate":"3.5"})");
        QTest::newRow("unknown id") << QByteArray(R"({"id":999})");
        QTest::newRow("odd flag") << QByteArray(R"({"is_base":2})");
        // Thirty-two hex characters that belong to no workspace.
        QTest::newRow("unknown workspace") << QByteArray(R"({"dataid":"0123456789abcdef0123456789abcdef"})");
        QTest::newRow("no workspace") << QByteArray(R"({"dataid":""})");
    }
    void refusals()
    {
        QFETCH(QByteArray, json);
        // A valid new ZAR entry that is not the base. update() then replaces only the keys of the
        // row, so {"exchange_rate":0} leaves everything valid except the rate.
        Json b = body(demo_, Json(), "ZAR", "Rand", 0.2, 0);
        b.update(*JsonUtil::parse(json));
        const JsonList before = currencies(demo_);
        const Json reply = save(b);
        QVERIFY2(!ok(reply), reply.dump().c_str());
        QVERIFY(JsonUtil::has(reply, "error"));
        // A refusal is an application error, never "no such address" (404/405), which moves the
        // client on to its next server.
        httplib::Client raw("127.0.0.1", srv_.server().port());
        // A raw request with no ApiClient in between exposes the HTTP status, which ApiClient
        // hides behind its reply.
        const auto res = raw.Post("/kestrova_backend/api/currencies", b.dump(), "application/json");
        QVERIFY(res);
        QVERIFY2(res->status >= 400 && res->status < 500 && res->status != 404 && res->status != 405,
                 std::to_string(res->status).c_str());
        // The refused save must not have added a row.
        QCOMPARE(currencies(demo_).size(), before.size());
    }

    // A workspace without documents may change its base: one base afterwards, at 1.0; the
    // workspace and the shell follow; the only base cannot be unticked.
    void baseSwitch()
    {
        TempPrefs prefs;
        std::string password;
        // A fresh workspace with no posted documents, so a base change is allowed here.
        const Json user = newWorkspace(&password);
        QVERIFY(user.is_object());
        QVERIFY(ok(save(body(user, nullptr, "EUR", "Euro", 4.02, 0))));
        QVERIFY(ok(save(body(user, nullptr, "USD", "US Dollar", 3.6725, 0))));
        auto shell = shellFor(user);
        QTRY_VERIFY_WITH_TIMEOUT(!shell->isLoadingCaches(), 20000);
        QCOMPARE(shell->workspace().baseCurrency, QStringLiteral("AED"));

        const JsonList before = currencies(user);
        const Json* eur = find(before, "EUR");
        QVERIFY(eur);
        // Ticks EUR as the base, sent with its stored rate of 4.02.
        Json reply = save(body(user, (*eur)["id"], "EUR", "Euro", 4.02, 1));
        QVERIFY2(ok(reply), reply.dump().c_str());
        const JsonList after = currencies(user);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(baseCount(after), 1);
        QVERIFY(Currency::fromJson(*find(after, "EUR")).isBase);
        QCOMPARE(Json((*find(after, "EUR"))["exchange_rate"]), Json(1.0));
        // Every other rate is re-expressed against the euro: its rate divided by the euro's.
        const double eurRate = (*eur)["exchange_rate"].get<double>();
        QVERIFY(eurRate != 1.0);
        for (const Json& c : before) {
            if (c["code"] == "EUR")
                continue;
            const double rebased = (*find(after, c["code"].get<std::string>().c_str()))["exchange_rate"].get<double>();
            QVERIFY2(qFuzzyCompare(rebased, c["exchange_rate"].get<double>() / eurRate), c.dump().c_str());
        }
        // The login reply's currency shows which currency the workspace takes as its base.
        const Json again = signIn(user["email"].get<std::string>(), password);
        QCOMPARE(Json(again["currency"]), Json("EUR"));

        // The shell keeps AED until its caches are loaded again.
        shell->loadSystemCaches();
        QTRY_VERIFY_WITH_TIMEOUT(!shell->isLoadingCaches(), 20000);
        QCOMPARE(shell->workspace().baseCurrency, QStringLiteral("EUR"));

        // Unticking the only base is refused and the base count stays at one.
        reply = save(body(user, (*eur)["id"], "EUR", "Euro", 1.0, 0));
        QVERIFY(!ok(reply));
        QCOMPARE(baseCount(currencies(user)), 1);

        // Back to dirhams: the table is the one before the switch (the euro's 1.0 sent with the
        // tick plays no part; the stored rates do).
        const Json* aed = find(after, "AED");
        // The ids taken from after still name the same records, since the switch kept the row
        // count.
        QVERIFY(ok(save(body(user, (*aed)["id"], "AED", "UAE Dirham", 1.0, 1))));
        const JsonList restored = currencies(user);
        QVERIFY(Currency::fromJson(*find(restored, "AED")).isBase);
        QCOMPARE(baseCount(currencies(user)), 1);
        QCOMPARE(restored.size(), before.size());
        for (const Json& c : before) {
            const Json* back = find(restored, c["code"].get<std::string>().c_str());
            QVERIFY(back);
            QVERIFY2(qFuzzyCompare((*back)["exchange_rate"].get<double>(), c["exchange_rate"].get<double>()), back->dump().c_str());
            // Each currency's base flag matches its state before the switch, so AED is ticked
            // again and EUR is not.
            QCOMPARE((*back)["is_base"], c["is_base"]);
        }
    }

    // Once documents are posted their amounts are the base currency's: no currency becomes the
    // base (neither a registered one nor a new one), the reply says why, and nothing changes.
    void baseSwitchRefusedOncePosted()
    {
        // The demo workspace has posted documents, so every base change below must be refused.
        const JsonList before = currencies(demo_);
        const Json* eur = find(before, "EUR");
        QVERIFY(eur);
        Json reply = save(body(demo_, (*eur)["id"], "EUR", "Euro", 4.02, 1));
        QVERIFY(!ok(reply));
        QVERIFY2(JsonUtil::text(reply, "error").contains(QStringLiteral("cannot change from AED to EUR")), reply.dump().c_str());
        QVERIFY2(JsonUtil::text(reply, "error").contains(QStringLiteral("posted documents")), reply.dump().c_str());
        // A new currency sent already ticked is refused in the same way.
        reply = save(body(demo_, nullptr, "SAR", "Saudi Riyal", 0.98, 1));
        QVERIFY(!ok(reply));
        // The whole list must be equal, rates and flags included.
        QVERIFY(currencies(demo_) == before);
        const Json again = signIn(srv_.server().seededDemo()->email, srv_.server().seededDemo()->password);
        QCOMPARE(Json(again["currency"]), Json("AED"));
        // Editing the base itself (its name, its tick kept) is no change of base.
        const Json* aed = find(before, "AED");
        // AED is already the base, so saving it ticked is a plain edit and succeeds.
        QVERIFY(ok(save(body(demo_, (*aed)["id"], "AED", "UAE Dirham", 1.0, 1))));
    }

    // One posted document is enough to refuse the change.
    void firstDocumentEndsBaseChanges()
    {
        std::string password;
        const Json user = newWorkspace(&password);
        QVERIFY(user.is_object());
        QVERIFY(ok(save(body(user, nullptr, "USD", "US Dollar", 3.6725, 0))));
        Json journal = Json::object();
        journal["dataid"] = user["dataid"];
        journal["voucher_no"] = "JV-1";
        journal["voucher_date"] = "2026-01-15";
        journal["voucher_type_id"] = 2;
        journal["narration"] = "Capital";
        journal["total_amount"] = 100.0;
        journal["currency_code"] = "AED";
        journal["exchange_rate"] = 1.0;
        journal["branch_id"] = "BR-MAIN";
        // A balanced voucher: 100 debited to ledger 1 and 100 credited to ledger 13, in AED at
        // rate 1.
        journal["details"] = Json::array({Json{{"ledger_id", 1}, {"debit", 100.0}, {"credit", 0.0}},
                                          Json{{"ledger_id", 13}, {"debit", 0.0}, {"credit", 100.0}}});
        QVERIFY(ok(await(ApiClient::post(QStringLiteral("/api/vouchers/create"), journal))));
        const JsonList list = currencies(user);
        const Json reply = save(body(user, (*find(list, "USD"))["id"], "USD", "US Dollar", 3.6725, 1));
        QVERIFY(!ok(reply));
        // The trailing space matches the singular "1 posted document " and not "1 posted
        // documents".
        QVERIFY2(JsonUtil::text(reply, "error").contains(QStringLiteral("1 posted document ")), reply.dump().c_str());
        QVERIFY(currencies(user) == list);
    }

    // A new currency made the base at once re-expresses the others by the rate it is sent with.
    void newBaseCurrencyUsesItsSentRate()
    {
        std::string password;
        const Json user = newWorkspace(&password);
        QVERIFY(user.is_object());
        QVERIFY(ok(save(body(user, nullptr, "USD", "US Dollar", 3.6725, 0))));
        // SAR is created already ticked at 0.98. Worked values: AED becomes 1 / 0.98 ≈ 1.0204 and
        // USD becomes 3.6725 / 0.98 ≈ 3.7474.
        QVERIFY(ok(save(body(user, nullptr, "SAR", "Saudi Riyal", 0.98, 1))));
        const JsonList list = currencies(user);
        QCOMPARE(baseCount(list), 1);
        QCOMPARE((*find(list, "SAR"))["exchange_rate"].get<double>(), 1.0);
        QVERIFY(qFuzzyCompare((*find(list, "AED"))["exchange_rate"].get<double>(), 1.0 / 0.98));
        QVERIFY(qFuzzyCompare((*find(list, "USD"))["exchange_rate"].get<double>(), 3.6725 / 0.98));
        // Ticking AED again gives back the first table.
        QVERIFY(ok(save(body(user, (*find(list, "AED"))["id"], "AED", "UAE Dirham", 1.0, 1))));
        const JsonList back = currencies(user);
        // Undoing the switch divides by AED's stored 1 / 0.98, which brings SAR back to 0.98 and
        // USD back to 3.6725.
        QCOMPARE((*find(back, "AED"))["exchange_rate"].get<double>(), 1.0);
        QVERIFY(qFuzzyCompare((*find(back, "SAR"))["exchange_rate"].get<double>(), 0.98));
        QVERIFY(qFuzzyCompare((*find(back, "USD"))["exchange_rate"].get<double>(), 3.6725));
    }

    // A switch that would put another rate beyond the largest one is refused and writes nothing.
    void switchOutOfRangeIsRefused()
    {
        std::string password;
        const Json user = newWorkspace(&password);
        QVERIFY(user.is_object());
        // Extreme rates: switching to IRR at 0.00001 would make XAU 900000000 / 0.00001 = 9e13 and
        // AED 1 / 0.00001 = 100000.
        QVERIFY(ok(save(body(user, nullptr, "XAU", "Gold ounce", 900000000.0, 0))));
        QVERIFY(ok(save(body(user, nullptr, "IRR", "Iranian Rial", 0.00001, 0))));
        const JsonList before = currencies(user);
        const Json reply = save(body(user, (*find(before, "IRR"))["id"], "IRR", "Iranian Rial", 1.0, 1));
        QVERIFY(!ok(reply));
        QVERIFY2(JsonUtil::text(reply, "error").contains(QStringLiteral("out of range")), reply.dump().c_str());
        // The refused switch must leave every row as it was.
        QVERIFY(currencies(user) == before);
    }

    // Sends a lower-case code and a padded name for the demo workspace's GBP. The reply keeps the
    // same id, the stored code is GBP and the name is trimmed. The new name and rate stay in the
    // demo workspace for later slots.
    void editKeepsTheRecord()
    {
        const JsonList list = currencies(demo_);
        const Json* gbp = find(list, "GBP");
        QVERIFY(gbp);
        const Json id = (*gbp)["id"];
        const Json reply = save(body(demo_, id, "gbp", "  Pound Sterling ", 4.7, 0));
        QVERIFY2(ok(reply), reply.dump().c_str());
        QCOMPARE(Json(reply["id"]), id);
        const JsonList reread = currencies(demo_);
        const Json* edited = find(reread, "GBP");
        QCOMPARE(Json((*edited)["name"]), Json("Pound Sterling"));
        QCOMPARE(Json((*edited)["exchange_rate"]), Json(4.7));
    }

    // Through the real screens: USD added at 3.6725 is offered by the manual journal after the reload.
    void addedCurrencyReachesTheJournal()
    {
        TempPrefs prefs;
        std::string password;
        const Json user = newWorkspace(&password);
        QVERIFY(user.is_object());
        auto shell = shellFor(user);
        QTRY_VERIFY_WITH_TIMEOUT(!shell->isLoadingCaches(), 20000);
        // A new workspace loads with AED as its only currency.
        QCOMPARE(shell->workspace().currencies->size(), size_t(1));
        shell->setActiveView(QStringLiteral("Currencies & Rates"));
        auto* screen = qobject_cast<CurrenciesScreen*>(shell->activeScreen());
        QVERIFY(screen);
        screen->findChild<QPushButton*>("addCurrencyButton")->click();
        // CurrencyDialog is looked up as a child of the screen, and the QPointer turns null if the
        // dialog is deleted.
        QPointer<CurrencyDialog> d = screen->findChild<CurrencyDialog*>();
        QVERIFY(d);
        // Typed in lower case, yet the cache lookup below uses USD.
        QTest::keyClicks(d->findChild<QLineEdit*>("currencyCodeField"), "usd");
        QTest::keyClicks(d->findChild<QLineEdit*>("currencyNameField"), "US Dollar");
        QTest::keyClicks(d->findChild<QLineEdit*>("currencySymbolField"), "$");
        QLineEdit* rate = d->findChild<QLineEdit*>("currencyRateField");
        // Clears any value already in the rate field so the typed rate replaces it instead of
        // adding to it.
        rate->clear();
        QTest::keyClicks(rate, "3.6725");
        d->findChild<QPushButton*>("currencySaveButton")->click();
        // Saving sets off a cache reload, so the test waits for both the second currency and the
        // end of loading.
        QTRY_VERIFY_WITH_TIMEOUT(shell->workspace().currencies->size() == 2 && !shell->isLoadingCaches(), 20000);
        QCOMPARE(shell->workspace().exchangeRates->find(QStringLiteral("USD")), std::optional<double>(3.6725));
        // The active screen is fetched again after the reload; the test expects the rebuilt
        // CurrenciesScreen to list both currencies.
        auto* rebuilt = qobject_cast<CurrenciesScreen*>(shell->activeScreen());
        QVERIFY(rebuilt);
        QCOMPARE(rebuilt->currencies()->size(), size_t(2));

        shell->setActiveView(QStringLiteral("Manual Journals"));
        auto* journals = qobject_cast<ManualJournalsScreen*>(shell->activeScreen());
        QVERIFY(journals);
        // The journal dialog's currency combo is filled from the reloaded workspace currencies.
        QPointer<JournalEntryDialog> entry = journals->_showCreateJournalDialog();
        auto* combo = entry->findChild<QComboBox*>("currencyCombo");
        QVERIFY(combo->findText("USD") >= 0);
        entry->close();
        // Logs out before the shell is destroyed at the end of the scope.
        shell->_handleLogout();
    }
};

// The macro provides main() for this test class.
KESTROVA_TEST_MAIN(TestCurrenciesE2e)
#include "tst_currencies_e2e.moc"

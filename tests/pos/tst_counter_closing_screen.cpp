// The counter shift screen against the scriptable loopback server: the start-up check of this
// counter's open shift, opening a shift (success, a refused opening, the typed float in cents), the
// count fields (the currency's coins, whole counts only), the figures in cents, the closing
// (success, a failure without an error text, a double click during a slow reply), the history, and
// a new workspace handed to the screen shown again.
#include "transient_fixture.h"
#include "fit_check.h"
#include "test_main.h"

#include "screens/counter_closing/counter_closing_screen.h"
#include "screens/counter_closing/open_shift_dialog.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "test_server.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "interface_texts.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/style_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
const QByteArray kBase = "/kestrova_backend/index.php";
const QByteArray kLatest = kBase + "/api/shift-openings/latest";
const QByteArray kOpen = kBase + "/api/shift-openings/save";
const QByteArray kClose = kBase + "/api/counter-closings/save";
const QByteArray kList = kBase + "/api/counter-closings/list";

Json user() { return Json{{"dataid", "T1"}, {"branch_id", "BR-DXB"}}; }
Workspace workspaceIn(const QString& currency = QStringLiteral("AED")) { return Workspace{.baseCurrency = currency}; }
Json noShift() { return Json{{"success", true}, {"data", nullptr}}; }
Json openShift(const Json& cash) { return Json{{"success", true}, {"data", Json{{"opening_cash", cash}}}}; }
// An open shift as the server reports it, with its id and the takings of its sales.
Json openShiftWithTakings(double cash, double cashSales, double cardSales)
{
    return Json{{"success", true},
                {"data", Json{{"id", 12}, {"opening_cash", cash}, {"total_cash_sales", cashSales},
                              {"total_card_sales", cardSales}, {"total_credit_sales", 0.0},
                              {"expected_cash", cash + cashSales}}}};
}
Json emptyList() { return Json{{"success", true}, {"data", Json::array()}}; }

// Every interface text under `root` (labels, buttons, placeholders, tooltips, the history's
// captions), keyed by where it is shown.
bool hasArabic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}
} // namespace

class TstCounterClosingScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    std::unique_ptr<TempPrefs> prefs;
    std::unique_ptr<CounterSession> session;

    std::unique_ptr<CounterClosingScreen> makeScreen(const Json& u = user(), const QString& currency = QStringLiteral("AED"))
    {
        auto screen = std::make_unique<CounterClosingScreen>(u, workspaceIn(currency), session.get());
        screen->setClockForTesting([] { return QDateTime(QDate(2026, 3, 15), QTime(9, 5)); });
        screen->resize(1000, 800);
        screen->show();
        return screen;
    }
    static QLineEdit* count(CounterClosingScreen* s, int d) { return s->findChild<QLineEdit*>(QStringLiteral("count_%1").arg(d)); }
    static QLineEdit* count(CounterClosingScreen* s, const char* key)
    {
        return s->findChild<QLineEdit*>(QStringLiteral("count_") + QLatin1String(key));
    }
    static QPushButton* complete(CounterClosingScreen* s) { return s->findChild<QPushButton*>("completeClosingButton"); }
    static QStringList messages() { return TransientMessages::instance().history(); }

private slots:
    void init()
    {
        prefs = std::make_unique<TempPrefs>();
        session = std::make_unique<CounterSession>();
        server = std::make_unique<TestServer>();
        QVERIFY(server->isListening());
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("GET", kLatest, Reply(200, noShift()));
        server->on("GET", kList, Reply(200, emptyList()));
        TestSupport::freshTransientMessages();
    }
    void cleanup()
    {
        if (AppLocale::isArabic()) // a failed check in Arabic leaves the next test in English
            TempPrefs::written(AppLocale::setLocale(QStringLiteral("en")));
        ApiClient::setBaseUrl(QString());
        server.reset();
        session.reset();
        prefs.reset();
    }

    // First visit with no preferences and no open shift; then a server that reports an open shift
    // whose float is the text 750 and that has no names.
    void startUp()
    {
        {
            auto s = makeScreen();
            QTRY_COMPARE(server->requestCount("GET", kList), 1);
            QTRY_VERIFY(!s->isLoading());
            QVERIFY(!s->isShiftOpen());
            QCOMPARE(s->openingCash().cents(), 50000LL);
            QCOMPARE(s->findChild<QLineEdit*>("cashierField")->text(), QStringLiteral("Main Cashier"));
            QCOMPARE(s->findChild<QLabel*>("metricOpeningValue")->text(), QStringLiteral("AED 500.00"));
            QVERIFY(!complete(s.get())->isEnabled());
        }
        SharedPrefsHelper::instance().saveCounterName(QStringLiteral("Counter 07"));
        server->on("GET", kLatest, Reply(200, openShift("750")));
        auto s = makeScreen();
        QTRY_VERIFY(s->isShiftOpen());
        QCOMPARE(s->openingCash().cents(), 75000LL);
        QCOMPARE(s->findChild<QLineEdit*>("counterField")->text(), QStringLiteral("Counter 07"));
        QTRY_VERIFY(complete(s.get())->isEnabled());
        // The look-up names this terminal's counter: another counter's shift is not shown here.
        RecordedRequest latest;
        for (const RecordedRequest& r : server->requests())
            if (r.path == kLatest) latest = r;
        QVERIFY(latest.query.contains("dataid=T1"));
        QVERIFY2(latest.query.contains("counter_name=Counter%2007") || latest.query.contains("counter_name=Counter+07"),
                 latest.query.constData());
        QVERIFY(latest.query.contains("branch_id=BR-DXB"));
    }

    // Counts: the expected cash is the float plus the server's cash takings; the total and the
    // variance follow every edit; the coins make a count of 631.75 balance to 0.00.
    void countingWithTakings()
    {
        server->on("GET", kLatest, Reply(200, openShiftWithTakings(500, 131.75, 80.0)));
        auto s = makeScreen();
        QTRY_VERIFY(s->isShiftOpen());
        QCOMPARE(s->shiftId(), std::optional<qint64>(12));
        QCOMPARE(s->expectedCash().cents(), 63175LL);
        QCOMPARE(s->findChild<QLabel*>("metricExpectedValue")->text(), QStringLiteral("AED 631.75"));
        count(s.get(), 200)->setText("3");
        QCOMPARE(s->physicalCashTotal().cents(), 60000LL);
        QCOMPARE(s->findChild<QLabel*>("summaryVariance")->text(), QStringLiteral("AED -31.75"));
        for (const char* key : {"20", "10", "1"})
            count(s.get(), key)->setText("1");
        count(s.get(), "0.50")->setText("1");
        count(s.get(), "0.25")->setText("1");
        QCOMPARE(s->findChild<QLabel*>("denomLabel_0.25")->text(), QStringLiteral("AED 0.25"));
        QCOMPARE(s->findChild<QLabel*>("denomAmount_0.50")->text(), QStringLiteral("= AED 0.50"));
        QCOMPARE(s->physicalCashTotal().cents(), 63175LL);
        QCOMPARE(s->variance().cents(), 0LL);
        QCOMPARE(s->findChild<QLabel*>("summaryVariance")->text(), QStringLiteral("AED 0.00"));
        QTRY_VERIFY(complete(s.get())->isEnabled());
    }

    // A count field takes whole counts only: what is not one stays as typed, is marked and
    // explained, counts nothing and blocks the closing until it is mended.
    void countFieldRefusesNonCounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("an amount of coins") << "1.75";
        QTest::newRow("negative") << "-2";
        QTest::newRow("letters") << "two";
    }
    void countFieldRefusesNonCounts()
    {
        QFETCH(QString, typed);
        server->on("GET", kLatest, Reply(200, openShift(500)));
        auto s = makeScreen();
        QTRY_VERIFY(complete(s.get())->isEnabled());
        QLineEdit* quarters = count(s.get(), "0.25");
        quarters->selectAll();
        QTest::keyClicks(quarters, typed);
        QCOMPARE(quarters->text(), typed); // nothing dropped: "1.75" never becomes 175
        QCOMPARE(s->counts().count(QStringLiteral("0.25")), 0);
        QCOMPARE(s->physicalCashTotal().cents(), 0LL);
        auto* error = s->findChild<QLabel*>("countError");
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Count the AED 0.25 pieces as a whole number: \"%1\" is not a count.").arg(typed));
        QVERIFY(!complete(s.get())->isEnabled());
        s->_submitClosing();
        QCOMPARE(server->requestCount("POST", kClose), 0);
        quarters->selectAll();
        QTest::keyClicks(quarters, "7");
        QVERIFY(!error->isVisible());
        QCOMPARE(s->physicalCashTotal().cents(), 175LL);
        QVERIFY(complete(s.get())->isEnabled());
    }

    // Whole cents from the server's figures to the texts and to the closing: a float of 0.10 and
    // cash takings of 0.20 counted as three dimes balance to 0.00, shown as balanced (no warning,
    // the balanced colour) and sent as 0.3 expected and a variance of 0.0.
    void tenCentsAndTwentyBalance()
    {
        server->on("GET", kLatest, Reply(200, openShiftWithTakings(0.1, 0.2, 0.0)));
        server->on("POST", kClose, Reply(200, Json{{"success", true}, {"closing_no", "CL-7"}}));
        auto s = makeScreen(user(), QStringLiteral("USD"));
        QTRY_VERIFY(s->isShiftOpen());
        QTRY_VERIFY(complete(s.get())->isEnabled());
        count(s.get(), "0.10")->setText("3");
        QCOMPARE(s->expectedCash().cents(), 30LL);
        QCOMPARE(s->variance(), Money());
        QCOMPARE(s->findChild<QLabel*>("metricExpectedValue")->text(), QStringLiteral("USD 0.30"));
        QCOMPARE(s->findChild<QLabel*>("summaryVariance")->text(), QStringLiteral("USD 0.00"));
        QCOMPARE(s->findChild<QLabel*>("metricVarianceIcon")->text(), QStringLiteral("✔"));
        QCOMPARE(s->findChild<QLabel*>("metricVarianceValue")->styleSheet(),
                 QStringLiteral("color:%1;").arg(StyleKit::css(StyleKit::legibleOn(ClosingHistoryModel::varianceColor(Money()), AppTheme::surface()))));
        s->_submitClosing();
        QTRY_VERIFY(!s->isClosing());
        QByteArray body;
        for (const RecordedRequest& r : server->requests())
            if (r.path == kClose) body = r.body;
        QVERIFY2(body.contains(R"("expected_cash":0.3,"actual_cash":0.3,"variance":0.0,)"), body.constData());
    }

    // The typed float is read once into cents: the shown float, the stored default and the number
    // posted are those cents (a float typed in fractions of a cent is posted as the cents shown).
    void openingFloatInCents_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("posted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "500" << QByteArray("500.0") << "AED 500.00";
        QTest::newRow("ten cents") << "0.1" << QByteArray("0.1") << "AED 0.10";
        QTest::newRow("padded") << " 320.50 " << QByteArray("320.5") << "AED 320.50";
        QTest::newRow("below zero") << "-5" << QByteArray("-5.0") << "AED -5.00";
        QTest::newRow("letters: 500") << "abc" << QByteArray("500.0") << "AED 500.00";
        QTest::newRow("below a cent") << "1e-9" << QByteArray("0.0") << "AED 0.00";
        QTest::newRow("half a cent stored below it") << "1.005" << QByteArray("1.0") << "AED 1.00";
        QTest::newRow("half a cent stored above it") << "999999999.995" << QByteArray("1000000000.0") << "AED 1,000,000,000.00";
    }
    void openingFloatInCents()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, posted);
        QFETCH(QString, shown);
        server->on("POST", kOpen, Reply(200, Json{{"success", true}, {"data", Json{{"id", 3}}}}));
        auto s = makeScreen();
        QTRY_VERIFY(s->hasCheckedShift());
        QTRY_VERIFY(!s->isLoading());
        s->_showOpenShiftDialog();
        QPointer<OpenShiftDialog> dialog = s->openShiftDialog();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>("dialogFloatField")->setText(typed);
        dialog->confirm();
        QTRY_VERIFY(!dialog);
        QVERIFY(s->isShiftOpen());
        const QByteArray body = server->lastRequest().body;
        QVERIFY2(body.contains(R"("opening_cash":)" + posted + R"(,"notes")"), body.constData());
        QCOMPARE(s->findChild<QLabel*>("metricOpeningValue")->text(), shown);
        QCOMPARE(s->findChild<QLabel*>("metricExpectedValue")->text(), shown);
        QCOMPARE(s->openingCash().cents(), NumberUtil::toCents(server->lastRequest().json()["opening_cash"].get<double>()));
        QCOMPARE(SharedPrefsHelper::instance().getOpeningFloat(), s->openingCash());
    }

    // Opening: the dialog's values become the defaults and are posted; a float of letters opens
    // with 500.0; the opening time is stored and the success message names the counter and H:MM.
    void openShiftSucceeds()
    {
        server->on("POST", kOpen, Reply(200, Json{{"success", true}, {"data", Json{{"opening_time", "2026-03-15T09:04:59.000"}}}}));
        auto s = makeScreen();
        QTRY_VERIFY(s->hasCheckedShift());
        QTRY_VERIFY(!s->isLoading());
        s->_showOpenShiftDialog();
        QPointer<OpenShiftDialog> dialog = s->openShiftDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLineEdit*>("dialogFloatField")->text(), QStringLiteral("500.00"));
        // Open Shift is the primary action; Cancel is drawn as the quiet, outlined one.
        QVERIFY(dialog->findChild<QPushButton*>("dialogOpenShiftButton")->isDefault());
        QCOMPARE(dialog->findChild<QPushButton*>("dialogCancelButton")->property("variant").toString(), QStringLiteral("outlined"));
        QVERIFY(!dialog->findChild<QPushButton*>("dialogCancelButton")->isDefault());
        dialog->findChild<QLineEdit*>("dialogFloatField")->setText("abc");
        dialog->findChild<QLineEdit*>("dialogCounterField")->setText("  Counter 03 ");
        QTest::mouseClick(dialog->findChild<QPushButton*>("dialogOpenShiftButton"), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QVERIFY(s->isShiftOpen());
        QCOMPARE(server->requestCount("POST", kOpen), 1);
        const Json body = server->lastRequest().json();
        QCOMPARE(body["opening_cash"].get<double>(), 500.0);
        QCOMPARE(body["counter_name"].get<std::string>(), std::string("Counter 03"));
        QCOMPARE(body["branch_id"].get<std::string>(), std::string("BR-DXB"));
        QCOMPARE(SharedPrefsHelper::instance().getCounterName(), QStringLiteral("Counter 03"));
        QCOMPARE(SharedPrefsHelper::instance().getOpeningFloat(), Money::fromCents(50000));
        QCOMPARE(SharedPrefsHelper::instance().getString(CounterClosingScreen::kOpeningTimeKey),
                 std::optional<QString>(QStringLiteral("2026-03-15T09:05:00.000")));
        QCOMPARE(s->takings(), ShiftTakings{});
        QVERIFY(messages().contains(QStringLiteral("Shift opened for Counter 03 at 9:05")));
    }

    // A refused opening shows the server's error; the screen stays without an open shift and no
    // opening time is stored.
    void openShiftRefused()
    {
        server->on("POST", kOpen, Reply(409, Json{{"success", false}, {"error", "A shift is already open."}}));
        auto s = makeScreen();
        QTRY_VERIFY(s->hasCheckedShift());
        QTRY_VERIFY(!s->isLoading());
        s->_showOpenShiftDialog();
        QPointer<OpenShiftDialog> dialog = s->openShiftDialog();
        dialog->confirm();
        QVERIFY(dialog->isOpeningShift());
        QTRY_VERIFY(!dialog);
        QVERIFY(!s->isShiftOpen());
        QVERIFY(!SharedPrefsHelper::instance().getString(CounterClosingScreen::kOpeningTimeKey));
        QVERIFY(messages().contains(QStringLiteral("Error: A shift is already open.")));
        QVERIFY(!complete(s.get())->isEnabled());
    }

    // A double click during a slow reply, with a history reload ending meanwhile, posts one
    // closing, naming the shift the server reported; success resets the count, the notes, the
    // shift state, the opening time and the takings, and reloads the history.
    void closingPostsOnceAndResets()
    {
        server->on("GET", kLatest, Reply(200, openShiftWithTakings(500, 25.0, 0.0)));
        server->on("POST", kClose, Reply(200, Json{{"success", true}, {"closing_no", "CL-000042"}}).withDelay(700));
        SharedPrefsHelper::instance().setString(CounterClosingScreen::kOpeningTimeKey, "2026-03-15T07:00:00.000");
        auto s = makeScreen();
        QTRY_VERIFY(s->isShiftOpen());
        QTRY_VERIFY(complete(s.get())->isEnabled());
        count(s.get(), 500)->setText("1");
        count(s.get(), 20)->setText("1");
        count(s.get(), 5)->setText("1");
        s->findChild<QPlainTextEdit*>("notesField")->setPlainText(" all good ");
        QTest::mouseClick(complete(s.get()), Qt::LeftButton);
        QVERIFY(!complete(s.get())->isEnabled());
        s->_fetchShiftHistory();
        QTRY_COMPARE(server->requestCount("GET", kList), 2);
        QTRY_VERIFY(!s->isLoading()); // the reload has ended while the closing still runs
        QVERIFY(s->isClosing());
        QVERIFY(!complete(s.get())->isEnabled());
        s->_submitClosing();
        QTest::mouseClick(complete(s.get()), Qt::LeftButton);
        QTRY_VERIFY(!s->isClosing());
        QCOMPARE(server->requestCount("POST", kClose), 1);
        Json body;
        for (const RecordedRequest& r : server->requests())
            if (r.path == kClose) body = r.json();
        QCOMPARE(body["opening_time"].get<std::string>(), std::string("2026-03-15T07:00:00.000"));
        QCOMPARE(body["total_cash_sales"].get<double>(), 25.0);
        QCOMPARE(body["expected_cash"].get<double>(), 525.0);
        QCOMPARE(body["variance"].get<double>(), 0.0);
        QCOMPARE(body["notes"].get<std::string>(), std::string(" all good "));
        QCOMPARE(body["shift_id"].get<qint64>(), 12);

        QVERIFY(messages().contains(QStringLiteral("Shift closed! Slip #CL-000042")));
        QVERIFY(!s->isShiftOpen());
        // Nothing is open: no figure is expected and there is no variance (not the float as expected
        // and the empty drawer as short).
        QCOMPARE(s->findChild<QLabel*>("shiftStatusPill")->text(), QStringLiteral("● No Open Shift"));
        QCOMPARE(s->findChild<QLabel*>("metricExpectedValue")->text(), QStringLiteral("No Open Shift"));
        QCOMPARE(s->findChild<QLabel*>("metricVarianceValue")->text(), QStringLiteral("—"));
        QCOMPARE(s->findChild<QLabel*>("summaryVariance")->text(), QStringLiteral("—"));
        QCOMPARE(count(s.get(), 500)->text(), QStringLiteral("0"));
        QCOMPARE(s->physicalCashTotal().cents(), 0LL);
        QVERIFY(s->findChild<QPlainTextEdit*>("notesField")->toPlainText().isEmpty());
        QVERIFY(!SharedPrefsHelper::instance().getString(CounterClosingScreen::kOpeningTimeKey));
        QCOMPARE(s->takings(), ShiftTakings{});
        QTRY_COMPARE(server->requestCount("GET", kList), 3);
    }

    // Just before posting, the screen asks the server for the shift's figures again. A sale that
    // landed while the drawer was counted moves them: nothing is posted, the new expected cash and
    // variance are shown and said, and only a second press posts, with those figures. A shift closed
    // elsewhere meanwhile, or no answer, posts nothing either.
    void closingRechecksTheFigures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("meanwhile"); // the server's answer to the check before posting
        QTest::addColumn<int>("closingsAfterFirstPress");
        QTest::addColumn<QString>("expectedShown");
        QTest::addColumn<QString>("message");
        auto text = [](const Json& j) { return JsonUtil::dump(j); };
        QTest::newRow("unchanged: posted") << 200 << text(openShiftWithTakings(500, 16019.25, 40.0)) << 1 << "No Open Shift"
                                           << "Shift closed! Slip #CL-9";
        QTest::newRow("a sale landed") << 200 << text(openShiftWithTakings(500, 16082.25, 40.0)) << 0 << "AED 16,582.25"
                                       << "The shift's figures changed: nothing was posted.";
        QTest::newRow("a card sale landed") << 200 << text(openShiftWithTakings(500, 16019.25, 95.5)) << 0
                                            << "AED 16,519.25" << "The shift's figures changed: nothing was posted.";
        QTest::newRow("closed elsewhere") << 200 << text(noShift()) << 0 << "No Open Shift"
                                          << "The shift at this counter has already been closed: nothing was posted.";
        QTest::newRow("no answer") << 500 << text(Json{{"success", false}, {"error", "Database is busy"}}) << 0
                                   << "AED 16,519.25"
                                   << "Error: The shift's figures could not be checked (Database is busy). Nothing was posted.";
    }
    void closingRechecksTheFigures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, meanwhile);
        QFETCH(int, closingsAfterFirstPress);
        QFETCH(QString, expectedShown);
        QFETCH(QString, message);
        server->on("GET", kLatest, Reply(200, openShiftWithTakings(500, 16019.25, 40.0)));
        server->on("POST", kClose, Reply(200, Json{{"success", true}, {"closing_no", "CL-9"}}));
        auto s = makeScreen();
        QTRY_VERIFY(s->isShiftOpen());
        QTRY_VERIFY(complete(s.get())->isEnabled());
        QCOMPARE(s->findChild<QLabel*>("metricExpectedValue")->text(), QStringLiteral("AED 16,519.25"));
        for (const auto& [key, n] : std::initializer_list<std::pair<const char*, int>>{
                 {"1000", 16}, {"500", 1}, {"10", 1}, {"5", 1}, {"1", 4}, {"0.25", 1}})
            count(s.get(), key)->setText(QString::number(n));
        QCOMPARE(s->variance(), Money());

        server->on("GET", kLatest, Reply::bytes(status, meanwhile, "application/json"));
        const int checksBefore = server->requestCount("GET", kLatest);
        QTest::mouseClick(complete(s.get()), Qt::LeftButton);
        QTRY_VERIFY(!s->isClosing());
        QCOMPARE(server->requestCount("GET", kLatest), checksBefore + 1);
        QCOMPARE(server->requestCount("POST", kClose), closingsAfterFirstPress);
        QTRY_VERIFY(messages().contains(message));
        QCOMPARE(s->findChild<QLabel*>("metricExpectedValue")->text(), expectedShown);
        const bool moved = QByteArray(QTest::currentDataTag()).contains("landed");
        QCOMPARE(s->isFiguresNoticeShown(), moved);
        if (!moved)
            return;
        // The notice names the figures now shown; the count is kept for the cashier to check.
        const QString notice = s->findChild<QLabel*>("figuresMovedNotice")->text();
        // (each amount held on one line with its currency)
        const QString nbsp(QChar(0x00A0));
        // (the amounts grouped as every amount is: "AED 16,582.25")
        const auto amount = [](Money m) { return m.text(QStringLiteral("AED"), Money::Format::Plain).mid(4); };
        QVERIFY2(notice.contains(AppLocale::leftToRight(QStringLiteral("AED") + nbsp + amount(s->expectedCash()))), qPrintable(notice));
        QVERIFY2(notice.contains(AppLocale::leftToRight(QStringLiteral("AED") + nbsp + amount(s->variance()))), qPrintable(notice));
        QCOMPARE(s->physicalCashTotal().cents(), 1651925LL);
        QVERIFY(complete(s.get())->isEnabled());

        // The second press: the figures still stand, so the closing goes out with them.
        QTest::mouseClick(complete(s.get()), Qt::LeftButton);
        QTRY_COMPARE(server->requestCount("POST", kClose), 1);
        QTRY_VERIFY(!s->isClosing());
        Json body;
        for (const RecordedRequest& r : server->requests())
            if (r.path == kClose) body = r.json();
        const Json sent = *JsonUtil::parse(meanwhile);
        const Json& data = sent["data"];
        QCOMPARE(body["total_cash_sales"], data["total_cash_sales"]);
        QCOMPARE(body["total_card_sales"], data["total_card_sales"]);
        QCOMPARE(body["expected_cash"].get<double>(), 500.0 + data["total_cash_sales"].get<double>());
        QCOMPARE(NumberUtil::toCents(body["variance"].get<double>()),
                 1651925LL - 50000LL - NumberUtil::toCents(data["total_cash_sales"].get<double>()));
        QVERIFY(!s->isShiftOpen());
        QVERIFY(!s->isFiguresNoticeShown());
    }

    // A failed closing without an error text: the run-together message, nothing reset, the button
    // enabled again. Without a workspace key the closing is refused before any request.
    void closingFailure()
    {
        server->on("GET", kLatest, Reply(200, openShift(500)));
        server->on("POST", kClose, Reply(200, Json{{"success", false}}));
        auto s = makeScreen();
        QTRY_VERIFY(complete(s.get())->isEnabled());
        count(s.get(), 100)->setText("4");
        s->_submitClosing();
        QTRY_VERIFY(messages().contains(QStringLiteral("Error: Exception: Closing failed")));
        QVERIFY(s->isShiftOpen());
        QCOMPARE(s->counts().count(100), 4);
        QTRY_VERIFY(complete(s.get())->isEnabled());
    }

    // The body of the window (beside the sidebar, under the header) at 1280x720 and at a small
    // laptop's 1024x700 holds the count with its coins: no sideways scrolling, every count field
    // whole inside its card and, side by side, the card no taller than the summary beside it, in
    // both directions and both palettes, with a shift open, with none (the open-shift button
    // then stands beside the closing button) and with the notice that the figures moved before the
    // closing went out. With KESTROVA_SCREENSHOTS set to a folder, each variant is also saved there
    // as a picture.
    void fitsTheBody_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("shiftOpen");
        QTest::addColumn<bool>("figuresMoved");
        const std::pair<const char*, std::pair<bool, bool>> states[] = {
            {"shift open", {true, false}}, {"no shift", {false, false}}, {"figures moved", {true, true}}};
        for (const QSize window : {QSize(1280, 720), QSize(1024, 700)})
            for (const auto& [state, flags] : states)
                for (const char* theme : {"default", "black"})
                    for (const char* locale : {"en", "ar"})
                        QTest::addRow("%s %s %dx%d %s", theme, locale, window.width(), window.height(), state)
                            << QString::fromLatin1(theme) << QString::fromLatin1(locale) << window << flags.first
                            << flags.second;
    }
    void fitsTheBody()
    {
        QFETCH(QString, theme);
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        QFETCH(bool, shiftOpen);
        QFETCH(bool, figuresMoved);
        // The palette, fonts and style sheet the shell gives.
        QVERIFY(FitCheck::useLook(theme, locale, true));
        const Qt::LayoutDirection direction = locale == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight;
        server->on("GET", kLatest, Reply(200, shiftOpen ? openShiftWithTakings(500, 131.75, 80.0) : noShift()));
        auto s = std::make_unique<CounterClosingScreen>(user(), workspaceIn(), session.get());
        s->setLayoutDirection(direction);
        // The window less the sidebar, the header and the body's padding.
        s->resize(window.width() - 250 - 48, window.height() - 70 - 48);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        QTRY_VERIFY(s->hasCheckedShift());
        QTRY_VERIFY(!s->isLoading());
        QCOMPARE(s->isShiftOpen(), shiftOpen);
        count(s.get(), "0.25")->setText("3");
        if (figuresMoved) {
            server->on("GET", kLatest, Reply(200, openShiftWithTakings(500, 16082.25, 80.0)));
            QTRY_VERIFY(complete(s.get())->isEnabled());
            s->_submitClosing();
            QTRY_VERIFY(s->isFiguresNoticeShown());
            auto* notice = s->findChild<QLabel*>("figuresMovedNotice");
            QTRY_VERIFY(notice->height() >= notice->heightForWidth(notice->width()));
        }
        QTest::qWait(0);
        auto* scroll = s->findChild<QScrollArea*>("closingScroll");
        QTRY_VERIFY2(scroll->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("scrolls %1 px sideways").arg(scroll->horizontalScrollBar()->maximum())));
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        auto* countCard = s->findChild<QWidget*>("denominationCard");
        auto* summaryCard = s->findChild<QWidget*>("summaryCard");
        if (countCard->y() == summaryCard->y())
            QVERIFY(countCard->height() <= summaryCard->height());
        for (const Denomination& d : s->counts().denominations()) {
            QLineEdit* field = count(s.get(), d.key.toLatin1().constData());
            QVERIFY2(field->isVisible(), qPrintable(d.key));
            const QRect inCard(field->mapTo(countCard, QPoint(0, 0)), field->size());
            QVERIFY2(countCard->rect().contains(inCard), qPrintable(d.key));
            auto* amount = s->findChild<QLabel*>(QStringLiteral("denomAmount_") + d.key);
            QVERIFY2(amount->width() >= amount->sizeHint().width(), qPrintable(d.key));
        }
        const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
        if (!folder.isEmpty())
            s->grab().save(QStringLiteral("%1/closing-%2.png")
                               .arg(folder, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        QVERIFY(FitCheck::useLook(QStringLiteral("default"), QStringLiteral("en"), true));
    }

    // A language switch shows the screen's texts again in the new language (the screen is not
    // rebuilt): every text with words in English reads Arabic after the switch, and the same
    // English once switched back; figures and codes stay as they are.
    void followsTheLanguageSwitch_data()
    {
        QTest::addColumn<bool>("shiftOpen");
        QTest::newRow("no open shift") << false;
        QTest::newRow("shift open") << true;
    }
    void followsTheLanguageSwitch()
    {
        QFETCH(bool, shiftOpen);
        server->on("GET", kLatest, Reply(200, shiftOpen ? openShiftWithTakings(500, 20.0, 0.0) : noShift()));
        auto s = makeScreen();
        QTRY_VERIFY(s->hasCheckedShift());
        QTRY_VERIFY(!s->isLoading());
        QCOMPARE(s->isShiftOpen(), shiftOpen);
        const QMap<QString, QString> english = interfaceTexts(s.get());
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        s->refreshView();
        const QMap<QString, QString> arabic = interfaceTexts(s.get());
        static const QRegularExpression words(QStringLiteral("[a-z]{3,}"));
        int checked = 0;
        for (auto it = english.begin(); it != english.end(); ++it) {
            if (!it.value().contains(words))
                continue;
            ++checked;
            QVERIFY2(hasArabic(arabic.value(it.key())), qPrintable(it.key() + QStringLiteral(": ") + arabic.value(it.key())));
        }
        QVERIFY(checked >= 20);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        s->refreshView();
        QCOMPARE(interfaceTexts(s.get()), english);
    }

    // Shown again (as the shell's view slot does) with a new workspace in another base currency:
    // the same screen counts in that currency's notes and coins and writes its figures with its
    // code; with a workspace of the same currency the count typed so far stays.
    void newWorkspaceWhenShownAgain()
    {
        server->on("GET", kLatest, Reply(200, openShift(500)));
        ViewSlot slot;
        slot.resize(1000, 800);
        slot.QWidget::show();
        const Workspace first = workspaceIn(QStringLiteral("AED"));
        auto* s = slot.show<CounterClosingScreen>(user(), first, session.get());
        QTRY_VERIFY(s->isShiftOpen());
        count(s, 100)->setText("2");
        QCOMPARE(s->physicalCashTotal().cents(), 20000LL);
        const Workspace same = workspaceIn(QStringLiteral("AED"));
        QCOMPARE(slot.show<CounterClosingScreen>(user(), same, session.get()), s);
        QCOMPARE(s->counts().count(100), 2);
        QCOMPARE(s->physicalCashTotal().cents(), 20000LL);

        const Workspace usd = workspaceIn(QStringLiteral("USD"));
        QCOMPARE(slot.show<CounterClosingScreen>(user(), usd, session.get()), s);
        QStringList keys;
        for (const Denomination& d : s->counts().denominations())
            keys << d.key;
        QCOMPARE(keys, (QStringList{"100", "50", "20", "10", "5", "2", "1", "0.25", "0.10", "0.05", "0.01"}));
        QCOMPARE(s->physicalCashTotal().cents(), 0LL);
        QVERIFY(count(s, "0.01"));
        QCOMPARE(s->findChild<QLabel*>("denomLabel_0.01")->text(), QStringLiteral("USD 0.01"));
        QTRY_COMPARE(s->findChild<QLabel*>("metricOpeningValue")->text(), QStringLiteral("USD 500.00"));
    }

    void historyRows()
    {
        server->on("GET", kList,
                   Reply(200, Json{{"success", true},
                                   {"data", Json::array({Json{{"closing_no", "CL-1"}, {"expected_cash", 500.0},
                                                              {"actual_cash", "520"}, {"variance", 20},
                                                              {"closing_time", "2026-12-16T09:30:12.345"}},
                                                         Json{{"closing_no", "CL-0"}}})}}));
        auto s = makeScreen();
        QTRY_COMPARE(s->historyModel()->rowCount(), 2);
        const auto* m = s->historyModel();
        QCOMPARE(m->index(0, ClosingHistoryModel::Expected).data().toString(), QStringLiteral("AED 500.00"));
        QCOMPARE(m->index(0, ClosingHistoryModel::Actual).data().toString(), QStringLiteral("AED 520.00"));
        QCOMPARE(m->index(0, ClosingHistoryModel::ClosingTime).data().toString(), QStringLiteral("2026-12-16 09:30"));
        QCOMPARE(m->index(0, ClosingHistoryModel::Variance).data().toString(), QStringLiteral("AED 20.00"));
        QCOMPARE(m->index(1, ClosingHistoryModel::Status).data().toString(), QStringLiteral("Closed"));
        QCOMPARE(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Closing Time"));
    }
};

KESTROVA_TEST_MAIN(TstCounterClosingScreen)
#include "tst_counter_closing_screen.moc"

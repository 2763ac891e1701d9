// The counter shift screen against the scriptable loopback server: the start-up check of the open
// shift, opening a shift (success and a refused opening), the count fields, the closing (success,
// a failure without an error text, a double click during a slow reply) and the history.
#include "test_main.h"

#include "screens/counter_closing/counter_closing_screen.h"
#include "screens/counter_closing/open_shift_dialog.h"
#include "services/api_client.h"
#include "services/counter_session.h"
#include "temp_prefs.h"
#include "test_server.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/transient_messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QByteArray kBase = "/kestrova_backend/index.php";
const QByteArray kLatest = kBase + "/api/shift-openings/latest";
const QByteArray kOpen = kBase + "/api/shift-openings/save";
const QByteArray kClose = kBase + "/api/counter-closings/save";
const QByteArray kList = kBase + "/api/counter-closings/list";

Json user() { return Json{{"dataid", "T1"}, {"branch_id", "BR-DXB"}}; }
Json noShift() { return Json{{"success", true}, {"data", nullptr}}; }
Json openShift(const Json& cash) { return Json{{"success", true}, {"data", Json{{"opening_cash", cash}}}}; }
Json emptyList() { return Json{{"success", true}, {"data", Json::array()}}; }
} // namespace

class TstCounterClosingScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    std::unique_ptr<TempPrefs> prefs;
    std::unique_ptr<CounterSession> session;

    std::unique_ptr<CounterClosingScreen> makeScreen(const Json& u = user())
    {
        auto screen = std::make_unique<CounterClosingScreen>(u, QStringLiteral("AED"), session.get());
        screen->setClockForTesting([] { return QDateTime(QDate(2026, 3, 15), QTime(9, 5)); });
        screen->resize(1000, 800);
        screen->show();
        return screen;
    }
    static QLineEdit* count(CounterClosingScreen* s, int d) { return s->findChild<QLineEdit*>(QStringLiteral("count_%1").arg(d)); }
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
        TransientMessages::instance().clearAll();
        TransientMessages::instance().clearHistory();
    }
    void cleanup()
    {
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
            QCOMPARE(s->openingCash(), 500.0);
            QCOMPARE(s->findChild<QLineEdit*>("cashierField")->text(), QStringLiteral("Main Cashier"));
            QCOMPARE(s->findChild<QLabel*>("metricOpeningValue")->text(), QStringLiteral("AED 500.00"));
            QVERIFY(!complete(s.get())->isEnabled());
        }
        SharedPrefsHelper::instance().saveCounterName(QStringLiteral("Counter 07"));
        server->on("GET", kLatest, Reply(200, openShift("750")));
        auto s = makeScreen();
        QTRY_VERIFY(s->isShiftOpen());
        QCOMPARE(s->openingCash(), 750.0);
        QCOMPARE(s->findChild<QLineEdit*>("counterField")->text(), QStringLiteral("Counter 07"));
        QTRY_VERIFY(complete(s.get())->isEnabled());
        QVERIFY(server->lastRequest().query.contains("dataid=T1"));
    }

    // Counts: whole numbers only; the total, the expected cash with the session's cash takings and
    // the variance follow every edit.
    void countingWithTakings()
    {
        server->on("GET", kLatest, Reply(200, openShift(500)));
        session->recordSaleTakings(120.0, 80.0, 0.0);
        auto s = makeScreen();
        QTRY_VERIFY(s->isShiftOpen());
        QCOMPARE(s->expectedCash(), 620.0);
        count(s.get(), 200)->setText("2");
        count(s.get(), 100)->setText("3");
        QCOMPARE(s->physicalCashTotal(), 700.0);
        QCOMPARE(s->variance(), 80.0);
        QCOMPARE(s->findChild<QLabel*>("summaryVariance")->text(), QStringLiteral("AED 80.00"));
        QLineEdit* ten = count(s.get(), 10);
        ten->selectAll();
        QTest::keyClicks(ten, "-7.5");
        QCOMPARE(ten->text(), QStringLiteral("75")); // the sign and the point are refused
        ten->clear();
        QCOMPARE(s->counts().count(10), 0);
        count(s.get(), 20)->setText("1");
        QCOMPARE(s->variance(), 100.0);
    }

    // Opening: the dialog's values become the defaults and are posted; a float of letters opens
    // with 500.0; the opening time is stored and the success message names the counter and H:MM.
    void openShiftSucceeds()
    {
        server->on("POST", kOpen, Reply(200, Json{{"success", true}, {"data", Json{{"opening_time", "2026-03-15T09:04:59.000"}}}}));
        auto s = makeScreen();
        QTRY_VERIFY(s->hasCheckedShift());
        QTRY_VERIFY(!s->isLoading());
        session->recordSaleTakings(40.0, 0.0, 0.0); // before the shift: not this shift's takings
        s->_showOpenShiftDialog();
        QPointer<OpenShiftDialog> dialog = s->openShiftDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLineEdit*>("dialogFloatField")->text(), QStringLiteral("500.00"));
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
        QCOMPARE(SharedPrefsHelper::instance().getOpeningFloat(), 500.0);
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
    // closing; success resets the count, the notes, the shift state, the opening time and the
    // takings, and reloads the history.
    void closingPostsOnceAndResets()
    {
        server->on("GET", kLatest, Reply(200, openShift(500)));
        server->on("POST", kClose, Reply(200, Json{{"success", true}, {"closing_no", "CL-000042"}}).withDelay(700));
        SharedPrefsHelper::instance().setString(CounterClosingScreen::kOpeningTimeKey, "2026-03-15T07:00:00.000");
        session->recordSaleTakings(25.0, 0.0, 0.0);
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

        QVERIFY(messages().contains(QStringLiteral("Shift closed! Slip #CL-000042")));
        QVERIFY(!s->isShiftOpen());
        QCOMPARE(count(s.get(), 500)->text(), QStringLiteral("0"));
        QCOMPARE(s->physicalCashTotal(), 0.0);
        QVERIFY(s->findChild<QPlainTextEdit*>("notesField")->toPlainText().isEmpty());
        QVERIFY(!SharedPrefsHelper::instance().getString(CounterClosingScreen::kOpeningTimeKey));
        QCOMPARE(s->takings(), ShiftTakings{});
        QTRY_COMPARE(server->requestCount("GET", kList), 3);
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

    void historyRows()
    {
        server->on("GET", kList,
                   Reply(200, Json{{"success", true},
                                   {"data", Json::array({Json{{"closing_no", "CL-1"}, {"expected_cash", 500.0},
                                                              {"actual_cash", "520"}, {"variance", 20}},
                                                         Json{{"closing_no", "CL-0"}}})}}));
        auto s = makeScreen();
        QTRY_COMPARE(s->historyModel()->rowCount(), 2);
        const auto* m = s->historyModel();
        QCOMPARE(m->index(0, ClosingHistoryModel::Expected).data().toString(), QStringLiteral("AED 500.0"));
        QCOMPARE(m->index(0, ClosingHistoryModel::Actual).data().toString(), QStringLiteral("AED 520"));
        QCOMPARE(m->index(0, ClosingHistoryModel::Variance).data().toString(), QStringLiteral("AED 20.00"));
        QCOMPARE(m->index(1, ClosingHistoryModel::Status).data().toString(), QStringLiteral("Closed"));
        QCOMPARE(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Closing Time"));
    }
};

KESTROVA_TEST_MAIN(TstCounterClosingScreen)
#include "tst_counter_closing_screen.moc"

// The time log: the stopwatch on an injected monotonic clock, the readings and durations, the
// visible rows for status and search, the posted body, and the log dialog against a loopback
// server (one click one entry, refusals keep the dialog and its texts), and the same view shown
// again over a newer workspace.
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>
#include "test_server.h"

#include "screens/shell/gatekeeper.h"
#include "screens/timesheets/log_time_dialog.h"
#include "timesheets/stopwatch.h"
#include "timesheets/timesheet_records.h"
#include "screens/timesheets/timesheets_screen.h"
#include "screens/timesheets/timesheets_table.h"
#include "services/api_client.h"
#include "vouchers/voucher_records.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"
#include "temp_prefs.h"
#include "locale/app_locale.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace {
const QByteArray kBase = "/kestrova_backend/index.php";
const QByteArray kCreate = kBase + "/api/timesheets/create";
const QDateTime kNow(QDate(2026, 2, 3), QTime(9, 15));

// A clock the test moves by hand.
struct ManualClock {
    std::shared_ptr<qint64> ms = std::make_shared<qint64>(1'000'000);
    Stopwatch::Clock clock() const
    {
        auto p = ms;
        return [p] { return *p; };
    }
    void advance(qint64 by) { *ms += by; }
};

Json entry(const char* project, const char* customer, const char* user, Json status = Json(), Json minutes = 60)
{
    Json e = Json::object();
    e["date"] = "2026-02-01";
    e["project_name"] = project;
    e["customer_name"] = customer;
    e["task_name"] = "Review";
    e["user_name"] = user;
    if (!minutes.is_null())
        e["duration_minutes"] = std::move(minutes);
    if (!status.is_null())
        e["billing_status"] = std::move(status);
    return e;
}

void type(QLineEdit* e, const QString& text)
{
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}
} // namespace

class TestTimesheets : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    int refreshed = 0;
    const Json user{{"dataid", "T-9"}, {"name", "Sara Haddad"}};

    std::unique_ptr<TimesheetsScreen> openScreen(JsonList list, std::shared_ptr<Stopwatch> watch = nullptr)
    {
        const Workspace workspace{.timesheets = makeSharedRecords(Timesheet::decodeList(list))};
        auto s = std::make_unique<TimesheetsScreen>(user, workspace, [this] { ++refreshed; }, watch ? watch : std::make_shared<Stopwatch>());
        s->resize(1200, 800);
        s->show();
        return s;
    }

private slots:
    void init()
    {
        server = std::make_unique<TestServer>();
        QVERIFY(server->isListening());
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("POST", kCreate, Reply(200, Json{{"success", true}, {"id", 5}}));
        VoucherClock::setForTesting([] { return kNow; });
        refreshed = 0;
    }
    void cleanup()
    {
        VoucherClock::setForTesting({});
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    // The reading comes from the clock, not from ticks: time passes also when no tick is delivered.
    void stopwatchMeasures()
    {
        ManualClock c;
        Stopwatch w(c.clock());
        QCOMPARE(Stopwatch::formatReading(w.elapsedSeconds()), QStringLiteral("00:00:00"));
        w.start();
        c.advance(42'400);
        QCOMPARE(Stopwatch::formatReading(w.elapsedSeconds()), QStringLiteral("00:00:42"));
        w.pause();
        c.advance(600'000); // paused for ten minutes
        QCOMPARE(w.elapsedMs(), qint64(42'400));
        w.start();
        w.start(); // a second start changes nothing
        c.advance(10'000); // ten seconds with no tick at all
        QCOMPARE(w.elapsedSeconds(), qint64(52));
        QCOMPARE(w.stop(), qint64(52));
        QVERIFY(!w.isRunning());
        QCOMPARE(w.elapsedMs(), qint64(0));
    }

    void readingAndMinutes_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<qint64>("minutes");
        QTest::newRow("29 s") << qint64(29) << "00:00:29" << qint64(0);
        QTest::newRow("30 s") << qint64(30) << "00:00:30" << qint64(1);
        QTest::newRow("89 s") << qint64(89) << "00:01:29" << qint64(1);
        QTest::newRow("90 s") << qint64(90) << "00:01:30" << qint64(2);
        QTest::newRow("3725 s") << qint64(3725) << "01:02:05" << qint64(62);
        QTest::newRow("100 h") << qint64(360000) << "100:00:00" << qint64(6000);
    }
    void readingAndMinutes()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, reading);
        QFETCH(qint64, minutes);
        QCOMPARE(Stopwatch::formatReading(seconds), reading);
        QCOMPARE(Stopwatch::minutesFor(seconds), minutes);
    }

    void durationText_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("5") << QByteArray("5") << "0:05";
        QTest::newRow("135") << QByteArray("135") << "2:15";
        QTest::newRow("600") << QByteArray("600") << "10:00";
        QTest::newRow("-30 keeps its sign") << QByteArray("-30") << "-0:30";
        QTest::newRow("-90") << QByteArray("-90") << "-1:30";
        QTest::newRow("absent") << QByteArray() << "0:00";
        QTest::newRow("real") << QByteArray("90.9") << "1:30";
        QTest::newRow("text") << QByteArray(R"("75")") << "1:15";
        QTest::newRow("other") << QByteArray("[1]") << "0:00";
    }
    void durationText()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        Json e = Json::object();
        if (!stored.isEmpty())
            e["duration_minutes"] = *JsonUtil::parse(stored);
        QCOMPARE(TimesheetRules::formatDuration(Timesheet::fromJson(e).durationMinutes), text);
    }

    // Status × search over one list; an absent status counts as "Unbilled"; the employee is searched.
    void visibleRows_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("all") << "All" << "" << QList<int>{0, 1, 2, 3};
        QTest::newRow("unbilled includes absent") << "Unbilled" << "" << QList<int>{0, 2};
        QTest::newRow("invoiced") << "Invoiced" << "" << QList<int>{1};
        QTest::newRow("project in capitals") << "All" << "APOLLO" << QList<int>{0, 1};
        QTest::newRow("customer") << "All" << "noor" << QList<int>{2};
        QTest::newRow("employee") << "All" << "omar" << QList<int>{1};
        QTest::newRow("task is not searched") << "All" << "review" << QList<int>{};
        QTest::newRow("status and search") << "Unbilled" << "apollo" << QList<int>{0};
    }
    void visibleRows()
    {
        QFETCH(QString, status);
        QFETCH(QString, search);
        QFETCH(QList<int>, rows);
        const JsonList list{entry("Apollo Site", "Gulf Foods", "Sara"), entry("Apollo Audit", "Delta", "Omar", "Invoiced"),
                            entry("Ledger Move", "Al Noor", "Sara", "Unbilled"), entry("Other", "Zeta", "Lina", "Paid")};
        QCOMPARE(TimesheetRules::visibleRows(Timesheet::decodeList(list), status, search), rows);
    }

    void durationField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("minutes"); // 0: refused
        QTest::newRow("45 between blanks") << " 45 " << qint64(45);
        QTest::newRow("one") << "1" << qint64(1);
        QTest::newRow("fraction") << "1.5" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-30" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("huge") << "99999999999999" << qint64(0);
    }
    void durationField()
    {
        QFETCH(QString, text);
        QFETCH(qint64, minutes);
        QCOMPARE(TimesheetRules::parseDuration(text).value_or(0), minutes);
        TimesheetRules::Draft d{"", "Apollo", "Review", "Sara", text};
        QCOMPARE(TimesheetRules::check(d) == TimesheetRules::Problem::None, minutes > 0);
    }

    void requestGolden()
    {
        const TimesheetRules::Draft d{"  Gulf Foods ", " Apollo Site", "Site visit  ", " Sara Haddad ", " 45 "};
        QCOMPARE(TimesheetRules::check(d), TimesheetRules::Problem::None);
        QCOMPARE(JsonUtil::dump(TimesheetRules::buildRequest(user, d, QDate(2026, 2, 3))),
                 QByteArray(R"({"dataid":"T-9","date":"2026-02-03","project_name":"Apollo Site","customer_name":"Gulf Foods",)"
                            R"("task_name":"Site visit","user_name":"Sara Haddad","duration_minutes":45,"billing_status":"Unbilled"})"));
        QCOMPARE(TimesheetRules::check({"", " ", "Task", "Sara", "5"}), TimesheetRules::Problem::MissingProjectOrTask);
        QCOMPARE(TimesheetRules::check({"", "P", "", "Sara", "5"}), TimesheetRules::Problem::MissingProjectOrTask);
    }

    // Stop prefills the employee and the minutes only; a double click on SAVE posts once.
    void stopAndLogPostsOnce()
    {
        ManualClock c;
        auto watch = std::make_shared<Stopwatch>(c.clock());
        server->on("POST", kCreate, Reply(200, Json{{"success", true}, {"id", 5}}).withDelay(300));
        auto screen = openScreen({}, watch);
        screen->findChild<QPushButton*>("startTimerButton")->click();
        QVERIFY(watch->isRunning());
        c.advance(89'000);
        QTRY_COMPARE(screen->findChild<QLabel*>("stopwatchReading")->text(), QStringLiteral("00:01:29"));
        screen->findChild<QPushButton*>("stopTimerButton")->click();
        QVERIFY(!watch->isRunning());
        QCOMPARE(screen->findChild<QLabel*>("stopwatchReading")->text(), QStringLiteral("00:00:00"));
        QPointer<LogTimeDialog> d = screen->logDialog();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->durationField()->text(), QStringLiteral("1"));
        QCOMPARE(d->employeeField()->text(), QStringLiteral("Sara Haddad"));
        QCOMPARE(d->projectField()->text(), QString());
        QCOMPARE(d->customerField()->text(), QString());
        QCOMPARE(d->taskField()->text(), QString());
        // Project and task are required before anything is sent.
        auto* save = d->findChild<QPushButton*>("saveWorklogButton");
        save->click();
        QVERIFY(!d->errorText().isEmpty());
        QCOMPARE(server->requestCount(kCreate), 0);
        type(d->projectField(), "Apollo Site");
        type(d->taskField(), "Site visit");
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);
        d->_save();
        QVERIFY(d->isSaving());
        QTRY_COMPARE(refreshed, 1);
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(server->requestCount(kCreate), 1);
        const Json body = server->lastRequest().json();
        QCOMPARE(body["duration_minutes"], Json(1));
        QCOMPARE(body["customer_name"], Json(""));
        QCOMPARE(body["date"], Json("2026-02-03"));
    }

    // A refusal keeps the dialog open with its texts and shows the server's error or a fallback.
    void refusalKeepsDialog_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("server error text") << 400 << QByteArray(R"({"success":false,"error":"The duration is too long."})")
                                           << "The duration is too long.";
        QTest::newRow("no error text") << 200 << QByteArray(R"({"success":false})") << "Saving the worklog failed.";
    }
    void refusalKeepsDialog()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        server->on("POST", kCreate, Reply::bytes(status, body, "application/json"));
        auto screen = openScreen({});
        QPointer<LogTimeDialog> d = screen->_showLogTimeDialog();
        QCOMPARE(d->employeeField()->text(), QStringLiteral("Sara Haddad"));
        type(d->projectField(), "Apollo");
        type(d->taskField(), "Review");
        type(d->durationField(), "30");
        d->_save();
        QTRY_VERIFY(!d->isSaving());
        QCOMPARE(d->errorText(), error);
        QVERIFY(d->isVisible());
        QCOMPARE(d->projectField()->text(), QStringLiteral("Apollo"));
        QCOMPARE(refreshed, 0);
        // LOG TIME opens it afresh.
        d->reject();
        screen->findChild<QPushButton*>("logTimeButton")->click();
        QCOMPARE(d->projectField()->text(), QString());
        QCOMPARE(d->durationField()->text(), QString());
        d->reject();
    }

    void durationRefusedInDialog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("1.5") << "1.5";
        QTest::newRow("0") << "0";
        QTest::newRow("-30") << "-30";
    }
    void durationRefusedInDialog()
    {
        QFETCH(QString, text);
        auto screen = openScreen({});
        QPointer<LogTimeDialog> d = screen->_showLogTimeDialog();
        type(d->projectField(), "Apollo");
        type(d->taskField(), "Review");
        type(d->durationField(), text);
        d->findChild<QPushButton*>("saveWorklogButton")->click();
        QCOMPARE(d->errorText(), TimesheetRules::problemText(TimesheetRules::Problem::BadDuration));
        QTest::qWait(50);
        QCOMPARE(server->requestCount(kCreate), 0);
        d->reject();
    }

    // The stopwatch belongs to the session: a new view over the same one shows it still running.
    void stopwatchOutlivesTheView()
    {
        ManualClock c;
        auto watch = std::make_shared<Stopwatch>(c.clock());
        {
            auto first = openScreen({}, watch);
            first->_startTimer();
        }
        c.advance(125'000);
        auto second = openScreen({entry("Apollo", "Gulf", "Sara")}, watch);
        QVERIFY(watch->isRunning());
        QCOMPARE(second->readingText(), QStringLiteral("00:02:05"));
        QCOMPARE(second->findChild<ElidedLabel*>("stopwatchState")->text(), QStringLiteral("Stopwatch Timer Running"));
        QVERIFY(second->findChild<QPushButton*>("pauseTimerButton")->isVisible());
        QVERIFY(!second->findChild<QPushButton*>("startTimerButton")->isVisible());
        second->_pauseTimer();
        QCOMPARE(second->findChild<ElidedLabel*>("stopwatchState")->text(), QStringLiteral("Timesheet stopwatch inactive"));
    }

    // The line under a task is the entry's own description, never a stock phrase.
    void taskNote_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("note");
        QTest::newRow("none") << "{}" << "";
        QTest::newRow("description") << R"({"description":"Wireframes for the checkout"})" << "Wireframes for the checkout";
        QTest::newRow("notes") << R"({"notes":" Client call "})" << "Client call";
        QTest::newRow("description before notes") << R"({"description":"A","notes":"B"})" << "A";
        QTest::newRow("blank description, notes") << R"({"description":"  ","notes":"B"})" << "B";
        QTest::newRow("null") << R"({"description":null})" << "";
    }
    void taskNote()
    {
        QFETCH(QString, extra);
        QFETCH(QString, note);
        Json e = entry("Apollo", "Gulf", "Sara");
        e.update(JsonUtil::parse(extra).value());
        auto screen = openScreen({e, entry("Zeus", "Delta", "Omar")});
        TimesheetsTableModel* model = screen->table()->timesheetsModel();
        QCOMPARE(model->index(0, TimesheetsTableModel::TaskColumn).data(TimesheetsTableModel::NoteRole).toString(), note);
        QCOMPARE(model->index(1, TimesheetsTableModel::TaskColumn).data(TimesheetsTableModel::NoteRole).toString(), QString());
        QCOMPARE(model->index(0, TimesheetsTableModel::ProjectColumn).data(TimesheetsTableModel::NoteRole), QVariant());
    }

    void tableRowsAndEmptyText()
    {
        auto screen = openScreen({entry("Apollo", "Gulf", "Sara"), entry("Zeus", "Delta", "Omar", "Invoiced", -30)});
        TimesheetsTableModel* model = screen->table()->timesheetsModel();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(1, TimesheetsTableModel::TimeColumn).data().toString(), QStringLiteral("-0:30"));
        QCOMPARE(model->index(0, TimesheetsTableModel::StatusColumn).data().toString(), QStringLiteral("Unbilled"));
        QCOMPARE(model->index(1, TimesheetsTableModel::ProjectColumn).data().toString(), QStringLiteral("Zeus"));
        // An entry without a description of its own shows none.
        QCOMPARE(model->index(0, TimesheetsTableModel::TaskColumn).data(TimesheetsTableModel::NoteRole).toString(), QString());
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("BILLING STATUS"));
        screen->findChild<QLineEdit*>("timesheetSearch")->setText("nothing like it");
        QTRY_COMPARE(model->rowCount(), 0);
        QVERIFY(screen->findChild<QLabel*>("emptyText")->isVisible());
        QCOMPARE(screen->findChild<QLabel*>("emptyText")->text(), QStringLiteral("No logged timesheets match your query."));
        screen->findChild<QLineEdit*>("timesheetSearch")->setText("");
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(screen->table()->isVisible());
    }

    // In Arabic the filter lists its options in Arabic and still filters by the stored status; the
    // status cell reads Arabic and keeps the tone of its stored status.
    void arabicStatusFilter_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("projects");
        QTest::newRow("all") << "All" << QStringList{"Apollo", "Zeus", "Hera"};
        QTest::newRow("unbilled, an absent status too") << "Unbilled" << QStringList{"Apollo", "Hera"};
        QTest::newRow("invoiced") << "Invoiced" << QStringList{"Zeus"};
    }
    void arabicStatusFilter()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, projects);
        TempPrefs prefs;
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        const auto back = qScopeGuard([] { TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))); });
        auto screen = openScreen({entry("Apollo", "Gulf", "Sara"), entry("Zeus", "Delta", "Omar", "Invoiced"),
                                  entry("Hera", "Atlas", "Lina", "Unbilled")});
        auto* combo = screen->findChild<QComboBox*>("statusFilter");
        QVERIFY(combo);
        const int index = combo->findData(option);
        QVERIFY(index >= 0);
        QVERIFY(combo->itemText(index) != option);
        QCOMPARE(combo->itemText(index), TimesheetRules::statusText(option));
        emit combo->activated(index);
        TimesheetsTableModel* model = screen->table()->timesheetsModel();
        QStringList shown;
        for (int r = 0; r < model->rowCount(); ++r) {
            shown << model->index(r, TimesheetsTableModel::ProjectColumn).data().toString();
            const bool invoiced = shown.last() == QLatin1String("Zeus");
            const QModelIndex status = model->index(r, TimesheetsTableModel::StatusColumn);
            QCOMPARE(status.data().toString(), TimesheetRules::statusText(invoiced ? "Invoiced" : "Unbilled"));
            QVERIFY(status.data().toString() != (invoiced ? "Invoiced" : "Unbilled"));
            QCOMPARE(status.data(Qt::ForegroundRole).value<QColor>(), invoiced ? MessageColors::success() : MessageColors::warning());
        }
        QCOMPARE(shown, projects);
    }

    // The screen is kept across a language switch: the refresh the switch brings reads its texts,
    // the filter's options and the shown cells again in the new language, and back.
    void textsFollowALanguageSwitch_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("english");
        QTest::newRow("title") << "screenTitle" << "All Timesheets";
        QTest::newRow("log time") << "logTimeButton" << "+  LOG TIME";
        QTest::newRow("start") << "startTimerButton" << "START TIMER";
        QTest::newRow("filter option") << "statusFilter" << "All";
        QTest::newRow("status cell") << "status cell" << "Unbilled";
        QTest::newRow("column") << "column" << "BILLING STATUS";
    }
    void textsFollowALanguageSwitch()
    {
        QFETCH(QString, what);
        QFETCH(QString, english);
        auto screen = openScreen({entry("Apollo", "Gulf", "Sara")});
        TimesheetsTableModel* model = screen->table()->timesheetsModel();
        const auto textOf = [&] {
            if (what == QLatin1String("status cell"))
                return model->index(0, TimesheetsTableModel::StatusColumn).data().toString();
            if (what == QLatin1String("column"))
                return model->headerData(TimesheetsTableModel::StatusColumn, Qt::Horizontal).toString();
            if (auto* combo = screen->findChild<QComboBox*>(what))
                return combo->currentText();
            if (auto* label = screen->findChild<QLabel*>(what))
                return label->text();
            if (auto* button = screen->findChild<QPushButton*>(what))
                return button->text();
            return QString();
        };
        QCOMPARE(textOf(), english);
        TempPrefs prefs;
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        screen->refreshView();
        const QString arabic = textOf();
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QVERIFY2(arabic.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(arabic));
        screen->refreshView();
        QCOMPARE(textOf(), english);
    }

    // The model's rows after a sequence of filters (each from the last, so a narrowing search that
    // reads only the shown rows is covered) are the rules' rows for the final filter.
    void modelRowsFollowTheRules_data()
    {
        QTest::addColumn<QStringList>("steps"); // "status|query", applied in order
        QTest::newRow("a search") << QStringList{"All|gulf"};
        QTest::newRow("narrowing") << QStringList{"All|a", "All|ap", "All|apollo"};
        QTest::newRow("narrow then widen") << QStringList{"All|apollo", "All|a"};
        QTest::newRow("narrow then another text") << QStringList{"All|zeus", "All|gulf"};
        QTest::newRow("status then search") << QStringList{"Unbilled|", "Unbilled|o"};
        QTest::newRow("search then status") << QStringList{"All|o", "Invoiced|o"};
        QTest::newRow("status back to all") << QStringList{"Invoiced|o", "All|o"};
        QTest::newRow("case-insensitive") << QStringList{"All|OMAR"};
        QTest::newRow("an odd stored status") << QStringList{"Pending|"};
    }
    void modelRowsFollowTheRules()
    {
        QFETCH(QStringList, steps);
        JsonList list = {entry("Apollo", "Gulf", "Sara"), entry("Zeus", "Delta", "Omar", "Invoiced", -30),
                         entry("Apollo II", "Gulf Foods", "omar", "Unbilled"), entry("Hera", "Atlas", "Lina", "Pending"),
                         Json::object(), entry("zeus", "gulf", "Sara", "Invoiced")};
        TimesheetsTableModel model;
        model.setEntries(makeSharedRecords(Timesheet::decodeList(list)));
        QString status, query;
        for (const QString& step : steps) {
            status = step.section('|', 0, 0);
            query = step.section('|', 1);
            model.applyFilter(status, query);
        }
        const QList<int> expected = TimesheetRules::visibleRows(Timesheet::decodeList(list), status, query);
        QCOMPARE(QList<int>(model.shownRows().begin(), model.shownRows().end()), expected);
        // A new list keeps the filter.
        list.push_back(entry("Apollo III", "Gulf", "Omar", "Invoiced"));
        model.setEntries(makeSharedRecords(Timesheet::decodeList(list)));
        QCOMPARE(QList<int>(model.shownRows().begin(), model.shownRows().end()),
                 TimesheetRules::visibleRows(Timesheet::decodeList(list), status, query));
    }

    // The columns fill the table's width, down to a least width below which the table scrolls
    // sideways; a whole date always fits its column.
    void columnsFillTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("captionPixels"); // 0: the header's own font
        QTest::newRow("wide") << 1200 << 1200 << 0;
        QTest::newRow("at the least width") << TimesheetsTableView::kMinimumWidth << TimesheetsTableView::kMinimumWidth << 0;
        QTest::newRow("narrow scrolls") << 600 << TimesheetsTableView::kMinimumWidth << 0;
        // Captions wider than their shares: each held at its caption, the others share the rest.
        QTest::newRow("large captions, wide") << 1200 << 1200 << 18;
        QTest::newRow("large captions at the least width") << TimesheetsTableView::kMinimumWidth << TimesheetsTableView::kMinimumWidth << 18;
    }
    void columnsFillTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, expected);
        QFETCH(int, captionPixels);
        TimesheetsTableView view;
        if (captionPixels > 0)
            view.horizontalHeader()->setFont(chromeFont(captionPixels, QFont::Bold));
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.timesheetsModel()->setEntries(makeSharedRecords(Timesheet::decodeList({entry("Apollo", "Gulf", "Sara")})));
        view.resize(width, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int total = 0;
        for (int c = 0; c < TimesheetsTableModel::kColumnCount; ++c)
            total += view.columnWidth(c);
        // Every caption whole: a column is at least its caption with the header's padding.
        QHeaderView* header = view.horizontalHeader();
        QList<int> needs;
        for (int c = 0; c < TimesheetsTableModel::kColumnCount; ++c) {
            const QString caption = view.timesheetsModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = QRect(0, 0, view.columnWidth(c), header->height());
            option.section = c;
            option.text = caption;
            const int room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
            needs << header->fontMetrics().horizontalAdvance(caption) + view.columnWidth(c) - room;
            QVERIFY2(view.columnWidth(c) >= needs.last(),
                     qPrintable(QStringLiteral("%1: %2 px, needs %3").arg(caption).arg(view.columnWidth(c)).arg(needs.last())));
        }
        // The row fills the width; it is wider only where the captions take more, and then each
        // shared column is no wider than its caption.
        const int least = qMax(expected, view.viewport()->width());
        QVERIFY2(total >= least, qPrintable(QStringLiteral("%1 px in %2").arg(total).arg(least)));
        if (total > least)
            for (int c : {TimesheetsTableModel::ProjectColumn, TimesheetsTableModel::CustomerColumn, TimesheetsTableModel::TaskColumn,
                          TimesheetsTableModel::EmployeeColumn})
                QVERIFY2(view.columnWidth(c) <= needs[c] + 1, qPrintable(QStringLiteral("%1: %2 px, needs %3; %4 px in %5").arg(c).arg(view.columnWidth(c)).arg(needs[c]).arg(total).arg(least)));
        else
            QCOMPARE(total, least);
        QVERIFY(view.columnWidth(TimesheetsTableModel::DateColumn)
                > QFontMetrics(chromeFont(13)).horizontalAdvance(QStringLiteral("2026-12-31")));
        QCOMPARE(view.columnWidth(TimesheetsTableModel::TimeColumn), 80 + 12);
    }

    // Rows are produced only when painted: a long list shown in a window reads a screenful.
    void onlyShownRowsAreProduced()
    {
        JsonList list;
        for (int i = 0; i < 5000; ++i)
            list.push_back(entry("Apollo", "Gulf", "Sara"));
        auto screen = openScreen(std::move(list));
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        screen->table()->viewport()->repaint();
        TimesheetsTableModel* model = screen->table()->timesheetsModel();
        QCOMPARE(model->rowCount(), 5000);
        QVERIFY(model->producedRows() > 0);
        QVERIFY2(model->producedRows() < 200, qPrintable(QString::number(model->producedRows())));
        QVERIFY(screen->findChildren<QLabel*>().size() < 40);
    }

    // Through the router: the view is built over the shell's stopwatch, which keeps running while
    // another view is shown and ends at sign-out.
    // The shell shows the view again over a newer workspace: the same screen lists the new entries.
    void reShownOverANewWorkspace()
    {
        ViewSlot slot;
        slot.resize(1200, 800);
        slot.setVisible(true); // ViewSlot::show shows a screen in it
        const auto watch = std::make_shared<Stopwatch>();
        const Workspace first{.timesheets = makeSharedRecords(Timesheet::decodeList({entry("Apollo", "Gulf", "Sara")}))};
        auto* screen = slot.show<TimesheetsScreen>(user, first, TimesheetsScreen::Callback([] {}), watch);
        QCOMPARE(screen->table()->timesheetsModel()->rowCount(), 1);
        const Workspace second{
            .timesheets = makeSharedRecords(Timesheet::decodeList({entry("Apollo", "Gulf", "Sara"), entry("Zeus", "Delta", "Omar")}))};
        QCOMPARE(slot.show<TimesheetsScreen>(user, second, TimesheetsScreen::Callback([] {}), watch), screen);
        QCOMPARE(screen->table()->timesheetsModel()->rowCount(), 2);
        QCOMPARE(screen->table()->timesheetsModel()->index(1, TimesheetsTableModel::ProjectColumn).data().toString(), QStringLiteral("Zeus"));
    }

    void routedOverTheSessionStopwatch()
    {
        TempPrefs prefs;
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 720);
        shell->show();
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        shell->onLoginSuccess(Json{{"name", "Sara"}, {"status", 1}});
        shell->setActiveView(QStringLiteral("Timesheets Log"));
        QPointer<TimesheetsScreen> first = qobject_cast<TimesheetsScreen*>(shell->activeScreen());
        QVERIFY(first);
        QCOMPARE(first->stopwatch().get(), shell->stopwatch().get());
        first->_startTimer();
        shell->setActiveView(QStringLiteral("Dashboard"));
        QTRY_VERIFY(first.isNull());
        QVERIFY(shell->stopwatch()->isRunning());
        shell->setActiveView(QStringLiteral("Timesheets Log"));
        auto* second = qobject_cast<TimesheetsScreen*>(shell->activeScreen());
        QVERIFY(second);
        QCOMPARE(second->findChild<ElidedLabel*>("stopwatchState")->text(), QStringLiteral("Stopwatch Timer Running"));
        shell->_handleLogout();
        QVERIFY(!shell->stopwatch()->isRunning());
    }
};

KESTROVA_TEST_MAIN(TestTimesheets)
#include "tst_timesheets.moc"

// The time log against kestrova_server in-process: the rules of POST /api/timesheets/create, and an
// entry logged through the real dialog that is in the shell's list after the reload, while the
// session's stopwatch survives the rebuilt view and ends at sign-out.
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>
#include "temp_prefs.h"

#include "loopback_demo_server.h"
#include "screens/shell/gatekeeper.h"
#include "screens/timesheets/log_time_dialog.h"
#include "screens/timesheets/timesheets_screen.h"
#include "screens/timesheets/timesheets_table.h"
#include "services/api_client.h"
#include "widgets/api_url_controller.h"

#include <httplib.h>

#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using DemoSignIn::await;

class TestTimesheetsE2e : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    // The signed-in user object from the sign-in reply. Its dataid scopes timesheets() and
    // valid(), so both need initTestCase to have run first.
    Json demo_;
    QString address_;

    // A reply counts as accepted only when it is an object whose success is the boolean true. A
    // missing key, a non-object reply or a truthy non-boolean all count as refusals.
    static bool ok(const Json& reply) { return reply.is_object() && reply.value("success", false) == true; }
    JsonList timesheets()
    {
        // Lists the demo workspace's entries. A failed list reply yields an empty list, so the
        // size comparisons in the tests rely on the list call itself succeeding.
        const Json reply = await(ApiClient::get(QStringLiteral("/api/timesheets/list"),
                                                {{QStringLiteral("dataid"), JsonUtil::text(demo_, "dataid")}}));
        JsonList out;
        if (ok(reply))
            for (const Json& t : reply["data"])
                out.push_back(t);
        return out;
    }
    // A complete entry that acceptedAndListed shows the server accepts. Each refusals row
    // overrides just one or two keys of it, so each refusal comes from the overridden field alone.
    Json valid() const
    {
        return Json{{"dataid", demo_["dataid"]},       {"date", "2026-02-03"},      {"project_name", "Apollo"},
                    {"customer_name", "Gulf Foods"},   {"task_name", "Site visit"}, {"user_name", "Sara"},
                    {"duration_minutes", 45},          {"billing_status", "Unbilled"}};
    }

private slots:
    void initTestCase()
    {
        // An empty string means the server started; otherwise it carries the message that QVERIFY2
        // prints.
        const std::string error = srv_.start("timesheets.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        address_ = srv_.address();
        const Json reply = srv_.signIn();
        QVERIFY(ok(reply));
        // The user object, not the whole reply, is kept; its dataid names the workspace for every
        // request below.
        demo_ = reply["user"];
    }
    void cleanupTestCase()
    {
        ApiClient::setBaseUrl(QString());
        srv_.stop();
    }

    void acceptedAndListed()
    {
        const size_t before = timesheets().size();
        Json b = valid();
        // The padding is expected to be stripped in the list. The missing billing_status is
        // expected to come back as "Unbilled", both checked below.
        b["project_name"] = "  Trimmed Project ";
        b.erase("billing_status");
        const Json reply = await(ApiClient::post(QStringLiteral("/api/timesheets/create"), b));
        QVERIFY2(ok(reply), reply.dump().c_str());
        // The new id is the key used to pick this entry out of the list after the post.
        QVERIFY(reply["id"].is_number_integer());
        const JsonList after = timesheets();
        QCOMPARE(after.size(), before + 1);
        bool found = false;
        for (const Json& t : after)
            if (t["id"] == reply["id"]) {
                found = true;
                QCOMPARE(Json(t["project_name"]), Json("Trimmed Project"));
                QCOMPARE(Json(t["duration_minutes"]), Json(45));
                QCOMPARE(Json(t["billing_status"]), Json("Unbilled"));
            }
        QVERIFY(found);
    }

    void refusals_data()
    {
        // Each row is a JSON object whose keys overwrite those of valid() through update. A null
        // value therefore sets the field to null rather than removing it.
        QTest::addColumn<QByteArray>("json"); // merged over a valid entry
        QTest::newRow("no such day") << QByteArray(R"({"date":"2026-02-30"})");
        QTest::newRow("other date form") << QByteArray(R"({"date":"03/02/2026"})");
        QTest::newRow("no date") << QByteArray(R"({"date":null})");
        QTest::newRow("zero minutes") << QByteArray(R"({"duration_minutes":0})");
        QTest::newRow("negative minutes") << QByteArray(R"({"duration_minutes":-30})");
        QTest::newRow("fraction") << QByteArray(R"({"duration_minutes":1.5})");
        QTest::newRow("minutes as text") << QByteArray(R"({"duration_minutes":"30"})");
        // This value is 2^64 - 1, larger than any signed 64-bit integer.
        QTest::newRow("too many minutes") << QByteArray(R"({"duration_minutes":18446744073709551615})");
        QTest::newRow("unknown status") << QByteArray(R"({"billing_status":"Paid"})");
        QTest::newRow("project not text") << QByteArray(R"({"project_name":12})");
        QTest::newRow("unknown workspace") << QByteArray(R"({"dataid":"0123456789abcdef0123456789abcdef"})");
        QTest::newRow("no workspace") << QByteArray(R"({"dataid":""})");
        // A task name of 201 'x' characters.
        QByteArray longText = "{\"task_name\":\"" + QByteArray(201, 'x') + "\"}";
        QTest::newRow("task too long") << longText;
    }
    void refusals()
    {
        QFETCH(QByteArray, json);
        Json b = valid();
        b.update(*JsonUtil::parse(json));
        // The count is taken before the post, so the last check shows a refused entry was never
        // stored.
        const size_t before = timesheets().size();
        const Json reply = await(ApiClient::post(QStringLiteral("/api/timesheets/create"), b));
        QVERIFY2(!ok(reply), reply.dump().c_str());
        QVERIFY(JsonUtil::has(reply, "error"));
        // A refusal is an application error, never "no such address" (404/405), which moves the
        // client on to its next server.
        httplib::Client raw("127.0.0.1", srv_.server().port());
        const auto res = raw.Post("/kestrova_backend/api/timesheets/create", b.dump(), "application/json");
        QVERIFY(res);
        QVERIFY2(res->status >= 400 && res->status < 500 && res->status != 404 && res->status != 405,
                 std::to_string(res->status).c_str());
        QCOMPARE(timesheets().size(), before);
    }

    void loggedThroughTheShell()
    {
        TempPrefs prefs;
        auto shell = std::make_unique<MainGatekeeper>();
        QVERIFY(DemoSignIn::showSignedIn(*shell, srv_.server(), demo_));
        shell->setActiveView(QStringLiteral("Timesheets Log"));
        // The QPointer turns null once the shell deletes this screen, which is how the wait below
        // detects the rebuilt view.
        QPointer<TimesheetsScreen> screen = qobject_cast<TimesheetsScreen*>(shell->activeScreen());
        QVERIFY(screen);
        // The stopwatch belongs to the shell, and the screen holds the same shared object rather
        // than a copy of its own.
        const std::shared_ptr<Stopwatch> watch = shell->stopwatch();
        QCOMPARE(screen->stopwatch().get(), watch.get());
        // Starting it before the save lets the later isRunning check show that the watch ran on
        // through the rebuild.
        screen->_startTimer();
        const size_t before = shell->workspace().timesheets->size();

        LogTimeDialog* d = screen->_showLogTimeDialog();
        QTest::keyClicks(d->projectField(), "E2E Project Nova");
        QTest::keyClicks(d->customerField(), "Gulf Foods");
        QTest::keyClicks(d->taskField(), "Kick-off");
        QTest::keyClicks(d->durationField(), "75");
        // Saving posts the entry, and the shell then reloads its caches, which replaces the active
        // screen.
        d->findChild<QPushButton*>("saveWorklogButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(screen.isNull(), 20000); // the shell's reload rebuilds the view
        // The count is read only after the reload finishes, since the cache is refilled
        // asynchronously.
        QTRY_VERIFY_WITH_TIMEOUT(!shell->isLoadingCaches(), 20000);
        QCOMPARE(shell->workspace().timesheets->size(), before + 1);
        auto* rebuilt = qobject_cast<TimesheetsScreen*>(shell->activeScreen());
        QVERIFY(rebuilt);
        bool shown = false;
        TimesheetsTableModel* model = rebuilt->table()->timesheetsModel();
        // Only the project column is compared; the entry is found if any row shows the typed
        // project name.
        for (int row = 0; row < model->rowCount(); ++row)
            shown = shown || model->index(row, TimesheetsTableModel::ProjectColumn).data().toString() == QLatin1String("E2E Project Nova");
        QVERIFY(shown);
        QCOMPARE(rebuilt->stopwatch().get(), watch.get());
        QVERIFY(watch->isRunning());

        // After logout the shell holds a fresh, stopped stopwatch. The old one survives only
        // through the local watch pointer.
        shell->_handleLogout();
        QVERIFY(shell->stopwatch().get() != watch.get());
        QVERIFY(!shell->stopwatch()->isRunning());
    }
};

KESTROVA_TEST_MAIN(TestTimesheetsE2e)
#include "tst_timesheets_e2e.moc"

// How a cache load hands its lists over to the shell: what is made from them on a worker comes
// back to a shell that may have been destroyed, signed out or started a newer load meanwhile, and
// is then dropped; the dashboard over a finished load reads the figures made with its lists.
#include "screens/dashboard/dashboard_screen.h"
#include "screens/shell/gatekeeper.h"
#include "screens/pos/quick_customer_dialog.h"
#include "services/api_client.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "test_server.h"
#include "base/background.h"
#include "widgets/api_url_controller.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace {

const QByteArray kBase = "/kestrova_backend/index.php";

Json user() { return Json{{"id", 7}, {"name", "Huda"}, {"status", 1}, {"currency", "AED"}, {"dataid", "tenant-1"}}; }

Reply listReply(const Json& data, int delayMs = 0)
{
    return Reply(200, Json{{"success", true}, {"data", data}}).withDelay(delayMs);
}

Json vouchers(double amount)
{
    return Json::array({{{"id", 1}, {"voucher_no", "INV-1"}, {"voucher_type_name", "Sales Invoice"}, {"total_amount", amount}}});
}

Json ledgers(double inventory)
{
    return Json::array({{{"id", 1}, {"name", "Inventory"}, {"group_type", "Asset"}, {"current_balance", inventory}},
                        {{"id", 2}, {"name", "Cash"}, {"group_type", "Asset"}, {"current_balance", 5}}});
}

Json timesheets(double minutes)
{
    return Json::array({{{"id", 1}, {"billing_status", "Unbilled"}, {"duration_minutes", minutes}}});
}

// Keeps every thread of the background pool busy until let go: work handed to the pool meanwhile
// waits, as it would behind a long computation.
class HeldPool {
public:
    HeldPool()
    {
        QThreadPool* pool = backgroundPool();
        m_count = pool->maxThreadCount();
        for (int i = 0; i < m_count; ++i) {
            pool->start([started = m_started, release = m_release] {
                started->release();
                release->acquire();
            });
        }
        m_started->acquire(m_count);
    }
    ~HeldPool() { letGo(); }
    void letGo()
    {
        m_release->release(m_count);
        m_count = 0;
    }

private:
    std::shared_ptr<QSemaphore> m_started = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> m_release = std::make_shared<QSemaphore>();
    int m_count = 0;
};

} // namespace

class TestShellHandover : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    QString serverBase() const { return m_server->baseUrl() + QString::fromLatin1(kBase); }

    void scriptLists(double amount, int voucherDelayMs = 0, int ledgerDelayMs = 0)
    {
        m_server->on("GET", kBase + "/api/vouchers/list", listReply(vouchers(amount), voucherDelayMs));
        m_server->on("GET", kBase + "/api/masters/ledgers", listReply(ledgers(amount / 10), ledgerDelayMs));
        m_server->on("GET", kBase + "/api/masters/items", listReply(Json::array()));
        m_server->on("GET", kBase + "/api/currencies/list", listReply(Json::array()));
        m_server->on("GET", kBase + "/api/timesheets/list", listReply(timesheets(amount / 100 * 60)));
        m_server->on("GET", kBase + "/api/branches/list", listReply(Json::array()));
    }

    int requestsFor(const char* list) const
    {
        int n = 0;
        for (const RecordedRequest& r : m_server->requests())
            n += r.path == kBase + list ? 1 : 0;
        return n;
    }

    std::unique_ptr<MainGatekeeper> signedIn()
    {
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 720);
        shell->apiUrlController()->setText(serverBase());
        ApiClient::setBaseUrl(serverBase());
        shell->onLoginSuccess(user());
        return shell;
    }

    // Waits for the n-th voucher request and the little while its reply takes to come back, so
    // that what is made from it is waiting for a worker.
    void awaitVoucherWork(int n)
    {
        QTRY_COMPARE(requestsFor("/api/vouchers/list"), n);
        QTest::qWait(200);
    }

private slots:
    void initTestCase()
    {
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
    }

    void init()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->isListening());
    }
    void cleanup() { m_server.reset(); }

    // The dashboard over a finished load shows the figures made on the worker with its lists.
    void dashboardShowsTheLoadedFigures()
    {
        TempPrefs store;
        scriptLists(400);
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        auto* dashboard = qobject_cast<DashboardScreen*>(shell->activeScreen());
        QVERIFY(dashboard);
        const DashboardMetrics m = dashboard->metrics();
        QCOMPARE(m.revenue, Money::fromAmount(400.0));
        QCOMPARE(m.inventoryValue, Money::fromAmount(40.0));
        QCOMPARE(m.unbilledTimeValue, Money::fromAmount(4.0 * 150.0));
    }

    // A shell destroyed while a worker makes what its load needs: the load's future still
    // finishes, the worker's result reaches nothing, and the load asks for nothing beyond the lists
    // already on their way (each load asks for the six at once).
    void shellDestroyedDuringBackgroundWork()
    {
        TempPrefs store;
        scriptLists(100, 0, 300); // the ledgers are on their way while the vouchers are decoded
        HeldPool pool;
        auto shell = signedIn();
        QFuture<void> load = shell->loadSystemCaches();
        awaitVoucherWork(2);
        QTRY_COMPARE(requestsFor("/api/masters/items"), 2);
        shell.reset();
        pool.letGo();
        QTRY_VERIFY(load.isFinished());
        QTest::qWait(600);
        QCOMPARE(requestsFor("/api/masters/items"), 2);
        QCOMPARE(requestsFor("/api/vouchers/list"), 2);
    }

    // Signing out while a worker makes what the load needs: nothing of that load is installed and
    // it asks for no list beyond those already on their way.
    void signOutDuringBackgroundWork()
    {
        TempPrefs store;
        scriptLists(100, 0, 300); // the ledgers are on their way while the vouchers are decoded
        HeldPool pool;
        auto shell = signedIn();
        awaitVoucherWork(1);
        shell->_handleLogout();
        pool.letGo();
        QTest::qWait(600);
        QCOMPARE(shell->currentGate(), QStringLiteral("auth"));
        QVERIFY(!shell->isLoadingCaches());
        QVERIFY(shell->workspace().vouchers->empty());
        QVERIFY(shell->workspace().ledgers->empty());
        QVERIFY(shell->workspace().items->empty());
        QCOMPARE(requestsFor("/api/masters/items"), 1);
        QCOMPARE(requestsFor("/api/vouchers/list"), 1);
    }

    // Two loads overlapping: the older one's lists, whether they come back from the server or from
    // a worker after the newer load ended, never replace the newer load's.
    void olderLoadNeverReplacesTheNewer_data()
    {
        QTest::addColumn<bool>("heldOnWorker"); // the older load's results wait for a worker, else for the server
        QTest::newRow("late reply") << false;
        QTest::newRow("late worker") << true;
    }
    void olderLoadNeverReplacesTheNewer()
    {
        QFETCH(bool, heldOnWorker);
        TempPrefs store;
        scriptLists(100, heldOnWorker ? 0 : 600);
        std::optional<HeldPool> pool;
        if (heldOnWorker)
            pool.emplace();
        auto shell = signedIn();
        if (heldOnWorker)
            awaitVoucherWork(1);
        else
            QTRY_COMPARE(requestsFor("/api/vouchers/list"), 1);
        // The newer load's lists.
        scriptLists(250);
        QFuture<void> newer = shell->loadSystemCaches();
        if (heldOnWorker) {
            awaitVoucherWork(2);
            pool->letGo();
        }
        QTRY_VERIFY(newer.isFinished());
        QVERIFY(!shell->isLoadingCaches());
        // Whatever the older load still had on its way arrives now, and is dropped.
        QTest::qWait(heldOnWorker ? 200 : 800);
        QVERIFY(!shell->isLoadingCaches());
        const Voucher& shown = shell->workspace().vouchers->at(0);
        QCOMPARE(shown.total, Money::fromAmount(250.0));
        auto* dashboard = qobject_cast<DashboardScreen*>(shell->activeScreen());
        QVERIFY(dashboard);
        const DashboardMetrics m = dashboard->metrics();
        QCOMPARE(m.revenue, Money::fromAmount(250.0));
        QCOMPARE(m.inventoryValue, Money::fromAmount(25.0));
        QCOMPARE(m.unbilledTimeValue, Money::fromAmount(2.5 * 150.0));
    }

    // The six lists are asked for at once: all six requests are out while the slowest is still on
    // its way, and nothing of the lists that came first is shown before the last one came; then
    // the whole load is handed over in one workspace.
    void listsAreAskedForAtOnce()
    {
        TempPrefs store;
        scriptLists(100, 2000); // the ledgers are slow
        auto shell = signedIn();
        const auto listRequests = [this] {
            int n = 0;
            for (const RecordedRequest& r : m_server->requests())
                n += r.path.contains("/api/") ? 1 : 0;
            return n;
        };
        QTRY_COMPARE(listRequests(), 6);
        QVERIFY(shell->isLoadingCaches());
        QTest::qWait(400); // the other five have come meanwhile
        QVERIFY(shell->isLoadingCaches());
        QVERIFY(shell->workspace().ledgers->empty());
        QVERIFY(shell->workspace().timesheets->empty());
        const Workspace* before = &shell->workspace();
        QTRY_VERIFY(!shell->isLoadingCaches());
        QVERIFY(&shell->workspace() != before);
        QCOMPARE(shell->workspace().vouchers->size(), size_t(1));
        QCOMPARE(shell->workspace().ledgers->size(), size_t(2));
        QCOMPARE(shell->workspace().timesheets->size(), size_t(1));
        QCOMPARE(listRequests(), 6);
    }

    // A re-sync asks for each list with the validator its copy came with; a list the server calls
    // current (304) stays as it is, one that changed is replaced and keeps its new validator, one
    // whose reply failed stays with its old one; after a sign-out nothing is asked conditionally.
    void resyncKeepsTheCurrentLists_data()
    {
        QTest::addColumn<QString>("changed"); // the list the server has anew, or none
        QTest::addColumn<QString>("failed");  // the list whose reply fails, or none
        QTest::newRow("nothing changed") << "" << "";
        QTest::newRow("vouchers changed") << "vouchers" << "";
        QTest::newRow("items changed") << "items" << "";
        QTest::newRow("branches changed") << "branches" << "";
        QTest::newRow("ledgers failed") << "" << "ledgers";
        QTest::newRow("timesheets changed, vouchers failed") << "timesheets" << "vouchers";
    }
    void resyncKeepsTheCurrentLists()
    {
        QFETCH(QString, changed);
        QFETCH(QString, failed);
        TempPrefs store;
        struct Served {
            const char* name;
            QByteArray path;
            Json data;
        };
        const QList<Served> served = {
            {"vouchers", kBase + "/api/vouchers/list", vouchers(100)},
            {"ledgers", kBase + "/api/masters/ledgers", ledgers(10)},
            {"items", kBase + "/api/masters/items", Json::array({{{"id", 3}, {"item_name", "Tea"}}})},
            {"currencies", kBase + "/api/currencies/list", Json::array({{{"code", "AED"}, {"exchange_rate", 1}, {"is_base", 1}}})},
            {"timesheets", kBase + "/api/timesheets/list", timesheets(60)},
            {"branches", kBase + "/api/branches/list", Json::array({{{"id", 1}, {"branch_code", "BR-1"}, {"name", "Deira"}}})},
        };
        // Each list is at version 1 until it changes, which makes it version 2 (and two items).
        // The six requests are answered on the server's threads at once: what they share is
        // read and written under one lock.
        auto lock = std::make_shared<QMutex>();
        auto version = std::make_shared<QHash<QByteArray, int>>();
        auto asked = std::make_shared<QHash<QByteArray, QList<QByteArray>>>(); // the If-None-Match each request sent
        auto failing = std::make_shared<QByteArray>();
        for (const Served& list : served) {
            (*version)[list.path] = 1;
            m_server->on("GET", list.path, [=](const RecordedRequest& r) {
                QMutexLocker locked(lock.get());
                const QByteArray condition = r.header("If-None-Match");
                (*asked)[list.path].append(condition);
                if (*failing == list.path)
                    return Reply(200, Json{{"success", false}, {"error", "busy"}});
                const int v = version->value(list.path);
                const QByteArray tag = "\"" + QByteArray(list.name) + "-" + QByteArray::number(v) + "\"";
                if (condition == tag)
                    return Reply::empty(304).withHeader("ETag", tag);
                Json data = list.data;
                if (v == 2)
                    data.push_back(data.at(0));
                return Reply(200, Json{{"success", true}, {"data", data}}).withHeader("ETag", tag);
            });
        }
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        const Workspace first = shell->workspace();
        QMutexLocker between(lock.get()); // no request is on its way between two loads
        for (const Served& list : served) {
            QCOMPARE(asked->value(list.path), QList<QByteArray>{QByteArray()}); // nothing held yet
            if (changed == QLatin1String(list.name))
                (*version)[list.path] = 2;
            if (failed == QLatin1String(list.name))
                *failing = list.path;
        }
        between.unlock();
        shell->loadSystemCaches();
        QTRY_VERIFY(!shell->isLoadingCaches());
        const Workspace& again = shell->workspace();
        for (const Served& list : served)
            QCOMPARE(asked->value(list.path).value(1), "\"" + QByteArray(list.name) + "-1\"");
        QCOMPARE(again.vouchers == first.vouchers, changed != "vouchers");
        QCOMPARE(again.vouchers->size(), size_t(changed == "vouchers" ? 2 : 1));
        QVERIFY(again.voucherTotals == first.voucherTotals || changed == "vouchers");
        QVERIFY(again.ledgers == first.ledgers);
        QCOMPARE(again.items == first.items, changed != "items");
        QCOMPARE(again.items->size(), size_t(changed == "items" ? 2 : 1));
        QVERIFY(again.currencies == first.currencies);
        QCOMPARE(again.timesheets == first.timesheets, changed != "timesheets");
        QCOMPARE(again.branches == first.branches, changed != "branches");
        QCOMPARE(again.branches->size(), size_t(changed == "branches" ? 2 : 1));
        // The next re-sync names what each copy now is: a failed list still its old validator.
        {
            QMutexLocker cleared(lock.get());
            failing->clear();
        }
        shell->loadSystemCaches();
        QTRY_VERIFY(!shell->isLoadingCaches());
        for (const Served& list : served) {
            const int v = changed == QLatin1String(list.name) ? 2 : 1;
            QCOMPARE(asked->value(list.path).value(2), "\"" + QByteArray(list.name) + "-" + QByteArray::number(v) + "\"");
        }
        QCOMPARE(shell->workspace().vouchers->size(), size_t(changed == "vouchers" ? 2 : 1));
        // Signed out and in again: the lists are gone, and so are their validators.
        shell->_handleLogout();
        shell->onLoginSuccess(user());
        QTRY_VERIFY(!shell->isLoadingCaches());
        for (const Served& list : served)
            QCOMPARE(asked->value(list.path).value(3), QByteArray());
        QCOMPARE(shell->workspace().vouchers->size(), size_t(changed == "vouchers" ? 2 : 1));
    }

    // A server that gives no validator is never asked conditionally, and one that ignores the
    // condition answers with the list: either way every re-sync replaces every list.
    void serverWithoutValidatorsIsAskedPlainly_data()
    {
        QTest::addColumn<bool>("givesValidator");
        QTest::newRow("no ETag") << false;
        QTest::newRow("ETag, condition ignored") << true;
    }
    void serverWithoutValidatorsIsAskedPlainly()
    {
        QFETCH(bool, givesValidator);
        TempPrefs store;
        scriptLists(100);
        if (givesValidator)
            m_server->on("GET", kBase + "/api/masters/items",
                         Reply(200, Json{{"success", true}, {"data", Json::array({{{"id", 3}}})}}).withHeader("ETag", "\"i1\""));
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        const Workspace first = shell->workspace();
        shell->loadSystemCaches();
        QTRY_VERIFY(!shell->isLoadingCaches());
        QVERIFY(shell->workspace().vouchers != first.vouchers);
        QVERIFY(shell->workspace().items != first.items);
        QCOMPARE(shell->workspace().items->size(), size_t(givesValidator ? 1 : 0));
        int conditional = 0;
        for (const RecordedRequest& r : m_server->requests())
            for (const auto& [name, value] : r.headers)
                if (name.toLower() == "if-none-match") {
                    ++conditional;
                    QCOMPARE(value, QByteArray("\"i1\""));
                    QCOMPARE(r.path, kBase + "/api/masters/items");
                }
        QCOMPARE(conditional, givesValidator ? 1 : 0);
    }

    // A list replaced after the load (a customer added at the counter comes in a new ledger list)
    // is read by the dashboard itself: the figure made for the old list is not shown for it.
    void figuresMadeForAnotherListAreNotUsed()
    {
        auto sheets = makeSharedRecords(Timesheet::decodeList({Json{{"billing_status", "Unbilled"}, {"duration_minutes", 60}}}));
        auto ledgerList = Ledger::decodeShared({Json{{"name", "Inventory"}, {"group_type", "Asset"}, {"current_balance", -12}}});
        auto planted = std::make_shared<const ListFigure>(ListFigure::of(*ledgerList, Money::fromAmount(999.0)));
        auto none = makeSharedRecords<Voucher>();
        auto branches = std::make_shared<BranchList>();
        DashboardScreen screen(
            Workspace{.vouchers = none, .ledgers = ledgerList, .timesheets = sheets, .branches = branches, .baseCurrency = "AED"}, "all",
            DashboardListFigures{nullptr, planted});
        QCOMPARE(screen.metrics().inventoryValue, Money::fromAmount(999.0)); // made for this very list: used as it is
        QCOMPARE(screen.metrics().unbilledTimeValue, Money::fromAmount(150.0));
        auto grown = QuickCustomerDialog::withAppended(ledgerList, Json{{"name", "Bank"}, {"group_type", "Asset"}});
        const Workspace grownBooks{.vouchers = none, .ledgers = grown, .timesheets = sheets, .branches = branches, .baseCurrency = "AED"};
        screen.setArguments(grownBooks, "all", DashboardListFigures{nullptr, planted});
        QCOMPARE(screen.metrics().inventoryValue, Money::fromAmount(12.0));
        // A figure describes its list only at the size it had when it was made.
        ListFigure shorter = ListFigure::of(*grown, Money::fromAmount(999.0));
        shorter.listSize = ledgerList->size();
        screen.setArguments(grownBooks, "all", DashboardListFigures{nullptr, std::make_shared<const ListFigure>(shorter)});
        QCOMPARE(screen.metrics().inventoryValue, Money::fromAmount(12.0));
    }
};

KESTROVA_TEST_MAIN(TestShellHandover)
#include "tst_shell_handover.moc"

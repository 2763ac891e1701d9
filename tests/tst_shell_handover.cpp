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
        QCOMPARE(m.inventoryValue, 40.0);
        QCOMPARE(m.unbilledTimeValue, 4.0 * 150.0);
    }

    // A shell destroyed while a worker makes what its load needs: the load's future still
    // finishes, the worker's result reaches nothing, and the load asks for nothing beyond the lists
    // already on their way (the next list is asked for while one is decoded).
    void shellDestroyedDuringBackgroundWork()
    {
        TempPrefs store;
        scriptLists(100, 0, 300); // the ledgers are on their way while the vouchers are decoded
        HeldPool pool;
        auto shell = signedIn();
        QFuture<void> load = shell->loadSystemCaches();
        awaitVoucherWork(2);
        shell.reset();
        pool.letGo();
        QTRY_VERIFY(load.isFinished());
        QTest::qWait(600);
        QCOMPARE(requestsFor("/api/masters/items"), 0);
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
        QCOMPARE(requestsFor("/api/masters/items"), 0);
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
        QCOMPARE(m.inventoryValue, 25.0);
        QCOMPARE(m.unbilledTimeValue, 2.5 * 150.0);
    }

    // A list replaced after the load (a customer added at the counter comes in a new ledger list)
    // is read by the dashboard itself: the figure made for the old list is not shown for it.
    void figuresMadeForAnotherListAreNotUsed()
    {
        auto sheets = makeSharedRecords(Timesheet::decodeList({Json{{"billing_status", "Unbilled"}, {"duration_minutes", 60}}}));
        auto ledgerList = Ledger::decodeShared({Json{{"name", "Inventory"}, {"group_type", "Asset"}, {"current_balance", -12}}});
        auto planted = std::make_shared<const ListFigure>(ListFigure::of(*ledgerList, 999.0));
        auto none = makeSharedRecords<Voucher>();
        auto branches = std::make_shared<BranchList>();
        DashboardScreen screen(
            Workspace{.vouchers = none, .ledgers = ledgerList, .timesheets = sheets, .branches = branches, .baseCurrency = "AED"}, "all",
            DashboardListFigures{nullptr, planted});
        QCOMPARE(screen.metrics().inventoryValue, 999.0); // made for this very list: used as it is
        QCOMPARE(screen.metrics().unbilledTimeValue, 150.0);
        auto grown = QuickCustomerDialog::withAppended(ledgerList, Json{{"name", "Bank"}, {"group_type", "Asset"}});
        const Workspace grownBooks{.vouchers = none, .ledgers = grown, .timesheets = sheets, .branches = branches, .baseCurrency = "AED"};
        screen.setArguments(grownBooks, "all", DashboardListFigures{nullptr, planted});
        QCOMPARE(screen.metrics().inventoryValue, 12.0);
        // A figure describes its list only at the size it had when it was made.
        ListFigure shorter = ListFigure::of(*grown, 999.0);
        shorter.listSize = ledgerList->size();
        screen.setArguments(grownBooks, "all", DashboardListFigures{nullptr, std::make_shared<const ListFigure>(shorter)});
        QCOMPARE(screen.metrics().inventoryValue, 12.0);
    }
};

KESTROVA_TEST_MAIN(TestShellHandover)
#include "tst_shell_handover.moc"

// The reload after a sale, through the shell: the POS terminal stays on screen and takes scans
// while the lists reload behind it, then takes the new lists once all have arrived; any other
// load (and leaving the terminal during this one) shows the spinner.
#include "screens/gatekeeper.h"
#include "screens/pos/catalog_model.h"
#include "screens/pos/catalog_view.h"
#include "screens/pos/checkout_sheet.h"
#include "screens/pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/receipt_dialog.h"
#include "services/api_client.h"
#include "services/counter_session.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "test_server.h"
#include "widgets/api_url_controller.h"

#include <QLineEdit>

namespace {

const QByteArray kBase = "/kestrova_backend/index.php";

Json ok(const Json& data) { return Json{{"success", true}, {"data", data}}; }

Json item(int id, const char* code, const char* name, double rate)
{
    return Json{{"id", id}, {"item_code", code}, {"name", name}, {"sales_rate", rate}, {"tax_percent", 5.0}, {"stock_qty", 10}};
}

} // namespace

class TstPosReload : public QObject {
    Q_OBJECT
    std::unique_ptr<TestServer> m_server;

    // The lists; the items of the second and later loads are `after`, answered after `delayMs`.
    void script(const Json& before, const Json& after, int delayMs)
    {
        m_server->on("GET", kBase + "/api/vouchers/list", Reply(200, ok(Json::array())));
        m_server->on("GET", kBase + "/api/masters/ledgers", Reply(200, ok(Json::array({{{"id", 1}, {"name", "Cash"}}}))));
        m_server->onSequence("GET", kBase + "/api/masters/items", {Reply(200, ok(before)), Reply(200, ok(after)).withDelay(delayMs)});
        m_server->on("GET", kBase + "/api/currencies/list", Reply(200, ok(Json::array())));
        m_server->on("GET", kBase + "/api/timesheets/list", Reply(200, ok(Json::array())));
        m_server->on("GET", kBase + "/api/branches/list",
                     Reply(200, ok(Json::array({{{"branch_code", "BR-1"}, {"name", "Deira"}, {"vat_number", "100111111100003"}}}))));
        m_server->on("POST", kBase + "/api/invoices/create", Reply(200, Json{{"success", true}}));
    }

    std::unique_ptr<MainGatekeeper> signedIn()
    {
        const QString base = m_server->baseUrl() + QString::fromLatin1(kBase);
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 800);
        shell->apiUrlController()->setText(base);
        ApiClient::setBaseUrl(base);
        shell->show();
        shell->onLoginSuccess(Json{{"id", 7}, {"status", 1}, {"company_name", "Oasis"}, {"dataid", "tenant-1"}, {"username", "huda"}});
        return shell;
    }

    static bool spinnerShown(MainGatekeeper& shell)
    {
        auto* page = shell.findChild<QWidget*>(QStringLiteral("loadingPage"));
        return page && page->isVisible();
    }

    static void scan(PosScreen* pos, const QString& text)
    {
        QTest::keyClicks(pos->entryField(), text);
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
    }

private slots:
    void initTestCase() { ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php")); }
    void init()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->isListening());
    }
    void cleanup() { m_server.reset(); }

    void terminalStaysDuringThePostSaleReload()
    {
        TempPrefs prefs;
        script(Json::array({item(1, "TEA", "Tea", 10.0)}),
               Json::array({item(1, "TEA", "Tea", 12.0), item(2, "MILK", "Milk", 4.0)}), 1500);
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->setActiveView(QStringLiteral("POS Terminal"));
        QPointer<PosScreen> pos = qobject_cast<PosScreen*>(shell->activeScreen());
        QVERIFY(pos);
        scan(pos, QStringLiteral("2xTEA"));
        QCOMPARE(pos->cart()->count(), 1);

        pos->_openCheckoutModal();
        QPointer<CheckoutSheet> sheet = pos->checkoutSheet();
        QVERIFY(sheet);
        sheet->setPaymentMode(PaymentMode::Card);
        sheet->_submitTransaction();
        QTRY_VERIFY(sheet.isNull());
        // The sale is done: the receipt is open over the window and the lists reload behind the
        // terminal, which stays the current view, on screen, with no spinner.
        QTRY_VERIFY(pos->receiptDialog());
        QPointer<ReceiptDialog> receipt = pos->receiptDialog();
        QCOMPARE(receipt->model().branchName, QStringLiteral("Deira"));
        QCOMPARE(receipt->model().paymentRows[0].value, QStringLiteral("AED 21.00"));
        QVERIFY(shell->isLoadingCaches());
        QVERIFY(shell->isReloadingBehindPos());
        QCOMPARE(shell->activeScreen(), pos.data());
        QVERIFY(pos->isVisible());
        QVERIFY(!spinnerShown(*shell));
        QVERIFY(pos->cart()->isEmpty());

        // The receipt closes and the next customer is served at once, from the lists the
        // terminal has (the old price; the new item is not known yet).
        QTest::keyClick(receipt, Qt::Key_Return);
        QTRY_VERIFY(receipt.isNull());
        QTRY_VERIFY(pos->entryField()->hasFocus());
        QVERIFY(shell->isLoadingCaches());
        scan(pos, QStringLiteral("TEA"));
        QCOMPARE(pos->cart()->count(), 1);
        QCOMPARE(pos->cart()->lines()[0].rate, 10.0);
        QCOMPARE(pos->lookup().items().size(), size_t(1));
        QCOMPARE(pos->catalog()->model()->rowCount(), 1);
        QCOMPARE(shell->activeScreen(), pos.data());

        // All lists in: the same terminal, its cart kept, the new lists in place.
        QTRY_VERIFY(!shell->isLoadingCaches());
        QCOMPARE(shell->activeScreen(), pos.data());
        QVERIFY(!spinnerShown(*shell));
        QCOMPARE(pos->cart()->count(), 1);
        QTRY_COMPARE(pos->catalog()->model()->rowCount(), 2);
        scan(pos, QStringLiteral("MILK"));
        QCOMPARE(pos->cart()->count(), 2);
        QCOMPARE(pos->lookup().items().size(), size_t(2));

        // Any other load still shows the spinner in place of the terminal.
        shell->loadSystemCaches();
        QVERIFY(spinnerShown(*shell));
        QVERIFY(pos.isNull() || !shell->activeScreen());
        QTRY_VERIFY(!shell->isLoadingCaches());
        auto* fresh = qobject_cast<PosScreen*>(shell->activeScreen());
        QVERIFY(fresh);
        QCOMPARE(fresh->cart()->count(), 2); // the counter session kept the cart
    }

    // Leaving the terminal while the reload runs: the spinner, then the view on the new lists.
    void leavingTheTerminalDuringTheReload()
    {
        TempPrefs prefs;
        script(Json::array({item(1, "TEA", "Tea", 10.0)}), Json::array({item(1, "TEA", "Tea", 12.0), item(2, "MILK", "Milk", 4.0)}), 1000);
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->setActiveView(QStringLiteral("POS Terminal"));
        QVERIFY(qobject_cast<PosScreen*>(shell->activeScreen()));
        shell->reloadAfterSale();
        QVERIFY(shell->isReloadingBehindPos());
        QVERIFY(!spinnerShown(*shell));
        shell->setActiveView(QStringLiteral("Dashboard"));
        QVERIFY(!shell->isReloadingBehindPos());
        QVERIFY(spinnerShown(*shell));
        QVERIFY(!shell->activeScreen());
        shell->setActiveView(QStringLiteral("POS Terminal")); // back: still loading, still the spinner
        QVERIFY(spinnerShown(*shell));
        QTRY_VERIFY(!shell->isLoadingCaches());
        auto* pos = qobject_cast<PosScreen*>(shell->activeScreen());
        QVERIFY(pos);
        QCOMPARE(pos->lookup().items().size(), size_t(2));
        // A reload asked for without a signed-in tenant starts nothing and marks nothing.
        shell->_handleLogout();
        shell->reloadAfterSale();
        QVERIFY(!shell->isLoadingCaches());
        QVERIFY(!shell->isReloadingBehindPos());
    }
};

KESTROVA_TEST_MAIN(TstPosReload)
#include "tst_pos_reload.moc"

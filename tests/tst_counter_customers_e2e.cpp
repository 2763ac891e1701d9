// End to end against kestrova_server's demo workspace: a customer quick-added at the counter is
// saved as a contact, is in the ledger list the shell loads after the next sale, and that sale is
// booked to the customer's name.
#include "demo_sign_in.h"
#include "kestrova_server.h"
#include "screens/gatekeeper.h"
#include "screens/pos/checkout_sheet.h"
#include "screens/pos/customer_picker.h"
#include "screens/pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/quick_customer_dialog.h"
#include "screens/pos/touch_cart_panel.h"
#include "services/api_client.h"
#include "services/counter_session.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "widgets/api_url_controller.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using DemoSignIn::await;

class TstCounterCustomersE2e : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Serves the demo workspace from a database file in m_dir for every test in the class.
    std::unique_ptr<KestrovaServer> m_server;

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<KestrovaServer>();
        const std::string error = DemoSignIn::startDemoServer(*m_server, m_dir.filePath("counter.sqlite"));
        // startDemoServer returns an empty string on success, else the error text.
        QVERIFY2(error.empty(), error.c_str());
        // Sales at the terminal's counter are taken while its shift is open.
        QVERIFY(DemoSignIn::openCounterShift(*m_server));
    }
    void cleanupTestCase() { m_server->stop(); }

    void quickCustomerIsSavedAndTheSaleBookedToIt()
    {
        TempPrefs prefs;
        const Json signedIn = DemoSignIn::signIn(*m_server);
        QVERIFY(signedIn.value("success", false) == true);
        // The workspace id, used at the end to query the voucher list.
        const QString dataid = JsonUtil::text(signedIn["user"], "dataid");

        MainGatekeeper shell;
        QVERIFY(DemoSignIn::showSignedIn(shell, *m_server, signedIn["user"]));
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        // Counted first so that the quick add can be shown to append exactly one ledger.
        const size_t ledgersBefore = shell.caches().ledgers->size();

        // The picker's add button opens the quick-customer dialog as the terminal's overlay.
        pos->touchCart()->customerPicker()->addButton()->click();
        auto* dialog = qobject_cast<QuickCustomerDialog*>(pos->openOverlay());
        QVERIFY(dialog);
        // The guard turns null once the dialog is deleted after a save, which the wait below
        // relies on.
        QPointer<QuickCustomerDialog> guard(dialog);
        QTest::keyClicks(dialog->nameField(), QStringLiteral("Rania Khoury"));
        // The phone is typed with surrounding spaces; the picker text and the reloaded ledger show
        // it trimmed.
        QTest::keyClicks(dialog->phoneField(), QStringLiteral(" 0504443333 "));
        dialog->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 20000);
        QCOMPARE(pos->cart()->selectedCustomer(), QStringLiteral("Rania Khoury"));
        QCOMPARE(shell.caches().ledgers->size(), ledgersBefore + 1);
        const Json added = shell.caches().ledgers->back();
        QVERIFY(added["id"].is_number_integer());
        // The picker shows the new customer as name, then code and phone in parentheses, with the
        // code read from the added ledger.
        QCOMPARE(pos->touchCart()->customerPicker()->combo()->currentText(),
                 QStringLiteral("Rania Khoury (Code: %1 | Ph: 0504443333)").arg(JsonUtil::text(added, "code")));

        // Sell to the new customer by card.
        const Json item = shell.caches().items->front();
        QTest::keyClicks(pos->entryField(), JsonUtil::text(item, "item_code"));
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
        QCOMPARE(pos->cart()->count(), 1);
        pos->_openCheckoutModal();
        QPointer<CheckoutSheet> sheet(pos->checkoutSheet());
        QVERIFY(sheet);
        sheet->setPaymentMode(PaymentMode::Card);
        // On completion the sheet is deleted, which nulls the QPointer.
        sheet->_submitTransaction();
        QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 20000);
        const QString voucherNo = JsonUtil::text(shell.counterSession()->lastSale(), "voucher_no");
        QVERIFY(!voucherNo.isEmpty());
        // The sale starts a reload of the lists, which must finish before they are checked.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.isLoadingCaches(), 20000);

        // The reloaded ledger list (the server's) has the customer under the id the counter used.
        bool listed = false;
        for (const Json& l : *shell.caches().ledgers)
            listed = listed || (l["name"] == "Rania Khoury" && l["id"] == added["id"] && l["phone"] == "0504443333");
        QVERIFY(listed);
        // activeScreen is read again after the reload rather than reusing the earlier pointer.
        pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        // The customer must be in the picker at an index above 0, not as its first entry.
        QVERIFY(pos->touchCart()->customerPicker()->combo()->findData(QStringLiteral("Rania Khoury")) > 0);
        const Json vouchers = await(ApiClient::get(QStringLiteral("/api/vouchers/list"), {{QStringLiteral("dataid"), dataid}}))["data"];
        int booked = 0;
        for (const Json& v : vouchers)
            if (JsonUtil::text(v, "voucher_no") == voucherNo && JsonUtil::text(v, "customer_name") == QStringLiteral("Rania Khoury"))
                ++booked;
        // Exactly one voucher has both this sale's number and the new customer's name.
        QCOMPARE(booked, 1);
    }
};

KESTROVA_TEST_MAIN(TstCounterCustomersE2e)
#include "tst_counter_customers_e2e.moc"

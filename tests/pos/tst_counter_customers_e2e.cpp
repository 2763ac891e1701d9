// End to end against kestrova_server's demo workspace: a customer quick-added at the counter is
// saved as a contact, is in the ledger list the shell loads after the next sale, and that sale is
// booked to the customer's name; the counter offers only customer contacts, and a credit sale to
// one is owed on her own ledger (her balance, the contacts directory and the receivables report
// agree); a pack unit's barcode sells the item in that unit and the stock falls by the base units.
#include "loopback_demo_server.h"
#include "screens/shell/gatekeeper.h"
#include "screens/pos/checkout_sheet.h"
#include "screens/pos/customer_picker.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/quick_customer_dialog.h"
#include "screens/pos/touch_cart_panel.h"
#include "reports/report_data.h"
#include "money/money.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "widgets/api_url_controller.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>

#include <algorithm>

using DemoSignIn::await;

namespace {

const Json* byId(const JsonList& list, long long id)
{
    for (const Json& j : list)
        if (j.value("id", -1LL) == id)
            return &j;
    return nullptr;
}

double balanceOf(const RecordList<Ledger>& ledgers, long long id)
{
    for (const Ledger& l : ledgers)
        if (l.integerId() == id)
            return l.currentBalance.amount();
    return -1e9;
}

// A sale needs its counter's shift open.
bool openShift(const QString& dataid)
{
    Json body = Json::object();
    body["dataid"] = dataid.toStdString();
    body["cashier_name"] = "Main Cashier";
    body["counter_name"] = "Counter 01";
    body["branch_id"] = "all";
    body["opening_cash"] = 500.0;
    body["notes"] = "";
    const Json reply = await(ApiClient::post(QStringLiteral("/api/shift-openings/save"), body));
    // Already open from an earlier test of this run is fine too.
    return JsonUtil::isSuccess(reply) || JsonUtil::text(reply, "error").contains(QStringLiteral("already open"));
}

// Scans `text` into the entry field and presses Enter.
void scan(PosScreen* pos, const QString& text)
{
    QTest::keyClicks(pos->entryField(), text);
    QTest::keyClick(pos->entryField(), Qt::Key_Return);
}

// Posts the cart with `mode` and waits for the sale and the reload after it; the voucher number.
QString checkout(MainGatekeeper& shell, PosScreen* pos, PaymentMode mode)
{
    pos->_openCheckoutModal();
    QPointer<CheckoutSheet> sheet(pos->checkoutSheet());
    if (!sheet)
        return QString();
    sheet->setPaymentMode(mode);
    sheet->_submitTransaction();
    if (!QTest::qWaitFor([&] { return sheet.isNull(); }, 20000))
        return QString();
    if (!QTest::qWaitFor([&] { return !shell.isLoadingCaches(); }, 20000))
        return QString();
    return JsonUtil::text(shell.counterSession()->lastSale(), "voucher_no");
}

} // namespace

class TstCounterCustomersE2e : public QObject {
    Q_OBJECT
    LoopbackDemoServer m_srv;

private slots:
    void initTestCase()
    {
        const std::string error = m_srv.start("counter.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        // Sales at the terminal's counter are taken while its shift is open.
        QVERIFY(DemoSignIn::openCounterShift(m_srv.server()));
    }
    void cleanupTestCase() { m_srv.stop(); }

    void quickCustomerIsSavedAndTheSaleBookedToIt()
    {
        TempPrefs prefs;
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        const QString dataid = JsonUtil::text(signedIn["user"], "dataid");

        MainGatekeeper shell;
        QVERIFY(DemoSignIn::showSignedIn(shell, m_srv.server(), signedIn["user"]));
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        const size_t ledgersBefore = shell.workspace().ledgers->size();
        const SharedRecords<Ledger> listBefore = shell.workspace().ledgers; // as another screen holds it

        pos->touchCart()->customerPicker()->addButton()->click();
        auto* dialog = qobject_cast<QuickCustomerDialog*>(pos->openOverlay());
        QVERIFY(dialog);
        QPointer<QuickCustomerDialog> guard(dialog);
        QTest::keyClicks(dialog->nameField(), QStringLiteral("Rania Khoury"));
        QTest::keyClicks(dialog->phoneField(), QStringLiteral(" 0504443333 "));
        dialog->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 20000);
        QCOMPARE(pos->cart()->selectedCustomer(), QStringLiteral("Rania Khoury"));
        QCOMPARE(shell.workspace().ledgers->size(), ledgersBefore + 1);
        // The shell keeps the new list; one held before is not changed under its reader.
        QVERIFY(shell.workspace().ledgers.get() != listBefore.get());
        QCOMPARE(listBefore->size(), ledgersBefore);
        const Ledger added = shell.workspace().ledgers->back();
        QVERIFY(added.integerId());
        QCOMPARE(pos->touchCart()->customerPicker()->combo()->currentText(),
                 QStringLiteral("Rania Khoury (Code: %1 | Ph: 0504443333)").arg(added.code));

        // Sell to the new customer by card.
        const Item item = shell.workspace().items->front();
        QTest::keyClicks(pos->entryField(), item.itemCode.text());
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
        QCOMPARE(pos->cart()->count(), 1);
        pos->_openCheckoutModal();
        QPointer<CheckoutSheet> sheet(pos->checkoutSheet());
        QVERIFY(sheet);
        sheet->setPaymentMode(PaymentMode::Card);
        sheet->_submitTransaction();
        QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 20000);
        const QString voucherNo = JsonUtil::text(shell.counterSession()->lastSale(), "voucher_no");
        QVERIFY(!voucherNo.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!shell.isLoadingCaches(), 20000);

        // The reloaded ledger list (the server's) has the customer under the id the counter used.
        bool listed = false;
        for (const Ledger& l : *shell.workspace().ledgers)
            listed = listed || (l.name == QLatin1String("Rania Khoury") && l.id == added.id && l.phone == QLatin1String("0504443333"));
        QVERIFY(listed);
        pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QVERIFY(pos->touchCart()->customerPicker()->combo()->findData(QStringLiteral("Rania Khoury")) > 0);
        const Json vouchers = await(ApiClient::get(QStringLiteral("/api/vouchers/list"), {{QStringLiteral("dataid"), dataid}}))["data"];
        int booked = 0;
        for (const Json& v : vouchers)
            if (JsonUtil::text(v, "voucher_no") == voucherNo && JsonUtil::text(v, "customer_name") == QStringLiteral("Rania Khoury"))
                ++booked;
        QCOMPARE(booked, 1);
    }

    // The counter's customers are the customer contacts: no cash, bank, supplier or receivables
    // account is offered or selected by its code. A credit sale to Fatima Hassan is owed on her
    // ledger: the ledgers list, the contacts directory and the receivables report show the same
    // figure, and Accounts Receivable does not move.
    void creditSaleIsOwedByItsCustomer()
    {
        TempPrefs prefs;
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        const QString dataid = JsonUtil::text(signedIn["user"], "dataid");
        QVERIFY(openShift(dataid));

        MainGatekeeper shell;
        QVERIFY(DemoSignIn::showSignedIn(shell, m_srv.server(), signedIn["user"]));
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        const double fatimaBefore = balanceOf(*shell.workspace().ledgers, 103);
        const double receivableBefore = balanceOf(*shell.workspace().ledgers, 3);

        QComboBox* combo = pos->touchCart()->customerPicker()->combo();
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemData(i).toString();
        QVERIFY2(offered.contains(QStringLiteral("Fatima Hassan")) && offered.contains(QStringLiteral("Al Noor Trading LLC")), qPrintable(offered.join('|')));
        for (const char* account : {"Cash in Hand", "Accounts Receivable", "Emirates Wholesale Supplies", "Desert Logistics Co", "Sales Revenue"})
            QVERIFY2(!offered.contains(QLatin1String(account)), account);

        scan(pos, QStringLiteral("1001")); // Cash in Hand's code: no customer, no item (the items are fetched again first)
        QCOMPARE(pos->cart()->selectedCustomer(), QStringLiteral("Walk-in Customer"));
        scan(pos, QStringLiteral("cust-003"));
        QTRY_COMPARE(pos->cart()->selectedCustomer(), QStringLiteral("Fatima Hassan"));
        const Item item = shell.workspace().items->front();
        scan(pos, item.itemCode.text());
        QTRY_COMPARE(pos->cart()->count(), 1);
        const QString voucherNo = checkout(shell, pos, PaymentMode::CreditAccount);
        QVERIFY(!voucherNo.isEmpty());
        const double total = JsonUtil::number(shell.counterSession()->lastSale(), "grand_total");
        QVERIFY(total > 0);

        // Her ledger carries the sale; Accounts Receivable does not.
        const RecordList<Ledger>& ledgers = *shell.workspace().ledgers;
        QCOMPARE(NumberUtil::toCents(balanceOf(ledgers, 103)), NumberUtil::toCents(fatimaBefore + total));
        QCOMPARE(NumberUtil::toCents(balanceOf(ledgers, 3)), NumberUtil::toCents(receivableBefore));
        // The contacts directory shows the same balance.
        const Json contacts = await(ApiClient::get(QStringLiteral("/api/contacts/list?dataid=") + dataid + QStringLiteral("&type=Customer")));
        QVERIFY(contacts["data"].is_array());
        const JsonList directory = contacts["data"].get<JsonList>();
        const Json* fatima = byId(directory, 103);
        QVERIFY(fatima);
        QCOMPARE(NumberUtil::toCents(JsonUtil::number(*fatima, "current_balance")), NumberUtil::toCents(fatimaBefore + total));
        // The receivables report owes the same figure to her name.
        Reports::Inputs in;
        in.ledgers = shell.workspace().ledgers;
        in.items = shell.workspace().items;
        in.vouchers = shell.workspace().vouchers;
        const Reports::Report ar = Reports::aging(in, true);
        QString owed;
        for (int r = 0; r < ar.rowCount(); ++r)
            if (ar.row(r)[0].text == QStringLiteral("Fatima Hassan"))
                owed = ar.row(r)[1].text;
        owed.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
        QCOMPARE(owed, NumberUtil::fixed2(total));
        QCOMPARE(fatimaBefore, 0.0); // so all three are the one sale
    }

    // A Pallet's barcode adds the rice in pallets at the pallet's price; the sale moves 40 bags per
    // pallet out of stock, and the items list's sold quantity and value follow.
    void packBarcodeSellsInItsUnit()
    {
        TempPrefs prefs;
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        QVERIFY(openShift(JsonUtil::text(signedIn["user"], "dataid")));
        MainGatekeeper shell;
        QVERIFY(DemoSignIn::showSignedIn(shell, m_srv.server(), signedIn["user"]));
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        const Item* packed = nullptr;
        for (const Item& i : *shell.workspace().items)
            if (!packed && !i.alternateUnits.empty())
                packed = &i;
        QVERIFY(packed);
        const Item item = *packed;
        const ItemUnit unit = item.alternateUnits[0];
        const double factor = unit.conversionFactor.number();
        const double price = unit.sellingPrice.number();
        QVERIFY(factor > 1 && price > 0);
        const long long id = item.id.get<long long>();

        scan(pos, QStringLiteral("2x") + unit.barcode.text());
        QCOMPARE(pos->cart()->count(), 1);
        const CartLine line = pos->cart()->lines().front();
        QCOMPARE(line.unit, unit.unitName.text());
        QCOMPARE(line.factor, factor);
        QCOMPARE(line.rate, price);
        QCOMPARE(line.qty, 2.0);
        QVERIFY(!checkout(shell, pos, PaymentMode::Card).isEmpty());

        const auto after = std::find_if(shell.workspace().items->begin(), shell.workspace().items->end(),
                                        [id](const Item& i) { return i.id.is_number_integer() && i.id.get<long long>() == id; });
        QVERIFY(after != shell.workspace().items->end());
        QCOMPARE(after->stockQty.number(), item.stockQty.number() - 2 * factor);
        QCOMPARE(after->qtySold.number(), item.qtySold.number() + 2 * factor);
        QCOMPARE(NumberUtil::toCents(after->salesRevenue.number()),
                 NumberUtil::toCents(item.salesRevenue.number()) + NumberUtil::toCents(2 * price));
    }
};

KESTROVA_TEST_MAIN(TstCounterCustomersE2e)
#include "tst_counter_customers_e2e.moc"

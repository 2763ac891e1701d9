// Parked sales: a held bill is a deep copy of the cart (lines with their serials, order discount,
// customer) with its note, id, time and total; restoring puts it back and removes it from the list;
// the list lives in the counter session, so it outlives the screen and the reload after a sale, and
// signing out while sales are parked asks first.
#include "screens/shell/gatekeeper.h"
#include "screens/pos/checkout_sheet.h"
#include "locale/app_locale.h"
#include "pos/held_bills.h"
#include "screens/pos/hold_bill_dialog.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/recall_dialog.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "test_server.h"
#include "widgets/api_url_controller.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
Json item(int id, double rate, double tax = 5.0)
{
    Json j = Json::object();
    j["id"] = id;
    j["item_code"] = "C" + std::to_string(id);
    j["name"] = "Item " + std::to_string(id);
    j["sales_rate"] = rate;
    j["tax_percent"] = tax;
    return j;
}
constexpr qint64 kNow = 1734567890123;
} // namespace

class TstParkedSales : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPrefs> m_prefs;
    std::unique_ptr<QWidget> m_host;
    PosScreen* m_screen = nullptr;

    PosScreen* makeScreen()
    {
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* session = new CounterSession(m_host.get());
        m_screen = new PosScreen(Json::object(), Workspace{.baseCurrency = QStringLiteral("AED")}, QStringLiteral("all"), nullptr, nullptr,
                                 session);
        layout->addWidget(m_screen);
        m_host->resize(1280, 760);
        m_host->show();
        m_host->activateWindow();
        if (!QTest::qWaitForWindowExposed(m_host.get()))
            qWarning("window not exposed");
        return m_screen;
    }
    QPushButton* recallButton() const { return m_screen->findChild<QPushButton*>(QStringLiteral("posRecallButton")); }
    QLabel* recallBadge() const { return m_screen->findChild<QLabel*>(QStringLiteral("posRecallBadge")); }
    static bool shown(const QString& text) { return TransientMessages::instance().history().contains(text); }
    static bool shownStartingWith(const QString& prefix)
    {
        for (const QString& t : TransientMessages::instance().history())
            if (t.startsWith(prefix))
                return true;
        return false;
    }
    // Parks the screen's cart with `note` through the Hold Bill dialog.
    void holdThroughDialog(const QString& note)
    {
        QTest::keyClick(m_screen->entryField(), Qt::Key_H, Qt::ControlModifier);
        auto* dialog = qobject_cast<HoldBillDialog*>(m_screen->openOverlay());
        QVERIFY(dialog);
        dialog->field()->setText(note);
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QTRY_VERIFY(!m_screen->openOverlay());
    }

private slots:
    void init()
    {
        m_prefs = std::make_unique<TempPrefs>();
        TestSupport::freshTransientMessages(nullptr);
    }
    void cleanup()
    {
        m_host.reset();
        m_prefs.reset();
        ApiClient::setBaseUrl(QString());
    }

    void note_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("note");
        QTest::newRow("customer name left as it was") << "Walk-in Customer" << "Walk-in Customer";
        QTest::newRow("cleared") << "" << "Walk-in";
        QTest::newRow("blanks only") << "   " << "Walk-in";
        QTest::newRow("trimmed") << "  Table 4 " << "Table 4";
    }
    void note()
    {
        QFETCH(QString, typed);
        QFETCH(QString, note);
        QCOMPARE(HeldBill::noteOf(typed), note);
    }

    void idAndTime_data()
    {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon") << kNow << QTime(15, 5) << "HOLD-890123" << "03:05 PM";
        QTest::newRow("just after midnight") << qint64(1700000000007) << QTime(0, 1) << "HOLD-000007" << "12:01 AM";
        QTest::newRow("noon") << qint64(1700000123456) << QTime(12, 0) << "HOLD-123456" << "12:00 PM";
    }
    void idAndTime()
    {
        QFETCH(qint64, now);
        QFETCH(QTime, time);
        QFETCH(QString, id);
        QFETCH(QString, text);
        QCOMPARE(HeldBill::holdId(now), id);
        QCOMPARE(HeldBill::timeText(time), text);
    }

    // Every total of a cart is the one worked out in cents, each line's net and VAT rounded to the
    // cent: the cart panel (with the order discount as a row of its own, so its rows add up to
    // its total), the parked sale in the recall list and the checkout show the same figures.
    // The expected figures are worked out by hand:
    //  three lines of 0.35 at 5 %: VAT 0.0175 -> 0.02 each, 3 x 0.37 = 1.11 (not 1.05 x 1.05 = 1.10);
    //  ten lines of 0.10 at 5 %: VAT 0.005 -> 0.01 each, 10 x 0.11 = 1.10 (not 1.05);
    //  100.00 and 49.99 at 5 % with 10 % off the order: nets 90.00 and 44.99 (44.991), VAT 4.50
    //  and 2.25 (2.24955); subtotal 149.99 - discount 15.00 + VAT 6.75 = 141.74.
    void totalsInCents_data()
    {
        QTest::addColumn<QList<double>>("rates"); // one line per rate, each at 5 %
        QTest::addColumn<double>("orderDiscount");
        QTest::addColumn<QStringList>("panel");    // subtotal, discount (empty: no row), VAT, total
        QTest::newRow("three 0.35 lines") << QList<double>{0.35, 0.35, 0.35} << 0.0 << QStringList{"AED 1.05", "", "AED 0.06", "AED 1.11"};
        QTest::newRow("ten 0.10 lines") << QList<double>(10, 0.10) << 0.0 << QStringList{"AED 1.00", "", "AED 0.10", "AED 1.10"};
        QTest::newRow("order discount")
            << QList<double>{100.0, 49.99} << 10.0 << QStringList{"AED 149.99", "- AED 15.00", "AED 6.75", "AED 141.74"};
    }
    void totalsInCents()
    {
        QFETCH(QList<double>, rates);
        QFETCH(double, orderDiscount);
        QFETCH(QStringList, panel);
        makeScreen();
        m_screen->keyboardTable(); // the Keyboard Express summary shows the same total
        PosCart* cart = m_screen->cart();
        for (int i = 0; i < rates.size(); ++i)
            cart->addItem(Item::fromJson(item(i + 1, rates[i])));
        cart->applyDiscountToAll(orderDiscount);
        const auto plain = [](QString text) {
            for (const QChar mark : {QChar(0x2066), QChar(0x2067), QChar(0x2068), QChar(0x2069), QChar(0x200E)})
                text.remove(mark);
            return text;
        };
        const auto label = [&](const char* name) { return plain(m_screen->findChild<QLabel*>(QString::fromLatin1(name))->text()); };
        QCOMPARE(label("posTouchSubtotal"), panel[0]);
        QWidget* discountRow = m_screen->findChild<QWidget*>(QStringLiteral("posTouchDiscountRow"));
        QVERIFY(discountRow);
        QCOMPARE(!discountRow->isHidden(), !panel[1].isEmpty());
        if (!panel[1].isEmpty())
            QCOMPARE(label("posTouchDiscount"), panel[1]);
        QCOMPARE(label("posTouchVat"), panel[2]);
        QCOMPARE(label("posTouchTotal"), panel[3]);
        QCOMPARE(label("posSummaryTotal"), panel[3]);

        // Parked, the sale shows the same total in the recall list, and again at checkout once
        // it is restored.
        m_screen->session()->heldBills()->park(HeldBill::fromCart(*cart, QString(), kNow, QTime(9, 30)));
        cart->clear();
        m_screen->_showRecallDialog();
        auto* recall = qobject_cast<RecallDialog*>(m_screen->openOverlay());
        QVERIFY(recall);
        auto* total = recall->findChild<QLabel*>(QStringLiteral("posRecallTotal"));
        QVERIFY(total);
        QCOMPARE(plain(total->text()), panel[3]);
        recall->restoreButton(0)->click();
        QTRY_VERIFY(!m_screen->openOverlay());
        m_screen->_openCheckoutModal();
        QVERIFY(m_screen->checkoutSheet());
        QCOMPARE(plain(m_screen->checkoutSheet()->findChild<QLabel*>(QStringLiteral("posCheckoutTotal"))->text()), panel[3]);
        QCOMPARE(m_screen->checkoutSheet()->tenderedField()->text(), panel[3].mid(4));
        m_screen->checkoutSheet()->close();
    }

    // Hold, change the cart, restore: the restored cart is the parked one, and what happens to one
    // copy leaves no trace in the other.
    void holdAndRestoreRoundTrip()
    {
        PosCart cart;
        cart.addItem(Item::fromJson(item(1, 100.0)));
        cart.addItem(Item::fromJson(item(2, 20.0, 0.0)), 3.0);
        cart.setSerials(0, {QStringLiteral("SN-1"), QStringLiteral("SN-2")});
        cart.updateDisc(1, 10.0);
        cart.applyDiscountToAll(10.0);
        cart.setSelectedCustomer(QStringLiteral("Nadia Farouk"));
        const std::vector<CartLine> before = cart.lines();
        const long long total = cart.totals().totalCents;

        HeldBills held;
        QSignalSpy changed(&held, &HeldBills::changed);
        HeldBill bill = HeldBill::fromCart(cart, QStringLiteral(" Table 4 "), kNow, QTime(9, 30));
        QCOMPARE(bill.id, QStringLiteral("HOLD-890123"));
        QCOMPARE(bill.note, QStringLiteral("Table 4"));
        QCOMPARE(bill.customer, QStringLiteral("Nadia Farouk"));
        QCOMPARE(bill.time, QStringLiteral("09:30 AM"));
        QCOMPARE(bill.globalDiscount, 10.0);
        QCOMPARE(bill.totalCents, total);
        QCOMPARE(bill.title(), QStringLiteral("HOLD-890123 - Table 4"));
        QCOMPARE(bill.subtitle(), QStringLiteral("09:30 AM \u2022 2 items \u2022 Customer: Nadia Farouk"));
        held.park(std::move(bill));
        cart.clear();
        QCOMPARE(changed.count(), 1);
        QVERIFY(cart.isEmpty());
        QCOMPARE(cart.globalDiscountPercent(), 0.0);

        // The cart goes on without touching the parked copy.
        cart.addItem(Item::fromJson(item(9, 1.0)));
        QCOMPARE(held.bills()[0].items, before);

        QVERIFY(!held.restoreInto(1, cart));
        QVERIFY(!held.restoreInto(-1, cart));
        QCOMPARE(cart.count(), 1);
        QVERIFY(held.restoreInto(0, cart));
        QVERIFY(held.isEmpty());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(cart.lines(), before); // the line of item 9 is dropped, not parked
        QCOMPARE(cart.globalDiscountPercent(), 10.0);
        QCOMPARE(cart.selectedCustomer(), QStringLiteral("Nadia Farouk"));
        QCOMPARE(cart.totals().totalCents, total);

        // Deep copies: editing the restored cart's serials changes nothing parked again later.
        HeldBill again = HeldBill::fromCart(cart, QString(), kNow, QTime(10, 0));
        cart.setSerials(0, {QStringLiteral("SN-X")});
        cart.updateQty(1, 5.0);
        QCOMPARE(again.items, before);
        QCOMPARE(again.note, QStringLiteral("Walk-in"));
    }

    void restoreWithoutCustomerAndDiscard()
    {
        HeldBills held;
        HeldBill a;
        a.id = QStringLiteral("HOLD-1");
        a.items.push_back(CartLine::forItem(Item::fromJson(item(1, 5.0)), 1.0));
        HeldBill b = a;
        b.id = QStringLiteral("HOLD-2");
        held.park(a);
        held.park(b);
        QVERIFY(!held.discard(2));
        QVERIFY(held.discard(0));
        QCOMPARE(held.count(), 1);
        QCOMPARE(held.bills()[0].id, QStringLiteral("HOLD-2"));
        PosCart cart;
        cart.setSelectedCustomer(QStringLiteral("Someone"));
        QVERIFY(held.restoreInto(0, cart));
        QCOMPARE(cart.selectedCustomer(), QStringLiteral("Walk-in Customer"));
        QCOMPARE(cart.count(), 1);
    }

    // On the screen: hold keeps nothing in the cart and goes back to the walk-in customer; the
    // RECALL count and badge follow; restoring over lines asks first; discarding the last entry
    // closes the list.
    // The walk-in customer's cart is proposed the tag the till shows for that customer, in the
    // screen's language ("عميل نقدي", not "Walk-in Customer").
    void walkInTagInTheScreensLanguage()
    {
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        makeScreen();
        m_screen->cart()->addItem(Item::fromJson(item(1, 100.0)));
        QCOMPARE(m_screen->cart()->selectedCustomer(), QString::fromLatin1(PosCart::kWalkIn));
        QTest::keyClick(m_screen->entryField(), Qt::Key_F6);
        auto* hold = qobject_cast<HoldBillDialog*>(m_screen->openOverlay());
        QVERIFY(hold);
        const QString tag = hold->field()->text();
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QCOMPARE(tag, QStringLiteral("عميل نقدي"));
    }

    void holdRecallRestoreDiscard()
    {
        makeScreen();
        QLineEdit* entry = m_screen->entryField();
        QTRY_VERIFY(entry->hasFocus());
        PosCart* cart = m_screen->cart();
        HeldBills* held = m_screen->session()->heldBills();
        QVERIFY(recallButton()->isVisible());
        QCOMPARE(recallButton()->text(), QStringLiteral("\u25B6 RECALL (0)"));
        QVERIFY(!recallBadge()->isVisible());

        QTest::keyClick(entry, Qt::Key_F6);
        QVERIFY(!m_screen->openOverlay());
        QVERIFY(shown(QStringLiteral("Cart is empty. Cannot hold bill.")));
        QTest::keyClick(entry, Qt::Key_F8);
        QVERIFY(!m_screen->openOverlay());
        QVERIFY(shown(QStringLiteral("No held bills in queue.")));

        // The note field starts with the customer's name; CANCEL parks nothing.
        cart->addItem(Item::fromJson(item(1, 100.0)));
        cart->applyDiscountToAll(10.0);
        cart->setSelectedCustomer(QStringLiteral("Nadia Farouk"));
        QTest::keyClick(entry, Qt::Key_F6);
        auto* hold = qobject_cast<HoldBillDialog*>(m_screen->openOverlay());
        QVERIFY(hold);
        QCOMPARE(hold->field()->text(), QStringLiteral("Nadia Farouk"));
        QTRY_VERIFY(hold->field()->hasFocus());
        hold->findChild<QPushButton*>(QStringLiteral("posHoldCancel"))->click();
        QTRY_VERIFY(!m_screen->openOverlay());
        QVERIFY(held->isEmpty());
        QCOMPARE(cart->count(), 1);

        m_screen->topBarButtons()->findChild<QPushButton*>(QStringLiteral("posHoldButton"))->click();
        hold = qobject_cast<HoldBillDialog*>(m_screen->openOverlay());
        QVERIFY(hold);
        hold->holdButton()->click();
        QTRY_VERIFY(!m_screen->openOverlay());
        QCOMPARE(held->count(), 1);
        QCOMPARE(held->bills()[0].note, QStringLiteral("Nadia Farouk"));
        QCOMPARE(held->bills()[0].customer, QStringLiteral("Nadia Farouk"));
        QVERIFY(cart->isEmpty());
        QCOMPARE(cart->globalDiscountPercent(), 0.0);
        QCOMPARE(cart->selectedCustomer(), QStringLiteral("Walk-in Customer"));
        QVERIFY(shown(QStringLiteral("Bill held as ") + held->bills()[0].id));
        QCOMPARE(recallButton()->text(), QStringLiteral("\u25B6 RECALL (1)"));
        QVERIFY(recallBadge()->isVisible());
        QCOMPARE(recallBadge()->text(), QStringLiteral("1"));
        QTRY_VERIFY(entry->hasFocus());

        cart->addItem(Item::fromJson(item(2, 5.0)), 2.0);
        holdThroughDialog(QString());
        QCOMPARE(held->count(), 2);
        QCOMPARE(held->bills()[1].note, QStringLiteral("Walk-in"));

        // Restoring over lines asks; CANCEL keeps both the cart and the parked sale.
        cart->addItem(Item::fromJson(item(3, 7.0)));
        QTest::keyClick(entry, Qt::Key_R, Qt::ControlModifier);
        auto* recall = qobject_cast<RecallDialog*>(m_screen->openOverlay());
        QVERIFY(recall);
        QPointer<RecallDialog> recallGuard(recall);
        QCOMPARE(recall->titleText(), QStringLiteral("Held Bills (2)"));
        QCOMPARE(recall->list()->count(), 2);
        QCOMPARE(recall->findChild<QLabel*>(QStringLiteral("posRecallTotal"))->text(), QStringLiteral("AED 94.50"));
        recall->restoreButton(0)->click();
        QVERIFY(recall->openQuestion());
        recall->openQuestion()->findChild<QPushButton*>(QStringLiteral("posReplaceCartCancel"))->click();
        QTRY_VERIFY(!recall->openQuestion());
        QCOMPARE(held->count(), 2);
        QVERIFY(cart->lines()[0].itemId == Json(3));
        recall->restoreButton(0)->click();
        recall->openQuestion()->findChild<QPushButton*>(QStringLiteral("posReplaceCartConfirm"))->click();
        QTRY_VERIFY(recallGuard.isNull());
        QCOMPARE(held->count(), 1);
        QCOMPARE(cart->count(), 1);
        QVERIFY(cart->lines()[0].itemId == Json(1));
        QCOMPARE(cart->globalDiscountPercent(), 10.0);
        QCOMPARE(cart->selectedCustomer(), QStringLiteral("Nadia Farouk"));
        QVERIFY(shownStartingWith(QStringLiteral("Restored held bill HOLD-")));
        QCOMPARE(recallButton()->text(), QStringLiteral("\u25B6 RECALL (1)"));

        // Discard: the list follows; the last discard closes it.
        cart->clear();
        cart->addItem(Item::fromJson(item(4, 1.0)));
        holdThroughDialog(QStringLiteral("Table 4"));
        QCOMPARE(held->count(), 2);
        m_screen->_showRecallDialog();
        recall = qobject_cast<RecallDialog*>(m_screen->openOverlay());
        recallGuard = recall;
        recall->discardButton(0)->click();
        QCOMPARE(held->count(), 1);
        QCOMPARE(held->bills()[0].note, QStringLiteral("Table 4"));
        QTRY_COMPARE(recall->list()->count(), 1);
        QCOMPARE(recall->titleText(), QStringLiteral("Held Bills (1)"));
        QCOMPARE(recallButton()->text(), QStringLiteral("\u25B6 RECALL (1)"));
        recall->discardButton(0)->click();
        QTRY_VERIFY(recallGuard.isNull());
        QVERIFY(!m_screen->openOverlay());
        QCOMPARE(recallButton()->text(), QStringLiteral("\u25B6 RECALL (0)"));
        QVERIFY(!recallBadge()->isVisible());
        QVERIFY(cart->isEmpty());
    }

    // Park A, sell B through the scripted server: the reload after the sale rebuilds the screen and
    // A is still parked; signing out asks while it is, and only the confirmation ends the session.
    void parkedSaleOutlivesTheReloadAfterASale()
    {
        const QByteArray base = "/kestrova_backend/index.php";
        TestServer server;
        const auto ok = [](const Json& data) { return Reply(200, Json{{"success", true}, {"data", data}}); };
        server.on("GET", base + "/api/vouchers/list", ok(Json::array()));
        server.on("GET", base + "/api/masters/ledgers", ok(Json::array({Json{{"id", 9}, {"name", "Nadia Farouk"}}})));
        server.on("GET", base + "/api/masters/items", ok(Json::array({item(1, 10.0), item(2, 4.0)})));
        server.on("GET", base + "/api/currencies/list", ok(Json::array()));
        server.on("GET", base + "/api/timesheets/list", ok(Json::array()));
        server.on("GET", base + "/api/branches/list", ok(Json::array({Json{{"id", 1}, {"branch_code", "BR-1"}, {"name", "Deira"}}})));
        server.on("POST", base + "/api/invoices/create", Reply(200, Json{{"success", true}}));
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
        ApiClient::setBaseUrl(server.url(QString::fromLatin1(base)));

        MainGatekeeper shell;
        shell.apiUrlController()->setText(server.url(QString::fromLatin1(base)));
        shell.resize(1280, 800);
        shell.show();
        shell.onLoginSuccess(Json{{"id", 7}, {"name", "Huda"}, {"dataid", "tenant-1"}, {"currency", "AED"}});
        QTRY_VERIFY(!shell.isLoadingCaches());
        shell.setActiveView(QStringLiteral("POS Terminal"));
        m_screen = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(m_screen);
        QTRY_VERIFY(m_screen->entryField()->hasFocus());

        QTest::keyClicks(m_screen->entryField(), QStringLiteral("3xC1"));
        QTest::keyClick(m_screen->entryField(), Qt::Key_Return);
        m_screen->cart()->setSelectedCustomer(QStringLiteral("Nadia Farouk"));
        const std::vector<CartLine> parkedLines = m_screen->cart()->lines();
        QCOMPARE(parkedLines.size(), size_t(1));
        holdThroughDialog(QStringLiteral("Sale A"));

        QTest::keyClicks(m_screen->entryField(), QStringLiteral("C2"));
        QTest::keyClick(m_screen->entryField(), Qt::Key_Return);
        m_screen->_openCheckoutModal();
        QPointer<CheckoutSheet> sheet(m_screen->checkoutSheet());
        QVERIFY(sheet);
        sheet->setPaymentMode(PaymentMode::Card);
        sheet->_submitTransaction();
        QTRY_VERIFY(sheet.isNull());
        QTRY_COMPARE(server.requestCount("GET", base + "/api/masters/items"), 2);
        QTRY_VERIFY(!shell.isLoadingCaches());
        const Json posted = server.requests().isEmpty() ? Json() : [&] {
            for (const RecordedRequest& r : server.requests())
                if (r.path.endsWith("/api/invoices/create"))
                    return r.json();
            return Json();
        }();
        QVERIFY(posted["customer_name"] == Json("Walk-in Customer"));
        QCOMPARE(posted["items"].size(), size_t(1));
        QVERIFY(posted["items"][0]["item_id"] == Json(2));

        m_screen = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(m_screen);
        HeldBills* held = shell.counterSession()->heldBills();
        QCOMPARE(held->count(), 1);
        QCOMPARE(held->bills()[0].note, QStringLiteral("Sale A"));
        QCOMPARE(held->bills()[0].items, parkedLines);
        QCOMPARE(recallButton()->text(), QStringLiteral("\u25B6 RECALL (1)"));
        // A visit to another view keeps it as well.
        shell.setActiveView(QStringLiteral("Dashboard"));
        shell.setActiveView(QStringLiteral("POS Terminal"));
        QCOMPARE(shell.counterSession()->heldBills()->count(), 1);

        // Signing out asks first; Cancel keeps the session and the parked sale.
        shell.setActiveView(QStringLiteral("Dashboard"));
        QPointer<CounterSession> session(shell.counterSession());
        shell.requestLogout();
        auto* question = shell.findChild<QWidget*>(QStringLiteral("signOutQuestion"));
        QVERIFY(question);
        QVERIFY(question->findChild<QLabel*>(QStringLiteral("signOutQuestionText"))->text().startsWith(QStringLiteral("1 parked sale")));
        QPointer<QWidget> questionGuard(question);
        question->findChild<QPushButton*>(QStringLiteral("signOutCancel"))->click();
        QTRY_VERIFY(questionGuard.isNull());
        QCOMPARE(shell.currentGate(), QStringLiteral("main"));
        QVERIFY(session);
        QCOMPARE(session->heldBills()->count(), 1);
        shell.requestLogout();
        question = shell.findChild<QWidget*>(QStringLiteral("signOutQuestion"));
        QVERIFY(question);
        question->findChild<QPushButton*>(QStringLiteral("signOutConfirm"))->click();
        QTRY_COMPARE(shell.currentGate(), QStringLiteral("auth"));
        QTRY_VERIFY(session.isNull());
    }

    // With nothing parked and an empty cart, signing out asks nothing (a cart alone asks: see
    // tst_shell's closingTheWindowAsks).
    void signOutWithoutParkedSales()
    {
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
        ApiClient::setDefaultPortsForTesting(9, 9);
        MainGatekeeper shell;
        shell.resize(1280, 800);
        shell.show();
        shell.onLoginSuccess(Json{{"id", 1}, {"name", "Cashier"}});
        shell.counterSession()->cart()->addItem(Item::fromJson(item(1, 2.0)));
        shell.counterSession()->cart()->clear(); // an emptied cart loses nothing
        shell.requestLogout();
        QVERIFY(!shell.findChild<QWidget*>(QStringLiteral("signOutQuestion")));
        QCOMPARE(shell.currentGate(), QStringLiteral("auth"));
    }
};

KESTROVA_TEST_MAIN(TstParkedSales)
#include "tst_parked_sales.moc"

// End to end against kestrova_server: a shop with three counters. "Counter 09" and "Counter 10"
// (other terminals) open their shifts and sell; this terminal, "Counter 01", sees none of their
// shifts, cannot sell before it opens its own, opens it on the counter shift screen, sells through
// the checkout, and finds its expected cash from its own sales only, the same on a fresh screen.
// Its closing may not take another counter's shift; each counter then counts its drawer to its
// own expected cash (coins included) and closes with a variance of 0.00. Two more counters close
// while sales (one of them in US dollars) land at them after their screens showed the figures.
#include "transient_fixture.h"
#include "test_main.h"

#include "loopback_demo_server.h"
#include "denominations.h"
#include "screens/counter_closing/counter_closing_screen.h"
#include "screens/counter_closing/open_shift_dialog.h"
#include "screens/pos/checkout_sheet.h"
#include "pos/sale_request.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "money/money.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/transient_messages.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>
#include <tuple>

using DemoSignIn::await;

class TstCounterClosingE2e : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    QString dataid_;
    Json items_;
    QString branch_;
    int saleNo_ = 0;
    Json sold_;

    Json user() const { return Json{{"dataid", dataid_.toStdString()}}; }

    SaleInput cartOf(int itemIndex, double qty, const QString& counter, PaymentMode mode)
    {
        CounterSession session;
        session.cart()->addItem(Item::fromJson(items_[std::size_t(itemIndex)]), qty);
        SaleInput in = SaleInput::fromCart(*session.cart());
        in.dataid = dataid_;
        in.branchId = branch_;
        in.counterName = counter;
        in.mode = mode;
        return in;
    }
    // The `nth` quantity of the item whose sale comes to whole quarters (the smallest AED coin is
    // 0.25), so a drawer holding the cash can be counted exactly.
    double countableQty(int itemIndex, int nth = 1)
    {
        for (int qty = 1; qty <= 400; ++qty) {
            const SaleInput in = cartOf(itemIndex, qty, QString(), PaymentMode::Cash);
            if (SaleRequest::figures(in).totalCents % 25 == 0 && --nth == 0)
                return qty;
        }
        return 0;
    }
    // A sale at another terminal: the body the checkout posts, straight to the server.
    long long sellElsewhere(int itemIndex, double qty, const QString& counter, PaymentMode mode)
    {
        SaleInput in = cartOf(itemIndex, qty, counter, mode);
        in.tendered = NumberUtil::fixed2(double(SaleRequest::figures(in).totalCents) / 100.0);
        const Json body = SaleRequest::build(in, QStringLiteral("POS-E2E-%1").arg(++saleNo_), QDate::currentDate());
        const Json reply = await(ApiClient::post(QStringLiteral("/api/invoices/create"), body));
        if (reply.value("success", false) != true)
            return -1;
        return SaleRequest::figures(in).totalCents;
    }
    // A sale at this terminal, through the checkout sheet; the sheet's error when it was refused.
    // `sold` is the completed sale.
    QString sellHere(QWidget* host, CounterSession* session, int itemIndex, double qty, PaymentMode mode,
                     const QString& tendered = {})
    {
        sold_ = Json();
        session->cart()->clear();
        session->cart()->addItem(Item::fromJson(items_[std::size_t(itemIndex)]), qty);
        SaleInput sale = SaleInput::fromCart(*session->cart());
        sale.dataid = dataid_;
        sale.branchId = branch_;
        QPointer<CheckoutSheet> sheet = CheckoutSheet::open(host, sale, session, [this](const Json& r) { sold_ = r; });
        if (!sheet)
            return QStringLiteral("no sheet");
        sheet->setPaymentMode(mode);
        if (!tendered.isEmpty())
            sheet->tenderedField()->setText(tendered);
        sheet->_submitTransaction();
        if (!QTest::qWaitFor([&] { return sheet.isNull() || !sheet->errorMessage().isEmpty(); }, 20000))
            return QStringLiteral("no answer");
        if (sheet.isNull())
            return {};
        const QString error = sheet->errorMessage();
        sheet->sheet()->done(0);
        QTest::qWait(0);
        return error;
    }
    std::unique_ptr<CounterClosingScreen> screenAt(const QString& counter, CounterSession* session)
    {
        SharedPrefsHelper::instance().saveCounterName(counter);
        auto screen = std::make_unique<CounterClosingScreen>(user(), Workspace{.baseCurrency = QStringLiteral("AED")}, session);
        screen->resize(1100, 900);
        screen->show();
        return screen;
    }
    // Counts the drawer to `cents` with the fewest notes and coins.
    static void countDrawer(CounterClosingScreen* screen, long long cents)
    {
        for (const Denomination& d : screen->counts().denominations()) {
            screen->findChild<QLineEdit*>(QStringLiteral("count_") + d.key)->setText(QString::number(cents / d.cents));
            cents %= d.cents;
        }
    }
    static bool closeShift(CounterClosingScreen* screen)
    {
        auto* complete = screen->findChild<QPushButton*>("completeClosingButton");
        if (!QTest::qWaitFor([&] { return complete->isEnabled(); }, 20000))
            return false;
        QTest::mouseClick(complete, Qt::LeftButton);
        return QTest::qWaitFor([&] { return !screen->isClosing(); }, 20000);
    }

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("server.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        ApiClient::setBaseUrl(srv_.address());
        dataid_ = QString::fromStdString(srv_.dataid());
        items_ = await(ApiClient::get(QStringLiteral("/api/masters/items"), {{QStringLiteral("dataid"), dataid_}}))["data"];
        QVERIFY(items_.size() >= 2);
        const Json branches =
            await(ApiClient::get(QStringLiteral("/api/branches/list"), {{QStringLiteral("dataid"), dataid_}}))["data"];
        QVERIFY(!branches.empty());
        branch_ = JsonUtil::text(branches[0], "branch_code");
        QVERIFY(!branch_.isEmpty());
    }
    void cleanupTestCase()
    {
        ApiClient::setBaseUrl(QString());
        srv_.stop();
    }

    void threeCountersSideBySide()
    {
        TempPrefs prefs;
        CounterSession session;
        QWidget host;
        host.resize(1100, 760);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // The other two counters open and sell.
        for (const auto& [counter, opening] : {std::pair{"Counter 09", Money::fromCents(30000)}, std::pair{"Counter 10", Money::fromCents(15000)}}) {
            const Json body = ShiftClosing::shiftOpeningRequest(user(), QStringLiteral("Main Cashier"),
                                                                QString::fromLatin1(counter), opening, {});
            QVERIFY(await(ApiClient::post(QStringLiteral("/api/shift-openings/save"), body)).value("success", false) == true);
        }
        QVERIFY(countableQty(0, 2) > 0 && countableQty(1, 2) > 0);
        long long cash09 = 0, cash10 = 0;
        cash09 += sellElsewhere(0, countableQty(0), QStringLiteral("Counter 09"), PaymentMode::Cash);
        QVERIFY(sellElsewhere(1, 1, QStringLiteral("Counter 09"), PaymentMode::Card) > 0);
        cash10 += sellElsewhere(1, countableQty(1), QStringLiteral("Counter 10"), PaymentMode::Cash);
        QVERIFY(cash09 > 0 && cash10 > 0);

        // This terminal sees neither of their shifts, and cannot sell before it opens its own.
        auto screen = screenAt(QStringLiteral("Counter 01"), &session);
        QTRY_VERIFY(screen->hasCheckedShift());
        QVERIFY(!screen->isShiftOpen());
        QCOMPARE(sellHere(&host, &session, 0, 1, PaymentMode::Cash),
                 QStringLiteral("No shift is open at counter \"Counter 01\". Open a shift on Counter Shift Closing before selling."));

        screen->_showOpenShiftDialog();
        QPointer<OpenShiftDialog> dialog = screen->openShiftDialog();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>("dialogFloatField")->setText("500");
        QTest::mouseClick(dialog->findChild<QPushButton*>("dialogOpenShiftButton"), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QVERIFY(screen->isShiftOpen());
        QCOMPARE(screen->expectedCash().cents(), 50000LL);

        // Two cash sales (one with change) and a card sale at this counter, through the checkout.
        long long cash01 = 0;
        QCOMPARE(sellHere(&host, &session, 0, countableQty(0, 2), PaymentMode::Cash, QStringLiteral("5000")), QString());
        cash01 += NumberUtil::toCents(sold_["grand_total"].get<double>());
        QCOMPARE(sellHere(&host, &session, 1, countableQty(1), PaymentMode::Cash), QString());
        cash01 += NumberUtil::toCents(sold_["grand_total"].get<double>());
        QCOMPARE(sellHere(&host, &session, 1, 3, PaymentMode::Card), QString());
        const long long card01 = NumberUtil::toCents(sold_["grand_total"].get<double>());

        // A fresh screen (a restart, another device) finds the same figures on the server: its own
        // counter's sales only.
        auto later = screenAt(QStringLiteral("Counter 01"), &session);
        QTRY_VERIFY(later->isShiftOpen());
        QCOMPARE(later->openingCash().cents(), 50000LL);
        QCOMPARE(later->takings().cashCents, cash01);
        QCOMPARE(later->takings().cardCents, card01);
        QCOMPARE(later->expectedCash().cents(), 50000 + cash01);

        // Its closing may not take Counter 10's shift: the server refuses, both stay open.
        later->findChild<QLineEdit*>("counterField")->setText(QStringLiteral("Counter 10"));
        countDrawer(later.get(), 50000 + cash01);
        TestSupport::freshTransientMessages();
        QVERIFY(closeShift(later.get()));
        QVERIFY(later->isShiftOpen());
        bool refusedShown = false;
        for (const QString& m : TransientMessages::instance().history())
            refusedShown = refusedShown || m.contains(QStringLiteral("closes only its own shift"));
        QVERIFY2(refusedShown, qPrintable(TransientMessages::instance().history().join(QLatin1Char('|'))));

        // Each counter counts its own expected cash and balances.
        later->findChild<QLineEdit*>("counterField")->setText(QStringLiteral("Counter 01"));
        QCOMPARE(later->variance().cents(), 0LL);
        QVERIFY(closeShift(later.get()));
        QVERIFY(!later->isShiftOpen());
        const std::map<QString, long long> expected = {{QStringLiteral("Counter 01"), 50000 + cash01},
                                                       {QStringLiteral("Counter 09"), 30000 + cash09},
                                                       {QStringLiteral("Counter 10"), 15000 + cash10}};
        for (const QString counter : {QStringLiteral("Counter 09"), QStringLiteral("Counter 10")}) {
            auto other = screenAt(counter, &session);
            QTRY_VERIFY(other->isShiftOpen());
            QCOMPARE(other->expectedCash().cents(), expected.at(counter));
            countDrawer(other.get(), expected.at(counter));
            QCOMPARE(other->findChild<QLabel*>("summaryVariance")->text(), QStringLiteral("AED 0.00"));
            QVERIFY(closeShift(other.get()));
            QVERIFY(!other->isShiftOpen());
        }

        // The history has the three closings, each with the server's figures and no variance.
        const Json list = await(ApiClient::get(QStringLiteral("/api/counter-closings/list"), {{QStringLiteral("dataid"), dataid_}}))["data"];
        QCOMPARE(list.size(), std::size_t(3));
        for (const Json& row : list) {
            const QString counter = JsonUtil::text(row, "counter_name");
            QCOMPARE(NumberUtil::toCents(row["expected_cash"].get<double>()), expected.at(counter));
            QCOMPARE(row["variance"].get<double>(), 0.0);
        }
        QCOMPARE(JsonUtil::text(list[2], "counter_name"), QStringLiteral("Counter 01")); // closed first
        QCOMPARE(NumberUtil::toCents(list[2]["total_cash_sales"].get<double>()), cash01);
        QCOMPARE(NumberUtil::toCents(list[2]["total_card_sales"].get<double>()), card01);
    }

    // Two counters on one server, each with its own closing screen open while the other sells:
    // a sale that lands at a counter after its screen showed the figures (another till of that
    // counter, or a sale in US dollars taken at 3.6725) is caught before the closing goes out,
    // and each counter counts its drawer to the figures it then shows and closes with 0.00.
    void twoCountersCloseBalanced()
    {
        TempPrefs prefs;
        QWidget host;
        host.resize(1100, 760);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QString a = QStringLiteral("Counter 21"), b = QStringLiteral("Counter 22");
        CounterSession sessionA, sessionB;
        // Which terminal acts: its counter is the one its preferences name.
        auto at = [](const QString& counter) { SharedPrefsHelper::instance().saveCounterName(counter); };

        std::map<QString, std::unique_ptr<CounterClosingScreen>> screens;
        for (const auto& [counter, session, float_] : {std::tuple{a, &sessionA, "300"}, std::tuple{b, &sessionB, "200"}}) {
            auto screen = screenAt(counter, session);
            QTRY_VERIFY(screen->hasCheckedShift());
            QVERIFY(!screen->isShiftOpen());
            screen->_showOpenShiftDialog();
            QPointer<OpenShiftDialog> dialog = screen->openShiftDialog();
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>("dialogCounterField")->setText(counter);
            dialog->findChild<QLineEdit*>("dialogFloatField")->setText(QString::fromLatin1(float_));
            QTest::mouseClick(dialog->findChild<QPushButton*>("dialogOpenShiftButton"), Qt::LeftButton);
            QTRY_VERIFY(!dialog);
            QVERIFY(screen->isShiftOpen());
            screens[counter] = std::move(screen);
        }

        // Sales at both counters, through their checkouts, one after the other.
        long long cashA = 0, cashB = 0;
        at(a);
        QCOMPARE(sellHere(&host, &sessionA, 0, countableQty(0), PaymentMode::Cash, QStringLiteral("1000")), QString());
        cashA += NumberUtil::toCents(sold_["grand_total"].get<double>());
        at(b);
        QCOMPARE(sellHere(&host, &sessionB, 1, countableQty(1), PaymentMode::Cash), QString());
        cashB += NumberUtil::toCents(sold_["grand_total"].get<double>());
        at(a);
        QCOMPARE(sellHere(&host, &sessionA, 1, 2, PaymentMode::Card), QString());
        QCOMPARE(sellHere(&host, &sessionA, 1, countableQty(1, 2), PaymentMode::Cash), QString());
        cashA += NumberUtil::toCents(sold_["grand_total"].get<double>());

        // Each screen is shown again (as when the cashier comes back to it) and shows its own takings.
        for (const auto& [counter, session] : {std::pair{a, &sessionA}, std::pair{b, &sessionB}}) {
            at(counter);
            screens[counter]->setArguments(user(), Workspace{.baseCurrency = QStringLiteral("AED")}, session);
        }
        QTRY_COMPARE(screens[a]->takings().cashCents, cashA);
        QTRY_COMPARE(screens[b]->takings().cashCents, cashB);
        QCOMPARE(screens[a]->expectedCash().cents(), 30000 + cashA);
        QCOMPARE(screens[b]->expectedCash().cents(), 20000 + cashB);

        // Each cashier counts the drawer to what the screen shows; meanwhile another till of
        // counter A sells for cash, and a customer at counter B pays USD 100.00 in cash.
        countDrawer(screens[a].get(), 30000 + cashA);
        countDrawer(screens[b].get(), 20000 + cashB);
        QCOMPARE(screens[a]->variance().cents(), 0LL);
        QCOMPARE(screens[b]->variance().cents(), 0LL);
        const long long late = sellElsewhere(0, countableQty(0, 2), a, PaymentMode::Cash);
        QVERIFY(late > 0);
        cashA += late;
        Json usd = Json::object();
        usd["dataid"] = dataid_.toStdString();
        usd["voucher_no"] = "POS-E2E-USD";
        usd["voucher_date"] = QDate::currentDate().toString(Qt::ISODate).toStdString();
        usd["voucher_type_id"] = 5;
        usd["narration"] = "POS Transaction via Cash";
        usd["total_amount"] = 100.0;
        usd["invoice_template"] = "Thermal 80mm";
        usd["currency_code"] = "USD";
        usd["exchange_rate"] = 3.6725;
        usd["branch_id"] = branch_.toStdString();
        usd["status"] = "Paid";
        usd["customer_name"] = "Walk-in Customer";
        usd["details"] = Json::array({Json{{"ledger_id", 1}, {"debit", 100.0}, {"credit", 0.0}, {"narration", "cash"}},
                                      Json{{"ledger_id", 9}, {"debit", 0.0}, {"credit", 100.0}, {"narration", "POS Sales Revenue"}}});
        usd["items"] = Json::array();
        usd["counter_name"] = b.toStdString();
        const Json paid = await(ApiClient::post(QStringLiteral("/api/invoices/create"), usd));
        QVERIFY2(paid.value("success", false) == true, paid.dump().c_str());
        cashB += 36725; // the drawer holds its value in dirhams

        // The first press posts nothing: the screen shows the figures that moved.
        for (const auto& [counter, shift] : {std::pair{a, 30000 + cashA}, std::pair{b, 20000 + cashB}}) {
            at(counter);
            CounterClosingScreen* screen = screens[counter].get();
            TestSupport::freshTransientMessages();
            QVERIFY(closeShift(screen));
            QVERIFY2(screen->isShiftOpen(), qPrintable(counter));
            QVERIFY(screen->isFiguresNoticeShown());
            QCOMPARE(screen->expectedCash().cents(), shift);
            QVERIFY(screen->variance().cents() < 0);
            // The cashier counts again, the drawer balances, and the second press closes.
            countDrawer(screen, shift);
            QCOMPARE(screen->findChild<QLabel*>("summaryVariance")->text(), QStringLiteral("AED 0.00"));
            QVERIFY(closeShift(screen));
            QVERIFY2(!screen->isShiftOpen(), qPrintable(TransientMessages::instance().history().join(QLatin1Char('|'))));
            QCOMPARE(screen->findChild<QLabel*>("metricExpectedValue")->text(), QStringLiteral("No Open Shift"));
        }

        // Both closings hold the server's figures, in dirhams, and no variance.
        const Json list = await(ApiClient::get(QStringLiteral("/api/counter-closings/list"), {{QStringLiteral("dataid"), dataid_}}))["data"];
        const std::map<QString, std::pair<long long, long long>> expected = {{a, {30000, cashA}}, {b, {20000, cashB}}};
        int found = 0;
        for (const Json& row : list) {
            const QString counter = JsonUtil::text(row, "counter_name");
            if (!expected.count(counter))
                continue;
            ++found;
            const auto [opening, cash] = expected.at(counter);
            QCOMPARE(NumberUtil::toCents(row["total_cash_sales"].get<double>()), cash);
            QCOMPARE(NumberUtil::toCents(row["expected_cash"].get<double>()), opening + cash);
            QCOMPARE(NumberUtil::toCents(row["actual_cash"].get<double>()), opening + cash);
            QCOMPARE(row["variance"].get<double>(), 0.0);
        }
        QCOMPARE(found, 2);
    }

    // The terminal and the server count a drawer in the same notes and coins for each currency.
    void denominationTablesAgree_data()
    {
        QTest::addColumn<QString>("currency");
        for (const char* code : {"AED", "USD", "INR", "SAR", "OMR", "XYZ"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void denominationTablesAgree()
    {
        QFETCH(QString, currency);
        const auto& server = Denominations::forCurrency(currency.toStdString());
        const std::vector<Denomination> client = DenominationCounts::tableFor(currency);
        QCOMPARE(client.size(), server.size());
        for (std::size_t i = 0; i < client.size(); ++i) {
            QCOMPARE(client[i].key, QString::fromLatin1(server[i].key));
            QCOMPARE(client[i].cents, (long long)server[i].cents);
        }
    }
};

KESTROVA_TEST_MAIN(TstCounterClosingE2e)
#include "tst_counter_closing_e2e.moc"

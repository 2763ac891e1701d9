// The counter's sale: the request body per payment mode (key order, journal and stock lines, cents
// that balance), the refusals, the completed sale, and the checkout sheet's flow against the
// scriptable server: a post that times out is retried with the same voucher number, the sheet
// cannot be closed while posting, and digits typed into an amount field stay there.
#include "pos/checkout_figures.h"
#include "screens/pos/checkout_sheet.h"
#include "pos/pos_format.h"
#include "pos/sale_request.h"
#include "pos/sale_resolution.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "vouchers/voucher_amounts.h"
#include "test_main.h"
#include "test_server.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <atomic>

Q_DECLARE_METATYPE(PaymentMode)

namespace {

Item item(Json id, double rate, double tax = 5.0)
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = "Item";
    j["sales_rate"] = rate;
    j["tax_percent"] = tax;
    return Item::fromJson(j);
}

SaleInput saleOf(PosCart& cart, PaymentMode mode)
{
    SaleInput in = SaleInput::fromCart(cart);
    in.dataid = QStringLiteral("tenant");
    in.branchId = QStringLiteral("BR-MAIN");
    in.mode = mode;
    in.tendered = in.grandTotal.fixed2();
    return in;
}

QString keysOf(const Json& j)
{
    QStringList keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys.join(',');
}

// ledger:debit/credit for every journal line, in order.
QString linesOf(const Json& body)
{
    QStringList out;
    for (const Json& l : body["details"])
        out << QStringLiteral("%1:%2/%3").arg(l["ledger_id"].get<int>()).arg(NumberUtil::fixed2(l["debit"].get<double>()),
                                                                                 NumberUtil::fixed2(l["credit"].get<double>()));
    return out.join(' ');
}

long long sideCents(const Json& body, const char* side)
{
    long long sum = 0;
    for (const Json& l : body["details"])
        sum += NumberUtil::toCents(l[side].get<double>());
    return sum;
}

} // namespace

class TstPosSale : public QObject {
    Q_OBJECT
private slots:
    void requestBody_data()
    {
        QTest::addColumn<PaymentMode>("mode");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QStringList>("split"); // cash, card, points
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("change");
        // two lines: 100 at 5 % and 50 at 0 %
        QTest::newRow("cash") << PaymentMode::Cash << 0.0 << QStringList() << "1:155.00/0.00 9:0.00/150.00 7:0.00/5.00" << "155.00" << "Paid" << "0.00";
        QTest::newRow("card, 10% off") << PaymentMode::Card << 10.0 << QStringList() << "2:139.50/0.00 9:0.00/135.00 7:0.00/4.50" << "139.50" << "Paid" << "0.00";
        QTest::newRow("credit account") << PaymentMode::CreditAccount << 0.0 << QStringList() << "3:155.00/0.00 9:0.00/150.00 7:0.00/5.00" << "155.00" << "Open" << "0.00";
        QTest::newRow("split exact") << PaymentMode::Split << 0.0 << QStringList{"100", "55", "0"} << "1:100.00/0.00 2:55.00/0.00 9:0.00/150.00 7:0.00/5.00" << "155.00" << "Paid" << "0.00";
        QTest::newRow("split with excess from cash") << PaymentMode::Split << 0.0 << QStringList{"100", "60", "0"} << "1:95.00/0.00 2:60.00/0.00 9:0.00/150.00 7:0.00/5.00" << "155.00" << "Paid" << "5.00";
        QTest::newRow("split with reward points") << PaymentMode::Split << 0.0 << QStringList{"0", "145", "10"} << "2:145.00/0.00 10:10.00/0.00 9:0.00/150.00 7:0.00/5.00" << "155.00" << "Paid" << "0.00";
        QTest::newRow("split excess equal to cash") << PaymentMode::Split << 0.0 << QStringList{"5", "155", "0"} << "2:155.00/0.00 9:0.00/150.00 7:0.00/5.00" << "155.00" << "Paid" << "5.00";
    }
    void requestBody()
    {
        QFETCH(PaymentMode, mode);
        QFETCH(double, discount);
        QFETCH(QStringList, split);
        PosCart cart;
        cart.addItem(item(7, 100.0, 5.0));
        cart.addItem(item("sku-x", 50.0, 0.0));
        cart.applyDiscountToAll(discount);
        cart.setSelectedCustomer(QStringLiteral("Ali Hassan"));
        SaleInput in = saleOf(cart, mode);
        if (!split.isEmpty()) {
            in.splitCash = split[0];
            in.splitCard = split[1];
            in.splitPoints = split[2];
        }
        QCOMPARE(SaleRequest::refusal(in).value_or(QString()), QString());
        const Json body = SaleRequest::build(in, QStringLiteral("POS-1700000000000-00AF"), QDate(2026, 12, 15));
        QCOMPARE(keysOf(body), QStringLiteral("dataid,voucher_no,voucher_date,voucher_type_id,narration,total_amount,invoice_template,"
                                              "currency_code,exchange_rate,branch_id,status,customer_name,details,items,"
                                              "counter_name"));
        QCOMPARE(QString::fromStdString(body["counter_name"].get<std::string>()), QStringLiteral("Counter 01"));
        QTEST(linesOf(body), "lines");
        QCOMPARE(sideCents(body, "debit"), sideCents(body, "credit"));
        QTEST(NumberUtil::fixed2(body["total_amount"].get<double>()), "total");
        QTEST(QString::fromStdString(body["status"].get<std::string>()), "status");
        QCOMPARE(QString::fromStdString(body["narration"].get<std::string>()), QStringLiteral("POS Transaction via ") + PaymentModes::label(mode));
        QVERIFY(body["voucher_type_id"].is_number_integer());
        QCOMPARE(QString::fromStdString(body["voucher_date"].get<std::string>()), QStringLiteral("2026-12-15"));
        QCOMPARE(QString::fromStdString(body["branch_id"].get<std::string>()), QStringLiteral("BR-MAIN"));
        // Stock lines: item ids as cached (number and text), quantity and rate unchanged, "Out",
        // the order discount and each line's own tax rate.
        const QString off = QString::fromStdString(Json(discount).dump());
        QCOMPARE(QString::fromStdString(body["items"].dump()),
                 QStringLiteral(R"([{"item_id":7,"qty":1.0,"rate":100.0,"type":"Out","discount_percent":%1,"tax_rate":5.0},)"
                                R"({"item_id":"sku-x","qty":1.0,"rate":50.0,"type":"Out","discount_percent":%1,"tax_rate":0.0}])").arg(off));
        const Json result = SaleRequest::saleResult(in, QStringLiteral("POS-1"), 1765843200000LL);
        QTEST(NumberUtil::fixed2(result["change"].get<double>()), "change");
        QCOMPARE(result["grand_total"].get<double>(), body["total_amount"].get<double>());
        QCOMPARE(keysOf(result), QStringLiteral("voucher_no,customer_name,payment_method,subtotal,discount,vat,grand_total,tendered,change,"
                                                "items_snapshot,sold_at,vat_caption,taxable,vat_bands")
                                     + (mode == PaymentMode::Split ? QStringLiteral(",payments") : QString()));
        QCOMPARE(result["items_snapshot"].size(), size_t(2));
    }

    // A credit sale is owed by its customer: it debits her own ledger when she has one, else
    // Accounts Receivable; the other modes debit their own accounts whoever the customer is.
    void customerLedgerDebited_data()
    {
        QTest::addColumn<PaymentMode>("mode");
        QTest::addColumn<qlonglong>("ledger"); // the customer's ledger, 0 for none
        QTest::addColumn<QString>("lines");
        QTest::newRow("credit to a contact") << PaymentMode::CreditAccount << 103LL << "103:105.00/0.00 9:0.00/100.00 7:0.00/5.00";
        QTest::newRow("credit to a name only") << PaymentMode::CreditAccount << 0LL << "3:105.00/0.00 9:0.00/100.00 7:0.00/5.00";
        QTest::newRow("cash to a contact") << PaymentMode::Cash << 103LL << "1:105.00/0.00 9:0.00/100.00 7:0.00/5.00";
        QTest::newRow("card to a contact") << PaymentMode::Card << 103LL << "2:105.00/0.00 9:0.00/100.00 7:0.00/5.00";
    }
    void customerLedgerDebited()
    {
        QFETCH(PaymentMode, mode);
        QFETCH(qlonglong, ledger);
        PosCart cart;
        cart.addItem(item(1, 100.0));
        cart.setSelectedCustomer(QStringLiteral("Fatima Hassan"));
        SaleInput in = saleOf(cart, mode);
        if (ledger)
            in.customerLedger = ledger;
        QVERIFY(!SaleRequest::refusal(in));
        const Json body = SaleRequest::build(in, QStringLiteral("POS-1"), QDate(2026, 12, 15));
        QTEST(linesOf(body), "lines");
        QCOMPARE(QString::fromStdString(body["customer_name"].get<std::string>()), QStringLiteral("Fatima Hassan"));
    }

    // Stock moves in base units: a pack line posts qty x factor at rate / factor, so the stock
    // falls by the base units sold and the line's value stays the pack's.
    void packLinesPostBaseUnits()
    {
        PosCart cart;
        const Item water = item(7, 10.0);
        cart.addItemInUnit(water, ItemUnit::fromJson(Json::parse(R"({"unit_name":"Carton","conversion_factor":12,"selling_price":114})")), 2.0);
        cart.addItem(water, 3.0);
        cart.addItemInUnit(water, ItemUnit::fromJson(Json::parse(R"({"unit_name":"Crate","conversion_factor":3,"selling_price":100})")), 1.0);
        const SaleInput in = saleOf(cart, PaymentMode::Card);
        const Json body = SaleRequest::build(in, QStringLiteral("POS-1"), QDate(2026, 12, 15));
        QCOMPARE(QString::fromStdString(body["items"][0].dump()), QStringLiteral(R"({"item_id":7,"qty":24.0,"rate":9.5,"type":"Out","discount_percent":0.0,"tax_rate":5.0})"));
        QCOMPARE(QString::fromStdString(body["items"][1].dump()), QStringLiteral(R"({"item_id":7,"qty":3.0,"rate":10.0,"type":"Out","discount_percent":0.0,"tax_rate":5.0})"));
        QCOMPARE(body["items"][2]["qty"].get<double>(), 3.0);
        QCOMPARE(NumberUtil::toCents(body["items"][2]["qty"].get<double>() * body["items"][2]["rate"].get<double>()), 10000LL);
        // 228 + 30 + 100 = 358 net, 17.90 VAT
        QCOMPARE(NumberUtil::fixed2(body["total_amount"].get<double>()), QStringLiteral("375.90"));
        const Json result = SaleRequest::saleResult(in, QStringLiteral("POS-1"), 1765843200000LL);
        QCOMPARE(result["items_snapshot"][0]["unit"], Json("Carton"));
        QCOMPARE(result["items_snapshot"][0]["qty"].get<double>(), 2.0);
    }

    // A stock line carries the serial numbers of its cart line, as texts after its other keys;
    // a line without serials has no such key.
    void stockLinesCarrySerials()
    {
        PosCart cart;
        cart.addItem(item(7, 100.0));
        cart.addItem(item("sku-x", 50.0));
        cart.addItem(item(9, 10.0));
        cart.setSerials(0, {QStringLiteral("356938035643809"), QStringLiteral("356938035643810")});
        cart.setQty(0, 2.0);
        cart.setSerials(2, {QStringLiteral("SN \"A\"/\u0661")});
        const Json body = SaleRequest::build(saleOf(cart, PaymentMode::Cash), QStringLiteral("POS-1"), QDate(2026, 12, 15));
        QString expected = QStringLiteral(R"([{"item_id":7,"qty":2.0,"rate":100.0,"type":"Out","discount_percent":0.0,"tax_rate":5.0,)"
                                          R"("imei_serials":["356938035643809","356938035643810"]},)");
        expected += QStringLiteral(R"({"item_id":"sku-x","qty":1.0,"rate":50.0,"type":"Out","discount_percent":0.0,"tax_rate":5.0},)");
        expected += QStringLiteral("{\"item_id\":9,\"qty\":1.0,\"rate\":10.0,\"type\":\"Out\",\"discount_percent\":0.0,\"tax_rate\":5.0,"
                                   "\"imei_serials\":[\"SN \\\"A\\\"/\u0661\"]}]");
        QCOMPARE(QString::fromStdString(body["items"].dump()), expected);
    }

    // Every stock line carries its own tax rate and the one discount it was sold at, so the lines
    // read back (net and tax per line, in cents, as the sale views compute them) add up to the
    // posted total and their taxes to the posted VAT; the figures, the receipt's VAT bands and
    // the taxable amount say the same.
    void linesCarryTheirTax_data()
    {
        // Per line: rate (a pack's price when factor > 1), qty, tax %, line discount %, factor.
        QTest::addColumn<QList<double>>("cart");
        QTest::addColumn<double>("orderDiscount");
        QTest::addColumn<QString>("lines"); // tax_rate%/discount_percent%/tax per stock line
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("bands"); // rate:taxable/vat, highest rate first
        QTest::addColumn<QString>("narration"); // of the VAT line
        QTest::newRow("5 % and 0 %") << QList<double>{100, 1, 5, 0, 1, 50, 1, 0, 0, 1} << 0.0 << "5/0/5.00 0/0/0.00"
                                     << "5.00" << "155.00" << "5:100.00/5.00 0:50.00/0.00" << "POS Output VAT";
        QTest::newRow("line and order discount in one percent")
            << QList<double>{19.99, 3, 5, 10, 1} << 5.0 << "5/14.5/2.56" << "2.56" << "53.83" << "5:51.27/2.56" << "POS Output VAT 5%";
        QTest::newRow("0 % only") << QList<double>{7.35, 2, 0, 0, 1} << 0.0 << "0/0/0.00" << "0.00" << "14.70" << "0:14.70/0.00" << "POS Output VAT 0%";
        QTest::newRow("pack unit at 15 %") << QList<double>{114, 2, 15, 0, 12} << 0.0 << "15/0/34.20" << "34.20" << "262.20"
                                           << "15:228.00/34.20" << "POS Output VAT 15%";
        QTest::newRow("three rates under an order discount")
            << QList<double>{19.99, 3, 5, 0, 1, 7.35, 1, 0, 0, 1, 3.33, 2.5, 15, 7, 1} << 12.5 << "5/12.5/2.62 0/12.5/0.00 15/18.625/1.02"
            << "3.64" << "69.31" << "15:6.77/1.02 5:52.47/2.62 0:6.43/0.00" << "POS Output VAT";
        // 0.095 VAT on each line rounds to 0.10 each: 0.20 in all, never 0.19 on the sum.
        QTest::newRow("half a cent of VAT on two lines") << QList<double>{1.90, 1, 5, 0, 1, 1.90, 1, 5, 0, 1} << 0.0
                                                         << "5/0/0.10 5/0/0.10" << "0.20" << "4.00" << "5:3.80/0.20" << "POS Output VAT 5%";
    }
    void linesCarryTheirTax()
    {
        QFETCH(QList<double>, cart);
        QFETCH(double, orderDiscount);
        PosCart c;
        for (qsizetype i = 0; i + 4 < cart.size(); i += 5) {
            const Item it = item(int(i), cart[i], cart[i + 2]);
            if (cart[i + 4] != 1.0) {
                Json unit = Json::object();
                unit["unit_name"] = "Pack";
                unit["conversion_factor"] = cart[i + 4];
                unit["selling_price"] = cart[i];
                c.addItemInUnit(it, ItemUnit::fromJson(unit), cart[i + 1]);
            } else {
                c.addItem(it, cart[i + 1]);
            }
            c.updateDisc(c.count() - 1, cart[i + 3]);
        }
        c.applyDiscountToAll(orderDiscount);
        SaleInput in = saleOf(c, PaymentMode::Cash);
        const SaleFigures f = SaleRequest::figures(in);
        in.tendered = NumberUtil::fixed2(NumberUtil::fromCents(f.totalCents));
        QCOMPARE(SaleRequest::refusal(in).value_or(QString()), QString());
        const Json body = SaleRequest::build(in, QStringLiteral("POS-1"), QDate(2026, 12, 15));

        QStringList lines;
        long long net = 0, tax = 0;
        for (const Json& s : body["items"]) {
            const VoucherAmounts::Line l = VoucherAmounts::salesLine(s["qty"].get<double>(), s["rate"].get<double>(),
                                                                     s["discount_percent"].get<double>(), s["tax_rate"].get<double>());
            lines << QStringLiteral("%1/%2/%3").arg(NumberUtil::shortest(s["tax_rate"].get<double>()),
                                                    NumberUtil::shortest(s["discount_percent"].get<double>()),
                                                    NumberUtil::fixed2(NumberUtil::fromCents(l.taxCents)));
            net += l.netCents;
            tax += l.taxCents;
        }
        QTEST(lines.join(' '), "lines");
        // lines + VAT = total, to the cent, on the voucher's own journal
        QCOMPARE(net + tax, NumberUtil::toCents(body["total_amount"].get<double>()));
        QCOMPARE(tax, NumberUtil::toCents(body["details"].back()["credit"].get<double>()));
        QCOMPARE(net, NumberUtil::toCents(body["details"][body["details"].size() - 2]["credit"].get<double>()));
        QCOMPARE(sideCents(body, "debit"), sideCents(body, "credit"));
        QTEST(NumberUtil::fixed2(NumberUtil::fromCents(tax)), "vat");
        QTEST(NumberUtil::fixed2(body["total_amount"].get<double>()), "total");
        QTEST(QString::fromStdString(body["details"].back()["narration"].get<std::string>()), "narration");

        const Json result = SaleRequest::saleResult(in, QStringLiteral("POS-1"), 1765843200000LL);
        QStringList bands;
        long long bandVat = 0;
        for (const Json& b : result["vat_bands"]) {
            bands << QStringLiteral("%1:%2/%3").arg(NumberUtil::shortest(b["rate"].get<double>()), NumberUtil::fixed2(b["taxable"].get<double>()),
                                                    NumberUtil::fixed2(b["vat"].get<double>()));
            bandVat += NumberUtil::toCents(b["vat"].get<double>());
        }
        QTEST(bands.join(' '), "bands");
        QCOMPARE(bandVat, tax);
        QCOMPARE(NumberUtil::toCents(result["taxable"].get<double>()), net);
        QCOMPARE(NumberUtil::toCents(result["vat"].get<double>()), tax);
        QCOMPARE(NumberUtil::toCents(result["grand_total"].get<double>()), net + tax);
        // The receipt's lines add up to its subtotal, less the order discount to the taxable amount.
        long long items = 0;
        for (const Json& l : result["items_snapshot"])
            items += NumberUtil::toCents(l["amount"].get<double>());
        QCOMPARE(items, NumberUtil::toCents(result["subtotal"].get<double>()));
        QCOMPARE(items - NumberUtil::toCents(result["discount"].get<double>()), net);
    }

    void centsBalance_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("total");
        QTest::newRow("3 x 0.10 at 5%") << 0.10 << 3.0 << 5.0 << 0.0 << "0.32";
        QTest::newRow("odd discount") << 19.99 << 3.0 << 5.0 << 12.5 << "55.09";
        QTest::newRow("tie at the third decimal") << 0.125 << 1.0 << 0.0 << 0.0 << "0.13";
        QTest::newRow("fractional quantity") << 3.33 << 2.5 << 15.0 << 7.0 << "8.90";
    }
    void centsBalance()
    {
        QFETCH(double, rate);
        QFETCH(double, qty);
        QFETCH(double, tax);
        QFETCH(double, discount);
        for (PaymentMode mode : {PaymentMode::Cash, PaymentMode::Card, PaymentMode::Split}) {
            PosCart cart;
            cart.addItem(item(1, rate, tax), qty);
            cart.applyDiscountToAll(discount);
            SaleInput in = saleOf(cart, mode);
            const SaleFigures f = SaleRequest::figures(in);
            in.splitCash = NumberUtil::fixed2(double(f.totalCents) / 100.0);
            in.tendered = in.splitCash;
            QCOMPARE(SaleRequest::refusal(in).value_or(QString()), QString());
            const Json body = SaleRequest::build(in, QStringLiteral("N"), QDate(2026, 1, 1));
            QCOMPARE(sideCents(body, "debit"), sideCents(body, "credit"));
            QCOMPARE(NumberUtil::toCents(body["total_amount"].get<double>()), sideCents(body, "debit"));
            QTEST(NumberUtil::fixed2(body["total_amount"].get<double>()), "total");
        }
    }

    void refusals_data()
    {
        QTest::addColumn<PaymentMode>("mode");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QStringList>("split");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("message");
        const QString walkIn = QStringLiteral("Walk-in Customer");
        QTest::newRow("cash below total") << PaymentMode::Cash << walkIn << "10.50" << QStringList() << "B1"
                                          << "Cash tendered (10.50) is less than total payable (10.51).";
        QTest::newRow("cash letters") << PaymentMode::Cash << walkIn << "abc" << QStringList() << "B1"
                                      << "Cash tendered (0.00) is less than total payable (10.51).";
        QTest::newRow("split a cent short") << PaymentMode::Split << walkIn << "" << QStringList{"5.25", "5.25", "0"} << "B1"
                                            << "Split payment total (10.50) is less than total payable (10.51).";
        QTest::newRow("split excess above cash") << PaymentMode::Split << walkIn << "" << QStringList{"1", "20", "0"} << "B1"
                                                 << "Split payment total (21.00) exceeds total payable (10.51) by more than the cash portion (1.00); change can only be given from cash.";
        QTest::newRow("split negative portion") << PaymentMode::Split << walkIn << "" << QStringList{"-5", "20", "0"} << "B1"
                                                << "Split portions cannot be negative.";
        QTest::newRow("credit for walk-in") << PaymentMode::CreditAccount << walkIn << "" << QStringList() << "B1"
                                            << "A credit sale needs a named customer. Select the customer first.";
        QTest::newRow("branch all") << PaymentMode::Card << walkIn << "" << QStringList() << "all" << "Choose a branch before checkout.";
        QTest::newRow("card passes") << PaymentMode::Card << walkIn << "" << QStringList() << "B1" << "";
        QTest::newRow("credit for a customer passes") << PaymentMode::CreditAccount << "Ali" << "" << QStringList() << "B1" << "";
    }
    void refusals()
    {
        QFETCH(PaymentMode, mode);
        QFETCH(QString, customer);
        QFETCH(QString, tendered);
        QFETCH(QStringList, split);
        QFETCH(QString, branch);
        PosCart cart;
        cart.addItem(item(1, 10.01, 5.0)); // 10.01 + 0.5005 VAT -> 10.51
        cart.setSelectedCustomer(customer);
        SaleInput in = saleOf(cart, mode);
        in.tendered = tendered;
        in.branchId = branch;
        if (!split.isEmpty()) {
            in.splitCash = split[0];
            in.splitCard = split[1];
            in.splitPoints = split[2];
        }
        QTEST(SaleRequest::refusal(in).value_or(QString()), "message");
    }

    // The sale names the counter that takes it (trimmed), so the server books it to that counter's
    // shift.
    void counterNameGoesLast()
    {
        PosCart cart;
        cart.addItem(item(1, 10.0));
        SaleInput in = saleOf(cart, PaymentMode::Card);
        in.counterName = QStringLiteral(" Counter 09 ");
        const Json body = SaleRequest::build(in, QStringLiteral("N"), QDate(2026, 1, 1));
        QCOMPARE(QString::fromStdString((--body.end()).key()), QStringLiteral("counter_name"));
        QCOMPARE(QString::fromStdString(body["counter_name"].get<std::string>()), QStringLiteral("Counter 09"));
    }

    void checkoutRefusals()
    {
        PosCart cart;
        QCOMPARE(SaleRequest::checkoutRefusal(cart).value_or(QString()), QStringLiteral("Cart is empty! Add items first."));
        cart.addItem(item(1, 10), 0.0);
        QVERIFY(SaleRequest::checkoutRefusal(cart).value_or(QString()).contains(QStringLiteral("quantity 0")));
        cart.setQty(0, -1);
        QCOMPARE(SaleRequest::checkoutRefusal(cart).value_or(QString()), QStringLiteral("Total payable must be above 0.00 to check out."));
        cart.setQty(0, 1);
        QVERIFY(!SaleRequest::checkoutRefusal(cart));
        // A line going back into stock among lines that sell: the total is above 0, but the
        // server takes only quantities above 0, so the counter refuses before posting.
        cart.setQty(0, 3);
        cart.addItem(item(2, 5));
        cart.setQty(1, -1);
        const QString negative = QStringLiteral("\"Item\" has a negative quantity. Change or remove the line before checkout.");
        QCOMPARE(SaleRequest::checkoutRefusal(cart).value_or(QString()), negative);
        QCOMPARE(SaleRequest::refusal(saleOf(cart, PaymentMode::Card)).value_or(QString()), negative);
        cart.setQty(1, 1);
        QVERIFY(!SaleRequest::checkoutRefusal(cart));
        QVERIFY(!SaleRequest::refusal(saleOf(cart, PaymentMode::Card)));
    }

    void numbersAndCaptions()
    {
        QCOMPARE(SaleRequest::voucherNumber(1765843200123LL, 0x0af3), QStringLiteral("POS-1765843200123-0AF3"));
        QCOMPARE(SaleRequest::voucherNumber(1765843200123LL, 7), QStringLiteral("POS-1765843200123-0007"));
        std::vector<CartLine> lines{CartLine::forItem(item(1, 1, 5), 1), CartLine::forItem(item(2, 1, 5), 1)};
        QCOMPARE(SaleRequest::vatCaption(lines), QStringLiteral("VAT (5%)"));
        lines.push_back(CartLine::forItem(item(3, 1, 0), 1));
        QCOMPARE(SaleRequest::vatCaption(lines), QStringLiteral("VAT"));
        // One number per cart, reused on retries; another cart gets another number.
        CounterSession session;
        int made = 0;
        session.setNumberSourceForTesting([&] { return QStringLiteral("POS-%1").arg(++made); });
        QCOMPARE(session.saleNumber("cart-a"), QStringLiteral("POS-1"));
        QCOMPARE(session.saleNumber("cart-a"), QStringLiteral("POS-1"));
        QCOMPARE(session.saleNumber("cart-b"), QStringLiteral("POS-2"));
        session.saleCompleted();
        QCOMPARE(session.saleNumber("cart-b"), QStringLiteral("POS-3"));
        // Once something went out under the number it stays, whatever the cart becomes, until
        // the sale is done.
        session.recordSaleAttempt(SaleInput(), Json::object());
        QCOMPARE(session.saleNumber("cart-c"), QStringLiteral("POS-3"));
        session.saleCompleted();
        QVERIFY(!session.isSaleOutcomeUnknown());
        QVERIFY(session.saleAttempts().empty());
        QCOMPARE(session.saleNumber("cart-c"), QStringLiteral("POS-4"));
        // A post whose outcome is unknown takes its number along: the next cart, even one of the
        // same lines, is a sale of its own.
        session.recordSaleAttempt(SaleInput(), Json::object());
        QCOMPARE(session.setPendingSaleUnresolved(), QStringLiteral("POS-4"));
        QVERIFY(session.isSaleOutcomeUnknown());
        QVERIFY(session.saleAttempts().empty());
        QCOMPARE(session.saleNumber("cart-c"), QStringLiteral("POS-5"));
    }

    // Which attempt the server stored: the one whose body it holds (members the server adds
    // beside it do not matter), else the same sale read with the stored mode; another sale
    // under the number is nobody's attempt.
    void postedInput_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("found");
        QTest::addColumn<PaymentMode>("mode");
        QTest::addColumn<QString>("tendered");
        QTest::newRow("the cash attempt") << "cash" << true << PaymentMode::Cash << "50.00";
        QTest::newRow("the card attempt, with a member of the server's") << "card+" << true << PaymentMode::Card << "";
        QTest::newRow("a split of the same sale") << "split" << true << PaymentMode::Split << "";
        QTest::newRow("a cash sale of the same cart, tendered unknown") << "cash-other-date" << true << PaymentMode::Cash << "21.00";
        QTest::newRow("another sale") << "foreign" << false << PaymentMode::Cash << "";
        QTest::newRow("no body") << "null" << false << PaymentMode::Cash << "";
    }
    void postedInput()
    {
        QFETCH(QString, stored);
        QFETCH(bool, found);
        QFETCH(PaymentMode, mode);
        QFETCH(QString, tendered);
        PosCart cart;
        cart.addItem(item(1, 20.0));
        SaleInput cash = saleOf(cart, PaymentMode::Cash);
        cash.tendered = QStringLiteral("50.00");
        const SaleInput card = saleOf(cart, PaymentMode::Card);
        const QDate day(2026, 3, 15);
        std::vector<SaleAttempt> attempts{{cash, SaleRequest::build(cash, "POS-1", day)},
                                          {card, SaleRequest::build(card, "POS-1", day)}};
        Json body;
        if (stored == "cash") {
            body = Json::parse(JsonUtil::dump(attempts[0].body).toStdString()); // as text and back
        } else if (stored == "card+") {
            body = attempts[1].body;
            body["shift_id"] = 7;
            body["total_amount"] = 21; // 21.0 written as 21
        } else if (stored == "split") {
            SaleInput split = saleOf(cart, PaymentMode::Split);
            split.splitCash = QStringLiteral("1.00");
            split.splitCard = QStringLiteral("20.00");
            split.splitPoints = QStringLiteral("0");
            body = SaleRequest::build(split, "POS-1", day);
        } else if (stored == "cash-other-date") {
            SaleInput other = card;
            other.mode = PaymentMode::Cash;
            body = SaleRequest::build(other, "POS-1", day.addDays(1));
            std::vector<SaleAttempt> cardOnly{attempts[1]};
            attempts = cardOnly;
        } else if (stored == "foreign") {
            PosCart another;
            another.addItem(item(2, 20.0));
            body = SaleRequest::build(saleOf(another, PaymentMode::Cash), "POS-1", day);
        }
        const std::optional<SaleInput> posted = SaleResolution::postedInput(attempts, body);
        QCOMPARE(posted.has_value(), found);
        if (!found)
            return;
        QCOMPARE(posted->mode, mode);
        if (mode == PaymentMode::Cash)
            QCOMPARE(posted->tendered, tendered);
        if (mode == PaymentMode::Split) {
            QCOMPARE(posted->splitCash, QStringLiteral("1.00"));
            QCOMPARE(posted->splitCard, QStringLiteral("20.00"));
        }
        QCOMPARE(SaleResolution::cartKey(*posted), SaleResolution::cartKey(cash));
    }

    void modeOfStoredBody_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("mode"); // -1: none
        const QString cashLine = R"({"ledger_id":1,"debit":10.0,"credit":0.0})";
        const QString cardLine = R"({"ledger_id":2,"debit":5.0,"credit":0.0})";
        const QString revenue = R"({"ledger_id":9,"debit":0.0,"credit":15.0})";
        QTest::newRow("narration") << R"({"narration":"POS Transaction via Credit Account","details":[)" + cashLine + "]}"
                                   << int(PaymentMode::CreditAccount);
        QTest::newRow("cash debit") << R"({"narration":"x","details":[)" + cashLine + "," + revenue + "]}" << int(PaymentMode::Cash);
        QTest::newRow("card debit") << R"({"details":[)" + cardLine + "]}" << int(PaymentMode::Card);
        QTest::newRow("a customer's ledger") << R"({"details":[{"ledger_id":41,"debit":3,"credit":0}]})"
                                             << int(PaymentMode::CreditAccount);
        QTest::newRow("cash and card") << R"({"details":[)" + cashLine + "," + cardLine + "]}" << int(PaymentMode::Split);
        QTest::newRow("points alone") << R"({"details":[{"ledger_id":10,"debit":3,"credit":0}]})" << int(PaymentMode::Split);
        QTest::newRow("no debits") << R"({"details":[)" + revenue + "]}" << -1;
        QTest::newRow("not an object") << "[]" << -1;
    }
    void modeOfStoredBody()
    {
        QFETCH(QString, body);
        QFETCH(int, mode);
        const std::optional<PaymentMode> read = SaleResolution::modeOf(Json::parse(body.toStdString()));
        QCOMPARE(read ? int(*read) : -1, mode);
    }

    void refusalOfTheNumber_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("refusesNumber");
        QTest::newRow("the server's words") << R"({"success":false,"error":"Voucher number POS-7 is already used by another POS Sale of this workspace."})" << true;
        QTest::newRow("another number") << R"({"success":false,"error":"Voucher number POS-70 is already used."})" << false;
        QTest::newRow("another refusal") << R"({"success":false,"error":"Item 4 does not exist (POS-7)."})" << false;
        QTest::newRow("no error") << R"({"success":false})" << false;
    }
    void refusalOfTheNumber()
    {
        QFETCH(QString, reply);
        QFETCH(bool, refusesNumber);
        QCOMPARE(SaleResolution::refusesNumber(Json::parse(reply.toStdString()), QStringLiteral("POS-7")), refusesNumber);
    }

    void retryAfterTimeoutKeepsTheNumber()
    {
        TestServer server;
        std::atomic<int> calls{0};
        auto handler = [&calls](const RecordedRequest&) {
            Json ok = Json::object();
            ok["success"] = true;
            // The first attempt answers too late.
            return ++calls <= 1 ? Reply(200, ok).withDelay(1500) : Reply(200, ok);
        };
        server.on("POST", "/kestrova_backend/index.php/api/invoices/create", handler);
        server.on("POST", "/kestrova_backend/api/invoices/create", handler);
        // Asked after the time-out: the number is not stored.
        server.on("GET", "/kestrova_backend/index.php/api/vouchers/lookup", Reply(200, Json{{"success", true}, {"data", nullptr}}));
        ApiClient::setBaseUrl(server.url(QStringLiteral("/kestrova_backend")));
        const int oldTimeout = ApiClient::attemptTimeoutMs();
        ApiClient::setAttemptTimeoutMsForTesting(300);

        QWidget window;
        window.resize(1000, 700);
        window.show();
        CounterSession session;
        session.cart()->addItem(item(1, 20.0));
        SaleInput sale = saleOf(*session.cart(), PaymentMode::Cash);
        QList<Json> completed;
        CheckoutSheet* sheet = CheckoutSheet::open(&window, sale, &session, [&](const Json& r) { completed << r; });
        QPointer<CheckoutSheet> guard(sheet);
        QTest::keyClick(sheet->tenderedField(), Qt::Key_F9);
        QVERIFY(sheet->isProcessing());
        // While posting: Escape, the close button and a second F9 do nothing.
        QTest::keyClick(sheet->tenderedField(), Qt::Key_Escape);
        sheet->close();
        QTest::keyClick(sheet->tenderedField(), Qt::Key_F9);
        QVERIFY(guard);
        QVERIFY(session.isSaleInFlight());
        QTRY_VERIFY_WITH_TIMEOUT(!guard->isProcessing(), 10000);
        QVERIFY(guard->errorMessage().contains(QStringLiteral("was not recorded")));
        QVERIFY(completed.isEmpty());
        QCOMPARE(server.requestCount("GET", "/kestrova_backend/index.php/api/vouchers/lookup"), 1);
        // Retry: the same voucher number goes out again.
        QTest::keyClick(guard->tenderedField(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
        QTRY_VERIFY(guard.isNull());
        QSet<QString> numbers;
        for (const RecordedRequest& r : server.requests())
            if (r.method == "POST")
                numbers << QString::fromStdString(r.json()["voucher_no"].get<std::string>());
        QCOMPARE(numbers.size(), 1);
        QCOMPARE(QString::fromStdString(completed[0]["voucher_no"].get<std::string>()), *numbers.begin());
        QVERIFY(!session.isSaleInFlight());
        ApiClient::setAttemptTimeoutMsForTesting(oldTimeout);
        ApiClient::setBaseUrl(QString());
    }

    // While the payment is being posted nothing of the sale changes: the mode chips, F1-F4, the
    // arrows, the amount fields, the quick-cash buttons and the number pad are locked, and the
    // mode highlighted is the mode posted.
    void lockedWhileProcessing()
    {
        TestServer server;
        Json ok = Json::object();
        ok["success"] = true;
        server.on("POST", "/kestrova_backend/index.php/api/invoices/create", Reply(200, ok).withDelay(800));
        ApiClient::setBaseUrl(server.url(QStringLiteral("/kestrova_backend")));
        const auto reset = qScopeGuard([] { ApiClient::setBaseUrl(QString()); });

        QWidget window;
        window.resize(1000, 700);
        window.show();
        CounterSession session;
        session.cart()->addItem(item(1, 20.0));
        QList<Json> completed;
        CheckoutSheet* sheet = CheckoutSheet::open(&window, saleOf(*session.cart(), PaymentMode::Cash), &session,
                                                   [&](const Json& r) { completed << r; });
        QPointer<CheckoutSheet> guard(sheet);
        sheet->tenderedField()->setText(QStringLiteral("50.00"));
        QTest::keyClick(sheet->tenderedField(), Qt::Key_F9);
        QVERIFY(sheet->isProcessing());
        auto* card = sheet->findChild<QPushButton*>(QStringLiteral("posPayModeChip2"));
        QVERIFY(card);
        QVERIFY(!card->isEnabled());
        card->click();
        QTest::keyClick(sheet->tenderedField(), Qt::Key_F2);
        QTest::keyClick(sheet, Qt::Key_3);
        QTest::keyClick(sheet->tenderedField(), Qt::Key_Right);
        sheet->setPaymentMode(PaymentMode::CreditAccount);
        QCOMPARE(sheet->paymentMode(), PaymentMode::Cash);
        QVERIFY(sheet->tenderedField()->isReadOnly());
        QTest::keyClicks(sheet->tenderedField(), QStringLiteral("9"));
        auto* quick = sheet->findChild<QPushButton*>(QStringLiteral("posQuick50"));
        QVERIFY(quick && !quick->isEnabled());
        sheet->_addQuickCash(Money::fromCents(5000));
        sheet->_setExactCash();
        QCOMPARE(sheet->tenderedField()->text(), QStringLiteral("50.00"));
        sheet->_showTouchNumpadDialog(sheet->tenderedField(), QStringLiteral("Tendered Cash"));
        QVERIFY(window.findChildren<QWidget*>(QStringLiteral("touchNumpad")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
        QCOMPARE(QString::fromStdString(completed[0]["payment_method"].get<std::string>()), QStringLiteral("Cash"));
        QCOMPARE(NumberUtil::fixed2(completed[0]["tendered"].get<double>()), QStringLiteral("50.00"));
        QCOMPARE(server.requestCount("POST", "/kestrova_backend/index.php/api/invoices/create"), 1);
        QCOMPARE(QString::fromStdString(server.lastRequest().json()["narration"].get<std::string>()), QStringLiteral("POS Transaction via Cash"));
    }

    // A failed post unlocks the sheet again.
    void unlockedAfterAFailure()
    {
        TestServer server;
        server.on("POST", "/kestrova_backend/index.php/api/invoices/create", Reply(200, Json{{"success", false}, {"error", "Stock too low"}}));
        ApiClient::setBaseUrl(server.url(QStringLiteral("/kestrova_backend")));
        const auto reset = qScopeGuard([] { ApiClient::setBaseUrl(QString()); });
        QWidget window;
        window.resize(1000, 700);
        window.show();
        CounterSession session;
        session.cart()->addItem(item(1, 20.0));
        CheckoutSheet* sheet = CheckoutSheet::open(&window, saleOf(*session.cart(), PaymentMode::Cash), &session, nullptr);
        QPointer<CheckoutSheet> guard(sheet);
        sheet->_submitTransaction();
        QTRY_VERIFY_WITH_TIMEOUT(!guard->isProcessing(), 10000);
        QCOMPARE(guard->errorMessage(), QStringLiteral("Stock too low"));
        QVERIFY(!guard->tenderedField()->isReadOnly());
        QVERIFY(guard->findChild<QPushButton*>(QStringLiteral("posPayModeChip2"))->isEnabled());
        guard->setPaymentMode(PaymentMode::Card);
        QCOMPARE(guard->paymentMode(), PaymentMode::Card);
        guard->close();
    }

    // A refusal of the number as in use is looked up too. Held by another sale, the number is
    // given up and the next press posts under a new one. Held by this sale as posted earlier in
    // cash (the card post now refused), the sale is done as the cash sale it is.
    void numberInUseIsLookedUp_data()
    {
        QTest::addColumn<bool>("ours");
        QTest::newRow("another sale's number") << false;
        QTest::newRow("this sale, stored as cash") << true;
    }
    void numberInUseIsLookedUp()
    {
        QFETCH(bool, ours);
        TestServer server;
        CounterSession session;
        int made = 0;
        session.setNumberSourceForTesting([&] { return QStringLiteral("POS-%1").arg(++made); });
        session.cart()->addItem(item(1, 20.0));
        PosCart another;
        another.addItem(item(9, 3.0));
        const Json stored = ours ? SaleRequest::build(saleOf(*session.cart(), PaymentMode::Cash), QStringLiteral("POS-1"), QDate::currentDate())
                                 : SaleRequest::build(saleOf(another, PaymentMode::Card), QStringLiteral("POS-1"), QDate(2026, 3, 1));
        std::atomic<int> posts{0};
        server.on("POST", "/kestrova_backend/index.php/api/invoices/create", [&](const RecordedRequest& r) {
            const QString no = QString::fromStdString(r.json()["voucher_no"].get<std::string>());
            if (++posts == 1)
                return Reply(409, Json{{"success", false},
                                       {"error", ("Voucher number " + no + " is already used by another POS Sale.").toStdString()}});
            return Reply(200, Json{{"success", true}});
        });
        Json data = Json::object();
        data["id"] = 3;
        data["voucher_no"] = "POS-1";
        data["voucher_type_id"] = 5;
        data["body"] = stored;
        server.on("GET", "/kestrova_backend/index.php/api/vouchers/lookup", Reply(200, Json{{"success", true}, {"data", data}}));
        ApiClient::setBaseUrl(server.url(QStringLiteral("/kestrova_backend")));
        QWidget window;
        window.resize(1000, 700);
        window.show();
        QList<Json> completed;
        CheckoutSheet* sheet = CheckoutSheet::open(&window, saleOf(*session.cart(), PaymentMode::Card), &session,
                                                   [&](const Json& r) { completed << r; });
        QPointer<CheckoutSheet> guard(sheet);
        sheet->setPaymentMode(PaymentMode::Card);
        sheet->_submitTransaction();
        if (ours) {
            QTRY_COMPARE(completed.size(), 1);
            QCOMPARE(JsonUtil::text(completed[0], "payment_method"), QStringLiteral("Cash"));
            QCOMPARE(JsonUtil::text(completed[0], "voucher_no"), QStringLiteral("POS-1"));
            QCOMPARE(completed[0]["tendered"].get<double>(), 21.0); // what was handed over is not in the body
            QTRY_VERIFY(guard.isNull());
            QCOMPARE(posts.load(), 1);
            QVERIFY(session.pendingSaleNumber().isEmpty());
            ApiClient::setBaseUrl(QString());
            return;
        }
        QTRY_VERIFY(!guard->isProcessing());
        QVERIFY2(guard->errorMessage().contains(QStringLiteral("already used by another sale")), qPrintable(guard->errorMessage()));
        QVERIFY(session.pendingSaleNumber().isEmpty());
        QVERIFY(completed.isEmpty());
        sheet->_submitTransaction();
        QTRY_COMPARE(completed.size(), 1);
        QCOMPARE(JsonUtil::text(completed[0], "voucher_no"), QStringLiteral("POS-2"));
        QCOMPARE(JsonUtil::text(completed[0], "payment_method"), QStringLiteral("Card"));
        QCOMPARE(posts.load(), 2);
        ApiClient::setBaseUrl(QString());
    }

    // The sheet's figures are the posted cents: an exact tender of 60.375 (shown 60.38) gives no
    // change, a split over the total shows the change to hand back, the opening split portions add
    // up to the total.
    void sheetFigures_data()
    {
        QTest::addColumn<double>("rate"); // one line at 5 % VAT
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QStringList>("split"); // cash, card, points; empty: the opening portions
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("paid");
        QTest::newRow("exact tender of 60.375") << 57.5 << "" << QStringList() << "AED 0.00" << "FULL AMOUNT COVERED" << "Total Tendered: AED 60.38";
        QTest::newRow("tender one cent over") << 57.5 << "60.39" << QStringList() << "AED 0.01" << "FULL AMOUNT COVERED" << "Total Tendered: AED 60.38";
        QTest::newRow("tender short") << 57.5 << "60" << QStringList() << "AED 0.00" << "FULL AMOUNT COVERED" << "Total Tendered: AED 60.38";
        QTest::newRow("opening split of 240.45") << 229.0 << "" << QStringList() << "AED 0.00" << "FULL AMOUNT COVERED" << "Total Tendered: AED 240.45";
        QTest::newRow("split with change") << 229.0 << "" << QStringList{"100", "150", "0"} << "AED 0.00" << "CHANGE DUE: AED 9.55" << "Total Tendered: AED 250.00";
        QTest::newRow("split one cent short") << 229.0 << "" << QStringList{"120.22", "120.22", ""} << "AED 0.00" << "DUE: AED 0.01" << "Total Tendered: AED 240.44";
        QTest::newRow("split due") << 229.0 << "" << QStringList{"100", "100", "0"} << "AED 0.00" << "DUE: AED 40.45" << "Total Tendered: AED 200.00";
        QTest::newRow("split over more than the cash") << 229.0 << "" << QStringList{"5", "250", "0"} << "AED 0.00" << "OVER BY: AED 14.55" << "Total Tendered: AED 255.00";
        QTest::newRow("split with points") << 229.0 << "" << QStringList{"0.45", "200", "40"} << "AED 0.00" << "FULL AMOUNT COVERED" << "Total Tendered: AED 240.45";
    }
    void sheetFigures()
    {
        QFETCH(double, rate);
        QFETCH(QString, tendered);
        QFETCH(QStringList, split);
        QWidget window;
        window.resize(1000, 700);
        window.show();
        CounterSession session;
        session.cart()->addItem(item(1, rate));
        SaleInput sale = SaleInput::fromCart(*session.cart());
        CheckoutSheet* sheet = CheckoutSheet::open(&window, sale, &session, nullptr);
        const QString total = sheet->findChild<QLabel*>(QStringLiteral("posCheckoutTotal"))->text();
        QCOMPARE(sheet->tenderedField()->text(), total.mid(4)); // the total as posted, to the cent
        const long long totalCents = SaleRequest::figures(sale).totalCents;
        const auto [cashCents, cardCents] = CheckoutFigures::defaultSplit(totalCents);
        QCOMPARE(cashCents + cardCents, totalCents);
        QCOMPARE(sheet->splitCashField()->text(), NumberUtil::fixed2(double(cashCents) / 100.0));
        QCOMPARE(sheet->splitCardField()->text(), NumberUtil::fixed2(double(cardCents) / 100.0));
        if (!tendered.isEmpty())
            sheet->tenderedField()->setText(tendered);
        if (!split.isEmpty()) {
            sheet->splitCashField()->setText(split[0]);
            sheet->splitCardField()->setText(split[1]);
            sheet->pointsField()->setText(split[2]);
        }
        sheet->setPaymentMode(PaymentMode::Split);
        QTEST(sheet->findChild<QLabel*>(QStringLiteral("posChangeDue"))->text(), "change");
        QTEST(sheet->findChild<QLabel*>(QStringLiteral("posSplitStatus"))->text(), "status");
        QTEST(sheet->findChild<QLabel*>(QStringLiteral("posSplitPaid"))->text(), "paid");
        sheet->close();
    }

    void defaultSplit_data()
    {
        QTest::addColumn<qlonglong>("total");
        QTest::addColumn<qlonglong>("cash");
        QTest::addColumn<qlonglong>("card");
        QTest::newRow("odd cent on cash") << 24045LL << 12023LL << 12022LL;
        QTest::newRow("even") << 24044LL << 12022LL << 12022LL;
        QTest::newRow("one cent") << 1LL << 1LL << 0LL;
    }
    void defaultSplit()
    {
        QFETCH(qlonglong, total);
        const auto [cash, card] = CheckoutFigures::defaultSplit(total);
        QTEST(qlonglong(cash), "cash");
        QTEST(qlonglong(card), "card");
    }

    // A refusal goes as soon as its cause is mended (or another mode is chosen); while the same
    // mode is still refused it shows the figures as they are now.
    void staleRefusalGoes()
    {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        CounterSession session;
        session.cart()->addItem(item(1, 229.0));
        CheckoutSheet* sheet = CheckoutSheet::open(&window, saleOf(*session.cart(), PaymentMode::Split), &session, nullptr);
        auto* box = sheet->findChild<QLabel*>(QStringLiteral("posCheckoutError"));
        sheet->setPaymentMode(PaymentMode::Split);
        sheet->splitCashField()->setText(QStringLiteral("100"));
        sheet->splitCardField()->setText(QStringLiteral("100"));
        sheet->_submitTransaction();
        QVERIFY(!sheet->isProcessing());
        QCOMPARE(sheet->errorMessage(), QStringLiteral("Split payment total (200.00) is less than total payable (240.45)."));
        QVERIFY(box->isVisibleTo(sheet));
        sheet->splitCardField()->setText(QStringLiteral("120"));
        QCOMPARE(sheet->errorMessage(), QStringLiteral("Split payment total (220.00) is less than total payable (240.45)."));
        sheet->splitCardField()->setText(QStringLiteral("140.45"));
        QCOMPARE(sheet->errorMessage(), QString());
        QVERIFY(!box->isVisibleTo(sheet));

        // Cash short, then Card chosen: the cash refusal no longer applies.
        sheet->setPaymentMode(PaymentMode::Cash);
        sheet->tenderedField()->setText(QStringLiteral("10"));
        sheet->_submitTransaction();
        QCOMPARE(sheet->errorMessage(), QStringLiteral("Cash tendered (10.00) is less than total payable (240.45)."));
        sheet->setPaymentMode(PaymentMode::Card);
        QCOMPARE(sheet->errorMessage(), QString());
        sheet->close();
    }

    void sheetKeys()
    {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        CounterSession session;
        session.cart()->addItem(item(1, 20.0));
        CheckoutSheet* sheet = CheckoutSheet::open(&window, saleOf(*session.cart(), PaymentMode::Cash), &session, nullptr);
        QLineEdit* tendered = sheet->tenderedField();
        tendered->clear();
        QTest::keyClicks(tendered, QStringLiteral("120"));
        QCOMPARE(tendered->text(), QStringLiteral("120")); // digits stay in the amount field
        QCOMPARE(sheet->paymentMode(), PaymentMode::Cash);
        QTest::keyClick(tendered, Qt::Key_F2);
        QCOMPARE(sheet->paymentMode(), PaymentMode::Card);
        QTest::keyClick(sheet, Qt::Key_4);
        QCOMPARE(sheet->paymentMode(), PaymentMode::Split);
        QTest::keyClick(sheet, Qt::Key_Right);
        QCOMPARE(sheet->paymentMode(), PaymentMode::Split);
        QTest::keyClick(sheet, Qt::Key_Left);
        QCOMPARE(sheet->paymentMode(), PaymentMode::CreditAccount);
        QTest::keyClick(sheet, Qt::Key_1);
        QCOMPARE(sheet->paymentMode(), PaymentMode::Cash);
        QCOMPARE(tendered->text(), QStringLiteral("120")); // switching modes keeps the fields
        sheet->_setExactCash();
        sheet->_addQuickCash(Money::fromCents(5000));
        sheet->_addQuickCash(Money::fromCents(5000));
        QCOMPARE(tendered->text(), QStringLiteral("121.00"));
        QCOMPARE(sheet->_changeDue(), Money::fromCents(10000));
        // A refused sale sends nothing and shows why.
        tendered->setText(QStringLiteral("1"));
        QTest::keyClick(sheet, Qt::Key_Return);
        QVERIFY(!sheet->isProcessing());
        QCOMPARE(sheet->errorMessage(), QStringLiteral("Cash tendered (1.00) is less than total payable (21.00)."));
        // Shift+Enter does nothing; Escape closes while idle.
        QPointer<CheckoutSheet> guard(sheet);
        QTest::keyClick(sheet, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(!sheet->isProcessing());
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());
    }
};

KESTROVA_TEST_MAIN(TstPosSale)
#include "tst_pos_sale.moc"

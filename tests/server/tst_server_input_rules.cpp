// What kestrova_server takes into a sale's stock lines and into stored names, over loopback
// against the server in-process on the seeded demo workspace: a bad line or header is refused
// with 400 naming the field (and the line), and nothing is stored, the stock unchanged; the
// bodies the client's own builders make are taken. Names are counted in characters and refuse
// NUL and the text direction controls, on every endpoint that stores one.
#include "test_main.h"

#include "demo_sign_in.h"
#include "kestrova_server.h"
#include "loopback_demo_server.h"
#include "name_rules.h"
#include "pos/sale_request.h"
#include "vouchers/voucher_records.h"

#include <httplib.h>

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using Reply = ServerReply;

// Builds the item through Item::fromJson from just four keys, so the cart lines carry the ids 1
// and 4 whose stock stockOf reads before and after each post.
Item cartItem(std::int64_t id, const char* name, double rate, double tax)
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["sales_rate"] = rate;
    j["tax_percent"] = tax;
    return Item::fromJson(j);
}

// Joins piece to itself times times; zero or a negative count gives an empty string. With a
// two-byte piece, 61 repeats give 122 bytes but 61 characters, which is what the name limit
// counts.
std::string repeated(const char* piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The UTF-8 of one code point.
std::string utf8(char32_t c)
{
    // QString::fromUcs4 takes the one code point, and toStdString encodes it as UTF-8. This lets
    // the direction controls be spliced into names and voucher numbers without writing their bytes
    // out by hand.
    return QString::fromUcs4(&c, 1).toStdString();
}

} // namespace

// Every slot shares one in-process server and one seeded workspace, started once in initTestCase.
// Voucher numbers and codes therefore come from unique(), and stock is compared before and after
// each post rather than against fixed figures.
class TstServerInputRules : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    // Copied from srv_ once it has started; every body posted carries it as "dataid".
    std::string dataid_;
    // Set once the deactivated branch BR-OLD exists, so later rows of sameRulesForEveryWriter
    // reuse it instead of saving it again on the same shared server.
    bool branchOld_ = false;

    // post() passes its path through api(), while list() hands its path to srv_.get unchanged.
    static std::string api(const std::string& path) { return LoopbackDemoServer::api(path); }
    std::string unique(const char* prefix) { return srv_.unique(prefix); }
    Reply post(const std::string& path, const Json& body) { return srv_.post(api(path), body); }
    Json list(const std::string& path, const std::string& query = {}) { return srv_.get(path, query).body; }
    // Reads the whole items list and returns stock_qty for the matching id. It gives NaN when no
    // row has that id.
    double stockOf(std::int64_t itemId)
    {
        const Json items = list("/api/masters/items");
        for (const Json& i : items["data"])
            if (i["id"] == itemId) return i["stock_qty"].get<double>();
        return std::nan("");
    }
    bool listed(const std::string& no) { return srv_.listed(no); }

    // A counter sale as the point of sale builds it: 2 coffee at 55 and 3 rice at 34.50, both at
    // 5 % VAT, paid in cash at Counter 01 of the Dubai branch.
    Json counterSale(const std::string& no, PaymentMode mode = PaymentMode::Cash, double discount = 0.0)
    {
        // Subtotal 2 × 55 + 3 × 34.50 = 213.50 before the 5 % VAT.
        PosCart cart;
        cart.addItem(cartItem(1, "Arabica Coffee Beans 1kg", 55.0, 5.0), 2.0);
        cart.addItem(cartItem(4, "Basmati Rice 5kg", 34.5, 5.0), 3.0);
        // Only a positive discount touches the cart; the card row of clientBodiesTaken passes 10.
        if (discount > 0) cart.applyDiscountToAll(discount);
        SaleInput in = SaleInput::fromCart(cart);
        in.dataid = QString::fromStdString(dataid_);
        in.branchId = QStringLiteral("BR-DXB");
        in.currency = QStringLiteral("AED");
        in.mode = mode;
        // The tendered amount is the request's own total in cents divided back to two decimals, so
        // the cash paid matches the total exactly. splitCash is then set to that same figure, so a
        // split sale is paid as one whole cash portion.
        in.tendered = NumberUtil::fixed2(double(SaleRequest::figures(in).totalCents) / 100.0);
        in.splitCash = in.tendered;
        in.counterName = QStringLiteral("Counter 01");
        // A client-side refusal is only logged and the body is still built. That leaves each
        // bad-value case to be judged by the server.
        if (auto refused = SaleRequest::refusal(in)) qWarning("%s", qPrintable(*refused));
        return SaleRequest::build(in, QString::fromStdString(no), QDate(2026, 3, 10));
    }

    // A sales invoice as the invoice form builds it, with a discount and VAT on each row.
    Json formInvoice(const std::string& no, const std::string& currency = "AED", double rate = 1.0)
    {
        // Each StockLine here is given six values, and the fifth is the row's discount. The second
        // row's 100 % discount is the edge that badSaleRefused's 100.01 row steps just past, and
        // it still moves one rice out in clientBodiesTaken.
        const std::vector<StockLine> rows{StockLine{1, 2.0, 100.0, QString(StockLine::Out), 10.0, 5.0},
                                          StockLine{4, 1.0, 34.5, QString(StockLine::Out), 100.0, 0.0}};
        // 2 x 100 less 10 % = 180 + 9.00 VAT; the second row is given away whole.
        const SalesJournal journal = salesInvoiceJournal(Money::fromAmount(180.0), Money::fromAmount(9.0));
        InvoiceCreateRequest r;
        r.dataid = dataid_;
        r.voucherNo = QString::fromStdString(no);
        r.voucherDate = QStringLiteral("2026-03-10");
        r.voucherTypeId = VoucherType::SalesInvoice;
        r.narration = QStringLiteral("Thank you");
        // The total comes from the journal rather than being typed in, so it always agrees with
        // the details lines.
        r.totalAmount = journal.total;
        r.invoiceTemplate = QStringLiteral("Modern");
        // The "usd" row of clientBodiesTaken passes USD at 3.6725; every other caller keeps AED at
        // 1.0.
        r.currencyCode = QString::fromStdString(currency);
        r.exchangeRate = rate;
        r.branchId = QStringLiteral("BR-AUH");
        r.status = QStringLiteral("Open");
        r.customerName = QStringLiteral("Al Noor Trading LLC");
        r.form = InvoiceFormFields{QStringLiteral("2026-04-10"), QStringLiteral("Omar Khalid"), 0.0, 0.0,
                                   QStringLiteral("Thanks"), QStringLiteral("Net 30")};
        r.details = journal.details;
        r.items = rows;
        return r.toJson();
    }

    // A purchase bill as the bill form posts it (the record it keeps, 20 keys): 2 coffee at 38.00
    // and 3 rice at 21.00 with 5 % VAT, owed to Emirates Wholesale Supplies on her own ledger.
    Json bill(const std::string& no)
    {
        // Unlike the sale and the invoice, this body is written by hand as raw JSON. Its members
        // can therefore be replaced by JSON pointer just as they would arrive from the bill form.
        Json b = Json::object();
        b["dataid"] = dataid_;
        b["voucher_no"] = no;
        b["voucher_date"] = "2026-03-10";
        // Type 6 is the one the "another type" refusal names as purchase bills.
        b["voucher_type_id"] = 6;
        b["narration"] = "Purchase bill";
        // 2 × 38 + 3 × 21 = 139.00, plus 5 % VAT of 6.95, gives 145.95. That equals the credit on
        // ledger 201 and the sum of the two debit lines below.
        b["total_amount"] = 145.95;
        b["currency_code"] = "AED";
        b["exchange_rate"] = 1.0;
        b["branch_id"] = "BR-DXB";
        b["status"] = "Final";
        b["customer_name"] = "Emirates Wholesale Supplies";
        b["due_date"] = "2026-05-09";
        b["salesperson"] = "";
        b["shipping_charges"] = 0.0;
        b["adjustment"] = -0.0;
        b["customer_notes"] = "Bill adjustments posted.";
        // Debits 139.00 + 6.95 balance the 145.95 credit; badBillRefused's "lines off by a cent"
        // row lowers the 6.95 to 6.94 to break this.
        b["details"] = Json::array({Json{{"ledger_id", 201}, {"debit", 0.0}, {"credit", 145.95}, {"narration", "Bill total payable to vendor"}},
                                    Json{{"ledger_id", 4}, {"debit", 139.0}, {"credit", 0.0}, {"narration", "Direct purchase additions"}},
                                    Json{{"ledger_id", 8}, {"debit", 6.95}, {"credit", 0.0}, {"narration", "VAT input tax component reclaimable"}}});
        // Both lines are typed "In", so a taken bill raises stock; clientBodiesTaken expresses
        // this as negative amounts out.
        b["items"] = Json::array({Json{{"item_id", 1}, {"qty", 2.0}, {"rate", 38.0}, {"type", "In"}},
                                  Json{{"item_id", 4}, {"qty", 3.0}, {"rate", 21.0}, {"type", "In"}}});
        // One tax list for each of the two item lines, in the same order.
        b["tax_breakdown"] = Json::array({Json::array({Json{{"name", "VAT 5%"}, {"rate", 0.05}}}),
                                          Json::array({Json{{"name", "VAT 5%"}, {"rate", 0.05}}})});
        b["gift_voucher_code"] = nullptr;
        return b;
    }

private slots:
    // Runs once before any slot, so all data rows post into the same workspace and see each
    // other's stock moves.
    void initTestCase()
    {
        const std::string error = srv_.start("rules.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        dataid_ = srv_.dataid();
        // A counter shift is opened on the server before any slot posts a counter sale.
        QVERIFY(DemoSignIn::openCounterShift(srv_.server()));
    }
    void cleanupTestCase()
    {
        // Stops the shared server after the last slot.
        srv_.stop();
    }

    // A sale with one member replaced (or removed) is refused whole: 400, the field and the line
    // named, no voucher, the stock of both items as before.
    void badSaleRefused_data()
    {
        QTest::addColumn<QString>("pointer"); // where in the counter sale's body
        QTest::addColumn<QString>("value");   // JSON text; empty removes the member
        QTest::addColumn<QString>("named");   // what the refusal must name
        QTest::newRow("qty -1000 going out") << "/items/0/qty" << "-1000" << R"(Stock line 1: "qty")";
        QTest::newRow("qty 0") << "/items/0/qty" << "0" << R"(Stock line 1: "qty")";
        // Negative zero is refused like plain zero.
        QTest::newRow("qty -0.0") << "/items/0/qty" << "-0.0" << R"(Stock line 1: "qty")";
        QTest::newRow("qty 10^13") << "/items/0/qty" << "1e13" << R"(Stock line 1: "qty")";
        // A quantity sent as a JSON string is refused even though its text is a valid number.
        QTest::newRow("qty as text") << "/items/0/qty" << R"("2")" << R"(Stock line 1: "qty")";
        QTest::newRow("qty missing") << "/items/0/qty" << "" << R"(Stock line 1: "qty")";
        QTest::newRow("second line's qty negative") << "/items/1/qty" << "-3" << R"(Stock line 2: "qty")";
        // The rate, discount and tax checks below reject values outside a range at either end:
        // negative values, and values in the trillions.
        QTest::newRow("negative rate") << "/items/0/rate" << "-55" << R"(Stock line 1: "rate")";
        QTest::newRow("rate 10^13") << "/items/1/rate" << "1e13" << R"(Stock line 2: "rate")";
        QTest::newRow("rate as text") << "/items/0/rate" << R"("55")" << R"(Stock line 1: "rate")";
        QTest::newRow("discount 10^12 %") << "/items/0/discount_percent" << "1e12" << R"(Stock line 1: "discount_percent")";
        // 100.01 is just past the 100 % that formInvoice's given-away row uses and that
        // clientBodiesTaken shows being taken.
        QTest::newRow("discount 100.01 %") << "/items/0/discount_percent" << "100.01" << R"(Stock line 1: "discount_percent")";
        QTest::newRow("discount -5 %") << "/items/0/discount_percent" << "-5" << R"(Stock line 1: "discount_percent")";
        QTest::newRow("tax rate 10^12 %") << "/items/0/tax_rate" << "1e12" << R"(Stock line 1: "tax_rate")";
        QTest::newRow("tax rate -5 %") << "/items/1/tax_rate" << "-5" << R"(Stock line 2: "tax_rate")";
        QTest::newRow("tax rate 101 %") << "/items/0/tax_rate" << "101" << R"(Stock line 1: "tax_rate")";
        QTest::newRow("type a number") << "/items/0/type" << "1" << R"(Stock line 1: "type")";
        QTest::newRow("type an object") << "/items/0/type" << R"({"Out":true})" << R"(Stock line 1: "type")";
        // The type word is matched by case, so "out" is refused while "Out" is the word the
        // builders send.
        QTest::newRow("type in lower case") << "/items/0/type" << R"("out")" << R"(Stock line 1: "type")";
        QTest::newRow("type an unknown word") << "/items/1/type" << R"("Sideways")" << R"(Stock line 2: "type")";
        // The branch must match a workspace branch code exactly. Near misses such as a blank
        // string, a number, a different case or "all" are all refused for a counter sale.
        QTest::newRow("branch x") << "/branch_id" << R"("x")" << R"("branch_id")";
        QTest::newRow("branch empty") << "/branch_id" << R"("")" << R"("branch_id")";
        QTest::newRow("branch blank") << "/branch_id" << R"("  ")" << R"("branch_id")";
        QTest::newRow("branch 0") << "/branch_id" << "0" << R"("branch_id")";
        QTest::newRow("branch all") << "/branch_id" << R"("all")" << R"("branch_id")";
        QTest::newRow("branch of another case") << "/branch_id" << R"("br-dxb")" << R"("branch_id")";
        QTest::newRow("currency unknown") << "/currency_code" << R"("XYZ")" << R"("currency_code")";
        // The JSON escape puts a real NUL after the code, so the server sees four characters, not
        // a trimmed "AED".
        QTest::newRow("currency with a NUL") << "/currency_code" << R"("AED\u0000")" << R"("currency_code")";
        QTest::newRow("currency empty") << "/currency_code" << R"("")" << R"("currency_code")";
        QTest::newRow("currency in lower case") << "/currency_code" << R"("aed")" << R"("currency_code")";
    }
    // Each row changes one member of a good counter sale, then expects a 400 that names it, with
    // no voucher and no stock moved.
    void badSaleRefused()
    {
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        QFETCH(QString, named);
        const std::string no = unique("POS-BAD-");
        Json body = counterSale(no);
        // The pointer is parsed once and used for both the replace and the remove paths.
        const Json::json_pointer at(pointer.toStdString());
        // An empty value erases the last token from its parent: for /items/0/qty, "qty" is erased
        // from /items/0.
        if (value.isEmpty()) body[at.parent_pointer()].erase(at.back());
        else body[at] = Json::parse(value.toStdString());
        // Stock is read after the body is built and before the post, so any change seen afterwards
        // can come only from this request.
        const double coffee = stockOf(1), rice = stockOf(4);

        const Reply r = post("/api/invoices/create", body);
        QCOMPARE(r.status, 400);
        QVERIFY(!r.ok());
        QVERIFY2(r.error().find(named.toStdString()) != std::string::npos, r.error().c_str());
        // The number is unique to this row, so finding it listed would mean part of the sale was
        // stored.
        QVERIFY(!listed(no));
        QCOMPARE(stockOf(1), coffee);
        QCOMPARE(stockOf(4), rice);
    }

    // A bill is checked as a sale is: its branch and currency are the workspace's, its lines
    // balance and add up to its total. A refused bill stores nothing and moves no stock.
    void badBillRefused_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown branch") << "/branch_id" << R"("br_dxb")" << R"("branch_id")";
        QTest::newRow("consolidated branch") << "/branch_id" << R"("all")" << R"("branch_id")";
        QTest::newRow("unknown currency") << "/currency_code" << R"("XYZ")" << R"("currency_code")";
        // Debits become 139.00 + 6.94 = 145.94 against a 145.95 credit, one cent short.
        QTest::newRow("lines off by a cent") << "/details/2/debit" << "6.94" << "do not balance";
        // The lines still balance at 145.95, so only the total's disagreement with them is left to
        // be refused.
        QTest::newRow("total off the lines") << "/total_amount" << "145.0" << R"("total_amount")";
        QTest::newRow("unknown supplier ledger") << "/details/0/ledger_id" << "999" << "Ledger 999";
        QTest::newRow("negative qty") << "/items/1/qty" << "-3" << R"(Stock line 2: "qty")";
        QTest::newRow("another type") << "/voucher_type_id" << "8" << "purchase bills (6)";
    }
    void badBillRefused()
    {
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        QFETCH(QString, named);
        const std::string no = unique("BILL-BAD-");
        Json body = bill(no);
        // Every bill row has a value, so this slot only replaces members and never removes them.
        body[Json::json_pointer(pointer.toStdString())] = Json::parse(value.toStdString());
        const double coffee = stockOf(1), rice = stockOf(4);
        const Reply r = post("/api/invoices/create", body);
        QCOMPARE(r.status, 400);
        QVERIFY2(r.error().find(named.toStdString()) != std::string::npos, r.error().c_str());
        QVERIFY(!listed(no));
        QCOMPARE(stockOf(1), coffee);
        QCOMPARE(stockOf(4), rice);
    }

    // A bill's number is its own among bills: it may repeat an invoice's, not another bill's.
    void billNumbersAreUniqueAmongBills()
    {
        const std::string no = unique("DOC-");
        // An invoice is stored under the number first, so the bill that follows must be taken
        // despite the shared number.
        QVERIFY(post("/api/invoices/create", formInvoice(no)).ok());
        QVERIFY(post("/api/invoices/create", bill(no)).ok());
        const Reply again = post("/api/invoices/create", bill(no));
        // Only the second bill with the same number conflicts; the reply is 409 rather than 400.
        QCOMPARE(again.status, 409);
        QVERIFY2(again.error().find("Purchase Bill") != std::string::npos, again.error().c_str());
    }

    // The same lines are checked when an invoice's rows are replaced by a quick edit.
    void quickEditLinesChecked_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("named");
        QTest::newRow("negative qty") << R"({"item_id":1,"qty":-5,"rate":55,"type":"Out"})" << R"(Stock line 1: "qty")";
        QTest::newRow("type a number") << R"({"item_id":1,"qty":1,"rate":55,"type":0})" << R"(Stock line 1: "type")";
        // This line has no type at all, so the discount is the only member left to refuse.
        QTest::newRow("discount 150 %") << R"({"item_id":1,"qty":1,"rate":55,"discount_percent":150})"
                                        << R"(Stock line 1: "discount_percent")";
    }
    void quickEditLinesChecked()
    {
        QFETCH(QString, line);
        QFETCH(QString, named);
        const std::string no = unique("INV-EDIT-");
        const Reply created = post("/api/invoices/create", formInvoice(no));
        QVERIFY2(created.ok(), created.body.dump().c_str());
        // Read after the invoice is created, so the check that follows shows that only the refused
        // edit left the stock unchanged.
        const double coffee = stockOf(1);
        Json edit = Json::object();
        edit["dataid"] = dataid_;
        edit["id"] = created.body["id"];
        // The edit carries nothing but the id and the replacement rows.
        edit["items"] = Json::array({Json::parse(line.toStdString())});
        const Reply r = post("/api/vouchers/save", edit);
        QCOMPARE(r.status, 400);
        QVERIFY2(r.error().find(named.toStdString()) != std::string::npos, r.error().c_str());
        QCOMPARE(stockOf(1), coffee);
    }

    // What the client's builders send is taken, and the stock moves out by what was sold.
    void clientBodiesTaken_data()
    {
        // Amounts out are subtracted from the stock read before the post, so a bill's −2 and −3
        // mean the stock rises by 2 and 3.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("coffeeOut");
        QTest::addColumn<double>("riceOut");
        QTest::newRow("counter sale in cash") << "cash" << 2.0 << 3.0;
        QTest::newRow("counter sale on a card, 10 % off") << "card" << 2.0 << 3.0;
        QTest::newRow("split counter sale") << "split" << 2.0 << 3.0;
        // The form's rice row has a quantity of 1, so only one rice leaves even though that row is
        // free.
        QTest::newRow("invoice form, a row given away") << "form" << 2.0 << 1.0;
        QTest::newRow("invoice form in US dollars") << "usd" << 2.0 << 1.0;
        // A sale line without a type moves stock out, as "Out" would.
        QTest::newRow("a line without a type goes out") << "untyped" << 2.0 << 3.0;
        QTest::newRow("purchase bill brings stock in") << "bill" << -2.0 << -3.0;
        // A bill line without a type moves stock in, so the default direction follows the kind of
        // voucher.
        QTest::newRow("a bill's line without a type comes in") << "untyped bill" << -2.0 << -3.0;
    }
    void clientBodiesTaken()
    {
        QFETCH(QString, kind);
        QFETCH(double, coffeeOut);
        QFETCH(double, riceOut);
        const std::string no = unique("OK-");
        Json body;
        if (kind == "cash") body = counterSale(no);
        if (kind == "card") body = counterSale(no, PaymentMode::Card, 10.0);
        if (kind == "split") {
            body = counterSale(no, PaymentMode::Split);
            QCOMPARE(body["details"].size(), std::size_t(3)); // the whole total as one cash portion
        }
        if (kind == "form") body = formInvoice(no);
        if (kind == "usd") body = formInvoice(no, "USD", 3.6725);
        if (kind == "untyped") {
            body = counterSale(no);
            // The type is stripped from every line after the builder has run, because the builder
            // always sets one.
            for (Json& line : body["items"]) line.erase("type");
        }
        if (kind == "bill") body = bill(no);
        if (kind == "untyped bill") {
            body = bill(no);
            for (Json& line : body["items"]) line.erase("type");
        }
        const double coffee = stockOf(1), rice = stockOf(4);
        const Reply r = post("/api/invoices/create", body);
        QVERIFY2(r.ok(), r.body.dump().c_str());
        QVERIFY(listed(no));
        QCOMPARE(stockOf(1), coffee - coffeeOut);
        QCOMPARE(stockOf(4), rice - riceOut);
    }

    // A name is counted in characters and refuses NUL and the direction controls, the same way on
    // each endpoint that stores one; a refused name stores nothing, a taken one comes back as sent.
    void namesChecked_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("name"); // UTF-8
        QTest::addColumn<QString>("refusal"); // empty when taken
        // A null label marks a direction-control case. Its row name and expected refusal are
        // worked out from the name itself further down.
        struct Case {
            const char* label;
            std::string name;
            const char* refusal;
        };
        // The byte counts differ from the character counts here: 120 two-byte letters are 240
        // bytes and are still at the limit.
        std::vector<Case> cases{
            {"61 Arabic letters", repeated("\xD8\xB9", 61), ""},
            {"120 Arabic letters, at the limit", repeated("\xD8\xA8", 120), ""},
            {"121 Arabic letters, one over", repeated("\xD8\xAA", 121), "too long"},
            {"120 Latin letters, at the limit", std::string(120, 'a'), ""},
            {"121 Latin letters, one over", std::string(121, 'b'), "too long"},
            {"Arabic and Latin mixed", "\xD8\xB4\xD8\xB1\xD9\x83\xD8\xA9 Kestrova 2", ""},
            {"a right-to-left mark is text", "\xD8\xB3\xD9\x88\xD9\x82" + utf8(0x200F) + " 7", ""},
            {"NUL inside", std::string("Ali\0 Co", 7), "NUL"},
        };
        // Each control sits after "Invoice ", which is eight characters, so it is code point index
        // 8 of the name.
        for (char32_t c : {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069})
            cases.push_back({nullptr, "Invoice " + utf8(c) + "gnp.exe", nullptr});
        // Every case is run on each of the three endpoints: 17 cases × 3 = 51 rows.
        for (const char* endpoint : {"contact", "branch", "department"}) {
            for (const Case& c : cases) {
                std::string label;
                std::string refusal;
                if (c.label) {
                    label = c.label;
                    refusal = c.refusal;
                } else {
                    // The control at index 8 is formatted as four hex digits padded with zeros and
                    // upper-cased. For example 0x202e becomes "U+202E", and the refusal must
                    // contain exactly that.
                    const QString code = QStringLiteral("U+%1").arg(uint(QString::fromStdString(c.name).toUcs4().at(8)), 4, 16, QLatin1Char('0')).toUpper();
                    label = "control " + code.toStdString();
                    refusal = code.toStdString();
                }
                // Row names join the endpoint and the label, such as "branch: control U+2066", so
                // each row name is distinct.
                QTest::newRow((std::string(endpoint) + ": " + label).c_str())
                    << endpoint << QByteArray::fromStdString(c.name) << QString::fromStdString(refusal);
            }
        }
    }
    void namesChecked()
    {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, name);
        QFETCH(QString, refusal);
        const std::string text = name.toStdString();
        Json body = Json::object();
        body["dataid"] = dataid_;
        body["name"] = text;
        std::string path, listPath, query;
        // Contacts need a type and are listed filtered by it. Departments are posted to and listed
        // from the same path.
        if (endpoint == "contact") {
            body["type"] = "Customer";
            path = "/api/contacts/save";
            listPath = "/api/contacts/list";
            query = "&type=Customer";
        } else if (endpoint == "branch") {
            path = "/api/branches/save";
            listPath = "/api/branches/list";
        } else {
            path = "/api/departments";
            listPath = "/api/departments";
        }
        // Reads the names from the endpoint's list; it is called before and after the post so the
        // post's effect can be measured.
        const auto namesListed = [&] {
            std::vector<std::string> names;
            const Json listed = list(listPath, query);
            for (const Json& r : listed["data"]) names.push_back(r["name"].get<std::string>());
            return names;
        };
        const std::vector<std::string> before = namesListed();
        const Reply r = post(path, body);
        const std::vector<std::string> after = namesListed();
        if (refusal.isEmpty()) {
            QVERIFY2(r.ok(), r.body.dump().c_str());
            // Exactly one more name relies on nothing else writing between the two lists, which
            // holds while the slots run one after another.
            QCOMPARE(after.size(), before.size() + 1);
            QVERIFY(std::find(after.begin(), after.end(), text) != after.end());
        } else {
            QCOMPARE(r.status, 400);
            QVERIFY2(r.error().find(refusal.toStdString()) != std::string::npos, r.error().c_str());
            // The field is named either as "name" in quotes or in the "The name" form that
            // NameRules uses.
            QVERIFY2(r.error().find("\"name\"") != std::string::npos || r.error().find("The name") != std::string::npos,
                     r.error().c_str());
            // A refused name leaves the list identical, not merely without the new name.
            QCOMPARE(after, before);
        }
    }

    // Every writer holds currencies, branches, counters, voucher numbers and statuses to the rules
    // a sale is held to: a refused write is answered 400 naming the member and stores nothing;
    // what a sale may leave out (no branch, or "all" for the whole workspace) is taken.
    void sameRulesForEveryWriter_data()
    {
        QTest::addColumn<QString>("kind");    // journal, receipt, payment, sale, branch, quick edit, status, shift
        QTest::addColumn<QString>("pointer"); // the member replaced in the writer's good body
        QTest::addColumn<QByteArray>("value"); // JSON text; empty removes the member
        QTest::addColumn<QString>("named");   // what the refusal names; empty when taken
        // JSON text whose escape gives a NUL inside the string once it is parsed.
        const QByteArray nul = R"("A\u0000B")";
        // A JSON string literal that holds the raw UTF-8 of U+202E, so the control reaches the
        // server unescaped.
        const QByteArray rlo = QByteArray("\"INV-") + QByteArray::fromStdString(utf8(0x202E)) + "fdp.exe\"";
        // Each of the three voucher writers gets the same eight rows. Five of them are refused,
        // and the three no-branch, "all" and USD rows must be taken.
        for (const char* kind : {"journal", "receipt", "payment"}) {
            const std::string k = kind;
            QTest::newRow((k + ": currency XYZ").c_str()) << kind << "/currency_code" << QByteArray(R"("XYZ")") << R"("currency_code")";
            QTest::newRow((k + ": branch BR-NOPE").c_str()) << kind << "/branch_id" << QByteArray(R"("BR-NOPE")") << R"("branch_id")";
            QTest::newRow((k + ": number with a NUL").c_str()) << kind << "/voucher_no" << nul << R"("voucher_no")";
            QTest::newRow((k + ": number with U+202E").c_str()) << kind << "/voucher_no" << rlo << R"("voucher_no")";
            QTest::newRow((k + ": status with U+202E").c_str()) << kind << "/status" << rlo << R"("status")";
            QTest::newRow((k + ": branch all").c_str()) << kind << "/branch_id" << QByteArray(R"("all")") << "";
            // An empty value removes branch_id from the body entirely.
            QTest::newRow((k + ": no branch").c_str()) << kind << "/branch_id" << QByteArray() << "";
            QTest::newRow((k + ": US dollars").c_str()) << kind << "/currency_code" << QByteArray(R"("USD")") << "";
        }
        // BR-OLD is saved and then deleted on the first row, and the refusal must call it
        // deactivated.
        QTest::newRow("journal: deactivated branch") << "journal" << "/branch_id" << QByteArray(R"("BR-OLD")") << "deactivated";
        QTest::newRow("journal: number with a line break") << "journal" << "/voucher_no" << QByteArray(R"("JV\n1")") << R"("voucher_no")";
        QTest::newRow("sale: number with U+202E") << "sale" << "/voucher_no" << rlo << R"("voucher_no")";
        QTest::newRow("sale: status with a NUL") << "sale" << "/status" << nul << R"("status")";
        QTest::newRow("branch: currency ZZZ") << "branch" << "/currency" << QByteArray(R"("ZZZ")") << R"("currency")";
        QTest::newRow("branch: US dollars") << "branch" << "/currency" << QByteArray(R"("USD")") << "";
        // The currency is removed, and the branch must still be saved.
        QTest::newRow("branch: the base currency when none") << "branch" << "/currency" << QByteArray() << "";
        QTest::newRow("quick edit: currency XYZ") << "quick edit" << "/currency_code" << QByteArray(R"("XYZ")") << R"("currency_code")";
        QTest::newRow("quick edit: number with U+202E") << "quick edit" << "/voucher_no" << rlo << R"("voucher_no")";
        QTest::newRow("status: U+202E") << "status" << "/status" << rlo << R"("status")";
        QTest::newRow("status: a NUL") << "status" << "/status" << nul << R"("status")";
        QTest::newRow("status: Paid") << "status" << "/status" << QByteArray(R"("Paid")") << "";
        QTest::newRow("shift: branch BR-NOPE") << "shift" << "/branch_id" << QByteArray(R"("BR-NOPE")") << R"("branch_id")";
        QTest::newRow("shift: deactivated branch") << "shift" << "/branch_id" << QByteArray(R"("BR-OLD")") << "deactivated";
        // An empty counter name, a blank one and a missing one are all refused naming the counter.
        QTest::newRow("shift: empty counter") << "shift" << "/counter_name" << QByteArray(R"("")") << "counter";
        QTest::newRow("shift: blank counter") << "shift" << "/counter_name" << QByteArray(R"("   ")") << "counter";
        QTest::newRow("shift: no counter") << "shift" << "/counter_name" << QByteArray() << "counter";
        QTest::newRow("shift: at a branch") << "shift" << "/branch_id" << QByteArray(R"("BR-AUH")") << "";
        QTest::newRow("shift: for the whole workspace") << "shift" << "/branch_id" << QByteArray(R"("all")") << "";
    }
    void sameRulesForEveryWriter()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(QString, named);
        // a deactivated branch, once
        if (!branchOld_) {
            Json branch = Json::object();
            branch["dataid"] = dataid_;
            branch["branch_code"] = "BR-OLD";
            branch["name"] = "Old Branch";
            QVERIFY(post("/api/branches/save", branch).ok());
            Json off = Json::object();
            off["dataid"] = dataid_;
            off["id"] = "BR-OLD";
            off["branch_code"] = "BR-OLD";
            // Deleting the branch leaves it deactivated rather than gone; the include_inactive
            // listing below is the one that would show it.
            const Reply r = post("/api/branches/delete", off);
            QVERIFY2(r.ok(), r.body.dump().c_str());
            branchOld_ = true;
        }
        const std::string no = unique("RULES-");
        std::string path;
        Json body;
        std::int64_t invoiceId = 0;
        if (kind == "journal" || kind == "receipt" || kind == "payment") {
            body = Json::object();
            body["dataid"] = dataid_;
            body["voucher_no"] = no;
            body["voucher_date"] = "2026-03-10";
            // Type 2 for a journal, 7 for a receipt and 8 for a payment. The body is balanced at
            // 10.00 of debit and 10.00 of credit, so only the replaced member can be refused.
            body["voucher_type_id"] = kind == "journal" ? 2 : kind == "receipt" ? 7 : 8;
            body["narration"] = "Rules";
            body["total_amount"] = 10.0;
            body["currency_code"] = "AED";
            body["exchange_rate"] = 1.0;
            body["branch_id"] = "BR-DXB";
            body["status"] = "Posted";
            Json debit = Json::object({{"ledger_id", 1}, {"debit", 10.0}, {"credit", 0.0}});
            Json credit = Json::object({{"ledger_id", 3}, {"debit", 0.0}, {"credit", 10.0}});
            body["details"] = Json::array({debit, credit});
            path = "/api/vouchers/create";
        } else if (kind == "sale") {
            body = counterSale(no);
            path = "/api/invoices/create";
        } else if (kind == "branch") {
            // The unique number doubles as the branch code, so a refused branch can be looked for
            // by it afterwards.
            body = Json::object({{"dataid", dataid_}, {"branch_code", no}, {"name", "Branch " + no}, {"currency", "AED"}});
            path = "/api/branches/save";
        } else if (kind == "quick edit" || kind == "status") {
            Json invoice = formInvoice(no);
            invoice.erase("currency_code"); // stored without one, so only the rule stands in the way
            const Reply created = post("/api/invoices/create", invoice);
            QVERIFY2(created.ok(), created.body.dump().c_str());
            invoiceId = created.body["id"].get<std::int64_t>();
            body = Json::object({{"dataid", dataid_}, {"id", invoiceId}});
            // A status row starts from "Open" and a quick edit from a new number ending in "-E".
            // The row's pointer then overwrites or adds the member under test.
            body[kind == "status" ? "status" : "voucher_no"] = kind == "status" ? "Open" : no + "-E";
            path = kind == "status" ? "/api/invoices/update_status" : "/api/vouchers/save";
        } else {
            // The counter name is the unique number, so the latest shift for that counter is empty
            // unless this post stored one.
            body = Json::object({{"dataid", dataid_}, {"cashier_name", "Rules Cashier"}, {"counter_name", no},
                                 {"branch_id", "BR-DXB"}, {"opening_cash", 50.0}, {"notes", ""}});
            path = "/api/shift-openings/save";
        }
        const Json::json_pointer at(pointer.toStdString());
        if (value.isEmpty()) {
            // A member is erased only when the body has it, so a removal row leaves the body as it
            // is when the member is missing.
            if (body.contains(at)) body[at.parent_pointer()].erase(at.back());
        } else {
            body[at] = Json::parse(value.toStdString());
        }
        // Taken before the post, so any stored or changed voucher makes the whole-list comparison
        // fail.
        const Json before = list("/api/vouchers/list");
        const Reply r = post(path, body);
        if (named.isEmpty()) {
            QVERIFY2(r.ok(), r.body.dump().c_str());
            // Taken rows return here and do not inspect what was stored.
            return;
        }
        QCOMPARE(r.status, 400);
        QVERIFY2(r.error().find(named.toStdString()) != std::string::npos, r.error().c_str());
        // nothing was stored: no new voucher, none changed
        QCOMPARE(list("/api/vouchers/list"), before);
        if (kind == "branch") {
            // Inactive branches are listed too, so a branch stored in any state is caught.
            const Json branches = list("/api/branches/list", "&include_inactive=1");
            for (const Json& b : branches["data"]) QVERIFY(b.value("branch_code", std::string()) != no);
        }
        if (kind == "shift") {
            const Json latest = srv_.get("/api/shift-openings/latest", "&counter_name=" + no).body;
            // A refused shift leaves no latest shift for its counter.
            QVERIFY2(latest["data"].is_null(), latest.dump().c_str());
        }
    }

    // A sale sent with another sale's id is posted as a new sale (only receipts and payments are
    // edited by id), and its reply says so: the other sale stays as it was.
    void saleWithAnotherSalesIdIsPosted()
    {
        const std::string first = unique("POS-ID-");
        const Reply a = post("/api/invoices/create", counterSale(first));
        QVERIFY2(a.ok(), a.body.dump().c_str());
        const std::string second = unique("POS-ID-");
        Json body = counterSale(second);
        // The second sale carries the first sale's id in voucher_id, but the post must still
        // create a separate voucher.
        body["voucher_id"] = a.body["id"];
        const Reply b = post("/api/invoices/create", body);
        QVERIFY2(b.ok(), b.body.dump().c_str());
        // The message and the new id show that this was a post and not an update.
        QCOMPARE(b.body.value("message", std::string()), std::string("Voucher posted."));
        QVERIFY(b.body["id"] != a.body["id"]);
        QVERIFY(listed(first));
        QVERIFY(listed(second));
        // a receipt edited by its id is answered as an update
        Json receipt = Json::object({{"dataid", dataid_}, {"voucher_no", unique("RV-ID-")}, {"voucher_date", "2026-03-10"},
                                     {"voucher_type_id", 7}, {"total_amount", 10.0}, {"narration", ""}});
        receipt["details"] = Json::array({Json::object({{"ledger_id", 1}, {"debit", 10.0}}),
                                          Json::object({{"ledger_id", 3}, {"credit", 10.0}})});
        const Reply posted = post("/api/vouchers/create", receipt);
        QVERIFY2(posted.ok(), posted.body.dump().c_str());
        // Sending the same body with its own id back to the same endpoint makes it an update: the
        // message changes and the id stays.
        receipt["voucher_id"] = posted.body["id"];
        const Reply edited = post("/api/vouchers/create", receipt);
        QVERIFY2(edited.ok(), edited.body.dump().c_str());
        QCOMPARE(edited.body.value("message", std::string()), std::string("Voucher updated."));
        QCOMPARE(edited.body["id"], posted.body["id"]);
    }

    // The rule itself, on texts no JSON parser lets through (invalid UTF-8) and on the edges of
    // the count: a character outside the basic plane counts once.
    void nameRule_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("refusal"); // empty when valid
        // An empty text is valid even with a limit.
        QTest::newRow("empty") << QByteArray() << 3 << "";
        // Each of these characters is four bytes, so 12 bytes still count as three characters.
        QTest::newRow("three emoji in three") << QByteArray("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80") << 3 << "";
        QTest::newRow("four emoji in three") << QByteArray("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
                                             << 3 << "too long";
        // Byte sequences that no JSON parser would let through are given straight to the rule, and
        // each must be refused as bad UTF-8.
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << 10 << "UTF-8";
        QTest::newRow("overlong NUL") << QByteArray("\xC0\x80") << 10 << "UTF-8";
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << 10 << "UTF-8";
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 10 << "UTF-8";
        QTest::newRow("cut sequence") << QByteArray("ab\xD8") << 10 << "UTF-8";
        QTest::newRow("lone continuation") << QByteArray("\x80" "ab") << 10 << "UTF-8";
        // The string view keeps the trailing NUL because the size is passed explicitly.
        QTest::newRow("NUL at the end") << QByteArray("ab\0", 3) << 10 << "NUL";
        QTest::newRow("isolate at the start") << QByteArray("\xE2\x81\xA6" "ab") << 10 << "U+2066";
        // The next two rows check code points just outside the refused ranges; the controls used
        // in namesChecked_data are 202A–202E and 2066–2069.
        QTest::newRow("U+2065 is not a control") << QByteArray("\xE2\x81\xA5") << 10 << "";
        QTest::newRow("U+202F is not a control") << QByteArray("\xE2\x80\xAF") << 10 << "";
    }
    void nameRule()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, limit);
        QFETCH(QString, refusal);
        // The text is passed as a string view with an explicit length, so embedded NULs and bad
        // bytes reach the rule. "The name" is the field wording that namesChecked also accepts in
        // server errors.
        const auto refused = NameRules::refusal(std::string_view(text.constData(), std::size_t(text.size())),
                                                std::size_t(limit), "The name");
        if (refusal.isEmpty()) {
            // A valid text must give no refusal, and any refusal text is printed if one appears.
            QVERIFY2(!refused, refused ? refused->c_str() : "");
        } else {
            QVERIFY(refused);
            // The refusal must contain the expected piece, such as "UTF-8", "NUL" or a U+ code,
            // rather than only being present.
            QVERIFY2(refused->find(refusal.toStdString()) != std::string::npos, refused->c_str());
        }
    }
};

KESTROVA_TEST_MAIN(TstServerInputRules)
#include "tst_server_input_rules.moc"

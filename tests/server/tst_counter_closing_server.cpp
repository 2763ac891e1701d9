// kestrova_server's counter-shift endpoints over loopback: opening, latest, closing, list; one
// open shift per counter and branch, a closing without an open shift (or of another counter's
// shift) refused, unique slip numbers and the checks on amounts, counts and texts; counter sales
// booked to their counter's open shift (refused when none is open) and the shift's takings added
// up from them, which the closing records; a database of the previous schema upgraded in place.
#include "test_main.h"
#include "loopback_demo_server.h"

#include "closing/shift_closing_model.h"
#include "kestrova_server.h"
#include "sqlite_db.h"

#include <httplib.h>

#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <latch>
#include <memory>
#include <thread>

namespace {

struct Reply {
    int status = 0;
    Json body;
    bool ok() const { return body.is_object() && body.value("success", false) == true; }
};

std::string api(const std::string& path) { return "/kestrova_backend/index.php" + path; }

Json denoms(std::initializer_list<std::pair<const char*, int>> counts)
{
    Json d = Json::object();
    for (const char* k : {"1000", "500", "200", "100", "50", "20", "10", "5", "1", "0.50", "0.25"}) d[k] = 0;
    for (const auto& [k, n] : counts) d[k] = n;
    return d;
}

// A payment debit of a counter sale: ledger and amount.
struct Payment {
    int ledger;
    double amount;
};

} // namespace

class TstCounterClosingServer : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    std::string dataid_;

    Reply wrap(const httplib::Result& res)
    {
        Reply r;
        if (!res) return r;
        r.status = res->status;
        r.body = Json::parse(res->body, nullptr, false);
        return r;
    }
    Reply get(const std::string& path, const std::string& query = {})
    {
        return wrap(srv_.client().Get((api(path) + "?dataid=" + dataid_ + query).c_str()));
    }
    Reply post(const std::string& path, const Json& body)
    {
        return wrap(srv_.client().Post(api(path).c_str(), body.dump(), "application/json"));
    }

    Json opening(const std::string& counter, const std::string& branch, double cash)
    {
        Json b = Json::object();
        b["dataid"] = dataid_;
        b["cashier_name"] = "Main Cashier";
        b["counter_name"] = counter;
        b["branch_id"] = branch;
        b["opening_cash"] = cash;
        b["notes"] = "";
        return b;
    }
    Json closing(const std::string& counter, const std::string& branch, double opening, double cashSales,
                 double actual, Json breakdown)
    {
        Json b = Json::object();
        b["dataid"] = dataid_;
        b["cashier_name"] = "Main Cashier ";
        b["counter_name"] = counter;
        b["branch_id"] = branch;
        b["opening_time"] = "2026-03-15T08:00:00.000";
        b["opening_cash"] = opening;
        b["total_cash_sales"] = cashSales;
        b["total_card_sales"] = 0.0;
        b["total_credit_sales"] = 0.0;
        b["total_returns"] = 0.0;
        b["expected_cash"] = opening + cashSales;
        b["actual_cash"] = actual;
        b["variance"] = actual - (opening + cashSales);
        b["denom_breakdown"] = std::move(breakdown);
        b["notes"] = "ok";
        return b;
    }

    // A counter sale as the terminal posts it (no VAT, for round figures): its payment debits,
    // the revenue credit, and its counter last.
    Json sale(const std::string& no, const std::string& counter, const std::string& branch,
              std::initializer_list<Payment> payments)
    {
        double total = 0.0;
        Json details = Json::array();
        for (const Payment& p : payments) {
            details.push_back(Json{{"ledger_id", p.ledger}, {"debit", p.amount}, {"credit", 0.0}, {"narration", "pay"}});
            total += p.amount;
        }
        details.push_back(Json{{"ledger_id", 9}, {"debit", 0.0}, {"credit", total}, {"narration", "POS Sales Revenue"}});
        Json b = Json::object();
        b["dataid"] = dataid_;
        b["voucher_no"] = no;
        b["voucher_date"] = "2026-03-15";
        b["voucher_type_id"] = 5;
        b["narration"] = "POS Transaction via Cash";
        b["total_amount"] = total;
        b["branch_id"] = branch;
        b["customer_name"] = "Walk-in Customer";
        b["details"] = std::move(details);
        b["items"] = Json::array();
        b["counter_name"] = counter;
        return b;
    }
    Json latestOf(const std::string& counter)
    {
        std::string q = counter;
        for (std::size_t i = q.find(' '); i != std::string::npos; i = q.find(' ')) q.replace(i, 1, "%20");
        return get("/api/shift-openings/latest", "&counter_name=" + q).body["data"];
    }

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("server.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        dataid_ = srv_.dataid();
    }
    void cleanupTestCase() { srv_.stop(); }

    // Open, see it as the latest (with its opening time), refuse a second opening at the same
    // counter, close it (the slip number at the top of the reply), see it in the list, and find
    // no open shift afterwards; a second closing is refused.
    void shiftLifecycle()
    {
        Reply latest = get("/api/shift-openings/latest");
        QVERIFY(latest.ok());
        QVERIFY(latest.body["data"].is_null());

        QVERIFY(post("/api/shift-openings/save", opening(" Counter 01 ", "BR-DXB", 500.0)).ok());
        latest = get("/api/shift-openings/latest");
        QVERIFY(latest.ok());
        const Json data = latest.body["data"];
        QCOMPARE(data["counter_name"].get<std::string>(), std::string("Counter 01"));
        QCOMPARE(data["opening_cash"].get<double>(), 500.0);
        const std::string openedAt = data["opening_time"].get<std::string>();
        QCOMPARE(openedAt.size(), std::size_t(23));
        QCOMPARE(openedAt[10], 'T');

        const Reply twice = post("/api/shift-openings/save", opening("Counter 01", "BR-DXB", 300.0));
        QVERIFY(!twice.ok());
        QVERIFY(twice.body["error"].get<std::string>().find("already open") != std::string::npos);
        // Another counter of the same branch, and the same counter name at another branch, may open.
        QVERIFY(post("/api/shift-openings/save", opening("Counter 02", "BR-DXB", 100.0)).ok());
        QVERIFY(post("/api/shift-openings/save", opening("Counter 01", "BR-AUH", 100.0)).ok());
        // Narrowed to one counter, latest finds that counter's own opening.
        latest = get("/api/shift-openings/latest", "&branch_id=BR-DXB&counter_name=Counter%2001");
        QCOMPARE(latest.body["data"]["opening_cash"].get<double>(), 500.0);

        const Reply closed = post("/api/counter-closings/save",
                                  closing("Counter 01", "BR-DXB", 500.0, 120.5, 620.5,
                                          denoms({{"500", 1}, {"100", 1}, {"20", 1}})));
        QVERIFY2(closed.ok(), closed.body.dump().c_str());
        const std::string slip = closed.body["closing_no"].get<std::string>();
        QVERIFY(!slip.empty());

        const Reply again = post("/api/counter-closings/save",
                                 closing("Counter 01", "BR-DXB", 500.0, 0.0, 500.0, denoms({{"500", 1}})));
        QVERIFY(!again.ok());
        QVERIFY(again.body["error"].get<std::string>().find("no open shift") != std::string::npos);

        const Reply list = get("/api/counter-closings/list");
        QVERIFY(list.ok());
        QCOMPARE(list.body["data"].size(), std::size_t(1));
        const Json row = list.body["data"][0];
        QCOMPARE(row["closing_no"].get<std::string>(), slip);
        QCOMPARE(row["cashier_name"].get<std::string>(), std::string("Main Cashier "));
        // The server's figures, not the body's: no sales were booked to the shift, so the 120.50
        // of cash sales the body claims count nothing; the drawer is what its breakdown adds up to.
        QCOMPARE(row["total_cash_sales"].get<double>(), 0.0);
        QCOMPARE(row["expected_cash"].get<double>(), 500.0);
        QCOMPARE(row["actual_cash"].get<double>(), 620.0);
        QCOMPARE(row["variance"].get<double>(), 120.0);
        QCOMPARE(row["status"].get<std::string>(), std::string("Closed"));
        QCOMPARE(row["denom_breakdown"].begin().key(), std::string("1000"));

        // The closed counter may open again; its next closing gets another slip number.
        QVERIFY(post("/api/shift-openings/save", opening("Counter 01", "BR-DXB", 200.0)).ok());
        const Reply second = post("/api/counter-closings/save",
                                  closing("Counter 01", "BR-DXB", 200.0, 0.0, 200.0, denoms({{"200", 1}})));
        QVERIFY(second.ok());
        QVERIFY(second.body["closing_no"].get<std::string>() != slip);
        QCOMPARE(get("/api/counter-closings/list").body["data"].size(), std::size_t(2));
    }

    // A branch left out counts as "all": opening and closing meet there.
    void absentBranchIsAll()
    {
        Json open = opening("Express Counter", "", 50.0);
        open.erase("branch_id");
        QVERIFY(post("/api/shift-openings/save", open).ok());
        Json close = closing("Express Counter", "all", 50.0, 0.0, 50.0, denoms({{"50", 1}}));
        QVERIFY(post("/api/counter-closings/save", close).ok());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // JSON text of the replaced member
        QTest::newRow("opening cash below zero") << "/api/shift-openings/save" << "opening_cash" << "-5";
        QTest::newRow("opening cash in fractions of a cent") << "/api/shift-openings/save" << "opening_cash" << "1.005";
        QTest::newRow("opening cash as text") << "/api/shift-openings/save" << "opening_cash" << "\"500\"";
        QTest::newRow("opening cash missing") << "/api/shift-openings/save" << "opening_cash" << "null";
        QTest::newRow("counter name too long") << "/api/shift-openings/save" << "counter_name"
                                               << QString("\"%1\"").arg(QString(201, 'x'));
        QTest::newRow("closing actual cash below zero") << "/api/counter-closings/save" << "actual_cash" << "-1";
        QTest::newRow("closing variance too large") << "/api/counter-closings/save" << "variance" << "1e15";
        QTest::newRow("closing negative count") << "/api/counter-closings/save" << "denom_breakdown"
                                                << "{\"1000\":-1}";
        QTest::newRow("closing fractional count") << "/api/counter-closings/save" << "denom_breakdown"
                                                  << "{\"100\":2.5}";
        QTest::newRow("closing unknown denomination") << "/api/counter-closings/save" << "denom_breakdown"
                                                      << "{\"3\":1}";
        QTest::newRow("closing breakdown not an object") << "/api/counter-closings/save" << "denom_breakdown"
                                                         << "[1,2]";
        QTest::newRow("closing notes as number") << "/api/counter-closings/save" << "notes" << "7";
    }
    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // A counter of its own with an open shift, so only the replaced member can be at fault.
        const std::string counter = "Refusals " + std::string(QTest::currentDataTag());
        QVERIFY(post("/api/shift-openings/save", opening(counter, "BR-AUH", 10.0)).ok() ||
                path == "/api/shift-openings/save");
        Json body = path == "/api/shift-openings/save"
                        ? opening(counter + " new", "BR-AUH", 10.0)
                        : closing(counter, "BR-AUH", 10.0, 0.0, 10.0, denoms({{"10", 1}}));
        body[key.toStdString()] = Json::parse(value.toStdString());
        const Reply r = post(path.toStdString(), body);
        QVERIFY2(!r.ok(), r.body.dump().c_str());
        QCOMPARE(r.status, 400);
        QVERIFY(r.body["error"].is_string());
        // Nothing was written: the counter's shift is still open (or none was opened).
        if (path == "/api/counter-closings/save")
            QVERIFY(post("/api/counter-closings/save", closing(counter, "BR-AUH", 10.0, 0.0, 10.0, denoms({{"10", 1}})))
                        .ok());
    }

    // Two counters open side by side; each sale is booked to its own counter's shift, a sale at a
    // counter with no open shift (or of a branch its shift is not for) is refused, and each
    // shift's takings are its own: cash, card, credit (any other debit), reward points none.
    void counterSalesBookedToTheirShift()
    {
        QVERIFY(post("/api/shift-openings/save", opening("Counter 09", "BR-DXB", 500.0)).ok());
        QVERIFY(post("/api/shift-openings/save", opening("Counter 10", "all", 200.0)).ok());
        const Json s09 = latestOf("Counter 09"), s10 = latestOf("Counter 10");
        QVERIFY(s09["id"].is_number_integer() && s10["id"].is_number_integer());
        QVERIFY(s09["id"] != s10["id"]);
        QCOMPARE(s09["total_cash_sales"].get<double>(), 0.0);
        QCOMPARE(s09["expected_cash"].get<double>(), 500.0);

        QVERIFY(post("/api/invoices/create", sale("S-1", "Counter 09", "BR-DXB", {{1, 86.5}})).ok());
        QVERIFY(post("/api/invoices/create", sale("S-2", " Counter 09 ", "BR-DXB", {{1, 40.0}, {2, 60.0}, {10, 5.25}})).ok());
        QVERIFY(post("/api/invoices/create", sale("S-3", "Counter 09", "BR-DXB", {{103, 25.5}})).ok());
        QVERIFY(post("/api/invoices/create", sale("S-4", "Counter 10", "BR-AUH", {{2, 80.0}})).ok());
        QVERIFY(post("/api/invoices/create", sale("S-5", "Counter 10", "BR-DXB", {{1, 12.25}, {3, 1.0}})).ok());

        const Reply closed = post("/api/invoices/create", sale("S-6", "Counter 11", "BR-DXB", {{1, 10.0}}));
        QCOMPARE(closed.status, 409);
        QCOMPARE(closed.body["error"].get<std::string>(),
                 std::string("No shift is open at counter \"Counter 11\". Open a shift on Counter Shift Closing before selling."));
        const Reply otherBranch = post("/api/invoices/create", sale("S-7", "Counter 09", "BR-AUH", {{1, 10.0}}));
        QCOMPARE(otherBranch.status, 409);
        Json blank = sale("S-8", "  ", "BR-DXB", {{1, 10.0}});
        QCOMPARE(post("/api/invoices/create", blank).status, 400);
        // A sale without a counter (the invoice form) is no counter's.
        Json form = sale("S-9", "", "BR-DXB", {{1, 10.0}});
        form.erase("counter_name");
        QVERIFY(post("/api/invoices/create", form).ok());

        Json t09 = latestOf("Counter 09");
        QCOMPARE(t09["sales_count"].get<int>(), 3);
        QCOMPARE(t09["total_cash_sales"].get<double>(), 126.5);
        QCOMPARE(t09["total_card_sales"].get<double>(), 60.0);
        QCOMPARE(t09["total_credit_sales"].get<double>(), 25.5);
        QCOMPARE(t09["expected_cash"].get<double>(), 626.5);
        Json t10 = latestOf("Counter 10");
        QCOMPARE(t10["sales_count"].get<int>(), 2);
        QCOMPARE(t10["total_cash_sales"].get<double>(), 12.25);
        QCOMPARE(t10["total_card_sales"].get<double>(), 80.0);
        QCOMPARE(t10["total_credit_sales"].get<double>(), 1.0);
        QCOMPARE(t10["expected_cash"].get<double>(), 212.25);

        // Counter 09 may not close Counter 10's shift, nor a shift that does not exist.
        Json wrong = closing("Counter 09", "BR-DXB", 200.0, 12.25, 212.25, denoms({{"200", 1}, {"10", 1}, {"1", 2}, {"0.25", 1}}));
        wrong["shift_id"] = s10["id"];
        const Reply refused = post("/api/counter-closings/save", wrong);
        QCOMPARE(refused.status, 409);
        QVERIFY2(refused.body["error"].get<std::string>().find("closes only its own shift") != std::string::npos,
                 refused.body.dump().c_str());
        wrong["shift_id"] = 999999;
        QCOMPARE(post("/api/counter-closings/save", wrong).status, 409);
        wrong["shift_id"] = "7";
        QCOMPARE(post("/api/counter-closings/save", wrong).status, 400);
        QVERIFY(!latestOf("Counter 10").is_null());

        // Counter 09 closes its own shift; the body's figures are ignored for the server's, and the
        // coins let 626.50 balance.
        Json own = closing("Counter 09", "BR-DXB", 1.0, 9999.0, 10000.0,
                           denoms({{"500", 1}, {"100", 1}, {"20", 1}, {"5", 1}, {"1", 1}, {"0.50", 1}}));
        own["shift_id"] = s09["id"];
        const Reply done = post("/api/counter-closings/save", own);
        QVERIFY2(done.ok(), done.body.dump().c_str());
        const Json& rec = done.body["data"];
        QCOMPARE(rec["opening_cash"].get<double>(), 500.0);
        QCOMPARE(rec["total_cash_sales"].get<double>(), 126.5);
        QCOMPARE(rec["total_card_sales"].get<double>(), 60.0);
        QCOMPARE(rec["total_credit_sales"].get<double>(), 25.5);
        QCOMPARE(rec["expected_cash"].get<double>(), 626.5);
        QCOMPARE(rec["actual_cash"].get<double>(), 626.5);
        QCOMPARE(rec["variance"].get<double>(), 0.0);
        QCOMPARE(rec["denom_breakdown"]["0.50"].get<int>(), 1);
        QVERIFY(latestOf("Counter 09").is_null());
        // Closed: the next sale there is refused; Counter 10 still sells.
        QCOMPARE(post("/api/invoices/create", sale("S-10", "Counter 09", "BR-DXB", {{1, 10.0}})).status, 409);
        QVERIFY(post("/api/invoices/create", sale("S-11", "Counter 10", "BR-DXB", {{1, 10.0}})).ok());
        QCOMPARE(latestOf("Counter 10")["total_cash_sales"].get<double>(), 22.25);
        // The same closing again: that shift is closed.
        QCOMPARE(post("/api/counter-closings/save", own).status, 409);
    }

    // A sale in another currency adds what it took in the base currency, the currency the drawer
    // is counted in: USD 100 at 3.6725 is AED 367.25 of cash, whatever the mode.
    void foreignCurrencySalesTakeTheirBaseValue_data()
    {
        QTest::addColumn<QList<int>>("ledgers");
        QTest::addColumn<QList<double>>("amounts"); // in USD
        QTest::addColumn<double>("cash");           // the shift's takings in AED
        QTest::addColumn<double>("card");
        QTest::addColumn<double>("credit");
        QTest::newRow("cash") << QList<int>{1} << QList<double>{100.0} << 367.25 << 0.0 << 0.0;
        QTest::newRow("card") << QList<int>{2} << QList<double>{20.0} << 0.0 << 73.45 << 0.0;
        QTest::newRow("credit") << QList<int>{3} << QList<double>{200.0} << 0.0 << 0.0 << 734.5;
        QTest::newRow("split") << QList<int>{1, 2, 10} << QList<double>{40.0, 60.0, 2.0} << 146.9 << 220.35 << 0.0;
    }
    void foreignCurrencySalesTakeTheirBaseValue()
    {
        QFETCH(QList<int>, ledgers);
        QFETCH(QList<double>, amounts);
        QFETCH(double, cash);
        QFETCH(double, card);
        QFETCH(double, credit);
        const std::string counter = "USD " + std::string(QTest::currentDataTag());
        QVERIFY(post("/api/shift-openings/save", opening(counter, "BR-DXB", 500.0)).ok());
        Json usd = sale("USD-" + std::string(QTest::currentDataTag()), counter, "BR-DXB", {});
        Json details = Json::array();
        double total = 0.0;
        for (int i = 0; i < ledgers.size(); ++i) {
            details.push_back(Json{{"ledger_id", ledgers[i]}, {"debit", amounts[i]}, {"credit", 0.0}, {"narration", "pay"}});
            total += amounts[i];
        }
        details.push_back(Json{{"ledger_id", 9}, {"debit", 0.0}, {"credit", total}, {"narration", "POS Sales Revenue"}});
        usd["details"] = std::move(details);
        usd["total_amount"] = total;
        usd["currency_code"] = "USD";
        usd["exchange_rate"] = 3.6725;
        const Reply posted = post("/api/invoices/create", usd);
        QVERIFY2(posted.ok(), posted.body.dump().c_str());
        // And one in the base currency beside it.
        QVERIFY(post("/api/invoices/create", sale("AED-" + std::string(QTest::currentDataTag()), counter, "BR-DXB",
                                                  {{1, 10.0}})).ok());

        const Json latest = latestOf(counter);
        QCOMPARE(latest["total_cash_sales"].get<double>(), cash + 10.0);
        QCOMPARE(latest["total_card_sales"].get<double>(), card);
        QCOMPARE(latest["total_credit_sales"].get<double>(), credit);
        QCOMPARE(latest["expected_cash"].get<double>(), 500.0 + cash + 10.0);

        const Reply done = post("/api/counter-closings/save", closing(counter, "BR-DXB", 500.0, 0.0, 0.0, denoms({})));
        QVERIFY2(done.ok(), done.body.dump().c_str());
        QCOMPARE(done.body["data"]["total_cash_sales"].get<double>(), cash + 10.0);
        QCOMPARE(done.body["data"]["total_card_sales"].get<double>(), card);
        QCOMPARE(done.body["data"]["total_credit_sales"].get<double>(), credit);
        QCOMPARE(done.body["data"]["expected_cash"].get<double>(), 500.0 + cash + 10.0);
    }

    // The breakdown's keys are the workspace currency's notes and coins (the demo is in AED).
    void denominationsOfTheCurrency_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("AED 0.50") << "0.50" << true;
        QTest::newRow("AED 0.25") << "0.25" << true;
        QTest::newRow("AED 1000") << "1000" << true;
        QTest::newRow("not an AED coin") << "0.10" << false;
        QTest::newRow("written otherwise") << "0.5" << false;
        QTest::newRow("not a note") << "2" << false;
    }
    void denominationsOfTheCurrency()
    {
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        const std::string counter = "Denoms " + std::string(QTest::currentDataTag());
        QVERIFY(post("/api/shift-openings/save", opening(counter, "BR-AUH", 0.0)).ok());
        Json d = Json::object();
        d[key.toStdString()] = 4;
        const Reply r = post("/api/counter-closings/save", closing(counter, "BR-AUH", 0.0, 0.0, 0.0, d));
        QCOMPARE(r.ok(), accepted);
        if (accepted)
            QCOMPARE(r.body["data"]["actual_cash"].get<double>(), 4 * key.toDouble());
        else
            QCOMPARE(r.status, 400);
    }

    // The terminal writes the nine documented notes in every currency, then the currency's other
    // pieces: in an OMR workspace a note OMR has not (1000) is taken while none of it was counted.
    void documentedNotesInAnotherCurrency_data()
    {
        QTest::addColumn<int>("thousands"); // the count sent for "1000"
        QTest::addColumn<bool>("accepted");
        QTest::newRow("none counted") << 0 << true;
        QTest::newRow("counted") << 2 << false;
    }
    void documentedNotesInAnotherCurrency()
    {
        QFETCH(int, thousands);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const std::string path = dir.filePath("omr.sqlite").toStdString();
        std::string dataid;
        {
            KestrovaServer seeded;
            std::string error;
            QVERIFY2(seeded.open(path, &error), error.c_str());
            dataid = seeded.seededDemo()->dataid;
        }
        {
            ServerDb::Database db;
            db.open(path);
            db.exec("UPDATE workspaces SET currency = 'OMR'");
        }
        KestrovaServer server;
        std::string error;
        QVERIFY2(server.open(path, &error), error.c_str());
        ServerStore& store = server.store();
        Json open = opening("Counter 01", "all", 0.0);
        open["dataid"] = dataid;
        QVERIFY(store.saveShiftOpening(open, std::nullopt).success());
        DenominationCounts counts(QStringLiteral("OMR"));
        QVERIFY(counts.setCount(50, 1));
        QVERIFY(counts.setCount(QStringLiteral("0.50"), 1));
        Json breakdown = counts.breakdown();
        QCOMPARE(breakdown.begin().key(), std::string("1000"));
        breakdown["1000"] = thousands;
        Json close = closing("Counter 01", "all", 0.0, 0.0, 50.5, breakdown);
        close["dataid"] = dataid;
        const ApiReply reply = store.saveCounterClosing(close, std::nullopt);
        QCOMPARE(reply.success(), accepted);
        if (!accepted)
            return;
        const Json& record = reply.body["data"];
        QCOMPARE(record["actual_cash"].get<double>(), 50.5);
        QCOMPARE(record["denom_breakdown"]["50"].get<int>(), 1);
        QVERIFY(!record["denom_breakdown"].contains("1000"));
    }

    // A database of the previous schema opens and is upgraded: its sales stay, untagged, and
    // count in no shift; counter sales are booked from then on.
    void upgradeFromPreviousSchema()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("old.sqlite").toStdString();
        std::string dataid;
        {
            KestrovaServer old;
            std::string error;
            QVERIFY2(old.open(path, &error), error.c_str());
            dataid = old.seededDemo()->dataid;
        }
        {
            // Back to schema 8: no counter or shift on a voucher, and an old counter sale.
            ServerDb::Database db;
            db.open(path);
            db.exec("DROP INDEX vouchers_by_shift");
            db.exec("ALTER TABLE vouchers DROP COLUMN shift_id");
            db.exec("ALTER TABLE vouchers DROP COLUMN counter_name");
            db.exec("PRAGMA user_version=8");
        }
        KestrovaServer upgraded;
        std::string error;
        QVERIFY2(upgraded.open(path, &error), error.c_str());
        ServerStore& store = upgraded.store();
        const std::size_t before = Json::parse(store.listVouchers(dataid).text())["data"].size();
        QVERIFY(before > 0);
        Json open = opening("Counter 01", "all", 100.0);
        open["dataid"] = dataid;
        QVERIFY(store.saveShiftOpening(open, std::nullopt).success());
        Json fresh = sale("UPG-1", "Counter 01", "BR-DXB", {{1, 30.0}});
        fresh["dataid"] = dataid;
        const ApiReply posted = store.createDocument(ServerStore::DocumentEndpoint::InvoicesCreate, fresh, std::nullopt);
        QVERIFY2(posted.success(), posted.text().c_str());
        QCOMPARE(Json::parse(store.listVouchers(dataid).text())["data"].size(), before + 1);
        const Json latest = store.latestShiftOpening(dataid, std::nullopt, std::string("Counter 01")).body["data"];
        QCOMPARE(latest["sales_count"].get<int>(), 1);
        QCOMPARE(latest["total_cash_sales"].get<double>(), 30.0);
    }

    // A retry sent while the first post of the same sale is still being stored (the counter gave
    // up waiting and sent it again on a new connection) is the same sale: both get the success,
    // and one voucher is stored.
    void overlappingRetryIsTheSameSale()
    {
        QVERIFY(post("/api/shift-openings/save", opening("Counter 12", "BR-DXB", 100.0)).ok());
        const int port = srv_.server().port();
        for (int pair = 0; pair < 100; ++pair) {
            const std::string no = "OVERLAP-" + std::to_string(pair);
            const std::string body = sale(no, "Counter 12", "BR-DXB", {{1, 10.0 + pair}}).dump();
            int status[2] = {0, 0};
            bool success[2] = {false, false};
            std::latch ready(2);
            auto send = [&](int k) {
                httplib::Client c("127.0.0.1", port);
                c.set_read_timeout(30, 0);
                ready.arrive_and_wait();
                const auto res = c.Post(api("/api/invoices/create").c_str(), body, "application/json");
                if (!res)
                    return;
                status[k] = res->status;
                const Json reply = Json::parse(res->body, nullptr, false);
                success[k] = reply.is_object() && reply.value("success", false);
            };
            std::thread first(send, 0), second(send, 1);
            first.join();
            second.join();
            QVERIFY2(status[0] == 200 && status[1] == 200 && success[0] && success[1],
                     qPrintable(QStringLiteral("pair %1: %2 and %3").arg(pair).arg(status[0]).arg(status[1])));
            const Reply found = get("/api/vouchers/lookup", "&voucher_no=" + no);
            QVERIFY(found.ok());
            QCOMPARE(found.body["data"]["body"].dump(), body);
        }
        int stored = 0;
        const Reply list = get("/api/vouchers/list");
        for (const Json& v : list.body["data"])
            stored += v["voucher_no"].get<std::string>().rfind("OVERLAP-", 0) == 0;
        QCOMPARE(stored, 100);
    }

    void unknownWorkspaceRefused()
    {
        Json body = opening("Counter 09", "BR-DXB", 10.0);
        body["dataid"] = "not-a-workspace";
        QVERIFY(!post("/api/shift-openings/save", body).ok());
        const Reply r = wrap(srv_.client().Get(api("/api/counter-closings/list?dataid=nope").c_str()));
        QVERIFY(!r.ok());
        QVERIFY(r.status != 404 && r.status != 405);
    }
};

KESTROVA_TEST_MAIN(TstCounterClosingServer)
#include "tst_counter_closing_server.moc"

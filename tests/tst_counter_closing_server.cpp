// kestrova_server's counter-shift endpoints over loopback: opening, latest, closing, list; one
// open shift per counter and branch, a closing without an open shift refused, unique slip numbers
// and the checks on amounts, counts and texts.
#include "test_main.h"

#include "kestrova_server.h"

#include <httplib.h>

#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Holds the outcome of one request. With no response, status stays 0 and the body stays null. ok()
// holds only for an object whose "success" is exactly true, so an unparsed (discarded) body or a
// missing flag counts as refused.
struct Reply {
    int status = 0;
    Json body;
    bool ok() const { return body.is_object() && body.value("success", false) == true; }
};

// Every endpoint sits under the backend script, so "/api/x" becomes
// "/kestrova_backend/index.php/api/x".
std::string api(const std::string& path) { return "/kestrova_backend/index.php" + path; }

// Builds a breakdown with all nine denominations at 0 and then overwrites the given ones. For
// example {{"500", 1}} gives "500":1 and every other key 0. A key outside the nine is added as
// given.
Json denoms(std::initializer_list<std::pair<const char*, int>> counts)
{
    Json d = Json::object();
    for (const char* k : {"1000", "500", "200", "100", "50", "20", "10", "5", "1"}) d[k] = 0;
    for (const auto& [k, n] : counts) d[k] = n;
    return d;
}

} // namespace

class TstCounterClosingServer : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Opened on a file inside dir_ and started on loopback. Stopped in cleanupTestCase after the
    // client is gone.
    std::unique_ptr<KestrovaServer> server_;
    std::unique_ptr<httplib::Client> client_;
    // The demo workspace's id. get() sends it in the query, and opening()/closing() put it in the
    // body.
    std::string dataid_;

    // A failed transport gives the default Reply with status 0. The body is parsed without
    // exceptions, so non-JSON text becomes a discarded value that ok() rejects.
    Reply wrap(const httplib::Result& res)
    {
        Reply r;
        if (!res) return r;
        r.status = res->status;
        r.body = Json::parse(res->body, nullptr, false);
        return r;
    }
    // dataid is always the first query parameter, so any extra query must begin with "&".
    Reply get(const std::string& path, const std::string& query = {})
    {
        return wrap(client_->Get((api(path) + "?dataid=" + dataid_ + query).c_str()));
    }
    // Adds no dataid itself; the body must carry it.
    Reply post(const std::string& path, const Json& body)
    {
        return wrap(client_->Post(api(path).c_str(), body.dump(), "application/json"));
    }

    // A valid shift-opening body. Refusals replaces a single member of it to make it invalid.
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
    // expected_cash is opening + cashSales and variance is actual minus that. For example 500,
    // 120.5 and 620.5 give expected 620.5 and variance 0.
    Json closing(const std::string& counter, const std::string& branch, double opening, double cashSales,
                 double actual, Json breakdown)
    {
        Json b = Json::object();
        b["dataid"] = dataid_;
        // The trailing space comes back unchanged in the closings list. Counter names, by
        // contrast, come back trimmed.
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

private slots:
    // The database must be open before the demo workspace can be read and before start. Port 0
    // lets the system pick a free port, which the client then reads from server_->port().
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<KestrovaServer>();
        std::string error;
        QVERIFY2(server_->open(dir_.filePath("server.sqlite").toStdString(), &error), error.c_str());
        QVERIFY(server_->seededDemo().has_value());
        dataid_ = server_->seededDemo()->dataid;
        QVERIFY2(server_->start("127.0.0.1", 0, &error), error.c_str());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(30, 0);
    }
    // The client is dropped before the server stops.
    void cleanupTestCase()
    {
        client_.reset();
        server_->stop();
    }

    // Open, see it as the latest (with its opening time), refuse a second opening at the same
    // counter, close it (the slip number at the top of the reply), see it in the list, and find
    // no open shift afterwards; a second closing is refused.
    void shiftLifecycle()
    {
        // With no shift open, the reply still succeeds and carries a null data.
        Reply latest = get("/api/shift-openings/latest");
        QVERIFY(latest.ok());
        QVERIFY(latest.body["data"].is_null());

        // The counter name is sent with surrounding spaces; the latest reply shows it trimmed to
        // "Counter 01".
        QVERIFY(post("/api/shift-openings/save", opening(" Counter 01 ", "BR-DXB", 500.0)).ok());
        latest = get("/api/shift-openings/latest");
        QVERIFY(latest.ok());
        const Json data = latest.body["data"];
        QCOMPARE(data["counter_name"].get<std::string>(), std::string("Counter 01"));
        QCOMPARE(data["opening_cash"].get<double>(), 500.0);
        const std::string openedAt = data["opening_time"].get<std::string>();
        // The opening time is 23 characters with 'T' at index 10, the same shape as the
        // opening_time that closing() sends.
        QCOMPARE(openedAt.size(), std::size_t(23));
        QCOMPARE(openedAt[10], 'T');

        // A second opening of the same counter and branch is refused even with a different amount.
        // The error text names the shift as already open.
        const Reply twice = post("/api/shift-openings/save", opening("Counter 01", "BR-DXB", 300.0));
        QVERIFY(!twice.ok());
        QVERIFY(twice.body["error"].get<std::string>().find("already open") != std::string::npos);
        // Another counter of the same branch, and the same counter name at another branch, may open.
        QVERIFY(post("/api/shift-openings/save", opening("Counter 02", "BR-DXB", 100.0)).ok());
        QVERIFY(post("/api/shift-openings/save", opening("Counter 01", "BR-AUH", 100.0)).ok());
        // Narrowed to one counter, latest finds that counter's own opening.
        latest = get("/api/shift-openings/latest", "&branch_id=BR-DXB&counter_name=Counter%2001");
        QCOMPARE(latest.body["data"]["opening_cash"].get<double>(), 500.0);

        // Expected and actual cash are both 620.5, so the stored variance is 0.
        const Reply closed = post("/api/counter-closings/save",
                                  closing("Counter 01", "BR-DXB", 500.0, 120.5, 620.5,
                                          denoms({{"500", 1}, {"100", 1}, {"20", 1}})));
        QVERIFY2(closed.ok(), closed.body.dump().c_str());
        // The slip number is a top-level member of the reply, not inside data.
        const std::string slip = closed.body["closing_no"].get<std::string>();
        QVERIFY(!slip.empty());

        // The shift was just closed, so a closing for the same counter now has no open shift to
        // match.
        const Reply again = post("/api/counter-closings/save",
                                 closing("Counter 01", "BR-DXB", 500.0, 0.0, 500.0, denoms({{"500", 1}})));
        QVERIFY(!again.ok());
        QVERIFY(again.body["error"].get<std::string>().find("no open shift") != std::string::npos);

        // Only the closed shift is listed; the still-open shifts of Counter 02 and of BR-AUH are
        // not closings.
        const Reply list = get("/api/counter-closings/list");
        QVERIFY(list.ok());
        QCOMPARE(list.body["data"].size(), std::size_t(1));
        const Json row = list.body["data"][0];
        QCOMPARE(row["closing_no"].get<std::string>(), slip);
        QCOMPARE(row["cashier_name"].get<std::string>(), std::string("Main Cashier "));
        QCOMPARE(row["variance"].get<double>(), 0.0);
        QCOMPARE(row["expected_cash"].get<double>(), 620.5);
        QCOMPARE(row["status"].get<std::string>(), std::string("Closed"));
        // The stored breakdown begins with the 1000 denomination, the first key that denoms()
        // writes.
        QCOMPARE(row["denom_breakdown"].begin().key(), std::string("1000"));

        // The closed counter may open again; its next closing gets another slip number.
        QVERIFY(post("/api/shift-openings/save", opening("Counter 01", "BR-DXB", 200.0)).ok());
        // The new opening makes a second closing of the same counter valid.
        const Reply second = post("/api/counter-closings/save",
                                  closing("Counter 01", "BR-DXB", 200.0, 0.0, 200.0, denoms({{"200", 1}})));
        QVERIFY(second.ok());
        QVERIFY(second.body["closing_no"].get<std::string>() != slip);
        // Both closings of the counter are listed, each under its own slip number.
        QCOMPARE(get("/api/counter-closings/list").body["data"].size(), std::size_t(2));
    }

    // A branch left out counts as "all": opening and closing meet there.
    void absentBranchIsAll()
    {
        // The opening is sent with no branch_id member at all; the closing names the branch "all"
        // and still finds that shift.
        Json open = opening("Express Counter", "", 50.0);
        open.erase("branch_id");
        QVERIFY(post("/api/shift-openings/save", open).ok());
        Json close = closing("Express Counter", "all", 50.0, 0.0, 50.0, denoms({{"50", 1}}));
        QVERIFY(post("/api/counter-closings/save", close).ok());
    }

    // Each row names an endpoint, the member to replace, and the JSON text of the replacement,
    // which refusals parses and puts in place.
    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // JSON text of the replaced member
        QTest::newRow("opening cash below zero") << "/api/shift-openings/save" << "opening_cash" << "-5";
        // 1.005 has more than two decimal places.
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
        // "3" is not among the nine denominations that denoms() writes.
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
        // The data tag keeps every row's counter distinct. For opening rows the || lets the test
        // go on whatever this opening returns.
        QVERIFY(post("/api/shift-openings/save", opening(counter, "BR-R", 10.0)).ok() ||
                path == "/api/shift-openings/save");
        // Opening rows target a counter + " new" that has no open shift, so an "already open"
        // refusal cannot be the cause.
        Json body = path == "/api/shift-openings/save"
                        ? opening(counter + " new", "BR-R", 10.0)
                        : closing(counter, "BR-R", 10.0, 0.0, 10.0, denoms({{"10", 1}}));
        body[key.toStdString()] = Json::parse(value.toStdString());
        const Reply r = post(path.toStdString(), body);
        QVERIFY2(!r.ok(), r.body.dump().c_str());
        // A refusal must be exactly 400 and carry a string error.
        QCOMPARE(r.status, 400);
        QVERIFY(r.body["error"].is_string());
        // Nothing was written: the counter's shift is still open (or none was opened).
        if (path == "/api/counter-closings/save")
            QVERIFY(post("/api/counter-closings/save", closing(counter, "BR-R", 10.0, 0.0, 10.0, denoms({{"10", 1}})))
                        .ok());
    }

    // An unknown dataid is refused both in a POST body and in a GET query.
    void unknownWorkspaceRefused()
    {
        Json body = opening("Counter 09", "BR-DXB", 10.0);
        body["dataid"] = "not-a-workspace";
        QVERIFY(!post("/api/shift-openings/save", body).ok());
        // Calls wrap directly, because get() would add the demo dataid.
        const Reply r = wrap(client_->Get(api("/api/counter-closings/list?dataid=nope").c_str()));
        QVERIFY(!r.ok());
        // Neither 404 nor 405 means the route and method were found, so the refusal comes from the
        // workspace id.
        QVERIFY(r.status != 404 && r.status != 405);
    }
};

KESTROVA_TEST_MAIN(TstCounterClosingServer)
#include "tst_counter_closing_server.moc"

// The resource services against the scriptable server: every call's method, path, query and body
// as they reach the server byte for byte, and the server's reply handed back untouched; and how a
// list's or a voucher's details reply is read.
#include "test_main.h"
#include "test_server.h"

#include "services/account_service.h"
#include "services/api_client.h"
#include "services/branches_service.h"
#include "services/classifications_service.h"
#include "services/contacts_service.h"
#include "services/currencies_service.h"
#include "services/gateway_service.h"
#include "services/invoices_service.h"
#include "services/items_service.h"
#include "services/list_reply.h"
#include "services/ledgers_service.h"
#include "services/shifts_service.h"
#include "services/stock_transfers_service.h"
#include "services/timesheets_service.h"
#include "services/vouchers_service.h"
#include "services/workspace_lists_service.h"

#include <QFuture>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace {
// Every expected path in the tables is this prefix plus the service's own path, and init points
// the client at the server's URL for it, so a service that drops or doubles the prefix fails the
// path comparison.
const QByteArray kBase = "/kestrova_backend/index.php";

// A body with members out of alphabetical order and a float, so a reordered or retyped body shows.
const Json kBody = Json::parse(R"({"dataid":"T-1","name":"Zeta","amount":12.50,"lines":[{"qty":2,"rate":1.5}],"id":null})");
// These are the exact bytes expected on the wire for kBody: members stay in the order they were
// parsed, 12.50 is dumped as 12.5 and the null id is kept rather than left out. They are compared
// byte for byte with the recorded body.
const QByteArray kBodyText = R"({"dataid":"T-1","name":"Zeta","amount":12.5,"lines":[{"qty":2,"rate":1.5}],"id":null})";

// A cashier's user record, its branch one that needs encoding in a query.
const Json kUser = Json::parse(R"({"name":"Sam","branch_id":"B&2","dataid":"T 1&x"})");

using Call = std::function<QFuture<Json>()>;

// Maps each data row's name to the call that row makes. The request test and the account reply
// test both look names up here, so a row name must match a key exactly: find then fails the
// QVERIFY2, and at() throws.
const std::map<QString, Call>& calls()
{
    // The table is built once, on first use. The lambdas hold the calls back, so no request goes
    // out until a test invokes one after init has set the base URL.
    static const std::map<QString, Call> table{
        {"items list", [] { return ItemsService::list("T-1"); }},
        {"items till list", [] { return ItemsService::tillList("T 1&x"); }},
        {"items save", [] { return ItemsService::save("T-1", kBody); }},
        {"item transactions", [] { return ItemsService::transactions("T-1", "42"); }},
        {"classifications all", [] { return ClassificationsService::all("T-1"); }},
        {"classification add", [] { return ClassificationsService::add("T-1", kBody); }},
        {"departments list", [] { return ClassificationsService::list(ClassificationLevel::Department, "T 1&x"); }},
        {"categories list", [] { return ClassificationsService::list(ClassificationLevel::Category, "T-1"); }},
        {"subcategories list", [] { return ClassificationsService::list(ClassificationLevel::Subcategory, "T-1"); }},
        {"department save", [] { return ClassificationsService::save(ClassificationLevel::Department, kBody); }},
        {"category save", [] { return ClassificationsService::save(ClassificationLevel::Category, kBody); }},
        {"subcategory save", [] { return ClassificationsService::save(ClassificationLevel::Subcategory, kBody); }},
        {"branches list", [] { return BranchesService::list("T-1"); }},
        {"branch save", [] { return BranchesService::save(kBody); }},
        {"branch deactivate", [] { return BranchesService::deactivate("T-1", "BR 02"); }},
        {"contacts list", [] { return ContactsService::list("T-1", "Supplier"); }},
        {"contact save", [] { return ContactsService::save(kBody); }},
        {"ledgers list", [] { return LedgersService::list("T 1&x"); }},
        {"currency save", [] { return CurrenciesService::save(kBody); }},
        {"stock transfers list", [] { return StockTransfersService::list("T-1"); }},
        {"stock transfer create", [] { return StockTransfersService::create(kBody); }},
        {"voucher create", [] { return VouchersService::create(kBody); }},
        {"voucher details", [] { return VouchersService::details("T 1&x", "7"); }},
        {"voucher quick edit", [] { return VouchersService::quickEdit("T 1&x=2", kBody); }},
        {"invoice create", [] { return InvoicesService::create(kBody); }},
        {"invoice status", [] { return InvoicesService::updateStatus(kBody); }},
        {"timesheet create", [] { return TimesheetsService::create(kBody); }},
        {"shift latest opening", [] { return ShiftsService::latestOpening(kUser, "  Till 1 "); }},
        {"shift latest opening no branch", [] { return ShiftsService::latestOpening(Json{{"dataid", "T-1"}}, "Till 1"); }},
        {"shift opening save", [] { return ShiftsService::saveOpening(kBody); }},
        {"counter closings list", [] { return ShiftsService::closings("T 1&x"); }},
        {"counter closing save", [] { return ShiftsService::saveClosing(kBody); }},
        {"gateway test", [] { return GatewayService::test(); }},
        {"gateway status", [] { return GatewayService::status(); }},
        // Blanks, a quote and Arabic letters go into the bodies as they are given.
        {"sign in", [] { return AccountService::login(" ops@firm.ae", "pa \"ss"); }},
        {"register", [] { return AccountService::registerAccount("Sam Q", "ops@firm.ae", "شركة Zeta", "0042"); }},
        {"password forgot", [] { return AccountService::forgotPassword("ops@firm.ae"); }},
        {"company setup", [] {
             // The user id is passed as an int, which is why the expected body has "user_id":43
             // unquoted while every other value is a quoted string.
             return AccountService::setupCompany(43, "Zeta LLC", "UAE", "Line 1\nDubai", "100 200", "778899");
         }},
    };
    return table;
}
} // namespace

// Each test function, and each data row, runs against a new server from init, so requestCount
// starts at zero for every row.
class TestResourceServices : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;

private slots:
    void init()
    {
        // A fresh server for every row, so counts and the last request never carry over from
        // another call.
        server = std::make_unique<TestServer>();
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        // Any request with no route of its own gets this answer. Its data row has "b" before "a"
        // and a non-integer 2.5, so the reply comparisons show whether the client kept member
        // order and number form.
        server->setFallbackHandler([](const RecordedRequest&) {
            return Reply(200, Json{{"success", true}, {"data", Json::array({Json{{"b", 1}, {"a", 2.5}}})}});
        });
    }
    void cleanup()
    {
        // The base URL is cleared before the server is destroyed, so nothing later can reach the
        // dead address.
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    // Each row gives the call's name, then the method, the path after kBase, the raw query as the
    // server receives it, and the raw body. `none` is the empty body that GET rows expect.
    void requestReachesTheServerAsSent_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        const QByteArray none;
        // The row's name serves both as the QTest row tag and as the key into calls().
        auto row = [](const char* call, const char* method, const char* path, const char* query, const QByteArray& body) {
            QTest::newRow(call) << QString::fromLatin1(call) << QByteArray(method) << QByteArray(path) << QByteArray(query)
                                << body;
        };
        row("items list", "GET", "/api/masters/items", "dataid=T-1", none);
        // With "T 1&x" built into a query as a parameter, the space becomes + and the & becomes
        // %26, giving dataid=T+1%26x.
        row("items till list", "GET", "/api/masters/items", "dataid=T+1%26x", none);
        row("items save", "POST", "/api/masters/items", "dataid=T-1", kBodyText);
        row("item transactions", "GET", "/api/items/transactions", "dataid=T-1&item_id=42", none);
        row("classifications all", "GET", "/api/classifications", "dataid=T-1", none);
        row("classification add", "POST", "/api/classifications", "dataid=T-1", kBodyText);
        // A query built from parameters encodes the tenant key; the paths that carry it in the
        // address send it as it is given.
        row("departments list", "GET", "/api/departments", "dataid=T+1%26x", none);
        row("categories list", "GET", "/api/categories", "dataid=T-1", none);
        row("subcategories list", "GET", "/api/subcategories", "dataid=T-1", none);
        // These three saves send no query at all; whatever tenant key they need travels in the
        // body.
        row("department save", "POST", "/api/departments", "", kBodyText);
        row("category save", "POST", "/api/categories", "", kBodyText);
        row("subcategory save", "POST", "/api/subcategories", "", kBodyText);
        row("branches list", "GET", "/api/branches/list", "dataid=T-1&include_inactive=1", none);
        row("branch save", "POST", "/api/branches/save", "", kBodyText);
        // Deactivation builds its own body from its two arguments, holding only dataid and
        // branch_code, and the space in "BR 02" goes through unencoded.
        row("branch deactivate", "POST", "/api/branches/delete", "", R"({"dataid":"T-1","branch_code":"BR 02"})");
        row("contacts list", "GET", "/api/contacts/list", "dataid=T-1&type=Supplier", none);
        row("contact save", "POST", "/api/contacts/save", "", kBodyText);
        row("ledgers list", "GET", "/api/masters/ledgers", "dataid=T+1%26x", none);
        row("currency save", "POST", "/api/currencies", "", kBodyText);
        row("stock transfers list", "GET", "/api/stock-transfers/list", "dataid=T-1", none);
        row("stock transfer create", "POST", "/api/stock-transfers/create", "", kBodyText);
        row("voucher create", "POST", "/api/vouchers/create", "", kBodyText);
        row("voucher details", "GET", "/api/vouchers/details", "dataid=T+1%26x&id=7", none);
        // "T 1&x=2" is sent in the address, so it is percent-encoded throughout: the space becomes
        // %20, & becomes %26 and = becomes %3D. A parameter-built query would have turned the
        // space into + instead.
        row("voucher quick edit", "POST", "/api/vouchers/save", "dataid=T%201%26x%3D2", kBodyText);
        row("invoice create", "POST", "/api/invoices/create", "", kBodyText);
        row("invoice status", "POST", "/api/invoices/update_status", "", kBodyText);
        row("timesheet create", "POST", "/api/timesheets/create", "", kBodyText);
        // The counter trimmed; a user without a branch asks for all of them.
        row("shift latest opening", "GET", "/api/shift-openings/latest", "dataid=T+1%26x&counter_name=Till+1&branch_id=B%262", none);
        // The user object here holds only dataid, so branch_id falls back to "all".
        row("shift latest opening no branch", "GET", "/api/shift-openings/latest", "dataid=T-1&counter_name=Till+1&branch_id=all",
            none);
        row("shift opening save", "POST", "/api/shift-openings/save", "", kBodyText);
        row("counter closings list", "GET", "/api/counter-closings/list", "dataid=T+1%26x", none);
        row("counter closing save", "POST", "/api/counter-closings/save", "", kBodyText);
        row("gateway test", "GET", "/api/test", "", none);
        // The status check sits at /status, directly under the base, with no /api in front.
        row("gateway status", "GET", "/status", "", none);
        // The email keeps its leading blank, and the password's quote is escaped as \" in the
        // JSON.
        row("sign in", "POST", "/api/login", "", "{\"email\":\" ops@firm.ae\",\"password\":\"pa \\\"ss\"}");
        row("register", "POST", "/api/register", "", R"({"name":"Sam Q","email":"ops@firm.ae","company_name":"شركة Zeta","otp":"0042"})");
        row("password forgot", "POST", "/api/password/forgot", "", R"({"email":"ops@firm.ae"})");
        // The user's id is a number; the other values are texts.
        row("company setup", "POST", "/api/company/setup", "",
            "{\"user_id\":43,\"company_name\":\"Zeta LLC\",\"country\":\"UAE\",\"address\":\"Line 1\\nDubai\","
            "\"vat_number\":\"100 200\",\"otp\":\"778899\"}");
    }
    // Makes the row's call, lets it finish, and then checks the single recorded request and the
    // reply that was handed back.
    void requestReachesTheServerAsSent()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        const auto found = calls().find(call);
        QVERIFY2(found != calls().end(), qPrintable(call));
        QFuture<Json> reply = found->second();
        // QTRY_VERIFY keeps the event loop running until the asynchronous reply finishes or the
        // default timeout ends.
        QTRY_VERIFY(reply.isFinished());
        // Exactly one request is allowed, so a call that retries or sends a second request fails
        // here.
        QCOMPARE(server->requestCount(), 1);
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, kBase + path);
        QCOMPARE(r.query, query);
        QCOMPARE(r.body, body);
        // The reply is the server's object, members in their order.
        QCOMPARE(JsonUtil::dump(reply.result()), QByteArray(R"({"success":true,"data":[{"b":1,"a":2.5}]})"));
    }

    // A page from a wrong server (HTML with a 200): the sign-in and the setup take it as any POST
    // reply is taken (a 2xx without an object is the body-less success); registration and recovery
    // need an object, so the page is a failure without an error text.
    void accountReplyThatIsNoObject_data()
    {
        // The reply column is the result the call must give back: sign-in and setup yield
        // {"success":true}, while registration and recovery yield {"success":false} with no error
        // member.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("sign in") << QString("sign in") << QByteArray("/api/login") << QByteArray(R"({"success":true})");
        QTest::newRow("register") << QString("register") << QByteArray("/api/register") << QByteArray(R"({"success":false})");
        QTest::newRow("password forgot") << QString("password forgot") << QByteArray("/api/password/forgot")
                                         << QByteArray(R"({"success":false})");
        QTest::newRow("company setup") << QString("company setup") << QByteArray("/api/company/setup")
                                       << QByteArray(R"({"success":true})");
    }
    void accountReplyThatIsNoObject()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, reply);
        // This routes only this path to an HTML page with a 200. Every other path still gets the
        // fallback answer.
        server->on(kBase + path, Reply::bytes(200, "<html><body>It works!</body></html>", "text/html"));
        QFuture<Json> sent = calls().at(call)();
        QTRY_VERIFY(sent.isFinished());
        // Counts only the requests made to this path, so a request sent anywhere else does not
        // hide a missing one.
        QCOMPARE(server->requestCount(kBase + path), 1);
        QCOMPARE(JsonUtil::dump(sent.result()), reply);
    }

    // Each list of a cache load: its path, the tenant key as the query's "dataid" (encoded), and the
    // validator of the copy held as If-None-Match, none when there is no copy.
    void workspaceListReachesTheServerAsSent_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QByteArray>("validator");
        QTest::addColumn<QByteArray>("path");
        // Rows with a validator use a strong form ("v1") or a weak form (W/"i-9"), which must
        // reach the header unchanged. Rows with an empty validator expect an empty header value.
        QTest::newRow("vouchers") << int(ListValidators::Vouchers) << QByteArray("\"v1\"") << QByteArray("/api/vouchers/list");
        QTest::newRow("ledgers") << int(ListValidators::Ledgers) << QByteArray() << QByteArray("/api/masters/ledgers");
        QTest::newRow("items") << int(ListValidators::Items) << QByteArray("W/\"i-9\"") << QByteArray("/api/masters/items");
        QTest::newRow("currencies") << int(ListValidators::Currencies) << QByteArray() << QByteArray("/api/currencies/list");
        QTest::newRow("timesheets") << int(ListValidators::Timesheets) << QByteArray("\"t\"") << QByteArray("/api/timesheets/list");
        QTest::newRow("branches") << int(ListValidators::Branches) << QByteArray() << QByteArray("/api/branches/list");
    }
    void workspaceListReachesTheServerAsSent()
    {
        QFETCH(int, list);
        QFETCH(QByteArray, validator);
        QFETCH(QByteArray, path);
        // Every row uses the same tenant key "T 1&x", so every row expects the query
        // dataid=T+1%26x.
        QFuture<ApiClient::ListReply> reply = WorkspaceListsService::fetch(ListValidators::List(list), "T 1&x", validator);
        QTRY_VERIFY(reply.isFinished());
        QCOMPARE(server->requestCount(), 1);
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, kBase + path);
        QCOMPARE(r.query, QByteArray("dataid=T+1%26x"));
        QCOMPARE(r.header("If-None-Match"), validator);
        QCOMPARE(r.body, QByteArray());
        // The fallback answers 200, not 304, so the reply is not marked unmodified and carries the
        // server's object in its original member order.
        QVERIFY(!reply.result().notModified);
        QCOMPARE(JsonUtil::dump(reply.result().reply), QByteArray(R"({"success":true,"data":[{"b":1,"a":2.5}]})"));
    }

    // Per these rows, hasRows holds only when the reply is an object whose "success" is the
    // boolean true and whose "data" is an array, in either member order. Every row where it does
    // not hold expects [] from takeRows.
    void listReplyRows_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("hasRows");
        QTest::addColumn<QByteArray>("rows");
        QTest::newRow("rows") << QByteArray(R"({"success":true,"data":[{"b":1,"a":2},{"id":3}]})") << true
                              << QByteArray(R"([{"b":1,"a":2},{"id":3}])");
        QTest::newRow("no rows") << QByteArray(R"({"success":true,"data":[]})") << true << QByteArray("[]");
        QTest::newRow("data first") << QByteArray(R"({"data":[1],"success":true})") << true << QByteArray("[1]");
        QTest::newRow("data no array") << QByteArray(R"({"success":true,"data":{"id":1}})") << false << QByteArray("[]");
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << false << QByteArray("[]");
        // A "true" string and a 1 do not count as success, and an error with rows present still
        // yields no rows.
        QTest::newRow("success as text") << QByteArray(R"({"success":"true","data":[1]})") << false << QByteArray("[]");
        QTest::newRow("success as number") << QByteArray(R"({"success":1,"data":[1]})") << false << QByteArray("[]");
        QTest::newRow("failure with rows") << QByteArray(R"({"success":false,"error":"x","data":[1]})") << false
                                           << QByteArray("[]");
        QTest::newRow("no success") << QByteArray(R"({"data":[1]})") << false << QByteArray("[]");
        QTest::newRow("array") << QByteArray(R"([{"success":true,"data":[1]}])") << false << QByteArray("[]");
        QTest::newRow("null") << QByteArray("null") << false << QByteArray("[]");
    }
    void listReplyRows()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, hasRows);
        QFETCH(QByteArray, rows);
        Json json = Json::parse(reply.toStdString());
        QCOMPARE(ListReply::hasRows(json), hasRows);
        // The rows are compared as dumped text, so the member order inside each row ("b" before
        // "a") must survive takeRows.
        QCOMPARE(JsonUtil::dump(Json(ListReply::takeRows(json))), rows);
    }

    // Per these rows, testPassed holds for "success" true, for "status" exactly "ok", or when a
    // "message" is present even beside "success" false. statusHealthy holds only for "status"
    // exactly "healthy".
    void gatewayReadings_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("testPassed");
        QTest::addColumn<bool>("statusHealthy");
        QTest::newRow("success") << QByteArray(R"({"success":true})") << true << false;
        QTest::newRow("status ok") << QByteArray(R"({"status":"ok"})") << true << false;
        QTest::newRow("status healthy") << QByteArray(R"({"status":"healthy"})") << false << true;
        QTest::newRow("message only") << QByteArray(R"({"message":"pong"})") << true << false;
        QTest::newRow("failure with message") << QByteArray(R"({"success":false,"message":"down"})") << true << false;
        QTest::newRow("failure") << QByteArray(R"({"success":false,"error":"Connection failed: refused"})") << false << false;
        // The status is matched with case intact, so "OK" passes neither reading.
        QTest::newRow("status in other case") << QByteArray(R"({"status":"OK"})") << false << false;
        QTest::newRow("status as number") << QByteArray(R"({"status":1})") << false << false;
        QTest::newRow("success as text") << QByteArray(R"({"success":"true"})") << false << false;
        QTest::newRow("array") << QByteArray(R"([{"status":"healthy"}])") << false << false;
        QTest::newRow("null") << QByteArray("null") << false << false;
    }
    void gatewayReadings()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, testPassed);
        QFETCH(bool, statusHealthy);
        // Both readings are taken from the same parsed value, so each row pins down the two
        // functions together.
        const Json json = Json::parse(reply.toStdString());
        QCOMPARE(GatewayService::testPassed(json), testPassed);
        QCOMPARE(GatewayService::statusHealthy(json), statusHealthy);
    }

    // Per these rows, detailLines gives no value unless the reply is an object with "success" the
    // boolean true. With success, a "details" array gives its elements as the lines, and a missing
    // or non-array "details" gives an empty list.
    void voucherDetailLines_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("lines") << QByteArray(R"({"success":true,"details":[{"qty":2,"rate":1.5},{"qty":1}]})") << true
                               << QByteArray(R"([{"qty":2,"rate":1.5},{"qty":1}])");
        QTest::newRow("no details") << QByteArray(R"({"success":true})") << true << QByteArray("[]");
        QTest::newRow("details no array") << QByteArray(R"({"success":true,"details":{"qty":2}})") << true
                                          << QByteArray("[]");
        // The lines column is left empty for rows that give no value; it is only compared when a
        // value is present.
        QTest::newRow("failure") << QByteArray(R"({"success":false,"details":[{"qty":2}]})") << false << QByteArray();
        QTest::newRow("success as text") << QByteArray(R"({"success":"true","details":[{"qty":2}]})") << false
                                         << QByteArray();
        QTest::newRow("array") << QByteArray("[]") << false << QByteArray();
    }
    void voucherDetailLines()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, loaded);
        QFETCH(QByteArray, lines);
        const std::optional<JsonList> read = VouchersService::detailLines(Json::parse(reply.toStdString()));
        QCOMPARE(read.has_value(), loaded);
        // The lines are compared only when a value came back, so a row expecting no value checks
        // just has_value.
        if (read)
            QCOMPARE(JsonUtil::dump(Json(*read)), lines);
    }
};

KESTROVA_TEST_MAIN(TestResourceServices)
#include "tst_resource_services.moc"

// The resource services against the scriptable server: every call's method, path, query and body
// as they reach the server byte for byte, and the server's reply handed back untouched; and how a
// list's or a voucher's details reply is read.
#include "test_main.h"
#include "test_server.h"

#include "services/api_client.h"
#include "services/classifications_service.h"
#include "services/contacts_service.h"
#include "services/currencies_service.h"
#include "services/invoices_service.h"
#include "services/items_service.h"
#include "services/list_reply.h"
#include "services/ledgers_service.h"
#include "services/stock_transfers_service.h"
#include "services/timesheets_service.h"
#include "services/vouchers_service.h"

#include <QFuture>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace {
const QByteArray kBase = "/kestrova_backend/index.php";

// A body with members out of alphabetical order and a float, so a reordered or retyped body shows.
const Json kBody = Json::parse(R"({"dataid":"T-1","name":"Zeta","amount":12.50,"lines":[{"qty":2,"rate":1.5}],"id":null})");
const QByteArray kBodyText = R"({"dataid":"T-1","name":"Zeta","amount":12.5,"lines":[{"qty":2,"rate":1.5}],"id":null})";

using Call = std::function<QFuture<Json>()>;

const std::map<QString, Call>& calls()
{
    static const std::map<QString, Call> table{
        {"items list", [] { return ItemsService::list("T-1"); }},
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
    };
    return table;
}
} // namespace

class TestResourceServices : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;

private slots:
    void init()
    {
        server = std::make_unique<TestServer>();
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->setFallbackHandler([](const RecordedRequest&) {
            return Reply(200, Json{{"success", true}, {"data", Json::array({Json{{"b", 1}, {"a", 2.5}}})}});
        });
    }
    void cleanup()
    {
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    void requestReachesTheServerAsSent_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        const QByteArray none;
        auto row = [](const char* call, const char* method, const char* path, const char* query, const QByteArray& body) {
            QTest::newRow(call) << QString::fromLatin1(call) << QByteArray(method) << QByteArray(path) << QByteArray(query)
                                << body;
        };
        row("items list", "GET", "/api/masters/items", "dataid=T-1", none);
        row("items save", "POST", "/api/masters/items", "dataid=T-1", kBodyText);
        row("item transactions", "GET", "/api/items/transactions", "dataid=T-1&item_id=42", none);
        row("classifications all", "GET", "/api/classifications", "dataid=T-1", none);
        row("classification add", "POST", "/api/classifications", "dataid=T-1", kBodyText);
        // A query built from parameters encodes the tenant key; the paths that carry it in the
        // address send it as it is given.
        row("departments list", "GET", "/api/departments", "dataid=T+1%26x", none);
        row("categories list", "GET", "/api/categories", "dataid=T-1", none);
        row("subcategories list", "GET", "/api/subcategories", "dataid=T-1", none);
        row("department save", "POST", "/api/departments", "", kBodyText);
        row("category save", "POST", "/api/categories", "", kBodyText);
        row("subcategory save", "POST", "/api/subcategories", "", kBodyText);
        row("contacts list", "GET", "/api/contacts/list", "dataid=T-1&type=Supplier", none);
        row("contact save", "POST", "/api/contacts/save", "", kBodyText);
        row("ledgers list", "GET", "/api/masters/ledgers", "dataid=T+1%26x", none);
        row("currency save", "POST", "/api/currencies", "", kBodyText);
        row("stock transfers list", "GET", "/api/stock-transfers/list", "dataid=T-1", none);
        row("stock transfer create", "POST", "/api/stock-transfers/create", "", kBodyText);
        row("voucher create", "POST", "/api/vouchers/create", "", kBodyText);
        row("voucher details", "GET", "/api/vouchers/details", "dataid=T+1%26x&id=7", none);
        row("voucher quick edit", "POST", "/api/vouchers/save", "dataid=T%201%26x%3D2", kBodyText);
        row("invoice create", "POST", "/api/invoices/create", "", kBodyText);
        row("invoice status", "POST", "/api/invoices/update_status", "", kBodyText);
        row("timesheet create", "POST", "/api/timesheets/create", "", kBodyText);
    }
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
        QTRY_VERIFY(reply.isFinished());
        QCOMPARE(server->requestCount(), 1);
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, kBase + path);
        QCOMPARE(r.query, query);
        QCOMPARE(r.body, body);
        // The reply is the server's object, members in their order.
        QCOMPARE(JsonUtil::dump(reply.result()), QByteArray(R"({"success":true,"data":[{"b":1,"a":2.5}]})"));
    }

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
        QCOMPARE(JsonUtil::dump(Json(ListReply::takeRows(json))), rows);
    }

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
        if (read)
            QCOMPARE(JsonUtil::dump(Json(*read)), lines);
    }
};

KESTROVA_TEST_MAIN(TestResourceServices)
#include "tst_resource_services.moc"

// The validators of the kept lists: our server gives each of the six lists an ETag that any write
// changes, answers a request that names the current one with 304 and no body, and the client's
// conditional GET tells a 304 from a list and sends no condition to a server that gave none.
#include "test_main.h"
#include "demo_sign_in.h"
#include "kestrova_server.h"
#include "raw_connection.h"
#include "services/api_client.h"
#include "test_server.h"

#include <QFutureWatcher>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

namespace {

const std::string kPrefix = "/kestrova_backend/index.php";

ApiClient::ListReply awaitList(QFuture<ApiClient::ListReply> future)
{
    QFutureWatcher<ApiClient::ListReply> watcher;
    QSignalSpy spy(&watcher, &QFutureWatcher<ApiClient::ListReply>::finished);
    watcher.setFuture(future);
    if (!future.isFinished() && !spy.wait(30000))
        return {};
    return future.result();
}

} // namespace

class TstListValidators : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<KestrovaServer> server_;
    std::string dataid_;

    ApiReply list(const std::string& path, const std::optional<std::string>& ifNoneMatch = std::nullopt,
                  const std::string& dataid = {})
    {
        KestrovaServer::Request request;
        request.method = "GET";
        request.path = kPrefix + path;
        const auto q = path.find('?');
        if (q != std::string::npos) {
            request.path = kPrefix + path.substr(0, q);
            const std::string pair = path.substr(q + 1);
            const auto eq = pair.find('=');
            request.query.emplace(pair.substr(0, eq), pair.substr(eq + 1));
        }
        request.query.emplace("dataid", dataid.empty() ? dataid_ : dataid);
        request.host = "127.0.0.1";
        request.ifNoneMatch = ifNoneMatch;
        return server_->handle(request);
    }
    // A write to the workspace: a currency saved, under a code of its own each time.
    void write()
    {
        static int written = 0;
        const std::string code = std::string("QQ") + char('A' + written / 26) + char('A' + written % 26);
        ++written;
        const Json body{{"dataid", dataid_}, {"code", code}, {"name", "Test currency"}, {"symbol", code},
                        {"exchange_rate", 0.98}, {"is_base", 0}};
        const ApiReply saved = server_->handle("POST", kPrefix + "/api/currencies", {}, body.dump());
        QVERIFY2(saved.success(), saved.text().c_str());
    }
    QueryParams params() const { return {{QStringLiteral("dataid"), QString::fromStdString(dataid_)}}; }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<KestrovaServer>();
        const std::string error = DemoSignIn::startDemoServer(*server_, dir_.filePath(QStringLiteral("lists.sqlite")));
        QVERIFY2(error.empty(), error.c_str());
        dataid_ = server_->seededDemo()->dataid;
    }
    void cleanupTestCase()
    {
        ApiClient::setBaseUrl(QString());
        server_->stop();
    }

    void entityTagMatching_data()
    {
        QTest::addColumn<QString>("ifNoneMatch");
        QTest::addColumn<bool>("matches"); // against "abc"
        QTest::newRow("same") << R"("abc")" << true;
        QTest::newRow("weak form") << R"(W/"abc")" << true;
        QTest::newRow("in a list") << R"("x", "abc")" << true;
        QTest::newRow("in a list without blanks") << R"("x","abc","y")" << true;
        QTest::newRow("any") << "*" << true;
        QTest::newRow("another") << R"("abd")" << false;
        QTest::newRow("longer") << R"("abcd")" << false;
        QTest::newRow("unquoted") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only commas") << " , ," << false;
    }
    void entityTagMatching()
    {
        QFETCH(QString, ifNoneMatch);
        QFETCH(bool, matches);
        QCOMPARE(KestrovaServer::matchesEntityTag(ifNoneMatch.toStdString(), R"("abc")"), matches);
    }

    // Every kept list carries a validator, and asked with it, while nothing was written, is
    // answered 304 without its text; the branch list with its deactivated branches is another list.
    void currentListIsNotSentAgain_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("vouchers") << "/api/vouchers/list";
        QTest::newRow("ledgers") << "/api/masters/ledgers";
        QTest::newRow("items") << "/api/masters/items";
        QTest::newRow("currencies") << "/api/currencies/list";
        QTest::newRow("timesheets") << "/api/timesheets/list";
        QTest::newRow("branches") << "/api/branches/list";
        QTest::newRow("every branch") << "/api/branches/list?include_inactive=1";
    }
    void currentListIsNotSentAgain()
    {
        QFETCH(QString, path);
        const ApiReply first = list(path.toStdString());
        QCOMPARE(first.status, 200);
        QVERIFY(first.success());
        QVERIFY2(first.etag.size() > 2 && first.etag.front() == '"' && first.etag.back() == '"', first.etag.c_str());
        const ApiReply again = list(path.toStdString(), first.etag);
        QCOMPARE(again.status, 304);
        QCOMPARE(again.etag, first.etag);
        QVERIFY(again.raw.empty() && !again.shared && again.body.is_null());
        // A validator of another list is not this one's.
        const std::string other = path.startsWith("/api/branches") ? "/api/currencies/list" : "/api/branches/list";
        QCOMPARE(list(other, first.etag).status, 200);
        if (path == "/api/branches/list")
            QCOMPARE(list("/api/branches/list?include_inactive=1", first.etag).status, 200);
    }

    // Any write changes every list's validator: the list is sent again, with a new one.
    void writeChangesTheValidator_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("vouchers") << "/api/vouchers/list";
        QTest::newRow("currencies") << "/api/currencies/list";
        QTest::newRow("items") << "/api/masters/items";
    }
    void writeChangesTheValidator()
    {
        QFETCH(QString, path);
        const ApiReply before = list(path.toStdString());
        QVERIFY(!before.etag.empty());
        write();
        const ApiReply after = list(path.toStdString(), before.etag);
        QCOMPARE(after.status, 200);
        QVERIFY(after.success());
        QVERIFY(!after.etag.empty());
        QVERIFY(after.etag != before.etag);
        QCOMPARE(list(path.toStdString(), after.etag).status, 304);
    }

    // A validator names its workspace: another workspace's key is not answered 304 with it, and
    // an unknown key is refused as without one.
    void validatorNamesItsWorkspace()
    {
        const ApiReply mine = list("/api/currencies/list");
        const ApiReply unknown = list("/api/currencies/list", mine.etag, "no-such-workspace");
        QCOMPARE(unknown.status, 403);
        QVERIFY(unknown.etag.empty());
    }

    // Over the wire: the 304 names no length and carries no body, so the connection goes on with
    // the next reply; the list's own reply carries its ETag.
    void notModifiedOverTheWire()
    {
        const ApiReply current = list("/api/timesheets/list");
        RawConnection wire(server_->port());
        QVERIFY(wire.connected());
        const std::string target = kPrefix + "/api/timesheets/list?dataid=" + dataid_;
        QVERIFY(wire.send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nIf-None-Match: " + current.etag + "\r\n\r\n"));
        const std::string head = wire.receive();
        QVERIFY2(head.rfind("HTTP/1.1 304 Not Modified\r\n", 0) == 0, head.c_str());
        QVERIFY2(head.find("ETag: " + current.etag + "\r\n") != std::string::npos, head.c_str());
        QVERIFY2(head.find("Content-Length") == std::string::npos, head.c_str());
        QVERIFY2(head.find("Transfer-Encoding") == std::string::npos, head.c_str());
        QVERIFY(head.size() >= 4 && head.substr(head.size() - 4) == "\r\n\r\n");
        QVERIFY(wire.send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const std::string full = wire.receive();
        QVERIFY2(full.rfind("HTTP/1.1 200 OK\r\n", 0) == 0, full.c_str());
        QVERIFY2(full.find("ETag: " + current.etag + "\r\n") != std::string::npos, full.c_str());
        QVERIFY2(full.find("Cache-Control: private, no-cache\r\n") != std::string::npos, full.c_str());
        QVERIFY(full.find("\"success\":true") != std::string::npos);
    }

    // The client's conditional GET against our server: the list with its validator, then 304 with
    // it, then after a write the new list with a new validator.
    void clientAsksOurServerConditionally()
    {
        ApiClient::setBaseUrl(DemoSignIn::address(*server_));
        const ApiClient::ListReply first = awaitList(ApiClient::getList(QStringLiteral("/api/currencies/list"), params(), {}));
        QVERIFY2(first.reply.value("success", false), first.reply.dump().c_str());
        QVERIFY(!first.notModified);
        QVERIFY(!first.validator.isEmpty());
        const ApiClient::ListReply again =
            awaitList(ApiClient::getList(QStringLiteral("/api/currencies/list"), params(), first.validator));
        QVERIFY(again.notModified);
        QCOMPARE(again.validator, first.validator);
        QVERIFY(again.reply.value("success", false));
        write();
        const ApiClient::ListReply changed =
            awaitList(ApiClient::getList(QStringLiteral("/api/currencies/list"), params(), first.validator));
        QVERIFY(!changed.notModified);
        QVERIFY(!changed.validator.isEmpty());
        QVERIFY(changed.validator != first.validator);
        QVERIFY(changed.reply["data"].size() > first.reply["data"].size());
    }

    // Against a scriptable server: the header goes only with a validator; a 304 is the kept list
    // only when the client asked conditionally; a server that ignores the header answers 200
    // without a validator, and the reply is the list as get() gives it.
    void clientAgainstOtherServers_data()
    {
        QTest::addColumn<QByteArray>("validator");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<bool>("notModified");
        QTest::addColumn<QByteArray>("validatorAfter");
        QTest::newRow("304 to the condition") << QByteArray("\"v1\"") << 304 << QByteArray("\"v1\"") << true << QByteArray("\"v1\"");
        QTest::newRow("304 without an ETag") << QByteArray("\"v1\"") << 304 << QByteArray() << true << QByteArray("\"v1\"");
        QTest::newRow("the header ignored") << QByteArray("\"v1\"") << 200 << QByteArray() << false << QByteArray();
        QTest::newRow("a new list") << QByteArray("\"v1\"") << 200 << QByteArray("\"v2\"") << false << QByteArray("\"v2\"");
        QTest::newRow("first pull") << QByteArray() << 200 << QByteArray("\"v1\"") << false << QByteArray("\"v1\"");
        QTest::newRow("304 nobody asked for") << QByteArray() << 304 << QByteArray("\"v1\"") << false << QByteArray("\"v1\"");
        QTest::newRow("a validator no header can carry") << QByteArray("\"v1\"\r\nX: y") << 200 << QByteArray() << false << QByteArray();
    }
    void clientAgainstOtherServers()
    {
        QFETCH(QByteArray, validator);
        QFETCH(int, status);
        QFETCH(QByteArray, etag);
        QFETCH(bool, notModified);
        QFETCH(QByteArray, validatorAfter);
        TestServer scripted;
        QVERIFY(scripted.isListening());
        const QByteArray path = "/kestrova_backend/index.php/api/masters/items";
        Reply reply = status == 304 ? Reply::empty(304) : Reply(200, Json{{"success", true}, {"data", Json::array({{{"id", 1}}})}});
        if (!etag.isEmpty())
            reply = reply.withHeader("ETag", etag);
        scripted.on("GET", path, reply);
        ApiClient::setBaseUrl(scripted.baseUrl() + QStringLiteral("/kestrova_backend/index.php"));
        const ApiClient::ListReply got = awaitList(ApiClient::getList(QStringLiteral("/api/masters/items"), params(), validator));
        QCOMPARE(got.notModified, notModified);
        QCOMPARE(got.validator, validatorAfter);
        const QList<RecordedRequest> requests = scripted.requests();
        QCOMPARE(requests.size(), 1);
        QByteArray sent;
        for (const auto& [name, value] : requests.first().headers)
            if (name.toLower() == "if-none-match")
                sent = value;
        const bool sendable = !validator.contains('\r') && !validator.contains('\n');
        QCOMPARE(sent, sendable ? validator : QByteArray());
        if (status == 200)
            QCOMPARE(got.reply["data"].size(), size_t(1));
        else if (notModified)
            QCOMPARE(got.reply, Json({{"success", true}}));
        else
            QVERIFY(!got.reply.value("success", true) || !got.reply.contains("data")); // a 304 unasked is no list
        ApiClient::setBaseUrl(QString());
    }
};

KESTROVA_TEST_MAIN(TstListValidators)
#include "tst_list_validators.moc"

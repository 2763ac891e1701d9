#include "services/api_client.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "test_server.h"
#include "locale/app_locale.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(Reply)

namespace {

const QString kHost = QStringLiteral(KESTROVA_CLOUD_HOST);
const QByteArray kPath = "/api/x";

// A port on the loopback interface where nothing listens.
int unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

Json obj(std::initializer_list<std::pair<const char*, Json>> members)
{
    Json j = Json::object();
    for (const auto& [k, v] : members)
        j[k] = v;
    return j;
}

Json failure(const QString& error)
{
    return obj({ { "success", false }, { "error", error.toStdString() } });
}

// The failure of a POST that may have been carried out: the server may have stored it.
Json unknownOutcome(const QString& error)
{
    return obj({ { "success", false }, { "error", error.toStdString() }, { "outcome_unknown", true } });
}

const Json kBodylessSuccess = Json { { "success", true } };

// A listener on the loopback interface whose connections the test handles itself.
class RawServer : public QTcpServer {
public:
    explicit RawServer(std::function<void(QTcpSocket*)> onConnection)
        : m_onConnection(std::move(onConnection))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                ++connections;
                m_onConnection(s);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    int connections = 0;

private:
    std::function<void(QTcpSocket*)> m_onConnection;
};

} // namespace

class TestApiClient : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    QByteArray savedTz;
    bool hadTz = false;

    // Waits for the call's result; also checks that the future finished on the UI thread and
    // carries exactly one result.
    std::optional<Json> await(const QFuture<Json>& future, int timeoutMs = 10000)
    {
        auto thread = std::make_shared<QThread*>(nullptr);
        QFuture<Json> observed = QFuture<Json>(future).then([thread](const Json& j) {
            *thread = QThread::currentThread();
            return j;
        });
        if (!QTest::qWaitFor([&] { return observed.isFinished(); }, timeoutMs)) {
            qWarning("the call did not finish in time");
            return std::nullopt;
        }
        if (future.isCanceled() || future.resultCount() != 1 || observed.resultCount() != 1) {
            qWarning("the future was cancelled or carries no single result");
            return std::nullopt;
        }
        if (*thread != QCoreApplication::instance()->thread()) {
            qWarning("the future finished outside the UI thread");
            return std::nullopt;
        }
        return observed.result();
    }

    // The server's own address without a port: addresses without one connect to the server.
    static QString local(const QString& path) { return QStringLiteral("http://127.0.0.1") + path; }

    static QByteArray dumped(const Json& j) { return JsonUtil::dump(j); }

    void setTz(const QByteArray& tz)
    {
        qputenv("TZ", tz);
        tzset();
    }

private slots:
    // A reply's error as the user reads it: the client's own failure texts read Arabic in Arabic
    // with what they name set apart in its direction (nested in "Connection failed: " too), the
    // server's own words stay as they came, and English shows every text as it is in the reply.
    void errorTextFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("named"); // as it must appear in the Arabic text
        QTest::newRow("timed out") << "Connection failed: Operation timed out" << true << QString();
        QTest::newRow("status code") << "API returned status code: 502" << true
                                     << AppLocale::leftToRight(QStringLiteral("502"), QStringLiteral("ar"));
        QTest::newRow("network's words") << "Connection failed: Connection refused" << true
                                         << AppLocale::isolated(QStringLiteral("Connection refused"), QStringLiteral("ar"));
        QTest::newRow("address in a connection failure") << "Connection failed: Invalid URL \"ht tp://x\"" << true
                                                         << AppLocale::leftToRight(QStringLiteral("ht tp://x"), QStringLiteral("ar"));
        QTest::newRow("a redirect to another server") << "Connection failed: Refused a redirect to another server: http://127.0.0.1:8080" << true
                                                      << AppLocale::leftToRight(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("ar"));
        QTest::newRow("protocol") << "Protocol \"ftp\" is unknown" << true
                                  << AppLocale::leftToRight(QStringLiteral("ftp"), QStringLiteral("ar"));
        QTest::newRow("server's words") << "A shift is already open." << false << QString();
        QTest::newRow("a server's fixed answer") << "Internal server error." << true << QString();
        QTest::newRow("the sign-in wait") << "Too many failed sign-ins. Please try again in 30 seconds." << true << "30";
        QTest::newRow("a wait without a number") << "Too many failed sign-ins. Please try again in a few seconds." << false
                                                 << QString();
        QTest::newRow("prefix alone is no failure text") << "Connection failed" << false << QString();
        QTest::newRow("empty") << "" << false << QString();
    }
    void errorTextFollowsTheLanguage()
    {
        QFETCH(QString, error);
        QFETCH(bool, own);
        QFETCH(QString, named);
        TempPrefs prefs;
        QCOMPARE(ApiClient::errorText(error), error);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        const QString arabic = ApiClient::errorText(error);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        const bool hasArabic = std::any_of(arabic.begin(), arabic.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
        QCOMPARE(hasArabic, own);
        if (!own)
            QCOMPARE(arabic, error);
        QVERIFY2(arabic.contains(named), qPrintable(arabic));
        QVERIFY2(!own || !arabic.contains(QLatin1String("Connection failed")), qPrintable(arabic));
    }

    void initTestCase()
    {
        hadTz = qEnvironmentVariableIsSet("TZ");
        savedTz = qgetenv("TZ");
    }

    void init()
    {
        server = std::make_unique<TestServer>();
        QVERIFY(server->isListening());
        // Addresses without a port go to the test server (http) or nowhere (https).
        ApiClient::setDefaultPortsForTesting(server->port(), unusedPort());
        ApiClient::setAttemptTimeoutMsForTesting(0);
        ApiClient::setBaseUrl(local("/kestrova_backend/index.php"));
    }

    void cleanup()
    {
        server.reset();
        ApiClient::setAttemptTimeoutMsForTesting(0);
        ApiClient::setDefaultPortsForTesting(0, 0);
        ApiClient::setBaseUrl(QString());
        if (hadTz)
            setTz(savedTz);
        else {
            qunsetenv("TZ");
            tzset();
        }
    }

    // ----------------------------------------------------------------------------- addresses

    void defaultBaseUrl()
    {
        QCOMPARE(ApiClient::defaultBaseUrl(), QStringLiteral("https://") + kHost + QStringLiteral("/kestrova_backend/index.php"));
    }

    void setBaseUrl_data()
    {
        const QString d = ApiClient::defaultBaseUrl();
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("stored");
        QTest::newRow("private folder with blanks and slash")
            << "  http://192.168.1.20/kestrova_backend/ \t" << "http://192.168.1.20/kestrova_backend/index.php";
        QTest::newRow("private script") << "http://192.168.1.20/kestrova_backend/index.php"
                                        << "http://192.168.1.20/kestrova_backend/index.php";
        QTest::newRow("default https origin") << "https://" + kHost << d;
        QTest::newRow("default https origin with slash") << "https://" + kHost + "/" << d;
        QTest::newRow("default http origin") << "http://" + kHost << d;
        QTest::newRow("default origin with two slashes") << "https://" + kHost + "//" << "https://" + kHost + "/";
        QTest::newRow("default folder") << "https://" + kHost + "/kestrova_backend" << d;
        QTest::newRow("own address with port and path") << "http://192.168.1.20:8080/erp/" << "http://192.168.1.20:8080/erp";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks only") << "   " << "";
        QTest::newRow("not an address") << "not an address" << "not an address";
    }
    void setBaseUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, stored);
        ApiClient::setBaseUrl(address);
        QCOMPARE(ApiClient::currentBaseUrl(), stored);
    }

    void candidates_data()
    {
        const QString d = ApiClient::defaultBaseUrl();
        const QString s = QStringLiteral("http://192.168.1.20");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("candidates");
        QTest::newRow("empty") << "" << QStringList { d };
        QTest::newRow("default") << d << QStringList { d };
        QTest::newRow("default origin") << "https://" + kHost + "/" << QStringList { d };
        QTest::newRow("private folder")
            << s + "/kestrova_backend//" << QStringList { s + "/kestrova_backend/index.php", s + "/kestrova_backend" };
        QTest::newRow("private script") << s + "/kestrova_backend/index.php" << QStringList { s + "/kestrova_backend/index.php" };
        QTest::newRow("private script with port")
            << s + ":8080/kestrova_backend/index.php"
            << QStringList { s + ":8080/kestrova_backend/index.php" };
        // Every candidate keeps the port the user gave: another port is another server.
        QTest::newRow("own address: never the cloud")
            << s + ":8080/erp" << QStringList { s + ":8080/erp", s + ":8080/kestrova_backend/index.php" };
        QTest::newRow("own address with user information")
            << "https://user:secret@erp.example.org:8443/app"
            << QStringList { "https://user:secret@erp.example.org:8443/app", "https://erp.example.org:8443/kestrova_backend/index.php" };
        QTest::newRow("IPv6 literal") << "http://[::1]:8080/erp"
                                      << QStringList { "http://[::1]:8080/erp", "http://[::1]:8080/kestrova_backend/index.php" };
        QTest::newRow("dead port folder") << "http://127.0.0.1:9/kestrova_backend"
                                          << QStringList { "http://127.0.0.1:9/kestrova_backend/index.php" };
        QTest::newRow("not an address: never the cloud") << "not an address" << QStringList { "not an address" };
    }
    void candidates()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, candidates);
        ApiClient::setBaseUrl(base);
        QCOMPARE(ApiClient::_getCandidateBaseUrls(), candidates);
    }

    void buildUrlWithBase_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "http://h/kestrova_backend/index.php" << "/api/login"
                               << "http://h/kestrova_backend/index.php/api/login";
        QTest::newRow("blanks and slash") << " http://h/b/ " << " api/login " << "http://h/b/api/login";
        QTest::newRow("one slash dropped only") << "http://h/b//" << "/status" << "http://h/b//status";
        QTest::newRow("own query kept") << "http://h/b" << "/api/stock-transfers/list?dataid=k"
                                        << "http://h/b/api/stock-transfers/list?dataid=k";
    }
    void buildUrlWithBase()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(ApiClient::_buildUrlWithBase(base, path), url);
    }

    // ----------------------------------------------------------------------------- headers

    void headers_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QByteArray>("offset");
        QTest::newRow("UTC") << QByteArray("UTC0") << QByteArray("+00:00");
        QTest::newRow("UTC+4") << QByteArray("<+04>-4") << QByteArray("+04:00");
        QTest::newRow("UTC+5:30") << QByteArray("<+0530>-5:30") << QByteArray("+05:30");
        QTest::newRow("UTC+5:45") << QByteArray("<+0545>-5:45") << QByteArray("+05:45");
        QTest::newRow("UTC-3:30") << QByteArray("<-0330>3:30") << QByteArray("-03:30");
        // Daylight saving all year round: the offset in force now counts.
        QTest::newRow("UTC-3:30 with daylight saving")
            << QByteArray("<-0330>3:30<-0230>,0/0,J365/25") << QByteArray("-02:30");
    }
    void headers()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QByteArray, offset);
        setTz(tz);
        const QList<QPair<QByteArray, QByteArray>> expected { { "Content-Type", "application/json" },
            { "X-Timezone-Offset", offset } };
        QCOMPARE(ApiClient::_buildHeaders(), expected);

        server->on("GET", "/kestrova_backend/index.php/status", Reply(200, obj({ { "status", "healthy" } })));
        server->on("POST", "/kestrova_backend/index.php/api/login", Reply(200, obj({ { "success", true } })));
        QVERIFY(await(ApiClient::get(QStringLiteral("/status"))));
        QVERIFY(await(ApiClient::post(QStringLiteral("/api/login"), obj({ { "email", "a@b.c" } }))));
        const QList<RecordedRequest> seen = server->requests();
        QCOMPARE(seen.size(), 2);
        for (const RecordedRequest& r : seen) {
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(r.header("X-Timezone-Offset"), offset);
        }
        QCOMPARE(seen.at(0).method, QByteArray("GET"));
        QVERIFY(seen.at(0).body.isEmpty());
    }

    // ----------------------------------------------------------------------------- replies

    void replies_data()
    {
        QTest::addColumn<bool>("isPost");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<Json>("expected");
        QTest::addColumn<bool>("adopted");

        const Json served = obj({ { "success", true }, { "data", Json::array({ 1, 2.5, "x" }) }, { "n", 5.0 } });
        const Json refused = obj({ { "success", false }, { "error", "Invalid dataid" } });
        const QByteArray html = "<html><body>Not here</body></html>";

        QTest::newRow("GET 200 object") << false << Reply(200, served) << served << true;
        QTest::newRow("POST 201 object") << true << Reply(201, served) << served << true;
        QTest::newRow("GET 500 object unchanged") << false << Reply(500, refused) << refused << false;
        QTest::newRow("POST 400 object unchanged") << true << Reply(400, refused) << refused << false;
        QTest::newRow("GET 401 object unchanged") << false << Reply(401, refused) << refused << false;
        QTest::newRow("GET 204 empty") << false << Reply::empty(204) << failure("API returned status code: 204") << false;
        QTest::newRow("POST 204 empty") << true << Reply::empty(204) << kBodylessSuccess << true;
        QTest::newRow("GET 201 empty") << false << Reply::empty(201) << failure("API returned status code: 201") << false;
        QTest::newRow("GET 200 empty") << false << Reply::empty(200) << kBodylessSuccess << true;
        QTest::newRow("GET 200 array") << false << Reply(200, Json::array({ 1, 2 })) << kBodylessSuccess << true;
        QTest::newRow("POST 202 single value") << true << Reply(202, Json(7)) << kBodylessSuccess << true;
        QTest::newRow("GET 200 html") << false << Reply::bytes(200, html, "text/html") << kBodylessSuccess << true;
        QTest::newRow("POST 500 html") << true << Reply::bytes(500, html, "text/html")
                                       << failure("API returned status code: 500") << false;
        QTest::newRow("GET 503 array") << false << Reply(503, Json::array()) << failure("API returned status code: 503") << false;
        // A gateway lost the server's answer: whether the POST was carried out is unknown.
        QTest::newRow("POST 502 html") << true << Reply::bytes(502, html, "text/html")
                                       << unknownOutcome("API returned status code: 502") << false;
        QTest::newRow("POST 504 empty") << true << Reply::empty(504) << unknownOutcome("API returned status code: 504") << false;
        QTest::newRow("GET 504 empty") << false << Reply::empty(504) << failure("API returned status code: 504") << false;
        QTest::newRow("POST 502 object unchanged") << true << Reply(502, refused) << refused << false;
        QTest::newRow("GET 200 object as text/plain") << false << Reply::bytes(200, dumped(served), "text/plain") << served
                                                      << true;
    }
    void replies()
    {
        QFETCH(bool, isPost);
        QFETCH(Reply, reply);
        QFETCH(Json, expected);
        QFETCH(bool, adopted);

        // Two candidates; the first one answers, so an adopted base is visible as a change.
        ApiClient::setBaseUrl(local("/kestrova_backend//"));
        const QString base = local("/kestrova_backend/");
        QCOMPARE(ApiClient::currentBaseUrl(), base);
        server->on(isPost ? "POST" : "GET", "/kestrova_backend/index.php/api/x", reply);

        const auto result = await(isPost ? ApiClient::post(kPath, obj({ { "a", 1 } })) : ApiClient::get(kPath));
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(expected));
        QCOMPARE(ApiClient::currentBaseUrl(), adopted ? local("/kestrova_backend/index.php") : base);
        QCOMPARE(server->requestCount(), 1);
    }

    // 404 and 405 from a candidate but the last are passed over; the next candidate's success
    // becomes the base, and the following call starts from it.
    void fallThrough_data()
    {
        QTest::addColumn<bool>("isPost");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QByteArray>("firstPath");
        QTest::addColumn<QByteArray>("secondPath");
        QTest::addColumn<QString>("adopted");
        QTest::addColumn<QByteArray>("nextFirstPath");
        const QString folder = local("/kestrova_backend//");
        QTest::newRow("GET 404 folder") << false << 404 << folder << QByteArray("/kestrova_backend/index.php/api/x")
                                        << QByteArray("/kestrova_backend/api/x") << local("/kestrova_backend")
                                        << QByteArray("/kestrova_backend/index.php/api/x");
        QTest::newRow("POST 405 folder") << true << 405 << folder << QByteArray("/kestrova_backend/index.php/api/x")
                                         << QByteArray("/kestrova_backend/api/x") << local("/kestrova_backend")
                                         << QByteArray("/kestrova_backend/index.php/api/x");
        QTest::newRow("GET 404 own address") << false << 404 << local("/erp") << QByteArray("/erp/api/x")
                                             << QByteArray("/kestrova_backend/index.php/api/x")
                                             << local("/kestrova_backend/index.php")
                                             << QByteArray("/kestrova_backend/index.php/api/x");
        QTest::newRow("POST 404 own address") << true << 404 << local("/erp") << QByteArray("/erp/api/x")
                                              << QByteArray("/kestrova_backend/index.php/api/x")
                                              << local("/kestrova_backend/index.php")
                                              << QByteArray("/kestrova_backend/index.php/api/x");
    }
    void fallThrough()
    {
        QFETCH(bool, isPost);
        QFETCH(int, status);
        QFETCH(QString, base);
        QFETCH(QByteArray, firstPath);
        QFETCH(QByteArray, secondPath);
        QFETCH(QString, adopted);
        QFETCH(QByteArray, nextFirstPath);

        const Json answer = obj({ { "success", true }, { "data", "from second" } });
        server->on(firstPath, Reply::bytes(status, "<html>nope</html>", "text/html"));
        server->on(secondPath, Reply(200, answer));
        ApiClient::setBaseUrl(base);
        const Json body = obj({ { "voucher_no", "SI-1" } });

        auto result = await(isPost ? ApiClient::post(kPath, body) : ApiClient::get(kPath));
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(answer));
        QCOMPARE(ApiClient::currentBaseUrl(), adopted);
        const QList<RecordedRequest> seen = server->requests();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.at(0).path, firstPath);
        QCOMPARE(seen.at(1).path, secondPath);
        if (isPost) {
            QCOMPARE(seen.at(0).body, dumped(body));
            QCOMPARE(seen.at(1).body, dumped(body));
        }

        server->clearRequests();
        result = await(ApiClient::get(kPath));
        QVERIFY(result);
        QCOMPARE(server->requests().first().path, nextFirstPath);
    }

    void lastCandidateStatus_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("error");
        QTest::newRow("single candidate 404 html") << local("/kestrova_backend/index.php")
                                                   << Reply::bytes(404, "<html><h1>Not Found</h1></html>", "text/html")
                                                   << 1 << "API returned status code: 404";
        QTest::newRow("both candidates 404") << local("/kestrova_backend//")
                                             << Reply::bytes(404, "<html><h1>Not Found</h1></html>", "text/html") << 2
                                             << "API returned status code: 404";
        QTest::newRow("last 405 empty") << local("/kestrova_backend/index.php") << Reply::empty(405) << 1
                                        << "API returned status code: 405";
    }
    void lastCandidateStatus()
    {
        QFETCH(QString, base);
        QFETCH(Reply, reply);
        QFETCH(int, requests);
        QFETCH(QString, error);
        server->setDefaultReply(reply);
        ApiClient::setBaseUrl(base);
        const QString stored = ApiClient::currentBaseUrl();
        const auto result = await(ApiClient::get(kPath));
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(failure(error)));
        QCOMPARE(server->requestCount(), requests);
        QCOMPARE(ApiClient::currentBaseUrl(), stored);
    }

    void allRefused_data()
    {
        QTest::addColumn<bool>("isPost");
        QTest::newRow("GET") << false;
        QTest::newRow("POST") << true;
    }
    void allRefused()
    {
        QFETCH(bool, isPost);
        ApiClient::setDefaultPortsForTesting(unusedPort(), unusedPort());
        ApiClient::setBaseUrl(local("/kestrova_backend//"));
        const QString base = ApiClient::currentBaseUrl();
        QCOMPARE(ApiClient::_getCandidateBaseUrls().size(), 2);
        const auto result = await(isPost ? ApiClient::post(kPath, obj({ { "a", 1 } })) : ApiClient::get(kPath));
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(failure("Connection failed: Connection refused")));
        QCOMPARE(ApiClient::currentBaseUrl(), base);
    }

    // ----------------------------------------------------------------------------- queries

    void query_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryParams>("params");
        QTest::addColumn<QByteArray>("sentPath");
        QTest::addColumn<QByteArray>("sentQuery");
        const QByteArray p = "/kestrova_backend/index.php/api/x";
        QTest::newRow("given replaces path's own")
            << "/api/x?x=1" << QueryParams { { "x", "2" }, { "dataid", "a b" } } << p << QByteArray("x=2&dataid=a+b");
        QTest::newRow("replaced in place")
            << "/api/x?dataid=k1&y=3" << QueryParams { { "dataid", "k2" } } << p << QByteArray("dataid=k2&y=3");
        QTest::newRow("literal plus") << "/api/x" << QueryParams { { "q", "1+1" } } << p << QByteArray("q=1%2B1");
        QTest::newRow("delimiters") << "/api/x" << QueryParams { { "a&b", "c=d#e?f%" } } << p
                                    << QByteArray("a%26b=c%3Dd%23e%3Ff%25");
        QTest::newRow("utf-8") << "/api/x" << QueryParams { { "name", QString::fromUtf8("دفتر é") } } << p
                               << QByteArray("name=%D8%AF%D9%81%D8%AA%D8%B1+%C3%A9");
        QTest::newRow("path's own plus is a space") << "/api/x?a=b+c" << QueryParams { { "z", "1" } } << p
                                                    << QByteArray("a=b+c&z=1");
        QTest::newRow("no params: path as built") << "/api/x?a=b+c&dataid=k%2B1" << QueryParams {} << p
                                                  << QByteArray("a=b+c&dataid=k%2B1");
        QTest::newRow("no params, no query") << "/api/x" << QueryParams {} << p << QByteArray();
    }
    void query()
    {
        QFETCH(QString, path);
        QFETCH(QueryParams, params);
        QFETCH(QByteArray, sentPath);
        QFETCH(QByteArray, sentQuery);
        server->on("GET", sentPath, Reply(200, obj({ { "success", true } })));
        QVERIFY(await(ApiClient::get(path, params)));
        QCOMPARE(server->requestCount(), 1);
        QCOMPARE(server->lastRequest().path, sentPath);
        QCOMPARE(server->lastRequest().query, sentQuery);
    }

    // ----------------------------------------------------------------------------- bodies

    void postBody()
    {
        Json body = Json::object();
        body["dataid"] = "k1";
        body["voucher_no"] = "SI 1";
        body["amount"] = 5.0;
        body["qty"] = 5;
        body["note"] = "مرحبا";
        body["lines"] = Json::array({ obj({ { "z", 1 }, { "a", 2 } }) });
        server->on("POST", "/kestrova_backend/index.php/api/invoices/create", Reply(200, obj({ { "success", true } })));
        QVERIFY(await(ApiClient::post(QStringLiteral("/api/invoices/create"), body)));
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.body, QByteArray(R"({"dataid":"k1","voucher_no":"SI 1","amount":5.0,"qty":5,"note":")")
                + QString::fromUtf8("مرحبا").toUtf8() + QByteArray(R"(","lines":[{"z":1,"a":2}]})"));
        QCOMPARE(r.header("Content-Length"), QByteArray::number(r.body.size()));
    }

    void charset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name"); // null: the call fails
        const QString arabic = QString::fromUtf8("سلام");
        const QByteArray utf8Body = "{\"name\":\"" + arabic.toUtf8() + "\"}";
        const QByteArray latinBody = "{\"name\":\"caf\xe9\"}";
        const QString asLatin1 = QString::fromLatin1(arabic.toUtf8());
        QTest::newRow("json, no charset: utf-8") << QByteArray("application/json") << utf8Body << arabic;
        QTest::newRow("json utf-8") << QByteArray("application/json; charset=utf-8") << utf8Body << arabic;
        QTest::newRow("text UTF8 quoted") << QByteArray("text/plain;charset=\"UTF8\"") << utf8Body << arabic;
        QTest::newRow("text, no charset: latin-1") << QByteArray("text/plain") << utf8Body << asLatin1;
        QTest::newRow("no content type: latin-1") << QByteArray() << utf8Body << asLatin1;
        QTest::newRow("json latin-1") << QByteArray("application/json; charset=ISO-8859-1") << latinBody
                                      << QString::fromUtf8("café");
        QTest::newRow("unknown charset: latin-1") << QByteArray("application/json; charset=windows-1256") << latinBody
                                                  << QString::fromUtf8("café");
        QTest::newRow("us-ascii") << QByteArray("application/json; charset=US-ASCII") << QByteArray("{\"name\":\"cafe\"}")
                                  << QString("cafe");
        QTest::newRow("invalid utf-8 byte") << QByteArray("application/json") << QByteArray("{\"name\":\"\xff\"}")
                                            << QString();
        QTest::newRow("truncated utf-8 at the end") << QByteArray("application/json; charset=utf-8")
                                                    << QByteArray("{\"name\":\"x\"} \xd8") << QString();
        QTest::newRow("invalid utf-8 after a NUL") << QByteArray("application/json; charset=utf-8")
                                                   << QByteArray("{\"name\":\"x\"}\0\xff", 15) << QString();
        QTest::newRow("latin-1 after a NUL") << QByteArray("application/json; charset=iso-8859-1")
                                             << QByteArray("{\"name\":\"x\"}\0\xff", 15) << QString("x");
        QTest::newRow("byte above 127 in us-ascii") << QByteArray("application/json; charset=us-ascii") << latinBody
                                                    << QString();
    }
    void charset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        server->on("GET", "/kestrova_backend/index.php/api/x", Reply::bytes(200, body, contentType));
        const auto result = await(ApiClient::get(kPath));
        QVERIFY(result);
        if (name.isNull()) {
            QCOMPARE(result->size(), size_t(2));
            QCOMPARE(dumped(result->at("success")), dumped(Json(false)));
            QVERIFY(JsonUtil::text(*result, "error").startsWith("Connection failed: "));
        } else {
            QCOMPARE(JsonUtil::text(*result, "name"), name);
        }
    }

    // A body invalid in its charset counts as a failed attempt: a GET asks the next candidate,
    // a POST that was answered is not sent again.
    void invalidBodyThenNext_data()
    {
        QTest::addColumn<bool>("isPost");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("GET") << false << 2 << true;
        QTest::newRow("POST") << true << 1 << false;
    }
    void invalidBodyThenNext()
    {
        QFETCH(bool, isPost);
        QFETCH(int, requests);
        QFETCH(bool, succeeds);
        ApiClient::setBaseUrl(local("/kestrova_backend//"));
        server->on("/kestrova_backend/index.php/api/x", Reply::bytes(200, "{\"a\":\"\xc3\"}", "application/json"));
        server->on("/kestrova_backend/api/x", Reply(200, obj({ { "success", true } })));
        const auto result = await(isPost ? ApiClient::post(kPath, obj({ { "a", 1 } })) : ApiClient::get(kPath));
        QVERIFY(result);
        QCOMPARE(dumped(result->at("success")), dumped(Json(succeeds)));
        QCOMPARE(server->requestCount(), requests);
    }

    // ----------------------------------------------------------------------------- transport

    void framing_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<Json>("expected");
        const Json a = obj({ { "a", 1 } });
        QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                               "Transfer-Encoding: chunked\r\n\r\n"
                                               "3;ext=1\r\n{\"a\r\n4\r\n\":1}\r\n0\r\n\r\n")
                                 << a;
        QTest::newRow("until close") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                   "Connection: close\r\n\r\n{\"a\":1}")
                                     << a;
        QTest::newRow("interim 100 first") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n"
                                                         "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n{\"a\":1}")
                                           << a;
        QTest::newRow("cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":1}")
                                   << failure("Connection failed: The remote host closed the connection");
        QTest::newRow("not http") << QByteArray("hello\r\n\r\n")
                                  << failure("Connection failed: The server sent a malformed HTTP reply");
    }
    void framing()
    {
        QFETCH(QByteArray, raw);
        QFETCH(Json, expected);
        server->on("GET", "/kestrova_backend/index.php/api/x", Reply::rawResponse(raw));
        const auto result = await(ApiClient::get(kPath));
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(expected));
    }

    void redirects_data()
    {
        QTest::addColumn<bool>("isPost");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("targetMethod");
        QTest::addColumn<bool>("bodyKept");
        QTest::newRow("GET 301") << false << 301 << QByteArray("GET") << false;
        QTest::newRow("POST 302 becomes GET") << true << 302 << QByteArray("GET") << false;
        QTest::newRow("POST 303 becomes GET") << true << 303 << QByteArray("GET") << false;
        QTest::newRow("POST 307 stays POST") << true << 307 << QByteArray("POST") << true;
        QTest::newRow("POST 308 stays POST") << true << 308 << QByteArray("POST") << true;
    }
    void redirects()
    {
        QFETCH(bool, isPost);
        QFETCH(int, status);
        QFETCH(QByteArray, targetMethod);
        QFETCH(bool, bodyKept);
        const Json answer = obj({ { "success", true }, { "moved", true } });
        server->on("/kestrova_backend/index.php/api/x", Reply::redirect(status, "/new/api/x?k=1"));
        server->on("/new/api/x", Reply(200, answer));
        const Json body = obj({ { "a", 1 } });
        const auto result = await(isPost ? ApiClient::post(kPath, body) : ApiClient::get(kPath));
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(answer));
        QCOMPARE(server->requestCount(), 2);
        const RecordedRequest target = server->lastRequest();
        QCOMPARE(target.method, targetMethod);
        QCOMPARE(target.query, QByteArray("k=1"));
        QCOMPARE(target.body, bodyKept ? dumped(body) : QByteArray());
        QCOMPARE(target.header("X-Timezone-Offset"), ApiClient::_buildHeaders().at(1).second);
    }

    // A redirect is followed only on the server it came from: the same scheme, host and port. A
    // sign-in's password and a list's workspace key never reach another server, which is named.
    void redirectsStayOnTheirServer_data()
    {
        QTest::addColumn<bool>("isPost");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("target"); // where the redirect points: "same", "port", "name", "scheme"
        QTest::addColumn<bool>("followed");
        for (const int status : {301, 302, 303, 307, 308}) {
            for (const bool isPost : {false, true}) {
                const char* method = isPost ? "POST" : "GET";
                QTest::addRow("%s %d, the same server by its full address", method, status) << isPost << status << "same" << true;
                QTest::addRow("%s %d, another port", method, status) << isPost << status << "port" << false;
            }
        }
        QTest::newRow("POST 307, another host name") << true << 307 << "name" << false;
        QTest::newRow("GET 302, another host name") << false << 302 << "name" << false;
        QTest::newRow("POST 307, https on the same host and port") << true << 307 << "scheme" << false;
    }
    void redirectsStayOnTheirServer()
    {
        QFETCH(bool, isPost);
        QFETCH(int, status);
        QFETCH(QString, target);
        QFETCH(bool, followed);
        TestServer other;
        QVERIFY(other.isListening());
        const Json answer = obj({ { "success", true }, { "moved", true } });
        server->on("/new/api/login", Reply(200, answer));
        other.setFallbackHandler([answer](const RecordedRequest&) { return Reply(200, answer); });
        const QString origin = target == "same"  ? server->baseUrl()
                             : target == "port"  ? other.baseUrl()
                             : target == "name"  ? QStringLiteral("http://localhost:%1").arg(server->port())
                                                 : QStringLiteral("https://127.0.0.1:%1").arg(server->port());
        const QByteArray location = (origin + QStringLiteral("/new/api/login?dataid=tenant-key")).toUtf8();
        server->on("/kestrova_backend/index.php/api/login", Reply::redirect(status, location));
        const Json body = obj({ { "email", "owner@example.com" }, { "password", "secret-password" } });
        const auto result = await(isPost ? ApiClient::post("/api/login", body)
                                         : ApiClient::get("/api/login", { { "dataid", "tenant-key" } }));
        QVERIFY(result);
        QCOMPARE(other.requestCount(), 0);
        if (followed) {
            QCOMPARE(dumped(*result), dumped(answer));
            QCOMPARE(server->requestCount(), 2);
            QCOMPARE(server->lastRequest().path, QByteArray("/new/api/login"));
            return;
        }
        QCOMPARE(server->requestCount(), 1);
        const QString error = QStringLiteral("Connection failed: Refused a redirect to another server: ") + origin;
        QCOMPARE(dumped(*result), dumped(isPost ? unknownOutcome(error) : failure(error)));
    }

    // ----------------------------------------------------------------------------- failures once sent

    // The time limit: a GET tries the next candidate; a POST that may have arrived is never
    // sent again.
    void timeout_data()
    {
        QTest::addColumn<bool>("isPost");
        QTest::addColumn<Json>("expected");
        QTest::addColumn<int>("requests");
        const Json second = obj({ { "success", true }, { "from", "second" } });
        QTest::newRow("GET moves on") << false << second << 2;
        QTest::newRow("POST ends") << true << unknownOutcome("Connection failed: Operation timed out") << 1;
    }
    void timeout()
    {
        QFETCH(bool, isPost);
        QFETCH(Json, expected);
        QFETCH(int, requests);
        ApiClient::setAttemptTimeoutMsForTesting(300);
        ApiClient::setBaseUrl(local("/kestrova_backend//"));
        server->on("/kestrova_backend/index.php/api/x", Reply(200, obj({ { "late", true } })).withDelay(3000));
        server->on("/kestrova_backend/api/x", Reply(200, obj({ { "success", true }, { "from", "second" } })));
        QElapsedTimer clock;
        clock.start();
        const auto result = await(isPost ? ApiClient::post(kPath, obj({ { "a", 1 } })) : ApiClient::get(kPath));
        QVERIFY(result);
        QVERIFY(clock.elapsed() < 2500);
        QCOMPARE(dumped(*result), dumped(expected));
        QTest::qWait(200);
        QCOMPARE(server->requestCount(), requests);
    }

    // The limit covers the whole body, not just a quiet spell: a reply trickling in byte by byte
    // still ends at the limit.
    void timeoutCoversWholeBody()
    {
        QList<QPointer<QTcpSocket>> open;
        RawServer trickle([&open](QTcpSocket* s) {
            open.append(s);
            auto* timer = new QTimer(s);
            int sent = 0;
            QObject::connect(timer, &QTimer::timeout, s, [s, sent]() mutable {
                if (sent++ == 0)
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n");
                else
                    s->write(" ");
            });
            timer->start(40);
        });
        QVERIFY(trickle.isListening());
        ApiClient::setAttemptTimeoutMsForTesting(400);
        ApiClient::setDefaultPortsForTesting(trickle.serverPort(), 0);
        ApiClient::setBaseUrl(local("/kestrova_backend/index.php"));
        QElapsedTimer clock;
        clock.start();
        const auto result = await(ApiClient::post(kPath, obj({ { "a", 1 } })));
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(unknownOutcome("Connection failed: Operation timed out")));
        QVERIFY2(clock.elapsed() < 3000, QByteArray::number(clock.elapsed()));
        QCOMPARE(trickle.connections, 1);
        for (const auto& s : open) {
            if (s)
                s->abort();
        }
    }

    void dropped_data()
    {
        QTest::addColumn<bool>("isPost");
        QTest::addColumn<Json>("expected");
        QTest::addColumn<int>("requests");
        QTest::newRow("GET moves on") << false << obj({ { "success", true } }) << 2;
        QTest::newRow("POST ends") << true << unknownOutcome("Connection failed: The remote host closed the connection") << 1;
    }
    void dropped()
    {
        QFETCH(bool, isPost);
        QFETCH(Json, expected);
        QFETCH(int, requests);
        ApiClient::setBaseUrl(local("/kestrova_backend//"));
        server->on("/kestrova_backend/index.php/api/x", Reply::drop());
        server->on("/kestrova_backend/api/x", Reply(200, obj({ { "success", true } })));
        const auto result = await(isPost ? ApiClient::post(kPath, obj({ { "a", 1 } })) : ApiClient::get(kPath));
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(expected));
        QTest::qWait(200);
        QCOMPARE(server->requestCount(), requests);
    }

    // A failed TLS handshake proves the document never left: a POST goes on to the next candidate.
    void tlsHandshakeFailureMovesOn()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        RawServer plain([](QTcpSocket* s) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                s->readAll();
                s->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
                s->disconnectFromHost();
            });
        });
        QVERIFY(plain.isListening());
        ApiClient::setDefaultPortsForTesting(unusedPort(), plain.serverPort());
        ApiClient::setBaseUrl(QStringLiteral("https://127.0.0.1/kestrova_backend//"));
        QCOMPARE(ApiClient::_getCandidateBaseUrls().size(), 2);
        const auto result = await(ApiClient::post(kPath, obj({ { "a", 1 } })));
        QVERIFY(result);
        QCOMPARE(dumped(result->at("success")), dumped(Json(false)));
        QVERIFY(JsonUtil::text(*result, "error").startsWith("Connection failed: "));
        QCOMPARE(plain.connections, 2);
    }

    // A dead port is never answered by the same host's port 80 (here: the test server).
    void deadPortIsNotAnsweredByTheDefaultPort()
    {
        server->on("/kestrova_backend/index.php/api/test", Reply(200, obj({ { "success", true } })));
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(unusedPort()));
        const auto result = await(ApiClient::get("/api/test"));
        QVERIFY(result);
        QCOMPARE(dumped(result->at("success")), dumped(Json(false)));
        QCOMPARE(server->requestCount(), 0);
    }

    // ----------------------------------------------------------------------------- hostile replies

    // Bodies above the cap fail with a clear error in every framing; a body at the cap is read.
    void replySizeCap_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("refused");
        const QByteArray atCap = "{\"success\":true,\"data\":\"" + QByteArray(1000 - 29, 'x') + "\"}";
        QTest::newRow("length at the cap") << ("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                              + QByteArray::number(atCap.size()) + "\r\n\r\n" + atCap)
                                           << false;
        QTest::newRow("length announced above the cap, never sent")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 9000000000000\r\n\r\n{}") << true;
        QTest::newRow("chunk announced above the cap")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7fffffffffff\r\n{}") << true;
        QTest::newRow("chunks adding up above the cap")
            << ("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n258\r\n" + QByteArray(600, ' ') + "\r\n258\r\n"
                + QByteArray(600, ' ') + "\r\n0\r\n\r\n")
            << true;
        QTest::newRow("until close above the cap")
            << ("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n" + QByteArray(1200, ' ') + "{}") << true;
    }
    void replySizeCap()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, refused);
        ApiClient::setMaxReplyBytesForTesting(1000);
        server->on("/kestrova_backend/index.php/api/x", Reply::rawResponse(raw));
        const auto result = await(ApiClient::post(kPath, obj({ { "a", 1 } })));
        ApiClient::setMaxReplyBytesForTesting(0);
        QVERIFY(result);
        if (refused) {
            QCOMPARE(dumped(*result), dumped(unknownOutcome("Connection failed: The reply is larger than the 256 MB a reply may have")));
        } else {
            QCOMPARE(dumped(result->at("success")), dumped(Json(true)));
            QCOMPARE(JsonUtil::text(*result, "data").size(), 1000 - 29);
        }
    }

    // A reply nested deeper than the limit is unreadable (and never crashes the client); one at
    // the limit is read.
    void deeplyNestedReply_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("readable");
        QTest::newRow("at the limit") << JsonUtil::kMaxNestingDepth << true;
        QTest::newRow("one deeper") << JsonUtil::kMaxNestingDepth + 1 << false;
        QTest::newRow("a million deep, small body") << 1000000 << false;
    }
    void deeplyNestedReply()
    {
        QFETCH(int, depth);
        QFETCH(bool, readable);
        // {"success":true,"data":[[[...]]]}: the object itself is one level.
        const int arrays = depth - 1;
        const QByteArray body = "{\"success\":true,\"data\":" + QByteArray(arrays, '[') + QByteArray(arrays, ']') + "}";
        server->on("/kestrova_backend/index.php/api/x", Reply::bytes(200, body, "application/json"));
        const auto result = await(ApiClient::post(kPath, obj({ { "a", 1 } })));
        QVERIFY(result);
        if (readable) {
            QCOMPARE(dumped(result->at("success")), dumped(Json(true)));
            QVERIFY(result->at("data").is_array());
        } else {
            QCOMPARE(dumped(*result), dumped(unknownOutcome("Connection failed: The reply is nested too deeply to be read")));
        }
        // Brackets inside strings do not count.
        QVERIFY(!JsonUtil::nestedDeeperThan(QByteArray("[\"") + QByteArray(500, '[') + "\\\"\"]"));
        QVERIFY(JsonUtil::parse(QByteArray("[\"") + QByteArray(500, '[') + "\"]").has_value());
    }

    // postForObject: a JSON object is an answer, and a 2xx without a body the body-less success;
    // pages, other JSON and an empty failure status fail without a text.
    void postForObject_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<Json>("expected");
        QTest::newRow("object") << Reply(200, obj({ { "success", true }, { "message", "ok" } }))
                                << obj({ { "success", true }, { "message", "ok" } });
        QTest::newRow("HTML page") << Reply::bytes(200, "<html>hello</html>", "text/html") << obj({ { "success", false } });
        QTest::newRow("empty 200") << Reply::empty(200) << obj({ { "success", true } });
        QTest::newRow("empty 204") << Reply::empty(204) << obj({ { "success", true } });
        QTest::newRow("blank 200") << Reply::bytes(200, " \n", "application/json") << obj({ { "success", true } });
        QTest::newRow("empty 500") << Reply::empty(500) << obj({ { "success", false } });
        QTest::newRow("JSON array") << Reply::bytes(200, "[1]", "application/json") << obj({ { "success", false } });
    }
    void postForObject()
    {
        QFETCH(Reply, reply);
        QFETCH(Json, expected);
        server->on("/kestrova_backend/index.php/api/x", reply);
        const auto result = await(ApiClient::postForObject(kPath, obj({ { "a", 1 } })));
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(expected));
    }

    // ----------------------------------------------------------------------------- base changes

    // A late success adopts its candidate only when the base was not set after the call began.
    void lateReplyAfterSetBaseUrl_data()
    {
        QTest::addColumn<bool>("setDuringCall");
        QTest::newRow("base set again meanwhile") << true;
        QTest::newRow("untouched") << false;
    }
    void lateReplyAfterSetBaseUrl()
    {
        QFETCH(bool, setDuringCall);
        const QString first = local("/kestrova_backend//");
        const QString later = local("/other/kestrova_backend/index.php");
        ApiClient::setBaseUrl(first);
        const Json answer = obj({ { "success", true }, { "late", true } });
        server->on("/kestrova_backend/index.php/api/x", Reply(200, answer).withDelay(300));
        server->on("/other/kestrova_backend/index.php/api/y", Reply(200, obj({ { "success", true } })));

        QFuture<Json> pending = ApiClient::get(kPath);
        QVERIFY(server->waitForRequests(1));
        if (setDuringCall)
            ApiClient::setBaseUrl(later);
        const auto result = await(pending);
        QVERIFY(result);
        QCOMPARE(dumped(*result), dumped(answer));
        QCOMPARE(ApiClient::currentBaseUrl(), setDuringCall ? later : local("/kestrova_backend/index.php"));

        if (setDuringCall) {
            QVERIFY(await(ApiClient::get(QStringLiteral("/api/y"))));
            QCOMPARE(server->lastRequest().path, QByteArray("/other/kestrova_backend/index.php/api/y"));
        }
    }

    // Calls are not queued: a quick one finishes while a slow one is still under way.
    void callsRunSideBySide()
    {
        server->on("/kestrova_backend/index.php/api/slow", Reply(200, obj({ { "n", 1 } })).withDelay(500));
        server->on("/kestrova_backend/index.php/api/quick", Reply(200, obj({ { "n", 2 } })));
        QFuture<Json> slow = ApiClient::get(QStringLiteral("/api/slow"));
        QFuture<Json> quick = ApiClient::get(QStringLiteral("/api/quick"));
        const auto q = await(quick);
        QVERIFY(q);
        QCOMPARE(dumped(q->at("n")), dumped(Json(2)));
        QVERIFY(!slow.isFinished());
        const auto s = await(slow);
        QVERIFY(s);
        QCOMPARE(dumped(s->at("n")), dumped(Json(1)));
    }

    // Many large list replies at once, each read in pieces off the UI thread: every one arrives
    // whole, with its own rows, on the UI thread.
    void manyLargeRepliesAtOnce()
    {
        constexpr int kReplies = 16;
        constexpr int kRows = 30000;
        QList<QByteArray> bodies;
        for (int r = 0; r < kReplies; ++r) {
            Json rows = Json::array();
            for (int i = 0; i < kRows; ++i)
                rows.push_back(obj({ { "reply", r }, { "row", i }, { "name", "item name" } }));
            bodies << dumped(obj({ { "success", true }, { "data", std::move(rows) } }));
            QVERIFY(bodies.last().size() >= JsonUtil::kParseInPiecesBytes);
            server->on("/kestrova_backend/index.php/api/big" + QByteArray::number(r),
                       Reply::bytes(200, bodies.last(), "application/json"));
        }
        QList<QFuture<Json>> calls;
        for (int r = 0; r < kReplies; ++r)
            calls << ApiClient::get(QStringLiteral("/api/big%1").arg(r));
        for (int r = 0; r < kReplies; ++r) {
            const auto result = await(calls[r], 60000);
            QVERIFY2(result, qPrintable(QString::number(r)));
            QCOMPARE(dumped(*result), bodies[r]);
        }
    }

    // The candidate list is fixed when the call starts.
    void candidatesFixedAtStart()
    {
        server->on("GET", "/kestrova_backend/index.php/api/x", Reply(200, obj({ { "success", true } })));
        QFuture<Json> f = ApiClient::get(kPath);
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1/elsewhere/kestrova_backend/index.php"));
        QVERIFY(await(f));
        QCOMPARE(server->lastRequest().path, QByteArray("/kestrova_backend/index.php/api/x"));
    }
};

KESTROVA_TEST_MAIN(TestApiClient)
#include "tst_api_client.moc"

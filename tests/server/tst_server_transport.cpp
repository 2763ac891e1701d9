// kestrova_server's HTTP transport against clients that try to hold it down: trickled heads and
// bodies, oversized heads, many connections from one address, bodies beyond their route's limit,
// and the memory that many maximal bodies at once can make it hold. Each over loopback against
// the server in-process.
#include "test_main.h"

#include "http_request_parser.h"
#include "http_transport.h"
#include "kestrova_server.h"
#include "raw_connection.h"

#include <httplib.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTROVA_SANITIZED 1
#endif

namespace {

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(std::string(key) + ":", 0) == 0) return std::atol(line.c_str() + std::strlen(key) + 1);
    return -1;
}

// Starts a new peak for VmHWM; false where the kernel does not offer it.
bool resetPeakMemory()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return bool(out);
}

const std::string kStatus = "GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n";

std::string post(const std::string& path, const std::string& body)
{
    return "POST /kestrova_backend" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
         + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string chunked(const std::string& path, const std::string& body, std::size_t piece)
{
    std::string out = "POST /kestrova_backend" + path
                    + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    char size[32];
    for (std::size_t at = 0; at < body.size(); at += piece) {
        const std::string part = body.substr(at, piece);
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        out += size + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

const std::string kLoginWrong = "{\"email\":\"nobody@example.test\",\"password\":\"wrong\"}";

// A JSON sign-in padded with blanks to exactly `bytes`.
std::string paddedLogin(std::size_t bytes)
{
    std::string body = kLoginWrong;
    body.append(bytes - body.size(), ' ');
    return body;
}

// A request that parses and is answered 200 whatever came before (sign-ins would be throttled).
const std::string kForgot = "{\"email\":\"nobody@example.test\"}";

// A body of `limit` bytes: a workspace key and a list of `element` repeated, padded with blanks.
std::string maximalBody(const std::string& dataid, const std::string& element, std::size_t limit)
{
    std::string body = "{\"dataid\":\"" + dataid + "\",\"details\":[";
    while (body.size() + element.size() + 3 <= limit) body += element;
    body += "0]}";
    body.append(limit - body.size(), ' ');
    return body;
}

} // namespace

class TstServerTransport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<KestrovaServer> server_;
    std::string dataid_;
    std::string largeDataid_;

    // A second server on the same database with short deadlines and a small per-address limit,
    // so that the limits show within seconds.
    std::unique_ptr<KestrovaServer> strictServer(std::chrono::milliseconds deadline = std::chrono::milliseconds(1500))
    {
        auto s = std::make_unique<KestrovaServer>();
        std::string error;
        if (!s->open(dir_.filePath("transport.sqlite").toStdString(), &error)) return nullptr;
        HttpTransport::Limits limits;
        limits.headDeadline = deadline;
        limits.keepAliveIdle = deadline >= std::chrono::seconds(10) ? deadline : std::chrono::milliseconds(1000);
        limits.transferGrace = deadline;
        limits.connectionsPerAddress = 8;
        s->setTransportLimits(limits);
        if (!s->start("127.0.0.1", 0, &error)) return nullptr;
        return s;
    }

    // A server on a workspace whose voucher list is some 17 MB (4,000 journals with long
    // narrations), with `limits`.
    std::unique_ptr<KestrovaServer> largeListServer(const HttpTransport::Limits& limits, std::string& dataid)
    {
        auto s = std::make_unique<KestrovaServer>();
        std::string error;
        const std::string path = dir_.filePath("replies.sqlite").toStdString();
        const bool fresh = !QFile::exists(QString::fromStdString(path));
        if (!s->open(path, &error)) return nullptr;
        if (fresh) {
            largeDataid_ = s->seededDemo()->dataid;
            std::vector<Json> bodies;
            for (int i = 0; i < 4000; ++i) {
                Json b = Json::object();
                b["voucher_no"] = "JV-L-" + std::to_string(i);
                b["voucher_date"] = "2026-03-10";
                b["voucher_type_id"] = 2;
                b["narration"] = std::string(3900, char('a' + i % 26));
                b["total_amount"] = 10.0;
                b["currency_code"] = "AED";
                b["branch_id"] = "BR-DXB";
                b["details"] = Json::array({Json::object({{"ledger_id", 15}, {"debit", 10.0}, {"credit", 0.0}}),
                                            Json::object({{"ledger_id", 11}, {"debit", 0.0}, {"credit", 10.0}})});
                bodies.push_back(std::move(b));
            }
            const ApiReply seeded = s->store().postDocuments(largeDataid_, ServerStore::DocumentEndpoint::VouchersCreate, bodies);
            if (!seeded.success()) {
                qWarning("seeding: %s", seeded.text().c_str());
                return nullptr;
            }
        }
        dataid = largeDataid_;
        s->setTransportLimits(limits);
        if (!s->start("127.0.0.1", 0, &error)) return nullptr;
        return s;
    }

    // A connection that sends `request` and reads nothing, with a receive buffer of 4 KB.
    static int unreadRequest(int port, const std::string& request)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
            || ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    int statusOf(const std::string& request)
    {
        RawConnection c(server_->port());
        if (!c.connected() || !c.send(request)) return -1;
        return RawConnection::status(c.receive());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<KestrovaServer>();
        std::string error;
        QVERIFY2(server_->open(dir_.filePath("transport.sqlite").toStdString(), &error), error.c_str());
        dataid_ = server_->seededDemo()->dataid;
        QVERIFY2(server_->start("127.0.0.1", 0, &error), error.c_str());
    }
    void cleanupTestCase() { server_->stop(); }

    // The query and the path are decoded as a browser or Qt encodes them.
    void decoding_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "dataid=D1" << "dataid" << "D1";
        QTest::newRow("escaped blank") << "voucher_no=A%20B" << "voucher_no" << "A B";
        QTest::newRow("plus as blank") << "voucher_no=A+B" << "voucher_no" << "A B";
        QTest::newRow("escaped plus") << "voucher_no=A%2BB" << "voucher_no" << "A+B";
        QTest::newRow("escaped key") << "voucher%5Fno=7" << "voucher_no" << "7";
        QTest::newRow("UTF-8") << "name=%D8%B9" << "name" << QString::fromUtf8("\xd8\xb9");
        QTest::newRow("bad escape kept") << "q=100%" << "q" << "100%";
        QTest::newRow("bad hex kept") << "q=%zz1" << "q" << "%zz1";
        QTest::newRow("no value") << "include_inactive" << "include_inactive" << "";
        QTest::newRow("second of several") << "a=1&&b=2" << "b" << "2";
    }
    void decoding()
    {
        QFETCH(QString, query);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const auto parsed = HttpRequestParser::parseQuery(query.toStdString());
        const auto it = parsed.find(key.toStdString());
        QVERIFY(it != parsed.end());
        QCOMPARE(QString::fromStdString(it->second), value);
    }

    // How a request is framed: lengths, chunks, pipelining, the HTTP version's default for
    // keeping the connection, and what is refused.
    void framing_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("keptOpen");
        const std::string& forgot = kForgot;
        QTest::newRow("GET") << QString::fromStdString(kStatus + "\r\n") << 200 << true;
        QTest::newRow("HEAD") << QString::fromStdString("HEAD /status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << 200 << true;
        QTest::newRow("HTTP/1.0 closes") << QString::fromStdString("GET /status HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n") << 200 << false;
        QTest::newRow("Connection: close") << QString::fromStdString(kStatus + "Connection: close\r\n\r\n") << 200 << false;
        QTest::newRow("bare line feeds") << QString::fromStdString("GET /status HTTP/1.1\nHost: 127.0.0.1\n\n") << 200 << true;
        QTest::newRow("Content-Length body") << QString::fromStdString(post("/api/password/forgot", forgot)) << 200 << true;
        QTest::newRow("chunked body") << QString::fromStdString(chunked("/api/password/forgot", forgot, 7)) << 200 << true;
        QTest::newRow("chunk extension and trailer")
            << QString::fromStdString("POST /kestrova_backend/api/password/forgot HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                      "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
                                      + [&] { char s[16]; std::snprintf(s, sizeof s, "%zx", forgot.size()); return std::string(s); }()
                                      + ";ext=1\r\n" + forgot + "\r\n0\r\nX-Trailer: 1\r\n\r\n")
            << 200 << true;
        QTest::newRow("text body refused unread")
            << QString::fromStdString("POST /kestrova_backend/api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                      "Content-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello")
            << 415 << false;
        QTest::newRow("unknown method") << QString::fromStdString("BREW /status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << 405 << false;
        QTest::newRow("HTTP/2 line") << QString::fromStdString("GET /status HTTP/2.0\r\nHost: 127.0.0.1\r\n\r\n") << 505 << false;
        QTest::newRow("not a request line") << QString::fromStdString("hello\r\n\r\n") << 400 << false;
        QTest::newRow("two lengths") << QString::fromStdString(kStatus + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab") << 400 << false;
        QTest::newRow("length and chunks")
            << QString::fromStdString(kStatus + "Content-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n") << 400 << false;
        QTest::newRow("other transfer coding") << QString::fromStdString(kStatus + "Transfer-Encoding: gzip\r\n\r\n") << 501 << false;
        // a HEAD refused for its framing is answered as a HEAD: without a body
        QTest::newRow("HEAD, other transfer coding")
            << QString::fromStdString("HEAD /status HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: gzip\r\n\r\n") << 501
            << false;
        QTest::newRow("HEAD, two lengths")
            << QString::fromStdString("HEAD /status HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n")
            << 400 << false;
        QTest::newRow("bad chunk size")
            << QString::fromStdString("POST /kestrova_backend/api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                      "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n")
            << 400 << false;
        QTest::newRow("folded header") << QString::fromStdString(kStatus + "X-A: 1\r\n continued\r\n\r\n") << 400 << false;
        QTest::newRow("two transfer codings")
            << QString::fromStdString(kStatus + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
            << 400 << false;
        QTest::newRow("NUL in a header value")
            << QString::fromStdString(kStatus + std::string("X-A: a\0b\r\n\r\n", 13)) << 400 << false;
        QTest::newRow("CR inside a header value") << QString::fromStdString(kStatus + "X-A: a\rb\r\n\r\n") << 400 << false;
        QTest::newRow("two Host headers") << QString::fromStdString(kStatus + "Host: example.test\r\n\r\n") << 400 << false;
        QTest::newRow("absolute form to this host")
            << QString::fromStdString("GET http://127.0.0.1/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << 200 << true;
        QTest::newRow("absolute form with a port and a query")
            << QString::fromStdString("GET HTTP://localhost:8080/kestrova_backend/api/test?x=1 HTTP/1.1\r\nHost: localhost\r\n\r\n")
            << 200 << true;
        QTest::newRow("absolute form without a path")
            << QString::fromStdString("GET http://127.0.0.1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << 404 << true;
        // the target's host stands for the Host header, which then cannot vouch for it
        QTest::newRow("absolute form to another host")
            << QString::fromStdString("GET http://example.test/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << 403 << true;
        QTest::newRow("absolute form with user information")
            << QString::fromStdString("GET http://a@127.0.0.1/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << 400 << false;
        QTest::newRow("blank lines before the request line")
            << QString::fromStdString("\r\n\n\r\n" + kStatus + "\r\n") << 200 << true;
    }
    void framing()
    {
        QFETCH(QString, request);
        QFETCH(int, status);
        QFETCH(bool, keptOpen);
        RawConnection c(server_->port());
        QVERIFY(c.connected());
        QVERIFY(c.send(request.toStdString()));
        const std::string reply = c.receive(request.startsWith("HEAD"));
        QCOMPARE(RawConnection::status(reply), status);
        QCOMPARE(reply.find("Connection: close") == std::string::npos, keptOpen);
        QVERIFY(reply.find("Content-Type: application/json; charset=utf-8\r\n") != std::string::npos);
        QVERIFY(reply.find("Cache-Control: no-store\r\n") != std::string::npos);
        if (request.startsWith("HEAD")) QVERIFY(RawConnection::body(reply).empty());
        // nothing follows a HEAD's reply but the end of the connection it closes
        if (request.startsWith("HEAD") && !keptOpen) QVERIFY(c.receive().empty());
        if (keptOpen) {
            // the same connection serves the next request
            QVERIFY(c.send(kStatus + "\r\n"));
            QCOMPARE(RawConnection::status(c.receive()), 200);
        } else {
            QVERIFY(c.closesSilently());
        }
    }

    // Blank lines before a request line are skipped, up to a head's worth; a flood of them is
    // refused instead of being worked through line by line.
    void blankLinesBeforeRequestLine_data()
    {
        QTest::addColumn<int>("blankLines");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("status");
        QTest::newRow("30,000 in one write") << 30000 << 1 << 200;
        QTest::newRow("30,000 in 300 writes") << 30000 << 300 << 200;
        QTest::newRow("4 million") << 4 * 1024 * 1024 << 1 << 400;
    }
    void blankLinesBeforeRequestLine()
    {
        QFETCH(int, blankLines);
        QFETCH(int, pieces);
        QFETCH(int, status);
        std::string blanks;
        for (int i = 0; i < blankLines; ++i) blanks += "\r\n";
        RawConnection c(server_->port());
        QVERIFY(c.connected());
        const std::size_t piece = blanks.size() / std::size_t(pieces);
        // a piece may end between a CR and its LF
        for (std::size_t at = 0; at < blanks.size(); at += piece + 1) QVERIFY(c.send(blanks.substr(at, piece + 1)));
        if (status == 200) QVERIFY(c.send(kStatus + "\r\n"));
        const std::string reply = c.receive();
        QCOMPARE(RawConnection::status(reply), status);
        if (status != 200) QVERIFY(reply.find("blank lines") != std::string::npos);
    }

    // Requests sent back to back in one write are each answered, in order.
    void pipelinedRequestsAnsweredInOrder()
    {
        RawConnection c(server_->port());
        QVERIFY(c.connected());
        QVERIFY(c.send(kStatus + "\r\n" + post("/api/password/forgot", kForgot) + chunked("/api/password/forgot", kForgot, 5)
                       + "GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        QCOMPARE(RawConnection::status(c.receive()), 200);
        QCOMPARE(RawConnection::status(c.receive()), 200);
        QCOMPARE(RawConnection::status(c.receive()), 200);
        QCOMPARE(RawConnection::status(c.receive()), 404);
    }

    // A head is at most 64 KB and 100 header lines; beyond either it is refused with 431.
    void headLimits_data()
    {
        QTest::addColumn<int>("headers");
        QTest::addColumn<int>("valueBytes");
        QTest::addColumn<int>("status");
        QTest::newRow("100 header lines") << 99 << 4 << 200; // and Host
        QTest::newRow("101 header lines") << 100 << 4 << 431;
        QTest::newRow("10,000 header lines") << 10000 << 1 << 431;
        QTest::newRow("one 60 KB header") << 1 << 60 * 1024 << 200;
        QTest::newRow("one 65 KB header") << 1 << 65 * 1024 << 431;
        QTest::newRow("ten 7 KB headers") << 10 << 7 * 1024 << 431;
    }
    void headLimits()
    {
        QFETCH(int, headers);
        QFETCH(int, valueBytes);
        QFETCH(int, status);
        std::string request = kStatus;
        for (int i = 0; i < headers; ++i)
            request += "X-" + std::to_string(i) + ": " + std::string(std::size_t(valueBytes), 'v') + "\r\n";
        RawConnection c(server_->port());
        QVERIFY(c.connected());
        c.send(request + "\r\n"); // a refused head may be cut off while it is sent
        const std::string reply = c.receive();
        QCOMPARE(RawConnection::status(reply), status);
        if (status == 431) QVERIFY2(reply.find("Connection: close") != std::string::npos, reply.c_str());
    }

    // A client that sends header lines without end is refused after the limit; the server does
    // not keep what it sent.
    void endlessHeadDoesNotGrowTheServer()
    {
        const long before = statusKb("VmRSS");
        RawConnection c(server_->port());
        QVERIFY(c.connected());
        QVERIFY(c.send(kStatus));
        std::string block;
        for (int i = 0; i < 16 * 1024; ++i) block += "a: b\r\n"; // 96 KB
        bool answered = false;
        // up to 72 MB, until the server answers
        for (int i = 0; i < 768 && !answered; ++i) {
            if (!c.send(block)) break;
            answered = c.answered(0);
        }
        const std::string reply = c.receive();
        QCOMPARE(RawConnection::status(reply), 431);
        const long grown = statusKb("VmRSS") - before;
        QVERIFY2(grown < 32 * 1024, std::to_string(grown).c_str());
        QCOMPARE(statusOf(kStatus + "\r\n"), 200);
    }

    // Each route has its own body limit, checked before the body is read.
    void bodyLimits_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("chunks");
        QTest::addColumn<bool>("tooLarge");
        const int kb = 1024;
        QTest::newRow("sign-in of 64 KB") << "/api/login" << 64 * kb << false << false;
        QTest::newRow("sign-in of 64 KB + 1") << "/api/login" << 64 * kb + 1 << false << true;
        QTest::newRow("chunked sign-in of 64 KB + 1") << "/api/login" << 64 * kb + 1 << true << true;
        QTest::newRow("registration of 64 KB + 1") << "/api/register" << 64 * kb + 1 << false << true;
        QTest::newRow("company setup of 64 KB + 1") << "/api/company/setup" << 64 * kb + 1 << false << true;
        QTest::newRow("status change of 64 KB + 1") << "/api/invoices/update_status" << 64 * kb + 1 << false << true;
        QTest::newRow("shift opening of 64 KB + 1") << "/api/shift-openings/save" << 64 * kb + 1 << false << true;
        QTest::newRow("voucher of 1 MB") << "/api/vouchers/create" << 1024 * kb << false << false;
        QTest::newRow("chunked invoice of 2 MB") << "/api/invoices/create" << 2048 * kb << true << false;
        QTest::newRow("voucher of 2 MB + 1") << "/api/vouchers/create" << 2048 * kb + 1 << false << true;
        QTest::newRow("chunked item of 2 MB + 1") << "/api/masters/items" << 2048 * kb + 1 << true << true;
        QTest::newRow("script address") << "/index.php/api/login" << 64 * kb + 1 << false << true;
    }
    void bodyLimits()
    {
        QFETCH(QString, path);
        QFETCH(int, bytes);
        QFETCH(bool, chunks);
        QFETCH(bool, tooLarge);
        const std::string body = paddedLogin(std::size_t(bytes));
        const std::string p = path.toStdString();
        const std::string request = chunks ? chunked(p, body, 60000) : post(p, body);
        RawConnection c(server_->port());
        QVERIFY(c.connected());
        c.send(request); // a refused body may be cut off while it is sent
        const std::string reply = c.receive();
        const int status = RawConnection::status(reply);
        QVERIFY2(status != 0, reply.c_str());
        QCOMPARE(status == 413, tooLarge);
        if (tooLarge) {
            const std::string limit = bytes > 1024 * 1024 ? "2 MB" : "64 KB";
            QVERIFY2(reply.find("The request body is larger than " + limit + ".") != std::string::npos, reply.c_str());
        }
    }

    // A large voucher, 500 lines with long narrations, is within its route's limit and posted.
    void largeVoucherPosted()
    {
        Json details = Json::array();
        for (int i = 0; i < 250; ++i) {
            for (const bool debit : {true, false}) {
                Json l = Json::object();
                l["ledger_id"] = debit ? 15 : 11;
                l["debit"] = debit ? 1.25 : 0.0;
                l["credit"] = debit ? 0.0 : 1.25;
                l["narration"] = std::string(1500, 'n');
                details.push_back(std::move(l));
            }
        }
        Json b = Json::object();
        b["dataid"] = dataid_;
        b["voucher_no"] = "JV-LARGE-1";
        b["voucher_date"] = "2026-03-10";
        b["voucher_type_id"] = 2;
        b["narration"] = "Many lines";
        b["total_amount"] = 312.5;
        b["currency_code"] = "AED";
        b["exchange_rate"] = 1.0;
        b["branch_id"] = "BR-DXB";
        b["details"] = std::move(details);
        const std::string body = b.dump();
        QVERIFY(body.size() > 700 * 1024);
        RawConnection c(server_->port(), 60);
        QVERIFY(c.connected());
        QVERIFY(c.send(post("/index.php/api/vouchers/create", body)));
        const std::string reply = c.receive();
        QVERIFY2(RawConnection::status(reply) == 200, reply.substr(0, 400).c_str());
    }

    // 300 clients trickling their heads (a byte a second, each resetting no deadline)
    // cost the server a connection each, not a worker: others are answered meanwhile.
    void tricklersLeaveOthersServed()
    {
        std::vector<std::unique_ptr<RawConnection>> slow;
        for (int i = 0; i < 300; ++i) {
            slow.push_back(std::make_unique<RawConnection>(server_->port()));
            QVERIFY(slow.back()->connected());
            QVERIFY(slow.back()->send("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
        }
        std::atomic<bool> stop{false};
        std::thread trickle([&] {
            while (!stop) {
                for (auto& c : slow) c->send("X");
                for (int i = 0; i < 10 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        int answered = 0;
        for (int i = 0; i < 5; ++i) {
            httplib::Client other("127.0.0.1", server_->port());
            other.set_connection_timeout(10, 0);
            other.set_read_timeout(10, 0);
            const auto res = other.Get("/status");
            if (res && res->status == 200) ++answered;
        }
        stop = true;
        trickle.join();
        QCOMPARE(answered, 5);
    }

    // A head or a body that trickles in is cut off at its deadline whatever arrives (a head
    // without a word, a body with 408); an idle kept-alive connection is let go without a word.
    void deadlines_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("trickle");
        QTest::addColumn<int>("status");
        QTest::newRow("trickled head") << QString::fromStdString(kStatus) << "X" << 0;
        QTest::newRow("trickled header lines") << QString::fromStdString(kStatus) << "A: b\r\n" << 0;
        QTest::newRow("trickled body")
            << QString::fromStdString("POST /kestrova_backend/api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                      "Content-Type: application/json\r\nContent-Length: 60000\r\n\r\n{")
            << " " << 408;
        QTest::newRow("trickled chunks")
            << QString::fromStdString("POST /kestrova_backend/api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                      "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n")
            << "1\r\n \r\n" << 408;
        QTest::newRow("idle after a reply") << QString::fromStdString(kStatus + "\r\n") << "" << 0;
    }
    void deadlines()
    {
        QFETCH(QString, start);
        QFETCH(QString, trickle);
        QFETCH(int, status);
        auto strict = strictServer();
        QVERIFY(strict);
        RawConnection c(strict->port(), 30);
        QVERIFY(c.connected());
        QVERIFY(c.send(start.toStdString()));
        if (trickle.isEmpty()) {
            QCOMPARE(RawConnection::status(c.receive()), 200);
            QVERIFY(c.closesSilently());
            return;
        }
        std::atomic<bool> stop{false};
        const std::string piece = trickle.toStdString();
        std::thread sender([&] {
            // a piece every 200 ms, well inside any time-out per read
            while (!stop && c.send(piece))
                for (int i = 0; i < 2 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
        const std::string reply = c.receive();
        stop = true;
        sender.join();
        QCOMPARE(RawConnection::status(reply), status);
        if (status == 0) QVERIFY(c.closedByPeer());
    }

    // One address keeps at most its limit of connections: a new one closes the one that has
    // waited longest for its head, so the newcomer is served.
    void perAddressLimit()
    {
        auto strict = strictServer(std::chrono::milliseconds(30000));
        QVERIFY(strict);
        std::vector<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < 8; ++i) {
            held.push_back(std::make_unique<RawConnection>(strict->port()));
            QVERIFY(held.back()->send("GET /status HTTP/1.1\r\n"));
        }
        QTRY_COMPARE(strict->openConnections(), std::size_t(8));
        // each newcomer stays open (kept alive), so every next one finds the address at its limit
        std::vector<std::unique_ptr<RawConnection>> fresh;
        for (int i = 0; i < 3; ++i) {
            fresh.push_back(std::make_unique<RawConnection>(strict->port()));
            QVERIFY(fresh.back()->connected());
            QVERIFY(fresh.back()->send(kStatus + "\r\n"));
            QCOMPARE(RawConnection::status(fresh.back()->receive()), 200);
            QVERIFY(strict->openConnections() <= 8);
            // the oldest held connection made way
            QVERIFY2(held[std::size_t(i)]->closesSilently(), std::to_string(i).c_str());
        }
        // the rest still stand and are served when they finish their heads
        QVERIFY(held[3]->send("Host: 127.0.0.1\r\n\r\n"));
        QCOMPARE(RawConnection::status(held[3]->receive()), 200);
    }

    // Connections that ask for the largest list and never read share one copy of it: what the
    // unsent replies hold, and what the server's memory grows by, is about one list, not one
    // per connection.
    void unreadListsHeldOnce()
    {
        std::string dataid;
        auto s = largeListServer(HttpTransport::Limits(), dataid);
        QVERIFY(s);
        httplib::Client client("127.0.0.1", s->port());
        const auto first = client.Get(("/kestrova_backend/api/vouchers/list?dataid=" + dataid).c_str());
        QVERIFY(first && first->status == 200);
        const std::size_t listBytes = first->body.size();
        QVERIFY2(listBytes > std::size_t(15) << 20, std::to_string(listBytes).c_str());
        const long before = statusKb("VmRSS");
        const std::string request =
            "GET /kestrova_backend/api/vouchers/list?dataid=" + dataid + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        std::vector<int> unread;
        // a write between keeps no list current: each asks for a list made anew, at once
        Json currency = Json::object({{"dataid", dataid}, {"code", "GBP"}, {"name", "Pound"}, {"symbol", "L"},
                                      {"exchange_rate", 4.6}});
        s->store().saveCurrency(currency, std::nullopt);
        for (int i = 0; i < 16; ++i) {
            unread.push_back(unreadRequest(s->port(), request));
            QVERIFY(unread.back() >= 0);
        }
        // every reply is out of the workers and waits for its reader
        QTRY_COMPARE_WITH_TIMEOUT(s->writingConnections(), std::size_t(16), 30000);
        const std::size_t held = s->unsentReplyBytes();
        const long grownKb = statusKb("VmRSS") - before;
        qInfo("16 unread lists of %zu bytes: %zu bytes held, resident memory %+ld MB", listBytes, held, grownKb / 1024);
        QVERIFY2(held >= listBytes && held < listBytes + 16 * 4096, std::to_string(held).c_str());
#ifndef KESTROVA_SANITIZED
        QVERIFY2(grownKb * 1024 < long(4 * listBytes), std::to_string(grownKb).c_str());
#endif
        for (int fd : unread) ::close(fd);
    }

    // Once unsent replies hold more than their budget, a connection that reads slower than the
    // floor is closed; a client that reads is served whole meanwhile.
    void slowReadersCutOffWhenRepliesPinTooMuch()
    {
        HttpTransport::Limits limits;
        limits.replyBytesBudget = std::size_t(1) << 20;
        limits.tightGrace = std::chrono::milliseconds(500);
        std::string dataid;
        auto s = largeListServer(limits, dataid);
        QVERIFY(s);
        const std::string request =
            "GET /kestrova_backend/api/vouchers/list?dataid=" + dataid + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        std::vector<int> unread;
        for (int i = 0; i < 4; ++i) {
            unread.push_back(unreadRequest(s->port(), request));
            QVERIFY(unread.back() >= 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(s->unsentReplyBytes() > limits.replyBytesBudget, 30000);
        // the list is read whole by a client that reads
        httplib::Client client("127.0.0.1", s->port());
        const auto read = client.Get(("/kestrova_backend/api/vouchers/list?dataid=" + dataid).c_str());
        QVERIFY(read && read->status == 200);
        QVERIFY(Json::parse(read->body, nullptr, false).is_object());
        // the ones that never read are cut off, long before their reply's own deadline
        QTRY_COMPARE_WITH_TIMEOUT(s->openConnections(), std::size_t(0), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(s->unsentReplyBytes(), std::size_t(0), 5000);
        for (int fd : unread) {
            // what came before the close, then the end
            char buffer[65536];
            std::size_t got = 0;
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) got += std::size_t(n);
            QVERIFY(got < read->body.size());
            ::close(fd);
        }
    }

    // 64 maximal bodies at once keep the server's resident memory under 1 GB, whatever their
    // shape: the bodies in flight are bounded and so are the large ones parsed at a time.
    void memoryForMaximalBodies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("element");
        QTest::newRow("voucher of empty arrays") << "/api/vouchers/create" << "[],";
        QTest::newRow("invoice of empty objects") << "/api/invoices/create" << "{},";
        QTest::newRow("sign-in of small numbers") << "/api/login" << "0,";
    }
    void memoryForMaximalBodies()
    {
#ifdef KESTROVA_SANITIZED
        QSKIP("a sanitizer's own allocations make resident memory meaningless here");
#endif
        QFETCH(QString, path);
        QFETCH(QString, element);
        const std::size_t limit = KestrovaServer::bodyLimit("/kestrova_backend" + path.toStdString());
        const std::string body = maximalBody(dataid_, element.toStdString(), limit);
        QCOMPARE(body.size(), limit);
        const std::string request = post(path.toStdString(), body);
        if (!resetPeakMemory()) QSKIP("this kernel cannot reset the peak of resident memory");
        std::atomic<int> answered{0};
        std::vector<std::thread> senders;
        for (int i = 0; i < 64; ++i)
            senders.emplace_back([&] {
                // The bodies are parsed a few at a time: on a loaded machine the last ones wait
                // minutes for their turn, which is what the bound on memory costs.
                RawConnection c(server_->port(), 300);
                if (c.connected() && c.send(request) && RawConnection::status(c.receive()) != 0) ++answered;
            });
        for (auto& t : senders) t.join();
        QCOMPARE(answered.load(), 64);
        const long peakKb = statusKb("VmHWM");
        qInfo("peak resident memory with 64 bodies of %zu bytes: %ld MB", limit, peakKb / 1024);
        QVERIFY2(peakKb < 1024 * 1024, std::to_string(peakKb).c_str());
    }
};

KESTROVA_TEST_MAIN(TstServerTransport)
#include "tst_server_transport.moc"

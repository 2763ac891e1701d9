// Replies sent while they are still being written: the transport's chunked stream (an HTTP/1.1
// request gets the head and the first part before the handler has written the rest; HTTP/1.0 and
// HEAD get a length), a body shared with whoever keeps it, a stream whose handler fails half-way
// (cut short, never ended as if whole), and the items list over the wire, streamed when it is
// made and sent whole when it was kept, always the text the store would answer in-process.
#include "test_main.h"

#include "demo_sign_in.h"
#include "http_transport.h"
#include "kestrova_server.h"
#include "services/api_client.h"

#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {

// A reply read off a plain connection, its body decoded from whichever framing it came in.
struct WireReply {
    int status = 0;
    std::string head;
    std::string body;
    bool chunked = false;
    bool whole = false; // its framing ended (the last chunk, or the announced length)
};

// One loopback connection that sends requests and reads replies, chunked or not, slowly on request.
class Wire {
public:
    explicit Wire(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval tv{20, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Wire() { ::close(fd_); }
    bool connected() const { return connected_; }
    bool send(const std::string& data)
    {
        for (std::size_t at = 0; at < data.size();) {
            const ssize_t n = ::send(fd_, data.data() + at, data.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += std::size_t(n);
        }
        return true;
    }
    // The next reply; `headOnly` for the answer to a HEAD request.
    WireReply receive(bool headOnly = false)
    {
        WireReply r;
        std::size_t end;
        while ((end = in_.find("\r\n\r\n")) == std::string::npos)
            if (!fill()) return r;
        r.head = in_.substr(0, end + 4);
        in_.erase(0, end + 4);
        if (r.head.rfind("HTTP/1.1 ", 0) == 0) r.status = std::atoi(r.head.c_str() + 9);
        r.chunked = r.head.find("Transfer-Encoding: chunked\r\n") != std::string::npos;
        if (headOnly) {
            r.whole = true;
            return r;
        }
        if (!r.chunked) {
            const auto cl = r.head.find("Content-Length: ");
            if (cl == std::string::npos) return r;
            const std::size_t length = std::stoul(r.head.substr(cl + 16));
            while (in_.size() < length)
                if (!fill()) return r;
            r.body = in_.substr(0, length);
            in_.erase(0, length);
            r.whole = true;
            return r;
        }
        for (;;) {
            std::size_t nl;
            while ((nl = in_.find("\r\n")) == std::string::npos)
                if (!fill()) return r;
            const std::size_t size = std::stoul(in_.substr(0, nl), nullptr, 16);
            while (in_.size() < nl + 2 + size + 2)
                if (!fill()) return r;
            if (in_.compare(nl + 2 + size, 2, "\r\n") != 0) return r;
            r.body += in_.substr(nl + 2, size);
            in_.erase(0, nl + 2 + size + 2);
            if (size == 0) {
                r.whole = true;
                return r;
            }
        }
    }
    // Reads no more than `bytes` at a time, pausing between reads.
    void readSlowly(std::size_t bytes) { slow_ = bytes; }

private:
    bool fill()
    {
        char buf[16384];
        const std::size_t want = slow_ ? std::min(slow_, sizeof buf) : sizeof buf;
        if (slow_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const ssize_t n = ::recv(fd_, buf, want, 0);
        if (n <= 0) return false;
        in_.append(buf, std::size_t(n));
        return true;
    }
    int fd_ = -1;
    bool connected_ = false;
    std::size_t slow_ = 0;
    std::string in_;
};

// A body of `bytes` whose every position tells where it is, so a piece out of place shows.
std::string patterned(std::size_t bytes)
{
    std::string s;
    s.reserve(bytes + 16);
    while (s.size() < bytes) s += std::to_string(s.size()) + ',';
    s.resize(bytes);
    return s;
}

std::size_t queryNumber(const HttpTransport::Request& r, const char* key)
{
    const auto it = r.query.find(key);
    return it == r.query.end() ? 0 : std::size_t(std::stoull(it->second));
}

} // namespace

class TstServerReplyStream : public QObject {
    Q_OBJECT

    std::unique_ptr<HttpTransport> transport_;
    std::shared_ptr<const std::string> shared_ = std::make_shared<const std::string>(patterned(3 << 20));

    QTemporaryDir dir_;
    std::unique_ptr<KestrovaServer> server_;
    std::string dataid_;
    std::int64_t firstSeeded_ = 0;
    std::size_t listed_ = 0; // the demo's items and those seeded

    // GET /stream?bytes=N&step=S[&fail=1]: a body of N bytes handed to the stream every S bytes
    // (when the request allows one); with fail, the handler throws once it has begun. GET /shared:
    // the shared body.
    HttpTransport::Response streamed(HttpTransport::Request& r)
    {
        HttpTransport::Response res;
        res.headers = {{"Content-Type", "text/plain"}};
        if (r.path == "/shared") {
            res.sharedBody = shared_;
            return res;
        }
        const std::string whole = patterned(queryNumber(r, "bytes"));
        const std::size_t step = std::max<std::size_t>(1, queryNumber(r, "step"));
        std::string body;
        for (std::size_t at = 0; at < whole.size(); at += step) {
            body.append(whole, at, step);
            if (r.stream && body.size() < whole.size()) {
                if (!r.stream->begun()) r.stream->begin(200, res.headers);
                r.stream->send(body);
                if (queryNumber(r, "fail")) throw std::runtime_error("the list could not be read to its end");
            }
        }
        res.body = std::move(body);
        return res;
    }

    std::string itemBody(int n)
    {
        Json b = Json::object();
        b["dataid"] = dataid_;
        b["is_edit"] = false;
        b["item_code"] = "STREAM-" + std::to_string(n);
        b["item_name"] = "Streamed item " + std::to_string(n) + " with a name long enough to fill the list";
        b["barcode"] = "8800" + std::to_string(100000 + n);
        b["category"] = "Beverages";
        b["unit"] = "Pcs";
        b["purchase_price"] = 2.5;
        b["selling_price"] = 3.75;
        b["tax_rate"] = 5.0;
        b["stock_qty"] = double(n % 40);
        b["alternate_units"] = Json::array();
        return b.dump();
    }
    std::string itemsRequest(const char* version = "HTTP/1.1", const char* method = "GET")
    {
        return std::string(method) + " /kestrova_backend/index.php/api/masters/items?dataid=" + dataid_ + " " + version
             + "\r\nHost: 127.0.0.1\r\n\r\n";
    }
    std::string itemsInProcess()
    {
        return server_->handle("GET", "/kestrova_backend/index.php/api/masters/items", {{"dataid", dataid_}}, {}).text();
    }

private slots:
    void initTestCase()
    {
        HttpTransport::Handlers handlers;
        handlers.handle = [this](HttpTransport::Request& r) { return streamed(r); };
        handlers.refusal = [](int status, const std::string& message) {
            return HttpTransport::Response{status, message, {}, true};
        };
        transport_ = std::make_unique<HttpTransport>(std::move(handlers));
        std::string error;
        QVERIFY2(transport_->start("127.0.0.1", 0, &error), error.c_str());

        QVERIFY(dir_.isValid());
        server_ = std::make_unique<KestrovaServer>();
        QVERIFY2(server_->open(dir_.filePath("stream.sqlite").toStdString(), &error), error.c_str());
        dataid_ = server_->seededDemo()->dataid;
        // Enough items for a list of several of the store's progress steps.
        for (int n = 0; n < 600; ++n) {
            const ApiReply saved = server_->handle("POST", "/kestrova_backend/index.php/api/masters/items", {}, itemBody(n));
            QVERIFY2(saved.success(), saved.text().c_str());
            if (n == 0) firstSeeded_ = saved.body["id"].get<std::int64_t>();
        }
        listed_ = Json::parse(itemsInProcess())["data"].size();
        QVERIFY(listed_ >= 600);
        QVERIFY2(server_->start("127.0.0.1", 0, &error), error.c_str());
    }
    void cleanupTestCase()
    {
        ApiClient::setBaseUrl(QString());
        server_->stop();
        transport_->stop();
    }

    // Whatever the framing, the body arrives whole and in order; only an HTTP/1.1 GET whose
    // handler streams is sent in chunks.
    void bodyArrivesWholeInItsFraming_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<int>("slowRead"); // bytes per read, 0 for as fast as it comes
        QTest::newRow("streamed") << "GET /stream?bytes=1000000&step=65536 HTTP/1.1" << 1000000 << true << 0;
        QTest::newRow("streamed in many small steps") << "GET /stream?bytes=200000&step=100 HTTP/1.1" << 200000 << true << 0;
        QTest::newRow("streamed to a slow reader") << "GET /stream?bytes=4000000&step=65536 HTTP/1.1" << 4000000 << true << 16384;
        QTest::newRow("one step, never streamed") << "GET /stream?bytes=5000&step=65536 HTTP/1.1" << 5000 << false << 0;
        QTest::newRow("empty") << "GET /stream?bytes=0&step=10 HTTP/1.1" << 0 << false << 0;
        QTest::newRow("HTTP/1.0 gets a length") << "GET /stream?bytes=1000000&step=65536 HTTP/1.0" << 1000000 << false << 0;
        QTest::newRow("shared body") << "GET /shared HTTP/1.1" << (3 << 20) << false << 0;
        QTest::newRow("shared body to a slow reader") << "GET /shared HTTP/1.1" << (3 << 20) << false << 16384;
    }
    void bodyArrivesWholeInItsFraming()
    {
        QFETCH(QString, request);
        QFETCH(int, bytes);
        QFETCH(bool, chunked);
        QFETCH(int, slowRead);
        Wire wire(transport_->port());
        QVERIFY(wire.connected());
        wire.readSlowly(std::size_t(slowRead));
        QVERIFY(wire.send(request.toStdString() + "\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
        const WireReply r = wire.receive();
        QCOMPARE(r.status, 200);
        QVERIFY2(r.whole, r.head.c_str());
        QCOMPARE(r.chunked, chunked);
        QCOMPARE(r.body.size(), std::size_t(bytes));
        QVERIFY(r.body == patterned(std::size_t(bytes)));
        QVERIFY(*shared_ == patterned(3 << 20)); // sending never changes what is shared
    }

    // A HEAD request is told the length of the body it would get, and gets no body.
    void headIsToldTheLength()
    {
        Wire wire(transport_->port());
        QVERIFY(wire.connected());
        QVERIFY(wire.send("HEAD /stream?bytes=300000&step=1000 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                          "GET /stream?bytes=10&step=10 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const WireReply head = wire.receive(true);
        QCOMPARE(head.status, 200);
        QVERIFY2(head.head.find("Content-Length: 300000\r\n") != std::string::npos, head.head.c_str());
        QVERIFY(!head.chunked);
        // The next reply on the connection comes straight after the head.
        const WireReply next = wire.receive();
        QCOMPARE(next.status, 200);
        QVERIFY(next.body == patterned(10));
    }

    // Streamed replies keep the connection: the next request on it is answered after the last
    // chunk, in order.
    void connectionGoesOnAfterAStream()
    {
        Wire wire(transport_->port());
        QVERIFY(wire.connected());
        const std::string get = "GET /stream?bytes=300000&step=4096 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        QVERIFY(wire.send(get + get));
        for (int n = 0; n < 2; ++n) {
            const WireReply r = wire.receive();
            QVERIFY(r.whole);
            QVERIFY(r.chunked);
            QVERIFY(r.body == patterned(300000));
        }
        QVERIFY(wire.send("GET /shared HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        QVERIFY(wire.receive().body == *shared_);
    }

    // A handler that fails after its head went out cannot turn into an error reply: the
    // connection is cut before the last chunk, so the client never takes the part for the whole.
    void failureAfterTheHeadCutsTheReplyShort()
    {
        Wire wire(transport_->port());
        QVERIFY(wire.connected());
        QVERIFY(wire.send("GET /stream?bytes=500000&step=65536&fail=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const WireReply r = wire.receive();
        QCOMPARE(r.status, 200);
        QVERIFY(r.chunked);
        QVERIFY(!r.whole);
        QVERIFY(r.body.size() < 500000);
        QVERIFY(patterned(500000).compare(0, r.body.size(), r.body) == 0);
    }

    // The items list over the wire is the store's text: streamed when it is made (the first
    // pull, and the first after a write), sent whole when the kept list serves, by length to
    // HTTP/1.0, and to HEAD as a length alone.
    void itemsListOverTheWire_data()
    {
        QTest::addColumn<QString>("before"); // what happens before the pull
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("chunked");
        QTest::newRow("made afresh") << "write" << "HTTP/1.1" << true;
        QTest::newRow("kept") << "pull" << "HTTP/1.1" << false;
        QTest::newRow("made afresh for HTTP/1.0") << "write" << "HTTP/1.0" << false;
        QTest::newRow("made afresh after a kept one") << "pull write" << "HTTP/1.1" << true;
    }
    void itemsListOverTheWire()
    {
        QFETCH(QString, before);
        QFETCH(QString, version);
        QFETCH(bool, chunked);
        static int written = 0;
        for (const QString& step : before.split(' ')) {
            if (step == "write") {
                Json body = Json::parse(itemBody(0));
                body["is_edit"] = true;
                body["id"] = firstSeeded_;
                body["item_name"] = "Renamed " + std::to_string(++written);
                QVERIFY(server_->handle("POST", "/kestrova_backend/index.php/api/masters/items", {}, body.dump()).success());
            } else {
                Wire warm(server_->port());
                QVERIFY(warm.send(itemsRequest()));
                QVERIFY(warm.receive().whole);
            }
        }
        Wire wire(server_->port());
        QVERIFY(wire.connected());
        QVERIFY(wire.send(itemsRequest(version.toLatin1().constData())));
        const WireReply r = wire.receive();
        QCOMPARE(r.status, 200);
        QVERIFY(r.whole);
        QCOMPARE(r.chunked, chunked);
        QVERIFY2(r.head.find("Content-Type: application/json; charset=utf-8\r\n") != std::string::npos, r.head.c_str());
        QVERIFY(r.body.size() > 4 * 64 * 1024);
        QVERIFY(r.body == itemsInProcess());
        const Json list = Json::parse(r.body, nullptr, false);
        QVERIFY(list.is_object());
        QCOMPARE(list["data"].size(), listed_);
        // HEAD is told the length of the same text.
        Wire head(server_->port());
        QVERIFY(head.send(itemsRequest("HTTP/1.1", "HEAD")));
        const WireReply h = head.receive(true);
        QVERIFY2(h.head.find("Content-Length: " + std::to_string(r.body.size()) + "\r\n") != std::string::npos,
                 h.head.c_str());
    }

    // The till's own client reads a streamed list (made afresh after a write) and a kept one as
    // the document the store holds.
    void tillClientReadsTheList_data()
    {
        QTest::addColumn<bool>("afterWrite");
        QTest::newRow("made afresh, streamed") << true;
        QTest::newRow("kept, sent whole") << false;
    }
    void tillClientReadsTheList()
    {
        QFETCH(bool, afterWrite);
        if (afterWrite) {
            Json body = Json::parse(itemBody(0));
            body["is_edit"] = true;
            body["id"] = firstSeeded_;
            body["item_name"] = "Read by the till";
            QVERIFY(server_->handle("POST", "/kestrova_backend/index.php/api/masters/items", {}, body.dump()).success());
        }
        ApiClient::setBaseUrl(DemoSignIn::address(*server_));
        const Json reply = DemoSignIn::await(
            ApiClient::get(QStringLiteral("/api/masters/items"), {{QStringLiteral("dataid"), QString::fromStdString(dataid_)}}));
        QVERIFY2(reply.value("success", false), reply.dump().c_str());
        QCOMPARE(reply["data"].size(), listed_);
        QVERIFY(reply == Json::parse(itemsInProcess()));
    }
};

KESTROVA_TEST_MAIN(TstServerReplyStream)
#include "tst_server_reply_stream.moc"

// The server's request parser fed from buffers, no socket: heads and bodies as clients send
// them, whole and a byte at a time (the same outcome either way), what is left for a pipelined
// next request, and every refusal with its status.
#include "test_main.h"

#include "http_request_parser.h"

#include <QTest>

namespace {

using Result = HttpRequestParser::Result;

// Collects what parse() saw. Each field is set from the parser after the loop, except framing,
// which is copied only once the head is Complete. When the bytes run out before any verdict,
// result is left at NeedMore.
struct Outcome {
    Result result = Result::NeedMore;
    int status = 0;
    std::string message;
    HttpRequest request;
    // Default-constructed unless the head was Complete. Tests that look at the framing of a
    // refused head must ask the parser directly, as refusedHeadOnly does.
    HttpRequestParser::Framing framing;
    std::string left; // the buffer once the request was taken
};

// Feeds `bytes` in pieces of `step` bytes (0: all at once), reading the head and then, when it
// has one, the body, until the request is complete, refused, or the bytes run out.
Outcome parse(const std::string& bytes, std::size_t step, std::size_t maxBody = 64 * 1024,
              HttpRequestParser::Limits limits = HttpRequestParser::Limits())
{
    HttpRequestParser parser(limits);
    Outcome out;
    bool inBody = false;
    std::size_t fed = 0;
    // A step of 0 turns into one piece of the whole input. For example, 40 bytes with step 0 is
    // one piece of 40, while step 1 gives 40 pieces of one byte.
    const std::size_t piece = step == 0 ? bytes.size() : step;
    // The `fed == 0` clause gives empty input one pass, so the parser is still asked once. The n
    // == 0 check below then ends that pass, since fed would stay 0 forever.
    while (fed < bytes.size() || fed == 0) {
        // The last piece may be short. For example, 5 bytes fed with step 2 go in as 2, 2 and 1.
        const std::size_t n = std::min(piece, bytes.size() - fed);
        parser.buffer().append(bytes, fed, n);
        fed += n;
        // The head is re-parsed after every piece until it is Complete. After that the loop calls
        // only parseBody.
        if (!inBody) {
            out.result = parser.parseHead(out.request);
            if (out.result == Result::Complete) {
                out.framing = parser.framing();
                // A request whose framing has no body, such as a GET or Content-Length: 0, keeps
                // inBody false. Its Complete result then stops the loop at once.
                inBody = out.framing.hasBody();
            }
        }
        // This runs in the same pass that finished the head. Body bytes already in the buffer are
        // read now rather than on the next piece; with step 0 this is the only pass.
        if (inBody) out.result = parser.parseBody(out.request, maxBody);
        // The loop stops on Complete or Refused. When fed a byte at a time, the bytes of a
        // pipelined next request are never appended, so only whole-buffer runs can check `left`.
        if (out.result != Result::NeedMore) break;
        if (n == 0) break;
    }
    // These are read whatever the result. The tests compare them only for refused requests.
    out.status = parser.refusalStatus();
    out.message = parser.refusalMessage();
    out.left = parser.buffer();
    return out;
}

// An absent header maps to the same "(none)" marker the data rows use. This lets a present header
// and a missing one compare as strings.
std::string header(const HttpRequest& r, const char* name) { return r.header(name).value_or("(none)"); }

} // namespace

// Most slots are data-driven and run each row twice, once with the whole input and once a byte at
// a time. The same verdict is expected both ways.
class TstServerRequestParser : public QObject {
    Q_OBJECT

private slots:
    // Heads that are served: what the handler is given and how the connection goes on.
    void heads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dataid");   // the query's dataid ("(none)" when absent)
        QTest::addColumn<QString>("host");     // the Host header as the handler reads it
        QTest::addColumn<bool>("keepAlive");
        QTest::addColumn<bool>("headOnly");
        QTest::addColumn<QByteArray>("left");  // bytes kept for the next request

        // A plain 1.1 request keeps the connection alive with no Connection header. The query
        // value "7" is found under the key dataid.
        QTest::newRow("GET HTTP/1.1") << QByteArray("GET /api/items?dataid=7 HTTP/1.1\r\nHost: localhost\r\n\r\n")
                                      << "GET" << "/api/items" << "7" << "localhost" << true << false << QByteArray();
        // "Close" in capitals still ends the connection, so the Connection value is matched
        // without regard to case.
        QTest::newRow("1.1 asks to close")
            << QByteArray("GET / HTTP/1.1\r\nHost: a\r\nConnection: Close\r\n\r\n") << "GET" << "/" << "(none)" << "a"
            << false << false << QByteArray();
        // A 1.0 request with no Connection header does not keep the connection alive. It also has
        // no Host, so the marker "(none)" is expected.
        QTest::newRow("1.0 closes by default")
            << QByteArray("GET / HTTP/1.0\r\n\r\n") << "GET" << "/" << "(none)" << "(none)" << false << false << QByteArray();
        QTest::newRow("1.0 asks to keep")
            << QByteArray("GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n") << "GET" << "/" << "(none)" << "(none)"
            << true << false << QByteArray();
        QTest::newRow("bare LF line ends")
            << QByteArray("GET /x HTTP/1.1\nHost: h\n\n") << "GET" << "/x" << "(none)" << "h" << true << false << QByteArray();
        // CRLF and bare LF blank lines ahead of the request line are skipped rather than refused,
        // up to the limit tested in limits().
        QTest::newRow("blank lines before the request line")
            << QByteArray("\r\n\n\r\nGET /x HTTP/1.1\r\nHost: h\r\n\r\n") << "GET" << "/x" << "(none)" << "h" << true
            << false << QByteArray();
        // Decoding differs by part. In the path, %20 becomes a space and '+' stays. In the query,
        // %2B becomes '+' and '+' becomes a space, so "x%2By+z" gives "x+y z".
        QTest::newRow("path and query decoded")
            << QByteArray("GET /a%20b+c?dataid=x%2By+z HTTP/1.1\r\n\r\n") << "GET" << "/a b+c" << "x+y z" << "(none)"
            << true << false << QByteArray();
        // In absolute form, the target's authority "localhost:8080", port included, wins over the
        // Host header "other". Only "/api" is kept as the path.
        QTest::newRow("absolute form names the host")
            << QByteArray("GET http://localhost:8080/api?dataid=3 HTTP/1.1\r\nHost: other\r\n\r\n") << "GET" << "/api"
            << "3" << "localhost:8080" << true << false << QByteArray();
        // The scheme is matched without regard to case. A target with no path before its query is
        // given the path "/".
        QTest::newRow("absolute form, scheme in capitals, no path")
            << QByteArray("GET HTTPS://h.example?dataid=4 HTTP/1.1\r\n\r\n") << "GET" << "/" << "4" << "h.example"
            << true << false << QByteArray();
        QTest::newRow("HEAD")
            << QByteArray("HEAD /x HTTP/1.1\r\n\r\n") << "HEAD" << "/x" << "(none)" << "(none)" << true << true << QByteArray();
        // Spaces and tabs around the value are trimmed, while the tab inside it is kept: "
        // \tlocal\thost " gives "local\thost".
        QTest::newRow("header value trimmed, tab allowed")
            << QByteArray("GET / HTTP/1.1\r\nHost:  \tlocal\thost \r\n\r\n") << "GET" << "/" << "(none)" << "local\thost"
            << true << false << QByteArray();
        QTest::newRow("header names in any case")
            << QByteArray("GET / HTTP/1.1\r\nHOST: up\r\n\r\n") << "GET" << "/" << "(none)" << "up" << true << false
            << QByteArray();
        // Only the first request is taken; its bytes leave the buffer and the second request's
        // bytes stay there untouched.
        QTest::newRow("pipelined: the next request stays")
            << QByteArray("GET /1 HTTP/1.1\r\n\r\nGET /2 HTTP/1.1\r\n\r\n") << "GET" << "/1" << "(none)" << "(none)"
            << true << false << QByteArray("GET /2 HTTP/1.1\r\n\r\n");
        // Repeated Content-Length headers with the same value are accepted; unequal ones are
        // refused below. A length of 0 leaves no body to read.
        QTest::newRow("equal lengths repeated")
            << QByteArray("POST /p HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: 0\r\n\r\n") << "POST" << "/p"
            << "(none)" << "(none)" << true << false << QByteArray();
    }
    void heads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, dataid);
        QFETCH(QString, host);
        QFETCH(bool, keepAlive);
        QFETCH(bool, headOnly);
        QFETCH(QByteArray, left);
        // Each row runs with step 0 and again with step 1. Both runs must give the same head.
        for (const std::size_t step : {std::size_t(0), std::size_t(1)}) {
            const Outcome o = parse(bytes.toStdString(), step);
            QCOMPARE(int(o.result), int(Result::Complete));
            QCOMPARE(QString::fromStdString(o.request.method), method);
            QCOMPARE(QString::fromStdString(o.request.path), path);
            const auto it = o.request.query.find("dataid");
            // A key missing from the query is shown as "(none)", matching the data column.
            QCOMPARE(it == o.request.query.end() ? QStringLiteral("(none)") : QString::fromStdString(it->second), dataid);
            QCOMPARE(QString::fromStdString(header(o.request, "host")), host);
            QCOMPARE(o.framing.keepAlive, keepAlive);
            QCOMPARE(o.framing.headOnly, headOnly);
            // Fed a byte at a time, the parser stops at the head's end: the rest is not yet fed.
            if (step == 0) QCOMPARE(QByteArray::fromStdString(o.left), left);
        }
    }

    // Heads that are refused, with the status and the words of the refusal.
    void refusedHeads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        // A request line with only two parts is refused as malformed.
        QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << 400 << "The request line is malformed.";
        // Two spaces between method and target count as malformed, not as one separator.
        QTest::newRow("two blanks") << QByteArray("GET  / HTTP/1.1\r\n\r\n") << 400 << "The request line is malformed.";
        QTest::newRow("method not a token") << QByteArray("G(T / HTTP/1.1\r\n\r\n") << 400
                                            << "The request method is malformed.";
        // An HTTP version other than 1.0 or 1.1 gets 505. A protocol name other than HTTP (next
        // row) gets 400 with the same message.
        QTest::newRow("HTTP/2.0") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 505 << "Only HTTP/1.0 and HTTP/1.1 are served.";
        QTest::newRow("no HTTP version") << QByteArray("GET / FTP/1.1\r\n\r\n") << 400
                                         << "Only HTTP/1.0 and HTTP/1.1 are served.";
        QTest::newRow("target not a path") << QByteArray("GET api HTTP/1.1\r\n\r\n") << 400
                                           << "The request target must be a path.";
        QTest::newRow("asterisk target") << QByteArray("OPTIONS * HTTP/1.1\r\n\r\n") << 400
                                         << "The request target must be a path.";
        // An absolute-form target carrying userinfo is refused like one with an empty host.
        QTest::newRow("absolute form with user") << QByteArray("GET http://u@h/ HTTP/1.1\r\n\r\n") << 400
                                                 << "The request target names no host.";
        QTest::newRow("absolute form without host") << QByteArray("GET http:///x HTTP/1.1\r\n\r\n") << 400
                                                    << "The request target names no host.";
        // A line starting with a space, which continues the previous header, is refused rather
        // than joined to it.
        QTest::newRow("folded header") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n b\r\n\r\n") << 400
                                       << "A request header is malformed.";
        QTest::newRow("header without colon") << QByteArray("GET / HTTP/1.1\r\nHost a\r\n\r\n") << 400
                                              << "A request header is malformed.";
        QTest::newRow("empty header name") << QByteArray("GET / HTTP/1.1\r\n: a\r\n\r\n") << 400
                                           << "A request header is malformed.";
        QTest::newRow("blank in header name") << QByteArray("GET / HTTP/1.1\r\nHo st: a\r\n\r\n") << 400
                                              << "A request header is malformed.";
        // The length 28 is given because the literal holds a NUL, which would end a plain C-string
        // copy. 16 bytes of request line, 10 of the header line and 2 of CRLF make 28.
        QTest::newRow("NUL in a value") << QByteArray("GET / HTTP/1.1\r\nX-A: a\0b\r\n\r\n", 28) << 400
                                        << "A request header holds a control character.";
        QTest::newRow("bare CR in a value") << QByteArray("GET / HTTP/1.1\r\nX-A: a\rb\r\n\r\n") << 400
                                            << "A request header holds a control character.";
        QTest::newRow("DEL in a value") << QByteArray("GET / HTTP/1.1\r\nX-A: a\x7f\r\n\r\n") << 400
                                        << "A request header holds a control character.";
        // "Host" and "host" count as the same header, so two of them are refused whatever their
        // case.
        QTest::newRow("two Host headers") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\nhost: b\r\n\r\n") << 400
                                          << "The request has more than one Host header.";
        QTest::newRow("two Transfer-Encoding headers")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n") << 400
            << "The request has more than one Transfer-Encoding header.";
        QTest::newRow("length and chunks")
            << QByteArray("POST / HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n") << 400
            << "A request cannot have both Content-Length and Transfer-Encoding.";
        QTest::newRow("gzip coding") << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n") << 501
                                     << "Only the chunked transfer encoding is served.";
        // Two Content-Length headers that disagree are refused; equal ones pass, as in the "equal
        // lengths repeated" row of heads_data.
        QTest::newRow("lengths disagree") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n")
                                          << 400 << "The Content-Length header is malformed.";
        // A leading '+' is refused, so the length must be digits only.
        QTest::newRow("signed length") << QByteArray("POST / HTTP/1.1\r\nContent-Length: +5\r\n\r\n") << 400
                                       << "The Content-Length header is malformed.";
        QTest::newRow("empty length") << QByteArray("POST / HTTP/1.1\r\nContent-Length:\r\n\r\n") << 400
                                      << "The Content-Length header is malformed.";
        // A 19-digit length is refused as malformed, not as too large.
        QTest::newRow("19-digit length") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 1000000000000000000\r\n\r\n")
                                         << 400 << "The Content-Length header is malformed.";
        QTest::newRow("method not served") << QByteArray("PROPFIND / HTTP/1.1\r\n\r\n") << 405
                                           << "The method PROPFIND is not served.";
        // Method names are matched by case, so "get" is refused as a method not served. Its own
        // spelling is echoed in the message.
        QTest::newRow("lower-case method") << QByteArray("get / HTTP/1.1\r\n\r\n") << 405 << "The method get is not served.";
    }
    void refusedHeads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The refusal, its status and its message must not depend on how the bytes were split.
        for (const std::size_t step : {std::size_t(0), std::size_t(1)}) {
            const Outcome o = parse(bytes.toStdString(), step);
            QCOMPARE(int(o.result), int(Result::Refused));
            QCOMPARE(o.status, status);
            QCOMPARE(QString::fromStdString(o.message), message);
        }
    }

    // A HEAD refused for its framing is still known as a HEAD, so its refusal goes without a
    // body; one refused before its method was read is not.
    void refusedHeadOnly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("headOnly");
        QTest::newRow("HEAD, gzip coding") << QByteArray("HEAD / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n") << true;
        QTest::newRow("HEAD, lengths disagree")
            << QByteArray("HEAD / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n") << true;
        QTest::newRow("GET, gzip coding") << QByteArray("GET / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n") << false;
        // Two Host headers are refused before any framing is set, so headOnly stays false even for
        // HEAD.
        QTest::newRow("HEAD, two Host headers") << QByteArray("HEAD / HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n") << false;
    }
    void refusedHeadOnly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, headOnly);
        // The parser is fed directly here because parse() copies the framing only on Complete.
        // This test needs the framing after a refusal.
        HttpRequestParser parser;
        parser.buffer() = bytes.toStdString();
        HttpRequest request;
        QCOMPARE(int(parser.parseHead(request)), int(Result::Refused));
        QCOMPARE(parser.framing().headOnly, headOnly);
    }

    // The head's limits, at and just past each (small limits, so the rows stay short).
    void limits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status"); // 0: served
        QTest::addColumn<QString>("message");

        const QByteArray line = "GET / HTTP/1.1\r\n";
        QByteArray fourHeaders = line;
        // This adds headers X-0 to X-3, each written as "X-<n>: v" and ended by CRLF, which is
        // exactly the 4-line limit set in limits().
        for (int i = 0; i < 4; ++i) fourHeaders += "X-" + QByteArray::number(i) + ": v\r\n";
        QTest::newRow("4 header lines") << fourHeaders + "\r\n" << 0 << "";
        // A fifth header line goes one past maxHeaderLines and draws 431.
        QTest::newRow("5 header lines") << fourHeaders + "X-4: v\r\n\r\n" << 431 << "The request has more than 4 header lines.";
        // 128 bytes in all: the request line, a header of the rest, CRLF CRLF
        const QByteArray padded = line + "X-P: " + QByteArray(128 - line.size() - 5 - 4, 'p') + "\r\n";
        // The head fills exactly 128 bytes. The request line is 16 bytes, "X-P: " 5, padding 103,
        // CRLF 2 and the final CRLF 2. A head equal to the limit is served.
        QTest::newRow("head at its limit") << padded + "\r\n" << 0 << "";
        // Adding "X-Q: qqq" and its CRLF after the padded header makes the head 138 bytes, past
        // the 128 allowed.
        QTest::newRow("head past its limit") << padded + "X-Q: qqq\r\n\r\n" << 431
                                             << "The request headers are larger than 128 bytes.";
        // This head never ends, yet is refused as soon as it is longer than 128 bytes. The parser
        // does not wait for a blank line that may never come.
        QTest::newRow("unended head past its limit") << line + "X-P: " + QByteArray(200, 'p') << 431
                                                     << "The request headers are larger than 128 bytes.";
        // 128 bare LF blank lines before the request line are accepted; 130 are refused.
        QTest::newRow("blank lines at the limit") << QByteArray(128, '\n') + line + "\r\n" << 0 << "";
        QTest::newRow("blank lines past the limit") << QByteArray(130, '\n') + line + "\r\n" << 400
                                                    << "The request line is preceded by too many blank lines.";
        // Replacing each "\r\r" with "\r\n" turns 132 CRs into 66 CRLF pairs. That is 132 bytes
        // but only 66 lines, fewer than the 128 bare LF lines accepted above, so the count goes by
        // bytes. No blank line ends this head, so the refusal comes before its end.
        QTest::newRow("CRLF blank lines past the limit") << QByteArray(66 * 2, '\r').replace("\r\r", "\r\n") + line
                                                         << 400 << "The request line is preceded by too many blank lines.";
    }
    void limits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Limits far below the defaults keep the rows short. The body limit passed to parse()
        // stays at 64 KiB.
        HttpRequestParser::Limits small;
        small.maxHeadBytes = 128;
        small.maxHeaderLines = 4;
        for (const std::size_t step : {std::size_t(0), std::size_t(1)}) {
            const Outcome o = parse(bytes.toStdString(), step, 64 * 1024, small);
            // A status of 0 marks a row that must be served. Only the result is checked for those
            // rows.
            if (status == 0) {
                QCOMPARE(int(o.result), int(Result::Complete));
                continue;
            }
            QCOMPARE(int(o.result), int(Result::Refused));
            QCOMPARE(o.status, status);
            QCOMPARE(QString::fromStdString(o.message), message);
        }
    }

    // Bodies by length and in chunks, and what is left after them.
    void bodies_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("maxBody");
        QTest::addColumn<int>("status"); // 0: complete
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("left");

        QTest::newRow("by length") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello") << 64 << 0
                                   << QByteArray("hello") << QByteArray();
        // Exactly 2 body bytes are taken by length. The GET after them stays in the buffer.
        QTest::newRow("by length, next request behind")
            << QByteArray("POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\nokGET / HTTP/1.1\r\n\r\n") << 64 << 0
            << QByteArray("ok") << QByteArray("GET / HTTP/1.1\r\n\r\n");
        // The extension ";ext=1" after a size is skipped. Chunks of 5 and 1 bytes join into
        // "hello!", and the 0 chunk ends the body.
        QTest::newRow("chunks")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n1;ext=1\r\n!\r\n0\r\n\r\n")
            << 64 << 0 << QByteArray("hello!") << QByteArray();
        // "Chunked" in capitals is still chunked. "A" is the hex size 10. The trailer X-T is read
        // and dropped, and "next" after the final CRLF is left.
        QTest::newRow("chunks, coding in capitals, hex sizes and trailers")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\nA\r\n0123456789\r\n0\r\nX-T: 1\r\n\r\nnext")
            << 64 << 0 << QByteArray("0123456789") << QByteArray("next");
        // A body of exactly maxBody bytes (4) is accepted, so the limit is inclusive.
        QTest::newRow("chunks at the limit")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n") << 4 << 0
            << QByteArray("abcd") << QByteArray();
        // Each chunk fits in 4 bytes, but their sum of 5 goes past maxBody and draws 413.
        QTest::newRow("chunks past the limit")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n1\r\ne\r\n0\r\n\r\n") << 4
            << 413 << QByteArray() << QByteArray();
        QTest::newRow("one chunk past the limit")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n0\r\n\r\n") << 4 << 413
            << QByteArray() << QByteArray();
        // A size line that is not hex is refused with 400.
        QTest::newRow("size not hex")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n") << 64 << 400 << QByteArray()
            << QByteArray();
        // Sixteen hex digits are refused even though their value is only 1. The length of the size
        // field is bounded, not just its value.
        QTest::newRow("size too long")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0000000000000001\r\n") << 64 << 400
            << QByteArray() << QByteArray();
        // After the 2 data bytes "ab", the next bytes must be CRLF; a "c" is refused.
        QTest::newRow("data not ended by CRLF")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n") << 64 << 400
            << QByteArray() << QByteArray();
        // A size line with no line end is refused once it has grown this long, rather than left
        // waiting for more bytes.
        QTest::newRow("size line without end")
            << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") + QByteArray(4097, '1') << 64 << 400
            << QByteArray() << QByteArray();
    }
    void bodies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, maxBody);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, left);
        for (const std::size_t step : {std::size_t(0), std::size_t(1)}) {
            const Outcome o = parse(bytes.toStdString(), step, std::size_t(maxBody));
            // For refused bodies only the status is compared, not the message.
            if (status != 0) {
                QCOMPARE(int(o.result), int(Result::Refused));
                QCOMPARE(o.status, status);
                continue;
            }
            QCOMPARE(int(o.result), int(Result::Complete));
            QCOMPARE(QByteArray::fromStdString(o.request.body), body);
            if (step == 0) QCOMPARE(QByteArray::fromStdString(o.left), left);
        }
    }

    // A parser goes on to the next request of its connection with what its buffer holds.
    void nextRequest()
    {
        HttpRequestParser parser;
        // A chunked POST and a 1.0 GET sit in one buffer, as two pipelined requests would arrive.
        parser.buffer() = "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n\r\nGET /b HTTP/1.0\r\n\r\n";
        HttpRequest first;
        QCOMPARE(int(parser.parseHead(first)), int(Result::Complete));
        QCOMPARE(int(parser.parseBody(first, 64)), int(Result::Complete));
        QCOMPARE(first.body, std::string("x"));
        // reset() is called between requests. The bytes of the GET still in the buffer are then
        // parsed as the second head.
        parser.reset();
        HttpRequest second;
        QCOMPARE(int(parser.parseHead(second)), int(Result::Complete));
        QCOMPARE(second.path, std::string("/b"));
        // The framing now reflects the second request alone. It is not chunked like the POST, and
        // the 1.0 request without keep-alive does not keep the connection.
        QVERIFY(!parser.framing().chunked);
        QVERIFY(!parser.framing().keepAlive);
        // Both requests took all their bytes, so nothing is left for a third.
        QVERIFY(parser.buffer().empty());
    }
};

KESTROVA_TEST_MAIN(TstServerRequestParser)
#include "tst_server_request_parser.moc"

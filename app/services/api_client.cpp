#include "services/api_client.h"

#include "services/server_answers.h"

#include "utils/app_locale.h"
#include "utils/background.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QFutureInterface>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The transport is a small HTTP/1.1 exchange on its own socket rather than QNetworkAccessManager:
// that one silently sends a request again when the connection closes before the reply, and a POST
// must never reach the server twice. Each attempt opens a fresh connection and closes it once the
// reply is complete; the attempt's time limit covers connecting, sending and the whole reply.
// The exchanges run on a network thread of their own, so reading a large reply from the socket
// never holds the UI thread; the outcome of each attempt is handed back to the UI thread.

namespace {

constexpr int kDefaultAttemptTimeoutMs = 15000;
constexpr int kMaxRedirects = 20;
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
// A reply body larger than this is refused, whatever its framing (announced length, chunks, or
// until the close). Nothing is reserved on the server's word: the buffer grows with what arrives.
constexpr qint64 kDefaultMaxReplyBytes = qint64(256) * 1024 * 1024;
// The socket takes at most this much from the system per read: a large reply then arrives in many
// short steps of the event loop instead of one copy of megabytes that holds the UI thread.
constexpr qint64 kSocketReadChunk = 256 * 1024;
// Reply bodies from this size on are checked and parsed on a worker thread, so that a large list
// does not hold the UI thread; smaller ones are not worth the trip.
constexpr qsizetype kParseOffThreadBytes = 64 * 1024;

struct ClientState {
    QMutex mutex;
    QString currentBaseUrl;      // empty means the default endpoint
    quint64 generation = 0;      // bumped by every setBaseUrl
    int attemptTimeoutMs = kDefaultAttemptTimeoutMs;
    int httpPort = 0;
    int httpsPort = 0;
    qint64 maxReplyBytes = kDefaultMaxReplyBytes;
};

ClientState& state()
{
    static ClientState s;
    return s;
}

qint64 maxReplyBytes()
{
    QMutexLocker lock(&state().mutex);
    return state().maxReplyBytes;
}

QString tooLargeError() { return QStringLiteral("The reply is larger than the 256 MB a reply may have"); }

int defaultPortFor(const QString& scheme)
{
    QMutexLocker lock(&state().mutex);
    if (scheme == QLatin1String("https"))
        return state().httpsPort > 0 ? state().httpsPort : 443;
    return state().httpPort > 0 ? state().httpPort : 80;
}

// ---------------------------------------------------------------------------------------------
// The network thread: one thread with its own event loop, started on first use. The exchanges
// live there as children of its host object; when the application object goes, the exchanges
// still running are dropped there (their calls end cancelled) and the thread stops.

class NetworkThread {
public:
    static QObject* host()
    {
        NetworkThread& n = instance();
        QMutexLocker lock(&n.m_mutex);
        if (!n.m_thread) {
            n.m_thread = new QThread;
            n.m_thread->setObjectName(QStringLiteral("kestrova-network"));
            n.m_host = new QObject;
            n.m_host->moveToThread(n.m_thread);
            n.m_thread->start();
            qAddPostRoutine(&NetworkThread::stop);
        }
        return n.m_host;
    }

private:
    static NetworkThread& instance()
    {
        static NetworkThread n;
        return n;
    }
    static void stop()
    {
        NetworkThread& n = instance();
        QThread* thread = nullptr;
        QObject* host = nullptr;
        {
            QMutexLocker lock(&n.m_mutex);
            thread = std::exchange(n.m_thread, nullptr);
            host = std::exchange(n.m_host, nullptr);
        }
        if (!thread)
            return;
        QMetaObject::invokeMethod(host, [host] { delete host; }, Qt::BlockingQueuedConnection);
        thread->quit();
        thread->wait();
        delete thread;
    }

    QMutex m_mutex;
    QThread* m_thread = nullptr;
    QObject* m_host = nullptr;
};

// ---------------------------------------------------------------------------------------------
// One HTTP exchange, redirects included. Lives on the network thread.

struct AttemptOutcome {
    bool failed = false;
    // False only while the request has provably not left this machine (no connection, no TLS).
    bool mayHaveBeenSent = false;
    QString error;
    int status = 0;
    std::optional<QByteArray> contentType;
    QByteArray body;
};

class HttpExchange : public QObject {
public:
    using Done = std::function<void(const AttemptOutcome&)>;

    // Runs on the network thread; `done` is called there.
    static void start(const QByteArray& method, const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers,
        const QByteArray& body, int timeoutMs, Done done, QObject* host)
    {
        auto* exchange = new HttpExchange(method, url, headers, body, std::move(done));
        exchange->setParent(host);
        exchange->m_timer.setSingleShot(true);
        QObject::connect(&exchange->m_timer, &QTimer::timeout, exchange,
            [exchange] { exchange->fail(QStringLiteral("Operation timed out")); });
        exchange->m_timer.start(timeoutMs);
        exchange->connectToServer();
    }

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkPhase { Size, Data, DataEnd, Trailer };

    HttpExchange(const QByteArray& method, const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers,
        const QByteArray& body, Done done)
        : m_method(method)
        , m_maxReplyBytes(maxReplyBytes())
        , m_url(url)
        , m_headers(headers)
        , m_body(body)
        , m_done(std::move(done))
    {
    }

    void connectToServer()
    {
        resetReplyState();
        const QString scheme = m_url.scheme().toLower();
        if (!m_url.isValid() || m_url.host().isEmpty()) {
            fail(QStringLiteral("Invalid URL \"%1\"").arg(m_url.toString()));
            return;
        }
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            fail(QStringLiteral("Protocol \"%1\" is unknown").arg(m_url.scheme()));
            return;
        }
        const bool tls = scheme == QLatin1String("https");
        if (tls && !QSslSocket::supportsSsl()) {
            fail(QStringLiteral("TLS is not available on this system"));
            return;
        }
        const quint16 port = quint16(m_url.port(defaultPortFor(scheme)));

        if (tls) {
            auto* ssl = new QSslSocket(this);
            m_socket = ssl;
            QObject::connect(ssl, &QSslSocket::encrypted, this, [this] { sendRequest(); });
        } else {
            m_socket = new QTcpSocket(this);
            QObject::connect(m_socket, &QTcpSocket::connected, this, [this] { sendRequest(); });
        }
        m_socket->setReadBufferSize(kSocketReadChunk);
        QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
        QObject::connect(m_socket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { onSocketError(error); });
        QObject::connect(m_socket, &QAbstractSocket::disconnected, this, [this] { onClosed(); });

        if (tls)
            static_cast<QSslSocket*>(m_socket)->connectToHostEncrypted(m_url.host(), port);
        else
            // Unbuffered: a read takes the bytes straight from the system into the reply's
            // buffer, rather than through the socket's own buffer of blocks allocated per read
            // (which halved the rate at which a large reply came in).
            m_socket->connectToHost(m_url.host(), port, QIODevice::ReadWrite | QIODevice::Unbuffered);
    }

    void sendRequest()
    {
        if (m_finished)
            return;
        m_sent = true;
        QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (m_url.hasQuery())
            target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();

        QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':'))
            host = '[' + host + ']';
        if (m_url.port() != -1)
            host += ':' + QByteArray::number(m_url.port());

        QByteArray request;
        request.reserve(512 + m_body.size());
        request += m_method + ' ' + target + " HTTP/1.1\r\n";
        request += "Host: " + host + "\r\n";
        for (const auto& h : m_headers)
            request += h.first + ": " + h.second + "\r\n";
        if (m_method != "GET" || !m_body.isEmpty())
            request += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
        request += "Connection: close\r\n\r\n";
        if (m_method != "GET")
            request += m_body;
        m_socket->write(request);
    }

    void onReadyRead()
    {
        if (m_finished || !m_socket)
            return;
        const ReadEnd end = readAvailable();
        processBuffer();
        if (m_finished)
            return;
        if (end == ReadEnd::Closed)
            onClosed();
        else if (end == ReadEnd::Failed)
            fail(m_socket->errorString());
    }

    enum class ReadEnd { Open, Closed, Failed };

    // Appends what the socket holds straight to the buffer, without an intermediate array. An
    // unbuffered socket says nothing of its own when the server closes or the connection fails:
    // a read that finds nothing to take tells, and the socket is then no longer connected.
    ReadEnd readAvailable()
    {
        const qint64 available = m_socket->bytesAvailable();
        if (available <= 0) {
            if (!m_socket->openMode().testFlag(QIODevice::Unbuffered) || m_socket->state() != QAbstractSocket::ConnectedState)
                return ReadEnd::Open;
            char byte = 0;
            const qint64 got = m_socket->read(&byte, 1);
            if (got == 1) {
                m_buffer.append(byte);
                return ReadEnd::Open;
            }
            if (got == 0)
                return ReadEnd::Open;
            return m_socket->error() == QAbstractSocket::RemoteHostClosedError ? ReadEnd::Closed : ReadEnd::Failed;
        }
        const qsizetype old = m_buffer.size();
        m_buffer.resize(old + qsizetype(available));
        const qint64 got = m_socket->read(m_buffer.data() + old, available);
        m_buffer.resize(old + qsizetype(qMax<qint64>(got, 0)));
        return ReadEnd::Open;
    }

    void onSocketError(QAbstractSocket::SocketError error)
    {
        if (m_finished)
            return;
        if (error == QAbstractSocket::RemoteHostClosedError) {
            onClosed();
            return;
        }
        fail(m_socket ? m_socket->errorString() : QStringLiteral("Unknown network error"));
    }

    // The server closed its side: the end of a body that runs to the close, or a failure.
    void onClosed()
    {
        if (m_finished || !m_socket)
            return;
        readAvailable();
        processBuffer();
        if (m_finished)
            return;
        if (m_headersDone && m_framing == Framing::UntilClose && m_buffer.size() <= m_maxReplyBytes) {
            m_replyBody = std::move(m_buffer);
            m_buffer = QByteArray();
            complete();
            return;
        }
        fail(QStringLiteral("The remote host closed the connection"));
    }

    void processBuffer()
    {
        if (!m_headersDone && !parseHeaders())
            return;
        switch (m_framing) {
        case Framing::None:
            complete();
            return;
        case Framing::Length:
            // The body collects in the buffer itself and is handed over without a copy.
            if (m_buffer.size() >= m_contentLength) {
                m_buffer.truncate(qsizetype(m_contentLength));
                m_replyBody = std::move(m_buffer);
                m_buffer = QByteArray();
                complete();
            }
            return;
        case Framing::Chunked:
            parseChunks();
            return;
        case Framing::UntilClose:
            // The body collects in the buffer until the server closes.
            if (m_buffer.size() > m_maxReplyBytes)
                fail(tooLargeError());
            return;
        }
    }

    // True once the status line and headers of the final (non-1xx) reply are read.
    bool parseHeaders()
    {
        for (;;) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                if (m_buffer.size() > kMaxHeaderBytes)
                    fail(QStringLiteral("The reply header is too large"));
                return false;
            }
            const QByteArray head = m_buffer.left(end);
            m_buffer.remove(0, end + 4);
            const QList<QByteArray> lines = head.split('\n');
            const QByteArray statusLine = lines.first().trimmed();
            const QList<QByteArray> parts = statusLine.split(' ');
            bool ok = false;
            const int status = parts.size() >= 2 ? parts.at(1).toInt(&ok) : 0;
            if (!statusLine.startsWith("HTTP/1.") || !ok || status < 100 || status > 999) {
                fail(QStringLiteral("The server sent a malformed HTTP reply"));
                return false;
            }
            m_replyHeaders.clear();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                m_replyHeaders.append({ line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed() });
            }
            if (status >= 100 && status < 200)
                continue; // interim reply ("100 Continue"); the real one follows
            m_status = status;
            break;
        }
        m_headersDone = true;

        const QByteArray transferEncoding = replyHeader("transfer-encoding").toLower();
        const std::optional<QByteArray> length = replyHeaderIfAny("content-length");
        if (m_status == 204 || m_status == 304 || m_method == "HEAD") {
            m_framing = Framing::None;
        } else if (!transferEncoding.isEmpty()) {
            m_framing = transferEncoding.trimmed().endsWith("chunked") ? Framing::Chunked : Framing::UntilClose;
        } else if (length) {
            bool ok = false;
            m_contentLength = length->trimmed().toLongLong(&ok);
            if (!ok || m_contentLength < 0) {
                fail(QStringLiteral("The server sent an invalid Content-Length"));
                return false;
            }
            if (m_contentLength > m_maxReplyBytes) {
                fail(tooLargeError());
                return false;
            }
            m_framing = Framing::Length;
        } else {
            m_framing = Framing::UntilClose;
        }
        return true;
    }

    void parseChunks()
    {
        for (;;) {
            switch (m_chunkPhase) {
            case ChunkPhase::Size: {
                const qsizetype eol = m_buffer.indexOf("\r\n");
                if (eol < 0)
                    return;
                QByteArray sizeText = m_buffer.left(eol);
                m_buffer.remove(0, eol + 2);
                const qsizetype semi = sizeText.indexOf(';');
                if (semi >= 0)
                    sizeText.truncate(semi);
                bool ok = false;
                m_chunkLeft = sizeText.trimmed().toLongLong(&ok, 16);
                if (!ok || m_chunkLeft < 0) {
                    fail(QStringLiteral("The server sent a malformed chunked reply"));
                    return;
                }
                if (m_chunkLeft > m_maxReplyBytes - m_replyBody.size()) {
                    fail(tooLargeError());
                    return;
                }
                m_chunkPhase = m_chunkLeft == 0 ? ChunkPhase::Trailer : ChunkPhase::Data;
                break;
            }
            case ChunkPhase::Data: {
                const qsizetype take = qsizetype(qMin<qint64>(m_chunkLeft, m_buffer.size()));
                m_replyBody.append(m_buffer.constData(), take);
                m_buffer.remove(0, take); // from the front: Qt only moves the start
                m_chunkLeft -= take;
                if (m_chunkLeft > 0)
                    return;
                m_chunkPhase = ChunkPhase::DataEnd;
                break;
            }
            case ChunkPhase::DataEnd:
                if (m_buffer.size() < 2)
                    return;
                if (!m_buffer.startsWith("\r\n")) {
                    fail(QStringLiteral("The server sent a malformed chunked reply"));
                    return;
                }
                m_buffer.remove(0, 2);
                m_chunkPhase = ChunkPhase::Size;
                break;
            case ChunkPhase::Trailer: {
                const qsizetype eol = m_buffer.indexOf("\r\n");
                if (eol < 0)
                    return;
                const bool lastLine = eol == 0;
                m_buffer.remove(0, eol + 2);
                if (lastLine) {
                    complete();
                    return;
                }
                break;
            }
            }
        }
    }

    std::optional<QByteArray> replyHeaderIfAny(const QByteArray& lowerName) const
    {
        for (const auto& h : m_replyHeaders) {
            if (h.first == lowerName)
                return h.second;
        }
        return std::nullopt;
    }
    QByteArray replyHeader(const QByteArray& lowerName) const { return replyHeaderIfAny(lowerName).value_or(QByteArray()); }

    void complete()
    {
        if (m_finished)
            return;
        const bool redirect = m_status == 301 || m_status == 302 || m_status == 303 || m_status == 307 || m_status == 308;
        const std::optional<QByteArray> location = replyHeaderIfAny("location");
        if (redirect && location && !location->isEmpty()) {
            followRedirect(*location);
            return;
        }
        AttemptOutcome outcome;
        outcome.mayHaveBeenSent = true;
        outcome.status = m_status;
        outcome.contentType = replyHeaderIfAny("content-type");
        outcome.body = std::move(m_replyBody);
        m_replyBody = QByteArray();
        finish(outcome);
    }

    void followRedirect(const QByteArray& location)
    {
        if (m_redirectsLeft-- <= 0) {
            fail(QStringLiteral("Too many redirects"));
            return;
        }
        const QUrl target = m_url.resolved(QUrl::fromEncoded(location));
        const QString scheme = target.scheme().toLower();
        if (m_url.scheme().toLower() == QLatin1String("https") && scheme != QLatin1String("https")) {
            fail(QStringLiteral("Insecure redirect"));
            return;
        }
        if (m_status == 303 || ((m_status == 301 || m_status == 302) && m_method == "POST")) {
            m_method = "GET";
            m_body.clear();
        }
        dropSocket();
        m_url = target;
        connectToServer();
    }

    void resetReplyState()
    {
        m_buffer.clear();
        m_replyBody.clear();
        m_replyHeaders.clear();
        m_headersDone = false;
        m_status = 0;
        m_framing = Framing::None;
        m_contentLength = 0;
        m_chunkPhase = ChunkPhase::Size;
        m_chunkLeft = 0;
    }

    void dropSocket()
    {
        if (!m_socket)
            return;
        QAbstractSocket* socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }

    void fail(const QString& error)
    {
        AttemptOutcome outcome;
        outcome.failed = true;
        outcome.mayHaveBeenSent = m_sent;
        outcome.error = error;
        finish(outcome);
    }

    void finish(const AttemptOutcome& outcome)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        dropSocket();
        Done done = std::move(m_done);
        deleteLater();
        done(outcome);
    }

    QByteArray m_method;
    qint64 m_maxReplyBytes;
    QUrl m_url;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    Done m_done;

    QTimer m_timer;
    QAbstractSocket* m_socket = nullptr;
    bool m_sent = false;
    bool m_finished = false;
    int m_redirectsLeft = kMaxRedirects;

    QByteArray m_buffer;
    QByteArray m_replyBody;
    QList<QPair<QByteArray, QByteArray>> m_replyHeaders;
    bool m_headersDone = false;
    int m_status = 0;
    Framing m_framing = Framing::None;
    qint64 m_contentLength = 0;
    ChunkPhase m_chunkPhase = ChunkPhase::Size;
    qint64 m_chunkLeft = 0;
};

// ---------------------------------------------------------------------------------------------
// Reply decoding.

enum class BodyCharset { Utf8, Latin1, Ascii };

BodyCharset charsetOf(const std::optional<QByteArray>& contentType)
{
    if (!contentType)
        return BodyCharset::Latin1;
    const QList<QByteArray> parts = contentType->split(';');
    const QByteArray mediaType = parts.first().trimmed().toLower();
    std::optional<QByteArray> charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts.at(i).trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        charset = value.trimmed().toLower();
        break;
    }
    if (!charset)
        return mediaType == "application/json" ? BodyCharset::Utf8 : BodyCharset::Latin1;
    static const QList<QByteArray> utf8Names { "utf-8", "utf8" };
    static const QList<QByteArray> asciiNames { "us-ascii", "ascii", "iso646-us", "ansi_x3.4-1968", "ansi_x3.4-1986",
        "iso_646.irv:1991", "us", "ibm367", "cp367", "csascii", "iso-ir-6" };
    if (utf8Names.contains(*charset))
        return BodyCharset::Utf8;
    if (asciiNames.contains(*charset))
        return BodyCharset::Ascii;
    return BodyCharset::Latin1; // ISO-8859-1 and its aliases, and every charset not known here
}

bool allAscii(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; p < end; ++p) {
        if (static_cast<unsigned char>(*p) > 0x7f)
            return false;
    }
    return true;
}

// What a reply body holds, read in its declared charset: a JSON object, or not, or bytes that are
// not valid in that charset (`invalid` then says so).
struct BodyReading {
    std::optional<QString> invalid;
    std::optional<Json> object;
};

// Valid UTF-8 and ASCII bodies are parsed as they are (a UTF-8 text re-encoded is the same bytes;
// a leading byte-order mark is skipped by the parser as by the decoder); a Latin-1 body is
// re-encoded only when it has bytes above 127. Touches nothing shared, so it may run on any thread.
BodyReading readBody(const QByteArray& body, const std::optional<QByteArray>& contentType)
{
    BodyReading reading;
    QByteArray utf8;
    const BodyCharset charset = charsetOf(contentType);
    switch (charset) {
    case BodyCharset::Utf8:
        // Checked below, once read: a text read as JSON to its last byte is valid UTF-8.
        utf8 = body;
        break;
    case BodyCharset::Ascii:
        if (!allAscii(body)) {
            reading.invalid = QStringLiteral("The reply is not valid US-ASCII");
            return reading;
        }
        utf8 = body;
        break;
    case BodyCharset::Latin1:
        utf8 = allAscii(body) ? body : QString::fromLatin1(body).toUtf8();
        break;
    }
    JsonUtil::TextReading text = JsonUtil::read(utf8);
    if (charset == BodyCharset::Utf8 && !text.everyByteRead && !QByteArrayView(body).isValidUtf8()) {
        reading.invalid = QStringLiteral("The reply is not valid UTF-8");
        return reading;
    }
    if (text.tooDeep) {
        reading.invalid = QStringLiteral("The reply is nested too deeply to be read");
        return reading;
    }
    if (text.value && text.value->is_object())
        reading.object = std::move(text.value);
    return reading;
}

// ---------------------------------------------------------------------------------------------
// Query merging: the path's own parameters, then the given ones; a given name takes the place of
// the same name from the path.

QString decodeQueryComponent(QByteArray part)
{
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

QByteArray encodeQueryComponent(const QString& text)
{
    QByteArray encoded = text.toUtf8().toPercentEncoding(" ");
    encoded.replace(' ', '+');
    return encoded;
}

void mergeQuery(QUrl& url, const QueryParams& given)
{
    QList<QPair<QString, QString>> items;
    auto put = [&items](const QString& name, const QString& value) {
        for (auto& item : items) {
            if (item.first == name) {
                item.second = value;
                return;
            }
        }
        items.append({ name, value });
    };
    if (url.hasQuery()) {
        const QByteArray own = url.query(QUrl::FullyEncoded).toLatin1();
        for (const QByteArray& pair : own.split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf('=');
            put(decodeQueryComponent(eq < 0 ? pair : pair.left(eq)), eq < 0 ? QString() : decodeQueryComponent(pair.mid(eq + 1)));
        }
    }
    for (const auto& p : given)
        put(p.first, p.second);

    QByteArray query;
    for (const auto& item : items) {
        if (!query.isEmpty())
            query += '&';
        query += encodeQueryComponent(item.first) + '=' + encodeQueryComponent(item.second);
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
}

// ---------------------------------------------------------------------------------------------
// One call: its candidates, tried in order.

struct Call {
    bool isPost = false;
    bool requireObject = false; // a reply that is no JSON object fails (without an error text)
    QString path;
    QueryParams queryParams;
    QByteArray body;
    QStringList candidates;
    quint64 generation = 0;
    qsizetype index = 0;
    int timeoutMs = kDefaultAttemptTimeoutMs;
    // The call's future, fed directly rather than through a QPromise: Qt 6.4's QPromise runs the
    // continuations a second time when it is destroyed after one of them took the result
    // (takeResult() clears the finished state), and a consumer should be free to move a large
    // reply out instead of copying it.
    QFutureInterface<Json> result;
    bool finished = false;

    Call() = default;
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call()
    {
        if (!finished) { // only when the application went away mid-call
            result.reportCanceled();
            result.reportFinished();
        }
    }
};

Json successObject()
{
    Json j = Json::object();
    j["success"] = true;
    return j;
}

void finishCall(const std::shared_ptr<Call>& call, Json result)
{
    if (call->finished)
        return;
    call->finished = true;
    call->result.reportAndMoveResult(std::move(result));
    call->result.reportFinished();
}

// The candidate that answered becomes the current base, unless the base was set again after the
// call began.
void adoptCandidate(const Call& call, const QString& candidate)
{
    QMutexLocker lock(&state().mutex);
    if (state().generation == call.generation)
        state().currentBaseUrl = candidate;
}

void runAttempt(const std::shared_ptr<Call>& call);

// `mayHaveArrived`: the request may have reached the server, so a POST's failure says that its
// outcome is unknown (the document may be stored even though no answer was read).
void nextOrFail(const std::shared_ptr<Call>& call, bool mayMoveOn, const QString& error, bool mayHaveArrived = false)
{
    const bool last = call->index + 1 >= call->candidates.size();
    if (!last && mayMoveOn) {
        ++call->index;
        runAttempt(call);
        return;
    }
    Json failed = ApiClient::failure(QStringLiteral("Connection failed: ") + error);
    if (call->isPost && mayHaveArrived)
        failed[ApiClient::kOutcomeUnknown] = true;
    finishCall(call, std::move(failed));
}

// The end of an attempt that got a final reply, once its body is read. Runs on the UI thread.
void concludeReply(const std::shared_ptr<Call>& call, int status, BodyReading reading)
{
    if (reading.invalid) {
        nextOrFail(call, !call->isPost, *reading.invalid, true);
        return;
    }
    const QString candidate = call->candidates.at(call->index);
    const bool ok2xx = status >= 200 && status <= 299;
    if (reading.object) {
        if (ok2xx)
            adoptCandidate(*call, candidate);
        finishCall(call, std::move(*reading.object));
        return;
    }
    if (call->requireObject) {
        Json refused = Json::object();
        refused["success"] = false;
        finishCall(call, std::move(refused));
        return;
    }
    if (call->isPost ? ok2xx : status == 200) {
        adoptCandidate(*call, candidate);
        finishCall(call, successObject());
        return;
    }
    Json failed = ApiClient::failure(QStringLiteral("API returned status code: ") + QString::number(status));
    // A gateway that lost or gave up on the server's answer: the POST may have been carried out.
    if (call->isPost && (status == 502 || status == 504))
        failed[ApiClient::kOutcomeUnknown] = true;
    finishCall(call, std::move(failed));
}

void handleOutcome(const std::shared_ptr<Call>& call, const AttemptOutcome& outcome)
{
    const bool last = call->index + 1 >= call->candidates.size();
    // A GET may always be asked again; a POST only where it provably did not arrive.
    if (outcome.failed) {
        nextOrFail(call, !call->isPost || !outcome.mayHaveBeenSent, outcome.error, outcome.mayHaveBeenSent);
        return;
    }
    const int status = outcome.status;
    if ((status == 404 || status == 405) && !last) {
        ++call->index;
        runAttempt(call);
        return;
    }
    if (outcome.body.size() < kParseOffThreadBytes) {
        concludeReply(call, status, readBody(outcome.body, outcome.contentType));
        return;
    }
    // A large body is read on a worker; the call goes on from the UI thread's event loop. (When
    // the application is already going away the call is dropped: its future ends cancelled.)
    backgroundPool()->start([call, status, body = outcome.body, contentType = outcome.contentType] {
        auto reading = std::make_shared<BodyReading>(readBody(body, contentType));
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(app, [call, status, reading] { concludeReply(call, status, std::move(*reading)); },
                Qt::QueuedConnection);
        }
    });
}

void runAttempt(const std::shared_ptr<Call>& call)
{
    const QString candidate = call->candidates.at(call->index);
    QUrl url(ApiClient::_buildUrlWithBase(candidate, call->path));
    if (!url.isValid()) {
        nextOrFail(call, true, QStringLiteral("Invalid URL \"%1\"").arg(ApiClient::_buildUrlWithBase(candidate, call->path)));
        return;
    }
    if (!call->isPost && !call->queryParams.isEmpty())
        mergeQuery(url, call->queryParams);
    // The exchange runs on the network thread; its outcome comes back to the UI thread's event
    // loop. (When the application is already going away the call is dropped: its future ends
    // cancelled.)
    QObject* host = NetworkThread::host();
    QMetaObject::invokeMethod(host,
        [call, host, method = call->isPost ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET"), url,
            headers = ApiClient::_buildHeaders(), body = call->body, timeoutMs = call->timeoutMs] {
            HttpExchange::start(method, url, headers, body, timeoutMs,
                [call](const AttemptOutcome& outcome) {
                    auto moved = std::make_shared<AttemptOutcome>(outcome);
                    if (QCoreApplication* app = QCoreApplication::instance()) {
                        QMetaObject::invokeMethod(app, [call, moved] { handleOutcome(call, *moved); },
                            Qt::QueuedConnection);
                    }
                },
                host);
        },
        Qt::QueuedConnection);
}

QFuture<Json> startCall(const std::shared_ptr<Call>& call)
{
    {
        QMutexLocker lock(&state().mutex);
        call->generation = state().generation;
        call->timeoutMs = state().attemptTimeoutMs;
    }
    // Read after the generation: a base set in between is then never adopted by this call.
    call->candidates = ApiClient::_getCandidateBaseUrls();
    call->result.reportStarted();
    QFuture<Json> future = call->result.future();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        finishCall(call, ApiClient::failure(QStringLiteral("Connection failed: no event loop")));
        return future;
    }
    // Started from the event loop of the UI thread, so the reply always arrives there and never
    // before the caller has attached its continuation.
    QMetaObject::invokeMethod(app, [call] { runAttempt(call); }, Qt::QueuedConnection);
    return future;
}

QString trimmedWithoutOneTrailingSlash(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('/')))
        t.chop(1);
    return t;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QFuture<Json> ApiClient::get(const QString& path, const QueryParams& queryParams)
{
    auto call = std::make_shared<Call>();
    call->path = path;
    call->queryParams = queryParams;
    return startCall(call);
}

QFuture<Json> ApiClient::post(const QString& path, const Json& body)
{
    auto call = std::make_shared<Call>();
    call->isPost = true;
    call->path = path;
    call->body = JsonUtil::dump(body);
    return startCall(call);
}

QFuture<Json> ApiClient::postForObject(const QString& path, const Json& body)
{
    auto call = std::make_shared<Call>();
    call->isPost = true;
    call->requireObject = true;
    call->path = path;
    call->body = JsonUtil::dump(body);
    return startCall(call);
}

void ApiClient::setMaxReplyBytesForTesting(qint64 bytes)
{
    QMutexLocker lock(&state().mutex);
    state().maxReplyBytes = bytes > 0 ? bytes : kDefaultMaxReplyBytes;
}

QString ApiClient::normalizedBaseUrl(const QString& address)
{
    QString t = trimmedWithoutOneTrailingSlash(address);
    const QString host = QStringLiteral(KESTROVA_CLOUD_HOST);
    if (t == QLatin1String("https://") + host || t == QLatin1String("http://") + host)
        t = defaultBaseUrl();
    else if (t.endsWith(QLatin1String("kestrova_backend")))
        t += QLatin1String("/index.php");
    return t;
}

void ApiClient::setBaseUrl(const QString& address)
{
    const QString t = normalizedBaseUrl(address);
    QMutexLocker lock(&state().mutex);
    state().currentBaseUrl = t;
    ++state().generation;
}

QString ApiClient::currentBaseUrl()
{
    QMutexLocker lock(&state().mutex);
    return state().currentBaseUrl;
}

namespace {
QString& defaultBaseOverride()
{
    static QString value;
    return value;
}
} // namespace

QString ApiClient::defaultBaseUrl()
{
    const QString& overridden = defaultBaseOverride();
    if (!overridden.isEmpty())
        return overridden;
    return QStringLiteral("https://" KESTROVA_CLOUD_HOST "/kestrova_backend/index.php");
}

void ApiClient::setDefaultBaseUrlForTesting(const QString& address) { defaultBaseOverride() = address; }

QStringList ApiClient::_getCandidateBaseUrls()
{
    QString b = currentBaseUrl().trimmed();
    if (b.isEmpty())
        b = defaultBaseUrl();
    if (b.endsWith(QLatin1Char('/')))
        b.chop(1);

    QStringList list;
    if (b.contains(QLatin1String("kestrova_backend"))) {
        if (b.endsWith(QLatin1String("index.php")))
            list << b;
        else
            list << b + QLatin1String("/index.php") << b;
    } else {
        // An address of the user's own is never sent to the cloud endpoint.
        list << b;
    }
    const QUrl url(b, QUrl::TolerantMode);
    if (url.isValid() && !url.isRelative() && !url.host().isEmpty()) {
        QString host = url.host();
        if (host.contains(QLatin1Char(':')))
            host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 literal keeps its brackets
        // The port the user gave stays: another port of the same host is another server.
        if (url.port() != -1)
            host += QLatin1Char(':') + QString::number(url.port());
        list << url.scheme() + QLatin1String("://") + host + QLatin1String("/kestrova_backend/index.php");
    }
    list.removeDuplicates();
    return list;
}

QString ApiClient::_buildUrlWithBase(const QString& base, const QString& path)
{
    const QString b = trimmedWithoutOneTrailingSlash(base);
    QString p = path.trimmed();
    if (!p.startsWith(QLatin1Char('/')))
        p.prepend(QLatin1Char('/'));
    return b + p;
}

QList<QPair<QByteArray, QByteArray>> ApiClient::_buildHeaders()
{
    const int offsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
    const int absMinutes = qAbs(offsetSeconds) / 60;
    const QByteArray offset = (offsetSeconds < 0 ? "-" : "+")
        + QByteArray::number(absMinutes / 60).rightJustified(2, '0') + ':'
        + QByteArray::number(absMinutes % 60).rightJustified(2, '0');
    return { { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json") },
        { QByteArrayLiteral("X-Timezone-Offset"), offset } };
}

int ApiClient::attemptTimeoutMs()
{
    QMutexLocker lock(&state().mutex);
    return state().attemptTimeoutMs;
}

void ApiClient::setAttemptTimeoutMsForTesting(int ms)
{
    QMutexLocker lock(&state().mutex);
    state().attemptTimeoutMs = ms > 0 ? ms : kDefaultAttemptTimeoutMs;
}

void ApiClient::setDefaultPortsForTesting(int httpPort, int httpsPort)
{
    QMutexLocker lock(&state().mutex);
    state().httpPort = qMax(0, httpPort);
    state().httpsPort = qMax(0, httpsPort);
}

Json ApiClient::failure(const QString& error)
{
    Json j = Json::object();
    j["success"] = false;
    j["error"] = error.toStdString();
    return j;
}

bool ApiClient::isOutcomeUnknown(const Json& reply)
{
    if (!reply.is_object())
        return false;
    const auto it = reply.find(kOutcomeUnknown);
    return it != reply.end() && *it == true;
}

namespace {
// The failure texts this client writes into a reply's "error", as they are written.
const char* const kOwnFailureTexts[] = {
    QT_TRANSLATE_NOOP("ApiClient", "The reply is larger than the 256 MB a reply may have"),
    QT_TRANSLATE_NOOP("ApiClient", "Operation timed out"),
    QT_TRANSLATE_NOOP("ApiClient", "TLS is not available on this system"),
    QT_TRANSLATE_NOOP("ApiClient", "Unknown network error"),
    QT_TRANSLATE_NOOP("ApiClient", "The remote host closed the connection"),
    QT_TRANSLATE_NOOP("ApiClient", "The reply header is too large"),
    QT_TRANSLATE_NOOP("ApiClient", "The server sent a malformed HTTP reply"),
    QT_TRANSLATE_NOOP("ApiClient", "The server sent an invalid Content-Length"),
    QT_TRANSLATE_NOOP("ApiClient", "The server sent a malformed chunked reply"),
    QT_TRANSLATE_NOOP("ApiClient", "Too many redirects"),
    QT_TRANSLATE_NOOP("ApiClient", "Insecure redirect"),
    QT_TRANSLATE_NOOP("ApiClient", "The reply is not valid US-ASCII"),
    QT_TRANSLATE_NOOP("ApiClient", "The reply is not valid UTF-8"),
    QT_TRANSLATE_NOOP("ApiClient", "The reply is nested too deeply to be read"),
    QT_TRANSLATE_NOOP("ApiClient", "no event loop"),
};
// Those that name something, with the named part last: "Connection failed: " names another
// failure text (or the network's own words).
struct OwnFailurePattern {
    const char* prefix;
    const char* suffix;
    const char* text;
};
const OwnFailurePattern kOwnFailurePatterns[] = {
    {"Connection failed: ", "", QT_TRANSLATE_NOOP("ApiClient", "Connection failed: %1")},
    {"API returned status code: ", "", QT_TRANSLATE_NOOP("ApiClient", "API returned status code: %1")},
    {"Invalid URL \"", "\"", QT_TRANSLATE_NOOP("ApiClient", "Invalid URL \"%1\"")},
    {"Protocol \"", "\" is unknown", QT_TRANSLATE_NOOP("ApiClient", "Protocol \"%1\" is unknown")},
};
} // namespace

QString ApiClient::errorText(const QString& error)
{
    for (const char* own : kOwnFailureTexts)
        if (error == QLatin1String(own))
            return QCoreApplication::translate("ApiClient", own);
    for (const OwnFailurePattern& p : kOwnFailurePatterns) {
        const QLatin1String prefix(p.prefix), suffix(p.suffix);
        if (error.size() < prefix.size() + suffix.size() || !error.startsWith(prefix) || !error.endsWith(suffix))
            continue;
        const QString named = error.mid(prefix.size(), error.size() - prefix.size() - suffix.size());
        const bool nested = QLatin1String(p.prefix) == QLatin1String("Connection failed: ");
        return QCoreApplication::translate("ApiClient", p.text)
            .arg(nested ? AppLocale::isolated(errorText(named)) : AppLocale::leftToRight(named));
    }
    return ServerAnswers::shown(error);
}

QString ApiClient::replyError(const Json& reply, const QString& fallback)
{
    const QString error = JsonUtil::text(reply, "error").trimmed();
    return error.isEmpty() ? fallback : errorText(error);
}

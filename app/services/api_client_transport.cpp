#include "services/api_client_transport.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <memory>
#include <tuple>
#include <utility>

namespace ApiTransport {

namespace {

constexpr int kMaxRedirects = 20;
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
// The socket takes at most this much from the system per read: a large reply then arrives in many
// short steps of the event loop instead of one copy of megabytes that holds the UI thread.
constexpr qint64 kSocketReadChunk = 256 * 1024;

QString tooLargeError() { return QStringLiteral("The reply is larger than the 256 MB a reply may have"); }

// ---------------------------------------------------------------------------------------------
// The network thread: one thread with its own event loop, started on first use. The exchanges
// live there as children of its host object; when the application object goes, the exchanges
// still running are dropped there and the thread stops.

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
class HttpExchange : public QObject {
public:
    // Runs on the network thread; `done` is called there.
    static void start(Request request, Done done, QObject* host)
    {
        const int timeoutMs = request.timeoutMs;
        auto* exchange = new HttpExchange(std::move(request), std::move(done));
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

    HttpExchange(Request request, Done done)
        : m_method(std::move(request.method))
        , m_maxReplyBytes(request.maxReplyBytes)
        , m_httpPort(request.httpPort)
        , m_httpsPort(request.httpsPort)
        , m_url(std::move(request.url))
        , m_headers(std::move(request.headers))
        , m_body(std::move(request.body))
        , m_done(std::move(done))
    {
    }

    int defaultPortFor(const QString& scheme) const { return scheme == QLatin1String("https") ? m_httpsPort : m_httpPort; }
    // The scheme, host and port an address connects to.
    std::tuple<QString, QString, int> origin(const QUrl& url) const
    {
        const QString scheme = url.scheme().toLower();
        return {scheme, url.host().toLower(), url.port(defaultPortFor(scheme))};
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
        outcome.etag = replyHeaderIfAny("etag");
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
        // Only to the same server: the request carries the workspace's key, and a sign-in the
        // password, which are for the server the user chose and no other.
        if (origin(target) != origin(m_url)) {
            fail(QStringLiteral("Refused a redirect to another server: ")
                 + target.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                       .toDisplayString());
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
    int m_httpPort;
    int m_httpsPort;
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

} // namespace

void run(Request request, Done done)
{
    QObject* host = NetworkThread::host();
    QMetaObject::invokeMethod(host,
        [host, request = std::move(request), done = std::move(done)]() mutable {
            HttpExchange::start(std::move(request), std::move(done), host);
        },
        Qt::QueuedConnection);
}

} // namespace ApiTransport

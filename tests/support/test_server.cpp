#include "test_server.h"

#include <httplib.h>

#include <QTest>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Marks a reply whose "Content-Type" the post-routing step removes again (the library adds
// "text/plain" to every reply with a body).
const char* const kNoContentTypeMarker = "X-Test-Server-No-Content-Type";

// httplib keeps the peer and local addresses among the request headers.
bool isLibraryPseudoHeader(const std::string& name)
{
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

// The connected socket of this request: the library does not hand it to handlers, so it is found
// among the process's descriptors by its two port numbers.
int findConnectionSocket(int localPort, int remotePort)
{
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int found = -1;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == dirfd(dir))
            continue;
        sockaddr_in local {};
        sockaddr_in peer {};
        socklen_t localLen = sizeof local;
        socklen_t peerLen = sizeof peer;
        if (getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &localLen) != 0 || local.sin_family != AF_INET)
            continue;
        if (getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0)
            continue;
        if (ntohs(local.sin_port) == localPort && ntohs(peer.sin_port) == remotePort) {
            found = int(fd);
            break;
        }
    }
    closedir(dir);
    return found;
}

void writeAllAndClose(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
    // The library still owns the descriptor and closes it; its own reply then fails to write.
    ::shutdown(fd, SHUT_RDWR);
}

struct Script {
    TestServer::Handler handler;
};

} // namespace

// ---------------------------------------------------------------------------------------------

Reply::Reply(int status_, const Json& json)
    : status(status_)
    , body(JsonUtil::dump(json))
    , contentType("application/json")
{
}

Reply Reply::bytes(int status, const QByteArray& body, const QByteArray& contentType)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

Reply Reply::empty(int status)
{
    return bytes(status, {}, {});
}

Reply Reply::redirect(int status, const QByteArray& location)
{
    return empty(status).withHeader("Location", location);
}

Reply Reply::rawResponse(const QByteArray& wholeResponse)
{
    Reply r;
    r.kind = Kind::Raw;
    r.body = wholeResponse;
    return r;
}

Reply Reply::drop()
{
    Reply r;
    r.kind = Kind::Drop;
    return r;
}

Reply Reply::withDelay(int ms) const
{
    Reply r = *this;
    r.delayMs = ms;
    return r;
}

Reply Reply::withHeader(const QByteArray& name, const QByteArray& value) const
{
    Reply r = *this;
    r.headers.append({ name, value });
    return r;
}

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Json RecordedRequest::json() const
{
    return JsonUtil::parse(body).value_or(Json());
}

// ---------------------------------------------------------------------------------------------

struct TestServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable stopCondition;
    bool stopping = false;
    // Keyed by (method, path); an empty method matches any method.
    std::map<std::pair<QByteArray, QByteArray>, Script> scripts;
    Reply defaultReply = Reply::bytes(404, "<html><body><h1>404 Not Found</h1></body></html>", "text/html");
    QList<RecordedRequest> recorded;
    TestServer::Handler fallback;

    void handle(const httplib::Request& req, httplib::Response& res);
    // Waits `ms` unless the server is stopped first; true when the wait ran out.
    bool sleepUnlessStopped(int ms);
};

bool TestServer::Impl::sleepUnlessStopped(int ms)
{
    std::unique_lock<std::mutex> lock(mutex);
    return !stopCondition.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

void TestServer::Impl::handle(const httplib::Request& req, httplib::Response& res)
{
    RecordedRequest rec;
    rec.method = QByteArray::fromStdString(req.method);
    const QByteArray target = QByteArray::fromStdString(req.target);
    const qsizetype q = target.indexOf('?');
    rec.path = q < 0 ? target : target.left(q);
    rec.query = q < 0 ? QByteArray() : target.mid(q + 1);
    for (const auto& [name, value] : req.headers) {
        if (!isLibraryPseudoHeader(name))
            rec.headers.append({ QByteArray::fromStdString(name), QByteArray::fromStdString(value) });
    }
    rec.body = QByteArray::fromStdString(req.body);

    Handler handler;
    Reply reply;
    {
        std::lock_guard<std::mutex> lock(mutex);
        recorded.append(rec);
        auto it = scripts.find({ rec.method, rec.path });
        if (it == scripts.end())
            it = scripts.find({ QByteArray(), rec.path });
        if (it != scripts.end())
            handler = it->second.handler;
        else if (fallback)
            handler = fallback;
        else
            reply = defaultReply;
    }
    if (handler)
        reply = handler(rec);

    if (reply.delayMs > 0 && !sleepUnlessStopped(reply.delayMs)) {
        // Stopped while waiting: give up on the connection.
        reply = Reply::drop();
    }

    if (reply.kind != Reply::Kind::Http) {
        const int fd = findConnectionSocket(req.local_port, req.remote_port);
        if (fd >= 0)
            writeAllAndClose(fd, reply.kind == Reply::Kind::Raw ? reply.body : QByteArray());
        res.status = 500;
        return;
    }

    res.status = reply.status;
    for (const auto& h : reply.headers)
        res.set_header(h.first.toStdString(), h.second.toStdString());
    if (!reply.contentType.isEmpty()) {
        res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    } else {
        res.body = reply.body.toStdString();
        res.set_header(kNoContentTypeMarker, "1");
    }
}

TestServer::TestServer()
    : d(std::make_unique<Impl>())
{
    d->server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    d->server.set_keep_alive_timeout(1);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->handle(req, res); };
    const std::string any = ".*";
    d->server.Get(any, handler);
    d->server.Post(any, handler);
    d->server.Put(any, handler);
    d->server.Patch(any, handler);
    d->server.Delete(any, handler);
    d->server.Options(any, handler);
    d->server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.has_header(kNoContentTypeMarker)) {
            res.headers.erase(kNoContentTypeMarker);
            res.headers.erase("Content-Type");
        }
    });

    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        return;
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() only works once the accept loop runs.
    for (int i = 0; i < 500 && !d->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TestServer::~TestServer()
{
    stop();
}

void TestServer::stop()
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->stopping = true;
    }
    d->stopCondition.notify_all();
    if (d->thread.joinable()) {
        while (!d->server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        d->server.stop();
        d->thread.join();
    }
}

bool TestServer::isListening() const
{
    return d->port > 0 && d->server.is_running();
}

int TestServer::port() const
{
    return d->port;
}

QString TestServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

QString TestServer::url(const QString& path) const
{
    return baseUrl() + path;
}

void TestServer::on(const QByteArray& method, const QByteArray& path, const Reply& reply)
{
    on(method, path, Handler([reply](const RecordedRequest&) { return reply; }));
}

void TestServer::on(const QByteArray& path, const Reply& reply)
{
    on(QByteArray(), path, reply);
}

void TestServer::on(const QByteArray& method, const QByteArray& path, Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->scripts[{ method.toUpper(), path }] = Script { std::move(handler) };
}

void TestServer::onSequence(const QByteArray& method, const QByteArray& path, const QList<Reply>& replies)
{
    auto next = std::make_shared<std::atomic<int>>(0);
    on(method, path, Handler([replies, next](const RecordedRequest&) {
        if (replies.isEmpty())
            return Reply();
        const int i = next->fetch_add(1);
        return replies.at(std::min<int>(i, int(replies.size()) - 1));
    }));
}

void TestServer::remove(const QByteArray& method, const QByteArray& path)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->scripts.erase({ method.toUpper(), path });
}

void TestServer::setDefaultReply(const Reply& reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->defaultReply = reply;
}

void TestServer::setFallbackHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->fallback = std::move(handler);
}

void TestServer::clearScripts()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->scripts.clear();
}

QList<RecordedRequest> TestServer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->recorded;
}

RecordedRequest TestServer::lastRequest() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->recorded.isEmpty() ? RecordedRequest() : d->recorded.last();
}

int TestServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return int(d->recorded.size());
}

int TestServer::requestCount(const QByteArray& path) const
{
    return requestCount(QByteArray(), path);
}

int TestServer::requestCount(const QByteArray& method, const QByteArray& path) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    int n = 0;
    for (const auto& r : d->recorded) {
        if (r.path == path && (method.isEmpty() || r.method == method.toUpper()))
            ++n;
    }
    return n;
}

void TestServer::clearRequests()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->recorded.clear();
}

bool TestServer::waitForRequests(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return requestCount() >= count; }, timeoutMs);
}

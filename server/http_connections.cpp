/*
 * Connections are carried from accept() to their close. accept() admits or refuses each socket,
 * and beginHead starts each request. readable() feeds received bytes to the parser, and advance()
 * moves the connection from head to body to dispatch, where the worker pool takes the request.
 * takeDone() collects the pool's replies, which startWriting and writable send, and finishReply
 * then either starts the next request on the same connection or drains it before closing. Body
 * memory is budgeted through bytesInFlight: a request whose body does not fit waits in waitingRoom
 * until admitWaiting finds room. sweep(), run about every 100 ms from run(), enforces the
 * deadlines and closes slow readers while unsent replies exceed their budget.
 */
#include "http_connections.h"

#include <algorithm>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_set>

using HttpWire::Outgoing;
using HttpWire::replyHead;
using HttpWire::sendSome;
using HttpWire::serialize;

namespace {

// After a refusal the connection is shut for writing and what the client still sends is read and
// dropped for a while, so that closing does not reset the connection before the refusal is read.
// Dropping bytes costs no memory, so a client that goes on sending a refused body of some tens of
// megabytes still reads its refusal.
constexpr auto kDrainTime = std::chrono::milliseconds(5000);
// 64 << 20 is 64 MiB; a draining connection that sends more than this is closed at once instead of
// waiting out kDrainTime.
constexpr std::size_t kDrainBytes = std::size_t(64) << 20;
// A request that waits this long for room for its body is refused.
constexpr auto kBudgetWait = std::chrono::milliseconds(30000);
// readable() takes at most this much per event into a stack buffer; watch() registers without
// EPOLLET, so epoll is level-triggered and any bytes left in the socket raise another event.
constexpr std::size_t kReadChunk = 64 * 1024;

// ASCII-only lower-casing, used to compare the Expect header without regard to case.
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// 127.0.0.0/8 and ::1, also in their IPv4-mapped IPv6 form.
bool isLoopbackPeer(const std::string& peer)
{
    const std::string v4 = peer.rfind("::ffff:", 0) == 0 ? peer.substr(7) : peer;
    return peer == "::1" || v4.rfind("127.", 0) == 0;
}

// NI_NUMERICHOST keeps getnameinfo from looking up names, so no resolver call blocks the event
// thread; on failure the address is empty and that empty string becomes the peer's per-address
// key.
std::string peerAddress(const sockaddr_storage& address, socklen_t length)
{
    char host[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, nullptr, 0,
                    NI_NUMERICHOST)
        != 0)
        return std::string();
    return host;
}

} // namespace

// The first call adds the socket and later calls modify it, so the same method switches a
// connection between read and write interest.
void HttpConnections::watch(Connection& c, std::uint32_t events)
{
    epoll_event e{};
    e.events = events;
    e.data.fd = c.fd;
    epoll_ctl(epollFd, c.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c.fd, &e);
    c.watched = true;
}

// Connections handed to a worker or parked in the waiting room are taken out of epoll so that
// their sockets cannot wake the loop.
void HttpConnections::unwatch(Connection& c)
{
    if (!c.watched) return;
    epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
    c.watched = false;
}

// The steps run in order: epoll forgets the fd before it is closed, the body reservation goes back
// to bytesInFlight, and the address count is erased at zero so perAddress holds only addresses
// with open connections. Erasing the map entry destroys the Connection, so no caller may touch it
// afterwards.
void HttpConnections::closeConnection(int fd)
{
    const auto it = connections.find(fd);
    if (it == connections.end()) return;
    Connection& c = *it->second;
    unwatch(c);
    releaseRoom(c);
    if (auto a = perAddress.find(c.addressKey); a != perAddress.end() && --a->second == 0) perAddress.erase(a);
    ::close(fd);
    connections.erase(it);
    owner->openConnections_ = connections.size();
}

void HttpConnections::releaseRoom(Connection& c)
{
    if (c.reserved == 0) return;
    bytesInFlight -= c.reserved;
    c.reserved = 0;
}

// A fresh connection gets headDeadline; a kept-alive one gets keepAliveIdle until its first byte
// arrives, when readable() switches it to headDeadline. reset() leaves the parser's buffer alone,
// so pipelined bytes stay for this request.
void HttpConnections::beginHead(Connection& c, bool fresh)
{
    c.state = State::Head;
    c.request = Request();
    c.request.remoteAddress = c.address;
    c.parser.reset();
    c.headBegun = false;
    c.since = Clock::now();
    c.deadline = c.since + (fresh ? limits.headDeadline : limits.keepAliveIdle);
    c.transferred = 0;
    c.closeAfter = false;
    c.headOnly = false;
    watch(c, EPOLLIN | EPOLLRDHUP);
}

// Sends a reply from the event thread (refusals); `close` shuts the connection after it.
void HttpConnections::reply(Connection& c, const Response& response, bool close)
{
    c.out.clear();
    c.out.add(serialize(response, c.headOnly, close));
    c.closeAfter = close;
    // Swapping with an empty string frees the body's capacity as well as its contents before the
    // refusal is written.
    std::string().swap(c.request.body);
    releaseRoom(c);
    startWriting(c);
}

void HttpConnections::refuse(Connection& c, int status, const std::string& message)
{
    // Without a refusal handler the default response carries the message itself.
    Response r = handlers.refusal ? handlers.refusal(status, message) : Response{status, message, {}, true};
    reply(c, r, true);
}

void HttpConnections::startWriting(Connection& c)
{
    // The reply is sent at once as far as the socket takes it; EPOLLOUT is awaited only if bytes
    // remain. The deadline is transferGrace plus whole seconds at minBytesPerSecond: for example
    // 1,500,000 bytes left at 100,000 B/s gives grace + 15 s, and the max with 1 keeps a zero
    // floor from dividing by zero.
    if (!sendSome(c.fd, c.out, c.out.body.get())) return closeConnection(c.fd);
    if (!c.out.empty()) {
        c.state = State::Writing;
        c.writeTotal = c.out.left();
        c.since = Clock::now();
        c.deadline = c.since + limits.transferGrace
                   + std::chrono::seconds(c.out.left() / std::max<std::size_t>(1, limits.minBytesPerSecond));
        watch(c, EPOLLOUT);
        return;
    }
    finishReply(c);
}

void HttpConnections::finishReply(Connection& c)
{
    c.out.clear();
    if (c.closeAfter) return beginDrain(c);
    beginHead(c, false);
    // Pipelined bytes already in the buffer start the next head at once with headDeadline, because
    // no read event will arrive for bytes the socket has already given up.
    if (!c.parser.buffer().empty()) {
        c.headBegun = true;
        c.deadline = Clock::now() + limits.headDeadline;
        advance(c);
    }
}

// SHUT_WR sends the refusal's end while reads continue; unparsed bytes are dropped, and the drain
// ends when the client closes, after kDrainTime, or past kDrainBytes.
void HttpConnections::beginDrain(Connection& c)
{
    ::shutdown(c.fd, SHUT_WR);
    c.state = State::Draining;
    c.parser.buffer().clear();
    c.drained = 0;
    c.since = Clock::now();
    c.deadline = c.since + kDrainTime;
    watch(c, EPOLLIN | EPOLLRDHUP);
}

// Parses what has come for the connection's current request and moves it on.
void HttpConnections::advance(Connection& c)
{
    if (c.state == State::Head) {
        // When parseHead returns true the state is Body, and body bytes read along with the head
        // may already be buffered, so the check below reads them in this same call.
        if (!parseHead(c)) return;
    }
    if (c.state == State::Body) readBodyBytes(c);
}

// True when the head is complete (and the connection moved on to its body).
bool HttpConnections::parseHead(Connection& c)
{
    Request& r = c.request;
    const HttpRequestParser::Result result = c.parser.parseHead(r);
    if (result == HttpRequestParser::Result::Refused) {
        // A HEAD request refused for its framing is answered without a body, as any HEAD is.
        c.headOnly = c.parser.framing().headOnly;
        refuse(c, c.parser.refusalStatus(), c.parser.refusalMessage());
        return false;
    }
    if (result == HttpRequestParser::Result::NeedMore) return false;
    const HttpRequestParser::Framing& framing = c.parser.framing();
    c.headOnly = framing.headOnly;
    c.http11 = framing.http11;
    c.keepAlive = framing.keepAlive;
    c.chunked = framing.chunked;
    c.contentLength = framing.contentLength;

    // Without a bodyPolicy handler a default-constructed BodyPolicy decides the limit and whether
    // the body is read.
    const BodyPolicy policy = handlers.bodyPolicy ? handlers.bodyPolicy(r) : BodyPolicy();
    c.maxBody = policy.maxBytes;
    c.readBody = policy.read;
    const bool hasBody = c.chunked || c.contentLength > 0;
    // Only a declared Content-Length can be judged here; a chunked body is checked against maxBody
    // by the parser as its chunks arrive.
    if (hasBody && !c.chunked && c.contentLength > c.maxBody) {
        refuse(c, 413, "The request body is larger than " + HttpRequestParser::sizeText(c.maxBody) + ".");
        return false;
    }
    if (!c.readBody) {
        // refused unread: the handler answers from the head alone and the connection closes
        c.keepAlive = false;
        // Clearing drops any body or pipelined bytes already read, since the connection closes
        // after this reply.
        c.parser.buffer().clear();
        dispatch(c);
        return false;
    }
    if (!hasBody) {
        dispatch(c);
        return false;
    }
    // A chunked body's size is unknown, so it reserves the whole maxBody: with an 8 MB limit even
    // a 10-byte chunked body holds 8 MB of the budget.
    const std::size_t need = c.chunked ? c.maxBody : c.contentLength;
    // The bytesInFlight > 0 clause admits one request larger than the whole budget when nothing
    // else is in flight: with a budget of 100 MB, a 150 MB body starts when bytesInFlight is 0
    // instead of waiting forever.
    if (bytesInFlight + need > limits.bodyBytesInFlight && bytesInFlight > 0) {
        c.state = State::WaitingRoom;
        c.reserved = 0;
        c.since = Clock::now();
        c.deadline = c.since + kBudgetWait;
        // While it waits, the connection is unwatched, so unread body bytes stay in the kernel and
        // do not keep waking the level-triggered loop.
        unwatch(c);
        waitingRoom.push_back(c.fd);
        return false;
    }
    beginBody(c, need);
    return true;
}

void HttpConnections::beginBody(Connection& c, std::size_t reserve)
{
    c.reserved = reserve;
    bytesInFlight += reserve;
    c.state = State::Body;
    c.since = Clock::now();
    c.transferred = 0;
    c.deadline = c.since + limits.transferGrace;
    if (!c.chunked) c.request.body.reserve(c.contentLength);
    if (lower(c.request.header("expect").value_or("")) == "100-continue") {
        static const std::string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
        std::size_t pos = 0;
        // The interim 100 Continue goes out in one non-blocking sendSome call before the body is
        // read.
        sendSome(c.fd, goOn, pos);
    }
    watch(c, EPOLLIN | EPOLLRDHUP);
}

// The queue is served in order and stops at the first connection that still does not fit, so a
// large body at the front holds back smaller ones behind it. Entries whose connection was closed
// or left WaitingRoom are dropped.
void HttpConnections::admitWaiting()
{
    while (!waitingRoom.empty()) {
        const int fd = waitingRoom.front();
        const auto it = connections.find(fd);
        if (it == connections.end() || it->second->state != State::WaitingRoom) {
            waitingRoom.pop_front();
            continue;
        }
        Connection& c = *it->second;
        const std::size_t need = c.chunked ? c.maxBody : c.contentLength;
        if (bytesInFlight + need > limits.bodyBytesInFlight && bytesInFlight > 0) return;
        waitingRoom.pop_front();
        beginBody(c, need);
        // Body bytes read together with the head wait in the parser's buffer; they are consumed
        // now, since the socket may raise no new event for them.
        readBodyBytes(c);
    }
}

// The deadline counts from the start of the body: grace plus the time the bytes received so far
// would take at the floor. At 10,000 B/s, after 50,000 bytes it is since + grace + 5000 ms, so a
// client keeps going while it averages at least the floor.
void HttpConnections::extendBodyDeadline(Connection& c, std::size_t more)
{
    c.transferred += more;
    c.deadline = c.since + limits.transferGrace
               + std::chrono::milliseconds(c.transferred * 1000 / std::max<std::size_t>(1, limits.minBytesPerSecond));
}

void HttpConnections::readBodyBytes(Connection& c)
{
    switch (c.parser.parseBody(c.request, c.maxBody)) {
    case HttpRequestParser::Result::Complete: return dispatch(c);
    case HttpRequestParser::Result::Refused: return refuse(c, c.parser.refusalStatus(), c.parser.refusalMessage());
    case HttpRequestParser::Result::NeedMore: return;
    }
}

// A complete request goes to the workers; the event thread leaves its connection alone
// until the worker is done with it.
void HttpConnections::dispatch(Connection& c)
{
    unwatch(c);
    c.state = State::Worker;
    // The request is moved into the job and the connection gets an empty one; the job's close flag
    // is the opposite of keepAlive.
    HttpWorkerPool::Job job{c.id, c.fd, std::move(c.request), c.headOnly, !c.keepAlive, false, c.http11};
    c.request = Request();
    job.large = job.request.body.size() > limits.largeBodyBytes;
    pool_->submit(std::move(job));
}

void HttpConnections::takeDone()
{
    for (HttpWorkerPool::Done& d : pool_->takeDone()) {
        const auto it = connections.find(d.fd);
        // A result is matched by fd and id together: if its connection closed and the fd was
        // reused by a new connection, the ids differ and the result is dropped.
        if (it == connections.end() || it->second->id != d.id) continue;
        Connection* c = it->second.get();
        // The reservation is held until the worker is done with the body; admitWaiting below can
        // then hand that room on.
        releaseRoom(*c);
        if (d.failed) {
            closeConnection(c->fd);
            continue;
        }
        c->out = std::move(d.reply);
        c->closeAfter = d.close;
        startWriting(*c);
    }
    admitWaiting();
}

void HttpConnections::accept()
{
    // Accepts until accept4 fails. When descriptors run out, one idle connection is evicted to
    // free an fd and the accept is retried.
    for (;;) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) continue;
            if ((errno == EMFILE || errno == ENFILE) && evictOldest(std::nullopt)) continue;
            return;
        }
        const int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        const std::string peer = peerAddress(address, length);
        // One process may connect from any 127.x.y.z: all of loopback is one address here.
        const std::string key = isLoopbackPeer(peer) ? std::string("loopback") : peer;
        // operator[] inserts a zero count for a new key, and the next line erases it again, so
        // perAddress never holds unused keys.
        const bool addressFull = perAddress[key] >= limits.connectionsPerAddress;
        if (perAddress[key] == 0) perAddress.erase(key);
        const bool serverFull = connections.size() >= limits.maxConnections;
        // A full address may only evict its own oldest idle connection; otherwise a full server
        // evicts anyone's. When nothing can be evicted, the 503 is written once without blocking
        // and the socket is closed.
        if ((addressFull && !evictOldest(key)) || (!addressFull && serverFull && !evictOldest(std::nullopt))) {
            Response r = handlers.refusal ? handlers.refusal(503, "Too many connections; try again shortly.")
                                          : Response{503, "", {}, true};
            const std::string out = serialize(r, false, true);
            std::size_t pos = 0;
            sendSome(fd, out, pos);
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
            continue;
        }
        auto c = std::make_unique<Connection>();
        c->parser = HttpRequestParser({limits.maxHeadBytes, limits.maxHeaderLines});
        c->fd = fd;
        c->id = nextId++;
        c->address = peer;
        c->addressKey = key;
        ++perAddress[key];
        Connection& ref = *c;
        connections.emplace(fd, std::move(c));
        owner->openConnections_ = connections.size();
        beginHead(ref, true);
    }
}

// Closes the connection (of `address`, or of anyone) that has waited longest for its head
// or is being drained; false when every one is being served.
bool HttpConnections::evictOldest(const std::optional<std::string>& address)
{
    Connection* oldest = nullptr;
    for (auto& [fd, c] : connections) {
        // Waiting-room connections are candidates as well, and idle keep-alive connections are in
        // Head, so `since` orders all three kinds.
        if (c->state != State::Head && c->state != State::Draining && c->state != State::WaitingRoom) continue;
        if (address && c->addressKey != *address) continue;
        if (!oldest || c->since < oldest->since) oldest = c.get();
    }
    if (!oldest) return false;
    closeConnection(oldest->fd);
    return true;
}

void HttpConnections::readable(Connection& c, std::uint32_t events)
{
    char buffer[kReadChunk];
    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    // A zero result is the peer's orderly close; any other error closes as well.
    if (n <= 0) {
        (void)events;
        return closeConnection(c.fd);
    }
    if (c.state == State::Draining) {
        c.drained += std::size_t(n);
        if (c.drained > kDrainBytes) closeConnection(c.fd);
        return;
    }
    c.parser.buffer().append(buffer, std::size_t(n));
    // The first byte of a request switches the deadline from keepAliveIdle to headDeadline.
    if (c.state == State::Head && !c.headBegun) {
        c.headBegun = true;
        c.since = Clock::now();
        c.deadline = c.since + limits.headDeadline;
    }
    if (c.state == State::Body) extendBodyDeadline(c, std::size_t(n));
    advance(c);
}

void HttpConnections::writable(Connection& c)
{
    if (!sendSome(c.fd, c.out, c.out.body.get())) return closeConnection(c.fd);
    if (c.out.empty()) finishReply(c);
}

// What the unsent replies hold (a shared body once); over the budget, the connections whose
// replies are read slower than the floor are added to `slow`.
std::size_t HttpConnections::unsentReplies(Clock::time_point now, std::vector<int>& slow)
{
    // A body shared by several replies is counted once through its pointer: two connections
    // writing the same 10 MB body with 300-byte heads hold 10 MB + 600 bytes.
    std::size_t held = 0;
    std::size_t writing = 0;
    std::unordered_set<const std::string*> bodies;
    for (auto& [fd, c] : connections) {
        if (c->state != State::Writing) continue;
        ++writing;
        for (const Outgoing::Piece& p : c->out.pieces)
            if (!p.ofBody) held += p.text.size();
        if (c->out.body && bodies.insert(c->out.body.get()).second) held += c->out.body->size();
    }
    owner->writingConnections_ = writing;
    if (held <= limits.replyBytesBudget) return held;
    for (auto& [fd, c] : connections) {
        if (c->state != State::Writing) continue;
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - c->since);
        // Only connections that have written for at least tightGrace are judged. The rate is sent
        // * 1000 / ms: 50,000 bytes in 10,000 ms is 5,000 B/s, which counts as slow under a floor
        // of 8,000.
        if (elapsed < limits.tightGrace || elapsed.count() <= 0) continue;
        const std::size_t sent = c->writeTotal - std::min(c->writeTotal, c->out.left());
        if (double(sent) * 1000.0 / double(elapsed.count()) < double(limits.tightBytesPerSecond)) slow.push_back(fd);
    }
    return held;
}

void HttpConnections::sweep()
{
    // Expired fds are collected before any are closed, because closing erases from the map being
    // iterated; Worker connections have no deadline here. Slow writers are closed first, so each
    // expired fd is looked up again.
    const auto now = Clock::now();
    std::vector<int> expired;
    for (auto& [fd, c] : connections)
        if (c->state != State::Worker && c->deadline <= now) expired.push_back(fd);
    std::vector<int> slow;
    owner->unsentReplyBytes_ = unsentReplies(now, slow);
    for (int fd : slow) closeConnection(fd);
    for (int fd : expired) {
        const auto it = connections.find(fd);
        if (it == connections.end()) continue;
        Connection& c = *it->second;
        switch (c.state) {
        case State::Head:
            // a head that takes this long comes from no real client: it gets no reply
            closeConnection(fd);
            break;
        case State::Body:
            // A late body is refused and the connection then drains; expired Writing and Draining
            // connections fall to the default case and close without a reply.
            refuse(c, 408, "The request body did not arrive in time.");
            break;
        case State::WaitingRoom:
            refuse(c, 503, "The server is busy; try again shortly.");
            break;
        default:
            closeConnection(fd);
            break;
        }
    }
    // Closes and refusals release room, so waiting requests are admitted here as well.
    admitWaiting();
}

void HttpConnections::run()
{
    std::vector<epoll_event> events(256);
    auto lastSweep = Clock::now();
    while (!stopping) {
        // The 100 ms timeout bounds how late a sweep can run when no events arrive.
        const int n = epoll_wait(epollFd, events.data(), int(events.size()), 100);
        for (int i = 0; i < n; ++i) {
            const int fd = events[std::size_t(i)].data.fd;
            const std::uint32_t ev = events[std::size_t(i)].events;
            if (fd == wakeFd) {
                std::uint64_t count = 0;
                // The wake descriptor is read to clear its signal before the finished jobs are
                // collected.
                [[maybe_unused]] const auto r = ::read(wakeFd, &count, sizeof count);
                takeDone();
                continue;
            }
            if (fd == listenFd) {
                accept();
                continue;
            }
            const auto it = connections.find(fd);
            if (it == connections.end()) continue;
            Connection& c = *it->second;
            // A Writing connection watches only EPOLLOUT; any hangup or error it reports goes to
            // readable(), where recv sees it and closes.
            if (c.state == State::Writing && (ev & EPOLLOUT)) {
                writable(c);
                continue;
            }
            if (ev & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) readable(c, ev);
        }
        const auto now = Clock::now();
        if (now - lastSweep >= std::chrono::milliseconds(100)) {
            lastSweep = now;
            sweep();
        }
    }
}

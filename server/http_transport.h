#pragma once
// The server's HTTP/1.1 transport: plain POSIX sockets and one epoll thread that accepts
// connections and reads request heads and bodies without blocking, so a client that sends
// slowly costs a file descriptor and a little buffer, never a worker. Only complete requests
// reach the fixed pool of workers, which call the handler and write each reply without blocking
// (what the socket does not take goes on from the event thread). A handler may send a long
// reply's head and its first part while it is still writing the rest (chunked, to HTTP/1.1
// requests other than HEAD), and a body may be shared with whoever keeps it, unsent bytes and
// all, instead of copied.
//
// What a client cannot do to it:
// - hold a connection open by trickling: a head must be complete within `headDeadline` of its
//   first byte whatever arrives, a body must keep up a minimum rate after a short grace, and a
//   reply must be taken at that rate too;
// - exhaust memory with its head: a head is at most `maxHeadBytes` and `maxHeaderLines` lines
//   (431 beyond either, the rest unread);
// - exhaust memory with bodies: each route has its own body limit (413 beyond it, the rest
//   unread), the bodies being read or handled at once hold at most `bodyBytesInFlight` (others
//   wait for room before they are read), and at most `largeAtOnce` bodies above `largeBodyBytes`
//   are handled at a time, so parsing them is bounded too;
// - pin memory with replies it never reads: unsent replies hold at most `replyBytesBudget`
//   before the slowest readers are cut off, and a body shared by many replies is held once;
// - take every connection: one address (all of loopback counting as one) keeps at most `connectionsPerAddress` open; a new one
//   beyond that closes the address's connection that has waited longest for its head, or is
//   refused (503) when all of them are being served.
#include "http_reply_stream.h"
#include "http_request.h"
#include "http_response.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The transport's limits; the defaults suit a real server, tests use shorter deadlines.
struct HttpTransportLimits {
    // A request head from its first byte (or a new connection from its opening) to its end.
    std::chrono::milliseconds headDeadline{10000};
    // How long a kept-alive connection may sit idle before its next request begins.
    std::chrono::milliseconds keepAliveIdle{2000};
    // A body (and a reply being written) gets this much time plus 1 s per `minBytesPerSecond`.
    std::chrono::milliseconds transferGrace{10000};
    std::size_t minBytesPerSecond = 16 * 1024;
    std::size_t maxHeadBytes = 64 * 1024;
    std::size_t maxHeaderLines = 100;
    std::size_t connectionsPerAddress = 256;
    std::size_t maxConnections = 4096; // lowered to what the descriptor limit allows
    std::size_t bodyBytesInFlight = std::size_t(128) << 20;
    // The replies not yet taken by their clients hold at most about this much (a body that
    // several replies share, such as a list the store keeps, counts once). Beyond it, a reply
    // read slower than `tightBytesPerSecond` once `tightGrace` has passed has its connection
    // closed, so clients that ask and never read cannot pin the server's memory.
    std::size_t replyBytesBudget = std::size_t(256) << 20;
    std::size_t tightBytesPerSecond = 256 * 1024;
    std::chrono::milliseconds tightGrace{2000};
    std::size_t largeBodyBytes = 64 * 1024;
    int largeAtOnce = 4;
    int workers = 64;
    int backlog = 512;
};

class HttpConnections;

class HttpTransport {
public:
    using Limits = HttpTransportLimits;

    // A reply sent while its body is still being written (http_reply_stream.h).
    using ReplyStream = HttpReplyStream;
    using Request = HttpRequest;
    using Response = HttpResponse;

    // Asked once a head has come, before any of its body is read.
    struct BodyPolicy {
        std::size_t maxBytes = 64 * 1024;
        // False: the handler gets the request with an empty body, the body stays unread and the
        // connection closes after the reply.
        bool read = true;
    };

    struct Handlers {
        std::function<BodyPolicy(const Request& head)> bodyPolicy;
        std::function<Response(Request& request)> handle;
        // The reply to a request the transport refuses itself (400, 408, 413, 431, 503…).
        std::function<Response(int status, const std::string& message)> refusal;
    };

    explicit HttpTransport(Handlers handlers, Limits limits = Limits());
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Binds host:port (port 0 picks a free one; "localhost", IPv4 and IPv6 literals) and starts
    // the event thread and the workers.
    bool start(const std::string& host, int port, std::string* error = nullptr);
    void stop();
    bool isRunning() const { return running_; }
    int port() const { return port_; }

    // Open connections, by the event thread's last count (for tests and probes).
    std::size_t openConnections() const { return openConnections_; }
    // The bytes unsent replies hold, a shared body once, by the event thread's last count.
    std::size_t unsentReplyBytes() const { return unsentReplyBytes_; }
    // Connections whose reply waits for its reader, by the same count.
    std::size_t writingConnections() const { return writingConnections_; }


private:
    friend class HttpConnections;
    std::unique_ptr<HttpConnections> impl_;
    std::atomic<bool> running_{false};
    std::atomic<std::size_t> openConnections_{0};
    std::atomic<std::size_t> unsentReplyBytes_{0};
    std::atomic<std::size_t> writingConnections_{0};
    int port_ = 0;
};

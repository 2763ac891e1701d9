#pragma once
// kestrova_server as a library: the local server that speaks the client's API over HTTP on top of
// ServerStore. Tests and benchmarks run it in-process; server_main.cpp is its command line.
#include "http_transport.h"
#include "store.h"

#include <functional>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

class KestrovaServer {
public:
    KestrovaServer();
    ~KestrovaServer();
    KestrovaServer(const KestrovaServer&) = delete;
    KestrovaServer& operator=(const KestrovaServer&) = delete;

    // Opens the database (creating it when needed) and, when it holds no workspace yet, seeds
    // the demo workspace.
    bool open(const std::string& dbPath, std::string* error = nullptr);
    // The demo sign-in of this open, when it seeded the demo workspace (the password is shown
    // once and kept only as a hash).
    const std::optional<DemoAccount>& seededDemo() const { return demo_; }

    // The transport's limits (deadlines, head size, connections per address, …) for the next
    // start(); the defaults suit a real server, tests use smaller ones.
    void setTransportLimits(const HttpTransport::Limits& limits) { limits_ = limits; }
    // The open connections the transport holds now (0 while stopped).
    std::size_t openConnections() const { return http_ ? http_->openConnections() : 0; }
    // The bytes the transport's unsent replies hold (a shared list once).
    std::size_t unsentReplyBytes() const { return http_ ? http_->unsentReplyBytes() : 0; }
    std::size_t writingConnections() const { return http_ ? http_->writingConnections() : 0; }

    // The most a request's body may hold on `path` (any of the served prefixes): kilobytes for
    // sign-in, setup, status changes and the like, more for documents, items and transfers,
    // which carry lines.
    static std::size_t bodyLimit(const std::string& path);
    static constexpr std::size_t kSmallBodyBytes = 64 * 1024;
    static constexpr std::size_t kDocumentBodyBytes = std::size_t(2) << 20;

    // Binds host:port (0 picks a free port) and serves on background threads.
    bool start(const std::string& host = "127.0.0.1", int port = 0, std::string* error = nullptr);
    int port() const { return port_; }
    void stop();

    // A fresh single-use enrolment code: without an e-mail for /api/register; issued for an
    // e-mail, for that account's /api/register and /api/company/setup.
    std::string issueEnrolmentCode(const std::optional<std::string>& email = std::nullopt)
    {
        return store_.issueEnrolmentCode(email);
    }
    std::optional<std::string> resetPassword(const std::string& email) { return store_.resetPassword(email); }
    void setOperatorNotice(std::function<void(const std::string&)> notice) { store_.setOperatorNotice(std::move(notice)); }

    ServerStore& store() { return store_; }

    // One request as it came off the socket. `host` is the Host header (nullopt when none came);
    // `contentType` the Content-Type header; `clientAddress` the peer's address.
    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> query;
        std::string body;
        std::string contentType = "application/json";
        std::optional<std::string> host;
        std::string clientAddress = "127.0.0.1";
        // The If-None-Match header: the validators of a list the client holds.
        std::optional<std::string> ifNoneMatch;
        // Handed a long list's text so far while it is written (see ServerStore::ListProgress),
        // with the validator its reply carries.
        std::function<void(const std::string& etag, const std::string& textSoFar)> listProgress;
    };
    ApiReply handle(const Request& request);
    // One request without the socket: method, path (with any of the served prefixes), the
    // decoded query and the raw body, sent as JSON from the loopback address. The reply's body
    // holds its document also when it was written as text.
    ApiReply handle(const std::string& method, const std::string& path,
                    const std::multimap<std::string, std::string>& query, const std::string& body);

    // A failure as the operator reads it: what happened first ("the disk is full"), then the
    // database's own words.
    static std::string describeFailure(const std::exception& error);
    // The reply to a request that met a failed use of the database.
    static ApiReply databaseFailure(const ServerDb::DbError& error);

    // True when an If-None-Match value (a list of entity tags, weak or strong, or "*") names
    // `etag`, compared weakly as that header is.
    static bool matchesEntityTag(std::string_view ifNoneMatch, std::string_view etag);

    // True for an address only this machine can reach (127.0.0.0/8, ::1, localhost).
    static bool isLoopbackAddress(const std::string& host);
    // True when a Host header names this machine's loopback ("localhost", "127.0.0.1:8080", "[::1]").
    static bool isLoopbackHostHeader(const std::string& hostHeader);

    // After this long without a request the server gives back what its connections cache and
    // its heaps hold free (tests shorten it; 0 never).
    void setIdleReleaseMs(int ms) { idleReleaseMs_ = ms; }
    // Times the idle server gave its memory back so far.
    std::uint64_t idleReleases() const { return idleReleases_.load(std::memory_order_relaxed); }

    // True when host:port can be bound now.
    static bool canBind(const std::string& host, int port);
    // The operator's commands on a database file (the server may be running on it).
    static std::optional<std::string> issueEnrolmentCode(const std::string& dbPath,
                                                         const std::optional<std::string>& email,
                                                         std::string* error);
    static std::optional<std::string> resetPassword(const std::string& dbPath, const std::string& email,
                                                    std::string* error);

private:
    ApiReply route(const Request& request);

    ServerStore store_;
    std::optional<DemoAccount> demo_;
    HttpTransport::Limits limits_;
    std::unique_ptr<HttpTransport> http_;
    int port_ = 0;
    // The idle watch: requests counted by the handler, checked every so often by a thread of its
    // own, which releases memory once after each busy spell.
    // `seen`: the request count when the server started (the watch may begin running after the
    // first requests have come).
    void watchIdle(std::uint64_t seen);
    int idleReleaseMs_ = 3000;
    std::atomic<std::uint64_t> requests_{0};
    std::atomic<std::uint64_t> idleReleases_{0};
    std::mutex idleMutex_;
    std::condition_variable idleWake_;
    bool idleStop_ = false;
    std::thread idleWatch_;
    // While bound to loopback only requests whose Host names loopback are served, so a web page
    // that rebinds its own name to 127.0.0.1 cannot reach the API.
    bool loopbackOnly_ = false;
};

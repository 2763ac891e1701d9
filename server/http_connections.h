#pragma once
// The transport's event thread: it accepts connections and takes each through its states (see
// HttpConnection) without blocking: reads heads and bodies through the connection's parser,
// refuses what breaks a limit, hands complete requests to the worker pool, writes what a reply's
// worker left unsent, and sweeps out connections past their deadlines or reading replies too
// slowly while unsent replies hold too much. HttpTransport sets up its sockets and threads.
#include "http_connection.h"
#include "http_transport.h"
#include "http_worker_pool.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class HttpConnections {
public:
    using Connection = HttpConnection;
    using State = HttpConnection::State;
    using Clock = HttpConnection::Clock;
    using Handlers = HttpTransport::Handlers;
    using Limits = HttpTransport::Limits;
    using Request = HttpRequest;
    using Response = HttpResponse;
    using BodyPolicy = HttpTransport::BodyPolicy;

    Handlers handlers;
    Limits limits;
    HttpTransport* owner = nullptr;
    int listenFd = -1;
    int epollFd = -1;
    int wakeFd = -1;
    std::thread loop;
    std::unique_ptr<HttpWorkerPool> pool_;
    std::atomic<bool> stopping{false};

    // owned by the event thread
    std::unordered_map<int, std::unique_ptr<Connection>> connections;
    std::unordered_map<std::string, std::size_t> perAddress;
    std::deque<int> waitingRoom;
    std::size_t bytesInFlight = 0;
    std::uint64_t nextId = 1;

    void watch(Connection& c, std::uint32_t events);
    void unwatch(Connection& c);
    void closeConnection(int fd);
    void releaseRoom(Connection& c);
    void beginHead(Connection& c, bool fresh);
    void reply(Connection& c, const Response& response, bool close);
    void refuse(Connection& c, int status, const std::string& message);
    void startWriting(Connection& c);
    void finishReply(Connection& c);
    void beginDrain(Connection& c);
    void advance(Connection& c);
    bool parseHead(Connection& c);
    void beginBody(Connection& c, std::size_t reserve);
    void admitWaiting();
    void extendBodyDeadline(Connection& c, std::size_t more);
    void readBodyBytes(Connection& c);
    void dispatch(Connection& c);
    void takeDone();
    void accept();
    bool evictOldest(const std::optional<std::string>& address);
    void readable(Connection& c, std::uint32_t events);
    void writable(Connection& c);
    std::size_t unsentReplies(Clock::time_point now, std::vector<int>& slow);
    void sweep();
    void run();
};

/*
 * Sets up and tears down the listening side of the transport. start resolves the address, binds
 * and listens on the first candidate that works, and registers that socket and an eventfd with a
 * new epoll instance. It then starts the worker pool, whose wake callback writes to the eventfd,
 * and the event thread that runs the connections' loop. stop undoes this in a set order: workers
 * first, then the event thread, then the connections and descriptors.
 */
#include "http_transport.h"

#include "http_connections.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>



HttpTransport::HttpTransport(Handlers handlers, Limits limits) : impl_(std::make_unique<HttpConnections>())
{
    impl_->handlers = std::move(handlers);
    impl_->limits = limits;
    impl_->owner = this;
}

HttpTransport::~HttpTransport() { stop(); }

bool HttpTransport::start(const std::string& host, int port, std::string* error)
{
    // Calling stop first means a second start on a running transport closes the old listener and
    // connections before binding again.
    stop();
    HttpConnections& d = *impl_;
    rlimit files{};
    // Keeps 128 descriptors spare below the soft limit; for example, a limit of 1024 caps
    // connections at 896. A limit of 256 or less, or an unlimited one, leaves maxConnections as
    // given.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY && files.rlim_cur > 256)
        d.limits.maxConnections = std::min<std::size_t>(d.limits.maxConnections, std::size_t(files.rlim_cur) - 128);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &result) != 0) {
        if (error) *error = "cannot resolve " + host;
        return false;
    }
    int fd = -1;
    for (addrinfo* a = result; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        const int no = 0;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Clearing IPV6_V6ONLY lets an IPv6 socket also accept IPv4 clients as mapped addresses.
        if (a->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
        // On failure fd goes back to -1, so the loop goes on to the next resolved address.
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, d.limits.backlog) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(result);
    if (fd < 0) {
        if (error) *error = "cannot bind " + host + ":" + std::to_string(port);
        return false;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // With port 0 the kernel picks a free port; reading the bound address back makes port() report
    // the one chosen.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                              : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    d.listenFd = fd;
    d.epollFd = epoll_create1(EPOLL_CLOEXEC);
    d.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    for (int watched : {d.listenFd, d.wakeFd}) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.fd = watched;
        epoll_ctl(d.epollFd, EPOLL_CTL_ADD, watched, &e);
    }
    d.stopping = false;
    d.pool_ = std::make_unique<HttpWorkerPool>(d.handlers.handle, d.handlers.refusal, d.limits.largeAtOnce);
    // Each write adds 1 to the eventfd's counter, so epoll reports it readable to the event thread
    // after a worker finishes a job.
    d.pool_->start(std::max(1, d.limits.workers), [&d] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(d.wakeFd, &one, sizeof one);
    });
    d.loop = std::thread([&d] { d.run(); });
    running_ = true;
    return true;
}

void HttpTransport::stop()
{
    HttpConnections& d = *impl_;
    // listenFd below zero means never started or already stopped, so stop can run twice, as start
    // and the destructor may make it do.
    if (d.listenFd < 0) return;
    d.stopping = true;
    // workers first: a worker may still be writing a reply on a connection the event thread holds
    d.pool_->stop();
    const std::uint64_t one = 1;
    // Wakes the event thread's epoll wait so it can notice stopping; without it, join could wait
    // indefinitely.
    [[maybe_unused]] const auto n = ::write(d.wakeFd, &one, sizeof one);
    if (d.loop.joinable()) d.loop.join();
    // Descriptors close only after both the workers and the event thread have ended, so no thread
    // still uses them.
    for (auto& [fd, c] : d.connections) ::close(fd);
    d.connections.clear();
    d.perAddress.clear();
    d.waitingRoom.clear();
    d.bytesInFlight = 0;
    d.pool_.reset();
    ::close(d.listenFd);
    ::close(d.epollFd);
    ::close(d.wakeFd);
    d.listenFd = d.epollFd = d.wakeFd = -1;
    running_ = false;
    openConnections_ = 0;
    port_ = 0;
}

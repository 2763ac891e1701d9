#pragma once
// A plain TCP connection to a test's own server on loopback, for requests an HTTP library would
// not send (trickled heads, malformed framing, bodies cut short).
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

class RawConnection {
public:
    explicit RawConnection(int port, int receiveTimeoutSeconds = 20)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval tv{receiveTimeoutSeconds, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawConnection()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool connected() const { return connected_; }
    bool send(const std::string& data)
    {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += std::size_t(n);
        }
        return true;
    }
    // True when the server has sent something (or closed) within `ms`.
    bool answered(int ms)
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    // One whole reply (its head and Content-Length body), or what came before the peer closed or
    // the time-out passed.
    std::string receive(bool headOnly = false)
    {
        std::string out;
        char buf[8192];
        for (;;) {
            const auto end = buffered_.find("\r\n\r\n");
            if (end != std::string::npos) {
                const auto cl = buffered_.find("Content-Length: ");
                std::size_t length = 0;
                if (cl != std::string::npos && cl < end && !headOnly) length = std::stoul(buffered_.substr(cl + 16));
                if (buffered_.size() >= end + 4 + length) {
                    out = buffered_.substr(0, end + 4 + length);
                    buffered_.erase(0, end + 4 + length);
                    return out;
                }
            }
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                closedByPeer_ = n == 0 || errno == ECONNRESET;
                out.swap(buffered_);
                return out;
            }
            buffered_.append(buf, std::size_t(n));
        }
    }
    // True when the server closes the connection without sending anything more.
    bool closesSilently()
    {
        char c;
        const ssize_t n = ::recv(fd_, &c, 1, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }
    bool closedByPeer() const { return closedByPeer_; }
    static int status(const std::string& reply)
    {
        if (reply.rfind("HTTP/1.", 0) != 0 || reply.size() < 12) return 0;
        return std::atoi(reply.c_str() + 9);
    }
    static std::string body(const std::string& reply)
    {
        const auto end = reply.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : reply.substr(end + 4);
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closedByPeer_ = false;
    std::string buffered_;
};

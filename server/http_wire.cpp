/*
 * Turns replies into wire bytes and writes them without blocking. The Outgoing overload of
 * sendSome gathers up to 16 pieces per sendmsg call. Each piece points into its own text or into
 * the body text the caller passes, and the queue advances by whatever the kernel took. replyHead
 * builds the status line and headers and writes the framing headers itself. serialize joins a head
 * and its body into one string.
 */
#include "http_wire.h"

#include <cerrno>
#include <sys/socket.h>
#include <sys/uio.h>

namespace HttpWire {

namespace {
// ASCII-only lowercasing that ignores the locale, used to match header names regardless of case.
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}
} // namespace

bool sendSome(int fd, const std::string& data, std::size_t& pos)
{
    while (pos < data.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE.
        const ssize_t n = ::send(fd, data.data() + pos, data.size() - pos, MSG_NOSIGNAL);
        if (n > 0) {
            pos += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A full socket buffer is not a failure: pos marks where the next call resumes. Any other
        // error, or a zero return, counts as failure.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        return false;
    }
    return true;
}

bool sendSome(int fd, Outgoing& out, const std::string* bodyText)
{
    while (!out.pieces.empty()) {
        // Pieces beyond these 16 are sent on the next pass of the loop, once these have gone.
        iovec parts[16];
        std::size_t count = 0;
        for (const Outgoing::Piece& p : out.pieces) {
            if (count == std::size(parts)) break;
            // bodyText must be non-null whenever any piece has ofBody set.
            const char* base = p.ofBody ? bodyText->data() : p.text.data();
            parts[count].iov_base = const_cast<char*>(base + p.from);
            parts[count].iov_len = p.left();
            ++count;
        }
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = count;
        const ssize_t n = ::sendmsg(fd, &message, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n <= 0) return false;
        // Spends the sent count on pieces from the front. For example, pieces of 5 and 10 bytes
        // with n = 8 drop the first and move the second's from by 3, so a partial write resumes
        // mid-piece.
        for (std::size_t sent = std::size_t(n); sent > 0;) {
            Outgoing::Piece& p = out.pieces.front();
            const std::size_t take = std::min(sent, p.left());
            p.from += take;
            sent -= take;
            if (p.left() == 0) out.pieces.pop_front();
        }
    }
    return true;
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    // Codes not listed get a generic phrase; for example, 302 gives "302 OK" and 418 gives "418
    // Error".
    default: return status < 400 ? "OK" : "Error";
    }
}

std::string replyHead(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                      std::optional<std::size_t> contentLength, bool close)
{
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
    for (const auto& [name, value] : headers) {
        const std::string key = lower(name);
        // The handler's own framing and connection headers are dropped, whatever their case,
        // because the ones written below come from the arguments.
        if (key == "content-length" || key == "connection" || key == "transfer-encoding") continue;
        out += name + ": " + value + "\r\n";
    }
    // A 304 has no body and names no length: the one it could name is that of the list it
    // stands for, which it does not hold.
    if (status != 304)
        out += contentLength ? "Content-Length: " + std::to_string(*contentLength) + "\r\n"
                             : std::string("Transfer-Encoding: chunked\r\n");
    out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    return out;
}

std::string serialize(const HttpResponse& response, bool headOnly, bool close)
{
    const std::string& body = response.sharedBody ? *response.sharedBody : response.body;
    // The length is always named here, so a HEAD reply announces the size its body would have
    // while sending none of it.
    std::string out = replyHead(response.status, response.headers, body.size(), close);
    if (!headOnly) out += body;
    return out;
}

} // namespace HttpWire

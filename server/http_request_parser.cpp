/*
 * Received bytes stay in the parser's buffer across reads. parseHead scans only bytes it has not
 * scanned before for the empty line that ends the head, then takeHead splits and checks the
 * request line and headers and records the body's framing. parseBody then moves Content-Length or
 * chunked body bytes into the request, keeping its chunk state between calls. A Refused result
 * leaves a status and message for the caller. reset() clears the per-request state but not the
 * buffer, so pipelined bytes carry over to the next request.
 */
#include "http_request_parser.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

std::string lowerCase(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Only spaces and tabs are trimmed.
std::string trimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also matches the string's terminator, so '\0' is ruled out separately.
    return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != '\0';
}

// Where the authority of an absolute-form target ("http://…" or "https://…", the scheme in any
// case) begins, or nullopt for any other target.
std::optional<std::size_t> absoluteFormScheme(const std::string& target)
{
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t n = std::strlen(scheme);
        if (target.size() >= n && lowerCase(target.substr(0, n)) == scheme) return n;
    }
    return std::nullopt;
}

} // namespace

std::string HttpRequestParser::sizeText(std::size_t bytes)
{
    // Only exact multiples get a unit: 2097152 gives "2 MB", 2048 gives "2 KB", 1536 gives "1536
    // bytes".
    if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string HttpRequestParser::decode(const std::string& text, bool plusIsSpace)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs two hex digits after '%'; a truncated or invalid one such as "%4" or
        // "%zz" is kept as written.
        if (c == '%' && i + 2 < text.size()) {
            const int hi = hex(text[i + 1]);
            const int lo = hex(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

// Empty pairs are skipped and a name without '=' gets an empty value: "a=1&&b" yields a → "1" and
// b → "".
std::multimap<std::string, std::string> HttpRequestParser::parseQuery(const std::string& text)
{
    std::multimap<std::string, std::string> query;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            if (eq == std::string::npos)
                query.emplace(decode(pair, true), std::string());
            else
                query.emplace(decode(pair.substr(0, eq), true), decode(pair.substr(eq + 1), true));
        }
        start = end + 1;
    }
    return query;
}

void HttpRequestParser::reset()
{
    // The buffer in_ is left as it is, so bytes after the last request remain.
    scanned_ = 0;
    lines_ = 0;
    blankBytes_ = 0;
    chunk_ = Chunk::Size;
    chunkLeft_ = 0;
    framing_ = Framing();
    refusalStatus_ = 0;
    refusalMessage_.clear();
}

HttpRequestParser::Result HttpRequestParser::refuse(int status, std::string message)
{
    refusalStatus_ = status;
    refusalMessage_ = std::move(message);
    return Result::Refused;
}

HttpRequestParser::Result HttpRequestParser::parseHead(HttpRequest& request)
{
    // Blank lines before the request line are dropped all at once, however many came in one
    // read, so that their cost is linear in the bytes read; more than a head's worth of them
    // comes from no real client.
    if (lines_ == 0) {
        // k covers leading LF and CRLF line ends; a CR at the buffer's end stops the loop until
        // its LF arrives.
        std::size_t k = 0;
        while (k < in_.size()) {
            if (in_[k] == '\n')
                k += 1;
            else if (in_[k] == '\r' && k + 1 < in_.size() && in_[k + 1] == '\n')
                k += 2;
            else
                break;
        }
        if (k > 0) {
            in_.erase(0, k);
            // scanned_ moves back by the erased bytes so that it still points into the shortened
            // buffer.
            scanned_ = scanned_ > k ? scanned_ - k : 0;
            blankBytes_ += k;
            if (blankBytes_ > limits_.maxHeadBytes)
                return refuse(400, "The request line is preceded by too many blank lines.");
        }
    }
    // Only the new bytes are scanned for the end of the head and counted as lines.
    std::size_t end = std::string::npos;
    std::size_t bodyStart = 0;
    std::size_t i = scanned_;
    for (; i < in_.size(); ++i) {
        if (in_[i] != '\n') continue;
        // an empty line ends the head; blank lines before a request line are skipped
        const bool crlf = i >= 1 && in_[i - 1] == '\r';
        const std::size_t lineStart = [&] {
            std::size_t j = crlf ? i - 1 : i;
            // The line starts just after the previous LF, or at 0 when there is none.
            const auto prev = j == 0 ? std::string::npos : in_.rfind('\n', j - 1);
            return prev == std::string::npos ? std::size_t(0) : prev + 1;
        }();
        const bool empty = lineStart == (crlf ? i - 1 : i);
        if (empty && lineStart == 0) {
            // a blank line before the request line whose CR came in an earlier read
            blankBytes_ += i + 1;
            in_.erase(0, i + 1);
            // The wrapped value becomes 0 after ++i, so scanning restarts at the front of the
            // shortened buffer.
            i = std::size_t(-1);
            continue;
        }
        if (empty) {
            end = lineStart;
            bodyStart = i + 1;
            break;
        }
        // lines_ counts the request line as well, hence the + 1.
        if (++lines_ > limits_.maxHeaderLines + 1)
            return refuse(431, "The request has more than " + std::to_string(limits_.maxHeaderLines) + " header lines.");
    }
    // An unfinished head records how far it was scanned, so the next call starts at the new bytes.
    scanned_ = end == std::string::npos ? in_.size() : i;
    if (end == std::string::npos) {
        if (in_.size() > limits_.maxHeadBytes)
            return refuse(431, "The request headers are larger than " + sizeText(limits_.maxHeadBytes) + ".");
        return Result::NeedMore;
    }
    // bodyStart includes the line ends up to and through the empty line, with four bytes of slack
    // over maxHeadBytes.
    if (bodyStart > limits_.maxHeadBytes + 4)
        return refuse(431, "The request headers are larger than " + sizeText(limits_.maxHeadBytes) + ".");
    const std::string head = in_.substr(0, end);
    in_.erase(0, bodyStart);
    return takeHead(request, head);
}

HttpRequestParser::Result HttpRequestParser::takeHead(HttpRequest& r, const std::string& head)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < head.size()) {
        auto nl = head.find('\n', start);
        if (nl == std::string::npos) nl = head.size();
        std::string line = head.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = nl + 1;
    }
    if (lines.empty()) return refuse(400, "The request line is missing.");
    // METHOD SP target SP HTTP/1.x
    const std::string& first = lines.front();
    const auto sp1 = first.find(' ');
    const auto sp2 = sp1 == std::string::npos ? std::string::npos : first.find(' ', sp1 + 1);
    // The request line must hold exactly two spaces; a third space anywhere is refused.
    if (sp1 == std::string::npos || sp2 == std::string::npos || first.find(' ', sp2 + 1) != std::string::npos)
        return refuse(400, "The request line is malformed.");
    r.method = first.substr(0, sp1);
    const std::string target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string version = first.substr(sp2 + 1);
    if (r.method.empty() || !std::all_of(r.method.begin(), r.method.end(), isTokenChar))
        return refuse(400, "The request method is malformed.");
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return refuse(version.rfind("HTTP/", 0) == 0 ? 505 : 400, "Only HTTP/1.0 and HTTP/1.1 are served.");
    // The origin form (a path), or the absolute form a proxy sends ("http://host:port/path"),
    // whose authority then stands for the Host header.
    std::string originTarget = target;
    std::optional<std::string> authority;
    if (const auto scheme = absoluteFormScheme(target)) {
        const std::size_t from = *scheme;
        const std::size_t to = std::min(target.find_first_of("/?#", from), target.size());
        authority = target.substr(from, to - from);
        if (authority->empty() || authority->find('@') != std::string::npos)
            return refuse(400, "The request target names no host.");
        originTarget = to < target.size() && target[to] == '/' ? target.substr(to) : "/" + target.substr(to);
    }
    if (originTarget.empty() || originTarget.front() != '/') return refuse(400, "The request target must be a path.");
    const auto q = originTarget.find('?');
    // '+' stays as it is in the path; parseQuery turns it into a space in the query.
    r.path = decode(originTarget.substr(0, q), false);
    if (q != std::string::npos) r.query = parseQuery(originTarget.substr(q + 1));
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const auto colon = line.find(':');
        // A line beginning with a blank is refused, as is a line with no colon or a name that is
        // empty or holds a non-token character.
        if (line.front() == ' ' || line.front() == '\t' || colon == std::string::npos || colon == 0
            || !std::all_of(line.begin(), line.begin() + std::ptrdiff_t(colon), isTokenChar))
            return refuse(400, "A request header is malformed.");
        std::string value = trimBlanks(line.substr(colon + 1));
        // NUL, a bare CR and the other control characters never belong in a value (a tab does).
        if (std::any_of(value.begin(), value.end(), [](char ch) {
                const auto u = static_cast<unsigned char>(ch);
                return (u < 0x20 && u != '\t') || u == 0x7f;
            }))
            return refuse(400, "A request header holds a control character.");
        r.headers.emplace(lowerCase(line.substr(0, colon)), std::move(value));
    }
    // Headers whose repeats would be read one way here and another way by whoever else reads
    // the request.
    if (r.headers.count("host") > 1) return refuse(400, "The request has more than one Host header.");
    if (r.headers.count("transfer-encoding") > 1)
        return refuse(400, "The request has more than one Transfer-Encoding header.");
    // An absolute-form target's authority replaces any Host header.
    if (authority) {
        r.headers.erase("host");
        r.headers.emplace("host", *authority);
    }

    static const char* const served[] = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};
    // Methods outside the list get 405, but only after the whole head has passed the checks above.
    if (std::none_of(std::begin(served), std::end(served), [&](const char* m) { return r.method == m; }))
        return refuse(405, "The method " + r.method + " is not served.");
    Framing& f = framing_;
    f.headOnly = r.method == "HEAD";
    f.http11 = version == "HTTP/1.1";
    const std::string connection = lowerCase(r.header("connection").value_or(""));
    // HTTP/1.1 keeps the connection unless "close" occurs anywhere in the Connection value;
    // HTTP/1.0 keeps it only if "keep-alive" occurs there.
    f.keepAlive = f.http11 ? connection.find("close") == std::string::npos
                           : connection.find("keep-alive") != std::string::npos;

    // the body's framing
    const auto te = r.header("transfer-encoding");
    const auto lengths = r.headers.equal_range("content-length");
    std::optional<std::size_t> length;
    for (auto it = lengths.first; it != lengths.second; ++it) {
        const std::string& v = it->second;
        // At most 18 digits keep stoull below 2^64; repeated headers must agree, and a comma list
        // such as "5, 5" fails the digit test.
        if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string::npos
            || (length && *length != std::stoull(v)))
            return refuse(400, "The Content-Length header is malformed.");
        length = std::size_t(std::stoull(v));
    }
    // Only a value equal to "chunked" in any case is served, so "gzip, chunked" gets 501.
    if (te) {
        if (length) return refuse(400, "A request cannot have both Content-Length and Transfer-Encoding.");
        if (lowerCase(*te) != "chunked") return refuse(501, "Only the chunked transfer encoding is served.");
    }
    f.chunked = te.has_value();
    f.contentLength = length.value_or(0);
    return Result::Complete;
}

HttpRequestParser::Result HttpRequestParser::parseBody(HttpRequest& r, std::size_t maxBody)
{
    if (!framing_.chunked) {
        // At most the remaining length is taken; bytes beyond it stay in the buffer for the next
        // request.
        const std::size_t take = std::min(in_.size(), framing_.contentLength - r.body.size());
        r.body.append(in_, 0, take);
        in_.erase(0, take);
        return r.body.size() == framing_.contentLength ? Result::Complete : Result::NeedMore;
    }
    // chunked: size line, data, CRLF, … a zero size, trailers, an empty line
    std::size_t pos = 0;
    auto tooLarge = [&] { return refuse(413, "The request body is larger than " + sizeText(maxBody) + "."); };
    for (;;) {
        if (chunk_ == Chunk::Data) {
            const std::size_t take = std::min(chunkLeft_, in_.size() - pos);
            if (r.body.size() + take > maxBody) return tooLarge();
            r.body.append(in_, pos, take);
            pos += take;
            chunkLeft_ -= take;
            if (chunkLeft_ > 0) break;
            chunk_ = Chunk::DataEnd;
            continue;
        }
        const auto nl = in_.find('\n', pos);
        if (nl == std::string::npos) {
            // A size, data-end or trailer line longer than 4096 bytes without its LF is refused.
            if (in_.size() - pos > 4096) return refuse(400, "The chunked body is malformed.");
            break;
        }
        std::string line = in_.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = nl + 1;
        if (chunk_ == Chunk::DataEnd) {
            // After each chunk's data only an empty line, its CRLF, may follow.
            if (!line.empty()) return refuse(400, "The chunked body is malformed.");
            chunk_ = Chunk::Size;
            continue;
        }
        if (chunk_ == Chunk::Trailer) {
            // Trailer lines add to lines_, which still holds the head's count, under twice
            // maxHeaderLines; their contents are dropped.
            if (++lines_ > limits_.maxHeaderLines * 2) return refuse(431, "The request has too many trailer lines.");
            if (line.empty()) {
                in_.erase(0, pos);
                return Result::Complete;
            }
            continue;
        }
        // a size line: hex digits, then optional extensions
        const std::string digits = line.substr(0, line.find(';'));
        const std::string size = trimBlanks(digits);
        // At most 15 hex digits keep the size below 2^60, so neither stoull nor the sum below can
        // overflow. "1a;ext=x" gives digits "1a", which is 26.
        if (size.empty() || size.size() > 15 || size.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return refuse(400, "The chunked body is malformed.");
        chunkLeft_ = std::size_t(std::stoull(size, nullptr, 16));
        // The declared chunk size is checked against maxBody before any of its data is taken.
        if (r.body.size() + chunkLeft_ > maxBody) return tooLarge();
        chunk_ = chunkLeft_ == 0 ? Chunk::Trailer : Chunk::Data;
    }
    in_.erase(0, pos);
    return Result::NeedMore;
}

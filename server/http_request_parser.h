#pragma once
// Reads HTTP/1.x requests out of the bytes a connection has received, one at a time: first the
// head (request line and headers), then, once the caller knows how large a body it may take, the
// body, whole or chunked. It touches no socket and no clock: it is fed buffers and says whether
// it needs more bytes, has a complete part, or refuses the request (with the status and the
// text to answer). Bytes after a request stay in the buffer for the next one.
//
// Its rules: blank lines before a request line are skipped, though at most a head's worth of
// them; a head is at most `maxHeadBytes` and `maxHeaderLines` lines (431 beyond either); a
// request line is METHOD SP target SP HTTP/1.0 or HTTP/1.1 (505 for another version); a target
// is a path or an absolute URL whose authority stands for the Host header; a header line is a
// token, a colon and a value without control characters (a tab is allowed); a second Host or
// Transfer-Encoding header, disagreeing or malformed Content-Length headers, or both framings
// at once are refused (400), as is any transfer coding but chunked (501) and a method that is
// not served (405).
#include "http_request.h"

#include <cstddef>
#include <map>
#include <string>

class HttpRequestParser {
public:
    struct Limits {
        std::size_t maxHeadBytes = 64 * 1024;
        std::size_t maxHeaderLines = 100;
    };
    enum class Result { NeedMore, Complete, Refused };
    // What a complete head says about the request beyond its fields.
    struct Framing {
        bool http11 = false;
        bool keepAlive = true;
        bool headOnly = false; // a HEAD request
        bool chunked = false;
        std::size_t contentLength = 0;
        bool hasBody() const { return chunked || contentLength > 0; }
    };

    HttpRequestParser() = default;
    explicit HttpRequestParser(Limits limits) : limits_(limits) {}

    // The bytes received and not yet taken by a request; the caller appends what it reads.
    std::string& buffer() { return in_; }
    const std::string& buffer() const { return in_; }

    // Starts on the next request (what the buffer holds stays).
    void reset();

    // Reads the head from the buffer into `request` (method, path, query and headers). Complete:
    // the head has been taken from the buffer and framing() describes the body. Refused for its
    // framing (lengths, codings), framing() still says whether the request is a HEAD.
    Result parseHead(HttpRequest& request);
    const Framing& framing() const { return framing_; }

    // Reads the body into `request.body`, at most `maxBody` bytes of it when chunked (the
    // caller refuses a longer Content-Length itself, before reading). Complete: the whole body
    // (and a chunked body's trailers) has been taken from the buffer.
    Result parseBody(HttpRequest& request, std::size_t maxBody);

    // The refusal, once a parse returned Refused.
    int refusalStatus() const { return refusalStatus_; }
    const std::string& refusalMessage() const { return refusalMessage_; }

    // Decodes %xx (and '+' as a blank when `plusIsSpace`).
    static std::string decode(const std::string& text, bool plusIsSpace);
    static std::multimap<std::string, std::string> parseQuery(const std::string& text);
    // "64 KB", "2 MB", "100 bytes": a limit as the refusals word it.
    static std::string sizeText(std::size_t bytes);

private:
    Result refuse(int status, std::string message);
    Result takeHead(HttpRequest& request, const std::string& head);

    Limits limits_;
    std::string in_;
    std::size_t scanned_ = 0;    // bytes of the buffer already looked at for the head's end
    std::size_t lines_ = 0;      // lines of the head so far (then of a chunked body's trailers)
    std::size_t blankBytes_ = 0; // blank lines dropped before this request's line
    enum class Chunk { Size, Data, DataEnd, Trailer } chunk_ = Chunk::Size;
    std::size_t chunkLeft_ = 0;
    Framing framing_;
    int refusalStatus_ = 0;
    std::string refusalMessage_;
};

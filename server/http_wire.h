#pragma once
// Replies on their way to a socket: the head of a reply, and what goes out without blocking, in
// order, from pieces of text held here and ranges of a body held elsewhere (the reply still being
// written, or a body shared with the list the store keeps), so that a large body is never copied
// to go out.
#include "http_response.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace HttpWire {

struct Outgoing {
    struct Piece {
        std::string text;     // the bytes, unless the piece is a range of the body
        bool ofBody = false;
        std::size_t from = 0; // the next byte to send (in `text`, or in the body)
        std::size_t to = 0;   // the range's end in the body
        std::size_t left() const { return ofBody ? to - from : text.size() - from; }
    };
    std::deque<Piece> pieces;
    std::shared_ptr<const std::string> body;

    void add(std::string text)
    {
        if (text.empty()) return;
        Piece p;
        p.text = std::move(text);
        pieces.push_back(std::move(p));
    }
    void addBody(std::size_t from, std::size_t to)
    {
        if (to <= from) return;
        Piece p;
        p.ofBody = true;
        p.from = from;
        p.to = to;
        pieces.push_back(std::move(p));
    }
    // A chunk of the body, framed for a chunked reply.
    void addChunk(std::size_t from, std::size_t to)
    {
        if (to <= from) return;
        char size[24];
        const int n = std::snprintf(size, sizeof size, "%zx\r\n", to - from);
        add(std::string(size, std::size_t(n)));
        addBody(from, to);
        add("\r\n");
    }
    bool holdsBody() const
    {
        return std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.ofBody; });
    }
    bool empty() const { return pieces.empty(); }
    std::size_t left() const
    {
        std::size_t n = 0;
        for (const Piece& p : pieces) n += p.left();
        return n;
    }
    void clear()
    {
        pieces.clear();
        body.reset();
    }
};

// Writes what it can without blocking; false when the connection failed.
bool sendSome(int fd, const std::string& data, std::size_t& pos);
// Writes what the socket takes without blocking, the body's ranges read from `bodyText`; false
// when the connection failed.
bool sendSome(int fd, Outgoing& out, const std::string* bodyText);

// "413 Payload Too Large" style reason phrases.
const char* reasonPhrase(int status);
// The head of a reply: its length announced, or its body sent in chunks.
std::string replyHead(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                      std::optional<std::size_t> contentLength, bool close);
// The bytes of a reply as they go on the wire (no body for a HEAD request).
std::string serialize(const HttpResponse& response, bool headOnly, bool close);

} // namespace HttpWire

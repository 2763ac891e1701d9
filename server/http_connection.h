#pragma once
// One open connection of the server's transport as its event thread sees it: the state it is in,
// its deadline, the request being read (its parser holds the bytes not yet taken) and the reply
// being written.
#include "http_request.h"
#include "http_request_parser.h"
#include "http_wire.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

struct HttpConnection {
    // What the connection is doing: reading a head, reading a body, waiting for room for its
    // body, being answered by a worker, having its reply written, or being drained after a refusal.
    enum class State { Head, Body, WaitingRoom, Worker, Writing, Draining };
    using Clock = std::chrono::steady_clock;

    int fd = -1;
    std::uint64_t id = 0;
    std::string address;
    std::string addressKey; // what the per-address limit counts (every loopback address is one)
    State state = State::Head;
    bool watched = false; // registered with epoll
    HttpRequestParser parser; // holds the bytes read and not yet taken by a request
    bool headBegun = false;
    Clock::time_point since;    // head, body, write or drain began
    Clock::time_point deadline;
    // the request being read
    HttpRequest request;
    bool keepAlive = true;
    bool http11 = false;
    bool headOnly = false;
    bool readBody = true;
    bool chunked = false;
    std::size_t contentLength = 0;
    std::size_t maxBody = 0;
    std::size_t reserved = 0;
    std::size_t transferred = 0;
    // the reply being written
    HttpWire::Outgoing out;
    bool closeAfter = false;
    std::size_t writeTotal = 0; // the reply's bytes when its writing began here
    std::size_t drained = 0;
};

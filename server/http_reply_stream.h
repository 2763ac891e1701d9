#pragma once
// A reply sent while its body is still being written, in chunks. begin() sends the head (once);
// send() is given the body written so far, each time longer, and sends what is new as the socket
// takes it without blocking. The response the handler then returns carries the whole body,
// beginning with every byte given to send(), and the same status; its rest goes out after it. A
// handler that returns another status (or throws) after begin() gets its connection closed with
// the body cut short, which the client reads as a failure.
#include <string>
#include <utility>
#include <vector>

class HttpReplyStream {
public:
    virtual void begin(int status, const std::vector<std::pair<std::string, std::string>>& headers) = 0;
    virtual void send(const std::string& bodySoFar) = 0;
    virtual bool begun() const = 0;

protected:
    ~HttpReplyStream() = default;
};

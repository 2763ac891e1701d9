#pragma once
// The transport's fixed pool of workers: complete requests come in from the event thread, each is
// answered by the handler on a worker, which writes the reply without blocking (streaming it while
// the handler writes, when the request allows) and hands what the socket did not take back to the
// event thread, waking it. Small requests are taken first; of the large ones (by body) at most
// `largeAtOnce` are handled at a time, so parsing them is bounded too.
#include "http_request.h"
#include "http_response.h"
#include "http_wire.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpWorkerPool {
public:
    struct Job {
        std::uint64_t id;
        int fd;
        HttpRequest request;
        bool headOnly;
        bool close;
        bool large;
        bool chunks; // the reply may be sent in chunks (HTTP/1.1)
    };
    struct Done {
        std::uint64_t id;
        int fd;
        HttpWire::Outgoing reply; // what the worker's writes without blocking left to send
        bool close;
        bool failed;
    };

    using Handle = std::function<HttpResponse(HttpRequest& request)>;
    using Refusal = std::function<HttpResponse(int status, const std::string& message)>;

    HttpWorkerPool(Handle handle, Refusal refusal, int largeAtOnce)
        : handle_(std::move(handle)), refusal_(std::move(refusal)), largeAtOnce_(largeAtOnce)
    {
    }
    ~HttpWorkerPool() { stop(); }
    HttpWorkerPool(const HttpWorkerPool&) = delete;
    HttpWorkerPool& operator=(const HttpWorkerPool&) = delete;

    // Starts `count` workers; `wake` is called each time a reply is done.
    void start(int count, std::function<void()> wake);
    // Lets the workers end once their current request is answered, and waits for them.
    void stop();
    void submit(Job job);
    // The replies done since the last call.
    std::vector<Done> takeDone();

private:
    void work();

    Handle handle_;
    Refusal refusal_;
    int largeAtOnce_;
    std::function<void()> wake_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    bool stopping_ = false;
    std::deque<Job> small_;
    std::deque<Job> large_;
    int largeBusy_ = 0;
    std::vector<Done> done_;
};

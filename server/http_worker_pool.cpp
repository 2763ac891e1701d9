#include "http_worker_pool.h"

#include "http_reply_stream.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>
#include <utility>

namespace {

// A reply above this size has its worker give the memory it took back to the system.
constexpr std::size_t kLargeReplyBytes = std::size_t(1) << 20;

// A worker's reply sent while the handler writes it (see http_reply_stream.h).
class WorkerStream final : public HttpReplyStream {
public:
    WorkerStream(int fd, bool close) : fd_(fd), close_(close) {}
    void begin(int status, const std::vector<std::pair<std::string, std::string>>& headers) override
    {
        if (begun_) return;
        begun_ = true;
        status_ = status;
        out_.add(HttpWire::replyHead(status, headers, std::nullopt, close_));
    }
    void send(const std::string& bodySoFar) override
    {
        if (!begun_ || failed_) return;
        // The new part becomes a chunk once the last one has gone, so a client that reads
        // slowly is sent fewer, larger chunks rather than a queue of small ones.
        if (!out_.holdsBody() && bodySoFar.size() > framed_) {
            out_.addChunk(framed_, bodySoFar.size());
            framed_ = bodySoFar.size();
        }
        if (!HttpWire::sendSome(fd_, out_, &bodySoFar)) failed_ = true;
    }
    bool begun() const override { return begun_; }

    // The handler's reply ends the stream: its unsent rest, then the last chunk. False when
    // the stream cannot end well (the connection failed, or the reply is not the one begun).
    bool finish(HttpResponse& response)
    {
        const std::string& body = response.sharedBody ? *response.sharedBody : response.body;
        if (failed_ || response.status != status_ || body.size() < framed_) return false;
        out_.body = response.sharedBody ? response.sharedBody
                                        : std::make_shared<const std::string>(std::move(response.body));
        out_.addChunk(framed_, out_.body->size());
        out_.add("0\r\n\r\n");
        return HttpWire::sendSome(fd_, out_, out_.body.get());
    }
    HttpWire::Outgoing& out() { return out_; }

private:
    int fd_;
    bool close_;
    bool begun_ = false;
    bool failed_ = false;
    int status_ = 0;
    std::size_t framed_ = 0;
    HttpWire::Outgoing out_;
};

} // namespace

void HttpWorkerPool::start(int count, std::function<void()> wake)
{
    wake_ = std::move(wake);
    stopping_ = false;
    for (int i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
}

void HttpWorkerPool::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workAvailable_.notify_all();
    for (auto& w : workers_) w.join();
    workers_.clear();
}

void HttpWorkerPool::submit(Job job)
{
    {
        std::lock_guard lock(mutex_);
        (job.large ? large_ : small_).push_back(std::move(job));
    }
    workAvailable_.notify_one();
}

std::vector<HttpWorkerPool::Done> HttpWorkerPool::takeDone()
{
    std::vector<Done> finished;
    std::lock_guard lock(mutex_);
    finished.swap(done_);
    return finished;
}

void HttpWorkerPool::work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            workAvailable_.wait(lock, [&] {
                return stopping_ || !small_.empty() || (!large_.empty() && largeBusy_ < largeAtOnce_);
            });
            if (stopping_) return;
            if (!small_.empty()) {
                job = std::move(small_.front());
                small_.pop_front();
            } else {
                job = std::move(large_.front());
                large_.pop_front();
                ++largeBusy_;
            }
        }
        WorkerStream stream(job.fd, job.close);
        job.request.stream = job.chunks && !job.headOnly ? &stream : nullptr;
        HttpResponse response;
        try {
            response = handle_(job.request);
        } catch (const std::exception&) {
            response = refusal_ ? refusal_(500, "Internal server error.")
                                        : HttpResponse{500, "Internal server error.", {}, true};
        }
        std::string().swap(job.request.body);
        const std::size_t bodyBytes = response.sharedBody ? response.sharedBody->size() : response.body.size();
        const bool largeReply = bodyBytes > kLargeReplyBytes;
        bool close = job.close || response.close;
        bool ok = true;
        HttpWire::Outgoing out;
        if (stream.begun()) {
            // A stream that began keeps its connection's framing: it ends, or the
            // connection is cut.
            close = job.close;
            ok = stream.finish(response);
            out = std::move(stream.out());
        } else {
            // The head and the body go out side by side: the body is not copied behind it.
            out.add(HttpWire::replyHead(response.status, response.headers, bodyBytes, close));
            if (!job.headOnly) {
                out.body = response.sharedBody ? std::move(response.sharedBody)
                                               : std::make_shared<const std::string>(std::move(response.body));
                out.addBody(0, out.body->size());
            }
            ok = HttpWire::sendSome(job.fd, out, out.body.get());
        }
        std::string().swap(response.body);
        response.sharedBody.reset();
        if (!ok) out.clear();
        Done d{job.id, job.fd, std::move(out), close, !ok};
#if defined(__GLIBC__)
        // What parsing a large_ body or building a large_ reply took goes back to the system
        // now rather than staying with this worker's arena, so resident memory follows the
        // requests in hand.
        if (job.large || largeReply) malloc_trim(0);
#endif
        {
            std::lock_guard lock(mutex_);
            if (job.large) --largeBusy_;
            done_.push_back(std::move(d));
        }
        if (job.large) workAvailable_.notify_all();
        wake_();
    }
}

#include "lossy_proxy.h"

#include <httplib.h>

#include <map>
#include <mutex>

struct LossyProxy::Impl {
    struct Rule {
        Fate fate = Fate::Pass;
        int times = -1;
    };
    int upstreamPort = 0;
    TestServer server;
    mutable std::mutex mutex;
    std::map<std::pair<QByteArray, QByteArray>, Rule> rules;
    std::map<std::pair<QByteArray, QByteArray>, int> delivered;

    // The fate of one request; counts it down and tallies it.
    Fate fateOf(const RecordedRequest& r)
    {
        std::lock_guard<std::mutex> lock(mutex);
        Fate fate = Fate::Pass;
        for (auto& [key, rule] : rules) {
            if (key.first != r.method || !r.path.endsWith(key.second) || rule.times == 0)
                continue;
            fate = rule.fate;
            if (rule.times > 0 && --rule.times == 0)
                rule.fate = Fate::Pass;
            break;
        }
        if (fate != Fate::LoseRequest) {
            for (const auto& [key, rule] : rules) {
                (void)rule;
                if (key.first == r.method && r.path.endsWith(key.second))
                    ++delivered[key];
            }
        }
        return fate;
    }

    Reply forward(const RecordedRequest& r) const
    {
        httplib::Client client("127.0.0.1", upstreamPort);
        client.set_read_timeout(30, 0);
        httplib::Headers headers;
        QByteArray contentType;
        for (const auto& [name, value] : r.headers) {
            const QByteArray lower = name.toLower();
            if (lower == "content-length" || lower == "connection" || lower == "transfer-encoding")
                continue;
            if (lower == "content-type") {
                contentType = value;
                continue;
            }
            headers.emplace(name.toStdString(), value.toStdString());
        }
        const std::string target = (r.query.isEmpty() ? r.path : r.path + '?' + r.query).toStdString();
        httplib::Result result = r.method == "POST"
                                     ? client.Post(target, headers, r.body.toStdString(), contentType.toStdString())
                                     : client.Get(target, headers);
        if (!result)
            return Reply::drop();
        return Reply::bytes(result->status, QByteArray::fromStdString(result->body),
                            QByteArray::fromStdString(result->get_header_value("Content-Type")));
    }
};

LossyProxy::LossyProxy(int upstreamPort) : d(std::make_unique<Impl>())
{
    d->upstreamPort = upstreamPort;
    Impl* impl = d.get();
    d->server.setFallbackHandler([impl](const RecordedRequest& r) {
        const Fate fate = impl->fateOf(r);
        if (fate == Fate::LoseRequest)
            return Reply::drop();
        const Reply reply = impl->forward(r);
        return fate == Fate::LoseReply ? Reply::drop() : reply;
    });
}

LossyProxy::~LossyProxy()
{
    d->server.stop();
}

void LossyProxy::setFate(const QByteArray& method, const QByteArray& pathEnd, Fate fate, int times)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->rules[{method, pathEnd}] = Impl::Rule{fate, times};
}

int LossyProxy::delivered(const QByteArray& method, const QByteArray& pathEnd) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const auto it = d->delivered.find({method, pathEnd});
    return it == d->delivered.end() ? 0 : it->second;
}

QList<RecordedRequest> LossyProxy::requests() const
{
    return d->server.requests();
}

int LossyProxy::port() const
{
    return d->server.port();
}

QString LossyProxy::baseUrl() const
{
    return d->server.baseUrl();
}

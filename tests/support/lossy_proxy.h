#pragma once
// A loopback proxy in front of a local server, for the replies a real network loses. Every
// request is passed on and its reply passed back, unless a rule for its method and path says
// otherwise: the request is delivered and its reply dropped (the client's connection is closed
// without a byte of it), or the request itself is dropped before the server sees it.
#include "test_server.h"

#include <QByteArray>
#include <QString>

#include <memory>

class LossyProxy {
public:
    enum class Fate {
        Pass,        // delivered, the reply passed back
        LoseReply,   // delivered, the reply dropped
        LoseRequest, // dropped before the server
    };

    explicit LossyProxy(int upstreamPort);
    ~LossyProxy();
    LossyProxy(const LossyProxy&) = delete;
    LossyProxy& operator=(const LossyProxy&) = delete;

    // Requests whose path ends with `pathEnd` meet `fate`, the next `times` of them (-1: until
    // the rule is set again); others pass.
    void setFate(const QByteArray& method, const QByteArray& pathEnd, Fate fate, int times = -1);
    // How many requests of that method and path end (one a rule was set for) reached the server.
    int delivered(const QByteArray& method, const QByteArray& pathEnd) const;
    // The requests as the proxy received them (delivered or not), oldest first.
    QList<RecordedRequest> requests() const;

    int port() const;
    // "http://127.0.0.1:PORT"
    QString baseUrl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

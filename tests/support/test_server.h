#pragma once
// A scriptable HTTP server on the loopback interface for tests. Each path (optionally per method)
// gets a scripted reply: status, headers, raw body bytes and a delay; paths nobody scripted get the
// default reply (404). Every request is recorded with its method, raw path, raw query, headers and
// raw body. The server runs on a background thread from construction until destruction.
#include "json/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

// What the server answers to one request.
struct Reply {
    enum class Kind {
        Http,        // a normal reply written by the server
        Raw,         // `body` is written to the socket byte for byte as the whole reply, then closed
        Drop,        // the connection is closed without a single byte of reply
    };

    int status = 404;
    QByteArray body;
    // The reply's "Content-Type"; empty means the reply carries no such header at all.
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;           // waited before the reply (or the drop) is written
    Kind kind = Kind::Http;

    Reply() = default;
    // A JSON reply: the compact text of `json` as "application/json".
    Reply(int status, const Json& json);
    // A reply with the given bytes and content type ("" for none).
    static Reply bytes(int status, const QByteArray& body, const QByteArray& contentType = {});
    // No body at all, no content type.
    static Reply empty(int status);
    // A redirect to `location` (absolute, or a path on this server).
    static Reply redirect(int status, const QByteArray& location);
    // The exact bytes of a whole HTTP response, written as they are; the connection is then closed.
    static Reply rawResponse(const QByteArray& wholeResponse);
    // The connection is closed once the request has been read, without any reply.
    static Reply drop();

    Reply withDelay(int ms) const;
    Reply withHeader(const QByteArray& name, const QByteArray& value) const;
};

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray path;     // the path as sent, still percent-encoded, without the query
    QByteArray query;    // the raw query after "?", empty when there is none
    QList<QPair<QByteArray, QByteArray>> headers;   // names as sent, ordered by name
    QByteArray body;     // raw body bytes

    // The first header of that name (letter case ignored), or a null array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // The body parsed as JSON, or null when it is not JSON.
    Json json() const;
};

class TestServer {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // True when the server is bound and listening.
    bool isListening() const;
    int port() const;
    // "http://127.0.0.1:PORT"
    QString baseUrl() const;
    // baseUrl() followed by the path.
    QString url(const QString& path) const;

    // Scripts the reply for a path (matched exactly, query excluded, before percent-decoding).
    // `method` empty matches any method; a method-specific script wins over an any-method one.
    // Scripting a path again replaces its earlier script.
    void on(const QByteArray& method, const QByteArray& path, const Reply& reply);
    void on(const QByteArray& path, const Reply& reply);
    // A handler decides the reply per request; it runs on a server thread.
    void on(const QByteArray& method, const QByteArray& path, Handler handler);
    // Replies given in turn to successive requests; the last one repeats.
    void onSequence(const QByteArray& method, const QByteArray& path, const QList<Reply>& replies);
    void remove(const QByteArray& method, const QByteArray& path);
    // The reply to unscripted paths; a 404 text page unless changed.
    void setDefaultReply(const Reply& reply);
    // A handler for every unscripted path instead of the default reply (an empty one removes it).
    void setFallbackHandler(Handler handler);
    void clearScripts();

    // The recorded requests, oldest first.
    QList<RecordedRequest> requests() const;
    RecordedRequest lastRequest() const;
    int requestCount() const;
    int requestCount(const QByteArray& path) const;
    int requestCount(const QByteArray& method, const QByteArray& path) const;
    void clearRequests();
    // Runs the event loop until `count` requests have arrived; false on time-out.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // Stops listening, cuts short any reply delay and waits for the server thread to end.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

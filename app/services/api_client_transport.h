#pragma once
// One HTTP/1.1 exchange, redirects included, on a socket of its own rather than through
// QNetworkAccessManager: that one silently sends a request again when the connection closes before
// the reply, and a POST must never reach the server twice. Each exchange opens a fresh connection
// and closes it once the reply is complete; its time limit covers connecting, sending and the
// whole reply. A redirect is followed only to the same scheme, host and port (a request carries
// the workspace's key, a sign-in the password); one elsewhere, or from https to http, ends the
// exchange as a failure that names where it pointed. The exchanges run on a network thread of
// their own, so reading a large reply from the socket never holds the UI thread.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace ApiTransport {

struct Request {
    QByteArray method; // "GET" or "POST"
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int timeoutMs = 0;
    // A reply body larger than this is refused, whatever its framing.
    qint64 maxReplyBytes = 0;
    // The ports an address without one connects to.
    int httpPort = 80;
    int httpsPort = 443;
};

struct AttemptOutcome {
    bool failed = false;
    // False only while the request has provably not left this machine (no connection, no TLS).
    bool mayHaveBeenSent = false;
    QString error;
    int status = 0;
    std::optional<QByteArray> contentType;
    // The reply's validator (its ETag), when it carried one.
    std::optional<QByteArray> etag;
    QByteArray body;
};

using Done = std::function<void(const AttemptOutcome&)>;

// Runs the exchange on the network thread (started on first use); `done` is called there, once.
// When the application object goes, the exchanges still running are dropped with their `done`
// uncalled, and the thread stops.
void run(Request request, Done done);

} // namespace ApiTransport

#pragma once
// The only road to the server. Every call yields a JSON object: the server's reply object, the
// body-less success object {"success": true}, or a failure object {"success": false, "error": ...}.
// The futures finish on the UI thread and never fail. A POST that failed after its request may
// have reached the server (the connection dropped, the time limit passed, an unreadable answer, a
// gateway's 502 or 504) carries "outcome_unknown": true in its failure object: the server may
// have done what was asked, and the caller has to find out before it sends it again.
#include "base/query_params.h"
#include "json/json.h"

#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class ApiClient {
public:
    static QFuture<Json> get(const QString& path, const QueryParams& queryParams = {});
    // What reads a reply's text (in UTF-8) instead of the JSON reader, on the thread that reads the
    // reply (a worker for a large one); the reply is judged by what it tells as any reply is: for
    // a reply whose large list is decoded straight from its text.
    using TextReader = std::function<JsonUtil::TextReading(const QByteArray& utf8)>;
    // A GET of a list the caller keeps: `validator` is the ETag its copy came with (empty when it
    // has none), sent as If-None-Match. A server that still holds that list answers 304 and the
    // reply says `notModified` (with `reply` the body-less success object); any other reply is
    // as get()'s, with the validator it carried (empty when none, so a server that gives none is
    // never asked conditionally). Called on the UI thread, the request goes out at once rather
    // than from the next turn of the event loop.
    struct ListReply {
        Json reply;
        bool notModified = false;
        QByteArray validator;
    };
    static QFuture<ListReply> getList(const QString& path, const QueryParams& queryParams, const QByteArray& validator,
                                      TextReader reader = {});
    static QFuture<Json> post(const QString& path, const Json& body);
    // A POST whose answer must be a JSON object, or nothing at all: a 2xx without a body is the
    // body-less success object, as for post(); any other reply that is no object (an HTML page, a
    // JSON array) yields {"success": false} without an error text, so the caller shows its own
    // failure text.
    static QFuture<Json> postForObject(const QString& path, const Json& body);

    static void setBaseUrl(const QString& address);
    // The address as setBaseUrl stores it (blanks and one trailing slash cut, the cloud origin made
    // the default endpoint, a "kestrova_backend" folder given its script).
    static QString normalizedBaseUrl(const QString& address);
    static QString currentBaseUrl();
    static QString defaultBaseUrl();

    static QStringList _getCandidateBaseUrls();
    static QString _buildUrlWithBase(const QString& base, const QString& path);
    static QList<QPair<QByteArray, QByteArray>> _buildHeaders();

    // Per-attempt limit; tests shorten it.
    static int attemptTimeoutMs();
    static void setAttemptTimeoutMsForTesting(int ms);
    // The port an address without one connects to (0: the scheme's own, 80 or 443). Tests point it
    // at a local server so that the scheme-and-host candidate stays on the loopback test server.
    static void setDefaultPortsForTesting(int httpPort, int httpsPort);
    // Tests that start the shell point the default endpoint at a closed loopback port, so the
    // start-up probe never looks the cloud host up.
    static void setDefaultBaseUrlForTesting(const QString& address);

    // Reply bodies above 256 MB are refused; tests lower the cap (0 restores it).
    static void setMaxReplyBytesForTesting(qint64 bytes);

    static Json failure(const QString& error);
    // A reply's "error" as the user reads it: this client's own failure texts (which stay English
    // in the reply, for the callers and the logs) in the current language, with what they name
    // (an address, a status code, the network's own words) set apart in its direction; any other
    // text, the server's words, through ServerAnswers (Arabic on an Arabic screen, else as sent).
    static QString errorText(const QString& error);
    // The "error" of a failed reply as the screen shows it (errorText), or `fallback` when the
    // reply has none: no object, no "error", or one that is blank. Code that decides on the error
    // reads the reply's own English instead.
    static QString replyError(const Json& reply, const QString& fallback = QString());
    // The member of a POST failure whose outcome is unknown (see above).
    static constexpr const char* kOutcomeUnknown = "outcome_unknown";
    static bool isOutcomeUnknown(const Json& reply);
};

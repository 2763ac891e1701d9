#include "services/api_client.h"

#include "services/api_client_candidates.h"
#include "services/api_client_reply.h"
#include "services/api_client_transport.h"

#include "base/background.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFutureInterface>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

// A call tries its candidate addresses (services/api_client_candidates.h) in order, each through
// one HTTP exchange of our own (services/api_client_transport.h), and reads the final reply
// (services/api_client_reply.h). The exchanges run on the network thread; the outcome of each
// attempt is handed back to the UI thread, where the call goes on.

namespace {

constexpr int kDefaultAttemptTimeoutMs = 15000;
// A reply body larger than this is refused, whatever its framing (announced length, chunks, or
// until the close). Nothing is reserved on the server's word: the buffer grows with what arrives.
constexpr qint64 kDefaultMaxReplyBytes = qint64(256) * 1024 * 1024;

struct ClientState {
    QMutex mutex;
    QString currentBaseUrl;      // empty means the default endpoint
    quint64 generation = 0;      // bumped by every setBaseUrl
    int attemptTimeoutMs = kDefaultAttemptTimeoutMs;
    int httpPort = 0;
    int httpsPort = 0;
    qint64 maxReplyBytes = kDefaultMaxReplyBytes;
};

ClientState& state()
{
    static ClientState s;
    return s;
}

// The parts of an attempt's request that the test setters may change.
ApiTransport::Request attemptRequest()
{
    QMutexLocker lock(&state().mutex);
    ApiTransport::Request request;
    request.maxReplyBytes = state().maxReplyBytes;
    request.httpPort = state().httpPort > 0 ? state().httpPort : 80;
    request.httpsPort = state().httpsPort > 0 ? state().httpsPort : 443;
    return request;
}

// ---------------------------------------------------------------------------------------------
// One call: its candidates, tried in order.

struct Call {
    bool isPost = false;
    bool requireObject = false; // a reply that is no JSON object fails (without an error text)
    QString path;
    QueryParams queryParams;
    QByteArray body;
    ApiReply::TextReader reader; // when the reply text is not read by the JSON reader
    QStringList candidates;
    quint64 generation = 0;
    qsizetype index = 0;
    int timeoutMs = kDefaultAttemptTimeoutMs;
    // The call's future, fed directly rather than through a QPromise: Qt 6.4's QPromise runs the
    // continuations a second time when it is destroyed after one of them took the result
    // (takeResult() clears the finished state), and a consumer should be free to move a large
    // reply out instead of copying it.
    QFutureInterface<Json> result;
    bool finished = false;
    // A conditional GET of a kept list (ApiClient::getList): its validator, the reply's, and the
    // future that hands them over with the reply.
    bool conditional = false;
    QByteArray ifNoneMatch;
    QByteArray replyValidator;
    bool notModified = false;
    QFutureInterface<ApiClient::ListReply> listResult;

    Call() = default;
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call()
    {
        if (!finished) { // only when the application went away mid-call
            QFutureInterfaceBase& future = conditional ? static_cast<QFutureInterfaceBase&>(listResult) : result;
            future.reportCanceled();
            future.reportFinished();
        }
    }
};

void finishCall(const std::shared_ptr<Call>& call, Json result)
{
    if (call->finished)
        return;
    call->finished = true;
    if (call->conditional) {
        ApiClient::ListReply reply{std::move(result), call->notModified, call->replyValidator};
        call->listResult.reportAndMoveResult(std::move(reply));
        call->listResult.reportFinished();
        call->result.reportFinished();
        return;
    }
    call->result.reportAndMoveResult(std::move(result));
    call->result.reportFinished();
}

// The candidate that answered becomes the current base, unless the base was set again after the
// call began.
void adoptCandidate(const Call& call, const QString& candidate)
{
    QMutexLocker lock(&state().mutex);
    if (state().generation == call.generation)
        state().currentBaseUrl = candidate;
}

void runAttempt(const std::shared_ptr<Call>& call);

// `mayHaveArrived`: the request may have reached the server, so a POST's failure says that its
// outcome is unknown (the document may be stored even though no answer was read).
void nextOrFail(const std::shared_ptr<Call>& call, bool mayMoveOn, const QString& error, bool mayHaveArrived = false)
{
    const bool last = call->index + 1 >= call->candidates.size();
    if (!last && mayMoveOn) {
        ++call->index;
        runAttempt(call);
        return;
    }
    Json failed = ApiClient::failure(QStringLiteral("Connection failed: ") + error);
    if (call->isPost && mayHaveArrived)
        failed[ApiClient::kOutcomeUnknown] = true;
    finishCall(call, std::move(failed));
}

// The end of an attempt that got a final reply, once its body is read. Runs on the UI thread.
void concludeReply(const std::shared_ptr<Call>& call, int status, ApiReply::BodyReading reading)
{
    ApiReply::Verdict verdict = ApiReply::judge(status, std::move(reading), call->isPost, call->requireObject);
    if (verdict.unreadable) {
        nextOrFail(call, !call->isPost, *verdict.unreadable, true);
        return;
    }
    if (verdict.adoptCandidate)
        adoptCandidate(*call, call->candidates.at(call->index));
    finishCall(call, std::move(verdict.result));
}

void handleOutcome(const std::shared_ptr<Call>& call, const ApiTransport::AttemptOutcome& outcome)
{
    const bool last = call->index + 1 >= call->candidates.size();
    // A GET may always be asked again; a POST only where it provably did not arrive.
    if (outcome.failed) {
        nextOrFail(call, !call->isPost || !outcome.mayHaveBeenSent, outcome.error, outcome.mayHaveBeenSent);
        return;
    }
    const int status = outcome.status;
    if ((status == 404 || status == 405) && !last) {
        ++call->index;
        runAttempt(call);
        return;
    }
    if (call->conditional) {
        call->replyValidator = outcome.etag.value_or(QByteArray()).trimmed();
        // Only an answer to our own condition says the kept list is current.
        if (status == 304 && !call->ifNoneMatch.isEmpty()) {
            call->notModified = true;
            if (call->replyValidator.isEmpty())
                call->replyValidator = call->ifNoneMatch;
            adoptCandidate(*call, call->candidates.at(call->index));
            finishCall(call, ApiReply::successObject());
            return;
        }
    }
    if (outcome.body.size() < ApiReply::kParseOffThreadBytes) {
        concludeReply(call, status, ApiReply::readBody(outcome.body, outcome.contentType, call->reader));
        return;
    }
    // A large body is read on a worker; the call goes on from the UI thread's event loop. (When
    // the application is already going away the call is dropped: its future ends cancelled.)
    backgroundPool()->start([call, status, body = outcome.body, contentType = outcome.contentType] {
        auto reading = std::make_shared<ApiReply::BodyReading>(ApiReply::readBody(body, contentType, call->reader));
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(app, [call, status, reading] { concludeReply(call, status, std::move(*reading)); },
                Qt::QueuedConnection);
        }
    });
}

void runAttempt(const std::shared_ptr<Call>& call)
{
    const QString candidate = call->candidates.at(call->index);
    QUrl url(ApiClient::_buildUrlWithBase(candidate, call->path));
    if (!url.isValid()) {
        nextOrFail(call, true, QStringLiteral("Invalid URL \"%1\"").arg(ApiClient::_buildUrlWithBase(candidate, call->path)));
        return;
    }
    if (!call->isPost && !call->queryParams.isEmpty())
        ApiCandidates::mergeQuery(url, call->queryParams);
    // The exchange runs on the network thread; its outcome comes back to the UI thread's event
    // loop. (When the application is already going away the call is dropped: its future ends
    // cancelled.)
    ApiTransport::Request request = attemptRequest();
    request.method = call->isPost ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET");
    request.url = url;
    request.headers = ApiClient::_buildHeaders();
    if (!call->ifNoneMatch.isEmpty())
        request.headers.append({QByteArrayLiteral("If-None-Match"), call->ifNoneMatch});
    request.body = call->body;
    request.timeoutMs = call->timeoutMs;
    ApiTransport::run(std::move(request), [call](const ApiTransport::AttemptOutcome& outcome) {
        auto moved = std::make_shared<ApiTransport::AttemptOutcome>(outcome);
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [call, moved] { handleOutcome(call, *moved); }, Qt::QueuedConnection);
    });
}

// `atOnce`: a call started on the UI thread goes out at once rather than from the next turn of
// its event loop; its outcome still comes back through the event loop, after the caller has
// attached its continuation (a failure found before anything is sent finishes the future at
// once, which a continuation attached afterwards still sees).
QFuture<Json> startCall(const std::shared_ptr<Call>& call, bool atOnce = false)
{
    {
        QMutexLocker lock(&state().mutex);
        call->generation = state().generation;
        call->timeoutMs = state().attemptTimeoutMs;
    }
    // Read after the generation: a base set in between is then never adopted by this call.
    call->candidates = ApiClient::_getCandidateBaseUrls();
    call->result.reportStarted();
    QFuture<Json> future = call->result.future();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        finishCall(call, ApiReply::failure(QStringLiteral("Connection failed: no event loop")));
        return future;
    }
    if (atOnce && QThread::currentThread() == app->thread()) {
        runAttempt(call);
        return future;
    }
    // Started from the event loop of the UI thread, so the reply always arrives there and never
    // before the caller has attached its continuation.
    QMetaObject::invokeMethod(app, [call] { runAttempt(call); }, Qt::QueuedConnection);
    return future;
}

QFuture<ApiClient::ListReply> startListCall(const std::shared_ptr<Call>& call)
{
    call->conditional = true;
    call->listResult.reportStarted();
    QFuture<ApiClient::ListReply> future = call->listResult.future();
    // The Json future of startCall is never handed out: the list future carries the reply. A
    // kept list is asked for at once: a load of several asks for all of them before its caller
    // goes on to lay out the screen that waits for them.
    startCall(call, true);
    return future;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QFuture<Json> ApiClient::get(const QString& path, const QueryParams& queryParams)
{
    auto call = std::make_shared<Call>();
    call->path = path;
    call->queryParams = queryParams;
    return startCall(call);
}

QFuture<ApiClient::ListReply> ApiClient::getList(const QString& path, const QueryParams& queryParams,
                                                 const QByteArray& validator, TextReader reader)
{
    auto call = std::make_shared<Call>();
    call->path = path;
    call->queryParams = queryParams;
    // Sent back only as a header value can carry it: visible characters and blanks.
    const bool sendable = std::all_of(validator.begin(), validator.end(), [](char c) {
        return (c >= 0x20 && c < 0x7f) || (static_cast<unsigned char>(c) >= 0x80);
    });
    if (sendable)
        call->ifNoneMatch = validator.trimmed();
    call->reader = std::move(reader);
    return startListCall(call);
}

QFuture<Json> ApiClient::post(const QString& path, const Json& body)
{
    auto call = std::make_shared<Call>();
    call->isPost = true;
    call->path = path;
    call->body = JsonUtil::dump(body);
    return startCall(call);
}

QFuture<Json> ApiClient::postForObject(const QString& path, const Json& body)
{
    auto call = std::make_shared<Call>();
    call->isPost = true;
    call->requireObject = true;
    call->path = path;
    call->body = JsonUtil::dump(body);
    return startCall(call);
}

void ApiClient::setMaxReplyBytesForTesting(qint64 bytes)
{
    QMutexLocker lock(&state().mutex);
    state().maxReplyBytes = bytes > 0 ? bytes : kDefaultMaxReplyBytes;
}

QString ApiClient::normalizedBaseUrl(const QString& address)
{
    return ApiCandidates::normalized(address, defaultBaseUrl());
}

void ApiClient::setBaseUrl(const QString& address)
{
    const QString t = normalizedBaseUrl(address);
    QMutexLocker lock(&state().mutex);
    state().currentBaseUrl = t;
    ++state().generation;
}

QString ApiClient::currentBaseUrl()
{
    QMutexLocker lock(&state().mutex);
    return state().currentBaseUrl;
}

namespace {
QString& defaultBaseOverride()
{
    static QString value;
    return value;
}
} // namespace

QString ApiClient::defaultBaseUrl()
{
    const QString& overridden = defaultBaseOverride();
    if (!overridden.isEmpty())
        return overridden;
    return QStringLiteral("https://" KESTROVA_CLOUD_HOST "/kestrova_backend/index.php");
}

void ApiClient::setDefaultBaseUrlForTesting(const QString& address) { defaultBaseOverride() = address; }

QStringList ApiClient::_getCandidateBaseUrls()
{
    return ApiCandidates::candidates(currentBaseUrl(), defaultBaseUrl());
}

QString ApiClient::_buildUrlWithBase(const QString& base, const QString& path)
{
    return ApiCandidates::urlWithBase(base, path);
}

QList<QPair<QByteArray, QByteArray>> ApiClient::_buildHeaders()
{
    const int offsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
    const int absMinutes = qAbs(offsetSeconds) / 60;
    const QByteArray offset = (offsetSeconds < 0 ? "-" : "+")
        + QByteArray::number(absMinutes / 60).rightJustified(2, '0') + ':'
        + QByteArray::number(absMinutes % 60).rightJustified(2, '0');
    return { { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json") },
        { QByteArrayLiteral("X-Timezone-Offset"), offset } };
}

int ApiClient::attemptTimeoutMs()
{
    QMutexLocker lock(&state().mutex);
    return state().attemptTimeoutMs;
}

void ApiClient::setAttemptTimeoutMsForTesting(int ms)
{
    QMutexLocker lock(&state().mutex);
    state().attemptTimeoutMs = ms > 0 ? ms : kDefaultAttemptTimeoutMs;
}

void ApiClient::setDefaultPortsForTesting(int httpPort, int httpsPort)
{
    QMutexLocker lock(&state().mutex);
    state().httpPort = qMax(0, httpPort);
    state().httpsPort = qMax(0, httpsPort);
}

Json ApiClient::failure(const QString& error)
{
    return ApiReply::failure(error);
}

bool ApiClient::isOutcomeUnknown(const Json& reply)
{
    if (!reply.is_object())
        return false;
    const auto it = reply.find(kOutcomeUnknown);
    return it != reply.end() && *it == true;
}

QString ApiClient::errorText(const QString& error)
{
    return ApiReply::errorText(error);
}

QString ApiClient::replyError(const Json& reply, const QString& fallback)
{
    const QString error = JsonUtil::text(reply, "error").trimmed();
    return error.isEmpty() ? fallback : errorText(error);
}


/*
 * Puts the client's API on HTTP over a ServerStore. start gives the transport a body policy (a
 * size limit by path, non-JSON bodies left unread), a handler that copies each transport request
 * into a Request, wires list progress to the reply stream and calls handle, and a converter from
 * ApiReply to status, headers and body. handle turns database errors into 503 or 500 replies;
 * route refuses non-loopback Host headers on a loopback bind, maps path and method, answers GET
 * lists with validators and parses a JSON object body for the rest. A thread of its own watches
 * for idle spells to give memory back, and stop ends it before the transport.
 */
#include "kestrova_server.h"

#include <algorithm>
#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "request_checks.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Query = std::multimap<std::string, std::string>;

// When a key repeats, which of its values comes back is whichever one multimap's find returns.
std::optional<std::string> queryValue(const Query& query, const char* key)
{
    auto it = query.find(key);
    if (it == query.end()) return std::nullopt;
    return it->second;
}

// The API path below one of the served prefixes, or nullopt for an address outside them.
std::optional<std::string> apiPath(std::string path)
{
    static const std::string script = "/kestrova_backend/index.php";
    static const std::string folder = "/kestrova_backend";
    std::string rest;
    // The script prefix is tried before the folder it starts with, and each must end at a segment
    // boundary: "/kestrova_backend/index.php/api/test" and "/kestrova_backend/api/test" both give
    // "/api/test", a bare "/kestrova_backend" gives "", and "/kestrova_backendx" matches neither.
    if (path.rfind(script, 0) == 0 && (path.size() == script.size() || path[script.size()] == '/'))
        rest = path.substr(script.size());
    else if (path.rfind(folder, 0) == 0 && (path.size() == folder.size() || path[folder.size()] == '/'))
        rest = path.substr(folder.size());
    else if (path == "/status" || path == "/status/")
        rest = "/status";
    else
        return std::nullopt;
    // A trailing slash is dropped unless it is the whole rest, so "/api/test/" routes as
    // "/api/test"; an empty rest stays empty and later matches no route.
    if (rest.size() > 1 && rest.back() == '/') rest.pop_back();
    return rest;
}

bool isJsonContentType(const std::string& header)
{
    // Only the media type before any parameters counts, trimmed and lowercased: " Application/JSON
    // ; charset=utf-8" passes, while "application/json-patch" and an empty or all-blank header do
    // not.
    std::string type = header.substr(0, header.find(';'));
    const auto first = type.find_first_not_of(" \t");
    const auto last = type.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    type = type.substr(first, last - first + 1);
    for (char& c : type)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return type == "application/json";
}

std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

} // namespace

bool KestrovaServer::isLoopbackAddress(const std::string& host)
{
    // Only the literal IPv6 loopback is recognised; any name other than localhost, even one that
    // resolves to loopback, gives false.
    const std::string h = lowerAscii(host);
    if (h == "localhost" || h == "::1" || h == "[::1]") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

bool KestrovaServer::isLoopbackHostHeader(const std::string& hostHeader)
{
    std::string h = lowerAscii(hostHeader);
    std::string name;
    // A bracketed IPv6 host: the name is what the brackets hold, and what follows must be empty or
    // a colon and digits, so "[::1]:8080" gives "::1" while "[::1]x" or a missing ']' is refused.
    if (!h.empty() && h.front() == '[') {
        const auto close = h.find(']');
        if (close == std::string::npos) return false;
        name = h.substr(1, close - 1);
        const std::string rest = h.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || rest.find_first_not_of("0123456789", 1) != std::string::npos))
            return false;
    } else {
        const auto colon = h.find(':');
        name = h.substr(0, colon);
        if (colon != std::string::npos && h.find_first_not_of("0123456789", colon + 1) != std::string::npos)
            return false;
    }
    // The trailing-dot form of localhost is accepted here but not by isLoopbackAddress; "::1" can
    // only arrive from the bracketed branch.
    if (name == "localhost" || name == "localhost." || name == "::1") return true;
    in_addr v4{};
    return inet_pton(AF_INET, name.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

KestrovaServer::KestrovaServer() = default;

KestrovaServer::~KestrovaServer() { stop(); }

std::string KestrovaServer::describeFailure(const std::exception& error)
{
    // Any exception other than a DbError, or a DbError with code 0, is reported by its own message
    // alone.
    const auto* db = dynamic_cast<const ServerDb::DbError*>(&error);
    if (!db || db->code == 0) return error.what();
    return db->cause() + " (" + error.what() + ")";
}

ApiReply KestrovaServer::databaseFailure(const ServerDb::DbError& error)
{
    const std::string cause = error.cause();
    // Conditions the operator can lift while the server runs answer 503, as a busy server does.
    const int primary = error.code & 0xff;
    const bool passing = primary == SQLITE_FULL || primary == SQLITE_READONLY || primary == SQLITE_BUSY
                      || primary == SQLITE_LOCKED || error.systemErrno == ENOSPC || error.systemErrno == EDQUOT
                      || error.systemErrno == EROFS;
    std::string text = "The server could not do this: " + cause + ".";
    // A damaged database answers 500 even when its code would count as passing; passing alone
    // gives 503, anything else 500.
    if (error.damaged()) text += " Nothing more is saved until the server's operator restores the file.";
    else if (passing) text += " Nothing was saved; ask the server's operator.";
    return ApiReply::failure(passing && !error.damaged() ? 503 : 500, text);
}

bool KestrovaServer::open(const std::string& dbPath, std::string* error)
{
    try {
        store_.open(dbPath);
        demo_ = store_.seedDemoIfEmpty();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = describeFailure(e);
        return false;
    }
}

ApiReply KestrovaServer::handle(const std::string& method, const std::string& path, const Query& query,
                                const std::string& body)
{
    Request request;
    request.method = method;
    request.path = path;
    request.query = query;
    request.body = body;
    // The loopback Host lets these calls through when the server is bound to loopback; contentType
    // and clientAddress keep Request's defaults of JSON and 127.0.0.1.
    request.host = "127.0.0.1";
    ApiReply reply = handle(request);
    // A list written straight as text is read back, so that callers in this process see its
    // document as for every other reply.
    if (reply.body.is_null() && (reply.shared || !reply.raw.empty()))
        reply.body = Json::parse(reply.shared ? *reply.shared : reply.raw, nullptr, false);
    return reply;
}

ApiReply KestrovaServer::handle(const Request& request)
{
    // Only database errors are caught here, noted with the store before the reply is built; any
    // other exception reaches the caller, and the transport handler built in start turns it into a
    // 500.
    try {
        return route(request);
    } catch (const ServerDb::DbError& e) {
        store_.noteFailure(e);
        return databaseFailure(e);
    }
}

ApiReply KestrovaServer::route(const Request& request)
{
    const std::string& method = request.method;
    const Query& query = request.query;
    // The Host check comes before path matching, so on a loopback bind every path, /status
    // included, answers 403 to a request without Host or with a non-loopback one.
    if (loopbackOnly_ && !(request.host && isLoopbackHostHeader(*request.host)))
        return ApiReply::failure(403, "This server answers only requests addressed to localhost or 127.0.0.1.");
    const auto api = apiPath(request.path);
    if (!api) return ApiReply::failure(404, "Not found.");
    const std::string& p = *api;

    enum class Kind { Get, Post, GetPost };
    struct Route {
        const char* path;
        Kind kind;
    };
    static const Route routes[] = {
        {"/status", Kind::Get},
        {"/api/test", Kind::Get},
        {"/api/login", Kind::Post},
        {"/api/register", Kind::Post},
        {"/api/password/forgot", Kind::Post},
        {"/api/company/setup", Kind::Post},
        {"/api/vouchers/list", Kind::Get},
        {"/api/masters/ledgers", Kind::Get},
        {"/api/masters/items", Kind::GetPost},
        {"/api/currencies/list", Kind::Get},
        {"/api/timesheets/list", Kind::Get},
        {"/api/branches/list", Kind::Get},
        {"/api/tax-rates", Kind::Get},
        {"/api/invoices/create", Kind::Post},
        {"/api/vouchers/create", Kind::Post},
        {"/api/vouchers/details", Kind::Get},
        {"/api/vouchers/lookup", Kind::Get},
        {"/api/invoices/update_status", Kind::Post},
        {"/api/vouchers/save", Kind::Post},
        // the item master
        {"/api/classifications", Kind::GetPost},
        {"/api/departments", Kind::GetPost},
        {"/api/categories", Kind::GetPost},
        {"/api/subcategories", Kind::GetPost},
        {"/api/items/transactions", Kind::Get},
        {"/api/contacts/list", Kind::Get},
        {"/api/contacts/save", Kind::Post},
        {"/api/branches/save", Kind::Post},
        {"/api/branches/delete", Kind::Post},
        {"/api/stock-transfers/list", Kind::Get},
        {"/api/stock-transfers/create", Kind::Post},
        {"/api/currencies", Kind::Post},
        {"/api/timesheets/create", Kind::Post},
        // Counter shifts
        {"/api/shift-openings/latest", Kind::Get},
        {"/api/shift-openings/save", Kind::Post},
        {"/api/counter-closings/save", Kind::Post},
        {"/api/counter-closings/list", Kind::Get},
    };
    const Route* route = nullptr;
    // An exact match on the trimmed path, found by a linear scan of the table.
    for (const Route& r : routes)
        if (p == r.path) route = &r;
    if (!route) return ApiReply::failure(404, "Unknown endpoint " + p + ".");

    // HEAD is served as GET; a wrong method answers 400, not 405, naming the method the route
    // wants.
    const bool isGet = method == "GET" || method == "HEAD";
    if (route->kind == Kind::Get && !isGet) return ApiReply::failure(400, "Use GET for " + p + ".");
    if (route->kind == Kind::Post && method != "POST") return ApiReply::failure(400, "Use POST for " + p + ".");
    if (route->kind == Kind::GetPost && !isGet && method != "POST")
        return ApiReply::failure(400, "Use GET or POST for " + p + ".");

    // Every Get and GetPost route in the table returns from this branch, so only POST requests
    // reach the JSON body checks below.
    if (isGet && route->kind != Kind::Post) {
        // A missing dataid reaches the GET handlers as an empty string; the POST handlers below
        // get it as an optional instead.
        const std::string dataid = queryValue(query, "dataid").value_or("");
        if (p == "/status") {
            Json reply = Json::object();
            reply["status"] = "healthy";
            reply["service"] = "kestrova_server";
            return ApiReply::ok(std::move(reply));
        }
        if (p == "/api/test") {
            Json reply = Json::object();
            reply["success"] = true;
            reply["status"] = "ok";
            reply["message"] = "Kestrova server is reachable.";
            return ApiReply::ok(std::move(reply));
        }
        // The lists a client keeps: each reply carries its validator, and a request that names
        // the validator of the list as it stands is answered 304 without the list.
        const auto kept = [&](std::string_view kind, const auto& make) {
            // An empty validator means the list has none to offer: no 304, no progress and no ETag
            // for that reply.
            const std::string tag = store_.listValidator(dataid, kind);
            if (!tag.empty() && request.ifNoneMatch && matchesEntityTag(*request.ifNoneMatch, tag)) {
                ApiReply notModified;
                notModified.status = 304;
                notModified.etag = tag;
                return notModified;
            }
            ServerStore::ListProgress progress;
            // Progress is wired only when the transport offered it and there is a validator to
            // send with the early head; it captures request and tag by reference, which holds
            // because make runs before this lambda returns.
            if (request.listProgress && !tag.empty())
                progress = [&](const std::string& soFar) { request.listProgress(tag, soFar); };
            ApiReply reply = make(progress);
            // Only a 200 carries the validator, so a failure reply is never taken by the client
            // for the list itself.
            if (reply.status == 200 && !tag.empty()) reply.etag = tag;
            return reply;
        };
        using Progress = ServerStore::ListProgress;
        // Only the voucher and item lists use the progress callback; the other kept lists ignore
        // it.
        if (p == "/api/vouchers/list")
            return kept("vouchers", [&](const Progress& progress) { return store_.listVouchers(dataid, progress); });
        if (p == "/api/masters/ledgers")
            return kept("ledgers", [&](const Progress&) { return store_.listLedgers(dataid); });
        if (p == "/api/masters/items")
            return kept("items", [&](const Progress& progress) { return store_.listItems(dataid, progress); });
        if (p == "/api/currencies/list")
            return kept("currencies", [&](const Progress&) { return store_.listCurrencies(dataid); });
        if (p == "/api/timesheets/list")
            return kept("timesheets", [&](const Progress&) { return store_.listTimesheets(dataid); });
        if (p == "/api/branches/list") {
            // Only the exact value "1" includes inactive branches, and that list is kept under its
            // own kind so its validator differs from the active-only one.
            const bool includeInactive = queryValue(query, "include_inactive").value_or("") == "1";
            return kept(includeInactive ? "branches-all" : "branches",
                        [&](const Progress&) { return store_.listBranches(dataid, includeInactive); });
        }
        // These GET replies carry no validator and are made on each request.
        if (p == "/api/tax-rates") return store_.taxRates();
        if (p == "/api/vouchers/details") return store_.voucherDetails(dataid, queryValue(query, "id").value_or(""));
        if (p == "/api/vouchers/lookup")
            return store_.lookupVoucher(dataid, queryValue(query, "voucher_no"), queryValue(query, "voucher_type_id"));
        if (p == "/api/classifications") return store_.listClassifications(dataid);
        if (p == "/api/departments") return store_.listClassificationLevel(ServerStore::ClassLevel::Department, dataid);
        if (p == "/api/categories") return store_.listClassificationLevel(ServerStore::ClassLevel::Category, dataid);
        if (p == "/api/subcategories") return store_.listClassificationLevel(ServerStore::ClassLevel::Subcategory, dataid);
        if (p == "/api/items/transactions") return store_.itemTransactions(dataid, queryValue(query, "item_id").value_or(""));
        if (p == "/api/contacts/list") return store_.listContacts(dataid, queryValue(query, "type").value_or(""));
        if (p == "/api/stock-transfers/list") return store_.listTransfers(dataid);
        if (p == "/api/shift-openings/latest")
            return store_.latestShiftOpening(dataid, queryValue(query, "branch_id"), queryValue(query, "counter_name"));
        if (p == "/api/counter-closings/list") return store_.listCounterClosings(dataid);
    }

    // A web page can send a POST only as a "simple" request (form or text/plain) without asking
    // first; refusing every other type keeps such pages from acting.
    if (!isJsonContentType(request.contentType))
        return ApiReply::failure(415, "Send the request body as JSON with \"Content-Type: application/json\".");
    const RequestChecks::ParsedJson parsed = RequestChecks::parseJson(request.body);
    // A body that fails to parse answers 400 with the parser's message; valid JSON that is not an
    // object, such as an array, also answers 400.
    if (!parsed.ok()) return ApiReply::failure(400, parsed.error);
    const Json& json = parsed.value;
    if (!json.is_object()) return ApiReply::failure(400, "The request body must be a JSON object.");
    // Kept as an optional so the handlers can tell an absent dataid from an empty one.
    const auto queryDataid = queryValue(query, "dataid");
    // Sign-in is handed the peer's address as the transport reported it.
    if (p == "/api/login") return store_.login(json, request.clientAddress);
    if (p == "/api/register") return store_.registerFirm(json);
    if (p == "/api/password/forgot") return store_.forgotPassword(json);
    if (p == "/api/company/setup") return store_.companySetup(json);
    if (p == "/api/invoices/create")
        return store_.createDocument(ServerStore::DocumentEndpoint::InvoicesCreate, json, queryDataid);
    if (p == "/api/vouchers/create")
        return store_.createDocument(ServerStore::DocumentEndpoint::VouchersCreate, json, queryDataid);
    if (p == "/api/invoices/update_status") return store_.updateInvoiceStatus(json, queryDataid);
    if (p == "/api/vouchers/save") return store_.saveVoucher(queryDataid, json);
    if (p == "/api/masters/items") return store_.saveItem(json, queryDataid);
    if (p == "/api/contacts/save") return store_.saveContact(json, queryDataid);
    if (p == "/api/branches/save") return store_.saveBranch(json, queryDataid);
    if (p == "/api/branches/delete") return store_.deactivateBranch(json, queryDataid);
    if (p == "/api/stock-transfers/create") return store_.createTransfer(json, queryDataid);
    if (p == "/api/classifications") return store_.addClassification(json, queryDataid);
    if (p == "/api/departments") return store_.saveClassificationLevel(ServerStore::ClassLevel::Department, json, queryDataid);
    if (p == "/api/categories") return store_.saveClassificationLevel(ServerStore::ClassLevel::Category, json, queryDataid);
    if (p == "/api/subcategories") return store_.saveClassificationLevel(ServerStore::ClassLevel::Subcategory, json, queryDataid);
    if (p == "/api/currencies") return store_.saveCurrency(json, queryDataid);
    if (p == "/api/timesheets/create") return store_.createTimesheet(json, queryDataid);
    if (p == "/api/shift-openings/save") return store_.saveShiftOpening(json, queryDataid);
    if (p == "/api/counter-closings/save") return store_.saveCounterClosing(json, queryDataid);
    return ApiReply::failure(404, "Unknown endpoint " + p + ".");
}

std::size_t KestrovaServer::bodyLimit(const std::string& path)
{
    // A 500-line sale with its journal is some 250 KB; the document limit leaves ample room for
    // long narrations and notes while keeping what one request can make the server hold small.
    static const char* const documents[] = {
        "/api/invoices/create", "/api/vouchers/create", "/api/vouchers/save",
        "/api/masters/items",   "/api/stock-transfers/create",
    };
    // Paths go through apiPath, so every served prefix shares the limit; a path outside them, or
    // any endpoint not listed, gets kSmallBodyBytes, 64 KiB, against 2 MiB for the listed ones.
    const auto api = apiPath(path);
    if (api)
        for (const char* d : documents)
            if (*api == d) return kDocumentBodyBytes;
    return kSmallBodyBytes;
}

bool KestrovaServer::start(const std::string& host, int port, std::string* error)
{
    // A restart first stops the running transport and idle watch; without an open store nothing is
    // started.
    stop();
    if (!store_.isOpen()) {
        if (error) *error = "the database is not open";
        return false;
    }
    HttpTransport::Handlers handlers;
    // Called with the request head before any body is read: the limit comes from the path, and
    // only POST, PUT, PATCH and DELETE are checked for a JSON type, so a POST sent as text/plain
    // gets read false while a GET is always read.
    handlers.bodyPolicy = [](const HttpTransport::Request& head) {
        HttpTransport::BodyPolicy policy;
        policy.maxBytes = bodyLimit(head.path);
        // A body that is not JSON is refused unread.
        const std::string& m = head.method;
        const bool carriesBody = m == "POST" || m == "PUT" || m == "PATCH" || m == "DELETE";
        policy.read = !carriesBody || isJsonContentType(head.header("content-type").value_or(""));
        return policy;
    };
    // "no-store" keeps replies without a validator out of every cache.
    static const std::vector<std::pair<std::string, std::string>> jsonHeaders = {
        {"Content-Type", "application/json; charset=utf-8"}, {"Cache-Control", "no-store"}};
    // A list's validator goes with it; "no-cache" rather than "no-store" lets the client keep
    // the list and ask whether it is still current, "private" keeps it out of shared caches.
    static const auto headersFor = [](const std::string& etag) {
        if (etag.empty()) return jsonHeaders;
        return std::vector<std::pair<std::string, std::string>>{
            {"Content-Type", "application/json; charset=utf-8"}, {"Cache-Control", "private, no-cache"}, {"ETag", etag}};
    };
    // A 304 keeps its headers and validator but no body; a shared text is handed on as a pointer
    // so many replies send one copy; otherwise the raw text is sent when present, and the reply's
    // document serialised with text() when not.
    auto toResponse = [](ApiReply r) {
        HttpTransport::Response res;
        res.status = r.status;
        res.headers = headersFor(r.etag);
        if (r.status == 304) return res; // no body
        if (r.shared)
            res.sharedBody = std::move(r.shared);
        else
            res.body = r.raw.empty() ? r.text() : std::move(r.raw);
        return res;
    };
    // Refusals also close the connection.
    handlers.refusal = [toResponse](int status, const std::string& message) {
        HttpTransport::Response res = toResponse(ApiReply::failure(status, message));
        res.close = true;
        return res;
    };
    handlers.handle = [this, toResponse](HttpTransport::Request& req) {
        // Counted before anything else, so the idle watch sees activity even from requests that
        // fail.
        requests_.fetch_add(1, std::memory_order_relaxed);
        ApiReply r;
        try {
            Request request;
            request.method = req.method;
            request.path = req.path;
            // Query and body are moved out of the transport's request, which is not read for them
            // again.
            request.query = std::move(req.query);
            request.body = std::move(req.body);
            request.contentType = req.header("content-type").value_or("");
            request.host = req.header("host");
            request.clientAddress = req.remoteAddress;
            request.ifNoneMatch = req.header("if-none-match");
            // A long list's head and first part go out while the rest is written; only a
            // list that is being written (so answered 200) reports progress.
            if (HttpTransport::ReplyStream* stream = req.stream)
                request.listProgress = [stream](const std::string& etag, const std::string& soFar) {
                    // The first progress call begins the reply with 200 and the list's headers,
                    // ETag included; later calls only send.
                    if (!stream->begun()) stream->begin(200, headersFor(etag));
                    stream->send(soFar);
                };
            r = handle(request);
        } catch (const std::exception&) {
            r = ApiReply::failure(500, "Internal server error.");
        }
        return toResponse(std::move(r));
    };
    // Set before the first request can arrive: the workers read it.
    loopbackOnly_ = isLoopbackAddress(host);
    auto transport = std::make_unique<HttpTransport>(std::move(handlers), limits_);
    if (!transport->start(host, port, error)) return false;
    // Read from the transport, so that port 0 reports the port the system picked.
    port_ = transport->port();
    http_ = std::move(transport);
    // No watch runs for 0 or a negative idleReleaseMs_; idleStop_ is cleared because a previous
    // stop left it set.
    if (idleReleaseMs_ > 0) {
        idleStop_ = false;
        const std::uint64_t seen = requests_.load(std::memory_order_relaxed);
        idleWatch_ = std::thread([this, seen] { watchIdle(seen); });
    }
    return true;
}

// Once the requests stop for idleReleaseMs_, what served them goes back to the system: the
// connections' page caches and the heaps' free pages (the lists kept for the next pull stay).
void KestrovaServer::watchIdle(std::uint64_t seen)
{
    // Checks every quarter of the idle time, at least every 10 ms: 3000 gives 750 ms and 20 gives
    // 10 ms, so memory goes back between idleReleaseMs_ and about one step more after the last
    // activity.
    const auto step = std::chrono::milliseconds(std::max(10, idleReleaseMs_ / 4));
    auto quietSince = std::chrono::steady_clock::now();
    bool released = true; // nothing to give back before the first request
    std::unique_lock lock(idleMutex_);
    // wait_for with a predicate returns true only once idleStop_ is set, which ends the loop; a
    // timeout returns false and runs one check.
    while (!idleWake_.wait_for(lock, step, [this] { return idleStop_; })) {
        const std::uint64_t now = requests_.load(std::memory_order_relaxed);
        // A new request, or a connection still writing a reply to a slow reader, restarts the
        // quiet spell and rearms the release.
        if (now != seen || (http_ && http_->writingConnections() > 0)) {
            seen = now;
            quietSince = std::chrono::steady_clock::now();
            released = false;
            continue;
        }
        // Gives back once per quiet spell: after a release nothing more happens until activity
        // clears released.
        if (released || std::chrono::steady_clock::now() - quietSince < std::chrono::milliseconds(idleReleaseMs_))
            continue;
        released = true;
        store_.releaseIdleMemory();
#if defined(__GLIBC__)
        // malloc_trim(0) asks glibc to return free heap pages to the system; builds on other C
        // libraries skip it.
        malloc_trim(0);
#endif
        idleReleases_.fetch_add(1, std::memory_order_relaxed);
    }
}

bool KestrovaServer::matchesEntityTag(std::string_view ifNoneMatch, std::string_view etag)
{
    // Weak comparison: a W/ prefix is stripped from both sides, so W/"v1" and "v1" match.
    const auto opaque = [](std::string_view tag) {
        if (tag.size() >= 2 && tag[0] == 'W' && tag[1] == '/') tag.remove_prefix(2);
        return tag;
    };
    const std::string_view wanted = opaque(etag);
    std::size_t at = 0;
    // Splits on commas and trims blanks; running up to at == size means a trailing piece is
    // checked, and empty pieces never match. For If-None-Match W/"a", "b" and etag "b", the second
    // piece matches; "*" matches any validator.
    while (at <= ifNoneMatch.size()) {
        std::size_t end = ifNoneMatch.find(',', at);
        if (end == std::string_view::npos) end = ifNoneMatch.size();
        std::string_view tag = ifNoneMatch.substr(at, end - at);
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
        if (tag == "*" || (!tag.empty() && opaque(tag) == wanted)) return true;
        at = end + 1;
    }
    return false;
}

void KestrovaServer::stop()
{
    // The idle watch is ended first because it reads http_; setting idleStop_ under idleMutex_
    // keeps the watch from checking the flag and then sleeping through the notify.
    if (idleWatch_.joinable()) {
        {
            std::lock_guard lock(idleMutex_);
            idleStop_ = true;
        }
        idleWake_.notify_all();
        idleWatch_.join();
    }
    // Calling stop again, as the destructor does, finds no transport and returns here.
    if (!http_) return;
    http_->stop();
    http_.reset();
    // port() reads 0 while stopped.
    port_ = 0;
}

bool KestrovaServer::canBind(const std::string& host, int port)
{
    // Each resolved address gets a throwaway socket with SO_REUSEADDR, bound and closed at once,
    // and the result is true as soon as one binds. A host that does not resolve gives false;
    // AI_NUMERICSERV keeps the port from being looked up as a service name.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &result) != 0) return false;
    bool ok = false;
    for (addrinfo* a = result; a && !ok; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ok = bind(fd, a->ai_addr, a->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(result);
    return ok;
}

std::optional<std::string> KestrovaServer::issueEnrolmentCode(const std::string& dbPath,
                                                             const std::optional<std::string>& email,
                                                             std::string* error)
{
    try {
        // Opens a ServerStore of its own on the file, apart from any running server's store; open
        // or store failures come back as describeFailure text with nullopt.
        ServerStore store;
        store.open(dbPath);
        return store.issueEnrolmentCode(email);
    } catch (const std::exception& e) {
        if (error) *error = describeFailure(e);
        return std::nullopt;
    }
}

std::optional<std::string> KestrovaServer::resetPassword(const std::string& dbPath, const std::string& email,
                                                         std::string* error)
{
    try {
        ServerStore store;
        store.open(dbPath);
        // nullopt without an exception means no user has that e-mail.
        auto password = store.resetPassword(email);
        if (!password && error) *error = "no user has the e-mail " + email;
        return password;
    } catch (const std::exception& e) {
        if (error) *error = describeFailure(e);
        return std::nullopt;
    }
}

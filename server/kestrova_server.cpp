#include "kestrova_server.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Query = std::multimap<std::string, std::string>;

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
    if (path.rfind(script, 0) == 0 && (path.size() == script.size() || path[script.size()] == '/'))
        rest = path.substr(script.size());
    else if (path.rfind(folder, 0) == 0 && (path.size() == folder.size() || path[folder.size()] == '/'))
        rest = path.substr(folder.size());
    else if (path == "/status" || path == "/status/")
        rest = "/status";
    else
        return std::nullopt;
    if (rest.size() > 1 && rest.back() == '/') rest.pop_back();
    return rest;
}

} // namespace

KestrovaServer::KestrovaServer() = default;

KestrovaServer::~KestrovaServer() { stop(); }

bool KestrovaServer::open(const std::string& dbPath, std::string* error)
{
    try {
        store_.open(dbPath);
        demo_ = store_.seedDemoIfEmpty();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

ApiReply KestrovaServer::handle(const std::string& method, const std::string& path, const Query& query,
                                const std::string& body)
{
    const auto api = apiPath(path);
    if (!api) return ApiReply::failure(404, "Not found.");
    const std::string& p = *api;

    enum class Kind { Get, Post };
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
        {"/api/masters/items", Kind::Get},
        {"/api/currencies/list", Kind::Get},
        {"/api/timesheets/list", Kind::Get},
        {"/api/branches/list", Kind::Get},
        {"/api/tax-rates", Kind::Get},
        {"/api/invoices/create", Kind::Post},
        {"/api/vouchers/create", Kind::Post},
        {"/api/vouchers/details", Kind::Get},
        {"/api/invoices/update_status", Kind::Post},
        {"/api/vouchers/save", Kind::Post},
        {"/api/currencies", Kind::Post},
        {"/api/timesheets/create", Kind::Post},
    };
    const Route* route = nullptr;
    for (const Route& r : routes)
        if (p == r.path) route = &r;
    if (!route) return ApiReply::failure(404, "Unknown endpoint " + p + ".");

    const bool isGet = method == "GET" || method == "HEAD";
    if (route->kind == Kind::Get && !isGet) return ApiReply::failure(400, "Use GET for " + p + ".");
    if (route->kind == Kind::Post && method != "POST") return ApiReply::failure(400, "Use POST for " + p + ".");

    if (route->kind == Kind::Get) {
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
        if (p == "/api/vouchers/list") return store_.listVouchers(dataid);
        if (p == "/api/masters/ledgers") return store_.listLedgers(dataid);
        if (p == "/api/masters/items") return store_.listItems(dataid);
        if (p == "/api/currencies/list") return store_.listCurrencies(dataid);
        if (p == "/api/timesheets/list") return store_.listTimesheets(dataid);
        if (p == "/api/branches/list") return store_.listBranches(dataid);
        if (p == "/api/tax-rates") return store_.taxRates();
        if (p == "/api/vouchers/details") return store_.voucherDetails(dataid, queryValue(query, "id").value_or(""));
    }

    const Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return ApiReply::failure(400, "The request body must be a JSON object.");
    const auto queryDataid = queryValue(query, "dataid");
    if (p == "/api/login") return store_.login(json);
    if (p == "/api/register") return store_.registerFirm(json);
    if (p == "/api/password/forgot") return store_.forgotPassword(json);
    if (p == "/api/company/setup") return store_.companySetup(json);
    if (p == "/api/invoices/create")
        return store_.createDocument(ServerStore::DocumentEndpoint::InvoicesCreate, json, queryDataid);
    if (p == "/api/vouchers/create")
        return store_.createDocument(ServerStore::DocumentEndpoint::VouchersCreate, json, queryDataid);
    if (p == "/api/invoices/update_status") return store_.updateInvoiceStatus(json, queryDataid);
    if (p == "/api/vouchers/save") return store_.saveVoucher(queryDataid, json);
    if (p == "/api/currencies") return store_.saveCurrency(json, queryDataid);
    if (p == "/api/timesheets/create") return store_.createTimesheet(json, queryDataid);
    return ApiReply::failure(404, "Unknown endpoint " + p + ".");
}

bool KestrovaServer::start(const std::string& host, int port, std::string* error)
{
    stop();
    if (!store_.isOpen()) {
        if (error) *error = "the database is not open";
        return false;
    }
    http_ = std::make_unique<httplib::Server>();
    http_->set_payload_max_length(32u << 20);
    http_->set_read_timeout(15, 0);
    http_->set_write_timeout(15, 0);
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        ApiReply reply;
        try {
            Query query(req.params.begin(), req.params.end());
            reply = handle(req.method, req.path, query, req.body);
        } catch (const std::exception&) {
            reply = ApiReply::failure(500, "Internal server error.");
        }
        res.status = reply.status;
        res.body = reply.raw.empty() ? reply.text() : std::move(reply.raw);
        res.set_header("Content-Type", "application/json; charset=utf-8");
        res.set_header("Cache-Control", "no-store");
    };
    const std::string any = R"(/.*)";
    http_->Get(any, serve);
    http_->Post(any, serve);
    http_->Put(any, serve);
    http_->Patch(any, serve);
    http_->Delete(any, serve);
    http_->Options(any, serve);

    int bound = -1;
    if (port == 0) {
        bound = http_->bind_to_any_port(host);
    } else if (http_->bind_to_port(host, port)) {
        bound = port;
    }
    if (bound <= 0) {
        if (error) *error = "cannot bind " + host + ":" + std::to_string(port);
        http_.reset();
        return false;
    }
    port_ = bound;
    httplib::Server* server = http_.get();
    thread_ = std::thread([server] { server->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

bool KestrovaServer::isRunning() const { return http_ && http_->is_running(); }

void KestrovaServer::stop()
{
    if (!http_) return;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
    port_ = 0;
}

bool KestrovaServer::canBind(const std::string& host, int port)
{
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

std::optional<std::string> KestrovaServer::issueEnrolmentCode(const std::string& dbPath, std::string* error)
{
    try {
        ServerStore store;
        store.open(dbPath);
        return store.issueEnrolmentCode();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<std::string> KestrovaServer::resetPassword(const std::string& dbPath, const std::string& email,
                                                         std::string* error)
{
    try {
        ServerStore store;
        store.open(dbPath);
        auto password = store.resetPassword(email);
        if (!password && error) *error = "no user has the e-mail " + email;
        return password;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

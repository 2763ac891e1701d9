#pragma once
// A test's own kestrova_server on a fresh database with the demo workspace, served on a free
// loopback port, the HTTP client a server test talks to it with, and the application's API client
// pointed at it with the demo user signed in, for the tests that drive the client's code.
#include "demo_sign_in.h"
#include "kestrova_server.h"
#include "services/api_client.h"

#include <httplib.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

// A reply as a server test reads it: the HTTP status (0 when nothing came back) and the body.
struct ServerReply {
    int status = 0;
    Json body;
    bool ok() const { return body.is_object() && body.value("success", false) == true; }
    std::string error() const { return body.is_object() ? body.value("error", std::string()) : std::string(); }
};

class LoopbackDemoServer {
public:
    // Opens `fileName` in a folder of its own (seeding the demo workspace) and serves it; an
    // empty text on success, else what failed.
    std::string start(const char* fileName)
    {
        if (!dir_.isValid()) return "no temporary folder";
        dbPath_ = dir_.filePath(QString::fromUtf8(fileName)).toStdString();
        server_ = std::make_unique<KestrovaServer>();
        const std::string error = DemoSignIn::startDemoServer(*server_, QString::fromStdString(dbPath_));
        if (!error.empty()) return error;
        dataid_ = server_->seededDemo()->dataid;
        connect();
        return std::string();
    }
    // Stops the server and serves the same database from a new one, as a restarted process would
    // (it seeds nothing: the database is not empty); an empty text on success, else what failed.
    std::string restart()
    {
        stop();
        server_ = std::make_unique<KestrovaServer>();
        std::string error;
        if (!server_->open(dbPath_, &error) || !server_->start("127.0.0.1", 0, &error))
            return error.empty() ? std::string("the server did not start again") : error;
        connect();
        return std::string();
    }
    void stop()
    {
        client_.reset();
        if (server_) server_->stop();
    }

    // Points the application's API client at this server (its built-in addresses stay on a dead
    // port) and signs the demo user in: the reply of "/api/login" (its "user" on success).
    Json signIn() const { return DemoSignIn::signIn(*server_); }
    // The application's address of this server ("http://127.0.0.1:port/kestrova_backend").
    QString address() const { return DemoSignIn::address(*server_); }

    KestrovaServer& server() { return *server_; }
    httplib::Client& client() { return *client_; }
    const std::string& dataid() const { return dataid_; }
    const std::string& dbPath() const { return dbPath_; }

    // The full address of an API path ("/api/vouchers/list").
    static std::string api(const std::string& path) { return "/kestrova_backend/index.php" + path; }
    // A text no earlier call gave: `prefix` and a running number.
    std::string unique(const char* prefix) { return prefix + std::to_string(++counter_); }

    static ServerReply read(const httplib::Result& res)
    {
        ServerReply r;
        if (!res) return r;
        r.status = res->status;
        r.body = Json::parse(res->body, nullptr, false);
        return r;
    }
    // POST of `body` as it stands to a full address.
    ServerReply postText(const std::string& address, const std::string& body, const char* type = "application/json")
    {
        return read(client_->Post(address.c_str(), body, type));
    }
    ServerReply post(const std::string& address, const Json& body) { return postText(address, body.dump()); }
    // The reply of GET `path` (an API path) for the demo workspace, with `query` added.
    ServerReply get(const std::string& path, const std::string& query = {})
    {
        return read(client_->Get((api(path) + "?dataid=" + dataid_ + query).c_str()));
    }
    // Whether the vouchers list holds `voucherNo`.
    bool listed(const std::string& voucherNo)
    {
        const ServerReply vouchers = get("/api/vouchers/list");
        if (!vouchers.body.is_object() || !vouchers.body.contains("data")) return false;
        for (const Json& v : vouchers.body["data"])
            if (v.value("voucher_no", std::string()) == voucherNo) return true;
        return false;
    }

private:
    void connect()
    {
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(30, 0);
    }

    QTemporaryDir dir_;
    std::string dbPath_;
    std::unique_ptr<KestrovaServer> server_;
    std::unique_ptr<httplib::Client> client_;
    std::string dataid_;
    int counter_ = 0;
};

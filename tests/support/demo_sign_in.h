#pragma once
// The seeded demo workspace of a test's own kestrova_server: a reply waited for with the event
// loop running, the demo user's sign-in through the API client, and a shell signed in to it.
#include "app_root.h"
#include "kestrova_server.h"
#include "screens/shell/gatekeeper.h"
#include "services/api_client.h"
#include "widgets/api_url_controller.h"

#include <QFutureWatcher>
#include <QSignalSpy>
#include <QTest>

#include <string>

namespace DemoSignIn {

// The reply of `future`, waited for with the event loop running; an empty Json after 30 s.
inline Json await(QFuture<Json> future)
{
    QFutureWatcher<Json> watcher;
    QSignalSpy spy(&watcher, &QFutureWatcher<Json>::finished);
    watcher.setFuture(future);
    if (!future.isFinished() && !spy.wait(30000))
        return Json();
    return future.result();
}

// Opens `dbPath` on `server` (seeding the demo workspace) and serves it on a free loopback port;
// the client's built-in addresses point at a dead port, so nothing else on the machine answers.
// An empty text on success, else what failed.
inline std::string startDemoServer(KestrovaServer& server, const QString& dbPath)
{
    std::string error;
    if (!server.open(dbPath.toStdString(), &error) || !server.start("127.0.0.1", 0, &error))
        return error.empty() ? std::string("the server did not start") : error;
    if (!server.seededDemo())
        return "no demo workspace was seeded";
    ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
    ApiClient::setDefaultPortsForTesting(9, 9);
    return std::string();
}

// Opens a shift at `counter` (for every branch) in the demo workspace, as the counter shift screen
// does: the server takes a counter's sales only while a shift is open there. True on success.
inline bool openCounterShift(KestrovaServer& server, const std::string& counter = "Counter 01",
                             double openingCash = 500.0)
{
    if (!server.seededDemo())
        return false;
    Json body = Json::object();
    body["dataid"] = server.seededDemo()->dataid;
    body["cashier_name"] = "Main Cashier";
    body["counter_name"] = counter;
    body["branch_id"] = "all";
    body["opening_cash"] = openingCash;
    body["notes"] = "";
    return server.store().saveShiftOpening(body, std::nullopt).success();
}

// The client's address of `server`.
inline QString address(const KestrovaServer& server)
{
    return QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(server.port());
}

// Points the API client at `server` and signs the demo user in: the reply of "/api/login".
inline Json signIn(const KestrovaServer& server)
{
    ApiClient::setBaseUrl(address(server));
    Json login = Json::object();
    login["email"] = server.seededDemo()->email;
    login["password"] = server.seededDemo()->password;
    return await(ApiClient::post(QStringLiteral("/api/login"), login));
}

// Shows `shell` at 1280x800 signed in as `user` on `server` and waits for its first load; false
// when the load has not ended within a minute.
inline bool showSignedIn(MainGatekeeper& shell, const KestrovaServer& server, const Json& user)
{
    ApiClient::setBaseUrl(address(server));
    shell.apiUrlController()->setText(address(server));
    shell.resize(1280, 800);
    shell.show();
    shell.onLoginSuccess(user);
    return QTest::qWaitFor([&shell] { return !shell.isLoadingCaches(); }, 60000);
}

// Shows the application's `root` at 1280x720, its shell signed in as `user` on `server` (already
// the API client's address), and waits for the first load; false when it has not ended within a
// minute.
inline bool showRootSignedIn(MyApp& root, const KestrovaServer& server, const Json& user)
{
    root.resize(1280, 720);
    root.show();
    MainGatekeeper* shell = root.home();
    shell->apiUrlController()->setText(address(server));
    shell->onLoginSuccess(user);
    return QTest::qWaitFor([shell] { return !shell->isLoadingCaches(); }, 60000);
}

} // namespace DemoSignIn

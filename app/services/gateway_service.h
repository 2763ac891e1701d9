#pragma once
// The gateway's own checks, asked of the address in use: the connection test (GET "/api/test"),
// healthy when it answers a success, a "status" of "ok" or any "message"; and the local server's
// status (GET "/status"), healthy when its "status" is "healthy".
#include "json/json.h"

#include <QFuture>

class GatewayService {
public:
    GatewayService() = delete;
    static QFuture<Json> test();
    static bool testPassed(const Json& reply);
    static QFuture<Json> status();
    static bool statusHealthy(const Json& reply);
};

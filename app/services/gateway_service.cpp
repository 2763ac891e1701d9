/*
 * Static GET calls to the gateway's test and status endpoints through ApiClient, with predicates
 * that judge their replies.
 */
#include "services/gateway_service.h"

#include "services/api_client.h"

QFuture<Json> GatewayService::test() { return ApiClient::get(QStringLiteral("/api/test")); }

bool GatewayService::testPassed(const Json& reply)
{
    // Any one of three signs passes: a JsonUtil success, a "status" of "ok", or a "message" member
    // holding any value.
    return JsonUtil::isSuccess(reply) || (reply.contains("status") && reply["status"] == "ok") || reply.contains("message");
}

QFuture<Json> GatewayService::status() { return ApiClient::get(QStringLiteral("/status")); }

bool GatewayService::statusHealthy(const Json& reply)
{
    // The is_object check comes first, so a reply that is no object fails here instead of being
    // searched.
    return reply.is_object() && reply.contains("status") && reply["status"] == "healthy";
}

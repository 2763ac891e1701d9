/*
 * Builds the branch addresses and bodies and hands them to ApiClient, returning its futures as
 * they are. listPath and deactivateBody build the address and body on their own, without sending
 * anything.
 */
#include "services/branches_service.h"

#include "services/api_client.h"

QString BranchesService::listPath(const QString& dataid)
{
    // The tenant key is joined in as given: "T1" yields
    // "/api/branches/list?dataid=T1&include_inactive=1".
    return QStringLiteral("/api/branches/list?dataid=") + dataid + QStringLiteral("&include_inactive=1");
}

QFuture<Json> BranchesService::list(const QString& dataid) { return ApiClient::get(listPath(dataid)); }

QFuture<Json> BranchesService::save(const Json& body) { return ApiClient::post(QStringLiteral("/api/branches/save"), body); }

Json BranchesService::deactivateBody(const QString& dataid, const QString& branchCode)
{
    Json body = Json::object();
    // Both values pass through JsonUtil::str, and the body has only these two keys.
    body["dataid"] = JsonUtil::str(dataid);
    body["branch_code"] = JsonUtil::str(branchCode);
    return body;
}

QFuture<Json> BranchesService::deactivate(const QString& dataid, const QString& branchCode)
{
    return ApiClient::post(QStringLiteral("/api/branches/delete"), deactivateBody(dataid, branchCode));
}

/*
 * Sends classification requests through ApiClient. The combined resource uses one address both to
 * read and to add, and the per-level calls take their address from ClassificationModel::endpoint.
 */
#include "services/classifications_service.h"

#include "services/api_client.h"

QString ClassificationsService::allPath(const QString& dataid) { return QStringLiteral("/api/classifications?dataid=") + dataid; }

QFuture<Json> ClassificationsService::all(const QString& dataid) { return ApiClient::get(allPath(dataid)); }

// Adding posts to the very address the read uses, tenant key included in its query.
QFuture<Json> ClassificationsService::add(const QString& dataid, const Json& body) { return ApiClient::post(allPath(dataid), body); }

QFuture<Json> ClassificationsService::list(ClassificationLevel level, const QString& dataid)
{
    // Here the tenant key goes to ApiClient as a query pair rather than being joined into the
    // path.
    return ApiClient::get(ClassificationModel::endpoint(level), {{QStringLiteral("dataid"), dataid}});
}

QFuture<Json> ClassificationsService::save(ClassificationLevel level, const Json& body)
{
    return ApiClient::post(ClassificationModel::endpoint(level), body);
}

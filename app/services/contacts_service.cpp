/*
 * Builds the contacts list address and hands both requests to ApiClient.
 */
#include "services/contacts_service.h"

#include "services/api_client.h"

QString ContactsService::listPath(const QString& dataid, const QString& type)
{
    // For "T1" and "supplier" this gives "/api/contacts/list?dataid=T1&type=supplier", with
    // neither value escaped.
    return QStringLiteral("/api/contacts/list?dataid=") + dataid + QStringLiteral("&type=") + type;
}

QFuture<Json> ContactsService::list(const QString& dataid, const QString& type) { return ApiClient::get(listPath(dataid, type)); }

QFuture<Json> ContactsService::save(const Json& body) { return ApiClient::post(QStringLiteral("/api/contacts/save"), body); }

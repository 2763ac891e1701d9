/*
 * Builds the item master's addresses and sends their GET or POST requests through ApiClient.
 */
#include "services/items_service.h"

#include "services/api_client.h"

// The tenant key is appended as given, with no encoding. For example, "t1" gives
// "/api/masters/items?dataid=t1".
QString ItemsService::listPath(const QString& dataid) { return QStringLiteral("/api/masters/items?dataid=") + dataid; }

QFuture<Json> ItemsService::list(const QString& dataid) { return ApiClient::get(listPath(dataid)); }

QFuture<Json> ItemsService::tillList(const QString& dataid)
{
    // This uses the same endpoint as list(), but dataid goes into ApiClient's query argument
    // instead of being pasted into the path.
    return ApiClient::get(QStringLiteral("/api/masters/items"), {{QStringLiteral("dataid"), dataid}});
}

// Saving posts the record to the list's own address.
QFuture<Json> ItemsService::save(const QString& dataid, const Json& body) { return ApiClient::post(listPath(dataid), body); }

QString ItemsService::transactionsPath(const QString& dataid, const QString& itemId)
{
    // Both values are pasted in raw. For example, ("t1", "42") gives
    // "/api/items/transactions?dataid=t1&item_id=42".
    return QStringLiteral("/api/items/transactions?dataid=") + dataid + QStringLiteral("&item_id=") + itemId;
}

QFuture<Json> ItemsService::transactions(const QString& dataid, const QString& itemId)
{
    return ApiClient::get(transactionsPath(dataid, itemId));
}

/*
 * Builds the stock-transfer addresses and returns ApiClient's reply futures as they are.
 */
#include "services/stock_transfers_service.h"

#include "services/api_client.h"

// The key is appended without encoding. For example, "t1" gives
// "/api/stock-transfers/list?dataid=t1".
QString StockTransfersService::listPath(const QString& dataid) { return QStringLiteral("/api/stock-transfers/list?dataid=") + dataid; }

QFuture<Json> StockTransfersService::list(const QString& dataid) { return ApiClient::get(listPath(dataid)); }

QFuture<Json> StockTransfersService::create(const Json& body)
{
    return ApiClient::post(QStringLiteral("/api/stock-transfers/create"), body);
}

/*
 * Fetches the ledger list, passing the tenant key as ApiClient's "dataid" query item.
 */
#include "services/ledgers_service.h"

#include "services/api_client.h"

QFuture<Json> LedgersService::list(const QString& dataid)
{
    return ApiClient::get(QStringLiteral("/api/masters/ledgers"), {{QStringLiteral("dataid"), dataid}});
}

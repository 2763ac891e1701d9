/*
 * Forwards the given bodies unchanged, by POST through ApiClient, to the invoice create and
 * status-update endpoints.
 */
#include "services/invoices_service.h"

#include "services/api_client.h"

QFuture<Json> InvoicesService::create(const Json& body) { return ApiClient::post(QStringLiteral("/api/invoices/create"), body); }

QFuture<Json> InvoicesService::updateStatus(const Json& body)
{
    return ApiClient::post(QStringLiteral("/api/invoices/update_status"), body);
}

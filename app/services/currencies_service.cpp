/*
 * Posts the currency body to "/api/currencies", returning ApiClient's future unchanged.
 */
#include "services/currencies_service.h"

#include "services/api_client.h"

QFuture<Json> CurrenciesService::save(const Json& body) { return ApiClient::post(QStringLiteral("/api/currencies"), body); }

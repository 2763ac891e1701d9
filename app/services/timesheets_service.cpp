/*
 * Posts a worklog body and returns ApiClient's reply future unchanged.
 */
#include "services/timesheets_service.h"

#include "services/api_client.h"

QFuture<Json> TimesheetsService::create(const Json& body) { return ApiClient::post(QStringLiteral("/api/timesheets/create"), body); }

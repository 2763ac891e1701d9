/*
 * Forwards each shift request to ApiClient and hands back its reply future unchanged. The
 * latest-opening query is built by ShiftClosing::latestQuery from the user and counter name. The
 * closings list takes the tenant key as its only query parameter.
 */
#include "services/shifts_service.h"

#include "closing/shift_closing_model.h"
#include "services/api_client.h"

QFuture<Json> ShiftsService::latestOpening(const Json& user, const QString& counterName)
{
    return ApiClient::get(QStringLiteral("/api/shift-openings/latest"), ShiftClosing::latestQuery(user, counterName));
}

QFuture<Json> ShiftsService::saveOpening(const Json& body)
{
    return ApiClient::post(QStringLiteral("/api/shift-openings/save"), body);
}

QFuture<Json> ShiftsService::closings(const QString& dataid)
{
    // The tenant key goes in as a query parameter for ApiClient::get to add to the address.
    return ApiClient::get(QStringLiteral("/api/counter-closings/list"), {{QStringLiteral("dataid"), dataid}});
}

QFuture<Json> ShiftsService::saveClosing(const Json& body)
{
    return ApiClient::post(QStringLiteral("/api/counter-closings/save"), body);
}

/*
 * Sends voucher requests through ApiClient and reads the lines out of a details reply. create and
 * quickEdit post a body; details and detailLines work as a pair to fetch and unpack one voucher's
 * lines.
 */
#include "services/vouchers_service.h"

#include "services/api_client.h"

#include <QUrl>

QFuture<Json> VouchersService::create(const Json& body) { return ApiClient::post(QStringLiteral("/api/vouchers/create"), body); }

QFuture<Json> VouchersService::details(const QString& dataid, const QString& id)
{
    return ApiClient::get(QStringLiteral("/api/vouchers/details"), {{QStringLiteral("dataid"), dataid}, {QStringLiteral("id"), id}});
}

std::optional<JsonList> VouchersService::detailLines(const Json& reply)
{
    // JsonUtil::isSuccess decides failure, which is reported as nullopt rather than as an empty
    // list.
    if (!JsonUtil::isSuccess(reply))
        return std::nullopt;
    JsonList lines;
    const auto details = reply.find("details");
    // A success whose "details" is missing or not an array yields an empty list.
    if (details != reply.end() && details->is_array())
        lines.assign(details->begin(), details->end());
    return lines;
}

QString VouchersService::quickEditPath(const QString& dataid)
{
    // Unlike details, the key is placed in the address by hand, so it is percent-encoded here. For
    // example, "a b" becomes "a%20b".
    return QStringLiteral("/api/vouchers/save?dataid=") + QString::fromLatin1(QUrl::toPercentEncoding(dataid));
}

QFuture<Json> VouchersService::quickEdit(const QString& dataid, const Json& body)
{
    return ApiClient::post(quickEditPath(dataid), body);
}

#include "services/vouchers_service.h"

#include "services/api_client.h"

#include <QUrl>

QFuture<Json> VouchersService::create(const Json& body) { return ApiClient::post(QStringLiteral("/api/vouchers/create"), body); }

QFuture<Json> VouchersService::details(const QString& dataid, const QString& id)
{
    return ApiClient::get(QStringLiteral("/api/vouchers/details"), {{QStringLiteral("dataid"), dataid}, {QStringLiteral("id"), id}});
}

QString VouchersService::quickEditPath(const QString& dataid)
{
    return QStringLiteral("/api/vouchers/save?dataid=") + QString::fromLatin1(QUrl::toPercentEncoding(dataid));
}

QFuture<Json> VouchersService::quickEdit(const QString& dataid, const Json& body)
{
    return ApiClient::post(quickEditPath(dataid), body);
}

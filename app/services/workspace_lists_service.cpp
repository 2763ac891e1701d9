/*
 * Maps each list kind of ListValidators to its server address and fetches it as a conditional GET.
 * The caller's validator and text reader pass through to ApiClient::getList, whose reply tells the
 * caller what came back.
 */
#include "services/workspace_lists_service.h"

namespace {
QString listPath(ListValidators::List list)
{
    // Every enumerator is listed with no default, so compilers can warn when a new list kind lacks
    // an address.
    switch (list) {
    case ListValidators::Vouchers:
        return QStringLiteral("/api/vouchers/list");
    case ListValidators::Ledgers:
        return QStringLiteral("/api/masters/ledgers");
    case ListValidators::Items:
        return QStringLiteral("/api/masters/items");
    case ListValidators::Currencies:
        return QStringLiteral("/api/currencies/list");
    case ListValidators::Timesheets:
        return QStringLiteral("/api/timesheets/list");
    case ListValidators::Branches:
        return QStringLiteral("/api/branches/list");
    // Count is a bound, not a list, and gets an empty path.
    case ListValidators::Count:
        break;
    }
    return QString();
}
} // namespace

QFuture<ApiClient::ListReply> WorkspaceListsService::fetch(ListValidators::List list, const QString& dataid,
                                                          const QByteArray& validator, ApiClient::TextReader reader)
{
    // The tenant key is the only query parameter.
    return ApiClient::getList(listPath(list), {{QStringLiteral("dataid"), dataid}}, validator, std::move(reader));
}

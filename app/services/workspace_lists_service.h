#pragma once
// The lists a cache load asks for, one GET each with the tenant key as the query's "dataid": the
// vouchers ("/api/vouchers/list"), the ledgers ("/api/masters/ledgers"), the items
// ("/api/masters/items"), the currencies ("/api/currencies/list"), the timesheets
// ("/api/timesheets/list") and the branches ("/api/branches/list"). Each is asked for
// conditionally with the validator of the copy held (ApiClient::getList).
#include "services/api_client.h"
#include "workspace/workspace.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

class WorkspaceListsService {
public:
    WorkspaceListsService() = delete;
    static QFuture<ApiClient::ListReply> fetch(ListValidators::List list, const QString& dataid, const QByteArray& validator,
                                               ApiClient::TextReader reader = {});
};

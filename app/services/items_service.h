#pragma once
// The item master's requests: the list (GET "/api/masters/items?dataid=…"), a saved item (POST to
// the same address with the whole record) and one item's stock movements (GET
// "/api/items/transactions?dataid=…&item_id=…"). The tenant key and the item's id go into the
// address as they are given. The till fetches the same list with the tenant key as the query's
// "dataid" (percent-encoded). Replies are ApiClient's.
#include "json/json.h"

#include <QFuture>
#include <QString>

class ItemsService {
public:
    ItemsService() = delete;
    static QString listPath(const QString& dataid);
    static QFuture<Json> list(const QString& dataid);
    static QFuture<Json> tillList(const QString& dataid);
    static QFuture<Json> save(const QString& dataid, const Json& body);
    static QString transactionsPath(const QString& dataid, const QString& itemId);
    static QFuture<Json> transactions(const QString& dataid, const QString& itemId);
};

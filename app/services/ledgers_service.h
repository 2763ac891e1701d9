#pragma once
// The ledger list (GET "/api/masters/ledgers", the tenant key as the query's "dataid"), fetched
// again where a write makes a new ledger (a saved contact is one).
#include "json/json.h"

#include <QFuture>
#include <QString>

class LedgersService {
public:
    LedgersService() = delete;
    static QFuture<Json> list(const QString& dataid);
};

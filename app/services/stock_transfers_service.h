#pragma once
// Inter-branch stock transfers: the list (GET "/api/stock-transfers/list?dataid=…", the tenant key
// in the address as it is given) and a new transfer (POST "/api/stock-transfers/create" with
// StockTransfersModel::createRequest's body).
#include "json/json.h"

#include <QFuture>
#include <QString>

class StockTransfersService {
public:
    StockTransfersService() = delete;
    static QString listPath(const QString& dataid);
    static QFuture<Json> list(const QString& dataid);
    static QFuture<Json> create(const Json& body);
};

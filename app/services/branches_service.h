#pragma once
// The branches' requests: every branch of the tenant, the deactivated ones too (GET
// "/api/branches/list?dataid=…&include_inactive=1", the tenant key in the address as it is given),
// a saved branch (POST "/api/branches/save" with BranchesModel::saveRequest's body) and a
// deactivated one (POST "/api/branches/delete" with the tenant key and the branch's code).
#include "json/json.h"

#include <QFuture>
#include <QString>

class BranchesService {
public:
    BranchesService() = delete;
    static QString listPath(const QString& dataid);
    static QFuture<Json> list(const QString& dataid);
    static QFuture<Json> save(const Json& body);
    static Json deactivateBody(const QString& dataid, const QString& branchCode);
    static QFuture<Json> deactivate(const QString& dataid, const QString& branchCode);
};

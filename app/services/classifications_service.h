#pragma once
// The item classifications' requests. The items registry and the item editor use the combined
// resource: every level at once (GET "/api/classifications?dataid=…") and a quick add of one entry
// (POST to the same address). The categories screen uses one resource per level
// (ClassificationModel::endpoint: departments, categories, subcategories), read with the tenant
// key as the query's "dataid" and written with the level's body.
#include "items/classification_model.h"
#include "json/json.h"

#include <QFuture>
#include <QString>

class ClassificationsService {
public:
    ClassificationsService() = delete;
    static QString allPath(const QString& dataid);
    static QFuture<Json> all(const QString& dataid);
    static QFuture<Json> add(const QString& dataid, const Json& body);
    static QFuture<Json> list(ClassificationLevel level, const QString& dataid);
    static QFuture<Json> save(ClassificationLevel level, const Json& body);
};

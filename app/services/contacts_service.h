#pragma once
// The contacts directory's requests: one type's contacts (GET "/api/contacts/list?dataid=…&type=…",
// both values in the address as they are given) and a new contact (POST "/api/contacts/save" with
// ContactsModel::saveRequest's body).
#include "json/json.h"

#include <QFuture>
#include <QString>

class ContactsService {
public:
    ContactsService() = delete;
    static QString listPath(const QString& dataid, const QString& type);
    static QFuture<Json> list(const QString& dataid, const QString& type);
    static QFuture<Json> save(const Json& body);
};

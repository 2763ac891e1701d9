#pragma once
// Vouchers: a new journal-shaped voucher (POST "/api/vouchers/create": manual journals, receipts
// and payments), one voucher's lines (GET "/api/vouchers/details" with the query's "dataid" and
// "id") and a quick edit of a saved voucher's header (POST "/api/vouchers/save?dataid=…", the
// tenant key percent-encoded).
#include "json/json.h"

#include <QFuture>
#include <QString>

class VouchersService {
public:
    VouchersService() = delete;
    static QFuture<Json> create(const Json& body);
    static QFuture<Json> details(const QString& dataid, const QString& id);
    static QString quickEditPath(const QString& dataid);
    static QFuture<Json> quickEdit(const QString& dataid, const Json& body);
};

#pragma once
// Vouchers: a new journal-shaped voucher (POST "/api/vouchers/create": manual journals, receipts
// and payments), one voucher's lines (GET "/api/vouchers/details" with the query's "dataid" and
// "id") and a quick edit of a saved voucher's header (POST "/api/vouchers/save?dataid=…", the
// tenant key percent-encoded).
#include "json/json.h"

#include <QFuture>
#include <QString>

#include <optional>

class VouchersService {
public:
    VouchersService() = delete;
    static QFuture<Json> create(const Json& body);
    static QFuture<Json> details(const QString& dataid, const QString& id);
    // The lines of a details reply: none for a failed one; a success without a "details" array
    // has no lines.
    static std::optional<JsonList> detailLines(const Json& reply);
    static QString quickEditPath(const QString& dataid);
    static QFuture<Json> quickEdit(const QString& dataid, const Json& body);
};

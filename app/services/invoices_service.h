#pragma once
// Trading documents: a new invoice or bill (POST "/api/invoices/create" with the form's body, or
// the bill record's) and an invoice's status (POST "/api/invoices/update_status" with
// InvoiceActions::statusChangeBody's).
#include "json/json.h"

#include <QFuture>

class InvoicesService {
public:
    InvoicesService() = delete;
    static QFuture<Json> create(const Json& body);
    static QFuture<Json> updateStatus(const Json& body);
};

#pragma once
// Keeps bills under the preference "remote_bills" (it talks to no server despite its name).
#include "services/database/abstraction.h"

class MySQLBillRepository : public BillRepository {
public:
    using BillRepository::saveBill;
    QFuture<bool> saveBill(const Json& bill) override;
    QString storageKey() const override { return QString::fromLatin1(kKey); }

    static constexpr const char* kKey = "remote_bills";
};

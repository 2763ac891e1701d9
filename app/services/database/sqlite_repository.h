#pragma once
// Keeps bills under the preference "local_bills" (it uses no database despite its name).
#include "services/database/abstraction.h"

class SQLiteBillRepository : public BillRepository {
public:
    using BillRepository::saveBill;
    QFuture<bool> saveBill(const Json& bill) override;
    QString storageKey() const override { return QString::fromLatin1(kKey); }

    static constexpr const char* kKey = "local_bills";
};

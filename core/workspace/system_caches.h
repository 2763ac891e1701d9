#pragma once
// What the shell loads after sign-in and hands to the screens. The lists are shared by reference:
// a load swaps in new list objects, screens keep the object they were given until rebuilt.
#include "branches/branch.h"
#include "records/item.h"
#include "vouchers/voucher_totals.h"
#include "json/json.h"

#include <memory>

// Currency code -> rate to the base currency, in the order the currency list gave them.
using SharedJson = std::shared_ptr<Json>;
using SharedBranchList = std::shared_ptr<BranchList>;

struct SystemCaches {
    SharedJsonList vouchers = makeSharedList();
    SharedVoucherTotals voucherTotals; // for `vouchers` as loaded (null: none computed)
    SharedJsonList ledgers = makeSharedList();
    SharedItems items = makeSharedRecords<Item>();
    SharedJsonList currencies = makeSharedList();
    SharedJsonList timesheets = makeSharedList();
    SharedBranchList branches = std::make_shared<BranchList>();
    SharedJson exchangeRates = std::make_shared<Json>(Json{{"AED", 1.0}});
    QString baseCurrency = QStringLiteral("AED");
    QString activeBranchId = QStringLiteral("all");
};

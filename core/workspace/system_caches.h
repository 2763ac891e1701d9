#pragma once
// What the shell loads after sign-in and hands to the screens. The lists are shared by reference:
// a load swaps in new list objects, screens keep the object they were given until rebuilt.
#include "branches/branch.h"
#include "records/currency.h"
#include "records/timesheet.h"
#include "records/item.h"
#include "vouchers/voucher_totals.h"
#include "json/json.h"
#include "records/ledger.h"

#include <memory>

using SharedBranchList = std::shared_ptr<BranchList>;

struct SystemCaches {
    SharedRecords<Voucher> vouchers = makeSharedRecords<Voucher>();
    SharedVoucherTotals voucherTotals; // for `vouchers` as loaded (null: none computed)
    SharedRecords<Ledger> ledgers = makeSharedRecords<Ledger>();
    SharedItems items = makeSharedRecords<Item>();
    SharedRecords<Currency> currencies = makeSharedRecords<Currency>();
    SharedRecords<Timesheet> timesheets = makeSharedRecords<Timesheet>();
    SharedBranchList branches = std::make_shared<BranchList>();
    // Currency code -> rate to the base currency, in the order the currency list gave them.
    SharedExchangeRates exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates::defaults());
    QString baseCurrency = QStringLiteral("AED");
    QString activeBranchId = QStringLiteral("all");
};

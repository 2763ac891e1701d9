#pragma once
// The signed-in workspace as the shell last loaded it: typed lists decoded once, off the UI thread.
// A snapshot is never changed once made: a load (or a list replaced at the counter) makes a new one
// and the shell swaps it in whole, carrying over the lists that did not change; screens keep the
// lists they were given until rebuilt. The exchange rates are the one part filled in place, so a
// form left open over a load converts at the rates it now shows.
#include "branches/branch.h"
#include "records/currency.h"
#include "records/timesheet.h"
#include "records/item.h"
#include "vouchers/voucher_totals.h"
#include "json/json.h"
#include "records/ledger.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

// The validators (ETags) the server gave the lists a workspace holds, with the key of the workspace
// they were loaded for: a later load of that workspace asks for each list only if it changed. A
// list that came without one, or that was replaced from elsewhere, has none (empty).
struct ListValidators {
    enum List { Vouchers, Ledgers, Items, Currencies, Timesheets, Branches, Count };
    QString dataid;
    std::array<QByteArray, Count> tags;
    QByteArray of(const QString& workspace, List list) const { return workspace == dataid ? tags[list] : QByteArray(); }
};

using SharedBranchList = std::shared_ptr<BranchList>;

struct Workspace {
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
    ListValidators validators;
};
using SharedWorkspace = std::shared_ptr<const Workspace>;

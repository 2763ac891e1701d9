#pragma once
// The figures of the dashboard, read from the workspace's lists for the active branch (or for all
// branches when it is "all"). Every amount is in the base currency: a voucher in another currency
// at its own rate. Revenue is the sales without their VAT when the voucher list gives every
// sale's VAT (tax_amount); where it gives only totals, revenue includes VAT and says so. QtCore
// only: the screen shows these figures.
#include "branches/branch.h"
#include "money/money.h"
#include "records/ledger.h"
#include "records/timesheet.h"
#include "records/voucher.h"
#include "vouchers/voucher_totals.h"

#include <QList>
#include <QString>
#include <cstddef>
#include <memory>

struct DashboardMetrics {
    struct Contribution {
        QString branchId;
        QString name;
        QString currency; // the base currency
        Money sales;      // on the basis of the revenue (without VAT, or with it for all)
        double share = 0.0; // sales / revenue, within 0..1; 0 when revenue is 0
    };
    struct Transaction {
        bool isSale = false;
        QString title;  // customer_name, else "Transaction #" + voucher_no
        QString line;   // voucher_date | type name | Branch: branch_id
        QString date;
        QString voucherNo;
        QString typeName;
        QString branchId;
        QString currency; // the base currency
        Money amount;     // in the base currency
        // The voucher's own currency and amount when it is in another currency ("USD 200.56"), else empty.
        QString ownCurrency;
        Money ownAmount;
        QString ownText;
    };

    bool consolidated = true;   // the active branch id is "all"
    Money revenue;
    bool revenueIncludesVat = false; // the list gives only totals for some sale
    int salesCount = 0;
    Money unbilledTimeValue;
    Money inventoryValue;
    QString displayCurrency;    // the base currency
    QString branchName;         // the branch named in the subtitle
    int branchCount = 0;
    QList<Contribution> contributions;
    QList<Transaction> recent;  // at most five
};

// A dashboard figure read from a whole list: the value of the unbilled time in the timesheets, or
// the inventory account's balance among the ledgers. The shell makes each once per loaded list,
// off the UI thread before the list is installed, and keeps it with the list; it describes only
// the list object it was made from, at the size it had then.
struct ListFigure {
    Money value;
    const void* list = nullptr;
    std::size_t listSize = 0;

    template <class List>
    static ListFigure of(const List& list, Money value) { return {value, &list, list.size()}; }
    template <class List>
    bool describes(const List& l) const { return list == &l && listSize == l.size(); }
};
using SharedListFigure = std::shared_ptr<const ListFigure>;

// The whole-list figures the shell hands the dashboard beside the voucher totals (either may be
// null, or describe another list: the screen then reads that list itself).
struct DashboardListFigures {
    SharedListFigure unbilledTime; // of the timesheets
    SharedListFigure inventory;    // of the ledgers
};

namespace DashboardFigures {

// The figures of the lists, every one read here.
DashboardMetrics compute(const BranchList& branches, const QString& activeBranchId, const QString& baseCurrency,
                         const RecordList<Voucher>& vouchers, const RecordList<Timesheet>& timesheets,
                         const RecordList<Ledger>& ledgers);
// The same from totals already computed for `vouchers` (of which only the first five are read).
DashboardMetrics compute(const BranchList& branches, const QString& activeBranchId, const QString& baseCurrency,
                         const RecordList<Voucher>& vouchers, const VoucherTotals& totals,
                         const RecordList<Timesheet>& timesheets, const RecordList<Ledger>& ledgers);
// The same from the whole-list figures already read (unbilledTimeValue, inventoryValue). Totals
// made in another base currency than `baseCurrency` are made again in it.
DashboardMetrics compute(const BranchList& branches, const QString& activeBranchId, const QString& baseCurrency,
                         const RecordList<Voucher>& vouchers, const VoucherTotals& totals, Money unbilledTimeValue,
                         Money inventoryValue);
// The whole-list figures: unbilled minutes valued at 150 an hour (added up, then in cents); the
// absolute balance of the last Asset ledger whose name holds "inventory". They read only their
// argument: any thread.
Money unbilledTimeValue(const RecordList<Timesheet>& timesheets);
Money inventoryValue(const RecordList<Ledger>& ledgers);

} // namespace DashboardFigures

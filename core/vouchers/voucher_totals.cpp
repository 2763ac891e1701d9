#include "vouchers/voucher_totals.h"

VoucherTotals VoucherTotals::of(const RecordList<Voucher>& vouchers)
{
    VoucherTotals totals;
    totals.list = &vouchers;
    totals.listSize = vouchers.size();
    QHash<QString, Sales>& byBranch = totals.byBranch;
    for (const Voucher& voucher : vouchers) {
        if (!voucher.has(Voucher::Sale))
            continue;
        totals.all.amount += voucher.total;
        ++totals.all.count;
        if (voucher.has(Voucher::HasBranchId)) {
            auto it = byBranch.find(voucher.branchId);
            if (it == byBranch.end())
                it = byBranch.insert(voucher.branchId, Sales{});
            it->amount += voucher.total;
            ++it->count;
        }
    }
    return totals;
}

#pragma once
// Sales totals of a voucher list from one pass over it: the revenue and number of sales vouchers
// in the whole list and per branch. The shell computes them off the UI thread once per load and
// keeps them with the list, so a screen that shows them never scans the vouchers itself.
//
// A voucher is a sale when its type name contains "sales" (any case); its amount is its total in
// cents (0 when missing). Per-branch figures count the vouchers whose "branch_id" is present and
// not null, under that value's text form.
#include "money/money.h"
#include "records/voucher.h"

#include <QHash>
#include <QString>
#include <memory>

struct VoucherTotals {
    struct Sales {
        Money amount; // summed to the cent
        int count = 0;
    };
    Sales all;                       // every sales voucher
    QHash<QString, Sales> byBranch;  // per branch id text
    // The list these totals describe (for checking that they still match it).
    const RecordList<Voucher>* list = nullptr;
    std::size_t listSize = 0;

    static VoucherTotals of(const RecordList<Voucher>& vouchers);
    bool describes(const RecordList<Voucher>& vouchers) const { return list == &vouchers && listSize == vouchers.size(); }
    Sales forBranch(const QString& branchId) const { return byBranch.value(branchId); }
};

using SharedVoucherTotals = std::shared_ptr<const VoucherTotals>;

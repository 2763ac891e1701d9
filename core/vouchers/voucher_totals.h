#pragma once
// Sales totals of a voucher list from one pass over it: the revenue and number of sales vouchers
// in the whole list and per branch. The shell computes them off the UI thread once per load and
// keeps them with the list, so a screen that shows them never scans the vouchers itself.
//
// A voucher is a sale when its type name contains "sales" (any case). Its amounts are in the base
// currency: a voucher in another currency converted at its own rate, as the server posted it
// (its VAT at the same rate, the revenue taking what the rounding leaves). Per-branch figures
// count the vouchers whose "branch_id" is present and not null, under that value's text form.
#include "money/money.h"
#include "records/voucher.h"

#include <QHash>
#include <QString>
#include <memory>

struct VoucherTotals {
    struct Sales {
        Money amount; // with VAT, summed to the cent
        Money net;    // without VAT where the listing gives the voucher's VAT (tax_amount), else with it
        int count = 0;
        int withoutVat = 0; // sales whose listing gives no VAT
    };
    Sales all;                       // every sales voucher
    QHash<QString, Sales> byBranch;  // per branch id text
    QString baseCurrency;            // the currency the amounts are in
    // The list these totals describe (for checking that they still match it).
    const RecordList<Voucher>* list = nullptr;
    std::size_t listSize = 0;

    // A list of kInPiecesFrom vouchers or more is added up in pieces on several threads.
    static constexpr std::size_t kInPiecesFrom = 8192;
    static VoucherTotals of(const RecordList<Voucher>& vouchers, const QString& baseCurrency = QStringLiteral("AED"));
    bool describes(const RecordList<Voucher>& vouchers) const { return list == &vouchers && listSize == vouchers.size(); }
    bool describes(const RecordList<Voucher>& vouchers, const QString& base) const { return describes(vouchers) && baseCurrency == base; }
    Sales forBranch(const QString& branchId) const { return byBranch.value(branchId); }
    // Whether every sale of the list gives its VAT, so that revenue can be shown without it.
    bool vatKnown() const { return all.withoutVat == 0; }
    // The revenue of `sales`: without VAT when the whole list gives it, else with it.
    Money revenue(const Sales& sales) const { return vatKnown() ? sales.net : sales.amount; }
};

using SharedVoucherTotals = std::shared_ptr<const VoucherTotals>;

#include "vouchers/voucher_totals.h"

#include <cmath>

namespace {

// A voucher's total and VAT in the base currency, as the server converted its lines: each at the
// voucher's rate, half away from zero (the revenue line takes what the rounding leaves).
struct BaseFigures {
    Money total;
    Money vat;
};

BaseFigures baseFigures(const Voucher& v, bool inBase)
{
    const Money vat = v.has(Voucher::HasTaxAmount) ? v.taxAmount : Money();
    if (inBase || !(v.exchangeRate > 0.0))
        return {v.total, vat};
    const double exact = double(vat.cents()) * v.exchangeRate;
    const Money baseVat = std::isfinite(exact) && std::fabs(exact) < 9e15 ? Money::fromCents((long long)std::round(exact)) : Money();
    return {v.convertedTotal(), baseVat};
}

} // namespace

VoucherTotals VoucherTotals::of(const RecordList<Voucher>& vouchers, const QString& baseCurrency)
{
    VoucherTotals totals;
    totals.list = &vouchers;
    totals.listSize = vouchers.size();
    totals.baseCurrency = baseCurrency;
    QHash<QString, Sales>& byBranch = totals.byBranch;
    // A decoded list shares its currency texts: each distinct one is compared to the base once.
    const QChar* lastCode = nullptr;
    qsizetype lastSize = -1;
    bool lastInBase = true;
    for (const Voucher& voucher : vouchers) {
        if (!voucher.has(Voucher::Sale))
            continue;
        const QString& code = voucher.reportCurrency();
        if (code.constData() != lastCode || code.size() != lastSize) {
            lastCode = code.constData();
            lastSize = code.size();
            lastInBase = voucher.inCurrency(baseCurrency);
        }
        const BaseFigures f = baseFigures(voucher, lastInBase);
        const bool vatGiven = voucher.has(Voucher::HasTaxAmount);
        const auto add = [&](Sales& s) {
            s.amount += f.total;
            s.net += f.total - f.vat;
            ++s.count;
            if (!vatGiven)
                ++s.withoutVat;
        };
        add(totals.all);
        if (voucher.has(Voucher::HasBranchId)) {
            auto it = byBranch.find(voucher.branchId);
            if (it == byBranch.end())
                it = byBranch.insert(voucher.branchId, Sales{});
            add(*it);
        }
    }
    return totals;
}

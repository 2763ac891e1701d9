#include "vouchers/voucher_totals.h"

#include "base/background.h"

#include <array>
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

// The sales of vouchers [begin, end) added to `totals`.
void addSales(VoucherTotals& totals, const Voucher* begin, const Voucher* end, const QString& baseCurrency)
{
    using Sales = VoucherTotals::Sales;
    QHash<QString, Sales>& byBranch = totals.byBranch;
    // A decoded list shares its currency texts: each distinct one is compared to the base once.
    const QChar* lastCode = nullptr;
    qsizetype lastSize = -1;
    bool lastInBase = true;
    for (const Voucher* v = begin; v != end; ++v) {
        const Voucher& voucher = *v;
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
}

void addInto(VoucherTotals::Sales& into, const VoucherTotals::Sales& s)
{
    into.amount += s.amount;
    into.net += s.net;
    into.count += s.count;
    into.withoutVat += s.withoutVat;
}

} // namespace

VoucherTotals VoucherTotals::of(const RecordList<Voucher>& vouchers, const QString& baseCurrency)
{
    VoucherTotals totals;
    totals.list = &vouchers;
    totals.listSize = vouchers.size();
    totals.baseCurrency = baseCurrency;
    const Voucher* const first = vouchers.data();
    if (vouchers.size() < kInPiecesFrom) {
        addSales(totals, first, first + vouchers.size(), baseCurrency);
        return totals;
    }
    // A large list in pieces on several threads, whose sums (whole cents and counts) are added up.
    constexpr std::size_t kPieces = 4;
    std::array<VoucherTotals, kPieces> parts;
    runPieces(kPieces, [&](std::size_t k) {
        addSales(parts[k], first + vouchers.size() * k / kPieces, first + vouchers.size() * (k + 1) / kPieces, baseCurrency);
    });
    for (const VoucherTotals& part : parts) {
        addInto(totals.all, part.all);
        for (auto it = part.byBranch.cbegin(); it != part.byBranch.cend(); ++it)
            addInto(totals.byBranch[it.key()], it.value());
    }
    return totals;
}

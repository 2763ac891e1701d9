/*
 * Turns quantities, rates and percents into whole-cent lines and gathers lines into VAT bands.
 * salesLine and purchaseLine work out the net, and lineOf checks that it fits, converts it to
 * cents and takes the tax from those rounded cents. VatBands::add keeps per-rate sums and the
 * overall sums together.
 */
#include "vouchers/voucher_amounts.h"

#include <algorithm>
#include <cmath>

namespace VoucherAmounts {

bool fitsInCents(double amount)
{
    // NaN and infinities fail isfinite, so they are refused.
    return std::isfinite(amount) && std::fabs(amount) * 100.0 <= double(kMaxCents);
}

std::optional<Money> centsIfFit(double amount)
{
    if (!fitsInCents(amount))
        return std::nullopt;
    return Money::fromAmount(amount);
}

long long taxCents(long long netCents, double taxPercent)
{
    // From the rounded net, so a net of 1.90 at 5 % is exactly 9.5 cents and rounds to 10.
    const double cents = double(netCents) * taxPercent / 100.0;
    // A non-finite or oversized tax yields 0 cents rather than failing the call.
    if (!std::isfinite(cents) || std::fabs(cents) > double(kMaxCents))
        return 0;
    // llround rounds halves away from zero, so 9.5 becomes 10 and -9.5 becomes -10.
    return std::llround(cents);
}

namespace {
Line lineOf(double net, double taxPercent)
{
    Line l;
    // A line that does not fit keeps 0 cents and is marked invalid.
    if (!fitsInCents(net) || !std::isfinite(taxPercent)) {
        l.valid = false;
        return l;
    }
    l.netCents = NumberUtil::toCents(net);
    l.taxCents = taxCents(l.netCents, taxPercent);
    // The net and the tax can each fit while their sum does not. In that case the whole line is
    // zeroed.
    if (std::llabs(l.grossCents()) > kMaxCents) {
        l = Line{};
        l.valid = false;
    }
    return l;
}
} // namespace

Line salesLine(double qty, double rate, double discPercent, double taxPercent)
{
    // The discount is taken from qty × rate. For example, qty 2, rate 10 and 5 % off give a net of
    // 19.00; at 5 % tax that is 1900 × 5 / 100 = 95 cents.
    const double x = qty * rate;
    return lineOf(x - discPercent / 100.0 * x, taxPercent);
}

Line purchaseLine(double qty, double rate, double taxPercent) { return lineOf(qty * rate, taxPercent); }

Line postedSalesLine(const Json& line)
{
    return salesLine(JsonUtil::number(line, "qty", 0.0), JsonUtil::number(line, "rate", 0.0),
                     JsonUtil::number(line, "discount_percent", 0.0), JsonUtil::number(line, "tax_rate", 0.0));
}

void VatBands::add(double ratePercent, const Line& line)
{
    const Money net = Money::fromCents(line.netCents), tax = Money::fromCents(line.taxCents);
    // The rates are doubles compared exactly, so 5 and 5.0 share a band but 4.999 gets its own.
    auto band = std::find_if(m_bands.begin(), m_bands.end(), [&](const VatBand& b) { return b.ratePercent == ratePercent; });
    if (band == m_bands.end())
        band = m_bands.insert(m_bands.end(), VatBand{ratePercent, Money(), Money()});
    band->taxable += net;
    band->vat += tax;
    m_taxable += net;
    m_vat += tax;
}

std::vector<VatBand> VatBands::bands() const
{
    // Sorting a copy leaves m_bands in the order the rates arrived.
    std::vector<VatBand> sorted = m_bands;
    std::stable_sort(sorted.begin(), sorted.end(), [](const VatBand& a, const VatBand& b) { return a.ratePercent > b.ratePercent; });
    return sorted;
}

} // namespace VoucherAmounts

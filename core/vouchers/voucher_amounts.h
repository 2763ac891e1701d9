#pragma once
// Line amounts of the voucher forms in whole cents, computed once and used alike by the forms'
// totals, the posting and the printed page, so what the user sees is what is posted: each line's
// net (after discount) and its tax are rounded to cents (half away from zero), the line amount is
// their sum, and a document's totals are sums of those cents. The VAT of every document (a form,
// a counter sale, a printed invoice) is worked out here: each line's tax, and the bands by rate.
#include "json/json.h"
#include "money/money.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace VoucherAmounts {

// The largest amount whose cents a double still holds exactly (2^53 - 1 cents).
inline constexpr long long kMaxCents = (1LL << 53) - 1;

// True for a finite amount whose cents fit in kMaxCents.
bool fitsInCents(double amount);
// The amount in cents when they fit in kMaxCents, else none.
std::optional<Money> centsIfFit(double amount);

struct Line {
    long long netCents = 0; // after discount, before tax
    long long taxCents = 0;
    bool valid = true; // false when an amount does not fit in cents (all cents are then 0)
    long long grossCents() const { return netCents + taxCents; }
};

// A sales line: net = qty x rate less disc % of it, tax = tax % of the net in cents.
Line salesLine(double qty, double rate, double discPercent, double taxPercent);
// A purchase line: net = qty x rate, tax = tax % of the net in cents.
Line purchaseLine(double qty, double rate, double taxPercent);

// The tax of a net amount in cents at a percent, rounded half away from zero.
long long taxCents(long long netCents, double taxPercent);

// A stored sales line (qty, rate, discount_percent, tax_rate; a missing one counts 0) as the
// invoice form and the counter post it.
Line postedSalesLine(const Json& line);

// The VAT of the lines at one rate: their taxable amount and their tax.
struct VatBand {
    double ratePercent = 0;
    Money taxable;
    Money vat;
    bool operator==(const VatBand&) const = default;
};

// Lines' nets and taxes gathered by their tax rate (rates compared exactly).
class VatBands {
public:
    void add(double ratePercent, const Line& line);
    Money taxable() const { return m_taxable; } // the sum of the nets added
    Money vat() const { return m_vat; }         // the sum of the taxes added
    // One band per rate, highest rate first.
    std::vector<VatBand> bands() const;

private:
    std::vector<VatBand> m_bands; // in the order the rates came
    Money m_taxable;
    Money m_vat;
};

} // namespace VoucherAmounts

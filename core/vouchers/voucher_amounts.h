#pragma once
// Line amounts of the voucher forms in whole cents, computed once and used alike by the forms'
// totals, the posting and the printed page, so what the user sees is what is posted: each line's
// net (after discount) and its tax are rounded to cents (half away from zero), the line amount is
// their sum, and a document's totals are sums of those cents.
#include "money/money.h"

#include <cstdint>

namespace VoucherAmounts {

// The largest amount whose cents a double still holds exactly (2^53 - 1 cents).
inline constexpr long long kMaxCents = (1LL << 53) - 1;

// True for a finite amount whose cents fit in kMaxCents.
bool fitsInCents(double amount);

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

} // namespace VoucherAmounts

#pragma once
// Money: amounts in whole cents, two-decimal text and the currency format the screens show.
// Every double has a defined result (no overflow); amounts are rounded half away from zero from the
// exact binary value, never by printf's ties-to-even.
#include <QString>

namespace NumberUtil {

// The amount in whole cents, rounded half away from zero from the exact binary value
// (0.125 -> 13 cents, 2.675 -> 267 cents since it is stored as 2.67499...). Not for NaN/inf.
long long toCents(double amount);

// Whole cents as an amount (1999 -> 19.99).
double fromCents(long long cents);

// Rounds to two decimals, half away from zero from the exact value.
double round2(double amount);

// Two decimals without grouping ("1234.50", "-0.30"); the way the voucher forms write amounts.
QString fixed2(double amount);

} // namespace NumberUtil

// The amount with the currency's symbol, digits grouped, two decimals ("AED 1,234.50", "-$0.30").
class CurrencyConverter {
public:
    static QString getSymbol(const QString& code);
    static QString format(const QString& code, double amount);
};

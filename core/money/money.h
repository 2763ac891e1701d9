#pragma once
// Numbers and money, one module for every screen and request: reading typed numbers, the text
// forms of quantities, rates and amounts, whole cents and the Money value, and the two ways an
// amount is written with its currency. QtCore only (no JSON, no widgets), so any pure model can use
// it; json/json.h includes it for the many files that read numbers out of JSON.
//
// Every double has a defined result (no overflow). Amounts are rounded half away from zero from
// the exact binary value, never by printf's ties-to-even: 0.125 -> 0.13, while 2.675, which is
// stored as 2.67499..., -> 2.67.
#include <QString>

#include <compare>
#include <limits>
#include <optional>

namespace NumberUtil {

// Lenient number parsing: C locale, blanks trimmed; empty text, NaN and infinities are unparsable.
std::optional<double> parse(const QString& text);
double parseOr(const QString& text, double fallback);
// The value of a typed number field, one rule for every form: blank text is `whenBlank`; text
// that does not parse (a grouping or decimal comma such as "5,000" or "12,50") is none, and the
// form refuses the save naming the field (see fieldRefusal).
std::optional<double> fieldValue(const QString& text, double whenBlank);
// "<field> must be a number." — the refusal of a field fieldValue cannot read.
QString fieldRefusal(const QString& field);

// Shortest text that reads back as the same double ("5", "0.1", "12.5", "1e+15"), with US digits;
// NaN and the infinities as "nan", "inf", "-inf".
QString shortest(double value);

// What decimalText does with a whole number of 1e15 or more whose shortest text is digits
// ("1234567890123456"): WithFraction adds ".0" as to any other whole number; Bare keeps the digits
// (the counter's prefilled quantity and discount fields).
enum class LargeWholes { WithFraction, Bare };
// The decimal text of a stored quantity, rate or percent: the shortest text, a whole number with
// ".0": 1 -> "1.0", 12.5 -> "12.5", 1e+20 stays as it is, NaN "nan".
QString decimalText(double value, LargeWholes largeWholes = LargeWholes::WithFraction);
// The text of an amount field: empty for zero, else as decimalText.
QString amountText(double value);

// Digits grouped in threes with "," ("1234567" -> "1,234,567").
QString groupThousands(const QString& digits);

// The amount in whole cents, rounded half away from zero from the exact binary value
// (0.125 -> 13 cents, 2.675 -> 267 cents). NaN and infinities are 0; beyond 9e15 the amount is
// whole and its cents saturate at the largest long long.
long long toCents(double amount);
// Whole cents as an amount (1999 -> 19.99).
double fromCents(long long cents);
// Rounds to two decimals, half away from zero from the exact value (1e15 and more as it is).
double round2(double amount);

// Fixed-point text with `decimals` digits (0 to 40), rounded half away from zero from the exact
// binary value, no grouping: fixed(2.675, 1) -> "2.7", fixed(-2.5, 0) -> "-3". A value that rounds
// to zero has no sign ("0.00"); NaN and the infinities are "NaN", "Infinity", "-Infinity".
QString fixed(double value, int decimals);
// Two decimals, the form amounts are written and posted in ("1234.50", "-0.30").
inline QString fixed2(double amount) { return fixed(amount, 2); }

} // namespace NumberUtil

// An amount of money in whole cents. Arithmetic on it is exact; a double becomes cents by
// NumberUtil::toCents, and its text is written from the cents, never through a double.
class Money {
public:
    // The two ways an amount is written with its currency.
    enum class Format {
        // The currency's symbol with the sign in front of it, digits grouped in threes:
        // "AED 1,234.50", "-$0.30", "$∞", "NaN". Lists, reports, invoices and the dashboard.
        Grouped,
        // The currency code as given, a space and the amount with its digits grouped in threes:
        // "AED 1,234.50", "AED -0.30". The counter: its cart, checkout, receipt and shift closing.
        // (Request bodies carry fixed2's ungrouped number, never this text.)
        Plain,
    };

    constexpr Money() = default;
    static constexpr Money fromCents(long long cents) { return Money(cents); }
    // The amount in cents as NumberUtil::toCents rounds it.
    static Money fromAmount(double amount) { return Money(NumberUtil::toCents(amount)); }
    // Typed text read as NumberUtil::parse reads it, then rounded as fromAmount; none when the text
    // is no number.
    static std::optional<Money> fromText(const QString& text);

    constexpr long long cents() const { return m_cents; }
    double amount() const { return NumberUtil::fromCents(m_cents); }

    // Two decimals from the cents ("1234.50", "-0.30"), as fixed2 writes the amount.
    QString fixed2() const;
    // With the currency, in one of the two formats. Unlike a double's, zero cents are never negative.
    QString text(const QString& currency, Format format) const;

    // `amount` with the currency in one of the two formats; amounts beyond whole cents, NaN and the
    // infinities included.
    static QString text(const QString& currency, double amount, Format format);
    // The symbol Format::Grouped writes for a currency code: "$", "AED ", "₹"; an unknown code as
    // it is, followed by a space.
    static QString symbol(const QString& code);

    // Sums and differences saturate as NumberUtil::toCents does, at plus or minus the largest
    // long long: two amounts of 1e17 (each already saturated) add up to the largest amount, not
    // to an overflow.
    constexpr Money operator+(Money other) const { return Money(saturated(m_cents, other.m_cents, false)); }
    constexpr Money operator-(Money other) const { return Money(saturated(m_cents, other.m_cents, true)); }
    constexpr Money operator-() const { return Money(saturated(0, m_cents, true)); }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(long long cents) : m_cents(cents) {}
    // a + b (a - b when `subtract`), held within plus or minus the largest long long.
    static constexpr long long saturated(long long a, long long b, bool subtract)
    {
        constexpr long long kMax = std::numeric_limits<long long>::max();
        long long r = 0;
        if (subtract ? __builtin_sub_overflow(a, b, &r) : __builtin_add_overflow(a, b, &r))
            return (subtract ? b < 0 : b > 0) ? kMax : -kMax;
        return r < -kMax ? -kMax : r;
    }
    long long m_cents = 0;
};

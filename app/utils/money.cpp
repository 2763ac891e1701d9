#include "utils/money.h"

#include "utils/json.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace NumberUtil {

namespace {

// 2^63: from this many cents on an amount no longer fits a long long; the cents saturate there.
constexpr double kCentsLimit = 9223372036854775808.0;

// The amount's magnitude as whole units (decimal digits) and cents (0..99), rounded half away
// from zero, for every finite double. Below 2^53 units the cents come from the exact decimal
// expansion; above it every double is a whole number and its digits are exact.
struct Magnitude {
    QString units;
    int cents = 0;
};

Magnitude magnitudeOf(double a)
{
    Magnitude m;
    if (a < 9e15) {
        const long long c = toCents(a);
        m.units = QString::number(c / 100);
        m.cents = int(c % 100);
        return m;
    }
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", a);
    m.units = QString::fromLatin1(buf);
    return m;
}

} // namespace

long long toCents(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const bool negative = std::signbit(amount);
    const double a = std::fabs(amount);
    if (a >= 9e15) { // beyond cents precision anyway: whole units, saturated where they do not fit
        const double scaled = a * 100.0;
        const long long c = scaled >= kCentsLimit ? std::numeric_limits<long long>::max() : (long long)scaled;
        return negative ? -c : c;
    }
    // glibc prints the exact decimal expansion of a double, so the third decimal decides exactly.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.60f", a);
    const char* dot = std::strchr(buf, '.');
    long long whole = 0;
    for (const char* p = buf; p != dot; ++p)
        whole = whole * 10 + (*p - '0');
    const int d1 = dot[1] - '0', d2 = dot[2] - '0', d3 = dot[3] - '0';
    long long cents = whole * 100 + d1 * 10 + d2;
    if (d3 >= 5)
        ++cents;
    return negative ? -cents : cents;
}

double fromCents(long long cents) { return double(cents) / 100.0; }

double round2(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    if (std::fabs(amount) >= 1e15)
        return amount;
    return double(toCents(amount)) / 100.0;
}

QString fixed2(double amount)
{
    if (std::isnan(amount))
        return QStringLiteral("NaN");
    if (std::isinf(amount))
        return amount < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const Magnitude m = magnitudeOf(std::fabs(amount));
    const QString s = m.units + QLatin1Char('.') + QStringLiteral("%1").arg(m.cents, 2, 10, QLatin1Char('0'));
    // A negative amount that rounds to zero cents is written without its sign ("0.00").
    const bool negative = amount < 0 && (m.cents != 0 || m.units != QLatin1String("0"));
    return negative ? QLatin1Char('-') + s : s;
}

} // namespace NumberUtil

QString CurrencyConverter::getSymbol(const QString& code)
{
    static const std::pair<const char*, const char*> symbols[] = {
        {"USD", "$"}, {"AED", "AED "}, {"INR", "\u20B9"}, {"GBP", "\u00A3"}, {"EUR", "\u20AC"}, {"OMR", "OMR "},
    };
    const QString upper = code.toUpper();
    for (const auto& [c, s] : symbols) {
        if (upper == QLatin1String(c))
            return QString::fromUtf8(s);
    }
    return code + QLatin1Char(' ');
}

QString CurrencyConverter::format(const QString& code, double amount)
{
    if (std::isnan(amount))
        return QStringLiteral("NaN");
    const QString prefix = (std::signbit(amount) ? QStringLiteral("-") : QString()) + getSymbol(code);
    if (std::isinf(amount))
        return prefix + QStringLiteral("\u221E");
    const NumberUtil::Magnitude m = NumberUtil::magnitudeOf(std::fabs(amount));
    const QString whole = NumberUtil::groupThousands(m.units);
    return prefix + whole + QLatin1Char('.') + QStringLiteral("%1").arg(m.cents, 2, 10, QLatin1Char('0'));
}

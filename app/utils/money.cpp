#include "utils/money.h"

#include "utils/json.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace NumberUtil {

long long toCents(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const bool negative = std::signbit(amount);
    const double a = std::fabs(amount);
    if (a >= 9e15) // beyond cents precision anyway
        return (long long)(amount * 100.0);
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
    const long long c = toCents(amount);
    const long long a = c < 0 ? -c : c;
    QString s = QString::number(a / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return c < 0 ? QLatin1Char('-') + s : s;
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
    const long long cents = std::llabs(NumberUtil::toCents(std::fabs(amount)));
    const QString whole = NumberUtil::groupThousands(QString::number(cents / 100));
    return prefix + whole + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

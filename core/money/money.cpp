#include "money/money.h"

#include <QLocale>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// 2^63: from this many cents on an amount no longer fits a long long; the cents saturate there.
constexpr double kCentsLimit = 9223372036854775808.0;
// From here on a double's cents are no longer held, and every double is a whole number.
constexpr double kWholeFrom = 9e15;

// A finite magnitude rounded half away from zero to `decimals` digits (0 to 40): its whole digits
// followed by the fraction's, in a buffer of its own (no allocation; the largest double has 309
// whole digits). glibc prints the exact decimal expansion of a double, so the digit after the last
// one kept decides exactly.
class Rounded {
public:
    Rounded(double magnitude, int decimals) : m_decimals(decimals)
    {
        m_buf[0] = '0'; // room for a carry out of the first digit
        std::snprintf(m_buf + 1, sizeof m_buf - 1, "%.60f", magnitude);
        char* dot = std::strchr(m_buf + 1, '.');
        const bool up = dot[1 + decimals] >= '5';
        std::memmove(dot, dot + 1, std::size_t(decimals));
        m_end = int(dot - m_buf) + decimals;
        m_buf[m_end] = '\0';
        if (up) {
            int i = m_end - 1;
            for (; m_buf[i] == '9'; --i)
                m_buf[i] = '0';
            m_buf[i] = char(m_buf[i] + 1);
        }
        m_begin = m_buf[0] == '0' ? 1 : 0;
    }
    // The digits without the decimal point ("26750" for 267.50 at two decimals).
    const char* digits() const { return m_buf + m_begin; }
    QString whole() const { return QString::fromLatin1(m_buf + m_begin, m_end - m_decimals - m_begin); }
    QString fraction() const { return QString::fromLatin1(m_buf + m_end - m_decimals, m_decimals); }
    bool isZero() const
    {
        for (int i = m_begin; i < m_end; ++i)
            if (m_buf[i] != '0')
                return false;
        return true;
    }

private:
    char m_buf[400];
    int m_decimals = 0;
    int m_begin = 0;
    int m_end = 0;
};

// The cents of a magnitude below kWholeFrom, rounded half away from zero, worked out exactly from
// the double's bits: a = m * 2^e with m below 2^53, so 100 * a = 100m / 2^-e, and 100m is below
// 2^60. The same cents as the rounding of its exact decimal digits (Rounded), without printing them.
long long centsBelowWholeFrom(double a)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int exponentField = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    // Subnormals have no hidden bit and the exponent of the smallest normal numbers.
    const std::uint64_t m = exponentField ? fraction | (std::uint64_t(1) << 52) : fraction;
    const int e = (exponentField ? exponentField : 1) - 1075;
    if (e >= 0) // a whole number (below 2^53 here, so e is 0)
        return (long long)((m << e) * 100);
    const int shift = -e;
    // From 2^61 on the quotient is below a half: 100m < 2^60.
    if (shift > 60)
        return 0;
    const std::uint64_t hundred = m * 100;
    return (long long)((hundred + (std::uint64_t(1) << (shift - 1))) >> shift);
}

QString twoDigits(long long cents) { return QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0')); }

} // namespace

namespace NumberUtil {

std::optional<double> parse(const QString& text)
{
    const QByteArray t = text.trimmed().toLatin1();
    if (t.isEmpty())
        return std::nullopt;
    // Only plain decimal notation with an optional exponent; strtod would also take hex and "nan".
    for (char c : t) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e'
              || c == 'E'))
            return std::nullopt;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(QString::fromLatin1(t), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double parseOr(const QString& text, double fallback)
{
    auto v = parse(text);
    return v ? *v : fallback;
}

std::optional<double> fieldValue(const QString& text, double whenBlank)
{
    if (text.trimmed().isEmpty())
        return whenBlank;
    return parse(text);
}

QString fieldRefusal(const QString& field) { return field + QStringLiteral(" must be a number."); }

QString shortest(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString decimalText(double value, LargeWholes largeWholes)
{
    QString s = shortest(value);
    const bool whole = std::isfinite(value) && !s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'));
    if (whole && (largeWholes == LargeWholes::WithFraction || std::fabs(value) < 1e15))
        s += QStringLiteral(".0");
    return s;
}

QString amountText(double value) { return value == 0.0 ? QString() : decimalText(value); }

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

long long toCents(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const bool negative = std::signbit(amount);
    const double a = std::fabs(amount);
    long long c = 0;
    if (a >= kWholeFrom) { // beyond cents precision anyway: whole units, saturated where they do not fit
        const double scaled = a * 100.0;
        c = scaled >= kCentsLimit ? std::numeric_limits<long long>::max() : (long long)scaled;
    } else {
        c = centsBelowWholeFrom(a);
    }
    return negative ? -c : c;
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

QString fixed(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const Rounded r(std::fabs(value), decimals);
    QString s = r.whole();
    if (decimals > 0)
        s += QLatin1Char('.') + r.fraction();
    // A negative value that rounds to zero is written without its sign ("0.00").
    return value < 0 && !r.isZero() ? QLatin1Char('-') + s : s;
}

} // namespace NumberUtil

std::optional<Money> Money::fromText(const QString& text)
{
    const std::optional<double> v = NumberUtil::parse(text);
    if (!v)
        return std::nullopt;
    return fromAmount(*v);
}

namespace {

// Cents as their magnitude's whole digits and two decimals; through unsigned, so that the most
// negative long long has a magnitude too.
std::pair<QString, QString> centsDigits(long long cents)
{
    const unsigned long long magnitude = cents < 0 ? 0ULL - (unsigned long long)cents : (unsigned long long)cents;
    return {QString::number(magnitude / 100), twoDigits((long long)(magnitude % 100))};
}

// The one layout of both formats: the sign, the whole digits and the two decimals of an amount.
QString layout(const QString& currency, bool negative, const QString& whole, const QString& fraction,
               Money::Format format)
{
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (format == Money::Format::Plain)
        return currency + QLatin1Char(' ') + sign + NumberUtil::groupThousands(whole) + QLatin1Char('.') + fraction;
    return sign + Money::symbol(currency) + NumberUtil::groupThousands(whole) + QLatin1Char('.') + fraction;
}

} // namespace

QString Money::fixed2() const
{
    const auto [whole, fraction] = centsDigits(m_cents);
    return (m_cents < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + fraction;
}

QString Money::text(const QString& currency, Format format) const
{
    const auto [whole, fraction] = centsDigits(m_cents);
    return layout(currency, m_cents < 0, whole, fraction, format);
}

QString Money::text(const QString& currency, double amount, Format format)
{
    if (!std::isfinite(amount)) {
        if (format == Format::Plain)
            return currency + QLatin1Char(' ') + NumberUtil::fixed2(amount);
        if (std::isnan(amount))
            return QStringLiteral("NaN");
        return (amount < 0 ? QStringLiteral("-") : QString()) + symbol(currency) + QStringLiteral("\u221E");
    }
    const Rounded r(std::fabs(amount), 2);
    // Plain writes the sign as fixed2 does (none when the amount rounds to zero); Grouped writes the
    // double's own sign ("-AED 0.00" for -0.001 and for -0.0).
    const bool negative = format == Format::Plain ? amount < 0 && !r.isZero() : std::signbit(amount);
    return layout(currency, negative, r.whole(), r.fraction(), format);
}

QString Money::symbol(const QString& code)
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

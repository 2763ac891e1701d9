#include "utils/json.h"

#include <QByteArray>
#include <QLocale>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace JsonUtil {

QString textForm(const Json& v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

bool has(const Json& obj, const char* key)
{
    if (!obj.is_object())
        return false;
    auto it = obj.find(key);
    return it != obj.end() && !it->is_null();
}

QString text(const Json& obj, const char* key, const QString& fallback)
{
    if (!has(obj, key))
        return fallback;
    return textForm(obj.at(key));
}

double number(const Json& obj, const char* key, double fallback)
{
    if (!has(obj, key))
        return fallback;
    const Json& v = obj.at(key);
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return NumberUtil::parseOr(QString::fromStdString(v.get<std::string>()), fallback);
    return fallback;
}

std::optional<Json> parse(const QByteArray& bytes)
{
    Json j = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

std::optional<Json> parse(const QString& text) { return parse(text.toUtf8()); }

QByteArray dump(const Json& v)
{
    const std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace JsonUtil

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

QString shortest(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace NumberUtil

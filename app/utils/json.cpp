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

bool isSuccess(const Json& reply)
{
    if (!reply.is_object())
        return false;
    auto it = reply.find("success");
    return it != reply.end() && it->is_boolean() && it->get<bool>();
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

QString decimalText(double value)
{
    QString s = shortest(value);
    if (std::isfinite(value) && !s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

QString amountText(double value) { return value == 0.0 ? QString() : decimalText(value); }

QString shortest(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace NumberUtil

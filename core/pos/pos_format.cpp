/*
 * Turns quantities, discount percents and cached JSON values into the short texts the counter
 * shows, and into the texts items and customers are looked up by. Numbers are written with
 * QString::number.
 */
#include "pos/pos_format.h"

#include <cmath>

namespace PosFormat {

QString qtyCell(double qty)
{
    if (!std::isfinite(qty))
        return QString::number(qty);
    // The 1e15 bound keeps the qint64 cast in range; larger wholes take the one-decimal form.
    // Example: 2.0 gives "2" and 1.25 gives "1.3".
    if (qty == std::trunc(qty) && std::fabs(qty) < 1e15)
        return QString::number(qint64(qty));
    const double tenths = std::round(qty * 10.0) / 10.0; // half away from zero
    return QString::number(tenths, 'f', 1);
}

QString discountTag(double percent, const QString& zeroText)
{
    // Truncated, not rounded: 12.9 shows "-12%". Zero, negatives and NaN all give zeroText.
    if (percent > 0)
        return QStringLiteral("-%1%").arg(qint64(std::trunc(percent)));
    return zeroText;
}

QString matchText(const Json& value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string&>());
    if (value.is_number_integer())
        return QString::fromStdString(value.dump());
    // A whole float such as 1001.0 comes out as "1001", so it matches the integer 1001.
    if (value.is_number_float())
        return NumberUtil::shortest(value.get<double>());
    return JsonUtil::textForm(value);
}

QString firstText(const Json& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (JsonUtil::has(object, key))
            return matchText(object.at(key));
    }
    return QString();
}

} // namespace PosFormat

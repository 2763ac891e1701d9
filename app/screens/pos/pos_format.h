#pragma once
// Text forms the counter shows: amounts with two decimals and no grouping ("AED 1234.50"),
// quantities, discount tags, the prefill form of a number, and the text a cached value is
// compared by when an item or a customer is looked up.
#include "utils/json.h"

#include <QString>

namespace PosFormat {

// Two decimals, half away from zero, no grouping: 1234.5 -> "1234.50".
QString amount(double value);
// "<currency> <amount>".
QString money(const QString& currency, double value);
// A whole quantity as an integer ("2"), otherwise with exactly one decimal ("1.2", "2.5").
QString qtyCell(double qty);
// A line discount above 0 as "-<whole percent>%" (12.5 -> "-12%"); otherwise `zeroText`.
QString discountTag(double percent, const QString& zeroText);
// The shortest text that reads back as the value, whole numbers with ".0": "0.0", "10.0", "12.5".
QString numText(double value);
// The shortest text, whole numbers without a fraction: "5", "2.5", "-5".
QString msgNum(double value);
// The text a cached value is compared by: a text as it is, a whole number as its digits (also
// when sent as 1001.0 or as a large integer), another number in its shortest form, null as "".
QString matchText(const Json& value);
// The first of `keys` present (not null) in the object, as matchText; "" when none is.
QString firstText(const Json& object, std::initializer_list<const char*> keys);

} // namespace PosFormat

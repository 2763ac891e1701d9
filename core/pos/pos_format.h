#pragma once
// Text forms the counter shows beside its amounts (which money/money.h writes): quantities,
// discount tags, and the text a cached value is compared by when an item or a customer is looked
// up.
#include "json/json.h"

#include <QString>

namespace PosFormat {

// A whole quantity as an integer ("2"), otherwise with exactly one decimal ("1.2", "2.5").
QString qtyCell(double qty);
// A line discount above 0 as "-<whole percent>%" (12.5 -> "-12%"); otherwise `zeroText`.
QString discountTag(double percent, const QString& zeroText);
// The text a cached value is compared by: a text as it is, a whole number as its digits (also
// when sent as 1001.0 or as a large integer), another number in its shortest form, null as "".
QString matchText(const Json& value);
// The first of `keys` present (not null) in the object, as matchText; "" when none is.
QString firstText(const Json& object, std::initializer_list<const char*> keys);

} // namespace PosFormat

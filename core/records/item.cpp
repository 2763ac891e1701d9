#include "records/item.h"

#include <cmath>
#include <utility>

namespace {
// Integers beyond this are kept as their digits: a double holds every integer up to it exactly.
constexpr double kExactIntegers = 9007199254740992.0; // 2^53

const Json& member(const Json& object, const char* key)
{
    static const Json none;
    if (!object.is_object())
        return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// true, or the number 1 (as the editor reads a flag); anything else false.
bool flagOf(const Json& object, const char* key)
{
    const Json& v = member(object, key);
    if (v.is_boolean())
        return v.get<bool>();
    return v.is_number() && v.get<double>() == 1.0;
}
} // namespace

namespace {
ItemValueKind kindOf(const Json& v)
{
    if (v.is_null())
        return ItemValueKind::Absent;
    if (v.is_number_integer())
        return ItemValueKind::Integer;
    if (v.is_number_float())
        return ItemValueKind::Float;
    return v.is_string() ? ItemValueKind::Text : ItemValueKind::Other;
}

QString textFormOf(const Json& v)
{
    return v.is_string() ? QString::fromStdString(v.get_ref<const std::string&>()) : QString::fromStdString(v.dump());
}
} // namespace

ItemText ItemText::of(const Json& object, const char* key)
{
    ItemText f;
    const Json& v = member(object, key);
    f.m_kind = kindOf(v);
    if (f.present())
        f.m_text = textFormOf(v);
    return f;
}

QString ItemText::matchText() const
{
    switch (m_kind) {
    case Kind::Absent:
        return QString();
    case Kind::Float:
        return NumberUtil::shortest(m_text.toDouble()); // the JSON text reads back as the same double
    default:
        return m_text;
    }
}

double ItemText::number(double fallback) const
{
    switch (m_kind) {
    case Kind::Integer:
    case Kind::Float:
        return m_text.toDouble(); // the JSON text of a number reads back as the same double
    case Kind::Text:
        return NumberUtil::parseOr(m_text, fallback);
    default:
        return fallback;
    }
}

void ItemText::shareText(const ItemText& other)
{
    if (m_kind == other.m_kind && !m_text.isNull() && m_text == other.m_text)
        m_text = other.m_text;
}

ItemNumber ItemNumber::of(const Json& object, const char* key)
{
    ItemNumber f;
    const Json& v = member(object, key);
    f.m_kind = kindOf(v);
    if (f.isNumber()) {
        f.m_number = v.get<double>();
        if (f.m_kind == Kind::Integer && std::fabs(f.m_number) >= kExactIntegers)
            f.m_text = std::make_unique<QString>(QString::fromStdString(v.dump()));
    } else if (f.present()) {
        f.m_text = std::make_unique<QString>(textFormOf(v));
    }
    return f;
}

ItemNumber::ItemNumber(const ItemNumber& other)
    : m_number(other.m_number), m_text(other.m_text ? std::make_unique<QString>(*other.m_text) : nullptr), m_kind(other.m_kind)
{
}

ItemNumber& ItemNumber::operator=(const ItemNumber& other)
{
    if (this != &other) {
        m_number = other.m_number;
        m_text = other.m_text ? std::make_unique<QString>(*other.m_text) : nullptr;
        m_kind = other.m_kind;
    }
    return *this;
}

QString ItemNumber::textForm() const
{
    if (m_text)
        return *m_text;
    switch (m_kind) {
    case Kind::Integer:
        return QString::number(qint64(m_number));
    case Kind::Float:
        return QString::fromStdString(Json(m_number).dump());
    default:
        return QStringLiteral("null");
    }
}

QString ItemNumber::matchText() const
{
    switch (m_kind) {
    case Kind::Absent:
        return QString();
    case Kind::Float:
        return NumberUtil::shortest(m_number);
    default:
        return textForm();
    }
}

double ItemNumber::number(double fallback) const
{
    switch (m_kind) {
    case Kind::Integer:
    case Kind::Float:
        return m_number;
    case Kind::Text:
        return NumberUtil::parseOr(*m_text, fallback);
    default:
        return fallback;
    }
}

ItemUnit ItemUnit::fromJson(const Json& unit)
{
    ItemUnit u;
    u.unitName = ItemText::of(unit, "unit_name");
    u.conversionFactor = ItemNumber::of(unit, "conversion_factor");
    u.purchasePrice = ItemNumber::of(unit, "purchase_price");
    u.sellingPrice = ItemNumber::of(unit, "selling_price");
    u.barcode = ItemText::of(unit, "barcode");
    return u;
}

Item Item::fromJson(const Json& row)
{
    Item i;
    i.isObject = row.is_object();
    if (!i.isObject)
        return i;
    if (const auto id = row.find("id"); id != row.end())
        i.id = *id;
    i.itemCode = ItemText::of(row, "item_code");
    i.code = ItemText::of(row, "code");
    i.itemName = ItemText::of(row, "item_name");
    i.name = ItemText::of(row, "name");
    i.barcode = ItemText::of(row, "barcode");
    i.hsnCode = ItemText::of(row, "hsn_code");
    i.department = ItemText::of(row, "department");
    i.category = ItemText::of(row, "category");
    i.subcategory = ItemText::of(row, "subcategory");
    i.categoryName = ItemText::of(row, "category_name");
    i.itemType = ItemText::of(row, "item_type");
    i.unit = ItemText::of(row, "unit");
    i.purchasePrice = ItemNumber::of(row, "purchase_price");
    i.sellingPrice = ItemNumber::of(row, "selling_price");
    i.salesRate = ItemNumber::of(row, "sales_rate");
    i.rate = ItemNumber::of(row, "rate");
    i.taxRate = ItemNumber::of(row, "tax_rate");
    i.taxPercent = ItemNumber::of(row, "tax_percent");
    i.vat = ItemNumber::of(row, "vat");
    i.stockQty = ItemNumber::of(row, "stock_qty");
    i.quantity = ItemNumber::of(row, "quantity");
    i.qtySold = ItemNumber::of(row, "qty_sold");
    i.salesRevenue = ItemNumber::of(row, "sales_revenue");
    // The server writes the name and the category under two keys each: one text serves both.
    i.name.shareText(i.itemName);
    i.categoryName.shareText(i.category);
    i.imeiTracked = flagOf(row, "is_imei_tracked");
    i.expiryTracked = flagOf(row, "is_expiry_tracked");
    if (const Json& units = member(row, "alternate_units"); units.is_array()) {
        i.alternateUnits.reserve(units.size());
        for (const Json& u : units)
            i.alternateUnits.push_back(ItemUnit::fromJson(u));
    }
    return i;
}

namespace ItemRecords {

RecordList<Item> decodeList(const JsonList& rows)
{
    RecordList<Item> out;
    out.reserve(rows.size());
    for (const Json& row : rows)
        out.push_back(Item::fromJson(row));
    return out;
}

RecordList<Item> decodeList(JsonList&& rows)
{
    RecordList<Item> out = decodeList(std::as_const(rows));
    // Freed whole once read: rows freed one by one between the records' allocations would leave
    // the heap in pieces that cannot go back to the system.
    JsonList().swap(rows);
    return out;
}

} // namespace ItemRecords

#include "records/item.h"

#include <cmath>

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

ItemField ItemField::of(const Json& object, const char* key)
{
    ItemField f;
    const Json& v = member(object, key);
    if (v.is_null())
        return f;
    if (v.is_number_integer()) {
        f.m_kind = Kind::Integer;
        f.m_number = v.get<double>();
        if (std::fabs(f.m_number) >= kExactIntegers)
            f.m_text = QString::fromStdString(v.dump());
    } else if (v.is_number_float()) {
        f.m_kind = Kind::Float;
        f.m_number = v.get<double>();
    } else if (v.is_string()) {
        f.m_kind = Kind::Text;
        f.m_text = QString::fromStdString(v.get_ref<const std::string&>());
    } else {
        f.m_kind = Kind::Other;
        f.m_text = QString::fromStdString(v.dump());
    }
    return f;
}

QString ItemField::textForm() const
{
    switch (m_kind) {
    case Kind::Absent:
        return QStringLiteral("null");
    case Kind::Integer:
        return m_text.isNull() ? QString::number(qint64(m_number)) : m_text;
    case Kind::Float:
        return QString::fromStdString(Json(m_number).dump());
    case Kind::Text:
    case Kind::Other:
        return m_text;
    }
    return m_text;
}

QString ItemField::matchText() const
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

double ItemField::number(double fallback) const
{
    switch (m_kind) {
    case Kind::Integer:
    case Kind::Float:
        return m_number;
    case Kind::Text:
        return NumberUtil::parseOr(m_text, fallback);
    default:
        return fallback;
    }
}

ItemUnit ItemUnit::fromJson(const Json& unit)
{
    ItemUnit u;
    u.unitName = ItemField::of(unit, "unit_name");
    u.conversionFactor = ItemField::of(unit, "conversion_factor");
    u.purchasePrice = ItemField::of(unit, "purchase_price");
    u.sellingPrice = ItemField::of(unit, "selling_price");
    u.barcode = ItemField::of(unit, "barcode");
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
    i.itemCode = ItemField::of(row, "item_code");
    i.code = ItemField::of(row, "code");
    i.itemName = ItemField::of(row, "item_name");
    i.name = ItemField::of(row, "name");
    i.barcode = ItemField::of(row, "barcode");
    i.hsnCode = ItemField::of(row, "hsn_code");
    i.department = ItemField::of(row, "department");
    i.category = ItemField::of(row, "category");
    i.subcategory = ItemField::of(row, "subcategory");
    i.categoryName = ItemField::of(row, "category_name");
    i.itemType = ItemField::of(row, "item_type");
    i.unit = ItemField::of(row, "unit");
    i.purchasePrice = ItemField::of(row, "purchase_price");
    i.sellingPrice = ItemField::of(row, "selling_price");
    i.salesRate = ItemField::of(row, "sales_rate");
    i.rate = ItemField::of(row, "rate");
    i.taxRate = ItemField::of(row, "tax_rate");
    i.taxPercent = ItemField::of(row, "tax_percent");
    i.vat = ItemField::of(row, "vat");
    i.stockQty = ItemField::of(row, "stock_qty");
    i.quantity = ItemField::of(row, "quantity");
    i.qtySold = ItemField::of(row, "qty_sold");
    i.salesRevenue = ItemField::of(row, "sales_revenue");
    i.imeiTracked = flagOf(row, "is_imei_tracked");
    i.expiryTracked = flagOf(row, "is_expiry_tracked");
    if (const Json& units = member(row, "alternate_units"); units.is_array()) {
        i.alternateUnits.reserve(units.size());
        for (const Json& u : units)
            i.alternateUnits.push_back(ItemUnit::fromJson(u));
    }
    return i;
}

const ItemField* Item::firstOf(std::initializer_list<const ItemField*> fields)
{
    for (const ItemField* f : fields)
        if (f->present())
            return f;
    return nullptr;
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
    RecordList<Item> out;
    out.reserve(rows.size());
    for (Json& row : rows) {
        out.push_back(Item::fromJson(row));
        row = Json();
    }
    JsonList().swap(rows);
    return out;
}

} // namespace ItemRecords

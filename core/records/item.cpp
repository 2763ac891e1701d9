/*
 * Decodes item rows into Item records. Each key of a row is mapped to a field in one pass over the
 * row's members. Text members become ItemText and number members become ItemNumber, and each keeps
 * the JSON kind plus just enough of the value to answer every reading the screens make. The same
 * decodeInto runs over a parsed Json object (fromJson, decodeList) and over the member pairs
 * RecordReply hands to ItemDecode::Run when a reply is read straight from its text. Repeating
 * classification and unit texts go through a TextPool: one pool for a whole decodeList, one per
 * Run, none for fromJson.
 */
#include "records/item.h"

#include "records/reply_reading.h"
#include "records/text_pool.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace {
// Integers beyond this are kept as their digits: a double holds every integer up to it exactly.
constexpr double kExactIntegers = 9007199254740992.0; // 2^53

// Returns a reference to a function-static null Json when the object is no object or lacks the
// key, so callers always get a valid reference that kindOf reads as Absent.
const Json& member(const Json& object, const char* key)
{
    static const Json none;
    if (!object.is_object())
        return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// true, or the number 1 (as the editor reads a flag); anything else false.
bool flagOf(const Json& v)
{
    if (v.is_boolean())
        return v.get<bool>();
    // Any JSON number equal to 1 counts, so both 1 and 1.0 are true; the text "1" is false.
    return v.is_number() && v.get<double>() == 1.0;
}

// The members a row is read by, found in one pass over the row's members.
enum class Member {
    // Adding a member takes three steps: an enumerator here, a case under its key's length in
    // memberOf, and a case in decodeInto.
    Id, ItemCode, Code, ItemName, Name, Barcode, HsnCode, Department, Category, Subcategory, CategoryName, ItemType, Unit,
    PurchasePrice, SellingPrice, SalesRate, Rate, TaxRate, TaxPercent, Vat, StockQty, Quantity, QtySold, SalesRevenue,
    ImeiTracked, ExpiryTracked, AlternateUnits,
};

// The member a key names, if any: compared by length first.
std::optional<Member> memberOf(std::string_view k)
{
    const auto is = [&k](std::string_view name) { return k == name; };
    // Switching on the length first means each key is compared with at most five names of that
    // length. A key with no case here yields nullopt and decodeInto skips it.
    switch (k.size()) {
    case 2: if (is("id")) return Member::Id; break;
    case 3: if (is("vat")) return Member::Vat; break;
    case 4:
        if (is("name")) return Member::Name;
        if (is("unit")) return Member::Unit;
        if (is("code")) return Member::Code;
        if (is("rate")) return Member::Rate;
        break;
    case 7: if (is("barcode")) return Member::Barcode; break;
    case 8:
        if (is("hsn_code")) return Member::HsnCode;
        if (is("category")) return Member::Category;
        if (is("tax_rate")) return Member::TaxRate;
        if (is("qty_sold")) return Member::QtySold;
        if (is("quantity")) return Member::Quantity;
        break;
    case 9:
        if (is("item_code")) return Member::ItemCode;
        if (is("item_name")) return Member::ItemName;
        if (is("item_type")) return Member::ItemType;
        if (is("stock_qty")) return Member::StockQty;
        break;
    case 10:
        if (is("department")) return Member::Department;
        if (is("sales_rate")) return Member::SalesRate;
        break;
    case 11:
        if (is("subcategory")) return Member::Subcategory;
        if (is("tax_percent")) return Member::TaxPercent;
        break;
    case 13:
        if (is("selling_price")) return Member::SellingPrice;
        if (is("category_name")) return Member::CategoryName;
        if (is("sales_revenue")) return Member::SalesRevenue;
        break;
    case 14: if (is("purchase_price")) return Member::PurchasePrice; break;
    case 15:
        if (is("alternate_units")) return Member::AlternateUnits;
        if (is("is_imei_tracked")) return Member::ImeiTracked;
        break;
    case 17: if (is("is_expiry_tracked")) return Member::ExpiryTracked; break;
    default: break;
    }
    return std::nullopt;
}
} // namespace

namespace {
// Unsigned JSON integers also count as Integer. true/false, lists and objects are Other.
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
    // A string gives its raw characters. Anything else gives its JSON dump, so 12 gives "12", 12.0
    // gives "12.0" and true gives "true".
    return v.is_string() ? QString::fromStdString(v.get_ref<const std::string&>()) : QString::fromStdString(v.dump());
}
} // namespace

ItemText ItemText::of(const Json& object, const char* key) { return from(member(object, key)); }

ItemText ItemText::from(const Json& v)
{
    ItemText f;
    f.m_kind = kindOf(v);
    // An absent value leaves m_text a null QString, so text() returns its fallback.
    if (f.present())
        f.m_text = textFormOf(v);
    return f;
}

ItemText ItemText::from(const Json& v, TextPool* pool, int slot)
{
    // Without a pool, or for a value that is not a string, this reads exactly like the
    // one-argument form. Only strings are pooled, each under its own field's slot.
    if (!pool || !v.is_string())
        return from(v);
    ItemText f;
    f.m_kind = Kind::Text;
    f.m_text = pool->of(v.get_ref<const std::string&>(), slot);
    return f;
}

QString ItemText::matchText() const
{
    switch (m_kind) {
    case Kind::Absent:
        return QString();
    case Kind::Float:
        // For example, a stored "5.0" is read as 5.0 and then rewritten by NumberUtil::shortest.
        return NumberUtil::shortest(m_text.toDouble()); // the JSON text reads back as the same double
    default:
        return m_text;
    }
}

double ItemText::number(double fallback) const
{
    // Integer and Float reparse the stored JSON text. Text is parsed leniently, and Absent or
    // Other give the fallback: true gives the fallback, not 1.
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
    // Only equal, non-null texts of the same kind are replaced. The assignment then makes both
    // fields hold one implicitly shared QString buffer rather than two equal copies.
    if (m_kind == other.m_kind && !m_text.isNull() && m_text == other.m_text)
        m_text = other.m_text;
}

ItemNumber ItemNumber::of(const Json& object, const char* key) { return from(member(object, key)); }

ItemNumber ItemNumber::from(const Json& v)
{
    ItemNumber f;
    f.m_kind = kindOf(v);
    // A number keeps only its double, except an integer whose magnitude is at least 2^53. That
    // integer also keeps its digits, because 9007199254740993 would otherwise read back as
    // 9007199254740992. Any other present value keeps its text form.
    if (f.isNumber()) {
        f.m_number = v.get<double>();
        if (f.m_kind == Kind::Integer && std::fabs(f.m_number) >= kExactIntegers)
            f.m_text = std::make_unique<QString>(QString::fromStdString(v.dump()));
    } else if (f.present()) {
        f.m_text = std::make_unique<QString>(textFormOf(v));
    }
    return f;
}

// Copies duplicate the owned text so that no two ItemNumbers share the pointer. Moves are
// defaulted and leave the source's text empty.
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
    // A kept text takes precedence, which covers Text, Other and the large integers.
    if (m_text)
        return *m_text;
    switch (m_kind) {
    case Kind::Integer:
        // Below 2^53 the double holds the integer exactly, so printing it as a qint64 returns the
        // server's digits.
        return QString::number(qint64(m_number));
    case Kind::Float:
        // Going through Json's dump gives the same text ItemText keeps for a float, for example
        // 12.0 gives "12.0".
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
        // For Text, m_text is always set by from, so the dereference has a string to parse.
        return NumberUtil::parseOr(*m_text, fallback);
    default:
        return fallback;
    }
}

// An element that is no object reaches member() as a non-object, so every field reads Absent.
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

namespace ItemDecode {

// The record of a row's members from `first` to `last`, (key, value) pairs in the row's order.
// The texts of the fields that repeat from item to item (classifications, units) are shared
// through `pool`, each field in a slot of its own; the codes, names and barcodes are each item's own.
enum Slot { HsnSlot, DepartmentSlot, CategorySlot, SubcategorySlot, CategoryNameSlot, ItemTypeSlot, UnitSlot };

// Templated on the pair type so that one decoder serves both the parsed object's contiguous (key,
// value) entries and RecordReply's member pairs.
template <class Pair>
void decodeInto(Item& i, const Pair* first, const Pair* last, TextPool* pool)
{
    // Set before the loop so that an object with no known keys still counts as an object.
    i.isObject = true;
    // With a null pool (fromJson), shared falls back to an unpooled ItemText.
    const auto shared = [pool](const Json& v, int slot) { return ItemText::from(v, pool, slot); };
    for (; first != last; ++first) {
        const std::optional<Member> found = memberOf(first->first);
        if (!found)
            continue;
        const Json& v = first->second;
        switch (*found) {
        case Member::Id: i.id = v; break;
        case Member::ItemCode: i.itemCode = ItemText::from(v); break;
        case Member::Code: i.code = ItemText::from(v); break;
        case Member::ItemName: i.itemName = ItemText::from(v); break;
        case Member::Name: i.name = ItemText::from(v); break;
        case Member::Barcode: i.barcode = ItemText::from(v); break;
        case Member::HsnCode: i.hsnCode = shared(v, HsnSlot); break;
        case Member::Department: i.department = shared(v, DepartmentSlot); break;
        case Member::Category: i.category = shared(v, CategorySlot); break;
        case Member::Subcategory: i.subcategory = shared(v, SubcategorySlot); break;
        case Member::CategoryName: i.categoryName = shared(v, CategoryNameSlot); break;
        case Member::ItemType: i.itemType = shared(v, ItemTypeSlot); break;
        case Member::Unit: i.unit = shared(v, UnitSlot); break;
        case Member::PurchasePrice: i.purchasePrice = ItemNumber::from(v); break;
        case Member::SellingPrice: i.sellingPrice = ItemNumber::from(v); break;
        case Member::SalesRate: i.salesRate = ItemNumber::from(v); break;
        case Member::Rate: i.rate = ItemNumber::from(v); break;
        case Member::TaxRate: i.taxRate = ItemNumber::from(v); break;
        case Member::TaxPercent: i.taxPercent = ItemNumber::from(v); break;
        case Member::Vat: i.vat = ItemNumber::from(v); break;
        case Member::StockQty: i.stockQty = ItemNumber::from(v); break;
        case Member::Quantity: i.quantity = ItemNumber::from(v); break;
        case Member::QtySold: i.qtySold = ItemNumber::from(v); break;
        case Member::SalesRevenue: i.salesRevenue = ItemNumber::from(v); break;
        case Member::ImeiTracked: i.imeiTracked = flagOf(v); break;
        case Member::ExpiryTracked: i.expiryTracked = flagOf(v); break;
        // alternate_units that is not a list leaves the vector empty. Non-object elements still
        // become ItemUnits with every field Absent.
        case Member::AlternateUnits:
            if (v.is_array()) {
                i.alternateUnits.reserve(v.size());
                for (const Json& u : v)
                    i.alternateUnits.push_back(ItemUnit::fromJson(u));
            }
            break;
        }
    }
    // The server writes the name and the category under two keys each: one text serves both.
    i.name.shareText(i.itemName);
    // This runs after the loop because the two keys of a pair can come in either order within the
    // row.
    i.categoryName.shareText(i.category);
}

// The elements of one run of a list read from the reply's text, in order, with a text pool of
// the run's own.
struct Run {
    // RecordReply calls this for each element of a run. A non-object element leaves the Item as
    // default-constructed, with isObject false.
    void operator()(Item& into, const RecordReply::Member* members, std::size_t count, bool isObject)
    {
        if (isObject)
            decodeInto(into, members, members + count, &pool);
    }
    // Each run owns its pool, so runs read on different threads never share one.
    TextPool pool;
};

} // namespace ItemDecode

Item Item::fromJson(const Json& row)
{
    Item i;
    // A non-object row gives a default Item with isObject false and every field Absent.
    if (!row.is_object())
        return i;
    const auto& members = row.get_ref<const Json::object_t&>();
    // A null pool is passed, so every text is the record's own copy.
    ItemDecode::decodeInto(i, members.data(), members.data() + members.size(), nullptr);
    return i;
}

namespace ItemRecords {

RecordList<Item> decodeList(const JsonList& rows)
{
    // One pool spans the whole list, so equal classification and unit texts share storage across
    // every row.
    TextPool pool;
    RecordList<Item> out;
    out.reserve(rows.size());
    for (const Json& row : rows) {
        // The Item is added before the object check, so the output always has one record per row
        // at the same index. Non-object rows stay default.
        Item& item = out.emplace_back();
        if (row.is_object()) {
            const auto& members = row.get_ref<const Json::object_t&>();
            ItemDecode::decodeInto(item, members.data(), members.data() + members.size(), &pool);
        }
    }
    return out;
}

ReplyReading readReply(const QByteArray& text, qsizetype inPiecesFrom)
{
    // About one record per this many bytes of a listing's text: room for most lists at once.
    constexpr qsizetype kTextBytesPerRecord = 512;
    // For example, a 1,048,576-byte text suggests room for about 2,048 records.
    return RecordReply::read<Item, ItemDecode::Run>(text, "data", inPiecesFrom, kTextBytesPerRecord);
}

} // namespace ItemRecords

#pragma once
// One row of GET "/api/masters/items", decoded once (off the UI thread, by the cache load and by
// the items registry's own fetch) into what the point of sale, the pickers, the voucher forms, the
// registry and editor, the stock transfers and the reports read. The JSON row is freed after.
//
// The screens read the same keys in different ways (a price as a number, as its text form "5.0",
// or as 0 unless it is a JSON number), so a field keeps what every one of those readings needs:
// whether it was present and its kind, and a text member its text form, a number member its
// number (its text only when it was no number).
// The `id` is kept as the server gave it: the cart tells the number 7 from the text "7".
#include "json/json.h"
#include "records/record_list.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

class TextPool;

// What one member of a row was: absent (or null), a JSON integer, a JSON float, a text, or
// something else (true/false, a list, an object).
enum class ItemValueKind : quint8 { Absent, Integer, Float, Text, Other };

// A member read as text (a code, a name, a barcode, a unit). Both kinds of member answer every
// reading; they differ only in what they keep.
class ItemText {
public:
    using Kind = ItemValueKind;

    static ItemText of(const Json& object, const char* key);
    static ItemText from(const Json& value);
    // The same, a text kept once in `pool` for every equal text of the field `slot` (when given).
    static ItemText from(const Json& value, TextPool* pool, int slot);

    Kind kind() const { return m_kind; }
    // Present and not null (JsonUtil::has).
    bool present() const { return m_kind != Kind::Absent; }
    bool isNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Float; }
    // The value as JsonUtil::textForm writes it: a text unchanged, 12 -> "12", 12.0 -> "12.0".
    QString textForm() const { return present() ? m_text : QStringLiteral("null"); }
    // textForm() when present, else `fallback` (JsonUtil::text).
    QString text(const QString& fallback = QString()) const { return present() ? m_text : fallback; }
    // The text the counter compares (PosFormat::matchText): a float in its shortest form, absent "".
    QString matchText() const;
    // A number as JsonUtil::number reads it: numbers as they are, texts parsed leniently, else `fallback`.
    double number(double fallback = 0.0) const;
    // A JSON number as it is; anything else 0.
    double numberOnly() const { return isNumber() ? number() : 0.0; }
    // Holds `other`'s text instead of an equal copy of its own (a row names an item twice).
    void shareText(const ItemText& other);

private:
    QString m_text; // the text form of whatever was present
    Kind m_kind = Kind::Absent;
};

// A member read as a number (a price, a rate, a stock figure): the number, and only for a
// member that was no number its text, kept apart (a server sends numbers).
class ItemNumber {
public:
    using Kind = ItemValueKind;

    static ItemNumber of(const Json& object, const char* key);
    static ItemNumber from(const Json& value);
    ItemNumber() = default;
    ItemNumber(const ItemNumber& other);
    ItemNumber& operator=(const ItemNumber& other);
    ItemNumber(ItemNumber&&) noexcept = default;
    ItemNumber& operator=(ItemNumber&&) noexcept = default;

    Kind kind() const { return m_kind; }
    bool present() const { return m_kind != Kind::Absent; }
    bool isNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Float; }
    // The readings, as ItemText's.
    QString textForm() const;
    QString text(const QString& fallback = QString()) const { return present() ? textForm() : fallback; }
    QString matchText() const;
    double number(double fallback = 0.0) const;
    double numberOnly() const { return isNumber() ? m_number : 0.0; }

private:
    double m_number = 0.0;
    std::unique_ptr<QString> m_text; // a text, another value's JSON text, or an integer beyond a double's
    Kind m_kind = Kind::Absent;
};

// An element of an item's `alternate_units` (a pack unit). An element that is no object reads as
// one with no members.
struct ItemUnit {
    ItemText unitName;            // unit_name
    ItemNumber conversionFactor;  // conversion_factor
    ItemNumber purchasePrice;     // purchase_price
    ItemNumber sellingPrice;      // selling_price
    ItemText barcode;             // barcode

    static ItemUnit fromJson(const Json& unit);
};

struct Item {
    bool isObject = false; // a row that is no object reads as one with no members
    Json id;               // as the server gave it; null when absent
    ItemText itemCode;     // item_code
    ItemText code;         // code (an older name of the code)
    ItemText itemName;     // item_name (the editor's name)
    ItemText name;         // name (the counter's name)
    ItemText barcode;
    ItemText hsnCode;      // hsn_code
    ItemText department;
    ItemText category;
    ItemText subcategory;
    ItemText categoryName; // category_name
    ItemText itemType;     // item_type
    ItemText unit;
    ItemNumber purchasePrice; // purchase_price
    ItemNumber sellingPrice;  // selling_price
    ItemNumber salesRate;     // sales_rate
    ItemNumber rate;
    ItemNumber taxRate;       // tax_rate
    ItemNumber taxPercent;    // tax_percent
    ItemNumber vat;
    ItemNumber stockQty;      // stock_qty
    ItemNumber quantity;
    ItemNumber qtySold;       // qty_sold
    ItemNumber salesRevenue;  // sales_revenue
    bool imeiTracked = false;   // is_imei_tracked true, or the number 1
    bool expiryTracked = false; // is_expiry_tracked likewise
    // `alternate_units` when it is a list, element by element; empty otherwise.
    std::vector<ItemUnit> alternateUnits;

    static Item fromJson(const Json& row);
    // The first of `fields` present; null when none is.
    template <class Field>
    static const Field* firstOf(std::initializer_list<const Field*> fields)
    {
        for (const Field* f : fields)
            if (f->present())
                return f;
        return nullptr;
    }
    // item_code, else code (null when neither is present).
    const ItemText* codeField() const { return firstOf({&itemCode, &code}); }
};

using SharedItems = SharedRecords<Item>;

namespace ItemRecords {
// Every row in order; the rows are read, not changed, and equal texts of the fields that repeat
// from item to item (classifications, units) share one string. A caller freeing the rows after frees them
// whole, in one go: rows freed one by one between the records' allocations would leave the heap
// in pieces that cannot go back to the system.
RecordList<Item> decodeList(const JsonList& rows);
inline SharedItems shared(const JsonList& rows) { return makeSharedRecords(decodeList(rows)); }

// A reply of the items list read from its UTF-8 text without the JSON of its rows: `text` is what
// JsonUtil::read makes of the text, except that the reply object's "data" list is an empty list
// there, and `list` holds the records decodeList gives for that list's rows when the reply is a
// success whose "data" is a list (else nothing). A text of at least `inPiecesFrom` bytes has its
// rows read in runs on several threads (the same reading).
using ReplyReading = RecordReplyReading<Item>;
ReplyReading readReply(const QByteArray& text, qsizetype inPiecesFrom = JsonUtil::kParseInPiecesBytes);
} // namespace ItemRecords

#pragma once
// One row of GET "/api/masters/items", decoded once (off the UI thread, by the cache load and by
// the items registry's own fetch) into what the point of sale, the pickers, the voucher forms, the
// registry and editor, the stock transfers and the reports read. The JSON row is freed after.
//
// The screens read the same keys in different ways (a price as a number, as its text form "5.0",
// or as 0 unless it is a JSON number), so a field keeps what every one of those readings needs:
// whether it was present, its kind, its number and, for a text or any other value, its text.
// The `id` is kept as the server gave it: the cart tells the number 7 from the text "7".
#include "json/json.h"
#include "records/record_list.h"

#include <QString>
#include <initializer_list>
#include <vector>

// One member of a row: absent (or null), a JSON integer, a JSON float, a text, or something else
// (true/false, a list, an object).
class ItemField {
public:
    enum class Kind : quint8 { Absent, Integer, Float, Text, Other };

    static ItemField of(const Json& object, const char* key);

    Kind kind() const { return m_kind; }
    // Present and not null (JsonUtil::has).
    bool present() const { return m_kind != Kind::Absent; }
    bool isNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Float; }
    // The value as JsonUtil::textForm writes it: a text unchanged, 12 -> "12", 12.0 -> "12.0".
    QString textForm() const;
    // textForm() when present, else `fallback` (JsonUtil::text).
    QString text(const QString& fallback = QString()) const { return present() ? textForm() : fallback; }
    // The text the counter compares (PosFormat::matchText): a float in its shortest form, absent "".
    QString matchText() const;
    // A number as JsonUtil::number reads it: numbers as they are, texts parsed leniently, else `fallback`.
    double number(double fallback = 0.0) const;
    // A JSON number as it is; anything else 0.
    double numberOnly() const { return isNumber() ? m_number : 0.0; }

private:
    double m_number = 0.0;
    QString m_text; // a text, another value's JSON text, or an integer beyond a double's exact range
    Kind m_kind = Kind::Absent;
};

// An element of an item's `alternate_units` (a pack unit). An element that is no object reads as
// one with no members.
struct ItemUnit {
    ItemField unitName;         // unit_name
    ItemField conversionFactor; // conversion_factor
    ItemField purchasePrice;    // purchase_price
    ItemField sellingPrice;     // selling_price
    ItemField barcode;          // barcode

    static ItemUnit fromJson(const Json& unit);
};

struct Item {
    bool isObject = false; // a row that is no object reads as one with no members
    Json id;               // as the server gave it; null when absent
    ItemField itemCode;    // item_code
    ItemField code;        // code (an older name of the code)
    ItemField itemName;    // item_name (the editor's name)
    ItemField name;        // name (the counter's name)
    ItemField barcode;
    ItemField hsnCode;     // hsn_code
    ItemField department;
    ItemField category;
    ItemField subcategory;
    ItemField categoryName; // category_name
    ItemField itemType;     // item_type
    ItemField unit;
    ItemField purchasePrice; // purchase_price
    ItemField sellingPrice;  // selling_price
    ItemField salesRate;     // sales_rate
    ItemField rate;
    ItemField taxRate;       // tax_rate
    ItemField taxPercent;    // tax_percent
    ItemField vat;
    ItemField stockQty;      // stock_qty
    ItemField quantity;
    ItemField qtySold;       // qty_sold
    ItemField salesRevenue;  // sales_revenue
    bool imeiTracked = false;   // is_imei_tracked true, or the number 1
    bool expiryTracked = false; // is_expiry_tracked likewise
    // `alternate_units` when it is a list, element by element; empty otherwise.
    std::vector<ItemUnit> alternateUnits;

    static Item fromJson(const Json& row);
    // The first of `fields` present; null when none is.
    static const ItemField* firstOf(std::initializer_list<const ItemField*> fields);
    // item_code, else code (null when neither is present).
    const ItemField* codeField() const { return firstOf({&itemCode, &code}); }
};

using SharedItems = SharedRecords<Item>;

namespace ItemRecords {
// Every row in order; the rows are read, not changed.
RecordList<Item> decodeList(const JsonList& rows);
// The same, each row freed as soon as it is read (a list reply too large to stand twice).
RecordList<Item> decodeList(JsonList&& rows);
inline SharedItems shared(const JsonList& rows) { return makeSharedRecords(decodeList(rows)); }
} // namespace ItemRecords

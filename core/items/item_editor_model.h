#pragma once
// The item editor's values and the request it posts, without widgets.
//
// ItemDraft holds what the editor shows (texts, picks, ticks, pack-unit rows); fromRecord() gives
// the values of a new item or of a listed record. buildItemSaveRequest() turns a draft into the
// body of POST "/api/masters/items" in its fixed key order, or refuses with a message naming the
// field: a number field whose text does not parse, or a pack unit whose factor is not above zero,
// stops the save (only an empty field takes the default).
//
// The stock field starts from the record's `stock_qty`, else `quantity`; "100.0" is only the
// default of a new item. An edit sends the stock only when the user changed it: `stock_qty` with
// the new figure and `stock_loaded` with the figure the editor opened at, so the server refuses the
// save when the item's stock moved in between (a sale made while the editor was open is never
// undone). A figure equal to the loaded one sends neither. An edited record with neither key
// leaves the field empty and the request then carries no `stock_qty`, so the server keeps the
// item's stock.
#include "records/item.h"
#include "json/json.h"

#include <QString>
#include <optional>
#include <vector>

struct AlternateUnitRow {
    QString unitName;
    QString factor;
    QString buyPrice;
    QString sellPrice;
    QString barcode;
};

struct ItemDraft {
    bool isEdit = false;
    Json editId;              // the edited record's id as received; null when none
    QString itemCode;
    QString itemName;
    QString barcode;
    QString hsnCode;
    std::optional<QString> department;
    std::optional<QString> category;
    std::optional<QString> subcategory;
    QString itemType = QStringLiteral("Product");
    QString unit = QStringLiteral("Pcs");
    QString costPrice = QStringLiteral("0.0");
    QString sellingPrice = QStringLiteral("0.0");
    QString taxRate = QStringLiteral("5.0");
    QString stockQty = QStringLiteral("100.0");
    bool stockOmittedWhenEmpty = false; // an edited record without any stock figure
    std::optional<double> loadedStock;  // the edited record's stock as the editor opened it
    bool trackImei = false;
    bool trackExpiry = false;
    std::vector<AlternateUnitRow> units;

    // A new item (editItem null) numbered from `items`, or the values of the listed record.
    static ItemDraft fromRecord(const Item* editItem, const RecordList<Item>& items);
    // The row "Add Alternate Unit" appends.
    static AlternateUnitRow newUnitRow();
};

struct ItemSaveBuild {
    std::optional<Json> body;
    QString error;
};

// The request body, keys in this order: dataid, id (only when editing a record with an id),
// is_edit, item_code, item_name, barcode, hsn_code, department, category, subcategory, item_type,
// unit, purchase_price, selling_price, tax_rate, stock_qty (as above), is_imei_tracked,
// is_expiry_tracked, alternate_units, and last stock_loaded (as above; a key only our own server
// reads, which another server ignores). The item code and name must already be filled in.
ItemSaveBuild buildItemSaveRequest(const QString& dataid, const ItemDraft& draft);

// --- classification pickers ----------------------------------------------------------------

// The integer id of the first record named `name`; none when absent or not an integer.
std::optional<qint64> classificationIdByName(const JsonList& records, const std::optional<QString>& name);
// Records whose `parentKey` is a number equal to `parentId` (a text id matches nothing), in order.
JsonList childrenOf(const JsonList& records, const char* parentKey, const std::optional<qint64>& parentId);

// The body of POST "/api/classifications": dataid, type, name, then department_id (category) or
// category_id (subcategory) when the parent is known.
Json classificationAddRequest(const QString& dataid, const QString& type, const QString& name,
                              const std::optional<qint64>& parentId);

/*
 * Converts an item record into an editable draft of texts and back into the body of a save
 * request, with helpers for the classification pickers. fromRecord() reads a record or numbers a
 * new item through ItemNumbering; buildItemSaveRequest() parses the draft's number texts, stopping
 * at the first that fails, then writes the body in a fixed key order. The draft is a plain value,
 * so both calls can be repeated in any order.
 */
#include "items/item_editor_model.h"

#include "items/item_numbering.h"
#include "locale/app_locale.h"

#include <QCoreApplication>

namespace {
// An absent field, or one whose text form is empty, gives no pick; the body still sends the key,
// as an empty string, through pickJson().
std::optional<QString> pickOf(const ItemText& field)
{
    if (!field.present())
        return std::nullopt;
    const QString text = field.textForm();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Empty text: the default; text that does not parse: none (the caller refuses the save).
std::optional<double> numberOr(const QString& text, double fallback) { return NumberUtil::fieldValue(text, fallback); }

Json pickJson(const std::optional<QString>& pick) { return JsonUtil::str(pick.value_or(QString())); }
} // namespace

ItemDraft ItemDraft::fromRecord(const Item* editItem, const RecordList<Item>& items)
{
    ItemDraft d;
    // A null pointer or a record that is not a JSON object yields a new-item draft: the struct's
    // defaults (stock "100.0", tax "5.0") and the next SKU from the list.
    if (!editItem || !editItem->isObject) {
        d.itemCode = ItemNumbering::nextSequentialSku(items);
        return d;
    }
    const Item& r = *editItem;
    d.isEdit = true;
    // A record without an id still opens as an edit, but its body then carries is_edit true and no
    // id key.
    if (!r.id.is_null())
        d.editId = r.id;
    // A record lacking an item code gets a freshly numbered SKU even in an edit.
    d.itemCode = r.itemCode.present() ? r.itemCode.textForm() : ItemNumbering::nextSequentialSku(items);
    d.itemName = r.itemName.text();
    d.barcode = r.barcode.text();
    d.hsnCode = r.hsnCode.text();
    d.unit = r.unit.text(QStringLiteral("Pcs"));
    d.costPrice = r.purchasePrice.text(QStringLiteral("0.0"));
    d.sellingPrice = r.sellingPrice.text(QStringLiteral("0.0"));
    d.taxRate = r.taxRate.text(QStringLiteral("5.0"));
    // stock_qty wins over quantity; with neither, the text stays empty and the flag tells
    // buildItemSaveRequest() to leave the stock out unless the user types a figure.
    if (r.stockQty.present()) {
        d.stockQty = r.stockQty.textForm();
    } else if (r.quantity.present()) {
        d.stockQty = r.quantity.textForm();
    } else {
        d.stockQty.clear();
        d.stockOmittedWhenEmpty = true;
    }
    if (!d.stockOmittedWhenEmpty)
        d.loadedStock = NumberUtil::parse(d.stockQty);
    d.itemType = r.itemType.text(QStringLiteral("Product"));
    d.trackImei = r.imeiTracked;
    d.trackExpiry = r.expiryTracked;
    d.department = pickOf(r.department);
    d.category = pickOf(r.category);
    d.subcategory = pickOf(r.subcategory);
    for (const ItemUnit& u : r.alternateUnits) {
        AlternateUnitRow row;
        row.unitName = u.unitName.text();
        row.factor = u.conversionFactor.text(QStringLiteral("1.0"));
        row.buyPrice = u.purchasePrice.text(QStringLiteral("0.0"));
        row.sellPrice = u.sellingPrice.text(QStringLiteral("0.0"));
        row.barcode = u.barcode.text();
        d.units.push_back(row);
    }
    return d;
}

AlternateUnitRow ItemDraft::newUnitRow()
{
    return {QStringLiteral("Box"), QStringLiteral("10"), QStringLiteral("0.00"), QStringLiteral("0.00"), QString()};
}

ItemSaveBuild buildItemSaveRequest(const QString& dataid, const ItemDraft& d)
{
    // Each refusal is one whole sentence, so that its translation can order it as it needs.
    auto refuse = [](const char* sentence) {
        return ItemSaveBuild{std::nullopt, QCoreApplication::translate("ItemEditorModel", sentence)};
    };
    // The checks run cost, selling price, tax, stock, and the first failure is the only message
    // returned. An empty text takes the fallback: a tax of "" becomes 5.0, while "abc" refuses the
    // save.
    const auto cost = numberOr(d.costPrice, 0.0);
    if (!cost)
        return refuse(QT_TRANSLATE_NOOP("ItemEditorModel", "Base Cost Price must be a number."));
    const auto price = numberOr(d.sellingPrice, 0.0);
    if (!price)
        return refuse(QT_TRANSLATE_NOOP("ItemEditorModel", "Base Selling Price must be a number."));
    const auto tax = numberOr(d.taxRate, 5.0);
    if (!tax)
        return refuse(QT_TRANSLATE_NOOP("ItemEditorModel", "VAT / Tax Rate (%) must be a number."));
    // Taken from the raw text before parsing: an edited record without a stock figure whose field
    // is still blank sends no stock_qty, whereas a blank field in a new item parses to 0 and sends
    // 0.
    const bool omitStock = d.stockOmittedWhenEmpty && d.stockQty.trimmed().isEmpty();
    const auto stock = numberOr(d.stockQty, 0.0);
    if (!stock)
        return refuse(QT_TRANSLATE_NOOP("ItemEditorModel", "Opening Stock Qty must be a number."));

    Json units = Json::array();
    int position = 0;
    for (const AlternateUnitRow& row : d.units) {
        // The position counts every row, blank ones too, so with rows "" and "Box" the error names
        // Box as unit 2, the row the user sees.
        ++position;
        const QString name = row.unitName.trimmed();
        // A row with a blank name is dropped without checking its other fields.
        if (name.isEmpty())
            continue;
        // "Alternate unit <position> (<name>): …", the position and the name set apart in Arabic.
        auto refuseUnit = [position, &name](const char* sentence) {
            return ItemSaveBuild{std::nullopt, QCoreApplication::translate("ItemEditorModel", sentence)
                                                   .arg(AppLocale::leftToRight(QString::number(position)),
                                                        AppLocale::isolated(name))};
        };
        const auto factor = numberOr(row.factor, 1.0);
        // An empty factor means 1.0; zero or a negative factor refuses the save.
        if (!factor || *factor <= 0.0)
            return refuseUnit(QT_TRANSLATE_NOOP("ItemEditorModel", "Alternate unit %1 (%2): Qty in Base Unit must be a number above 0."));
        const auto buy = numberOr(row.buyPrice, 0.0);
        if (!buy)
            return refuseUnit(QT_TRANSLATE_NOOP("ItemEditorModel", "Alternate unit %1 (%2): Buy Price must be a number."));
        const auto sell = numberOr(row.sellPrice, 0.0);
        if (!sell)
            return refuseUnit(QT_TRANSLATE_NOOP("ItemEditorModel", "Alternate unit %1 (%2): Sell Price must be a number."));
        Json u = Json::object();
        u["unit_name"] = JsonUtil::str(name);
        u["conversion_factor"] = *factor;
        u["purchase_price"] = *buy;
        u["selling_price"] = *sell;
        u["barcode"] = JsonUtil::str(row.barcode.trimmed());
        units.push_back(std::move(u));
    }

    Json body = Json::object();
    body["dataid"] = JsonUtil::str(dataid);
    if (d.isEdit && !d.editId.is_null())
        body["id"] = d.editId;
    body["is_edit"] = d.isEdit;
    body["item_code"] = JsonUtil::str(d.itemCode.trimmed());
    body["item_name"] = JsonUtil::str(d.itemName.trimmed());
    body["barcode"] = JsonUtil::str(d.barcode.trimmed());
    body["hsn_code"] = JsonUtil::str(d.hsnCode.trimmed());
    body["department"] = pickJson(d.department);
    body["category"] = pickJson(d.category);
    body["subcategory"] = pickJson(d.subcategory);
    body["item_type"] = JsonUtil::str(d.itemType);
    body["unit"] = JsonUtil::str(d.unit.trimmed());
    body["purchase_price"] = *cost;
    body["selling_price"] = *price;
    body["tax_rate"] = *tax;
    // Only an edit of a record with a loaded figure can count as changed. Opened at 40, a typed
    // "40.0" parses to 40 and sends neither key; a typed 35 sends stock_qty 35 and stock_loaded
    // 40. An edit without a loaded figure takes the else branch and sends a typed figure without
    // stock_loaded.
    const bool stockChanged = d.isEdit && d.loadedStock && *stock != *d.loadedStock;
    if (d.isEdit && d.loadedStock) {
        if (stockChanged)
            body["stock_qty"] = *stock;
    } else if (!omitStock) {
        body["stock_qty"] = *stock;
    }
    // The tracking flags are sent as the integers 1 and 0, not as JSON booleans.
    body["is_imei_tracked"] = d.trackImei ? 1 : 0;
    body["is_expiry_tracked"] = d.trackExpiry ? 1 : 0;
    body["alternate_units"] = std::move(units);
    // Our own server's guard, last so that a server which does not know it reads the body as usual.
    if (stockChanged)
        body["stock_loaded"] = *d.loadedStock;
    return {std::move(body), QString()};
}

std::optional<qint64> classificationIdByName(const JsonList& records, const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    for (const Json& r : records) {
        // The name must equal the record's text form exactly, without trimming or case folding.
        // The search stops at the first match, so when that record's id is not an integer a later
        // record of the same name is not tried.
        if (!JsonUtil::has(r, "name") || JsonUtil::textForm(r["name"]) != *name)
            continue;
        const Json& id = r["id"];
        if (id.is_number_integer() || id.is_number_unsigned())
            return id.get<qint64>();
        return std::nullopt;
    }
    return std::nullopt;
}

JsonList childrenOf(const JsonList& records, const char* parentKey, const std::optional<qint64>& parentId)
{
    JsonList out;
    if (!parentId)
        return out;
    for (const Json& r : records) {
        if (!JsonUtil::has(r, parentKey) || !r[parentKey].is_number())
            continue;
        // Compared as doubles, so a parent key of 3.0 matches the id 3.
        if (r[parentKey].get<double>() == double(*parentId))
            out.push_back(r);
    }
    return out;
}

Json classificationAddRequest(const QString& dataid, const QString& type, const QString& name,
                              const std::optional<qint64>& parentId)
{
    Json body = Json::object();
    body["dataid"] = JsonUtil::str(dataid);
    body["type"] = JsonUtil::str(type);
    body["name"] = JsonUtil::str(name.trimmed());
    // Only the types "category" and "subcategory" carry a parent key; a department, or any other
    // spelling, ignores parentId.
    if (parentId && type == QLatin1String("category"))
        body["department_id"] = *parentId;
    else if (parentId && type == QLatin1String("subcategory"))
        body["category_id"] = *parentId;
    return body;
}

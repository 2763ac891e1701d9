/*
 * Free helpers that turn the registry's JSON records into filter option lists, the visible subset
 * of items and display texts. Missing or mistyped fields fall back to defaults: a dash, "Pcs",
 * "5%" or zero.
 */
#include "screens/items/items_registry_model.h"

#include <cmath>

namespace ItemsRegistryModel {

namespace {
// The "all" entry comes first, then trimmed, non-empty names in record order without duplicates.
// For example, "Food", " Food " and "" give [all, "Food"].
QStringList options(const QString& all, const JsonList& records)
{
    QStringList out{all};
    for (const Json& r : records) {
        const QString name = JsonUtil::text(r, "name").trimmed();
        if (!name.isEmpty() && !out.contains(name))
            out << name;
    }
    return out;
}

double numberOnly(const Json& record, const char* key)
{
    // Only a JSON number counts: a missing key, a non-object record or a numeric string reads as
    // 0.
    if (!record.is_object() || !record.contains(key) || !record[key].is_number())
        return 0.0;
    return record[key].get<double>();
}

QString wholeUnits(double v)
{
    const double r = std::round(v); // halves away from zero
    // The check turns negative zero into zero, so -0.4 rounds to "0", not "-0". 2.5 gives "3".
    return QString::number(r == 0.0 ? 0.0 : r, 'f', 0);
}
} // namespace

QStringList departmentOptions(const JsonList& departments) { return options(kAllDepartments, departments); }
QStringList categoryOptions(const JsonList& categories) { return options(kAllCategories, categories); }

QString effectiveFilter(const QString& filter, const QStringList& opts)
{
    // A filter absent from the options falls back to the first entry, the "all" option.
    return opts.contains(filter) ? filter : opts.value(0);
}

QString text(const Json& record, const char* key, const QString& fallback)
{
    return JsonUtil::has(record, key) ? JsonUtil::textForm(record[key]) : fallback;
}

QString textOrDash(const Json& record, const char* key)
{
    const QString t = text(record, key);
    return t.isEmpty() ? QStringLiteral("-") : t;
}

JsonList visibleRows(const JsonList& items, const QString& departmentFilter, const QString& categoryFilter,
                     const QString& query)
{
    const QString q = query.toLower();
    JsonList out;
    for (const Json& item : items) {
        const QString department = text(item, "department").trimmed();
        const QString category = text(item, "category").trimmed();
        // Department and category must match the trimmed value exactly. The query then needs a
        // case-insensitive substring hit in one of seven fields; an empty query skips that check.
        if (departmentFilter != kAllDepartments && department != departmentFilter)
            continue;
        if (categoryFilter != kAllCategories && category != categoryFilter)
            continue;
        if (!q.isEmpty()) {
            const QString fields[] = {text(item, "item_name"), text(item, "item_code"), text(item, "barcode"),
                                      text(item, "hsn_code"), department, category, text(item, "subcategory")};
            bool hit = false;
            for (const QString& f : fields)
                hit = hit || f.toLower().contains(q);
            if (!hit)
                continue;
        }
        out.push_back(item);
    }
    return out;
}

QString money(const Json& record, const char* key) { return NumberUtil::fixed2(numberOnly(record, key)); }

QString vatText(const Json& record)
{
    // A record without tax_rate shows "5%".
    return JsonUtil::has(record, "tax_rate") ? JsonUtil::textForm(record["tax_rate"]) + QLatin1Char('%') : QStringLiteral("5%");
}

QString stockText(const Json& record) { return wholeUnits(numberOnly(record, "stock_qty")); }
// More than 5 units counts as high; exactly 5 does not.
bool stockIsHigh(const Json& record) { return numberOnly(record, "stock_qty") > 5.0; }

QString baseBarcodeChip(const Json& record)
{
    const QString barcode = text(record, "barcode");
    return text(record, "unit", QStringLiteral("Pcs")) + QStringLiteral(": ")
        + (barcode.isEmpty() ? QStringLiteral("No Barcode") : barcode);
}

QString unitBarcodesLine(const Json& record)
{
    if (!record.is_object() || !record.contains("alternate_units") || !record["alternate_units"].is_array())
        return QString();
    QStringList parts;
    for (const Json& u : record["alternate_units"])
        parts << text(u, "unit_name") + QStringLiteral(": ") + textOrDash(u, "barcode");
    return parts.join(QStringLiteral(", "));
}

QString quantityCell(const Json& row, const char* key)
{
    const double v = numberOnly(row, key);
    // Zero, negative or missing quantities show "-".
    return v > 0.0 ? wholeUnits(v) : QStringLiteral("-");
}

} // namespace ItemsRegistryModel

#pragma once
// The item registry's rules without widgets: the filter options (from the classification
// records), the rows that pass the filters and the search, and the texts of the table's cells and
// of the item sheet.
#include "utils/json.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace ItemsRegistryModel {

inline const QString kAllDepartments = QStringLiteral("All Departments");
inline const QString kAllCategories = QStringLiteral("All Categories");

// "All …" first, then each record's trimmed name in list order, without empty names and repeats.
QStringList departmentOptions(const JsonList& departments);
QStringList categoryOptions(const JsonList& categories);
// The filter when it is among the options, else the "All" entry (options[0]).
QString effectiveFilter(const QString& filter, const QStringList& options);

// The records that pass the department and category filters (trimmed, exact) and the search
// (lower-cased, not trimmed) over name, code, barcode, HSN, department, category, subcategory.
JsonList visibleRows(const JsonList& items, const QString& departmentFilter, const QString& categoryFilter,
                     const QString& query);

// The text form of a key, `fallback` when absent; "-" for absent or empty in the dash variant.
QString text(const Json& record, const char* key, const QString& fallback = QString());
QString textOrDash(const Json& record, const char* key);
// A JSON number with two decimals; anything else counts as 0.
QString money(const Json& record, const char* key);
// `tax_rate` as received + "%", "5%" when absent.
QString vatText(const Json& record);
// `stock_qty` rounded to whole units; high when the exact value is above 5.
QString stockText(const Json& record);
bool stockIsHigh(const Json& record);
// "<unit>: <barcode>" ("Pcs", "No Barcode" for absent values).
QString baseBarcodeChip(const Json& record);
// "<unit_name>: <barcode>" per pack unit ("-" for an empty barcode), joined by ", "; empty when none.
QString unitBarcodesLine(const Json& record);
// A JSON number rounded to whole units when above 0, else "-".
QString quantityCell(const Json& row, const char* key);

} // namespace ItemsRegistryModel

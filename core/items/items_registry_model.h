#pragma once
// The item registry's rules without widgets: the filter options (from the classification
// records), the rows that pass the filters and the search, and the texts of the table's cells and
// of the item sheet.
#include "json/json.h"
#include "records/item.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace ItemsRegistryModel {

inline const QString kAllDepartments = QStringLiteral("All Departments");
inline const QString kAllCategories = QStringLiteral("All Categories");

// How an option reads on screen: the "All …" entries in the current language, a name as it is.
QString optionLabel(const QString& option);

// "All …" first, then each record's trimmed name in list order, without empty names and repeats.
QStringList departmentOptions(const JsonList& departments);
QStringList categoryOptions(const JsonList& categories);
// The filter when it is among the options, else the "All" entry (options[0]).
QString effectiveFilter(const QString& filter, const QStringList& options);

// The records that pass the department and category filters (trimmed, exact) and the search
// (lower-cased, not trimmed) over name, code, barcode, HSN, department, category, subcategory.
RecordList<Item> visibleRows(const RecordList<Item>& items, const QString& departmentFilter, const QString& categoryFilter,
                             const QString& query);

// The same rule at a shop's size: what the filters and the search compare is read from each record
// once, when the list is set, so a keystroke only compares texts. A search that only adds to the
// last one (the new text holds the old) looks only among the rows the last one kept.
class RowFilter {
public:
    void setItems(SharedItems items);
    const SharedItems& items() const { return m_items; }
    // The positions in the list of the rows visibleRows() keeps, in list order.
    const std::vector<int>& apply(const QString& departmentFilter, const QString& categoryFilter, const QString& query);
    const std::vector<int>& rows() const { return m_rows; }
    // How many records the last apply() compared (for tests: a narrowing search compares fewer).
    int compared() const { return m_compared; }

private:
    struct Keys {
        QString department; // trimmed
        QString category;   // trimmed
        QString searchText; // the searched fields, lower-cased, each after a kSeparator
    };
    static constexpr QChar kSeparator = QChar(0x1F);
    bool passes(int row, const QString& lowerQuery) const;

    SharedItems m_items;
    std::vector<Keys> m_keys;
    std::vector<int> m_rows;
    bool m_applied = false;
    QString m_department, m_category, m_query;
    int m_compared = 0;
};

// The text form of a key, `fallback` when absent; "-" for absent or empty in the dash variant.
QString text(const Json& record, const char* key, const QString& fallback = QString());
QString textOrDash(const ItemText& field);
// A JSON number with two decimals; anything else counts as 0.
QString money(const Json& record, const char* key);
QString money(const ItemNumber& field);
// `tax_rate` as received + "%", "5%" when absent.
QString vatText(const Item& record);
// A service (`item_type` "Service") keeps no stock: it shows no count and no low-stock colour.
bool keepsStock(const Item& record);
// `stock_qty` rounded to whole units ("-" for a service); high when the exact value is above 5.
QString stockText(const Item& record);
bool stockIsHigh(const Item& record);
// "<unit>: <barcode>" ("Pcs", "No Barcode" for absent values; the barcode set left to right in
// Arabic).
QString baseBarcodeChip(const Item& record);
// "<unit_name>: <barcode>" per pack unit ("-" for an empty barcode), joined by ", "; empty when none.
QString unitBarcodesLine(const Item& record);
// The registry table's text columns, in order (the actions column follows them).
enum Column { CodeColumn, NameColumn, DepartmentColumn, CategoryColumn, SubcategoryColumn, HsnColumn, BarcodesColumn,
              CostColumn, PriceColumn, VatColumn, StockColumn, kTextColumns };
using CellTexts = std::array<QString, kTextColumns>;
// The texts of a record's cells; the barcodes cell is the base chip, then the pack units' line
// under it when there are any.
CellTexts cellTexts(const Item& record);
// Per column the longest text (in characters; of the barcodes cell its longest line) of any
// record: what the columns are sized to, without measuring every row.
CellTexts widestCells(const RecordList<Item>& items);

// A JSON number rounded to whole units when above 0, else "-".
QString quantityCell(const Json& row, const char* key);

} // namespace ItemsRegistryModel

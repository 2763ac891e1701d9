/*
 * Computes the registry's filter options, the rows a filter and search keep, and each cell text of
 * the table and the item sheet. visibleRows() filters a list in one pass; RowFilter does the same
 * but reads each record's compared texts once in setItems(), which must come before apply(), and
 * apply() reuses the previous result when a search only narrows. The text helpers turn JSON
 * numbers into fixed or whole-unit texts and wrap barcodes and figures for right-to-left layouts.
 */
#include "items/items_registry_model.h"

#include "locale/app_locale.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace ItemsRegistryModel {

namespace {
QStringList options(const QString& all, const JsonList& records)
{
    // The "All" entry is always first; names are compared after trimming and with case kept, so
    // "Tea" and "tea" are both listed.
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
    // Anything that is not a JSON number, numeric text included, reads as 0.
    if (!record.is_object() || !record.contains(key) || !record[key].is_number())
        return 0.0;
    return record[key].get<double>();
}

QString wholeUnits(double v)
{
    const double r = std::round(v); // halves away from zero
    // std::round(-0.4) is -0.0, which would print as "-0"; comparing with 0.0 also matches -0.0
    // and turns it into "0".
    return QString::number(r == 0.0 ? 0.0 : r, 'f', 0);
}
} // namespace

QString optionLabel(const QString& option)
{
    if (option == kAllDepartments)
        return QCoreApplication::translate("ItemsRegistryModel", "All Departments");
    if (option == kAllCategories)
        return QCoreApplication::translate("ItemsRegistryModel", "All Categories");
    return option;
}

QStringList departmentOptions(const JsonList& departments) { return options(kAllDepartments, departments); }
QStringList categoryOptions(const JsonList& categories) { return options(kAllCategories, categories); }

QString effectiveFilter(const QString& filter, const QStringList& opts)
{
    // A filter whose option vanished after a reload falls back to the "All" entry; an empty option
    // list gives an empty string.
    return opts.contains(filter) ? filter : opts.value(0);
}

QString text(const Json& record, const char* key, const QString& fallback)
{
    return JsonUtil::has(record, key) ? JsonUtil::textForm(record[key]) : fallback;
}

QString textOrDash(const ItemText& field)
{
    const QString t = field.text();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

namespace {
// The searched fields of a record, in the order they are named in the header.
std::array<QString, 7> searchedFields(const Item& item, const QString& department, const QString& category)
{
    return {item.itemName.text(), item.itemCode.text(), item.barcode.text(), item.hsnCode.text(),
            department, category, item.subcategory.text()};
}

bool searchHits(const std::array<QString, 7>& fields, const QString& lowerQuery)
{
    for (const QString& f : fields)
        if (f.toLower().contains(lowerQuery))
            return true;
    return false;
}
} // namespace

RecordList<Item> visibleRows(const RecordList<Item>& items, const QString& departmentFilter, const QString& categoryFilter,
                             const QString& query)
{
    // Lower-cased but not trimmed, so a trailing space must match too.
    const QString q = query.toLower();
    RecordList<Item> out;
    for (const Item& item : items) {
        const QString department = item.department.text().trimmed();
        const QString category = item.category.text().trimmed();
        // Filters compare trimmed texts exactly, case included.
        if (departmentFilter != kAllDepartments && department != departmentFilter)
            continue;
        if (categoryFilter != kAllCategories && category != categoryFilter)
            continue;
        if (!q.isEmpty() && !searchHits(searchedFields(item, department, category), q))
            continue;
        out.push_back(item);
    }
    return out;
}

void RowFilter::setItems(SharedItems items)
{
    m_items = std::move(items);
    // Clearing m_applied makes the next apply() scan every row rather than narrow the rows of the
    // old list.
    m_keys.clear();
    m_rows.clear();
    m_applied = false;
    if (!m_items)
        return;
    m_keys.reserve(m_items->size());
    for (const Item& item : *m_items) {
        Keys k;
        k.department = item.department.text().trimmed();
        k.category = item.category.text().trimmed();
        // Each field is prefixed with the separator, so a query without it can only match inside
        // one field, the same as comparing field by field.
        for (const QString& f : searchedFields(item, k.department, k.category)) {
            k.searchText += kSeparator;
            k.searchText += f.toLower();
        }
        m_keys.push_back(std::move(k));
    }
}

bool RowFilter::passes(int row, const QString& lowerQuery) const
{
    // row indexes m_keys, which setItems() built in list order alongside m_items.
    const Keys& k = m_keys[std::size_t(row)];
    if (m_department != kAllDepartments && k.department != m_department)
        return false;
    if (m_category != kAllCategories && k.category != m_category)
        return false;
    if (lowerQuery.isEmpty())
        return true;
    // A query that holds the separator could match across two fields: it is compared field by field.
    if (lowerQuery.contains(kSeparator))
        return searchHits(searchedFields((*m_items)[std::size_t(row)], k.department, k.category), lowerQuery);
    return k.searchText.contains(lowerQuery);
}

const std::vector<int>& RowFilter::apply(const QString& departmentFilter, const QString& categoryFilter, const QString& query)
{
    const QString lower = query.toLower();
    // Narrowing holds because a field containing the new query also contains the old one it holds,
    // so the kept rows are a subset of the last result; an empty old query is held by any text.
    const bool narrowing = m_applied && departmentFilter == m_department && categoryFilter == m_category
                           && lower.contains(m_query);
    m_department = departmentFilter;
    m_category = categoryFilter;
    m_query = lower;
    m_applied = true;
    m_compared = 0;
    std::vector<int> out;
    // Walking the kept rows in order keeps the list order.
    if (narrowing) {
        for (int row : m_rows) {
            ++m_compared;
            if (passes(row, lower))
                out.push_back(row);
        }
    } else {
        const int count = int(m_keys.size());
        out.reserve(std::size_t(count));
        for (int row = 0; row < count; ++row) {
            ++m_compared;
            if (passes(row, lower))
                out.push_back(row);
        }
    }
    // The returned reference is to m_rows, whose contents change at the next apply() or
    // setItems().
    m_rows = std::move(out);
    return m_rows;
}

QString money(const Json& record, const char* key) { return NumberUtil::fixed2(numberOnly(record, key)); }
QString money(const ItemNumber& field) { return NumberUtil::fixed2(field.numberOnly()); }

QString vatText(const Item& record)
{
    return record.taxRate.present() ? record.taxRate.textForm() + QLatin1Char('%') : QStringLiteral("5%");
}

// A stock below zero keeps its minus sign in front of its figures in a right-to-left table.
bool keepsStock(const Item& record) { return record.itemType.text() != QLatin1String("Service"); }
QString stockText(const Item& record)
{
    if (!keepsStock(record))
        return QStringLiteral("-");
    // Rounded half away from zero: 2.5 shows "3", -0.4 shows "0".
    return AppLocale::leftToRight(wholeUnits(record.stockQty.numberOnly()));
}
// Judged on the exact value: 5.4 shows as "5" yet counts as high.
bool stockIsHigh(const Item& record) { return record.stockQty.numberOnly() > 5.0; }

QString baseBarcodeChip(const Item& record)
{
    const QString barcode = record.barcode.text();
    // The unit is isolated and the barcode set left to right, so in Arabic neither is reordered
    // around the colon.
    return QStringLiteral("%1: %2").arg(AppLocale::isolated(record.unit.text(QStringLiteral("Pcs"))),
             barcode.isEmpty() ? QCoreApplication::translate("ItemsRegistryModel", "No Barcode") : AppLocale::leftToRight(barcode));
}

QString unitBarcodesLine(const Item& record)
{
    if (record.alternateUnits.empty())
        return QString();
    QStringList parts;
    for (const ItemUnit& u : record.alternateUnits)
        parts << AppLocale::isolated(u.unitName.text()) + QStringLiteral(": ") + AppLocale::leftToRight(textOrDash(u.barcode));
    return parts.join(QStringLiteral(", "));
}

CellTexts cellTexts(const Item& record)
{
    const QString units = unitBarcodesLine(record);
    const QString chip = baseBarcodeChip(record);
    return {record.itemCode.text(), record.itemName.text(), textOrDash(record.department),
            textOrDash(record.category), textOrDash(record.subcategory), textOrDash(record.hsnCode),
            units.isEmpty() ? chip : chip + QLatin1Char('\n') + units, money(record.purchasePrice),
            money(record.sellingPrice), vatText(record), stockText(record)};
}

CellTexts widestCells(const RecordList<Item>& items)
{
    CellTexts widest;
    for (const Item& item : items) {
        const CellTexts cells = cellTexts(item);
        for (int c = 0; c < kTextColumns; ++c) {
            QString t = cells[std::size_t(c)];
            // The barcodes cell shows two lines, so only its longer line counts toward the width.
            if (c == BarcodesColumn) {
                const qsizetype cut = t.indexOf(QLatin1Char('\n'));
                if (cut >= 0) {
                    const QString first = t.left(cut), second = t.mid(cut + 1);
                    t = second.size() > first.size() ? second : first;
                }
            }
            if (t.size() > widest[std::size_t(c)].size())
                widest[std::size_t(c)] = t;
        }
    }
    return widest;
}

QString quantityCell(const Json& row, const char* key)
{
    const double v = numberOnly(row, key);
    // Zero and negative figures show "-"; 0.4 shows "0", since the rounding comes only after the
    // check.
    return v > 0.0 ? wholeUnits(v) : QStringLiteral("-");
}

} // namespace ItemsRegistryModel

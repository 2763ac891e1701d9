#include "screens/pos/catalog_model.h"

#include "screens/pos/pos_format.h"

#include <cmath>

const QStringList& CatalogModel::categories()
{
    static const QStringList list = {
        QStringLiteral("All"),           QStringLiteral("Groceries"),     QStringLiteral("Pharmacy & Health"),
        QStringLiteral("Beverages"),     QStringLiteral("Snacks & Dairy"), QStringLiteral("Fresh Produce"),
        QStringLiteral("Personal Care"), QStringLiteral("Household"),
    };
    return list;
}

CatalogModel::Tile CatalogModel::tileOf(const Json& item)
{
    Tile t;
    const QString code = PosFormat::firstText(item, {"item_code", "code"});
    t.badge = code.isEmpty() ? QStringLiteral("SKU") : code;
    t.name = PosFormat::firstText(item, {"name"});
    double stock = 99.0;
    for (const char* key : {"stock_qty", "quantity"}) {
        if (JsonUtil::has(item, key)) {
            stock = JsonUtil::number(item, key, 0.0);
            break;
        }
    }
    t.stock = std::isfinite(stock) ? qint64(std::trunc(stock)) : 0;
    for (const char* key : {"sales_rate", "selling_price", "rate"}) {
        if (JsonUtil::has(item, key)) {
            t.price = JsonUtil::number(item, key, 0.0);
            break;
        }
    }
    t.lowerName = t.name.toLower();
    t.lowerCode = code.toLower();
    t.lowerBarcode = PosFormat::firstText(item, {"barcode"}).toLower();
    t.lowerCategory = PosFormat::firstText(item, {"category_name", "category"}).toLower();
    return t;
}

bool CatalogModel::passes(const Tile& t, const QString& lowerSearch, const QString& lowerCategory)
{
    if (lowerCategory != QLatin1String("all") && t.lowerCategory != lowerCategory)
        return false;
    return t.lowerName.contains(lowerSearch) || t.lowerCode.contains(lowerSearch) || t.lowerBarcode.contains(lowerSearch);
}

CatalogModel::CatalogModel(QObject* parent) : QAbstractListModel(parent) {}

void CatalogModel::setItems(const SharedJsonList& items)
{
    const JsonList* list = items.get();
    if (list == m_seen && (list ? list->size() : 0) == m_seenSize)
        return;
    m_items = items;
    m_seen = list;
    m_seenSize = list ? list->size() : 0;
    m_tiles.clear();
    if (list) {
        m_tiles.reserve(list->size());
        for (const Json& item : *list)
            m_tiles.push_back(tileOf(item));
    }
    refilter();
}

void CatalogModel::setFilter(const QString& category, const QString& searchText)
{
    if (category == m_category && searchText == m_search)
        return;
    m_category = category;
    m_search = searchText;
    refilter();
}

void CatalogModel::refilter()
{
    beginResetModel();
    m_rows.clear();
    const QString search = m_search.toLower();
    const QString category = m_category.toLower();
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        if (passes(m_tiles[i], search, category))
            m_rows.push_back(int(i));
    }
    endResetModel();
}

int CatalogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant CatalogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Tile& t = tileAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return t.name;
    case Qt::ToolTipRole: // the tile cuts a long name short
        return t.name;
    case ItemIndexRole:
        return itemIndexAt(index.row());
    default:
        return {};
    }
}

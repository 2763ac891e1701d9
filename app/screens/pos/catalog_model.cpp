/*
 * Builds the touch catalogue's tiles and filter keys from an items list, and filters them on each
 * keystroke. build() reads the list once into an immutable Data: one tile per item, the category
 * chips, one lower-case key text with per-tile offsets, and a run index. setData swaps that in
 * under a model reset and refilters. setFilter then only refilters: filter() picks candidate tiles
 * by the search's length, and refilter() reuses the previous row buffer and hands changed rows to
 * replaceRows.
 */
#include "screens/pos/catalog_model.h"

#include "pos/pos_format.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringMatcher>

#include <algorithm>
#include <atomic>
#include <cmath>

const QStringList& CatalogModel::categories()
{
    // The chips show them translated in the view's context; the filter compares the English.
    static const QStringList list = {
        QString::fromLatin1(QT_TRANSLATE_NOOP("CatalogView", "All")),
        QString::fromLatin1(QT_TRANSLATE_NOOP("CatalogView", "Groceries")),
        QString::fromLatin1(QT_TRANSLATE_NOOP("CatalogView", "Pharmacy & Health")),
        QString::fromLatin1(QT_TRANSLATE_NOOP("CatalogView", "Beverages")),
        QString::fromLatin1(QT_TRANSLATE_NOOP("CatalogView", "Snacks & Dairy")),
        QString::fromLatin1(QT_TRANSLATE_NOOP("CatalogView", "Fresh Produce")),
        QString::fromLatin1(QT_TRANSLATE_NOOP("CatalogView", "Personal Care")),
        QString::fromLatin1(QT_TRANSLATE_NOOP("CatalogView", "Household")),
    };
    return list;
}

CatalogModel::Tile CatalogModel::tileOf(const Item& item)
{
    Tile t;
    const auto* codeField = item.codeField();
    // A missing code field counts as an empty code, which badges the tile "SKU" and leaves
    // lowerCode empty.
    const QString code = codeField ? codeField->matchText() : QString();
    t.badge = code.isEmpty() ? QStringLiteral("SKU") : code;
    t.name = item.name.matchText();
    // Without stock_qty or quantity a tile shows 99. A non-finite number shows 0, and a finite one
    // is truncated toward zero, so -2.7 shows -2.
    double stock = 99.0;
    if (const auto* f = Item::firstOf({&item.stockQty, &item.quantity}))
        stock = f->number(0.0);
    t.stock = std::isfinite(stock) ? qint64(std::trunc(stock)) : 0;
    if (const auto* f = Item::firstOf({&item.salesRate, &item.sellingPrice, &item.rate}))
        t.price = f->number(0.0);
    t.lowerName = t.name.toLower();
    t.lowerCode = code.toLower();
    t.lowerBarcode = item.barcode.matchText().toLower();
    const auto* category = Item::firstOf({&item.categoryName, &item.category});
    t.category = category ? category->matchText() : QString();
    t.lowerCategory = category ? category->matchText().toLower() : QString();
    t.service = item.itemType.text() == QLatin1String("Service");
    return t;
}

QStringList CatalogModel::categoriesOf(const std::vector<Tile>& tiles)
{
    // Seeding `seen` with "all" keeps an item's "All" category, in any letter case, from adding a
    // second All chip. Names compare in lower case, so "Dairy" then "dairy" keeps only "Dairy".
    QStringList out{QStringLiteral("All")};
    QSet<QString> seen{QStringLiteral("all")};
    for (const Tile& t : tiles) {
        if (t.category.trimmed().isEmpty())
            continue;
        if (!seen.contains(t.lowerCategory)) {
            seen.insert(t.lowerCategory);
            out << t.category;
        }
    }
    return out;
}

bool CatalogModel::passes(const Tile& t, const QString& lowerSearch, const QString& lowerCategory)
{
    // "all" admits every tile, even one without a category; any other category must equal the
    // tile's lower-case one.
    if (lowerCategory != QLatin1String("all") && t.lowerCategory != lowerCategory)
        return false;
    return t.lowerName.contains(lowerSearch) || t.lowerCode.contains(lowerSearch) || t.lowerBarcode.contains(lowerSearch);
}

namespace {
std::atomic<int> g_builtLists{0};
// Ends each of a tile's texts in the model's key text. A search without it matches the key text
// exactly where it matches one of the texts: no match can run across an end.
constexpr QChar kKeyEnd(0xFFFF);
} // namespace

std::shared_ptr<const CatalogModel::Data> CatalogModel::build(const SharedItems& items)
{
    auto data = std::make_shared<Data>();
    data->items = items;
    // The list's address and length are recorded so shows() can tell whether the tiles still match
    // it. A null list gives an empty Data with only the All chip.
    data->seen = items.get();
    data->seenSize = items ? items->size() : 0;
    if (items) {
        g_builtLists.fetch_add(1, std::memory_order_relaxed);
        data->tiles.reserve(items->size());
        for (const Item& item : *items)
            data->tiles.push_back(tileOf(item));
    }
    data->categories = categoriesOf(data->tiles);
    // This is the exact capacity of the key text: each of the three texts plus one end mark. For
    // example, name "milk", code "m1" and no barcode give 4+2+0+3 = 9 characters.
    qsizetype size = 0;
    for (const Tile& t : data->tiles)
        size += t.lowerName.size() + t.lowerCode.size() + t.lowerBarcode.size() + 3;
    data->keys.reserve(size);
    data->keyStart.reserve(data->tiles.size() + 1);
    for (const Tile& t : data->tiles) {
        data->keyStart.push_back(data->keys.size());
        for (const QString* text : {&t.lowerName, &t.lowerCode, &t.lowerBarcode}) {
            data->keys += *text;
            data->keys += kKeyEnd;
        }
    }
    // One offset past the last tile lets tile i's key slice always run from keyStart[i] to
    // keyStart[i+1].
    data->keyStart.push_back(data->keys.size());
    data->runs.reserve(data->tiles.size(), size_t(size));
    for (const Tile& t : data->tiles)
        data->runs.addRecord({&t.lowerName, &t.lowerCode, &t.lowerBarcode});
    data->runs.finish();
    return data;
}

int CatalogModel::builtLists() { return g_builtLists.load(std::memory_order_relaxed); }

// m_data starts as the Data of no list, so the accessors can dereference it before any list
// arrives.
CatalogModel::CatalogModel(QObject* parent) : FilteredRowsModel(parent), m_data(build(nullptr)) {}

bool CatalogModel::shows(const SharedItems& items) const
{
    const RecordList<Item>* list = items.get();
    return list == m_data->seen && (list ? list->size() : 0) == m_data->seenSize;
}

void CatalogModel::setItems(const SharedItems& items)
{
    if (!shows(items))
        setData(build(items));
}

std::shared_ptr<const CatalogModel::Data> CatalogModel::setData(std::shared_ptr<const Data> data)
{
    // A null Data is returned as is, leaving the shown tiles and rows untouched.
    if (!data)
        return data;
    beginResetModel();
    std::swap(m_data, data);
    // The remembered rows and filter belong to the old tiles. Clearing them keeps filter() from
    // narrowing old rows against the new list.
    m_rowsSearch.clear();
    m_rowsCategory.clear();
    m_rows.clear();
    refilter(true);
    endResetModel();
    return data;
}

void CatalogModel::setFilter(const QString& category, const QString& searchText)
{
    // An unchanged filter does no work at all.
    if (category == m_category && searchText == m_search)
        return;
    m_category = category;
    m_search = searchText;
    refilter(false);
}

bool CatalogModel::searchPasses(size_t tile, const QString& search) const
{
    // A search holding the end mark could match across the ends of texts in the key slice, so it
    // is checked text by text instead.
    if (search.contains(kKeyEnd))
        return passes(m_data->tiles[tile], search, QStringLiteral("all"));
    const std::vector<qsizetype>& start = m_data->keyStart;
    const QStringView keys = QStringView(m_data->keys).mid(start[tile], start[tile + 1] - start[tile]);
    return keys.contains(search);
}

void CatalogModel::filter(const QString& search, const QString& category, std::vector<int>& out) const
{
    const std::vector<Tile>& tiles = m_data->tiles;
    out.clear();
    const bool anyCategory = category == QLatin1String("all");
    auto categoryPasses = [&](size_t i) { return anyCategory || tiles[i].lowerCategory == category; };
    // An empty search passes every tile of the category. A search holding the end mark also falls
    // back to a full scan, since the run index and the key text cannot answer it.
    if (search.isEmpty() || search.contains(kKeyEnd)) {
        out.reserve(tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i)
            if (categoryPasses(i) && (search.isEmpty() || searchPasses(i, search)))
                out.push_back(int(i));
        return;
    }
    if (search.size() < TextRunIndex::kRun) {
        // One or two characters: exactly the tiles holding a run that starts with them.
        std::vector<quint32>& holders = m_holders;
        m_data->runs.holders(search, holders);
        out.reserve(holders.size());
        for (const quint32 tile : holders)
            if (categoryPasses(tile))
                out.push_back(int(tile));
        return;
    }
    // Only the tiles holding the search's rarest run of three can hold it. A longer search that
    // holds the one the rows were filtered by can only drop rows: those rows are looked at
    // instead where they are fewer.
    const std::span<const quint32> holders = m_data->runs.candidates(search);
    const QStringMatcher matcher(search);
    const QStringView keys(m_data->keys);
    const std::vector<qsizetype>& start = m_data->keyStart;
    // A search of exactly three characters is its one run: its holders need no second look.
    const bool exact = search.size() == TextRunIndex::kRun;
    const auto holds = [&](size_t tile) {
        return exact || matcher.indexIn(keys.mid(start[tile], start[tile + 1] - start[tile])) >= 0;
    };
    // The search narrows when the category is the same and the new search contains the last
    // non-empty one, e.g. "mi" then "mil". The old rows are rechecked only when they are no more
    // than the run holders, and never for a three-character search, whose holders are already the
    // answer.
    const bool narrows = category == m_rowsCategory && search.contains(m_rowsSearch) && !m_rowsSearch.isEmpty();
    if (narrows && !exact && m_rows.size() <= holders.size()) {
        out.reserve(m_rows.size());
        for (int row : m_rows)
            if (holds(size_t(row)))
                out.push_back(row);
        return;
    }
    out.reserve(holders.size());
    for (const quint32 tile : holders)
        if (categoryPasses(tile) && holds(tile))
            out.push_back(int(tile));
}

void CatalogModel::refilter(bool listChanged)
{
    // Both texts are lowered here, so filter() and the remembered filter compare lower case only.
    const QString search = m_search.toLower();
    const QString category = m_category.toLower();
    // Inside a reset the new rows are just swapped in, with no row signals: the reset already
    // tells the view.
    if (listChanged) { // inside the model's reset
        filter(search, category, m_spareRows);
        std::swap(m_rows, m_spareRows);
        m_rowsSearch = search;
        m_rowsCategory = category;
        return;
    }
    // The rows before last serve as this one's buffer: a keystroke allocates nothing new.
    std::vector<int> rows = std::move(m_spareRows);
    filter(search, category, rows);
    // Identical rows emit nothing, but the filter is still recorded so the next keystroke can
    // narrow from it.
    if (rows == m_rows) {
        m_spareRows = std::move(rows);
        m_rowsSearch = search;
        m_rowsCategory = category;
        return;
    }
    // The filter is recorded before replaceRows so that it describes the new rows. Whatever rows
    // holds afterwards becomes the spare buffer.
    m_rowsSearch = search;
    m_rowsCategory = category;
    replaceRows(m_rows, rows);
    m_spareRows = std::move(rows);
}
int CatalogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant CatalogModel::data(const QModelIndex& index, int role) const
{
    // Rows beyond the filtered count give an empty QVariant.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Tile& t = tileAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return t.name;
    case Qt::ToolTipRole: // the tile cuts a long name short
        return t.name;
    // This is the row's index into the items list, which is also its tile's index, because build()
    // makes one tile per item in list order.
    case ItemIndexRole:
        return itemIndexAt(index.row());
    default:
        return {};
    }
}

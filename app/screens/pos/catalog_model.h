#pragma once
// The touch catalogue's items as a list model: the cached items that pass the category and the
// search text, in list order. What a tile shows and what the filter compares is worked out once
// per list change: the lower-case name, code and barcode of every tile, and which tiles hold which
// runs of three characters, so a keystroke in the search field looks only at the tiles that can
// hold the search. A longer search that
// holds the previous one only filters the previous result, and a changed filter keeps the view's
// state (the rows change under layoutChanged, not a model reset). The tiles and key text of a list
// are one immutable object, which can be built off the UI thread and handed to the model whole.
#include "pos/pos_lookup.h"
#include "records/item.h"
#include "widgets/filtered_rows_model.h"

#include <QAbstractListModel>
#include <QString>
#include <memory>
#include <vector>

class CatalogModel : public FilteredRowsModel {
    Q_OBJECT
public:
    // One tile's content.
    struct Tile {
        QString badge;   // the code, or "SKU" without one
        QString name;
        qint64 stock = 99; // stock_qty, else quantity, else 99; truncated
        double price = 0;  // sales_rate, else selling_price, else rate
        bool service = false; // item_type "Service": no stock to count
        // lower-case texts the filter compares
        QString lowerName, lowerCode, lowerBarcode, lowerCategory;
        QString category; // as the item writes it
    };
    enum Role { ItemIndexRole = Qt::UserRole + 1, TileRole };

    static const QStringList& categories(); // "All", "Groceries", ...
    // The chips a list's items call for: "All", then each category some item has (its name as the
    // first item holding it writes it; the same name in another letter case is one category).
    static QStringList categoriesOf(const std::vector<Tile>& tiles);
    static Tile tileOf(const Item& item);
    // Whether a tile passes: `lowerSearch` (not trimmed) in name, code or barcode; the category
    // "All" or equal without case.
    static bool passes(const Tile& tile, const QString& lowerSearch, const QString& lowerCategory);

    // Every tile of one list and the text the filter searches; never changed once built.
    struct Data {
        SharedItems items;
        const RecordList<Item>* seen = nullptr; // the list and its length when built
        size_t seenSize = 0;
        std::vector<Tile> tiles;
        QStringList categories; // categoriesOf(tiles)
        // Each tile's lower-case name, code and barcode, each followed by an end mark, one tile
        // after the other; tile i's texts start at keyStart[i] (one more entry marks the end).
        QString keys;
        std::vector<qsizetype> keyStart;
        // The runs of three in each tile's texts, for a search of three characters or more.
        TextRunIndex runs;
    };
    // Reads only the list: may run on any thread while nobody changes the list.
    static std::shared_ptr<const Data> build(const SharedItems& items);
    // How many lists' tiles build() has made so far, on any thread.
    static int builtLists();

    explicit CatalogModel(QObject* parent = nullptr);

    // Builds the tiles here when the list differs from the one shown.
    void setItems(const SharedItems& items);
    // Shows tiles built elsewhere (the filter stays); returns the tiles it replaced.
    std::shared_ptr<const Data> setData(std::shared_ptr<const Data> data);
    // Whether the tiles are of this list as it is now.
    bool shows(const SharedItems& items) const;
    // The list the rows' item indexes point into.
    const SharedItems& items() const { return m_data->items; }
    // The tiles shown.
    const std::shared_ptr<const Data>& tiles() const { return m_data; }
    void setFilter(const QString& category, const QString& searchText);
    QString category() const { return m_category; }
    // The category chips of the list shown.
    const QStringList& listCategories() const { return m_data->categories; }

    // Index into the item list of a filtered row.
    int itemIndexAt(int row) const { return m_rows[size_t(row)]; }
    const Tile& tileAt(int row) const { return m_data->tiles[size_t(m_rows[size_t(row)])]; }
    const std::vector<int>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The rows passing the search and the category, into `out`.
    void filter(const QString& search, const QString& category, std::vector<int>& out) const;
    bool searchPasses(size_t tile, const QString& search) const;
    void refilter(bool listChanged);

    std::shared_ptr<const Data> m_data;
    std::vector<int> m_rows;
    std::vector<int> m_spareRows;
    // The tiles holding a short search; kept, as the rows are, so a keystroke allocates nothing.
    mutable std::vector<quint32> m_holders;
    QString m_category = QStringLiteral("All");
    QString m_search;
    // What m_rows was filtered by (lower case).
    QString m_rowsSearch;
    QString m_rowsCategory;
};

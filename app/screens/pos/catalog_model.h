#pragma once
// The touch catalogue's items as a list model: the cached items that pass the category and the
// search text, in list order. What a tile shows and what the filter compares is worked out once
// per list change: the lower-case name, code and barcode of every tile stand in one text, so a
// keystroke in the search field is one pass of a string matcher over it. A longer search that
// holds the previous one only filters the previous result, and a changed filter keeps the view's
// state (the rows change under layoutChanged, not a model reset).
#include "utils/json.h"

#include <QAbstractListModel>
#include <QString>
#include <vector>

class CatalogModel : public QAbstractListModel {
    Q_OBJECT
public:
    // One tile's content.
    struct Tile {
        QString badge;   // the code, or "SKU" without one
        QString name;
        qint64 stock = 99; // stock_qty, else quantity, else 99; truncated
        double price = 0;  // sales_rate, else selling_price, else rate
        // lower-case texts the filter compares
        QString lowerName, lowerCode, lowerBarcode, lowerCategory;
    };
    enum Role { ItemIndexRole = Qt::UserRole + 1, TileRole };

    static const QStringList& categories(); // "All", "Groceries", ...
    static Tile tileOf(const Json& item);
    // Whether a tile passes: `lowerSearch` (not trimmed) in name, code or barcode; the category
    // "All" or equal without case.
    static bool passes(const Tile& tile, const QString& lowerSearch, const QString& lowerCategory);

    explicit CatalogModel(QObject* parent = nullptr);

    void setItems(const SharedJsonList& items);
    void setFilter(const QString& category, const QString& searchText);
    QString category() const { return m_category; }
    QString searchText() const { return m_search; }

    // Index into the item list of a filtered row.
    int itemIndexAt(int row) const { return m_rows[size_t(row)]; }
    const Tile& tileAt(int row) const { return m_tiles[size_t(m_rows[size_t(row)])]; }
    const std::vector<int>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void rebuildKeys();
    std::vector<int> filtered(const QString& search, const QString& category) const;
    bool searchPasses(size_t tile, const QString& search) const;
    void refilter(bool listChanged);

    SharedJsonList m_items;
    const JsonList* m_seen = nullptr;
    size_t m_seenSize = 0;
    std::vector<Tile> m_tiles;
    // Each tile's lower-case name, code and barcode, each followed by kKeyEnd, one tile after the
    // other; tile i's texts start at m_keyStart[i] (one more entry marks the end).
    QString m_keys;
    std::vector<qsizetype> m_keyStart;
    std::vector<int> m_rows;
    QString m_category = QStringLiteral("All");
    QString m_search;
    // What m_rows was filtered by (lower case).
    QString m_rowsSearch;
    QString m_rowsCategory;
};

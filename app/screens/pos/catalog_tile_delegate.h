#pragma once
// Paints one catalogue tile: the code badge, the stock (red at 10 or less) beside it or, where the
// two do not fit side by side, on a line of its own under it, the name on at most two lines, the
// price and a plus mark. No widget per tile.
#include <QStyledItemDelegate>

class CatalogModel;

class CatalogTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CatalogTileDelegate(const CatalogModel* model, QObject* parent = nullptr);
    void setCurrency(const QString& currency) { m_currency = currency; }
    void setTileSize(const QSize& size) { m_size = size; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The least height a tile needs for its badge, a stock line under it, two lines of name and
    // the price row.
    static int minimumTileHeight();
    // Whether the badge and the stock text share the top line of a tile `innerWidth` wide.
    static bool stockBesideBadge(const QString& badge, const QString& stock, qreal innerWidth);

private:
    const CatalogModel* m_model;
    QString m_currency = QStringLiteral("AED");
    QSize m_size{180, 164};
};

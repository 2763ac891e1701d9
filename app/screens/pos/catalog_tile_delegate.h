#pragma once
// Paints one catalogue tile: the code badge, the stock (red at 10 or less), the name on at most
// two lines, the price and a plus mark. No widget per tile.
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

private:
    const CatalogModel* m_model;
    QString m_currency = QStringLiteral("AED");
    QSize m_size{180, 164};
};

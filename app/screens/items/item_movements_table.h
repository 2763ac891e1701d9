#pragma once
// The item sheet's list of stock movements: a model over the rows read once from the reply that
// produces a cell when the view asks for it, and a view of rows of one height whose kind chips
// are painted by a delegate, so ten thousand movements open as fast as ten.
#include "items/item_movements.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

class ItemMovementsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's kind is a sale (the chip's success tone).
    static constexpr int IsSaleRole = Qt::UserRole + 1;

    explicit ItemMovementsModel(QObject* parent = nullptr);
    void setRows(std::shared_ptr<const ItemMovements::Rows> rows, const QString& currency);
    const ItemMovements::Rows& rows() const { return *m_rows; }
    // The kind as the sheet shows it: the server's English name in the current language; a kind
    // it does not name stays as sent.
    static QString kindText(const QString& kind);
    // The amount as shown: with the currency, its digits grouped like every list's amounts.
    QString amountText(Money amount) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const ItemMovements::Rows> m_rows;
    QString m_currency;
};

// Paints a movement's kind as a rounded chip: white text on the sale's success tone or on the
// accent, each deepened where white would not read on it.
class MovementKindDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The chip's font and the width a chip of `text` takes.
    static QFont chipFont(const QFont& base);
    static int chipWidth(const QFont& base, const QString& text);
};

class ItemMovementsView : public QTableView {
    Q_OBJECT
public:
    explicit ItemMovementsView(QWidget* parent = nullptr);
    // Shows the rows and sizes each column to its caption and its longest text (measured once,
    // not row by row); the party column takes what is left.
    void setRows(std::shared_ptr<const ItemMovements::Rows> rows, const QString& currency);

private:
    void fitColumns();
    ItemMovementsModel* m_model = nullptr;
    std::array<QString, ItemMovements::kColumns> m_widest;
};

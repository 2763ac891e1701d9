#pragma once
// The listed transfers: a model over the fetched list that keeps only the positions of the
// transfers that pass the search and the branch filters, and a view that paints each transfer as a
// card (its number, status, branches, date and notes, the count of its lines, and, once expanded
// by a click on the card's head, the table of its lines with their valuation). Nothing is built
// per transfer: a card is painted when it comes into sight, so 5,000 transfers open and filter as
// fast as 5.
#include "stock/stock_transfers_model.h"
#include "json/json.h"

#include <QAbstractListModel>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>

#include <vector>

class TransfersListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TransfersListModel(QObject* parent = nullptr);

    void setTransfers(JsonList transfers);
    // The search (trimmed by the caller) and the branch codes ("All" for any), as
    // StockTransfersModel::visible applies them.
    void applyFilter(const QString& search, const QString& fromFilter, const QString& toFilter);
    void setBaseCurrency(const QString& currency);

    const JsonList& transfers() const { return m_transfers; }
    const Json* transferAt(int row) const;
    QString baseCurrency() const { return m_currency; }

    // Expansion follows the transfer (its number), through fetches and filters.
    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the transfer's number.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void expansionChanged(const QModelIndex& index);

private:
    JsonList m_transfers;
    std::vector<StockTransfersModel::SearchKeys> m_keys; // read once per list
    std::vector<int> m_rows;
    QSet<QString> m_expanded;
    QString m_currency;
};

// Paints one card, and tells where its head is (what a click toggles).
class TransferCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kGap = 10; // between two cards

    explicit TransferCardDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The card's head within an item's rect (mirrored right to left).
    QRect headRect(const QRect& item) const;
    // How many cards were painted (tests: only those in sight are).
    int paintedCards() const { return m_painted; }

    // Call when the fonts change (a locale or theme change).
    void refreshMetrics();

private:
    struct Metrics {
        QFont number, chip, branch, date, note, badge, lineHead, lineCell, lineBold, empty;
        int headHeight = 44;
        int lineHeight = 0;
        int lineHeadHeight = 0;
    };
    int detailsHeight(const Json& transfer) const;

    Metrics m_m;
    mutable int m_painted = 0;
};

class TransferListView : public QListView {
    Q_OBJECT
public:
    explicit TransferListView(QWidget* parent = nullptr);

    TransfersListModel* transfersModel() const { return m_model; }
    TransferCardDelegate* cards() const { return m_delegate; }
    // The head of a shown transfer, in the viewport's coordinates (empty when not laid out).
    QRect headRect(int row) const;
    // The fonts and colours again (a locale or theme change).
    void refreshLook();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TransfersListModel* m_model = nullptr;
    TransferCardDelegate* m_delegate = nullptr;
};

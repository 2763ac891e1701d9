#pragma once
// The registry's table: a model over the shared item list that keeps only the positions of the
// rows that pass the filters (ItemsRegistryModel::RowFilter) and produces a row's cells when the
// view asks for them, and a view with rows of one height whose actions ("Ledger", "Edit") are
// painted by a delegate, not built as widgets, so 20,000 items open and filter as fast as 20.
#include "items/items_registry_model.h"

#include <QAbstractTableModel>
#include "widgets/own_direction_delegate.h"

#include <QStyledItemDelegate>
#include <QTableView>

class QPushButton;

class ItemsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kActionsColumn = ItemsRegistryModel::kTextColumns;
    static constexpr int kColumnCount = kActionsColumn + 1;

    explicit ItemsTableModel(QObject* parent = nullptr);

    // A prepared filter (its list's keys read, see RowFilter::setItems), as the screen builds it
    // off the UI thread; the rows stay those of the last filter applied.
    void setFilter(ItemsRegistryModel::RowFilter filter);
    void applyFilter(const QString& departmentFilter, const QString& categoryFilter, const QString& query);
    void setCurrency(const QString& currency);

    const RecordList<Item>& items() const;
    // The record of a shown row; null outside the rows.
    const Item* itemAt(int row) const;
    // The positions in items() of the shown rows.
    const std::vector<int>& shownRows() const { return m_filter.rows(); }
    // How many times a row's cells were produced (the view asks only for the rows it shows).
    int producedRows() const { return m_produced; }
    const ItemsRegistryModel::RowFilter& filter() const { return m_filter; }

    // The column captions in the current language (the currency code set left to right in Arabic).
    static QStringList captions(const QString& currency);
    // Tells the view the captions changed (the language switched).
    void retranslate();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ItemsRegistryModel::CellTexts& cellsOf(int row) const;

    ItemsRegistryModel::RowFilter m_filter;
    QString m_currency;
    mutable int m_cachedRow = -1;
    mutable ItemsRegistryModel::CellTexts m_cached;
    mutable bool m_cachedHigh = false;
    mutable bool m_cachedKeepsStock = true;
    mutable int m_produced = 0;
};

class ItemsRegistryView;

// Paints the two action buttons of the last column in the look of real ones (the application's
// style sheet, through a hidden button of each variant) and turns a click on one into the view's
// signal.
class ItemActionsDelegate : public OwnDirectionDelegate {
    Q_OBJECT
public:
    enum Action { NoAction = -1, LedgerAction = 0, EditAction = 1 };
    explicit ItemActionsDelegate(ItemsRegistryView* view);

    // Where the buttons stand in a cell (mirrored right to left).
    QRect buttonRect(const QRect& cell, Action action, Qt::LayoutDirection direction) const;
    Action actionAt(const QRect& cell, const QPoint& pos, Qt::LayoutDirection direction) const;
    // The width the actions column needs.
    int columnWidth() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // A button's tool tip says in full what its short word does.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    static QString toolTip(Action action);
    // The buttons' words in the current language (their sizes follow).
    void retranslate();

private:
    QPushButton* button(Action action) const;
    QSize buttonSize(Action action) const;
    ItemsRegistryView* m_view;
    QPushButton* m_ledgerLook = nullptr;
    QPushButton* m_editLook = nullptr;
};

class ItemsRegistryView : public QTableView {
    Q_OBJECT
public:
    explicit ItemsRegistryView(QWidget* parent = nullptr);

    ItemsTableModel* itemsModel() const { return m_model; }
    // Sizes the columns to the widest texts of the list (ItemsRegistryModel::widestCells) and
    // the captions, within the table's width: the name takes what is left; when the width is
    // short the flexible columns elide and the least needed ones are hidden.
    void fitColumns(const ItemsRegistryModel::CellTexts& widest);
    // The captions and the buttons' words in the current language (fitColumns then sizes to them).
    void retranslate();
    // The button of a shown row, in the viewport's coordinates (empty when the row is not laid out).
    QRect actionRect(int row, ItemActionsDelegate::Action action) const;
    // The button under the pointer (row, action), for the hover look.
    int hoveredRow() const { return m_hoverRow; }
    ItemActionsDelegate::Action hoveredAction() const { return m_hoverAction; }

signals:
    void ledgerRequested(int row);
    void editRequested(int row);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void setHover(int row, ItemActionsDelegate::Action action);
    void applyFit();
    QList<int> m_natural;
    ItemsTableModel* m_model = nullptr;
    ItemActionsDelegate* m_actions = nullptr;
    int m_hoverRow = -1;
    ItemActionsDelegate::Action m_hoverAction = ItemActionsDelegate::NoAction;
};

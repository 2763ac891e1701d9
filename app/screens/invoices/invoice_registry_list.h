#pragma once
// The invoices registry's list: a model that holds only the positions of the listed invoices in
// the workspace's voucher list (InvoiceRegistryModel::RowFilter decides them) and produces a row's
// texts when the view asks for them, and a view of rows of one height painted by a delegate
// (customer, status badge, number and date, amount), so 50,000 invoices open and filter as fast
// as 50: nothing is built per invoice.
#include "records/voucher.h"

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QStyledItemDelegate>

#include <cstddef>
#include <functional>
#include <vector>

class InvoiceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        VoucherIndexRole = Qt::UserRole + 1, // the position in the voucher list (qulonglong)
        CustomerRole,                        // the customer, "Walk-In Customer" without one
        StatusRole,                          // the stored status, "Draft" without one
        NumberDateRole,                      // "<number> | <date>"
        AmountRole,                          // the total in its currency, grouped
        SelectedRole,                        // the row shows the selected invoice
    };
    // The record shown for a position of the list (the cached one or its edited copy).
    using RecordSource = std::function<const Voucher*(std::size_t index)>;

    explicit InvoiceListModel(QObject* parent = nullptr);

    void setSource(RecordSource records, const QString& baseCurrency);
    // The listed positions, in order (the view is reset when they differ from the shown ones).
    void setRows(const std::vector<std::size_t>& rows);
    const std::vector<std::size_t>& rows() const { return m_rows; }
    // The invoice with this id is the selected one (null: none is).
    void setSelectedId(const Json& id);
    // The records may read otherwise (an edit, a language or theme change): every row again.
    void refreshRows();
    // The row of a position of the list; -1 when it is not listed.
    int rowOfVoucher(std::size_t index) const;
    // How many times a row's texts were produced (the view asks only for the rows it shows).
    int producedRows() const { return m_produced; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct RowTexts {
        QString customer, status, numberDate, amount;
        bool selected = false;
    };
    const RowTexts& textsOf(int row) const;

    RecordSource m_records;
    QString m_baseCurrency;
    std::vector<std::size_t> m_rows;
    Json m_selectedId;
    mutable int m_cachedRow = -1;
    mutable RowTexts m_cached;
    mutable int m_produced = 0;
};

// Paints one invoice row as the registry lays it out: the customer (cut with an ellipsis) and the
// status badge on the first line, the number and date and the amount on the second, a divider
// under every row but the last, the selected row tinted. Mirrored right to left.
class InvoiceRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit InvoiceRowDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of every row (with its divider).
    static int rowHeight();
    // The amounts' colour: the palette's primary colour where it reads on the list.
    static QColor amountColour();
    // The row's colour under its badge: the surface, tinted when selected.
    static QColor rowColour(bool selected);
    // Where the badge and the texts stand in a row (left to right; mirrored when painted).
    struct Layout {
        QRect customer, badge, numberDate, amount;
    };
    static Layout layoutOf(const QRect& row, const QString& badgeText, const QString& amount);
};

class InvoiceListView : public QListView {
    Q_OBJECT
public:
    explicit InvoiceListView(QWidget* parent = nullptr);

    InvoiceListModel* invoicesModel() const { return m_model; }
    // A listed row's rect in the viewport's coordinates (empty when it is not laid out).
    QRect rowRect(int row) const;

signals:
    // A row was clicked: the position of its invoice in the voucher list.
    void invoiceChosen(std::size_t index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    InvoiceListModel* m_model = nullptr;
};

#pragma once
// The contacts directory's table: a model over the fetched list that keeps the positions of the
// rows passing the search (each row's searched text lower-cased once per list, on the worker that
// reads a fetched list) and
// produces a row's cells only when the view shows it, and a delegate that paints the status badge,
// so 5,000 contacts open and filter without a widget per row.
#include "records/contact.h"

#include <QAbstractTableModel>
#include "widgets/own_direction_delegate.h"

#include <QStyledItemDelegate>
#include <QTableView>
#include <array>
#include <memory>
#include <vector>

class ContactsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { CodeColumn, NameColumn, CompanyColumn, PhoneColumn, VatColumn, LimitColumn, BalanceColumn, StatusColumn,
                  kColumnCount };
    using CellTexts = std::array<QString, kColumnCount>;

    // What a keystroke and the column fit read of a list, made once per list (on a worker thread
    // for a fetched one): each contact's searched text lower-cased, and per column the longest
    // text of any contact in `currency`.
    struct Prepared {
        std::vector<QString> keys;
        CellTexts widest;
        QString currency;
    };
    static std::shared_ptr<const Prepared> prepare(const RecordList<Contact>& contacts, const QString& currency);

    explicit ContactsTableModel(QObject* parent = nullptr);

    // `prepared`, when given, is of this very list (made here otherwise).
    void setContacts(SharedRecords<Contact> list, std::shared_ptr<const Prepared> prepared = nullptr);
    // The rows whose name, company or phone holds the lower-cased (not trimmed) text, in order: the
    // rows of ContactsModel::visibleRows. A text that holds the last one looks only among the rows
    // that one kept; the same text again changes nothing.
    void applySearch(const QString& search);
    // How many contacts the last applySearch() compared (a narrowing search compares fewer).
    int compared() const { return m_compared; }
    void setCurrency(const QString& currency);

    const Contact* contactAt(int row) const;
    const std::vector<int>& shownRows() const { return m_rows; }
    const RecordList<Contact>& contacts() const;

    // The credit limit and the balance with the currency, grouped: "AED 3,439.28".
    static CellTexts cellTexts(const Contact& contact, const QString& currency);
    // A status as its badge shows it: the known ones in the language of the screen.
    static QString statusText(const QString& status);
    // Per column the longest text of any contact (what the columns are sized to).
    CellTexts widestCells() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CellTexts& cellsOf(int row) const;
    bool hits(int position, const QString& lowerQuery) const;
    SharedRecords<Contact> m_contacts;
    std::shared_ptr<const Prepared> m_prepared;
    std::vector<int> m_rows;
    bool m_searched = false;
    QString m_query; // lower-cased
    int m_compared = 0;
    QString m_currency;
    mutable int m_cachedRow = -1;
    mutable CellTexts m_cached;
    mutable int m_produced = 0;
};

// The status column: the text on a rounded badge in the success colour.
class ContactStatusDelegate : public OwnDirectionDelegate {
    Q_OBJECT
public:
    using OwnDirectionDelegate::OwnDirectionDelegate;
    static QFont badgeFont();
    static QSize badgeSize(const QString& text);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ContactsTableView : public QTableView {
    Q_OBJECT
public:
    explicit ContactsTableView(QWidget* parent = nullptr);
    ContactsTableModel* contactsModel() const { return m_model; }
    // Sizes the columns to the captions and the widest texts of the list, within the table's
    // width: the name takes what is left; when it is short the texts and amounts give way, and
    // the TRN and the company go.
    void fitColumns();

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void applyFit();
    ContactsTableModel* m_model = nullptr;
    QList<int> m_natural; // each column's caption or widest text, whichever is wider
    QList<int> m_values;  // its widest text alone
};

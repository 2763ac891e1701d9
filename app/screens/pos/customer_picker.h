#pragma once
// The customer drop-down of both cart views: "Walk-in Customer" and then the counter's customers
// (the customer contacts, ledgers under Sundry Debtors), by name with their code and phone, then a button
// that opens the customer search and one that opens the quick add. Its entries are rebuilt only
// when the ledger list or the language changes, not on every cart change.
//
// The entries of a list are made once, as plain texts (on a worker thread when the terminal is
// handed a new list while on show), and shared by both pickers through a list model: taking a new
// list is a model reset, not thousands of combo-box insertions on the UI thread.
#include "json/json.h"
#include "records/ledger.h"

#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QWidget>

#include <memory>
#include <vector>

class PosCart;
class QComboBox;
class QToolButton;

// The customers' entries of one ledger list, in list order: the text shown and the value stored
// (the customer's name). The walk-in entry that comes first is not among them.
struct CustomerEntries {
    const RecordList<Ledger>* list = nullptr; // the list they were made from, and its size then
    size_t listSize = 0;
    QString language; // the language their texts were made in
    std::vector<QString> texts;
    std::vector<QString> values;
    QHash<QString, int> firstByValue; // the first entry of each value

    // Reads the list; the texts in `language` ("en" or "ar"). Safe on any thread.
    static std::shared_ptr<const CustomerEntries> build(const SharedRecords<Ledger>& ledgers, const QString& language);
    // The same in the current language (on the UI thread).
    static std::shared_ptr<const CustomerEntries> build(const SharedRecords<Ledger>& ledgers);
    bool madeFrom(const RecordList<Ledger>* ledgers) const { return list == ledgers && (ledgers ? ledgers->size() : 0) == listSize; }
};

// "Walk-in Customer" (bold, value PosCart::kWalkIn) and then the entries; the value is the
// UserRole a combo box's itemData() reads.
class CustomerListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CustomerListModel(QObject* parent = nullptr);
    // Shows `entries` (none: the walk-in entry alone) and hands back the ones replaced.
    std::shared_ptr<const CustomerEntries> setEntries(std::shared_ptr<const CustomerEntries> entries);
    const std::shared_ptr<const CustomerEntries>& entries() const { return m_entries; }
    void setWalkInFont(const QFont& font) { m_walkInFont = font; }
    // The first row that stores `value`, as QComboBox::findData finds it; -1 for none.
    int rowOf(const QString& value) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const CustomerEntries> m_entries;
    QFont m_walkInFont;
};

class CustomerPicker : public QWidget {
    Q_OBJECT
public:
    CustomerPicker(PosCart* cart, QWidget* parent = nullptr);
    // Takes the list, making its entries here unless they were made already.
    void setLedgers(const SharedRecords<Ledger>& ledgers);
    // Takes the list with its entries made elsewhere (CustomerEntries::build of that list) and
    // hands back the entries replaced.
    std::shared_ptr<const CustomerEntries> setLedgers(const SharedRecords<Ledger>& ledgers,
                                                      std::shared_ptr<const CustomerEntries> entries);
    // Whether the picker shows the entries of this list as it is now.
    bool shows(const SharedRecords<Ledger>& ledgers) const;
    QComboBox* combo() const { return m_combo; }
    CustomerListModel* model() const { return m_model; }
    QToolButton* searchButton() const { return m_search; }
    QToolButton* addButton() const { return m_add; }
    void refreshColors();
    // The entry text of one customer ledger: name and, in parentheses, "Code: ..." | "Ph: ...",
    // in `language`; in Arabic the name is set apart and the code and phone read left to right.
    static QString entryText(const Ledger& ledger, const QString& language);
    void syncSelection();

signals:
    void searchRequested();
    void quickAddRequested();

private:
    PosCart* m_cart;
    QComboBox* m_combo;
    CustomerListModel* m_model;
    QToolButton* m_search;
    QToolButton* m_add;
    SharedRecords<Ledger> m_ledgers;
    bool m_syncing = false;
};

#pragma once
// The customer drop-down of both cart views: "Walk-in Customer" and then the counter's customers
// (the customer contacts, ledgers under Sundry Debtors), by name with their code and phone, then a button
// that opens the customer search and one that opens the quick add. Its entries are rebuilt only
// when the ledger list changes, not on every cart change.
#include "utils/json.h"

#include <QWidget>

class PosCart;
class QComboBox;
class QToolButton;

class CustomerPicker : public QWidget {
    Q_OBJECT
public:
    CustomerPicker(PosCart* cart, QWidget* parent = nullptr);
    void setLedgers(const SharedJsonList& ledgers);
    QComboBox* combo() const { return m_combo; }
    QToolButton* searchButton() const { return m_search; }
    QToolButton* addButton() const { return m_add; }
    void refreshColors();
    // The entry text of one customer ledger: name and, in parentheses, "Code: ..." | "Ph: ...".
    static QString entryText(const Json& ledger);
    void syncSelection();

signals:
    void searchRequested();
    void quickAddRequested();

private:
    void rebuildEntries();
    PosCart* m_cart;
    QComboBox* m_combo;
    QToolButton* m_search;
    QToolButton* m_add;
    SharedJsonList m_ledgers;
    const JsonList* m_seen = nullptr;
    size_t m_seenSize = size_t(-1);
    bool m_syncing = false;
};

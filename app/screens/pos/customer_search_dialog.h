#pragma once
// "Search & Select Customer": a search field over the counter's customers (name, code or phone),
// the fixed "Walk-in Customer" entry and one row per result with its "Select" button. Choosing
// sets the cart's customer and closes; "+ New Customer" closes and asks for the quick add. The
// first result is highlighted, the arrows in the search field move the highlight and Enter there
// chooses it. The results are painted by a delegate, so thousands of customers stay quick to filter.
#include "screens/pos/pos_overlay.h"
#include "json/json.h"
#include "records/ledger.h"

class PosCart;
class QLineEdit;
class QListView;
class QPushButton;
class CustomerResultsModel;

class CustomerSearchDialog : public PosOverlay {
    Q_OBJECT
public:
    CustomerSearchDialog(QWidget* anchor, PosCart* cart, const RecordList<Ledger>& ledgers);

    QLineEdit* field() const { return m_field; }
    QListView* list() const { return m_list; }
    QPushButton* newCustomerButton() const { return m_newCustomer; }
    QWidget* walkInRow() const { return m_walkIn; }
    const RecordList<Ledger>& results() const;
    // Where a row's "Select" button is drawn, in the list's viewport.
    QRect selectButtonRect(int row) const;
    // "Select" on a result row; the fixed walk-in entry.
    void selectRow(int row);
    void selectWalkIn();

signals:
    void newCustomerRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QString& name);
    QPointer<PosCart> m_cart;
    RecordList<Ledger> m_customers;
    QLineEdit* m_field = nullptr;
    QListView* m_list = nullptr;
    QPushButton* m_newCustomer = nullptr;
    QWidget* m_walkIn = nullptr;
    QWidget* m_emptyText = nullptr;
    CustomerResultsModel* m_model = nullptr;
};

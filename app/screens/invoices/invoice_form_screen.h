#pragma once
// "New Invoice": the full-page form in which a user writes one sales invoice and posts it to
// POST "/api/invoices/create". Line amounts and totals are computed here; the sale is posted as the
// receivable (the customer's own ledger when she is a contact), revenue and VAT journal lines and
// one stock line per row.
// The form reports back only through its two callbacks: onSaved after a successful post and
// onCancel from the close icon and the CANCEL button.
#include "workspace/workspace.h"
#include "vouchers/voucher_amounts.h"
#include "vouchers/voucher_form_model.h"
#include "vouchers/voucher_records.h"
#include "json/json.h"
#include "widgets/voucher_form_screen.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class BusyButton;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QBoxLayout;

// One line of the item table (kept in the form, not sent as such).
struct InvoiceFormRow {
    std::optional<qint64> itemId;
    double qty = 1.0;
    double rate = 0.0;
    double disc = 0.0; // percent of qty x rate
    double tax = 5.0;  // percent
    Money amount;

    // The net x - disc/100 x (x = qty x rate) and its tax, each in whole cents, added.
    static Money amountOf(double qty, double rate, double disc, double tax);
};

// The sums of a posting, from the rows' qty, rate, discount and tax: each row's net and tax in whole
// cents (as its amount shows them), added up.
using InvoiceTotals = VoucherFormTotals;
InvoiceTotals invoiceTotals(const std::vector<InvoiceFormRow>& rows);

// Why the form refuses to post: a negative quantity, a discount above 100 %, a total below zero, or
// an amount too large to hold in cents. `row` is -1 for the shipping, adjustment and total.
// Shipping and adjustment are their typed amounts in cents, none when beyond what cents hold.
struct InvoiceProblem {
    enum class Field { Qty, Rate, Disc, Shipping, Adjustment, Total };
    int row = -1;
    Field field = Field::Total;
    QString message;
};
std::vector<InvoiceProblem> invoiceProblems(const std::vector<InvoiceFormRow>& rows, std::optional<Money> shipping,
                                            std::optional<Money> adjustment);

class InvoiceFormScreen : public VoucherFormScreen {
    Q_OBJECT
public:
    // Keeps the workspace's items, ledgers, branches, base currency and exchange rates (never the
    // workspace itself).
    InvoiceFormScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onSaved,
                      Callback onCancel, QWidget* parent = nullptr);
    ~InvoiceFormScreen() override;

    // New arguments while the form stays on screen; everything typed is kept.
    void setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onSaved,
                      Callback onCancel);

    // --- state (read by tests) -------------------------------------------------------------
    const std::vector<InvoiceFormRow>& itemRows() const { return m_itemRows.all(); }
    QString customerName() const;
    QString invoiceNumber() const;
    // What saving would refuse now.
    std::vector<InvoiceProblem> problems() const;
    // The rows' amounts with shipping and adjustment; none while either is beyond what cents hold.
    std::optional<Money> total() const;

    // --- operations ------------------------------------------------------------------------
    void _addRow();
    void _removeRow(int index);
    void _updateRowCalculations(int index);
    // The item picker's choice for a row.
    void _chooseItem(int index, const Item& item);
    // The picked customer; `ledgerId` is the picked record's id (null: the ledger is found by
    // name). A contact's invoice is owed on her own ledger.
    void _chooseCustomer(const QString& name, const Json& ledgerId = Json());
    void _chooseTerms(const QString& terms);
    // "Open" (SAVE AND SEND) or "Draft" (SAVE AS DRAFT).
    void _handleSave(const QString& status);

    // The body that saving with this status would post now (no validation).
    Json buildRequest(const QString& status) const;

    static const QStringList& terms(); // "Due on Receipt", "Net 15", "Net 30", "Net 60"
    // A new invoice's salesperson: the signed-in user's name (else username), blanks trimmed; empty
    // when the user record names nobody.
    static QString defaultSalesperson(const Json& user);
    // The refusal of an invoice without a customer.
    static QString kSelectCustomerMessage();

    void refreshView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initState();
    void build();
    // Marks the rows without an item (clearing the others); with bringIntoView the first is
    // scrolled to and focused. True when any row lacks an item.
    bool markRowsWithoutItem(bool bringIntoView = false);
    void renderRows() override;
    void renderTotals() override;
    void placeHeaderFields();
    void placeLowerSection();
    void _isLoading(bool value);
    Branch postingBranch() const;
    void applyColours() override;
    // Marks the refused fields with their messages (clearing mended ones); with focusFirst the
    // form scrolls to the first of them.
    std::vector<InvoiceProblem> showProblems(bool focusFirst);
    void recheck();
    // Shipping and adjustment as typed (text that does not parse counts as 0.0): the body carries
    // them so, to the digit; the journal lines and the total carry their cents.
    double typedShipping() const;
    double typedAdjustment() const;
    static QString kSelectItemMessage();

    // State.
    VoucherFormRows<InvoiceFormRow> m_itemRows;

    // Widgets.
    QGridLayout* m_headerGrid = nullptr;
    std::vector<QWidget*> m_headerCells;
    QLineEdit* m_orderNo = nullptr;
    QLineEdit* m_salesperson = nullptr;
    QWidget* m_table = nullptr;
    QPlainTextEdit* m_customerNotes = nullptr;
    QPlainTextEdit* m_termsConditions = nullptr;
    QFrame* m_totalsCard = nullptr;
    QLabel* m_subTotal = nullptr; // the amount before VAT
    QLabel* m_vat = nullptr;
    QLabel* m_baseVat = nullptr;
    QLabel* m_baseVatLabel = nullptr;
    QLabel* m_totalLabel = nullptr;
    QLineEdit* m_shipping = nullptr;
    QLineEdit* m_adjustment = nullptr;
    QLabel* m_shippingError = nullptr;
    QLabel* m_adjustmentError = nullptr;
    QLabel* m_totalError = nullptr;
    QLabel* m_total = nullptr;
    QBoxLayout* m_lowerLayout = nullptr;
    QWidget* m_notesBox = nullptr;
    QBoxLayout* m_actionsLayout = nullptr;
    BusyButton* m_saveSend = nullptr;
    QPushButton* m_saveDraft = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_lastNarrow = -1;
};

#pragma once
// "Purchase Bills": the form in which a user records one purchase bill from a supplier. Each row's
// tax comes from the tax engine for the chosen tax country; the bill, with its journal lines
// (the supplier credited on her own ledger when she is a contact) and one stock line per row, is
// posted to the server's books as a purchase voucher and then kept locally by a bill repository.
// The form reports back through onSaved (after a successful save) and onCancel (the close icon).
#include "workspace/workspace.h"
#include "tax/tax_rate.h"
#include "services/database/abstraction.h"
#include "vouchers/voucher_amounts.h"
#include "vouchers/voucher_form_model.h"
#include "vouchers/voucher_records.h"
#include "json/json.h"
#include "widgets/voucher_form_screen.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// One line of the bill's item table.
struct BillFormRow {
    // The row's identity for the life of the form: a recalculation finds its row by it, so a result
    // never lands on another row after rows were added or removed.
    quint64 key = 0;
    std::optional<qint64> itemId;
    qint64 ledgerId = PostingLedger::RewardPoints; // carried along, never read
    double qty = 1.0;
    double rate = 0.0;  // purchase price per unit
    double tax = 5.0;   // percent
    Money amount;
    // The tax engine's components; absent until the row is first recalculated.
    std::optional<QList<TaxComponent>> taxComponents;
    // The number of the recalculation whose result the row shows (0: none yet). A result of an
    // older request that finishes late does not overwrite a newer one.
    quint64 shownRequest = 0;

    // qty x rate and its tax, each in whole cents, added.
    static Money amountOf(double qty, double rate, double tax);
};

// What a save posts, computed afresh from every row's stored qty, rate and tax (never from the
// amounts on screen, which may wait for a recalculation).
struct BillPosting {
    Money net;             // N = sum of qty x rate, each row in whole cents
    Money vat;             // V = sum of the rows' tax, each in whole cents
    Money discount;
    Money payable;         // the credit to the vendor: the sum of the two debits
    // Payable credit (the supplier's ledger, else 5), purchases (4) debit, VAT input (8) debit;
    // whole cents, balanced.
    std::vector<JournalLine> details;
};
// `payableLedger`: the supplier's own ledger when she is a contact, else vendor payables (5).
BillPosting billPosting(const std::vector<BillFormRow>& rows, Money discount,
                        qint64 payableLedger = PostingLedger::VendorPayable);

class BillFormScreen : public VoucherFormScreen {
    Q_OBJECT
public:
    // Supplies a country's tax breakdown; the tax engine unless a test replaces it.
    using TaxCalculator = std::function<QFuture<TaxBreakdown>(const QString& countryCode)>;

    // Keeps the workspace's items, ledgers, branches, base currency and exchange rates (never the
    // workspace itself).
    BillFormScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onSaved,
                   Callback onCancel, QWidget* parent = nullptr);
    ~BillFormScreen() override;

    // New arguments while the form stays on screen; everything entered is kept.
    void setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onSaved,
                      Callback onCancel);

    // --- state (read by tests) -------------------------------------------------------------
    const std::vector<BillFormRow>& itemRows() const { return m_itemRows.all(); }
    QString supplierName() const { return m_partyName; }
    QString customerId() const;
    QString billNumber() const;
    QString taxCountry() const { return m_taxCountry; }
    const BillRepository* repository() const { return m_repository.get(); }
    // The bill discount; the form has no field for it, so it stays at zero.
    Money discount() const;

    // --- operations ------------------------------------------------------------------------
    void _addRow();
    // Only while more than one row exists.
    void _removeRow(int index);
    // Asks the tax engine for the row's tax; the result goes to that row (found by its key) and is
    // dropped when the row has been removed meanwhile. Finishes when the result was applied or dropped.
    QFuture<void> _updateRowCalculations(int index);
    // The typed texts of a row: a quantity that does not parse is 1.0, a rate 0.0; then the row is
    // recalculated.
    void _editQty(int index, const QString& text);
    void _editRate(int index, const QString& text);
    // The item picker's choice for a row; then the row is recalculated.
    void _chooseItem(int index, const Item& item);
    // The picked supplier; `ledgerId` is the picked record's id (null: the ledger is found by name).
    void _chooseSupplier(const QString& name, const Json& ledgerId = Json());
    void _chooseTerms(const QString& terms);
    // Stores the code under "selectedCountry", then recalculates every row, first to last, each
    // waited for before the next. Finishes when the last row is done.
    QFuture<void> _chooseCountry(const QString& code);
    // One request to the camera scanner; a non-empty result becomes "Customer Mobile / ID".
    void _scanCustomerId();
    // "Final" (Finalize) or "Draft" (Save Draft): posts the bill to "/api/invoices/create" as a
    // purchase voucher; once the server took it, the repository keeps its copy and onSaved follows.
    // A refusal or a failure keeps the form as it is and shows why.
    void _handleSave(const QString& status);

    // The bill that saving with this status would hand to the repository now (no validation).
    BillRecord buildRecord(const QString& status) const;

    static const QStringList& terms();   // "Due on Receipt", "Net 30", "Net 60"
    // Tax countries: value and text ("AE" "UAE", "IN" "India").
    static const QList<QPair<QString, QString>>& countries();
    static constexpr const char* kCountryKey = "selectedCountry";

    static void setTaxCalculatorForTesting(TaxCalculator calculator);

    void refreshView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initState();
    void build();
    void renderRows() override;
    void renderRow(const BillFormRow& row);
    void renderTotals() override;
    void applyColours() override;
    void applyWidth();
    void setSaving(bool saving);
    // The rows whose qty or rate is too large to hold in cents get their inline error (mended rows
    // lose it); with focusFirst the form scrolls to the first of them. True when none is.
    bool showRowProblems(bool focusFirst);
    QFuture<void> recalculateByKey(quint64 key);
    void recalculateChain(std::shared_ptr<std::vector<quint64>> keys, size_t next, std::shared_ptr<QPromise<void>> done);

    // State.
    std::shared_ptr<BillRepository> m_repository;
    QString m_discountText = QStringLiteral("0.0");
    QString m_taxCountry = QStringLiteral("AE");
    std::optional<QString> m_giftVoucherCode;
    VoucherFormRows<BillFormRow> m_itemRows;
    quint64 m_nextRequest = 1;

    // Widgets.
    QVBoxLayout* m_column = nullptr;
    QLineEdit* m_customerId = nullptr;
    QAction* m_scan = nullptr;
    QLineEdit* m_orderNo = nullptr;
    QLineEdit* m_permitNo = nullptr;
    QComboBox* m_country = nullptr;
    QLabel* m_itemsHeading = nullptr;
    QLabel* m_subTotal = nullptr; // the amount before VAT
    QLabel* m_vat = nullptr;
    QLabel* m_discount = nullptr;
    QLabel* m_voucherDiscount = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_saveDraft = nullptr;
    QPushButton* m_finalize = nullptr;
};

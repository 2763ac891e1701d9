#pragma once
// The modal dialog in which money received from a customer (a receipt) or paid to a vendor or for
// an expense (a payment) is entered and posted to POST "/api/vouchers/create" as a two-line journal
// voucher between a party ledger and a cash or bank ledger. The receipts and payments registries
// open it, empty or for a tapped row; after a successful post it closes itself and calls onSaved.
#include "vouchers/voucher_records.h"
#include "json/json.h"
#include "records/ledger.h"
#include "widgets/live_view.h"
#include "widgets/voucher_form_kit.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class BusyButton;
class GlyphBadge;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class RegistryRow;
class SearchableContactDropdown;
struct ContactSelection;

// The accounts a new dialog starts with: the first cash or bank account (else the first ledger).
// The party is never guessed: it starts empty until the user picks one.
struct VoucherAccountPreselection {
    std::optional<qint64> bankLedgerId;
    std::optional<qint64> partyLedgerId;
};

// What a registry row puts into the dialog's fields.
struct VoucherPrefill {
    QString voucherNo;
    QString amount;
    QString reference;
    QString narration;
    QString method;
    // The party of a posted voucher, when its row names one.
    std::optional<qint64> partyLedgerId;
};

class ReceiptPaymentFormDialog : public QDialog, public LiveView {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    // `voucherKind` "Receipt" or "Payment" (any other text behaves as "Payment"); `editRow` the
    // registry row being edited (column key -> text), nullopt for a new voucher.
    ReceiptPaymentFormDialog(const Json& user, const SharedRecords<Ledger>& ledgers, const QString& baseCurrency,
                             const QString& voucherKind, std::optional<Json> editRow, Callback onSaved,
                             QWidget* parent = nullptr);
    ~ReceiptPaymentFormDialog() override;

    // Opens the dialog modally over `parent`'s window and returns at once; the dialog closes and
    // deletes itself (after a successful post, "Cancel" or the close icon).
    static ReceiptPaymentFormDialog* open(QWidget* parent, const Json& user, const SharedRecords<Ledger>& ledgers,
                                          const QString& baseCurrency, const QString& voucherKind,
                                          std::optional<Json> editRow, Callback onSaved);
    // A registry row as the dialog reads it: {column key: text} in the row's order.
    static Json rowJson(const RegistryRow& row);

    // --- state (read by tests) -------------------------------------------------------------
    QString voucherKind() const { return m_voucherKind; }
    bool isEdit() const { return m_editRow.has_value(); }
    QString voucherNumber() const;
    QString amountText() const;
    QString referenceText() const;
    QString narrationText() const;
    QDateTime voucherDate() const { return m_voucherDate; }
    std::optional<qint64> partyLedgerId() const { return m_partyLedgerId; }
    std::optional<qint64> bankLedgerId() const { return m_bankLedgerId; }
    QString selectedMethod() const { return m_selectedMethod; }
    bool isSaving() const { return m_isSaving; }
    QString errorMessage() const { return m_errorMessage; }
    QString titleText() const;
    QString kindShown() const;
    // The width the dialog takes beside a window of this width.
    static int widthFor(int windowWidth);

    // --- operations ------------------------------------------------------------------------
    void _choosePartyLedger(const ContactSelection& contact);
    void _chooseBankLedger(std::optional<qint64> id);
    void _chooseMethod(const QString& method);
    void _setVoucherDate(const QDate& date);
    // The date picker (1 January 2020 to 1 January 2035, starting on the voucher date); a picked
    // date replaces the voucher date. It deletes itself when closed.
    QDialog* _showDatePicker();
    // Validates, posts, and closes after success (then onSaved); shows the error otherwise.
    void _submitVoucher();

    // The body a post would send now (no validation).
    Json buildRequest() const;

    // "Bank Transfer", "Cash", "Cheque", "Credit Card", "Online Payment".
    static const QStringList& paymentMethods();
    static VoucherAccountPreselection preselectAccounts(const RecordList<Ledger>& ledgers);
    static VoucherPrefill prefillFrom(const Json& editRow);
    // The two lines: the debit first (bank for a receipt, party for a payment), amounts in cents.
    static std::vector<JournalLine> voucherLines(bool isReceipt, qint64 partyLedgerId, qint64 bankLedgerId, Money amount);

    void refreshView() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void renderError();
    void renderDate();
    void renderBankChoices();
    void setSaving(bool saving);
    void fitWidth();
    QString partyName() const;
    bool validateFields();

    Json m_user;
    SharedRecords<Ledger> m_ledgers;
    QString m_baseCurrency;
    QString m_voucherKind;
    bool m_isReceipt = false;
    std::optional<Json> m_editRow;
    Callback m_onSaved;

    bool m_isSaving = false;
    QString m_errorMessage;
    QDateTime m_voucherDate;
    std::optional<qint64> m_partyLedgerId;
    std::optional<qint64> m_bankLedgerId;
    QString m_selectedMethod = QStringLiteral("Bank Transfer");

    FormTexts m_texts;
    GlyphBadge* m_badge = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QToolButton* m_close = nullptr;
    QFrame* m_divider = nullptr;
    QLabel* m_errorBox = nullptr;
    QLineEdit* m_vno = nullptr;
    QLabel* m_vnoError = nullptr;
    QPushButton* m_date = nullptr;
    SearchableContactDropdown* m_party = nullptr;
    QComboBox* m_bank = nullptr;
    QLabel* m_bankLabel = nullptr;
    QLineEdit* m_amount = nullptr;
    QLabel* m_amountError = nullptr;
    QComboBox* m_method = nullptr;
    QLineEdit* m_ref = nullptr;
    QPlainTextEdit* m_narration = nullptr;
    QPushButton* m_cancel = nullptr;
    BusyButton* m_submit = nullptr;
};

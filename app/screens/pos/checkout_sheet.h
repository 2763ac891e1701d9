#pragma once
// "POS Checkout & Payment": the bottom sheet that takes the payment and posts the sale. Four
// modes (Cash with quick cash and change, Card, Credit Account, Split / Rewards); the sale is
// checked (cash covering the total, split portions covering it to the cent, a named customer for
// credit) and posted once: its voucher number is the counter session's number for this cart, so a
// retry after a failure or a time-out sends the same number. While the post runs the sheet cannot
// be closed, nothing can post again and nothing of the sale can change: the mode chips, the amount
// fields, the quick-cash buttons and the number pad are locked, so the mode shown is the one posted.
// A post whose outcome is unknown (the connection dropped after sending, the time limit passed,
// or the server refused the number as in use) is never simply sent again: the sale becomes one
// of the session's unresolved sales and the sheet asks the server whether the number is stored
// (SaleChecker). Stored: the sale is done as it was posted (the receipt shows that attempt's
// payment mode) and the cart is cleared. Not stored: the cashier may change anything and post
// again under the same number. No answer: the message says so, the next submit asks first, and
// a sheet closed meanwhile leaves the sale to the till's bar (its lines leave the cart).
#include "pos/sale_request.h"
#include "widgets/modal_sheet.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class CounterSession;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class CheckoutSheet : public QWidget {
    Q_OBJECT
public:
    using Completion = std::function<void(const Json& saleResult)>;

    CheckoutSheet(const SaleInput& sale, CounterSession* session, Completion onComplete, QWidget* parent = nullptr);
    // Opens the sheet over the anchor's window.
    static CheckoutSheet* open(QWidget* anchor, const SaleInput& sale, CounterSession* session, Completion onComplete);

    // --- state (read by tests) -------------------------------------------------------------
    PaymentMode paymentMode() const { return m_mode; }
    bool isProcessing() const { return m_processing; }
    // Busy asking the server whether an unanswered post was stored.
    bool isResolving() const { return m_resolving; }
    QString errorMessage() const { return m_error; }
    QLineEdit* tenderedField() const { return m_tendered; }
    QLineEdit* splitCashField() const { return m_splitCash; }
    QLineEdit* splitCardField() const { return m_splitCard; }
    QLineEdit* pointsField() const { return m_points; }
    ModalSheet* sheet() const { return m_sheet; }
    // The sale as it would be posted now.
    SaleInput currentInput() const;
    Money _changeDue() const;

    // --- operations ------------------------------------------------------------------------
    void setPaymentMode(PaymentMode mode);
    void _addQuickCash(Money amount);
    void _setExactCash();
    void _submitTransaction();
    void close();
    // The on-screen number pad (with a decimal point) over one of the sheet's amount fields.
    void _showTouchNumpadDialog(QLineEdit* controller, const QString& title);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void refresh();
    void setProcessing(bool processing);
    void setError(const QString& error);
    void postSale(const SaleInput& in);
    // Asks whether the sheet's unresolved sale is stored; when it is not, posts the sheet's sale
    // under its number if `postWhenAbsent`.
    void resolvePendingSale(bool postWhenAbsent);
    // The sale is stored: the session's next sale starts afresh, the sheet closes and the
    // completion gets the sale as posted. Runs also when the sheet is already gone.
    static void completeSale(const QPointer<CheckoutSheet>& self, const QPointer<CounterSession>& session,
                             const Completion& complete, const SaleInput& posted, const QString& voucherNo);
    void dropStaleRefusal();

    SaleInput m_sale;
    QPointer<CounterSession> m_session;
    Completion m_onComplete;
    QPointer<ModalSheet> m_sheet;
    PaymentMode m_mode = PaymentMode::Cash;
    bool m_processing = false;
    bool m_resolving = false;
    QString m_error;
    QString m_refusal; // the sheet's own refusal while it is the error shown
    QString m_unresolvedNo; // the sheet's sale, while it is unresolved
    PaymentMode m_refusalMode = PaymentMode::Cash;

    QLabel* m_errorBox = nullptr;
    QList<QPushButton*> m_chips;
    QList<QPushButton*> m_quickCash; // "Exact" and the quick-cash amounts
    QStackedWidget* m_modePane = nullptr;
    QLineEdit* m_tendered = nullptr;
    QLabel* m_change = nullptr;
    QLineEdit* m_splitCash = nullptr;
    QLineEdit* m_splitCard = nullptr;
    QLineEdit* m_points = nullptr;
    QLabel* m_splitPaid = nullptr;
    QLabel* m_splitStatus = nullptr;
    QPushButton* m_submit = nullptr;
};

#pragma once
// The sale receipt shown after a checkout: a white thermal-style receipt (scrolling, 380 x 480)
// with the e-invoice QR code, and two actions, "REPRINT RECEIPT" (the system print dialog, the
// receipt laid out for an 80 mm roll) and "DONE / NEW SALE". It belongs to the main window, not
// to the POS screen, and holds its own copy of everything it shows, so the reload of the lists
// after a sale cannot take it away or change it. A click outside does nothing; every way out
// (the done button, Enter on done, Escape, closing the window) ends in _finishAndClose, which
// calls the close callback exactly once.
#include "pos/receipt_model.h"
#include "widgets/live_view.h"
#include "widgets/paged_output.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QrCodeWidget;

class ReceiptDialog : public QDialog, public LiveView {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    ReceiptDialog(ReceiptModel model, Callback onClose, QWidget* parent = nullptr);
    // Builds the receipt and opens it (window-modal, not waited for) over the anchor's window.
    static ReceiptDialog* open(QWidget* anchor, const ReceiptInput& input, Callback onClose);

    // --- state (read by tests) -------------------------------------------------------------
    const ReceiptModel& model() const { return m_model; }
    // 0: reprint, 1: done.
    int selectedButton() const { return m_selected; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QPushButton* reprintButton() const { return m_reprint; }
    QPushButton* doneButton() const { return m_done; }
    QrCodeWidget* qrCode() const { return m_qr; }
    bool isFinished() const { return m_finished; }
    // An arrow key's scroll is still moving.
    bool isScrolling() const;

    // The counter's entry field: what is typed or scanned while the receipt is up (the next
    // customer's first code, in the same instant as the Enter that closes the receipt) goes there
    // instead of being lost, and so do keys that still reach the receipt once it is closed.
    void setTypeAheadField(QLineEdit* field);

    // Tests put their own print dialog in place (for every receipt dialog).
    static void setPrintDialogRunnerForTesting(PagedOutput::PrintDialogRunner runner);

    // --- operations ------------------------------------------------------------------------
    void setSelectedButton(int index);
    // Prints through the system print dialog; a cancel prints nothing and says nothing. Then
    // the done button is selected again.
    void _printReceipt();
    void _finishAndClose();
    void scrollBy(int delta);

    void done(int result) override;
    void refreshView() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildPaper();
    void fitPaper();

    ReceiptModel m_model;
    Callback m_onClose;
    int m_selected = 1;
    bool m_finished = false;
    bool m_printing = false;
    QScrollArea* m_scroll = nullptr;
    QPropertyAnimation* m_scrollAnimation = nullptr;
    QPushButton* m_reprint = nullptr;
    QPushButton* m_done = nullptr;
    QrCodeWidget* m_qr = nullptr;
    QLabel* m_storeIcon = nullptr;
    QPointer<QLineEdit> m_typeAhead;
};

#pragma once
// The "Open Shift" dialog: cashier name, counter terminal, opening float and notes, filled afresh
// from the terminal's stored defaults each time it opens. Not closed by a click outside it. Its
// confirm button hands the trimmed values to the screen and shows "Opening…" until the screen
// reports that the attempt has ended.
#include "money/money.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class OpenShiftDialog : public QDialog {
    Q_OBJECT
public:
    // cashier, counter, notes (all trimmed) and the float in cents, as Money::fromText reads its
    // text (500.00 when it does not parse).
    using Confirm = std::function<void(const QString&, const QString&, const QString&, Money)>;

    explicit OpenShiftDialog(Confirm onConfirm, QWidget* parent = nullptr);

    bool isOpeningShift() const { return m_isOpeningShift; }
    void setOpeningShift(bool busy);
    void confirm();

private:
    Confirm m_onConfirm;
    QLineEdit* m_cashier = nullptr;
    QLineEdit* m_counter = nullptr;
    QLineEdit* m_float = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_confirm = nullptr;
    bool m_isOpeningShift = false;
};

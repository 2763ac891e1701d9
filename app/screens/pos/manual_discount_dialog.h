#pragma once
// "Touch Manual Discount": a discount percent for the selected line or for the whole order, typed
// on the dialog's own keypad or taken from the presets. A tap on a panel makes it the keypad's
// target; the fields take no typing. Each Apply button applies its one discount (parsed leniently,
// 0 when unparsable, clamped by the cart) and closes the dialog; "Close" applies nothing.
#include "pos/line_editors.h"
#include "screens/pos/pos_overlay.h"

#include <QPointer>

class PosCart;
class QLabel;
class QLineEdit;

class ManualDiscountDialog : public PosOverlay {
    Q_OBJECT
public:
    // Opens on a cart with lines.
    ManualDiscountDialog(QWidget* anchor, PosCart* cart);

    const ManualDiscountState& state() const { return m_state; }
    QLineEdit* lineField() const { return m_lineField; }
    QLineEdit* orderField() const { return m_orderField; }

    void setTarget(ManualDiscountState::Target target);
    // One keypad key or preset as its label shows it ("7", ".", "⌫", "CLR", "15%").
    void pressKey(const QString& label);
    void applyLine();
    void applyOrder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* buildPanel(bool line);
    void refresh();

    QPointer<PosCart> m_cart;
    ManualDiscountState m_state;
    QFrame* m_linePanel = nullptr;
    QFrame* m_orderPanel = nullptr;
    QLabel* m_lineMark = nullptr;
    QLabel* m_orderMark = nullptr;
    QLineEdit* m_lineField = nullptr;
    QLineEdit* m_orderField = nullptr;
};

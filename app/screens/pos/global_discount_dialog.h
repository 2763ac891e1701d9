#pragma once
// "Global Discount": the order discount in percent. APPLY parses the field leniently (unparsable
// text counts as 0) and the cart clamps it to 0..100; CANCEL or a click outside changes nothing.
#include "screens/pos/pos_overlay.h"

class PosCart;
class QLineEdit;

class GlobalDiscountDialog : public PosOverlay {
    Q_OBJECT
public:
    GlobalDiscountDialog(QWidget* anchor, PosCart* cart);
    QLineEdit* field() const { return m_field; }
    void apply();

private:
    QPointer<PosCart> m_cart;
    QLineEdit* m_field;
};

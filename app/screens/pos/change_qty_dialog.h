#pragma once
// "Change QTY": a new quantity for one cart line. "Update QTY" and Return take a finite number
// above 0 (fractions kept, nothing rounded) and close; any other text is ignored silently and the
// dialog stays open. "Cancel" and a click outside change nothing.
#include "screens/pos/pos_overlay.h"

#include <QPointer>

class PosCart;
class QLineEdit;

class ChangeQtyDialog : public PosOverlay {
    Q_OBJECT
public:
    ChangeQtyDialog(QWidget* anchor, PosCart* cart, int lineIndex);
    QLineEdit* field() const { return m_field; }
    int lineIndex() const { return m_lineIndex; }
    // True when the quantity was taken (and the dialog closed).
    bool update();

private:
    QPointer<PosCart> m_cart;
    int m_lineIndex;
    QLineEdit* m_field;
};

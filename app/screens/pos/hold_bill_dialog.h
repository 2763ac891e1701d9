#pragma once
// "Hold Bill": asks for a note that identifies the parked cart (filled in with the customer's
// name). "HOLD BILL" hands the note to the caller; "CANCEL" or a click outside changes nothing.
#include "screens/pos/pos_overlay.h"

#include <functional>

class QLineEdit;
class QPushButton;

class HoldBillDialog : public PosOverlay {
    Q_OBJECT
public:
    HoldBillDialog(QWidget* anchor, const QString& customer, std::function<void(const QString& note)> onHold);
    QLineEdit* field() const { return m_field; }
    QPushButton* holdButton() const { return m_hold; }
    void hold();

private:
    std::function<void(const QString&)> m_onHold;
    QLineEdit* m_field;
    QPushButton* m_hold;
};

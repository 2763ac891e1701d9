#pragma once
// "Clear Cart?": asked before the lines of a cart are thrown away (Escape on an empty entry
// field, the CLEAR button). It names what would go (lines and total); Enter or "CLEAR CART"
// clears, Escape, "KEEP CART" or a click outside keeps the cart as it is. So a second Escape
// pressed in a hurry keeps the sale.
#include "screens/pos/pos_overlay.h"

#include <functional>

class QLabel;
class QPushButton;

class ClearCartDialog : public PosOverlay {
    Q_OBJECT
public:
    ClearCartDialog(QWidget* anchor, int lines, const QString& totalText, std::function<void()> onClear);
    QLabel* text() const { return m_text; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* keepButton() const { return m_keep; }
    void confirm();

    // "Remove all 3 lines (AED 334.43) from the cart?"
    static QString question(int lines, const QString& totalText);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onClear;
    QLabel* m_text;
    QPushButton* m_clear;
    QPushButton* m_keep;
};

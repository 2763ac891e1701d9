#pragma once
// The counter's key table as a pure decision: which action a key-down stands for and whether the
// key stops there (it then types nothing and never reaches the shell's shortcuts). Function keys
// and Escape count whatever modifiers are held; H, D, R and C need Ctrl. In Keyboard mode with
// lines in the cart the arrows move the selection, and "+", "=", "-" and Delete act on the
// selected line - but only while the entry field is empty, so codes such as "SKU-0001" and the
// grammar's "5+" can be typed and scanned. Escape empties a field with text and otherwise asks to
// clear a cart with lines; it never throws a cart away by itself.
#include <Qt>

enum class PosKeyAction {
    None,
    Refocus,
    Hold,
    Discount,
    Recall,
    Checkout,
    CustomerSearch,
    ClearField, // empties the entry field only
    ClearCart,  // asks first while the cart has lines
    SelectNext,
    SelectPrevious,
    QtyPlus,
    QtyMinus,
    RemoveLine,
};

struct PosKeyDecision {
    PosKeyAction action = PosKeyAction::None;
    bool handled = false;
    bool operator==(const PosKeyDecision&) const = default;
};

struct PosKeyState {
    bool keyboardMode = false;
    int lineCount = 0;
    int selectedRow = 0;
    bool fieldEmpty = true;
};

class PosKeyMap {
public:
    static PosKeyDecision decide(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, const PosKeyState& state);
};

/*
 * Maps one key-down and a snapshot of the counter's state to an action and a stop flag; it changes
 * nothing, and the caller carries out the action. The checks run in a fixed order: auto-repeat,
 * then function keys and Escape, then Ctrl letters, then the line keys, which apply only in
 * Keyboard mode with lines in the cart.
 */
#include "pos/pos_key_map.h"

PosKeyDecision PosKeyMap::decide(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, const PosKeyState& s)
{
    // Only the first press of a held key acts; its repeats are left unhandled and pass on.
    if (autoRepeat)
        return {};
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool lines = s.lineCount > 0;
    auto handled = [](PosKeyAction a) { return PosKeyDecision{a, true}; };
    switch (key) {
    case Qt::Key_F5:
        return handled(PosKeyAction::Refocus);
    case Qt::Key_F6:
        return handled(PosKeyAction::Hold);
    case Qt::Key_F7:
        // With an empty cart, F7 is still consumed but does nothing; F9 and Ctrl+D behave the same
        // way.
        return handled(lines ? PosKeyAction::Discount : PosKeyAction::None);
    case Qt::Key_F8:
        return handled(PosKeyAction::Recall);
    case Qt::Key_F9:
        return handled(lines ? PosKeyAction::Checkout : PosKeyAction::None);
    case Qt::Key_F10:
        return handled(PosKeyAction::CustomerSearch);
    case Qt::Key_Escape:
        // Text in the field goes first; with an empty field Escape asks to clear the cart.
        if (!s.fieldEmpty)
            return handled(PosKeyAction::ClearField);
        return handled(PosKeyAction::ClearCart);
    default:
        break;
    }
    if (ctrl) {
        switch (key) {
        case Qt::Key_H:
            return handled(PosKeyAction::Hold);
        case Qt::Key_D:
            return handled(lines ? PosKeyAction::Discount : PosKeyAction::None);
        case Qt::Key_R:
            return handled(PosKeyAction::Recall);
        case Qt::Key_C:
            return handled(PosKeyAction::CustomerSearch);
        default:
            break;
        }
    }
    // Outside Keyboard mode, or with no lines, the arrows and edit keys pass on unhandled.
    if (!s.keyboardMode || !lines)
        return {};
    const bool inRange = s.selectedRow >= 0 && s.selectedRow < s.lineCount;
    switch (key) {
    case Qt::Key_Down:
        return handled(PosKeyAction::SelectNext);
    case Qt::Key_Up:
        return handled(PosKeyAction::SelectPrevious);
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // With text in the field, "+" and "=" are typed rather than acted on, so an entry such as
        // "5+" reaches the field.
        if (!s.fieldEmpty)
            return {};
        // A selection past the last line consumes the key with no action.
        return handled(inRange ? PosKeyAction::QtyPlus : PosKeyAction::None);
    case Qt::Key_Minus:
        if (!s.fieldEmpty)
            return {};
        return handled(inRange ? PosKeyAction::QtyMinus : PosKeyAction::None);
    case Qt::Key_Delete:
        if (!s.fieldEmpty)
            return {};
        return handled(inRange ? PosKeyAction::RemoveLine : PosKeyAction::None);
    default:
        return {};
    }
}

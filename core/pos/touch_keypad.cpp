/*
 * Applies the edit rules of the on-screen number pad and letter keyboard. Each key call changes
 * only `text` and the selection or shift flag, and the layout calls read the flags to build the
 * key rows. Callers open a state with the field's current text, send taps to it, and read `text`
 * back.
 */
#include "pos/touch_keypad.h"

TouchNumpadState TouchNumpadState::opening(const QString& text, bool allowDecimal)
{
    TouchNumpadState s;
    s.text = text;
    // Only a non-empty text starts selected, so the first key on an empty field appends.
    s.selectAll = !text.isEmpty();
    s.allowDecimal = allowDecimal;
    return s;
}

void TouchNumpadState::addChar(const QString& key)
{
    const bool point = key == QLatin1String(".");
    if (selectAll) {
        selectAll = false;
        // For example, with "12.5" selected, "7" gives "7" and "." gives "0."; the replacement
        // skips the second-point check.
        text = point ? QStringLiteral("0.") : key;
        return;
    }
    // Unselected, "5." plus "." stays "5."; allowDecimal limits only which keys the rows offer,
    // not what addChar accepts.
    if (point && text.contains(QLatin1Char('.')))
        return;
    text += key;
}

void TouchNumpadState::backspace()
{
    // Backspace and clear drop the selection, so the next key appends.
    selectAll = false;
    if (!text.isEmpty())
        text.chop(1);
}

void TouchNumpadState::clear()
{
    selectAll = false;
    text.clear();
}

QString TouchNumpadState::displayText() const { return text.isEmpty() ? QStringLiteral("0") : text; }

QVector<QStringList> TouchNumpadState::rows() const
{
    return {
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
        {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
        {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")},
        {allowDecimal ? QStringLiteral(".") : QStringLiteral("00"), QStringLiteral("0"), QStringLiteral(u"\u232B")},
    };
}

TouchKeyboardState TouchKeyboardState::opening(const QString& text)
{
    TouchKeyboardState s;
    s.text = text;
    return s;
}

void TouchKeyboardState::typeChar(const QString& key)
{
    // The case follows the shift, so "Q" with the shift off types "q"; a multi-character key keeps
    // the shift on.
    text += shiftOn ? key.toUpper() : key.toLower();
    if (shiftOn && key.size() == 1)
        shiftOn = false;
}

void TouchKeyboardState::backspace()
{
    if (!text.isEmpty())
        text.chop(1);
}

void TouchKeyboardState::clear() { text.clear(); }

QString TouchKeyboardState::keyLabel(const QString& key) const { return shiftOn ? key.toUpper() : key; }

QVector<QStringList> TouchKeyboardState::characterRows() const
{
    if (symbolsMode) {
        return {
            QStringLiteral("1 2 3 4 5 6 7 8 9 0").split(QLatin1Char(' ')),
            QStringLiteral("@ # $ % & * - + ( )").split(QLatin1Char(' ')),
            QStringLiteral("! \" ' : ; / ?").split(QLatin1Char(' ')),
        };
    }
    return {
        QStringLiteral("q w e r t y u i o p").split(QLatin1Char(' ')),
        QStringLiteral("a s d f g h j k l").split(QLatin1Char(' ')),
        QStringLiteral("z x c v b n m").split(QLatin1Char(' ')),
    };
}

#pragma once
// The text rules of the counter's on-screen number pad and letter keyboard. Both edit a text at
// its end only (whatever the caret), never limit its length or value, and leave parsing to the
// field's owner: "05", "00", "." and "5." are all texts they can make.
#include <QString>
#include <QStringList>
#include <QVector>

// The number pad. While `selectAll` is on (it starts on for a non-empty text, and a tap on the
// display turns it on again) the next key replaces the whole text.
struct TouchNumpadState {
    QString text;
    bool selectAll = false;
    bool allowDecimal = true;

    static TouchNumpadState opening(const QString& text, bool allowDecimal);
    // A digit, "." or "00": replaces the text while selectAll is on ("." then gives "0."), else
    // appends it; a second "." is ignored.
    void addChar(const QString& key);
    void backspace();
    void clear();
    void tapDisplay() { selectAll = true; }
    // What the display shows: the text, or "0" while it is empty.
    QString displayText() const;
    // The keys row by row (phone layout, 1 at the top left); the bottom left key is "." with
    // decimals, else "00".
    QVector<QStringList> rows() const;
};

// The letter keyboard. The shift starts on and is spent by the first typed character of any kind;
// the shift key toggles it; "123" / "ABC" switch between letters and digits with symbols.
struct TouchKeyboardState {
    QString text;
    bool shiftOn = true;
    bool symbolsMode = false;

    static TouchKeyboardState opening(const QString& text);
    // One character key, "." or "@" (the space bar types " "): upper-cased while the shift is on,
    // else lower-cased, appended; a one-character key spends the shift.
    void typeChar(const QString& key);
    void backspace();
    void clear();
    void toggleShift() { shiftOn = !shiftOn; }
    void toggleSymbols() { symbolsMode = !symbolsMode; }
    // The face of a character key: letters in upper case while the shift is on.
    QString keyLabel(const QString& key) const;

    // The character keys of the three rows of the current layout (without shift and "⌫").
    QVector<QStringList> characterRows() const;
};

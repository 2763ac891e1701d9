#pragma once
// The on-screen letter keyboard over a caller's field: it first asks the platform for its own
// on-screen keyboard (ignoring whether there is one), then edits the field's text in place and
// calls `onChanged` after every typed key, "⌫" and "CLEAR"; the shift and "123" / "ABC" keys only
// change the keyboard. "CONFIRM", the close button, Escape and a click outside close it.
#include "screens/pos/pos_overlay.h"
#include "pos/touch_keypad.h"

#include <QPointer>
#include <functional>

class QLabel;
#include <QLineEdit>
class QPushButton;
class QToolButton;

class TouchKeyboardModal : public PosOverlay {
    Q_OBJECT
public:
    TouchKeyboardModal(QWidget* context, QLineEdit* controller, std::function<void()> onChanged, const QString& title);

    const TouchKeyboardState& state() const { return m_state; }
    // The key showing this face in the current layout (a letter as shown, "⇧ SHIFT", "SPACEBAR", ...).
    QPushButton* keyButton(const QString& face) const;

    void typeChar(const QString& key);
    void backspace();
    void clear();
    void toggleShift();
    void toggleSymbols();

private:
    void changed();
    void buildRows();
    void refreshDisplay();
    void refreshFaces();
    QPushButton* buildKey(const QString& label, const QString& objectName, const QColor& bg, int flex, QLayout* row,
                          std::function<void()> onTap);

    QPointer<QLineEdit> m_field;
    std::function<void()> m_onChanged;
    TouchKeyboardState m_state;
    QLabel* m_display = nullptr;
    QToolButton* m_displayClear = nullptr;
    QWidget* m_rows = nullptr;
    QList<QPushButton*> m_keys;
    QList<QPair<QPushButton*, QString>> m_letterKeys;
    QPushButton* m_shift = nullptr;
};

// Opens the keyboard over `context`'s window on `controller` and returns at once.
TouchKeyboardModal* showTouchKeyboardModal(QWidget* context, QLineEdit* controller, std::function<void()> onChanged,
                                           const QString& title);

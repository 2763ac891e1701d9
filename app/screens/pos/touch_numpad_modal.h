#pragma once
// The on-screen number pad over a caller's field: it edits the field's text in place (at its end)
// and calls `onChanged` after every key, also when a key changed nothing; "DONE", the close button,
// Escape and a click outside close it without calling it, and the text keeps what was typed.
#include "screens/pos/pos_overlay.h"
#include "pos/touch_keypad.h"

#include <QPointer>
#include <functional>

class QLabel;
#include <QLineEdit>
class QPushButton;
class QVariantAnimation;

class TouchNumpadModal : public PosOverlay {
    Q_OBJECT
public:
    TouchNumpadModal(QWidget* context, QLineEdit* controller, bool allowDecimal, std::function<void()> onChanged,
                     const QString& title);

    const TouchNumpadState& state() const { return m_state; }
    QLineEdit* controller() const { return m_field; }
    // The key with this label ("0".."9", ".", "00", "⌫").
    QPushButton* keyButton(const QString& label) const;

    void addChar(const QString& key);
    void backspace();
    void clear();
    void tapDisplay();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();
    void refresh();
    void paintDisplay(qreal selectAll);

    QPointer<QLineEdit> m_field;
    std::function<void()> m_onChanged;
    TouchNumpadState m_state;
    QFrame* m_display = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_text = nullptr;
    QList<QPushButton*> m_keys;
    QVariantAnimation* m_animation = nullptr; // the display's change between plain and select-all
};

// Opens the number pad over `context`'s window on `controller` and returns at once; `allowDecimal`
// shows "." in the bottom left corner, otherwise "00".
TouchNumpadModal* showTouchNumpadModal(QWidget* context, QLineEdit* controller, bool allowDecimal,
                                       std::function<void()> onChanged, const QString& title);

// Puts a dial-pad button with this tooltip at the end of the field; a click runs `open`.
void attachTouchNumpad(QLineEdit* field, const QString& toolTip, std::function<void()> open);

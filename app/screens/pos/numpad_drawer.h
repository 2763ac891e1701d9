#pragma once
// "Touch Numpad Keypad": a bottom sheet with a calculator keypad that types into the counter's
// entry field (it has no text of its own and shows the field's text), for a cashier without a
// physical keyboard. Operators ("5+", "1-", "5*SKU") mean something only to the entry grammar when
// the entry is submitted. Each key gives the entry field the focus back, so a scanner keeps typing
// there. "SET QTY", "DISCOUNT %" and "ADD ITEM" close the drawer; "ADD ITEM" closes it before it
// submits, so a checkout that the submission opens stays open. The drawer edits the field itself
// (clear, backspace) and asks for the rest through its signals, which the screen connects.
#include <QPointer>
#include <QWidget>

class ModalSheet;
class QLabel;
class QLineEdit;
class QToolButton;

class NumpadDrawer : public QWidget {
    Q_OBJECT
public:
    explicit NumpadDrawer(QLineEdit* entryField, QWidget* parent = nullptr);
    // Opens the drawer over the window of `screen`, typing into `entry`; the sheet deletes itself
    // when closed, and closes when the screen goes.
    static NumpadDrawer* open(QWidget* screen, QLineEdit* entry);

    QLabel* display() const { return m_display; }
    QToolButton* backspaceButton() const { return m_backspace; }
    ModalSheet* sheet() const { return m_sheet; }

    // A keypad key as labelled ("0".."9", ".", "+", "-", "*", "CLR").
    void pressKey(const QString& label);
    void backspace();
    void setQty();
    void discount();
    void addItem();
    void closeDrawer();

signals:
    // A digit or an operator key ("CLR" clears the field here).
    void digitPressed(const QString& label);
    // After each key: the entry field takes the focus back.
    void refocusRequested();
    // "SET QTY", before the drawer closes.
    void setQtyRequested();
    // "DISCOUNT %", once the drawer is closing.
    void discountRequested();
    // "ADD ITEM" with the field's text, once the drawer is closing.
    void addItemRequested(const QString& text);

private:
    void refresh();
    QLineEdit* entry() const { return m_entry; }

    QPointer<QLineEdit> m_entry;
    QPointer<ModalSheet> m_sheet;
    QLabel* m_display = nullptr;
    QToolButton* m_backspace = nullptr;
};

#pragma once
// "Touch Numpad Keypad": a bottom sheet with a calculator keypad that types into the counter's
// entry field (it has no text of its own and shows the field's text), for a cashier without a
// physical keyboard. Operators ("5+", "1-", "5*SKU") mean something only to the entry grammar when
// the entry is submitted. Each key gives the entry field the focus back, so a scanner keeps typing
// there. "SET QTY", "DISCOUNT %" and "ADD ITEM" close the drawer; "ADD ITEM" closes it before it
// submits, so a checkout that the submission opens stays open.
#include <QPointer>
#include <QWidget>

class ModalSheet;
class PosScreen;
class QLabel;
class QLineEdit;
class QToolButton;

class NumpadDrawer : public QWidget {
    Q_OBJECT
public:
    explicit NumpadDrawer(PosScreen* screen, QWidget* parent = nullptr);
    // Opens the drawer over the screen's window; the sheet deletes itself when closed.
    static ModalSheet* open(PosScreen* screen);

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

private:
    void refresh();
    QLineEdit* entry() const;

    QPointer<PosScreen> m_screen;
    QPointer<ModalSheet> m_sheet;
    QLabel* m_display = nullptr;
    QToolButton* m_backspace = nullptr;
};

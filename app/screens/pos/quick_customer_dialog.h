#pragma once
// "Quick Add Customer": name (required), phone, e-mail and VAT number. "Save Customer" saves the
// customer as a contact through POST "/api/contacts/save"; once the server has it, the customer
// (with the server's id) joins a new ledger list, a copy of the one handed in, which customerAdded
// hands on; the list handed in is never changed, as others hold it. The customer becomes the
// cart's customer and the dialog closes. A refused save shows the server's error and keeps the dialog and what was typed.
// While the save is under way the dialog cannot be dismissed and cannot save twice.
#include "screens/pos/pos_overlay.h"
#include "json/json.h"
#include "records/ledger.h"

#include <functional>

class PosCart;
class QLineEdit;
class QPushButton;
class QToolButton;

class QuickCustomerDialog : public PosOverlay {
    Q_OBJECT
public:
    // Opens a touch keypad on a field: the field, the keypad's title, and whether it is the number
    // pad (true) or the letter keyboard.
    using KeypadOpener = std::function<void(QLineEdit* field, const QString& title, bool numpad)>;

    QuickCustomerDialog(QWidget* anchor, PosCart* cart, const SharedRecords<Ledger>& ledgers, const QString& dataid);

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* phoneField() const { return m_phone; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    bool isSaving() const { return m_saving; }
    // The end buttons of the fields show only once an opener is set.
    void setKeypadOpener(KeypadOpener opener);
    void save();
    // The ledger list this dialog knows: the one handed in, or the new one once a customer is saved.
    const SharedRecords<Ledger>& ledgers() const { return m_ledgers; }
    // A new list: `ledgers` (none: empty) with `record` at its end; `ledgers` stays as it is.
    static SharedRecords<Ledger> withAppended(const SharedRecords<Ledger>& ledgers, const Json& record);

signals:
    // The customer was saved and selected; `ledgers` is the new list that holds it.
    void customerAdded(const QString& name, const SharedRecords<Ledger>& ledgers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setSaving(bool saving);
    QPointer<PosCart> m_cart;
    SharedRecords<Ledger> m_ledgers;
    QString m_dataid;
    QLineEdit* m_name;
    QLineEdit* m_phone;
    QLineEdit* m_email;
    QLineEdit* m_vat;
    QPushButton* m_save;
    QPushButton* m_cancel;
    QList<QToolButton*> m_keypadButtons;
    KeypadOpener m_opener;
    bool m_saving = false;
};

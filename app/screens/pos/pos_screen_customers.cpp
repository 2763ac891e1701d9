// The counter screen's customer operations: the search dialog (F10, Ctrl+C, the picker's search
// button) and the quick add, which saves the customer on the server before it is selected.
#include "screens/pos/customer_picker.h"
#include "screens/pos/customer_search_dialog.h"
#include "screens/pos/keyboard_cart_table.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/quick_customer_dialog.h"
#include "screens/pos/touch_cart_panel.h"

#include <QLineEdit>

void PosScreen::wireCustomers(CustomerPicker* picker)
{
    connect(picker, &CustomerPicker::searchRequested, this, &PosScreen::_showCustomerSearchDialog);
    connect(picker, &CustomerPicker::quickAddRequested, this, &PosScreen::_showAddNewCustomerDialog);
}

void PosScreen::_showCustomerSearchDialog()
{
    if (m_overlay || m_checkout)
        return;
    auto* dialog = new CustomerSearchDialog(this, cart(), *m_ledgers);
    trackOverlay(dialog);
    connect(dialog, &CustomerSearchDialog::newCustomerRequested, this, &PosScreen::_showAddNewCustomerDialog);
    dialog->open(dialog->field());
}

void PosScreen::_showAddNewCustomerDialog()
{
    if (m_overlay || m_checkout)
        return;
    auto* dialog = new QuickCustomerDialog(this, cart(), m_ledgers, JsonUtil::text(m_user, "dataid"));
    trackOverlay(dialog);
    connect(dialog, &QuickCustomerDialog::customerAdded, this, [this](const QString&, const SharedRecords<Ledger>& ledgers) {
        // The new list holds the customer (the one the screen was given stays as it was): the
        // pickers and the entry field's lookup take it.
        m_ledgers = ledgers;
        m_lookup.setLedgers(m_ledgers);
        showCustomers();
        emit ledgersReplaced(m_ledgers);
    });
    QPointer<PosScreen> self(this);
    dialog->setKeypadOpener([self](QLineEdit* field, const QString& title, bool numpad) {
        if (!self)
            return;
        if (numpad)
            self->_showTouchNumpadDialog(field, title);
        else
            self->_showTouchKeyboardDialog(field, title);
    });
    dialog->open(dialog->nameField());
}

/*
 * Looks up the function-key shortcuts in three fixed tables: one for plain keys, one for Control
 * and one for Shift. It also shows the matched shortcut's notice as a short message. find returns
 * the view and sidebar section to open, together with the translated notice, and showNotice
 * displays such a text.
 */
#include "screens/shell/shell_shortcuts.h"

#include "theme/app_theme.h"
#include "widgets/transient_messages.h"

#include <QCoreApplication>
#include <iterator>

// The notices keep the translation context of the shell that shows them.
std::optional<ShellShortcuts::Target> ShellShortcuts::find(int key, bool control, bool shift)
{
    // view and section are untranslated keys. notice is only marked for translation in the
    // MainGatekeeper context, and is translated when a key is looked up.
    struct Row {
        int key;
        const char* view;
        const char* section;
        const char* notice;
    };
    static const Row plain[] = {
        {Qt::Key_F1, "Invoices Registry", "Sales", QT_TRANSLATE_NOOP("MainGatekeeper", "F1: Sale")},
        {Qt::Key_F2, "Purchase Bills", "Purchases", QT_TRANSLATE_NOOP("MainGatekeeper", "F2: Purchase")},
        {Qt::Key_F3, "Items Registry", "Inventory & Stock", QT_TRANSLATE_NOOP("MainGatekeeper", "F3: Items")},
        {Qt::Key_F4, "POS Terminal", "Sales", QT_TRANSLATE_NOOP("MainGatekeeper", "F4: POS Terminal")},
        {Qt::Key_F7, "Receipts Registry", "Banking & Cash", QT_TRANSLATE_NOOP("MainGatekeeper", "F7: Receipt")},
        {Qt::Key_F8, "Payments Registry", "Banking & Cash", QT_TRANSLATE_NOOP("MainGatekeeper", "F8: Payment")},
    };
    static const Row withControl[] = {
        {Qt::Key_F1, "Wholesale Registry", "Sales", QT_TRANSLATE_NOOP("MainGatekeeper", "Ctrl+F1: Wholesale Channels")},
        {Qt::Key_F2, "Purchase Orders Registry", "Purchases", QT_TRANSLATE_NOOP("MainGatekeeper", "Ctrl+F2: Purchase Orders")},
        {Qt::Key_F6, "Customers Registry", "Sales", QT_TRANSLATE_NOOP("MainGatekeeper", "Ctrl+F6: Customers")},
    };
    static const Row withShift[] = {
        {Qt::Key_F1, "Sales Returns Registry", "Sales", QT_TRANSLATE_NOOP("MainGatekeeper", "Shift+F1: Sales Return")},
        {Qt::Key_F2, "Purchase Returns Registry", "Purchases", QT_TRANSLATE_NOOP("MainGatekeeper", "Shift+F2: Purchase Return")},
        {Qt::Key_F6, "Suppliers Registry", "Purchases", QT_TRANSLATE_NOOP("MainGatekeeper", "Shift+F6: Suppliers")},
        {Qt::Key_F7, "Transfer In Registry", "Inventory & Stock", QT_TRANSLATE_NOOP("MainGatekeeper", "Shift+F7: Transfer In")},
        {Qt::Key_F8, "Transfer Out Registry", "Inventory & Stock", QT_TRANSLATE_NOOP("MainGatekeeper", "Shift+F8: Transfer Out")},
    };
    // Control held together with Shift matches no table.
    if (control && shift)
        return std::nullopt;
    // With Shift held, Qt may report F1..F12 unchanged; the logical key is what counts.
    const Row* begin = control ? std::begin(withControl) : shift ? std::begin(withShift) : std::begin(plain);
    const Row* end = control ? std::end(withControl) : shift ? std::end(withShift) : std::end(plain);
    for (const Row* r = begin; r != end; ++r) {
        if (r->key == key)
            return Target{QString::fromUtf8(r->view), QString::fromUtf8(r->section),
                          QCoreApplication::translate("MainGatekeeper", r->notice)};
    }
    return std::nullopt;
}

void ShellShortcuts::showNotice(const QString& text)
{
    TransientMessages& messages = TransientMessages::instance();
    // Clearing first makes the notice replace any message on screen, so quick key presses do not
    // stack notices.
    messages.clearAll();
    TransientMessage m;
    m.text = text;
    m.background = AppTheme::accent();
    // Shown for two seconds, 320 wide, in the accent colour.
    m.durationMs = 2000;
    m.width = 320;
    m.glyph = QStringLiteral("\u2328");
    m.bold = true;
    messages.show(m);
}

/*
 * Maps each view key to a function that builds the matching screen in the body with the arguments
 * it needs. Each function also wires the callbacks through which the screen reports back to the
 * shell: moving to another view, reloading the system caches after a save, and replacing the
 * shared ledger and item lists. Router::show looks the key up in a static table, then falls back
 * to a registry definition, and last to a placeholder. Several keys share one factory, which may
 * read the key to tell them apart.
 */
#include "screens/shell/router.h"

#include "models/registry.h"
#include "screens/bills/bill_form_screen.h"
#include "screens/branches/branches_screen.h"
#include "screens/contacts/contacts_screen.h"
#include "screens/counter_closing/counter_closing_screen.h"
#include "screens/settings/currencies_screen.h"
#include "screens/shell/fallback_view.h"
#include "screens/shell/gatekeeper.h"
#include "screens/registries/generic_registry_screen.h"
#include "screens/invoices/invoice_details_screen.h"
#include "screens/invoices/invoice_form_screen.h"
#include "screens/items/categories_screen.h"
#include "screens/items/items_screen.h"
#include "screens/banking/manual_journals_screen.h"
#include "screens/pos/pos_screen.h"
#include "screens/settings/pos_settings_screen.h"
#include "screens/reports/reports_center_screen.h"
#include "screens/stock_transfers/stock_transfers_screen.h"
#include "screens/settings/tax_rates_screen.h"
#include "screens/timesheets/timesheets_screen.h"
#include "widgets/view_slot.h"

#include <QCoreApplication>
#include <QHash>
#include <functional>

namespace {

// The reload that follows a change a screen saved.
std::function<void()> reload(MainGatekeeper& shell)
{
    // Captures the shell by pointer, so a screen that holds this callback must not outlive the
    // shell.
    return [s = &shell] { s->loadSystemCaches(); };
}

void dashboard(const RouteContext& x)
{
    x.body.show<DashboardScreen>(x.workspace, x.activeBranchId, x.figures);
}

void invoicesRegistry(const RouteContext& x)
{
    // The second callback lets the registry jump straight to the New Invoice form.
    x.body.show<InvoiceDetailsScreen>(x.user, x.workspace, x.activeBranchId, reload(x.shell),
                                      std::function<void()>([s = &x.shell] { s->setActiveView(QStringLiteral("New Invoice")); }));
}

void newInvoice(const RouteContext& x)
{
    // A saved invoice returns to the registry and reloads the caches; a cancelled one only
    // returns.
    x.body.show<InvoiceFormScreen>(x.user, x.workspace, x.activeBranchId,
                                   std::function<void()>([s = &x.shell] {
                                       s->setActiveView(QStringLiteral("Invoices Registry"));
                                       s->loadSystemCaches();
                                   }),
                                   std::function<void()>([s = &x.shell] { s->setActiveView(QStringLiteral("Invoices Registry")); }));
}

void purchaseBills(const RouteContext& x)
{
    // Bills return to the Dashboard after a save or a cancel, not to a bills registry.
    x.body.show<BillFormScreen>(x.user, x.workspace, x.activeBranchId,
                                std::function<void()>([s = &x.shell] {
                                    s->setActiveView(QStringLiteral("Dashboard"));
                                    s->loadSystemCaches();
                                }),
                                std::function<void()>([s = &x.shell] { s->setActiveView(QStringLiteral("Dashboard")); }));
}

void manualJournals(const RouteContext& x)
{
    x.body.show<ManualJournalsScreen>(x.user, x.workspace, x.activeBranchId, reload(x.shell));
}

void posTerminal(const RouteContext& x)
{
    MainGatekeeper* shell = &x.shell;
    // A finished sale reloads through reloadAfterSale, and closing the shift goes to the closing
    // view. The counter session comes from the shell, so the same session is handed over every
    // time this view is shown.
    auto* pos = x.body.show<PosScreen>(x.user, x.workspace, x.activeBranchId,
                                       PosScreen::Callback([shell] { shell->reloadAfterSale(); }),
                                       PosScreen::Callback([shell] { shell->setActiveView(QStringLiteral("Counter Shift Closing")); }),
                                       shell->counterSession());
    // A customer added at the counter comes in a new list, which the other screens get too.
    QObject::disconnect(pos, &PosScreen::ledgersReplaced, shell, nullptr);
    QObject::connect(pos, &PosScreen::ledgersReplaced, shell, [shell](const SharedRecords<Ledger>& ledgers) { shell->replaceLedgers(ledgers); });
    QObject::disconnect(pos, &PosScreen::itemsReplaced, shell, nullptr);
    QObject::connect(pos, &PosScreen::itemsReplaced, shell, [shell](const SharedItems& items) { shell->replaceItems(items); });
}

void itemsRegistry(const RouteContext& x)
{
    x.body.show<ItemsScreen>(x.user, x.workspace, reload(x.shell));
}

// Contacts Directory and Customers Registry list customers, Suppliers Registry suppliers.
void contacts(const RouteContext& x)
{
    // Only the supplier key changes the contact type; the other two keys both list customers. The
    // key itself is passed on as well.
    const bool suppliers = x.key == QLatin1String("Suppliers Registry");
    MainGatekeeper* shell = &x.shell;
    auto* screen = x.body.show<ContactsScreen>(x.user, x.workspace, suppliers ? QStringLiteral("Supplier") : QStringLiteral("Customer"), x.key);
    // A contact saved here comes in a new ledger list, which every party picker takes.
    QObject::disconnect(screen, &ContactsScreen::ledgersReplaced, shell, nullptr);
    QObject::connect(screen, &ContactsScreen::ledgersReplaced, shell,
                     [shell](const SharedRecords<Ledger>& ledgers) { shell->replaceLedgers(ledgers); });
}

void branches(const RouteContext& x)
{
    x.body.show<BranchesScreen>(x.user, x.workspace, x.activeBranchId,
                                BranchesScreen::SwitchCallback([s = &x.shell](const QString& id) { s->setActiveBranchId(id); }),
                                reload(x.shell));
}

// Only the user is passed, so all three category keys show the same screen.
void categories(const RouteContext& x) { x.body.show<CategoriesScreen>(x.user); }

void currencies(const RouteContext& x) { x.body.show<CurrenciesScreen>(x.user, x.workspace, reload(x.shell)); }

// The tax rates are a constant view: one instance, kept while other views are shown.
void taxConfiguration(const RouteContext& x)
{
    QPointer<TaxRatesScreen>& screen = x.taxRatesScreen;
    // Reopened only when an existing screen comes back after another view was shown; a new screen,
    // or one already in the body, is not reopened.
    const bool reopened = screen && x.body.current() != screen;
    if (!screen)
        screen = new TaxRatesScreen;
    x.body.showExternal(screen);
    if (reopened)
        screen->reopen();
}

void timesheets(const RouteContext& x)
{
    x.body.show<TimesheetsScreen>(x.user, x.workspace, reload(x.shell), x.shell.stopwatch());
}

void reportsCenter(const RouteContext& x)
{
    x.body.show<ReportsCenterScreen>(x.user, x.workspace, x.activeBranchId);
}

void counterShiftClosing(const RouteContext& x)
{
    x.body.show<CounterClosingScreen>(x.user, x.workspace, x.shell.counterSession());
}

void posCounterSettings(const RouteContext& x) { x.body.show<PosSettingsScreen>(); }

// The three keys show the same unfiltered list.
void stockTransfers(const RouteContext& x)
{
    x.body.show<StockTransfersScreen>(x.user, x.workspace, reload(x.shell));
}

// A registry view: receipts and payments are the posted vouchers and open the voucher form; every
// other registry opens its entry dialog.
void registry(const RouteContext& x, const RegistryDefinition& def)
{
    MainGatekeeper* shell = &x.shell;
    Registries& registries = Registries::instance();
    // The rows are one shared list taken once, and the entry-dialog callbacks capture that same
    // list.
    const SharedRegistryList rows = registries.listFor(x.key);
    GenericRegistryScreen::NewCallback onNew;
    GenericRegistryScreen::EditCallback onEdit;
    const bool receipts = x.key == QLatin1String("Receipts Registry");
    const bool payments = x.key == QLatin1String("Payments Registry");
    if (receipts || payments) {
        // The posted vouchers are filled into the registries before the screen is shown.
        shell->fillPostedVoucherRegistries();
        const QString kind = receipts ? QStringLiteral("Receipt") : QStringLiteral("Payment");
        // The new and edit callbacks open the same form: edit passes the chosen row, new passes
        // null.
        onNew = [shell, kind] { shell->_showReceiptPaymentFormDialog(kind, nullptr); };
        onEdit = [shell, kind](const RegistryRowPtr& row) { shell->_showReceiptPaymentFormDialog(kind, row); };
    } else {
        const QString entity = def.entityName;
        const QStringList columns = def.columns;
        onNew = [shell, entity, rows, columns] { shell->_showCreateEntryModal(entity, rows, columns, nullptr); };
        onEdit = [shell, entity, rows, columns](const RegistryRowPtr& row) { shell->_showCreateEntryModal(entity, rows, columns, row); };
    }
    x.body.show<GenericRegistryScreen>(def.title, def.entityName, def.columns, rows, registries.statsFor(x.key), onNew, onEdit);
}

const QHash<QString, RouteFactory>& table()
{
    // Built once, on first use. Keys must match the view keys exactly, including case and spacing.
    static const QHash<QString, RouteFactory> routes = {
        {QStringLiteral("Dashboard"), dashboard},
        // Sales, purchases and the journal
        {QStringLiteral("Invoices Registry"), invoicesRegistry},
        {QStringLiteral("New Invoice"), newInvoice},
        {QStringLiteral("Purchase Bills"), purchaseBills},
        {QStringLiteral("Manual Journals"), manualJournals},
        // Point of sale
        {QStringLiteral("POS Terminal"), posTerminal},
        {QStringLiteral("Counter Shift Closing"), counterShiftClosing},
        {QStringLiteral("POS Counter Settings"), posCounterSettings},
        // Inventory and master data
        {QStringLiteral("Items Registry"), itemsRegistry},
        {QStringLiteral("Contacts Directory"), contacts},
        {QStringLiteral("Customers Registry"), contacts},
        {QStringLiteral("Suppliers Registry"), contacts},
        {QStringLiteral("Branches Management"), branches},
        {QStringLiteral("Categories Registry"), categories},
        {QStringLiteral("Departments Registry"), categories},
        {QStringLiteral("Subcategories Registry"), categories},
        {QStringLiteral("Currencies & Rates"), currencies},
        {QStringLiteral("Tax Configuration"), taxConfiguration},
        {QStringLiteral("Stock Transfers"), stockTransfers},
        {QStringLiteral("Transfer In Registry"), stockTransfers},
        {QStringLiteral("Transfer Out Registry"), stockTransfers},
        // Time tracking and reports
        {QStringLiteral("Timesheets Log"), timesheets},
        {QStringLiteral("Reports Center"), reportsCenter},
    };
    return routes;
}

} // namespace

// value falls back to null when the key is absent, and Router::show tests for that.
RouteFactory Router::factoryFor(const QString& key) { return table().value(key, nullptr); }

void Router::show(const RouteContext& context)
{
    // A table entry wins over a registry definition, and a definition wins over the Coming Soon
    // placeholder. So a key found in both the table and the registries gets the table's screen.
    if (const RouteFactory factory = factoryFor(context.key))
        factory(context);
    else if (const RegistryDefinition* def = Registries::definitionFor(context.key))
        registry(context, *def);
    else
        context.body.show<FallbackView>(QCoreApplication::translate("MainGatekeeper", "Coming Soon"));
}

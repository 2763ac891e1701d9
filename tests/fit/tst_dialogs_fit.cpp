// The dialogs, questions and pop-ups the other fit tests do not open — a contact's, each generic
// registry's entry (new and filled in) and its filter, a manual journal (empty, filled in and
// refused), the questions before signing out or closing with a cart, a branch's deactivation, a
// tax rate's edit and deletion, a classification's edit, a refused currency, a filled and a
// refused time log, the item editor's other quick additions and its refusal, a document's
// progress, the voucher form's date picker, the forms' contact and product searches, and the
// pop-up menus of the profile, an invoice's status and the counter's name presets — laid
// out on the demo workspace at the window's default size and at a small laptop's, in English and
// Arabic, in a light and a dark palette: nothing in them is cut, overlaps, sits on the wrong side,
// lacks a glyph, fades into its background or is left in English on an Arabic screen.
#include "app_root.h"
#include "fit_check.h"
#include "layout_audit.h"
#include "loopback_demo_server.h"
#include "models/registry.h"
#include "screens/branches/branches_screen.h"
#include "screens/contacts/contacts_screen.h"
#include "screens/settings/currencies_screen.h"
#include "screens/shell/gatekeeper.h"
#include "screens/registries/generic_registry_screen.h"
#include "screens/invoices/invoice_details_screen.h"
#include "screens/items/categories_screen.h"
#include "screens/items/item_editor_dialog.h"
#include "screens/items/items_screen.h"
#include "screens/banking/manual_journals_screen.h"
#include "pos/held_bills.h"
#include "pos/pos_cart.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "reports/report_data.h"
#include "screens/settings/tax_rates_screen.h"
#include "screens/timesheets/log_time_dialog.h"
#include "screens/timesheets/timesheets_screen.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/job_progress.h"
#include "widgets/modal_sheet.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"
#include "widgets/top_header.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QThread>

namespace {

// A filled-in value for a registry column, as long as a real entry's.
QString registryValue(const QString& entity, const QString& column, int position)
{
    // The first column of every registry gets the entry number that Registries::registryNumbering
    // gives for this entity and the count 41. When that call returns no value, it gets a long
    // fallback text instead, so the widest cell of the row is always tried.
    if (position == 0)
        return Registries::registryNumbering(entity, 41).value_or(QStringLiteral("Carton (12 x 1 Litre)"));
    // Column names are matched exactly, case included. Any column not named in the checks below
    // falls through to the status-like text at the end, so every column gets a non-empty value.
    if (column == QLatin1String("date"))
        return QStringLiteral("2026-12-16");
    // Every party column shares one long company-style name, so the widest name is tried in each
    // registry that has any of these columns.
    for (const char* party : {"customer", "consignee", "distributor", "supplier", "consignor", "from", "to"})
        if (column == QLatin1String(party))
            return QStringLiteral("Larkmoor Trading & General Contracting LLC");
    // Money columns get a seven-digit amount with group separators and two decimals. Its width
    // tests numeric cells and right-aligned fields.
    for (const char* money : {"amount", "refund", "valuation", "debit", "balance"})
        if (column == QLatin1String(money))
            return QStringLiteral("1,284,650.75");
    if (column == QLatin1String("dept"))
        return QStringLiteral("Procurement & Facilities");
    if (column == QLatin1String("item"))
        return QStringLiteral("Arabica Coffee Beans 1kg");
    // The quantity is negative, so the minus sign must fit and read on the right side too.
    if (column == QLatin1String("qty"))
        return QStringLiteral("-24");
    if (column == QLatin1String("reason"))
        return QStringLiteral("Damaged in transit from the central warehouse");
    if (column == QLatin1String("abbrev"))
        return QStringLiteral("Ctn");
    if (column == QLatin1String("decimals"))
        return QStringLiteral("0");
    if (column == QLatin1String("type"))
        return QStringLiteral("Current Asset");
    if (column == QLatin1String("name"))
        return QStringLiteral("Prepaid Insurance - Fleet Vehicles");
    // The fallback for any other column, such as a status, is a two-word text long enough to wrap
    // a narrow cell.
    return QStringLiteral("Pending Approval");
}

// The generic registries whose entries the create-entry dialog edits (the voucher registries
// open the voucher form instead).
QList<const RegistryDefinition*> entryRegistries()
{
    // Keeps every definition except the Receipts and Payments registries, in the order
    // definitions() yields them. The data rows and initTestCase both walk this same order.
    QList<const RegistryDefinition*> out;
    for (const RegistryDefinition& def : Registries::definitions())
        if (def.viewKey != QLatin1String("Receipts Registry") && def.viewKey != QLatin1String("Payments Registry"))
            out << &def;
    return out;
}

// The dialogs without a registry of their own, each with the view it opens over.
struct Named {
    // The name open() matches, either exactly, by prefix or by suffix, to decide how to open the
    // dialog.
    const char* name;
    // The view key showView passes to setActiveView before the dialog is opened; open() fails when
    // the screen shown is not of the expected type.
    const char* view;
};
// These rows are added after the two rows per entry registry. Each one runs in every theme,
// language and size.
const Named kDialogs[] = {
    {"new customer", "Customers Registry"},
    {"filled supplier", "Suppliers Registry"},
    {"new journal", "Manual Journals"},
    {"filled journal", "Manual Journals"},
    {"refused journal", "Manual Journals"},
    {"sign-out question", "Dashboard"},
    {"close question", "Dashboard"},
    {"branch deactivation", "Branches Management"},
    {"tax rate edit", "Tax Configuration"},
    {"tax rate deletion", "Tax Configuration"},
    {"department edit", "Categories Registry"},
    {"category edit", "Categories Registry"},
    {"subcategory edit", "Categories Registry"},
    {"refused currency", "Currencies & Rates"},
    {"filled time log", "Timesheets Log"},
    {"refused time log", "Timesheets Log"},
    {"editor's new category", "Items Registry"},
    {"editor's new subcategory", "Items Registry"},
    {"refused item", "Items Registry"},
    {"document progress", "Reports Center"},
    {"voucher date picker", "Receipts Registry"},
    {"contact search", "New Invoice"},
    {"product search", "New Invoice"},
    {"profile menu", "Dashboard"},
    {"invoice status menu", "Invoices Registry"},
    {"counter name presets", "POS Counter Settings"},
};

} // namespace

// initTestCase starts the demo server and signs in once for the whole run. Each data row then
// shows its view, opens its dialog or menu, audits what is on screen, and relies on cleanup() to
// close everything before the next row.
class TstDialogsFit : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;
    // Started in initTestCase and stopped in cleanupTestCase only after the root is reset, so the
    // app never outlives its server.
    LoopbackDemoServer m_srv;
    std::unique_ptr<MyApp> m_root;
    // Replaced on every entry row, so a dialog that saves writes into a fresh list and never into
    // an earlier row's list.
    SharedRegistryList m_entryRows;
    // A QPointer becomes null once the job object is destroyed, and closeEverything waits for that
    // after cancelling.
    QPointer<DocumentJob> m_job;
    // When it is non-null after open(), dialogFits audits this menu alone and returns before the
    // dialog checks.
    QPointer<QMenu> m_menu; // the pop-up menu the row opened

    MainGatekeeper* shell() const { return m_root->home(); }

    // Returns false when FitCheck cannot apply the theme and language, or when the shell is still
    // loading its caches after a minute.
    bool showView(const QString& theme, const QString& language, const QSize& size, const QString& view)
    {
        if (!FitCheck::useLook(theme, language))
            return false;
        // The window is resized only when the size differs. Consecutive rows share a size, so most
        // of them skip the relayout.
        if (m_root->size() != size)
            m_root->resize(size);
        shell()->setActiveView(view);
        return QTest::qWaitFor([this] { return !shell()->isLoadingCaches(); }, 60000);
    }

    template <class T>
    T* screen() const
    {
        // Null when the active screen is not a T; open() turns that into false, meaning the wrong
        // view is shown.
        return qobject_cast<T*>(shell()->activeScreen());
    }

    // The open sheets, the last one on top.
    QList<ModalSheet*> sheets() const { return m_root->findChildren<ModalSheet*>(); }

    // The dialog of a window of its own shown last (a picker over its form), or null.
    static QDialog* openDialog()
    {
        // Scans the visible top-level QDialogs and keeps the first one met. It replaces that one
        // only with a dialog whose parent is the kept one, so a picker opened over its form wins
        // over the form.
        QDialog* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
                if (!shown || dialog->parentWidget() == shown)
                    shown = dialog;
            }
        return shown;
    }

    void closeEverything()
    {
        // The progress job is cancelled first. The wait lasts until its object is gone, so its
        // sheet cannot reappear after the sheets are closed.
        if (m_job) {
            m_job->cancel();
            QVERIFY(QTest::qWaitFor([this] { return !m_job; }, 10000));
        }
        // Clearing the pointer matters: a stale menu would send the next row's dialogFits into the
        // menu branch.
        if (m_menu)
            m_menu->hide();
        m_menu = nullptr;
        // done(0) finishes each sheet as if it were dismissed, without accepting anything.
        for (ModalSheet* sheet : sheets())
            sheet->done(0);
        // Up to eight rounds, each rejecting the dialog openDialog picks (the picker first, then
        // its form). A rejected dialog is hidden, so the next round finds the one under it.
        for (int i = 0; i < 8; ++i)
            if (QDialog* dialog = openDialog())
                dialog->reject();
        // sheets() counts every ModalSheet child, shown or hidden, so this waits until the sheets
        // have left the object tree, not just the screen.
        QVERIFY(QTest::qWaitFor([this] { return sheets().isEmpty(); }, 10000));
        // The question rows fill the cart and park a bill. Clearing both keeps later rows from
        // being asked about unsaved sales.
        if (CounterSession* session = shell()->counterSession()) {
            session->cart()->clear();
            session->heldBills()->clear();
        }
        // Objects deleted later by the closing are destroyed now, so the next row's findChild
        // calls cannot find a dying dialog or editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the row's dialog over the view shown now; false when the view is not the one expected.
    bool open(const QString& name)
    {
        // Row names look like "new entry A B". section(' ', 2) takes the third word through the
        // last, giving "A B", so entity names with spaces stay whole.
        if (name.startsWith(QLatin1String("new entry ")) || name.startsWith(QLatin1String("filled entry "))) {
            const QString entity = name.section(QLatin1Char(' '), 2);
            const RegistryDefinition* def = nullptr;
            for (const RegistryDefinition* d : entryRegistries())
                if (d->entityName == entity)
                    def = d;
            // A name whose entity matches no entry registry cannot open anything, and the row
            // fails.
            if (!def)
                return false;
            // A list of its own: the dialog saves into it, and the shell's registry stays as it was.
            m_entryRows = std::make_shared<RegistryList>();
            // Stays null for "new entry", so the dialog opens empty; for "filled entry" it points
            // at the row just built.
            RegistryRowPtr edited;
            if (name.startsWith(QLatin1String("filled"))) {
                auto row = std::make_shared<RegistryRow>();
                // Each column is filled with registryValue at its own position, so the first
                // column gets the numbering text and the others get values by column name.
                for (int i = 0; i < def->columns.size(); ++i)
                    row->set(def->columns[i], registryValue(entity, def->columns[i], i));
                m_entryRows->push_back(row);
                edited = row;
            }
            // The active screen is the dialog's parent. The braces pass a default-constructed
            // argument, and the fixed date keeps the dialog's date field the same on every run.
            showCreateEntryModal(shell()->activeScreen(), entity, m_entryRows, def->columns, edited, {}, QDate(2026, 12, 16));
            return true;
        }
        if (name == QLatin1String("new customer") || name == QLatin1String("filled supplier")) {
            auto* contacts = screen<ContactsScreen>();
            if (!contacts)
                return false;
            // Both contact rows open the same add-contact sheet. Only "filled supplier" goes on to
            // type into it.
            contacts->_showAddContactDialog();
            if (name == QLatin1String("filled supplier")) {
                // value(0) is null when no sheet opened, which fails the row.
                ModalSheet* sheet = sheets().value(0);
                if (!sheet)
                    return false;
                // Fields are found by object name. A field that is not found is skipped silently,
                // so a renamed field leaves its box empty instead of failing the row.
                const std::pair<const char*, const char*> typed[] = {
                    {"nameField", "Mohammed Abdullah Al Mansoori"},
                    {"companyField", "Al Mansoori Building Materials Trading LLC"},
                    {"emailField", "accounts.payable@almansoori-trading.example"},
                    {"phoneField", "+971 4 555 0198"},
                    {"vatField", "100398765400003"},
                    {"creditLimitField", "250000.00"},
                };
                for (const auto& [field, text] : typed)
                    if (auto* edit = sheet->findChild<QLineEdit*>(QLatin1String(field)))
                        edit->setText(QString::fromUtf8(text));
                if (auto* address = sheet->findChild<QPlainTextEdit*>(QStringLiteral("addressField")))
                    address->setPlainText(QStringLiteral("Warehouse 12, Street 7, Al Quoz Industrial Area 3, PO Box 55123, Dubai, United Arab Emirates"));
            }
            return true;
        }
        // Matches all three journal rows: new, filled and refused.
        if (name.endsWith(QLatin1String("journal"))) {
            auto* journals = screen<ManualJournalsScreen>();
            if (!journals)
                return false;
            JournalEntryDialog* dialog = journals->_showCreateJournalDialog();
            if (!dialog)
                return false;
            if (name == QLatin1String("new journal"))
                return true;
            // Three lines with even amounts, typed as a user types them; the filled journal has an
            // account chosen on each, the refused one none.
            dialog->_addLine();
            const bool filled = name == QLatin1String("filled journal");
            // Debits and credits balance: 125000.00 = 118750.00 + 6250.00. So the refused journal
            // must be turned away for its missing accounts, not for a difference.
            const QString amounts[3][2] = {{QStringLiteral("125000.00"), QString()},
                                           {QString(), QStringLiteral("118750.00")},
                                           {QString(), QStringLiteral("6250.00")}};
            // Lines are found by object name and matched by their lineIndex property, not by the
            // order findChildren returns. Indexes outside 0 to 2 are left untouched.
            for (QWidget* row : dialog->findChildren<QWidget*>(QStringLiteral("journalLine"))) {
                const int i = row->property("lineIndex").toInt();
                if (i < 0 || i > 2)
                    continue;
                for (int side = 0; side < 2; ++side)
                    if (!amounts[i][side].isEmpty())
                        if (auto* edit = row->findChild<QLineEdit*>(side == 0 ? QStringLiteral("lineDebit") : QStringLiteral("lineCredit"))) {
                            edit->setText(amounts[i][side]);
                            // setText does not emit textEdited, so the signal is emitted by hand
                            // to run the dialog's handlers for typing, as a user's keystrokes
                            // would.
                            emit edit->textEdited(amounts[i][side]);
                        }
                // Line i gets account i, and only when the combo has more than i entries.
                // activated is emitted by hand because setCurrentIndex alone emits only
                // currentIndexChanged.
                if (auto* account = row->findChild<QComboBox*>(QStringLiteral("lineAccount")); filled && account && account->count() > i) {
                    account->setCurrentIndex(i);
                    emit account->activated(i);
                }
            }
            if (!filled) {
                dialog->_postJournal(); // no account chosen: refused, with its message above the lines
                // The row passes only when the dialog shows an error text, so a journal posted
                // without complaint fails the row.
                return !dialog->errorText().isEmpty();
            }
            if (auto* reference = dialog->findChild<QLineEdit*>(QStringLiteral("referenceField")))
                reference->setText(QStringLiteral("ADJ/2026/Q4-117"));
            if (auto* notes = dialog->findChild<QPlainTextEdit*>(QStringLiteral("notesField")))
                notes->setPlainText(QStringLiteral("Year-end accrual of the fleet insurance premium.\nSplit over the three branches by vehicle count."));
            return true;
        }
        if (name == QLatin1String("sign-out question") || name == QLatin1String("close question")) {
            // A cart of two lines and a parked sale: leaving would lose them, so the shell asks.
            CounterSession* session = shell()->counterSession();
            const SharedItems& items = shell()->workspace().items;
            // Two items are needed for two cart lines. An empty workspace fails the row instead of
            // opening no question.
            if (!session || !items || items->size() < 2)
                return false;
            // Quantities 2 and 12 give the cart lines one-digit and two-digit counts.
            session->cart()->addItem((*items)[0], 2.0);
            session->cart()->addItem((*items)[1], 12.0);
            // The local cart only feeds HeldBill::fromCart; the parked bill is what the held list
            // keeps.
            PosCart parked;
            parked.addItem((*items)[1], 3.0);
            session->heldBills()->park(HeldBill::fromCart(parked, QStringLiteral("Table 4"), 1767225600000, QTime(9, 30)));
            // Sign-out is only requested. requestClose returns true when it closed without asking,
            // which fails the row; otherwise the row passes only if a question sheet opened.
            if (name == QLatin1String("sign-out question"))
                shell()->requestLogout();
            else if (shell()->requestClose())
                return false; // closed without asking
            return !sheets().isEmpty();
        }
        if (name == QLatin1String("branch deactivation")) {
            auto* branches = screen<BranchesScreen>();
            // Waits for the list to load and hold at least one branch, since deactivation needs a
            // branch to name.
            if (!branches || !QTest::qWaitFor([branches] { return !branches->isLoading() && !branches->branchList().empty(); }, 30000))
                return false;
            // A copy of the first branch is renamed to a long name, so the list itself keeps its
            // own name.
            Branch branch = branches->branchList().front();
            branch.name = QStringLiteral("Larkmoor Mall Retail Store, Ground Floor");
            // The long name is registered as data, so the audit treats it as user data and not as
            // interface text.
            FitCheck::addDataFrom(Json{{"name", branch.name.toStdString()}});
            branches->_deleteBranch(branch);
            return true;
        }
        if (name.startsWith(QLatin1String("tax rate"))) {
            auto* rates = screen<TaxRatesScreen>();
            if (!rates || !QTest::qWaitFor([rates] { return !rates->isLoading() && !rates->rates().isEmpty(); }, 30000))
                return false;
            // Both tax rows act on the first rate. The call returns the dialog it opened, and a
            // null pointer fails the row.
            if (name.endsWith(QLatin1String("edit")))
                return rates->_showEditDialog(0) != nullptr;
            return rates->_deleteRate(0) != nullptr;
        }
        if (name.endsWith(QLatin1String("category edit")) || name == QLatin1String("department edit")) {
            auto* categories = screen<CategoriesScreen>();
            if (!categories || !QTest::qWaitFor([categories] { return !categories->isLoading(); }, 30000))
                return false;
            // Each classification row edits the first entry of its own list. An empty list falls
            // to the else branch and fails the row.
            if (name == QLatin1String("department edit") && !categories->departmentList().empty())
                categories->_showDepartmentDialog(categories->departmentList().front());
            else if (name == QLatin1String("category edit") && !categories->categoryList().empty())
                categories->_showCategoryDialog(categories->categoryList().front());
            else if (name == QLatin1String("subcategory edit") && !categories->subcategoryList().empty())
                categories->_showSubcategoryDialog(categories->subcategoryList().front());
            else
                return false;
            return true;
        }
        if (name == QLatin1String("refused currency")) {
            auto* currencies = screen<CurrenciesScreen>();
            if (!currencies)
                return false;
            CurrencyDialog* dialog = currencies->_showCurrencyDialog();
            if (!dialog)
                return false;
            // The code and name are valid and only the rate of 0 is wrong, so the refusal comes
            // from the rate alone.
            dialog->findChild<QLineEdit*>(QStringLiteral("currencyCodeField"))->setText(QStringLiteral("SAR"));
            dialog->findChild<QLineEdit*>(QStringLiteral("currencyNameField"))->setText(QStringLiteral("Saudi Riyal"));
            dialog->findChild<QLineEdit*>(QStringLiteral("currencyRateField"))->setText(QStringLiteral("0"));
            dialog->_save();
            // Passes only when _save left an error text on the dialog.
            return !dialog->errorText().isEmpty();
        }
        if (name.endsWith(QLatin1String("time log"))) {
            auto* timesheets = screen<TimesheetsScreen>();
            if (!timesheets)
                return false;
            LogTimeDialog* dialog = timesheets->_showLogTimeDialog();
            if (!dialog)
                return false;
            if (name == QLatin1String("refused time log")) {
                // With every field empty, the row passes only when the dialog shows its message.
                dialog->_save(); // nothing filled in: refused, with its message
                return !dialog->errorText().isEmpty();
            }
            // The filled log is never saved, so the dialog stays open with its long texts for the
            // audit.
            dialog->customerField()->setText(QStringLiteral("Larkmoor Trading & General Contracting LLC"));
            dialog->projectField()->setText(QStringLiteral("Year-end VAT return and stock count reconciliation"));
            dialog->taskField()->setText(QStringLiteral("Reconcile the input VAT of the fourth quarter's purchase bills"));
            dialog->durationField()->setText(QStringLiteral("135"));
            return true;
        }
        if (name.startsWith(QLatin1String("editor's")) || name == QLatin1String("refused item")) {
            auto* items = screen<ItemsScreen>();
            // Waits for the item list, because the filled rows edit its first item.
            if (!items || !QTest::qWaitFor([items] { return !items->itemList().empty(); }, 30000))
                return false;
            if (name == QLatin1String("refused item")) {
                items->_showAddItemDialog();
                // The editor is searched for anywhere under the root, not only under the items
                // screen.
                auto* editor = m_root->findChild<ItemEditorDialog*>();
                if (!editor)
                    return false;
                editor->save(); // no name: refused, with the error box over the fields
                // Either a message under the name field or the form's error box counts as refused.
                return !editor->nameError().isEmpty() || !editor->formError().isEmpty();
            }
            items->_showAddItemDialog(items->itemList().front());
            auto* editor = m_root->findChild<ItemEditorDialog*>();
            if (!editor)
                return false;
            // A new category or subcategory prompt opens as a second sheet over the editor, which
            // is why at least two sheets are required.
            editor->promptAddClassification(name.endsWith(QLatin1String("subcategory")) ? QStringLiteral("subcategory")
                                                                                       : QStringLiteral("category"));
            return sheets().size() >= 2;
        }
        if (name == QLatin1String("document progress")) {
            // A long print under way: the sheet shows its page count and bar until cancelled.
            m_job = JobProgress::run(
                m_root.get(), JobProgress::writingPdfTitle(Reports::titleIn(AppLocale::currentLocale(), QStringLiteral("General Ledger Transactions"))),
                [](JobControl& control) {
                    // Fixed counts keep the sheet's numbers, and so its text widths, the same on
                    // every run.
                    control.setTotal(2084);
                    control.setDone(312);
                    // Polls every 10 ms until cancelled. The sheet stays up until closeEverything
                    // cancels the job, and the job then reports Cancelled.
                    while (!control.isCancelled())
                        QThread::msleep(10);
                    JobResult result;
                    result.outcome = JobResult::Cancelled;
                    return result;
                },
                [](const JobResult&) {}, 0);
            return QTest::qWaitFor([this] { return !sheets().isEmpty(); }, 10000);
        }
        if (name == QLatin1String("voucher date picker")) {
            // The form is opened through the shell with the "Receipt" kind, over the Receipts
            // Registry view.
            shell()->_showReceiptPaymentFormDialog(QStringLiteral("Receipt"));
            ReceiptPaymentFormDialog* form = nullptr;
            // The lambda assigns form as it tests, so on success form points at the visible form.
            if (!QTest::qWaitFor([&form, this] { return (form = m_root->findChild<ReceiptPaymentFormDialog*>()) && form->isVisible(); }, 10000))
                return false;
            return form->_showDatePicker() != nullptr;
        }
        if (name.endsWith(QLatin1String("menu")) || name == QLatin1String("counter name presets")) {
            // A menu pops up under its button (popup(), not the button's own exec(), returns at once).
            QWidget* view = shell()->activeScreen();
            if (name == QLatin1String("profile menu")) {
                auto* header = m_root->findChild<TopHeader*>();
                if (!header)
                    return false;
                // The profile menu is shown by the header itself and not through a button, so only
                // its pointer is stored here.
                header->showUserMenu();
                m_menu = header->userMenu();
                return m_menu && m_menu->isVisible();
            }
            QAbstractButton* button = nullptr;
            if (name == QLatin1String("invoice status menu")) {
                auto* invoices = qobject_cast<InvoiceDetailsScreen*>(view);
                // The status button exists only once the invoice's actions are ready, so the code
                // waits for that first.
                if (!invoices || !QTest::qWaitFor([invoices] { return invoices->actionsReady(); }, 30000))
                    return false;
                button = invoices->findChild<QPushButton*>(QStringLiteral("statusMenuButton"));
            } else if (view) {
                // Any other menu row looks for the presets tool button on the active screen.
                button = view->findChild<QToolButton*>(QStringLiteral("presetButton"));
            }
            // QAbstractButton has no menu(), so the button is cast to each concrete class that has
            // one.
            auto* pushButton = qobject_cast<QPushButton*>(button);
            auto* toolButton = qobject_cast<QToolButton*>(button);
            m_menu = pushButton ? pushButton->menu() : toolButton ? toolButton->menu() : nullptr;
            if (!m_menu)
                return false;
            // The menu's position is the button's bottom-left corner, mapped to screen
            // coordinates.
            m_menu->popup(button->mapToGlobal(QPoint(0, button->height())));
            // Passes once the menu's window is exposed and can be grabbed.
            return QTest::qWaitForWindowExposed(m_menu);
        }
        if (name == QLatin1String("contact search") || name == QLatin1String("product search")) {
            QWidget* form = shell()->activeScreen();
            if (!form)
                return false;
            if (name == QLatin1String("contact search")) {
                // The first matching picker on the form is used, and the row passes only when it
                // reports that its search dialog opened.
                auto* picker = form->findChild<SearchableContactDropdown*>();
                return picker && picker->_showSearchDialog();
            }
            auto* picker = form->findChild<SearchableItemDropdown*>();
            return picker && picker->_showSearchDialog();
        }
        // An unknown name fails the row with "the dialog did not open".
        return false;
    }

private slots:
    void initTestCase()
    {
        // The temporary preferences are created before the server and the app root and live until
        // the test object is destroyed.
        m_prefs = std::make_unique<TempPrefs>();
        // start returns an error text, which is empty when the server started.
        const std::string error = m_srv.start("dialogs_fit.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        m_root = std::make_unique<MyApp>();
        // The root is shown already signed in as the user the server returned.
        QVERIFY(DemoSignIn::showRootSignedIn(*m_root, m_srv.server(), signedIn["user"]));
        FitCheck::addDataFrom(shell()->workspace());
        FitCheck::addDataFrom(signedIn["user"]); // the user's own name and e-mail
        // The filled-in entries' values are data, typed as a user would.
        for (const RegistryDefinition* def : entryRegistries())
            for (int i = 0; i < def->columns.size(); ++i)
                FitCheck::addDataFrom(Json{{"value", registryValue(def->entityName, def->columns[i], i).toStdString()}});
    }
    // The root is reset before the server stops, so nothing still talks to a stopped server.
    void cleanupTestCase()
    {
        closeEverything();
        m_root.reset();
        m_srv.stop();
    }
    // Runs after every data row, passed or failed, so each row starts from a bare view.
    void cleanup() { closeEverything(); }

    // Row names read theme, language, size and dialog, such as "black ar 1024x700 refused item".
    // There are 2 x 2 x 2 x (2 per entry registry + 26) rows.
    void dialogFits_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("view");
        QList<std::pair<QString, QString>> dialogs;
        for (const RegistryDefinition* def : entryRegistries()) {
            dialogs.push_back({QStringLiteral("new entry ") + def->entityName, def->viewKey});
            dialogs.push_back({QStringLiteral("filled entry ") + def->entityName, def->viewKey});
        }
        for (const Named& d : kDialogs)
            dialogs.push_back({QString::fromLatin1(d.name), QString::fromLatin1(d.view)});
        // The dialogs loop is innermost, so consecutive rows share a look and a size, and showView
        // rarely has to change them.
        for (const char* theme : {"default", "black"})
            for (const char* language : {"en", "ar"})
                for (const QSize size : {QSize(1280, 720), QSize(1024, 700)})
                    for (const auto& [dialog, view] : dialogs)
                        QTest::addRow("%s %s %dx%d %s", theme, language, size.width(), size.height(), qPrintable(dialog))
                            << QString::fromLatin1(theme) << QString::fromLatin1(language) << size << dialog << view;
    }
    void dialogFits()
    {
        QFETCH(QString, theme);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, dialog);
        QFETCH(QString, view);
        QVERIFY(showView(theme, language, size, view));
        QVERIFY2(open(dialog), "the dialog did not open");
        // open() sets m_menu only for menu rows, so this branch runs only for them.
        if (m_menu) {
            // A menu is judged alone; its entries drawn by the menu itself are read as texts too.
            QStringList lines = FitCheck::linesOf(FitCheck::settledFindings(m_menu.data()));
            FitCheck::keepShot(m_menu, QStringLiteral("dialogs_"));
            for (QAction* action : m_menu->actions()) {
                // Ampersands are removed before the checks, so a shortcut marker is not judged as
                // text.
                const QString text = action->text().remove(QLatin1Char('&'));
                if (!action->isVisible() || action->isSeparator() || text.isEmpty())
                    continue;
                // The language switch is written in the language it switches to, for its readers.
                if (action->data().toString() == QLatin1String("language"))
                    continue;
                // In Arabic, a Latin text counts unless it is data or is listed in
                // notYetTranslated.
                if (AppLocale::isArabic() && LayoutAudit::untranslatedText(text, FitCheck::dataWords())
                    && !FitCheck::notYetTranslated().contains(text))
                    lines << QStringLiteral("latin | QMenu#%1 | \"%2\" | left in English").arg(m_menu->objectName(), text);
                // Glyphs are checked against the menu's own font, because its items are drawn with
                // it.
                if (const QString missing = LayoutAudit::missingGlyphs(text, m_menu->font()); !missing.isEmpty())
                    lines << QStringLiteral("glyph | QMenu#%1 | \"%2\" | no glyph for %3").arg(m_menu->objectName(), text, missing);
            }
            for (const QString& line : lines)
                qWarning().noquote() << line;
            QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 findings (above)").arg(lines.size())));
            // Returning here skips the sheet and dialog checks, which do not apply to a menu.
            return;
        }
        QVERIFY(QTest::qWaitFor([this] { return !sheets().isEmpty() || openDialog(); }, 10000));

        // A dialog of a window of its own is judged alone; a sheet inside the window is judged
        // by itself, the topmost one alone (its scrim dims what lies under it on purpose).
        const auto shown = [this]() -> QWidget* {
            QDialog* dialog = openDialog();
            return dialog ? static_cast<QWidget*>(dialog) : m_root.get();
        };
        LayoutAudit::Options options;
        // With only sheets open, the audit is limited to the last one found, the topmost sheet.
        if (!openDialog() && !sheets().isEmpty())
            options.only = sheets().last();
        // With a window dialog every finding counts; otherwise only findings whose path starts
        // inside a ModalSheet count.
        const auto inside = [this](const LayoutAudit::Finding& f) {
            return openDialog() || f.path.startsWith(QLatin1String("ModalSheet"));
        };
        QStringList lines = FitCheck::linesOf(FitCheck::settledFindings(shown, options, inside, 60, 80));
        FitCheck::keepShot(shown(), QStringLiteral("dialogs_"));
        // A text box made for a few lines scrolls only past them.
        QWidget* judged = openDialog() ? static_cast<QWidget*>(openDialog()) : static_cast<QWidget*>(sheets().value(sheets().size() - 1));
        lines << FitCheck::scrolledTextBoxes(judged);
        // A search list paints its rows itself: on a right-to-left screen a row reads from the right,
        // the name next to the avatar or at the row's start, the price at its end.
        if (AppLocale::isArabic() && dialog.endsWith(QLatin1String("search"))) {
            // The row fails outright when the search has no rows, since there would be nothing to
            // inspect.
            auto* picker = qobject_cast<PickerDialog*>(openDialog());
            QVERIFY(picker && picker->listView()->model()->rowCount() > 0);
            QListView* list = picker->listView();
            const QImage shot = list->viewport()->grab().toImage();
            // Logical coordinates from visualRect are multiplied by this ratio to reach the
            // grabbed image's device pixels.
            const qreal scale = shot.devicePixelRatio();
            const QRect row = list->visualRect(list->model()->index(0, 0));
            const bool contacts = dialog == QLatin1String("contact search");
            // Contacts: the 60 px before the avatar (36 px at 8 px from the edge); products: the row's last quarter.
            const QRect start = contacts ? QRect(row.right() - 8 - 36 - 12 - 60, row.top(), 60, row.height())
                                         : QRect(row.right() - row.width() / 4, row.top(), row.width() / 4, row.height());
            int nameInk = 0, priceInk = 0;
            // Two colours are near when their channel differences sum below 60. For example,
            // (30,30,30) and (40,45,50) differ by 10 + 15 + 20 = 45, so they are near.
            const auto near = [](const QColor& a, const QColor& b) {
                return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 60;
            };
            // Each logical pixel of the strip is sampled once, at its scaled device position.
            for (int x = start.left(); x <= start.right(); ++x)
                for (int y = start.top(); y <= start.bottom(); ++y) {
                    const QColor c = shot.pixelColor(int(x * scale), int(y * scale));
                    nameInk += near(c, AppTheme::textPrimary());
                    priceInk += near(c, AppTheme::accent());
                }
            // A strip with no text-coloured ink fails. For products, accent-coloured price ink at
            // the row's start also fails, because that means the price sits on the wrong side.
            if (nameInk == 0 || (!contacts && priceInk > 0))
                lines << QStringLiteral("side | %1 | the first row's start shows %2 px of its name, %3 px of its price")
                             .arg(LayoutAudit::widgetPath(list)).arg(nameInk).arg(priceInk);
        }
        // The item editor's fields side by side stay level while a message stands under one of them.
        if (dialog == QLatin1String("refused item")) {
            auto* nameField = m_root->findChild<QLineEdit*>(QStringLiteral("itemNameField"));
            auto* hsnField = m_root->findChild<QLineEdit*>(QStringLiteral("hsnField"));
            QVERIFY(nameField && hsnField);
            // Tops and lefts are compared in root coordinates, so parents with different margins
            // compare fairly.
            const int nameTop = nameField->mapTo(m_root.get(), QPoint(0, 0)).y();
            const int hsnTop = hsnField->mapTo(m_root.get(), QPoint(0, 0)).y();
            const bool sideBySide = nameField->mapTo(m_root.get(), QPoint(0, 0)).x() != hsnField->mapTo(m_root.get(), QPoint(0, 0)).x();
            // A stacked layout is not judged; only fields sitting side by side must start at the
            // same height.
            if (sideBySide && nameTop != hsnTop)
                lines << QStringLiteral("level | %1 | starts at %2 px, its neighbour at %3 px")
                             .arg(LayoutAudit::widgetPath(hsnField)).arg(hsnTop).arg(nameTop);
        }
        // The short question before deleting a tax rate reads on one line, the rate's name whole.
        if (dialog == QLatin1String("tax rate deletion")) {
            auto* question = openDialog() ? openDialog()->findChild<QLabel*>(QStringLiteral("deleteTaxRateText")) : nullptr;
            QVERIFY(question);
            // Two line spacings or more means the label wrapped. For example, with a spacing of 18
            // px, a height of 36 px counts as wrapped.
            if (question->height() >= 2 * question->fontMetrics().lineSpacing())
                lines << QStringLiteral("wrapped | %1 | a one-line question takes %2 px in a dialog %3 px wide")
                             .arg(LayoutAudit::widgetPath(question)).arg(question->height()).arg(openDialog()->width());
        }
        // Every finding is printed before the single failure, so one run shows all of them.
        for (const QString& line : lines)
            qWarning().noquote() << line;
        QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 findings (above)").arg(lines.size())));
    }
};

KESTROVA_TEST_MAIN(TstDialogsFit)
#include "tst_dialogs_fit.moc"

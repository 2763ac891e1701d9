/*
 * Tests the in-memory registries and the screens built on them: the numbering, seed, definitions,
 * stats, captions and value texts of Registries; the create-entry dialog, which adds or replaces
 * rows in a shared list; and GenericRegistryScreen's search, columns, stat grid and language
 * switching. registryViewArguments rebuilds what the shell's router passes a registry view, so the
 * dialog writes into the same list the screen shows and a save reaches Registries::notifyChanged.
 * showRegistryView passes those arguments through a ViewSlot, which may reuse the screen already
 * shown. Language checks switch to Arabic and back through InLanguage, and cleanup rejects and
 * deletes any dialog a test left open.
 */
#include "transient_fixture.h"
#include "test_main.h"

#include "models/registry.h"
#include "temp_prefs.h"
#include "locale/app_locale.h"
#include "screens/registries/generic_registry_screen.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>

#include <optional>

namespace {

// Switches the application to a language for the life of one test.
class InLanguage {
public:
    // Members are built before the body runs, so the TempPrefs exists when setLocale writes.
    // switched() keeps what TempPrefs::written returned, and the tests check it before relying on
    // Arabic texts.
    explicit InLanguage(const QString& code) { m_switched = TempPrefs::written(AppLocale::setLocale(code)); }
    // The destructor body runs before the members are destroyed, so the switch back to English
    // happens while the TempPrefs is still alive.
    ~InLanguage() { TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))); }
    bool switched() const { return m_switched; }

private:
    TempPrefs m_prefs;
    bool m_switched = false;
};

// Reads as Arabic: an Arabic letter and no English word (a key name such as "F7" may stay).
bool readsArabic(const QString& text)
{
    // Static, so each pattern is compiled once. U+0600 to U+06FF is the Arabic block, and an
    // English word means two or more Latin letters in a row, which lets a single letter such as
    // the F of "F7" pass.
    static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    static const QRegularExpression englishWord(QStringLiteral("[A-Za-z]{2,}"));
    return text.contains(arabic) && !text.contains(englishWord);
}

// Every quotation row has the same date and amount, with its keys in the order quote_no, customer,
// date, amount, status.
RegistryRowPtr quotation(const QString& no, const QString& customer, const QString& status)
{
    return makeRegistryRow({{"quote_no", no}, {"customer", customer}, {"date", "2026-01-05"}, {"amount", "100"}, {"status", status}});
}

// Returns the first visible create-entry dialog among the top-level windows, or null if none is
// open. A dialog opened with a null parent is a top-level window, which is how the router test
// finds one.
CreateEntryDialog* openDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<CreateEntryDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Rejects every visible dialog, then delivers the pending deferred deletes, so those dialogs are
// gone before the next test looks at the top-level windows.
void closeDialogs()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the model, which holds only the rows the search keeps, so this lists the filtered rows'
// first column in order.
QStringList visibleFirstColumn(GenericRegistryScreen* screen)
{
    QStringList out;
    RegistryTableModel* model = screen->tableModel();
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

// What the shell's router hands a registry view: new and edit open the create-entry dialog, and a
// save tells the registries that a list changed.
struct RegistryViewArguments {
    QString title;
    QString entityName;
    QStringList columns;
    // The shared list itself: the dialog adds to it and the screen shows it.
    SharedRegistryList rows;
    QList<RegistryStat> stats;
    // Both callbacks open the create-entry dialog: onNew with no row, onEdit with the row to
    // replace.
    GenericRegistryScreen::NewCallback onNew;
    GenericRegistryScreen::EditCallback onEdit;
};

// Returns nothing for a view key with no definition. today lets a test fix the date the dialog
// proposes; left empty, the current date is used.
std::optional<RegistryViewArguments> registryViewArguments(Registries& registries, const QString& viewKey, QWidget* dialogParent,
                                                           std::function<QDate()> today = {})
{
    const RegistryDefinition* def = Registries::definitionFor(viewKey);
    if (!def)
        return std::nullopt;
    RegistryViewArguments args{def->title, def->entityName, def->columns, registries.listFor(viewKey), registries.statsFor(viewKey), {}, {}};
    // QPointer because the callbacks can outlive these objects: the save notice is skipped once
    // the registries are gone, and a deleted parent reads as null.
    QPointer<Registries> owner(&registries);
    QPointer<QWidget> parent(dialogParent);
    // Captures the entity, the columns and the list pointer by value, so the callbacks keep
    // working after args is returned.
    auto open = [owner, parent, entity = def->entityName, columns = def->columns, rows = args.rows, today](const RegistryRowPtr& editRow) {
        // On save, the owning Registries emits its change notice if it still exists. The date is
        // read when the dialog opens, not when the arguments are built.
        showCreateEntryModal(parent, entity, rows, columns, editRow, [owner] { if (owner) owner->notifyChanged(); },
                             today ? today() : QDate::currentDate());
    };
    args.onNew = [open] { open(nullptr); };
    args.onEdit = [open](const RegistryRowPtr& row) { open(row); };
    return args;
}

GenericRegistryScreen* showRegistryView(ViewSlot* slot, Registries& registries, const QString& viewKey, QWidget* dialogParent)
{
    auto args = registryViewArguments(registries, viewKey, dialogParent);
    // Null when there is no slot or the key names no registry. Otherwise the slot either builds a
    // screen or hands these arguments to the one it already shows.
    if (!slot || !args)
        return nullptr;
    return slot->show<GenericRegistryScreen>(args->title, args->entityName, args->columns, args->rows, args->stats, args->onNew,
                                             args->onEdit);
}

} // namespace

class TestRegistries : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        TestSupport::freshTransientMessages();
    }
    // A dialog left open by one test would otherwise be found by openDialog in a later one.
    void cleanup() { closeDialogs(); }

    // ---- numbering -------------------------------------------------------------------------
    void numbering_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("expected");
        // The next number is the row count plus one, padded to three digits: no rows give 001,
        // nine rows give 010.
        QTest::newRow("first quotation") << "Quotation" << 0 << "QT-2026-001";
        QTest::newRow("tenth quotation") << "Quotation" << 9 << "QT-2026-010";
        QTest::newRow("hundredth quotation") << "Quotation" << 99 << "QT-2026-100";
        // Past 999 the number is written whole rather than cut to three digits.
        QTest::newRow("thousandth quotation written whole") << "Quotation" << 999 << "QT-2026-1000";
        // Credit notes pad to two digits instead of three, and 100 is written whole.
        QTest::newRow("first credit note") << "Credit Note" << 0 << "CN-2026-01";
        QTest::newRow("hundredth credit note") << "Credit Note" << 99 << "CN-2026-100";
        // Some entities count from a base: consignments out start at 101, and wholesale contracts
        // at 5001, so two rows give 5003.
        QTest::newRow("consignment out") << "Consignment Out" << 0 << "COUT-101";
        QTest::newRow("wholesale") << "Wholesale Contract" << 2 << "WS-5003";
        QTest::newRow("purchase order, no fill") << "Purchase Order" << 0 << "PO-2026-101";
        QTest::newRow("debit note") << "Debit Note" << 4 << "DN-2026-05";
        QTest::newRow("requisition") << "Requisition" << 0 << "REQ-8801";
        QTest::newRow("consignment in") << "Consignment In" << 0 << "CIN-901";
        // Units count from 1, so the five seeded units make Box-6.
        QTest::newRow("unit, empty") << "Unit of Measure" << 0 << "Box-1";
        QTest::newRow("unit, seeded five") << "Unit of Measure" << 5 << "Box-6";
        QTest::newRow("adjustment") << "Adjustment Entry" << 0 << "ADJ-101";
        // Ledger codes step by ten from 10000: 37 ledgers give 10000 + 370 = 10370.
        QTest::newRow("ledger, empty chart") << "Account Ledger" << 0 << "10000";
        QTest::newRow("ledger, 37 ledgers") << "Account Ledger" << 37 << "10370";
        // An entity without numbering, or a name that is not an entity (such as the plural
        // "Quotations"), yields no value at all rather than an empty string.
        QTest::newRow("receipt: no numbering") << "Receipt Entry" << 0 << "";
        QTest::newRow("unknown entity") << "Quotations" << 0 << "";
    }
    void numbering()
    {
        QFETCH(QString, entity);
        QFETCH(int, rows);
        QFETCH(QString, expected);
        const auto number = Registries::registryNumbering(entity, rows);
        QCOMPARE(number.value_or(QString()), expected);
        // An empty expected string stands for no value, and the check runs both ways.
        QCOMPARE(number.has_value(), !expected.isEmpty());
    }

    // ---- seed and definitions --------------------------------------------------------------
    void seedFillsUnitsAndEmptiesBusinessRegistries()
    {
        // Every list gets a row first, so the checks below show which lists seed clears and which
        // it leaves.
        Registries r;
        r.quotationsRegistry->push_back(quotation("QT-1", "A", "Draft"));
        r.adjustmentsRegistry->push_back(makeRegistryRow({{"adj_no", "ADJ-1"}}));
        r.receiptsRegistry->push_back(makeRegistryRow({{"receipt_no", "R-1"}}));
        r.chartOfAccountsRegistry->push_back(makeRegistryRow({{"code", "1000"}}));
        // Keeps the units list's pointer to show that seed fills the same list object rather than
        // replacing it.
        const auto unitsList = r.unitsRegistry;
        r.seed();
        QCOMPARE(r.unitsRegistry.get(), unitsList.get());
        QCOMPARE(int(r.unitsRegistry->size()), 5);
        QStringList names;
        for (const auto& row : *r.unitsRegistry)
            names << row->value("name") + "|" + row->value("abbrev") + "|" + row->value("decimals");
        // Each unit has a name, an abbreviation and a decimals count, in that order.
        QCOMPARE(names, (QStringList{"Pieces|Pcs|0", "Kilogram|Kg|2", "Box (24 Pcs)|Box|0", "Litre|Ltr|2", "Pack|Pk|0"}));
        QCOMPARE(r.unitsRegistry->front()->keys(), (QStringList{"name", "abbrev", "decimals"}));
        // Seed empties the quotations and adjustments but leaves the receipts and the chart of
        // accounts as they were.
        QVERIFY(r.quotationsRegistry->empty());
        QVERIFY(r.adjustmentsRegistry->empty());
        QCOMPARE(int(r.receiptsRegistry->size()), 1);
        QCOMPARE(int(r.chartOfAccountsRegistry->size()), 1);

        // A second seed keeps the units the user has (no duplicates).
        r.unitsRegistry->erase(r.unitsRegistry->begin());
        // Seeding again does not refill a units list that still has rows, so the four left stay
        // four.
        r.seed();
        QCOMPARE(int(r.unitsRegistry->size()), 4);
    }

    void definitionsCoverThirteenViews()
    {
        Registries r;
        // Thirteen definitions, each resolving to a list and a non-empty set of stats.
        QCOMPARE(Registries::definitions().size(), 13);
        QSet<const RegistryList*> lists;
        for (const RegistryDefinition& def : Registries::definitions()) {
            QVERIFY2(r.listFor(def.viewKey), qPrintable(def.viewKey));
            lists.insert(r.listFor(def.viewKey).get());
            QVERIFY(!r.statsFor(def.viewKey).isEmpty());
        }
        // Thirteen distinct list pointers, so no two views share a list.
        QCOMPARE(lists.size(), 13);
        // View keys match exactly: a lower-case key is not a registry view, and neither is a key
        // with no definition.
        QVERIFY(!Registries::isRegistryView("quotations registry"));
        QVERIFY(!Registries::isRegistryView("Categories Registry"));
        QCOMPARE(Registries::definitionFor("Units Registry")->columns, (QStringList{"name", "abbrev", "decimals"}));
        QCOMPARE(Registries::definitionFor("Payments Registry")->entityName, QString("Payment Entry"));
    }

    void stats_data()
    {
        QTest::addColumn<QString>("viewKey");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("approved counts exact case")
            << "Quotations Registry" << QStringList{"Approved", "approved", "APPROVED", "Draft"} << QStringList{"4", "1"};
        QTest::newRow("empty quotations") << "Quotations Registry" << QStringList{} << QStringList{"0", "0"};
        // Some counts carry a word after the number, even when the count is zero.
        QTest::newRow("shipments suffix, empty") << "Consignment Out Registry" << QStringList{} << QStringList{"0 Shipments"};
        QTest::newRow("notes suffix") << "Purchase Returns Registry" << QStringList{"a", "b"} << QStringList{"2 Notes"};
        QTest::newRow("plain count") << "Requisitions Registry" << QStringList{"x", "y", "z"} << QStringList{"3"};
    }
    void stats()
    {
        QFETCH(QString, viewKey);
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, values);
        Registries r;
        for (const QString& s : statuses)
            r.listFor(viewKey)->push_back(makeRegistryRow({{"status", s}}));
        QStringList got;
        for (const RegistryStat& stat : r.statsFor(viewKey))
            got << stat.value;
        QCOMPARE(got, values);
    }

    // ---- create-entry dialog ---------------------------------------------------------------
    void newEntryIsNumberedDatedAndSavedFirst()
    {
        // Nine rows already exist, so the proposed number is the tenth.
        auto rows = std::make_shared<RegistryList>();
        for (int i = 0; i < 9; ++i)
            rows->push_back(quotation(QString("QT-%1").arg(i), "C", "Draft"));
        const QStringList columns = Registries::definitionFor("Quotations Registry")->columns;
        int saved = 0;
        // The date is passed in, so the dialog proposes a fixed day and the test does not depend
        // on the clock.
        auto* dialog = showCreateEntryModal(nullptr, "Quotation", rows, columns, nullptr, [&] { ++saved; }, QDate(2026, 3, 7));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("New Quotation Entry"));
        QCOMPARE(dialog->findChild<QLabel*>("entryLabel:quote_no")->text(), QString("QUOTE NO."));
        QCOMPARE(dialog->findChild<QPushButton*>("entrySaveButton")->text(), QString("SAVE ENTRY"));
        QCOMPARE(dialog->field("quote_no")->text(), QString("QT-2026-010"));
        QCOMPARE(dialog->field("date")->text(), QString("2026-03-07"));
        QCOMPARE(dialog->field("customer")->text(), QString());

        dialog->field("customer")->setText("  Acme Trading  ");
        // Values are trimmed on save: the customer loses its spaces, and an amount of blanks is
        // stored as an empty string.
        dialog->field("amount")->setText("   ");
        QTest::mouseClick(dialog->findChild<QPushButton*>("entrySaveButton"), Qt::LeftButton);

        // onSaved runs once for a saved entry.
        QCOMPARE(saved, 1);
        // The new row goes to the front of the list, and its keys follow the definition's columns.
        QCOMPARE(int(rows->size()), 10);
        const RegistryRow& row = *rows->front();
        QCOMPARE(row.keys(), columns);
        QCOMPARE(row.value("quote_no"), QString("QT-2026-010"));
        QCOMPARE(row.value("customer"), QString("Acme Trading"));
        QCOMPARE(row.value("amount"), QString(""));
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Created new Quotation successfully"});
        // A successful save hides the dialog and shows one creation message.
        QVERIFY(!dialog->isVisible());
    }

    void unitEntryProposesBoxSixAndNoDate()
    {
        Registries r;
        r.seed();
        const QStringList columns = Registries::definitionFor("Units Registry")->columns;
        // Units have no date column, so only the name is proposed: Box-6, after the five seeded
        // units.
        auto* dialog = showCreateEntryModal(nullptr, "Unit of Measure", r.unitsRegistry, columns, nullptr, {}, QDate(2026, 3, 7));
        QCOMPARE(dialog->field("name")->text(), QString("Box-6"));
        QCOMPARE(dialog->field("abbrev")->text(), QString());
        QCOMPARE(dialog->field("decimals")->text(), QString());
    }

    void editReplacesTheSameRowInPlace()
    {
        auto rows = std::make_shared<RegistryList>();
        const RegistryRowPtr first = quotation("QT-2026-002", "Beta", "Draft");
        // The edited row has only two keys, with no date and no status.
        const RegistryRowPtr second = makeRegistryRow({{"quote_no", "QT-2026-001"}, {"customer", "Alpha"}}); // no date, no status
        // A twin of `second` by content: identity, not content, decides which row is edited.
        const RegistryRowPtr twin = makeRegistryRow({{"quote_no", "QT-2026-001"}, {"customer", "Alpha"}});
        *rows = {first, twin, second};
        const QStringList columns = Registries::definitionFor("Quotations Registry")->columns;

        auto* dialog = showCreateEntryModal(nullptr, "Quotation", rows, columns, second, {}, QDate(2026, 3, 7));
        QCOMPARE(dialog->windowTitle(), QString("Edit Quotation Entry"));
        QCOMPARE(dialog->findChild<QPushButton*>("entrySaveButton")->text(), QString("UPDATE ENTRY"));
        QCOMPARE(dialog->field("quote_no")->text(), QString("QT-2026-001")); // not renumbered
        QCOMPARE(dialog->field("date")->text(), QString());                  // not dated
        QCOMPARE(dialog->field("status")->text(), QString());
        dialog->field("status")->setText("Approved");
        // save is called directly, without the button.
        dialog->save();

        QCOMPARE(int(rows->size()), 3);
        QCOMPARE(rows->at(0), first);
        QCOMPARE(rows->at(1), twin);
        // The edited position now holds a new row object with the new status and all of the
        // definition's columns. The first row and the twin are the same objects as before, and the
        // twin's status is still empty.
        QVERIFY(rows->at(2) != second);
        QCOMPARE(rows->at(2)->value("status"), QString("Approved"));
        QCOMPARE(rows->at(2)->keys(), columns);
        QCOMPARE(twin->value("status"), QString());
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Updated Quotation successfully"});
    }

    // The row being edited is no longer in the list, while a row equal to it by content is.
    void editOfARowThatLeftTheListChangesNothing()
    {
        auto rows = std::make_shared<RegistryList>();
        const RegistryRowPtr gone = makeRegistryRow({{"code", "1000"}, {"name", "Cash"}});
        const RegistryRowPtr kept = makeRegistryRow({{"code", "1000"}, {"name", "Cash"}});
        rows->push_back(kept);
        auto* dialog = showCreateEntryModal(nullptr, "Account Ledger", rows, {"code", "name", "type", "balance", "status"}, gone, {});
        dialog->field("name")->setText("Renamed");
        // No row is replaced or added, and the equal row keeps its name, yet the update message is
        // still shown.
        dialog->save();
        QCOMPARE(int(rows->size()), 1);
        QCOMPARE(rows->front(), kept);
        QCOMPARE(kept->value("name"), QString("Cash"));
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Updated Account Ledger successfully"});
    }

    void cancelChangesNothing()
    {
        auto rows = std::make_shared<RegistryList>();
        int saved = 0;
        auto* dialog = showCreateEntryModal(nullptr, "Requisition", rows, {"req_no", "dept", "date", "urgency", "status"}, nullptr,
                                            [&] { ++saved; });
        // Cancel stores nothing, skips onSaved and shows no message.
        QTest::mouseClick(dialog->findChild<QPushButton*>("entryCancelButton"), Qt::LeftButton);
        QVERIFY(rows->empty());
        QCOMPARE(saved, 0);
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    // ---- router arguments ------------------------------------------------------------------
    void registryNewOpensTheDialogAndNotifiesAfterSave()
    {
        Registries r;
        QSignalSpy changed(&r, &Registries::changed);
        // A fixed clock for the dialog the callback opens.
        auto args = registryViewArguments(r, "Purchase Orders Registry", nullptr, [] { return QDate(2026, 1, 2); });
        QCOMPARE(args->title, QString("Purchase Orders (PO)"));
        // The arguments hand out the registry's own list, so rows the dialog adds become the
        // registry's rows.
        QCOMPARE(args->rows.get(), r.purchaseOrdersRegistry.get());
        // With a null parent the dialog is a top-level window, which openDialog finds.
        args->onNew();
        CreateEntryDialog* dialog = openDialog();
        QVERIFY(dialog);
        // An empty purchase order list proposes number 101, with no padding.
        QCOMPARE(dialog->field("po_no")->text(), QString("PO-2026-101"));
        QCOMPARE(dialog->field("date")->text(), QString("2026-01-02"));
        dialog->save();
        // The save reaches Registries through the owner pointer and emits changed once. The list
        // grows by one, and the stats computed afterwards count it.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(r.purchaseOrdersRegistry->size()), 1);
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Created new Purchase Order successfully"});
        QCOMPARE(r.statsFor("Purchase Orders Registry").front().value, QString("1"));
    }

    // ---- registry screen ---------------------------------------------------------------------
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty shows all") << "" << QStringList{"Pieces", "Kilogram", "Box (24 Pcs)", "Litre", "Pack", "Crate"};
        QTest::newRow("name and abbrev") << "box" << QStringList{"Box (24 Pcs)"};
        QTest::newRow("ignores case") << "KG" << QStringList{"Kilogram"};
        QTest::newRow("abbrev only") << "ltr" << QStringList{"Litre"};
        // The query is not trimmed: a single blank matches only the unit with a space in its name.
        QTest::newRow("single blank, not trimmed") << " " << QStringList{"Box (24 Pcs)"};
        // Search looks at every key of a row, including a note the view has no column for.
        QTest::newRow("hidden column matches") << "warehouse" << QStringList{"Crate"};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        Registries r;
        r.seed();
        // A row with a key the view does not show.
        r.unitsRegistry->push_back(makeRegistryRow({{"name", "Crate"}, {"abbrev", "Cr"}, {"decimals", "0"}, {"note", "Warehouse"}}));
        auto args = registryViewArguments(r, "Units Registry", nullptr);
        GenericRegistryScreen screen(args->title, args->entityName, args->columns, args->rows, args->stats, args->onNew, args->onEdit);
        screen.resize(1000, 700);
        screen.show();
        auto* search = screen.findChild<QLineEdit*>("registrySearch");
        // Typed key by key, as a user would, rather than set at once.
        QTest::keyClicks(search, query);
        QCOMPARE(screen.searchQuery(), query);
        QCOMPARE(visibleFirstColumn(&screen), names);
        // The empty-state label shows only when no row matches.
        QCOMPARE(screen.findChild<QLabel*>("registryEmpty")->isVisible(), names.isEmpty());
        // Stats count the whole list, not the visible rows.
        QCOMPARE(screen.stats().front().value, QString("6"));
        // Filtering keeps the columns across the width, with the 40-wide edit column.
        QHeaderView* header = screen.tableView()->horizontalHeader();
        // With three unit columns, section 3 is the edit column. It is kept at 40 while the data
        // columns take the rest of the viewport.
        QCOMPARE(header->sectionSize(3), 40);
        QCOMPARE(header->length(), screen.tableView()->viewport()->width());
    }

    void screenTexts()
    {
        // The subtitle is lower case and plural: "Entry" becomes "entries" and "Unit of Measure"
        // becomes "units of measure".
        QCOMPARE(GenericRegistryScreen::subtitleFor("Receipt Entry"),
                 QString("Manage, view, and track transaction ledgers for receipt entries."));
        QCOMPARE(GenericRegistryScreen::subtitleFor("Adjustment Entry"),
                 QString("Manage, view, and track transaction ledgers for adjustment entries."));
        QCOMPARE(GenericRegistryScreen::subtitleFor("Unit of Measure"),
                 QString("Manage, view, and track transaction ledgers for units of measure."));
        QCOMPARE(GenericRegistryScreen::subtitleFor("Quotation"),
                 QString("Manage, view, and track transaction ledgers for quotations."));
        // The button text is NEW followed by the entity in capitals.
        QCOMPARE(GenericRegistryScreen::newButtonText("Receipt Entry"), QString("NEW RECEIPT ENTRY"));

        Registries r;
        auto args = registryViewArguments(r, "Quotations Registry", nullptr);
        GenericRegistryScreen screen(args->title, args->entityName, args->columns, args->rows, args->stats, args->onNew, args->onEdit);
        QCOMPARE(screen.findChild<QLabel*>("registryTitle")->text(), QString("Quotations & Estimates"));
        QCOMPARE(screen.findChild<QPushButton*>("registryNewButton")->text(), QString("NEW QUOTATION"));
        QCOMPARE(screen.tableModel()->headerData(0, Qt::Horizontal).toString(), QString("QUOTE NO."));
        // Column 5 follows the five quotation columns; it is the edit column and has no caption.
        QCOMPARE(screen.tableModel()->headerData(5, Qt::Horizontal).toString(), QString());
        // An empty list has no row 0.
        QCOMPARE(screen.tableModel()->index(0, 0).isValid(), false);
        // isVisibleTo is used because the screen is never shown; the label would show once it is.
        QVERIFY(screen.findChild<QLabel*>("registryEmpty")->isVisibleTo(&screen));
    }

    // Column captions read as words in English, never as a raw key: the number columns say
    // which number they hold, and no caption keeps an underscore.
    void columnCaptionsReadAsWords_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("quote_no") << "quote_no" << "QUOTE NO.";
        // Keys that hold a number gain NO., and some keys read as another word, such as dept as
        // DEPARTMENT.
        QTest::newRow("credit_note") << "credit_note" << "CREDIT NOTE NO.";
        QTest::newRow("debit_note") << "debit_note" << "DEBIT NOTE NO.";
        QTest::newRow("cons_no") << "cons_no" << "CONSIGNMENT NO.";
        QTest::newRow("ws_no") << "ws_no" << "CONTRACT NO.";
        QTest::newRow("po_no") << "po_no" << "ORDER NO.";
        QTest::newRow("receipt_no") << "receipt_no" << "RECEIPT NO.";
        QTest::newRow("payment_no") << "payment_no" << "PAYMENT NO.";
        QTest::newRow("dept") << "dept" << "DEPARTMENT";
        QTest::newRow("plain word") << "customer" << "CUSTOMER";
        // A key with no caption of its own has its underscore turned into a space and is written
        // in capitals.
        QTest::newRow("unknown key with underscore") << "due_date" << "DUE DATE";
    }
    void columnCaptionsReadAsWords()
    {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QCOMPARE(Registries::columnCaption(key), caption);
        // The dialog's field caption is the same as the column caption.
        QCOMPARE(Registries::fieldCaption(key), caption);
        // Checks every column of every definition, not only the rows above.
        for (const RegistryDefinition& def : Registries::definitions())
            for (const QString& column : def.columns)
                QVERIFY2(!Registries::columnCaption(column).contains(QLatin1Char('_')), qPrintable(column));
    }

    void statusTone_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("tone");
        QTest::newRow("Approved") << "Approved" << QColor(0xFF0F9D58u);
        // The tone ignores case: approved and PAID take the same colour as Approved.
        QTest::newRow("approved") << "approved" << QColor(0xFF0F9D58u);
        QTest::newRow("PAID") << "PAID" << QColor(0xFF0F9D58u);
        QTest::newRow("Draft") << "Draft" << QColor(0xFFF4B400u);
        QTest::newRow("pending") << "pending" << QColor(0xFFF4B400u);
        QTest::newRow("Overdue") << "Overdue" << QColor(0xFFD93025u);
        QTest::newRow("Rejected") << "Rejected" << QColor(0xFFD93025u);
        // An unknown status gets an invalid QColor. A leading space is not trimmed, so " Paid"
        // counts as unknown.
        QTest::newRow("other: neutral") << "Sent" << QColor();
        QTest::newRow("padded: neutral") << " Paid" << QColor();
    }
    void statusTone()
    {
        QFETCH(QString, value);
        QFETCH(QColor, tone);
        QCOMPARE(RegistryCellDelegate::statusTone(value), tone);
    }

    // In Arabic every text a registry screen builds from its definition reads Arabic: a title,
    // entity, plural phrase, column or stat card the translation does not hold would stay English.
    void arabicTextsOfEachRegistry_data()
    {
        QTest::addColumn<QString>("view");
        for (const RegistryDefinition& def : Registries::definitions())
            QTest::newRow(qPrintable(def.viewKey)) << def.viewKey;
    }
    void arabicTextsOfEachRegistry()
    {
        QFETCH(QString, view);
        const RegistryDefinition* def = Registries::definitionFor(view);
        QVERIFY(def);
        Registries registries;
        // One empty row, so the stat cards have a count to show.
        registries.listFor(view)->push_back(makeRegistryRow({}));
        // Taken before the switch, to compare with the Arabic subtitle at the end.
        const QString englishSubtitle = GenericRegistryScreen::subtitleFor(def->entityName);
        InLanguage arabic(QStringLiteral("ar"));
        QVERIFY(arabic.switched());
        QStringList texts{Registries::titleText(def->title), GenericRegistryScreen::subtitleFor(def->entityName),
                          GenericRegistryScreen::newButtonText(def->entityName), Registries::entityText(def->entityName)};
        for (const QString& column : def->columns)
            texts << Registries::columnCaption(column) << CreateEntryDialog::fieldLabel(column);
        for (const RegistryStat& stat : registries.statsFor(view))
            texts << stat.label << (stat.value.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) ? stat.value : QString());
        // Drops the empty entries, including the values left out above.
        texts.removeAll(QString());
        for (const QString& text : texts)
            QVERIFY2(readsArabic(text), qPrintable(text));
        // The subtitle must actually change, not merely pass the letter check.
        QVERIFY(GenericRegistryScreen::subtitleFor(def->entityName) != englishSubtitle);
    }

    // A registry view outlives a language switch: its stat cards read the new language (and the
    // old one again when switched back), as the title and the columns do.
    void statsFollowTheLanguageSwitch_data()
    {
        QTest::addColumn<QString>("view");
        Registries registries;
        // Only views with stat cards are listed.
        for (const RegistryDefinition& def : Registries::definitions())
            if (!registries.statsFor(def.viewKey).isEmpty())
                QTest::newRow(qPrintable(def.viewKey)) << def.viewKey;
    }
    void statsFollowTheLanguageSwitch()
    {
        QFETCH(QString, view);
        Registries registries;
        registries.listFor(view)->push_back(makeRegistryRow({}));
        registries.listFor(view)->push_back(makeRegistryRow({}));
        ViewSlot slot;
        slot.resize(1000, 700);
        // The slot is also the dialog parent, as the shell would pass it.
        GenericRegistryScreen* screen = showRegistryView(&slot, registries, view, &slot);
        QVERIFY(screen);
        const auto shown = [screen] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the cards a render replaced
            QStringList texts;
            for (auto* label : screen->findChildren<ElidedLabel*>())
                if (label->objectName() == QLatin1String("statLabel") || label->objectName() == QLatin1String("statValue"))
                    texts << label->text();
            return texts;
        };
        const QStringList english = shown();
        QVERIFY(!english.isEmpty());
        {
            InLanguage arabic(QStringLiteral("ar"));
            QVERIFY(arabic.switched());
            // refreshView redraws the cards under the current language.
            screen->refreshView();
            for (const QString& text : shown())
                if (text.contains(QRegularExpression(QStringLiteral("[A-Za-z\\x{0600}-\\x{06FF}]"))))
                    QVERIFY2(readsArabic(text), qPrintable(text));
        }
        screen->refreshView();
        // Back in English, the cards read exactly as they did before the switch.
        QCOMPARE(shown(), english);
    }

    // The values the application itself writes read in the screen's language, in their own
    // columns only; the row keeps what it stores, and the badge's tone follows the stored value.
    void valueText_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("translated");
        QTest::newRow("status") << "status" << "Approved" << true;
        // The column key is matched ignoring case, so STATUS counts as a status column.
        QTest::newRow("status key in capitals") << "STATUS" << "Draft" << true;
        QTest::newRow("unknown status") << "status" << "Sent" << false;
        // The same word in a non-status column stays as stored.
        QTest::newRow("status word in a customer column") << "customer" << "Approved" << false;
        QTest::newRow("payment method") << "method" << "Bank Transfer" << true;
        QTest::newRow("account type") << "type" << "Liability" << true;
        QTest::newRow("default unit") << "name" << "Kilogram" << true;
        QTest::newRow("default unit's abbreviation") << "abbrev" << "Pcs" << true;
        QTest::newRow("an account's name") << "name" << "Cash in Hand" << false;
        QTest::newRow("a number") << "quote_no" << "QT-2026-001" << false;
    }
    void valueText()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(bool, translated);
        // In English the value text is the stored value unchanged.
        QCOMPARE(Registries::valueText(column, stored), stored);
        auto rows = std::make_shared<RegistryList>(RegistryList{makeRegistryRow({{column, stored}})});
        RegistryTableModel model;
        InLanguage arabic(QStringLiteral("ar"));
        QVERIFY(arabic.switched());
        // The source is set after the switch, so the model reads in Arabic.
        model.setSource({column}, rows, QString());
        const QString shown = model.index(0, 0).data().toString();
        // A translated cell reads as Arabic and an untouched one does not. Either way,
        // StoredValueRole and the row itself keep the stored value.
        QCOMPARE(shown, translated ? Registries::valueText(column, stored) : stored);
        QCOMPARE(readsArabic(shown), translated);
        QCOMPARE(model.index(0, 0).data(RegistryTableModel::StoredValueRole).toString(), stored);
        QCOMPARE(rows->front()->value(column), stored);
    }

    void onlyStatusColumnsGetBadges()
    {
        Registries r;
        // A status word in the receipts' method column gets no badge; only status columns do.
        r.receiptsRegistry->push_back(makeRegistryRow({{"receipt_no", "R1"}, {"method", "Approved"}}));
        r.quotationsRegistry->push_back(quotation("Q1", "A", "Approved"));
        RegistryTableModel receipts;
        receipts.setSource(Registries::definitionFor("Receipts Registry")->columns, r.receiptsRegistry, {});
        for (int c = 0; c < 5; ++c)
            QVERIFY(!receipts.index(0, c).data(RegistryTableModel::IsStatusRole).toBool());
        RegistryTableModel quotes;
        // The Status column is recognised despite its capital letter.
        quotes.setSource({"quote_no", "customer", "date", "amount", "Status"}, r.quotationsRegistry, {});
        QVERIFY(quotes.index(0, 4).data(RegistryTableModel::IsStatusRole).toBool());
        // Column 5 follows the five data columns, and its tool tip names the edit action.
        QCOMPARE(quotes.index(0, 5).data(Qt::ToolTipRole).toString(), QString("Edit Record"));
    }

    void rowTapEditsThatRow_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("a cell") << 1;
        QTest::newRow("the edit button") << 5;
    }
    void rowTapEditsThatRow()
    {
        QFETCH(int, column);
        auto rows = std::make_shared<RegistryList>();
        *rows = {quotation("Q2", "B", "Draft"), quotation("Q1", "A", "Draft")};
        RegistryRowPtr edited;
        int news = 0;
        GenericRegistryScreen screen("T", "Quotation", Registries::definitionFor("Quotations Registry")->columns, rows, {},
                                     [&] { ++news; }, [&](const RegistryRowPtr& row) { edited = row; });
        screen.resize(1000, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTableView* table = screen.tableView();
        // The centre of the chosen cell in row 1. Clicking a data cell and clicking the edit
        // button both hand onEdit that row's own pointer.
        const QRect cell = table->visualRect(table->model()->index(1, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(edited, rows->at(1));
        // The new button calls onNew, not onEdit.
        QTest::mouseClick(screen.findChild<QPushButton*>("registryNewButton"), Qt::LeftButton);
        QCOMPARE(news, 1);
    }

    void tableKeepsItsLeastWidth()
    {
        auto rows = std::make_shared<RegistryList>();
        rows->push_back(quotation("Q1", "A", "Draft"));
        GenericRegistryScreen screen("T", "Quotation", {"quote_no", "customer", "date", "amount", "status"}, rows, {}, {}, {});
        screen.resize(420, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QHeaderView* header = screen.tableView()->horizontalHeader();
        // Too narrow for the captions: each column keeps its caption whole and the table scrolls
        // rather than cutting them; the edit column keeps its width.
        const QFontMetrics caption(StyleKit::chromeFont(11, QFont::Bold));
        // At 420 wide the captions need more than the viewport, so the header grows past it and
        // the table scrolls.
        QTRY_VERIFY(header->length() > screen.tableView()->viewport()->width());
        for (int c = 0; c < 5; ++c) {
            const QString text = screen.tableView()->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(c) >= caption.horizontalAdvance(text), qPrintable(text));
        }
        QCOMPARE(header->sectionSize(5), 40);
        // Once the screen is wide enough, the columns fill the viewport exactly and the edit
        // column stays at 40.
        screen.resize(1200, 600);
        QTRY_COMPARE(header->length(), screen.tableView()->viewport()->width());
        QCOMPARE(header->sectionSize(5), 40);
    }

    void statGridShape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stats");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("ratio");
        // Below 600 the cards sit in one column with ratio 5.0.
        QTest::newRow("500, one") << 500 << 1 << 1 << 5.0;
        QTest::newRow("599") << 599 << 2 << 1 << 5.0;
        // From 600 to 899 there are two columns with ratio 4.0, even for a single card, which then
        // takes half the width.
        QTest::newRow("600") << 600 << 2 << 2 << 4.0;
        QTest::newRow("700, one: half width") << 700 << 1 << 2 << 4.0;
        QTest::newRow("899") << 899 << 2 << 2 << 4.0;
        // From 900 the ratio is 4.5. Two cards take two columns, while a single card takes one
        // column across the whole width.
        QTest::newRow("900, two") << 900 << 2 << 2 << 4.5;
        QTest::newRow("1000, one: whole width") << 1000 << 1 << 1 << 4.5;
    }
    void statGridShape()
    {
        QFETCH(int, width);
        QFETCH(int, stats);
        QFETCH(int, columns);
        QFETCH(double, ratio);
        const auto shape = GenericRegistryScreen::statGridShape(width, stats);
        QCOMPARE(shape.columns, columns);
        QCOMPARE(shape.ratio, ratio);
    }

    void quotationStatsSideBySideOrStacked_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("500") << 500 << false;
        QTest::newRow("700") << 700 << true;
        QTest::newRow("1000") << 1000 << true;
    }
    void quotationStatsSideBySideOrStacked()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        Registries r;
        auto args = registryViewArguments(r, "Quotations Registry", nullptr);
        GenericRegistryScreen screen(args->title, args->entityName, args->columns, args->rows, args->stats, args->onNew, args->onEdit);
        screen.resize(width, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The first two cards of the quotations screen's stats.
        auto* a = screen.findChild<QWidget*>("registryStat0");
        auto* b = screen.findChild<QWidget*>("registryStat1");
        QVERIFY(a && b);
        // Side by side means the same top edge; at 500 the second card sits below the first.
        QTRY_COMPARE(a->y() == b->y(), sideBySide);
        // The two cards have equal width in both arrangements.
        QCOMPARE(a->width() == b->width(), true);
    }

    // A stat card keeps its height however wide the grid is: one card across a wide window
    // stays as high as the cards of a row of several, so the table keeps its rows in view.
    void statCardsKeepTheirHeight_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stats");
        QTest::newRow("one card, 1000") << 1000 << 1;
        QTest::newRow("one card, 1280") << 1280 << 1;
        QTest::newRow("one card, 500") << 500 << 1;
        QTest::newRow("two cards, 1000") << 1000 << 2;
        QTest::newRow("four cards, 1280") << 1280 << 4;
    }
    void statCardsKeepTheirHeight()
    {
        QFETCH(int, width);
        QFETCH(int, stats);
        QList<RegistryStat> cards;
        // Stats built here, so their count comes from the data row rather than from a definition.
        for (int i = 0; i < stats; ++i)
            cards.push_back(RegistryStat{QStringLiteral("Stat %1").arg(i), QStringLiteral("%1").arg(i), Qt::blue, QStringLiteral("receipt_long")});
        auto rows = std::make_shared<RegistryList>();
        GenericRegistryScreen screen("T", "Quotation", {"quote_no", "customer"}, rows, cards, {}, {});
        screen.resize(width, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* grid = screen.findChild<QWidget*>("registryStats");
        auto* first = screen.findChild<QWidget*>("registryStat0");
        QVERIFY(grid && first);
        QTRY_VERIFY(first->height() > 0);
        // No card is taller than kStatCardMaxHeight.
        QVERIFY2(first->height() <= GenericRegistryScreen::kStatCardMaxHeight, qPrintable(QString::number(first->height())));
        // The grid holds one row of cards for a single card or from 900 wide, and otherwise up to
        // two rows. Each row stays within the card's maximum height plus 16.
        QVERIFY(grid->height() <= ((stats == 1 || width >= 900) ? 1 : 2) * (GenericRegistryScreen::kStatCardMaxHeight + 16));
        // A single card from 900 wide spans the whole grid yet keeps its capped height.
        if (stats == 1 && width >= 900)
            QCOMPARE(first->width(), grid->width()); // still across the whole grid
    }

    // A registry offers no filter button: its search is its only filter, and no dialog claims
    // to apply filters that change nothing.
    void noFilterButtonThatDoesNothing()
    {
        Registries r;
        r.seed();
        auto args = registryViewArguments(r, "Units Registry", nullptr);
        GenericRegistryScreen screen(args->title, args->entityName, args->columns, args->rows, args->stats, args->onNew, args->onEdit);
        screen.show();
        QVERIFY(screen.findChild<QLineEdit*>("registrySearch"));
        // No button on the screen may carry the word Filter.
        for (const QPushButton* button : screen.findChildren<QPushButton*>())
            QVERIFY2(!button->text().contains(QLatin1String("Filter")), qPrintable(button->text()));
    }

    // The router hands an existing registry screen the next registry's arguments, so the search
    // text carries over; a cache load empties the body, so the next screen starts afresh.
    void searchSurvivesRegistrySwitchNotALoad()
    {
        Registries r;
        r.seed();
        r.quotationsRegistry->push_back(quotation("QT-2026-001", "Pack Traders", "Draft"));
        ViewSlot slot;
        slot.resize(1100, 700);
        // QWidget::show is named explicitly because ViewSlot declares its own show, which takes a
        // screen type and hides the base one.
        slot.QWidget::show();
        GenericRegistryScreen* first = showRegistryView(&slot, r, "Quotations Registry", &slot);
        QVERIFY(first);
        // "pack" matches the quotation's customer, so only that quotation is shown.
        QTest::keyClicks(first->findChild<QLineEdit*>("registrySearch"), "pack");
        QCOMPARE(visibleFirstColumn(first), QStringList{"QT-2026-001"});

        // The slot hands the same screen the units' arguments: the title changes, and the search
        // text stays and now keeps the Pack unit.
        GenericRegistryScreen* second = showRegistryView(&slot, r, "Units Registry", &slot);
        QCOMPARE(second, first);
        QCOMPARE(second->title(), QString("Stock Units"));
        QCOMPARE(second->findChild<QLineEdit*>("registrySearch")->text(), QString("pack"));
        QCOMPARE(visibleFirstColumn(second), QStringList{"Pack"});

        // A save in the dialog rebuilds with new stats on the same screen.
        r.unitsRegistry->insert(r.unitsRegistry->begin(), makeRegistryRow({{"name", "Pack of 6"}}));
        QCOMPARE(showRegistryView(&slot, r, "Units Registry", &slot), first);
        // The stats count the list as it now stands, six units, and the new unit comes first, in
        // list order.
        QCOMPARE(first->stats().front().value, QString("6"));
        QCOMPARE(visibleFirstColumn(first), (QStringList{"Pack of 6", "Pack"}));

        slot.clear(); // the loading spinner takes the body
        // Delivers the deferred deletes, so the old screen is gone and the next show builds a new
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GenericRegistryScreen* fresh = showRegistryView(&slot, r, "Units Registry", &slot);
        QVERIFY(fresh);
        // The new screen starts with an empty search and shows all six units.
        QCOMPARE(fresh->searchQuery(), QString());
        QCOMPARE(fresh->findChild<QLineEdit*>("registrySearch")->text(), QString());
        QCOMPARE(visibleFirstColumn(fresh).size(), 6);
        // A key with no definition gives no screen.
        QVERIFY(!showRegistryView(&slot, r, "Categories Registry", &slot));
    }
};

KESTROVA_TEST_MAIN(TestRegistries)
#include "tst_registries.moc"

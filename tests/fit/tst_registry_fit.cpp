// The sheets and dialogs the registries open (an item's sheet and its movements, the item editor
// and the two dialogs it opens over itself, a classification dialog, the time log and a new
// transfer), laid out at the window's default size and at a small
// laptop's, in English and Arabic, in a light and a dark palette: nothing in them is cut,
// overlaps, sits on the wrong side, lacks a glyph or fades into its background. Their drop-down
// lists show every entry.
#include "app_root.h"
#include "fit_check.h"
#include "layout_audit.h"
#include "loopback_demo_server.h"
#include "screens/shell/gatekeeper.h"
#include "screens/items/barcode_entry_dialog.h"
#include "screens/items/categories_screen.h"
#include "screens/items/item_editor_dialog.h"
#include "screens/items/item_sheet.h"
#include "screens/items/items_screen.h"
#include "screens/stock_transfers/stock_transfers_screen.h"
#include "screens/timesheets/timesheets_screen.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/modal_sheet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Which sheet or dialog a row opens. Its values double as indexes into kOpeners:
// dropDownShowsEveryEntry stores int(Opened::CategoryDialog), which is 6, and reads
// kOpeners[6].view. Both lists must therefore keep the same order.
enum class Opened {
    ItemSheet, ItemMovements, ItemEditor, QuickAddDepartment, BarcodeEntry, DepartmentDialog, CategoryDialog,
    SubcategoryDialog, LogTime, NewTransfer
};

// One opener of the sweep: name titles the row, what picks the branch in open(), and view is the
// shell view key shown before opening.
struct Opener {
    const char* name;
    Opened what;
    const char* view;
};

// sheetFits makes one row per entry for each theme, language and size, so 2×2×2×10 = 80 rows.
const Opener kOpeners[] = {
    {"item sheet", Opened::ItemSheet, "Items Registry"},
    {"item movements", Opened::ItemMovements, "Items Registry"},
    {"item editor", Opened::ItemEditor, "Items Registry"},
    {"editor's new department", Opened::QuickAddDepartment, "Items Registry"},
    {"editor's barcode entry", Opened::BarcodeEntry, "Items Registry"},
    {"department dialog", Opened::DepartmentDialog, "Categories Registry"},
    {"category dialog", Opened::CategoryDialog, "Categories Registry"},
    {"subcategory dialog", Opened::SubcategoryDialog, "Categories Registry"},
    {"log time", Opened::LogTime, "Timesheets Log"},
    {"new transfer", Opened::NewTransfer, "Stock Transfers"},
};

} // namespace

// One signed-in window serves every row. Each row changes its look, size and view in place, and
// cleanup() closes whatever the row opened, so the next row starts with nothing open.
class TstRegistryFit : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;
    // Started in initTestCase and stopped only after m_root is gone, so the window never outlives
    // the server it talks to.
    LoopbackDemoServer m_srv;
    std::unique_ptr<MyApp> m_root;

    // Valid only after initTestCase has built m_root.
    MainGatekeeper* shell() const { return m_root->home(); }

    // Returns false when the look cannot be applied or the caches are still loading after 60 s.
    // Either way the row fails instead of auditing a half-filled screen.
    bool showView(const QString& theme, const QString& language, const QSize& size, const QString& view)
    {
        if (!FitCheck::useLook(theme, language))
            return false;
        // Resizing only on a change leaves the window alone for consecutive rows of the same size.
        if (m_root->size() != size)
            m_root->resize(size);
        shell()->setActiveView(view);
        return QTest::qWaitFor([this] { return !shell()->isLoadingCaches(); }, 60000);
    }

    // Opens the sheet on the screen shown now; false when the screen is not the one expected.
    bool open(Opened what)
    {
        // A screen of another type makes the qobject_cast below yield null, and open() then
        // returns false.
        QWidget* screen = shell()->activeScreen();
        switch (what) {
        case Opened::ItemSheet:
        case Opened::ItemMovements:
        case Opened::ItemEditor:
        case Opened::QuickAddDepartment:
        case Opened::BarcodeEntry: {
            auto* items = qobject_cast<ItemsScreen*>(screen);
            // The wait also guards front() below, which needs a non-empty list.
            if (!items || !QTest::qWaitFor([items] { return !items->itemList().empty(); }, 30000))
                return false;
            const Item item = items->itemList().front();
            if (what == Opened::ItemSheet || what == Opened::ItemMovements) {
                items->_showItemTransactionsSheet(item);
                if (what == Opened::ItemSheet)
                    return true;
                // The movements tab once they are in (the demo's first item has sales).
                auto* sheet = m_root->findChild<ItemSheet*>();
                // The row waits for the sheet to finish loading before switching tabs; otherwise
                // the movements list would be judged empty.
                if (!sheet || !QTest::qWaitFor([sheet] { return !sheet->isLoading(); }, 30000))
                    return false;
                // A sheet without movements fails the row, so the audit always covers a filled
                // movements list.
                sheet->tabs()->setCurrentIndex(1);
                return !sheet->movements().empty();
            }
            // The editor is shown alone for ItemEditor, and it is the base for the two dialogs
            // opened over it.
            items->_showAddItemDialog(item);
            if (what == Opened::ItemEditor)
                return true;
            // When findChild finds no editor, the row fails without trying to open a second
            // dialog.
            auto* editor = m_root->findChild<ItemEditorDialog*>();
            if (!editor)
                return false;
            // When these open as a second ModalSheet, settledFindings audits only that last sheet.
            if (what == Opened::QuickAddDepartment)
                editor->promptAddClassification(QStringLiteral("department"));
            else
                BarcodeEntryDialog::open(editor, editor->findChild<QLineEdit*>(QStringLiteral("barcodeField")));
            // Nothing checks here that the dialog appeared; sheetFits waits for somethingOpen()
            // afterwards.
            return true;
        }
        case Opened::DepartmentDialog:
        case Opened::CategoryDialog:
        case Opened::SubcategoryDialog: {
            auto* categories = qobject_cast<CategoriesScreen*>(screen);
            if (!categories || !QTest::qWaitFor([categories] { return !categories->isLoading(); }, 30000))
                return false;
            if (what == Opened::DepartmentDialog)
                categories->_showDepartmentDialog();
            else if (what == Opened::CategoryDialog)
                categories->_showCategoryDialog();
            else
                categories->_showSubcategoryDialog();
            return true;
        }
        // The time log needs no loading wait; it opens as a top-level dialog, which openDialog()
        // finds.
        case Opened::LogTime: {
            auto* timesheets = qobject_cast<TimesheetsScreen*>(screen);
            if (!timesheets)
                return false;
            timesheets->_showLogTimeDialog();
            return true;
        }
        case Opened::NewTransfer: {
            auto* transfers = qobject_cast<StockTransfersScreen*>(screen);
            if (!transfers || !QTest::qWaitFor([transfers] { return !transfers->isLoading(); }, 30000))
                return false;
            transfers->_showNewTransferDialog();
            return true;
        }
        }
        // Reached only for a value outside the enum.
        return false;
    }

    // The first ModalSheet under the window, or null when none is open.
    ModalSheet* openSheet() const { return m_root->findChild<ModalSheet*>(); }

    // A dialog of a window of its own (the time log), shown.
    static QDialog* openDialog()
    {
        // Returns the first visible dialog in topLevelWidgets order. Hidden dialogs that still
        // exist are skipped.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // Covers both kinds of opener: sheets inside the window and dialogs in windows of their own.
    bool somethingOpen() const { return openSheet() || openDialog(); }

    void closeSheets()
    {
        // done(0) is called on every sheet, including one stacked over another.
        for (ModalSheet* sheet : m_root->findChildren<ModalSheet*>())
            sheet->done(0);
        // openDialog() moves on to the next visible dialog after each reject, so the loop ends
        // once none is shown.
        while (QDialog* dialog = openDialog())
            dialog->reject();
        // Sheets may go away only after this call, so the row waits until none remains; otherwise
        // the next row's findChild could pick up a leftover.
        QVERIFY(QTest::qWaitFor([this] { return m_root->findChildren<ModalSheet*>().isEmpty(); }, 10000));
    }

    // The findings inside the open sheet or dialog, once two looks a moment apart agree (the panel slides
    // in and its lists fill over a few turns).
    QList<LayoutAudit::Finding> settledFindings()
    {
        bool inDialog = false;
        // A dialog is judged only while no sheet is open; otherwise the whole window is judged.
        // The lambda resets inDialog on every call, so inside sees the current state.
        const auto shown = [this, &inDialog]() -> QWidget* {
            QDialog* dialog = openSheet() ? nullptr : openDialog();
            inDialog = dialog != nullptr;
            return dialog ? static_cast<QWidget*>(dialog) : m_root.get();
        };
        // In the window, only findings whose path starts at a ModalSheet count, so the registry
        // behind the scrim is ignored.
        const auto inside = [&inDialog](const LayoutAudit::Finding& f) {
            return inDialog || f.path.startsWith(QLatin1String("ModalSheet"));
        };
        // A dialog opened over a sheet is judged alone: its scrim dims the sheet under it.
        LayoutAudit::Options options;
        const QList<ModalSheet*> sheets = m_root->findChildren<ModalSheet*>();
        // With the editor plus a dialog over it there are two sheets, and only the later one is
        // audited.
        if (sheets.size() > 1)
            options.only = sheets.last();
        return FitCheck::settledFindings(shown, options, inside, 60, 80);
    }

private slots:
    // Prefs are swapped for temporary ones before anything reads them. A failed start or sign-in
    // stops the whole test case before the window is built.
    void initTestCase()
    {
        m_prefs = std::make_unique<TempPrefs>();
        const std::string error = m_srv.start("registry_fit.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        m_root = std::make_unique<MyApp>();
        QVERIFY(DemoSignIn::showRootSignedIn(*m_root, m_srv.server(), signedIn["user"]));
        // Fed from the signed-in workspace before any row runs.
        FitCheck::addDataFrom(shell()->workspace());
    }
    void cleanupTestCase()
    {
        // The window is destroyed first, then the server is stopped.
        m_root.reset();
        m_srv.stop();
    }
    // Runs after every row, passed or failed.
    void cleanup() { closeSheets(); }

    void sheetFits_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("opener");
        // Row names read, for example, "black ar 1024x700 log time"; opener is the index into
        // kOpeners.
        for (const char* theme : {"default", "black"})
            for (const char* language : {"en", "ar"})
                for (const QSize size : {QSize(1280, 720), QSize(1024, 700)})
                    for (int i = 0; i < int(std::size(kOpeners)); ++i)
                        QTest::addRow("%s %s %dx%d %s", theme, language, size.width(), size.height(), kOpeners[i].name)
                            << QString::fromLatin1(theme) << QString::fromLatin1(language) << size << i;
    }
    void sheetFits()
    {
        QFETCH(QString, theme);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(int, opener);
        const Opener& o = kOpeners[opener];
        QVERIFY(showView(theme, language, size, QString::fromLatin1(o.view)));
        QVERIFY(open(o.what));
        // Needed because open() can return before the sheet or dialog is shown.
        QVERIFY(QTest::qWaitFor([this] { return somethingOpen(); }, 10000));
        const QList<LayoutAudit::Finding> findings = settledFindings();
        // For a sheet the whole window is kept, because the sheet lies inside it; otherwise the
        // dialog's own window is kept.
        FitCheck::keepShot(openSheet() ? static_cast<QWidget*>(m_root.get()) : openDialog());
        QStringList lines;
        // The same line can come from several findings; it is printed and counted once.
        for (const LayoutAudit::Finding& f : findings)
            if (!lines.contains(f.line()))
                lines << f.line();
        // Each finding on a line of its own: one long failure message would be cut short.
        for (const QString& line : lines)
            qWarning().noquote() << line;
        QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 findings (above)").arg(lines.size())));
    }

    // A drop-down's list opens tall enough for its last entry.
    void dropDownShowsEveryEntry_data()
    {
        QTest::addColumn<int>("opener");
        QTest::addColumn<QString>("picker");
        QTest::addRow("category dialog's departments") << int(Opened::CategoryDialog) << QStringLiteral("parentPicker");
        QTest::addRow("subcategory dialog's categories") << int(Opened::SubcategoryDialog) << QStringLiteral("parentPicker");
        QTest::addRow("item editor's departments") << int(Opened::ItemEditor) << QStringLiteral("departmentPicker");
        // -1 means no opener: the filters sit on the Items Registry screen itself, which is the
        // scope searched.
        QTest::addRow("registry's department filter") << -1 << QStringLiteral("departmentFilter");
        QTest::addRow("registry's category filter") << -1 << QStringLiteral("categoryFilter");
    }
    void dropDownShowsEveryEntry()
    {
        QFETCH(int, opener);
        QFETCH(QString, picker);
        // Negative openers read no kOpeners entry.
        const char* view = opener < 0 ? "Items Registry" : kOpeners[opener].view;
        QVERIFY(showView(QStringLiteral("default"), QStringLiteral("en"), QSize(1280, 720), QString::fromLatin1(view)));
        QWidget* scope = shell()->activeScreen();
        if (opener >= 0) {
            QVERIFY(open(Opened(opener)));
            // Every opener listed here must open a ModalSheet, since only sheets end this wait.
            QVERIFY(QTest::qWaitFor([this] { return openSheet() != nullptr; }, 10000));
            scope = openSheet();
        }
        QComboBox* combo = nullptr;
        // A list with fewer than two entries has not filled yet, so the row keeps polling until
        // the picker exists with entries.
        QVERIFY(QTest::qWaitFor([&] {
            combo = scope->findChild<QComboBox*>(picker);
            return combo && combo->count() >= 2;
        }, 30000));
        // Within maxVisibleItems the pop-up should need no scrolling, so the last entry must be
        // visible without it.
        QVERIFY(combo->count() <= combo->maxVisibleItems()); // the list is meant to show them all
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // Gives the exposed pop-up a moment before anything is measured.
        QTest::qWait(50);
        // The last entry, in the pop-up window's pixels, lies inside both the list's viewport and
        // the window that shows it.
        const QModelIndex lastIndex = combo->model()->index(combo->count() - 1, combo->modelColumn(), combo->rootModelIndex());
        const QRect inViewport = list->visualRect(lastIndex);
        QWidget* popup = list->window();
        const QRect last(list->viewport()->mapTo(popup, inViewport.topLeft()), inViewport.size());
        const QRect viewport(list->viewport()->mapTo(popup, QPoint(0, 0)), list->viewport()->size());
        // The viewport clipped to the pop-up. For example, a pop-up 200 high whose viewport spans
        // 2..209 shows 2..199; a last entry at 180..199 passes and one at 190..209 fails.
        const QRect shown = viewport.intersected(popup->rect());
        const QString where = QStringLiteral("the last entry at %1..%2, the list shows %3..%4 in a pop-up %5 high")
                                  .arg(last.top()).arg(last.bottom()).arg(shown.top()).arg(shown.bottom()).arg(popup->height());
        FitCheck::keepShot(popup, QStringLiteral("popup_"));
        // The pop-up is closed before the check, so a failure does not leave it open over later
        // rows.
        combo->hidePopup();
        QVERIFY2(last.top() >= shown.top() && last.bottom() <= shown.bottom(), qPrintable(where));
    }
};

KESTROVA_TEST_MAIN(TstRegistryFit)
#include "tst_registry_fit.moc"

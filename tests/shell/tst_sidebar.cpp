/*
 * Tests the sidebar widget: which entries it lists for each collapsed flag and set of open
 * sections, its button counts and widths, which button is highlighted for the active view, which
 * signals a tap emits, its width animation, its connection pill, its tagline contrast in every
 * palette and its Arabic labels. The helper describe turns indexes into Sidebar::entries() into
 * short strings so that expected listings can be written out, and with() builds a sections set
 * with one section open. Most tests drive the widget through setState(activeView, collapsed,
 * sections, status) or through setCollapsed and setExpandedSections, then inspect the buttons it
 * lists. Qt Test calls cleanup after every test function, so a test that switches to Arabic cannot
 * leak that locale into the next one.
 */
#include "test_main.h"

#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/sidebar.h"
#include "widgets/style_kit.h"

#include <QLabel>

#include <QSignalSpy>
#include <QToolButton>

namespace {

// The listed entries as compact texts: items and sub-items by view key, sections as "[key]",
// dividers as "-".
QStringList describe(const QList<int>& indexes)
{
    // Each index is looked up in Sidebar::entries(). Sub-items get a two-space indent so that an
    // expected list tells them apart from top-level items, e.g. "  Purchase Bills" against
    // "Dashboard".
    QStringList out;
    for (int i : indexes) {
        const SidebarEntry& e = Sidebar::entries()[i];
        switch (e.kind) {
        case SidebarEntry::Divider: out << "-"; break;
        case SidebarEntry::Section: out << "[" + e.labelKey + "]"; break;
        case SidebarEntry::Item: out << e.viewKey; break;
        case SidebarEntry::SubItem: out << "  " + e.viewKey; break;
        }
    }
    return out;
}

// Copies initialSections() and sets to true the flag whose key equals open. Every other flag keeps
// its initial value, and a key not found changes nothing.
SidebarSections with(const QString& open)
{
    SidebarSections s = Sidebar::initialSections();
    // The structured bindings are references, so the assignment writes into s itself rather than
    // into a copy.
    for (auto& [key, flag] : s)
        if (key == open)
            flag = true;
    return s;
}

// The expanded listing when no section is open: items, dividers and section headers, with no
// sub-items.
const QStringList kFolded = {"Dashboard", "-", "[Sales]", "[Purchases]", "[Banking & Cash]", "Contacts Directory",
                             "[Inventory & Stock]", "Timesheets Log", "-", "[Accounting]"};

} // namespace

class TestSidebar : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { AppLocale::setLocale("en"); }

    void visibleEntries_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<SidebarSections>("sections");
        QTest::addColumn<QStringList>("listed");
        // Each row supplies, in column order, the collapsed flag, the section flags and the
        // expected described listing.
        QTest::newRow("start: all folded") << false << Sidebar::initialSections() << kFolded;
        // "[Purchases]" sits at index 3, so its six sub-items fill indexes 4 to 9 in order and
        // push "[Banking & Cash]" and every later row down by six.
        QStringList purchases = kFolded;
        purchases.insert(4, "  Purchase Bills");
        purchases.insert(5, "  Suppliers Registry");
        purchases.insert(6, "  Purchase Orders Registry");
        purchases.insert(7, "  Purchase Returns Registry");
        purchases.insert(8, "  Requisitions Registry");
        purchases.insert(9, "  Consignment In Registry");
        QTest::newRow("purchases open") << false << with("Purchases") << purchases;
        QStringList accounting = kFolded;
        // Accounting is the last row of kFolded, so its sub-items are simply appended at the end.
        accounting << "  Branches Management" << "  Currencies & Rates" << "  Tax Configuration" << "  Chart of Accounts Registry"
                   << "  Manual Journals" << "  Reports Center";
        QTest::newRow("accounting open") << false << with("Accounting") << accounting;
        // An empty sections set has no flag for any key, and the expected listing is the same as
        // with every section folded.
        QTest::newRow("missing flag counts as folded") << false << SidebarSections{} << kFolded;
        QStringList everything;
        // The rail expects every entry in entries() order, built one index at a time through
        // describe, whatever the section flags say.
        for (int i = 0; i < Sidebar::entries().size(); ++i)
            everything << describe({i});
        QTest::newRow("rail lists every entry, folded") << true << Sidebar::initialSections() << everything;
        QTest::newRow("rail lists every entry, one open") << true << with("Sales") << everything;
    }
    void visibleEntries()
    {
        QFETCH(bool, collapsed);
        QFETCH(SidebarSections, sections);
        QFETCH(QStringList, listed);
        QCOMPARE(describe(Sidebar::visibleEntries(collapsed, sections)), listed);
    }

    void railShowsThirtySixGlyphs()
    {
        Sidebar sidebar;
        // Without animation the width jumps straight to kCollapsedWidth, so it can be compared at
        // once; widthAnimatesToTheRail covers the animated path.
        sidebar.setAnimated(false);
        sidebar.setCollapsed(true);
        QCOMPARE(sidebar.listedButtons().size(), 36);
        for (SidebarButton* b : sidebar.listedButtons()) {
            QVERIFY(b->isCollapsedForm());
            // In the rail each button's tooltip must equal its shown label.
            QCOMPARE(b->toolTip(), b->shownLabel());
        }
        QCOMPARE(sidebar.width(), Sidebar::kCollapsedWidth);
        QVERIFY(sidebar.findChild<QToolButton*>("sidebarExpandButton")->isVisibleTo(&sidebar));
        QVERIFY(!sidebar.findChild<QToolButton*>("sidebarFoldButton")->isVisibleTo(&sidebar));
        QCOMPARE(sidebar.findChild<QToolButton*>("sidebarExpandButton")->toolTip(), QString("Expand Menu"));
        // Widening again lists only the open sections' sub-items.
        sidebar.setState("Dashboard", false, with("Banking & Cash"), Json());
        // kFolded's ten rows minus its two dividers give 8 buttons, and the open Banking & Cash
        // section adds 4 sub-items.
        QCOMPARE(sidebar.listedButtons().size(), 8 + 4);
        QCOMPARE(sidebar.width(), Sidebar::kExpandedWidth);
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("activeView");
        QTest::addColumn<QString>("highlighted");
        // An empty highlighted value means no button may be active. "New Invoice" and "Transfer In
        // Registry" light nothing, and "dashboard" in lower case matches nothing, so view matching
        // is case-sensitive.
        QTest::newRow("registry of Sale (F1)") << "Invoices Registry" << "Invoices Registry";
        QTest::newRow("dashboard") << "Dashboard" << "Dashboard";
        QTest::newRow("new invoice: none") << "New Invoice" << "";
        QTest::newRow("transfer in: none") << "Transfer In Registry" << "";
        QTest::newRow("case matters") << "dashboard" << "";
    }
    void highlight()
    {
        QFETCH(QString, activeView);
        QFETCH(QString, highlighted);
        Sidebar sidebar;
        // Sales is opened so that its sub-items, such as Invoices Registry, are present to be
        // highlighted.
        sidebar.setState(activeView, false, with("Sales"), Json());
        QStringList active;
        for (SidebarButton* b : sidebar.buttons())
            if (b->isActive())
                active << b->entry().viewKey;
        // Collects every active button, so the test also fails when more than one button is lit.
        QCOMPARE(active, highlighted.isEmpty() ? QStringList{} : QStringList{highlighted});
    }

    void entryTapSelectsItsView()
    {
        Sidebar sidebar;
        sidebar.setState("Dashboard", false, with("Sales"), Json());
        sidebar.show();
        // Spies on all three signals to prove that an item click emits only viewSelected, once per
        // click and carrying the view key.
        QSignalSpy selected(&sidebar, &Sidebar::viewSelected);
        QSignalSpy collapse(&sidebar, &Sidebar::collapseRequested);
        QSignalSpy toggled(&sidebar, &Sidebar::sectionToggled);
        QTest::mouseClick(sidebar.buttonForView("Invoices Registry"), Qt::LeftButton);
        QTest::mouseClick(sidebar.buttonForView("Dashboard"), Qt::LeftButton);
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.at(0).at(0).toString(), QString("Invoices Registry"));
        QCOMPARE(selected.at(1).at(0).toString(), QString("Dashboard"));
        QCOMPARE(collapse.count(), 0);
        QCOMPARE(toggled.count(), 0);
    }

    void expandedSectionTapFlipsItsFlag()
    {
        Sidebar sidebar;
        sidebar.setState("Dashboard", false, with("Sales"), Json());
        sidebar.show();
        QSignalSpy toggled(&sidebar, &Sidebar::sectionToggled);
        QVERIFY(sidebar.buttonForSection("Sales")->isOpen());
        QVERIFY(!sidebar.buttonForSection("Purchases")->isOpen());
        QTest::mouseClick(sidebar.buttonForSection("Sales"), Qt::LeftButton);
        QTest::mouseClick(sidebar.buttonForSection("Purchases"), Qt::LeftButton);
        QCOMPARE(toggled.count(), 2);
        // sectionToggled carries the section key and its new flag: Sales was open and reports
        // false, Purchases was folded and reports true.
        QCOMPARE(toggled.at(0), (QList<QVariant>{"Sales", false}));
        QCOMPARE(toggled.at(1), (QList<QVariant>{"Purchases", true}));
    }

    // A shortcut opening "Purchases" (the shell sets the flag): chevron up, six sub-items listed.
    void openedSectionShowsItsSubItems()
    {
        Sidebar sidebar;
        // Sets only the flags, without setState, as the shell does for a shortcut.
        sidebar.setExpandedSections(with("Purchases"));
        QVERIFY(sidebar.buttonForSection("Purchases")->isOpen());
        int listed = 0;
        for (SidebarButton* b : sidebar.listedButtons())
            if (b->entry().section == "Purchases")
                ++listed;
        // Six matches the six Purchases sub-items expected in visibleEntries_data.
        QCOMPARE(listed, 6);
    }

    void railSectionTapWidensWithThatSectionOpen()
    {
        Sidebar sidebar;
        sidebar.setAnimated(false);
        SidebarSections sections = with("Sales");
        // Starts in the rail, where a section tap must ask for widening instead of flipping its
        // flag.
        sidebar.setState("Dashboard", true, sections, Json());
        sidebar.show();
        QSignalSpy expand(&sidebar, &Sidebar::sectionExpandRequested);
        QSignalSpy toggled(&sidebar, &Sidebar::sectionToggled);
        QTest::mouseClick(sidebar.buttonForSection("Accounting"), Qt::LeftButton);
        QCOMPARE(expand.count(), 1);
        QCOMPARE(expand.at(0).at(0).toString(), QString("Accounting"));
        QCOMPARE(toggled.count(), 0);

        // What the shell does with it, in one state change.
        for (auto& [key, flag] : sections)
            if (key == "Accounting")
                flag = true;
        sidebar.setState("Dashboard", false, sections, Json());
        QCOMPARE(sidebar.width(), Sidebar::kExpandedWidth);
        QVERIFY(sidebar.buttonForSection("Accounting")->isOpen());
        QVERIFY(sidebar.buttonForSection("Sales")->isOpen());
        QVERIFY(!sidebar.buttonForSection("Purchases")->isOpen());
        // Reports Center belongs to the now-open Accounting section, while Purchase Bills stays
        // hidden because Purchases is still folded.
        QVERIFY(!sidebar.buttonForView("Reports Center")->isHidden());
        QVERIFY(sidebar.buttonForView("Purchase Bills")->isHidden());
    }

    void foldAndExpandButtons()
    {
        Sidebar sidebar;
        sidebar.show();
        QSignalSpy collapse(&sidebar, &Sidebar::collapseRequested);
        auto* fold = sidebar.findChild<QToolButton*>("sidebarFoldButton");
        QCOMPARE(fold->toolTip(), QString("Fold Menu"));
        QTest::mouseClick(fold, Qt::LeftButton);
        QCOMPARE(collapse.count(), 1);
        // The fold button asks to collapse with true. The test then collapses the widget itself so
        // that the expand button becomes the visible one.
        QCOMPARE(collapse.at(0).at(0).toBool(), true);
        sidebar.setCollapsed(true);
        QTest::mouseClick(sidebar.findChild<QToolButton*>("sidebarExpandButton"), Qt::LeftButton);
        // Index 1 holds only if the fold click emitted exactly once.
        QCOMPARE(collapse.at(1).at(0).toBool(), false);
    }

    void widthAnimatesToTheRail()
    {
        Sidebar sidebar;
        // Starts at full width on an exposed window so that the animation runs from a real
        // on-screen size.
        sidebar.resize(Sidebar::kExpandedWidth, 600);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        sidebar.setCollapsed(true);
        QCOMPARE(sidebar.targetWidth(), Sidebar::kCollapsedWidth);
        // targetWidth changes at once while the width is still larger. QTRY_COMPARE then polls
        // until the animation settles.
        QVERIFY(sidebar.width() > Sidebar::kCollapsedWidth); // not there at once
        QTRY_COMPARE(sidebar.width(), Sidebar::kCollapsedWidth);
        sidebar.setCollapsed(false);
        QTRY_COMPARE(sidebar.width(), Sidebar::kExpandedWidth);
    }

    void connectionPill_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("collapsed");
        QTest::newRow("offline") << false << false;
        QTest::newRow("offline rail") << false << true;
        QTest::newRow("online") << true << false;
        QTest::newRow("online rail") << true << true;
    }
    void connectionPill()
    {
        QFETCH(bool, online);
        QFETCH(bool, collapsed);
        Sidebar sidebar;
        sidebar.setAnimated(false);
        sidebar.setState("Dashboard", collapsed, Sidebar::initialSections(),
                         online ? Json{{"status", "healthy"}} : Json());
        ConnectionPill* pill = sidebar.connectionPill();
        const QString text = online ? "CLOUD NODE CONNECTED" : "BACKEND OFFLINE";
        QCOMPARE(pill->text(), text);
        QCOMPARE(pill->toolTip(), text);
        QCOMPARE(pill->color(), online ? QColor(0xFF0F9D58u) : QColor(0xFFD93025u));
    }

    // The small tagline under the wordmark reads on the sidebar's colour in every palette.
    void taglineReads_data()
    {
        QTest::addColumn<QString>("theme");
        // One data row per palette id, so every palette is checked.
        for (const AppThemePalette& p : AppTheme::palettes())
            QTest::newRow(qPrintable(p.id)) << p.id;
    }
    void taglineReads()
    {
        QFETCH(QString, theme);
        const QString before = AppTheme::currentThemeId();
        AppTheme::themeNotifier()->setValue(theme);
        Sidebar sidebar;
        sidebar.refreshView();
        auto* tagline = sidebar.findChild<QLabel*>("sidebarTagline");
        QVERIFY(tagline);
        // Polishing applies the style before the palette is read; without it the label could still
        // report a default colour.
        tagline->ensurePolished();
        const QColor text = tagline->palette().color(QPalette::WindowText);
        // primary() is read before the theme is restored, so the background belongs to the palette
        // under test.
        const QColor behind = AppTheme::primary();
        // Restores the theme before the check so that a failure does not leave the palette set for
        // later tests.
        AppTheme::themeNotifier()->setValue(before);
        const double ratio = StyleKit::contrast(text, behind);
        // Fails below a 4.5:1 contrast ratio, and the message names both colours and the ratio.
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1 on %2: %3:1").arg(text.name(), behind.name()).arg(ratio)));
    }

    void arabicLabelsKeepViewKeys()
    {
        Sidebar sidebar;
        sidebar.setExpandedSections(with("Sales"));
        // The locale changes after the widget is built, and refreshView relabels it in place.
        AppLocale::setLocale("ar");
        QCOMPARE(AppLocale::currentLocale(), QStringLiteral("ar"));
        sidebar.refreshView();
        QCOMPARE(sidebar.buttonForSection("Sales")->shownLabel(), QString("المبيعات"));
        QCOMPARE(sidebar.buttonForView("Invoices Registry")->shownLabel(), QString("فاتورة بيع (F1)"));
        // The object name and the emitted view key stay English whatever the locale, so callers
        // keep matching on view keys.
        QCOMPARE(sidebar.buttonForView("Invoices Registry")->objectName(), QString("sidebarEntry:Invoices Registry"));
        QSignalSpy selected(&sidebar, &Sidebar::viewSelected);
        sidebar.show();
        QTest::mouseClick(sidebar.buttonForView("Invoices Registry"), Qt::LeftButton);
        QCOMPARE(selected.at(0).at(0).toString(), QString("Invoices Registry"));
        AppLocale::setLocale("en");
        // Switching back and refreshing must restore the English labels on the same buttons.
        sidebar.refreshView();
        QCOMPARE(sidebar.buttonForSection("Sales")->shownLabel(), QString("SALES"));
    }
};

KESTROVA_TEST_MAIN(TestSidebar)
#include "tst_sidebar.moc"

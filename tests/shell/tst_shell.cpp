// The shell: start-up settings, the gate choice, the cache loader, sign-out and the shortcuts.
#include "app_root.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/shell/fallback_view.h"
#include "screens/shell/leave_question.h"
#include "screens/counter_closing/counter_closing_screen.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "pos/counter_session.h"
#include "screens/registries/generic_registry_screen.h"
#include "screens/invoices/invoice_details_screen.h"
#include "screens/invoices/invoice_registry_list.h"
#include "screens/items/items_screen.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "screens/shell/gatekeeper.h"
#include "services/api_client.h"
#include "temp_prefs.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "test_server.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/api_url_controller.h"
#include "widgets/chrome_kit.h"
#include "widgets/sidebar.h"
#include "widgets/transient_messages.h"

#include <QRegularExpression>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

// Path prefix shared by every scripted route and by serverBase; the shell's API root is the test
// server's origin followed by this path.
static const QByteArray kBase = "/kestrova_backend/index.php";

// Builds the user object handed to onLoginSuccess. The status picks the gate: gateChoice shows
// that only a numeric zero opens setup. The dataid is the tenant key sent with the list requests.
// Tests change or erase single keys to reach the edge cases.
static Json user(Json status = 1, Json dataid = "tenant-1")
{
    return Json{{"id", 7}, {"name", "Huda"}, {"email", "huda@example.test"}, {"role", "Admin"},
                {"status", status}, {"company_name", "Oasis"}, {"currency", "AED"}, {"vat_number", "100"},
                {"dataid", dataid}};
}

// Wraps a payload in the success envelope the list endpoints answer with. Replies that lack this
// shape, or whose data is not a list, count as failed loads in partialFailures and
// listlessSuccessKeepsTheList.
static Json ok(const Json& data) { return Json{{"success", true}, {"data", data}}; }
// The shell's rates as the JSON object they stand for: {"AED":1.0,"USD":3.6725}.
static QByteArray ratesText(const ExchangeRates& rates)
{
    // Starts from an empty object on each call, so a table with no entries serializes as "{}",
    // which is the text the "empty code not a key" row expects.
    Json object = Json::object();
    // Assigning by key means a code can appear only once in the text, whatever entries() yields.
    for (const auto& [code, rate] : rates.entries())
        object[code.toStdString()] = rate;
    return QByteArray::fromStdString(object.dump());
}

// Counts the paint events a widget and the widgets inside it receive (a widget covered by its
// children gets none of its own).
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget* widget)
        : m_widget(widget)
    {
        // The filter is installed on the application rather than on the widget, so it also sees
        // paints of descendants created after the counter. Qt removes an event filter
        // automatically when its object is destroyed.
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        auto* painted = qobject_cast<QWidget*>(receiver);
        // The QPointer turns null if the watched widget is deleted, and counting then stops.
        // isAncestorOf only matches descendants within the same window, so paints of separate
        // top-level windows are not counted.
        if (event->type() == QEvent::Paint && painted && m_widget && (painted == m_widget || m_widget->isAncestorOf(painted)))
            ++count;
        // Returning false passes every event on to its receiver; the counter only watches.
        return false;
    }
    QPointer<QWidget> m_widget;
    int count = 0;
};

// Each test gets its own TestServer from init, with the six lists already scripted. A test
// overrides single routes with on() before signing in, and uses a TempPrefs so the shell reads and
// writes a private store.
class TestShell : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    // Full API root on the test server. atTheGate puts it in both the URL field and ApiClient, and
    // gateChoice expects this exact text to be saved on sign-in.
    QString serverBase() const { return m_server->baseUrl() + QString::fromLatin1(kBase); }

    // Scripts the six lists the first load asks for. The delay applies only to the voucher list,
    // which is how signOutDuringLoad keeps a load running. The counts here (1 voucher, 2 ledgers,
    // 1 item, 2 currencies with AED as base, no timesheets, 2 branches) are what loadFillsCaches
    // and listlessSuccessKeepsTheList check.
    void scriptLists(int delayMs = 0)
    {
        m_server->on("GET", kBase + "/api/vouchers/list", Reply(200, ok(Json::array({ {{"id", 1}, {"voucher_no", "INV-1"}} }))).withDelay(delayMs));
        // Cash gives its type as group_type and a balance of -7.5, while Sales gives only type and
        // no code or balance. loadFillsCaches expects these as "Asset"/"AED -7.50" and
        // "Income"/"AED 0.00" with an empty code.
        m_server->on("GET", kBase + "/api/masters/ledgers",
                     Reply(200, ok(Json::array({ {{"id", 1}, {"name", "Cash"}, {"ledger_code", "1001"}, {"group_type", "Asset"}, {"current_balance", -7.5}},
                                                {{"id", 2}, {"name", "Sales"}, {"type", "Income"}} }))));
        m_server->on("GET", kBase + "/api/masters/items", Reply(200, ok(Json::array({ {{"id", 3}, {"item_name", "Tea"}} }))));
        m_server->on("GET", kBase + "/api/currencies/list",
                     Reply(200, ok(Json::array({ {{"code", "AED"}, {"exchange_rate", 1}, {"is_base", 1}}, {{"code", "USD"}, {"exchange_rate", 3.6725}, {"is_base", 0}} }))));
        m_server->on("GET", kBase + "/api/timesheets/list", Reply(200, ok(Json::array())));
        m_server->on("GET", kBase + "/api/branches/list",
                     Reply(200, ok(Json::array({ {{"id", 1}, {"branch_code", "BR-1"}, {"name", "Deira"}}, {{"id", 2}, {"branch_code", "BR-2"}, {"name", "Marina"}} }))));
    }

    // A shell at the sign-in gate, set to the test server.
    std::unique_ptr<MainGatekeeper> atTheGate()
    {
        // 1280x720 is the default window that the header tests measure against.
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 720);
        // The field text is what sign-in saves to the store, and ApiClient's base is where
        // requests go, so both must name the test server.
        shell->apiUrlController()->setText(serverBase());
        ApiClient::setBaseUrl(serverBase());
        return shell;
    }

    // A shell signed in against the test server, with its first load begun.
    std::unique_ptr<MainGatekeeper> signedIn(const Json& u = user())
    {
        auto shell = atTheGate();
        // onLoginSuccess starts the cache load at once, so callers wait on isLoadingCaches before
        // reading lists or screens.
        shell->onLoginSuccess(u);
        return shell;
    }

private slots:
    void initTestCase()
    {
        // A loopback address on port 9 becomes the default. startupSettings expects exactly this
        // text in the field whenever the store holds no usable address.
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
    }

    void init()
    {
        // A fresh server per test means request counts start at zero, and one test's routes or
        // delays cannot leak into the next.
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->isListening());
        scriptLists();
    }
    void cleanup() { m_server.reset(); }

    // prefs is the raw store file. field is the expected URL field text. storedAddress is what
    // must remain in the store, where empty means the key is absent. branchCount is the number of
    // branches loaded at start-up. branchesWritten says whether start-up writes the one default
    // branch.
    void startupSettings_data()
    {
        QTest::addColumn<QByteArray>("prefs");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("storedAddress");   // "" = not stored
        QTest::addColumn<int>("branchCount");
        QTest::addColumn<bool>("branchesWritten");
        const QString def = QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php");
        const QString origin = QStringLiteral("https://" KESTROVA_CLOUD_HOST);
        // With nothing stored, the field shows the default, the address key stays absent, and the
        // single default branch is loaded and written.
        QTest::newRow("empty store") << QByteArray("{}") << def << "" << 1 << true;
        // The three legacy forms of the cloud origin (bare; with spaces and a trailing slash; with
        // the backend folder) are all replaced by the default, and the default is written back to
        // the store.
        QTest::newRow("legacy bare origin") << QByteArray(("{\"vellum.api_url\":\"" + origin + "\"}").toUtf8()) << def << def << 1 << true;
        QTest::newRow("legacy origin slash") << QByteArray(("{\"vellum.api_url\":\" " + origin + "/ \"}").toUtf8()) << def << def << 1 << true;
        QTest::newRow("legacy backend folder") << QByteArray(("{\"vellum.api_url\":\"" + origin + "/kestrova_backend\"}").toUtf8()) << def << def << 1 << true;
        // A private address is shown trimmed in the field, while the store keeps the original
        // text, spaces included.
        QTest::newRow("private address") << QByteArray("{\"vellum.api_url\":\" http://127.0.0.2/erp \"}") << "http://127.0.0.2/erp" << " http://127.0.0.2/erp " << 1 << true;
        // An empty saved list loads no branch and no default is written. Two saved objects load
        // two branches even though the second has no name. Unparsable text, or rows that are not
        // objects, load none.
        QTest::newRow("empty saved branches") << QByteArray("{\"vellum.saved_branches\":\"[]\"}") << def << "" << 0 << false;
        QTest::newRow("saved branches") << QByteArray("{\"vellum.saved_branches\":\"[{\\\"id\\\":\\\"B1\\\",\\\"name\\\":\\\"One\\\"},{\\\"id\\\":\\\"B2\\\"}]\"}") << def << "" << 2 << false;
        QTest::newRow("corrupt saved branches") << QByteArray("{\"vellum.saved_branches\":\"[{\"}") << def << "" << 0 << false;
        QTest::newRow("branches not objects") << QByteArray("{\"vellum.saved_branches\":\"[1,2]\"}") << def << "" << 0 << false;
    }
    void startupSettings()
    {
        QFETCH(QByteArray, prefs);
        QFETCH(QString, field);
        QFETCH(QString, storedAddress);
        QFETCH(int, branchCount);
        QFETCH(bool, branchesWritten);
        TempPrefs store;
        store.writeRaw(prefs);
        // before is "-" only when the raw store had no saved-branches key, which selects the
        // closing check that such a store gains no key when no default was written.
        const QByteArray before = Json::parse(prefs.toStdString()).contains("vellum.saved_branches") ? QByteArray() : QByteArray("-");
        // Constructing the shell reads the store; without a sign-in it stays on the auth gate.
        MainGatekeeper shell;
        QCOMPARE(shell.apiUrlController()->text(), field);
        QCOMPARE(shell.currentGate(), QStringLiteral("auth"));
        QCOMPARE(int(shell.workspace().branches->size()), branchCount);
        // The shell may leave the store file empty, so an empty read stands in as an empty object
        // and the key checks below still run.
        const Json file = store.readRaw().isEmpty() ? Json::object() : Json::parse(store.readRaw().toStdString());
        if (storedAddress.isEmpty())
            QVERIFY(!file.contains("vellum.api_url"));
        else
            QVERIFY(file["vellum.api_url"] == storedAddress.toStdString());
        if (branchesWritten) {
            // Saved branches are kept as JSON text inside a string value, hence the second parse.
            // The default is one row with id BR-MAIN and name Head Office.
            const Json saved = Json::parse(file["vellum.saved_branches"].get<std::string>());
            QCOMPARE(saved.size(), size_t(1));
            QVERIFY(saved[0]["id"] == "BR-MAIN");
            QVERIFY(saved[0]["name"] == "Head Office");
        } else if (!before.isEmpty()) {
            QVERIFY(!file.contains("vellum.saved_branches"));
        }
    }

    // Only a numeric zero, integer or 0.0, opens the setup gate. The string "0", a missing status
    // and 1 all open the main gate.
    void gateChoice_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("gate");
        QTest::newRow("status 0") << "0" << "setup";
        QTest::newRow("status 0.0") << "0.0" << "setup";
        QTest::newRow("status 1") << "1" << "main";
        QTest::newRow("status text 0") << "\"0\"" << "main";
        QTest::newRow("status absent") << "null" << "main";
    }
    void gateChoice()
    {
        QFETCH(QString, status);
        QFETCH(QString, gate);
        TempPrefs store;
        Json u = user();
        // "null" marks the row where the key is removed rather than set to JSON null. Every other
        // text is parsed as JSON, so "\"0\"" becomes a string.
        if (status == "null")
            u.erase("status");
        else
            u["status"] = Json::parse(status.toStdString());
        auto shell = signedIn(u);
        QCOMPARE(shell->currentGate(), gate);
        // The signed-in address is saved before anything else.
        const Json file = Json::parse(store.readRaw().toStdString());
        QVERIFY(file["vellum.api_url"] == serverBase().toStdString());
    }

    // The compact breakpoint lies between 849 and 850 pixels of width: 849 is compact, 850 is not.
    void compactBreakpoint_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::newRow("849") << 849 << true;
        QTest::newRow("850") << 850 << false;
    }
    void compactBreakpoint()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        TempPrefs store;
        auto shell = signedIn();
        // Waiting for the load first means the body holds the loaded screen, not the spinner, when
        // the width is measured.
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->resize(width, 700);
        shell->show();
        // QTRY because the compact switch follows the resize and show events rather than the
        // resize call.
        QTRY_COMPARE(shell->isCompact(), compact);
        QWidget* body = shell->findChild<QWidget*>(QStringLiteral("body"));
        QVERIFY(body);
        // The body's parent layout uses a 12 pixel side margin when compact and 24 otherwise.
        const int expected = compact ? 12 : 24;
        QCOMPARE(body->parentWidget()->layout()->contentsMargins().left(), expected);
    }

    // At the default 1280x720 window the header's company name and branch are shown whole (the
    // tenant key beside them is masked and no longer crowds them out).
    void headerTextsWholeAt1280()
    {
        TempPrefs store;
        // A long tenant key is used so the header has to mask it. The test checks that the masked
        // key no longer takes the company name's room.
        Json u = user(1, "0465a9c3b1f04e2d9b7c11aa5e21d8e3");
        u["company_name"] = "Oasis General Trading";
        // Applies the running application's fonts so text widths are measured with the metrics a
        // user would see.
        AppTheme::currentThemeData().applyToApplication(); // the fonts and sizes of the running application
        // With a single branch the header shows the branch in a chip label, which is the label
        // read below.
        m_server->on("GET", kBase + "/api/branches/list",
                     Reply(200, ok(Json::array({ {{"id", 1}, {"branch_code", "BR-1"}, {"name", "Deira Main Branch"}} }))));
        auto shell = signedIn(u);
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        auto* company = shell->findChild<ElidedLabel*>(QStringLiteral("headerCompanyName"));
        QVERIFY(company);
        QTRY_COMPARE(company->shownText(), QStringLiteral("Oasis General Trading"));
        auto* branch = shell->findChild<QLabel*>(QStringLiteral("headerBranchChipText"));
        QVERIFY(branch && branch->isVisible());
        QCOMPARE(branch->text(), QStringLiteral("Deira Main Branch"));
        // A width at least the size hint means no part of the branch name is cut.
        QVERIFY(branch->width() >= branch->sizeHint().width());
    }

    // Beside the branch switcher at the default window: the switcher always shows whole; the company
    // name shows whole while it can and is cut (whole in its tooltip) only when it is really too long.
    void headerNameBesideTheSwitcherAt1280_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("whole");
        // The first two names must fit whole at 1280. The third is long enough that only an elided
        // display fits.
        QTest::newRow("short name") << "Falcon Trading" << true;
        // Whole at 1280: the tenant text beside it gives way first.
        QTest::newRow("a company name and the tenant text") << "Kestrova Demo Trading LLC" << true;
        QTest::newRow("too long")
            << "Al Noor International General Trading, Contracting and Logistics Company LLC" << false;
    }
    void headerNameBesideTheSwitcherAt1280()
    {
        QFETCH(QString, company);
        QFETCH(bool, whole);
        TempPrefs store;
        Json u = user(1, "0465a9c3b1f04e2d9b7c11aa5e21d8e3");
        u["company_name"] = company.toStdString();
        AppTheme::currentThemeData().applyToApplication();
        // Two branches leave the active id at "all", so the switcher shows the consolidated entry
        // checked below.
        m_server->on("GET", kBase + "/api/branches/list",
                     Reply(200, ok(Json::array({ {{"id", 1}, {"branch_code", "BR-1"}, {"name", "Deira Main Branch"}, {"currency", "AED"}},
                                                 {{"id", 2}, {"branch_code", "BR-2"}, {"name", "Jebel Ali Warehouse"}, {"currency", "AED"}} }))));
        auto shell = signedIn(u);
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        auto* name = shell->findChild<ElidedLabel*>(QStringLiteral("headerCompanyName"));
        auto* switcher = shell->findChild<QComboBox*>(QStringLiteral("headerBranchSwitcher"));
        QVERIFY(name && switcher);
        QTRY_VERIFY(switcher->isVisible());
        QTRY_VERIFY(switcher->width() >= switcher->sizeHint().width());
        QCOMPARE(switcher->currentText(), QStringLiteral("Consolidated (All Branches)"));
        // The label area the style leaves holds the whole entry, icon included.
        QStyleOptionComboBox opt;
        opt.initFrom(switcher);
        opt.rect = switcher->rect();
        opt.editable = false;
        const int field = switcher->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, switcher).width();
        const int room = field - switcher->iconSize().width() - 4 - 2;
        QCOMPARE(switcher->fontMetrics().elidedText(switcher->currentText(), Qt::ElideRight, room), switcher->currentText());
        // Nothing of the switcher lies outside the header.
        auto* header = shell->findChild<QWidget*>(QStringLiteral("topHeader"));
        // Maps the switcher's origin into header coordinates, so contains() holds only when the
        // whole switcher box lies inside the header.
        const QRect box(switcher->mapTo(header, QPoint(0, 0)), switcher->size());
        QVERIFY(header->rect().contains(box));
        QCOMPARE(name->isElided(), !whole);
        // The tooltip carries the full company name only when the label is elided, and is empty
        // otherwise.
        QCOMPARE(name->toolTip(), whole ? QString() : company);
        // Even when cut, the name keeps at least 100 pixels.
        QVERIFY(name->width() >= 100); // cut, the name still says something
    }

    // The narrow window's drawer keeps the folded rail when the user folded the sidebar.
    void drawerKeepsTheFoldedRail_data()
    {
        QTest::addColumn<bool>("folded");
        QTest::newRow("folded") << true;
        QTest::newRow("open") << false;
    }
    void drawerKeepsTheFoldedRail()
    {
        QFETCH(bool, folded);
        TempPrefs store;
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        // The fold is set before the window becomes compact, so the drawer must take over the
        // existing choice.
        shell->setSidebarCollapsed(folded);
        shell->resize(700, 700);
        shell->show();
        QTRY_VERIFY(shell->isCompact());
        auto* menu = shell->findChild<QToolButton*>(QStringLiteral("headerMenuButton"));
        QVERIFY(menu && menu->isVisible());
        // In compact mode the sidebar is reached through the header's menu button, which opens the
        // drawer holding its own Sidebar.
        QTest::mouseClick(menu, Qt::LeftButton);
        auto* drawer = shell->findChild<QWidget*>(QStringLiteral("sidebarDrawer"));
        auto* bar = shell->findChild<Sidebar*>(QStringLiteral("drawerSidebar"));
        QVERIFY(drawer && bar);
        QTRY_VERIFY(drawer->isVisible());
        QCOMPARE(bar->isCollapsed(), folded);
        const int width = folded ? Sidebar::kCollapsedWidth : Sidebar::kExpandedWidth;
        // The drawer takes the rail's width at once. The sidebar inside it may settle later, hence
        // QTRY for the sidebar only.
        QCOMPARE(drawer->width(), width);
        QTRY_COMPARE(bar->width(), width);
    }

    // Folding the sidebar's rail or one of its sections changes the sidebar alone: the body keeps
    // its screen and everything the screen built (the chosen invoice's page), and the shell is not
    // rebuilt, however large the registry under it.
    void foldChangesOnlyTheSidebar_data()
    {
        QTest::addColumn<QString>("fold");
        QTest::newRow("section opened") << "section open";
        QTest::newRow("section closed") << "section closed";
        QTest::newRow("rail folded") << "rail";
        QTest::newRow("section from the rail") << "from rail";
    }
    void foldChangesOnlyTheSidebar()
    {
        QFETCH(QString, fold);
        TempPrefs store;
        // A voucher typed "Sales Invoice" gives the invoices registry a row to select. The empty
        // details reply lets the screen become ready without any lines.
        m_server->on("GET", kBase + "/api/vouchers/list",
                     Reply(200, ok(Json::array({ {{"id", 1}, {"voucher_no", "INV-1"}, {"voucher_type_name", "Sales Invoice"}, {"customer_name", "Orvane"}} }))));
        m_server->on("GET", kBase + "/api/vouchers/details", Reply(200, Json{{"success", true}, {"details", Json::array()}}));
        auto shell = signedIn();
        shell->show();
        QTRY_VERIFY(!shell->isLoadingCaches());
        // This view key builds an InvoiceDetailsScreen, as routingStateRule also shows.
        shell->setActiveView(QStringLiteral("Invoices Registry"));
        QPointer<InvoiceDetailsScreen> screen = qobject_cast<InvoiceDetailsScreen*>(shell->activeScreen());
        QVERIFY(screen);
        // The actions must be ready before the print page exists, and the test later checks that
        // same page.
        QTRY_VERIFY(screen->actionsReady());
        // Sets the starting state for two rows: "section closed" starts with Sales open on an
        // unfolded rail, so the click closes it. "from rail" starts folded with Sales closed, so
        // the request must unfold the rail as well.
        if (fold == QLatin1String("section closed") || fold == QLatin1String("from rail")) {
            shell->setSectionExpanded(QStringLiteral("Sales"), fold == QLatin1String("section closed"));
            shell->setSidebarCollapsed(fold == QLatin1String("from rail"));
        }
        // Gives the rail's width time to settle before the widgets to be watched are taken.
        QTest::qWait(300); // the rail's width settles
        QPointer<QWidget> page = screen->findChild<QWidget*>(QStringLiteral("invoicePrintPage"));
        QPointer<QWidget> list = screen->listView();
        QVERIFY(page);
        auto* bar = shell->findChild<Sidebar*>(QStringLiteral("sidebar"));
        QVERIFY(bar);
        // The spy and the request count start after the setup, so only the fold itself is
        // measured.
        QSignalSpy rebuilt(shell.get(), &MainGatekeeper::rebuilt);
        const int requests = m_server->requestCount();

        if (fold == QLatin1String("section open")) {
            bar->buttonForSection(QStringLiteral("Sales"))->click();
            QVERIFY(shell->isSectionExpanded(QStringLiteral("Sales")));
            QVERIFY(Sidebar::isSectionOpen(shell->expandedSections(), QStringLiteral("Sales")));
            QVERIFY(bar->buttonForView(QStringLiteral("Invoices Registry"))->isVisible()); // the sidebar shows it
        } else if (fold == QLatin1String("section closed")) {
            bar->buttonForSection(QStringLiteral("Sales"))->click();
            QVERIFY(!shell->isSectionExpanded(QStringLiteral("Sales")));
            QVERIFY(!bar->buttonForView(QStringLiteral("Invoices Registry"))->isVisible());
        } else if (fold == QLatin1String("rail")) {
            // Emits the sidebar's own signal, the one its Fold Menu action sends, rather than
            // calling the shell.
            emit bar->collapseRequested(true); // "Fold Menu"
            QVERIFY(shell->sidebarCollapsed());
            QTRY_COMPARE(bar->width(), Sidebar::kCollapsedWidth);
        } else {
            // A section request from the folded rail both unfolds the rail and opens the section.
            emit bar->sectionExpandRequested(QStringLiteral("Sales"));
            QVERIFY(!shell->sidebarCollapsed());
            QVERIFY(shell->isSectionExpanded(QStringLiteral("Sales")));
            QTRY_COMPARE(bar->width(), Sidebar::kExpandedWidth);
        }
        // After the fold settles: no rebuilt signal, the same screen object and print page, the
        // same invoice still selected, and not a single new request to the server.
        QTest::qWait(300);
        QCOMPARE(rebuilt.count(), 0);
        QCOMPARE(shell->activeScreen(), screen.data());
        QVERIFY(page && list);
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("invoicePrintPage")), page.data());
        QCOMPARE(screen->selectedInvoice()->voucherNo, QStringLiteral("INV-1"));
        QCOMPARE(m_server->requestCount(), requests); // the invoice's lines are not fetched again
    }

    void loadFillsCaches()
    {
        TempPrefs store;
        auto shell = signedIn();
        // Straight after sign-in the load is running and the body holds no screen, only the
        // spinner.
        QVERIFY(shell->isLoadingCaches());
        QVERIFY(!shell->activeScreen()); // the spinner stands in the body while the lists load
        QTRY_VERIFY(!shell->isLoadingCaches());
        const Workspace& c = shell->workspace();
        QCOMPARE(c.vouchers->size(), size_t(1));
        QCOMPARE(c.ledgers->size(), size_t(2));
        QCOMPARE(c.items->size(), size_t(1));
        // The base comes from the currency row with is_base 1, and each listed currency gets its
        // rate.
        QCOMPARE(c.baseCurrency, QStringLiteral("AED"));
        QCOMPARE(ratesText(*c.exchangeRates), QByteArray("{\"AED\":1.0,\"USD\":3.6725}"));
        QCOMPARE(c.branches->size(), size_t(2));
        // With two branches the active id stays "all"; singleBranchBecomesActive covers the
        // one-branch case.
        QCOMPARE(shell->activeBranchId(), QStringLiteral("all")); // two branches keep the active id
        const RegistryList& rows = *shell->chartOfAccountsRegistry();
        QCOMPARE(rows.size(), size_t(2));
        // Ledger rows become registry rows with the balance formatted as base currency plus two
        // decimals, and a status of Active.
        const RegistryRow cash{{"code", "1001"}, {"name", "Cash"}, {"type", "Asset"}, {"balance", "AED -7.50"}, {"status", "Active"}};
        const RegistryRow sales{{"code", ""}, {"name", "Sales"}, {"type", "Income"}, {"balance", "AED 0.00"}, {"status", "Active"}};
        QVERIFY(*rows[0] == cash);
        QVERIFY(*rows[1] == sales);
        // Every list request names the tenant.
        for (const RecordedRequest& r : m_server->requests()) {
            // Every API GET must carry exactly the query "dataid=tenant-1", with no other
            // parameters.
            if (r.path.contains("/api/") && r.method == "GET")
                QCOMPARE(r.query, QByteArray("dataid=tenant-1"));
        }
        // A non-empty branch list from the server is saved.
        const Json file = Json::parse(store.readRaw().toStdString());
        // A non-empty branch list from the server replaces the stored branches, here with two
        // rows.
        QCOMPARE(Json::parse(file["vellum.saved_branches"].get<std::string>()).size(), size_t(2));
        // Once the load ends, a screen stands in the body again.
        QVERIFY(shell->activeScreen());
    }

    // Signing in rebuilds once, straight to the spinner: no dashboard is built over the empty
    // lists only to be replaced by the spinner in the same turn of the event loop.
    void signInRebuildsOnceToTheSpinner_data()
    {
        QTest::addColumn<bool>("setup");
        // The rows are named after the gate that opening the workspace leads to: status 1 opens
        // main, status 0 opens setup.
        QTest::newRow("workspace ready") << false;
        QTest::newRow("workspace to set up") << true;
    }

    void signInRebuildsOnceToTheSpinner()
    {
        QFETCH(bool, setup);
        TempPrefs store;
        scriptLists();
        auto shell = atTheGate();
        QSignalSpy rebuilds(shell.get(), &MainGatekeeper::rebuilt);
        // Status 0 sends the user to the setup gate, while status 1 sends them to main.
        shell->onLoginSuccess(user(setup ? 0 : 1));
        // The single rebuilt emission must happen inside onLoginSuccess itself, before any event
        // loop turn.
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(shell->currentGate(), setup ? QStringLiteral("setup") : QStringLiteral("main"));
        QVERIFY(shell->isLoadingCaches());
        QVERIFY(!shell->activeScreen());
        // No DashboardScreen may exist even briefly, so none is built and then discarded.
        QVERIFY(shell->findChildren<DashboardScreen*>().isEmpty());
        QTRY_VERIFY(!shell->isLoadingCaches());
        // Only the main gate shows the dashboard once the load ends.
        if (!setup)
            QVERIFY(qobject_cast<DashboardScreen*>(shell->activeScreen()));
    }

    // The screen over the new lists is built in the turn the load ends and painted in a later
    // one, and the window is not left without updates.
    void theLoadedScreenIsPaintedInALaterTurn()
    {
        TempPrefs store;
        scriptLists();
        auto shell = atTheGate();
        shell->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        std::optional<bool> updatesWhenBuilt;
        std::unique_ptr<PaintCounter> painted;
        // Skips rebuilds while the load runs, such as the spinner's own rebuild, and acts only on
        // the first rebuild after it. It records whether updates were enabled at that moment and
        // starts counting paints on the dashboard just built.
        connect(shell.get(), &MainGatekeeper::rebuilt, this, [&] {
            if (shell->isLoadingCaches() || updatesWhenBuilt)
                return;
            updatesWhenBuilt = shell->updatesEnabled();
            if (auto* dashboard = qobject_cast<DashboardScreen*>(shell->activeScreen()))
                painted = std::make_unique<PaintCounter>(dashboard);
        });
        shell->onLoginSuccess(user(1));
        QTRY_VERIFY(updatesWhenBuilt.has_value());
        // Updates are off in the turn the loaded screen is built, so nothing half-built is
        // painted.
        QCOMPARE(*updatesWhenBuilt, false);
        QVERIFY(painted);
        // Updates come back on in a later turn, and the dashboard then paints.
        QTRY_VERIFY(shell->updatesEnabled());
        QTRY_VERIFY(painted->count > 0);
    }

    void partialFailures_data()
    {
        // path and reply replace one list's answer for a second load. unchanged names the cache
        // that must keep its old list object.
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("unchanged");
        // A failed reply or non-list data keeps ledgers. A failed currency reply keeps the
        // currency list and rates. An empty branch list, a non-object row, or a sales_count given
        // as a string each keep the old branches.
        QTest::newRow("ledgers fail") << QByteArray("/api/masters/ledgers") << QByteArray("{\"success\":false,\"error\":\"x\"}") << "ledgers";
        QTest::newRow("ledgers not a list") << QByteArray("/api/masters/ledgers") << QByteArray("{\"success\":true,\"data\":{}}") << "ledgers";
        QTest::newRow("currencies fail") << QByteArray("/api/currencies/list") << QByteArray("{\"success\":false}") << "currencies";
        QTest::newRow("branches empty") << QByteArray("/api/branches/list") << QByteArray("{\"success\":true,\"data\":[]}") << "branches";
        QTest::newRow("branch row not an object") << QByteArray("/api/branches/list") << QByteArray("{\"success\":true,\"data\":[{\"id\":\"X\"},5]}") << "branches";
        QTest::newRow("branch count not a number") << QByteArray("/api/branches/list") << QByteArray("{\"success\":true,\"data\":[{\"id\":\"X\",\"sales_count\":\"12\"}]}") << "branches";
    }
    void partialFailures()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, reply);
        QFETCH(QString, unchanged);
        TempPrefs store;
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        // These are pointer copies: == later tells a kept list object from a replaced one, even
        // when the content is equal.
        auto ledgers = shell->workspace().ledgers;
        auto currencies = shell->workspace().currencies;
        auto branches = shell->workspace().branches;
        const QByteArray rates = ratesText(*shell->workspace().exchangeRates);
        m_server->on("GET", kBase + path, Reply::bytes(200, reply, "application/json"));
        // Two items prove the load went on past the failing list.
        m_server->on("GET", kBase + "/api/masters/items", Reply(200, ok(Json::array({ {{"id", 4}}, {{"id", 5}} }))));
        shell->loadSystemCaches();
        QTRY_VERIFY(!shell->isLoadingCaches());
        QCOMPARE(shell->workspace().items->size(), size_t(2)); // the rest of the load went on
        // A successful reload installs a new list object, so identity holds only for the list
        // named in unchanged.
        QCOMPARE(shell->workspace().ledgers == ledgers, unchanged == "ledgers");
        // The chart of accounts keeps two rows both when ledgers are kept and when they are
        // reloaded from the same two.
        QCOMPARE(shell->chartOfAccountsRegistry()->size(), size_t(2));
        QCOMPARE(shell->workspace().currencies == currencies, unchanged == "currencies");
        if (unchanged == "currencies")
            QCOMPARE(ratesText(*shell->workspace().exchangeRates), rates);
        QCOMPARE(shell->workspace().branches == branches, unchanged == "branches");
    }

    void currencyTable_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QByteArray>("rates");
        // With no base row the base stays AED, from the user's currency, and the rates come from
        // the list alone. A missing rate is 1. The last is_base row wins. A repeated code keeps
        // its place but takes the last rate. A row without a code adds no key. A boolean true in
        // is_base does not mark a base.
        QTest::newRow("no base keeps the old") << QByteArray("[{\"code\":\"USD\",\"exchange_rate\":3.67}]") << "AED" << QByteArray("{\"USD\":3.67}");
        QTest::newRow("missing rate is 1") << QByteArray("[{\"code\":\"EUR\",\"is_base\":1}]") << "EUR" << QByteArray("{\"EUR\":1.0}");
        QTest::newRow("last base wins") << QByteArray("[{\"code\":\"A\",\"is_base\":1},{\"code\":\"B\",\"is_base\":1}]") << "B" << QByteArray("{\"A\":1.0,\"B\":1.0}");
        QTest::newRow("duplicate code overwrites in place") << QByteArray("[{\"code\":\"X\",\"exchange_rate\":2},{\"code\":\"Y\"},{\"code\":\"X\",\"exchange_rate\":3}]") << "AED" << QByteArray("{\"X\":3.0,\"Y\":1.0}");
        QTest::newRow("empty code not a key") << QByteArray("[{\"exchange_rate\":2}]") << "AED" << QByteArray("{}");
        QTest::newRow("is_base true is not 1") << QByteArray("[{\"code\":\"Q\",\"is_base\":true}]") << "AED" << QByteArray("{\"Q\":1.0}");
    }
    void currencyTable()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, base);
        QFETCH(QByteArray, rates);
        TempPrefs store;
        m_server->on("GET", kBase + "/api/currencies/list", Reply::bytes(200, "{\"success\":true,\"data\":" + list + "}", "application/json"));
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        QCOMPARE(shell->workspace().baseCurrency, base);
        QCOMPARE(ratesText(*shell->workspace().exchangeRates), rates);
    }

    void userWithoutTenantLoadsNothing()
    {
        TempPrefs store;
        Json u = user();
        // Without a tenant key no load starts; without a currency the base falls back to AED.
        u.erase("dataid");
        u.erase("currency");
        auto shell = signedIn(u);
        // Checked at once: the load flag is never raised.
        QVERIFY(!shell->isLoadingCaches());
        QCOMPARE(shell->workspace().baseCurrency, QStringLiteral("AED"));
        // A short wait gives any stray request time to reach the server before it is counted.
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount("GET", kBase + "/api/vouchers/list"), 0);
    }

    void singleBranchBecomesActive()
    {
        TempPrefs store;
        // The only branch has id 9 and no branch_code, so the active id becomes the id as text,
        // "9".
        m_server->on("GET", kBase + "/api/branches/list", Reply(200, ok(Json::array({ {{"id", 9}, {"name", "Only"}} }))));
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        QCOMPARE(shell->activeBranchId(), QStringLiteral("9"));
    }

    void signOutDuringLoad()
    {
        TempPrefs store;
        // Re-scripts the lists with the voucher reply held for 400 ms, so the load is still
        // running at sign-out.
        scriptLists(400); // the voucher list is slow
        auto shell = signedIn();
        // The view, branch and section are set so the test can tell what sign-out resets from what
        // it keeps.
        shell->setActiveView(QStringLiteral("Reports Center"));
        shell->setActiveBranchId(QStringLiteral("BR-1"));
        shell->setSectionExpanded(QStringLiteral("Sales"), true);
        QVERIFY(shell->isLoadingCaches());
        const auto branches = shell->workspace().branches;
        // Calls the sign-out handler directly. requestLogout is the path that asks first when a
        // cart would be lost, as closingTheWindowAsks shows.
        shell->_handleLogout();
        QCOMPARE(shell->currentGate(), QStringLiteral("auth"));
        QCOMPARE(shell->activeView(), QStringLiteral("Dashboard"));
        QCOMPARE(shell->activeBranchId(), QStringLiteral("all"));
        QVERIFY(!shell->isLoadingCaches());
        // Waits past the delayed reply so that, if it were applied, it would show in the caches.
        QTest::qWait(700);
        // The running load wrote nothing more and asked for nothing more than the six lists it
        // asked for at once.
        QVERIFY(shell->workspace().vouchers->empty());
        QVERIFY(shell->workspace().ledgers->empty());
        QVERIFY(shell->workspace().items->empty());
        QVERIFY(shell->chartOfAccountsRegistry()->empty());
        QCOMPARE(m_server->requestCount("GET", kBase + "/api/masters/ledgers"), 1);
        QCOMPARE(m_server->requestCount("GET", kBase + "/api/vouchers/list"), 1);
        QCOMPARE(ratesText(*shell->workspace().exchangeRates), QByteArray("{\"AED\":1.0}"));
        // What sign-out keeps.
        QVERIFY(shell->workspace().branches == branches);
        QVERIFY(shell->isSectionExpanded(QStringLiteral("Sales")));
        QCOMPARE(shell->apiUrlController()->text(), serverBase());
    }

    void laterLoadSupersedesEarlier()
    {
        TempPrefs store;
        // The first load's voucher list is slow and old; a second load answers with the new one.
        m_server->onSequence("GET", kBase + "/api/vouchers/list",
                             {Reply(200, ok(Json::array({ {{"voucher_no", "OLD"}} }))).withDelay(500),
                              Reply(200, ok(Json::array({ {{"voucher_no", "NEW"}}, {{"voucher_no", "SAVED"}} })))});
        auto shell = signedIn();
        // The 100 ms wait lets the first load's voucher request get under way before the second
        // load starts.
        QTest::qWait(100);
        shell->loadSystemCaches();
        QTRY_VERIFY(!shell->isLoadingCaches());
        // Waits past the old reply's arrival. It must neither replace the two new rows nor raise
        // the loading flag again.
        QTest::qWait(700);
        QCOMPARE(shell->workspace().vouchers->size(), size_t(2));
        QVERIFY(!shell->isLoadingCaches());
    }

    void routingStateRule()
    {
        TempPrefs store;
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        // View keys are matched exactly, so the lowercase key falls to the FallbackView with
        // "Coming Soon".
        shell->setActiveView(QStringLiteral("dashboard")); // keys are exact
        auto* fallback = qobject_cast<FallbackView*>(shell->activeScreen());
        QVERIFY(fallback);
        QCOMPARE(fallback->text(), QStringLiteral("Coming Soon"));
        shell->setActiveView(QStringLiteral("Nowhere"));
        // A second unknown key maps to the same screen class in the same place, so the existing
        // object is kept rather than rebuilt.
        QCOMPARE(shell->activeScreen(), fallback); // same class at the same place: kept
        // Starting a load drops the active screen at once; a new one is built when the load ends.
        shell->loadSystemCaches();
        QVERIFY(!shell->activeScreen());
        QTRY_VERIFY(!shell->isLoadingCaches());
        QVERIFY(shell->activeScreen());

        // Two registries build one screen class: it keeps its search text and takes the new list.
        shell->setActiveView(QStringLiteral("Quotations Registry"));
        auto* registry = qobject_cast<GenericRegistryScreen*>(shell->activeScreen());
        QVERIFY(registry);
        auto* search = registry->findChild<QLineEdit*>();
        QVERIFY(search);
        QTest::keyClicks(search, QStringLiteral("acme"));
        shell->setActiveView(QStringLiteral("Units Registry"));
        QCOMPARE(shell->activeScreen(), registry);
        QCOMPARE(registry->searchQuery(), QStringLiteral("acme"));
        QCOMPARE(registry->entityName(), Registries::definitionFor("Units Registry")->entityName);
        // A load drops the screen and its state.
        shell->loadSystemCaches();
        QTRY_VERIFY(!shell->isLoadingCaches());
        auto* fresh = qobject_cast<GenericRegistryScreen*>(shell->activeScreen());
        QVERIFY(fresh);
        QCOMPARE(fresh->searchQuery(), QString());

        shell->setActiveView(QStringLiteral("Dashboard"));
        QVERIFY(qobject_cast<DashboardScreen*>(shell->activeScreen()));
        shell->setActiveView(QStringLiteral("Invoices Registry"));
        QVERIFY(qobject_cast<InvoiceDetailsScreen*>(shell->activeScreen()));
    }

    // The items registry opens on the items list the shell already holds: it asks the server
    // only for the classifications; after a reload it shows the reloaded list.
    void itemsRegistryOpensOnTheCachedList()
    {
        TempPrefs store;
        // The classifications reply carries departments, categories and subcategories at top
        // level, without a data envelope.
        m_server->on("GET", kBase + "/api/classifications",
                     Reply(200, Json{{"success", true}, {"departments", Json::array({Json{{"id", 1}, {"name", "Grocery"}}})},
                                     {"categories", Json::array()}, {"subcategories", Json::array()}}));
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        // Clears the log so only requests made by opening the registry are counted.
        m_server->clearRequests();
        shell->setActiveView(QStringLiteral("Items Registry"));
        auto* registry = qobject_cast<ItemsScreen*>(shell->activeScreen());
        QVERIFY(registry);
        QTRY_VERIFY(!registry->isLoading());
        // The screen holds the shell's own list object, found by address, rather than fetching or
        // copying one.
        QCOMPARE(&registry->itemList(), shell->workspace().items.get());
        QCOMPARE(registry->table()->model()->rowCount(), 1);
        QCOMPARE(registry->departmentList().size(), std::size_t(1));
        QCOMPARE(m_server->requestCount("GET", kBase + "/api/masters/items"), 0);
        QCOMPARE(m_server->requestCount("GET", kBase + "/api/classifications"), 1);

        // Only the shell's reload asks for items again. The rebuilt screen shows the reloaded two
        // rows without a fetch of its own.
        m_server->on("GET", kBase + "/api/masters/items",
                     Reply(200, ok(Json::array({ {{"id", 3}, {"item_name", "Tea"}}, {{"id", 4}, {"item_name", "Coffee"}} }))));
        shell->loadSystemCaches();
        QTRY_VERIFY(!shell->isLoadingCaches());
        registry = qobject_cast<ItemsScreen*>(shell->activeScreen());
        QVERIFY(registry);
        QTRY_VERIFY(!registry->isLoading());
        QCOMPARE(registry->itemList().size(), std::size_t(2));
        QCOMPARE(registry->table()->model()->rowCount(), 2);
        QCOMPARE(m_server->requestCount("GET", kBase + "/api/masters/items"), 1); // the shell's reload alone
    }

    void shortcuts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("notice");
        // Alt is ignored, so Alt+F1 acts as F1. Ctrl and Shift together, and combinations without
        // a mapping, do nothing. Every mapped key also opens its sidebar section and shows a
        // notice.
        const int C = Qt::ControlModifier, S = Qt::ShiftModifier, A = Qt::AltModifier;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "Invoices Registry" << "Sales" << "F1: Sale";
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "Purchase Bills" << "Purchases" << "F2: Purchase";
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << "Items Registry" << "Inventory & Stock" << "F3: Items";
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << "POS Terminal" << "Sales" << "F4: POS Terminal";
        QTest::newRow("F7") << int(Qt::Key_F7) << 0 << "Receipts Registry" << "Banking & Cash" << "F7: Receipt";
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << "Payments Registry" << "Banking & Cash" << "F8: Payment";
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << C << "Wholesale Registry" << "Sales" << "Ctrl+F1: Wholesale Channels";
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << C << "Purchase Orders Registry" << "Purchases" << "Ctrl+F2: Purchase Orders";
        QTest::newRow("Ctrl+F6") << int(Qt::Key_F6) << C << "Customers Registry" << "Sales" << "Ctrl+F6: Customers";
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << S << "Sales Returns Registry" << "Sales" << "Shift+F1: Sales Return";
        QTest::newRow("Shift+F2") << int(Qt::Key_F2) << S << "Purchase Returns Registry" << "Purchases" << "Shift+F2: Purchase Return";
        QTest::newRow("Shift+F6") << int(Qt::Key_F6) << S << "Suppliers Registry" << "Purchases" << "Shift+F6: Suppliers";
        QTest::newRow("Shift+F7") << int(Qt::Key_F7) << S << "Transfer In Registry" << "Inventory & Stock" << "Shift+F7: Transfer In";
        QTest::newRow("Shift+F8") << int(Qt::Key_F8) << S << "Transfer Out Registry" << "Inventory & Stock" << "Shift+F8: Transfer Out";
        QTest::newRow("Alt ignored") << int(Qt::Key_F1) << A << "Invoices Registry" << "Sales" << "F1: Sale";
        QTest::newRow("Ctrl+Shift+F1 nothing") << int(Qt::Key_F1) << (C | S) << "" << "" << "";
        QTest::newRow("Ctrl+F3 nothing") << int(Qt::Key_F3) << C << "" << "" << "";
        QTest::newRow("Shift+F4 nothing") << int(Qt::Key_F4) << S << "" << "" << "";
        QTest::newRow("F6 nothing") << int(Qt::Key_F6) << 0 << "" << "" << "";
        QTest::newRow("F5 nothing") << int(Qt::Key_F5) << 0 << "" << "" << "";
        QTest::newRow("F10 nothing") << int(Qt::Key_F10) << 0 << "" << "" << "";
    }
    void shortcuts()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, view);
        QFETCH(QString, section);
        QFETCH(QString, notice);
        TempPrefs store;
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->show();
        QWidget* layout = shell->findChild<QWidget*>(QStringLiteral("mainLayout"));
        QVERIFY(layout);
        // Resets the transient messages so history holds only what this key press shows.
        TestSupport::freshTransientMessages();
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        // The key is sent to mainLayout, where the shell watches for its shortcuts.
        QApplication::sendEvent(layout, &press);
        // The press must still be unaccepted after dispatch, whether or not a shortcut fired.
        QVERIFY(!press.isAccepted()); // never consumed
        if (view.isEmpty()) {
            // Unmapped keys leave the Dashboard the shell opens on after the load, and show no
            // notice.
            QCOMPARE(shell->activeView(), QStringLiteral("Dashboard"));
            QVERIFY(TransientMessages::instance().history().isEmpty());
            return;
        }
        QCOMPARE(shell->activeView(), view);
        QVERIFY(shell->isSectionExpanded(section));
        QCOMPARE(TransientMessages::instance().current().text, notice);
        // Each shortcut notice lasts 2000 ms at a width of 320.
        QCOMPARE(TransientMessages::instance().current().durationMs, 2000);
        QCOMPARE(TransientMessages::instance().current().width, 320);
    }

    void shortcutRepeatsAndReleasesIgnored()
    {
        TempPrefs store;
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        QWidget* layout = shell->findChild<QWidget*>(QStringLiteral("mainLayout"));
        TestSupport::freshTransientMessages();
        QKeyEvent first(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // The autorepeat flag marks these presses as held-key repeats. The test requires that
        // they, and the F1 release below, show nothing and change no view.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier, QString(), true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(layout, &first);
        QApplication::sendEvent(layout, &repeat);
        QApplication::sendEvent(layout, &repeat);
        QApplication::sendEvent(layout, &release);
        QCOMPARE(TransientMessages::instance().history(), QStringList{QStringLiteral("F2: Purchase")});
        QCOMPARE(shell->activeView(), QStringLiteral("Purchase Bills"));
        // Two quick shortcuts: the first notice goes at once.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(layout, &f1);
        QCOMPARE(TransientMessages::instance().current().text, QStringLiteral("F1: Sale"));
        QCOMPARE(TransientMessages::instance().waiting(), 0);
    }

    // A success without a list (no "data", a "data" that is no list, or a page that was not JSON,
    // which the client makes a body-less success) is a failed reply: the old list stays.
    void listlessSuccessKeepsTheList_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("shape");
        // The five lists are crossed with four reply shapes, giving twenty rows named "list,
        // shape". The shape index chooses the matching entry in replies.
        const char* const lists[][2] = {{"/api/vouchers/list", "vouchers"}, {"/api/masters/ledgers", "ledgers"},
                                        {"/api/masters/items", "items"},    {"/api/currencies/list", "currencies"},
                                        {"/api/timesheets/list", "timesheets"}};
        const char* const shapes[] = {"no data", "data an object", "HTML page", "empty 200"};
        for (const auto& l : lists)
            for (int shape = 0; shape < 4; ++shape)
                QTest::addRow("%s, %s", l[1], shapes[shape]) << QByteArray(l[0]) << QString::fromLatin1(l[1]) << shape;
    }
    void listlessSuccessKeepsTheList()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, list);
        QFETCH(int, shape);
        TempPrefs store;
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        const Workspace before = shell->workspace();
        const QByteArray rates = ratesText(*before.exchangeRates);
        // The four replies are: success with no data, data as an object, an HTML page, and an
        // empty 200.
        const Reply replies[] = {Reply::bytes(200, "{\"success\":true}", "application/json"),
                                 Reply::bytes(200, "{\"success\":true,\"data\":{\"id\":1}}", "application/json"),
                                 Reply::bytes(200, "<html><body>Welcome</body></html>", "text/html"), Reply::empty(200)};
        m_server->on("GET", kBase + path, replies[shape]);
        shell->loadSystemCaches();
        QTRY_VERIFY(!shell->isLoadingCaches());
        const Workspace& after = shell->workspace();
        // The targeted voucher list must keep its object. Every other list is reloaded from the
        // same scripted replies, so every size and the rates still match.
        QVERIFY(after.vouchers == before.vouchers || list != "vouchers");
        QCOMPARE(after.vouchers->size(), size_t(1));
        QCOMPARE(after.ledgers->size(), size_t(2));
        QCOMPARE(shell->chartOfAccountsRegistry()->size(), size_t(2));
        QCOMPARE(after.items->size(), size_t(1));
        QCOMPARE(after.currencies->size(), size_t(2));
        QCOMPARE(ratesText(*after.exchangeRates), rates);
        // Timesheets are empty before and after, so only identity shows that the old list was
        // kept.
        if (list == "timesheets")
            QVERIFY(after.timesheets == before.timesheets);
    }

    // Reading the signed-in user never adds keys to it (a user without an id on the setup gate).
    void readingTheUserInsertsNothing()
    {
        TempPrefs store;
        // A status-0 user with no id and no company name goes to the setup gate, where the code
        // reads those keys.
        Json u = user(0);
        u.erase("id");
        u.erase("company_name");
        const QByteArray sent = JsonUtil::dump(u);
        auto shell = signedIn(u);
        QCOMPARE(shell->currentGate(), QStringLiteral("setup"));
        // A rebuild reads the user again. The dump must stay byte for byte what was sent, so no
        // read added a key.
        shell->rebuild();
        QCOMPARE(JsonUtil::dump(shell->currentUser()), sent);
    }

    // Transient messages are plain text: a server's markup is shown as written, never interpreted.
    void transientMessagesArePlainText()
    {
        QWidget host;
        host.resize(800, 600);
        host.show();
        TransientMessages& messages = TransientMessages::instance();
        // The singleton is pointed at a local widget and cleared, so messages from earlier tests
        // cannot show here.
        messages.setHost(&host);
        messages.clearAll();
        const QString text = QStringLiteral("Saved <b>INV-1</b> <img src=\"x\"> &amp; done");
        messages.showError(text);
        auto* label = host.findChild<QLabel*>(QStringLiteral("transientMessage"));
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), text);
        messages.clearAll();
        // Detaching before the host goes keeps the singleton from holding a pointer to a destroyed
        // widget.
        messages.setHost(nullptr);
    }

    // The tenant key is never written whole to a log record; the header shows it masked.
    void tenantKeyIsMaskedInLogRecords()
    {
        // The startup log is written as app_startup.log in the current directory, so the test runs
        // in a temporary directory.
        QTemporaryDir cwd;
        const QString old = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        TempPrefs store;
        auto shell = signedIn(user(1, "0465a9c3b1f04e2d9b7c11aa5e21d8e3"));
        QTRY_VERIFY(!shell->isLoadingCaches());
        AppRoot::appendStartupLog(QStringLiteral("VellumError: "),
                                  QStringLiteral("GET /api/vouchers/list?dataid=0465a9c3b1f04e2d9b7c11aa5e21d8e3 failed"),
                                  QStringLiteral("null"));
        QFile f(QStringLiteral("app_startup.log"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray record = f.readAll();
        // The directory is restored before the checks, because a failing QVERIFY returns at once
        // and would leave it changed.
        QDir::setCurrent(old);
        QVERIFY(!record.contains("0465a9c3b1f04e2d9b7c11aa5e21d8e3"));
        // The record keeps only the key's first and last four characters around an ellipsis; the
        // header shows the same masked form.
        QVERIFY(record.contains(QString::fromUtf8("dataid=0465…d8e3 failed").toUtf8()));
        auto* tenant = shell->findChild<ElidedLabel*>(QStringLiteral("headerTenant"));
        QVERIFY(tenant);
        QCOMPARE(tenant->text(), QString::fromUtf8("Tenant Registry: 0465…d8e3"));
    }

    // The shell's receipts and payments routes: "new" opens the dialog of the right kind with a
    // fresh number, a row tap opens it filled from that row.
    void receiptAndPaymentRoutes_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("numberPrefix");
        QTest::newRow("receipts") << "Receipts Registry" << "Receipt" << "RC-";
        QTest::newRow("payments") << "Payments Registry" << "Payment" << "PV-";
    }
    void receiptAndPaymentRoutes()
    {
        QFETCH(QString, view);
        QFETCH(QString, kind);
        QFETCH(QString, numberPrefix);
        TempPrefs store;
        // The registry lists the posted vouchers of the loaded list.
        m_server->on("GET", kBase + "/api/vouchers/list",
                     Reply(200, ok(Json::array({Json{{"id", 42}, {"voucher_no", (numberPrefix + "0042").toStdString()},
                                                     {"voucher_date", "2026-02-01"}, {"voucher_type_id", kind == "Receipt" ? 7 : 8},
                                                     {"total_amount", 125.5}, {"method", "Cash"}}}))));
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->show();
        // The shared registry list is taken before routing, so it can be cleared at the end and
        // leave no rows to other rows of this test.
        const SharedRegistryList rows = Registries::instance().listFor(view);
        shell->setActiveView(view);
        auto* screen = qobject_cast<GenericRegistryScreen*>(shell->activeScreen());
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        // Returns the first visible ReceiptPaymentFormDialog among the top-level widgets, or null.
        auto openDialog = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<ReceiptPaymentFormDialog*>(w); d && d->isVisible())
                    return d;
            return static_cast<ReceiptPaymentFormDialog*>(nullptr);
        };
        // New opens an empty dialog of the right kind with a freshly made number carrying the
        // kind's prefix.
        QTest::mouseClick(screen->findChild<QPushButton*>("registryNewButton"), Qt::LeftButton);
        ReceiptPaymentFormDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog()));
        QCOMPARE(dialog->voucherKind(), kind);
        QVERIFY(dialog->voucherNumber().startsWith(numberPrefix));
        QCOMPARE(dialog->amountText(), QString());
        dialog->reject();
        QTRY_VERIFY(!openDialog());

        QTableView* table = screen->tableView();
        // A click on the second column of row 0 opens the dialog filled from that row: 125.5 is
        // shown as "125.50" and the method is taken over.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
        QTRY_VERIFY((dialog = openDialog()));
        QCOMPARE(dialog->voucherKind(), kind);
        QCOMPARE(dialog->voucherNumber(), numberPrefix + "0042");
        QCOMPARE(dialog->amountText(), QStringLiteral("125.50"));
        QCOMPARE(dialog->selectedMethod(), QStringLiteral("Cash"));
        dialog->reject();
        rows->clear();
    }

    // The COUNTER CLOSING button takes the focus with it when the terminal goes: the shell's keys
    // still work there (F4 back), and the terminal's entry field has the focus again, so typing
    // goes into it without a click.
    void focusAfterCounterClosingAndBack()
    {
        TempPrefs store;
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->show();
        // The window must be active for focus to land in the entry field.
        shell->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shell.get()));
        shell->setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell->activeScreen());
        QVERIFY(pos);
        QTRY_VERIFY(pos->entryField()->hasFocus());
        QTest::mouseClick(pos->findChild<QPushButton*>(QStringLiteral("posCounterClosingButton")), Qt::LeftButton);
        QVERIFY(qobject_cast<CounterClosingScreen*>(shell->activeScreen()));
        // After the button switches to counter closing, the focus must still be inside the shell,
        // so the shell's keys reach it.
        QTRY_VERIFY(QApplication::focusWidget() && shell->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QCOMPARE(shell->activeView(), QStringLiteral("POS Terminal"));
        pos = qobject_cast<PosScreen*>(shell->activeScreen());
        QVERIFY(pos);
        // Back on the terminal the entry field regains focus, so typed keys go straight into it.
        QTRY_VERIFY(pos->entryField()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SKU"));
        QCOMPARE(pos->entryField()->text(), QStringLiteral("SKU"));
    }

    // What leaving the counter would lose, in one text for signing out and closing.
    void counterLossText_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("parked");
        QTest::addColumn<bool>("any");
        QTest::addColumn<QString>("text");
        // any is false only when there are neither cart lines nor parked sales. One line is
        // written singular. The parked count is always written "sale(s)". The leaving words close
        // each sentence.
        QTest::newRow("nothing") << 0 << 0 << false << "";
        QTest::newRow("cart") << 3 << 0 << true << "The cart of 3 lines (AED 334.43) at the counter will be lost when you sign out.";
        QTest::newRow("one line") << 1 << 0 << true << "The cart of 1 line (AED 334.43) at the counter will be lost when you sign out.";
        QTest::newRow("parked") << 0 << 2 << true << "2 parked sale(s) at the counter will be lost when you sign out.";
        QTest::newRow("both") << 3 << 1 << true
                              << "The cart of 3 lines (AED 334.43) and 1 parked sale(s) at the counter will be lost when you sign out.";
    }
    void counterLossText()
    {
        QFETCH(int, lines);
        QFETCH(int, parked);
        QFETCH(bool, any);
        const CounterLoss loss{lines, QStringLiteral("AED 334.43"), parked};
        QCOMPARE(loss.any(), any);
        if (any)
            QTEST(loss.text(QStringLiteral("sign out")), "text");
    }

    // In Arabic the question is one translated sentence for each way of leaving: the cart's total
    // is set apart left to right, the counts keep Western digits, and no English word is left.
    void counterLossTextInArabic_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("parked");
        QTest::addColumn<QString>("leaving");
        QTest::newRow("cart, sign out") << 3 << 0 << "sign out";
        QTest::newRow("cart, close") << 12 << 0 << "close the window";
        QTest::newRow("parked, sign out") << 0 << 4 << "sign out";
        QTest::newRow("both, close") << 1 << 5 << "close the window";
    }
    void counterLossTextInArabic()
    {
        QFETCH(int, lines);
        QFETCH(int, parked);
        QFETCH(QString, leaving);
        const CounterLoss loss{lines, QStringLiteral("AED 334.43"), parked};
        // The locale is switched back before any check, so a failure cannot leave later tests in
        // Arabic.
        AppLocale::setLocale(QStringLiteral("ar"));
        const QString text = loss.text(leaving);
        const QString other = loss.text(leaving == QLatin1String("sign out") ? QStringLiteral("close the window") : QStringLiteral("sign out"));
        AppLocale::setLocale(QStringLiteral("en"));
        // The two ways of leaving must give different sentences, not one sentence with an English
        // phrase spliced in.
        QVERIFY2(text != other, qPrintable(text));
        // The total appears between U+2066 and U+2069, the left-to-right isolate marks, and only
        // when there are cart lines.
        QCOMPARE(text.contains(QStringLiteral("\u2066AED 334.43\u2069")), lines > 0);
        // Only counts above 2 are checked for Western digits; counts of 1 and 2 are not.
        if (lines > 2)
            QVERIFY2(text.contains(QString::number(lines)), qPrintable(text));
        if (parked > 2)
            QVERIFY2(text.contains(QString::number(parked)), qPrintable(text));
        static const QRegularExpression english(QStringLiteral("\\b(?:cart|lines?|parked|sale|lost|sign|close|window)\\b"));
        QVERIFY2(!text.contains(english), qPrintable(text));
    }

    // Closing the window (its close button, Alt+F4, the window manager) with a cart asks first:
    // Cancel keeps the window and the cart, Close closes. Signing out asks the same for a cart.
    void closingTheWindowAsks_data()
    {
        QTest::addColumn<bool>("withCart");
        QTest::newRow("empty counter closes at once") << false;
        QTest::newRow("a cart asks") << true;
    }
    void closingTheWindowAsks()
    {
        QFETCH(bool, withCart);
        TempPrefs store;
        // MyApp builds its own shell, reached through home(), so the client's base is set before
        // it starts.
        ApiClient::setBaseUrl(serverBase());
        MyApp root;
        root.resize(1280, 720);
        root.home()->apiUrlController()->setText(serverBase());
        root.home()->onLoginSuccess(user());
        QTRY_VERIFY(!root.home()->isLoadingCaches());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        if (withCart) {
            Json line = Json::object();
            line["id"] = 3;
            line["name"] = "Tea";
            line["sales_rate"] = 10.0;
            // Adds one line, so closing and signing out each have a cart to lose. The expected
            // text shows the line's total as AED 10.50.
            root.home()->counterSession()->cart()->addItem(Item::fromJson(line));
        }
        // close() returns false while the question is open, and true when nothing would be lost.
        QVERIFY(root.close() == !withCart);
        if (!withCart) {
            QVERIFY(!root.isVisible());
            return;
        }
        QVERIFY(root.isVisible());
        auto* question = root.findChild<QWidget*>(QStringLiteral("closeQuestion"));
        QVERIFY(question);
        QCOMPARE(question->findChild<QLabel*>(QStringLiteral("closeQuestionText"))->text(),
                 QStringLiteral("The cart of 1 line (AED 10.50) at the counter will be lost when you close the window."));
        // A second close request while it is open leaves the one question.
        QVERIFY(!root.close());
        QCOMPARE(root.findChildren<QWidget*>(QStringLiteral("closeQuestion")).size(), 1);
        // The guard turns null when Cancel deletes the question, which is what the QTRY waits for.
        QPointer<QWidget> guard(question);
        question->findChild<QPushButton*>(QStringLiteral("closeCancel"))->click();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(root.isVisible());
        QCOMPARE(root.home()->counterSession()->cart()->count(), 1);
        // Sign-out asks for the cart too.
        root.home()->requestLogout();
        question = root.findChild<QWidget*>(QStringLiteral("signOutQuestion"));
        QVERIFY(question);
        QCOMPARE(question->findChild<QLabel*>(QStringLiteral("signOutQuestionText"))->text(),
                 QStringLiteral("The cart of 1 line (AED 10.50) at the counter will be lost when you sign out."));
        guard = question;
        question->findChild<QPushButton*>(QStringLiteral("signOutCancel"))->click();
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(root.home()->currentGate(), QStringLiteral("main"));
        // Close, confirmed: the window goes.
        QVERIFY(!root.close());
        root.findChild<QPushButton*>(QStringLiteral("closeConfirm"))->click();
        QTRY_VERIFY(!root.isVisible());
    }

    void childThatHandlesKeyKeepsIt()
    {
        TempPrefs store;
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->show();
        // A child that accepts F1 keeps it from the shell.
        struct Keeper : QWidget {
            // Accepting the key keeps it from reaching the shell, so the view stays Dashboard.
            void keyPressEvent(QKeyEvent* e) override { e->accept(); }
        };
        auto* keeper = new Keeper;
        keeper->setFocusPolicy(Qt::StrongFocus);
        keeper->setParent(shell->activeScreen());
        keeper->show();
        QTest::keyClick(keeper, Qt::Key_F1);
        QCOMPARE(shell->activeView(), QStringLiteral("Dashboard"));
        // A child that ignores it passes it on.
        auto* passer = new QWidget(shell->activeScreen());
        passer->setFocusPolicy(Qt::StrongFocus);
        passer->show();
        QTest::keyClick(passer, Qt::Key_F1);
        QCOMPARE(shell->activeView(), QStringLiteral("Invoices Registry"));
    }
};

KESTROVA_TEST_MAIN(TestShell)
#include "tst_shell.moc"

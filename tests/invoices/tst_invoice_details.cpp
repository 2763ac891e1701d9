/*
 * Drives the invoice registry screen through Qt Test. Each test builds a list of sales vouchers,
 * opens the screen against a loopback test server that answers the details, status and save
 * endpoints, and checks what the screen lists, selects, requests, prints and shows. init gives
 * every test a fresh server, preference store and download folder, with a one-line details reply
 * as the default that a test may replace before it opens a screen. Opening a screen already
 * selects an invoice and starts a details request, so most checks wait with QTRY_* for the
 * replies. Static rules of InvoiceActions, InvoicePrint and VouchersService are also checked
 * directly, and the last test runs the whole path from the invoice form to a PDF against the real
 * local backend.
 */
#include "transient_fixture.h"
#include "test_main.h"
#include "temp_prefs.h"
#include "test_server.h"

#include "kestrova_server.h"
#include "screens/invoices/invoice_actions.h"
#include "screens/invoices/invoice_form_screen.h"
#include "screens/invoices/invoice_details_screen.h"
#include "screens/invoices/invoice_registry_list.h"
#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_page_view.h"
#include "screens/invoices/invoice_templates.h"
#include "services/api_client.h"
#include "services/vouchers_service.h"
#include "vouchers/voucher_records.h"
#include "theme/app_theme.h"
#include "prefs/preferences_store.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"
#include "widgets/voucher_form_kit.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QAbstractButton>
#include <QBoxLayout>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QRawFont>
#include <algorithm>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

// Every endpoint path the tests register or compare is built on this prefix, which is also the
// path part of the base URL handed to ApiClient in init.
const QByteArray kBase = "/kestrova_backend/index.php";
// The three endpoints the screen calls: details is a GET that init answers by default, while
// status and save are POSTs that a test registers only when it expects them.
const QByteArray kDetails = kBase + "/api/vouchers/details";
const QByteArray kStatus = kBase + "/api/invoices/update_status";
const QByteArray kSave = kBase + "/api/vouchers/save";

// Builds an open sales invoice whose total of 100 already holds shipping 10 and an adjustment of
// -5, in AED, with a due date and a salesperson. branch_id is set only when a branch is given, so
// a null branch gives a record with no branch key at all, which the filter rows below treat
// differently from any branch.
Json sale(int id, const char* no, const char* customer, const char* branch = nullptr)
{
    Json v{{"id", id},
           {"voucher_no", no},
           {"voucher_date", "2026-01-15"},
           {"voucher_type_name", "Sales Invoice"},
           {"customer_name", customer},
           {"status", "Open"},
           {"total_amount", 100.0},
           {"shipping_charges", 10.0},
           {"adjustment", -5.0},
           {"currency_code", "AED"},
           {"due_date", "2026-02-14"},
           {"salesperson", "Doran"}};
    if (branch)
        v["branch_id"] = branch;
    return v;
}

// Wraps lines the way the details endpoint answers: success true and a details array in the given
// order; an empty list still gives an empty array rather than no key.
Json detailsReply(const JsonList& lines)
{
    Json d = Json::array();
    for (const Json& l : lines)
        d.push_back(l);
    return Json{{"success", true}, {"details", d}};
}

// One invoice line with a 5% tax rate and no discount; only the name, qty and rate vary between
// tests.
Json line(const char* name, double qty, double rate)
{
    return Json{{"ledger_name", name}, {"qty", qty}, {"rate", rate}, {"tax_rate", 5.0}, {"discount_percent", 0.0}};
}

// A voucher list as the shell decodes the loaded one.
SharedRecords<Voucher> records(const JsonList& vouchers = {}) { return makeSharedRecords(Voucher::decodeList(vouchers)); }

// Reads one parameter of a recorded request's query, fully percent-decoded, so comparisons are
// against plain text; an absent key gives an empty string.
QString queryValue(const RecordedRequest& r, const QString& key)
{
    return QUrlQuery(QString::fromUtf8(r.query)).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

// Each private slot is one test; Qt Test runs init before and cleanup after every slot, and runs a
// slot once per row that its _data slot adds.
class TestInvoiceDetails : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    // Recreated in init for every test, like the server and the download folder.
    std::unique_ptr<TempPrefs> prefs;
    // The folder every screen opened through open() saves PDFs into; init replaces it per test,
    // and QTemporaryDir removes its folder when destroyed by default, so files never carry over.
    std::unique_ptr<QTemporaryDir> downloads;
    // Count calls of the refresh and new-invoice callbacks of screens built by open(); reset in
    // init. Screens built elsewhere pass empty lambdas and leave these untouched.
    int refreshCalls = 0;
    int newInvoiceCalls = 0;

    // Builds the screen as the shell would: a fixed user record, the given vouchers and active
    // branch, and an empty branch list unless one is passed. Construction already selects an
    // invoice and starts its details request, so a test that changes the details reply must
    // register it before calling this.
    std::unique_ptr<InvoiceDetailsScreen> open(const SharedRecords<Voucher>& vouchers, const QString& activeBranch = "all",
                                               int width = 1280, const SharedBranchList& branches = nullptr)
    {
        auto screen = std::make_unique<InvoiceDetailsScreen>(
            Json{{"dataid", "T-1"}, {"company_name", "Halvern Goods"}},
            Workspace{.vouchers = vouchers, .branches = branches ? branches : std::make_shared<BranchList>(), .baseCurrency = "AED"},
            activeBranch, [this] { ++refreshCalls; }, [this] { ++newInvoiceCalls; });
        // Height is fixed at 800; only the width decides between one and two panes in the tests
        // below.
        screen->resize(width, 800);
        screen->show();
        // Set after show, so every PDF the screen writes later lands in this test's temporary
        // folder.
        screen->setDownloadFolder(downloads->path());
        return screen;
    }

    // Finds a descendant by object name and returns nullptr when none matches; several tests rely
    // on that to prove a widget is absent, not merely hidden.
    template <class T>
    static T* child(QWidget* root, const QString& name)
    {
        return root->findChild<T*>(name);
    }

    // The list model behind the left pane; rows are read through its roles rather than through
    // widgets.
    static InvoiceListModel* listModel(InvoiceDetailsScreen* s) { return s->listView()->invoicesModel(); }

    // The numbers of the listed rows, in order (as their second lines read).
    static QStringList listedNumbers(InvoiceDetailsScreen* s)
    {
        QStringList out;
        InvoiceListModel* m = listModel(s);
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r).data(InvoiceListModel::NumberDateRole).toString().section(" | ", 0, 0);
        return out;
    }

    static bool rowSelected(InvoiceDetailsScreen* s, int row)
    {
        // Selection is read from the model's SelectedRole, the same data the delegate paints from.
        return listModel(s)->index(row).data(InvoiceListModel::SelectedRole).toBool();
    }

    // A click on a listed row, brought into sight first.
    static void clickRow(InvoiceDetailsScreen* s, int row)
    {
        InvoiceListView* view = s->listView();
        // Scroll first: the row's rectangle only lies in the viewport once it is in sight, and
        // processEvents lets the scroll take effect before rowRect is read.
        view->scrollTo(listModel(s)->index(row));
        QApplication::processEvents();
        const QRect rect = view->rowRect(row);
        // A failing QVERIFY inside this void helper records the failure and returns from the
        // helper only, so no click is sent for a row out of sight.
        QVERIFY(view->viewport()->rect().contains(rect.center()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    // Runs before every test row. The details endpoint answers one line by default (qty 2, rate
    // 50), so every opened screen can finish loading; tests that need other lines, failures or
    // delays register another reply for the same route before opening a screen.
    void init()
    {
        server = std::make_unique<TestServer>();
        QVERIFY(server->isListening());
        prefs = std::make_unique<TempPrefs>();
        downloads = std::make_unique<QTemporaryDir>();
        // Points every API call at the loopback server under the same path prefix the endpoint
        // constants use.
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("GET", kDetails, Reply(200, detailsReply({line("Widget", 2, 50)})));
        // Clears the message history so history() checks see only the messages of this test.
        TestSupport::freshTransientMessages();
        refreshCalls = 0;
        newInvoiceCalls = 0;
    }
    // Resets the base URL and destroys the server and the preference store; downloads stays until
    // the next init replaces it.
    void cleanup()
    {
        ApiClient::setBaseUrl(QString());
        server.reset();
        prefs.reset();
    }

    // ---------------------------------------------------------------------------- listing

    void filter_data()
    {
        // Each row holds a voucher as JSON, the active branch ("all" for the consolidated view), a
        // search text and whether isListed must accept it.
        QTest::addColumn<QString>("voucher"); // JSON
        QTest::addColumn<QString>("activeBranch");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("listed");
        // Type matching accepts Sales Invoice, POS Sales and lowercase sales, and refuses Journal,
        // Receipt and a voucher with no type at all.
        QTest::newRow("Sales Invoice") << R"({"voucher_type_name":"Sales Invoice"})" << "all" << "" << true;
        QTest::newRow("POS Sales") << R"({"voucher_type_name":"POS Sales"})" << "all" << "" << true;
        QTest::newRow("sales") << R"({"voucher_type_name":"sales"})" << "all" << "" << true;
        QTest::newRow("Journal") << R"({"voucher_type_name":"Journal"})" << "all" << "" << false;
        QTest::newRow("Receipt") << R"({"voucher_type_name":"Receipt"})" << "all" << "" << false;
        QTest::newRow("no type") << R"({"voucher_no":"INV-1"})" << "all" << "" << false;
        QTest::newRow("branch match") << R"({"voucher_type_name":"Sales","branch_id":"BR-MAIN"})" << "BR-MAIN" << "" << true;
        QTest::newRow("other branch") << R"({"voucher_type_name":"Sales","branch_id":"BR-2"})" << "BR-MAIN" << "" << false;
        // A branch view lists only vouchers whose branch_id equals the active branch, so a voucher
        // with no branch shows in the consolidated view only.
        QTest::newRow("no branch, branch view") << R"({"voucher_type_name":"Sales"})" << "BR-MAIN" << "" << false;
        QTest::newRow("no branch, consolidated") << R"({"voucher_type_name":"Sales"})" << "all" << "" << true;
        // A numeric branch_id is not matched against the text "7", so this row expects the voucher
        // hidden.
        QTest::newRow("numeric branch") << R"({"voucher_type_name":"Sales","branch_id":7})" << "7" << "" << false;
        // Search is a case-insensitive substring of the number or the customer: "inv-7" finds
        // INV-77, and an upper-case name part finds the customer.
        QTest::newRow("number, other case") << R"({"voucher_type_name":"Sales","voucher_no":"INV-77"})" << "all" << "inv-7" << true;
        QTest::newRow("customer, other case") << R"({"voucher_type_name":"Sales","customer_name":"Orvane Trading"})" << "all"
                                              << "ORVANE" << true;
        // The query is not trimmed: with its trailing blank it misses a one-word customer name but
        // finds the same word followed by a blank and another word.
        QTest::newRow("trailing blank misses") << R"({"voucher_type_name":"Sales","customer_name":"Orvane"})" << "all"
                                               << "orvane " << false;
        QTest::newRow("trailing blank finds") << R"({"voucher_type_name":"Sales","customer_name":"Orvane Trading"})" << "all"
                                              << "orvane " << true;
        QTest::newRow("no match") << R"({"voucher_type_name":"Sales","voucher_no":"INV-1"})" << "all" << "xyz" << false;
    }
    void filter()
    {
        QFETCH(QString, voucher);
        QFETCH(QString, activeBranch);
        QFETCH(QString, query);
        QFETCH(bool, listed);
        // isListed is static, so the rule is checked without a screen; parse's result is
        // dereferenced, so every JSON text in the rows must parse.
        QCOMPARE(InvoiceDetailsScreen::isListed(Voucher::fromJson(*JsonUtil::parse(voucher)), activeBranch, query), listed);
    }

    void emptyListRequestsNothing()
    {
        // The only voucher is a Journal, so the list has no rows at all.
        auto vouchers = records({Json{{"id", 1}, {"voucher_type_name", "Journal"}, {"voucher_no", "JV-1"}}});
        auto s = open(vouchers);
        QVERIFY(child<QLabel>(s.get(), "noInvoicesLabel")->isVisible());
        QVERIFY(!s->listView()->isVisible());
        QCOMPARE(child<QLabel>(s.get(), "noInvoicesLabel")->text(), QStringLiteral("No invoices found."));
        QCOMPARE(child<QLabel>(s.get(), "noSelectionLabel")->text(), QStringLiteral("Select an invoice to view details."));
        // The wait gives any stray details request time to reach the server before the count is
        // checked.
        QTest::qWait(50);
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(!s->selectedInvoice());
    }

    // The first sales invoice of the whole list is selected even when the branch filter hides it:
    // the Journal at index 0 is skipped, so INV-2 of BR-2 at index 1 is selected and requested
    // with id 2, while only INV-3 of BR-MAIN is listed.
    void opensOnFirstSalesInvoiceEvenIfFiltered()
    {
        auto vouchers = records({Json{{"id", 1}, {"voucher_type_name", "Journal"}},
                                        sale(2, "INV-2", "Hidden", "BR-2"), sale(3, "INV-3", "Shown", "BR-MAIN")});
        auto s = open(vouchers, "BR-MAIN");
        QVERIFY(s->selectedInvoice());
        QCOMPARE(s->selectedInvoice(), &(*vouchers)[1]); // the very record of the cached list
        QCOMPARE(listedNumbers(s.get()), QStringList{"INV-3"});
        // Right after construction the request is still in flight, so the loading state and
        // spinner are present; QTRY then waits for the reply.
        QVERIFY(s->isLoadingDetails());
        QVERIFY(child<QWidget>(s.get(), "detailsSpinner"));
        QTRY_VERIFY(!s->isLoadingDetails());
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(queryValue(r, "dataid"), QStringLiteral("T-1"));
        QCOMPARE(queryValue(r, "id"), QStringLiteral("2"));
        // The single default line from init is what was loaded; the print page and the template
        // chooser exist only once details are in.
        QCOMPARE(int(s->invoiceLines().size()), 1);
        QVERIFY(child<QFrame>(s.get(), "invoicePrintPage"));
        QVERIFY(child<QWidget>(s.get(), "templateChooser"));
    }

    void searchFiltersRows()
    {
        auto vouchers = records({sale(1, "INV-100", "Orvane"), sale(2, "INV-200", "Pellam")});
        auto s = open(vouchers);
        QCOMPARE(listedNumbers(s.get()), (QStringList{"INV-100", "INV-200"}));
        QVERIFY(!child<QLabel>(s.get(), "noInvoicesLabel")->isVisible());
        // Typed keys update searchQuery and the listed rows at once, with no wait, so the filter
        // runs on each change of the text.
        QTest::keyClicks(child<QLineEdit>(s.get(), "invoiceSearch"), "pel");
        QCOMPARE(s->searchQuery(), QStringLiteral("pel"));
        QCOMPARE(listedNumbers(s.get()), QStringList{"INV-200"});
        // The appended x makes "pelx", which matches nothing, so the list is swapped for the empty
        // placeholder.
        QTest::keyClicks(child<QLineEdit>(s.get(), "invoiceSearch"), "x");
        QCOMPARE(listedNumbers(s.get()), QStringList{});
        QVERIFY(child<QLabel>(s.get(), "noInvoicesLabel")->isVisible());
        QVERIFY(!s->listView()->isVisible());
        // Taken back, the search lists both again.
        child<QLineEdit>(s.get(), "invoiceSearch")->clear();
        // Clearing the text lists every row again and brings the list back in place of the
        // placeholder.
        QCOMPARE(listedNumbers(s.get()), (QStringList{"INV-100", "INV-200"}));
        QVERIFY(s->listView()->isVisible());
        QVERIFY(!child<QLabel>(s.get(), "noInvoicesLabel")->isVisible());
    }

    // A quick edit that renames the customer is searched under the new name (the search keys of
    // the list are read once, and again for an edited record).
    void searchFindsAnEditedCustomer()
    {
        server->on("POST", kSave, Reply(200, Json{{"success", true}}));
        auto vouchers = records({sale(1, "INV-100", "Orvane"), sale(2, "INV-200", "Pellam")});
        auto s = open(vouchers);
        // Editing needs the lines loaded, hence the wait for actionsReady before the dialog is
        // opened.
        QTRY_VERIFY(s->actionsReady());
        s->setSearchQuery("quill");
        // Before the edit no row carries the new name; the search is then cleared so the first row
        // stays selected and is the one edited.
        QCOMPARE(listedNumbers(s.get()), QStringList{});
        s->setSearchQuery(QString());
        s->_handleEditInvoice();
        auto* dlg = s->findChild<QDialog*>("quickEditDialog");
        QVERIFY(dlg);
        auto* customer = child<QLineEdit>(dlg, "editCustomerName");
        QVERIFY(customer);
        customer->setText("Quill Stores");
        child<QAbstractButton>(dlg, "saveEditButton")->click();
        // The record changes only once the save reply is handled, so QTRY waits for it.
        QTRY_COMPARE(s->recordAt(0)->customerName, QStringLiteral("Quill Stores"));
        s->setSearchQuery("quill");
        // The new name now finds the first invoice, and the row's customer text shows it too.
        QCOMPARE(listedNumbers(s.get()), QStringList{"INV-100"});
        QCOMPARE(listModel(s.get())->index(0).data(InvoiceListModel::CustomerRole).toString(), QStringLiteral("Quill Stores"));
        s->setSearchQuery("orvane");
        // The old name no longer finds the row, so the old search key is replaced, not kept beside
        // the new one.
        QCOMPARE(listedNumbers(s.get()), QStringList{});
    }

    // A workspace's tens of thousands of invoices are never built as rows: the list holds their
    // positions, in order, and produces the texts of the rows in sight only; a tap on a row far
    // down selects it and keeps every row listed, and a search lists its matches from the top.
    void longListPaintsOnlyTheRowsInSight()
    {
        JsonList many;
        for (int i = 1; i <= 250; ++i)
            many.push_back(sale(i, qPrintable(QStringLiteral("INV-%1").arg(i)), i % 2 ? "Orvane" : "Pellam"));
        auto vouchers = records(std::move(many));
        auto s = open(vouchers);
        QStringList shown = listedNumbers(s.get());
        QCOMPARE(shown.size(), 250);
        for (int i = 0; i < shown.size(); ++i)
            QCOMPARE(shown[i], QStringLiteral("INV-%1").arg(i + 1));
        InvoiceListView* view = s->listView();
        // The first repaint builds the rows that are in sight; the count is read after it, so the
        // next repaint measures a paint of an unchanged view.
        view->viewport()->repaint();
        // Rows that can be in sight: the whole rows that fit the viewport, plus 2 for rows cut at
        // its top and bottom edges.
        const int inSight = view->viewport()->height() / InvoiceRowDelegate::rowHeight() + 2;
        // With fewer than 100 rows in sight, most of the 250 rows are out of view, so building all
        // of them would show in the count.
        QVERIFY(inSight < 100);
        const int before = listModel(s.get())->producedRows();
        view->viewport()->repaint();
        // producedRows counts the row texts the model has built; a repaint may add at most the
        // rows in sight, never all 250.
        QVERIFY2(listModel(s.get())->producedRows() - before <= inSight,
                 qPrintable(QString::number(listModel(s.get())->producedRows() - before)));
        // Fewer than 100 labels under a 250-row list shows the rows are painted by the delegate,
        // not built as widgets.
        QVERIFY(s->findChildren<QLabel*>().size() < 100); // no widget per row
        // A tap on a row far down selects it and every row stays in the list.
        const int far = listModel(s.get())->rowOfVoucher(219);
        QCOMPARE(far, 219);
        clickRow(s.get(), far);
        QCOMPARE(s->selectedInvoice(), &(*vouchers)[219]);
        QVERIFY(rowSelected(s.get(), far));
        QVERIFY(!rowSelected(s.get(), 0));
        QCOMPARE(listedNumbers(s.get()).size(), 250);
        QVERIFY(view->verticalScrollBar()->value() > 0); // the list stays where it was scrolled to
        // A search lists its matches from the top.
        QTest::keyClicks(child<QLineEdit>(s.get(), "invoiceSearch"), "pel");
        shown = listedNumbers(s.get());
        QCOMPARE(shown.size(), 125);
        // The second customer's invoices are the even ids, so the filtered list starts at INV-2
        // and ends at INV-250, scrolled back to the top.
        QCOMPARE(shown.first(), QStringLiteral("INV-2"));
        QCOMPARE(shown.last(), QStringLiteral("INV-250"));
        QCOMPARE(view->verticalScrollBar()->value(), 0);
    }

    // The template follows the selected invoice: one without invoice_template shows Modern, the
    // one marked Elegant shows Elegant, and tapping back returns to Modern. A chip in the chooser
    // then changes the page at once.
    void rowTapSelectsAndTemplateFollows()
    {
        Json elegant = sale(2, "INV-2", "Pellam");
        elegant["invoice_template"] = "Elegant";
        auto vouchers = records({sale(1, "INV-1", "Orvane"), elegant});
        auto s = open(vouchers);
        QTRY_VERIFY(!s->isLoadingDetails());
        QCOMPARE(s->selectedTemplate(), QStringLiteral("Modern"));
        QCOMPARE(listedNumbers(s.get()).size(), 2);
        QVERIFY(rowSelected(s.get(), 0));
        QVERIFY(!rowSelected(s.get(), 1));
        clickRow(s.get(), 1);
        QCOMPARE(s->selectedInvoice(), &(*vouchers)[1]);
        QCOMPARE(s->selectedTemplate(), QStringLiteral("Elegant"));
        QTRY_VERIFY(!s->isLoadingDetails());
        // The page widget exposes its layout as a property, so the check does not depend on how
        // each template is drawn.
        QCOMPARE(child<QFrame>(s.get(), "invoicePrintPage")->property("layout").toString(), QStringLiteral("Elegant"));
        QVERIFY(rowSelected(s.get(), 1));
        QVERIFY(!rowSelected(s.get(), 0));
        clickRow(s.get(), 0);
        QCOMPARE(s->selectedTemplate(), QStringLiteral("Modern"));
        // The chooser switches the page at once.
        QTRY_VERIFY(!s->isLoadingDetails());
        child<QAbstractButton>(s.get(), "templateChip:Minimal")->click();
        QCOMPARE(s->selectedTemplate(), QStringLiteral("Minimal"));
        QCOMPARE(child<QFrame>(s.get(), "invoicePrintPage")->property("layout").toString(), QStringLiteral("Minimal"));
    }

    // Under the application's style sheet a widget moved to a new parent has its whole subtree
    // styled and laid out again: the page and the chooser go into a body that is already in the
    // screen, so that they are moved once, not once more with each container around them.
    void pageGoesIntoABodyInTheScreen_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("Modern") << "Modern" << false;
        QTest::newRow("Elegant") << "Elegant" << false;
        // Minimal is checked at a width of 600, where the screen shows one pane, and the other two
        // at 1280.
        QTest::newRow("Minimal narrow") << "Minimal" << true;
    }
    void pageGoesIntoABodyInTheScreen()
    {
        QFETCH(QString, layout);
        QFETCH(bool, narrow);
        Json invoice = sale(1, "INV-1", "Orvane");
        invoice["invoice_template"] = layout.toStdString();
        // Watches ChildAdded on any object named detailsBodyContent through an application-wide
        // filter, recording every widget child added and noting those added while that container
        // is not inside the screen.
        struct Watch : QObject {
            QWidget* screen = nullptr;
            QStringList added, outside;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::ChildAdded && watched->objectName() == QLatin1String("detailsBodyContent")) {
                    auto* content = static_cast<QWidget*>(watched);
                    const QObject* child = static_cast<QChildEvent*>(event)->child();
                    if (child->isWidgetType()) {
                        added << child->objectName();
                        // While open() is still constructing the screen, screen is null, so any
                        // widget added to the body during construction counts as outside.
                        if (!screen || !screen->isAncestorOf(content))
                            outside << child->objectName();
                    }
                }
                // Returning false passes every event on to its receiver; the filter only observes.
                return false;
            }
        } watch;
        // Installed before open() so additions made during construction are seen too.
        qApp->installEventFilter(&watch);
        auto s = open(records({invoice}), "all", narrow ? 600 : 1280);
        watch.screen = s.get();
        QTRY_VERIFY(!s->isLoadingDetails());
        // Waits for the lines as well, so additions that follow their arrival are recorded.
        QTRY_VERIFY(s->linesLoaded());
        qApp->removeEventFilter(&watch);
        QCOMPARE(child<QFrame>(s.get(), "invoicePrintPage")->property("layout").toString(), layout);
        // The print page must have been added to the body at least once; the joined names of every
        // widget added make the failure message.
        QVERIFY2(watch.added.contains(QStringLiteral("invoicePrintPage")), qPrintable(watch.added.join(", ")));
        QVERIFY2(watch.outside.isEmpty(), qPrintable(watch.outside.join(", ")));
    }

    // Lines of an earlier selection never show for a later one.
    void selectionRace_data()
    {
        QTest::addColumn<bool>("secondSucceeds");
        QTest::newRow("second fails") << false;
        QTest::newRow("second succeeds") << true;
    }
    void selectionRace()
    {
        QFETCH(bool, secondSucceeds);
        // Invoice id 1 answers 400 ms late; id 2 answers at once, with one line or, in the failing
        // row, with success false.
        server->on("GET", kDetails, [secondSucceeds](const RecordedRequest& r) {
            const QString id = QUrlQuery(QString::fromUtf8(r.query)).queryItemValue("id");
            if (id == "1")
                return Reply(200, detailsReply({line("Of A", 1, 10)})).withDelay(400);
            if (secondSucceeds)
                return Reply(200, detailsReply({line("Of B", 3, 7)}));
            return Reply(200, Json{{"success", false}, {"error", "nope"}});
        });
        auto vouchers = records({sale(1, "INV-A", "A"), sale(2, "INV-B", "B")});
        auto s = open(vouchers);
        // open() has already started the delayed request for the first invoice.
        QVERIFY(s->isLoadingDetails());
        // Selects the second row (voucher id 2) while the first reply is pending; the shown lines
        // are cleared at once instead of keeping the first invoice's.
        s->_loadInvoiceDetails(1);
        QVERIFY(s->invoiceLines().empty());
        QTRY_VERIFY(!s->isLoadingDetails());
        // Both requests must have reached the server before the late reply is awaited.
        QTRY_COMPARE(server->requestCount(kDetails), 2);
        QTest::qWait(600); // A's late reply arrives
        QCOMPARE(s->selectedInvoice(), &(*vouchers)[1]);
        QVERIFY(!s->isLoadingDetails());
        if (secondSucceeds) {
            QCOMPARE(int(s->invoiceLines().size()), 1);
            QCOMPARE(JsonUtil::text(s->invoiceLines()[0], "ledger_name"), QStringLiteral("Of B"));
            QVERIFY(s->linesLoaded());
        } else {
            // After a failed reply the lines count as settled but not loaded: linesReady without
            // linesLoaded, and the page shows its no-line-items node, never the first invoice's
            // late line.
            QVERIFY(s->invoiceLines().empty());
            QVERIFY(!s->linesLoaded());
            QVERIFY(s->linesReady());
            QVERIFY(child<InvoicePageView>(s.get(), "invoicePrintPage")->page().find("noLineItems"));
        }
    }

    void actionsWaitForLines()
    {
        // With a 300 ms delay on the details, share, edit and print called before the lines arrive
        // open no dialog at all, and the header buttons stay disabled until actionsReady.
        server->on("GET", kDetails, Reply(200, detailsReply({line("Widget", 1, 1)})).withDelay(300));
        auto s = open(records({sale(1, "INV-1", "A")}));
        QVERIFY(!s->actionsReady());
        QVERIFY(!child<QAbstractButton>(s.get(), "editButton")->isEnabled());
        s->_handleShareInvoice();
        s->_handleEditInvoice();
        s->_handlePrintPdfInvoice();
        QVERIFY(!s->findChild<QDialog*>());
        QTRY_VERIFY(s->actionsReady());
        QVERIFY(child<QAbstractButton>(s.get(), "editButton")->isEnabled());
        QVERIFY(child<QAbstractButton>(s.get(), "shareButton")->isEnabled());
        QVERIFY(child<QAbstractButton>(s.get(), "printButton")->isEnabled());
    }

    void badgeAndCreditWarning_data()
    {
        // Rows hold the status, the badge text, the expected badge colour and whether the credit
        // warning shows; an empty status means the key is removed.
        QTest::addColumn<QString>("status"); // empty: absent
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<bool>("warning");
        QTest::newRow("Overdue") << "Overdue" << "OVERDUE" << QRgb(0xFFD93025) << true;
        // Lowercase overdue still reads OVERDUE on the badge, but the colour and the warning
        // follow only the exact Overdue.
        QTest::newRow("overdue lower") << "overdue" << "OVERDUE" << AppTheme::textSecondary().rgba() << false;
        QTest::newRow("Paid") << "Paid" << "PAID" << QRgb(0xFF0F9D58) << false;
        QTest::newRow("Partially Paid") << "Partially Paid" << "PARTIALLY PAID" << AppTheme::accent().rgba() << false;
        // No status at all shows DRAFT in the secondary text colour.
        QTest::newRow("absent") << "" << "DRAFT" << AppTheme::textSecondary().rgba() << false;
    }
    void badgeAndCreditWarning()
    {
        QFETCH(QString, status);
        QFETCH(QString, badge);
        QFETCH(QRgb, color);
        QFETCH(bool, warning);
        Json v = sale(1, "INV-1", "A");
        // sale() sets Open, so the key is erased and set again only for a non-empty status.
        v.erase("status");
        if (!status.isEmpty())
            v["status"] = status.toStdString();
        auto s = open(records({v}));
        QTRY_VERIFY(!s->isLoadingDetails());
        QLabel* b = nullptr;
        // The loop keeps the last statusBadge found under the header.
        for (QLabel* l : child<QWidget>(s.get(), "detailsHeader")->findChildren<QLabel*>("statusBadge"))
            b = l;
        QVERIFY(b);
        QCOMPARE(b->text(), badge);
        QCOMPARE(QColor(b->property("badgeColor").toString()).rgba(), color);
        // Its text reads on its tint.
        QVERIFY2(StyleKit::contrast(b->property("textColour").value<QColor>(), b->property("tintColour").value<QColor>()) >= 4.5,
                 qPrintable(b->property("textColour").value<QColor>().name()));
        // The warning widget exists only when it is due; otherwise it must not exist at all rather
        // than be hidden.
        QCOMPARE(child<QWidget>(s.get(), "creditWarning") != nullptr, warning);
        if (warning)
            QCOMPARE(child<QLabel>(s.get(), "creditWarningText")->text(),
                     QStringLiteral("Credit Warning: This customer invoice is past its due date (2026-02-14). Action required."));
    }

    // An invoice falls overdue the day after its due date, not on it: the warning says what the
    // date really is, and "Mark as Overdue" waits for that day.
    void overdueOnlyAfterItsDueDate_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("pastDue");
        QTest::addColumn<QString>("warning");
        // A due date equal to today is not yet past due, and each not-yet case gets its own
        // wording.
        QTest::newRow("the day after") << "2026-02-14" << QDate(2026, 2, 15) << true
                                       << "Credit Warning: This customer invoice is past its due date (2026-02-14). Action required.";
        // The rule holds across a year boundary as well.
        QTest::newRow("into the next year") << "2025-12-31" << QDate(2026, 1, 1) << true
                                            << "Credit Warning: This customer invoice is past its due date (2025-12-31). Action required.";
        QTest::newRow("on the due date") << "2026-02-14" << QDate(2026, 2, 14) << false
                                         << "This invoice is marked Overdue, but it is due today (2026-02-14).";
        QTest::newRow("before the due date") << "2026-02-14" << QDate(2026, 2, 1) << false
                                             << "This invoice is marked Overdue, but it is not due until 2026-02-14.";
        QTest::newRow("no due date") << "" << QDate(2026, 2, 15) << false << "This invoice is marked Overdue, but it has no due date.";
        // A due date that is not in yyyy-MM-dd form is handled exactly like no due date.
        QTest::newRow("unreadable due date") << "14/02/2026" << QDate(2026, 2, 15) << false
                                             << "This invoice is marked Overdue, but it has no due date.";
    }
    void overdueOnlyAfterItsDueDate()
    {
        QFETCH(QString, due);
        QFETCH(QDate, today);
        QFETCH(bool, pastDue);
        QFETCH(QString, warning);
        // The two static rules are checked first with the given day; the screen is then checked
        // under a clock fixed to that day.
        QCOMPARE(InvoiceActions::isPastDue(due, today), pastDue);
        QCOMPARE(InvoiceActions::overdueWarning(due, today), warning);

        // The screen reads today from VoucherClock, so fixing it at 10:00 of the given day makes
        // the result independent of the real date; the clock is reset at the end.
        VoucherClock::setForTesting([today] { return QDateTime(today, QTime(10, 0)); });
        Json v = sale(1, "INV-1", "A");
        v["status"] = "Overdue";
        v["due_date"] = due.toStdString();
        auto s = open(records({v}));
        QTRY_VERIFY(!s->isLoadingDetails());
        QCOMPARE(child<QLabel>(s.get(), "creditWarningText")->text(), warning);
        // The status menu holds an Overdue entry in every row; it is enabled only once the invoice
        // is past due.
        auto* mark = child<QAction>(s.get(), "statusMenu:Overdue");
        QVERIFY(mark);
        QCOMPARE(mark->isEnabled(), pastDue);
        VoucherClock::setForTesting({});
    }

    void narrowShowsOnePane()
    {
        // At 700 px the screen shows one pane at a time.
        auto s = open(records({sale(1, "INV-1", "A"), sale(2, "INV-2", "B")}), "all", 700);
        QTRY_VERIFY(!s->isLoadingDetails());
        QVERIFY(!child<QWidget>(s.get(), "invoiceListPane")->isVisible());
        QVERIFY(child<QWidget>(s.get(), "invoiceDetailsPane")->isVisible());
        QVERIFY(s->isCompactHeader());
        // The compact header's status button text begins with Record, before its two-blank
        // separator.
        QCOMPARE(child<QPushButton>(s.get(), "statusMenuButton")->text().section("  ", 0, 0), QStringLiteral("Record"));
        // Back clears the selection and swaps the details pane for the list.
        child<QAbstractButton>(s.get(), "backButton")->click();
        QVERIFY(!s->selectedInvoice());
        QVERIFY(child<QWidget>(s.get(), "invoiceListPane")->isVisible());
        QVERIFY(!child<QWidget>(s.get(), "invoiceDetailsPane")->isVisible());
        // New arguments while nothing is selected select the first invoice again.
        s->setArguments(Json{{"dataid", "T-1"}},
                        Workspace{.vouchers = records({sale(5, "INV-5", "E")}), .branches = std::make_shared<BranchList>(),
                                  .baseCurrency = "AED"},
                        "all", [] {}, [] {});
        // With nothing selected, new arguments make the screen select the first sales invoice of
        // the new list, here INV-5.
        QCOMPARE(s->selectedInvoice()->voucherNo, QStringLiteral("INV-5"));
    }

    // Beside the shell's sidebar the screen has less than the window: the list stays beside the
    // details only where the pane beside it still holds the printed page whole; else one pane at
    // a time, with the back arrow, and the page shows unscrolled in every layout.
    void panesBesideTheSidebar_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("beside"); // the sidebar and the body's margins
        QTest::addColumn<bool>("twoPanes");
        // The screen gets window minus beside: 1280 - 298 = 982 and 1280 - 116 = 1164 keep two
        // panes, while 1024 - 298 = 726 and 1024 - 116 = 908 fall back to one; 1024 with no
        // sidebar keeps two.
        QTest::newRow("1280 beside the sidebar") << 1280 << 250 + 48 << true;
        QTest::newRow("1280 beside the folded rail") << 1280 << 68 + 48 << true;
        QTest::newRow("1024 beside the sidebar") << 1024 << 250 + 48 << false;
        QTest::newRow("1024 beside the folded rail") << 1024 << 68 + 48 << false;
        QTest::newRow("1024 alone") << 1024 << 0 << true;
    }
    void panesBesideTheSidebar()
    {
        QFETCH(int, window);
        QFETCH(int, beside);
        QFETCH(bool, twoPanes);
        // A host row reproduces the shell's layout: a fixed-width sidebar and the screen stretched
        // over the rest.
        QWidget host;
        auto* row = new QHBoxLayout(&host);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* sidebar = new QWidget;
        sidebar->setFixedWidth(beside);
        row->addWidget(sidebar);
        // Built directly rather than through open(), so its callbacks are empty and no download
        // folder is set; the host takes it as a child through the layout.
        auto* s = new InvoiceDetailsScreen(Json{{"dataid", "T-1"}, {"company_name", "Halvern Goods"}},
                                           Workspace{.vouchers = records({sale(1, "INV-1", "Orvane Trading"), sale(2, "INV-2", "B")}),
                                                     .branches = std::make_shared<BranchList>(), .baseCurrency = "AED"},
                                           "all", [] {}, [] {});
        row->addWidget(s, 1);
        host.resize(window, 720);
        host.show();
        // Sizes settle only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(!s->isLoadingDetails());
        // Confirms the layout gave the screen exactly window minus beside, so isWide is judged on
        // that width.
        QCOMPARE(s->width(), window - beside);
        QCOMPARE(s->isWide(), twoPanes);
        QCOMPARE(child<QWidget>(s, "invoiceListPane")->isVisible(), twoPanes);
        QVERIFY(child<QWidget>(s, "invoiceDetailsPane")->isVisible());
        // The back button exists only in the one-pane layout.
        QCOMPARE(child<QAbstractButton>(s, "backButton") != nullptr, !twoPanes);
        // For every template the laid-out content of the details body must fit the viewport's
        // width, so the page never needs horizontal scrolling.
        for (const QString& layout : InvoicePrint::templateNames()) {
            s->setSelectedTemplate(layout);
            // Flushes pending layout requests so minimumSizeHint reflects the template just set.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto* body = child<QScrollArea>(s, "detailsBody");
            QVERIFY(body);
            QVERIFY2(body->widget()->minimumSizeHint().width() <= body->viewport()->width(),
                     qPrintable(QStringLiteral("%1: %2 px wide in %3").arg(layout).arg(body->widget()->minimumSizeHint().width()).arg(body->viewport()->width())));
        }
    }

    void selectionKeptAcrossArguments()
    {
        auto vouchers = records({sale(1, "INV-1", "A", "BR-1")});
        auto s = open(vouchers);
        QTRY_VERIFY(!s->isLoadingDetails());
        const Voucher* before = s->selectedInvoice();
        // New arguments for branch BR-2 bring a voucher with no branch, so nothing is listed; the
        // screen keeps its current selection pointer rather than clearing it.
        s->setArguments(Json{{"dataid", "T-1"}},
                        Workspace{.vouchers = records({sale(9, "INV-9", "Z")}), .branches = std::make_shared<BranchList>(),
                                  .baseCurrency = "AED"},
                        "BR-2", [] {}, [] {});
        QCOMPARE(s->selectedInvoice(), before);
        QCOMPARE(listedNumbers(s.get()), QStringList{});
    }

    // Shown again in its place with a new workspace, as the shell shows it, the registry keeps its
    // search and lists the new workspace's invoices.
    void reshownTakesTheNewWorkspace()
    {
        const Json user{{"dataid", "T-1"}};
        const QString all = QStringLiteral("all");
        // ViewSlot shows one screen at a time in a fixed place, as the shell does.
        ViewSlot slot;
        slot.resize(1280, 800);
        auto* s = slot.show<InvoiceDetailsScreen>(user, Workspace{.vouchers = records({sale(1, "INV-100", "Orvane")})}, all,
                                                  InvoiceDetailsScreen::Callback([] {}), InvoiceDetailsScreen::Callback([] {}));
        QTRY_VERIFY(!s->isLoadingDetails());
        s->setSearchQuery(QStringLiteral("inv"));
        auto* again = slot.show<InvoiceDetailsScreen>(
            user, Workspace{.vouchers = records({sale(1, "INV-100", "Orvane"), sale(2, "INV-200", "Pellam"), sale(3, "X-300", "Quill")})},
            all, InvoiceDetailsScreen::Callback([] {}), InvoiceDetailsScreen::Callback([] {}));
        // The second show reuses the screen already shown instead of building a new one.
        QCOMPARE(again, s);
        QCOMPARE(s->searchQuery(), QStringLiteral("inv"));
        // The kept search "inv" lists INV-100 and INV-200 of the new workspace; X-300 has no
        // match.
        QCOMPARE(listedNumbers(s), (QStringList{"INV-100", "INV-200"}));
    }

    void tinyHeaderMovesActionsIntoMenu()
    {
        // At 560 px the edit, share and print buttons leave the header and become the first three
        // entries of the status menu, followed by a separator and the four statuses.
        auto s = open(records({sale(1, "INV-1", "A")}), "all", 560);
        QTRY_VERIFY(!s->isLoadingDetails());
        QVERIFY(!child<QAbstractButton>(s.get(), "editButton"));
        auto* menu = child<QMenu>(s.get(), "statusMenu");
        QStringList values;
        // Separators carry no data and are skipped, so values holds only the action keys and the
        // status names.
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                values << a->data().toString();
        QCOMPARE(values, (QStringList{"edit", "share", "print", "Draft", "Open", "Paid", "Overdue"}));
        QVERIFY(menu->actions().at(3)->isSeparator());
        // The menu's action keys reach the same handlers as the buttons: share opens the share
        // dialog.
        s->_onStatusMenuChoice("share");
        QVERIFY(s->findChild<QDialog*>("shareDialog"));
    }

    void newInvoiceButton()
    {
        auto s = open(records());
        child<QAbstractButton>(s.get(), "newInvoiceButton")->click();
        // The button only calls the new-invoice callback; with no vouchers at all it still works.
        QCOMPARE(newInvoiceCalls, 1);
    }

    // ---------------------------------------------------------------------------- status

    void statusChange()
    {
        server->on("POST", kStatus, Reply(200, Json{{"success", true}}));
        Json draft = sale(1, "INV-1", "A");
        draft["status"] = "Draft";
        auto vouchers = records({draft});
        auto s = open(vouchers);
        QTRY_VERIFY(!s->isLoadingDetails());
        // A status name picked from the menu sends the update; after success the refresh callback
        // runs once.
        s->_onStatusMenuChoice("Paid");
        QTRY_COMPARE(refreshCalls, 1);
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.path, kStatus);
        // The body is compact JSON with keys in this order: the user's dataid, the numeric id and
        // the new status.
        QCOMPARE(r.body, QByteArray(R"({"dataid":"T-1","id":1,"status":"Paid"})"));
        // The local record is changed too, without waiting for the refreshed list.
        QCOMPARE(s->recordAt(0)->status, QStringLiteral("Paid"));
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Invoice status updated to Paid"});
    }

    void failedStatusChangeChangesNothing()
    {
        server->on("POST", kStatus, Reply(200, Json{{"success", false}, {"error", "locked"}}));
        auto vouchers = records({sale(1, "INV-1", "A")});
        auto s = open(vouchers);
        QTRY_VERIFY(!s->isLoadingDetails());
        // Calls the update directly; a success false reply must leave the record, the refresh
        // count and the messages untouched.
        s->_updateInvoiceStatus("Overdue");
        QTRY_COMPARE(server->requestCount(kStatus), 1);
        // Gives the reply time to be handled before asserting that nothing changed.
        QTest::qWait(100);
        QCOMPARE(s->recordAt(0)->status, QStringLiteral("Open"));
        QCOMPARE(refreshCalls, 0);
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    void statusReplyAppliesToItsInvoice()
    {
        server->on("POST", kStatus, Reply(200, Json{{"success", true}}).withDelay(300));
        auto vouchers = records({sale(1, "INV-1", "A"), sale(2, "INV-2", "B")});
        auto s = open(vouchers);
        QTRY_VERIFY(!s->isLoadingDetails());
        // The status request goes out for invoice 0, then invoice 1 is selected while the 300 ms
        // reply is pending.
        s->_updateInvoiceStatus("Paid");
        s->_loadInvoiceDetails(1);
        QTRY_COMPARE(refreshCalls, 1);
        // The late reply still updates invoice 0, never the invoice selected since.
        QCOMPARE(s->recordAt(0)->status, QStringLiteral("Paid"));
        QCOMPARE(s->recordAt(1)->status, QStringLiteral("Open"));
    }

    // Every palette keeps the list's amounts readable on the list's background.
    void amountsReadableInEveryPalette()
    {
        const QString before = AppTheme::currentThemeId();
        QStringList unreadable;
        // For each palette the amount colour must keep a contrast ratio of at least 4.5 against
        // the surface; failing palette ids are gathered so one run names them all.
        for (const QString& id : AppTheme::palettes().keys()) {
            AppTheme::setTheme(id);
            // A screen is opened per palette after setTheme and goes out of scope at the end of
            // each pass.
            auto s = open(records({sale(1, "INV-1", "A")}));
            // AmountRole text is the currency code, a blank and two decimals: 100 in AED reads AED
            // 100.00.
            QCOMPARE(listModel(s.get())->index(0).data(InvoiceListModel::AmountRole).toString(), QStringLiteral("AED 100.00"));
            const QColor c = InvoiceRowDelegate::amountColour();
            if (FormKit::contrastRatio(c, AppTheme::surface()) < 4.5)
                unreadable << id;
        }
        // The previous theme is restored before the check, so a failure does not leave later tests
        // on another palette.
        AppTheme::setTheme(before);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(", ")));
    }

    // The characters of the texts under a widget that no installed UI font can draw.
    static QString missingGlyphs(QWidget* root)
    {
        // Gathers the shown texts: plain labels (rich text would bring its markup), button texts,
        // every combo item, elided labels, and the three painted roles of each list row.
        QStringList texts;
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->textFormat() != Qt::RichText)
                texts << l->text();
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
            texts << b->text();
        for (QComboBox* c : root->findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        for (ElidedLabel* l : root->findChildren<ElidedLabel*>())
            texts << l->text();
        // The painted rows of a list.
        for (InvoiceListView* list : root->findChildren<InvoiceListView*>()) {
            InvoiceListModel* m = list->invoicesModel();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int role : {int(InvoiceListModel::CustomerRole), int(InvoiceListModel::NumberDateRole), int(InvoiceListModel::AmountRole)})
                    texts << m->index(r).data(role).toString();
        }
        // Built once per process: the font families whose coverage counts as drawable.
        static const QList<QRawFont> fonts = [] {
            QList<QRawFont> out;
            for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono", "Noto Sans Arabic UI"})
                out << QRawFont::fromFont(QFont(QString::fromLatin1(family)));
            return out;
        }();
        QString missing;
        // Walks code points, so a character outside the basic plane is checked whole, not as two
        // surrogate halves.
        for (const QString& t : texts)
            for (const uint ucs : t.toUcs4()) {
                // Direction marks and isolates (U+2066-U+2069) order the text and are never drawn.
                if (ucs < 0x80 || ucs == 0x200F || ucs == 0x200E || (ucs >= 0x2066 && ucs <= 0x2069)
                    || missing.contains(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ucs), 1)))
                    continue;
                // U+25AF is the square drawn for a symbol name without a symbol.
                const bool drawn = ucs != 0x25AF
                                   && std::any_of(fonts.begin(), fonts.end(), [ucs](const QRawFont& f) { return f.supportsCharacter(ucs); });
                // Each character no listed font covers is reported with its code point as at least
                // four hex digits and the text it came from.
                if (!drawn)
                    missing += QString::fromUcs4(reinterpret_cast<const char32_t*>(&ucs), 1) + QStringLiteral(" U+%1 in \"%2\"\n").arg(ucs, 4, 16, QLatin1Char('0')).arg(t);
            }
        return missing;
    }

    void everySymbolHasAGlyph()
    {
        auto s = open(records({sale(1, "INV-1", "A")}));
        // The screen is checked first, then the print preview dialog opened over it, which holds a
        // print page of its own.
        QTRY_VERIFY(s->actionsReady());
        QString missing = missingGlyphs(s.get());
        s->_handlePrintPdfInvoice();
        missing += missingGlyphs(s->findChild<QDialog*>("printPreviewDialog"));
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // ---------------------------------------------------------------------------- share

    void shareTextGolden()
    {
        Json v = sale(1, "INV-12345678", "x");
        // Without due date, customer and status the summary falls back to On Receipt, Walk-In
        // Customer and Draft.
        v.erase("due_date");
        v.erase("customer_name");
        v.erase("status");
        // 1234.5 shows as 1,234.50: thousands grouped and two decimals.
        v["total_amount"] = 1234.5;
        const QString expected = QStringLiteral("========================================\n"
                                                "KESTROVA - INVOICE SUMMARY\n"
                                                "========================================\n"
                                                "Invoice #: INV-12345678\n"
                                                "Date: 2026-01-15\n"
                                                "Due Date: On Receipt\n"
                                                "Customer: Walk-In Customer\n"
                                                "Status: Draft\n"
                                                "Total Amount: AED 1,234.50\n"
                                                "========================================\n");
        // No VAT number known: no TRN line, never a made-up number.
        QCOMPARE(InvoiceActions::invoiceSummary(Voucher::fromJson(v), "USD", QString()), expected);
        QVERIFY(!InvoiceActions::invoiceSummary(Voucher::fromJson(v), "USD", QString()).contains("TRN"));
        // The seller's own number when there is one.
        QVERIFY(InvoiceActions::invoiceSummary(Voucher::fromJson(v), "USD", "300111222300003")
                    .endsWith("Total Amount: AED 1,234.50\nTRN: 300111222300003\n========================================\n"));
        // Without the voucher's own currency code the base currency passed in (USD) is used, shown
        // by its symbol instead of the code.
        v.erase("currency_code");
        QVERIFY(InvoiceActions::invoiceSummary(Voucher::fromJson(v), "USD", QString()).contains("Total Amount: $1,234.50\n"));

        // Put back to AED so the dialog's summary matches expected exactly.
        v["currency_code"] = "AED";
        auto s = open(records({v}));
        QTRY_VERIFY(s->actionsReady());
        child<QAbstractButton>(s.get(), "shareButton")->click();
        auto* dlg = s->findChild<QDialog*>("shareDialog");
        QVERIFY(dlg);
        // The label shows the summary without its trailing newline; the clipboard receives it
        // whole.
        QCOMPARE(child<QLabel>(dlg, "shareSummary")->text(), expected.trimmed());
        child<QAbstractButton>(dlg, "copySummaryButton")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // Copying closes the dialog and posts one confirmation message.
        QTRY_VERIFY(!s->findChild<QDialog*>("shareDialog"));
        QCOMPARE(TransientMessages::instance().history().value(0), QStringLiteral("Invoice summary copied to clipboard!"));
    }

    void paymentLink()
    {
        auto s = open(records({sale(1, "INV-00000042", "x")}));
        QTRY_VERIFY(s->actionsReady());
        // The default, then a configured prefix.
        QVERIFY(InvoiceDetailsScreen::paymentLinkPrefix().endsWith("/pay/"));
        // Set before the dialog opens; the copied link is the prefix with the voucher number
        // appended as it stands.
        PreferencesStore::instance().setText(InvoiceDetailsScreen::kPaymentLinkPrefixKey, "https://pay.example.test/pay/");
        s->_handleShareInvoice();
        auto* dlg = s->findChild<QDialog*>("shareDialog");
        child<QAbstractButton>(dlg, "copyLinkButton")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://pay.example.test/pay/INV-00000042"));
        QCOMPARE(TransientMessages::instance().history().value(0),
                 QStringLiteral("Payment link copied: https://pay.example.test/pay/INV-00000042"));
    }

    // On a server of its own (here the loopback one) the cloud's payment page does not exist:
    // the share dialog offers no link and says why; a configured link is offered.
    void paymentLinkNotOfferedOnItsOwnServer()
    {
        // With no configured prefix, paymentLinkServed is false against the loopback base URL, so
        // the link button is hidden and a note naming the loopback host says why.
        PreferencesStore::instance().setText(InvoiceDetailsScreen::kPaymentLinkPrefixKey, QString());
        auto s = open(records({sale(1, "INV-00000042", "x")}));
        QTRY_VERIFY(s->actionsReady());
        QVERIFY(!InvoiceDetailsScreen::paymentLinkServed());
        s->_handleShareInvoice();
        auto* dlg = s->findChild<QDialog*>("shareDialog");
        QVERIFY(dlg);
        QVERIFY(child<QAbstractButton>(dlg, "copyLinkButton")->isHidden());
        QVERIFY(child<QLabel>(dlg, "paymentLinkNote")->text().contains(QStringLiteral("127.0.0.1")));
        dlg->close();
        QTRY_VERIFY(!s->findChild<QDialog*>("shareDialog"));
        PreferencesStore::instance().setText(InvoiceDetailsScreen::kPaymentLinkPrefixKey, "https://pay.example.test/pay/");
        // A configured prefix makes the link served again.
        QVERIFY(InvoiceDetailsScreen::paymentLinkServed());
        s->_handleShareInvoice();
        QTRY_VERIFY(s->findChild<QDialog*>("shareDialog"));
        dlg = s->findChild<QDialog*>("shareDialog");
        QVERIFY(!child<QAbstractButton>(dlg, "copyLinkButton")->isHidden());
        QVERIFY(!dlg->findChild<QLabel*>("paymentLinkNote"));
        PreferencesStore::instance().setText(InvoiceDetailsScreen::kPaymentLinkPrefixKey, QString());
    }

    // ---------------------------------------------------------------------------- quick edit

    void quickEditBody()
    {
        const Json v = sale(7, "INV-7", "Orvane");
        const JsonList lines{line("Widget", 2, 50)};
        // prefill turns the amounts into edit texts with one decimal: 10 gives 10.0 and -5 gives
        // -5.0.
        InvoiceActions::QuickEditFields f = InvoiceActions::prefill(Voucher::fromJson(v));
        QCOMPARE(f.shippingCharges, QStringLiteral("10.0"));
        QCOMPARE(f.adjustment, QStringLiteral("-5.0"));
        f.customerName = "Orvane Trading ";
        f.shippingCharges = "20";
        f.adjustment = "abc";
        // The body keeps this key order and the trailing blank of the customer name; the
        // unreadable adjustment is written as 0.0 here, refusing it being validate's part.
        // total_amount 115 is the old total without its shipping and adjustment, 100 - 10 + 5 =
        // 95, plus the new 20 and 0.
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(InvoiceActions::quickEditBody(Voucher::fromJson(v), f, "USD", &lines))),
                 QStringLiteral(R"({"id":7,"voucher_no":"INV-7","voucher_type":"Sales Invoice","customer_name":"Orvane Trading ",)"
                                R"("voucher_date":"2026-01-15","due_date":"2026-02-14","salesperson":"Doran",)"
                                R"("shipping_charges":20.0,"adjustment":0.0,"total_amount":115.0,"currency_code":"AED",)"
                                R"("items":[{"ledger_name":"Widget","qty":2.0,"rate":50.0,"tax_rate":5.0,"discount_percent":0.0}]})"));
        // Lines that did not load are not sent, so the server keeps its own.
        QVERIFY(!InvoiceActions::quickEditBody(Voucher::fromJson(v), f, "USD", nullptr).contains("items"));
        // The dataid is percent-encoded into the query, so blanks, & and = cannot split it or add
        // parameters: "T 1&x=2" becomes T%201%26x%3D2.
        QCOMPARE(VouchersService::quickEditPath("T 1&x=2"), QStringLiteral("/api/vouchers/save?dataid=T%201%26x%3D2"));
        // A voucher with no shipping_charges prefills a plain 0, not 0.0.
        QCOMPARE(InvoiceActions::prefill(Voucher::fromJson(Json{{"id", 1}})).shippingCharges, QStringLiteral("0"));
    }

    void dateValidation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Only exact yyyy-MM-dd with two-digit month and day and a real calendar day passes; a
        // leap day passes only in a leap year, and blanks around the text are not trimmed.
        QTest::newRow("ok") << "2026-01-15" << true;
        QTest::newRow("leap day") << "2028-02-29" << true;
        QTest::newRow("no leap") << "2026-02-29" << false;
        QTest::newRow("month 13") << "2026-13-01" << false;
        QTest::newRow("short") << "2026-1-5" << false;
        QTest::newRow("slashes") << "15/01/2026" << false;
        QTest::newRow("blank around") << " 2026-01-15" << false;
        QTest::newRow("empty") << "" << false;
    }
    void dateValidation()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(InvoiceActions::isValidDate(text), valid);
    }

    void quickEditInvalidDateKeepsDialog()
    {
        auto s = open(records({sale(1, "INV-1", "A")}));
        QTRY_VERIFY(s->actionsReady());
        s->_handleEditInvoice();
        auto* dlg = s->findChild<QDialog*>("quickEditDialog");
        QVERIFY(dlg);
        auto* date = child<QLineEdit>(dlg, "editVoucherDate");
        // A day that does not exist in its month: save must keep the dialog open, show the error
        // and mark the field.
        date->setText("2026-02-30");
        child<QAbstractButton>(dlg, "saveEditButton")->click();
        QVERIFY(s->findChild<QDialog*>("quickEditDialog"));
        QVERIFY(child<QLabel>(dlg, "editError")->isVisibleTo(dlg));
        QVERIFY(!child<QLabel>(dlg, "editError")->text().isEmpty());
        QVERIFY(date->property("error").toBool());
        // Gives a wrongly sent save time to reach the server before the count is checked.
        QTest::qWait(50);
        QCOMPARE(server->requestCount(kSave), 0);
        child<QAbstractButton>(dlg, "cancelEditButton")->click();
        QTRY_VERIFY(!s->findChild<QDialog*>("quickEditDialog"));
    }

    // An amount the quick edit cannot read is refused, never saved as 0.
    void quickEditRefusesUnreadableAmounts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("grouped") << "editShipping" << "1,000" << "Shipping Charges must be a plain number, such as 1000.50.";
        QTest::newRow("currency") << "editAdjustment" << "AED 10" << "Adjustment must be a plain number, such as 1000.50.";
        QTest::newRow("letters") << "editShipping" << "letters" << "Shipping Charges must be a plain number, such as 1000.50.";
        // 1e300 reads as a number, but is refused as too large rather than as unreadable.
        QTest::newRow("beyond cents") << "editShipping" << "1e300" << "Shipping Charges is too large.";
    }
    void quickEditRefusesUnreadableAmounts()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        InvoiceActions::QuickEditFields f = InvoiceActions::prefill(Voucher::fromJson(sale(1, "INV-1", "A")));
        (field == "editShipping" ? f.shippingCharges : f.adjustment) = text;
        // validate returns a message when a field is refused; value_or turns no message into an
        // empty string.
        QCOMPARE(InvoiceActions::validate(f).value_or(QString()), message);

        server->on("POST", kSave, Reply(200, Json{{"success", true}}));
        auto s = open(records({sale(1, "INV-1", "A")}));
        QTRY_VERIFY(s->actionsReady());
        s->_handleEditInvoice();
        auto* dlg = s->findChild<QDialog*>("quickEditDialog");
        auto* e = child<QLineEdit>(dlg, field);
        e->setText(text);
        child<QAbstractButton>(dlg, "saveEditButton")->click();
        QVERIFY(s->findChild<QDialog*>("quickEditDialog"));
        auto* error = child<QLabel>(dlg, "editError");
        QVERIFY(error->isVisibleTo(dlg));
        QCOMPARE(error->text(), message);
        QVERIFY(e->property("error").toBool());
        QTest::qWait(30);
        QCOMPARE(server->requestCount(kSave), 0);
        // Mended: the mark and the message go as the user types.
        e->selectAll();
        QTest::keyClicks(e, "1000");
        QVERIFY(!e->property("error").toBool());
        QVERIFY(!error->isVisibleTo(dlg));
        child<QAbstractButton>(dlg, "saveEditButton")->click();
        QTRY_COMPARE(server->requestCount(kSave), 1);
        // The mended 1000 is sent as a number under the key the row's field maps to.
        QCOMPARE(server->lastRequest().json()[field == "editShipping" ? "shipping_charges" : "adjustment"].get<double>(), 1000.0);
        // The reply must arrive within this test, not refresh the next one's screen.
        QTRY_VERIFY(!s->isLoadingDetails());
        // The save's success runs the refresh callback once.
        QTRY_COMPARE(refreshCalls, 1);
    }

    void quickEditSaves_data()
    {
        QTest::addColumn<bool>("linesLoad");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("lines loaded, success") << true << true;
        QTest::newRow("lines failed, success") << false << true;
        QTest::newRow("server refuses") << true << false;
    }
    void quickEditSaves()
    {
        QFETCH(bool, linesLoad);
        QFETCH(bool, succeeds);
        // A 500 on the details makes the lines fail, so the save body must then carry no items.
        if (!linesLoad)
            server->on("GET", kDetails, Reply(500, Json{{"error", "down"}}));
        // The save reply is delayed 150 ms, so the loading state can be seen right after the
        // dialog closes.
        server->on("POST", kSave,
                   Reply(200, succeeds ? Json{{"success", true}} : Json{{"success", false}, {"error", "x"}}).withDelay(150));
        auto vouchers = records({sale(1, "INV-1", "Orvane")});
        auto s = open(vouchers);
        QTRY_VERIFY(s->actionsReady());
        QCOMPARE(s->linesLoaded(), linesLoad);
        s->_handleEditInvoice();
        auto* dlg = s->findChild<QDialog*>("quickEditDialog");
        child<QLineEdit>(dlg, "editCustomerName")->setText("Orvane Trading ");
        child<QLineEdit>(dlg, "editShipping")->setText(""); // an emptied amount is 0
        child<QLineEdit>(dlg, "editDueDate")->setText("2026-03-01");
        child<QAbstractButton>(dlg, "saveEditButton")->click();
        QTRY_VERIFY(!s->findChild<QDialog*>("quickEditDialog"));
        // The dialog closes at once on save while the screen shows its loading state until the
        // reply is in.
        QVERIFY(s->isLoadingDetails());
        QTRY_VERIFY(!s->isLoadingDetails());
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.path, kSave);
        // dataid travels only in the query string, never in the JSON body.
        QCOMPARE(r.query, QByteArray("dataid=T-1"));
        const Json body = r.json();
        QVERIFY(!body.contains("dataid"));
        QCOMPARE(body.contains("items"), linesLoad);
        QCOMPARE(JsonUtil::text(body, "customer_name"), QStringLiteral("Orvane Trading "));
        // An emptied shipping field is sent as 0.0, a double, not as integer 0.
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(body["shipping_charges"])), QStringLiteral("0.0"));
        QCOMPARE(body["total_amount"].get<double>(), 90.0); // 100 - 10 - (-5) + 0 + (-5)
        const Voucher& record = *s->recordAt(0);
        if (succeeds) {
            QCOMPARE(record.customerName, QStringLiteral("Orvane Trading "));
            QCOMPARE(record.dueDate, QStringLiteral("2026-03-01"));
            QCOMPARE(record.shippingText, QStringLiteral("0.0"));
            QCOMPARE(record.total, Money::fromAmount(90.0));
            // Only a successful save refreshes and posts the message naming the invoice number.
            QCOMPARE(refreshCalls, 1);
            QCOMPARE(TransientMessages::instance().history(), QStringList{"Invoice INV-1 updated successfully."});
        } else {
            QCOMPARE(record.customerName, QStringLiteral("Orvane"));
            QCOMPARE(&record, &(*vouchers)[0]); // no edited copy
            QCOMPARE(refreshCalls, 0);
            QVERIFY(TransientMessages::instance().history().isEmpty());
        }
    }

    // ---------------------------------------------------------------------------- print

    void downloadPdfWritesFile()
    {
        // The slash of the voucher number becomes an underscore in the file name, so INV/../42 is
        // written as Invoice_INV_.._42.pdf inside the download folder.
        Json v = sale(1, "INV/../42", "Orvane");
        auto s = open(records({v}));
        QTRY_VERIFY(s->actionsReady());
        child<QAbstractButton>(s.get(), "printButton")->click();
        auto* dlg = s->findChild<QDialog*>("printPreviewDialog");
        QVERIFY(dlg);
        QVERIFY(child<QFrame>(dlg, "invoicePrintPage"));
        child<QAbstractButton>(dlg, "downloadPdfButton")->click();
        QTRY_VERIFY(!s->findChild<QDialog*>("printPreviewDialog"));
        const QString path = downloads->filePath("Invoice_INV_.._42.pdf");
        // Written by a job off the UI thread: the file and the message come once it is whole.
        QTRY_COMPARE(TransientMessages::instance().history().size(), 1);
        QVERIFY(QFile::exists(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Only the PDF signature of the first five bytes is checked here.
        QVERIFY(f.read(5) == "%PDF-");
        QCOMPARE(TransientMessages::instance().history().size(), 1);
        QVERIFY(TransientMessages::instance().history()[0].startsWith("Invoice INV/../42 PDF downloaded successfully."));
        // The message names the file's path in native separators.
        QVERIFY(TransientMessages::instance().history()[0].contains(QDir::toNativeSeparators(path)));
        // A second download keeps the first file.
        QString second;
        // _downloadPdf writes directly and reports the path; with the name already taken it adds a
        // (2) instead of overwriting the first file.
        QVERIFY(s->_downloadPdf(*s->selectedInvoice(), &second));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("Invoice_INV_.._42 (2).pdf"));
    }

    void downloadFailureShowsNoSuccess()
    {
        auto s = open(records({sale(1, "INV-1", "A")}));
        QTRY_VERIFY(s->actionsReady());
        // A plain file named blocker makes blocker/sub impossible to create as a folder.
        QFile blocker(downloads->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        s->setDownloadFolder(downloads->filePath("blocker/sub")); // a file stands where the folder should be
        s->_handlePrintPdfInvoice();
        child<QAbstractButton>(s->findChild<QDialog*>("printPreviewDialog"), "downloadPdfButton")->click();
        // Exactly one message is posted, and it is the failure.
        QTRY_COMPARE(TransientMessages::instance().history().size(), 1);
        QVERIFY(!TransientMessages::instance().history()[0].contains("successfully"));
        // The failure names the folder it could not write into.
        QCOMPARE(TransientMessages::instance().history()[0],
                 QStringLiteral("Could not save the PDF of invoice INV-1: the folder %1 cannot be made.")
                     .arg(QDir::toNativeSeparators(downloads->filePath("blocker/sub"))));
        QVERIFY(!QFile::exists(downloads->filePath("blocker/sub/Invoice_INV-1.pdf")));
    }

    void printNow_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled") << false;
    }
    void printNow()
    {
        QFETCH(bool, accept);
        auto s = open(records({sale(1, "INV-9", "A")}));
        QTRY_VERIFY(s->actionsReady());
        const QString out = downloads->filePath("printed.pdf");
        int asked = 0;
        // Replaces the system print dialog: the runner counts its calls, points the printer at a
        // PDF file and returns the row's answer as if the user printed or cancelled.
        s->setPrintDialogRunner([&](QWidget*, QPrinter* printer) {
            ++asked;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(out);
            return accept;
        });
        s->_handlePrintPdfInvoice();
        child<QAbstractButton>(s->findChild<QDialog*>("printPreviewDialog"), "printNowButton")->click();
        // The dialog is asked once, synchronously, on the click.
        QCOMPARE(asked, 1);
        QTRY_VERIFY(!s->findChild<QDialog*>("printPreviewDialog"));
        // Printed by a job off the UI thread: "Sent" only once the printer took every page.
        QTRY_COMPARE(TransientMessages::instance().history(), accept ? QStringList{"Sent Invoice INV-9 to printer queue."} : QStringList{});
        // A cancelled dialog writes nothing and posts no message.
        QCOMPARE(QFile::exists(out), accept);
    }

    // The text of a PDF, one entry per page (empty when pdftotext is missing).
    static QStringList pdfPages(const QString& path)
    {
        // Returns no pages when the pdftotext tool is not found or does not finish within 20 s;
        // callers skip on an empty result.
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            return {};
        QProcess p;
        p.start(pdftotext, {"-layout", path, "-"});
        if (!p.waitForFinished(20000))
            return {};
        // Pages are split on form feeds; NFKC folds ligature characters back into letters so
        // searches find whole words.
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).split('\f');
        // Blank entries after the last form feed are dropped.
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    // The page size of a PDF's first page in points, from its MediaBox.
    static QSizeF mediaBox(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Matches the first MediaBox whose origin is 0 0 and reads width and height in points; the
        // file is decoded as Latin-1 so its binary streams cannot break the decode. An empty size
        // comes back when the file or the box is absent.
        const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const auto m = box.match(QString::fromLatin1(f.readAll()));
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }

    // A 60-line invoice printed on sheets: every line on exactly one sheet, none repeated or cut,
    // on the paper chosen in the chooser card.
    void longInvoicePrintsEachLineOnce_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QSizeF>("points");
        // A point is 1/72 inch: A4 is about 595 x 842 and A5 about 420 x 595, hence the 1.5 point
        // tolerance.
        QTest::newRow("A4") << "A4" << QSizeF(595, 842);
        QTest::newRow("A5") << "A5" << QSizeF(420, 595);
    }
    void longInvoicePrintsEachLineOnce()
    {
        QFETCH(QString, paper);
        QFETCH(QSizeF, points);
        JsonList lines;
        // Names run Line01x to Line60x, padded and closed by x, so no name is part of another and
        // count is exact.
        for (int i = 1; i <= 60; ++i)
            lines.push_back(line(qPrintable(QStringLiteral("Line%1x").arg(i, 2, 10, QLatin1Char('0'))), 1, 10));
        server->on("GET", kDetails, Reply(200, detailsReply(lines)));
        auto s = open(records({sale(1, "INV-60", "A")}));
        QTRY_VERIFY(s->actionsReady());
        QCOMPARE(int(s->invoiceLines().size()), 60);
        // The paper chosen in the chooser decides the PDF's page size.
        s->setSelectedPaperSize(paper);
        QString path;
        QVERIFY(s->_downloadPdf(*s->selectedInvoice(), &path));
        const QSizeF size = mediaBox(path);
        QVERIFY2(qAbs(size.width() - points.width()) < 1.5 && qAbs(size.height() - points.height()) < 1.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        const QStringList pages = pdfPages(path);
        if (pages.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // Sixty lines need at least two sheets.
        QVERIFY(pages.size() >= 2);
        const QString all = pages.join('\n');
        for (int i = 1; i <= 60; ++i) {
            const QString name = QStringLiteral("Line%1x").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY2(all.count(name) == 1, qPrintable(name + QStringLiteral(" printed %1 times").arg(all.count(name))));
        }
        // The grand total prints once, not on every sheet.
        QCOMPARE(all.count("Grand Total"), 1);
    }

    void paperSlicesKeepRowsWhole()
    {
        JsonList lines;
        for (int i = 1; i <= 60; ++i)
            lines.push_back(line("Row", 1, 10));
        server->on("GET", kDetails, Reply(200, detailsReply(lines)));
        auto s = open(records({sale(1, "INV-60", "A")}));
        QTRY_VERIFY(s->actionsReady());
        const auto document = std::static_pointer_cast<InvoicePrint::NodePage>(s->outputDocument());
        // Slices the content into pages with a page height of 1000, given the blocks that must not
        // be split.
        const auto slices = InvoicePrint::pageSlices(document->contentHeight(), 1000, document->keepTogetherBlocks());
        QVERIFY(slices.size() >= 2);
        // The slices must start at 0, end at the content height and touch with no gap or overlap.
        QCOMPARE(slices.front().first, 0);
        QCOMPARE(slices.back().second, document->contentHeight());
        for (size_t i = 1; i < slices.size(); ++i)
            QCOMPARE(slices[i].first, slices[i - 1].second);
        const auto rows = document->findAll("itemsRow");
        QCOMPARE(rows.size(), size_t(60));
        // Each of the 60 item rows must lie wholly inside exactly one slice; a row cut by a break
        // would lie inside none.
        for (const InvoicePrint::PageNode* r : rows) {
            const int top = document->rectOf(r).top();
            const int bottom = top + document->rectOf(r).height();
            int holders = 0;
            for (const auto& [start, end] : slices)
                holders += (top >= start && bottom <= end) ? 1 : 0;
            QCOMPARE(holders, 1);
        }
    }

    // "Print Now" prints at the printer's resolution as drawing (text stays text), on the chosen paper.
    void printNowIsVectorOnChosenPaper()
    {
        auto s = open(records({sale(1, "INV-9", "A")}));
        QTRY_VERIFY(s->actionsReady());
        s->setSelectedPaperSize("A5");
        const QString out = downloads->filePath("printed.pdf");
        int resolution = 0;
        QPageSize::PageSizeId paperId = QPageSize::Custom;
        // The runner records the resolution and paper the screen set on the printer before asking.
        s->setPrintDialogRunner([&](QWidget*, QPrinter* printer) {
            resolution = printer->resolution();
            paperId = printer->pageLayout().pageSize().id();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(out);
            return true;
        });
        // _printNow reports its result directly here.
        QVERIFY(s->_printNow(*s->selectedInvoice()));
        // At least 300 dpi, the printer's resolution rather than the screen's.
        QVERIFY2(resolution >= 300, qPrintable(QString::number(resolution)));
        QCOMPARE(paperId, QPageSize::A5);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("/Font")); // a picture of the page would carry no font at all
        const QStringList pages = pdfPages(out);
        if (pages.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(pages.join('\n').contains("INV-9"), qPrintable(pages.join('\n')));
        QVERIFY(pages.join('\n').contains("Widget"));
    }

    // The application's style sheet does not carry into the system print dialog: its buttons and
    // fields keep the style's compact look, not the app's padded, accent-filled one.
    void printDialogKeepsSystemLook()
    {
        // Applies the black theme's style sheet to the whole application, so plain app widgets get
        // its padding and accent fill.
        AppTheme::setTheme("black");
        AppTheme::currentThemeData().applyToApplication();
        QWidget host;
        // Widgets of the app under the same sheet give the heights to compare against.
        auto* appButton = new QPushButton("Print", &host);
        auto* appField = new QLineEdit(&host);
        host.show();
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, &host);
        // keepSystemLook is applied before the dialog is shown.
        InvoiceActions::keepSystemLook(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* button = dialog.findChild<QPushButton*>();
        auto* field = dialog.findChild<QLineEdit*>();
        QVERIFY(button && field);
        const int buttonHeight = button->sizeHint().height();
        const int fieldHeight = field->sizeHint().height();
        // Samples the button's fill near its top edge, in the middle.
        const QColor buttonFill = button->grab().toImage().pixelColor(button->width() / 2, 3);
        const int appButtonHeight = appButton->sizeHint().height();
        const int appFieldHeight = appField->sizeHint().height();
        // Everything is measured before the sheet and theme are reset, since resetting restyles
        // every widget.
        dialog.close();
        qApp->setStyleSheet(QString());
        AppTheme::setTheme("default");
        // The dialog's controls must be more than 8 px shorter than the styled ones, and its
        // button fill must differ from the accent with a contrast above 1.5.
        QVERIFY2(buttonHeight < appButtonHeight - 8, qPrintable(QStringLiteral("%1 vs %2").arg(buttonHeight).arg(appButtonHeight)));
        QVERIFY2(fieldHeight < appFieldHeight - 8, qPrintable(QStringLiteral("%1 vs %2").arg(fieldHeight).arg(appFieldHeight)));
        QVERIFY(FormKit::contrastRatio(buttonFill, AppTheme::palettes().find("black")->accent) > 1.5);
    }

    void previewLanguageAlsoSwitchesPane()
    {
        auto s = open(records({sale(1, "INV-1", "A")}));
        QTRY_VERIFY(s->actionsReady());
        // Bilingual is the default print language; of the combo's three entries, index 2 is
        // English.
        QCOMPARE(s->printLanguage(), QStringLiteral("Bilingual (AR/EN)"));
        s->_handlePrintPdfInvoice();
        auto* dlg = s->findChild<QDialog*>("printPreviewDialog");
        auto* combo = child<QComboBox>(dlg, "printLanguageCombo");
        QCOMPARE(combo->count(), 3);
        combo->setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated, which is the signal the dialog acts on,
        // so it is emitted by hand.
        emit combo->activated(2);
        QCOMPARE(s->printLanguage(), QStringLiteral("English"));
        auto headers = [](QWidget* root) {
            QStringList out;
            for (const InvoicePrint::PageNode* l : child<InvoicePageView>(root, "invoicePrintPage")->page().findAll("itemsHeaderLabel"))
                out << l->text;
            return out;
        };
        QCOMPARE(headers(child<QWidget>(dlg, "previewScroll")).value(0), QStringLiteral("ITEM DETAILS"));
        // The language chosen in the preview also applies to the page in the details pane.
        QCOMPARE(headers(child<QWidget>(s.get(), "detailsBody")).value(0), QStringLiteral("ITEM DETAILS"));
        child<QAbstractButton>(dlg, "closePreviewButton")->click();
        QTRY_VERIFY(!s->findChild<QDialog*>("printPreviewDialog"));
        // Closing the preview posts no message.
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    // ---------------------------------------------------------------------------- end to end

    // Against the real local server: post an invoice from the form, find it in the registry with its
    // lines, change its status, quick-edit it, write its PDF and read the PDF's text back.
    void endToEndAgainstKestrovaServer()
    {
        QTemporaryDir dbDir;
        KestrovaServer kestrova;
        std::string error;
        // The backend stores into a SQLite file in a temporary folder and listens on port 0, so
        // the system picks a free port; it seeds a demo company whose dataid the rest of the test
        // uses.
        QVERIFY2(kestrova.open(dbDir.filePath("e2e.sqlite").toStdString(), &error), error.c_str());
        QVERIFY2(kestrova.start("127.0.0.1", 0, &error), error.c_str());
        QVERIFY(kestrova.seededDemo().has_value());
        const QString dataid = QString::fromStdString(kestrova.seededDemo()->dataid);
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/kestrova_backend/index.php").arg(kestrova.port()));
        const Json user{{"dataid", dataid.toStdString()}, {"company_name", "Halvern Goods"}, {"vat_number", "300111222300003"}};

        QObject context;
        // fetch waits up to 10 s for a GET carrying the company's dataid and returns an empty Json
        // on timeout; context bounds the continuation to this test's scope.
        auto fetch = [&](const QString& path) -> Json {
            std::optional<Json> out;
            ApiClient::get(path, {{"dataid", dataid}}).then(&context, [&out](const Json& r) { out = r; });
            if (!QTest::qWaitFor([&] { return out.has_value(); }, 10000))
                return Json();
            return *out;
        };
        // listOf takes the data array of a reply, or an empty list when the key is absent or not
        // an array.
        auto listOf = [&](const QString& path) -> SharedJsonList {
            const Json r = fetch(path);
            JsonList l;
            if (r.contains("data") && r["data"].is_array())
                for (const Json& j : r["data"])
                    l.push_back(j);
            return makeSharedList(std::move(l));
        };
        const SharedItems items = ItemRecords::shared(*listOf("/api/masters/items"));
        const SharedRecords<Ledger> ledgers = Ledger::decodeShared(*listOf("/api/masters/ledgers"));
        auto branches = std::make_shared<BranchList>();
        const SharedJsonList branchRows = listOf("/api/branches/list");
        for (const Json& b : *branchRows)
            branches->push_back(Branch::fromJson(b));
        // The form needs at least one item and one branch from the seeded data.
        QVERIFY(!items->empty());
        QVERIFY(!branches->empty());

        // 1. The form posts the invoice.
        int formSaved = 0;
        auto form = std::make_unique<InvoiceFormScreen>(
            user,
            Workspace{.ledgers = ledgers, .items = items, .branches = branches,
                      .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}}), .baseCurrency = "AED"},
            "all", [&] { ++formSaved; }, [] {});
        form->resize(1200, 900);
        form->show();
        const Item& item = (*items)[0];
        // The first item fills the first row; every item row then gets qty 2 and a 10% discount
        // typed in.
        form->_chooseItem(0, item);
        form->_chooseCustomer(QStringLiteral("Al Noor Trading LLC")); // a new invoice names no customer of its own
        for (QWidget* w : form->findChildren<QWidget*>("itemRow")) {
            auto* qty = w->findChild<QLineEdit*>("rowQty");
            qty->selectAll();
            QTest::keyClicks(qty, "2");
            auto* disc = w->findChild<QLineEdit*>("rowDisc");
            disc->selectAll();
            QTest::keyClicks(disc, "10");
        }
        form->findChild<QLineEdit*>("shippingField")->setText("10");
        const QString number = form->invoiceNumber();
        // The total the form would post for an Open invoice is read before saving, to compare with
        // the stored and printed totals.
        const double postedTotal = form->buildRequest("Open")["total_amount"].get<double>();
        form->findChild<QAbstractButton*>("saveSendButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isSaving(), 10000);
        QVERIFY2(form->errorMessage().isEmpty(), qPrintable(form->errorMessage()));
        QCOMPARE(formSaved, 1);
        // The form is destroyed before the registry is built.
        form.reset();

        // 2. The registry lists it and shows its lines.
        SharedRecords<Voucher> vouchers = records(*listOf("/api/vouchers/list"));
        int refreshes = 0;
        auto registry = std::make_unique<InvoiceDetailsScreen>(
            user, Workspace{.vouchers = vouchers, .branches = branches, .baseCurrency = "AED"}, "all", [&] { ++refreshes; }, [] {});
        registry->resize(1280, 900);
        registry->show();
        registry->setDownloadFolder(downloads->path());
        // index stays at size() when the number is not found, which the next check catches; with
        // several matches the last one wins.
        size_t index = vouchers->size();
        for (size_t i = 0; i < vouchers->size(); ++i)
            if ((*vouchers)[i].voucherNo == number)
                index = i;
        QVERIFY(index < vouchers->size());
        QCOMPARE(registry->selectedInvoice(), &(*vouchers)[index]); // the newest sales invoice comes first
        QTRY_VERIFY_WITH_TIMEOUT(registry->linesLoaded(), 10000);
        QCOMPARE(int(registry->invoiceLines().size()), 1);
        const Json& shown = registry->invoiceLines()[0];
        QCOMPARE(shown["qty"].get<double>(), 2.0);
        QCOMPARE(shown["discount_percent"].get<double>(), 10.0);
        // The line's tax rate is the item's, read with 0 as its fallback.
        QCOMPARE(shown["tax_rate"].get<double>(), item.taxRate.number(0.0));
        QCOMPARE((*vouchers)[index].total, Money::fromAmount(postedTotal));

        // 3. Status change.
        registry->_onStatusMenuChoice("Paid");
        QTRY_COMPARE_WITH_TIMEOUT(refreshes, 1, 10000);
        QCOMPARE(registry->recordAt(index)->status, QStringLiteral("Paid"));
        auto findOnServer = [&]() -> Json {
            const SharedJsonList now = listOf("/api/vouchers/list");
            for (const Json& v : *now)
                if (JsonUtil::text(v, "voucher_no") == number)
                    return v;
            return Json();
        };
        // The server's own list must show the new status too.
        QCOMPARE(JsonUtil::text(findOnServer(), "status"), QStringLiteral("Paid"));

        // 4. Quick edit: new shipping, the lines stay.
        registry->_handleEditInvoice();
        auto* dlg = registry->findChild<QDialog*>("quickEditDialog");
        QVERIFY(dlg);
        // Shipping 10 becomes 15, so the stored total rises by exactly 5; totals are compared at
        // two decimals.
        dlg->findChild<QLineEdit*>("editShipping")->setText("15");
        dlg->findChild<QLineEdit*>("editSalesperson")->setText("Mira");
        dlg->findChild<QAbstractButton*>("saveEditButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(refreshes, 2, 10000);
        const Json edited = findOnServer();
        QCOMPARE(JsonUtil::text(edited, "salesperson"), QStringLiteral("Mira"));
        QCOMPARE(NumberUtil::fixed2(edited["total_amount"].get<double>()), NumberUtil::fixed2(postedTotal + 5.0));
        // Lines are loaded again from the server to show the save kept them.
        registry->_loadInvoiceDetails(index);
        QTRY_VERIFY_WITH_TIMEOUT(registry->linesLoaded(), 10000);
        QCOMPARE(int(registry->invoiceLines().size()), 1);

        // 5. The PDF, read back.
        QString path;
        QVERIFY(registry->_downloadPdf(*registry->selectedInvoice(), &path));
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; the PDF was written but not read back");
        QProcess p;
        p.start(pdftotext, {"-layout", path, "-"});
        QVERIFY(p.waitForFinished(20000));
        // NFKC folds the font's ligatures (ﬀ, ﬁ) back into letters.
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        QVERIFY2(text.contains(number), qPrintable(text));
        QVERIFY(text.contains("Halvern Goods"));
        QVERIFY2(text.contains(item.itemName.text()), qPrintable(item.itemName.text() + "\n" + text));
        QVERIFY(text.contains("Grand Total"));
        // The total after the edit is searched in its grouped money form, with the AED code.
        QVERIFY(text.contains(Money::text("AED", postedTotal + 5.0, Money::Format::Grouped)));
        // The 10% discount typed in step 1 prints as a line with one decimal.
        QVERIFY(text.contains("Includes discount of 10.0%"));
    }
};

// Entry point for the test class; the .moc include after it is needed because the class declares
// Q_OBJECT inside this .cpp.
KESTROVA_TEST_MAIN(TestInvoiceDetails)
#include "tst_invoice_details.moc"

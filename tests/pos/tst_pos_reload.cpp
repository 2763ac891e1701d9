// The reload after a sale, through the shell: the POS terminal stays on screen and takes scans
// while the lists reload behind it, then takes the new lists once all have arrived; any other
// load (and leaving the terminal during this one) shows the spinner. The hand-over itself: a
// terminal on show builds the new lists' indexes and tiles in the background and swaps them in
// whole, answering scans, taps and choices from the lists in place until then.
#include "screens/shell/gatekeeper.h"
#include "screens/pos/catalog_model.h"
#include "screens/pos/catalog_view.h"
#include "screens/pos/checkout_sheet.h"
#include "screens/pos/customer_picker.h"
#include "screens/pos/keyboard_cart_table.h"
#include "pos/pos_branch.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/receipt_dialog.h"
#include "screens/pos/till_list_cache.h"
#include "screens/pos/touch_cart_panel.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "fit_check.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/transient_messages.h"
#include "transient_fixture.h"
#include "test_server.h"
#include "base/background.h"
#include "widgets/api_url_controller.h"

#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTabWidget>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

const QByteArray kBase = "/kestrova_backend/index.php";

Json ok(const Json& data) { return Json{{"success", true}, {"data", data}}; }

Json item(int id, const char* code, const char* name, double rate)
{
    return Json{{"id", id}, {"item_code", code}, {"name", name}, {"sales_rate", rate}, {"tax_percent", 5.0}, {"stock_qty", 10}};
}

// `filler` items of their own, then the items given (so a list can take a while to index).
SharedItems itemList(std::vector<Json> tail, int filler = 0)
{
    JsonList list;
    list.reserve(size_t(filler) + tail.size());
    for (int i = 0; i < filler; ++i)
        list.push_back(Json{{"id", 100000 + i}, {"item_code", "FILL-" + std::to_string(i)}, {"name", "Filler " + std::to_string(i)},
                            {"barcode", std::to_string(6290000000000LL + i)}, {"sales_rate", 1.0}, {"tax_percent", 5.0}});
    for (Json& j : tail)
        list.push_back(std::move(j));
    return makeSharedRecords(ItemRecords::decodeList(list));
}

// `count` customers named "<prefix> <n>" with a supplier between each two.
SharedRecords<Ledger> ledgerList(const char* prefix, int count)
{
    JsonList list;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        list.push_back(Json{{"id", 500 + 2 * i}, {"name", std::string(prefix) + " " + n}, {"code", "C-" + n}, {"group_name", "Sundry Debtors"}});
        list.push_back(Json{{"id", 501 + 2 * i}, {"name", "Supplier " + n}, {"group_name", "Sundry Creditors"}});
    }
    return Ledger::decodeShared(list);
}

// Every job on the pool done and every hand-over that followed delivered.
void settleBuilds()
{
    for (int i = 0; i < 3; ++i) {
        backgroundPool()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace

class TstPosReload : public QObject {
    Q_OBJECT
    std::unique_ptr<TestServer> m_server;

    // The lists; the items of the second and later loads are `after`, answered after `delayMs`.
    void script(const Json& before, const Json& after, int delayMs)
    {
        m_server->on("GET", kBase + "/api/vouchers/list", Reply(200, ok(Json::array())));
        m_server->on("GET", kBase + "/api/masters/ledgers", Reply(200, ok(Json::array({{{"id", 1}, {"name", "Cash"}}}))));
        m_server->onSequence("GET", kBase + "/api/masters/items", {Reply(200, ok(before)), Reply(200, ok(after)).withDelay(delayMs)});
        m_server->on("GET", kBase + "/api/currencies/list", Reply(200, ok(Json::array())));
        m_server->on("GET", kBase + "/api/timesheets/list", Reply(200, ok(Json::array())));
        m_server->on("GET", kBase + "/api/branches/list",
                     Reply(200, ok(Json::array({{{"branch_code", "BR-1"}, {"name", "Deira"}, {"vat_number", "100111111100003"}}}))));
        m_server->on("POST", kBase + "/api/invoices/create", Reply(200, Json{{"success", true}}));
    }

    std::unique_ptr<MainGatekeeper> signedIn()
    {
        const QString base = m_server->baseUrl() + QString::fromLatin1(kBase);
        auto shell = std::make_unique<MainGatekeeper>();
        shell->resize(1280, 800);
        shell->apiUrlController()->setText(base);
        ApiClient::setBaseUrl(base);
        shell->show();
        shell->onLoginSuccess(Json{{"id", 7}, {"status", 1}, {"company_name", "Oasis"}, {"dataid", "tenant-1"}, {"username", "huda"}});
        return shell;
    }

    static bool spinnerShown(MainGatekeeper& shell)
    {
        auto* page = shell.findChild<QWidget*>(QStringLiteral("loadingPage"));
        return page && page->isVisible();
    }

    static void scan(PosScreen* pos, const QString& text)
    {
        QTest::keyClicks(pos->entryField(), text);
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
    }

    // The workspace a terminal of these tests is shown on.
    static Workspace tillOn(const SharedItems& items, const SharedRecords<Ledger>& ledgers)
    {
        return Workspace{.ledgers = ledgers, .items = items, .baseCurrency = QStringLiteral("AED")};
    }
    // A terminal on show in a window of its own, on `items`.
    struct Counter {
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        CounterSession* session = new CounterSession(window.get());
        PosScreen* pos = nullptr;
        void hand(const SharedItems& items, const SharedRecords<Ledger>& ledgers = makeSharedRecords<Ledger>())
        {
            pos->setArguments(Json::object(), tillOn(items, ledgers), QStringLiteral("all"), nullptr, nullptr, session);
        }
    };
    static std::unique_ptr<Counter> counterOn(const SharedItems& items, const SharedRecords<Ledger>& ledgers = makeSharedRecords<Ledger>())
    {
        auto c = std::make_unique<Counter>();
        new QVBoxLayout(c->window.get());
        open(*c, items, ledgers);
        c->window->resize(1280, 760);
        c->window->show();
        if (!QTest::qWaitForWindowExposed(c->window.get()))
            qWarning("window not exposed");
        return c;
    }
    // A new terminal in the counter's window (the one before it goes), as the router makes one.
    static void open(Counter& c, const SharedItems& items, const SharedRecords<Ledger>& ledgers)
    {
        delete c.pos;
        c.pos = new PosScreen(Json::object(), tillOn(items, ledgers), QStringLiteral("all"), nullptr, nullptr, c.session);
        c.window->layout()->addWidget(c.pos);
    }
    // The cart's lines as "name x quantity".
    static QStringList lineTexts(PosScreen* pos)
    {
        QStringList out;
        for (const auto& line : pos->cart()->lines())
            out << QStringLiteral("%1 x%2").arg(line.name).arg(line.qty);
        return out;
    }
    static void tapTile(PosScreen* pos, int row)
    {
        QListView* grid = pos->catalog()->grid();
        const QModelIndex index = grid->model()->index(row, 0);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

private slots:
    void initTestCase() { ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php")); }
    void init()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->isListening());
    }
    void cleanup() { m_server.reset(); }

    void terminalStaysDuringThePostSaleReload()
    {
        TempPrefs prefs;
        script(Json::array({item(1, "TEA", "Tea", 10.0)}),
               Json::array({item(1, "TEA", "Tea", 12.0), item(2, "MILK", "Milk", 4.0)}), 1500);
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->setActiveView(QStringLiteral("POS Terminal"));
        QPointer<PosScreen> pos = qobject_cast<PosScreen*>(shell->activeScreen());
        QVERIFY(pos);
        scan(pos, QStringLiteral("2xTEA"));
        QCOMPARE(pos->cart()->count(), 1);

        pos->_openCheckoutModal();
        QPointer<CheckoutSheet> sheet = pos->checkoutSheet();
        QVERIFY(sheet);
        sheet->setPaymentMode(PaymentMode::Card);
        sheet->_submitTransaction();
        QTRY_VERIFY(sheet.isNull());
        // The sale is done: the receipt is open over the window and the lists reload behind the
        // terminal, which stays the current view, on screen, with no spinner.
        QTRY_VERIFY(pos->receiptDialog());
        QPointer<ReceiptDialog> receipt = pos->receiptDialog();
        QCOMPARE(receipt->model().branchName, QStringLiteral("Deira"));
        QCOMPARE(receipt->model().paymentRows[0].value, QStringLiteral("AED 21.00"));
        QVERIFY(shell->isLoadingCaches());
        QVERIFY(shell->isReloadingBehindPos());
        QCOMPARE(shell->activeScreen(), pos.data());
        QVERIFY(pos->isVisible());
        QVERIFY(!spinnerShown(*shell));
        QVERIFY(pos->cart()->isEmpty());

        // The receipt closes and the next customer is served at once, from the lists the
        // terminal has (the old price; the new item is not known yet).
        QTest::keyClick(receipt, Qt::Key_Return);
        QTRY_VERIFY(receipt.isNull());
        QTRY_VERIFY(pos->entryField()->hasFocus());
        QVERIFY(shell->isLoadingCaches());
        scan(pos, QStringLiteral("TEA"));
        QCOMPARE(pos->cart()->count(), 1);
        QCOMPARE(pos->cart()->lines()[0].rate, 10.0);
        QCOMPARE(pos->lookup().items().size(), size_t(1));
        QCOMPARE(pos->catalog()->model()->rowCount(), 1);
        QCOMPARE(shell->activeScreen(), pos.data());

        // All lists in: the same terminal, its cart kept, the new lists in place.
        QTRY_VERIFY(!shell->isLoadingCaches());
        QCOMPARE(shell->activeScreen(), pos.data());
        QVERIFY(!spinnerShown(*shell));
        QCOMPARE(pos->cart()->count(), 1);
        QTRY_COMPARE(pos->catalog()->model()->rowCount(), 2);
        scan(pos, QStringLiteral("MILK"));
        QCOMPARE(pos->cart()->count(), 2);
        QCOMPARE(pos->lookup().items().size(), size_t(2));

        // Any other load still shows the spinner in place of the terminal.
        shell->loadSystemCaches();
        QVERIFY(spinnerShown(*shell));
        QVERIFY(pos.isNull() || !shell->activeScreen());
        QTRY_VERIFY(!shell->isLoadingCaches());
        auto* fresh = qobject_cast<PosScreen*>(shell->activeScreen());
        QVERIFY(fresh);
        QCOMPARE(fresh->cart()->count(), 2); // the counter session kept the cart
    }

    // Leaving the terminal while the reload runs: the spinner, then the view on the new lists.
    void leavingTheTerminalDuringTheReload()
    {
        TempPrefs prefs;
        script(Json::array({item(1, "TEA", "Tea", 10.0)}), Json::array({item(1, "TEA", "Tea", 12.0), item(2, "MILK", "Milk", 4.0)}), 1000);
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->setActiveView(QStringLiteral("POS Terminal"));
        QVERIFY(qobject_cast<PosScreen*>(shell->activeScreen()));
        shell->reloadAfterSale();
        QVERIFY(shell->isReloadingBehindPos());
        QVERIFY(!spinnerShown(*shell));
        shell->setActiveView(QStringLiteral("Dashboard"));
        QVERIFY(!shell->isReloadingBehindPos());
        QVERIFY(spinnerShown(*shell));
        QVERIFY(!shell->activeScreen());
        shell->setActiveView(QStringLiteral("POS Terminal")); // back: still loading, still the spinner
        QVERIFY(spinnerShown(*shell));
        QTRY_VERIFY(!shell->isLoadingCaches());
        auto* pos = qobject_cast<PosScreen*>(shell->activeScreen());
        QVERIFY(pos);
        QCOMPARE(pos->lookup().items().size(), size_t(2));
        // A reload asked for without a signed-in tenant starts nothing and marks nothing.
        shell->_handleLogout();
        shell->reloadAfterSale();
        QVERIFY(!shell->isLoadingCaches());
        QVERIFY(!shell->isReloadingBehindPos());
    }

    // New lists arrive while the terminal is on show: until their indexes and tiles are built,
    // a scan, a tap and a choice made from the chooser are served from the lists in place, by the
    // indexes of those very lists (the old price, never an item of the other list at the same
    // place); then one turn swaps the entry field's and the catalogue's lists together.
    void scanWhileTheNewIndexBuilds()
    {
        TempPrefs prefs;
        auto c = counterOn(itemList({item(1, "TEA", "Tea", 10.0), item(2, "TEAG", "Tea Green", 11.0)}));
        PosScreen* pos = c->pos;
        QTRY_VERIFY(pos->entryField()->hasFocus());
        const int builds = pos->lookup().buildCount();
        // The new list puts other items where the old ones were.
        c->hand(itemList({item(7, "MILK", "Milk", 4.0), item(8, "TEAX", "Tea Extra", 9.0), item(1, "TEA", "Tea", 12.0)}, 40000));
        QVERIFY(pos->isTakingLists());
        scan(pos, QStringLiteral("tea"));
        QCOMPARE(pos->cart()->count(), 1);
        QCOMPARE(pos->cart()->lines()[0].rate, 10.0);
        tapTile(pos, 1); // Tea Green, as the catalogue still shows it
        QCOMPARE(pos->cart()->count(), 2);
        QCOMPARE(pos->cart()->lines()[1].name, QStringLiteral("Tea Green"));
        scan(pos, QStringLiteral("te")); // two items: the chooser, on the old list
        QTRY_VERIFY(pos->openOverlay());
        auto* chooser = pos->openOverlay()->findChild<QListWidget*>();
        QVERIFY(chooser);
        QCOMPARE(chooser->count(), 2);
        QCOMPARE(pos->lookup().buildCount(), builds); // nothing was indexed on the UI thread
        QCOMPARE(pos->lookup().items().size(), size_t(2));

        // The swap, with the chooser still open: its choice stays on the list it was made from.
        QTRY_VERIFY_WITH_TIMEOUT(!pos->isTakingLists(), 20000);
        QCOMPARE(pos->lookup().items().size(), size_t(40003));
        QCOMPARE(pos->catalog()->model()->rowCount(), 40003);
        QCOMPARE(pos->catalog()->model()->items(), pos->lookup().sharedItems());
        chooser->setCurrentRow(1);
        emit chooser->itemActivated(chooser->item(1));
        QCOMPARE(pos->cart()->count(), 2);
        QCOMPARE(pos->cart()->lines()[1].qty, 2.0); // the old Tea Green again, not Tea Extra
        QTRY_VERIFY(!pos->openOverlay());

        // From now on the new list answers.
        scan(pos, QStringLiteral("milk"));
        QCOMPARE(pos->cart()->count(), 3);
        QCOMPARE(pos->cart()->lines()[2].name, QStringLiteral("Milk"));
        tapTile(pos, 40001);
        QCOMPARE(pos->cart()->count(), 4);
        QCOMPARE(pos->cart()->lines()[3].name, QStringLiteral("Tea Extra"));
        QCOMPARE(pos->lookup().buildCount(), builds);
    }

    // The first opening after a load, on lists too large to index on the UI thread: the terminal
    // comes up at once and builds its indexes, tiles and customer entries in the background.
    // What is scanned meanwhile waits, the field free for the next scan, and is answered in the
    // order it came once they are in place; a scan that opens the chooser holds the later ones
    // until the choice is made.
    void scansWaitForTheFirstLists_data()
    {
        QTest::addColumn<QStringList>("scans");
        QTest::addColumn<int>("chosenRow"); // in the chooser one of them opens; -1 for none
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a code") << QStringList{"TEA"} << -1 << QStringList{"Tea x1"};
        QTest::newRow("in the order scanned") << QStringList{"milk", "2x TEA", "TEAG"} << -1
                                              << QStringList{"Milk x1", "Tea x2", "Tea Green x1"};
        QTest::newRow("an unknown code among them") << QStringList{"NOPE-1", "MILK"} << -1 << QStringList{"Milk x1"};
        QTest::newRow("the chooser holds the later scans") << QStringList{"te", "MILK"} << 1
                                                           << QStringList{"Tea Green x1", "Milk x1"};
    }
    void scansWaitForTheFirstLists()
    {
        QFETCH(QStringList, scans);
        QFETCH(int, chosenRow);
        QFETCH(QStringList, lines);
        TempPrefs prefs;
        auto c = counterOn(itemList({item(1, "TEA", "Tea", 10.0), item(2, "TEAG", "Tea Green", 11.0), item(7, "MILK", "Milk", 4.0)}, 40000),
                           ledgerList("Customer", 500));
        PosScreen* pos = c->pos;
        QVERIFY(pos->isTakingLists());
        for (const QString& text : scans) {
            scan(pos, text);
            QVERIFY(pos->entryField()->text().isEmpty());
        }
        QCOMPARE(pos->queuedEntryCount(), int(scans.size()));
        QCOMPARE(pos->cart()->count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!pos->isTakingLists(), 20000);
        if (chosenRow >= 0) {
            QTRY_VERIFY(pos->openOverlay());
            QCOMPARE(pos->queuedEntryCount(), int(scans.size()) - 1);
            auto* chooser = pos->openOverlay()->findChild<QListWidget*>();
            QVERIFY(chooser);
            chooser->setCurrentRow(chosenRow);
            emit chooser->itemActivated(chooser->item(chosenRow));
        }
        QTRY_COMPARE(lineTexts(pos), lines);
        QCOMPARE(pos->queuedEntryCount(), 0);
        QCOMPARE(pos->lookup().buildCount(), 0); // nothing was indexed on the UI thread
        QCOMPARE(pos->catalog()->model()->rowCount(), 40003);
        for (CustomerPicker* picker : {pos->touchCart()->customerPicker(), pos->keyboardTable()->customerPicker()})
            QCOMPARE(picker->combo()->count(), 501);
        // From now on a scan is answered at once.
        const auto quantity = [pos] {
            double sum = 0;
            for (const auto& line : pos->cart()->lines())
                sum += line.qty;
            return sum;
        };
        const double before = quantity();
        scan(pos, QStringLiteral("TEA"));
        QCOMPARE(quantity(), before + 1);
    }

    // A terminal opened again on the same lists (after a visit to another view) takes at once
    // what the one before built, kept with the counter session; a new sign-in (a session of its
    // own) or another load's lists are built anew.
    void reopeningTakesTheKeptLists_data()
    {
        QTest::addColumn<bool>("newSession");
        QTest::addColumn<bool>("newItems");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same lists") << false << false << true;
        QTest::newRow("signed in again") << true << false << false;
        QTest::newRow("another load") << false << true << false;
    }
    void reopeningTakesTheKeptLists()
    {
        QFETCH(bool, newSession);
        QFETCH(bool, newItems);
        QFETCH(bool, kept);
        TempPrefs prefs;
        const SharedItems items = itemList({item(1, "TEA", "Tea", 10.0)}, 40000);
        const SharedRecords<Ledger> ledgers = ledgerList("Customer", 500);
        auto c = counterOn(items, ledgers);
        QTRY_VERIFY_WITH_TIMEOUT(!c->pos->isTakingLists(), 20000);
        const auto* keys = &c->pos->lookup().itemKeys();
        const auto entries = c->pos->touchCart()->customerPicker()->model()->entries();
        if (newSession)
            c->session = new CounterSession(c->window.get());
        const SharedItems next = newItems ? itemList({item(1, "TEA", "Tea", 12.0)}, 40000) : items;
        open(*c, next, ledgers);
        PosScreen* pos = c->pos;
        QCOMPARE(pos->isTakingLists(), !kept);
        QCOMPARE(&pos->lookup().itemKeys() == keys, kept);
        if (kept) {
            QCOMPARE(pos->catalog()->model()->rowCount(), 40001);
            QCOMPARE(pos->touchCart()->customerPicker()->model()->entries(), entries);
            QCOMPARE(pos->keyboardTable()->customerPicker()->model()->entries(), entries);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!pos->isTakingLists(), 20000);
        c->window->show();
        QTRY_VERIFY(pos->entryField()->hasFocus());
        scan(pos, QStringLiteral("TEA"));
        QCOMPARE(lineTexts(pos), QStringList{QStringLiteral("Tea x1")});
        QCOMPARE(pos->cart()->lines()[0].rate, newItems ? 12.0 : 10.0);
        QCOMPARE(pos->lookup().buildCount(), 0);
    }

    // The terminal goes while its new lists are still being indexed: the work ends on its own
    // and hands nothing to the screen that is gone.
    void reloadEndingAfterTheScreenIsGone()
    {
        TempPrefs prefs;
        auto c = counterOn(itemList({item(1, "TEA", "Tea", 10.0)}));
        QPointer<PosScreen> pos = c->pos;
        c->hand(itemList({item(1, "TEA", "Tea", 12.0)}, 40000));
        QVERIFY(pos->isTakingLists());
        c.reset();
        QVERIFY(pos.isNull());
        settleBuilds();
        QTest::qWait(20);
    }

    // Two lists handed in one after the other: only the later one is ever taken, whichever of
    // their builds ends first.
    void olderListsNeverReplaceNewer_data()
    {
        QTest::addColumn<int>("olderFiller");
        QTest::addColumn<int>("newerFiller");
        QTest::newRow("the older takes longer") << 40000 << 0;
        QTest::newRow("the older ends first") << 0 << 40000;
    }
    void olderListsNeverReplaceNewer()
    {
        QFETCH(int, olderFiller);
        QFETCH(int, newerFiller);
        TempPrefs prefs;
        auto c = counterOn(itemList({item(1, "TEA", "Tea", 10.0)}));
        PosScreen* pos = c->pos;
        const SharedItems older = itemList({item(1, "TEA", "Tea", 11.0)}, olderFiller);
        const SharedItems newer = itemList({item(1, "TEA", "Tea", 12.0)}, newerFiller);
        const SharedRecords<Ledger> olderLedgers = ledgerList("Older", 1 + olderFiller / 10);
        const SharedRecords<Ledger> newerLedgers = ledgerList("Newer", 1 + newerFiller / 10);
        c->hand(older, olderLedgers);
        c->hand(newer, newerLedgers);
        QTRY_VERIFY_WITH_TIMEOUT(!pos->isTakingLists(), 20000);
        settleBuilds();
        QCOMPARE(pos->lookup().sharedItems(), newer);
        QCOMPARE(pos->catalog()->model()->items(), newer);
        QCOMPARE(pos->catalog()->model()->rowCount(), int(newer->size()));
        for (CustomerPicker* picker : {pos->touchCart()->customerPicker(), pos->keyboardTable()->customerPicker()}) {
            QVERIFY(picker->shows(newerLedgers));
            QCOMPARE(picker->combo()->count(), 1 + int(newerLedgers->size()) / 2);
            QCOMPARE(picker->combo()->itemData(1).toString(), QStringLiteral("Newer 0"));
        }
        scan(pos, QStringLiteral("TEA"));
        QCOMPARE(pos->cart()->lines()[0].rate, 12.0);
    }

    // A terminal that opens in Keyboard Express mode makes no catalogue: no widget and no tiles,
    // for a list taken at once, one indexed in the background, or one whose tiles an earlier
    // Touch opening kept. Switched to Touch, it shows the catalogue of the list it holds, whole:
    // a row per item, the list's categories, a search and a tap as before.
    void keyboardOpeningMakesNoCatalogue_data()
    {
        QTest::addColumn<int>("filler");
        QTest::addColumn<bool>("keptByTouch"); // a Touch opening on the same lists came first
        QTest::addColumn<int>("width");
        QTest::newRow("a small list") << 0 << false << 1280;
        QTest::newRow("a large list") << 40000 << false << 1280;
        QTest::newRow("tiles kept by a Touch opening") << 40000 << true << 1280;
        QTest::newRow("a narrow window (tabs)") << 0 << false << 900;
    }
    void keyboardOpeningMakesNoCatalogue()
    {
        QFETCH(int, filler);
        QFETCH(bool, keptByTouch);
        QFETCH(int, width);
        TempPrefs prefs;
        std::vector<Json> tail{item(1, "TEA", "Tea", 10.0), item(2, "MILK", "Milk", 4.0)};
        tail[0]["category"] = "Beverages";
        tail[1]["category"] = "Dairy";
        const SharedItems items = itemList(tail, filler);
        const SharedRecords<Ledger> ledgers = ledgerList("Customer", 3);
        auto c = std::make_unique<Counter>();
        new QVBoxLayout(c->window.get());
        c->window->resize(width, 760);
        c->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->window.get()));
        if (keptByTouch) {
            open(*c, items, ledgers);
            QVERIFY(c->pos->hasCatalog());
            QTRY_VERIFY_WITH_TIMEOUT(!c->pos->isTakingLists(), 20000);
            QVERIFY(TillListCache::of(c->session)->piecesOf(items, ledgers).tiles);
        }
        PosMode::store(QStringLiteral("Keyboard"));
        settleBuilds();
        const int built = CatalogModel::builtLists();
        open(*c, items, ledgers);
        PosScreen* pos = c->pos;
        QTRY_VERIFY(pos->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!pos->isTakingLists(), 20000);
        settleBuilds();
        QCOMPARE(pos->posMode(), QStringLiteral("Keyboard"));
        QVERIFY(!pos->hasCatalog());
        QVERIFY(!pos->findChild<CatalogView*>());
        QCOMPARE(CatalogModel::builtLists(), built);
        scan(pos, QStringLiteral("TEA")); // the entry field's indexes are in place
        QCOMPARE(lineTexts(pos), QStringList{QStringLiteral("Tea x1")});

        pos->_updatePosMode(QStringLiteral("Touch"));
        QVERIFY(pos->hasCatalog());
        CatalogView* catalog = pos->catalog();
        QTRY_VERIFY(catalog->isVisible());
        // Kept tiles go in at once; others are built now, once.
        if (keptByTouch)
            QVERIFY(!pos->isTakingLists());
        QTRY_VERIFY_WITH_TIMEOUT(!pos->isTakingLists(), 20000);
        settleBuilds();
        QCOMPARE(CatalogModel::builtLists(), built + (keptByTouch ? 0 : 1));
        QCOMPARE(catalog->model()->items(), items);
        QCOMPARE(catalog->model()->rowCount(), filler + 2);
        QCOMPARE(catalog->chipCategories(), (QStringList{"All", "Beverages", "Dairy"}));
        QVERIFY(catalog->grid()->isVisible());
        if (pos->isCompact()) { // the first of the two tabs, shown
            QCOMPARE(pos->touchTabs()->count(), 2);
            QCOMPARE(pos->touchTabs()->widget(0), catalog);
            QCOMPARE(pos->touchTabs()->widget(1), pos->touchCart());
            QCOMPARE(pos->touchTabs()->currentIndex(), 0);
        } else { // beside the cart panel, on the reading side before it
            QTRY_VERIFY(catalog->geometry().right() < pos->touchCart()->geometry().left());
        }
        QTest::keyClicks(catalog->searchField(), QStringLiteral("milk"));
        QCOMPARE(catalog->model()->rowCount(), 1);
        tapTile(pos, 0);
        QCOMPARE(lineTexts(pos), (QStringList{QStringLiteral("Tea x1"), QStringLiteral("Milk x1")}));
        // The tiles are kept for the next opening.
        QCOMPARE(TillListCache::of(c->session)->piecesOf(items, ledgers).tiles, catalog->model()->tiles());
    }

    // A Keyboard Express terminal takes the lists of a new load with no catalogue to show them:
    // the tiles an earlier Touch opening kept of the old list go, and the old list with them.
    void keyboardTillLetsGoOfTheOldListsTiles()
    {
        TempPrefs prefs;
        SharedItems old = itemList({item(1, "TEA", "Tea", 10.0)}, 3000);
        const std::weak_ptr<const RecordList<Item>> oldList = old;
        const SharedRecords<Ledger> ledgers = ledgerList("Customer", 3);
        auto c = counterOn(old, ledgers);
        QTRY_VERIFY_WITH_TIMEOUT(!c->pos->isTakingLists(), 20000);
        QVERIFY(TillListCache::of(c->session)->piecesOf(old, ledgers).tiles);
        PosMode::store(QStringLiteral("Keyboard"));
        open(*c, old, ledgers);
        QTRY_VERIFY(c->pos->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!c->pos->isTakingLists(), 20000);
        const SharedItems next = itemList({item(1, "TEA", "Tea", 12.0)}, 3000);
        c->hand(next, ledgers);
        old.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!c->pos->isTakingLists(), 20000);
        settleBuilds();
        QVERIFY(!c->pos->hasCatalog());
        QVERIFY(oldList.expired());
        scan(c->pos, QStringLiteral("TEA"));
        QCOMPARE(c->pos->cart()->lines()[0].rate, 12.0);
    }

    // A terminal that opens in Keyboard Express mode makes the Touch mode's cart panel only when
    // Touch mode is shown. A code scanned the moment it opens, before it is on show, lands in the
    // cart, from a small list taken at once or after a large one's indexes are built; switched to
    // Touch, the panel shows the cart's line and the customers the Keyboard picker lists.
    void keyboardOpeningScansBeforeTheTouchPanel_data()
    {
        QTest::addColumn<int>("filler");
        QTest::newRow("a small list") << 0;
        QTest::newRow("a large list") << 40000;
    }
    void keyboardOpeningScansBeforeTheTouchPanel()
    {
        QFETCH(int, filler);
        TempPrefs prefs;
        PosMode::store(QStringLiteral("Keyboard"));
        const SharedItems items = itemList({item(1, "TEA", "Tea", 10.0)}, filler);
        const SharedRecords<Ledger> ledgers = ledgerList("Customer", 500);
        auto c = std::make_unique<Counter>();
        new QVBoxLayout(c->window.get());
        c->window->resize(1280, 760);
        c->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->window.get()));
        open(*c, items, ledgers);
        PosScreen* pos = c->pos;
        QVERIFY(!pos->isVisible());
        QVERIFY(!pos->hasTouchCart());
        scan(pos, QStringLiteral("TEA"));
        QVERIFY(pos->entryField()->text().isEmpty());
        QCOMPARE(pos->queuedEntryCount(), filler ? 1 : 0); // a large list is still being indexed
        QTRY_COMPARE(lineTexts(pos), QStringList{QStringLiteral("Tea x1")});
        QTRY_VERIFY(pos->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!pos->isTakingLists(), 20000);
        settleBuilds();
        QCOMPARE(pos->posMode(), QStringLiteral("Keyboard"));
        QVERIFY(!pos->hasTouchCart());
        QVERIFY(!pos->findChild<TouchCartPanel*>());
        CustomerPicker* keyboardPicker = pos->keyboardTable()->customerPicker();
        QCOMPARE(keyboardPicker->combo()->count(), 501);

        pos->_updatePosMode(QStringLiteral("Touch"));
        QVERIFY(pos->hasTouchCart());
        TouchCartPanel* panel = pos->touchCart();
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(panel->rowCount(), 1);
        QCOMPARE(panel->customerPicker()->combo()->count(), 501);
        QCOMPARE(panel->customerPicker()->model()->entries(), keyboardPicker->model()->entries());
        QTRY_VERIFY(pos->catalog()->geometry().right() < panel->geometry().left());
        scan(pos, QStringLiteral("TEA"));
        QCOMPARE(lineTexts(pos), QStringList{QStringLiteral("Tea x2")});
        QCOMPARE(panel->rowCount(), 1);
    }

    // The customer pickers of a terminal on show take a new ledger list in the turn that swaps
    // the other lists in, both from the one set of entries, the cart's customer still selected;
    // until then they list the customers in place.
    void customerPickersTakeTheNewLedgersTogether()
    {
        TempPrefs prefs;
        const SharedItems items = itemList({item(1, "TEA", "Tea", 10.0)});
        auto c = counterOn(items);
        PosScreen* pos = c->pos;
        CustomerPicker* const pickers[] = {pos->touchCart()->customerPicker(), pos->keyboardTable()->customerPicker()};
        const SharedRecords<Ledger> first = ledgerList("Customer", 3);
        c->hand(items, first);
        QTRY_VERIFY(!pos->isTakingLists());
        settleBuilds();
        pos->cart()->setSelectedCustomer(QStringLiteral("Customer 2"));
        for (CustomerPicker* picker : pickers)
            QCOMPARE(picker->combo()->currentText(), QStringLiteral("Customer 2 (Code: C-2)"));

        const SharedRecords<Ledger> second = ledgerList("Customer", 4000);
        c->hand(items, second);
        QVERIFY(pos->isTakingLists());
        for (CustomerPicker* picker : pickers) {
            QVERIFY(picker->shows(first));
            QCOMPARE(picker->combo()->count(), 4);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!pos->isTakingLists(), 20000);
        QCOMPARE(pickers[0]->model()->entries(), pickers[1]->model()->entries());
        for (CustomerPicker* picker : pickers) {
            QVERIFY(picker->shows(second));
            QCOMPARE(picker->combo()->count(), 4001);
            QCOMPARE(picker->combo()->itemText(0), QStringLiteral("Walk-in Customer"));
            QCOMPARE(picker->combo()->itemText(4000), QStringLiteral("Customer 3999 (Code: C-3999)"));
            QCOMPARE(picker->combo()->currentIndex(), 3);
            QCOMPARE(picker->combo()->currentText(), QStringLiteral("Customer 2 (Code: C-2)"));
        }
        // The same list again changes nothing.
        const auto entries = pickers[0]->model()->entries();
        c->hand(items, second);
        QTRY_VERIFY(!pos->isTakingLists());
        settleBuilds();
        QCOMPARE(pickers[0]->model()->entries(), entries);
        QCOMPARE(pickers[1]->model()->entries(), entries);
    }

    // A code that finds nothing fetches the items list again once (an item saved on another
    // terminal since the load) and is looked up again before it is refused; the new list goes in
    // through the hand-over, the shell's workspace takes it, and a scan made meanwhile waits and
    // is answered after it, in order. A code still unknown then is refused, with no second fetch.
    void unknownCodeFetchesTheItemsAgain()
    {
        TempPrefs prefs;
        TestSupport::freshTransientMessages(nullptr);
        m_server->on("GET", kBase + "/api/masters/items",
                     Reply(200, ok(Json::array({item(1, "TEA", "Tea", 10.0), item(2, "6291100", "Saffron 2g", 19.5)}))).withDelay(300));
        ApiClient::setBaseUrl(m_server->url(QStringLiteral("/kestrova_backend")));
        const auto reset = qScopeGuard([] { ApiClient::setBaseUrl(QString()); });
        auto c = counterOn(itemList({item(1, "TEA", "Tea", 10.0)}));
        const SharedItems loaded = itemList({item(1, "TEA", "Tea", 10.0)});
        const SharedRecords<Ledger> ledgers = makeSharedRecords<Ledger>();
        const auto handLoaded = [&] {
            c->pos->setArguments(Json{{"dataid", "tenant-1"}}, tillOn(loaded, ledgers), QStringLiteral("all"), nullptr, nullptr, c->session);
        };
        handLoaded();
        settleBuilds();
        QTRY_VERIFY(!c->pos->isTakingLists());
        QSignalSpy replaced(c->pos, &PosScreen::itemsReplaced);
        scan(c->pos, QStringLiteral("6291100"));
        QVERIFY(c->pos->isRefetchingItems());
        handLoaded(); // the shell shows the screen again meanwhile, with the lists it has
        scan(c->pos, QStringLiteral("2xTEA")); // waits behind the code fetched for
        QCOMPARE(c->pos->cart()->count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(lineTexts(c->pos), (QStringList{QStringLiteral("Saffron 2g x1"), QStringLiteral("Tea x2")}), 10000);
        QVERIFY(!c->pos->isRefetchingItems());
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(m_server->requestCount("GET", kBase + "/api/masters/items"), 1);
        QVERIFY(!TransientMessages::instance().history().join(QLatin1Char('\n')).contains(QStringLiteral("No item found")));

        // Still unknown after the fetch: refused, after one more fetch only.
        scan(c->pos, QStringLiteral("9999"));
        QTRY_VERIFY_WITH_TIMEOUT(TransientMessages::instance().history().contains(QStringLiteral("No item found matching \"9999\"")), 10000);
        QCOMPARE(m_server->requestCount("GET", kBase + "/api/masters/items"), 2);
        QCOMPARE(c->pos->cart()->count(), 2);

        // The server unreachable: the code is refused from the list in place.
        m_server->on("GET", kBase + "/api/masters/items", Reply(500, Json{{"success", false}}));
        scan(c->pos, QStringLiteral("8888"));
        QTRY_VERIFY_WITH_TIMEOUT(TransientMessages::instance().history().contains(QStringLiteral("No item found matching \"8888\"")), 10000);
        QVERIFY(!c->pos->isRefetchingItems());
    }

    // Through the shell: the items fetched again are the workspace's too.
    void itemsFetchedAgainReachTheShell()
    {
        TempPrefs prefs;
        script(Json::array({item(1, "TEA", "Tea", 10.0)}), Json::array({item(1, "TEA", "Tea", 10.0), item(2, "MILK", "Milk", 4.0)}), 0);
        auto shell = signedIn();
        QTRY_VERIFY(!shell->isLoadingCaches());
        shell->setActiveView(QStringLiteral("POS Terminal"));
        QPointer<PosScreen> pos = qobject_cast<PosScreen*>(shell->activeScreen());
        QVERIFY(pos);
        QTRY_VERIFY(!pos->isTakingLists());
        scan(pos, QStringLiteral("MILK"));
        QTRY_COMPARE_WITH_TIMEOUT(lineTexts(pos), QStringList{QStringLiteral("Milk x1")}, 10000);
        QCOMPARE(shell->workspace().items->size(), size_t(2));
    }

    // No shift open at this counter: the till says so on its first screen; an open one: nothing.
    void warnsWithoutAnOpenShift_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("warned");
        QTest::newRow("none open") << QByteArray(R"({"success":true,"data":null})") << true;
        QTest::newRow("open") << QByteArray(R"({"success":true,"data":{"opening_cash":500,"counter_name":"Counter 03"}})") << false;
        QTest::newRow("not answered") << QByteArray(R"({"success":false,"error":"down"})") << false;
    }
    void warnsWithoutAnOpenShift()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, warned);
        TempPrefs prefs;
        SharedPrefsHelper::instance().saveCounterName(QStringLiteral("Counter 03"));
        m_server->on("GET", kBase + "/api/shift-openings/latest", Reply::bytes(200, reply, "application/json"));
        ApiClient::setBaseUrl(m_server->url(QStringLiteral("/kestrova_backend")));
        const auto reset = qScopeGuard([] { ApiClient::setBaseUrl(QString()); });
        auto c = std::make_unique<Counter>();
        new QVBoxLayout(c->window.get());
        c->pos = new PosScreen(Json{{"dataid", "tenant-1"}, {"branch_id", "BR-1"}}, tillOn(itemList({}), makeSharedRecords<Ledger>()),
                               QStringLiteral("all"), nullptr, nullptr, c->session);
        c->window->layout()->addWidget(c->pos);
        c->window->resize(1280, 720);
        c->window->show();
        QTRY_COMPARE(m_server->requestCount("GET", kBase + "/api/shift-openings/latest"), 1);
        const RecordedRequest asked = m_server->requests().back();
        QVERIFY(asked.query.contains("counter_name=Counter%2003") || asked.query.contains("counter_name=Counter+03"));
        QVERIFY(asked.query.contains("dataid=tenant-1"));
        if (warned) {
            QTRY_VERIFY(c->pos->shiftWarning()->isVisible());
            FitCheck::keepShot(c->window.get());
            QCOMPARE(c->pos->shiftWarning()->findChild<QLabel*>(QStringLiteral("posShiftWarningText"))->text(),
                     QStringLiteral("No shift is open at Counter 03 \u2014 open one on Counter Shift Closing"));
        } else {
            QTest::qWait(200);
            QVERIFY(!c->pos->shiftWarning()->isVisible());
        }
    }
};

KESTROVA_TEST_MAIN(TstPosReload)
#include "tst_pos_reload.moc"

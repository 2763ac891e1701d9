// The stock transfers view against the scriptable server: the list fetch and the filters, the
// cards painted on demand (a click on a head opens its lines; 3,000 transfers build no widget each), the
// dialog's refusals (same branch, quantities 0, -2, "x" and 1e308) that keep the dialog open and
// send nothing, items without an integer id and services left out, the posted body, the answers to a transfer
// (success with and without a number, refusal), an answer after the view closed, a late
// list reply that does not replace a newer one, and the same view shown again over a newer
// workspace (its branch filters and notice follow), and a card that draws its number, status chip
// and count of lines whole when it has the room.
#include "screens/stock_transfers/new_transfer_dialog.h"
#include "screens/stock_transfers/stock_transfers_screen.h"
#include "stock/stock_transfers_model.h"
#include "screens/stock_transfers/transfer_list.h"
#include "services/api_client.h"
#include "temp_prefs.h"
#include "locale/app_locale.h"
#include "utils/async.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "test_server.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// Path prefix that the scriptable server routes on; init points ApiClient's base URL at the server
// with this same prefix.
const QByteArray kBase = "/kestrova_backend/index.php";
const QByteArray kList = kBase + "/api/stock-transfers/list";
const QByteArray kCreate = kBase + "/api/stock-transfers/create";

// Wraps a payload in the success envelope that the list replies use.
Json ok(const Json& data) { return Json{{"success", true}, {"data", data}}; }

// Two transfers, newest first. The second has no total_items and an empty items array, which the
// list test expects to badge as "0 SKUs". Its notes "Van-04" are what the searches for "van" find.
const Json kTransfers = Json::parse(R"([
  {"transfer_no":"TRF-0002","status":"Completed","from_branch":"BR-AUH","to_branch":"BR-DXB","transfer_date":"2026-03-02",
   "notes":"","total_items":1,"items":[{"item_code":"SKU-0003","item_name":"Olive Oil","qty":2.5,"unit":"Btl","amount":30}]},
  {"transfer_no":"TRF-0001","status":"Completed","from_branch":"BR-DXB","to_branch":"BR-AUH","transfer_date":"2026-03-01",
   "notes":"Van-04","items":[]}])");

// A page that keeps the texts painted on it, as the painter hands them over (after any eliding).
class PaintedTexts : public QPaintDevice {
public:
    // Every text item the engine receives, in the order the painter hands them over.
    QStringList texts;
    // The engine is a mutable member, so this const override can return a non-const pointer to it.
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // A 1600×400 page at 96 dpi. The sizes in millimetres follow from pixels ÷ dpi × 25.4, e.g.
    // 1600 × 254 / 960 = 423 in integer arithmetic, so fonts are measured as on a plain screen.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 1600;
        case PdmHeight: return 400;
        case PdmWidthMM: return 1600 * 254 / 960;
        case PdmHeightMM: return 400 * 254 / 960;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        // With a pixel ratio of 1, the scaled ratio is just the scale factor itself.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Drawing calls other than text do nothing, so only laid-out text reaches the list.
    class Engine : public QPaintEngine {
    public:
        explicit Engine(QStringList* out) : QPaintEngine(QPaintEngine::AllFeatures), m_out(out) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // Receives the text after layout, so an elided string arrives here with its ellipsis
        // included.
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_out->append(item.text()); }
        Type type() const override { return QPaintEngine::User; }

    private:
        // Points at the owning page's list; the engine lives inside that page, so the pointer
        // lasts as long as the page does.
        QStringList* m_out;
    };
    // texts is declared before m_engine, so it already exists when the engine is built with its
    // address.
    mutable Engine m_engine{&texts};
};

// Gives the branch the same string as id and code, which is what the filters' item data and the
// posted from_branch/to_branch compare against.
Branch branch(const char* code, const char* name, bool warehouse)
{
    Branch b;
    b.id = b.branchCode = QString::fromLatin1(code);
    b.name = QString::fromLatin1(name);
    b.isWarehouse = warehouse;
    return b;
}
} // namespace

// init gives each test a fresh server and base URL, and cleanup tears them down, so no request or
// message carries over between tests.
class TestStockTransfersScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    // Parent of the screen; resetting it destroys the view, which is how the tests close it.
    std::unique_ptr<QWidget> window;
    // Counts calls of the refresh callback passed to the screen.
    int refreshed = 0;

    // The default items are a text id "9", a service, and two stock items with integer ids (Rice
    // at 4.5 per Bag, Olive Oil at 12 with no unit). The dialog tests rely on only the last two
    // being offered. The default branches are one store and one warehouse.
    StockTransfersScreen* open(BranchList branches = {branch("BR-DXB", "Dubai Main Store", false),
                                                      branch("BR-AUH", "Abu Dhabi Warehouse", true)},
                               JsonList items = {Json::parse(R"({"id":"9","item_code":"TXT","name":"Text id"})"),
                                                 Json::parse(R"({"id":6,"item_code":"SRV-1","name":"Installation","item_type":"Service"})"),
                                                 Json::parse(R"({"id":1,"item_code":"SKU-0001","name":"Rice","unit":"Bag","purchase_price":4.5})"),
                                                 Json::parse(R"({"id":3,"item_code":"SKU-0003","name":"Olive Oil","purchase_price":12})")})
    {
        window = std::make_unique<QWidget>();
        window->resize(1200, 800);
        const Workspace workspace{.items = ItemRecords::shared(items),
                                  .branches = std::make_shared<BranchList>(std::move(branches)),
                                  .baseCurrency = QStringLiteral("AED")};
        // "T-1" is the dataid that must appear in the list query and in the posted body.
        auto* s = new StockTransfersScreen(Json{{"dataid", "T-1"}}, workspace, [this] { ++refreshed; }, window.get());
        // Fixes today's date, so the new transfer's date reads 2026-03-04.
        s->setToday([] { return QDate(2026, 3, 4); });
        s->resize(1200, 800);
        window->show();
        return s;
    }
    // Null once the window is gone or the dialog has closed.
    NewTransferDialog* dialog() const { return window ? window->findChild<NewTransferDialog*>() : nullptr; }
    static QStringList numbers(const JsonList& list)
    {
        QStringList out;
        for (const Json& t : list) out << JsonUtil::text(t, "transfer_no");
        return out;
    }
    // selectAll makes the typed text replace the row's default quantity rather than append to it.
    // A failing QVERIFY here returns only from this helper.
    static void typeQty(QWidget* row, const QString& text)
    {
        auto* qty = row->findChild<QLineEdit*>("lineQty");
        QVERIFY(qty);
        qty->selectAll();
        QTest::keyClicks(qty, text);
    }
    QList<QWidget*> rows() const { return dialog()->findChildren<QWidget*>("itemRow"); }
    // Counts the transfers actually sent.
    int creates() const { return server->requestCount("POST", kCreate); }

private slots:
    void init()
    {
        refreshed = 0;
        server = std::make_unique<TestServer>();
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        // The default list reply; a test replaces it by calling on again before open.
        server->on("GET", kList, Reply(200, ok(kTransfers)));
        // Leaves the message history holding only this test's messages, which the history
        // comparisons depend on.
        TestSupport::freshTransientMessages();
    }
    void cleanup()
    {
        // The window goes first, so the screen is destroyed while its server and base URL still
        // exist.
        window.reset();
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    // A language switch shows the view again in the new language (it is not rebuilt): every text
    // with English words (labels, buttons, tooltips, the search's hint, the filters' "all" entries
    // and the single-facility notice) reads Arabic, and the same English once switched back.
    void followsTheLanguageSwitch_data()
    {
        QTest::addColumn<bool>("oneBranch");
        QTest::newRow("transfers listed") << false;
        QTest::newRow("one branch, none listed") << true;
    }
    void followsTheLanguageSwitch()
    {
        QFETCH(bool, oneBranch);
        TempPrefs prefs;
        // A single branch with no transfers listed, so the single-facility notice is showing.
        if (oneBranch)
            server->on("GET", kList, Reply(200, ok(Json::array())));
        StockTransfersScreen* s = oneBranch ? open({branch("BR-DXB", "Dubai Main Store", false)}) : open();
        QTRY_VERIFY(!s->isLoading());
        // Keys pair the widget kind, a running index and the object name, so unnamed widgets of
        // the same kind do not collide. Comparing two snapshots relies on findChildren returning
        // the same order each time.
        const auto texts = [s] {
            QMap<QString, QString> out;
            int n = 0;
            const auto key = [&n](const char* kind, QObject* o) { return QStringLiteral("%1 %2 %3").arg(kind).arg(n++).arg(o->objectName()); };
            // Only visible labels are collected; hidden ones may keep text that is never shown.
            for (QLabel* l : s->findChildren<QLabel*>())
                if (l->isVisibleTo(s))
                    out.insert(key("label", l), l->text());
            for (QAbstractButton* b : s->findChildren<QAbstractButton*>()) {
                out.insert(key("button", b), b->text());
                out.insert(key("tooltip", b), b->toolTip());
            }
            for (QLineEdit* e : s->findChildren<QLineEdit*>())
                out.insert(key("placeholder", e), e->placeholderText());
            for (QComboBox* c : s->findChildren<QComboBox*>())
                out.insert(key("first entry", c), c->itemText(0));
            return out;
        };
        const QMap<QString, QString> english = texts();
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        s->refreshView();
        const QMap<QString, QString> arabic = texts();
        // A run of three lowercase letters marks English words; texts such as "TRF-0002" or "AED"
        // have none and are not checked.
        static const QRegularExpression words(QStringLiteral("[a-z]{3,}"));
        const auto hasArabic = [](const QString& t) {
            // Counts a text as Arabic if any character falls in the Unicode Arabic block, U+0600
            // to U+06FF.
            return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
        };
        int checked = 0;
        for (auto it = english.begin(); it != english.end(); ++it)
            if (it.value().contains(words)) {
                ++checked;
                QVERIFY2(hasArabic(arabic.value(it.key())), qPrintable(it.key() + QStringLiteral(": ") + arabic.value(it.key())));
            }
        // A floor on the number of texts checked, so the test cannot pass by matching nothing. The
        // one-branch view shows the notice and so has more texts to check.
        QVERIFY(checked >= (oneBranch ? 10 : 8));
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        s->refreshView();
        // After switching back, every collected text, including tooltips and empty ones, equals
        // the first English snapshot.
        QCOMPARE(texts(), english);
    }

    void listsAndFilters()
    {
        StockTransfersScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        // The list request carries the user's dataid as its only query parameter.
        QCOMPARE(server->lastRequest().query, QByteArray("dataid=T-1"));
        QCOMPARE(numbers(s->transfers()), (QStringList{"TRF-0002", "TRF-0001"}));
        // Two branches are configured, so the notice stays hidden.
        QVERIFY(s->findChild<QFrame*>("singleFacilityNotice")->isHidden());
        // The cards are painted rows of one list, not widgets.
        TransferListView* list = s->list();
        TransfersListModel* cards = list->transfersModel();
        QVERIFY(list->isVisible());
        QCOMPARE(cards->rowCount(), 2);
        QCOMPARE(cards->index(0).data().toString(), QStringLiteral("TRF-0002"));
        // The badge uses the singular for one line; the second transfer, with no total_items and
        // no items, reads "0 SKUs".
        QCOMPARE(StockTransfersModel::skuBadge(*cards->transferAt(0)), QStringLiteral("1 SKU"));
        QCOMPARE(StockTransfersModel::skuBadge(*cards->transferAt(1)), QStringLiteral("0 SKUs"));
        // Painting happens in the event loop after show, hence the wait.
        QTRY_VERIFY(list->cards()->paintedCards() > 0);
        // A click on the head opens the lines (the card grows and the next one moves down); a
        // second one closes them. A click below the head does nothing.
        QVERIFY(!cards->isExpanded(0));
        // Height of the closed card, taken before any click.
        const int collapsed = list->visualRect(cards->index(0)).height();
        const QRect head = list->headRect(0);
        QVERIFY(!head.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, head.center());
        QVERIFY(cards->isExpanded(0));
        QTRY_VERIFY(list->visualRect(cards->index(0)).height() > collapsed);
        // QRect::bottom() is top + height − 1, so the second card starting at bottom + 1 means it
        // sits directly under the grown first card.
        QTRY_COMPARE(list->visualRect(cards->index(1)).top(), list->visualRect(cards->index(0)).bottom() + 1);
        // The first transfer's only line: qty 2.5 with unit "Btl" gives "2.5 Btl", and amount 30
        // formatted in the view's AED currency gives "AED 30.00".
        const StockTransfersModel::ListedLine line = StockTransfersModel::listedLine(StockTransfersModel::lines(*cards->transferAt(0))[0]);
        QCOMPARE(line.quantity, QStringLiteral("2.5 Btl"));
        QCOMPARE(line.amount.text(cards->baseCurrency(), Money::Format::Grouped), QStringLiteral("AED 30.00"));
        // Starts 20 px below the head and runs to the card's bottom; the click lands 10 px further
        // down, inside the opened lines rather than on the head.
        const QRect below = list->visualRect(cards->index(0)).adjusted(0, list->headRect(0).height() + 20, 0, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(below.center().x(), below.top() + 10));
        QVERIFY(cards->isExpanded(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->headRect(0).center());
        QVERIFY(!cards->isExpanded(0));
        QTRY_COMPARE(list->visualRect(cards->index(0)).height(), collapsed);
        // The filters narrow the list in place.
        auto* from = s->findChild<QComboBox*>("fromFilter");
        // "All Sources" plus one entry per branch.
        QCOMPARE(from->count(), 3);
        QCOMPARE(from->itemText(0), QStringLiteral("All Sources"));
        s->setFromFilter(QStringLiteral("BR-DXB"));
        QCOMPARE(from->currentData().toString(), QStringLiteral("BR-DXB"));
        // The search is trimmed and matched without regard to case, so "  van  " finds the notes
        // "Van-04". Combined with the source BR-DXB, that leaves TRF-0001.
        s->findChild<QLineEdit*>("searchField")->setText(QStringLiteral("  van  "));
        QCOMPARE(numbers(s->visibleTransfers()), QStringList{"TRF-0001"});
        // "0002" matches TRF-0002, but its source is BR-AUH, so the source filter still hides it.
        s->findChild<QLineEdit*>("searchField")->setText(QStringLiteral("0002"));
        QVERIFY(s->visibleTransfers().empty());
        QVERIFY(s->findChild<QWidget*>("emptyState")->isVisible());
        // Only the fetch made on opening has reached the server.
        QCOMPARE(server->requestCount(kList), 1); // filtering asks nothing
    }

    // A card with room to spare draws its number, its status chip and its count of lines whole:
    // the chip is as wide as its text laid out in fractions of a pixel, so a text whose width
    // is not a whole number of pixels keeps its last letter.
    void cardTextsDrawnWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("badge");
        QTest::newRow("en completed") << "en" << "Completed" << 1 << "Completed" << "1 SKU";
        // (an empty chip: the status in the current language; an empty badge: not compared, its
        // Arabic runs come in the order they are seen)
        QTest::newRow("ar completed") << "ar" << "Completed" << 1 << QString() << QString();
        // A two-digit count of lines must also fit inside the badge.
        QTest::newRow("ar completed, many lines") << "ar" << "Completed" << 12 << QString() << QString();
        // A status the model does not know is shown as it came; the Arabic row expects that same
        // English text.
        QTest::newRow("en a status as it came") << "en" << "In Transit" << 3 << "In Transit" << "3 SKUs";
        QTest::newRow("ar a status as it came") << "ar" << "In Transit" << 3 << "In Transit" << QString();
    }
    void cardTextsDrawnWhole()
    {
        QFETCH(QString, language);
        QFETCH(QString, status);
        QFETCH(int, lines);
        QFETCH(QString, chip);
        QFETCH(QString, badge);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(language)));
        Json items = Json::array();
        for (int n = 0; n < lines; ++n)
            items.push_back(Json{{"item_code", "SKU-" + std::to_string(n)}, {"item_name", "Rice"}, {"qty", 1}, {"amount", 4.5}});
        TransfersListModel model;
        model.setTransfers(JsonList{Json{{"transfer_no", "TRF-0002"}, {"status", status.toStdString()}, {"from_branch", "BR-AUH"},
                                         {"to_branch", "BR-DXB"}, {"transfer_date", "2026-03-02"}, {"notes", ""},
                                         {"total_items", lines}, {"items", items}}});
        // An empty search and "All" for both branch filters keep the single transfer.
        model.applyFilter(QString(), QStringLiteral("All"), QStringLiteral("All"));
        QCOMPARE(model.rowCount(), 1);
        TransferCardDelegate delegate;
        QStyleOptionViewItem option;
        option.direction = language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight;
        option.rect = QRect(0, 0, 1200, 100);
        // The card is painted at its own height, in a rect far wider than it needs.
        option.rect.setHeight(delegate.sizeHint(option, model.index(0)).height());
        PaintedTexts page;
        {
            QPainter painter(&page);
            delegate.paint(&painter, option, model.index(0));
        }
        // The painter hands a line over in runs of one script and direction; a left-to-right
        // text's runs come in its own order.
        const QString drawn = page.texts.join(QString());
        // The runs joined with separators, used only in failure messages.
        const QString why = page.texts.join(QStringLiteral(" | "));
        // (an ellipsis is drawn as three dots where the font has no glyph for it)
        for (const QString& text : page.texts)
            QVERIFY2(!text.contains(QChar(0x2026)) && !text.contains(QStringLiteral("...")), qPrintable(text + QStringLiteral(" in ") + why));
        QVERIFY2(drawn.contains(QStringLiteral("TRF-0002")), qPrintable(why));
        // An empty expected chip means the status text translated into the current language.
        QVERIFY2(drawn.contains(chip.isEmpty() ? StockTransfersModel::statusText(status) : chip), qPrintable(why));
        if (!badge.isEmpty())
            QVERIFY2(drawn.contains(badge), qPrintable(why));
        // Sets the locale back to English so that later tests start from English texts.
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
    }

    // At a shop's size the list builds nothing per transfer and paints only the cards in sight;
    // an opened card stays open through a search that keeps it.
    void manyTransfersArePaintedOnDemand()
    {
        Json many = Json::array();
        // 3,000 transfers. Odd numbers have source BR-DXB, and every third (n = 0, 3, …, 2997) has
        // notes "Van-04", which makes 1,000 of them.
        for (int n = 0; n < 3000; ++n)
            many.push_back(Json{{"transfer_no", "TRF-" + std::to_string(10000 + n)}, {"status", "Completed"},
                                {"from_branch", n % 2 ? "BR-DXB" : "BR-AUH"}, {"to_branch", n % 2 ? "BR-AUH" : "BR-DXB"},
                                {"transfer_date", "2026-03-01"}, {"notes", n % 3 ? "" : "Van-04"}, {"total_items", 1},
                                {"items", Json::array({Json{{"item_code", "SKU-0001"}, {"item_name", "Rice"}, {"qty", 1}, {"amount", 4.5}}})}});
        server->on("GET", kList, Reply(200, ok(many)));
        StockTransfersScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        TransferListView* list = s->list();
        QCOMPARE(list->transfersModel()->rowCount(), 3000);
        QTRY_VERIFY(list->cards()->paintedCards() > 0);
        QApplication::processEvents();
        // After pending paints have run, only the cards that fit the 800 px view were painted, not
        // one per transfer.
        QVERIFY2(list->cards()->paintedCards() < 100, qPrintable(QString::number(list->cards()->paintedCards())));
        // The widget count stays far below the number of transfers.
        QVERIFY(s->findChildren<QWidget*>().size() < 200);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->headRect(0).center());
        QVERIFY(list->transfersModel()->isExpanded(0));
        s->findChild<QLineEdit*>("searchField")->setText(QStringLiteral("trf-1000"));
        // Only TRF-10000 to TRF-10009 contain "trf-1000" among the numbers 10000 to 12999.
        QCOMPARE(list->transfersModel()->rowCount(), 10); // TRF-10000 to TRF-10009
        // Row 0 is still TRF-10000, the card that was opened, so its open state followed it
        // through the filter.
        QVERIFY(list->transfersModel()->isExpanded(0));
        s->findChild<QLineEdit*>("searchField")->setText(QStringLiteral("van"));
        // Every third transfer has the "Van-04" notes.
        QCOMPARE(list->transfersModel()->rowCount(), 1000);
    }

    // The shell shows the view again over a newer workspace: the same screen offers the new
    // branches in its filters and speaks of the single facility that is left.
    void reShownOverANewWorkspace()
    {
        window = std::make_unique<QWidget>();
        auto* slot = new ViewSlot(window.get());
        slot->resize(1200, 800);
        window->show();
        const Json user{{"dataid", "T-1"}};
        const Workspace first{.branches = std::make_shared<BranchList>(BranchList{branch("BR-DXB", "Dubai Main Store", false),
                                                                                  branch("BR-AUH", "Abu Dhabi Warehouse", true)})};
        auto* s = slot->show<StockTransfersScreen>(user, first, std::function<void()>([] {}));
        QTRY_VERIFY(!s->isLoading());
        auto* from = s->findChild<QComboBox*>("fromFilter");
        QCOMPARE(from->count(), 3);
        QVERIFY(s->findChild<QFrame*>("singleFacilityNotice")->isHidden());
        const Workspace second{.branches = std::make_shared<BranchList>(BranchList{branch("BR-DXB", "Dubai Main Store", false)})};
        QCOMPARE(slot->show<StockTransfersScreen>(user, second, std::function<void()>([] {})), s);
        // "All" plus the single branch that remains.
        QCOMPARE(from->count(), 2);
        QCOMPARE(from->itemData(1).toString(), QStringLiteral("BR-DXB"));
        // The notice names the one remaining branch as head office.
        QVERIFY(s->findChild<QLabel*>("noticeText")->text().contains(QStringLiteral("Head Office (Dubai Main Store).")));
    }

    void fewerThanTwoBranches()
    {
        StockTransfersScreen* s = open({branch("BR-DXB", "Dubai Main Store", false)});
        QTRY_VERIFY(!s->isLoading());
        QVERIFY(s->findChild<QLabel*>("noticeText")->text().contains(QStringLiteral("Head Office (Dubai Main Store).")));
        QTest::mouseClick(s->findChild<QPushButton*>("newTransferButton"), Qt::LeftButton);
        // With a single branch, the button opens no dialog and only shows the message below.
        QVERIFY(!dialog());
        QCOMPARE(TransientMessages::instance().history(),
                 QStringList{"At least 2 branches are required to transfer stock. Please add branches first."});
    }

    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("sameBranch");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0" << false << "Line 2: enter a quantity above 0.";
        QTest::newRow("negative") << "-2" << false << "Line 2: enter a quantity above 0.";
        QTest::newRow("not a number") << "x" << false << "Line 2: enter a quantity above 0.";
        // "1e308" parses as a number but is above the bound of 1000000000000.
        QTest::newRow("beyond the bound") << "1e308" << false << "Line 2: enter a quantity of at most 1000000000000.";
        // A valid quantity, so the only refusal comes from the branches.
        QTest::newRow("same branch") << "3" << true << "Source and Destination branches cannot be the same.";
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, qty);
        QFETCH(bool, sameBranch);
        QFETCH(QString, message);
        // The create route would succeed, so any transfer that was sent would be counted.
        server->on("POST", kCreate, Reply(200, Json{{"success", true}, {"transfer_no", "TRF-0009"}}));
        StockTransfersScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        QTest::mouseClick(s->findChild<QPushButton*>("newTransferButton"), Qt::LeftButton);
        NewTransferDialog* d = dialog();
        QVERIFY(d);
        // The item with a text id and the service are not offered: the first line is the first
        // item with an integer id that holds stock.
        QCOMPARE(d->input().lines.size(), size_t(1));
        // Item 1 is Rice. The text-id item and the service are left out, which leaves two choices
        // in the combo.
        QCOMPARE(d->input().lines[0].itemId, 1);
        QCOMPARE(rows()[0]->findChild<QComboBox*>("lineItem")->count(), 2);
        // A new line starts at quantity 10.0.
        QCOMPARE(rows()[0]->findChild<QLineEdit*>("lineQty")->text(), QStringLiteral("10.0"));
        // Source and destination default to the first and second branch, each labelled with its
        // kind in parentheses.
        QCOMPARE(d->findChild<QComboBox*>("sourceBranch")->currentText(), QStringLiteral("Dubai Main Store (Store)"));
        QCOMPARE(d->findChild<QComboBox*>("destinationBranch")->currentText(), QStringLiteral("Abu Dhabi Warehouse (Warehouse)"));
        QCOMPARE(d->findChild<QLineEdit*>("transferDate")->text(), QStringLiteral("2026-03-04"));
        QTest::mouseClick(d->findChild<QPushButton*>("addLineButton"), Qt::LeftButton);
        QTRY_COMPARE(rows().size(), 2);
        QWidget* second = dialog()->findChildren<QWidget*>("itemRow").last();
        typeQty(second, qty);
        if (sameBranch)
            d->findChild<QComboBox*>("destinationBranch")->setCurrentIndex(0);
        // Clears the history so only the refusal is compared.
        TransientMessages::instance().clearHistory();
        QTest::mouseClick(d->findChild<QPushButton*>("confirmTransferButton"), Qt::LeftButton);
        QCOMPARE(TransientMessages::instance().history(), QStringList{message});
        // Open, with its input, and nothing sent.
        QCOMPARE(dialog(), d);
        QCOMPARE(second->findChild<QLineEdit*>("lineQty")->text(), qty);
        QCOMPARE(d->input().lines.size(), size_t(2));
        QVERIFY(!s->isLoading());
        // Lets any queued send reach the server before counting.
        QCoreApplication::processEvents();
        QCOMPARE(creates(), 0);
    }

    void dialogGrowsWithItsLines()
    {
        StockTransfersScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        s->_showNewTransferDialog();
        ModalSheet* sheet = ModalSheet::containing(dialog());
        QVERIFY(sheet);
        const int before = sheet->panel()->height();
        dialog()->addLine();
        dialog()->addLine();
        QVERIFY2(sheet->panel()->height() > before, qPrintable(QString::number(sheet->panel()->height())));
        const int grown = sheet->panel()->height();
        // Three lines less one leaves two.
        dialog()->removeLine(0);
        QVERIFY(sheet->panel()->height() < grown);
        QCOMPARE(dialog()->input().lines.size(), size_t(2));
    }

    void emptyItemCache()
    {
        // No items at all, so the dialog opens with no line and cannot add one.
        StockTransfersScreen* s = open({branch("A", "One", false), branch("B", "Two", true)}, {});
        QTRY_VERIFY(!s->isLoading());
        s->_showNewTransferDialog();
        QVERIFY(dialog());
        QVERIFY(rows().isEmpty());
        QVERIFY(dialog()->findChild<QLabel*>("noLinesText")->isVisibleTo(dialog()));
        QTest::mouseClick(dialog()->findChild<QPushButton*>("addLineButton"), Qt::LeftButton);
        QVERIFY(dialog()->input().lines.empty());
        QTest::mouseClick(dialog()->findChild<QPushButton*>("confirmTransferButton"), Qt::LeftButton);
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Please add at least one item line to transfer."});
        QVERIFY(dialog());
        QCOMPARE(creates(), 0);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("refreshes");
        // A reply without a transfer number reads "Success" in the message.
        QTest::newRow("numbered") << R"({"success":true,"transfer_no":"TRF-0042"})" << "Stock Transfer \"TRF-0042\" completed!" << 1;
        QTest::newRow("no number") << R"({"success":true})" << "Stock Transfer \"Success\" completed!" << 1;
        QTest::newRow("refused") << R"({"success":false,"error":"The branch BR-AUH is not an active branch of this workspace."})"
                                 << "The branch BR-AUH is not an active branch of this workspace." << 0;
        // success is the string "true", not a boolean, and the test expects it to count as a
        // refusal with the default text.
        QTest::newRow("refused without text") << R"({"success":"true"})" << "Transfer execution failed." << 0;
    }
    void answers()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        QFETCH(int, refreshes);
        server->on("POST", kCreate, Reply(200, Json::parse(reply.toStdString())));
        StockTransfersScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        s->_showNewTransferDialog();
        dialog()->addLine();
        QWidget* second = rows().last();
        auto* item = second->findChild<QComboBox*>("lineItem");
        // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's pick
        // would send it.
        item->setCurrentIndex(1);
        emit item->activated(1); // Olive Oil, no unit, at 12
        typeQty(second, QStringLiteral("1"));
        // 10 × 4.5 for Rice plus 1 × 12 for Olive Oil gives 57.00.
        QCOMPARE(dialog()->findChild<QLabel*>("totalLabel")->text(), QStringLiteral("TOTAL TRANSFER VALUATION (2 SKUs):"));
        QCOMPARE(dialog()->totalText(), QStringLiteral("AED 57.00"));
        // Olive Oil has no unit, so the line shows "Pcs".
        QCOMPARE(second->findChild<QLabel*>("lineUnit")->text(), QStringLiteral("Pcs"));
        dialog()->findChild<QLineEdit*>("transferNotes")->setText(QString());
        // The surrounding spaces are trimmed in the posted notes.
        QTest::keyClicks(dialog()->findChild<QLineEdit*>("transferNotes"), QStringLiteral(" Van-04 "));
        QTest::mouseClick(dialog()->findChild<QPushButton*>("confirmTransferButton"), Qt::LeftButton);
        QTRY_VERIFY(!dialog()); // closed first
        QTRY_COMPARE(creates(), 1);
        RecordedRequest posted;
        // Keeps the last POST recorded.
        for (const RecordedRequest& r : server->requests())
            if (r.method == "POST")
                posted = r;
        // Quantities are posted as decimals (10.0, 1.0), and each rate is the item's
        // purchase_price.
        QCOMPARE(QString::fromUtf8(posted.body),
                 QStringLiteral(R"({"dataid":"T-1","from_branch":"BR-DXB","to_branch":"BR-AUH","transfer_date":"2026-03-04",)"
                                R"("notes":"Van-04","items":[{"item_id":1,"qty":10.0,"rate":4.5},{"item_id":3,"qty":1.0,"rate":12.0}]})"));
        QTRY_VERIFY(TransientMessages::instance().history().contains(message));
        QTRY_VERIFY(!s->isLoading());
        if (refreshes) {
            QTRY_COMPARE(refreshed, 1);
            // On success the list is fetched a second time before the refresh callback runs.
            QCOMPARE(server->requestCount(kList), 2); // fetched again before the shell reloads
            QCOMPARE(TransientMessages::instance().current().background, MessageColors::success());
        } else {
            QCOMPARE(TransientMessages::instance().current().background, MessageColors::danger());
            QCoreApplication::processEvents();
            QCOMPARE(refreshed, 0);
            QCOMPARE(server->requestCount(kList), 1);
            // On a refusal the list and the callback are left untouched.
            QCOMPARE(numbers(s->transfers()), (QStringList{"TRF-0002", "TRF-0001"}));
        }
    }

    void answerAfterTheViewClosedIsDropped()
    {
        // The transfer's answer arrives after 300 ms; the later request below takes 900 ms.
        server->on("POST", kCreate, Reply(200, Json{{"success", true}, {"transfer_no", "TRF-0005"}}).withDelay(300));
        server->on("GET", kBase + "/api/later", Reply(200, Json{{"success", true}}).withDelay(900));
        StockTransfersScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        s->_showNewTransferDialog();
        // Confirms the default input, one Rice line at 10.0, which passes every check.
        dialog()->confirm();
        QTRY_COMPARE(creates(), 1);
        // Destroys the screen while the create request is still outstanding.
        window.reset(); // the view closes while the request runs
        // A request answered after the transfer's answer: once it is in, the other is too.
        QObject owner;
        bool later = false;
        whenReady(ApiClient::get(QStringLiteral("/api/later")), &owner, [&later](Json) { later = true; });
        QTRY_VERIFY(later);
        // The dropped answer showed no message, called no refresh and fetched no list.
        QCOMPARE(refreshed, 0);
        QVERIFY(TransientMessages::instance().history().isEmpty());
        QCOMPARE(server->requestCount(kList), 1);
    }

    void lateListReplyDoesNotReplaceANewerOne()
    {
        const Json old = ok(Json::array({Json{{"transfer_no", "OLD"}}}));
        const Json fresh = ok(Json::array({Json{{"transfer_no", "NEW"}}}));
        // Replies in order: empty for the fetch on opening, the old list after 1.5 s, then the
        // fresh list at once.
        server->onSequence("GET", kList, {Reply(200, ok(Json::array())), Reply(200, old).withDelay(1500), Reply(200, fresh)});
        StockTransfersScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        int done = 0;
        s->_fetchTransfers([&done] { ++done; });
        // Waits until the second request is out before sending the third, so each request gets the
        // reply meant for it.
        QTRY_COMPARE(server->requestCount(kList), 2);
        s->_fetchTransfers([&done] { ++done; });
        // Both callbacks ran, so the delayed old reply did arrive, after the fresh one, and was
        // not applied over it.
        QTRY_COMPARE(done, 2);
        QCOMPARE(numbers(s->transfers()), QStringList{"NEW"});
        QVERIFY(!s->isLoading());
    }

    void noTenantKeyNoRequest()
    {
        window = std::make_unique<QWidget>();
        const Workspace workspace{.items = makeSharedRecords<Item>(), .branches = std::make_shared<BranchList>(),
                                  .baseCurrency = QStringLiteral("AED")};
        // Without a dataid the screen must not load and must send no request. With an empty branch
        // list, the notice names no branch.
        auto* s = new StockTransfersScreen(Json::object(), workspace, [] {}, window.get());
        QVERIFY(!s->isLoading());
        QVERIFY(s->findChild<QLabel*>("noticeText")->text().contains(QStringLiteral("(Head Office).")));
        // Gives any queued request the chance to go out before counting.
        QCoreApplication::processEvents();
        QCOMPARE(server->requestCount(), 0);
    }
};

KESTROVA_TEST_MAIN(TestStockTransfersScreen)
#include "tst_stock_transfers_screen.moc"

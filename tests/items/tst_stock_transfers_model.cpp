// The stock transfers' rules without widgets: the checks a new transfer must pass before it is
// sent (quantities above 0 and bounded), the request body, the running total, the items a line may
// take (services have no stock to move), the card's texts with
// their fallbacks, the filters and the single-facility notice.
#include "stock/stock_transfers_model.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "locale/app_locale.h"

#include <QSignalSpy>
#include <QTest>

using namespace StockTransfersModel;

namespace {
// Both items are built from JSON with the keys the code reads: kItem1 has "item_code", "name", a
// unit and a purchase price of 4.5, while kItem3 has only the fallback keys "code" and
// "item_name", no unit and a price of 12, so label and unit fallbacks can be tested.
const Item kItem1 = Item::fromJson(Json::parse(R"({"id":1,"item_code":"SKU-0001","name":"Basmati Rice 5kg","unit":"Bag","purchase_price":4.5})"));
const Item kItem3 = Item::fromJson(Json::parse(R"({"id":3,"code":"C-3","item_name":"Olive Oil","purchase_price":12})"));

// Starts from lineFor with quantity 1.0 and then replaces qtyText with the raw string, so checks
// see exactly what a user typed, including "nan", blanks or padding.
DraftLine line(const Item& item, const QString& qtyText)
{
    DraftLine l = lineFor(item, 1.0);
    l.qtyText = qtyText;
    return l;
}
} // namespace

// Checks the transfer rules through the model's free functions only, so no dialog, screen or
// server is needed.
class TestStockTransfersModel : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;

private slots:
    void initTestCase() { m_prefs = std::make_unique<TempPrefs>(); }
    // QtTest calls init before each test function, so every function other than the Arabic one
    // compares against English sentences. The QVERIFY fails the function if the locale could not
    // be stored.
    void init()
    {
        // The Arabic rows read their sentences in Arabic; every other test in English.
        const bool arabic = QByteArray(QTest::currentTestFunction()) == "arabicSentencesIsolateTheirData";
        QVERIFY(TempPrefs::written(AppLocale::setLocale(arabic ? QStringLiteral("ar") : QStringLiteral("en"))));
    }
    // Each row gives the two branch codes, the quantity texts of the lines and the expected
    // refusal. The rows pin the order of the checks: same branches, then no lines, then each line
    // in turn.
    void refusal_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("expected"); // empty: accepted
        const QString line2 = QStringLiteral("Line 2: enter a quantity above 0.");
        QTest::newRow("zero") << "BR-DXB" << "BR-AUH" << QStringList{"10.0", "0"} << line2;
        QTest::newRow("negative") << "BR-DXB" << "BR-AUH" << QStringList{"10.0", "-2"} << line2;
        QTest::newRow("not a number") << "BR-DXB" << "BR-AUH" << QStringList{"10.0", "x"} << line2;
        QTest::newRow("empty") << "BR-DXB" << "BR-AUH" << QStringList{"10.0", "  "} << line2;
        // "nan" parses but is not above 0, so it is refused like zero.
        QTest::newRow("nan") << "BR-DXB" << "BR-AUH" << QStringList{"10.0", "nan"} << line2;
        QTest::newRow("first line") << "BR-DXB" << "BR-AUH" << QStringList{"-0.5", "1"}
                                    << QStringLiteral("Line 1: enter a quantity above 0.");
        // The quantity "x" is invalid too, yet the branch message wins, so the branch check comes
        // before any line check.
        QTest::newRow("same branch before lines") << "BR-DXB" << "BR-DXB" << QStringList{"x"}
                                                  << QStringLiteral("Source and Destination branches cannot be the same.");
        QTest::newRow("no line") << "BR-DXB" << "BR-AUH" << QStringList{}
                                 << QStringLiteral("Please add at least one item line to transfer.");
        // " 2.5 " passes, so surrounding blanks are ignored; 0.001 passes because only quantities
        // at or below 0 are refused.
        QTest::newRow("fractions pass") << "BR-DXB" << "BR-AUH" << QStringList{" 2.5 ", "0.001"} << QString();
        // 1e308 is a finite number, so it is refused only by the upper bound.
        QTest::newRow("1e308") << "BR-DXB" << "BR-AUH" << QStringList{"1", "1e308"}
                               << QStringLiteral("Line 2: enter a quantity of at most 1000000000000.");
        // The bound is inclusive: 1000000000000 passes, while half a unit more is refused.
        QTest::newRow("just above the bound") << "BR-DXB" << "BR-AUH" << QStringList{"1000000000000.5"}
                                              << QStringLiteral("Line 1: enter a quantity of at most 1000000000000.");
        QTest::newRow("the bound passes") << "BR-DXB" << "BR-AUH" << QStringList{"1000000000000"} << QString();
    }
    void refusal()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, quantities);
        QFETCH(QString, expected);
        std::vector<DraftLine> lines;
        for (const QString& q : quantities)
            lines.push_back(line(kItem1, q));
        // refusal returns an empty optional when the transfer is accepted; value_or maps that to
        // an empty string to match the empty expected column.
        QCOMPARE(StockTransfersModel::refusal(from, to, lines).value_or(QString()), expected);
    }

    // Each line's amount is qty x rate in cents, as the dialog shows it, and the total adds those
    // cents, so the lines on screen add up to it.
    void lineAmountsInCents_data()
    {
        QTest::addColumn<QString>("lines"); // qty text,rate;...
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<long long>("total");
        // 10 x 4.5 = 45.00, giving 4500 cents, and 1 x 12 gives 1200 cents, so the total is 5700.
        QTest::newRow("whole") << "10,4.5;1,12" << "4500 1200" << 5700LL;
        // Each half cent rounds up to 1 cent, and the total is 3 because it adds the rounded line
        // cents rather than rounding 0.015.
        QTest::newRow("halves of a cent") << "1,0.005;1,0.005;1,0.005" << "1 1 1" << 3LL;
        // 3 x 0.333 = 0.999, which rounds to 100 cents; 0.5 x 0.125 = 0.0625, which rounds to 6;
        // 100 + 6 = 106.
        QTest::newRow("thirds") << "3,0.333;0.5,0.125" << "100 6" << 106LL;
        // 2.675 is held in binary slightly below 2.675, so the line comes to 267 cents, not 268.
        QTest::newRow("stored below a half") << "1,2.675" << "267" << 267LL;
        // Text that is not a number, or an empty quantity, gives a 0 amount instead of a refusal.
        QTest::newRow("no quantity") << "abc,9.99;,1" << "0 0" << 0LL;
        // 1e9 x 90071.5 = 90071500000000.00, or 9007150000000000 cents; adding the 1-cent line
        // must keep that last cent in the integer total.
        QTest::newRow("large") << "1000000000,90071.5;1,0.01" << "9007150000000000 1" << 9007150000000001LL;
    }
    void lineAmountsInCents()
    {
        QFETCH(QString, lines);
        QFETCH(QString, amounts);
        QFETCH(long long, total);
        std::vector<DraftLine> draft;
        QStringList shown;
        // When a part has no comma, section returns an empty rate, which reads as 0. Only qtyText
        // and rate are set, because the amount depends only on these.
        for (const QString& part : lines.split(';')) {
            DraftLine l;
            l.qtyText = part.section(',', 0, 0);
            l.rate = part.section(',', 1, 1).toDouble();
            shown << QString::number(l.amount().cents());
            draft.push_back(l);
        }
        QCOMPARE(shown.join(' '), amounts);
        QCOMPARE(StockTransfersModel::total(draft).cents(), total);
    }

    void requestBodyAndTotal()
    {
        std::vector<DraftLine> lines{lineFor(kItem1, 10.0), lineFor(kItem3, 1.0)};
        // lineFor writes the starting quantity with one decimal place.
        QCOMPARE(lines[0].qtyText, QStringLiteral("10.0"));
        QCOMPARE(lines[1].qtyText, QStringLiteral("1.0"));
        QCOMPARE(lines[1].unit, QStringLiteral("Pcs")); // no unit on the item
        // The rates come from purchase_price: 10 x 4.5 + 1 x 12 = 57.00, or 5700 cents.
        QCOMPARE(total(lines).cents(), 5700LL);
        QCOMPARE(total(lines).text(QStringLiteral("AED"), Money::Format::Grouped), QStringLiteral("AED 57.00"));
        QCOMPARE(totalLabel(lines), QStringLiteral("TOTAL TRANSFER VALUATION (2 SKUs):"));
        // The date and the notes are padded with blanks here, and the body must carry them
        // trimmed.
        const Json body = createRequest(QStringLiteral("T-9"), QStringLiteral("BR-DXB"), QStringLiteral("BR-AUH"),
                                        QStringLiteral(" 2026-03-01 "), QStringLiteral("  Van-04  "), lines);
        // The dump is compared as a whole string, so key order and number forms matter: the
        // quantity text "10.0" is sent as the number 10.0, and the price 12 as 12.0.
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(body)),
                 QStringLiteral(R"({"dataid":"T-9","from_branch":"BR-DXB","to_branch":"BR-AUH","transfer_date":"2026-03-01",)"
                                R"("notes":"Van-04","items":[{"item_id":1,"qty":10.0,"rate":4.5},{"item_id":3,"qty":1.0,"rate":12.0}]})"));
        // A typed quantity changes the line's amount; another item keeps the typed quantity.
        lines[1].qtyText = QStringLiteral("2.5");
        // chooseItem takes the new item's id and unit and its rate of 4.5 but leaves the typed
        // quantity, so 2.5 x 4.5 = 11.25, or 1125 cents.
        chooseItem(lines[1], kItem1);
        QCOMPARE(lines[1].itemId, 1);
        QCOMPARE(lines[1].unit, QStringLiteral("Bag"));
        QCOMPARE(lines[1].amount().cents(), 1125LL);
        lines[1].qtyText = QStringLiteral("abc");
        QCOMPARE(lines[1].amount().cents(), 0LL);
        // The "abc" line counts 0, so the total keeps only the first line's 4500.
        QCOMPARE(total(lines).cents(), 4500LL);
    }

    // An item is offered only if its id is a JSON integer and its item_type is not "Service"; a
    // null or absent type still counts as stock.
    void offeredItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("offered");
        QTest::newRow("integer") << R"({"id":7})" << true;
        QTest::newRow("text id") << R"({"id":"7"})" << false;
        QTest::newRow("fraction") << R"({"id":7.5})" << false;
        QTest::newRow("null") << R"({"id":null})" << false;
        QTest::newRow("absent") << R"({"name":"x"})" << false;
        QTest::newRow("not an object") << R"([1])" << false;
        QTest::newRow("a service") << R"({"id":6,"item_type":"Service"})" << false;
        QTest::newRow("a product") << R"({"id":7,"item_type":"Product"})" << true;
        QTest::newRow("no type") << R"({"id":7,"item_type":null})" << true;
    }
    void offeredItems()
    {
        QFETCH(QString, item);
        QFETCH(bool, offered);
        // The item under test sits between two known items, so the check shows both that it is
        // dropped or kept and that the order is kept.
        const RecordList<Item> list{kItem1, Item::fromJson(Json::parse(item.toStdString())), kItem3};
        const RecordList<Item> out = StockTransfersModel::offeredItems(list);
        QCOMPARE(out.size(), offered ? size_t(3) : size_t(2));
        QCOMPARE(out.front().id, kItem1.id); // cache order kept
        QCOMPARE(out.back().id, kItem3.id);
    }

    // itemLabel prefers "item_code" to "code" and "name" to "item_name", and falls back to "SKU"
    // and "Product".
    void labels_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("label");
        QTest::newRow("code and name") << R"({"item_code":"A-1","code":"X","name":"Tea","item_name":"Y"})" << "A-1 - Tea";
        QTest::newRow("fallback keys") << R"({"code":"C-3","item_name":"Olive Oil"})" << "C-3 - Olive Oil";
        QTest::newRow("neither") << R"({"id":4})" << "SKU - Product";
    }
    void labels()
    {
        QFETCH(QString, item);
        QFETCH(QString, label);
        QCOMPARE(itemLabel(Item::fromJson(Json::parse(item.toStdString()))), label);
    }

    // The badge truncates a numeric total_items (7.9 gives 7), otherwise counts the "items" array,
    // and uses the singular only for 1. The quantity drops a ".0" and leaves a trailing space when
    // there is no unit.
    void cardTexts_data()
    {
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("firstQuantity");
        QTest::newRow("count truncated") << R"({"total_items":7.9,"items":[{"qty":3,"unit":"Pcs"}]})" << "7 SKUs" << "3 Pcs";
        QTest::newRow("count of lines") << R"({"items":[{"qty":2.5},{},{}]})" << "3 SKUs" << "2.5 ";
        QTest::newRow("one is singular") << R"({"total_items":1,"items":[{"qty":10.0,"unit":"Box"}]})" << "1 SKU" << "10 Box";
        // A text total_items is ignored in favour of the one line, while the text qty "4" is still
        // shown.
        QTest::newRow("text count ignored") << R"({"total_items":"5","items":[{"qty":"4"}]})" << "1 SKU" << "4 ";
        // When "items" is not an array, there are no lines to show.
        QTest::newRow("no lines") << R"({"items":"none"})" << "0 SKUs" << "";
        QTest::newRow("count beyond the plural rules") << R"({"total_items":5e12,"items":[]})" << "5000000000000 SKUs" << "";
        QTest::newRow("negative count") << R"({"total_items":-3,"items":[]})" << "-3 SKUs" << "";
    }
    void cardTexts()
    {
        QFETCH(QString, transfer);
        QFETCH(QString, badge);
        QFETCH(QString, firstQuantity);
        const Json t = Json::parse(transfer.toStdString());
        QCOMPARE(skuBadge(t), badge);
        // None of these transfers has a number or a status, so each shows the fallback number and
        // "Completed".
        QCOMPARE(transferNo(t), QStringLiteral("TRF-000"));
        QCOMPARE(status(t), QStringLiteral("Completed"));
        const JsonList l = lines(t);
        QCOMPARE(l.empty() ? QString() : listedLine(l.front()).quantity, firstQuantity);
        if (!l.empty()) {
            // A line object with no keys falls back to the same code and name as itemLabel.
            QCOMPARE(listedLine(Json::object()).code, QStringLiteral("SKU"));
            QCOMPARE(listedLine(Json::object()).name, QStringLiteral("Product"));
        }
    }

    // Search matches the number, the branch codes and the notes without regard to case. The from
    // and to filters need an exact, case-sensitive code, and "All" turns a filter off.
    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << "" << "All" << "All" << QStringList{"TRF-0003", "TRF-0002", "TRF-0001"};
        QTest::newRow("from and search in notes") << "VAN" << "BR-DXB" << "All" << QStringList{"TRF-0001"};
        QTest::newRow("search in branch codes") << "auh" << "All" << "All" << QStringList{"TRF-0003", "TRF-0002"};
        QTest::newRow("to filter") << "" << "All" << "WH-1" << QStringList{"TRF-0001"};
        QTest::newRow("number") << "trf-0002" << "All" << "All" << QStringList{"TRF-0002"};
        QTest::newRow("none passes") << "zzz" << "All" << "All" << QStringList{};
        QTest::newRow("filter is exact") << "" << "br-dxb" << "All" << QStringList{};
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, shown);
        // The input is newest first, and the expected lists keep that order. TRF-0003 has null
        // notes, which must not stop the search over its other fields.
        const JsonList transfers{
            Json::parse(R"({"transfer_no":"TRF-0003","from_branch":"BR-AUH","to_branch":"BR-DXB","notes":null})"),
            Json::parse(R"({"transfer_no":"TRF-0002","from_branch":"BR-DXB","to_branch":"BR-AUH","notes":"Restock"})"),
            Json::parse(R"({"transfer_no":"TRF-0001","from_branch":"BR-DXB","to_branch":"WH-1","notes":"Van-04"})"),
        };
        QStringList out;
        for (const Json& t : visible(transfers, search, from, to))
            out << transferNo(t);
        QCOMPARE(out, shown);
    }

    // In Arabic the card's and the dialog's sentences are translated and keep their numbers and
    // names apart in their own direction.
    void arabicSentencesIsolateTheirData_data()
    {
        // QtTest runs this data function before init, so it sets Arabic itself. Otherwise the
        // sentences built in these rows would use the previous locale.
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar")))); // the rows' sentences in Arabic
        Branch dxb;
        dxb.branchCode = QStringLiteral("BR-DXB");
        dxb.name = QStringLiteral("Dubai Main Store");
        Branch wh = dxb;
        wh.name = QStringLiteral("Jebel Ali Hub");
        wh.isWarehouse = true;
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("isolated");
        QTest::newRow("line of a refused quantity")
            << StockTransfersModel::refusal(QStringLiteral("A"), QStringLiteral("B"), {line(kItem1, "2"), line(kItem1, "0")})
                   .value_or(QString())
            << AppLocale::leftToRight(QStringLiteral("2"), QStringLiteral("ar"));
        // 2e12 is above the bound, so qtyProblem's message carries the bound as left-to-right
        // text.
        QTest::newRow("largest quantity") << line(kItem1, "2e12").qtyProblem().value_or(QString())
                                          << AppLocale::leftToRight(QStringLiteral("1000000000000"), QStringLiteral("ar"));
        QTest::newRow("store") << branchLabel(dxb) << AppLocale::isolated(dxb.name, QStringLiteral("ar"));
        QTest::newRow("warehouse") << branchLabel(wh) << AppLocale::isolated(wh.name, QStringLiteral("ar"));
        QTest::newRow("single facility") << singleFacilityNotice({dxb}).value_or(QString())
                                         << AppLocale::isolated(dxb.name, QStringLiteral("ar"));
    }
    void arabicSentencesIsolateTheirData()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, isolated);
        // Looks for at least one character in the Arabic Unicode block (U+0600 to U+06FF) to show
        // that the sentence really was translated.
        const bool arabic = std::any_of(sentence.begin(), sentence.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
        QVERIFY2(arabic, qPrintable(sentence));
        QVERIFY2(sentence.contains(isolated), qPrintable(sentence));
    }

    void branchesNotice()
    {
        Branch dxb;
        dxb.branchCode = QStringLiteral("BR-DXB");
        dxb.name = QStringLiteral("Dubai Main Store");
        Branch wh = dxb;
        wh.branchCode = QStringLiteral("WH-1");
        wh.name = QStringLiteral("Jebel Ali Hub");
        wh.isWarehouse = true;
        // With no branches, the notice names "Head Office"; with one branch, it names that branch;
        // with two branches, there is no notice at all.
        QVERIFY(singleFacilityNotice({})->contains(QStringLiteral("(Head Office). Inter-branch")));
        QVERIFY(singleFacilityNotice({dxb})->contains(QStringLiteral("(Dubai Main Store). Inter-branch")));
        QVERIFY(!singleFacilityNotice({dxb, wh}));
        // notEnoughBranches refuses fewer than 2 branches and gives nothing once there are 2.
        QCOMPARE(notEnoughBranches({dxb}).value_or(QString()),
                 QStringLiteral("At least 2 branches are required to transfer stock. Please add branches first."));
        QVERIFY(!notEnoughBranches({dxb, wh}));
        // branchLabel adds "(Warehouse)" or "(Store)" according to isWarehouse.
        QCOMPARE(branchLabel(dxb), QStringLiteral("Dubai Main Store (Store)"));
        QCOMPARE(branchLabel(wh), QStringLiteral("Jebel Ali Hub (Warehouse)"));
    }
};

KESTROVA_TEST_MAIN(TestStockTransfersModel)
#include "tst_stock_transfers_model.moc"

// The counter's cart: line construction from cached items, add / merge / step with the selection
// rules, totals in their order of operations, and the display helpers.
#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "pos/unresolved_sale.h"
#include "test_main.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

// Registers Json with Qt's meta-type system so it can be a QTest data column and be read back by
// QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(Json)

namespace {
// Builds an Item the way a cached row arrives, through Item::fromJson, so these tests go through
// the same key parsing that lineFromItem checks; the tax defaults to 5 and the id may be a number
// or a text.
Item item(Json id, double rate, double tax = 5.0)
{
    Json j = Json::object();
    j["id"] = id;
    // textForm turns either kind of id into text, so the number 7 and the text "7" get the same
    // name; only the id tells their lines apart.
    j["name"] = "Item " + JsonUtil::textForm(id).toStdString();
    j["sales_rate"] = rate;
    j["tax_percent"] = tax;
    return Item::fromJson(j);
}
} // namespace

class TstPosCart : public QObject {
    Q_OBJECT
private slots:
    // The rows fix which key wins for each field: item_code, then code, then "SKU-<id>"; name,
    // then "Item #<id>"; unit, then "Pcs"; sales_rate, then selling_price, then rate, else 0;
    // tax_percent, then vat, else 5. A null value falls through to the next key, but a present 0
    // does not.
    void lineFromItem_data()
    {
        QTest::addColumn<Json>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("tax");
        // Every key is present, so the first of each chain wins: code A1 over B2, rate 3.5 over 9
        // and 8, and tax 0 over vat 15, which shows a zero tax is kept.
        QTest::newRow("all keys") << Json::parse(R"({"id":7,"item_code":"A1","code":"B2","name":"Milk","unit":"Btl","sales_rate":3.5,"selling_price":9,"rate":8,"tax_percent":0,"vat":15})")
                                  << "A1" << "Milk" << "Btl" << 3.5 << 0.0;
        QTest::newRow("fallbacks") << Json::parse(R"({"id":7})") << "SKU-7" << "Item #7" << "Pcs" << 0.0 << 5.0;
        // Each null skips to the next key: code C, the name fallback built from the text id x9,
        // selling_price 4 and vat 10; the unit is absent and falls back to Pcs.
        QTest::newRow("nulls fall through")
            << Json::parse(R"({"id":"x9","item_code":null,"code":"C","name":null,"sales_rate":null,"selling_price":4,"tax_percent":null,"vat":10})")
            << "C" << "Item #x9" << "Pcs" << 4.0 << 10.0;
        QTest::newRow("rate key last") << Json::parse(R"({"id":1,"rate":2.25})") << "SKU-1" << "Item #1" << "Pcs" << 2.25 << 5.0;
        // sales_rate 0 is present, so selling_price 9 is never read and the line costs 0.
        QTest::newRow("present zero price kept") << Json::parse(R"({"id":1,"sales_rate":0,"selling_price":9})")
                                                 << "SKU-1" << "Item #1" << "Pcs" << 0.0 << 5.0;
        QTest::newRow("numeric code") << Json::parse(R"({"id":1,"code":1001,"name":"N"})") << "1001" << "N" << "Pcs" << 0.0 << 5.0;
        // item_name and tax_rate are not among the keys read, so name and tax fall back while
        // selling_price 2 still sets the rate.
        QTest::newRow("editor-only keys ignored") << Json::parse(R"({"id":3,"item_name":"Ed","tax_rate":0,"selling_price":2})")
                                                  << "SKU-3" << "Item #3" << "Pcs" << 2.0 << 5.0;
        // A price sent as text is read as its number, 12.5.
        QTest::newRow("price sent as text") << Json::parse(R"({"id":4,"sales_rate":"12.5"})") << "SKU-4" << "Item #4" << "Pcs" << 12.5 << 5.0;
    }
    void lineFromItem()
    {
        QFETCH(Json, item);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(double, rate);
        QFETCH(double, tax);
        // Every row uses qty 2, so the amount check below is 2 x rate, for example 7.0 in the "all
        // keys" row.
        const CartLine l = CartLine::forItem(Item::fromJson(item), 2.0);
        QCOMPARE(l.code, code);
        QCOMPARE(l.name, name);
        QCOMPARE(l.unit, unit);
        QCOMPARE(l.rate, rate);
        QCOMPARE(l.taxPercent, tax);
        QCOMPARE(l.qty, 2.0);
        QCOMPARE(l.amount, Money::fromAmount(2.0 * rate));
        // Compared as Json, so the id keeps its kind: the text "x9" stays text and 7 stays a
        // number.
        QVERIFY(l.itemId == item["id"]);
        // Keys in the documented order.
        QStringList keys;
        const Json body = l.toJson();
        // Collects the keys in the order the body yields them; adding, dropping or reordering a
        // key in toJson breaks the comparison below.
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys.join(','), QStringLiteral("item_id,code,name,unit,factor,rate,qty,tax_percent,disc_percent,amount,imei_serials"));
    }

    // A line in a pack unit: the unit's name, factor and price; the base price x factor when the
    // unit has none; a factor that is no number above 0 counts 1.
    void lineFromUnit_data()
    {
        QTest::addColumn<Json>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("rate");
        // The unit's own 114 wins over the base price x factor, which would be 10 x 12 = 120.
        QTest::newRow("own price") << Json::parse(R"({"unit_name":"Carton","conversion_factor":12,"selling_price":114})") << "Carton" << 12.0 << 114.0;
        QTest::newRow("no price") << Json::parse(R"({"unit_name":"Carton","conversion_factor":12})") << "Carton" << 12.0 << 120.0;
        // Unlike an item's price, a unit's 0 counts as no price, so the rate falls back to 10 x 6
        // = 60.
        QTest::newRow("zero price") << Json::parse(R"({"unit_name":"Carton","conversion_factor":6,"selling_price":0})") << "Carton" << 6.0 << 60.0;
        // The factor "2.5" is read as a number: 10 x 2.5 = 25.
        QTest::newRow("factor as text") << Json::parse(R"({"unit_name":"Box","conversion_factor":"2.5"})") << "Box" << 2.5 << 25.0;
        QTest::newRow("zero factor") << Json::parse(R"({"unit_name":"Box","conversion_factor":0})") << "Box" << 1.0 << 10.0;
        // The factor counts 1, yet the unit's own price 7 still wins over 10 x 1.
        QTest::newRow("negative factor") << Json::parse(R"({"unit_name":"Box","conversion_factor":-4,"selling_price":7})") << "Box" << 1.0 << 7.0;
        // A unit without a name reads "Pack".
        QTest::newRow("no name") << Json::parse(R"({"conversion_factor":3})") << "Pack" << 3.0 << 30.0;
    }
    void lineFromUnit()
    {
        QFETCH(Json, unit);
        // The base item at 10 in unit Btl; every row's fallback price multiplies this 10.
        const Json row = Json::parse(R"({"id":7,"item_code":"SKU-0007","name":"Water 500ml","unit":"Btl","sales_rate":10,"tax_percent":5})");
        const Item item = Item::fromJson(row);
        const ItemUnit pack = ItemUnit::fromJson(unit);
        // forUnit takes the unit's name, factor and price but keeps the item's code, name and id,
        // as the checks below confirm.
        const CartLine l = CartLine::forUnit(item, pack, 2.0);
        QTEST(l.unit, "name");
        QTEST(l.factor, "factor");
        QTEST(l.rate, "rate");
        QCOMPARE(l.amount, Money::fromAmount(2.0 * l.rate));
        QCOMPARE(l.code, QStringLiteral("SKU-0007"));
        QCOMPARE(l.name, QStringLiteral("Water 500ml"));
        QVERIFY(l.itemId == row["id"]);
        // The base line and the pack line of one item stay apart; each merges with its own kind.
        PosCart cart;
        // The pack line comes first and the second pack add merges into it at index 0, while the
        // base add between them makes its own line: lines merge by item and unit, not by item id
        // alone.
        cart.addItemInUnit(item, pack, 1.0);
        cart.addItem(item, 1.0);
        cart.addItemInUnit(item, pack, 2.0);
        QCOMPARE(cart.count(), 2);
        QCOMPARE(cart.lines()[0].qty, 3.0);
        QCOMPARE(cart.lines()[1].unit, QStringLiteral("Btl"));
        QCOMPARE(cart.lines()[1].factor, 1.0);
    }

    // Operation scripts: "a<id>[:q]" add (ids prefixed s are texts), "u<i>:<d>" step, "r<i>" remove,
    // "s<i>" select. Result: the lines as id:qty, and the selection.
    // A line's amount is qty x rate less its discount, in cents as the cart shows it; the line
    // is kept (a parked or unresolved sale) with the number those cents make and read back so.
    void lineAmountInCents_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("disc");
        QTest::addColumn<long long>("cents");
        QTest::addColumn<QString>("kept"); // the "amount" of the kept line
        QTest::newRow("whole") << 2.0 << 50.0 << 0.0 << 10000LL << "100.0";
        // 3 x 0.333 = 0.999, which rounds to 100 cents; kept, it reads 1.0.
        QTest::newRow("thirds") << 3.0 << 0.333 << 0.0 << 100LL << "1.0";
        // 0.125 is exact in binary, so this is a true tie, and it rounds up to 13 cents.
        QTest::newRow("half a cent") << 1.0 << 0.125 << 0.0 << 13LL << "0.13";
        // 2.675 is stored as a double a little below 2.675, so it rounds down to 267 cents:
        // rounding works on the stored value, not on the decimal text.
        QTest::newRow("stored below a half") << 1.0 << 2.675 << 0.0 << 267LL << "2.67";
        // 3 x 0.335 = 1.005, less 10% is 0.9045, which rounds to 90 cents and is kept as 0.9.
        QTest::newRow("discounted") << 3.0 << 0.335 << 10.0 << 90LL << "0.9";
        QTest::newRow("return") << -1.0 << 19.99 << 0.0 << -1999LL << "-19.99";
        // 1e12 x 1e300 overflows to infinity, which the line keeps as 0 cents and writes as 0.0.
        QTest::newRow("no number") << 1e12 << 1e300 << 0.0 << 0LL << "0.0";
    }
    void lineAmountInCents()
    {
        QFETCH(double, qty);
        QFETCH(double, rate);
        QFETCH(double, disc);
        QFETCH(long long, cents);
        QFETCH(QString, kept);
        CartLine l = CartLine::forItem(item(7, rate), qty);
        l.discPercent = disc;
        // forItem computed the amount with no discount; the discount only counts once recalculate
        // runs.
        l.recalculate();
        QCOMPARE(l.amount.cents(), cents);
        const Json j = l.toJson();
        // dump writes the kept amount as cents / 100, with ".0" on a whole number, so 10000 cents
        // becomes 100.0.
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(j["amount"])), kept);
        // Reading the kept line back must give an equal line, amount included, so a parked or
        // unresolved sale restores the same cents.
        QVERIFY(SaleRecords::lineFromJson(j) == l);
    }

    void addMergeStep_data()
    {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("selected");
        QTest::newRow("same item twice merges, selection stays") << QStringList{"a1", "a2", "s0", "a2"} << "1:1,2:2" << 0;
        // Each new item appends and selects itself, leaving the last index, 2.
        QTest::newRow("new item appends and selects") << QStringList{"a1", "a2", "a3"} << "1:1,2:1,3:1" << 2;
        // a3 is selected at index 2; merging -1 takes its qty to 0 and removes it, and the
        // selection, now past the two lines, is reset to 0 rather than to the last line.
        QTest::newRow("-1 onto qty 1 on the selected last of three") << QStringList{"a1", "a2", "a3", "a3:-1"} << "1:1,2:1" << 0;
        QTest::newRow("merge to 0 keeps an in-range selection") << QStringList{"a1", "a2", "a3", "s0", "a2:-1"} << "1:1,3:1" << 0;
        QTest::newRow("step to 0 removes") << QStringList{"a1", "a2", "u1:-1"} << "1:1" << 0;
        // Only a qty of exactly 0 removes a line: 0.5 - 1 leaves a line of -0.5.
        QTest::newRow("minus on 0.5 leaves -0.5") << QStringList{"a1:0.5", "u0:-1"} << "1:-0.5" << 0;
        // Ids of different Json kinds never merge; the dump shows the text id in quotes.
        QTest::newRow("number 7 and text 7 differ") << QStringList{"a7", "as7"} << "7:1,\"7\":1" << 1;
        // remove, unlike a step or merge to 0, leaves a selection that no longer points at a line.
        QTest::newRow("remove keeps the selection past the end") << QStringList{"a1", "a2", "r1"} << "1:1" << 1;
        // Steps and removals at an index outside the lines, negative ones included, change
        // nothing.
        QTest::newRow("bad indexes ignored") << QStringList{"a1", "u5:1", "u-1:1", "r9"} << "1:1" << 0;
        // A new item added with qty 0 still makes a line; only a merge or step to 0 removes one.
        QTest::newRow("adding 0 of a new item keeps a 0 line") << QStringList{"a4:0"} << "4:0" << 0;
    }
    void addMergeStep()
    {
        QFETCH(QStringList, ops);
        QFETCH(QString, lines);
        QFETCH(int, selected);
        PosCart cart;
        for (const QString& op : ops) {
            // Everything after the op letter, split on ':' into the index or id and an optional
            // number.
            const QString body = op.mid(1);
            const QStringList parts = body.split(':');
            if (op.startsWith('a')) {
                const bool text = parts[0].startsWith('s');
                // An id that starts with s becomes a Json text of the rest, otherwise a Json
                // number, so "s7" and "7" give different ids.
                const Json id = text ? Json(parts[0].mid(1).toStdString()) : Json(parts[0].toLongLong());
                cart.addItem(item(id, 10.0), parts.size() > 1 ? parts[1].toDouble() : 1.0);
            } else if (op.startsWith('u')) {
                cart.updateQty(parts[0].toInt(), parts[1].toDouble());
            } else if (op.startsWith('r')) {
                cart.remove(parts[0].toInt());
            } else if (op.startsWith('s')) {
                cart.setSelectedRowIndex(parts[0].toInt());
            }
        }
        QStringList got;
        for (const CartLine& l : cart.lines())
            got << QString::fromStdString(l.itemId.dump()) + ':' + NumberUtil::shortest(l.qty);
        QCOMPARE(got.join(','), lines);
        QCOMPARE(cart.selectedRowIndex(), selected);
    }

    void totals_data()
    {
        QTest::addColumn<QList<double>>("lines"); // rate, qty, tax, disc per line
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("payable");
        QTest::addColumn<double>("storedDiscount");
        // Subtotal 100 + 100 = 200; the 10% order discount leaves 90 + 90; VAT falls only on the
        // 5% line, 90 x 5% = 4.50; payable 180 + 4.50 = 184.50.
        QTest::newRow("mixed rates, 10% order discount") << QList<double>{100, 1, 5, 0, 100, 1, 0, 0} << 10.0 << "200.00"
                                                         << "4.50" << "184.50" << 10.0;
        // The order discount is held at 100, so nothing is left to pay or tax, and 100 is what is
        // stored.
        QTest::newRow("150% is 100%") << QList<double>{100, 1, 5, 0} << 150.0 << "100.00" << "0.00" << "0.00" << 100.0;
        QTest::newRow("-5% is 0%") << QList<double>{100, 1, 5, 0} << -5.0 << "100.00" << "5.00" << "105.00" << 0.0;
        // 50 x 2 = 100, less the 10% line discount is 90, the subtotal; the 20% order discount
        // leaves 72, taxed at 5% = 3.60, payable 75.60. The subtotal is after line discounts and
        // before the order discount.
        QTest::newRow("line and order discount on one line") << QList<double>{50, 2, 5, 10} << 20.0 << "90.00" << "3.60"
                                                              << "75.60" << 20.0;
        // 5% of 0.30 is 0.015, which shows as 0.02, so the payable is 0.32.
        QTest::newRow("three tenths at 5%") << QList<double>{0.1, 3, 5, 0} << 0.0 << "0.30" << "0.02" << "0.32" << 0.0;
        // A negative quantity gives negative amounts that offset the other line: -20 + 10 = -10
        // and VAT -1 + 0.5 = -0.50.
        QTest::newRow("negative line") << QList<double>{10, -2, 5, 0, 10, 1, 5, 0} << 0.0 << "-10.00" << "-0.50" << "-10.50" << 0.0;
    }
    void totals()
    {
        QFETCH(QList<double>, lines);
        QFETCH(double, discount);
        QFETCH(double, storedDiscount);
        PosCart cart;
        // Four numbers per line; the ids 0, 4, 8 and so on keep every line apart so none merge.
        for (int i = 0; i + 3 < lines.size(); i += 4) {
            cart.addItem(item(i, lines[i], lines[i + 2]), lines[i + 1]);
            // The line discount goes on the line just appended, at count() - 1.
            cart.updateDisc(cart.count() - 1, lines[i + 3]);
        }
        cart.applyDiscountToAll(discount);
        // What is stored is the percent held between 0 and 100.
        QCOMPARE(cart.globalDiscountPercent(), storedDiscount);
        QTEST(cart.subtotal().fixed2(), "subtotal");
        QTEST(cart.vatTotal().fixed2(), "vat");
        QTEST((cart.netSubtotal() + cart.vatTotal()).fixed2(), "payable");
        // grandTotal must agree with the net subtotal plus VAT, the payable checked above.
        QCOMPARE(cart.grandTotal(), cart.netSubtotal() + cart.vatTotal());
    }

    // A fractional qty counts toward zero: 2.5 is 2 and -2.5 is -2, not -3.
    void itemCountTruncates()
    {
        PosCart cart;
        cart.addItem(item(1, 1), 2.5);
        cart.addItem(item(2, 1), -2.5);
        cart.addItem(item(3, 1), 1.5);
        QCOMPARE(cart.totalItemQty(), 1LL); // 2 - 2 + 1
    }

    // Quantities beyond a long long (a cart restored or set from elsewhere than the typing, which
    // refuses them) count as the largest one, and so does their sum.
    void itemCountSaturates_data()
    {
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<qlonglong>("pieces");
        constexpr qlonglong kMax = std::numeric_limits<qlonglong>::max();
        // 2^63 is one past the largest long long, so it already counts as the largest.
        QTest::newRow("2^63") << QList<double>{9223372036854775808.0} << kMax;
        QTest::newRow("1e19") << QList<double>{1e19} << kMax;
        QTest::newRow("a 1 with 30 zeros") << QList<double>{1e30, 3} << kMax;
        // A negative overflow counts as minus the largest, not as the smallest long long.
        QTest::newRow("-1e19") << QList<double>{-1e19} << -kMax;
        // The huge qty counts as the largest, and -5 then brings the sum down to largest - 5.
        QTest::newRow("the largest double, back down") << QList<double>{1.7976931348623157e308, -5} << kMax - 5;
        // Each 9e18 fits on its own, but their sum does not, so the sum is held at the largest.
        QTest::newRow("two that add up beyond") << QList<double>{9e18, 9e18} << kMax;
        QTest::newRow("two that add up beyond, negative") << QList<double>{-9e18, -9e18} << -kMax;
        // This double fits exactly and is counted as it is.
        QTest::newRow("the largest exact double below 2^63") << QList<double>{9223372036854774784.0} << 9223372036854774784LL;
        // Not a number and infinity count 0, so only the 2 adds up.
        QTest::newRow("not a number and infinity") << QList<double>{std::nan(""), INFINITY, 2} << 2LL;
    }
    void itemCountSaturates()
    {
        QFETCH(QList<double>, quantities);
        PosCart cart;
        int id = 1;
        for (double q : quantities) {
            cart.addItem(item(id++, 1), 1);
            // Each quantity goes on its own new line through setQty, so every value reaches
            // totalItemQty unmerged.
            cart.setQty(cart.count() - 1, q);
        }
        // Cast to match the qlonglong column.
        QTEST(qlonglong(cart.totalItemQty()), "pieces");
    }

    void typedQuantityBound_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<bool>("fits");
        QTest::newRow("zero") << 0.0 << true;
        // The bound holds inclusively for both signs; the next double above it fails.
        QTest::newRow("the largest") << PosCart::kMaxTypedQty << true;
        QTest::newRow("the largest, negative") << -PosCart::kMaxTypedQty << true;
        QTest::newRow("just beyond") << std::nextafter(PosCart::kMaxTypedQty, INFINITY) << false;
        QTest::newRow("1e19") << 1e19 << false;
        QTest::newRow("-1e30") << -1e30 << false;
        QTest::newRow("infinity") << double(INFINITY) << false;
        QTest::newRow("not a number") << std::nan("") << false;
    }
    void typedQuantityBound()
    {
        QFETCH(double, qty);
        QTEST(PosCart::typedQtyFits(qty), "fits");
    }

    void clearResetsDiscountAndCustomer()
    {
        PosCart cart;
        // From here on the spy counts changed, across the five calls below.
        QSignalSpy spy(&cart, &PosCart::changed);
        cart.addItem(item(1, 1));
        cart.addItem(item(2, 1));
        cart.applyDiscountToAll(12.5);
        cart.setSelectedCustomer(QStringLiteral("Ali"));
        cart.clear();
        QVERIFY(cart.isEmpty());
        QCOMPARE(cart.globalDiscountPercent(), 0.0);
        QCOMPARE(cart.selectedCustomer(), QStringLiteral("Walk-in Customer"));
        QCOMPARE(cart.selectedRowIndex(), 1); // untouched
        // The spy expects five changed signals in all, across the two adds, the discount, the
        // customer and the clear.
        QCOMPARE(spy.count(), 5);
    }

    void display_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("qty whole") << PosFormat::qtyCell(2.0) << "2";
        QTest::newRow("qty half") << PosFormat::qtyCell(2.5) << "2.5";
        // At most one decimal: 1.24 shows 1.2.
        QTest::newRow("qty one decimal") << PosFormat::qtyCell(1.24) << "1.2";
        QTest::newRow("qty negative") << PosFormat::qtyCell(-0.5) << "-0.5";
        // The percent is cut, not rounded: 12.5 shows -12%.
        QTest::newRow("discount truncated") << PosFormat::discountTag(12.5, "%") << "-12%";
        // At 0 the tag is just the text passed in, so each view chooses how a zero discount reads.
        QTest::newRow("discount zero touch") << PosFormat::discountTag(0, "%") << "%";
        QTest::newRow("discount zero table") << PosFormat::discountTag(0, "0%") << "0%";
        // Bare keeps ".0" on a whole number, so 10 reads 10.0.
        QTest::newRow("prefill zero") << NumberUtil::decimalText(0, NumberUtil::LargeWholes::Bare) << "0.0";
        QTest::newRow("prefill whole") << NumberUtil::decimalText(10, NumberUtil::LargeWholes::Bare) << "10.0";
        QTest::newRow("prefill fraction") << NumberUtil::decimalText(12.5, NumberUtil::LargeWholes::Bare) << "12.5";
        QTest::newRow("shortest whole") << NumberUtil::shortest(5.0) << "5";
        QTest::newRow("shortest fraction") << NumberUtil::shortest(2.5) << "2.5";
        // Both ties are exact in binary and round up, so 0.125 gives 0.13, not 0.12.
        QTest::newRow("amount tie 0.125") << NumberUtil::fixed2(0.125) << "0.13";
        QTest::newRow("amount tie 0.375") << NumberUtil::fixed2(0.375) << "0.38";
        // The currency code, then thousands grouped with commas and two decimals.
        QTest::newRow("amount grouped") << Money::text("AED", 1234.5, Money::Format::Plain) << "AED 1,234.50";
        // A large integer barcode prints in full, with no exponent.
        QTest::newRow("match big barcode number") << PosFormat::matchText(Json(6291041500213LL)) << "6291041500213";
        // A whole double prints without a fraction, so 1001.0 matches a typed 1001.
        QTest::newRow("match whole float") << PosFormat::matchText(Json(1001.0)) << "1001";
        QTest::newRow("match fraction") << PosFormat::matchText(Json(12.5)) << "12.5";
        QTest::newRow("match null") << PosFormat::matchText(Json()) << "";
    }
    void display()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

};

KESTROVA_TEST_MAIN(TstPosCart)
#include "tst_pos_cart.moc"

// The item master's logic without widgets: the item record read from a server row (each member
// read as every screen reads it), numbering of codes and barcodes (with the skip of
// taken barcodes), the item editor's initial values, its request in key order and its refusals,
// and the classification pickers' derivations, and the mixed-direction texts they build in Arabic.
#include "items/classification_model.h"
#include "items/item_editor_model.h"
#include "items/item_movements.h"
#include "items/item_numbering.h"
#include "items/items_registry_model.h"
#include "pos/pos_format.h"
#include "records/item.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "locale/app_locale.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// Builds item records whose only member is `item_code`, one per given code and in the same order,
// so the numbering tests see codes and nothing else. An empty list gives an empty record list.
RecordList<Item> itemsWithCodes(const QStringList& list)
{
    JsonList items;
    for (const QString& c : list)
        items.push_back(Json{{"item_code", c.toStdString()}});
    return ItemRecords::decodeList(items);
}
} // namespace

// Each test drives the item models directly, through records decoded from JSON rows, with no
// widget involved. Tests that take a `_data` table run once per row, and QFETCH reads that row's
// columns by name.
class TestItemsModels : public QObject {
    Q_OBJECT

private slots:
    // A member of an item row keeps what each reading of it needs: the text form the editor and
    // the registry show, the text the counter compares, the lenient number and the JSON number.
    void fieldReadsAsTheRowDid_data()
    {
        // The row text is parsed as JSON for each case. The member under test is always named "v",
        // so the absent and non-object rows show what every reader gives back when there is
        // nothing to read.
        QTest::addColumn<QString>("row"); // an item row; its "v" is the member read
        // The expected `text("-")`: it keeps the JSON form of a number ("12.0" stays "12.0", 1e20
        // shows as "1e+20") and falls back to the given "-" only when the member is absent, null,
        // or the row is not an object.
        QTest::addColumn<QString>("text");
        // The expected `matchText()`, the text that search and counting compare. A whole float
        // drops its ".0" here ("12.0" gives "12"), and a missing member gives an empty text rather
        // than a fallback.
        QTest::addColumn<QString>("match");
        // The expected `number(7.0)`. It is lenient: a number held as text ("12.5") parses, and
        // anything that is not a number returns the default 7 given to it.
        QTest::addColumn<double>("number");
        // The expected `numberOnly()`. Only a JSON number counts here; text that looks numeric,
        // flags and lists all give 0.
        QTest::addColumn<double>("numberOnly");
        QTest::newRow("absent") << R"({})" << "-" << "" << 7.0 << 0.0;
        QTest::newRow("null") << R"({"v":null})" << "-" << "" << 7.0 << 0.0;
        QTest::newRow("integer") << R"({"v":12})" << "12" << "12" << 12.0 << 12.0;
        QTest::newRow("whole float") << R"({"v":12.0})" << "12.0" << "12" << 12.0 << 12.0;
        QTest::newRow("fraction") << R"({"v":12.5})" << "12.5" << "12.5" << 12.5 << 12.5;
        QTest::newRow("large float") << R"({"v":1e20})" << "1e+20" << "1e+20" << 1e20 << 1e20;
        QTest::newRow("negative") << R"({"v":-0.25})" << "-0.25" << "-0.25" << -0.25 << -0.25;
        QTest::newRow("number as text") << R"({"v":"12.5"})" << "12.5" << "12.5" << 12.5 << 0.0;
        QTest::newRow("text") << R"({"v":"Tea"})" << "Tea" << "Tea" << 7.0 << 0.0;
        QTest::newRow("empty text") << R"({"v":""})" << "" << "" << 7.0 << 0.0;
        QTest::newRow("barcode number") << R"({"v":6291041500213})" << "6291041500213" << "6291041500213" << 6291041500213.0
                                        << 6291041500213.0;
        // 9007199254740993 is 2^53 + 1, which a double cannot hold. As a double it rounds to 2^53,
        // while both texts keep every digit of the original.
        QTest::newRow("beyond a double's integers") << R"({"v":9007199254740993})" << "9007199254740993" << "9007199254740993"
                                                    << 9007199254740992.0 << 9007199254740992.0;
        // The largest unsigned 64-bit value does not fit a signed 64-bit integer. Its texts must
        // still keep it exactly, and its number must be the nearest double.
        QTest::newRow("unsigned beyond 63 bits") << R"({"v":18446744073709551615})" << "18446744073709551615"
                                                 << "18446744073709551615" << 18446744073709551615.0 << 18446744073709551615.0;
        QTest::newRow("flag") << R"({"v":true})" << "true" << "true" << 7.0 << 0.0;
        QTest::newRow("list") << R"({"v":[1,"a"]})" << "[1,\"a\"]" << "[1,\"a\"]" << 7.0 << 0.0;
        QTest::newRow("row that is no object") << R"([1])" << "-" << "" << 7.0 << 0.0;
    }
    // Checks both the text reader and the number reader against the same row, then against the
    // generic JSON helpers, so the record types can replace those helpers without changing what
    // any screen shows.
    void fieldReadsAsTheRowDid()
    {
        QFETCH(QString, row);
        // An empty row string is not a valid case here; every data row gives parseable JSON.
        const Json r = Json::parse(row.toStdString());
        // A text member and a number member keep different things; both read as the row did.
        const auto check = [&r](const auto& f) {
            QTEST(f.text(QStringLiteral("-")), "text");
            QTEST(f.matchText(), "match");
            QTEST(f.number(7.0), "number");
            QTEST(f.numberOnly(), "numberOnly");
            // The readings the screens made of the row itself.
            QCOMPARE(f.present(), JsonUtil::has(r, "v"));
            QCOMPARE(f.text(QStringLiteral("-")), JsonUtil::text(r, "v", QStringLiteral("-")));
            QCOMPARE(f.matchText(), PosFormat::firstText(r, {"v"}));
            QCOMPARE(f.number(7.0), JsonUtil::number(r, "v", 7.0));
        };
        check(ItemText::of(r, "v"));
        // Stops after the first reader fails, so one bad case does not print a second, duplicate
        // run of mismatches for the number reader.
        if (QTest::currentTestFailed())
            return;
        check(ItemNumber::of(r, "v"));
        // A copy reads as its original.
        const ItemNumber n = ItemNumber::of(r, "v");
        // A default-constructed `ItemNumber` that is then assigned must read exactly like its
        // source, which checks copy assignment and not only copy construction.
        ItemNumber copy;
        copy = n;
        QCOMPARE(copy.text(QStringLiteral("-")), n.text(QStringLiteral("-")));
    }

    // A row's alternatives and pack units: the code falls back to `code`, a present empty code is
    // kept; `alternate_units` that is no list is none, and every element of a list counts (one that
    // is no object reads as empty); a flag is true or 1.
    void itemRecordOfARow()
    {
        // One row covers several rules at once: `item_code` is present but empty, the IMEI flag is
        // the float 1.0, the expiry flag is the text "1", and the second alternate unit is the
        // bare number 7.
        const Item full = Item::fromJson(Json::parse(
            R"({"id":7,"item_code":"","code":"C-7","name":"Tea","is_imei_tracked":1.0,"is_expiry_tracked":"1",)"
            R"("alternate_units":[{"unit_name":"Box","conversion_factor":"12","barcode":629},7]})"));
        QVERIFY(full.isObject);
        QCOMPARE(full.id, Json(7));
        // A present `item_code`, even an empty one, wins over `code`, so `codeField()` points at
        // `itemCode` and the "C-7" in `code` is never read.
        QCOMPARE(full.codeField(), &full.itemCode);
        QCOMPARE(full.codeField()->text(), QString());
        QVERIFY(full.imeiTracked);
        // The flag rule accepts true or the number 1, whether integer or float; the text "1" does
        // not count, so expiry tracking stays off.
        QVERIFY(!full.expiryTracked);
        // The non-object element 7 still takes a slot in the list, as an empty unit. That keeps
        // the unit indices aligned with the server's list.
        QCOMPARE(full.alternateUnits.size(), size_t(2));
        QCOMPARE(full.alternateUnits[0].unitName.text(), QStringLiteral("Box"));
        // The factor is stored as text ("12") but reads as 12 through the lenient number reader.
        QCOMPARE(full.alternateUnits[0].conversionFactor.number(1.0), 12.0);
        QCOMPARE(full.alternateUnits[0].barcode.matchText(), QStringLiteral("629"));
        QVERIFY(!full.alternateUnits[1].barcode.present());
        // A null `item_code` counts as absent, so the code falls back to `code`. A non-list
        // `alternate_units` gives no units, and a text id is kept as JSON text.
        const Item fallback = Item::fromJson(Json::parse(R"({"id":"x9","item_code":null,"code":1001,"alternate_units":"none"})"));
        QCOMPARE(fallback.codeField(), &fallback.code);
        QCOMPARE(fallback.codeField()->matchText(), QStringLiteral("1001"));
        QVERIFY(fallback.alternateUnits.empty());
        QCOMPARE(fallback.id, Json("x9"));
        // A row that is not an object still decodes into a record: it is marked as such, with a
        // null id and no code field at all (a null pointer, not an empty text).
        const Item none = Item::fromJson(Json::array({1}));
        QVERIFY(!none.isObject);
        QVERIFY(none.id.is_null());
        QVERIFY(!none.codeField());
        // The list keeps the rows' order, a row that is no object included.
        const RecordList<Item> list = ItemRecords::decodeList({Json{{"id", 1}}, Json{{"id", 2}}, Json("not a row")});
        QCOMPARE(list.size(), size_t(3));
        QCOMPARE(list[1].id, Json(2));
        QVERIFY(!list[2].isObject);
    }

    // Each case lists existing item codes and pins the next serial and the SKU built from it. The
    // serial is one more than the largest last run of digits among the codes.
    void nextSerial_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<qint64>("serial");
        QTest::addColumn<QString>("sku");
        // The last digit runs are 7, 12 and 3 ("A5-B3" counts its 3, not its 5), so the largest is
        // 12 and the serial is 13.
        QTest::newRow("largest run + 1") << QStringList{"SKU-0007", "SKU-0012", "A5-B3"} << qint64(13) << "SKU-0013";
        QTest::newRow("last run counts") << QStringList{"SKU-0007-B2"} << qint64(3) << "SKU-0003";
        // The 13-digit run in the first code is 100000 or more, so it is dropped. Only 4 remains,
        // giving 5.
        QTest::newRow("runs of 100000 and more ignored") << QStringList{"X-6291041001234", "SKU-0004"} << qint64(5) << "SKU-0005";
        // No code holds a digit, so the serial falls back to the number of items plus one: three
        // items give 4.
        QTest::newRow("no digits: count + 1") << QStringList{"ALPHA", "BETA", "GAMMA"} << qint64(4) << "SKU-0004";
        // Every run is 0, which takes the same count fallback as no digits at all: three items
        // give 4.
        QTest::newRow("only zeros: count + 1") << QStringList{"SKU-0000", "SKU-0000", "SKU-0000"} << qint64(4) << "SKU-0004";
        QTest::newRow("empty list") << QStringList{} << qint64(1) << "SKU-0001";
        // The SKU pads the serial to four digits at least but does not cut a longer one, so 100000
        // is written in full.
        QTest::newRow("99999") << QStringList{"SKU-99999"} << qint64(100000) << "SKU-100000";
        // A run that overflows 64 bits is skipped like a large one, leaving 2 as the largest run.
        QTest::newRow("run too long for 64 bits") << QStringList{"A99999999999999999999999", "SKU-0002"} << qint64(3) << "SKU-0003";
    }
    void nextSerial()
    {
        QFETCH(QStringList, codes);
        QFETCH(qint64, serial);
        QFETCH(QString, sku);
        const RecordList<Item> items = itemsWithCodes(codes);
        QCOMPARE(ItemNumbering::nextItemSerial(items), serial);
        QCOMPARE(ItemNumbering::nextSequentialSku(items), sku);
    }

    // The three records are "P-0041" read from `code`, the number 17 read as "17", and one without
    // any code. The largest run is 41, so the serial is 42.
    void codeFallsBackToCode()
    {
        // `code` counts when `item_code` is absent; a numeric code counts through its text form.
        const RecordList<Item> items = ItemRecords::decodeList({Json{{"code", "P-0041"}}, Json{{"item_code", 17}}, Json{{"name", "no code"}}});
        QCOMPARE(ItemNumbering::nextItemSerial(items), qint64(42));
    }

    // Each case pins the 13-digit barcode for a number: the digit 2, the number zero-padded to 11
    // digits, then the EAN-13 check digit.
    void ean13_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("barcode");
        // Worked check for 1: the first twelve digits 200000000001 weigh 1, 3, 1, 3 and so on from
        // the left, giving 2×1 + 1×3 = 5. The check digit is (10 − 5 mod 10) mod 10 = 5.
        QTest::newRow("1") << qint64(1) << "2000000000015";
        // For 6 the sum is 2 + 6×3 = 20. A sum that is a multiple of 10 gives the check digit 0.
        QTest::newRow("6") << qint64(6) << "2000000000060";
        // For 13 the 1 weighs 1 and the 3 weighs 3, so the sum is 2 + 1 + 9 = 12 and the check
        // digit is 8.
        QTest::newRow("13") << qint64(13) << "2000000000138";
        QTest::newRow("61") << qint64(61) << "2000000000619";
        QTest::newRow("62") << qint64(62) << "2000000000626";
        QTest::newRow("100000") << qint64(100000) << "2000001000007";
    }
    void ean13()
    {
        QFETCH(qint64, number);
        QFETCH(QString, barcode);
        QCOMPARE(ItemNumbering::ean13(number), barcode);
    }

    // The base and pack-unit barcodes come from the next serial. Any candidate already in the
    // taken set is passed over for the next number up.
    void generatedBarcodesSkipTakenOnes()
    {
        // The last runs are 1 and 5, so the next serial is 6. With no barcodes stored yet, the
        // taken set starts empty.
        RecordList<Item> items = itemsWithCodes({"SKU-0001", "SKU-0005"}); // next serial 6
        QSet<QString> taken = ItemNumbering::usedBarcodes(items);
        QCOMPARE(ItemNumbering::baseBarcode(items, taken), QStringLiteral("2000000000060"));
        // For serial 6 the test pins 62 as the first pack unit's number, shown as its EAN-13 text.
        QCOMPARE(ItemNumbering::unitBarcode(items, 1, taken), QStringLiteral("2000000000626"));

        // An item already carrying 62 as a pack-unit barcode and 60 as its base: both are skipped.
        items.push_back(Item::fromJson(Json{{"item_code", "OLD"}, {"barcode", " 2000000000060 "},
                             {"alternate_units", Json::array({Json{{"unit_name", "Box"}, {"barcode", "2000000000626"}}})}}));
        // The base barcode is stored with spaces around it, yet the set has two entries and 60 is
        // skipped below. A stored barcode therefore counts after its spaces are trimmed.
        taken = ItemNumbering::usedBarcodes(items);
        QCOMPARE(taken.size(), 2);
        // 60 is taken, so the base moves up one number to 7. The serial is still 6, because "OLD"
        // has no digits and the other codes do.
        QCOMPARE(ItemNumbering::baseBarcode(items, taken), ItemNumbering::ean13(7));
        // 62 is taken by the old item's Box unit, so the first pack unit takes 63.
        QCOMPARE(ItemNumbering::unitBarcode(items, 1, taken), ItemNumbering::ean13(63));
        // The open editor's own barcodes count too.
        taken.insert(ItemNumbering::ean13(63));
        // The caller may add barcodes the editor already shows but has not saved. With 63 added as
        // well, the first pack unit moves on to 64.
        QCOMPARE(ItemNumbering::unitBarcode(items, 1, taken), ItemNumbering::ean13(64));
    }

    // A null record means a new item: the draft is not an edit, its code is the next SKU after
    // "SKU-0009", and its fields start from the fixed defaults checked below.
    void draftOfANewItem()
    {
        const ItemDraft d = ItemDraft::fromRecord(nullptr, itemsWithCodes({"SKU-0009"}));
        QVERIFY(!d.isEdit);
        QCOMPARE(d.itemCode, QStringLiteral("SKU-0010"));
        QCOMPARE(d.stockQty, QStringLiteral("100.0"));
        QCOMPARE(d.taxRate, QStringLiteral("5.0"));
        QCOMPARE(d.costPrice, QStringLiteral("0.0"));
        QCOMPARE(d.unit, QStringLiteral("Pcs"));
        QVERIFY(!d.department);
        // A fresh pack-unit row starts as "Box" with factor 10 and a buy price of "0.00". The
        // refusal tests rely on that name and on the row being valid.
        const AlternateUnitRow row = ItemDraft::newUnitRow();
        QCOMPARE(row.unitName, QStringLiteral("Box"));
        QCOMPARE(row.factor, QStringLiteral("10"));
        QCOMPARE(row.buyPrice, QStringLiteral("0.00"));
    }

    // Each row is an item record as the list holds it. The draft must show its stock text, its
    // IMEI flag, and whether an empty stock field will be left out of the request.
    void draftOfAListedRecord_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("imei");
        QTest::addColumn<bool>("stockOmitted");
        QTest::newRow("integer stock, flag 1") << R"({"stock_qty":12,"is_imei_tracked":1})" << "12" << true << false;
        QTest::newRow("real stock, flag 1.0") << R"({"stock_qty":12.5,"is_imei_tracked":1.0})" << "12.5" << true << false;
        QTest::newRow("flag true") << R"({"stock_qty":0,"is_imei_tracked":true})" << "0" << true << false;
        // The text "1" is not a flag, so IMEI tracking stays off, as in the item record test.
        QTest::newRow("flag as text") << R"({"stock_qty":3,"is_imei_tracked":"1"})" << "3" << false << false;
        // With no `stock_qty`, the draft takes `quantity`, keeping its JSON form ("7.0").
        QTest::newRow("quantity when no stock_qty") << R"({"quantity":7.0})" << "7.0" << false << false;
        // No stock figure of either kind leaves the field empty and marks it to be omitted, so
        // saving an untouched empty field sends no stock.
        QTest::newRow("no stock figure at all") << R"({})" << "" << false << true;
    }
    void draftOfAListedRecord()
    {
        QFETCH(QString, record);
        QFETCH(QString, stock);
        QFETCH(bool, imei);
        QFETCH(bool, stockOmitted);
        const Item r = Item::fromJson(Json::parse(record.toStdString()));
        // An empty item list gives the draft no existing codes, so an absent item code becomes
        // "SKU-0001".
        const ItemDraft d = ItemDraft::fromRecord(&r, {});
        QVERIFY(d.isEdit);
        QCOMPARE(d.stockQty, stock);
        QCOMPARE(d.trackImei, imei);
        QCOMPARE(d.stockOmittedWhenEmpty, stockOmitted);
        // An absent item code takes the next SKU.
        QCOMPARE(d.itemCode, QStringLiteral("SKU-0001"));
    }

    // Pins the whole save body, key order included, for an edited record with one changed name and
    // two added unit rows.
    void requestGolden()
    {
        const Item record = Item::fromJson(Json::parse(R"({"id":7,"item_code":"SKU-0007","item_name":"Tea","barcode":"2000000000077",
            "hsn_code":"0902","department":"Grocery","category":"Beverages","subcategory":"","item_type":"Product",
            "unit":"Pcs","purchase_price":1.5,"selling_price":3,"tax_rate":5,"stock_qty":40,"is_imei_tracked":0,
            "is_expiry_tracked":true,"alternate_units":[{"unit_name":"Box","conversion_factor":12,"purchase_price":16,
            "selling_price":30,"barcode":"2000000000718"}]})"));
        ItemDraft d = ItemDraft::fromRecord(&record, {});
        // The spaces around the name must be trimmed in the body ("Green tea").
        d.itemName = QStringLiteral("  Green tea ");
        // A unit row whose name is blank after trimming is dropped whole, even though its factor
        // "5" is valid.
        d.units.push_back({QStringLiteral("  "), QStringLiteral("5"), {}, {}, {}});        // blank: left out
        // Factor and buy price are empty here, so they become 1.0 and 0.0. The selling price and
        // barcode are trimmed to 99 and "123".
        d.units.push_back({QStringLiteral(" Carton "), QString(), QString(), QStringLiteral(" 99 "), QStringLiteral(" 123 ")});
        // The first argument becomes `dataid`, the body's leading key. A build that fails has no
        // body and carries an error text instead, which QVERIFY2 prints.
        const ItemSaveBuild built = buildItemSaveRequest(QStringLiteral("ws-1"), d);
        QVERIFY2(built.body, qPrintable(built.error));
        // The body has no stock keys because the draft keeps the loaded 40 unchanged. Prices and
        // the tax rate go out as doubles (3 becomes 3.0), while the id and both flags stay
        // integers.
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(*built.body)),
                 QStringLiteral(R"({"dataid":"ws-1","id":7,"is_edit":true,"item_code":"SKU-0007","item_name":"Green tea",)"
                                R"("barcode":"2000000000077","hsn_code":"0902","department":"Grocery","category":"Beverages",)"
                                R"("subcategory":"","item_type":"Product","unit":"Pcs","purchase_price":1.5,"selling_price":3.0,)"
                                R"("tax_rate":5.0,"is_imei_tracked":0,"is_expiry_tracked":1,"alternate_units":[)"
                                R"({"unit_name":"Box","conversion_factor":12.0,"purchase_price":16.0,"selling_price":30.0,"barcode":"2000000000718"},)"
                                R"({"unit_name":"Carton","conversion_factor":1.0,"purchase_price":0.0,"selling_price":99.0,"barcode":"123"}]})"));
    }

    // An edit sends the stock only when the user changed it, and then beside the figure it opened
    // at; a new item always sends its opening stock, with nothing to compare against.
    void stockIsSentOnlyAsAChange_data()
    {
        // An empty record string means a new item, built from a null JSON and a null record
        // pointer.
        QTest::addColumn<QString>("record"); // empty: a new item
        QTest::addColumn<QString>("typed");
        // The expected stock keys, in body order. `stock_loaded` appears only beside a changed
        // `stock_qty` in an edit.
        QTest::addColumn<QString>("sent");   // the stock keys of the body, "" for none
        QTest::newRow("unchanged") << R"({"id":3,"stock_qty":260})" << "260" << "";
        // The typed text is compared as a number after trimming, so " 260.00 " equals the loaded
        // 260 and nothing is sent.
        QTest::newRow("same figure written otherwise") << R"({"id":3,"stock_qty":260})" << " 260.00 " << "";
        QTest::newRow("fraction unchanged") << R"({"id":3,"stock_qty":12.5})" << "12.5" << "";
        QTest::newRow("changed") << R"({"id":3,"stock_qty":260})" << "300" << R"("stock_qty":300.0,"stock_loaded":260.0)";
        // An emptied field in an edit counts as 0. That differs from the loaded 260, so both keys
        // go out.
        QTest::newRow("emptied: the default 0") << R"({"id":3,"stock_qty":260})" << "" << R"("stock_qty":0.0,"stock_loaded":260.0)";
        QTest::newRow("loaded from quantity") << R"({"id":3,"quantity":7})" << "5" << R"("stock_qty":5.0,"stock_loaded":7.0)";
        QTest::newRow("negative stock changed") << R"({"id":3,"stock_qty":-2})" << "0" << R"("stock_qty":0.0,"stock_loaded":-2.0)";
        // With no figure loaded there is nothing to compare, so a typed figure goes out alone,
        // without `stock_loaded`.
        QTest::newRow("no figure loaded, one typed") << R"({"id":3})" << "4" << R"("stock_qty":4.0)";
        // Nothing loaded and nothing typed is the omitted case, so neither key is sent.
        QTest::newRow("no figure loaded, none typed") << R"({"id":3})" << "" << "";
        QTest::newRow("new item") << "" << "100.0" << R"("stock_qty":100.0)";
    }
    void stockIsSentOnlyAsAChange()
    {
        QFETCH(QString, record);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        const Item r = Item::fromJson(record.isEmpty() ? Json() : Json::parse(record.toStdString()));
        ItemDraft d = ItemDraft::fromRecord(record.isEmpty() ? nullptr : &r, {});
        d.itemName = QStringLiteral("Tea");
        d.stockQty = typed;
        const ItemSaveBuild built = buildItemSaveRequest(QStringLiteral("ws"), d);
        QVERIFY2(built.body, qPrintable(built.error));
        // Copies only the two stock keys, in body order, so the dump compares presence, values and
        // order in a single string.
        Json stockKeys = Json::object();
        for (const char* key : {"stock_qty", "stock_loaded"})
            if (built.body->contains(key)) stockKeys[key] = (*built.body)[key];
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(stockKeys)), QStringLiteral("{%1}").arg(sent));
        // The stock sits where it belongs, after tax_rate and before the tracking flags; the figure
        // it was loaded at, which only our own server reads, comes after every other key.
        const QString text = QString::fromUtf8(JsonUtil::dump(*built.body));
        // The position check uses the dumped text of the sent figure (for example 300.0), so it
        // matches the exact form that stands between `tax_rate` and `is_imei_tracked`.
        if (built.body->contains("stock_qty"))
            QVERIFY2(text.contains(QStringLiteral("\"tax_rate\":5.0,\"stock_qty\":%1,\"is_imei_tracked\"")
                                       .arg(QString::fromUtf8(JsonUtil::dump((*built.body)["stock_qty"])))),
                     qPrintable(text));
        if (built.body->contains("stock_loaded")) {
            // `stock_loaded` must be the body's very last key, which relies on the body keeping
            // its keys in insertion order, as the golden dump also does.
            QCOMPARE(QString::fromStdString(std::prev(built.body->end()).key()), QStringLiteral("stock_loaded"));
            QVERIFY2(text.indexOf(QLatin1String("\"alternate_units\"")) < text.indexOf(QLatin1String("\"stock_loaded\"")),
                     qPrintable(text));
        }
    }

    void requestOfANewItemAndOmittedStock()
    {
        // A new draft with an empty item list, so its code is "SKU-0001".
        ItemDraft d = ItemDraft::fromRecord(nullptr, {});
        d.itemName = QStringLiteral("Pen");
        d.stockQty = QStringLiteral("  ");
        // An empty workspace text is accepted. Only the id, the edit flag and the stock are
        // checked here.
        Json body = *buildItemSaveRequest(QString(), d).body;
        QVERIFY(!body.contains("id"));
        QCOMPARE(body["is_edit"], Json(false));
        // For a new item a blank stock field is never omitted; it is sent as 0.
        QCOMPARE(body["stock_qty"].get<double>(), 0.0); // empty field of a new item: the default
        // No department chosen is sent as an empty text, not left out.
        QCOMPARE(body["department"], Json(""));

        // An edited record without any id sends no id; without a stock figure, no stock_qty.
        const Item record = Item::fromJson(Json::parse(R"({"item_name":"Pen"})"));
        // This record has a name but no id and no stock figure, so the draft is an edit whose
        // empty stock field is marked to be omitted.
        ItemDraft e = ItemDraft::fromRecord(&record, {});
        body = *buildItemSaveRequest(QString(), e).body;
        QVERIFY(!body.contains("id"));
        QCOMPARE(body["is_edit"], Json(true));
        QVERIFY(!body.contains("stock_qty"));
        e.stockQty = QStringLiteral("4");
        // Typing a figure where none was loaded sends it, as in the "no figure loaded, one typed"
        // case above.
        QCOMPARE((*buildItemSaveRequest(QString(), e).body)["stock_qty"].get<double>(), 4.0);
    }

    // Each case puts one bad text into one field of an otherwise valid draft and pins the exact
    // error the build returns.
    void requestRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // A comma decimal is not read as a number; only the point form parses.
        QTest::newRow("comma decimal price") << "selling" << "12,50" << "Base Selling Price must be a number.";
        QTest::newRow("cost abc") << "cost" << "abc" << "Base Cost Price must be a number.";
        QTest::newRow("vat abc") << "vat" << "abc" << "VAT / Tax Rate (%) must be a number.";
        QTest::newRow("stock abc") << "stock" << "abc" << "Opening Stock Qty must be a number.";
        // "inf" would parse as infinity and is refused like any other non-number.
        QTest::newRow("infinite stock") << "stock" << "inf" << "Opening Stock Qty must be a number.";
        // Pack-unit errors name the unit by its 1-based position and its name ("Box", from
        // `newUnitRow`). The factor must be a number above 0, so x, 0 and −2 all give the same
        // text.
        QTest::newRow("unit factor x") << "factor" << "x" << "Alternate unit 1 (Box): Qty in Base Unit must be a number above 0.";
        QTest::newRow("unit factor 0") << "factor" << "0" << "Alternate unit 1 (Box): Qty in Base Unit must be a number above 0.";
        QTest::newRow("unit factor -2") << "factor" << "-2" << "Alternate unit 1 (Box): Qty in Base Unit must be a number above 0.";
        QTest::newRow("unit buy price") << "buy" << "1.2.3" << "Alternate unit 1 (Box): Buy Price must be a number.";
    }
    // The field column picks which member gets the bad text. Every other member keeps its valid
    // default, so only that field can cause the refusal.
    void requestRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        ItemDraft d = ItemDraft::fromRecord(nullptr, {});
        d.itemName = QStringLiteral("Pen");
        d.units.push_back(ItemDraft::newUnitRow());
        if (field == QLatin1String("selling")) d.sellingPrice = text;
        if (field == QLatin1String("cost")) d.costPrice = text;
        if (field == QLatin1String("vat")) d.taxRate = text;
        if (field == QLatin1String("stock")) d.stockQty = text;
        if (field == QLatin1String("factor")) d.units[0].factor = text;
        if (field == QLatin1String("buy")) d.units[0].buyPrice = text;
        const ItemSaveBuild built = buildItemSaveRequest(QStringLiteral("ws"), d);
        // A refused build has no body at all; no part of the request is built.
        QVERIFY(!built.body);
        QCOMPARE(built.error, error);
    }

    // Empty price and tax fields take the request defaults: 0 for cost, 5 for tax, and 1 for a
    // pack unit's factor.
    void emptyFieldsTakeTheDefaults()
    {
        ItemDraft d = ItemDraft::fromRecord(nullptr, {});
        d.itemName = QStringLiteral("Pen");
        d.costPrice = d.sellingPrice = d.taxRate = QString();
        // A unit row with a name but every other field empty is kept, not dropped, and its factor
        // becomes 1.
        d.units.push_back({QStringLiteral("Box"), QString(), QString(), QString(), QString()});
        const Json body = *buildItemSaveRequest(QString(), d).body;
        QCOMPARE(body["purchase_price"].get<double>(), 0.0);
        QCOMPARE(body["tax_rate"].get<double>(), 5.0);
        QCOMPARE(body["alternate_units"][0]["conversion_factor"].get<double>(), 1.0);
    }

    // The classification helpers: looking up an id by name, filtering children by parent id, and
    // building the add request.
    void classificationPickers()
    {
        const JsonList departments{Json::parse(R"({"id":3,"name":"Food"})"), Json::parse(R"({"id":"4","name":"Toys"})"),
                                   Json::parse(R"({"id":5,"name":"Food"})")};
        // Two departments are named "Food", and the first in list order wins, so the id is 3, not
        // 5.
        QCOMPARE(classificationIdByName(departments, QStringLiteral("Food")), std::optional<qint64>(3));
        // The id "4" is text, not an integer, so "Toys" has no usable id. An absent name also
        // gives none.
        QCOMPARE(classificationIdByName(departments, QStringLiteral("Toys")), std::nullopt); // id not an integer
        QCOMPARE(classificationIdByName(departments, std::nullopt), std::nullopt);
        const JsonList categories{Json::parse(R"({"id":1,"name":"Fruit","department_id":3})"),
                                  Json::parse(R"({"id":2,"name":"Sweets","department_id":"3"})"),
                                  Json::parse(R"({"id":3,"name":"Bread","department_id":3.0})"),
                                  Json::parse(R"({"id":4,"name":"Lego","department_id":4})")};
        // A parent id matches an integer 3 or the float 3.0 but not the text "3", so Fruit and
        // Bread stay, in list order.
        const JsonList under = childrenOf(categories, "department_id", 3);
        QCOMPARE(under.size(), std::size_t(2));
        QCOMPARE(under[0]["name"], Json("Fruit"));
        QCOMPARE(under[1]["name"], Json("Bread"));
        QVERIFY(childrenOf(categories, "department_id", std::nullopt).empty());

        // The name is trimmed. The parent key follows the type: `department_id` for a category,
        // `category_id` for a subcategory.
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(classificationAddRequest(QStringLiteral("ws"), QStringLiteral("category"),
                                                                           QStringLiteral(" Nuts "), 3))),
                 QStringLiteral(R"({"dataid":"ws","type":"category","name":"Nuts","department_id":3})"));
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(classificationAddRequest(QStringLiteral("ws"), QStringLiteral("subcategory"),
                                                                           QStringLiteral("Almonds"), 9))),
                 QStringLiteral(R"({"dataid":"ws","type":"subcategory","name":"Almonds","category_id":9})"));
        // With no parent id, the parent key is left out rather than sent as null.
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(classificationAddRequest(QStringLiteral("ws"), QStringLiteral("category"),
                                                                           QStringLiteral("Nuts"), std::nullopt))),
                 QStringLiteral(R"({"dataid":"ws","type":"category","name":"Nuts"})"));
    }
    // Each case sets a department filter and a search text and pins the codes of the rows left, in
    // list order.
    void registryFiltersAndSearch_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("codes");
        // The filter is trimmed before comparing and case is kept, so " Food " and "Food" pass but
        // "food" does not: rows A and C.
        QTest::newRow("trimmed, exact department") << "Food" << "" << QStringList{"A", "C"};
        QTest::newRow("search ignores case") << "All Departments" << "BOX" << QStringList{"B"};
        // The trailing space stays in the query, so "box " matches no row.
        QTest::newRow("search is not trimmed") << "All Departments" << "box " << QStringList{};
        // "2000" is found in A's barcode, B's HSN code and C's item code, so one query covers all
        // three fields.
        QTest::newRow("code, barcode and HSN alike") << "All Departments" << "2000" << QStringList{"A", "B", "C"};
        // "Toys" is not among the options, so the effective filter lets every department through.
        QTest::newRow("a vanished department does not filter") << "Toys" << "" << QStringList{"A", "B", "C"};
    }
    void registryFiltersAndSearch()
    {
        QFETCH(QString, department);
        QFETCH(QString, query);
        QFETCH(QStringList, codes);
        using namespace ItemsRegistryModel;
        const RecordList<Item> items = ItemRecords::decodeList({
            Json::parse(R"({"item_code":"A","item_name":"Apple","department":" Food ","barcode":"2000111"})"),
            Json::parse(R"({"item_code":"B","item_name":"Box","department":"food","hsn_code":"2000"})"),
            Json::parse(R"({"item_code":"C-2000","item_name":"Cake","department":"Food"})")});
        const JsonList departments{Json::parse(R"({"id":1,"name":" Food "})"), Json::parse(R"({"id":2,"name":"food"})"),
                                   Json::parse(R"({"id":3,"name":"Food"})"), Json::parse(R"({"id":4,"name":""})")};
        // Names are trimmed, empty ones dropped, and repeats after trimming removed, while case
        // still separates them: " Food " and "Food" become one "Food", and "food" stays apart.
        const QStringList options = departmentOptions(departments);
        QCOMPARE(options, (QStringList{"All Departments", "Food", "food"}));
        QStringList got;
        // Only the first letter of each code is kept, so "C-2000" is reported as "C".
        for (const Item& r : visibleRows(items, effectiveFilter(department, options), kAllCategories, query))
            got << r.itemCode.text().left(1);
        QCOMPARE(got, codes);
    }

    // Each case pins how a stock figure reads in a language. In Arabic the figure sits inside
    // Unicode left-to-right isolate marks so its sign and digits keep their order.
    void registryStockReadsLeftToRight_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English, below zero") << "en" << -39889.0 << QStringLiteral("-39889");
        // A negative figure also gets a left-to-right mark before the minus, inside the isolate,
        // so the minus stays on the left.
        QTest::newRow("Arabic, below zero") << "ar" << -39889.0 << QStringLiteral(u"\u2066\u200E-39889\u2069");
        QTest::newRow("Arabic, above zero") << "ar" << 12.0 << QStringLiteral(u"\u206612\u2069");
        // −0.4 rounds to 0 for display, and the rounded zero is shown without a minus.
        QTest::newRow("Arabic, a rounded zero has no sign") << "ar" << -0.4 << QStringLiteral(u"\u20660\u2069");
    }
    void registryStockReadsLeftToRight()
    {
        QFETCH(QString, language);
        QFETCH(double, stock);
        QFETCH(QString, shown);
        AppLocale::setLocale(language);
        const QString got = ItemsRegistryModel::stockText(Item::fromJson(Json{{"stock_qty", stock}}));
        // The locale goes back to English before the comparison, so a failing case does not leave
        // Arabic set for the tests after it.
        AppLocale::setLocale(QStringLiteral("en"));
        QCOMPARE(got, shown);
    }

    // Each row pins the registry's cells for one record: stock text, high-stock mark, VAT text,
    // price, and the pack-unit barcode line.
    void registryCells_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("high");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("units");
        // Stock shows as a whole number, and 5 is not high.
        QTest::newRow("5 is low") << R"({"stock_qty":5,"tax_rate":5,"selling_price":3})" << "5" << false << "5%" << "3.00" << "";
        // 5.2 shows as "5" but counts as high, so the mark uses the unrounded figure. The VAT
        // keeps the row's JSON form ("5.0%").
        QTest::newRow("5.2 is high") << R"({"stock_qty":5.2,"tax_rate":5.0})" << "5" << true << "5.0%" << "0.00" << "";
        // 4.6 also shows as "5" but stays low. A missing tax rate shows as the default "5%".
        QTest::newRow("4.6 is low") << R"({"stock_qty":4.6})" << "5" << false << "5%" << "0.00" << "";
        // A service shows "-" for stock and is never high.
        QTest::newRow("a service keeps no stock") << R"({"item_type":"Service","stock_qty":0})" << "-" << false << "5%"
                                                  << "0.00" << "";
        // A selling price held as text is not a number for the money cell, so it shows "0.00". The
        // missing stock shows 0.
        QTest::newRow("price as text counts 0") << R"({"selling_price":"12.5"})" << "0" << false << "5%" << "0.00" << "";
        // A pack unit with an empty barcode shows "-". The units are joined by ", " in list order.
        QTest::newRow("unit without barcode")
            << R"({"alternate_units":[{"unit_name":"Box","barcode":""},{"unit_name":"Case","barcode":"99"}]})" << "0" << false
            << "5%" << "0.00" << "Box: -, Case: 99";
    }
    void registryCells()
    {
        QFETCH(QString, record);
        QFETCH(QString, stock);
        QFETCH(bool, high);
        QFETCH(QString, vat);
        QFETCH(QString, price);
        QFETCH(QString, units);
        using namespace ItemsRegistryModel;
        const Item r = Item::fromJson(Json::parse(record.toStdString()));
        QCOMPARE(stockText(r), stock);
        QCOMPARE(stockIsHigh(r), high);
        QCOMPARE(vatText(r), vat);
        QCOMPARE(money(r.sellingPrice), price);
        QCOMPARE(unitBarcodesLine(r), units);
        // No record here has a base barcode and none sets a unit, so every chip reads the "Pcs"
        // default with "No Barcode".
        QCOMPARE(baseBarcodeChip(r), QStringLiteral("Pcs: No Barcode"));
        // A quantity of 0 shows "-", and a non-zero one shows as written.
        QCOMPARE(quantityCell(Json::parse(R"({"qty_in":0,"qty_out":3})"), "qty_in"), QStringLiteral("-"));
        QCOMPARE(quantityCell(Json::parse(R"({"qty_in":0,"qty_out":3})"), "qty_out"), QStringLiteral("3"));
    }

    // The registry's filter at a shop's size keeps exactly the rows of visibleRows(), through a
    // sequence of keystrokes and filter changes; a search that only adds to the last one compares
    // only the rows that one kept ('n'), anything else compares the whole list ('f').
    void rowFilterAgreesWithTheRule_data()
    {
        // Each step is split on '|' into department, category and query. An empty part means no
        // filter or no search.
        QTest::addColumn<QStringList>("steps"); // "department|category|query"
        // One letter per step: 'n' means only the rows the previous step kept were compared, 'f'
        // means the whole list was.
        QTest::addColumn<QString>("scans");
        QTest::newRow("typing narrows, deleting scans again")
            << QStringList{"||", "||c", "||ca", "||cak", "||ca", "||"} << "fnnnff";
        QTest::newRow("a filter change scans the whole list")
            << QStringList{"Food||", "Food||c", "||c", "|Fruit|c", "|Fruit|cr"} << "fnffn";
        // "appl" contains the earlier "pp" inside it, not only at its start, and that still counts
        // as a narrowing.
        QTest::newRow("an inner addition narrows too") << QStringList{"||pp", "||appl"} << "fn";
        // The query holds U+001F, and the filter must still match exactly the rows `visibleRows`
        // gives while narrowing from "e".
        QTest::newRow("the separator matches field by field") << QStringList{"||e", QStringLiteral("||e\u001Fa")} << "fn";
        // "çay" equals "ÇAY" when case is ignored, so it narrows from the last result; the case
        // folding covers letters beyond Latin.
        QTest::newRow("case of non-Latin letters") << QStringList{QStringLiteral("||ÇAY"), QStringLiteral("||çay")} << "fn";
        // A's barcode is stored as a number and must be searched through its written digits.
        QTest::newRow("numbers are searched as written") << QStringList{"||2000", "||20001"} << "fn";
        QTest::newRow("a vanished department lets everything pass") << QStringList{"Toys||box"} << "f";
    }
    // Checks that the incremental `RowFilter` gives exactly the rows of `visibleRows`, and that
    // `compared()` reports how many rows it looked at in each step.
    void rowFilterAgreesWithTheRule()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, scans);
        using namespace ItemsRegistryModel;
        // The shared list covers the edge cases: spaces around a department and a category,
        // lower-case "food", a numeric barcode, a null barcode, and a non-Latin subcategory.
        const SharedItems items = ItemRecords::shared({
            Json::parse(R"({"item_code":"A1","item_name":"Apple","department":" Food ","category":"Fruit","barcode":2000111})"),
            Json::parse(R"({"item_code":"B2","item_name":"Box","department":"food","hsn_code":"2000","subcategory":"Çay"})"),
            Json::parse(R"({"item_code":"C-2000","item_name":"Cake","department":"Food","category":"Bakery"})"),
            Json::parse(R"({"item_code":"ARC","item_name":"Crate","category":" Fruit","barcode":null})")});
        const QStringList departments = departmentOptions({Json::parse(R"({"name":"Food"})")});
        const QStringList categories = categoryOptions({Json::parse(R"({"name":"Fruit"})")});
        RowFilter filter;
        filter.setItems(items);
        // Holds the number of rows kept by the previous step, which is what a narrowing step
        // compares. Before the first step it is the whole list.
        std::size_t kept = items->size();
        for (int i = 0; i < steps.size(); ++i) {
            const QStringList parts = steps[i].split(QLatin1Char('|'));
            // Names that are not among the options (such as "Toys") are turned into no filter,
            // just as the registry does.
            const QString department = effectiveFilter(parts[0], departments);
            const QString category = effectiveFilter(parts[1], categories);
            QStringList expected, got;
            for (const Item& r : visibleRows(*items, department, category, parts[2]))
                expected << r.itemCode.text();
            for (int row : filter.apply(department, category, parts[2]))
                got << (*items)[std::size_t(row)].itemCode.text();
            QCOMPARE(got, expected);
            // A narrowing step must have compared exactly the previous step's kept rows, and any
            // other step all rows.
            QCOMPARE(filter.compared(), scans[i] == QLatin1Char('n') ? int(kept) : int(items->size()));
            // `rows()` after `apply` is this step's result, which the next step may narrow from.
            kept = filter.rows().size();
        }
    }

    // The widest cell of each column is its longest text over all rows, used to size the columns.
    void widestCells()
    {
        using namespace ItemsRegistryModel;
        // The first row has the longer price and the second the longer code, name and barcodes, so
        // the widest cells come from different rows.
        const RecordList<Item> items = ItemRecords::decodeList({
            Json::parse(R"({"item_code":"A","item_name":"Short","selling_price":12345.5,"stock_qty":3})"),
            Json::parse(R"({"item_code":"LONGER-CODE","item_name":"A much longer name","barcode":"629",
                            "alternate_units":[{"unit_name":"Carton","barcode":"62918000000001"}]})")});
        const CellTexts widest = ItemsRegistryModel::widestCells(items);
        QCOMPARE(widest[CodeColumn], QStringLiteral("LONGER-CODE"));
        QCOMPARE(widest[NameColumn], QStringLiteral("A much longer name"));
        // The price is written with two decimals before its length is measured.
        QCOMPARE(widest[PriceColumn], QStringLiteral("12345.50"));
        // Of a two-line cell its longer line.
        QCOMPARE(widest[BarcodesColumn], QStringLiteral("Carton: 62918000000001"));
        // The barcodes cell has a line per barcode, base first with its unit "Pcs". Its widest
        // text is its longer line, not the whole two-line cell.
        QCOMPARE(cellTexts(items[1])[BarcodesColumn], QStringLiteral("Pcs: 629\nCarton: 62918000000001"));
        // A department absent from every row shows "-", so the widest cell is "-".
        QCOMPARE(widest[DepartmentColumn], QStringLiteral("-"));
    }

    // In Arabic a sentence keeps each figure, code and name it holds set apart (figures and codes
    // left to right, names in their own direction), so "Box", "كرتون" or "1" stay where the
    // sentence puts them; the sentence itself reads in Arabic. In English nothing is added.
    void arabicSetsFiguresAndNamesApart_data()
    {
        // Chooses which text is built: a save refusal, the base-barcode chip, the pack-unit line,
        // a classification row subtitle, or a category option label.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("record");
        // A piece's leading letter picks how the Arabic text wraps it: L by `leftToRight`, N by
        // `isolated`. The text between the letter and the closing '>' is the content.
        QTest::addColumn<QStringList>("pieces"); // each wrapped: <L...> left to right, <N...> a name
        // True when the pieces sit inside an Arabic interface sentence. False when only
        // punctuation joins them.
        QTest::addColumn<bool>("sentence");      // an interface text around them, in Arabic
        // The refusal names the unit's position (1) as a left-to-right figure and its name as an
        // isolated name.
        QTest::newRow("pack unit refusal, latin name") << "refusal" << R"({"unit_name":"Box","factor":"x"})"
                                                       << QStringList{"<L1>", "<NBox>"} << true;
        QTest::newRow("pack unit refusal, arabic name") << "refusal" << R"({"unit_name":"كرتون","factor":"0"})"
                                                        << QStringList{"<L1>", "<Nكرتون>"} << true;
        QTest::newRow("base barcode chip") << "chip" << R"({"unit":"Pcs","barcode":"6291041001234"})"
                                           << QStringList{"<NPcs>", "<L6291041001234>"} << false;
        QTest::newRow("chip without a barcode") << "chip" << R"({"unit":"حبة"})" << QStringList{"<Nحبة>"} << true;
        QTest::newRow("pack units' barcodes") << "units"
                                              << R"({"alternate_units":[{"unit_name":"Carton","barcode":"62918"},{"unit_name":"Box"}]})"
                                              << QStringList{"<NCarton>", "<L62918>", "<NBox>", "<L->"} << false;
        // A department's subtitle shows its id as a left-to-right figure within an Arabic
        // sentence.
        QTest::newRow("department's id") << "department" << R"({"id":3,"name":"Grocery"})" << QStringList{"<L3>"} << true;
        QTest::newRow("category's department") << "category" << R"({"name":"Tea","department_name":"Grocery"})"
                                               << QStringList{"<NGrocery>"} << true;
        QTest::newRow("subcategory's parents") << "subcategory" << R"({"category_name":"Tea","department_name":"بقالة"})"
                                               << QStringList{"<NTea>", "<Nبقالة>"} << true;
        QTest::newRow("category entry") << "option" << R"({"name":"Beverages","department_name":"Grocery"})"
                                        << QStringList{"<NBeverages>", "<NGrocery>"} << false;
    }
    void arabicSetsFiguresAndNamesApart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, record);
        QFETCH(QStringList, pieces);
        QFETCH(bool, sentence);
        const Json r = Json::parse(record.toStdString());
        // Builds the text for the current kind from the parsed record. Called twice, once per
        // locale, so both texts come from the same input.
        const auto build = [&]() -> QString {
            if (kind == QLatin1String("refusal")) {
                ItemDraft d = ItemDraft::fromRecord(nullptr, {});
                d.itemName = QStringLiteral("Pen");
                d.units.push_back(ItemDraft::newUnitRow());
                d.units[0].unitName = JsonUtil::text(r, "unit_name");
                d.units[0].factor = JsonUtil::text(r, "factor");
                // Only the refusal text matters here; the factor "x" or "0" makes sure the build
                // fails on the first unit.
                return buildItemSaveRequest(QStringLiteral("ws"), d).error;
            }
            if (kind == QLatin1String("chip"))
                return ItemsRegistryModel::baseBarcodeChip(Item::fromJson(r));
            if (kind == QLatin1String("units"))
                return ItemsRegistryModel::unitBarcodesLine(Item::fromJson(r));
            if (kind == QLatin1String("option"))
                return ClassificationModel::categoryOptionLabel(r);
            // The remaining kinds are all row subtitles. Any kind other than "department" or
            // "category" is taken as a subcategory.
            const ClassificationLevel level = kind == QLatin1String("department") ? ClassificationLevel::Department
                                              : kind == QLatin1String("category") ? ClassificationLevel::Category
                                                                                   : ClassificationLevel::Subcategory;
            return ClassificationModel::rowSubtitle(level, r);
        };
        // The scoped prefs object holds the locale changes below, so they do not last beyond this
        // test.
        TempPrefs prefs;
        const QString english = build();
        // In English the text carries none of the isolate marks U+2066, U+2068 and U+2069.
        QVERIFY(!english.contains(QChar(0x2066)) && !english.contains(QChar(0x2068)) && !english.contains(QChar(0x2069)));
        // `setLocale` must report that the preference was written, checked through
        // `TempPrefs::written`.
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        const QString arabic = build();
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        for (QString piece : pieces) {
            // Cuts off the two-character "<L" or "<N" and the closing ">", so "<L1>" gives "1".
            const QString inner = piece.mid(2, piece.size() - 3);
            // Rebuilds each expected piece with the same Arabic wrapper the models use, so the
            // check does not depend on the exact marks each wrapper adds.
            piece = piece.at(1) == QLatin1Char('L') ? AppLocale::leftToRight(inner, QStringLiteral("ar"))
                                                    : AppLocale::isolated(inner, QStringLiteral("ar"));
            QVERIFY2(arabic.contains(piece), qPrintable(arabic));
        }
        // What is left once the pieces are out: the Arabic sentence, or punctuation alone.
        QString rest = arabic;
        // Removes every run from an opening isolate mark (U+2066 or U+2068) to the next closing
        // mark (U+2069), taking the wrapped pieces out of the text.
        rest.remove(QRegularExpression(QStringLiteral("[\\x{2066}\\x{2068}][^\\x{2069}]*\\x{2069}")));
        static const QRegularExpression arabicLetter(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        static const QRegularExpression latinLetter(QStringLiteral("[A-Za-z]"));
        QCOMPARE(rest.contains(arabicLetter), sentence);
        // Whatever is left must not hold a Latin letter, so no English wording and no unwrapped
        // name stays in the Arabic text.
        QVERIFY2(!rest.contains(latinLetter), qPrintable(rest));
    }

    // An item's stock movements, read once from the transactions reply into the texts its sheet
    // shows: missing members take their defaults, a quantity of 0 shows "-", only a line named
    // "Sales" takes the sale's tone, and a refused reply or a line that is no object gives no row.
    void movementsReadFromTheReply_data()
    {
        // One transaction line as raw JSON. It is put into a reply beside two non-object lines,
        // which must give no rows.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("sale");
        // When both are present, `transaction_date` wins over `date`. A `qty_in` of 0 shows "-",
        // and the amount shows with two decimals.
        QTest::newRow("a sale") << QByteArray(R"({"transaction_date":"2026-12-01","date":"x","voucher_no":"POS-7","voucher_type":"Sales",
                                    "party_name":"Walk-in","qty_in":0,"qty_out":2,"rate":12.5,"amount":26.25})")
                                << QStringList{"2026-12-01", "POS-7", "Sales", "Walk-in", "-", "2", "12.5", "26.25"} << true;
        // With no `transaction_date`, `date` is used. The rate text "3.10" is kept as written, a
        // missing party shows "-", and 74.4 becomes "74.40".
        QTest::newRow("a purchase, date only") << QByteArray(R"({"date":"2026-11-30","voucher_no":"PB-1","voucher_type":"Purchase Bill",
                                                   "qty_in":24,"rate":"3.10","amount":74.4})")
                                               << QStringList{"2026-11-30", "PB-1", "Purchase Bill", "-", "24", "-", "3.10", "74.40"} << false;
        // With only a voucher number, the date is empty, the type cell shows the default "Sales",
        // the rate is "0" and the amount "0.00". The sale tone still stays off, because it follows
        // the line's own voucher type and not the shown default.
        QTest::newRow("nothing but a number") << QByteArray(R"({"voucher_no":"V-9"})")
                                              << QStringList{"", "V-9", "Sales", "-", "-", "-", "0", "0.00"} << false;
    }
    void movementsReadFromTheReply()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, cells);
        QFETCH(bool, sale);
        // The reply succeeds and holds one real line plus a text and a number. Only the object
        // line becomes a row.
        const Json reply{{"success", true}, {"data", Json::array({Json::parse(line.constData()), Json("not a line"), Json(4)})}};
        const auto rows = ItemMovements::readReply(reply);
        QCOMPARE(rows->size(), std::size_t(1));
        QStringList read;
        for (const QString& cell : rows->front().cells)
            read << cell;
        QCOMPARE(read, cells);
        QCOMPARE(rows->front().isSale, sale);
        // The same lines in a refused reply, or no list at all: nothing to show.
        QVERIFY(ItemMovements::readReply(Json{{"success", false}, {"data", reply["data"]}})->empty());
        // A `data` that is an object rather than a list also gives no rows.
        QVERIFY(ItemMovements::readReply(Json{{"success", true}, {"data", Json::object()}})->empty());
    }

    void movementsWidestCells()
    {
        // Three default rows with empty cells. Each test value sits in a different row, so the
        // widest cell must be taken per column across rows.
        ItemMovements::Rows rows(3);
        rows[0].cells[ItemMovements::PartyColumn] = QStringLiteral("Al Noor Trading");
        rows[1].cells[ItemMovements::PartyColumn] = QStringLiteral("Fatima");
        rows[2].cells[ItemMovements::AmountColumn] = QStringLiteral("1234567.89");
        const auto widest = ItemMovements::widestCells(rows);
        QCOMPARE(widest[ItemMovements::PartyColumn], QStringLiteral("Al Noor Trading"));
        QCOMPARE(widest[ItemMovements::AmountColumn], QStringLiteral("1234567.89"));
        // A column that is empty in every row has an empty widest cell.
        QVERIFY(widest[ItemMovements::DateColumn].isEmpty());
    }
};

KESTROVA_TEST_MAIN(TestItemsModels)
#include "tst_items_models.moc"

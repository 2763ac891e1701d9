// The items list read straight from its reply's text gives what reading the reply's JSON and
// decoding its rows gives: the same reading of the text (the rows aside), the same records field
// by field (every kind of member, keys given twice, rows that are no objects, pack units), and no
// list where the reply's JSON holds none, read in one pass and in runs on several threads alike.
#include "records/item.h"
#include "reply_reading_check.h"
#include "test_main.h"

#include "json/json_reader.h"

#include <cstring>
#include <iterator>

namespace {

// Copies the double's bytes into an integer, so two readings agree only when their numbers have
// the same bits: 0.0 and -0.0 differ here although they compare equal as doubles.
quint64 bitsOf(double d)
{
    quint64 u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

// What every reading of a member gives, as one text: its kind, its text form, the text the
// counter compares, and its numbers to the bit.
template <class Field>
QString readings(const Field& f)
{
    // The three texts go in one arg call and fill %2 to %4 together. The same 7.25 goes to
    // number() for both records, so a difference in that part comes from the fields themselves.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(int(f.kind()))
        .arg(f.textForm(), f.text(QStringLiteral("<none>")), f.matchText())
        .arg(bitsOf(f.number(7.25)))
        .arg(bitsOf(f.numberOnly()));
}

// The first field in which two records differ ("" when none does), every field compared; an id
// by its type and its text too, as 7, 7.0 and "7" are different ids.
QString firstDifference(const Item& a, const Item& b)
{
// Returns at the first field whose readings differ, named by its stringized expression, e.g.
// "alternateUnits[k].barcode: ... against ...". Later fields are then not compared.
#define KESTROVA_SAME_FIELD(field)                                                                                   \
    if (readings(a.field) != readings(b.field))                                                                       \
        return QStringLiteral(#field ": %1 against %2").arg(readings(a.field), readings(b.field));
    // Checked first, so a row that is no object on one side is reported as such rather than as a
    // field difference.
    if (a.isObject != b.isObject)
        return QStringLiteral("isObject");
    if (a.id.type() != b.id.type() || a.id.dump() != b.id.dump())
        return QStringLiteral("id");
    // Fields are compared in this order, so when several differ, the one reported is the earliest
    // in this list.
    KESTROVA_SAME_FIELD(itemCode)
    KESTROVA_SAME_FIELD(code)
    KESTROVA_SAME_FIELD(itemName)
    KESTROVA_SAME_FIELD(name)
    KESTROVA_SAME_FIELD(barcode)
    KESTROVA_SAME_FIELD(hsnCode)
    KESTROVA_SAME_FIELD(department)
    KESTROVA_SAME_FIELD(category)
    KESTROVA_SAME_FIELD(subcategory)
    KESTROVA_SAME_FIELD(categoryName)
    KESTROVA_SAME_FIELD(itemType)
    KESTROVA_SAME_FIELD(unit)
    KESTROVA_SAME_FIELD(purchasePrice)
    KESTROVA_SAME_FIELD(sellingPrice)
    KESTROVA_SAME_FIELD(salesRate)
    KESTROVA_SAME_FIELD(rate)
    KESTROVA_SAME_FIELD(taxRate)
    KESTROVA_SAME_FIELD(taxPercent)
    KESTROVA_SAME_FIELD(vat)
    KESTROVA_SAME_FIELD(stockQty)
    KESTROVA_SAME_FIELD(quantity)
    KESTROVA_SAME_FIELD(qtySold)
    KESTROVA_SAME_FIELD(salesRevenue)
    if (a.imeiTracked != b.imeiTracked)
        return QStringLiteral("imeiTracked");
    if (a.expiryTracked != b.expiryTracked)
        return QStringLiteral("expiryTracked");
    // The sizes must match before the loop, which indexes b.alternateUnits with a's indices and
    // would otherwise read past b's end.
    if (a.alternateUnits.size() != b.alternateUnits.size())
        return QStringLiteral("alternateUnits: %1 against %2").arg(a.alternateUnits.size()).arg(b.alternateUnits.size());
    for (std::size_t k = 0; k < a.alternateUnits.size(); ++k) {
        KESTROVA_SAME_FIELD(alternateUnits[k].unitName)
        KESTROVA_SAME_FIELD(alternateUnits[k].conversionFactor)
        KESTROVA_SAME_FIELD(alternateUnits[k].purchasePrice)
        KESTROVA_SAME_FIELD(alternateUnits[k].sellingPrice)
        KESTROVA_SAME_FIELD(alternateUnits[k].barcode)
    }
#undef KESTROVA_SAME_FIELD
    // An empty text means no field differed.
    return QString();
}

// An item row as the server writes it.
const QByteArray kRow = R"({"id":17,"item_code":"ITM-00017","item_name":"Karak Tea 250g","barcode":"6291041500213",
    "hsn_code":"0902","department":"Grocery","category":"Beverages","subcategory":"Tea","item_type":"Goods","unit":"Pcs",
    "purchase_price":4.25,"selling_price":6.5,"tax_rate":5.0,"stock_qty":118.0,"is_imei_tracked":0,"is_expiry_tracked":1,
    "alternate_units":[{"unit_name":"Box","conversion_factor":12,"purchase_price":48.0,"selling_price":72.0,"barcode":"6291041500220"}],
    "name":"Karak Tea 250g","sales_rate":6.5,"tax_percent":5.0,"category_name":"Beverages","qty_sold":3.0,"sales_revenue":19.5})";

// Wraps the rows' text in a successful list reply. With "" it gives {"success":true,"data":[]}.
QByteArray replyOf(const QByteArray& rows) { return R"({"success":true,"data":[)" + rows + "]}"; }

// A list reply of `count` rows of every kind of member a row may hold: texts with escapes and in
// other scripts, numbers in their integer, real and text forms (and beyond a double's integers),
// nulls, flags, keys given twice, pack units of every shape, and now and then a row that is no
// object.
QByteArray generatedReply(int count)
{
    // Values picked for the text members. They include values of other kinds (null, numbers, true,
    // an array, an object), so text members are read from every kind.
    const char* const texts[] = {"\"Karak Tea\"", "\"\\u0634\\u0627\\u064a\"", "\"Caf\\u00e9 \\\\ \\\"Bar\\\"\"",
                                 "\"\xd8\xb4\xd8\xa7\xd9\x8a\"", "\"tab\\tand\\nnewline\"", "\"\\ud83d\\ude00\"", "\"\"",
                                 "null", "12", "12.0", "6291041500213", "9007199254740993", "true", "[1,\"a\"]",
                                 "{\"a\":1}"};
    // Values picked for the number members. Besides integer and real forms, they include quoted
    // numbers, blanks inside quotes, a non-number text, and non-number kinds.
    const char* const numbers[] = {"0", "0.0", "5", "5.0", "-0", "-0.0", "12.5", "\"12.50\"", "1e2", "-3.25E-1", "null",
                                   "\" 40.5 \"", "\"n/a\"", "18446744073709551615", "-9223372036854775808",
                                   "9007199254740993", "123456789012345678901234", "1E-400", "true", "[1,2]", "{\"a\":1}"};
    // Flags in every form a row might give, including "1" quoted and 2.
    const char* const flags[] = {"0", "1", "1.0", "true", "false", "\"1\"", "null", "2"};
    // The last shape repeats unit_name inside one pack unit and puts null and a text beside the
    // object in the array.
    const char* const units[] = {"[]", "null", "\"none\"", "[7]", "[{}]",
                                 "[{\"unit_name\":\"Box\",\"conversion_factor\":12,\"barcode\":629}]",
                                 "[{\"unit_name\":\"Ctn\",\"conversion_factor\":\"24\",\"purchase_price\":1.5,"
                                 "\"selling_price\":\"2\",\"barcode\":\"629-1\",\"unit_name\":\"Carton\"},null,\"x\"]"};
    const char* const keys[] = {"item_code", "code", "item_name", "name", "barcode", "hsn_code", "department", "category",
                                "subcategory", "category_name", "item_type", "unit"};
    const char* const numberKeys[] = {"purchase_price", "selling_price", "sales_rate", "rate", "tax_rate", "tax_percent",
                                      "vat", "stock_qty", "quantity", "qty_sold", "sales_revenue"};
    // A count member comes before data, so the reader must step over other members before it
    // reaches the list.
    QByteArray text = R"({"success":true,"count":)" + QByteArray::number(count) + R"(,"data":[)";
    ReplyReadingCheck::SeededPicks picks(4242);
    // The picks are used as truth values: a key is left out, or an extra member added, only when
    // next() gives 0.
    const auto next = [&picks](quint32 n) { return picks.next(n); };
    const auto pick = [&picks](const auto& from) { return picks.pick(from); };
    for (int k = 0; k < count; ++k) {
        // Every seventh row starts after a newline and blanks, so blanks between rows are read
        // too.
        if (k)
            text += k % 7 == 0 ? ",\n  " : ",";
        // Rows 250, 749, 1248 and so on are no objects. Row 250 is even and gets an array; row 749
        // is odd and gets null.
        if (k % 499 == 250) {
            text += k % 2 ? "null" : "[\"no item\", 1]";
            continue;
        }
        // The id is the row's index except when k is a multiple of 11 (rows 0, 11, 22, ...), which
        // take a picked number-like value.
        text += "{\"id\":" + (k % 11 ? QByteArray::number(k) : pick(numbers));
        for (const char* key : keys)
            if (next(4))
                text += ",\"" + QByteArray(key) + "\":" + (next(3) ? "\"" + QByteArray(key) + "-" + QByteArray::number(k % 50) + "\"" : pick(texts));
        for (const char* key : numberKeys)
            if (next(4))
                text += ",\"" + QByteArray(key) + "\":" + pick(numbers);
        text += ",\"is_imei_tracked\":" + pick(flags) + ",\"is_expiry_tracked\":" + pick(flags);
        text += ",\"alternate_units\":" + pick(units);
        // A second value under one of the text keys, written after the flags and pack units. It
        // may land on a key the row already has, or on one it left out.
        if (!next(6))
            text += ",\"" + QByteArray(keys[next(quint32(std::size(keys)))]) + "\":" + pick(texts); // a key given again
        // A member that Item has no field for, with nesting, which the reader must skip whole.
        if (!next(8))
            text += ",\"extra\":{\"note\":[1,{\"deep\":\"x\"}]}";
        text += "}";
    }
    return text + "]}";
}

// Arrays opened inside one another `depth` times around a value.
QByteArray nested(int depth) { return QByteArray(depth, '[') + "1" + QByteArray(depth, ']'); }

} // namespace

class TestItemReply : public QObject {
    Q_OBJECT

private slots:
    // One row per reply shape. Each is compared between the text reader and the tree decoder, and
    // also checked for whether a list is read at all.
    void readReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("listed"); // the reply holds a list of rows
        QTest::newRow("rows") << replyOf(kRow + "," + kRow) << true;
        QTest::newRow("one row") << replyOf(kRow) << true;
        // An empty data list is still a list.
        QTest::newRow("empty list") << replyOf("") << true;
        QTest::newRow("missing keys") << replyOf(R"({},{"id":1},{"name":"Tea"})") << true;
        QTest::newRow("nulls")
            << replyOf(R"({"id":null,"item_code":null,"code":null,"item_name":null,"name":null,"barcode":null,"hsn_code":null,
                "department":null,"category":null,"subcategory":null,"category_name":null,"item_type":null,"unit":null,
                "purchase_price":null,"selling_price":null,"sales_rate":null,"rate":null,"tax_rate":null,"tax_percent":null,
                "vat":null,"stock_qty":null,"quantity":null,"qty_sold":null,"sales_revenue":null,"is_imei_tracked":null,
                "is_expiry_tracked":null,"alternate_units":null})") << true;
        QTest::newRow("numbers as texts and texts as numbers")
            << replyOf(R"({"id":"17","item_code":1001,"barcode":6291041500213,"name":12.0,"unit":-0.0,"selling_price":"6.50",
                "purchase_price":" 4.25 ","tax_rate":"5%","stock_qty":"","rate":"1e3","vat":"nan","quantity":"-inf"})") << true;
        QTest::newRow("numbers' forms")
            << replyOf(R"({"id":1.5e300,"selling_price":5,"purchase_price":5.0,"sales_rate":-0,"rate":1e2,"tax_rate":-3.25E-1,
                "stock_qty":18446744073709551615,"quantity":-9223372036854775808,"qty_sold":9007199254740993,
                "sales_revenue":123456789012345678901234,"vat":1E-400,"barcode":9007199254740993,"code":-2.50E+3})") << true;
        // A real past a double's range leaves no list, unlike 1E-400 in the row above, which is
        // listed.
        QTest::newRow("huge real") << replyOf(R"({"selling_price":1E400})") << false;
        QTest::newRow("flags")
            << replyOf(R"({"is_imei_tracked":true,"is_expiry_tracked":1},{"is_imei_tracked":1.0,"is_expiry_tracked":"1"},
                {"is_imei_tracked":false,"is_expiry_tracked":2},{"is_imei_tracked":[1],"is_expiry_tracked":0.5})") << true;
        QTest::newRow("pack units")
            << replyOf(R"({"alternate_units":[{"unit_name":"Box","conversion_factor":"12","barcode":629},7,null,{},
                {"unit_name":"Ctn","conversion_factor":24.0,"purchase_price":"1.5","selling_price":2,"barcode":"629-1","extra":[1]}]},
                {"alternate_units":"none"},{"alternate_units":{"unit_name":"Box"}},{"alternate_units":[]})") << true;
        // In each row a key comes twice with values of different kinds, flags and pack units
        // included.
        QTest::newRow("keys given twice")
            << replyOf(R"({"name":"A","name":null},{"item_code":null,"item_code":"C-2"},{"id":1,"id":"x"},
                {"alternate_units":[{"unit_name":"Box"}],"alternate_units":[{"unit_name":"Ctn"},{}]},
                {"selling_price":1,"selling_price":"2.5"},{"is_imei_tracked":1,"is_imei_tracked":false})") << true;
        // Rows that give the last row's keys in its places, and then one of their own again, or
        // a key that sat in a place of a longer row before.
        QTest::newRow("keys in the last row's places")
            << replyOf(R"({"name":"A","unit":"Pcs","code":"C"},{"name":"B","unit":"Box","name":"B2"},
                {"code":"X","barcode":"Y","name":"Z"},{"name":"N","unit":"U"},{"name":"N2","unit":"U2","name":"N3"},
                {"name":"P","unit":"Q","code":"R","unit":"S"},{"name":"T","unit":"V","code":"W","unit":null})") << true;
        QTest::newRow("name and category under both keys")
            << replyOf(R"({"item_name":"Tea","name":"Tea","category":"Drinks","category_name":"Drinks"},
                {"item_name":"Tea","name":"Coffee","category":5,"category_name":"5"})") << true;
        // Numbers, texts, null, arrays and true among the rows, each of which must come out as a
        // record that is no object.
        QTest::newRow("rows that are no objects") << replyOf(R"(1,"x",null,[1,2],{"name":"A"},true,{},-2.5)") << true;
        QTest::newRow("escapes and other scripts")
            << replyOf("{\"name\":\"Karak \\\"Chai\\\" \\u00e9\\ud83d\\ude00 \xd8\xb4\xd8\xa7\xd9\x8a\",\"unit\":\"line\\nnext\\t\\/\\\\\","
                       "\"item\\u005fcode\":\"E-1\",\"barcode\":\"\\u0036\\u0032\\u0039\"}") << true;
        QTest::newRow("values of other kinds")
            << replyOf(R"({"name":{"a":[1,2.50]},"unit":[1,"x"],"barcode":true,"item_code":false,"id":{"n":1},"selling_price":[2],
                "tax_rate":{"v":5}})") << true;
        QTest::newRow("many keys")
            << replyOf([] {
                   QByteArray row = "{";
                   for (int k = 0; k < 40; ++k)
                       row += "\"extra_" + QByteArray::number(k) + "\":" + QByteArray::number(k) + ",";
                   return row + R"("name":"First","extra_3":null,"selling_price":9.5,"name":"Last","extra_39":"x"})";
               }()) << true;
        QTest::newRow("blanks") << QByteArray(" \r\n{ \"success\" : true ,\t\"data\" : [ { \"name\" : \"A\" } ,\n{ } ] } \n") << true;
        // A byte-order mark before the reply still gives the list.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + replyOf(R"({"name":"A"})") << true;
        // A NUL byte after the value ends the text, while other text after the value (see "more
        // after the value") leaves no list.
        QTest::newRow("NUL after the value") << replyOf(R"({"name":"A"})") + QByteArray(1, '\0') + "rest" << true;
        // The data comes before success, and success is given twice. The list is read with the
        // later true.
        QTest::newRow("list first") << QByteArray(R"({"data":[{"name":"A"}],"success":false,"success":true})") << true;
        QTest::newRow("list given twice") << QByteArray(R"({"success":true,"data":[{"name":"A"}],"data":[{"name":"B"},2]})") << true;
        // When data is given again, the later member decides: here a 5, so no list.
        QTest::newRow("list given again as no list") << QByteArray(R"({"success":true,"data":[{"name":"A"}],"data":5})") << false;
        // A data member inside a row is a row's field, not the reply's list.
        QTest::newRow("a list inside a row") << replyOf(R"({"data":[{"name":"A"}]})") << true;
        // A data list inside another member is not the reply's list; the top-level empty data is.
        QTest::newRow("a list deeper down") << QByteArray(R"({"success":true,"page":{"data":[{"name":"A"}]},"data":[]})") << true;
        QTest::newRow("no success") << QByteArray(R"({"success":false,"data":[{"name":"A"}]})") << false;
        // success must be true itself; 1 is not enough.
        QTest::newRow("success 1") << QByteArray(R"({"success":1,"data":[{"name":"A"}]})") << false;
        QTest::newRow("data no list") << QByteArray(R"({"success":true,"data":{"name":"A"}})") << false;
        QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})") << false;
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << false;
        QTest::newRow("an error") << QByteArray(R"({"success":false,"error":"Workspace not found"})") << false;
        QTest::newRow("a list, not an object") << QByteArray("[" + replyOf(R"({"name":"A"})") + "]") << false;
        QTest::newRow("no JSON") << QByteArray("<html>Server error</html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("trailing comma") << replyOf(R"({"name":"A"},)") << false;
        QTest::newRow("cut short") << QByteArray(R"({"success":true,"data":[{"name":"A"},{"name")") << false;
        QTest::newRow("cut short in a pack unit") << QByteArray("{\"success\":true,\"data\":[{\"name\":\"A\",\"alternate_units\":[{\"unit") << false;
        QTest::newRow("more after the value") << replyOf(R"({"name":"A"})") + " x" << false;
        QTest::newRow("bad escape") << replyOf(R"({"name":"A\q"})") << false;
        QTest::newRow("lone surrogate") << replyOf(R"({"name":"\ud800"})") << false;
        QTest::newRow("invalid UTF-8") << replyOf("{\"name\":\"\xff\"}") << false;
        QTest::newRow("bad number") << replyOf(R"({"selling_price":01})") << false;
        // The reply object, its data list and the row take three levels, so kMaxNestingDepth - 3
        // arrays reach exactly kMaxNestingDepth. One array more, in the next row, goes one past
        // it.
        QTest::newRow("nested as deep as allowed")
            << replyOf(R"({"name":"A","alternate_units":)" + nested(JsonUtil::kMaxNestingDepth - 3) + "}") << true;
        QTest::newRow("nested too deep")
            << replyOf(R"({"name":"A","alternate_units":)" + nested(JsonUtil::kMaxNestingDepth - 2) + "}") << false;
        QTest::newRow("nested past the reader")
            << replyOf(R"({"name":"A","alternate_units":)" + nested(JsonUtil::kMaxReaderDepth + 1) + "}") << false;
        // Unclosed arrays deeper than allowed, followed by text that is no JSON.
        QTest::newRow("no JSON, nested too deep") << R"({"success":true,"data":[)" + QByteArray(100, '[') + "x" << false;
        // 4000 generated rows, large enough to be read in runs.
        QTest::newRow("generated, read in runs") << generatedReply(4000) << true;
        // A text read in runs where one run cannot be read, or where the list read is not the
        // object's largest: the single pass decides.
        QTest::newRow("a bad row in a later run") << replyOf(R"({"name":"A"},{"name":"B"},{"name":"C\q"})") << false;
        QTest::newRow("a blank row in a later run") << replyOf(R"({"name":"A"},{"name":"B"}, )") << false;
        // The other list holds 16 values against the data list's 2 rows; the data list is still
        // the one read.
        QTest::newRow("a larger list beside the list")
            << QByteArray(R"({"success":true,"data":[{"name":"A"},{"name":"B"}],"other":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]})") << true;
        QTest::newRow("the list given twice, read in runs")
            << QByteArray(R"({"success":true,"data":[{"name":"A"},{"name":"B"}],"data":[{"name":"C"},{"name":"D"},3]})") << true;
        QTest::newRow("runs of rows that are no objects")
            << replyOf(R"(1,{"name":"A"},"x",[{"a":1}],null,{"unit":"Pcs"},2.5,{})") << true;
    }
    // Hands the reply to the shared check with the text reader (given a starting offset), the tree
    // decoder and the field-by-field comparison.
    void readReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, listed);
        ReplyReadingCheck::compare(
            reply, listed, [](const QByteArray& text, qsizetype from) { return ItemRecords::readReply(text, from); },
            [](const JsonList& rows) { return ItemRecords::decodeList(rows); },
            [](const Item& a, const Item& b) { return firstDifference(a, b); });
    }

    // Equal texts of the fields that repeat from item to item share one string, read from the
    // text or decoded from the rows alike; each item keeps its own codes and names.
    void listSharesItsRepeatedTexts()
    {
        // The middle row is a bare number. The last row gives its department as the integer 7, not
        // a text.
        const QByteArray text = replyOf(R"({"item_code":"A-1","name":"Tea","category":"Drinks","unit":"Pcs","department":"Grocery"},
            42,
            {"item_code":"A-2","name":"Tea","category":"Drinks","unit":"Pcs","department":7})");
        const ItemRecords::ReplyReading reading = ItemRecords::readReply(text, JsonUtil::kParseInPiecesBytes);
        QVERIFY(reading.list);
        // The same rows decoded the other way: the whole text parsed to a tree, its data member
        // taken and decoded.
        const RecordList<Item> decoded = ItemRecords::decodeList(JsonUtil::parse(text)->at("data").get<JsonList>());
        // Both lists must keep every rule below.
        for (const RecordList<Item>* records : {&*reading.list, &decoded}) {
            QCOMPARE(records->size(), std::size_t(3));
            const Item& first = (*records)[0];
            const Item& last = (*records)[2];
            QCOMPARE(last.category.text(), QStringLiteral("Drinks"));
            // Comparing the data pointers checks that the two items hold one shared buffer, not
            // just equal texts.
            QCOMPARE(first.category.textForm().constData(), last.category.textForm().constData());
            QCOMPARE(first.unit.textForm().constData(), last.unit.textForm().constData());
            // The integer 7 keeps the text form "7" and its Integer kind.
            QCOMPARE(last.department.textForm(), QStringLiteral("7"));
            QCOMPARE(last.department.kind(), ItemValueKind::Integer);
            QCOMPARE(last.itemCode.text(), QStringLiteral("A-2"));
            QVERIFY(!(*records)[1].isObject);
        }
    }

    // The server's row read from the text, field by field as the screens read it (not only as
    // the tree decoder does).
    void serverRowReadsAsWritten()
    {
        const ItemRecords::ReplyReading reading = ItemRecords::readReply(replyOf(kRow), 0);
        QVERIFY(reading.list);
        QCOMPARE(reading.list->size(), std::size_t(1));
        const Item& item = reading.list->front();
        QVERIFY(item.isObject);
        QCOMPARE(item.id, Json(17));
        // kRow gives item_code and no code, so the code field read here holds ITM-00017.
        QCOMPARE(item.codeField()->text(), QStringLiteral("ITM-00017"));
        QCOMPARE(item.name.text(), QStringLiteral("Karak Tea 250g"));
        QCOMPARE(item.barcode.matchText(), QStringLiteral("6291041500213"));
        QCOMPARE(item.sellingPrice.number(), 6.5);
        QCOMPARE(item.sellingPrice.textForm(), QStringLiteral("6.5"));
        // The text form keeps 5.0 as written, while the matched text reads it as 5.
        QCOMPARE(item.taxRate.textForm(), QStringLiteral("5.0"));
        QCOMPARE(item.taxRate.matchText(), QStringLiteral("5"));
        QCOMPARE(item.stockQty.number(), 118.0);
        QVERIFY(!item.imeiTracked);
        QVERIFY(item.expiryTracked);
        QCOMPARE(item.alternateUnits.size(), std::size_t(1));
        QCOMPARE(item.alternateUnits[0].unitName.text(), QStringLiteral("Box"));
        // The integer 12 reads as the number 12.0.
        QCOMPARE(item.alternateUnits[0].conversionFactor.number(1.0), 12.0);
        QCOMPARE(item.alternateUnits[0].barcode.text(), QStringLiteral("6291041500220"));
        QCOMPARE(item.qtySold.number(), 3.0);
        QCOMPARE(item.salesRevenue.number(), 19.5);
        // kRow gives sales_rate but no rate member.
        QVERIFY(!item.rate.present());
        // The name written under both keys is one text.
        QCOMPARE(item.name.textForm(), item.itemName.textForm());
        // The reply's other members are read as JSON, the rows' place an empty list.
        QCOMPARE(reading.text.value->dump(), std::string(R"({"success":true,"data":[]})"));
    }
};

// Runs the test class through the project's own main.
KESTROVA_TEST_MAIN(TestItemReply)
#include "tst_item_reply.moc"

// Reading a large list reply in pieces on several threads must give exactly what one pass over
// the text gives: the same values, member order, integers and reals, and the same refusals.
#include "utils/json.h"

#include "test_main.h"

#include <QTest>

namespace {

// What one pass of the parser makes of the text.
std::optional<Json> onePass(const QByteArray& text)
{
    // Parses without exceptions, so a refused text gives a discarded value, which is returned as
    // nullopt.
    Json j = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

// Turns both results into text, so one QCOMPARE checks refusal versus success as well as member
// order and integer versus real forms in the dumped value.
QByteArray shown(const std::optional<Json>& value)
{
    return value ? QByteArray::fromStdString(value->dump()) : QByteArray("(not JSON)");
}

} // namespace

class TestJsonParse : public QObject {
    Q_OBJECT

private slots:
    // Rows cover brackets, commas and escapes inside strings, duplicate and escaped keys, nested
    // and blank lists, and malformed texts that one pass refuses.
    void piecesGiveWhatOnePassGives_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("list reply") << QByteArray("{\"success\":true,\"data\":[{\"a\":1},{\"b\":[1,2,{\"c\":\"x]\"}]},3,\"s,t\",null]}");
        QTest::newRow("brackets, commas and escapes in strings")
            << QByteArray("{\"data\":[\"a\\\"],[\",\"\\\\\",\"\\\\\\\"\",\"}{\",\",\",{\"k\\\"]\":\"v\"}],\"x\":1}");
        QTest::newRow("the larger of two lists") << QByteArray("{\"small\":[1,2],\"data\":[1,2,3,4,5,6,7,8,9,10]}");
        QTest::newRow("the larger list first") << QByteArray("{\"data\":[1,2,3,4,5,6,7,8,9,10],\"small\":[1,2],\"n\":{}}");
        // Whatever one pass keeps for the repeated "data" key, the pieces must keep the same.
        QTest::newRow("one key twice") << QByteArray("{\"data\":[1,2,3],\"data\":[4,5]}");
        QTest::newRow("one key twice, then another") << QByteArray("{\"data\":[1,2,3],\"x\":0,\"data\":5}");
        // The second key is an escaped spelling of data, so text matching alone must not take it
        // for the list's key.
        QTest::newRow("an escaped spelling after") << QByteArray("{\"data\":[1,2,3],\"d\\u0061ta\":5}");
        QTest::newRow("an escaped spelling before") << QByteArray("{\"d\\u0061ta\":5,\"data\":[1,2,3]}");
        QTest::newRow("a list deeper down only") << QByteArray("{\"a\":{\"data\":[1,2,3]},\"b\":[[1],[2]]}");
        QTest::newRow("lists of lists") << QByteArray("{\"data\":[[1,2],[3,[4,[]]],[]]}");
        QTest::newRow("byte-order mark and blanks") << QByteArray("\xEF\xBB\xBF {\n \"data\" : [ 1 ,\t2 , \"three\" ] \r\n}\n");
        QTest::newRow("empty list") << QByteArray("{\"data\":[]}");
        QTest::newRow("blank list") << QByteArray("{\"data\":[  ]}");
        QTest::newRow("one element") << QByteArray("{\"data\":[7]}");
        // The last two are the largest unsigned and smallest signed 64-bit integers. -0 and -0.0
        // must keep their integer and real kinds.
        QTest::newRow("integers and reals") << QByteArray("{\"data\":[1,1.0,-0,-0.0,1e2,0.1,18446744073709551615,-9223372036854775808]}");
        QTest::newRow("unicode") << QByteArray("{\"data\":[\"\xD9\x81\xD8\xA7\xD8\xAA\xD9\x88\xD8\xB1\xD8\xA9\",\"\\u00e9\",\"\\ud83d\\ude00\"]}");
        // A top-level array with no object around it.
        QTest::newRow("a list at the top") << QByteArray("[1,2,3]");
        QTest::newRow("a trailing comma") << QByteArray("{\"data\":[1,2,]}");
        QTest::newRow("two commas") << QByteArray("{\"data\":[1,,2]}");
        QTest::newRow("a leading comma") << QByteArray("{\"data\":[,1,2]}");
        QTest::newRow("an unclosed list") << QByteArray("{\"data\":[1,2}");
        QTest::newRow("an unclosed object") << QByteArray("{\"data\":[1,2]");
        QTest::newRow("text after the object") << QByteArray("{\"data\":[1,2]} x");
        QTest::newRow("a second object after") << QByteArray("{\"data\":[1,2]}{}");
        QTest::newRow("an unterminated string") << QByteArray("{\"data\":[1,\"2]}");
        QTest::newRow("a bad element") << QByteArray("{\"data\":[1,tru,3]}");
        QTest::newRow("a bad member elsewhere") << QByteArray("{\"data\":[1,2,3],\"x\":}");
        QTest::newRow("a missing colon") << QByteArray("{\"data\"[1,2,3]}");
        QTest::newRow("an invalid escape in an element") << QByteArray("{\"data\":[\"\\x\",2]}");
    }

    void piecesGiveWhatOnePassGives()
    {
        QFETCH(QByteArray, text);
        // A threshold of 0 tries the pieces for every text.
        QCOMPARE(shown(JsonUtil::parse(text, 0)), shown(onePass(text)));
        // The default threshold lets these short texts take the plain path, which must agree too.
        QCOMPARE(shown(JsonUtil::parse(text)), shown(onePass(text)));
    }

    // A list reply above the threshold, with elements of every kind and size.
    void largeReply()
    {
        Json data = Json::array();
        // 30000 records make the dumped text pass the threshold, which the check after the dump
        // confirms.
        for (int i = 0; i < 30000; ++i) {
            Json record = Json::object();
            record["id"] = i;
            // Every seventh voucher number ends with a quote, comma, brackets and braces inside
            // the string.
            record["voucher_no"] = "INV-" + std::to_string(i) + (i % 7 == 0 ? "\",]}{" : "");
            // Multiples of 3 stay integers and the others become reals, so both kinds appear
            // throughout the list.
            record["total_amount"] = i % 3 == 0 ? Json(i) : Json(i + 0.25);
            // Every fifth record has an empty lines list; the rest hold an object with an escaped
            // name and a null.
            record["lines"] = i % 5 == 0 ? Json::array() : Json::array({Json{{"qty", 1}, {"name", "T\\e,a"}}, Json(nullptr)});
            data.push_back(record);
        }
        Json reply = Json::object();
        reply["success"] = true;
        reply["data"] = data;
        reply["count"] = 30000;
        const QByteArray text = QByteArray::fromStdString(reply.dump());
        QVERIFY(text.size() >= JsonUtil::kParseInPiecesBytes);
        const std::optional<Json> read = JsonUtil::parse(text);
        QVERIFY(read);
        QVERIFY(*read == reply);
        // The re-dumped text matches byte for byte, so member order and number forms survive the
        // pieces.
        QCOMPARE(QByteArray::fromStdString(read->dump()), text);

        // One bad element deep in the list refuses the whole text, as one pass does.
        QByteArray broken = text;
        const qsizetype at = broken.indexOf("\"id\":29000,");
        QVERIFY(at > 0);
        // The 11 characters include the comma after 29000, which becomes a space. That leaves two
        // members of record 29000 with no separator.
        broken.replace(at, 11, "\"id\":29000 ");
        QVERIFY(!onePass(broken));
        QVERIFY(!JsonUtil::parse(broken));
    }
};

KESTROVA_TEST_MAIN(TestJsonParse)
#include "tst_json_parse.moc"

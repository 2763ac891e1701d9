// The client reads replies with a reader of its own, and a large list reply in pieces on several
// threads. Both must give exactly what the JSON library's parser gives: the same values, member
// order, kinds of number, and the same refusals.
#include "json/json.h"
#include "json/json_reader.h"

#include "test_main.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// What one pass of the parser makes of the text.
std::optional<Json> onePass(const QByteArray& text)
{
    Json j = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

// The value with the kind of every number: 5 unsigned, -5 signed and 5.0 real all differ here.
std::string describe(const Json& j)
{
    switch (j.type()) {
    case Json::value_t::object: {
        std::string text = "{";
        for (const auto& [key, value] : j.items())
            text += Json(key).dump() + ":" + describe(value) + ",";
        return text + "}";
    }
    case Json::value_t::array: {
        std::string text = "[";
        for (const Json& value : j)
            text += describe(value) + ",";
        return text + "]";
    }
    case Json::value_t::number_unsigned:
        return "u" + j.dump();
    case Json::value_t::number_integer:
        return "i" + j.dump();
    case Json::value_t::number_float:
        return "f" + j.dump();
    default:
        return j.dump();
    }
}

QByteArray shown(const std::optional<Json>& value)
{
    return value ? QByteArray::fromStdString(describe(*value)) : QByteArray("(not JSON)");
}

// The bytes of a literal, NULs inside it included, without the NUL that ends it.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

// An object of `count` keys "k0", "k1", ... (spelt `prefix` + number) with the values 0, 1, ...;
// `more` goes before its closing brace.
QByteArray keyedObject(int count, const QByteArray& prefix = "k", const QByteArray& more = {})
{
    QByteArray text = "{";
    for (int k = 0; k < count; ++k)
        text += (k ? "," : "") + ("\"" + prefix + QByteArray::number(k) + "\":") + QByteArray::number(k);
    return text + more + "}";
}

std::optional<Json> readDocument(const QByteArray& text)
{
    return JsonUtil::readDocument(text.constData(), text.constData() + text.size());
}

// Random JSON texts, spelt in every way the grammar allows: blanks, escapes, kinds of number and
// texts in several scripts.
class TextMaker {
public:
    explicit TextMaker(std::uint32_t seed)
        : m_random(seed)
    {
    }

    std::string document() { return blanks() + value(0) + blanks(); }

    // A copy of the text with one small change: a byte replaced, dropped, doubled or added, or
    // the text cut short.
    std::string mutated(std::string text)
    {
        static const char kBytes[] = "{}[],:\"\\ \t\n0123456789-+.eEtfnu\x00\x7F\x80\xBF\xC0\xC3\xE0\xED\xEF\xF0\xF4\xF5\xFF";
        if (text.empty())
            return text;
        const std::size_t at = pick(text.size());
        const char byte = kBytes[pick(sizeof kBytes - 1)];
        switch (pick(5)) {
        case 0: text[at] = byte; break;
        case 1: text.erase(at, 1); break;
        case 2: text.insert(at, 1, text[at]); break;
        case 3: text.insert(at, 1, byte); break;
        default: text.resize(at); break;
        }
        return text;
    }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    std::string blanks()
    {
        static const char* const kBlanks[] = {"", "", "", " ", "\n", "\t", "\r\n  "};
        return kBlanks[pick(7)];
    }

    std::string value(int depth)
    {
        switch (pick(depth > 4 ? 4 : 6)) {
        case 0: return number();
        case 1: return string();
        case 2: {
            static const char* const kLiterals[] = {"true", "false", "null"};
            return kLiterals[pick(3)];
        }
        case 3: return number();
        case 4: {
            std::string text = "[" + blanks();
            const std::size_t n = pick(5);
            for (std::size_t k = 0; k < n; ++k)
                text += (k ? "," + blanks() : "") + value(depth + 1) + blanks();
            return text + "]";
        }
        default: {
            std::string text = "{" + blanks();
            const std::size_t n = pick(6);
            for (std::size_t k = 0; k < n; ++k) {
                // Few distinct keys, so that some are given twice.
                static const char* const kKeys[] = {"\"id\"", "\"name\"", "\"n\\u0061me\"", "\"lines\"", "\"\"", "\"\xD8\xA7\""};
                text += (k ? "," + blanks() : "") + kKeys[pick(6)] + blanks() + ":" + blanks() + value(depth + 1) + blanks();
            }
            return text + "}";
        }
        }
    }

    std::string number()
    {
        static const char* const kNumbers[] = {"0", "-0", "7", "-7", "0.5", "-0.0", "1e2", "1E+2", "2.5e-3", "-1.25E-8",
            "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
            "9223372036854775807", "9223372036854775808", "1e308", "1.7976931348623157e308", "4.9e-324", "1e-400",
            "-1e-400", "2.2250738585072011e-308", "0.1000000000000000055511151231257827", "123456789012345678901234567890",
            "3.14159265358979323846264338327950288", "100", "1.5"};
        return kNumbers[pick(sizeof kNumbers / sizeof *kNumbers)];
    }

    std::string string()
    {
        static const char* const kPieces[] = {"a", "Zed", " ", "\\\"", "\\\\", "\\/", "\\b", "\\f", "\\n", "\\r", "\\t",
            "\\u0041", "\\u00e9", "\\u0000", "\\u20AC", "\\ud83d\\ude00", "\xC3\xA9", "\xD9\x81\xD8\xA7", "\xE2\x82\xAC",
            "\xF0\x9F\x98\x80", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "]}", ",:", "\x7F", "INV-00042"};
        std::string text = "\"";
        const std::size_t n = pick(6);
        for (std::size_t k = 0; k < n; ++k)
            text += kPieces[pick(sizeof kPieces / sizeof *kPieces)];
        return text + "\"";
    }

    std::mt19937 m_random;
};

// The elements of a list as a receiver is handed them: each as the value its members make (an
// object, in their order) or as "(no object)", in order, the list opened again where it is.
class ElementRecorder : public JsonUtil::ListReceiver {
public:
    void opened() override { elements.clear(); }
    void element(const Member* members, std::size_t count, bool isObject) override
    {
        if (!isObject) {
            elements.push_back(count ? "(members without an object)" : "(no object)");
            return;
        }
        Json object = Json::object();
        for (std::size_t k = 0; k < count; ++k) {
            if (object.contains(members[k].first))
                elements.push_back("(a key twice: " + members[k].first + ")");
            object[members[k].first] = members[k].second;
        }
        elements.push_back(describe(object));
    }
    std::vector<std::string> elements;
};

// The same, for a list read in runs: each run's elements in its own places.
class RunsRecorder : public JsonUtil::ListPieces {
public:
    void laidOut(std::size_t count, std::size_t pieces) override
    {
        elements.assign(count, "(not handed)");
        m_runs.clear();
        for (std::size_t k = 0; k < pieces; ++k)
            m_runs.push_back(std::make_unique<Run>(elements));
    }
    JsonUtil::ListReceiver& piece(std::size_t k, std::size_t first) override
    {
        m_runs[k]->next = first;
        return *m_runs[k];
    }
    std::vector<std::string> elements;

private:
    struct Run : ElementRecorder {
        explicit Run(std::vector<std::string>& into) : into(into) {}
        void element(const Member* members, std::size_t count, bool isObject) override
        {
            ElementRecorder::element(members, count, isObject);
            into[next++] = std::move(elements.back());
            elements.clear();
        }
        std::vector<std::string>& into;
        std::size_t next = 0;
    };
    std::vector<std::unique_ptr<Run>> m_runs;
};

} // namespace

class TestJsonParse : public QObject {
    Q_OBJECT

private slots:
    void readerGivesWhatTheLibraryGives_data()
    {
        QTest::addColumn<QByteArray>("text");
        const auto row = [](const char* name, QByteArray text) { QTest::newRow(name) << text; };
        // Numbers: the kind each comes out as, the edges of the integer ranges, and reals that
        // overflow (refused) or underflow (zero).
        row("unsigned, signed and real", "[0,-0,7,-7,0.5,-0.0,1e2,1E+2,2.5e-3,-1.25E-8,100,1.5]");
        row("integer edges", "[18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809,9223372036854775807]");
        row("long integers become reals", "[123456789012345678901234567890,-123456789012345678901234567890]");
        row("real edges", "[1.7976931348623157e308,4.9e-324,2.2250738585072011e-308,1e-400,-1e-400,0.1000000000000000055511151231257827]");
        row("a real too large", "[1e309]");
        row("a negative real too large", "{\"a\":-1e400}");
        for (const char* bad : {"01", "-01", "00", "1.", ".5", "-", "+1", "1e", "1e+", "1.e2", "-.5", "0x10", "1_000", "Infinity", "NaN", "--1"})
            QTest::addRow("bad number %s", bad) << QByteArray("[") + bad + "]";
        // Strings: every escape, surrogate pairs and lone halves, raw controls, and UTF-8 valid and not.
        row("escapes", "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0041\\u00e9\\u20AC\\u0000x\"]");
        row("a surrogate pair", "[\"\\ud83d\\ude00\\uD83D\\uDE00\"]");
        row("a lone high surrogate", "[\"\\ud83d\"]");
        row("a high surrogate and a letter", "[\"\\ud83dx\"]");
        row("a high surrogate and another", "[\"\\ud83d\\ud83d\"]");
        row("a lone low surrogate", "[\"\\ude00\"]");
        row("short hex", "[\"\\u12\"]");
        row("bad hex", "[\"\\u12G4\"]");
        row("an unknown escape", "[\"\\a\"]");
        row("a backslash at the end", "[\"\\");
        row("a raw tab", "[\"a\tb\"]");
        row("a raw line feed", "[\"a\nb\"]");
        row("a raw DEL", "[\"a\x7F" "b\"]");
        row("UTF-8 of two, three and four bytes", "[\"\xC3\xA9\xD9\x81\xE2\x82\xAC\xEF\xBF\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"]");
        for (const char* bad : {"\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x80\x80\x80",
                 "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "\x80", "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xC3\x28"})
            QTest::addRow("bad UTF-8 %s", QByteArray(bad).toHex().constData()) << QByteArray("[\"a") + bad + "z\"]";
        row("UTF-8 outside a string", "[1,\xC3\xA9]");
        // Objects and lists.
        row("empty containers", " { \"a\" : { } , \"b\" : [ ] , \"c\" : [ [ ] , { } ] } ");
        row("a key given twice", "{\"a\":1,\"b\":2,\"a\":3}");
        row("a key given twice, with objects", "{\"a\":{\"x\":1},\"b\":2,\"a\":{\"y\":[1,{\"a\":0,\"a\":9}]}}");
        row("a key spelt with an escape", "{\"name\":1,\"n\\u0061me\":2}");
        row("an empty key", "{\"\":1,\"\":2}");
        // Objects past the few members a scan looks through: a key given again keeps its first
        // place and takes its last value at every size, and each object has keys of its own.
        row("sixteen keys and the first again", keyedObject(16, "k", ",\"k0\":\"again\""));
        row("seventeen keys and the first and last again", keyedObject(17, "k", ",\"k0\":\"again\",\"k16\":[],\"k0\":null"));
        row("many keys, some again", keyedObject(2000, "k", ",\"k1999\":-1,\"new\":1,\"k0\":{\"k0\":1,\"k0\":2},\"k1000\":true"));
        row("a key again in an escaped spelling", keyedObject(40, "k", ",\"k\\u00331\":\"k31\",\"\\u006b0\":\"k0\""));
        row("keys with a shared beginning", keyedObject(300, "item-0000") + "");
        row("a large object in each of two members with the same keys",
            "{\"a\":" + keyedObject(50) + ",\"b\":" + keyedObject(50, "k", ",\"k49\":\"b\"") + ",\"a\":" + keyedObject(20) + "}");
        row("large objects in a list with the same keys",
            "[" + keyedObject(30) + "," + keyedObject(30, "k", ",\"k0\":7") + "," + keyedObject(30, "k", ",\"k30\":30") + "]");
        row("objects nested in a large one with its keys", keyedObject(30, "k", ",\"k5\":" + keyedObject(30, "k", ",\"k5\":" + keyedObject(30)) + ",\"k6\":6"));
        row("a large object cut short", keyedObject(40, "k", ",\"k3\":"));
        row("a large object with a trailing comma", keyedObject(40, "k", ","));
        row("a large object with a key that is no string", keyedObject(40, "k", ",7:7"));
        row("a key that is no string", "{1:2}");
        row("a trailing comma in an object", "{\"a\":1,}");
        row("a trailing comma in a list", "[1,]");
        row("a missing colon", "{\"a\" 1}");
        row("a missing value", "{\"a\":}");
        row("a missing comma", "[1 2]");
        row("an unclosed list", "[1,[2,3]");
        row("an unclosed object", "{\"a\":{\"b\":1}");
        row("a wrong closer", "[1}");
        // Literals and the text around the value.
        row("literals", "[true,false,null]");
        for (const char* bad : {"tru", "True", "nul", "falsey", "nulll"})
            QTest::addRow("bad literal %s", bad) << QByteArray("[") + bad + "]";
        row("a bare number", " 42 ");
        row("a bare string", "\"text\"");
        row("nothing", "");
        row("only blanks", " \t\r\n");
        row("a form feed is no blank", "\f[1]");
        row("text after the value", "[1] x");
        row("a second value after", "{}{}");
        row("a byte-order mark", "\xEF\xBB\xBF[1]");
        row("half a byte-order mark", "\xEF\xBB[1]");
        row("a byte-order mark after a blank", " \xEF\xBB\xBF[1]");
        row("a NUL after the value ends the text", bytes("{\"a\":1}\0garbage"));
        row("a NUL after blanks", bytes("[1]  \0"));
        row("a NUL alone", bytes("\0"));
        row("a NUL inside a list", bytes("[1\0]"));
        row("a NUL inside a string", bytes("[\"a\0b\"]"));
        // What follows a NUL is never read, however deeply it would nest.
        row("a NUL before deep nesting", bytes("1\0") + QByteArray(200, '{'));
        row("a NUL after an object, before deep nesting", bytes("{\"a\":[]}\0") + QByteArray(200, '['));
        row("a NUL after a backslash, before deep nesting", bytes("[\"\\\0\"") + QByteArray(200, '['));
    }

    void readerGivesWhatTheLibraryGives()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(shown(readDocument(text)), shown(onePass(text)));
        // The same text as the one element of a list: what the list's element would be (an empty
        // text makes an empty list, which has no such element).
        const std::optional<Json> inList = onePass("[" + text + "]");
        QCOMPARE(shown(JsonUtil::readElement(text.constData(), text.constData() + text.size())),
                 shown(inList && inList->size() == 1 ? std::optional<Json>(inList->at(0)) : std::nullopt));
        QCOMPARE(shown(JsonUtil::parse(text)), shown(onePass(text)));
    }

    // Many random texts, and each with small changes: the reader and the library agree on every one.
    void readerAgreesOnRandomTexts()
    {
        TextMaker maker(20261216);
        int valid = 0, refused = 0;
        for (int i = 0; i < 3000; ++i) {
            const std::string document = maker.document();
            for (int change = 0; change < 6; ++change) {
                const QByteArray text = QByteArray::fromStdString(change == 0 ? document : maker.mutated(document));
                const std::optional<Json> expected = onePass(text);
                const QByteArray got = shown(readDocument(text));
                if (got != shown(expected)) {
                    qWarning("text: %s", text.toHex().constData());
                    QCOMPARE(got, shown(expected));
                }
                (expected ? valid : refused)++;
            }
        }
        // Both kinds are well represented.
        QVERIFY2(valid > 3000 && refused > 3000, qPrintable(QStringLiteral("%1 read, %2 refused").arg(valid).arg(refused)));
    }

    void nestingLimits()
    {
        const auto nested = [](int depth) { return QByteArray(depth, '[') + "1" + QByteArray(depth, ']'); };
        bool tooDeep = false;
        // The reader itself goes as deep as its own limit, and says when a text goes deeper.
        const QByteArray deepest = nested(JsonUtil::kMaxReaderDepth);
        QCOMPARE(shown(JsonUtil::readDocument(deepest.constData(), deepest.constData() + deepest.size(), &tooDeep)), shown(onePass(deepest)));
        QVERIFY(!tooDeep);
        const QByteArray tooMany = nested(JsonUtil::kMaxReaderDepth + 1);
        QVERIFY(!JsonUtil::readDocument(tooMany.constData(), tooMany.constData() + tooMany.size(), &tooDeep));
        QVERIFY(tooDeep);
        // Replies stop at the lower limit, and say so, whether or not they are read in pieces.
        for (const qsizetype inPiecesFrom : {qsizetype(0), JsonUtil::kParseInPiecesBytes}) {
            // The object and its list take two of the levels.
            JsonUtil::TextReading fine = JsonUtil::read("{\"data\":[1," + nested(JsonUtil::kMaxNestingDepth - 2) + "]}", inPiecesFrom);
            QVERIFY(fine.value && !fine.tooDeep);
            fine = JsonUtil::read("{\"data\":[1,2],\"x\":" + nested(JsonUtil::kMaxNestingDepth - 1) + "}", inPiecesFrom);
            QVERIFY(fine.value && !fine.tooDeep);
            const QByteArray tooMuch = "{\"data\":[1,2],\"x\":" + nested(JsonUtil::kMaxNestingDepth) + "}";
            for (const QByteArray& text : {tooMuch, "{\"data\":[1," + nested(JsonUtil::kMaxNestingDepth + 1) + "]}",
                     nested(JsonUtil::kMaxNestingDepth + 1), "{\"data\":[1,2]} " + nested(JsonUtil::kMaxNestingDepth + 1)}) {
                const JsonUtil::TextReading refused = JsonUtil::read(text, inPiecesFrom);
                QVERIFY(!refused.value);
                QVERIFY2(refused.tooDeep, text.left(40).constData());
            }
            const JsonUtil::TextReading broken = JsonUtil::read("[1,", inPiecesFrom);
            QVERIFY(!broken.value && !broken.tooDeep);
            // A NUL ends the text: the nesting after it is never counted.
            const JsonUtil::TextReading cut = JsonUtil::read(bytes("1\0") + nested(JsonUtil::kMaxNestingDepth + 1), inPiecesFrom);
            QVERIFY(!cut.tooDeep);
            QCOMPARE(shown(cut.value), shown(onePass("1")));
            QVERIFY(!cut.everyByteRead);
            // ... also where the NUL stands after a backslash in a string (no JSON, but not for its nesting).
            const JsonUtil::TextReading escaped = JsonUtil::read(bytes("[\"\\\0\"") + nested(JsonUtil::kMaxNestingDepth + 1), inPiecesFrom);
            QVERIFY(!escaped.value && !escaped.tooDeep);
        }
    }

    // Whether every byte was read as JSON: a value cut off by a NUL leaves the rest unread (and
    // unchecked), so that a reply's charset is checked then.
    void everyByteRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("everyByte");
        QTest::newRow("an object") << QByteArray(" {\"a\":\"\xC3\xA9\"} ") << true << true;
        QTest::newRow("a NUL after") << bytes("{\"a\":1}\0\xFF") << true << false;
        QTest::newRow("a list reply") << QByteArray("{\"data\":[1,2,3],\"n\":3}") << true << true;
        QTest::newRow("a list reply and a NUL") << bytes("{\"data\":[1,2,3]}\0") << true << false;
        QTest::newRow("not JSON") << QByteArray("{\"a\":\xFF}") << false << false;
    }
    void everyByteRead()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QFETCH(bool, everyByte);
        for (const qsizetype inPiecesFrom : {qsizetype(0), JsonUtil::kParseInPiecesBytes}) {
            const JsonUtil::TextReading reading = JsonUtil::read(text, inPiecesFrom);
            QCOMPARE(reading.value.has_value(), read);
            QCOMPARE(reading.everyByteRead, everyByte);
        }
    }

    void piecesGiveWhatOnePassGives_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("list reply") << QByteArray("{\"success\":true,\"data\":[{\"a\":1},{\"b\":[1,2,{\"c\":\"x]\"}]},3,\"s,t\",null]}");
        QTest::newRow("brackets, commas and escapes in strings")
            << QByteArray("{\"data\":[\"a\\\"],[\",\"\\\\\",\"\\\\\\\"\",\"}{\",\",\",{\"k\\\"]\":\"v\"}],\"x\":1}");
        QTest::newRow("the larger of two lists") << QByteArray("{\"small\":[1,2],\"data\":[1,2,3,4,5,6,7,8,9,10]}");
        QTest::newRow("the larger list first") << QByteArray("{\"data\":[1,2,3,4,5,6,7,8,9,10],\"small\":[1,2],\"n\":{}}");
        QTest::newRow("one key twice") << QByteArray("{\"data\":[1,2,3],\"data\":[4,5]}");
        QTest::newRow("one key twice, then another") << QByteArray("{\"data\":[1,2,3],\"x\":0,\"data\":5}");
        QTest::newRow("an escaped spelling after") << QByteArray("{\"data\":[1,2,3],\"d\\u0061ta\":5}");
        QTest::newRow("an escaped spelling before") << QByteArray("{\"d\\u0061ta\":5,\"data\":[1,2,3]}");
        QTest::newRow("a list deeper down only") << QByteArray("{\"a\":{\"data\":[1,2,3]},\"b\":[[1],[2]]}");
        QTest::newRow("lists of lists") << QByteArray("{\"data\":[[1,2],[3,[4,[]]],[]]}");
        QTest::newRow("byte-order mark and blanks") << QByteArray("\xEF\xBB\xBF {\n \"data\" : [ 1 ,\t2 , \"three\" ] \r\n}\n");
        QTest::newRow("empty list") << QByteArray("{\"data\":[]}");
        QTest::newRow("blank list") << QByteArray("{\"data\":[  ]}");
        QTest::newRow("one element") << QByteArray("{\"data\":[7]}");
        QTest::newRow("integers and reals") << QByteArray("{\"data\":[1,1.0,-0,-0.0,1e2,0.1,18446744073709551615,-9223372036854775808]}");
        QTest::newRow("unicode") << QByteArray("{\"data\":[\"\xD9\x81\xD8\xA7\xD8\xAA\xD9\x88\xD8\xB1\xD8\xA9\",\"\\u00e9\",\"\\ud83d\\ude00\"]}");
        QTest::newRow("a map keyed by id beside the list")
            << "{\"data\":[1,2,3],\"by_id\":" + keyedObject(500, "", ",\"7\":\"again\"") + ",\"data2\":[1]}";
        QTest::newRow("elements that are large objects")
            << "{\"data\":[" + keyedObject(40) + "," + keyedObject(40, "k", ",\"k1\":0") + "]}";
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
        // What would pass at the start or the end of a whole text does not pass inside the list.
        QTest::newRow("a byte-order mark before an element") << QByteArray("{\"data\":[1,\xEF\xBB\xBF" "2,3]}");
        QTest::newRow("a NUL after an element") << bytes("{\"data\":[1,2\0x,3]}");
    }

    void piecesGiveWhatOnePassGives()
    {
        QFETCH(QByteArray, text);
        // A threshold of 0 tries the pieces for every text.
        QCOMPARE(shown(JsonUtil::parse(text, 0)), shown(onePass(text)));
        QCOMPARE(shown(JsonUtil::parse(text)), shown(onePass(text)));
    }

    // The elements of the reply's list handed over one by one are the values the list holds when
    // it is read whole: the members of each object in its order, a key given twice once in its
    // first place with its last value, whatever keys the elements before it gave in what order.
    void listElementsAsTheListHoldsThem_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("the same keys") << QByteArray(R"([{"a":1,"b":"x"},{"a":2,"b":"y"},{"a":3,"b":"z"}])");
        QTest::newRow("keys in other orders") << QByteArray(R"([{"a":1,"b":2,"c":3},{"b":4,"a":5},{"c":6,"a":7,"b":8}])");
        QTest::newRow("the last element's keys, then one of them again")
            << QByteArray(R"([{"a":1,"b":2,"c":3},{"a":4,"b":5,"a":6},{"a":7,"b":8,"c":9,"b":10}])");
        QTest::newRow("a key a longer element gave in that place before")
            << QByteArray(R"([{"x":1,"y":2,"a":3},{"a":4,"b":5},{"a":6,"b":7,"a":8},{"a":9,"b":10,"y":11}])");
        QTest::newRow("fewer keys, then more") << QByteArray(R"([{"a":1,"b":2,"c":3,"d":4},{"a":5},{"a":6,"b":7,"c":8,"d":9,"e":10}])");
        QTest::newRow("empty objects and other elements between")
            << QByteArray(R"([{"a":1,"b":2},{},{"a":3,"b":4,"a":5},7,"x",{"a":6,"b":7},[1],null,{"b":8,"b":9}])");
        QTest::newRow("values of every kind under one key")
            << QByteArray(R"([{"a":"text","b":1},{"a":2.5,"b":-1},{"a":[1,{"c":2}],"b":null},{"a":{"d":"e"},"b":true},{"a":"again","b":18446744073709551615}])");
        QTest::newRow("many keys, the same") << "[" + keyedObject(40) + "," + keyedObject(40) + "," + keyedObject(40) + "]";
        QTest::newRow("many keys, one given again late")
            << "[" + keyedObject(40) + "," + keyedObject(40, "k", ",\"k3\":\"again\"") + "," + keyedObject(40, "k", ",\"k39\":7") + "]";
        QTest::newRow("many keys, then other ones") << "[" + keyedObject(40) + "," + keyedObject(40, "j", ",\"j0\":1") + "," + keyedObject(20) + "]";
        QTest::newRow("escaped spellings of the same key") << QByteArray(R"([{"ab":1,"cd":2},{"ab":3,"c\u0064":4,"\u0061b":5}])");
    }
    void listElementsAsTheListHoldsThem()
    {
        QFETCH(QByteArray, list);
        const QByteArray text = R"({"success":true,"data":)" + list + "}";
        const std::optional<Json> whole = onePass(text);
        QVERIFY(whole);
        std::vector<std::string> expected;
        for (const Json& element : whole->at("data"))
            expected.push_back(element.is_object() ? describe(element) : "(no object)");
        // In one pass, and in runs on several threads (a threshold of 0 tries them for every text).
        ElementRecorder onePassRecorder;
        RunsRecorder runs;
        bool inRuns = false;
        const JsonUtil::TextReading reading = JsonUtil::readWithList(text, "data", onePassRecorder, runs, 0, &inRuns);
        QVERIFY(reading.value);
        QVERIFY(inRuns);
        const auto same = [&expected](const std::vector<std::string>& got) {
            QCOMPARE(got.size(), expected.size());
            for (std::size_t k = 0; k < expected.size(); ++k)
                QCOMPARE(QByteArray::fromStdString(got[k]), QByteArray::fromStdString(expected[k]));
        };
        same(runs.elements);
        if (QTest::currentTestFailed())
            return;
        ElementRecorder single;
        QVERIFY(JsonUtil::readWithList(text, "data", single).value);
        same(single.elements);
    }

    // A list reply above the threshold, with elements of every kind and size.
    void largeReply()
    {
        Json data = Json::array();
        for (int i = 0; i < 30000; ++i) {
            Json record = Json::object();
            record["id"] = i;
            record["voucher_no"] = "INV-" + std::to_string(i) + (i % 7 == 0 ? "\",]}{" : "");
            record["total_amount"] = i % 3 == 0 ? Json(i) : Json(i + 0.25);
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
        QCOMPARE(QByteArray::fromStdString(read->dump()), text);

        // One bad element deep in the list refuses the whole text, as one pass does.
        QByteArray broken = text;
        const qsizetype at = broken.indexOf("\"id\":29000,");
        QVERIFY(at > 0);
        broken.replace(at, 11, "\"id\":29000 ");
        QVERIFY(!onePass(broken));
        QVERIFY(!JsonUtil::parse(broken));
    }

    // A reply may hold a map keyed by item id of many thousands of members. Here a million keys,
    // a few of them given again: a reader that compared each new key with every earlier one would
    // run far beyond the test's time-out, one that hashes them reads this in about a second.
    void objectOfAMillionKeys_data()
    {
        QTest::addColumn<qsizetype>("inPiecesFrom");
        QTest::newRow("in one pass") << qsizetype(std::numeric_limits<qsizetype>::max());
        QTest::newRow("beside a list read in pieces") << qsizetype(0);
    }
    void objectOfAMillionKeys()
    {
        QFETCH(qsizetype, inPiecesFrom);
        constexpr int kKeys = 1000000;
        QByteArray text = "{\"data\":[1,2,3],\"by_id\":";
        text.reserve(16 * kKeys);
        text += keyedObject(kKeys, "", ",\"0\":\"first again\",\"999999\":\"last again\",\"500000\":null");
        text += "}";
        const std::optional<Json> read = JsonUtil::parse(text, inPiecesFrom);
        QVERIFY(read);
        const Json& map = read->at("by_id");
        QCOMPARE(map.size(), std::size_t(kKeys));
        // Every key in its first place, each with its last value.
        std::size_t k = 0;
        for (const auto& [key, value] : map.items()) {
            if (key != std::to_string(k))
                QFAIL(qPrintable(QStringLiteral("key %1 is %2").arg(k).arg(QString::fromStdString(key))));
            const Json expected = k == 0 ? Json("first again") : k == 999999 ? Json("last again")
                                        : k == 500000 ? Json(nullptr) : Json(k);
            if (value != expected)
                QFAIL(qPrintable(QStringLiteral("key %1 has %2").arg(k).arg(QString::fromStdString(value.dump()))));
            ++k;
        }
        QCOMPARE(read->at("data"), Json::parse("[1,2,3]"));
    }
};

KESTROVA_TEST_MAIN(TestJsonParse)
#include "tst_json_parse.moc"

// A ledger row of "/api/masters/ledgers" read into its record: the texts in their JSON text form,
// a null member read as an absent one (so the screens' fallbacks from one key to the next take
// it), the balance in cents however it is sent, the id as the row gives it and the forms the
// screens compare it in, and a row that is no object kept in its place with no fields.
#include "records/ledger.h"
#include "reply_reading_check.h"
#include "test_main.h"

#include "json/json_reader.h"

#include <iterator>

namespace {

QString idForm(const std::optional<qint64>& id) { return id ? QString::number(*id) : QStringLiteral("-"); }

// What the screens read of a record, in one line.
QString readings(const Ledger& l)
{
    return QStringList{l.nameOrCompany(), l.customerCode(), l.customerPhone(), l.vatOrTrn(), l.groupNameOrType(),
                       l.has(Ledger::LedgerCode) ? l.ledgerCode : QStringLiteral("-"), l.groupType, l.status, l.email,
                       l.address, QString::number(l.currentBalance.cents()), idForm(l.numericId()),
                       idForm(l.integerId()), QString::fromStdString(l.id.dump()), l.local ? "local" : "",
                       l.object ? "" : "no object"}
        .join(QLatin1Char('|'));
}

// The first field in which two records differ ("" when none does); the id by its type and text
// too, as 5, 5.0 and "5" are different ids.
QString firstDifference(const Ledger& a, const Ledger& b)
{
    if (a.id.type() != b.id.type() || a.id.dump() != b.id.dump())
        return QStringLiteral("id");
    if (!(a == b))
        return readings(a) + QStringLiteral(" against ") + readings(b);
    return QString();
}

QByteArray replyOf(const QByteArray& rows) { return R"({"success":true,"data":[)" + rows + "]}"; }

// A list reply of `count` rows of every kind of member a row may hold: texts with escapes and in
// other scripts, numbers and other values in text fields, balances in every form, nulls, keys
// given twice, and now and then a row that is no object.
QByteArray generatedReply(int count)
{
    const char* const values[] = {"\"Nadia\"", "\"\\u0645\\u0624\\u0633\\u0633\\u0629\"", "\"Deira\\nDubai\"", "\"\"", "null",
                                  "12", "12.0", "-0", "true", "[1,\"a\"]", "{\"a\":1}", "\"\xd8\xb4\xd8\xb1\xd9\x83\xd8\xa9\""};
    const char* const balances[] = {"0", "1250.5", "-0.004", "\"-12.345\"", "\"n/a\"", "null", "1e300", "18446744073709551615", "true"};
    const char* const keys[] = {"name", "ledger_code", "code", "group_type", "group_name", "status", "company_name", "email",
                                "address", "phone", "vat_number", "type", "cust_code", "mobile", "trn", "other"};
    QByteArray text = R"({"success":true,"data":[)";
    ReplyReadingCheck::SeededPicks picks(77);
    const auto next = [&picks](quint32 n) { return picks.next(n); };
    const auto pick = [&picks](const auto& from) { return picks.pick(from); };
    for (int k = 0; k < count; ++k) {
        if (k)
            text += ",";
        if (k % 301 == 150) {
            text += "\"no ledger\"";
            continue;
        }
        text += "{\"id\":" + (k % 9 ? QByteArray::number(100000 + k) : QByteArray("\" 42 \""));
        for (const char* key : keys)
            if (next(3))
                text += ",\"" + QByteArray(key) + "\":" + pick(values);
        text += ",\"current_balance\":" + pick(balances);
        if (!next(5))
            text += ",\"local\":" + pick(values);
        if (!next(6))
            text += ",\"" + QByteArray(keys[next(quint32(std::size(keys)))]) + "\":" + pick(values); // a key given again
        text += "}";
    }
    return text + "]}";
}

} // namespace

class TestLedgerRecord : public QObject {
    Q_OBJECT
private slots:
    void fromJson_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("read");
        QTest::newRow("a server row")
            << QByteArray(R"({"id":104,"name":"Nadia","ledger_code":"1104","code":"1104","group_type":"Asset","group_name":"Sundry Debtors",)"
                          R"("current_balance":1250.5,"status":"Active","company_name":"N LLC","email":"n@x.ae","address":"Deira\nDubai",)"
                          R"("phone":"050 1","vat_number":"100"})")
            << "Nadia|1104|050 1|100|Sundry Debtors|1104|Asset|Active|n@x.ae|Deira\nDubai|125050|104|104|104||";
        QTest::newRow("null is absent: the next key is read")
            << QByteArray(R"({"name":null,"company_name":"Blue Sea","code":null,"cust_code":"C-7","phone":null,"mobile":"055",)"
                          R"("vat_number":null,"trn":"777","group_name":null,"type":"Sundry Debtors","ledger_code":null})")
            << "Blue Sea|C-7|055|777|Sundry Debtors|-|||||0|-|-|null||";
        QTest::newRow("an empty text is present: no fallback")
            << QByteArray(R"({"name":"","company_name":"C","code":"","cust_code":"X","group_name":"","type":"T"})")
            << "|||||-|||||0|-|-|null||";
        QTest::newRow("numbers in text fields keep their text form")
            << QByteArray(R"({"name":5.0,"code":1001,"phone":501234567,"status":true})")
            << "5.0|1001|501234567|||-||true|||0|-|-|null||";
        QTest::newRow("balance as text, rounded half away from zero") << QByteArray(R"({"current_balance":"-12.345"})")
                                                                     << "|||||-|||||-1235|-|-|null||";
        QTest::newRow("balance no number") << QByteArray(R"({"current_balance":"n/a"})") << "|||||-|||||0|-|-|null||";
        QTest::newRow("balance below a cent") << QByteArray(R"({"current_balance":-0.004})") << "|||||-|||||0|-|-|null||";
        QTest::newRow("id as text") << QByteArray(R"({"id":" 42 "})") << "|||||-|||||0|42|-|\" 42 \"||";
        QTest::newRow("id not whole") << QByteArray(R"({"id":2.5})") << "|||||-|||||0|-|-|2.5||";
        QTest::newRow("id null") << QByteArray(R"({"id":null})") << "|||||-|||||0|-|-|null||";
        QTest::newRow("local customer") << QByteArray(R"({"id":1734567890123,"local":true})")
                                        << "|||||-|||||0|1734567890123|1734567890123|1734567890123|local|";
        QTest::newRow("local only when true") << QByteArray(R"({"local":1})") << "|||||-|||||0|-|-|null||";
        QTest::newRow("no object") << QByteArray(R"("Sundry Debtors")") << "|||||-|||||0|-|-|null||no object";
    }
    void fromJson()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, read);
        QCOMPARE(readings(Ledger::fromJson(Json::parse(row.toStdString()))), read);
    }

    // A reply read straight from its text gives what reading its JSON and decoding its rows
    // gives: the same reading of the text (the rows aside), the same records, or no list where
    // the reply's JSON holds none; in one pass and in runs alike.
    void readReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("listed");
        const QByteArray row = R"({"id":104,"name":"Nadia","ledger_code":"1104","code":"1104","group_type":"Asset",
            "group_name":"Sundry Debtors","current_balance":1250.5,"status":"Active","company_name":"N LLC","email":"n@x.ae",
            "address":"Deira\nDubai","phone":"050 1","vat_number":"100"})";
        QTest::newRow("rows") << replyOf(row + "," + row) << true;
        QTest::newRow("nulls and fallbacks")
            << replyOf(R"({"name":null,"company_name":"Blue Sea","code":null,"cust_code":"C-7","phone":null,"mobile":"055",
                "vat_number":null,"trn":"777","group_name":null,"type":"Sundry Debtors","ledger_code":null,"current_balance":null})") << true;
        QTest::newRow("balances") << replyOf(R"({"current_balance":"-12.345"},{"current_balance":"n/a"},{"current_balance":-0.004},
                {"current_balance":[1]},{"current_balance":1e300},{"current_balance":" 7.005 "})") << true;
        QTest::newRow("ids and local")
            << replyOf(R"({"id":" 42 "},{"id":2.5},{"id":null},{"id":1734567890123,"local":true},{"local":1},{"id":5.0})") << true;
        QTest::newRow("keys given twice")
            << replyOf(R"({"name":"A","name":null},{"current_balance":5,"current_balance":"7.5"},{"id":1,"id":"x"},
                {"local":true,"local":false},{"name":null,"name":"B"})") << true;
        QTest::newRow("rows that are no objects") << replyOf(R"("Sundry Debtors",{"name":"Cash"},7,null,[1],{})") << true;
        QTest::newRow("escapes")
            << replyOf("{\"name\":\"Caf\\u00e9 \\\"N\\\" \\ud83d\\ude00\",\"address\":\"a\\/b\\\\c\"}") << true;
        QTest::newRow("empty list") << replyOf("") << true;
        QTest::newRow("generated, read in runs") << generatedReply(3000) << true;
        QTest::newRow("no success") << QByteArray(R"({"success":false,"data":[{"name":"A"}]})") << false;
        QTest::newRow("data no list") << QByteArray(R"({"success":true,"data":{"name":"A"}})") << false;
        QTest::newRow("no JSON") << QByteArray("<html>Server error</html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("cut short") << QByteArray("{\"success\":true,\"data\":[{\"name\":\"A\"},{\"name") << false;
        QTest::newRow("bad escape in a later run") << replyOf(R"({"name":"A"},{"name":"B"},{"name":"C\q"})") << false;
        QTest::newRow("nested too deep") << replyOf(R"({"name":)" + QByteArray(70, '[') + "1" + QByteArray(70, ']') + "}") << false;
    }
    void readReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, listed);
        ReplyReadingCheck::compare(
            reply, listed, [](const QByteArray& text, qsizetype from) { return Ledger::readReply(text, from); },
            [](const JsonList& rows) { return Ledger::decodeList(rows); },
            [](const Ledger& a, const Ledger& b) { return firstDifference(a, b); });
    }

    // A list keeps every row in its place (the till's indexes and the search's positions count
    // on it), and its records compare equal to their rows read one by one.
    void decodeListKeepsPositions()
    {
        const JsonList rows{Json::parse(R"({"id":1,"name":"Cash"})"), Json(7), Json::parse(R"({"id":2,"name":"Bank"})")};
        const RecordList<Ledger> list = Ledger::decodeList(rows);
        QCOMPARE(list.size(), size_t(3));
        QVERIFY(!list[1].object);
        for (size_t i = 0; i < rows.size(); ++i)
            QVERIFY(list[i] == Ledger::fromJson(rows[i]));
        QVERIFY(!(list[0] == list[2]));
        const SharedRecords<Ledger> shared = Ledger::decodeShared(rows);
        QCOMPARE(shared->back().name, QStringLiteral("Bank"));
    }
};

KESTROVA_TEST_MAIN(TestLedgerRecord)
#include "tst_ledger_record.moc"

// A ledger row of "/api/masters/ledgers" read into its record: the texts in their JSON text form,
// a null member read as an absent one (so the screens' fallbacks from one key to the next take
// it), the balance in cents however it is sent, the id as the row gives it and the forms the
// screens compare it in, and a row that is no object kept in its place with no fields.
#include "records/ledger.h"
#include "test_main.h"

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

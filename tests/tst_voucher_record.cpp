// A voucher of the loaded list read from its listing record: the fields every reader takes, with
// the readers' fallbacks and alternative keys, amounts in whole cents, the flags read once from the
// texts, the total in the base currency, and a decoded list sharing its repeated texts.
#include "records/voucher.h"
#include "test_main.h"

namespace {

// Text that fails to parse becomes a null Json, so fromJson is then given a null value instead of
// an object.
Voucher read(const QByteArray& json) { return Voucher::fromJson(JsonUtil::parse(json).value_or(Json())); }

// A field of the record as text, by name.
QString fieldText(const Voucher& v, const QString& name)
{
    // Renders one Voucher flag as yes or no so that flags compare as text in the table.
    const auto flag = [&v](Voucher::Flag f) { return v.has(f) ? QStringLiteral("yes") : QStringLiteral("no"); };
    if (name == "voucherNo") return v.voucherNo;
    if (name == "voucherDate") return v.voucherDate;
    if (name == "ledgerDate") return v.ledgerDate();
    if (name == "typeName") return v.typeName;
    if (name == "kind") return v.kind;
    if (name == "customerName") return v.customerName;
    if (name == "branchId") return v.branchId;
    if (name == "branchIsText") return flag(Voucher::BranchIdIsText);
    if (name == "reportCurrency") return v.reportCurrency();
    // Money is printed with two decimals, so a total kept in whole cents reads back as 727.65 or
    // 40.50.
    if (name == "total") return v.total.fixed2();
    // Both the amount and the text as written are kept: a record with 0.0 gives 0.00/0.0.
    if (name == "shipping") return v.shipping.fixed2() + QLatin1Char('/') + v.shippingText;
    if (name == "rate") return QString::number(v.exchangeRate);
    // typeId, partyLedgerId and taxAmount count only when their Has flag is set; none marks an
    // unset flag, so a zero left in the field is not taken for a value.
    if (name == "typeId") return v.has(Voucher::HasTypeId) ? QString::number(v.typeId) : QStringLiteral("none");
    if (name == "party") return v.has(Voucher::HasPartyLedgerId) ? QString::number(v.partyLedgerId) : QStringLiteral("none");
    if (name == "tax") return v.has(Voucher::HasTaxAmount) ? QString::number(v.taxAmount) : QStringLiteral("none");
    // Three readings of the id joined by bars: idText, idRequestText, and integerId or none. A
    // null id gives an empty text, null for the request and none.
    if (name == "id") return v.idText() + QLatin1Char('|') + v.idRequestText() + QLatin1Char('|')
                             + (v.integerId() ? QString::number(*v.integerId()) : QStringLiteral("none"));
    if (name == "voucherNoJson") return QString::fromUtf8(JsonUtil::dump(v.voucherNoJson()));
    if (name == "hasCustomer") return flag(Voucher::HasCustomerName);
    if (name == "sale") return flag(Voucher::Sale);
    if (name == "journal") return flag(Voucher::Journal);
    if (name == "salesForAging") return flag(Voucher::SalesForAging);
    if (name == "purchaseForAging") return flag(Voucher::PurchaseForAging);
    if (name == "saleForCustomer") return flag(Voucher::SaleForCustomer);
    if (name == "paid") return flag(Voucher::StatusPaid);
    // An unknown field name yields ?, which matches no expected value, so a misspelled row fails.
    return QStringLiteral("?");
}

} // namespace

// Table-driven checks of Voucher::fromJson, baseAmount and decodeList; each fields row names one
// field through fieldText and the text it must read as.
class TestVoucherRecord : public QObject {
    Q_OBJECT

private slots:
    void fields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // A full listing record shared by the first rows; each of them checks a single field of
        // it.
        const QByteArray row = R"({"id":42854,"voucher_no":"INV-B00042839","voucher_date":"2025-12-28","voucher_type_id":5,
            "total_amount":727.65,"currency_code":"AED","exchange_rate":1.0,"branch_id":"BR-DXB","status":"Open",
            "customer_name":"Al Noor Trading LLC","shipping_charges":0.0,"voucher_type_name":"Sales Invoice",
            "voucher_type":"Sales Invoice","tax_amount":34.65})";
        QTest::newRow("number") << row << "voucherNo" << "INV-B00042839";
        // 727.65 is kept as 72765 cents and printed back unchanged.
        QTest::newRow("total in cents") << row << "total" << "727.65";
        QTest::newRow("shipping as written") << row << "shipping" << "0.00/0.0";
        QTest::newRow("branch") << row << "branchIsText" << "yes";
        QTest::newRow("type id") << row << "typeId" << "5";
        // The tax here is a JSON number, so HasTaxAmount is set; a tax sent as text leaves it
        // unset.
        QTest::newRow("tax") << row << "tax" << "34.65";
        QTest::newRow("id") << row << "id" << "42854|42854|42854";
        QTest::newRow("sale") << row << "sale" << "yes";
        QTest::newRow("sale for aging") << row << "salesForAging" << "yes";
        QTest::newRow("sale by customer") << row << "saleForCustomer" << "yes";

        // Alternative keys, first present wins; null counts as missing.
        QTest::newRow("currency key") << QByteArray(R"({"currency_code":null,"currency":" USD "})") << "reportCurrency" << " USD ";
        // currency_code wins whenever it is present and not null; the currency key's value is kept
        // with its blanks.
        QTest::newRow("currency_code first") << QByteArray(R"({"currency_code":"AED","currency":"USD"})") << "reportCurrency" << "AED";
        QTest::newRow("date key") << QByteArray(R"({"date":"2026-01-02"})") << "ledgerDate" << "2026-01-02";
        QTest::newRow("voucher_date first") << QByteArray(R"({"voucher_date":"2026-01-01","date":"2026-01-02"})") << "ledgerDate"
                                            << "2026-01-01";
        // kind takes voucher_type, then type, then voucher_type_name, as this and the next two
        // rows show.
        QTest::newRow("kind: voucher_type") << QByteArray(R"({"voucher_type":"POS Sales","type":"x","voucher_type_name":"y"})")
                                            << "kind" << "POS Sales";
        QTest::newRow("kind: type") << QByteArray(R"({"type":"Payment","voucher_type_name":"y"})") << "kind" << "Payment";
        QTest::newRow("kind: type name") << QByteArray(R"({"voucher_type_name":"Receipt Voucher"})") << "kind" << "Receipt Voucher";
        // A null customer leaves HasCustomerName unset, while an empty string sets it, so the flag
        // follows presence rather than content.
        QTest::newRow("null customer") << QByteArray(R"({"customer_name":null})") << "hasCustomer" << "no";
        QTest::newRow("empty customer") << QByteArray(R"({"customer_name":""})") << "hasCustomer" << "yes";

        // Tolerant readings of numbers and ids.
        QTest::newRow("total as text") << QByteArray(R"({"total_amount":" 40.5 "})") << "total" << "40.50";
        // Text that is not a number gives a total of zero.
        QTest::newRow("total rubbish") << QByteArray(R"({"total_amount":"n/a"})") << "total" << "0.00";
        // 0.125 is 12.5 cents, which rounds up to 13 cents, printed as 0.13.
        QTest::newRow("total half cent") << QByteArray(R"({"total_amount":0.125})") << "total" << "0.13";
        QTest::newRow("shipping as text") << QByteArray(R"({"shipping_charges":"12.5"})") << "shipping" << "12.50/12.5";
        // A numeric branch id is shown as its digits but does not set BranchIdIsText.
        QTest::newRow("numeric branch") << QByteArray(R"({"branch_id":7})") << "branchId" << "7";
        QTest::newRow("numeric branch is no text") << QByteArray(R"({"branch_id":7})") << "branchIsText" << "no";
        // A type id sent as text is trimmed and read as an integer, while 5.0 is not taken as one.
        QTest::newRow("type id as text") << QByteArray(R"({"voucher_type_id":" 8 "})") << "typeId" << "8";
        QTest::newRow("type id 5.0 is no integer") << QByteArray(R"({"voucher_type_id":5.0})") << "typeId" << "none";
        // The customer-sale flag counts the number 5.0 as type 5 but not the text "5", the reverse
        // of how typeId reads them.
        QTest::newRow("type id 5.0 is a sale") << QByteArray(R"({"voucher_type_id":5.0})") << "saleForCustomer" << "yes";
        QTest::newRow("type id text 5 is none") << QByteArray(R"({"voucher_type_id":"5"})") << "saleForCustomer" << "no";
        QTest::newRow("party") << QByteArray(R"({"party_ledger_id":"101"})") << "party" << "101";
        // A tax sent as text is not read, while an exchange rate sent as text is; a rate that does
        // not parse falls back to 1.
        QTest::newRow("tax as text is none") << QByteArray(R"({"tax_amount":"4.5"})") << "tax" << "none";
        QTest::newRow("rate as text") << QByteArray(R"({"exchange_rate":"3.6725"})") << "rate" << "3.6725";
        QTest::newRow("rate rubbish") << QByteArray(R"({"exchange_rate":"x"})") << "rate" << "1";
        QTest::newRow("text id") << QByteArray(R"({"id":"12"})") << "id" << "12|12|12";
        QTest::newRow("null id") << QByteArray(R"({"id":null})") << "id" << "|null|none";
        QTest::newRow("no id") << QByteArray(R"({})") << "id" << "||none";
        // voucherNoJson gives the number back as the JSON it came in: a string stays quoted, a
        // number stays a number, and a missing one is null.
        QTest::newRow("number as text") << QByteArray(R"({"voucher_no":"INV-7"})") << "voucherNoJson" << R"("INV-7")";
        QTest::newRow("number as number") << QByteArray(R"({"voucher_no":42})") << "voucherNoJson" << "42";
        QTest::newRow("no number") << QByteArray(R"({})") << "voucherNoJson" << "null";
        // A record that is not an object still yields a voucher, with a zero total.
        QTest::newRow("no object") << QByteArray(R"("not a voucher")") << "total" << "0.00";

        // What the readers look for in the texts.
        QTest::newRow("sales return: a sale") << QByteArray(R"({"voucher_type_name":"Sales Return"})") << "sale" << "yes";
        QTest::newRow("sales return: no aging") << QByteArray(R"({"voucher_type_name":"Sales Return"})") << "salesForAging" << "no";
        QTest::newRow("sales return: no customer sale")
            << QByteArray(R"({"voucher_type_name":"Sales Return"})") << "saleForCustomer" << "no";
        // The sale flag matches in any case, whereas the customer-sale flag needs the exact case.
        QTest::newRow("any case") << QByteArray(R"({"voucher_type_name":"POS SALES"})") << "sale" << "yes";
        QTest::newRow("customer sale is case-sensitive")
            << QByteArray(R"({"voucher_type_name":"pos sales"})") << "saleForCustomer" << "no";
        QTest::newRow("purchase") << QByteArray(R"({"voucher_type_name":"Purchase Bill"})") << "purchaseForAging" << "yes";
        QTest::newRow("journal") << QByteArray(R"({"voucher_type_name":"Journal Voucher"})") << "journal" << "yes";
        // Paid status needs the exact case.
        QTest::newRow("paid") << QByteArray(R"({"status":"Paid"})") << "paid" << "yes";
        QTest::newRow("paid in another case") << QByteArray(R"({"status":"paid"})") << "paid" << "no";
    }
    void fields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        // QTEST compares the field's text with the expected column of the current row.
        QTEST(fieldText(read(json), field), "expected");
    }

    // The total in the base currency: converted at the rate unless the currency is the base one.
    void baseAmount_data()
    {
        // Columns: the record, the base currency code, and the expected total in cents.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("base");
        QTest::addColumn<qint64>("cents");
        // 100 at 3.6725 is 367.25, that is 36725 cents.
        QTest::newRow("other currency") << QByteArray(R"({"total_amount":100,"currency_code":"USD","exchange_rate":3.6725})") << "AED"
                                        << qint64(36725);
        // 0.01 times 0.5 is half a cent, which rounds away from zero to 1 cent.
        QTest::newRow("half a cent rounds away from zero")
            << QByteArray(R"({"total_amount":0.01,"currency_code":"USD","exchange_rate":0.5})") << "AED" << qint64(1);
        // The currency is compared after trimming and ignoring case, so " aed " is the base and
        // the rate 3 is not applied: 5 stays 500 cents.
        QTest::newRow("base, blanks and case") << QByteArray(R"({"total_amount":5,"currency":" aed ","exchange_rate":3})") << "AED"
                                               << qint64(500);
        // With no currency or a zero rate, the total is taken as it is.
        QTest::newRow("no currency") << QByteArray(R"({"total_amount":5,"exchange_rate":3})") << "AED" << qint64(500);
        QTest::newRow("no rate") << QByteArray(R"({"total_amount":5,"currency_code":"USD","exchange_rate":0})") << "AED" << qint64(500);
        // An AED record is converted when the base is USD, giving 36725 cents as in the first row.
        QTest::newRow("another base") << QByteArray(R"({"total_amount":100,"currency_code":"AED","exchange_rate":3.6725})") << "USD"
                                      << qint64(36725);
    }
    void baseAmount()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, base);
        // Comparing whole cents makes the check exact, with no floating-point tolerance.
        QTEST(read(json).baseAmount(base).cents(), "cents");
    }

    // One record per element, in order; equal texts of the list share one string.
    void listSharesItsTexts()
    {
        // The middle element is the number 42, not an object.
        const JsonList list = JsonUtil::parse(QByteArray(R"([
            {"voucher_no":"A-1","customer_name":"Al Noor","currency_code":"AED"},
            42,
            {"voucher_no":"A-2","customer_name":"Al Noor","currency_code":"AED"}])"))->get<JsonList>();
        const RecordList<Voucher> records = Voucher::decodeList(list);
        // The non-object element still gives a record in its place, so the three keep their order.
        QCOMPARE(records.size(), std::size_t(3));
        QCOMPARE(records[2].voucherNo, QStringLiteral("A-2"));
        // The record made from 42 has no flag set.
        QVERIFY(records[1].flags == 0);
        QCOMPARE(records[0].customerName, records[2].customerName);
        // Equal constData pointers mean the two strings share one buffer, not just equal text.
        QCOMPARE(records[0].customerName.constData(), records[2].customerName.constData());
        QCOMPARE(records[0].currencyCode.constData(), records[2].currencyCode.constData());
    }
};

KESTROVA_TEST_MAIN(TestVoucherRecord)
#include "tst_voucher_record.moc"

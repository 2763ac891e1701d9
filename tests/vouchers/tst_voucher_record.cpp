// A voucher of the loaded list read from its listing record: the fields every reader takes, with
// the readers' fallbacks and alternative keys, amounts in whole cents, the flags read once from the
// texts, the total in the base currency, and a decoded list sharing its repeated texts.
#include "records/voucher.h"
#include "reply_reading_check.h"
#include "test_main.h"

#include "json/json_reader.h"

#include <cstring>
#include <iterator>

namespace {

// A text that does not parse becomes a null JSON value. fromJson reads it as a record with its
// fields at their defaults, which the "no object" row relies on for a total of 0.00.
Voucher read(const QByteArray& json) { return Voucher::fromJson(JsonUtil::parse(json).value_or(Json())); }

// A field of the record as text, by name.
QString fieldText(const Voucher& v, const QString& name)
{
    // Flags are shown as yes or no, so a data row can expect either.
    const auto flag = [&v](Voucher::Flag f) { return v.has(f) ? QStringLiteral("yes") : QStringLiteral("no"); };
    if (name == "voucherNo") return v.voucherNo;
    if (name == "voucherDate") return v.voucherDate;
    if (name == "ledgerDate") return v.ledgerDate();
    if (name == "typeName") return v.typeName;
    if (name == "kind") return v.kind;
    if (name == "customerName") return v.customerName;
    if (name == "branchId") return v.branchId;
    // Whether the branch id arrived as a JSON text, kept as a flag beside the branch id itself.
    if (name == "branchIsText") return flag(Voucher::BranchIdIsText);
    if (name == "reportCurrency") return v.reportCurrency();
    if (name == "total") return v.total.fixed2();
    // Shipping shows its cents and its text as written, so 0.0 reads "0.00/0.0" and "12.5" reads
    // "12.50/12.5".
    if (name == "shipping") return v.shipping.fixed2() + QLatin1Char('/') + v.shippingText;
    if (name == "rate") return QString::number(v.exchangeRate);
    // typeId, partyLedgerId and taxAmount are printed only when their flag is set, and as "none"
    // otherwise, so a value that was not read never shows as a number.
    if (name == "typeId") return v.has(Voucher::HasTypeId) ? QString::number(v.typeId) : QStringLiteral("none");
    if (name == "party") return v.has(Voucher::HasPartyLedgerId) ? QString::number(v.partyLedgerId) : QStringLiteral("none");
    if (name == "tax") return v.has(Voucher::HasTaxAmount) ? v.taxAmount.fixed2() : QStringLiteral("none");
    // The id is shown in three readings joined by "|": its text, its request text and its integer
    // form. So 42854 reads "42854|42854|42854", and a null id reads "|null|none".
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
    // A field name not listed here gives "?", so a misspelt name in a data row fails its
    // comparison rather than passing on an empty text.
    return QStringLiteral("?");
}

// The first field in which two records differ ("" when none does), every field compared; a JSON id
// by its type and its text too, as 5, 5.0 and "5" are different ids.
QString firstDifference(const Voucher& a, const Voucher& b)
{
    // Copies the double's bytes into an integer so that two rates can be compared bit by bit.
    const auto bits = [](double d) {
        quint64 u;
        std::memcpy(&u, &d, sizeof u);
        return u;
    };
// Each use returns the field's name, as written, at the first field whose values differ. The order
// of the uses below decides which field is reported when several differ, and an empty result means
// all of them agreed.
#define KESTROVA_SAME(field)                                                                                          \
    if (!(a.field == b.field))                                                                                        \
        return QStringLiteral(#field);
    // Money fields go by their cents. The exchange rate goes by its bits, since == would take 0.0
    // and -0.0 as equal and a NaN as unequal to itself.
    KESTROVA_SAME(flags)
    KESTROVA_SAME(total.cents())
    if (bits(a.exchangeRate) != bits(b.exchangeRate))
        return QStringLiteral("exchangeRate");
    // The text fields are compared by content with ==, so a shared string and a separate equal one
    // count as the same.
    KESTROVA_SAME(customerName)
    KESTROVA_SAME(ledgerName)
    KESTROVA_SAME(currencyCode)
    KESTROVA_SAME(currency)
    if (a.id.type() != b.id.type() || a.id.dump() != b.id.dump())
        return QStringLiteral("id");
    KESTROVA_SAME(voucherNo)
    KESTROVA_SAME(voucherDate)
    KESTROVA_SAME(date)
    KESTROVA_SAME(typeName)
    KESTROVA_SAME(kind)
    KESTROVA_SAME(status)
    KESTROVA_SAME(branchId)
    KESTROVA_SAME(narration)
    KESTROVA_SAME(method)
    KESTROVA_SAME(refNo)
    KESTROVA_SAME(referenceNo)
    KESTROVA_SAME(invoiceTemplate)
    KESTROVA_SAME(dueDate)
    KESTROVA_SAME(salesperson)
    KESTROVA_SAME(shippingText)
    KESTROVA_SAME(adjustmentText)
    KESTROVA_SAME(shipping.cents())
    KESTROVA_SAME(adjustment.cents())
    KESTROVA_SAME(taxAmount.cents())
    KESTROVA_SAME(typeId)
    KESTROVA_SAME(partyLedgerId)
#undef KESTROVA_SAME
    return QString();
}

// A list reply of `count` vouchers of every kind of member a listing may hold: texts with escapes
// and in other scripts, numbers in their integer, real and text forms, nulls, keys given twice,
// values of other kinds, and now and then an element that is no object.
QByteArray generatedReply(int count)
{
    // The pools the generator draws from; values are picked out of them by the seeded sequence
    // below.
    const char* const types[] = {"Sales Invoice", "POS Sales", "Purchase Bill", "Sales Return", "Journal Voucher",
                                 "Receipt Voucher", "purchase return", "Payment"};
    const char* const names[] = {"Al Noor Trading LLC", "\\u0645\\u0624\\u0633\\u0633\\u0629", "Caf\\u00e9 \\\\ \\\"Bar\\\"",
                                 "\xd8\xb4\xd8\xb1\xd9\x83\xd8\xa9", "tab\\tand\\nnewline", "\\ud83d\\ude00 smile", ""};
    // Numbers in every form a listing may use: integers, reals, exponents, numeric texts, null, a
    // value too large for 64 bits, and values that are no numbers at all.
    const char* const numbers[] = {"0", "0.0", "5", "5.0", "-0", "12.5", "\"12.50\"", "1e2", "-3.25E-1", "null",
                                   "\" 40.5 \"", "\"n/a\"", "18446744073709551615", "-9223372036854775808",
                                   "123456789012345678901234", "true", "[1,2]", "{\"a\":1}"};
    // Exchange rates, including texts, null, zero and a negative one.
    const char* const rates[] = {"1", "1.0", "3.6725", "\"3.6725\"", "null", "\"x\"", "0", "-2"};
    // Ids as integers, reals, texts with blanks, null and a text that is no number.
    const char* const ids[] = {"\" 8 \"", "5", "5.0", "\"5\"", "null", "7", "-1", "\"x\""};
    // The count member gives the requested number, though some elements below are not vouchers.
    QByteArray text = R"({"success":true,"count":)" + QByteArray::number(count) + R"(,"data":[)";
    // A fixed seed makes the reply the same on every run, so a failing element can be found again.
    ReplyReadingCheck::SeededPicks picks(12345);
    // Each draw advances the one shared sequence, so the order of the draws below fixes which
    // values each element gets.
    const auto next = [&picks](quint32 n) { return picks.next(n); };
    const auto pick = [&picks](const auto& from) { return picks.pick(from); };
    for (int k = 0; k < count; ++k) {
        // Every seventh separator carries a newline and blanks, so whitespace also falls between
        // elements.
        if (k)
            text += k % 7 == 0 ? ",\n  " : ",";
        // At k = 500, 1497, 2494 and so on, the element is not an object: an array at an even k
        // such as 500, and null at an odd k such as 1497.
        if (k % 997 == 500) {
            text += k % 2 ? "null" : "[\"no voucher\", 1]";
            continue;
        }
        // Most ids are 40000 + k, for example 40001 for k = 1. Every eleventh element (k = 0, 11,
        // 22, ...) takes its id from the pool instead.
        text += "{\"id\":" + (k % 11 ? QByteArray::number(40000 + k) : pick(ids));
        // Every thirteenth voucher number comes from the number pool; the rest are texts such as
        // "INV-1".
        text += ",\"voucher_no\":" + (k % 13 ? "\"INV-" + QByteArray::number(k) + "\"" : pick(numbers));
        // The day moves on every 1000 elements and is padded to two digits: k = 2500 gives 1 + 2 =
        // 3, so "2025-12-03".
        text += ",\"voucher_date\":\"2025-12-" + QByteArray::number(1 + k / 1000 % 28).rightJustified(2, '0') + "\"";
        // voucher_type_name is always set, while voucher_type and type come and go, so each way of
        // reading the kind is met.
        text += ",\"voucher_type_name\":\"" + pick(types) + "\"";
        if (next(3))
            text += ",\"voucher_type\":\"" + pick(types) + "\"";
        if (!next(5))
            text += ",\"type\":" + (next(2) ? "\"" + pick(types) + "\"" : pick(numbers));
        // The ids and amounts all come from the pools, so their unusual forms land in every
        // element.
        text += ",\"voucher_type_id\":" + pick(ids) + ",\"party_ledger_id\":" + pick(ids);
        text += ",\"total_amount\":" + pick(numbers) + ",\"tax_amount\":" + pick(numbers);
        text += ",\"shipping_charges\":" + pick(numbers) + ",\"adjustment\":" + pick(numbers);
        // currency_code is mostly AED and otherwise any value from the number pool; some elements
        // add currency as a text with blanks.
        text += ",\"currency_code\":" + (next(4) ? QByteArray("\"AED\"") : pick(numbers));
        if (next(2))
            text += ",\"currency\":\" usd \"";
        text += ",\"exchange_rate\":" + pick(rates);
        text += ",\"customer_name\":\"" + pick(names) + "\",\"ledger_name\":\"" + pick(names) + "\"";
        text += ",\"branch_id\":" + (next(2) ? QByteArray("\"BR-DXB\"") : pick(numbers));
        text += ",\"status\":" + (next(3) ? QByteArray("\"Paid\"") : QByteArray("\"Open\""));
        text += ",\"narration\":\"" + pick(names) + " #" + QByteArray::number(k) + "\"";
        text += ",\"method\":" + (next(2) ? QByteArray("\"Cash\"") : pick(numbers));
        // ref_no takes any number form, while reference_no cycles through 50 texts.
        text += ",\"ref_no\":" + pick(numbers) + ",\"reference_no\":\"R-" + QByteArray::number(k % 50) + "\"";
        text += ",\"invoice_template\":" + (next(2) ? QByteArray("\"classic\"") : QByteArray("null"));
        text += ",\"due_date\":null,\"salesperson\":\"" + pick(names) + "\",\"date\":\"2025-12-01\"";
        // A nested member the record has no field for, which the reader must pass over whole.
        text += ",\"details\":[{\"a\":1},[2,[3]]]";
        // A key given again: the last value counts, null too.
        if (!next(6))
            text += ",\"customer_name\":" + (next(2) ? QByteArray("null") : "\"" + pick(names) + "\"");
        // status is set to null after "Paid" or "Open", and the type name is given a second value,
        // both after many other members.
        if (!next(9))
            text += ",\"status\":null,\"voucher_type_name\":\"" + pick(types) + "\"";
        text += "}";
    }
    // A member follows the list after it closes, so the reader must carry on past the list.
    return text + "],\"page\":{\"size\":50}}";
}

// An element of more members than a small object has, keys given twice among them.
QByteArray wideReply()
{
    // Forty members the record has no field for come first, extra_0 to extra_39, each holding its
    // index as its value.
    QByteArray row = "{";
    for (int k = 0; k < 40; ++k)
        row += "\"extra_" + QByteArray::number(k) + "\":" + QByteArray::number(k) + ",";
    // customer_name is given as "First" and then "Last", and extra_3 and extra_39 are given again
    // with new values. The same row appears twice in the list.
    row += R"("customer_name":"First","extra_3":null,"total_amount":9.5,"customer_name":"Last","extra_39":"x"})";
    return R"({"success":true,"data":[)" + row + "," + row + "]}";
}

// Arrays opened inside one another `depth` times around a value.
QByteArray nested(int depth) { return QByteArray(depth, '[') + "1" + QByteArray(depth, ']'); }

} // namespace

class TestVoucherRecord : public QObject {
    Q_OBJECT

private slots:
    void fields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // A complete sales invoice as a listing sends it; the first rows read single fields from
        // it.
        const QByteArray row = R"({"id":42854,"voucher_no":"INV-B00042839","voucher_date":"2025-12-28","voucher_type_id":5,
            "total_amount":727.65,"currency_code":"AED","exchange_rate":1.0,"branch_id":"BR-DXB","status":"Open",
            "customer_name":"Al Noor Trading LLC","shipping_charges":0.0,"voucher_type_name":"Sales Invoice",
            "voucher_type":"Sales Invoice","tax_amount":34.65})";
        QTest::newRow("number") << row << "voucherNo" << "INV-B00042839";
        QTest::newRow("total in cents") << row << "total" << "727.65";
        // shipping_charges of 0.0 keeps its text "0.0" beside 0 cents.
        QTest::newRow("shipping as written") << row << "shipping" << "0.00/0.0";
        QTest::newRow("branch") << row << "branchIsText" << "yes";
        QTest::newRow("type id") << row << "typeId" << "5";
        QTest::newRow("tax") << row << "tax" << "34.65";
        // A numeric id gives the same text in all three readings.
        QTest::newRow("id") << row << "id" << "42854|42854|42854";
        // "Sales Invoice" with type id 5 sets all three sale flags.
        QTest::newRow("sale") << row << "sale" << "yes";
        QTest::newRow("sale for aging") << row << "salesForAging" << "yes";
        QTest::newRow("sale by customer") << row << "saleForCustomer" << "yes";

        // Alternative keys, first present wins; null counts as missing.
        QTest::newRow("currency key") << QByteArray(R"({"currency_code":null,"currency":" USD "})") << "reportCurrency" << " USD ";
        QTest::newRow("currency_code first") << QByteArray(R"({"currency_code":"AED","currency":"USD"})") << "reportCurrency" << "AED";
        QTest::newRow("date key") << QByteArray(R"({"date":"2026-01-02"})") << "ledgerDate" << "2026-01-02";
        QTest::newRow("voucher_date first") << QByteArray(R"({"voucher_date":"2026-01-01","date":"2026-01-02"})") << "ledgerDate"
                                            << "2026-01-01";
        // The kind is taken from voucher_type first, then type, then voucher_type_name.
        QTest::newRow("kind: voucher_type") << QByteArray(R"({"voucher_type":"POS Sales","type":"x","voucher_type_name":"y"})")
                                            << "kind" << "POS Sales";
        QTest::newRow("kind: type") << QByteArray(R"({"type":"Payment","voucher_type_name":"y"})") << "kind" << "Payment";
        QTest::newRow("kind: type name") << QByteArray(R"({"voucher_type_name":"Receipt Voucher"})") << "kind" << "Receipt Voucher";
        QTest::newRow("null customer") << QByteArray(R"({"customer_name":null})") << "hasCustomer" << "no";
        // Only a missing or null name clears the flag; an empty text still counts as a customer.
        QTest::newRow("empty customer") << QByteArray(R"({"customer_name":""})") << "hasCustomer" << "yes";

        // Tolerant readings of numbers and ids.
        QTest::newRow("total as text") << QByteArray(R"({"total_amount":" 40.5 "})") << "total" << "40.50";
        // A text that is no number reads as 0.
        QTest::newRow("total rubbish") << QByteArray(R"({"total_amount":"n/a"})") << "total" << "0.00";
        // 0.125 is an exact tie at 12.5 cents, rounded away from zero to 13.
        QTest::newRow("total half cent") << QByteArray(R"({"total_amount":0.125})") << "total" << "0.13";
        QTest::newRow("shipping as text") << QByteArray(R"({"shipping_charges":"12.5"})") << "shipping" << "12.50/12.5";
        // A numeric branch id still fills branchId, as "7", but without the text flag.
        QTest::newRow("numeric branch") << QByteArray(R"({"branch_id":7})") << "branchId" << "7";
        QTest::newRow("numeric branch is no text") << QByteArray(R"({"branch_id":7})") << "branchIsText" << "no";
        // A type id given as text is trimmed and read as 8.
        QTest::newRow("type id as text") << QByteArray(R"({"voucher_type_id":" 8 "})") << "typeId" << "8";
        // 5.0 is a real, not an integer, so no type id is recorded. The next row shows it still
        // marks a sale for a customer, while the text "5" does not.
        QTest::newRow("type id 5.0 is no integer") << QByteArray(R"({"voucher_type_id":5.0})") << "typeId" << "none";
        QTest::newRow("type id 5.0 is a sale") << QByteArray(R"({"voucher_type_id":5.0})") << "saleForCustomer" << "yes";
        QTest::newRow("type id text 5 is none") << QByteArray(R"({"voucher_type_id":"5"})") << "saleForCustomer" << "no";
        QTest::newRow("party") << QByteArray(R"({"party_ledger_id":"101"})") << "party" << "101";
        // Unlike total_amount, tax_amount is taken only from a JSON number; a text leaves the tax
        // unset.
        QTest::newRow("tax as text is none") << QByteArray(R"({"tax_amount":"4.5"})") << "tax" << "none";
        QTest::newRow("tax read in cents, the tie away from zero") << QByteArray(R"({"tax_amount":0.125})") << "tax" << "0.13";
        // 2.675 is stored slightly below the tie, so it rounds down to 2.67.
        QTest::newRow("tax below the tie") << QByteArray(R"({"tax_amount":2.675})") << "tax" << "2.67";
        QTest::newRow("rate as text") << QByteArray(R"({"exchange_rate":"3.6725"})") << "rate" << "3.6725";
        // A rate that cannot be read counts as 1.
        QTest::newRow("rate rubbish") << QByteArray(R"({"exchange_rate":"x"})") << "rate" << "1";
        QTest::newRow("text id") << QByteArray(R"({"id":"12"})") << "id" << "12|12|12";
        // A null id has an empty text but "null" as its request text; a missing id has both empty.
        QTest::newRow("null id") << QByteArray(R"({"id":null})") << "id" << "|null|none";
        QTest::newRow("no id") << QByteArray(R"({})") << "id" << "||none";
        QTest::newRow("number as text") << QByteArray(R"({"voucher_no":"INV-7"})") << "voucherNoJson" << R"("INV-7")";
        // voucherNoJson keeps the JSON kind: a number stays 42, and a text stays quoted.
        QTest::newRow("number as number") << QByteArray(R"({"voucher_no":42})") << "voucherNoJson" << "42";
        QTest::newRow("no number") << QByteArray(R"({})") << "voucherNoJson" << "null";
        // A top-level value that is not an object leaves the total at 0.
        QTest::newRow("no object") << QByteArray(R"("not a voucher")") << "total" << "0.00";

        // What the readers look for in the texts.
        QTest::newRow("sales return: a sale") << QByteArray(R"({"voucher_type_name":"Sales Return"})") << "sale" << "yes";
        QTest::newRow("sales return: no aging") << QByteArray(R"({"voucher_type_name":"Sales Return"})") << "salesForAging" << "no";
        QTest::newRow("sales return: no customer sale")
            << QByteArray(R"({"voucher_type_name":"Sales Return"})") << "saleForCustomer" << "no";
        // The sale flag ignores case, while the customer sale flag needs the exact case, as the
        // next row shows.
        QTest::newRow("any case") << QByteArray(R"({"voucher_type_name":"POS SALES"})") << "sale" << "yes";
        QTest::newRow("customer sale is case-sensitive")
            << QByteArray(R"({"voucher_type_name":"pos sales"})") << "saleForCustomer" << "no";
        QTest::newRow("purchase") << QByteArray(R"({"voucher_type_name":"Purchase Bill"})") << "purchaseForAging" << "yes";
        QTest::newRow("journal") << QByteArray(R"({"voucher_type_name":"Journal Voucher"})") << "journal" << "yes";
        QTest::newRow("paid") << QByteArray(R"({"status":"Paid"})") << "paid" << "yes";
        // Paid is matched in its exact case; "paid" does not count.
        QTest::newRow("paid in another case") << QByteArray(R"({"status":"paid"})") << "paid" << "no";
    }
    void fields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        // QTEST compares the text with the "expected" column of the current row.
        QTEST(fieldText(read(json), field), "expected");
    }

    // The total in the base currency: converted at the rate unless the currency is the base one.
    void baseAmount_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("base");
        QTest::addColumn<qint64>("cents");
        // 100 USD at 3.6725 is 367.25 in the base currency, or 36725 cents.
        QTest::newRow("other currency") << QByteArray(R"({"total_amount":100,"currency_code":"USD","exchange_rate":3.6725})") << "AED"
                                        << qint64(36725);
        // 0.01 x 0.5 is half a cent, rounded away from zero to 1.
        QTest::newRow("half a cent rounds away from zero")
            << QByteArray(R"({"total_amount":0.01,"currency_code":"USD","exchange_rate":0.5})") << "AED" << qint64(1);
        // " aed ", trimmed and compared without case, is the base currency, so 5.00 stays 500
        // cents and the rate of 3 is ignored.
        QTest::newRow("base, blanks and case") << QByteArray(R"({"total_amount":5,"currency":" aed ","exchange_rate":3})") << "AED"
                                               << qint64(500);
        // With no currency at all, the total is not converted.
        QTest::newRow("no currency") << QByteArray(R"({"total_amount":5,"exchange_rate":3})") << "AED" << qint64(500);
        // A rate of 0 leaves the total unconverted rather than making it 0.
        QTest::newRow("no rate") << QByteArray(R"({"total_amount":5,"currency_code":"USD","exchange_rate":0})") << "AED" << qint64(500);
        // Only the base decides: with USD as the base, an AED total is converted at its rate.
        QTest::newRow("another base") << QByteArray(R"({"total_amount":100,"currency_code":"AED","exchange_rate":3.6725})") << "USD"
                                      << qint64(36725);
    }
    void baseAmount()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, base);
        QTEST(read(json).baseAmount(base).cents(), "cents");
    }

    // A reply read straight from its text gives what reading its JSON and decoding that list gives:
    // the same reading of the text (the list aside), the same records, or no list where the
    // reply's JSON holds none.
    void readReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("listed"); // the reply holds a list of vouchers
        const QByteArray row = R"({"id":42854,"voucher_no":"INV-B00042839","voucher_date":"2025-12-28","voucher_type_id":5,
            "total_amount":727.65,"currency_code":"AED","exchange_rate":1.0,"branch_id":"BR-DXB","status":"Open",
            "customer_name":"Al Noor Trading LLC","shipping_charges":0.0,"voucher_type_name":"Sales Invoice",
            "voucher_type":"Sales Invoice","tax_amount":34.65})";
        // Two copies of the full record, so the decoded list repeats every text.
        QTest::newRow("vouchers") << R"({"success":true,"data":[)" + row + "," + row + "]}" << true;
        // Number forms at the edges: values past the signed and unsigned 64-bit ranges, a very
        // large real, one that underflows, and numbers written as text. Both readings must agree
        // on each of them.
        QTest::newRow("numbers' text forms")
            << QByteArray(R"({"success":true,"data":[{"total_amount":5,"shipping_charges":5.0,"adjustment":-0,"tax_amount":1e2,
                "voucher_no":12345678901234567890,"branch_id":-9223372036854775809,"id":1.5e300,"exchange_rate":"3.5",
                "voucher_type_id":"  7 ","party_ledger_id":7.0,"ref_no":0.1,"reference_no":-2.50E+3,"method":1E-400}]})") << true;
        // 1E400 is past the largest double, so the whole reply counts as holding no list.
        QTest::newRow("huge real") << QByteArray(R"({"success":true,"data":[{"total_amount":1E400}]})") << false;
        QTest::newRow("nulls")
            << QByteArray(R"({"success":true,"data":[{"id":null,"voucher_no":null,"voucher_date":null,"date":null,
                "voucher_type_name":null,"voucher_type":null,"type":null,"voucher_type_id":null,"status":null,
                "customer_name":null,"ledger_name":null,"branch_id":null,"currency_code":null,"currency":null,
                "exchange_rate":null,"total_amount":null,"narration":null,"method":null,"ref_no":null,"reference_no":null,
                "invoice_template":null,"due_date":null,"salesperson":null,"shipping_charges":null,"adjustment":null,
                "tax_amount":null,"party_ledger_id":null}]})") << true;
        // Each repeated key here must resolve the same way in both readings, whether the null
        // comes later or earlier.
        QTest::newRow("keys given twice")
            << QByteArray(R"({"success":true,"data":[{"customer_name":"A","customer_name":null},{"status":null,"status":"Paid"},
                {"id":1,"id":null},{"voucher_type_name":"Sales","voucher_type_name":"Purchase"}]})") << true;
        QTest::newRow("many keys") << wideReply() << true;
        // Elements that are not objects still keep their places in the list.
        QTest::newRow("elements that are no objects")
            << QByteArray(R"({"success":true,"data":[1,"x",null,[1,2],{"voucher_no":"A"},true,{},-2.5]})") << true;
        // Escapes in values and in a key, and raw UTF-8 text, must read the same way the full
        // parser reads them.
        QTest::newRow("escapes and other scripts")
            << QByteArray("{\"success\":true,\"data\":[{\"customer_name\":\"Al \\\"Noor\\\" \\u00e9\\ud83d\\ude00 "
                          "\xd9\x85\xd8\xa4\xd8\xb3\xd8\xb3\xd8\xa9\",\"narration\":\"line\\nnext\\t\\/\\\\\","
                          "\"voucher\\u005fno\":\"E-1\",\"voucher_no\":\"E-2\",\"status\":\"P\\u0061id\"}]}") << true;
        QTest::newRow("values of other kinds")
            << QByteArray(R"({"success":true,"data":[{"customer_name":{"a":[1,2.50]},"voucher_type":[1,"x"],"status":true,
                "voucher_type_name":false,"id":{"n":1},"exchange_rate":[2]}]})") << true;
        // Blanks, tabs and line breaks around tokens are accepted.
        QTest::newRow("blanks") << QByteArray(" \r\n{ \"success\" : true ,\t\"data\" : [ { \"voucher_no\" : \"A\" } ,\n{ } ] } \n") << true;
        // A leading UTF-8 byte-order mark is skipped, not refused.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"success\":true,\"data\":[{\"voucher_no\":\"A\"}]}") << true;
        // Reading stops at the NUL byte, so the text after it is not treated as trailing content,
        // unlike in the "more after the value" row.
        QTest::newRow("NUL after the value") << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"}]})") + QByteArray(1, '\0') + "rest" << true;
        QTest::newRow("empty list") << QByteArray(R"({"success":true,"data":[]})") << true;
        // The list may come before success, and success given twice counts by its last value,
        // true.
        QTest::newRow("list first") << QByteArray(R"({"data":[{"voucher_no":"A"}],"success":false,"success":true})") << true;
        QTest::newRow("list given twice") << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"}],"data":[{"voucher_no":"B"},2]})") << true;
        // When data is given again as 5, the last value wins and the reply holds no list.
        QTest::newRow("list given again as no list") << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"}],"data":5})") << false;
        // Only the top-level data member is the list; a data member inside an element or under
        // another member is not.
        QTest::newRow("a list inside an element") << QByteArray(R"({"success":true,"data":[{"data":[{"voucher_no":"A"}]}]})") << true;
        QTest::newRow("a list deeper down") << QByteArray(R"({"success":true,"page":{"data":[{"voucher_no":"A"}]},"data":[]})") << true;
        // success must be the JSON value true: false, 1 and the text "true" all mean no list.
        QTest::newRow("no success") << QByteArray(R"({"success":false,"data":[{"voucher_no":"A"}]})") << false;
        QTest::newRow("success 1") << QByteArray(R"({"success":1,"data":[{"voucher_no":"A"}]})") << false;
        QTest::newRow("success as text") << QByteArray(R"({"success":"true","data":[{"voucher_no":"A"}]})") << false;
        // data must be an array; an object, null or a missing member gives no list.
        QTest::newRow("data no list") << QByteArray(R"({"success":true,"data":{"voucher_no":"A"}})") << false;
        QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})") << false;
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << false;
        // The reply must be an object at its top level.
        QTest::newRow("a list, not an object") << QByteArray(R"([{"success":true,"data":[{"voucher_no":"A"}]}])") << false;
        QTest::newRow("no JSON") << QByteArray("<html>Server error</html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // Text that is not strict JSON is refused whole: a trailing comma, a cut-off end, trailing
        // text, a bad escape, a lone surrogate or bytes that are not UTF-8.
        QTest::newRow("trailing comma") << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"},]})") << false;
        QTest::newRow("cut short") << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"},{"voucher_no")") << false;
        QTest::newRow("more after the value") << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"}]} x)") << false;
        QTest::newRow("bad escape") << QByteArray(R"({"success":true,"data":[{"voucher_no":"A\q"}]})") << false;
        QTest::newRow("lone surrogate") << QByteArray(R"({"success":true,"data":[{"voucher_no":"\ud800"}]})") << false;
        QTest::newRow("invalid UTF-8") << QByteArray("{\"success\":true,\"data\":[{\"voucher_no\":\"\xff\"}]}") << false;
        // The root object, the data array and the element make three levels, so kMaxNestingDepth -
        // 3 arrays reach the limit exactly, and one more array goes past it.
        QTest::newRow("nested as deep as allowed")
            << R"({"success":true,"data":[{"voucher_no":"A","details":)" + nested(JsonUtil::kMaxNestingDepth - 3) + "}]}" << true;
        QTest::newRow("nested too deep")
            << R"({"success":true,"data":[{"voucher_no":"A","details":)" + nested(JsonUtil::kMaxNestingDepth - 2) + "}]}" << false;
        // Nesting deeper than kMaxReaderDepth, the reader's own limit, is refused as well.
        QTest::newRow("nested past the reader")
            << R"({"success":true,"data":[{"voucher_no":"A","details":)" + nested(JsonUtil::kMaxReaderDepth + 1) + "}]}" << false;
        // Unclosed text that opens 100 arrays inside the list must be refused.
        QTest::newRow("no JSON, nested too deep") << R"({"success":true,"data":[)" + QByteArray(100, '[') + "x" << false;
        // 6000 generated elements, enough for the text to be read in several runs.
        QTest::newRow("generated, read in pieces") << generatedReply(6000) << true;
        // A text read in runs where one run cannot be read, or where the list read is not the
        // object's largest: the single pass decides.
        QTest::newRow("a bad element in a later run")
            << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"},{"voucher_no":"B"},{"voucher_no":"C\q"}]})") << false;
        QTest::newRow("a blank element in a later run")
            << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"},{"voucher_no":"B"}, ]})") << false;
        QTest::newRow("a larger list beside the list")
            << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"},{"voucher_no":"B"}],"other":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]})") << true;
        // Both data lists are long enough to be read in runs, and the same list must win in both
        // readings.
        QTest::newRow("the list given twice, read in runs")
            << QByteArray(R"({"success":true,"data":[{"voucher_no":"A"},{"voucher_no":"B"}],"data":[{"voucher_no":"C"},{"voucher_no":"D"},3]})") << true;
        QTest::newRow("runs of elements that are no objects")
            << QByteArray(R"({"success":true,"data":[1,{"voucher_no":"A"},"x",[{"a":1}],null,{"status":"Paid"},2.5,{}]})") << true;
    }
    void readReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, listed);
        // compare reads the reply both ways: with the direct reader from a start offset, and by
        // parsing followed by decodeList. It reports the first field that differs, using
        // firstDifference.
        ReplyReadingCheck::compare(
            reply, listed, [](const QByteArray& text, qsizetype from) { return Voucher::readReply(text, from); },
            [](const JsonList& rows) { return Voucher::decodeList(rows); },
            [](const Voucher& a, const Voucher& b) { return firstDifference(a, b); });
    }

    // One record per element, in order; equal texts of the list share one string.
    void listSharesItsTexts()
    {
        // A number stands between two objects, so one element gives no fields.
        const JsonList list = JsonUtil::parse(QByteArray(R"([
            {"voucher_no":"A-1","customer_name":"Al Noor","currency_code":"AED"},
            42,
            {"voucher_no":"A-2","customer_name":"Al Noor","currency_code":"AED"}])"))->get<JsonList>();
        const RecordList<Voucher> records = Voucher::decodeList(list);
        // The non-object still takes a place: three records for three elements.
        QCOMPARE(records.size(), std::size_t(3));
        QCOMPARE(records[2].voucherNo, QStringLiteral("A-2"));
        // The record made from 42 has no flag set.
        QVERIFY(records[1].flags == 0);
        QCOMPARE(records[0].customerName, records[2].customerName);
        // The same data pointer shows that the two names share one buffer, not just equal text;
        // the same holds for the currency code.
        QCOMPARE(records[0].customerName.constData(), records[2].customerName.constData());
        QCOMPARE(records[0].currencyCode.constData(), records[2].currencyCode.constData());
    }

    // A list keeps the last text of each field to answer the next record's same value without a
    // look-up: a number counts as the same only when it is of the same kind with the same bits,
    // so each record of the list reads as it reads alone.
    void listReadsEachRecordAsAlone_data()
    {
        QTest::addColumn<QByteArray>("values");
        QTest::newRow("integers in a row") << QByteArray("5, 7, 7, -7, 5");
        QTest::newRow("reals in a row") << QByteArray("12.5, 12.25, 12.25, -12.25");
        // An integer 0 and a real 0.0 are different kinds, so the list must not reuse the reading
        // of one for the other.
        QTest::newRow("integer then real zero") << QByteArray("0, 0.0, 0, 0.0");
        // 0.0 and -0.0 differ in their sign bit, so neither may stand for the other.
        QTest::newRow("zero and negative zero") << QByteArray("0.0, -0.0, -0, 0");
        // 5 and "5" differ in kind, and so do 5 and 5.0.
        QTest::newRow("number then its text") << QByteArray(R"(5, "5", 5, 5.0)");
        QTest::newRow("exponent and integer") << QByteArray("1e2, 100, 100.0, 1E2");
        // -1 and 18446744073709551615 share their 64 bits, but one is signed and the other
        // unsigned.
        QTest::newRow("unsigned and signed of the same bits")
            << QByteArray("18446744073709551615, -1, 18446744073709551615");
        // A text or a null between equal numbers must not break the match for the numbers that
        // follow.
        QTest::newRow("a text between equal numbers") << QByteArray(R"(12.5, "x", 12.5, null, 12.5)");
        // Booleans, arrays and objects mixed among the numbers.
        QTest::newRow("other values") << QByteArray("true, [1], {\"a\":1}, 1, true");
    }
    void listReadsEachRecordAsAlone()
    {
        QFETCH(QByteArray, values);
        QByteArray text = "[";
        // The values are cut at commas and trimmed.
        for (const QByteArray& value : values.split(',')) {
            const QByteArray v = value.trimmed();
            // `split` cuts {"a":1} and [1] only where they hold no comma, which the rows keep to.
            if (text.size() > 1)
                text += ',';
            // The same value goes into two amounts and two text fields of each record, so each
            // field's memory of its last value is tried with the same sequence.
            text += R"({"voucher_no":"A","shipping_charges":)" + v + R"(,"adjustment":)" + v + R"(,"ref_no":)" + v
                    + R"(,"currency_code":)" + v + "}";
        }
        text += "]";
        const JsonList list = JsonUtil::parse(text)->get<JsonList>();
        const RecordList<Voucher> records = Voucher::decodeList(list);
        // One record is made per element.
        QCOMPARE(records.size(), list.size());
        for (std::size_t k = 0; k < list.size(); ++k) {
            // Each record from the list must equal, field by field, the one read from its element
            // alone.
            const QString difference = firstDifference(records[k], Voucher::fromJson(list[k]));
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("record %1: %2").arg(k).arg(difference)));
        }
    }
};

KESTROVA_TEST_MAIN(TestVoucherRecord)
#include "tst_voucher_record.moc"

// Every text form a number or an amount is written in, over the values where forms part ways:
// signed zero, the half cent, ties the binary value lies below, whole numbers, the point where the
// shortest form switches to an exponent or stays in digits, values beyond whole cents, NaN and the
// infinities. What the screens show and the requests send follows from these, so each row pins
// every form at once, and the forms reached through a screen's own rule (the currency's rate
// field, the printed invoice's quantity and tax) are read through that rule.
#include "screens/settings/currencies_screen.h"
#include "screens/invoices/invoice_templates.h"
#include "pos/pos_format.h"
#include "test_main.h"
#include "json/json.h"

#include <limits>
#include <optional>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The forms as the code writes them; each is one call.
QString decimalForm(double v) { return NumberUtil::decimalText(v); }
QString prefillForm(double v) { return NumberUtil::decimalText(v, NumberUtil::LargeWholes::Bare); }
QString amountFieldForm(double v) { return NumberUtil::amountText(v); }
QString shortestForm(double v) { return NumberUtil::shortest(v); }
QString fixed2Form(double v) { return NumberUtil::fixed2(v); }
QString groupedForm(const QString& code, double v) { return Money::text(code, v, Money::Format::Grouped); }
QString plainMoneyForm(const QString& code, double v) { return Money::text(code, v, Money::Format::Plain); }

// Reached through the rules that use them.
QString rateFieldForm(double v) { return Currency::fromJson(Json{{"exchange_rate", v}}).rateFieldText; }
InvoicePrint::ItemRow printedRow(double v)
{
    const JsonList lines{Json{{"ledger_name", "Item"}, {"qty", v}, {"rate", v}, {"tax_rate", v}}};
    return InvoicePrint::itemRows(lines, PageLanguage::kEnglish).at(0);
}

} // namespace

class TestMoneyForms : public QObject {
    Q_OBJECT
private slots:
    // Quantities, rates and percents: the shortest text, whole numbers with ".0".
    void numberForms_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shortest");
        QTest::addColumn<QString>("decimal");  // voucher forms, stock transfers, printed discount
        QTest::addColumn<QString>("prefill");  // the counter's quantity and discount fields
        QTest::addColumn<QString>("rate");     // the currency's rate field
        QTest::addColumn<QString>("amount");   // a journal's debit and credit fields

        QTest::newRow("zero") << 0.0 << "0" << "0.0" << "0.0" << "0.0" << "";
        QTest::newRow("negative zero") << -0.0 << "0" << "0.0" << "0.0" << "0.0" << "";
        QTest::newRow("whole") << 5.0 << "5" << "5.0" << "5.0" << "5.0" << "5.0";
        QTest::newRow("negative whole") << -7.0 << "-7" << "-7.0" << "-7.0" << "-7.0" << "-7.0";
        QTest::newRow("half cent") << 0.005 << "0.005" << "0.005" << "0.005" << "0.005" << "0.005";
        QTest::newRow("1.005") << 1.005 << "1.005" << "1.005" << "1.005" << "1.005" << "1.005";
        QTest::newRow("2.675") << 2.675 << "2.675" << "2.675" << "2.675" << "2.675" << "2.675";
        QTest::newRow("tenth") << 0.1 << "0.1" << "0.1" << "0.1" << "0.1" << "0.1";
        QTest::newRow("negative fraction") << -1234.5 << "-1234.5" << "-1234.5" << "-1234.5" << "-1234.5" << "-1234.5";
        QTest::newRow("rate") << 3.6725 << "3.6725" << "3.6725" << "3.6725" << "3.6725" << "3.6725";
        QTest::newRow("millions with a fraction") << 1234567.891 << "1234567.891" << "1234567.891" << "1234567.891"
                                                  << "1234567.891" << "1234567.891";
        QTest::newRow("small, exponent") << 1e-5 << "1e-05" << "1e-05" << "1e-05" << "1e-05" << "1e-05";
        QTest::newRow("1e12") << 1e12 << "1000000000000" << "1000000000000.0" << "1000000000000.0"
                              << "1000000000000.0" << "1000000000000.0";
        QTest::newRow("largest whole in digits") << 999999999999999.0 << "999999999999999" << "999999999999999.0"
                                                 << "999999999999999.0" << "999999999999999.0" << "999999999999999.0";
        QTest::newRow("1e15, exponent") << 1e15 << "1e+15" << "1e+15" << "1e+15" << "1e+15" << "1e+15";
        // From 1e15 on a whole number is written in its shortest form, which may be digits: the
        // forms then part ways, the counter's prefill keeping the digits bare.
        QTest::newRow("whole beyond 1e15, digits") << 1234567890123456.0 << "1234567890123456" << "1234567890123456.0"
                                                   << "1234567890123456" << "1234567890123456.0" << "1234567890123456.0";
        QTest::newRow("negative whole beyond 1e15") << -1234567890123456.0 << "-1234567890123456" << "-1234567890123456.0"
                                                    << "-1234567890123456" << "-1234567890123456.0" << "-1234567890123456.0";
        QTest::newRow("1e20") << 1e20 << "1e+20" << "1e+20" << "1e+20" << "1e+20" << "1e+20";
        QTest::newRow("nan") << kNaN << "nan" << "nan" << "nan" << "nan" << "nan";
        QTest::newRow("infinity") << kInf << "inf" << "inf" << "inf" << "inf" << "inf";
        QTest::newRow("negative infinity") << -kInf << "-inf" << "-inf" << "-inf" << "-inf" << "-inf";
    }
    void numberForms()
    {
        QFETCH(double, value);
        QTEST(shortestForm(value), "shortest");
        QTEST(decimalForm(value), "decimal");
        QTEST(prefillForm(value), "prefill");
        QTEST(rateFieldForm(value), "rate");
        QTEST(amountFieldForm(value), "amount");
    }

    // Amounts: whole cents and fixed decimals, rounded half away from zero from the exact binary
    // value; and the two ways an amount is written with its currency.
    void amountForms_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qlonglong>("cents");
        QTest::addColumn<QString>("fixed2");
        QTest::addColumn<QString>("fixed1"); // a printed invoice's quantity
        QTest::addColumn<QString>("fixed0"); // a printed invoice's tax percent, before its "%"
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("plain");

        const qlonglong most = std::numeric_limits<long long>::max();
        QTest::newRow("zero") << 0.0 << 0LL << "0.00" << "0.0" << "0" << "AED 0.00" << "AED 0.00";
        QTest::newRow("negative zero") << -0.0 << 0LL << "0.00" << "0.0" << "0" << "-AED 0.00" << "AED 0.00";
        QTest::newRow("negative, rounds to zero") << -0.004 << 0LL << "0.00" << "0.0" << "0" << "-AED 0.00" << "AED 0.00";
        QTest::newRow("half cent") << 0.005 << 1LL << "0.01" << "0.0" << "0" << "AED 0.01" << "AED 0.01";
        QTest::newRow("negative half cent") << -0.005 << -1LL << "-0.01" << "0.0" << "0" << "-AED 0.01" << "AED -0.01";
        QTest::newRow("exact tie") << 0.125 << 13LL << "0.13" << "0.1" << "0" << "AED 0.13" << "AED 0.13";
        QTest::newRow("1.005 lies below") << 1.005 << 100LL << "1.00" << "1.0" << "1" << "AED 1.00" << "AED 1.00";
        QTest::newRow("2.675 lies below") << 2.675 << 267LL << "2.67" << "2.7" << "3" << "AED 2.67" << "AED 2.67";
        QTest::newRow("0.05 lies above") << 0.05 << 5LL << "0.05" << "0.1" << "0" << "AED 0.05" << "AED 0.05";
        QTest::newRow("0.95 lies below") << 0.95 << 95LL << "0.95" << "0.9" << "1" << "AED 0.95" << "AED 0.95";
        QTest::newRow("99.995 lies above, carries") << 99.995 << 10000LL << "100.00" << "100.0" << "100" << "AED 100.00"
                                                    << "AED 100.00";
        QTest::newRow("carry at a cent") << 99.999 << 10000LL << "100.00" << "100.0" << "100" << "AED 100.00" << "AED 100.00";
        QTest::newRow("whole") << 5.0 << 500LL << "5.00" << "5.0" << "5" << "AED 5.00" << "AED 5.00";
        QTest::newRow("negative") << -1234.5 << -123450LL << "-1234.50" << "-1234.5" << "-1235" << "-AED 1,234.50"
                                  << "AED -1,234.50";
        QTest::newRow("negative tie") << -2.5 << -250LL << "-2.50" << "-2.5" << "-3" << "-AED 2.50" << "AED -2.50";
        QTest::newRow("millions") << 1234567.891 << 123456789LL << "1234567.89" << "1234567.9" << "1234568"
                                  << "AED 1,234,567.89" << "AED 1,234,567.89";
        QTest::newRow("1e12") << 1e12 << 100000000000000LL << "1000000000000.00" << "1000000000000.0"
                              << "1000000000000" << "AED 1,000,000,000,000.00" << "AED 1,000,000,000,000.00";
        QTest::newRow("whole beyond 1e15") << 1234567890123456.0 << 123456789012345600LL << "1234567890123456.00"
                                           << "1234567890123456.0" << "1234567890123456"
                                           << "AED 1,234,567,890,123,456.00" << "AED 1,234,567,890,123,456.00";
        QTest::newRow("beyond cents precision") << 9.5e15 << 950000000000000000LL << "9500000000000000.00"
                                                << "9500000000000000.0" << "9500000000000000"
                                                << "AED 9,500,000,000,000,000.00" << "AED 9,500,000,000,000,000.00";
        QTest::newRow("beyond a long long of cents") << 1e20 << most << "100000000000000000000.00"
                                                     << "100000000000000000000.0" << "100000000000000000000"
                                                     << "AED 100,000,000,000,000,000,000.00"
                                                     << "AED 100,000,000,000,000,000,000.00";
        QTest::newRow("negative, beyond") << -1e20 << -most << "-100000000000000000000.00"
                                          << "-100000000000000000000.0" << "-100000000000000000000"
                                          << "-AED 100,000,000,000,000,000,000.00"
                                          << "AED -100,000,000,000,000,000,000.00";
        QTest::newRow("nan") << kNaN << 0LL << "NaN" << "NaN" << "NaN" << "NaN" << "AED NaN";
        QTest::newRow("infinity") << kInf << 0LL << "Infinity" << "Infinity" << "Infinity" << QString::fromUtf8("AED ∞")
                                  << "AED Infinity";
        QTest::newRow("negative infinity") << -kInf << 0LL << "-Infinity" << "-Infinity" << "-Infinity"
                                           << QString::fromUtf8("-AED ∞") << "AED -Infinity";
    }
    void amountForms()
    {
        QFETCH(double, value);
        QTEST(qlonglong(NumberUtil::toCents(value)), "cents");
        QTEST(fixed2Form(value), "fixed2");
        const InvoicePrint::ItemRow row = printedRow(value);
        QTEST(row.qty, "fixed1");
        QFETCH(QString, fixed0);
        QCOMPARE(row.tax, fixed0 + QLatin1Char('%'));
        QTEST(groupedForm(QStringLiteral("AED"), value), "grouped");
        QTEST(plainMoneyForm(QStringLiteral("AED"), value), "plain");
    }

    // The currency part of the two money forms: the grouped one writes a known code's symbol with
    // the sign in front of it, the plain one the code as given with the amount's own sign.
    void currencyPart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("plain");
        QTest::newRow("dollar") << "USD" << 1234.5 << "$1,234.50" << "USD 1,234.50";
        QTest::newRow("negative dollar") << "USD" << -0.3 << "-$0.30" << "USD -0.30";
        QTest::newRow("lower-case code") << "aed" << 10.0 << "AED 10.00" << "aed 10.00";
        QTest::newRow("rupee") << "INR" << 10.0 << QString::fromUtf8("₹10.00") << "INR 10.00";
        QTest::newRow("unknown code") << "sar" << 5.0 << "sar 5.00" << "sar 5.00";
        QTest::newRow("no code") << "" << 1.0 << " 1.00" << " 1.00";
    }
    void currencyPart()
    {
        QFETCH(QString, code);
        QFETCH(double, value);
        QTEST(groupedForm(code, value), "grouped");
        QTEST(plainMoneyForm(code, value), "plain");
    }

    // Money's text is written from its cents, and below 2^52 cents (where every amount of cents
    // survives the trip through a double) it is the text of the same amount as a double.
    void moneyText_data()
    {
        QTest::addColumn<qlonglong>("cents");
        QTest::addColumn<QString>("fixed2");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("grouped");
        const qlonglong most = std::numeric_limits<long long>::max();
        QTest::newRow("zero") << 0LL << "0.00" << "AED 0.00" << "$0.00";
        QTest::newRow("a cent") << 1LL << "0.01" << "AED 0.01" << "$0.01";
        QTest::newRow("minus a cent") << -1LL << "-0.01" << "AED -0.01" << "-$0.01";
        QTest::newRow("a tenth") << 10LL << "0.10" << "AED 0.10" << "$0.10";
        QTest::newRow("thousands") << 123450LL << "1234.50" << "AED 1,234.50" << "$1,234.50";
        QTest::newRow("negative millions") << -123456789LL << "-1234567.89" << "AED -1,234,567.89" << "-$1,234,567.89";
        QTest::newRow("2^52 - 1") << (1LL << 52) - 1 << "45035996273704.95" << "AED 45,035,996,273,704.95"
                                  << "$45,035,996,273,704.95";
        // Beyond, a double no longer holds every amount of cents: the cents are written as they are.
        QTest::newRow("2^53 - 1") << (1LL << 53) - 1 << "90071992547409.91" << "AED 90,071,992,547,409.91"
                                  << "$90,071,992,547,409.91";
        QTest::newRow("largest") << most << "92233720368547758.07" << "AED 92,233,720,368,547,758.07"
                                 << "$92,233,720,368,547,758.07";
        QTest::newRow("smallest") << -most - 1 << "-92233720368547758.08" << "AED -92,233,720,368,547,758.08"
                                  << "-$92,233,720,368,547,758.08";
    }
    void moneyText()
    {
        QFETCH(qlonglong, cents);
        const Money m = Money::fromCents(cents);
        QTEST(m.fixed2(), "fixed2");
        QTEST(m.text(QStringLiteral("AED"), Money::Format::Plain), "plain");
        QTEST(m.text(QStringLiteral("USD"), Money::Format::Grouped), "grouped");
        if (cents > -(1LL << 52) && cents < (1LL << 52)) {
            QCOMPARE(m.fixed2(), NumberUtil::fixed2(m.amount()));
            QCOMPARE(m.text(QStringLiteral("AED"), Money::Format::Plain), plainMoneyForm(QStringLiteral("AED"), m.amount()));
            if (cents != 0) // a double's zero may carry a sign, Money's never does
                QCOMPARE(m.text(QStringLiteral("USD"), Money::Format::Grouped), groupedForm(QStringLiteral("USD"), m.amount()));
        }
    }

    // Typed text becomes cents as the counter has always read it: parsed leniently, then rounded
    // from the double (so "1.005", stored below the tie, is a cent less than its digits say).
    void moneyFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qlonglong>("cents");
        QTest::newRow("plain") << "12.5" << true << 1250LL;
        QTest::newRow("blanks") << " 7 " << true << 700LL;
        QTest::newRow("tie") << "0.125" << true << 13LL;
        QTest::newRow("stored below the tie") << "1.005" << true << 100LL;
        QTest::newRow("negative") << "-2.675" << true << -267LL;
        QTest::newRow("exponent") << "1e3" << true << 100000LL;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("grouping comma") << "5,000" << false << 0LL;
        QTest::newRow("not a number") << "abc" << false << 0LL;
        QTest::newRow("overflow") << "1e400" << false << 0LL;
    }
    void moneyFromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const std::optional<Money> m = Money::fromText(text);
        QCOMPARE(m.has_value(), valid);
        if (m)
            QTEST(qlonglong(m->cents()), "cents");
    }

    // Sums and differences stay in cents: ten lines of 0.10 are exactly 1.00, which ten doubles of
    // 0.1 are not.
    void moneyArithmetic()
    {
        Money sum;
        double doubleSum = 0.0;
        for (int i = 0; i < 10; ++i) {
            sum += Money::fromAmount(0.1);
            doubleSum += 0.1;
        }
        QVERIFY(doubleSum != 1.0);
        QCOMPARE(sum, Money::fromCents(100));
        QCOMPARE(sum - Money::fromCents(250), Money::fromCents(-150));
        QCOMPARE(-(sum - Money::fromCents(250)), Money::fromCents(150));
        QVERIFY(Money::fromCents(-1) < Money());
        QVERIFY(Money::fromAmount(0.125) > Money::fromAmount(0.12));
        Money change = Money::fromCents(5000);
        change -= sum;
        QCOMPARE(change.cents(), 4900LL);
    }
};

KESTROVA_TEST_MAIN(TestMoneyForms)
#include "tst_money_forms.moc"

// Money format, number helpers and the branch model.
#include "branches/branch.h"
#include "branches/branches_model.h"
#include "test_main.h"
#include "json/json.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

// Data-driven QtTest class: each slot ending in _data fills a table of named rows, and the slot of
// the same name then runs once per row and reads its columns with QFETCH or checks them with
// QTEST.
class TestMoneyAndBranch : public QObject {
    Q_OBJECT
private slots:
    // Rows fix Money::text in the grouped form. Known codes match in any letter case and print
    // upper-case, while unknown codes keep the case they were given. The minus goes before the
    // symbol. Rounding works on the stored double, half away from zero: 0.125 is exact in binary
    // and gives 0.13, but 2.675 is stored just below and gives 2.67.
    void format_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouping and half") << "AED" << 1234.5 << "AED 1,234.50";
        QTest::newRow("lower-case known code") << "aed" << 1234.5 << "AED 1,234.50";
        QTest::newRow("negative dollar") << "USD" << -12.0 << "-$12.00";
        QTest::newRow("million euro") << "EUR" << 1000000.0 << QString::fromUtf8("€1,000,000.00");
        // 99.999 rounds to 100.00, so the carry must reach the whole part rather than leave
        // "99.100".
        QTest::newRow("carry into whole") << "SAR" << 99.999 << "SAR 100.00";
        QTest::newRow("unknown code keeps case") << "sar" << 5.0 << "sar 5.00";
        QTest::newRow("half cent rounds away") << "AED" << 0.005 << "AED 0.01";
        QTest::newRow("exact tie 0.125") << "AED" << 0.125 << "AED 0.13";
        QTest::newRow("2.675 is stored below") << "AED" << 2.675 << "AED 2.67";
        // Both rows need the sign to follow the sign bit. -0.001 rounds to zero but keeps its
        // minus, and -0.0 is not below zero yet still prints "-AED 0.00".
        QTest::newRow("negative rounding to zero") << "AED" << -0.001 << "-AED 0.00";
        QTest::newRow("negative zero") << "AED" << -0.0 << "-AED 0.00";
        QTest::newRow("rupee") << "INR" << 10.0 << QString::fromUtf8("₹10.00");
        QTest::newRow("omani") << "omr" << 1.5 << "OMR 1.50";
        // The empty code's symbol is a single blank, the same one the symbols slot checks, so the
        // text starts with a space.
        QTest::newRow("empty code") << "" << 1.0 << " 1.00";
        QTest::newRow("nan") << "AED" << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << "USD" << std::numeric_limits<double>::infinity() << QString::fromUtf8("$∞");
        QTest::newRow("negative infinity") << "USD" << -std::numeric_limits<double>::infinity() << QString::fromUtf8("-$∞");
        // 1e17 is 1e19 cents, above the long long maximum of about 9.22e18. The text still shows
        // every whole digit, so it cannot come from the saturated cents.
        QTest::newRow("beyond a long long of cents") << "AED" << 1e17 << "AED 100,000,000,000,000,000.00";
        QTest::newRow("negative, beyond") << "USD" << -1e20 << "-$100,000,000,000,000,000,000.00";
        // 9.2e16 is 9.2e18 cents, just under the long long maximum, so this amount still goes
        // through exact cents.
        QTest::newRow("just below the limit") << "AED" << 9.2e16 << "AED 92,000,000,000,000,000.00";
    }
    void format()
    {
        QFETCH(QString, code);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(Money::text(code, amount, Money::Format::Grouped), expected);
    }

    // Symbol lookup ignores case for known codes. An unknown or empty code comes back as given
    // with a trailing blank, e.g. "Xyz" gives "Xyz " and "" gives " ".
    void symbols()
    {
        QCOMPARE(Money::symbol("inr"), QString::fromUtf8("₹"));
        QCOMPARE(Money::symbol(""), QStringLiteral(" "));
        QCOMPARE(Money::symbol("gbp"), QString::fromUtf8("£"));
        QCOMPARE(Money::symbol("Xyz"), QStringLiteral("Xyz "));
    }

    // Each row ties three helpers to one rounding: toCents, the two-decimal text fixed2 and
    // round2. 1.005, like 2.675, is stored just below its half and so rounds down.
    void cents_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qlonglong>("cents");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("tie up") << 0.125 << 13LL << "0.13";
        QTest::newRow("stored below the tie") << 2.675 << 267LL << "2.67";
        QTest::newRow("1.005 stored below") << 1.005 << 100LL << "1.00";
        QTest::newRow("negative tie") << -0.125 << -13LL << "-0.13";
        QTest::newRow("whole") << 7.0 << 700LL << "7.00";
        QTest::newRow("negative balance") << -7.5 << -750LL << "-7.50";
        // The .994 tail rounds down, so the cents are 12345678999.
        QTest::newRow("large") << 123456789.994 << 12345678999LL << "123456789.99";
        // 100/3 is 33.333..., so it gives 3333 cents and "33.33".
        QTest::newRow("third of a hundred") << 100.0 / 3.0 << 3333LL << "33.33";
    }
    void cents()
    {
        QFETCH(double, amount);
        QFETCH(qlonglong, cents);
        QFETCH(QString, fixed);
        QCOMPARE(NumberUtil::toCents(amount), cents);
        QCOMPARE(NumberUtil::fixed2(amount), fixed);
        // round2 must equal the cents over 100, so the number, the cents and the text never
        // disagree.
        QCOMPARE(NumberUtil::round2(amount), double(cents) / 100.0);
    }

    // The cents are the amount's two decimals as its exact expansion rounds them, for every kind of
    // double: thousandths (every half of a cent among them), the doubles either side of each half,
    // tiny and large magnitudes.
    void centsAreTheExactTwoDecimals_data()
    {
        // Each row sweeps k from "from" to "to" and tests k times "scale". The scales carry odd
        // fractions, so the products fall off the cent grid. For example, the third row reaches
        // about 5e13 with a thousandth in every step.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("scale");
        QTest::newRow("thousandths") << -20000 << 20000 << 0.001;
        QTest::newRow("millionths near zero") << -5000 << 5000 << 1e-6;
        QTest::newRow("tenths of a cent, large") << 0 << 5000 << 1e10 + 0.001;
        QTest::newRow("toward the whole amounts") << 0 << 4999 << 1.8e12 + 0.005; // to 8.998e15
    }
    void centsAreTheExactTwoDecimals()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, scale);
        // Each base is tested with the double just below it and the double just above it, since a
        // rounding slip shows up next to a tie.
        for (int k = from; k <= to; ++k) {
            const double base = k * scale;
            for (const double a : {base, std::nextafter(base, -1e300), std::nextafter(base, 1e300)}) {
                // The cents go through Money and back to text, and must match the text NumberUtil
                // makes directly. A failure prints the amount with 17 significant digits, enough
                // to rebuild that exact double.
                const QString fromCents = Money::fromCents(NumberUtil::toCents(a)).fixed2();
                if (fromCents != NumberUtil::fixed2(a))
                    QFAIL(qPrintable(QStringLiteral("%1: %2 from the cents, %3 from the digits")
                                         .arg(a, 0, 'g', 17).arg(fromCents, NumberUtil::fixed2(a))));
            }
        }
    }

    // The cents of an amount are its exact decimal digits rounded half away from zero at the
    // second decimal, as the two-decimal text of the amount shows them, for every double below the
    // whole-units range: families of values where a slip shows (halves of a cent and the doubles
    // next to them, every binary exponent, the smallest and subnormal ones, the edge of the range).
    void centsAreTheRoundedDigits_data()
    {
        // The family column only picks a branch of the switch in the test slot below.
        QTest::addColumn<int>("family");
        QTest::newRow("halves of a cent and their neighbours") << 0;
        QTest::newRow("random bit patterns") << 1;
        QTest::newRow("every binary exponent") << 2;
        QTest::newRow("tiny and subnormal") << 3;
        QTest::newRow("whole amounts and the top of the range") << 4;
    }
    void centsAreTheRoundedDigits()
    {
        QFETCH(int, family);
        // The seed is fixed and offset by family, so every run repeats the same amounts and each
        // row draws its own sequence.
        std::mt19937_64 random(20261218u + unsigned(family));
        // memcpy turns a 64-bit pattern into a double without breaking aliasing rules.
        const auto fromBits = [](std::uint64_t bits) {
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        };
        std::vector<double> amounts;
        // Adds the amount plus the three doubles below it (toward zero) and the three above it:
        // seven values per call.
        const auto withNeighbours = [&](double a) {
            amounts.push_back(a);
            double below = a, above = a;
            for (int k = 0; k < 3; ++k) {
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, 1e300);
                amounts.push_back(below);
                amounts.push_back(above);
            }
        };
        switch (family) {
        case 0:
            // First 4000 half-cent ticks from 0.005 to 39.995, none exact in binary, so their
            // neighbours straddle the tie. Then 2000 random half-cents up to about 1e10.
            for (int k = 0; k < 4000; ++k)
                withNeighbours((double(k) + 0.5) / 100.0); // 0.005, 0.015, ... 39.995
            for (int k = 0; k < 2000; ++k)
                withNeighbours(double(random() % 1000000000000ULL) / 100.0 + 0.005);
            break;
        case 1:
            // Clearing the top bit keeps the sign positive. Infinities, NaNs and amounts of 9e15
            // or more are dropped before counting toward the 50000.
            while (amounts.size() < 50000) {
                const double a = fromBits(random() & ~(std::uint64_t(1) << 63));
                if (std::isfinite(a) && a < 9e15)
                    amounts.push_back(a);
            }
            break;
        case 2:
            // 40 mantissas in [1, 2) scaled by every exponent from -1074 to 52, about 45 thousand
            // values. Those below the normal range round to subnormals. Those at the top that pass
            // 9e15 are skipped later.
            for (int e = -1074; e <= 52; ++e)
                for (int k = 0; k < 40; ++k)
                    amounts.push_back(std::ldexp(1.0 + double(random() % 1000000) / 1000000.0, e));
            break;
        case 3:
            // Zero, the smallest subnormal and normal doubles, 2^-8 (written both through ldexp
            // and as 0.00390625), and values on either side of 0.005. Then 10000 multiples of 1e-7
            // below 0.01.
            amounts = {0.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                       std::ldexp(1.0, -8), std::nextafter(std::ldexp(1.0, -8), 0.0), std::ldexp(1.0, -7), 0.00390625,
                       0.0049999999999999, 0.005, std::nextafter(0.005, 0.0), 0.0050000000000001};
            for (int k = 0; k < 10000; ++k)
                amounts.push_back(double(random() % 100000) * 1e-7);
            break;
        default:
            // Whole amounts, the doubles around 2^52 where the spacing grows past a half, amounts
            // just under 9e15, and the large branch total used further down.
            for (double a : {1.0, 99.0, 1e6, 4503599627370495.5, 4503599627370496.0, 8999999999999999.0, 8999999999999998.5,
                             std::nextafter(9e15, 0.0), 90071992547409.91, 90071992547409.905})
                withNeighbours(a);
            // 10000 random whole amounts below 9e15.
            for (int k = 0; k < 10000; ++k)
                amounts.push_back(double(random() % 9000000000000000ULL));
            break;
        }
        for (double a : amounts) {
            // The negated test also skips NaN, because every comparison with NaN is false.
            if (!(a < 9e15))
                continue;
            // The expected cents are the two-decimal text with its dot removed, e.g. "2.67" gives
            // 267 and "0.00" gives 0.
            const QString digits = NumberUtil::fixed(a, 2);
            const long long expected = QString(digits).remove(QLatin1Char('.')).toLongLong();
            // Negating the amount must negate the cents exactly, which holds only if ties round
            // away from zero on both sides.
            if (NumberUtil::toCents(a) != expected || NumberUtil::toCents(-a) != -expected)
                QFAIL(qPrintable(QStringLiteral("%1 (%2): %3 cents, %4 by its digits")
                                     .arg(a, 0, 'g', 17)
                                     .arg(digits)
                                     .arg(NumberUtil::toCents(a))
                                     .arg(expected)));
        }
    }

    // Defined for every double: huge amounts keep their exact whole digits, the cents saturate
    // instead of overflowing, and the sign is never lost.
    void hugeAmounts_data()
    {
        // most is the long long maximum. Past it the cents clamp to most or -most, never to the
        // minimum, while the text keeps exact whole digits.
        const long long most = std::numeric_limits<long long>::max();
        const double dmax = std::numeric_limits<double>::max();
        QTest::addColumn<double>("amount");
        QTest::addColumn<qlonglong>("cents");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("9.2e16 still fits") << 9.2e16 << 9200000000000000000LL << "92000000000000000.00";
        QTest::newRow("1e17 saturates") << 1e17 << most << "100000000000000000.00";
        QTest::newRow("-1e17 saturates") << -1e17 << -most << "-100000000000000000.00";
        // At this size doubles are 16 apart, so the literal is stored as ...760, the value the
        // text shows. The cents saturate.
        QTest::newRow("2^63 / 100") << 92233720368547758.08 << most << "92233720368547760.00";
        // %.0f prints every whole digit of the largest double, the text fixed2 must reproduce.
        QTest::newRow("largest double") << dmax << most << QString::asprintf("%.0f", dmax) + ".00";
        QTest::newRow("lowest double") << -dmax << -most << "-" + QString::asprintf("%.0f", dmax) + ".00";
    }
    void hugeAmounts()
    {
        QFETCH(double, amount);
        QFETCH(qlonglong, cents);
        QFETCH(QString, fixed);
        QCOMPARE(NumberUtil::toCents(amount), cents);
        QCOMPARE(NumberUtil::fixed2(amount), fixed);
        // round2 returns a huge amount unchanged instead of the saturated cents over 100.
        QCOMPARE(NumberUtil::round2(amount), amount);
        QVERIFY(Money::text(QStringLiteral("AED"), amount, Money::Format::Grouped).endsWith(QStringLiteral(".00")));
    }

    // Sums and differences of amounts saturate as their cents do: two vouchers of 1e17 from a
    // server (each the largest amount already) add up to the largest amount, never wrap around.
    void moneyArithmeticSaturates_data()
    {
        // Money::fromAmount(1e17) already saturates to most, per the huge-amount rows. So two of
        // them add to most, and their difference is 0.
        const long long most = std::numeric_limits<long long>::max();
        QTest::addColumn<qlonglong>("a");
        QTest::addColumn<qlonglong>("b");
        QTest::addColumn<qlonglong>("sum");
        QTest::addColumn<qlonglong>("difference");
        QTest::newRow("small") << 150LL << -25LL << 125LL << 175LL;
        QTest::newRow("two saturated amounts") << Money::fromAmount(1e17).cents() << Money::fromAmount(1e17).cents() << most << 0LL;
        QTest::newRow("two saturated debts") << Money::fromAmount(-1e17).cents() << Money::fromAmount(-1e17).cents() << -most << 0LL;
        QTest::newRow("the largest and a cent") << most << 1LL << most << most - 1;
        QTest::newRow("the largest less a debt") << most << -most << 0LL << most;
        QTest::newRow("a debt less the largest") << -most << most << 0LL << -most;
        // A long long minimum handed to fromCents is expected to act as -most, in the sum and in
        // the difference alike.
        QTest::newRow("the smallest long long is held") << std::numeric_limits<long long>::min() << 0LL << -most << -most;
        // most-10 plus 10 lands exactly on most without clamping, and the difference is most-20.
        QTest::newRow("just fits") << most - 10 << 10LL << most << most - 20;
    }
    void moneyArithmeticSaturates()
    {
        QFETCH(qlonglong, a);
        QFETCH(qlonglong, b);
        // QTEST compares with the named column of the current row, so one row serves the operators
        // and the compound assignments alike.
        const Money x = Money::fromCents(a), y = Money::fromCents(b);
        QTEST(qlonglong((x + y).cents()), "sum");
        QTEST(qlonglong((x - y).cents()), "difference");
        Money sum = x;
        sum += y;
        QTEST(qlonglong(sum.cents()), "sum");
        Money difference = x;
        difference -= y;
        QTEST(qlonglong(difference.cents()), "difference");
        // Negating the minimum must give the maximum rather than overflow, and negating any other
        // value gives its plain negation.
        QCOMPARE((-Money::fromCents(b)).cents(), b == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -b);
    }

    // parse accepts blanks around the number, a sign and an exponent. It refuses empty text, a
    // decimal comma, NaN, infinity, overflow to infinity, hex and non-ASCII digits.
    void lenientParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12.5" << true << 12.5;
        QTest::newRow("blanks") << "  7 " << true << 7.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("comma decimal") << "1,5" << false << 0.0;
        QTest::newRow("nan") << "NaN" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("arabic digits") << QString::fromUtf8("١٢") << false << 0.0;
    }
    void lenientParse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        auto v = NumberUtil::parse(text);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, value);
        // parseOr must give the fallback exactly when parse gives nothing, and the parsed value
        // otherwise.
        QCOMPARE(NumberUtil::parseOr(text, -1.0), ok ? value : -1.0);
    }

    // One rule for a typed number field: blank is the field's default, what does not read is
    // refused, never a silent 0.
    void fieldValue_data()
    {
        // With 42 as the default, blank text gives 42. Grouping separators, a currency prefix and
        // nan give no value.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "5000" << true << 5000.0;
        QTest::newRow("blank is the default") << "   " << true << 42.0;
        QTest::newRow("grouping comma") << "5,000" << false << 0.0;
        QTest::newRow("decimal comma") << "12,50" << false << 0.0;
        QTest::newRow("grouping space") << "5 000" << false << 0.0;
        QTest::newRow("currency sign") << "AED 50" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
    }
    void fieldValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto v = NumberUtil::fieldValue(text, 42.0);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, value);
        // The refusal text is the field's label followed by " must be a number.".
        QCOMPARE(NumberUtil::fieldRefusal(QStringLiteral("Credit Limit")), QStringLiteral("Credit Limit must be a number."));
    }

    // The shell's scope over a freshly loaded branch list.
    void reconciledScope_data()
    {
        // A scope survives when it is "all" or a listed code that matches exactly, letter case
        // included. Otherwise it falls back to "all". A list of one branch always narrows to that
        // branch.
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("scope");
        const QStringList two{"BR-DXB", "BR-AUH"};
        QTest::newRow("consolidated stays") << two << "all" << "all";
        QTest::newRow("a listed branch stays") << two << "BR-AUH" << "BR-AUH";
        QTest::newRow("a branch no longer listed") << two << "BR-2" << "all";
        QTest::newRow("letter case counts") << two << "br-auh" << "all";
        QTest::newRow("the lone branch") << QStringList{"BR-DXB"} << "all" << "BR-DXB";
        QTest::newRow("the lone branch after another") << QStringList{"BR-DXB"} << "BR-AUH" << "BR-DXB";
    }
    void reconciledScope()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, active);
        QFETCH(QString, scope);
        BranchList list;
        for (const QString& c : codes) {
            Branch b;
            // Id and code are set to the same text, so these rows hold whichever of the two
            // reconciled compares.
            b.id = b.branchCode = c;
            list.push_back(b);
        }
        QCOMPARE(BranchScope::reconciled(list, active), scope);
    }

    // Integers and reals stay distinct: 12 gives "12", 12.0 gives "12.0". Strings come without
    // quotes. dump keeps keys in parsed order, not sorted, keeps 5.0 a real, and writes the
    // escaped character as raw bytes.
    void textForm()
    {
        QCOMPARE(JsonUtil::textForm(Json(12)), QStringLiteral("12"));
        QCOMPARE(JsonUtil::textForm(Json(12.0)), QStringLiteral("12.0"));
        QCOMPARE(JsonUtil::textForm(Json("x y")), QStringLiteral("x y"));
        QCOMPARE(JsonUtil::textForm(Json(true)), QStringLiteral("true"));
        QCOMPARE(JsonUtil::textForm(Json()), QStringLiteral("null"));
        QCOMPARE(JsonUtil::dump(Json::parse(R"({"b":1,"a":5.0,"c":"\u0645"})")),
                 QByteArray("{\"b\":1,\"a\":5.0,\"c\":\"\xd9\x85\"}"));
    }

    // id is taken from a non-empty branch_code, else from the id's text form. branchCode copies id
    // when its key is absent or null, but stays "" when present and empty. is_active defaults to
    // true and "true" as text counts as false. vat_number wins over vatNumber.
    void branchFromJson_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("warehouse");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("vat");
        QTest::newRow("code wins over id") << R"({"id":7,"branch_code":"BR-MAIN"})" << "BR-MAIN" << "BR-MAIN" << false << true << "";
        QTest::newRow("numeric id only") << R"({"id":7})" << "7" << "7" << false << true << "";
        QTest::newRow("real id keeps its text") << R"({"id":7.0})" << "7.0" << "7.0" << false << true << "";
        QTest::newRow("empty code falls back to id") << R"({"id":"X","branch_code":""})" << "X" << "" << false << true << "";
        QTest::newRow("null code counts as absent") << R"({"id":"X","branch_code":null})" << "X" << "X" << false << true << "";
        QTest::newRow("inactive") << R"({"id":"A","is_active":0})" << "A" << "A" << false << false << "";
        QTest::newRow("active text 1") << R"({"id":"A","is_active":"1"})" << "A" << "A" << false << true << "";
        QTest::newRow("active text true is not") << R"({"id":"A","is_active":"true"})" << "A" << "A" << false << false << "";
        QTest::newRow("warehouse text true is not") << R"({"id":"A","is_warehouse":"true"})" << "A" << "A" << false << true << "";
        QTest::newRow("warehouse 1") << R"({"id":"A","is_warehouse":1})" << "A" << "A" << true << true << "";
        QTest::newRow("warehouse bool") << R"({"id":"A","is_warehouse":true})" << "A" << "A" << true << true << "";
        QTest::newRow("camel vat") << R"({"id":"A","vatNumber":"100"})" << "A" << "A" << false << true << "100";
        QTest::newRow("snake vat first") << R"({"id":"A","vat_number":"1","vatNumber":"2"})" << "A" << "A" << false << true << "1";
        QTest::newRow("empty object") << R"({})" << "" << "" << false << true << "";
    }
    void branchFromJson()
    {
        QFETCH(QString, row);
        QFETCH(QString, id);
        QFETCH(QString, code);
        QFETCH(bool, warehouse);
        QFETCH(bool, active);
        QFETCH(QString, vat);
        const Branch b = Branch::fromJson(Json::parse(row.toStdString()));
        QCOMPARE(b.id, id);
        QCOMPARE(b.branchCode, code);
        QCOMPARE(b.isWarehouse, warehouse);
        QCOMPARE(b.isActive, active);
        QCOMPARE(b.vatNumber, vat);
    }

    // Country and currency default to UAE and AED. Counts truncate toward zero (12.9 gives 12,
    // -2.5 gives -2). A count given as text throws std::invalid_argument.
    void branchDefaultsAndCounts()
    {
        const Branch b = Branch::fromJson(Json::parse(R"({"id":"A","sales_count":12.9,"total_sales":5,"stock_items_count":-2.5})"));
        QCOMPARE(b.country, QStringLiteral("UAE"));
        QCOMPARE(b.currency, QStringLiteral("AED"));
        QCOMPARE(b.salesCount, 12LL);
        QCOMPARE(b.totalSales.cents(), 500LL);
        QCOMPARE(b.stockItemsCount, -2LL);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Branch::fromJson(Json::parse(R"({"sales_count":"12"})")));
    }

    // A branch's total sales are read in cents; the consolidated figure adds those cents.
    void branchTotalSalesInCents_data()
    {
        // The consolidated figure adds cents, not doubles. Two totals of 0.005 are 1 cent each and
        // give 0.02. 9007199254740991 cents plus 9 gives "AED 90,071,992,547,410.00".
        QTest::addColumn<QString>("first");  // total_sales of the first branch, as JSON
        QTest::addColumn<QString>("second"); // ... of the second
        QTest::addColumn<long long>("cents"); // the first's
        QTest::addColumn<QString>("consolidated");
        QTest::newRow("whole") << "5" << "7" << 500LL << "AED 12.00";
        QTest::newRow("cents") << "1234.56" << "0.44" << 123456LL << "AED 1,235.00";
        QTest::newRow("half a cent") << "0.005" << "0.005" << 1LL << "AED 0.02";
        QTest::newRow("stored below a half") << "2.675" << "0" << 267LL << "AED 2.67";
        QTest::newRow("negative") << "-10.5" << "3.25" << -1050LL << "-AED 7.25";
        QTest::newRow("absent") << "null" << "1" << 0LL << "AED 1.00";
        QTest::newRow("large") << "90071992547409.91" << "0.09" << 9007199254740991LL << "AED 90,071,992,547,410.00";
    }
    void branchTotalSalesInCents()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(long long, cents);
        QFETCH(QString, consolidated);
        // The literal "null" leaves total_sales out entirely, so the absent row tests a missing
        // key, not a JSON null.
        const auto row = [](const QString& total) {
            Json j = Json::parse(R"({"id":"A"})");
            if (total != QLatin1String("null"))
                j["total_sales"] = Json::parse(total.toStdString());
            return Branch::fromJson(j);
        };
        const BranchList branches{row(first), row(second)};
        QCOMPARE(branches[0].totalSales.cents(), cents);
        QCOMPARE(BranchesModel::consolidatedSales(branches, QStringLiteral("AED")), consolidated);
        // Written back as the number its cents make.
        QCOMPARE(Branch::fromJson(branches[0].toJson()), branches[0]);
    }

    // toJson writes a fixed key order, writes the VAT number under both names, writes flags as 1
    // or 0, fills the default country and currency, and writes 1200 cents as the real 12.0.
    // Parsing the result must give back an equal branch.
    void branchToJsonOrderAndRoundTrip()
    {
        Branch b;
        b.id = b.branchCode = QStringLiteral("BR-2");
        b.name = QStringLiteral("Deira");
        b.vatNumber = QStringLiteral("100200300400500");
        b.isWarehouse = true;
        b.totalSales = Money::fromCents(1200);
        const Json j = b.toJson();
        QCOMPARE(JsonUtil::dump(j),
                 QByteArray(R"({"id":"BR-2","branch_code":"BR-2","name":"Deira","country":"UAE","currency":"AED","phone":"","email":"","address":"","vat_number":"100200300400500","vatNumber":"100200300400500","is_warehouse":1,"is_active":1,"sales_count":0,"total_sales":12.0,"stock_items_count":0})"));
        QCOMPARE(Branch::fromJson(j), b);
    }
};

// Q_OBJECT sits in this .cpp, so the moc output included after it is what provides the slots'
// meta-object.
KESTROVA_TEST_MAIN(TestMoneyAndBranch)
#include "tst_money_and_branch.moc"

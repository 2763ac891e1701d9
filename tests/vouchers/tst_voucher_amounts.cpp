/*
 * Checks VoucherAmounts, which turns a line's quantity, rate, discount percent and tax percent
 * into whole cents of net and tax, reads a posted line's JSON the same way, tells whether an
 * amount fits in cents, and gathers lines into VAT bands. Each data-driven test builds its rows in
 * a _data slot, and the slot of the same name fetches them by column name. The column names and
 * types in the two slots must therefore match exactly.
 */
#include "test_main.h"

#include "vouchers/voucher_amounts.h"

// Line amounts in whole cents: what the forms show, post and print.
class TestVoucherAmounts : public QObject {
    Q_OBJECT
private slots:
    void salesLine_data()
    {
        // The six columns are fetched by these names and types in salesLine(): quantity, rate,
        // discount percent and tax percent go in, and net and tax cents are expected back.
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("disc");
        QTest::addColumn<double>("tax");
        QTest::addColumn<long long>("net");
        QTest::addColumn<long long>("taxCents");
        // 1 x 1.90 gives 190 cents, and 5 % of it is 9.5 cents, whose half cent rounds up to 10.
        QTest::newRow("1 x 1.90 at 5 %: half a cent of tax rounds up") << 1.0 << 1.9 << 0.0 << 5.0 << 190LL << 10LL;
        // 2 x 100.00 is 200.00; 10 % off leaves 180.00, or 18000 cents, and 5 % of that is 9.00.
        QTest::newRow("example") << 2.0 << 100.0 << 10.0 << 5.0 << 18000LL << 900LL;
        // 0.125 is held exactly as a double, so this is a true tie: 12.5 cents becomes 13, not 12.
        QTest::newRow("net tie away from zero") << 1.0 << 0.125 << 0.0 << 0.0 << 13LL << 0LL;
        // A negative quantity mirrors the first row: -190 net, and the tax tie of -9.5 cents goes
        // away from zero to -10.
        QTest::newRow("negative adjustment line") << -1.0 << 1.9 << 0.0 << 5.0 << -190LL << -10LL;
        // With a 100 % discount nothing is left to tax, so both amounts are 0 whatever the rate.
        QTest::newRow("full discount") << 4.0 << 25.0 << 100.0 << 5.0 << 0LL << 0LL;
        // 1.5 x 33.33 is 49.995, and 12.5 % off leaves 43.745625, which rounds to 4375 cents; 15 %
        // tax of about 6.56 gives 656.
        QTest::newRow("fractional") << 1.5 << 33.33 << 12.5 << 15.0 << 4375LL << 656LL;
    }
    void salesLine()
    {
        QFETCH(double, qty);
        QFETCH(double, rate);
        QFETCH(double, disc);
        QFETCH(double, tax);
        QFETCH(long long, net);
        QFETCH(long long, taxCents);
        const VoucherAmounts::Line l = VoucherAmounts::salesLine(qty, rate, disc, tax);
        // Every row here fits in cents, so the line must come back valid before its amounts are
        // compared.
        QVERIFY(l.valid);
        QCOMPARE(l.netCents, net);
        QCOMPARE(l.taxCents, taxCents);
        // The gross is checked as the plain sum of the two rounded parts, so no further rounding
        // happens there.
        QCOMPARE(l.grossCents(), net + taxCents);
    }

    void purchaseLine()
    {
        // There is no discount argument: 3 x 10.00 is 30.00 (3000 cents), and 18 % tax on it is
        // 5.40.
        const VoucherAmounts::Line l = VoucherAmounts::purchaseLine(3, 10, 18);
        QCOMPARE(l.netCents, 3000LL);
        QCOMPARE(l.taxCents, 540LL);
    }

    // Whether an amount's cents fit, and the cents a form takes of it (none when they do not).
    void fitsInCents_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<long long>("cents"); // when it fits
        QTest::newRow("zero") << 0.0 << true << 0LL;
        QTest::newRow("negative zero") << -0.0 << true << 0LL;
        QTest::newRow("half a cent") << 0.005 << true << 1LL;
        QTest::newRow("minus half a cent") << -0.005 << true << -1LL;
        // 2.675 is stored as a double a little below 2.675, so it falls short of the tie and
        // rounds to 267.
        QTest::newRow("stored below a half") << 2.675 << true << 267LL;
        // 9007199254740991 is 2^53 - 1, the largest integer a double holds exactly, and this
        // amount's cents are exactly that integer.
        QTest::newRow("largest") << 90071992547409.91 << true << 9007199254740991LL;
        QTest::newRow("negative largest") << -90071992547409.91 << true << -9007199254740991LL;
        // 1e14 is 10^16 cents, past 2^53 - 1, so it is refused rather than rounded.
        QTest::newRow("beyond") << 1e14 << false << 0LL;
        QTest::newRow("far beyond") << 1e300 << false << 0LL;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << 0LL;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << 0LL;
    }
    void fitsInCents()
    {
        QFETCH(double, amount);
        QFETCH(bool, fits);
        QFETCH(long long, cents);
        QCOMPARE(VoucherAmounts::fitsInCents(amount), fits);
        // centsIfFit must agree with fitsInCents: it gives a value only for amounts that fit, and
        // none otherwise.
        const std::optional<Money> taken = VoucherAmounts::centsIfFit(amount);
        QCOMPARE(taken.has_value(), fits);
        if (taken)
            QCOMPARE(taken->cents(), cents);
    }

    void tooLargeLineIsInvalidNotGarbage()
    {
        // 1e10 x 1e10 is 1e20, far beyond what cents hold, so the line is flagged invalid and its
        // gross reads 0 rather than an overflowed number.
        const VoucherAmounts::Line l = VoucherAmounts::salesLine(1e10, 1e10, 0, 5);
        QVERIFY(!l.valid);
        QCOMPARE(l.grossCents(), 0LL);
    }

    // A stored line reads back as the line that was posted; a key it lacks counts 0.
    void postedSalesLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<long long>("net");
        QTest::addColumn<long long>("taxCents");
        QTest::newRow("every key") << R"({"qty":2,"rate":100,"discount_percent":10,"tax_rate":5})" << 18000LL << 900LL;
        QTest::newRow("no discount") << R"({"qty":1,"rate":1.9,"tax_rate":5})" << 190LL << 10LL;
        QTest::newRow("no tax rate") << R"({"qty":3,"rate":2.5})" << 750LL << 0LL;
        // Without a qty key the quantity counts as 0, so a rate and a tax rate still give 0 net
        // and 0 tax.
        QTest::newRow("no quantity") << R"({"rate":2.5,"tax_rate":5})" << 0LL << 0LL;
        QTest::newRow("a return") << R"({"qty":-1,"rate":1.9,"tax_rate":5})" << -190LL << -10LL;
    }
    void postedSalesLine()
    {
        QFETCH(QString, line);
        QFETCH(long long, net);
        QFETCH(long long, taxCents);
        // Every row here is valid JSON, so the parse result is used directly.
        const VoucherAmounts::Line l = VoucherAmounts::postedSalesLine(JsonUtil::parse(line).value());
        QCOMPARE(l.netCents, net);
        QCOMPARE(l.taxCents, taxCents);
    }

    // Lines gathered by rate: one band per rate with its nets and taxes, highest rate first,
    // the bands adding up to the whole.
    void vatBands_data()
    {
        QTest::addColumn<QString>("lines"); // rate:net/tax cents, in the order added
        QTest::addColumn<QString>("bands"); // rate:taxable/vat, as listed
        QTest::addColumn<QString>("whole"); // taxable/vat
        QTest::newRow("none") << "" << "" << "0.00/0.00";
        QTest::newRow("one line") << "5:1000/50" << "5:10.00/0.50" << "10.00/0.50";
        QTest::newRow("one rate") << "5:1000/50 5:190/10" << "5:11.90/0.60" << "11.90/0.60";
        // The bands come out as 15, 5, 0 although the lines were added as 0, 15, 5. The whole is
        // 5.00 + 10.00 + 2.00 = 17.00 taxable and 1.50 + 0.10 = 1.60 VAT.
        QTest::newRow("highest rate first") << "0:500/0 15:1000/150 5:200/10" << "15:10.00/1.50 5:2.00/0.10 0:5.00/0.00"
                                            << "17.00/1.60";
        // The second 5 % line joins the first band although a 0 % line came between them: 1.00 +
        // 1.00 gives 2.00.
        QTest::newRow("a rate met again later") << "5:100/5 0:300/0 5:100/5" << "5:2.00/0.10 0:3.00/0.00" << "5.00/0.10";
        // 7.5 % and 7 % stay two bands, so rates are kept as fractions and not cut to whole
        // percent.
        QTest::newRow("fractional rate") << "7.5:1000/75 7:1000/70" << "7.5:10.00/0.75 7:10.00/0.70" << "20.00/1.45";
        // A negative line reduces its band: 10.00 - 1.90 = 8.10 taxable, and 0.50 - 0.10 = 0.40
        // VAT.
        QTest::newRow("a return nets off") << "5:1000/50 5:-190/-10" << "5:8.10/0.40" << "8.10/0.40";
    }
    void vatBands()
    {
        QFETCH(QString, lines);
        QFETCH(QString, bands);
        QFETCH(QString, whole);
        VoucherAmounts::VatBands gathered;
        // Each part reads "rate:net/tax"; SkipEmptyParts makes the empty "none" row add no line at
        // all.
        for (const QString& part : lines.split(' ', Qt::SkipEmptyParts)) {
            const QStringList rate = part.split(':');
            const QStringList cents = rate[1].split('/');
            gathered.add(rate[0].toDouble(), VoucherAmounts::Line{cents[0].toLongLong(), cents[1].toLongLong()});
        }
        QStringList listed;
        Money taxable, vat;
        for (const VoucherAmounts::VatBand& b : gathered.bands()) {
            // NumberUtil::shortest writes 5 as "5" and 7.5 as "7.5", matching how the expected
            // bands are spelled.
            listed << QStringLiteral("%1:%2/%3").arg(NumberUtil::shortest(b.ratePercent), b.taxable.fixed2(), b.vat.fixed2());
            taxable += b.taxable;
            vat += b.vat;
        }
        QCOMPARE(listed.join(' '), bands);
        QCOMPARE(gathered.taxable().fixed2() + '/' + gathered.vat().fixed2(), whole);
        // Summing the listed bands must give exactly the totals the gatherer reports, so no cent
        // is lost or gained between the bands and the whole.
        QCOMPARE(taxable, gathered.taxable());
        QCOMPARE(vat, gathered.vat());
    }
};

KESTROVA_TEST_MAIN(TestVoucherAmounts)
#include "tst_voucher_amounts.moc"

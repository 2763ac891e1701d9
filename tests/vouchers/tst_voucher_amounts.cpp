#include "test_main.h"

#include "vouchers/voucher_amounts.h"

// Line amounts in whole cents: what the forms show, post and print.
class TestVoucherAmounts : public QObject {
    Q_OBJECT
private slots:
    void salesLine_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("disc");
        QTest::addColumn<double>("tax");
        QTest::addColumn<long long>("net");
        QTest::addColumn<long long>("taxCents");
        QTest::newRow("1 x 1.90 at 5 %: half a cent of tax rounds up") << 1.0 << 1.9 << 0.0 << 5.0 << 190LL << 10LL;
        QTest::newRow("example") << 2.0 << 100.0 << 10.0 << 5.0 << 18000LL << 900LL;
        QTest::newRow("net tie away from zero") << 1.0 << 0.125 << 0.0 << 0.0 << 13LL << 0LL;
        QTest::newRow("negative adjustment line") << -1.0 << 1.9 << 0.0 << 5.0 << -190LL << -10LL;
        QTest::newRow("full discount") << 4.0 << 25.0 << 100.0 << 5.0 << 0LL << 0LL;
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
        QVERIFY(l.valid);
        QCOMPARE(l.netCents, net);
        QCOMPARE(l.taxCents, taxCents);
        QCOMPARE(l.grossCents(), net + taxCents);
    }

    void purchaseLine()
    {
        const VoucherAmounts::Line l = VoucherAmounts::purchaseLine(3, 10, 18);
        QCOMPARE(l.netCents, 3000LL);
        QCOMPARE(l.taxCents, 540LL);
    }

    void fitsInCents_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("fits");
        QTest::newRow("zero") << 0.0 << true;
        QTest::newRow("largest") << 90071992547409.91 << true;
        QTest::newRow("negative largest") << -90071992547409.91 << true;
        QTest::newRow("beyond") << 1e14 << false;
        QTest::newRow("far beyond") << 1e300 << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
    }
    void fitsInCents()
    {
        QFETCH(double, amount);
        QFETCH(bool, fits);
        QCOMPARE(VoucherAmounts::fitsInCents(amount), fits);
    }

    void tooLargeLineIsInvalidNotGarbage()
    {
        const VoucherAmounts::Line l = VoucherAmounts::salesLine(1e10, 1e10, 0, 5);
        QVERIFY(!l.valid);
        QCOMPARE(l.grossCents(), 0LL);
    }
};

KESTROVA_TEST_MAIN(TestVoucherAmounts)
#include "tst_voucher_amounts.moc"

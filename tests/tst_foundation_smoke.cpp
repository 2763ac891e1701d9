/*
 * Checks NumberUtil::toCents on three amounts. A tie of 0.125 goes to 13. The double stored for
 * 2.675 lies just below the tie, so it gives 267. The negative tie -0.005 gives -1.
 */
#include "test_main.h"
#include "temp_prefs.h"
#include "utils/json.h"

class TestFoundationSmoke : public QObject {
    Q_OBJECT
private slots:
    void cents_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qlonglong>("cents");
        QTest::newRow("tie up") << 0.125 << 13LL;
        QTest::newRow("stored below") << 2.675 << 267LL;
        QTest::newRow("negative tie") << -0.005 << -1LL;
    }
    void cents()
    {
        QFETCH(double, amount);
        QFETCH(qlonglong, cents);
        QCOMPARE(NumberUtil::toCents(amount), cents);
    }
};

KESTROVA_TEST_MAIN(TestFoundationSmoke)
#include "tst_foundation_smoke.moc"

// English plurals and counts of the texts built from a number or an entity name.
#include "test_main.h"
#include "locale/plural.h"

class TestPlural : public QObject {
    Q_OBJECT
private slots:
    // Only the head noun of a phrase changes. "Unit of Measure" pluralises the word before "of",
    // and a trailing "In" or "Out" pluralises the word before it, unless it stands alone as in
    // "In". Consonant-y becomes "ies", vowel-y takes "s", x, ch and s take "es", capitals stay
    // capitals, and an empty phrase stays empty.
    void phrase_data()
    {
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("plural");
        QTest::newRow("consonant y") << "Receipt Entry" << "Receipt Entries";
        QTest::newRow("head before of") << "Unit of Measure" << "Units of Measure";
        QTest::newRow("trailing In") << "Consignment In" << "Consignments In";
        QTest::newRow("trailing Out") << "Consignment Out" << "Consignments Out";
        QTest::newRow("plain") << "Quotation" << "Quotations";
        QTest::newRow("two words") << "Credit Note" << "Credit Notes";
        QTest::newRow("vowel y") << "Holiday" << "Holidays";
        QTest::newRow("x") << "Tax Box" << "Tax Boxes";
        QTest::newRow("ch") << "Batch" << "Batches";
        QTest::newRow("s") << "Bus" << "Buses";
        QTest::newRow("capitals kept") << "ENTRY" << "ENTRIES";
        QTest::newRow("a lone In is a noun") << "In" << "Ins";
        QTest::newRow("empty") << "" << "";
    }
    void phrase()
    {
        QFETCH(QString, singular);
        QFETCH(QString, plural);
        // Each row compares the whole phrase, so a change to any word other than the head fails.
        QCOMPARE(Plural::ofPhrase(singular), plural);
    }

    // Expected output of Plural::count for a number, a singular, and an optional plural. An empty
    // plural column means the plural is derived from the singular, as "entry" gives "entries".
    void count_data()
    {
        QTest::addColumn<qlonglong>("n");
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("plural");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1LL << "item" << "" << "1 item";
        QTest::newRow("two") << 2LL << "item" << "" << "2 items";
        QTest::newRow("none") << 0LL << "item" << "" << "0 items";
        // Only 1 takes the singular: 0 and -1 take the plural, and the minus sign is kept.
        QTest::newRow("minus one") << -1LL << "item" << "" << "-1 items";
        QTest::newRow("phrase") << 1LL << "line item" << "" << "1 line item";
        QTest::newRow("y plural") << 3LL << "entry" << "" << "3 entries";
        QTest::newRow("own plural") << 2LL << "person" << "people" << "2 people";
        // Digits are grouped in threes with commas, so 50006 gives "50,006" and -1234567 gives
        // "-1,234,567".
        QTest::newRow("thousands grouped") << 50006LL << "invoice" << "" << "50,006 invoices";
        QTest::newRow("millions grouped") << -1234567LL << "item" << "" << "-1,234,567 items";
        // A given plural is used only when n is not 1.
        QTest::newRow("own plural unused for one") << 1LL << "person" << "people" << "1 person";
    }
    void count()
    {
        QFETCH(qlonglong, n);
        QFETCH(QString, singular);
        QFETCH(QString, plural);
        QFETCH(QString, text);
        QCOMPARE(Plural::count(n, singular, plural), text);
    }
};

// The test-main macro runs TestPlural's slots; the moc include completes its Q_OBJECT code.
KESTROVA_TEST_MAIN(TestPlural)
#include "tst_plural.moc"

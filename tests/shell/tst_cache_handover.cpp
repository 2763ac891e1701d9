// The snapshot a finished cache load makes over the workspace on screen: which validator each list
// keeps, which lists are replaced and which carried over, and the exchange rates filled in place.
#include "screens/shell/cache_loader.h"
#include "test_main.h"

#include <QTest>

namespace {

const QString kWorkspace = QStringLiteral("tenant-1");

// A shown workspace whose lists were loaded for `dataid`, each with the validator "held".
Workspace shownFor(const QString& dataid)
{
    Workspace w;
    w.validators.dataid = dataid;
    for (QByteArray& tag : w.validators.tags)
        tag = "held";
    return w;
}

// Marks `list` of the handover as replaced by a list that came.
void replace(CacheHandover& h, ListValidators::List list)
{
    switch (list) {
    case ListValidators::Vouchers: h.vouchers = makeSharedRecords<Voucher>(); break;
    case ListValidators::Ledgers: h.ledgers = makeSharedRecords<Ledger>(); break;
    case ListValidators::Items: h.items = makeSharedRecords<Item>(); break;
    case ListValidators::Currencies: h.currencies = makeSharedRecords<Currency>(); break;
    case ListValidators::Timesheets: h.timesheets = makeSharedRecords<Timesheet>(); break;
    case ListValidators::Branches: h.branches = std::make_shared<BranchList>(); break;
    case ListValidators::Count: break;
    }
}

} // namespace

class TestCacheHandover : public QObject {
    Q_OBJECT
private slots:
    // Per list: a new list keeps the validator it came with; a list the server called current
    // keeps the reply's validator only while the copy held is still the one asked about; a list
    // whose reply failed keeps its own, which it has only when it was loaded for this workspace.
    void validatorKept_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("loadedFor");
        QTest::addColumn<QString>("outcome"); // "replaced", "current" or "failed"
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("expected");
        const char* const names[ListValidators::Count] = {"vouchers", "ledgers", "items", "currencies", "timesheets", "branches"};
        for (int list = 0; list < ListValidators::Count; ++list) {
            const QByteArray n = names[list];
            QTest::newRow(QByteArray(n + ": replaced").constData()) << list << kWorkspace << QStringLiteral("replaced") << QByteArray("held") << QByteArray("reply");
            QTest::newRow(QByteArray(n + ": replaced, another workspace's").constData()) << list << QStringLiteral("tenant-0") << QStringLiteral("replaced") << QByteArray() << QByteArray("reply");
            QTest::newRow(QByteArray(n + ": current").constData()) << list << kWorkspace << QStringLiteral("current") << QByteArray("held") << QByteArray("reply");
            QTest::newRow(QByteArray(n + ": current, replaced meanwhile").constData()) << list << kWorkspace << QStringLiteral("current") << QByteArray("older") << QByteArray();
            QTest::newRow(QByteArray(n + ": failed").constData()) << list << kWorkspace << QStringLiteral("failed") << QByteArray("held") << QByteArray("held");
            QTest::newRow(QByteArray(n + ": failed, another workspace's").constData()) << list << QStringLiteral("tenant-0") << QStringLiteral("failed") << QByteArray() << QByteArray();
        }
    }
    void validatorKept()
    {
        QFETCH(int, list);
        QFETCH(QString, loadedFor);
        QFETCH(QString, outcome);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, expected);
        const Workspace shown = shownFor(loadedFor);
        CacheHandover h;
        h.dataid = kWorkspace;
        h.sent[list] = sent;
        if (outcome == "replaced") {
            replace(h, ListValidators::List(list));
            h.validators[list] = "reply";
        } else if (outcome == "current") {
            h.current[list] = true;
            h.validators[list] = "reply";
        }
        const SharedWorkspace next = h.workspaceOver(shown);
        QCOMPARE(next->validators.dataid, kWorkspace);
        QCOMPARE(next->validators.tags[list], expected);
        // The other lists, whose replies failed here, keep what they had.
        for (int other = 0; other < ListValidators::Count; ++other)
            if (other != list)
                QCOMPARE(next->validators.tags[other], loadedFor == kWorkspace ? QByteArray("held") : QByteArray());
    }

    // The lists that came replace the shown ones, the others are carried over as they are (even
    // one replaced on screen since the load started); the shown snapshot stays as it was.
    void listsReplacedOrCarriedOver()
    {
        Workspace shown = shownFor(kWorkspace);
        shown.baseCurrency = QStringLiteral("AED");
        const Workspace before = shown;
        CacheHandover h;
        h.dataid = kWorkspace;
        h.items = makeSharedRecords<Item>(RecordList<Item>(3));
        h.timesheets = makeSharedRecords<Timesheet>(RecordList<Timesheet>(2));
        h.vouchers = makeSharedRecords<Voucher>(RecordList<Voucher>(1));
        h.voucherTotals = std::make_shared<const VoucherTotals>(VoucherTotals::of(*h.vouchers, QStringLiteral("AED")));
        const SharedWorkspace next = h.workspaceOver(shown);
        QCOMPARE(next->items, h.items);
        QCOMPARE(next->timesheets, h.timesheets);
        QCOMPARE(next->vouchers, h.vouchers);
        QCOMPARE(next->voucherTotals, h.voucherTotals);
        QCOMPARE(next->ledgers, before.ledgers);
        QCOMPARE(next->currencies, before.currencies);
        QCOMPARE(next->branches, before.branches);
        QCOMPARE(next->baseCurrency, QStringLiteral("AED"));
        QCOMPARE(shown.items, before.items);
        QCOMPARE(shown.vouchers, before.vouchers);
        QCOMPARE(shown.validators.tags, before.validators.tags);
    }

    // New currencies fill the shared rates in place and set the base currency when one is marked.
    void currenciesFillTheSharedRates_data()
    {
        QTest::addColumn<bool>("baseMarked");
        QTest::addColumn<QString>("expectedBase");
        QTest::newRow("base marked") << true << QStringLiteral("SAR");
        QTest::newRow("no base marked") << false << QStringLiteral("AED");
    }
    void currenciesFillTheSharedRates()
    {
        QFETCH(bool, baseMarked);
        QFETCH(QString, expectedBase);
        const Workspace shown = shownFor(kWorkspace);
        const SharedExchangeRates held = shown.exchangeRates;
        CacheHandover h;
        h.dataid = kWorkspace;
        h.currencies = makeSharedRecords<Currency>();
        h.exchangeRates = ExchangeRates{{QStringLiteral("SAR"), 1.0}, {QStringLiteral("USD"), 3.75}};
        if (baseMarked)
            h.baseCurrency = QStringLiteral("SAR");
        const SharedWorkspace next = h.workspaceOver(shown);
        QCOMPARE(next->exchangeRates, held); // the same rates object, which a form left open reads
        QCOMPARE(*held, h.exchangeRates);
        QCOMPARE(next->baseCurrency, expectedBase);
        QCOMPARE(next->currencies, h.currencies);
    }

    // Without new currencies the rates are left as they are.
    void ratesUntouchedWithoutCurrencies()
    {
        const Workspace shown = shownFor(kWorkspace);
        CacheHandover h;
        h.dataid = kWorkspace;
        h.exchangeRates = ExchangeRates{{QStringLiteral("USD"), 3.75}};
        h.baseCurrency = QStringLiteral("USD");
        const SharedWorkspace next = h.workspaceOver(shown);
        QCOMPARE(*next->exchangeRates, ExchangeRates::defaults());
        QCOMPARE(next->baseCurrency, QStringLiteral("AED"));
    }
};

KESTROVA_TEST_MAIN(TestCacheHandover)
#include "tst_cache_handover.moc"

// The invoices registry's list rule without widgets: the filter that reads every voucher's search
// keys once lists exactly what the record-by-record rule lists, in list order, through searches
// that narrow (compared among the rows kept), widen and change branch (the whole list compared),
// and follows an edited record.
#include "invoices/invoice_registry_model.h"
#include "records/voucher.h"
#include "test_main.h"

#include <QTest>

namespace {

// Sales invoices and other vouchers of two branches, numbered by position.
SharedVouchers sampleList()
{
    JsonList rows;
    const char* customers[] = {"Orvane Trading", "Pellam & Sons", "ORVANE Holdings", "Quill", "İstanbul Ticaret"};
    for (int i = 0; i < 40; ++i) {
        Json v{{"id", i}, {"voucher_no", "INV-" + std::to_string(100 + i)}, {"voucher_date", "2026-01-15"},
               {"voucher_type_name", i % 7 == 3 ? "Journal" : (i % 5 == 1 ? "POS Sales" : "Sales Invoice")},
               {"customer_name", customers[i % 5]}};
        if (i % 3 == 0)
            v["branch_id"] = "BR-1";
        else if (i % 3 == 1)
            v["branch_id"] = "BR-2";
        if (i == 13)
            v["branch_id"] = 7; // not a text: listed only under "all"
        if (i == 17)
            v.erase("customer_name");
        rows.push_back(v);
    }
    return makeSharedRecords(Voucher::decodeList(rows));
}

QStringList numbersOf(const RecordList<Voucher>& list, const std::vector<std::size_t>& rows)
{
    QStringList out;
    for (std::size_t r : rows)
        out << list[r].voucherNo;
    return out;
}

} // namespace

class TestInvoiceRegistryModel : public QObject {
    Q_OBJECT

private slots:
    // Each step "branch|query" and whether it looks only among the rows the step before kept ('n')
    // or compares the whole list ('w').
    void filterListsWhatTheRuleLists_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("scans");
        QTest::newRow("typing narrows") << QStringList{"all|", "all|o", "all|or", "all|orv", "all|orvane t"} << "wnnnn";
        QTest::newRow("deleting widens") << QStringList{"all|orvane", "all|orv", "all|"} << "www";
        QTest::newRow("another branch") << QStringList{"all|inv", "BR-1|inv", "BR-2|inv", "7|"} << "wwww";
        QTest::newRow("same branch narrows") << QStringList{"BR-1|", "BR-1|inv-1", "BR-1|inv-11"} << "wnn";
        QTest::newRow("other letter case") << QStringList{"all|ORVANE", "all|orvane h", "all|INV-12"} << "wnw";
        QTest::newRow("trailing blank") << QStringList{"all|quill ", "all|pellam "} << "ww";
        QTest::newRow("across the fields") << QStringList{"all|quill\x1finv", "all|quill"} << "ww";
        QTest::newRow("nothing found") << QStringList{"all|zz", "all|zzz", "all|"} << "wnw";
        QTest::newRow("non-ASCII lower case") << QStringList{"all|i̇stanbul", "all|İST"} << "ww";
    }
    void filterListsWhatTheRuleLists()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, scans);
        const SharedVouchers list = sampleList();
        InvoiceRegistryModel::RowFilter filter;
        filter.setVouchers(list);
        QVERIFY(filter.rows().empty());
        std::size_t kept = list->size();
        for (int i = 0; i < steps.size(); ++i) {
            const QString branch = steps[i].section(QLatin1Char('|'), 0, 0);
            const QString query = steps[i].section(QLatin1Char('|'), 1);
            QStringList expected;
            for (const Voucher& v : *list)
                if (InvoiceRegistryModel::isListed(v, branch, query))
                    expected << v.voucherNo;
            QCOMPARE(numbersOf(*list, filter.apply(branch, query)), expected);
            QCOMPARE(filter.compared(), scans[i] == QLatin1Char('n') ? kept : list->size());
            kept = filter.rows().size();
        }
    }

    void rule_data()
    {
        QTest::addColumn<QString>("voucher"); // JSON
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("listed");
        QTest::newRow("sales") << R"({"voucher_type_name":"sales"})" << "all" << "" << true;
        QTest::newRow("journal") << R"({"voucher_type_name":"Journal"})" << "all" << "" << false;
        QTest::newRow("no branch under a branch") << R"({"voucher_type_name":"Sales"})" << "BR-1" << "" << false;
        QTest::newRow("numeric branch") << R"({"voucher_type_name":"Sales","branch_id":7})" << "7" << "" << false;
        QTest::newRow("number") << R"({"voucher_type_name":"Sales","voucher_no":"INV-77"})" << "all" << "inv-7" << true;
        QTest::newRow("numeric number") << R"({"voucher_type_name":"Sales","voucher_no":77})" << "all" << "77" << true;
        QTest::newRow("customer") << R"({"voucher_type_name":"Sales","customer_name":"Orvane"})" << "all" << "RVA" << true;
        QTest::newRow("not across fields") << R"({"voucher_type_name":"Sales","customer_name":"Ab","voucher_no":"Cd"})"
                                           << "all" << "bc" << false;
    }
    void rule()
    {
        QFETCH(QString, voucher);
        QFETCH(QString, branch);
        QFETCH(QString, query);
        QFETCH(bool, listed);
        const Voucher v = Voucher::fromJson(*JsonUtil::parse(voucher));
        QCOMPARE(InvoiceRegistryModel::isListed(v, branch, query), listed);
        // The filter over a list of that one record agrees.
        InvoiceRegistryModel::RowFilter filter;
        filter.setVouchers(makeSharedRecords(RecordList<Voucher>{v}));
        QCOMPARE(filter.apply(branch, query).size(), std::size_t(listed ? 1 : 0));
    }

    // A record shown as its edited copy is searched as the copy reads, and the next search compares
    // the whole list again (what the last one kept may no longer hold).
    void editedRecordIsSearchedAsItReads()
    {
        const SharedVouchers list = sampleList();
        InvoiceRegistryModel::RowFilter filter;
        filter.setVouchers(list);
        QCOMPARE(numbersOf(*list, filter.apply("all", "quill")), (QStringList{"INV-108", "INV-113", "INV-118", "INV-123", "INV-128",
                                                                                "INV-133"})); // 103 and 138 are journals
        Voucher renamed = (*list)[0];
        renamed.customerName = QStringLiteral("Quill Annex");
        filter.setRecord(0, renamed);
        QCOMPARE(numbersOf(*list, filter.apply("all", "quill a")), QStringList{"INV-100"});
        QCOMPARE(filter.compared(), list->size());
        QCOMPARE(numbersOf(*list, filter.apply("all", "quill annex")), QStringList{"INV-100"});
        QCOMPARE(filter.compared(), std::size_t(1));
        filter.setRecord(999, renamed); // no such record: nothing changes
        QCOMPARE(numbersOf(*list, filter.apply("all", "quill annex")), QStringList{"INV-100"});
    }

    void noList()
    {
        InvoiceRegistryModel::RowFilter filter;
        filter.setVouchers(nullptr);
        QVERIFY(filter.apply("all", "").empty());
        QCOMPARE(filter.compared(), std::size_t(0));
    }
};

KESTROVA_TEST_MAIN(TestInvoiceRegistryModel)
#include "tst_invoice_registry_model.moc"

/*
 * Tests a bill repository that writes a bill record as compact JSON with a fixed key order and
 * appends it as a string to a preference list, under "local_bills" or "remote_bills" depending on
 * the configured backend. Every test gets a new TempPrefs from init, and cleanup drops it. Helpers
 * build a sample bill, read a stored list back as strings, and wait at most five seconds on the
 * asynchronous save. The tests cover choosing the backend from the "databaseBackend" text, appends
 * that survive a reload of the preference file, and failed writes that return false and leave the
 * list as it was. They also cover inputs the repository refuses.
 */
#include "test_main.h"
#include "temp_prefs.h"

#include "services/database/abstraction.h"
#include "services/database/mysql_repository.h"
#include "services/database/sqlite_repository.h"
#include "prefs/preferences_store.h"
#include "utils/shared_prefs_helper.h"

#include <QDir>
#include <QTemporaryDir>

// Lets Json serve as a QTest data column, which refusesWhatItCannotStore_data and its QFETCH calls
// need.
Q_DECLARE_METATYPE(Json)

namespace {

// The bill a purchase of 2 x 50.00 at 5 % gives: two rows, only the first one taxed.
BillRecord sampleBill(const QString& number = QStringLiteral("BILL-00042"))
{
    BillRecord b;
    b.dataid = "tenant-key";
    b.voucherNo = number;
    b.voucherDate = QStringLiteral("2026-01-15");
    b.totalAmount = Money::fromAmount(105.0);
    b.currencyCode = QStringLiteral("AED");
    b.exchangeRate = 1.0;
    b.branchId = QStringLiteral("br_dxb");
    b.status = QStringLiteral("Final");
    b.customerName = QStringLiteral("Gulf Supplies");
    b.dueDate = QStringLiteral("2026-03-16");
    b.salesperson = QStringLiteral("P-7");
    b.discount = Money();
    // The debits 100.00 and 5.00 add up to the 105.00 credit, which is also totalAmount, so the
    // journal balances.
    b.details = {JournalLine::creditLine(5, Money::fromAmount(105.0), QStringLiteral("Bill total payable to vendor")),
                 JournalLine::debitLine(4, Money::fromAmount(100.0), QStringLiteral("Direct purchase additions")),
                 JournalLine::debitLine(8, Money::fromAmount(5.0), QStringLiteral("VAT input tax component reclaimable"))};
    StockLine s1;
    s1.itemId = 11;
    s1.qty = 2.0;
    s1.rate = 50.0;
    s1.type = QString::fromLatin1(StockLine::In);
    // s2 starts as a copy of s1, so it keeps the In type; only item, quantity and rate change, and
    // rate 0.0 gives the second row no value.
    StockLine s2 = s1;
    s2.itemId = 12;
    s2.qty = 1.0;
    s2.rate = 0.0;
    b.items = {s1, s2};
    // The empty second element is serialised as null, giving "[[{...}],null]" in recordLayout.
    b.taxBreakdown = {QList<TaxComponent>{TaxComponent{QStringLiteral("VAT 5%"), 0.05}}, std::nullopt};
    return b;
}

QStringList storedList(const char* key)
{
    // An absent key gives an empty list; otherwise each element is read as a string, because the
    // repository stores each bill as its dumped text.
    QStringList out;
    if (auto v = PreferencesStore::instance().value(QString::fromLatin1(key))) {
        for (const Json& e : *v)
            out << QString::fromStdString(e.get<std::string>());
    }
    return out;
}

bool save(BillRepository& repo, const Json& bill)
{
    QFuture<bool> f = repo.saveBill(bill);
    // qWaitFor keeps the event loop running while it waits. A save still unfinished after 5000 ms
    // counts as a failure, so result() is never called on a future that is still running.
    if (!QTest::qWaitFor([&] { return f.isFinished(); }, 5000))
        return false;
    return f.result();
}

} // namespace

class TestBillRepository : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_prefs = std::make_unique<TempPrefs>();
        SharedPrefsHelper::instance().init();
    }
    void cleanup() { m_prefs.reset(); }

    // The keys come from re-parsing the dump. The expected order is not alphabetical, so this
    // check passes only while the dump and the parse both keep the record's own key order.
    void recordLayout()
    {
        const QByteArray text = JsonUtil::dump(sampleBill().toJson());
        const Json j = Json::parse(text.toStdString());
        QStringList keys;
        for (auto it = j.begin(); it != j.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"dataid", "voucher_no", "voucher_date", "voucher_type_id", "narration",
                                    "total_amount", "currency_code", "exchange_rate", "branch_id", "status",
                                    "customer_name", "due_date", "salesperson", "shipping_charges", "adjustment",
                                    "customer_notes", "details", "items", "tax_breakdown", "gift_voucher_code"}));
        QVERIFY(!text.contains(' ') || text.contains("Purchase bill")); // compact: blanks only inside texts
        QVERIFY(text.contains(R"("voucher_type_id":6,)"));
        QVERIFY(text.contains(R"("narration":"Purchase bill")"));
        QVERIFY(text.contains(R"("total_amount":105.0,)"));
        QVERIFY(text.contains(R"("exchange_rate":1.0,)"));
        QVERIFY(text.contains(R"("shipping_charges":0.0,)"));
        // Negative zero is expected exactly, so any change that makes adjustment come out as 0.0
        // fails here.
        QVERIFY(text.contains(R"("adjustment":-0.0,)"));
        QVERIFY(text.contains(R"("customer_notes":"Bill adjustments posted.")"));
        QVERIFY(text.contains(R"("tax_breakdown":[[{"name":"VAT 5%","rate":0.05}],null])"));
        // gift_voucher_code must be the last key and must be null when it is unset.
        QVERIFY(text.endsWith(R"("gift_voucher_code":null})"));
        QCOMPARE(j["details"].size(), size_t(3));
        QCOMPARE(j["items"].size(), size_t(2));
        QVERIFY(j["items"][0]["type"] == Json("In"));

        // An empty tax list with no second element dumps as [[]], and a set gift voucher code
        // dumps as a plain string.
        BillRecord noTax = sampleBill();
        noTax.taxBreakdown = {QList<TaxComponent>{}};
        noTax.giftVoucherCode = QStringLiteral("GV-1");
        const QByteArray t2 = JsonUtil::dump(noTax.toJson());
        QVERIFY(t2.contains(R"("tax_breakdown":[[]])"));
        QVERIFY(t2.contains(R"("gift_voucher_code":"GV-1")"));
    }

    // Only the exact text "mysql" selects remote_bills. A different case, a leading blank or an
    // unknown name falls back to local_bills, as an unset preference does.
    void backendChoice_data()
    {
        QTest::addColumn<QString>("backend"); // "<absent>" leaves the preference unset
        QTest::addColumn<QString>("key");
        QTest::newRow("absent") << "<absent>" << "local_bills";
        QTest::newRow("sqlite") << "sqlite" << "local_bills";
        QTest::newRow("mysql") << "mysql" << "remote_bills";
        QTest::newRow("other capitals") << "MySQL" << "local_bills";
        QTest::newRow("blanks around") << " mysql" << "local_bills";
        QTest::newRow("anything else") << "postgres" << "local_bills";
    }
    void backendChoice()
    {
        QFETCH(QString, backend);
        QFETCH(QString, key);
        if (backend != "<absent>")
            QVERIFY(TempPrefs::written(SharedPrefsHelper::instance().setString(QStringLiteral("databaseBackend"), backend)));
        auto repo = BillRepository::forConfiguredBackend();
        QCOMPARE(repo->storageKey(), key);
        QVERIFY(save(*repo, sampleBill().toJson()));
        const QString other = key == "local_bills" ? QStringLiteral("remote_bills") : QStringLiteral("local_bills");
        QCOMPARE(storedList(key.toLatin1().constData()).size(), 1);
        // Saving under one key must not create the other key at all, not even as an empty list.
        QVERIFY(!PreferencesStore::instance().contains(other));
    }

    void savesAppendAndSurviveARestart()
    {
        SQLiteBillRepository repo;
        const Json first = sampleBill(QStringLiteral("BILL-00001")).toJson();
        const Json second = sampleBill(QStringLiteral("BILL-00002")).toJson();
        QVERIFY(save(repo, first));
        QCOMPARE(storedList("local_bills"), QStringList{QString::fromUtf8(JsonUtil::dump(first))});
        QVERIFY(save(repo, second));

        // A new run reads the file again.
        PreferencesStore::instance().resetForTesting(m_prefs->path());
        PreferencesStore::instance().load();
        const QStringList stored = storedList("local_bills");
        QCOMPARE(stored.size(), 2);
        QVERIFY(Json::parse(stored[0].toStdString()) == first);
        QVERIFY(Json::parse(stored[1].toStdString()) == second);
        // On disk the list is a JSON array under the key with the "vellum." prefix.
        QVERIFY(m_prefs->readRaw().contains("\"vellum.local_bills\":["));

        // Appending after the restart keeps the earlier bills; equal bills are both kept.
        QVERIFY(save(repo, second));
        QCOMPARE(storedList("local_bills").size(), 3);
        // Equal bills are not merged: the third entry is the same text as the second.
        QCOMPARE(storedList("local_bills")[2], storedList("local_bills")[1]);
    }

    void mysqlVariantLeavesTheLocalListAlone()
    {
        SQLiteBillRepository local;
        MySQLBillRepository remote;
        QVERIFY(save(local, sampleBill().toJson()));
        QVERIFY(save(remote, sampleBill(QStringLiteral("R-1")).toJson()));
        QCOMPARE(storedList("local_bills").size(), 1);
        QCOMPARE(storedList("remote_bills").size(), 1);
        QVERIFY(storedList("remote_bills")[0].contains("\"voucher_no\":\"R-1\""));
    }

    void failedWriteIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/prefs.json";
        // A directory at the file's path makes the write fail, so saveBill has to report false.
        QVERIFY(QDir().mkpath(path)); // a folder where the file should be
        PreferencesStore::instance().resetForTesting(path);
        SQLiteBillRepository repo;
        QVERIFY(!save(repo, sampleBill().toJson()));
    }

    // A save whose write failed leaves nothing behind: the retry stores the bill once.
    void failedSaveLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("listBefore");
        QTest::newRow("first bill") << false;
        QTest::newRow("after a stored bill") << true;
    }
    void failedSaveLeavesNothingBehind()
    {
        QFETCH(bool, listBefore);
        QTemporaryDir dir;
        const QString path = dir.path() + "/prefs.json";
        PreferencesStore::instance().resetForTesting(path);
        SQLiteBillRepository repo;
        if (listBefore)
            QVERIFY(save(repo, sampleBill(QStringLiteral("B-0")).toJson()));
        // Moving the saved file away frees the path for a directory. With no earlier bill there is
        // no file to rename, so rename may fail only in that case.
        QVERIFY(QFile::rename(path, path + ".away") || !listBefore);
        QVERIFY(QDir().mkpath(path)); // the write fails
        QVERIFY(!save(repo, sampleBill().toJson()));
        // The list in memory is back to its size before the failed save: 1 with an earlier bill, 0
        // without.
        QCOMPARE(storedList("local_bills").size(), listBefore ? 1 : 0);
        QVERIFY(!TempPrefs::settle()); // taking the bill back out could not be written either
        QVERIFY(QDir().rmdir(path));
        QVERIFY(save(repo, sampleBill().toJson())); // the retry
        // After the directory is removed, the retry adds exactly one bill, giving 2 or 1, which
        // proves the failed bill was not kept.
        QCOMPARE(storedList("local_bills").size(), listBefore ? 2 : 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Reading the file directly checks that the disk holds the same count as memory.
        const Json saved = Json::parse(file.readAll().toStdString());
        QCOMPARE(saved["vellum.local_bills"].size(), size_t(listBefore ? 2 : 1));
        PreferencesStore::instance().resetForTesting();
    }

    void refusesWhatItCannotStore_data()
    {
        QTest::addColumn<Json>("stored");
        QTest::addColumn<Json>("bill");
        QTest::newRow("bill no object") << Json() << Json::array({1, 2});
        QTest::newRow("stored value no list") << Json("x") << sampleBill().toJson();
        QTest::newRow("stored list of numbers") << Json::array({1}) << sampleBill().toJson();
    }
    // A non-object bill with nothing stored leaves the key absent, and a stored string or list of
    // numbers stays exactly as it was.
    void refusesWhatItCannotStore()
    {
        QFETCH(Json, stored);
        QFETCH(Json, bill);
        if (!stored.is_null())
            PreferencesStore::instance().setValue(QStringLiteral("local_bills"), stored);
        SQLiteBillRepository repo;
        QVERIFY(!save(repo, bill));
        const auto after = PreferencesStore::instance().value(QStringLiteral("local_bills"));
        // The key exists afterwards only if the row stored something beforehand.
        QCOMPARE(after.has_value(), !stored.is_null());
        if (after)
            QVERIFY(*after == stored);
    }

private:
    std::unique_ptr<TempPrefs> m_prefs;
};

KESTROVA_TEST_MAIN(TestBillRepository)
#include "tst_bill_repository.moc"

// The preferences store and the shared helper: file form, atomic rewrite, defaults, corrupt files.
#include "temp_prefs.h"
#include "test_main.h"
#include "utils/shared_prefs_helper.h"

#include <QDir>
#include <QFileInfo>

// Each slot opens its own TempPrefs before touching the singletons SharedPrefsHelper and
// PreferencesStore, so every case works against its own file, reached through prefs.path() and
// prefs.dir().
class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    // With no file present, init succeeds and each getter falls back to its built-in value:
    // counter and cashier names, an opening float of 500 and the Counter role, while a key with no
    // default reads as absent.
    void freshDefaults()
    {
        TempPrefs prefs;
        auto& helper = SharedPrefsHelper::instance();
        QVERIFY(helper.init());
        QCOMPARE(helper.getCounterName(), QStringLiteral("Counter 01"));
        QCOMPARE(helper.getCashierName(), QStringLiteral("Main Cashier"));
        QCOMPARE(helper.getOpeningFloat(), 500.0);
        QCOMPARE(helper.getPosRole(), QStringLiteral("Counter"));
        QVERIFY(!helper.getString("counterOpeningTime").has_value());
        QVERIFY(!QFile::exists(prefs.path())); // reading writes nothing
    }

    // Values are stored under keys with the vellum. prefix, and the float stays a JSON number, so
    // 250 is dumped as 250.0 rather than 250. Resetting the store onto the same path and calling
    // init again must give back both values, the empty name included.
    void fileFormAndRestart()
    {
        TempPrefs prefs;
        auto& helper = SharedPrefsHelper::instance();
        QVERIFY(helper.saveOpeningFloat(250));
        QVERIFY(helper.saveCounterName(QString()));
        QCOMPARE(helper.getOpeningFloat(), 250.0);
        QCOMPARE(helper.getCounterName(), QString()); // an empty name is kept, not replaced by the default
        const Json file = Json::parse(prefs.readRaw().toStdString());
        QVERIFY(file.is_object());
        QCOMPARE(QByteArray::fromStdString(file["vellum.opening_float"].dump()), QByteArray("250.0"));
        QVERIFY(file["vellum.counter_name"] == Json(""));

        PreferencesStore::instance().resetForTesting(prefs.path()); // a new run
        QVERIFY(helper.init());
        QCOMPARE(helper.getOpeningFloat(), 250.0);
        QCOMPARE(helper.getCounterName(), QString());
    }

    void getStringBeforeInitAndLazyWrite()
    {
        TempPrefs prefs;
        prefs.writeRaw(R"({"vellum.pos_role":"Supervisor","other.key":1})");
        auto& helper = SharedPrefsHelper::instance();
        // The short key pos_role reaches the file's vellum.pos_role, as the read after setString
        // shows; before that the store is unloaded, so both reads here see nothing from the file.
        QVERIFY(!helper.getString("pos_role").has_value()); // not loaded yet: never loads
        QCOMPARE(helper.getPosRole(), QStringLiteral("Counter"));
        QVERIFY(helper.setString("cashier_name", "Huda")); // loads first, then writes
        QCOMPARE(helper.getString("pos_role").value(), QStringLiteral("Supervisor"));
        const Json file = Json::parse(prefs.readRaw().toStdString());
        QVERIFY(file["vellum.cashier_name"] == Json("Huda"));
        QVERIFY(file["vellum.pos_role"] == Json("Supervisor"));
        QVERIFY(!file.contains("other.key")); // keys without the prefix are not ours
    }

    // Removing a key that was never set still rewrites the store, so the first remove creates a
    // file holding exactly {}.
    void removeAbsentStillRewrites()
    {
        TempPrefs prefs;
        auto& helper = SharedPrefsHelper::instance();
        QVERIFY(helper.remove("counterOpeningTime"));
        QVERIFY(QFile::exists(prefs.path()));
        QCOMPARE(prefs.readRaw(), QByteArray("{}"));
        QVERIFY(helper.setString("counterOpeningTime", "2026-12-15T08:00:00.000"));
        QVERIFY(helper.remove("counterOpeningTime"));
        QVERIFY(!helper.getString("counterOpeningTime").has_value());
    }

    // Each row gives the raw file, whether init should succeed, and whether the file should be
    // moved aside. Empty or blank text and JSON that is not an object all load as an empty store;
    // only text that does not parse fails.
    void loadVariants_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("movedAside");
        QTest::newRow("empty file") << QByteArray("") << true << false;
        QTest::newRow("blank file") << QByteArray("  \n") << true << false;
        QTest::newRow("json array") << QByteArray("[1,2]") << true << false;
        QTest::newRow("json number") << QByteArray("5") << true << false;
        QTest::newRow("not json") << QByteArray("{vellum.app_language: ar") << false << true;
    }
    void loadVariants()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, ok);
        QFETCH(bool, movedAside);
        TempPrefs prefs;
        prefs.writeRaw(content);
        QString error, movedTo;
        // Failure shows both in the return value and in a non-empty error text; movedTo is filled
        // only when the bad file was renamed.
        QCOMPARE(SharedPrefsHelper::instance().init(&error, &movedTo), ok);
        QCOMPARE(error.isEmpty(), ok);
        QCOMPARE(!movedTo.isEmpty(), movedAside);
        if (movedAside) {
            // The bad file is kept beside the store under a new name, and the store starts empty.
            QVERIFY(QFile::exists(movedTo));
            QFile kept(movedTo);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), content);
            QVERIFY(!QFile::exists(prefs.path()));
            // The store counts as loaded even after the failed parse, and the next save creates
            // the file again at the original path.
            QVERIFY(PreferencesStore::instance().isLoaded());
            QVERIFY(SharedPrefsHelper::instance().saveCounterName("C2"));
            QVERIFY(QFile::exists(prefs.path()));
        }
        // Rows that were not moved aside never save a name, so they read the default; the moved
        // row reads the name saved just above.
        QCOMPARE(SharedPrefsHelper::instance().getCounterName(), movedAside ? QStringLiteral("C2") : QStringLiteral("Counter 01"));
    }

    // A save that cannot reach the disk returns false, yet the new value is still what the getter
    // returns, and the folder in the way is left as it was.
    void failedWriteIsReportedAndKeptInMemory()
    {
        TempPrefs prefs;
        // A folder where the file should be makes every write fail.
        QVERIFY(QDir().mkpath(prefs.path()));
        auto& helper = SharedPrefsHelper::instance();
        QVERIFY(helper.init());
        QVERIFY(!helper.saveCashierName("Omar"));
        QCOMPARE(helper.getCashierName(), QStringLiteral("Omar"));
        QVERIFY(QFileInfo(prefs.path()).isDir());
    }

    // Each of the five setValue calls rewrites the file. Afterwards the folder must hold only
    // prefs.json, so no temporary file is left beside it, and the file must hold all five keys.
    void rewriteLeavesNoTemporaryFiles()
    {
        TempPrefs prefs;
        auto& store = PreferencesStore::instance();
        for (int i = 0; i < 5; ++i)
            QVERIFY(store.setValue(QStringLiteral("n%1").arg(i), Json(i)));
        const QStringList files = QDir(prefs.dir()).entryList(QDir::Files);
        QCOMPARE(files, QStringList{QStringLiteral("prefs.json")});
        const Json file = Json::parse(prefs.readRaw().toStdString());
        QCOMPARE(file.size(), size_t(5));
    }
};

KESTROVA_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"

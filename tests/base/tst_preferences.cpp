// The preferences store and the shared helper: file form, atomic rewrite off the UI thread
// (coalesced, in order, flushed at exit and on destruction), failed writes, defaults, corrupt files.
#include "temp_prefs.h"
#include "test_main.h"
#include "utils/shared_prefs_helper.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {
// The child run of flushAtExit: its file, and the value it stores.
constexpr const char* kExitChildVar = "KESTROVA_PREFS_EXIT_CHILD";

Json fileAt(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Json();
    return JsonUtil::parse(f.readAll()).value_or(Json("not json"));
}
} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void freshDefaults()
    {
        TempPrefs prefs;
        auto& helper = SharedPrefsHelper::instance();
        QVERIFY(helper.init());
        QCOMPARE(helper.getCounterName(), QStringLiteral("Counter 01"));
        QCOMPARE(helper.getCashierName(), QStringLiteral("Main Cashier"));
        QCOMPARE(helper.getOpeningFloat(), Money::fromCents(50000));
        QCOMPARE(helper.getPosRole(), QStringLiteral("Counter"));
        QVERIFY(!helper.getString("counterOpeningTime").has_value());
        QVERIFY(!prefs.exists()); // reading writes nothing
    }

    void fileFormAndRestart()
    {
        TempPrefs prefs;
        auto& helper = SharedPrefsHelper::instance();
        QVERIFY(TempPrefs::written(helper.saveOpeningFloat(Money::fromCents(25000))));
        QVERIFY(TempPrefs::written(helper.saveCounterName(QString())));
        QCOMPARE(helper.getOpeningFloat(), Money::fromCents(25000));
        QCOMPARE(helper.getCounterName(), QString()); // an empty name is kept, not replaced by the default
        const Json file = Json::parse(prefs.readRaw().toStdString());
        QVERIFY(file.is_object());
        QCOMPARE(QByteArray::fromStdString(file["vellum.opening_float"].dump()), QByteArray("250.0"));
        QVERIFY(file["vellum.counter_name"] == Json(""));

        PreferencesStore::instance().resetForTesting(prefs.path()); // a new run
        QVERIFY(helper.init());
        QCOMPARE(helper.getOpeningFloat(), Money::fromCents(25000));
        QCOMPARE(helper.getCounterName(), QString());
    }

    void getStringBeforeInitAndLazyWrite()
    {
        TempPrefs prefs;
        prefs.writeRaw(R"({"vellum.pos_role":"Supervisor","other.key":1})");
        auto& helper = SharedPrefsHelper::instance();
        QVERIFY(!helper.getString("pos_role").has_value()); // not loaded yet: never loads
        QCOMPARE(helper.getPosRole(), QStringLiteral("Counter"));
        QVERIFY(TempPrefs::written(helper.setString("cashier_name", "Huda"))); // loads first, then writes
        QCOMPARE(helper.getString("pos_role").value(), QStringLiteral("Supervisor"));
        const Json file = Json::parse(prefs.readRaw().toStdString());
        QVERIFY(file["vellum.cashier_name"] == Json("Huda"));
        QVERIFY(file["vellum.pos_role"] == Json("Supervisor"));
        QVERIFY(!file.contains("other.key")); // keys without the prefix are not ours
    }

    void removeAbsentStillRewrites()
    {
        TempPrefs prefs;
        auto& helper = SharedPrefsHelper::instance();
        QVERIFY(TempPrefs::written(helper.remove("counterOpeningTime")));
        QVERIFY(prefs.exists());
        QCOMPARE(prefs.readRaw(), QByteArray("{}"));
        QVERIFY(TempPrefs::written(helper.setString("counterOpeningTime", "2026-12-15T08:00:00.000")));
        QVERIFY(TempPrefs::written(helper.remove("counterOpeningTime")));
        QVERIFY(!helper.getString("counterOpeningTime").has_value());
    }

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
        QCOMPARE(SharedPrefsHelper::instance().init(&error, &movedTo), ok);
        QCOMPARE(error.isEmpty(), ok);
        QCOMPARE(!movedTo.isEmpty(), movedAside);
        if (movedAside) {
            // The bad file is kept beside the store under a new name, and the store starts empty.
            QVERIFY(QFile::exists(movedTo));
            QFile kept(movedTo);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), content);
            QVERIFY(!prefs.exists());
            QVERIFY(PreferencesStore::instance().isLoaded());
            QVERIFY(TempPrefs::written(SharedPrefsHelper::instance().saveCounterName("C2")));
            QVERIFY(prefs.exists());
        }
        QCOMPARE(SharedPrefsHelper::instance().getCounterName(), movedAside ? QStringLiteral("C2") : QStringLiteral("Counter 01"));
    }

    void failedWriteIsReportedAndKeptInMemory()
    {
        TempPrefs prefs;
        // A folder where the file should be makes every write fail.
        QVERIFY(QDir().mkpath(prefs.path()));
        auto& helper = SharedPrefsHelper::instance();
        QVERIFY(helper.init());
        QSignalSpy failed(&PreferencesStore::instance(), &PreferencesStore::writeFailed);
        QFuture<bool> write = helper.saveCashierName("Omar");
        QCOMPARE(helper.getCashierName(), QStringLiteral("Omar")); // in force before the write ends
        QVERIFY(!TempPrefs::written(write));
        QCOMPARE(helper.getCashierName(), QStringLiteral("Omar"));
        QVERIFY(QFileInfo(prefs.path()).isDir());
        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.at(0).at(0).toString().isEmpty()); // the reason
        // flush() tells the same; a later write that succeeds is reported as such.
        QVERIFY(!TempPrefs::written(PreferencesStore::instance().flush()));
        QVERIFY(QDir().rmdir(prefs.path()));
        QVERIFY(TempPrefs::written(helper.saveCounterName("C9")));
        QCOMPARE(failed.count(), 1);
        const Json file = Json::parse(prefs.readRaw().toStdString());
        QVERIFY(file["vellum.cashier_name"] == Json("Omar"));
        QVERIFY(file["vellum.counter_name"] == Json("C9"));
    }

    // A burst of changes: readers see each at once, the writer writes the newest state (one write
    // for a burst it could not start on), the file ends with the last value of every key in the
    // order the keys were first stored, and it is valid JSON with no temporary files beside it.
    void burstIsCoalescedAndKeepsItsOrder_data()
    {
        QTest::addColumn<QStringList>("ops"); // "key=value" sets, "-key" removes
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("same key many times") << QStringList{"a=1", "a=2", "a=3"} << QByteArray(R"({"vellum.a":"3"})");
        QTest::newRow("removed at the end") << QStringList{"a=1", "b=2", "-a"} << QByteArray(R"({"vellum.b":"2"})");
        QTest::newRow("removed then set again")
            << QStringList{"a=1", "b=2", "-a", "a=4"} << QByteArray(R"({"vellum.b":"2","vellum.a":"4"})");
        QTest::newRow("interleaved keys")
            << QStringList{"x=1", "y=1", "x=2", "z=1", "y=2", "x=3"} << QByteArray(R"({"vellum.x":"3","vellum.y":"2","vellum.z":"1"})");
    }
    void burstIsCoalescedAndKeepsItsOrder()
    {
        QFETCH(QStringList, ops);
        QFETCH(QByteArray, file);
        for (bool held : {true, false}) {
            TempPrefs prefs;
            auto& store = PreferencesStore::instance();
            store.load();
            const int writesBefore = store.writesForTesting();
            store.holdWriterForTesting(held);
            QList<QFuture<bool>> writes;
            for (int round = 0; round < 50; ++round) {
                for (const QString& op : ops) {
                    if (op.startsWith(QLatin1Char('-'))) {
                        writes << store.remove(op.mid(1));
                        QVERIFY(!store.contains(op.mid(1)));
                    } else {
                        const QString key = op.section(QLatin1Char('='), 0, 0);
                        const QString value = op.section(QLatin1Char('='), 1);
                        writes << store.setText(key, value);
                        QCOMPARE(store.text(key), std::optional<QString>(value)); // at once
                    }
                }
            }
            if (held) {
                QVERIFY(!QFile::exists(prefs.path())); // nothing written while held
                QCOMPARE(store.writesForTesting(), writesBefore);
                store.holdWriterForTesting(false);
            }
            QVERIFY(TempPrefs::settle());
            for (const QFuture<bool>& w : writes)
                QVERIFY(w.isFinished() && w.result());
            QCOMPARE(prefs.readRaw(), file);
            QCOMPARE(QDir(prefs.dir()).entryList(QDir::Files), QStringList{QStringLiteral("prefs.json")});
            if (held)
                QCOMPARE(store.writesForTesting(), writesBefore + 1); // one write for the whole burst
        }
    }

    // Many changes wait on one rewrite: each future finishes once, in the order the changes were
    // made, with the rewrite's outcome, also when a finishing future's continuation changes the
    // store again (it waits for a rewrite of its own) or asks for a flush.
    void pendingFuturesFinishInOrder_data()
    {
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("continuation"); // "", "change" or "flush", run by the first future
        QTest::newRow("one") << 1 << false << "";
        QTest::newRow("many") << 20000 << false << "";
        QTest::newRow("many, failing") << 20000 << true << "";
        QTest::newRow("a continuation changes the store") << 500 << false << "change";
        QTest::newRow("a continuation flushes") << 500 << false << "flush";
        QTest::newRow("failing, a continuation changes the store") << 500 << true << "change";
    }
    void pendingFuturesFinishInOrder()
    {
        QFETCH(int, changes);
        QFETCH(bool, failing);
        QFETCH(QString, continuation);
        TempPrefs prefs;
        if (failing)
            QVERIFY(QDir().mkpath(prefs.path()));
        auto& store = PreferencesStore::instance();
        store.load();
        store.holdWriterForTesting(true);
        std::vector<int> finished;
        QList<QFuture<bool>> writes;
        QFuture<bool> later;
        for (int i = 0; i < changes; ++i) {
            writes << store.setValue(QStringLiteral("n"), Json(i));
            writes.back().then([&, i](bool) {
                finished.push_back(i);
                if (i == 0 && continuation == QLatin1String("change"))
                    later = store.setValue(QStringLiteral("after"), Json(true));
                else if (i == 0 && continuation == QLatin1String("flush"))
                    later = store.flush();
            });
        }
        store.holdWriterForTesting(false);
        TempPrefs::settle();
        QCOMPARE(int(finished.size()), changes);
        QVERIFY(std::is_sorted(finished.begin(), finished.end()));
        QCOMPARE(std::adjacent_find(finished.begin(), finished.end()), finished.end()); // none twice
        for (const QFuture<bool>& w : writes)
            QCOMPARE(w.result(), !failing);
        if (!continuation.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return later.isFinished(); }, 60000));
            QCOMPARE(later.result(), !failing);
        }
        if (failing) {
            QVERIFY(QDir().rmdir(prefs.path()));
        } else {
            const Json file = Json::parse(prefs.readRaw().toStdString());
            QVERIFY(file["vellum.n"] == Json(changes - 1));
            QCOMPARE(file.contains("vellum.after"), continuation == QLatin1String("change"));
        }
    }

    // A store that goes away writes what is still pending first.
    void destructionFlushes()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/own.json");
        {
            PreferencesStore store(path);
            store.holdWriterForTesting(true);
            store.setText(QStringLiteral("api_url"), QStringLiteral("http://a"));
            store.setValue(QStringLiteral("opening_float"), Json(250.0));
            store.setText(QStringLiteral("api_url"), QStringLiteral("http://b"));
            QVERIFY(!QFile::exists(path));
        }
        const Json file = fileAt(path);
        QVERIFY(file["vellum.api_url"] == Json("http://b"));
        QVERIFY(file["vellum.opening_float"] == Json(250.0));
    }

    // The end of the event loop writes what is pending, before the process goes on to exit: the
    // child holds its writer, changes two keys, quits its loop and ends without running any
    // destructor.
    void flushAtExit()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/exit.json");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kExitChildVar), path);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        QSignalSpy finished(&child, &QProcess::finished);
        child.start(QCoreApplication::applicationFilePath(), {});
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(child.exitCode(), 0);
        const Json file = fileAt(path);
        QVERIFY2(file.is_object(), child.readAllStandardError().constData());
        QVERIFY(file["vellum.cashier_name"] == Json("Huda"));
        QVERIFY(file["vellum.local_bills"] == Json::array({"b1", "b2"}));
    }

    void rewriteLeavesNoTemporaryFiles()
    {
        TempPrefs prefs;
        auto& store = PreferencesStore::instance();
        for (int i = 0; i < 5; ++i)
            QVERIFY(TempPrefs::written(store.setValue(QStringLiteral("n%1").arg(i), Json(i))));
        const QStringList files = QDir(prefs.dir()).entryList(QDir::Files);
        QCOMPARE(files, QStringList{QStringLiteral("prefs.json")});
        const Json file = Json::parse(prefs.readRaw().toStdString());
        QCOMPARE(file.size(), size_t(5));
    }
};

// The child run of flushAtExit.
static int exitChild(int argc, char** argv, const QString& path)
{
    QApplication app(argc, argv);
    TestSupport::prepareApplication();
    PreferencesStore& store = PreferencesStore::instance();
    store.resetForTesting(path);
    store.holdWriterForTesting(true);
    store.setText(QStringLiteral("cashier_name"), QStringLiteral("Omar"));
    store.setValue(QStringLiteral("local_bills"), Json::array({"b1"}));
    store.setText(QStringLiteral("cashier_name"), QStringLiteral("Huda"));
    store.setValue(QStringLiteral("local_bills"), Json::array({"b1", "b2"}));
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    std::fflush(nullptr);
    std::_Exit(0); // no destructor runs: only the end of the loop can have written the file
}

int main(int argc, char** argv)
{
    const QString child = qEnvironmentVariable(kExitChildVar);
    if (!child.isEmpty())
        return exitChild(argc, argv, child);
    QApplication app(argc, argv);
    TestSupport::prepareApplication();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPreferences tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_preferences.moc"

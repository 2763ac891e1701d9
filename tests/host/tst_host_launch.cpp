// Launches of kestrova_app from a bundle copy (the executable beside its data folder) with a
// fixture application library: one real start on a virtual X server that reports what the
// application was handed and how the window looked, start-ups that must fail with exit code 1
// and one line on standard error, and the first-frame hook that closes the window.
// The working directory of every launch holds a planted data/app.so that must never load.
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

struct Launch {
    int exitCode = -1;
    bool crashed = false;
    QByteArrayList out;
    QByteArrayList err;
};

class BundleCopy {
public:
    explicit BundleCopy(const QString& library = QStringLiteral(FIXTURE_LAUNCH_APP))
        : m_probeIsTheApp(library == QStringLiteral(FIXTURE_PROBE_APP))
    {
        QDir root(m_dir.path());
        root.mkpath("bundle/data/vellum_assets/assets");
        QFile::copy(QStringLiteral(KESTROVA_APP_BIN), executable());
        QFile::link(QStringLiteral(KESTROVA_ICU_DATA_FILE), data("icudtl.dat"));
        if (!library.isEmpty())
            QFile::copy(library, data("app.so"));

        // The working directory: a complete bundle of its own, with a library that leaves a
        // marker when anything loads it.
        root.mkpath("cwd/data/vellum_assets");
        QFile::copy(QStringLiteral(FIXTURE_PROBE_APP), m_dir.filePath("cwd/data/app.so"));
        QFile::link(QStringLiteral(KESTROVA_ICU_DATA_FILE), m_dir.filePath("cwd/data/icudtl.dat"));

        root.mkpath("home/config/com.kestrova");
        root.mkpath("home/data");
        root.mkpath("home/runtime");
        QFile::setPermissions(m_dir.filePath("home/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString executable() const { return m_dir.filePath("bundle/kestrova_app"); }
    QString data(const QString& name) const { return m_dir.filePath("bundle/data/" + name); }
    QString marker() const { return m_dir.filePath("planted-loaded"); }

    void setUserSetting(const QByteArray& json)
    {
        QFile f(m_dir.filePath("home/config/com.kestrova/personalize.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
    }

    // program/arguments run in the planted working directory with a home of their own.
    Launch run(const QString& program, const QStringList& arguments, const QStringList& extraEnvironment = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("home/config"));
        env.insert("XDG_DATA_HOME", m_dir.filePath("home/data"));
        env.insert("XDG_RUNTIME_DIR", m_dir.filePath("home/runtime"));
        env.insert("KESTROVA_FIXTURE_LOAD_MARKER", marker());
        if (!m_probeIsTheApp)
            env.insert("KESTROVA_FIXTURE_EXIT_ON_LOAD", "1"); // a loaded planted library ends the run
        env.remove("KESTROVA_EXIT_AFTER_FIRST_FRAME");
        for (const QString& kv : extraEnvironment)
            env.insert(kv.section('=', 0, 0), kv.section('=', 1));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.filePath("cwd"));
        // A group of its own, so that a run that hangs goes with everything it started.
        p.setChildProcessModifier([] { setpgid(0, 0); });
        p.start(program, arguments);
        Launch result;
        if (!p.waitForStarted(10000) || !p.waitForFinished(30000)) {
            if (p.processId() > 0)
                ::kill(-pid_t(p.processId()), SIGKILL);
            p.waitForFinished();
            result.crashed = true;
            return result;
        }
        result.crashed = p.exitStatus() != QProcess::NormalExit;
        result.exitCode = p.exitCode();
        for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                result.out << line;
        for (const QByteArray& line : p.readAllStandardError().split('\n'))
            if (!line.trimmed().isEmpty())
                result.err << line;
        return result;
    }

    Launch runOffscreen(const QStringList& arguments = {}, const QStringList& extraEnvironment = {})
    {
        return run(executable(), arguments, QStringList{"QT_QPA_PLATFORM=offscreen"} + extraEnvironment);
    }

private:
    bool m_probeIsTheApp = false;
    QTemporaryDir m_dir;
};

QByteArrayList Starting(const QByteArrayList& lines, const QByteArray& prefix)
{
    QByteArrayList out;
    for (const QByteArray& line : lines)
        if (line.startsWith(prefix))
            out << line;
    return out;
}

QByteArray Value(const QByteArrayList& lines, const QByteArray& key)
{
    for (const QByteArray& line : lines)
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    return "<missing>";
}

} // namespace

class TestHostLaunch : public QObject {
    Q_OBJECT
private slots:
    void realStartOnX11()
    {
        const QString xvfbRun = QStringLiteral(XVFB_RUN);
        if (xvfbRun.isEmpty() || !QFileInfo(xvfbRun).isExecutable())
            QSKIP("xvfb-run is not installed");
        BundleCopy bundle;
        bundle.setUserSetting(R"({"AppsUseLightTheme": 0})");
        // The last argument is a byte that is not UTF-8, written by the shell.
        const Launch launch = bundle.run(
            xvfbRun,
            {"-a", "-s", "-screen 0 1920x1080x24", "sh", "-c", R"sh(exec "$0" "$@" "$(printf '\377')")sh",
             bundle.executable(), "--alpha", "two words", ""},
            {"QT_QPA_PLATFORM=xcb"});

        const QByteArray all = launch.out.join('\n') + "\n--\n" + launch.err.join('\n');
        QVERIFY2(!launch.crashed, all.constData());
        QCOMPARE(launch.exitCode, 0);
        QVERIFY2(launch.err.isEmpty(), all.constData());

        const QByteArrayList& out = launch.out;
        QCOMPARE(Value(out, "abi"), QByteArray("2"));
        QCOMPARE(Value(out, "argc"), QByteArray("4"));
        const QByteArrayList args = Starting(out, "arg=");
        QCOMPARE(args, (QByteArrayList{"arg=" + QByteArray("--alpha").toHex(), "arg=" + QByteArray("two words").toHex(),
                                       "arg=", "arg="}));
        QCOMPARE(Value(out, "assets"), bundle.data("vellum_assets").toUtf8());

        // Hidden until the engine's first frame, which is painted once the window is on screen:
        // the application never paints while the window is not visible.
        const QByteArrayList paints = Starting(out, "paint visible=");
        QVERIFY2(!paints.isEmpty(), all.constData());
        QVERIFY2(!paints.contains("paint visible=0"), all.constData());
        QCOMPARE(paints.first(), QByteArray("paint visible=1"));

        QCOMPARE(Value(out, "window title"), QByteArray("Kestrova (K&V) Zadadoriva Dorer AZA"));
        QCOMPARE(Value(out, "window class"), QByteArray("VELLUM_RUNNER_WIN32_WINDOW"));
        QCOMPARE(Value(out, "window geometry"), QByteArray("10,10 1280x720"));
        QCOMPARE(Value(out, "window icons"), QByteArray("16,24,32,48,64,128,256"));
        QCOMPARE(Value(out, "window application"),
                 QByteArray("com.kestrova/Kestrova (K&V) Zadadoriva Dorer AZA/1.0.0+1"));
        QCOMPARE(Value(out, "x11 wm_class"), QByteArray("kestrova_app/VELLUM_RUNNER_WIN32_WINDOW"));
        QCOMPARE(Value(out, "x11 frame"), QByteArray("dark"));

        QVERIFY(!QFile::exists(bundle.marker()));
    }

    void failedStart_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("line");
        QTest::newRow("no data/app.so (one in the working directory)")
            << "library" << "Cannot start: the application library data/app.so is missing";
        QTest::newRow("library without the entry point")
            << "no-entry" << "Cannot start: the application library data/app.so has no entry point vellum_main";
        QTest::newRow("no ICU data") << "icu" << "Cannot start: the ICU data data/icudtl.dat is missing";
        QTest::newRow("invalid ICU data") << "icu-invalid" << "Cannot start: the ICU data data/icudtl.dat is not ICU common data";
        QTest::newRow("no assets") << "assets" << "Cannot start: the assets folder data/vellum_assets is missing";
        QTest::newRow("no display") << "display" << "Cannot start: no window can be made";
    }
    void failedStart()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, line);
        BundleCopy bundle(breakage == "library" ? QString() : breakage == "no-entry" ? QStringLiteral(FIXTURE_NO_ENTRY)
                                                                                      : QStringLiteral(FIXTURE_LAUNCH_APP));
        if (breakage.startsWith("icu"))
            QVERIFY(QFile::remove(bundle.data("icudtl.dat")));
        if (breakage == "icu-invalid") {
            QFile f(bundle.data("icudtl.dat"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ICU? no.");
        }
        if (breakage == "assets")
            QVERIFY(QDir(bundle.data("vellum_assets")).removeRecursively());

        const Launch launch = breakage == "display"
            ? bundle.run(bundle.executable(), {}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=:kestrova-none"})
            : bundle.runOffscreen();
        QVERIFY(!launch.crashed);
        QCOMPARE(launch.exitCode, 1);
        QVERIFY2(launch.err.size() == 1, launch.err.join('\n').constData());
        QVERIFY2(launch.err.first().startsWith(line.toUtf8()), launch.err.first().constData());
        QVERIFY(Starting(launch.out, "paint").isEmpty()); // nothing was shown
        QVERIFY(!QFile::exists(bundle.marker()));
    }

    void firstFrameHookClosesTheWindow()
    {
        // The probe library never quits by itself: the hook reports the first frame on screen
        // and closes the window, which ends the loop with exit code 0.
        BundleCopy bundle(QStringLiteral(FIXTURE_PROBE_APP));
        const Launch launch = bundle.runOffscreen({}, {"KESTROVA_EXIT_AFTER_FIRST_FRAME=1"});
        QVERIFY(!launch.crashed);
        QCOMPARE(launch.exitCode, 0);
        QVERIFY2(launch.err.isEmpty(), launch.err.join('\n').constData());
        QCOMPARE(launch.out.size(), 1);
        QVERIFY2(launch.out.first().startsWith("first frame: ") && launch.out.first().endsWith(" ms"),
                 launch.out.first().constData());
    }
};

KESTROVA_TEST_MAIN(TestHostLaunch)
#include "tst_host_launch.moc"

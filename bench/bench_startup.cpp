// Start-up: from process start to the first frame on screen, for kestrova_app (the bundle's
// host with the real application library) and for a bare Qt window, measured in the same run.
// A third program is the host with the tests' minimal application library (when the tests are
// built), which tells the host's own share from the application's. KESTROVA_BENCH_BASELINE_BUNDLE
// may name the bundle folder of another build (an earlier version), timed as a fourth program.
// The programs take turns, round after round (KESTROVA_BENCH_ROUNDS, at least 20, 21 by
// default), so that a change in the machine's load hits all of them alike; the medians and their
// ratios to the bare window are printed at the end.
// Each program reports its first frame on standard output; the time is taken here, from just
// before the process is started to the moment that line arrives. Runs offscreen unless
// KESTROVA_BENCH_QPA names another platform (for example xcb under xvfb-run).
//   bench_startup                    the interleaved runs and the ratios (aim: at most 2.5x)
//   bench_startup --bare-window      the bare window itself
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const auto g_processStart = std::chrono::steady_clock::now();

// The bare window: shown at once; reports its first exposure after it was painted.
int BareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setGeometry(10, 10, 1280, 720);
    window.winId();
    struct Watch : QObject {
        QWindow* window;
        explicit Watch(QWindow* w) : window(w) { w->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Expose && window->isExposed()) {
                window->removeEventFilter(this);
                QTimer::singleShot(0, qApp, [] {
                    const double ms = std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - g_processStart)
                                          .count();
                    std::printf("first frame: %.1f ms\n", ms);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            }
            return false;
        }
    } watch(window.windowHandle());
    window.show();
    return app.exec();
}

struct Program {
    const char* name;
    QString path;       // empty: not available
    QString skipReason;
    std::vector<double> seconds;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString KestrovaApp(const QString& bundle) { return bundle + QStringLiteral("/kestrova_app"); }
QString MinimalLibrary()
{
    return QDir::cleanPath(QStringLiteral(KESTROVA_BUNDLE_DIR "/../tests/host/fixtures/fixture_probe_app.so"));
}

// Seconds from start to the first-frame line; negative when the program did not report one.
double TimeToFirstFrame(const QString& program, const QTemporaryDir& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", qEnvironmentVariable("KESTROVA_BENCH_QPA", QStringLiteral("offscreen")));
    env.insert("KESTROVA_EXIT_AFTER_FIRST_FRAME", "1");
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.filePath("cwd"));
    const QStringList arguments = program == QCoreApplication::applicationFilePath()
        ? QStringList{QStringLiteral("--bare-window")}
        : QStringList();

    QElapsedTimer clock;
    clock.start();
    p.start(program, arguments);
    double seconds = -1;
    QByteArray out;
    while (p.waitForReadyRead(30000)) {
        out += p.readAllStandardOutput();
        if (out.contains("first frame: ")) {
            seconds = clock.nsecsElapsed() / 1e9;
            break;
        }
    }
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? seconds : -1;
}

std::vector<Program> g_programs;

void BM_FirstFrameInterleaved(benchmark::State& state)
{
    QTemporaryDir home;
    for (const char* sub : {"config", "data", "runtime", "cwd"})
        QDir(home.path()).mkpath(sub);
    QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The host in a bundle copy whose data/app.so is the minimal library.
    QTemporaryDir minimalBundle;
    QString minimal;
    if (QFileInfo::exists(MinimalLibrary())) {
        QDir(minimalBundle.path()).mkpath("data/vellum_assets");
        QFile::copy(KestrovaApp(QStringLiteral(KESTROVA_BUNDLE_DIR)), minimalBundle.filePath("kestrova_app"));
        QFile::link(QStringLiteral(KESTROVA_BUNDLE_DIR "/data/icudtl.dat"), minimalBundle.filePath("data/icudtl.dat"));
        QFile::copy(MinimalLibrary(), minimalBundle.filePath("data/app.so"));
        minimal = minimalBundle.filePath("kestrova_app");
    }
    const QString baseline = qEnvironmentVariable("KESTROVA_BENCH_BASELINE_BUNDLE");

    g_programs.clear();
    g_programs.push_back({"bare Qt window", QCoreApplication::applicationFilePath(), {}, {}});
    g_programs.push_back({"kestrova_app", KestrovaApp(QStringLiteral(KESTROVA_BUNDLE_DIR)), {}, {}});
    g_programs.push_back({"host with a minimal application library", minimal,
                          QStringLiteral("the tests' minimal application library is not built"), {}});
    if (!baseline.isEmpty())
        g_programs.push_back({"kestrova_app of the baseline bundle", KestrovaApp(baseline), {}, {}});
    for (Program& p : g_programs) {
        if (!p.path.isEmpty() && !QFileInfo(p.path).isExecutable()) {
            p.skipReason = QStringLiteral("%1 is not built").arg(p.path);
            p.path.clear();
        }
    }
    if (g_programs[1].path.isEmpty())
        return state.SkipWithError("kestrova_app is not built");

    const int rounds = std::max(20, qEnvironmentVariableIntValue("KESTROVA_BENCH_ROUNDS") ?: 21);
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (Program& p : g_programs) {
                if (p.path.isEmpty())
                    continue;
                const double seconds = TimeToFirstFrame(p.path, home);
                if (seconds < 0)
                    return state.SkipWithError((std::string(p.name) + ": no first frame reported").c_str());
                p.seconds.push_back(seconds);
            }
        }
        state.SetIterationTime(median(g_programs[1].seconds));
    }
    const double bare = median(g_programs[0].seconds);
    for (const Program& p : g_programs) {
        if (p.seconds.empty())
            continue;
        std::string key = p.name;
        std::replace(key.begin(), key.end(), ' ', '_');
        state.counters[key + "_ms"] = median(p.seconds) * 1000;
        if (&p != &g_programs[0])
            state.counters[key + "_ratio"] = median(p.seconds) / bare;
    }
}

BENCHMARK(BM_FirstFrameInterleaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0)
        return BareWindow(argc, argv);

    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_programs.empty() || g_programs[0].seconds.empty())
        return 0;
    const double bare = median(g_programs[0].seconds);
    std::printf("first frame, medians of %zu interleaved runs each:\n", g_programs[0].seconds.size());
    for (const Program& p : g_programs) {
        if (p.seconds.empty()) {
            std::printf("  %-42s not timed: %s\n", p.name, qPrintable(p.skipReason));
            continue;
        }
        std::printf("  %-42s %7.1f ms", p.name, median(p.seconds) * 1000);
        if (&p != &g_programs[0])
            std::printf("   ratio %.2f to the bare window%s", median(p.seconds) / bare,
                        &p == &g_programs[1] ? " (aim: at most 2.5)" : "");
        std::printf("\n");
    }
    return 0;
}

// Start-up: from process start to the first frame on screen, for kestrova_app (the bundle's
// host with the real application library) and for a bare Qt window, measured in the same run.
// A third run starts the host with the tests' minimal application library (when the tests are
// built), which tells the host's own share from the application's.
// Each program reports its first frame on standard output; the time is taken here, from just
// before the process is started to the moment that line arrives. Runs offscreen unless
// KESTROVA_BENCH_QPA names another platform (for example xcb under xvfb-run).
//   bench_startup                    the two benchmarks and their ratio (aim: at most 3x)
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

#include <chrono>
#include <cstdio>
#include <cstring>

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

struct Totals {
    double seconds = 0;
    int runs = 0;
    double mean() const { return runs ? seconds / runs : 0; }
};
Totals g_bare;
Totals g_app;
Totals g_host;

QString KestrovaApp() { return QStringLiteral(KESTROVA_BUNDLE_DIR "/kestrova_app"); }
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

void Run(benchmark::State& state, const QString& program, Totals& totals)
{
    if (!QFileInfo(program).isExecutable()) {
        state.SkipWithError("program not built");
        return;
    }
    QTemporaryDir home;
    for (const char* sub : {"config", "data", "runtime", "cwd"})
        QDir(home.path()).mkpath(sub);
    QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (auto _ : state) {
        const double seconds = TimeToFirstFrame(program, home);
        if (seconds < 0) {
            state.SkipWithError("no first frame reported");
            return;
        }
        state.SetIterationTime(seconds);
        totals.seconds += seconds;
        ++totals.runs;
    }
}

void BM_BareQtWindowFirstFrame(benchmark::State& state)
{
    Run(state, QCoreApplication::applicationFilePath(), g_bare);
}
void BM_KestrovaAppFirstFrame(benchmark::State& state) { Run(state, KestrovaApp(), g_app); }

// The host in a bundle copy whose data/app.so is the minimal library.
void BM_HostWithMinimalLibraryFirstFrame(benchmark::State& state)
{
    if (!QFileInfo::exists(MinimalLibrary())) {
        state.SkipWithError("the tests' minimal application library is not built");
        return;
    }
    QTemporaryDir bundle;
    QDir(bundle.path()).mkpath("data/vellum_assets");
    QFile::copy(KestrovaApp(), bundle.filePath("kestrova_app"));
    QFile::link(QStringLiteral(KESTROVA_BUNDLE_DIR "/data/icudtl.dat"), bundle.filePath("data/icudtl.dat"));
    QFile::copy(MinimalLibrary(), bundle.filePath("data/app.so"));
    Run(state, bundle.filePath("kestrova_app"), g_host);
}

BENCHMARK(BM_BareQtWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KestrovaAppFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HostWithMinimalLibraryFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
    if (g_bare.runs && g_app.runs)
        std::printf("first frame: kestrova_app %.1f ms, bare Qt window %.1f ms, ratio %.2f (aim: at most 3)\n",
                    g_app.mean() * 1000, g_bare.mean() * 1000, g_app.mean() / g_bare.mean());
    if (g_bare.runs && g_host.runs)
        std::printf("first frame: host with a minimal application library %.1f ms, ratio %.2f to the bare window\n",
                    g_host.mean() * 1000, g_host.mean() / g_bare.mean());
    return 0;
}

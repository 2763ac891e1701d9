// Start-up: from process start to the first frame on screen, for kestrova_app (the bundle's
// host with the real application library) and for a bare Qt window of the same size (1280 x 720),
// measured in the same run.
// A third program is the host with the tests' minimal application library (when the tests are
// built), which tells the host's own share from the application's. KESTROVA_BENCH_BASELINE_BUNDLE
// may name the bundle folder of another build (an earlier version), timed as a fourth program.
// The programs take turns, round after round (KESTROVA_BENCH_ROUNDS, at least 20, 21 by
// default), so that a change in the machine's load hits all of them alike; the medians and their
// ratios to the bare window are printed at the end.
// Two ways of seeing the first frame, each program timed both ways in every round:
//  - offscreen: the program reports its first frame on standard output; the time is taken here,
//    from just before the process is started to the moment that line arrives;
//  - in a real window under X, as a user sees it: the time from the start to the moment the X
//    server's damage reports (DAMAGE extension) of the program's top-level window cover the
//    whole window. The X server is $KESTROVA_BENCH_DISPLAY when set, otherwise an Xvfb that the
//    benchmark starts itself (1920 x 1080, so that the windows lie wholly on screen); without
//    either the X timing is skipped with the reason. KESTROVA_BENCH_QPA names the platform of
//    the first way (offscreen by default).
//   bench_startup                    the interleaved runs and the ratios (aim: at most 2.0x)
//   bench_startup --bare-window      the bare window itself
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <QRegion>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <poll.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef KESTROVA_HAVE_XCB
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#endif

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
    std::vector<double> seconds;  // the first frame reported by the program (offscreen)
    std::vector<double> xSeconds; // the first frame that covers its window under X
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

QProcessEnvironment RunEnvironment(const QTemporaryDir& home, const QString& platform, const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    env.insert("KESTROVA_EXIT_AFTER_FIRST_FRAME", "1");
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    return env;
}

QStringList ArgumentsFor(const QString& program)
{
    return program == QCoreApplication::applicationFilePath() ? QStringList{QStringLiteral("--bare-window")}
                                                              : QStringList();
}

// Waits for the program's end; true when it ended well.
bool EndedWell(QProcess& p)
{
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Seconds from start to the first-frame line; negative when the program did not report one.
double TimeToFirstFrame(const QString& program, const QTemporaryDir& home)
{
    QProcess p;
    p.setProcessEnvironment(RunEnvironment(home, qEnvironmentVariable("KESTROVA_BENCH_QPA", QStringLiteral("offscreen")), {}));
    p.setWorkingDirectory(home.filePath("cwd"));

    QElapsedTimer clock;
    clock.start();
    p.start(program, ArgumentsFor(program));
    double seconds = -1;
    QByteArray out;
    while (p.waitForReadyRead(30000)) {
        out += p.readAllStandardOutput();
        if (out.contains("first frame: ")) {
            seconds = clock.nsecsElapsed() / 1e9;
            break;
        }
    }
    return EndedWell(p) ? seconds : -1;
}

#ifdef KESTROVA_HAVE_XCB
// Watches the top-level windows of an X server through the DAMAGE extension: every window made
// on the root gets a damage object at once (before the program can map it) that reports each
// drawn rectangle; a window's first frame is there once the rectangles cover all of it that lies
// on screen. Spoken through xcb's generic request call, so no extension library is needed.
class XDamageWatch {
public:
    ~XDamageWatch()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }

    // Empty when the watch works, otherwise why not.
    QString open(const QByteArray& display)
    {
        m_c = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(m_c))
            return QStringLiteral("no X server at %1").arg(QString::fromLatin1(display));
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_c, &m_damage);
        if (!ext || !ext->present)
            return QStringLiteral("the X server at %1 has no DAMAGE extension").arg(QString::fromLatin1(display));
        m_firstEvent = ext->first_event;
        // QueryVersion comes first, as the extension requires.
        struct {
            uint8_t major, minor;
            uint16_t length;
            uint32_t clientMajor, clientMinor;
        } query{0, 0, 0, 1, 1};
        const unsigned sequence = Send(0, &query, sizeof query, false);
        xcb_generic_error_t* error = nullptr;
        void* reply = xcb_wait_for_reply(m_c, sequence, &error);
        free(reply);
        if (!reply || error) {
            free(error);
            return QStringLiteral("the DAMAGE extension did not answer");
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = screen->root;
        m_screen = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t c = xcb_change_window_attributes_checked(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t* e = xcb_request_check(m_c, c)) {
            free(e);
            return QStringLiteral("the root window's structure cannot be watched");
        }
        return {};
    }

    // Forgets every window seen so far (between runs).
    void reset()
    {
        Pump(0);
        m_windows.clear();
    }

    // Pumps events until a window at least `size` large is covered (true) or `until` says stop.
    template <typename Stop> bool waitForCoveredWindow(const QSize& size, Stop until)
    {
        while (!until()) {
            Pump(5);
            for (auto& [id, w] : m_windows) {
                const QRect visible = QRect(w.position, w.size).intersected(m_screen).translated(-w.position);
                if (w.size.width() >= size.width() && w.size.height() >= size.height() && !visible.isEmpty()
                    && w.damaged.contains(visible) && QRegion(visible).subtracted(w.damaged).isEmpty())
                    return true;
            }
        }
        return false;
    }

private:
    struct Window {
        QPoint position;
        QSize size;
        QRegion damaged;
    };

    unsigned Send(uint8_t minor, void* request, size_t length, bool isVoid)
    {
        static_cast<uint8_t*>(request)[1] = minor;
        xcb_protocol_request_t info{1, &m_damage, minor, uint8_t(isVoid)};
        iovec parts[3];
        parts[2].iov_base = request;
        parts[2].iov_len = length;
        return xcb_send_request(m_c, 0, parts + 2, &info);
    }

    void Watch(xcb_window_t window)
    {
        struct {
            uint8_t major, minor;
            uint16_t length;
            uint32_t damage, drawable;
            uint8_t level, pad[3];
        } create{0, 1, 0, xcb_generate_id(m_c), window, 0 /* raw rectangles */, {0, 0, 0}};
        Send(1, &create, sizeof create, true);
        xcb_flush(m_c);
    }

    void Pump(int timeoutMs)
    {
        pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
        if (!xcb_connection_has_error(m_c) && timeoutMs > 0)
            poll(&fd, 1, timeoutMs);
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
                if (c->parent == m_root) {
                    Watch(c->window);
                    m_windows[c->window] = {QPoint(c->x, c->y), QSize(c->width, c->height), {}};
                }
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
                if (auto it = m_windows.find(c->window); it != m_windows.end()) {
                    it->second.position = QPoint(c->x, c->y);
                    it->second.size = QSize(c->width, c->height);
                }
            } else if (type == XCB_DESTROY_NOTIFY) {
                m_windows.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
            } else if (type == m_firstEvent) { // DamageNotify
                struct Notify {
                    uint8_t type, level;
                    uint16_t sequence;
                    uint32_t drawable, damage, timestamp;
                    int16_t x, y;
                    uint16_t width, height;
                };
                const auto* n = reinterpret_cast<const Notify*>(e);
                if (auto it = m_windows.find(n->drawable); it != m_windows.end())
                    it->second.damaged += QRect(n->x, n->y, n->width, n->height);
            }
            free(e);
        }
    }

    xcb_connection_t* m_c = nullptr;
    xcb_extension_t m_damage{"DAMAGE", 0};
    uint8_t m_firstEvent = 0;
    xcb_window_t m_root = 0;
    QRect m_screen;
    std::map<xcb_window_t, Window> m_windows;
};

// An X server for the window timings: the one named by KESTROVA_BENCH_DISPLAY, or an Xvfb of our own.
class XServer {
public:
    ~XServer()
    {
        m_watch.reset();
        if (m_xvfb) {
            m_xvfb->terminate();
            if (!m_xvfb->waitForFinished(5000))
                m_xvfb->kill();
            m_xvfb->waitForFinished();
        }
    }

    QString start()
    {
        m_display = qEnvironmentVariable("KESTROVA_BENCH_DISPLAY").toLatin1();
        if (m_display.isEmpty()) {
            const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
            if (xvfb.isEmpty())
                return QStringLiteral("no Xvfb and no KESTROVA_BENCH_DISPLAY");
            for (int n = 140; n < 200 && m_display.isEmpty(); ++n) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) || QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                    continue;
                m_xvfb = std::make_unique<QProcess>();
                m_xvfb->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                m_xvfb->start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                     QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
                m_xvfb->waitForStarted(10000);
                QElapsedTimer waited;
                waited.start();
                while (waited.elapsed() < 10000 && m_xvfb->state() == QProcess::Running
                       && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                    m_xvfb->waitForFinished(20);
                if (m_xvfb->state() == QProcess::Running) {
                    m_display = QByteArray(":") + QByteArray::number(n);
                    break;
                }
                m_xvfb.reset();
            }
            if (m_display.isEmpty())
                return QStringLiteral("Xvfb did not start");
        }
        m_watch = std::make_unique<XDamageWatch>();
        for (int attempt = 0;; ++attempt) {
            const QString why = m_watch->open(m_display);
            if (why.isEmpty())
                return {};
            if (attempt == 50)
                return why;
            m_watch = std::make_unique<XDamageWatch>();
            QThread::msleep(100);
        }
    }

    QString display() const { return QString::fromLatin1(m_display); }
    XDamageWatch& watch() { return *m_watch; }

private:
    QByteArray m_display;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<XDamageWatch> m_watch;
};

// Seconds from start until the program's 1280 x 720 window is covered by what it drew; negative
// when it never was (or the program failed).
double TimeToCoveredWindow(const QString& program, const QTemporaryDir& home, XServer& x)
{
    QProcess p;
    p.setProcessEnvironment(RunEnvironment(home, QStringLiteral("xcb"), x.display()));
    p.setWorkingDirectory(home.filePath("cwd"));
    p.setStandardOutputFile(QProcess::nullDevice());
    x.watch().reset();

    QElapsedTimer clock;
    clock.start();
    p.start(program, ArgumentsFor(program));
    bool ended = false;
    const bool covered = x.watch().waitForCoveredWindow(QSize(1280, 720), [&] {
        // The program's end (or 30 s) stops the wait; the events it left are read first.
        if (ended)
            return true;
        ended = p.state() == QProcess::NotRunning || p.waitForFinished(0) || clock.elapsed() > 30000;
        return false;
    });
    const double seconds = clock.nsecsElapsed() / 1e9;
    return EndedWell(p) && covered ? seconds : -1;
}
#else
class XServer {
public:
    QString start() { return QStringLiteral("built without xcb"); }
};
double TimeToCoveredWindow(const QString&, const QTemporaryDir&, XServer&) { return -1; }
#endif

std::vector<Program> g_programs;
QString g_xSkipReason;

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
    g_programs.push_back({"bare Qt window", QCoreApplication::applicationFilePath(), {}, {}, {}});
    g_programs.push_back({"kestrova_app", KestrovaApp(QStringLiteral(KESTROVA_BUNDLE_DIR)), {}, {}, {}});
    g_programs.push_back({"host with a minimal application library", minimal,
                          QStringLiteral("the tests' minimal application library is not built"), {}, {}});
    if (!baseline.isEmpty())
        g_programs.push_back({"kestrova_app of the baseline bundle", KestrovaApp(baseline), {}, {}, {}});
    for (Program& p : g_programs) {
        if (!p.path.isEmpty() && !QFileInfo(p.path).isExecutable()) {
            p.skipReason = QStringLiteral("%1 is not built").arg(p.path);
            p.path.clear();
        }
    }
    if (g_programs[1].path.isEmpty())
        return state.SkipWithError("kestrova_app is not built");

    XServer x;
    g_xSkipReason = x.start();
    const bool withX = g_xSkipReason.isEmpty();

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
                if (!withX)
                    continue;
                // A window drawn before its damage object was made is missed: that run is
                // taken again.
                double xSeconds = -1;
                for (int attempt = 0; attempt < 3 && xSeconds < 0; ++attempt)
                    xSeconds = TimeToCoveredWindow(p.path, home, x);
                if (xSeconds < 0)
                    return state.SkipWithError((std::string(p.name) + ": its window was never covered under X").c_str());
                p.xSeconds.push_back(xSeconds);
            }
        }
        state.SetIterationTime(median(withX ? g_programs[1].xSeconds : g_programs[1].seconds));
    }
    const double bare = median(g_programs[0].seconds);
    const double bareX = median(g_programs[0].xSeconds);
    for (const Program& p : g_programs) {
        if (p.seconds.empty())
            continue;
        std::string key = p.name;
        std::replace(key.begin(), key.end(), ' ', '_');
        state.counters[key + "_ms"] = median(p.seconds) * 1000;
        if (&p != &g_programs[0])
            state.counters[key + "_ratio"] = median(p.seconds) / bare;
        if (p.xSeconds.empty())
            continue;
        state.counters[key + "_x_ms"] = median(p.xSeconds) * 1000;
        if (&p != &g_programs[0])
            state.counters[key + "_x_ratio"] = median(p.xSeconds) / bareX;
    }
}

BENCHMARK(BM_FirstFrameInterleaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintTable(const char* title, std::vector<double> Program::*times, const QString& skipped)
{
    if (!skipped.isEmpty()) {
        std::printf("%s: not timed: %s\n", title, qPrintable(skipped));
        return;
    }
    const double bare = median(g_programs[0].*times);
    std::printf("%s, medians of %zu interleaved runs each:\n", title, (g_programs[0].*times).size());
    for (const Program& p : g_programs) {
        if ((p.*times).empty()) {
            std::printf("  %-42s not timed: %s\n", p.name, qPrintable(p.skipReason));
            continue;
        }
        std::printf("  %-42s %7.1f ms", p.name, median(p.*times) * 1000);
        if (&p != &g_programs[0])
            std::printf("   ratio %.2f to the bare window%s", median(p.*times) / bare,
                        &p == &g_programs[1] ? " (aim: at most 2.0)" : "");
        std::printf("\n");
    }
}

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
    PrintTable("first frame reported by the program (offscreen)", &Program::seconds, {});
    PrintTable("first frame covering the window under X (damage)", &Program::xSeconds, g_xSkipReason);
    return 0;
}

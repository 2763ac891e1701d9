/*
 * FakePlatform answers the console, stream, command-line, icon and setting calls by logging where
 * it chooses to and returning its public fields. Its window calls log, then pass through to
 * LinuxPlatform. RunMessageLoop runs a local QEventLoop and remembers it, so PostQuit can end that
 * loop and duringLoop runs inside it. FakeEngineLibrary hands out a FakeController built from a
 * copy of its current setup. That controller owns an optional FakeEngine and FakeView. The engine
 * keeps one registrar per plugin name and one pending frame callback, which drawFrame spends. Each
 * fake only borrows the log list, which must outlive them all.
 */
#pragma once
// A platform and an engine library for tests of the host's main window and entry point. The
// platform makes real (offscreen) windows but answers the console, command-line, setting and
// loop questions from its fields; both write what happens to one shared log.
#include "engine/vellum_engine.h"
#include "platform/linux_platform.h"

#include <QEventLoop>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class FakePlatform : public Platform::LinuxPlatform {
public:
    explicit FakePlatform(QStringList* log) : m_log(log) {}

    // Answers.
    bool attachParentConsole = true;
    bool debuggerPresent = false;
    bool allocConsole = true;
    bool reopenStandardError = true;
    // The default is a one-element command line; set to std::nullopt to make CommandLine report
    // that no command line could be read.
    std::optional<std::vector<std::string>> commandLine = std::vector<std::string>{"kestrova_app"};
    // Left empty by default, so the theme setting reads as absent unless a test sets it.
    std::optional<quint32> appsUseLightTheme;
    // Even when failing, CreateHiddenWindow still logs and records the requested rectangle before
    // it returns nullptr.
    bool failCreateWindow = false;
    bool withIcon = true;
    // The monitor's free area (physical pixels): by default room for any window.
    QRect workArea{0, 0, 7680, 4320};
    // Runs inside the message loop; the loop ends at a posted quit (or after five seconds).
    std::function<void(FakePlatform&)> duringLoop;

    // Observations.
    QRect createdRect;
    // A QPointer becomes null once the widget is destroyed, so tests can check whether the host
    // tore its window down.
    QPointer<QWidget> mainWindow;
    // Holds the code of the latest PostQuit; it stays empty if nothing posted a quit.
    std::optional<int> quitCode;
    // Set only when the five-second guard, not a posted quit, ended the loop.
    bool loopTimedOut = false;

    // The comma operator logs first and then yields the configured answer. IsDebuggerPresent below
    // logs nothing, so it never shows up in the log.
    bool AttachParentConsole() override { return log("attachConsole"), attachParentConsole; }
    bool IsDebuggerPresent() override { return debuggerPresent; }
    bool AllocConsole() override { return log("allocConsole"), allocConsole; }
    // Reopening stdout always succeeds here; only a stderr failure can be simulated.
    bool ReopenStandardOutput() override { return log("reopenStdout"), true; }
    bool ReopenStandardError() override { return log("reopenStderr"), reopenStandardError; }
    void DuplicateStandardOutputOnError() override { log("dupStdoutOnStderr"); }
    void ResyncStandardStreams() override { log("resyncStreams"); }
    std::optional<std::vector<std::string>> CommandLine() override { return commandLine; }
    // The monitor handle is ignored, so every monitor reports the same work area.
    QRect MonitorWorkArea(Platform::MonitorHandle) override { return workArea; }

    QIcon LoadApplicationIcon() override
    {
        // With withIcon false this returns a null QIcon, for tests of a missing icon.
        if (!withIcon)
            return {};
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::darkCyan);
        return QIcon(pixmap);
    }

    Platform::WindowHandle CreateHiddenWindow(const QString& className, const QString& title,
                                              const QRect& rect, void* createParam) override
    {
        log("createWindow");
        // The rectangle is recorded before the failure check, so tests can inspect the placement
        // even when creation fails.
        createdRect = rect;
        if (failCreateWindow)
            return nullptr;
        // The base class makes the real offscreen widget; it is kept in the QPointer and also
        // returned as the handle.
        mainWindow = LinuxPlatform::CreateHiddenWindow(className, title, rect, createParam);
        return mainWindow;
    }
    bool ShowWindowNormal(Platform::WindowHandle window) override
    {
        log("show");
        return LinuxPlatform::ShowWindowNormal(window);
    }
    void SetWindowIcon(Platform::WindowHandle window, const QIcon& icon) override
    {
        log("setIcon");
        LinuxPlatform::SetWindowIcon(window, icon);
    }
    std::optional<quint32> ReadUserDword(const QString& name) override
    {
        // Only AppsUseLightTheme is answered; any other setting name reads as absent.
        return name == QLatin1String("AppsUseLightTheme") ? appsUseLightTheme : std::nullopt;
    }
    // Records the chosen frame style only; the window itself is not changed.
    void SetDarkFrame(Platform::WindowHandle, bool dark) override { log(dark ? "frame:dark" : "frame:light"); }

    void PostQuit(int exitCode) override
    {
        log(QStringLiteral("quit:%1").arg(exitCode));
        quitCode = exitCode;
        // A quit posted while no loop runs only records the code and the log entry. It does not
        // end a loop started later. Inside a loop, the quit is deferred by a zero timer, so the
        // handler that posted it finishes first. The timer is dropped if the loop object is
        // already gone.
        if (m_loop)
            QTimer::singleShot(0, m_loop, [loop = m_loop] { loop->quit(); });
    }
    int RunMessageLoop() override
    {
        log("loop");
        QEventLoop loop;
        // The pointer is only valid while exec runs; it is cleared right after, before the local
        // loop is destroyed.
        m_loop = &loop;
        // A zero timer starts duringLoop only after exec has begun, so a PostQuit made from it
        // finds m_loop set.
        if (duringLoop)
            QTimer::singleShot(0, &loop, [this] { duringLoop(*this); });
        // The guard's context is the local loop, so its timer is discarded when a posted quit ends
        // the loop first.
        QTimer::singleShot(5000, &loop, [this, &loop] {
            loopTimedOut = true;
            loop.quit();
        });
        loop.exec();
        m_loop = nullptr;
        log("loopEnded");
        // Always 0 whatever was posted; tests read the posted code from quitCode.
        return 0;
    }

    // Public so tests can put their own markers into the same ordered log.
    void log(const QString& entry) { m_log->append(entry); }

private:
    QStringList* m_log;
    QEventLoop* m_loop = nullptr;
};

class FakeRegistrar : public VellumPluginRegistrar {
public:
    explicit FakeRegistrar(QString name) : m_name(std::move(name)) {}
    QString pluginName() const override { return m_name; }
    QWidget* view() const override { return nullptr; }
    // The handler is discarded; only the method name is kept, and registering a name twice lists
    // it twice.
    void addMethodHandler(const QString& method, PluginMethodHandler) override { methods << method; }
    QStringList methods;

private:
    QString m_name;
};

struct FakeEngineSetup {
    bool withEngine = true;
    bool withView = true;
    // The engine consumes top-level messages of this kind.
    std::optional<Platform::MessageKind> consumes;
};

class FakeEngine : public VellumEngine {
public:
    explicit FakeEngine(QStringList* log) : m_log(log) {}
    void ReloadSystemFonts() override { m_log->append("reloadFonts"); }
    VellumPluginRegistrar* GetRegistrarForPlugin(const QString& name) override
    {
        m_log->append("registrar:" + name);
        // operator[] creates an empty slot on a name's first request. Later requests for the same
        // name get the same registrar, though each request is logged again.
        auto& slot = registrars[name];
        if (!slot)
            slot = std::make_unique<FakeRegistrar>(name);
        return slot.get();
    }
    void SetNextFrameCallback(std::function<void()> callback) override
    {
        m_log->append("nextFrameCallback");
        // Only the latest callback is kept; setting one replaces any callback not yet run.
        nextFrame = std::move(callback);
    }
    // Draws "the frame": runs the callback once.
    void drawFrame()
    {
        m_log->append("frameDrawn");
        // The callback is taken out and cleared before it runs. If it sets a new next-frame
        // callback, that one survives for the following drawFrame. A drawFrame with nothing
        // pending only logs.
        auto callback = std::move(nextFrame);
        nextFrame = nullptr;
        if (callback)
            callback();
    }

    std::map<QString, std::unique_ptr<FakeRegistrar>> registrars;
    std::function<void()> nextFrame;

private:
    QStringList* m_log;
};

class FakeView : public VellumView {
public:
    FakeView() : widget(new QWidget) { widget->setObjectName("fake_view"); }
    // If a parent widget already deleted the view's widget, the QPointer is null and this delete
    // does nothing.
    ~FakeView() override { delete widget; }
    Platform::WindowHandle GetNativeWindow() override { return widget; }
    QPointer<QWidget> widget;
};

class FakeController : public VellumViewController {
public:
    FakeController(QStringList* log, const FakeEngineSetup& setup) : m_log(log), m_setup(setup)
    {
        if (setup.withEngine)
            fakeEngine = std::make_unique<FakeEngine>(log);
        if (setup.withView)
            fakeView = std::make_unique<FakeView>();
    }
    // Logged when the destructor body runs, so tests see when the host released its controller.
    // The engine and view members are destroyed only after this entry.
    ~FakeController() override { m_log->append("controllerReleased"); }
    VellumEngine* engine() override { return fakeEngine.get(); }
    VellumView* view() override { return fakeView.get(); }
    void ForceRedraw() override { m_log->append("forceRedraw"); }
    std::optional<Platform::MessageResult> HandleTopLevelWindowProc(
        Platform::WindowHandle, const Platform::WindowMessage& message) override
    {
        // A message counts as consumed only when a kind is configured and matches; every other
        // message yields std::nullopt, meaning not handled.
        if (m_setup.consumes && message.kind == *m_setup.consumes) {
            m_log->append("engineConsumed");
            return true;
        }
        return std::nullopt;
    }

    std::unique_ptr<FakeEngine> fakeEngine;
    std::unique_ptr<FakeView> fakeView;

private:
    QStringList* m_log;
    FakeEngineSetup m_setup;
};

class FakeEngineLibrary : public VellumEngineLibrary {
public:
    explicit FakeEngineLibrary(QStringList* log) : m_log(log) {}

    // The same DPI is reported for every monitor handle.
    int dpi = 96;
    FakeEngineSetup setup;

    // Observations.
    QSize viewSize;
    std::optional<VellumProject> project;
    FakeController* controller = nullptr; // the live one, if any

    std::unique_ptr<VellumViewController> CreateViewController(int width, int height,
                                                               const VellumProject& p) override
    {
        m_log->append("createViewController");
        viewSize = QSize(width, height);
        project = p;
        // The setup is copied here, so changing setup later affects only controllers created
        // afterwards.
        auto c = std::make_unique<FakeController>(m_log, setup);
        controller = c.get();
        return c;
    }
    int GetDpiForMonitor(Platform::MonitorHandle) override { return dpi; }
    void ResyncOutputStreams() override { m_log->append("engineResyncStreams"); }

private:
    QStringList* m_log;
};

// The entry point and the main window with a fake platform and engine: exit codes, the order of
// start-up, the window hidden until the first frame, DPI scaling, console rules, plugin order,
// message handling and the release of the engine before the loop ends.
#include "fake_host.h"
#include "host_entry.h"
#include "host_utils.h"
#include "test_main.h"
#include "vellum_window.h"

#include <QTest>

using Platform::MessageKind;

namespace {
// Returns -1 when the entry is absent, so a comparison against a logged entry is only meaningful
// when both entries were actually logged; the count is narrowed from the list's size type to int.
int IndexOf(const QStringList& log, const QString& entry)
{
    const int i = int(log.indexOf(entry));
    return i;
}

// Draws the engine's first frame, then closes the window as the user would.
void FrameThenClose(FakePlatform& platform, FakeEngineLibrary& engines, QStringList& log)
{
    // On failure QVERIFY returns from this helper, not from the calling test, so the window is
    // then left open, but the failure is still recorded against the running test.
    QVERIFY(platform.mainWindow);
    // Logging visibility before and after the frame is what lets tests see that the window stays
    // hidden until the engine draws, as in startUpInOrder's visibleBeforeFrame:0 and
    // visibleAfterFrame:1.
    log << QStringLiteral("visibleBeforeFrame:%1").arg(platform.mainWindow->isVisible());
    QVERIFY(engines.controller && engines.controller->fakeEngine);
    engines.controller->fakeEngine->drawFrame();
    log << QStringLiteral("visibleAfterFrame:%1").arg(platform.mainWindow->isVisible());
    // Closing the window is what ends the fake loop; without it the platform would time out, which
    // exitCode checks through loopTimedOut.
    platform.mainWindow->close();
}
} // namespace

// Every test builds its own log, FakePlatform and FakeEngineLibrary, injects behaviour through
// duringLoop, and then judges HostEntryPoint by its return value, the shared log and the fakes'
// recorded state.
class TestHostEntry : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and every data row, so a leaked window or a
    // still-registered window class fails the row that left it.
    void cleanup()
    {
        // Every run leaves the process as it found it.
        QCOMPARE(Win32Window::LiveWindowCount(), 0);
        QCOMPARE(Win32Window::IsClassRegistered(), false);
    }

    // Only the first row may succeed: a missing native window, engine or view must each give exit
    // code 1.
    void exitCode_data()
    {
        QTest::addColumn<bool>("windowMade");
        QTest::addColumn<bool>("withEngine");
        QTest::addColumn<bool>("withView");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("everything made, window closed") << true << true << true << 0;
        QTest::newRow("no native window") << false << true << true << 1;
        QTest::newRow("no engine") << true << false << true << 1;
        QTest::newRow("no view") << true << true << false << 1;
        QTest::newRow("neither engine nor view") << true << false << false << 1;
    }
    void exitCode()
    {
        QFETCH(bool, windowMade);
        QFETCH(bool, withEngine);
        QFETCH(bool, withView);
        QFETCH(int, exitCode);

        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        platform.failCreateWindow = !windowMade;
        engines.setup.withEngine = withEngine;
        engines.setup.withView = withView;
        platform.duringLoop = [&](FakePlatform& p) { FrameThenClose(p, engines, log); };

        QCOMPARE(HostEntryPoint(platform, engines), exitCode);
        // The loop runs only on a successful start, so duringLoop, and with it FrameThenClose,
        // never runs in the failing rows.
        QCOMPARE(log.contains("loop"), exitCode == 0);
        QCOMPARE(platform.loopTimedOut, false);
        if (exitCode == 1) {
            QVERIFY(!log.contains("show")); // nothing is shown on a failed start
            QVERIFY(!platform.mainWindow || !platform.mainWindow->isVisible());
        }
        // The view controller is asked for whenever the window exists, even when the engine or
        // view will then be missing, and never when window creation fails.
        QCOMPARE(log.contains("createViewController"), windowMade);
    }

    void startUpInOrder()
    {
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        platform.duringLoop = [&](FakePlatform& p) { FrameThenClose(p, engines, log); };
        QCOMPARE(HostEntryPoint(platform, engines), 0);

        // The frame callback and forced redraw are set up before the loop, and show comes only
        // after frameDrawn, which is how the window stays hidden until the first frame.
        const QStringList expected = {
            "attachConsole",
            "createWindow",
            "setIcon",
            "createViewController",
            "registrar:FileSelectionPlugin",
            "registrar:UrlLaunchingPlugin",
            "nextFrameCallback",
            "forceRedraw",
            "loop",
            "visibleBeforeFrame:0",
            "frameDrawn",
            "show",
            "visibleAfterFrame:1",
            "controllerReleased", // the engine goes with the window, before the loop ends
            "quit:0",
            "loopEnded",
        };
        // Comparing the whole list also proves that nothing else is logged and no step repeats.
        QCOMPARE(log, expected);
    }

    void pluginsRegisterTheirMethods()
    {
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        platform.duringLoop = [&](FakePlatform& p) {
            // The registrars are read inside the loop, while the engine is still alive; once the
            // window closes, the controller is released.
            auto& registrars = engines.controller->fakeEngine->registrars;
            log << "file:" + registrars.at("FileSelectionPlugin")->methods.join(',');
            log << "url:" + registrars.at("UrlLaunchingPlugin")->methods.join(',');
            FrameThenClose(p, engines, log);
        };
        QCOMPARE(HostEntryPoint(platform, engines), 0);
        QVERIFY(log.contains("file:openFile,openFiles,getSavePath,getDirectoryPath"));
        QVERIFY(log.contains("url:launch"));
    }

    // The view must be a child of the main window, placed at the origin and sized to the whole
    // client area, both at creation and after a resize.
    void viewFillsTheWindow()
    {
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        platform.duringLoop = [&](FakePlatform& p) {
            QWidget* view = engines.controller->fakeView->widget;
            QCOMPARE(view->parentWidget(), p.mainWindow.data());
            QCOMPARE(view->geometry(), QRect(0, 0, 1280, 720));
            engines.controller->fakeEngine->drawFrame();
            p.mainWindow->resize(900, 500); // Size: the content follows
            // QTRY_COMPARE keeps processing events until the geometry matches, because the resize
            // reaches the view through the event loop rather than synchronously.
            QTRY_COMPARE(view->geometry(), QRect(0, 0, 900, 500));
            QVERIFY(view->isVisible());
            p.mainWindow->close();
        };
        QCOMPARE(HostEntryPoint(platform, engines), 0);
        // viewSize records only the size passed when the view was made, so it stays at 1280x720
        // after the later resize.
        QCOMPARE(engines.viewSize, QSize(1280, 720));
    }

    // Position and size scale by dpi/96 with the fraction dropped: at 120 the scale is 1.25, so 10
    // becomes 12 (12.5 truncated) and 1280x720 becomes 1600x900; at 144 the scale is 1.5, giving
    // 15 and 1920x1080.
    void windowScaledForDpi_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("96") << 96 << QRect(10, 10, 1280, 720);
        QTest::newRow("120") << 120 << QRect(12, 12, 1600, 900);
        QTest::newRow("144") << 144 << QRect(15, 15, 1920, 1080);
    }
    void windowScaledForDpi()
    {
        QFETCH(int, dpi);
        QFETCH(QRect, rect);
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        engines.dpi = dpi;
        platform.duringLoop = [&](FakePlatform& p) { FrameThenClose(p, engines, log); };
        QCOMPARE(HostEntryPoint(platform, engines), 0);
        QCOMPARE(platform.createdRect, rect);
        // The view is made with the client area (the test screen has one pixel per logical pixel).
        QCOMPARE(engines.viewSize, rect.size());
    }

    // 1280x720 at (10, 10) where the monitor's free area holds it; otherwise the window fits it.
    void windowFitsTheMonitor_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QRect>("rect");
        // A 1920x1080 work area holds 10+1280 by 10+720, so the default rectangle is kept
        // unchanged.
        QTest::newRow("1920x1080") << 96 << QRect(0, 0, 1920, 1080) << QRect(10, 10, 1280, 720);
        QTest::newRow("exactly 1290x730") << 96 << QRect(0, 0, 1290, 730) << QRect(10, 10, 1280, 720);
        // Smaller than 1290x730 in both directions, so the window takes the whole work area,
        // including its origin.
        QTest::newRow("1024x700") << 96 << QRect(0, 0, 1024, 700) << QRect(0, 0, 1024, 700);
        QTest::newRow("1280x720 under a top panel") << 96 << QRect(0, 32, 1280, 688) << QRect(0, 32, 1280, 688);
        // The width fits, but 10+720 exceeds 728, so the window keeps its size and moves up to
        // y=8, ending exactly at the bottom of the work area.
        QTest::newRow("1366x768 less a 40-pixel dock") << 96 << QRect(0, 0, 1366, 728) << QRect(10, 8, 1280, 720);
        // At 144 dpi the window needs 15+1920 by 15+1080 physical pixels, which a 1920x1080 work
        // area cannot hold, so the window fills it.
        QTest::newRow("150 %: 1920x1080 physical") << 144 << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080);
        QTest::newRow("150 %: 2880x1620 physical") << 144 << QRect(0, 0, 2880, 1620) << QRect(15, 15, 1920, 1080);
    }
    void windowFitsTheMonitor()
    {
        QFETCH(int, dpi);
        QFETCH(QRect, workArea);
        QFETCH(QRect, rect);
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        engines.dpi = dpi;
        platform.workArea = workArea;
        platform.duringLoop = [&](FakePlatform& p) { FrameThenClose(p, engines, log); };
        QCOMPARE(HostEntryPoint(platform, engines), 0);
        QCOMPARE(platform.createdRect, rect);
        // Whatever the row, the created rectangle must lie inside the work area.
        QVERIFY(workArea.contains(platform.createdRect));
    }

    void windowIdentity()
    {
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        platform.duringLoop = [&](FakePlatform& p) {
            QCOMPARE(p.mainWindow->objectName(), QStringLiteral("VELLUM_RUNNER_WIN32_WINDOW"));
            QCOMPARE(p.mainWindow->windowTitle(), QStringLiteral("Kestrova (K&V) Zadadoriva Dorer AZA"));
            // The checks run inside the loop because cleanup requires the class to be unregistered
            // and no window to be alive once HostEntryPoint returns.
            QVERIFY(Win32Window::IsClassRegistered());
            QCOMPARE(Win32Window::LiveWindowCount(), 1);
            FrameThenClose(p, engines, log);
        };
        QCOMPARE(HostEntryPoint(platform, engines), 0);
    }

    void noIconWithoutIconResource()
    {
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        platform.withIcon = false;
        platform.duringLoop = [&](FakePlatform& p) { FrameThenClose(p, engines, log); };
        QCOMPARE(HostEntryPoint(platform, engines), 0);
        // Without an icon resource the setIcon step is skipped entirely, yet the start still
        // succeeds.
        QVERIFY(!log.contains("setIcon"));
    }

    void projectAndArguments()
    {
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        // The expected arguments show the program name dropped, the word with a space and the
        // empty argument kept as they are, and the last argument arriving as an empty string.
        platform.commandLine = std::vector<std::string>{"kestrova_app", "--company", "two words", "", "\xc3\x28"};
        platform.failCreateWindow = false;
        platform.duringLoop = [&](FakePlatform& p) { FrameThenClose(p, engines, log); };
        QCOMPARE(HostEntryPoint(platform, engines), 0);
        QVERIFY(engines.project);
        // All three paths are resolved relative to "data", and no custom entrypoint is set.
        QCOMPARE(engines.project->assetsPath(), QStringLiteral("data/vellum_assets"));
        QCOMPARE(engines.project->icuDataPath(), QStringLiteral("data/icudtl.dat"));
        QCOMPARE(engines.project->appLibraryPath(), QStringLiteral("data/app.so"));
        QCOMPARE(engines.project->entrypoint(), QString());
        const std::vector<std::string> expected{"--company", "two words", "", ""};
        QVERIFY(engines.project->entrypointArguments() == expected);
    }

    // With a parent console attached, or with no debugger present, nothing is allocated; only
    // under a debugger is a console allocated, and after a successful allocation both streams are
    // reopened, with stdout duplicated onto stderr when stderr cannot be reopened.
    void console_data()
    {
        QTest::addColumn<bool>("attached");
        QTest::addColumn<bool>("debugger");
        QTest::addColumn<bool>("alloc");
        QTest::addColumn<bool>("stderrReopens");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("started from a terminal") << true << true << true << true << QStringList{"attachConsole"};
        QTest::newRow("no terminal, no debugger") << false << false << true << true << QStringList{"attachConsole"};
        QTest::newRow("debugger, console cannot be opened")
            << false << true << false << true << QStringList{"attachConsole", "allocConsole"};
        QTest::newRow("debugger, console opened")
            << false << true << true << true
            << QStringList{"attachConsole", "allocConsole", "reopenStdout", "reopenStderr", "resyncStreams",
                           "engineResyncStreams"};
        QTest::newRow("debugger, error stream does not reopen")
            << false << true << true << false
            << QStringList{"attachConsole", "allocConsole", "reopenStdout", "reopenStderr", "dupStdoutOnStderr",
                           "resyncStreams", "engineResyncStreams"};
    }
    void console()
    {
        QFETCH(bool, attached);
        QFETCH(bool, debugger);
        QFETCH(bool, alloc);
        QFETCH(bool, stderrReopens);
        QFETCH(QStringList, expected);
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        platform.attachParentConsole = attached;
        platform.debuggerPresent = debugger;
        platform.allocConsole = alloc;
        platform.reopenStandardError = stderrReopens;
        // Failing the window stops the start right after the console steps, so the log holds only
        // those steps followed by createWindow.
        platform.failCreateWindow = true; // the console comes before the window
        QCOMPARE(HostEntryPoint(platform, engines), 1);
        expected << "createWindow";
        QCOMPARE(log, expected);
    }

    // A value of 0 gives a dark frame and 1 gives a light one; a missing value after the change
    // logs nothing and leaves the current frame in place.
    void darkFrameAtOpenAndOnChange_data()
    {
        QTest::addColumn<int>("atOpen"); // -1: no value
        QTest::addColumn<int>("afterChange");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("dark, then light") << 0 << 1 << QStringList{"frame:dark", "frame:light"};
        QTest::newRow("light, then dark") << 1 << 0 << QStringList{"frame:light", "frame:dark"};
        QTest::newRow("no value, then dark") << -1 << 0 << QStringList{"frame:dark"};
        QTest::newRow("dark, then no value: kept") << 0 << -1 << QStringList{"frame:dark"};
        QTest::newRow("never a value") << -1 << -1 << QStringList{};
    }
    void darkFrameAtOpenAndOnChange()
    {
        QFETCH(int, atOpen);
        QFETCH(int, afterChange);
        QFETCH(QStringList, frames);
        // Maps -1 to an empty optional, so a row can model the setting being absent rather than
        // set to some value.
        const auto value = [](int v) { return v < 0 ? std::nullopt : std::optional<quint32>(quint32(v)); };
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        platform.appsUseLightTheme = value(atOpen);
        platform.duringLoop = [&](FakePlatform& p) {
            p.appsUseLightTheme = value(afterChange);
            Platform::WindowMessage changed;
            changed.kind = MessageKind::ColorizationChanged;
            // The change message goes straight to the static window procedure, so the theme is
            // re-read without any real system notification.
            Win32Window::StaticWindowProc(p.mainWindow, changed);
            FrameThenClose(p, engines, log);
        };
        QCOMPARE(HostEntryPoint(platform, engines), 0);
        QCOMPARE(log.filter(QStringLiteral("frame:")), frames);
        // The frame is chosen before the window is first shown.
        if (atOpen >= 0)
            QVERIFY(IndexOf(log, frames.first()) < IndexOf(log, "show"));
    }

    void engineSeesMessagesFirst_data()
    {
        QTest::addColumn<bool>("engineConsumesFontChange");
        QTest::addColumn<bool>("fontsReloaded");
        QTest::newRow("engine passes: fonts reloaded") << false << true;
        QTest::newRow("engine consumes: nothing else") << true << false;
    }
    // The font change reaches the engine first; when the engine consumes it, the window neither
    // reloads fonts nor handles the message any further.
    void engineSeesMessagesFirst()
    {
        QFETCH(bool, engineConsumesFontChange);
        QFETCH(bool, fontsReloaded);
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        if (engineConsumesFontChange)
            engines.setup.consumes = MessageKind::FontChange;
        platform.duringLoop = [&](FakePlatform& p) {
            QEvent fontChange(QEvent::ApplicationFontChange);
            QCoreApplication::sendEvent(p.mainWindow, &fontChange);
            FrameThenClose(p, engines, log);
        };
        QCOMPARE(HostEntryPoint(platform, engines), 0);
        QCOMPARE(log.contains("reloadFonts"), fontsReloaded);
        QCOMPARE(log.contains("engineConsumed"), engineConsumesFontChange);
    }

    // The inner scope destroys the window, which is the second close, before the counts below are
    // taken.
    void closingTwiceIsHarmless()
    {
        // The window closed by the program and then by its destruction: one release, one quit.
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        {
            VellumWindow window(platform, engines, VellumProject("data"));
            QVERIFY(window.Open("t", {10, 10}, {1280, 720}));
            window.SetQuitWhenClosed(true);
            QVERIFY(window.GetHandle());
            window.Close();
            QVERIFY(!window.GetHandle());
            // Closing drops both the native handle and the view controller, so the second Close
            // has nothing left to release or to quit.
            QVERIFY(!window.viewController());
            window.Close();
        }
        QCOMPARE(log.count("controllerReleased"), 1);
        QCOMPARE(log.count("quit:0"), 1);
        // platform.mainWindow no longer refers to a widget once the window has been destroyed.
        QVERIFY(!platform.mainWindow);
    }

    // Opening a window that is already open destroys the previous native window and releases its
    // controller before creating new ones.
    void reopenReplacesWindowAndEngine()
    {
        QStringList log;
        FakePlatform platform(&log);
        FakeEngineLibrary engines(&log);
        VellumWindow window(platform, engines, VellumProject("data"));
        QVERIFY(window.Open("first", {10, 10}, {640, 480}));
        QPointer<QWidget> first = window.GetHandle();
        QVERIFY(window.Open("second", {10, 10}, {800, 600}));
        QVERIFY(!first); // the previous native window was destroyed first
        QCOMPARE(window.GetHandle()->windowTitle(), QStringLiteral("second"));
        QCOMPARE(log.count("createViewController"), 2);
        // Only the first controller has been released at this point; the second is still alive
        // until the window goes out of scope.
        QCOMPARE(log.count("controllerReleased"), 1);
        // Without SetQuitWhenClosed, replacing or closing the window never asks the platform to
        // quit.
        QVERIFY(!log.contains("quit:0")); // not asked to quit when closed
    }
};

KESTROVA_TEST_MAIN(TestHostEntry)
#include "tst_host_entry.moc"

// The Linux window-system layer with the real windows of the test's display: the main window's
// class, title, place and icon, content that fills it, the frame variant from the user's
// setting (also when the setting changes while the window is open) and the process probes.
// On an X server the window properties are read back from the server.
#include "engine/vellum_engine.h"
#include "platform/linux_platform.h"
#include "test_main.h"
#include "win32_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#ifdef KESTROVA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace {

// Win32Window needs an engine library to be built; this one creates no view controller, answers 96
// for every monitor and resyncs nothing, so only the window layer is exercised.
class StubEngineLibrary : public VellumEngineLibrary {
public:
    std::unique_ptr<VellumViewController> CreateViewController(int, int, const VellumProject&) override
    {
        return nullptr;
    }
    int GetDpiForMonitor(Platform::MonitorHandle) override { return 96; }
    void ResyncOutputStreams() override {}
};

// Qt names its X11 platform plugin "xcb"; the WM_CLASS check and the reading of the frame from the
// server run only when this is true.
bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A window property as the X server holds it; "none" when absent or not on X11.
QByteArray X11Property(QWidget* w, const char* name)
{
#ifdef KESTROVA_HAVE_XCB
    // The X11 native interface is null under other platforms, and a widget without a window handle
    // has no native window yet, so both cases read as "none".
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w || !w->windowHandle())
        return "none";
    xcb_connection_t* c = x11->connection();
    // only_if_exists is 1, so a name the server has never seen comes back as XCB_ATOM_NONE instead
    // of being created, and the property reads as "none". Each xcb reply is heap memory the caller
    // frees, which is why every path below calls free.
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(name)), name), nullptr);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        free(atom);
        return "none";
    }
    // Offset 0 and a length of 1024 in 32-bit units read up to 4096 bytes of any type without
    // deleting the property.
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(w->winId()), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    free(atom);
    if (!reply)
        return "none";
    // The value points into the reply, so it is copied into the QByteArray before the reply is
    // freed.
    QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    // The type is XCB_ATOM_NONE only when the window lacks the property; a property that exists
    // but is empty returns its empty bytes, so only true absence reads as "none".
    const bool present = reply->type != XCB_ATOM_NONE;
    free(reply);
    return present ? value : QByteArray("none");
#else
    Q_UNUSED(w);
    Q_UNUSED(name);
    return "none";
#endif
}

// The frame as the window carries it: "dark", "light" or "none".
QByteArray Frame(QWidget* w)
{
    // On X11 the frame is what the server holds in _GTK_THEME_VARIANT; elsewhere it is the
    // widget's _vellum_dark_frame property passed through ThemeVariant, so both paths answer in
    // the same words and an unset property reads "none".
    if (OnX11())
        return X11Property(w, "_GTK_THEME_VARIANT");
    const QVariant v = w->property("_vellum_dark_frame");
    return v.isValid() ? Platform::LinuxRules::ThemeVariant(v.toBool()) : QByteArray("none");
}

void WriteSettings(const QByteArray& text)
{
    const QString path = Platform::LinuxRules::UserSettingsPath();
    // QSaveFile does not make missing folders, and settingsFolderMadeWhileOpen starts with no
    // folder, so the folder is created first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path); // replaced as a whole, as editors and settings tools do
    // QVERIFY here returns from this helper only; the test is marked failed but its caller carries
    // on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    QVERIFY(f.commit());
}

void RemoveSettings()
{
    // The whole folder goes, not only the file, so each test starts with no settings folder at
    // all.
    QDir(QFileInfo(Platform::LinuxRules::UserSettingsPath()).absolutePath()).removeRecursively();
}

} // namespace

class TestHostPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // init and cleanupTestCase remove the settings folder recursively, so the run stops at
        // once unless QStandardPaths is in test mode.
        QVERIFY(QStandardPaths::isTestModeEnabled());
        qInfo() << "platform:" << QGuiApplication::platformName();
    }
    void init() { RemoveSettings(); }
    void cleanupTestCase() { RemoveSettings(); }

    void mainWindowAsMade()
    {
        Platform::LinuxPlatform platform;
        StubEngineLibrary engines;
        Win32Window window(platform, engines);
        // The stub answers 96 for every monitor, and the geometry checked below is the requested
        // one unchanged: 10,10 with 1280 × 720.
        QVERIFY(window.Open(QStringLiteral("Kestrova (K&V) Zadadoriva Dorer AZA"), {10, 10}, {1280, 720}));
        QWidget* w = window.GetHandle();
        QVERIFY(w);
        QVERIFY(!w->isVisible()); // made hidden
        QCOMPARE(w->objectName(), QStringLiteral("VELLUM_RUNNER_WIN32_WINDOW"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Kestrova (K&V) Zadadoriva Dorer AZA"));
        QCOMPARE(w->geometry(), QRect(10, 10, 1280, 720));
        // ClientArea is in the window's own coordinates, so its origin is 0,0 whatever the
        // window's position.
        QCOMPARE(window.ClientArea(), QRect(0, 0, 1280, 720));

        QList<int> sizes;
        // Sizes are compared by width alone and in the order the icon lists them, which must match
        // IconSizes exactly.
        for (const QSize& s : w->windowIcon().availableSizes())
            sizes << s.width();
        QCOMPARE(sizes, Platform::LinuxPlatform::IconSizes());

        // WM_CLASS holds two NUL-terminated strings, the instance name (the executable's file
        // name) and the class name (the object name). The explicit length 28 (a NUL, 26
        // characters, a NUL) is needed because a QByteArray built from a plain char pointer stops
        // at the first NUL.
        if (OnX11())
            QCOMPARE(X11Property(w, "WM_CLASS"),
                     QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLatin1()
                         + QByteArray("\0VELLUM_RUNNER_WIN32_WINDOW\0", 28));

        // ShowNormal returns whether the window was visible before the call: false the first time,
        // since it was made hidden, and true the second.
        QCOMPARE(window.ShowNormal(), false);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->geometry(), QRect(10, 10, 1280, 720)); // no window manager moves it here
        QCOMPARE(window.ShowNormal(), true);

        // Close drops the handle at once, but the widget may be deleted later from the event loop,
        // so a QPointer is kept and polled until it turns null.
        QPointer<QWidget> gone = w;
        window.Close();
        QVERIFY(!window.GetHandle());
        QTRY_VERIFY(!gone);
    }

    void unknownClassMakesNoWindow()
    {
        Platform::LinuxPlatform platform;
        // A class name the platform does not know yields a null window, not a window of some
        // default class.
        QVERIFY(!platform.CreateHiddenWindow("NO_SUCH_CLASS", "t", QRect(0, 0, 10, 10), nullptr));
    }

    void contentFillsTheWindow()
    {
        Platform::LinuxPlatform platform;
        StubEngineLibrary engines;
        Win32Window window(platform, engines);
        QVERIFY(window.Open("t", {10, 10}, {640, 480}));
        // Made without a parent; AttachContent makes it a child of the window's widget and gives
        // it the whole client area, 640 × 480 here.
        auto* content = new QWidget;
        window.AttachContent(content);
        QCOMPARE(content->parentWidget(), window.GetHandle());
        QCOMPARE(content->geometry(), QRect(0, 0, 640, 480));
        window.ShowNormal();
        QVERIFY(QTest::qWaitForWindowExposed(window.GetHandle()));
        QVERIFY(content->isVisible());
        window.GetHandle()->resize(500, 300);
        // The content follows the window's size through the event loop, so its geometry is polled
        // rather than read at once.
        QTRY_COMPARE(content->geometry(), QRect(0, 0, 500, 300));
        delete content; // content may go before the window; the window carries on
        // After the delete a resize must not reach the deleted content, and ClientArea still
        // follows the window.
        window.GetHandle()->resize(520, 320);
        QTRY_COMPARE(window.ClientArea(), QRect(0, 0, 520, 320));
    }

    void frameFromTheUserSetting_data()
    {
        QTest::addColumn<QByteArray>("settings"); // empty: no file
        QTest::addColumn<QByteArray>("frame");
        // 0 gives a dark frame and 1 a light one; with no file, or a value that is not a number,
        // the frame is left unset and reads "none".
        QTest::newRow("0: dark") << QByteArray(R"({"AppsUseLightTheme": 0})") << QByteArray("dark");
        QTest::newRow("1: light") << QByteArray(R"({"AppsUseLightTheme": 1})") << QByteArray("light");
        QTest::newRow("no file: untouched") << QByteArray() << QByteArray("none");
        QTest::newRow("text: untouched") << QByteArray(R"({"AppsUseLightTheme": "dark"})") << QByteArray("none");
    }
    void frameFromTheUserSetting()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, frame);
        if (!settings.isEmpty())
            WriteSettings(settings);
        Platform::LinuxPlatform platform;
        StubEngineLibrary engines;
        Win32Window window(platform, engines);
        QVERIFY(window.Open("t", {10, 10}, {320, 200}));
        // The window is never shown here: the frame is decided while Open makes it.
        QCOMPARE(Frame(window.GetHandle()), frame);
    }

    void frameFollowsTheSettingWhileOpen()
    {
        // Written before Open so the frame starts light and each later write is a real change.
        WriteSettings(R"({"AppsUseLightTheme": 1})");
        Platform::LinuxPlatform platform;
        StubEngineLibrary engines;
        Win32Window window(platform, engines);
        QVERIFY(window.Open("t", {10, 10}, {320, 200}));
        window.ShowNormal();
        QWidget* w = window.GetHandle();
        QCOMPARE(Frame(w), QByteArray("light"));

        WriteSettings(R"({"AppsUseLightTheme": 0})");
        // A change reaches the window only after the file change is noticed through the event
        // loop, so the frame is polled.
        QTRY_COMPARE(Frame(w), QByteArray("dark"));
        WriteSettings(R"({"AppsUseLightTheme": 1})");
        QTRY_COMPARE(Frame(w), QByteArray("light"));
        // A value that is gone leaves the frame as it is.
        WriteSettings(R"({})");
        // There is no change to wait for, so a fixed 300 ms pause gives the platform time to react
        // before the frame is checked to be still light.
        QTest::qWait(300);
        QCOMPARE(Frame(w), QByteArray("light"));
    }

    void settingsFolderMadeWhileOpen()
    {
        // No settings folder at start: it appears with the value later.
        Platform::LinuxPlatform platform;
        StubEngineLibrary engines;
        Win32Window window(platform, engines);
        QVERIFY(window.Open("t", {10, 10}, {320, 200}));
        // init removed the folder, so the frame starts as "none"; WriteSettings then creates
        // folder and file after Open, and the frame must still follow.
        QCOMPARE(Frame(window.GetHandle()), QByteArray("none"));
        WriteSettings(R"({"AppsUseLightTheme": 0})");
        QTRY_COMPARE(Frame(window.GetHandle()), QByteArray("dark"));
    }

    void processProbes()
    {
        Platform::LinuxPlatform platform;
        QVERIFY(platform.AttachParentConsole()); // the test's output is open
        const auto commandLine = platform.CommandLine();
        // CommandLine is nullopt when it cannot be read; its first element is the program,
        // compared by file name only since the path may be given in another form.
        QVERIFY(commandLine && !commandLine->empty());
        QCOMPARE(QFileInfo(QString::fromStdString(commandLine->front())).fileName(),
                 QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QFile status("/proc/self/status");
        QVERIFY(status.open(QIODevice::ReadOnly));
        // The expected answer comes from /proc/self/status by the same TracerPid rule: nonzero
        // means traced, and a missing or unreadable line counts as 0, so the check holds with or
        // without a debugger attached.
        const bool traced = Platform::LinuxRules::TracerPidFromStatus(status.readAll()).value_or(0) != 0;
        QCOMPARE(platform.IsDebuggerPresent(), traced);
    }
};

KESTROVA_TEST_MAIN(TestHostPlatform)
#include "tst_host_platform.moc"

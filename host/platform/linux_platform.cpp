/*
 * Implements the host platform on Qt for Linux. LinuxRules holds the parsing helpers, and
 * LinuxPlatform keeps window classes by name and makes PlatformWindow widgets whose Qt events
 * reach the class procedure as WindowMessages. Rectangles at the interface are physical pixels and
 * are converted by the device pixel ratio on the way to and from Qt. A window gets Create before
 * its events are routed; DestroyWindow sends Destroy, drops the window from the list and defers
 * its deletion while it is still on the call stack. A watcher on the user settings file sends
 * ColorizationChanged to every live window when the file's content changes.
 */
#include "platform/linux_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#ifdef KESTROVA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace Platform {

// ---------------------------------------------------------------------------------------------
// Rules

QString LinuxRules::UserSettingsPath()
{
    // ReadUserDword and RefreshSettingsWatch both read this one path inside the user's
    // configuration folder as the toolkit reports it.
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
        + QStringLiteral("/com.kestrova/personalize.json");
}

std::optional<quint32> LinuxRules::DwordFromSettingsText(const QByteArray& text, const QString& name)
{
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object, so it gives no value instead of throwing.
    const auto doc = nlohmann::json::parse(text.constData(), text.constData() + text.size(), nullptr,
                                           /*allow_exceptions=*/false);
    if (!doc.is_object())
        return std::nullopt;
    const auto it = doc.find(name.toStdString());
    if (it == doc.end())
        return std::nullopt;
    // Non-negative integer literals parse as unsigned. {"AppsUseLightTheme": 0} gives 0,
    // 4294967296 fails the bound below, and -1 and 1.0 are not unsigned, so both give no value.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v <= 0xFFFFFFFFull)
            return static_cast<quint32>(v);
    }
    return std::nullopt; // negative, too large, fractional, text, boolean, ...
}

std::optional<long> LinuxRules::TracerPidFromStatus(const QByteArray& status)
{
    // The first TracerPid line decides: "TracerPid:\t1234" gives 1234, while an unparsable value
    // gives no value and later lines are not looked at.
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("TracerPid:"))
            continue;
        bool ok = false;
        const long pid = line.mid(int(sizeof("TracerPid:") - 1)).trimmed().toLong(&ok);
        if (ok)
            return pid;
        return std::nullopt;
    }
    return std::nullopt;
}

// Splits on NUL bytes: "a\0b\0" gives a and b with no empty last entry, "a\0\0b" keeps an empty
// middle argument, and empty input gives an empty list.
std::vector<std::string> LinuxRules::SplitProcCommandLine(const QByteArray& cmdline)
{
    std::vector<std::string> out;
    qsizetype start = 0;
    while (start < cmdline.size()) {
        qsizetype end = cmdline.indexOf('\0', start);
        if (end < 0)
            end = cmdline.size(); // a last argument without its NUL
        out.emplace_back(cmdline.constData() + start, size_t(end - start));
        start = end + 1;
    }
    return out;
}

QImage LinuxRules::IconImage(const QByteArray& pixels, int size)
{
    // A 16-pixel icon needs exactly 16*16*4 = 1024 bytes; any other length gives a null image.
    if (size <= 0 || pixels.size() != qsizetype(size) * size * 4)
        return {};
    // The image first only wraps the byte array's buffer; copy() gives it its own pixels, so it
    // outlives `pixels`.
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                  QImage::Format_ARGB32_Premultiplied)
        .copy();
}

QByteArray LinuxRules::ThemeVariant(bool dark)
{
    return dark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
}

// ---------------------------------------------------------------------------------------------
// Windows

namespace {

// Only these four event types get their own kind; every other event still reaches the procedure as
// Other.
MessageKind KindOf(QEvent::Type type)
{
    switch (type) {
    case QEvent::Close: return MessageKind::Close;
    case QEvent::Resize: return MessageKind::Size;
    case QEvent::WindowActivate: return MessageKind::Activate;
    case QEvent::ApplicationFontChange: return MessageKind::FontChange;
    default: return MessageKind::Other;
    }
}

qreal RatioOf(const QWidget* w)
{
    // Without a widget the primary screen's ratio is used, and 1.0 when there is no screen.
    if (w)
        return w->devicePixelRatioF();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}

QRect ToLogical(const QRect& r, qreal dpr)
{
    // Each field is rounded on its own. At ratio 1.5, physical 1280x720 becomes logical 853x480,
    // and ToPhysical turns it back into 1279.5 rounded to 1280 by 720.
    if (dpr == 1.0)
        return r;
    return QRect(qRound(r.x() / dpr), qRound(r.y() / dpr), qRound(r.width() / dpr),
                 qRound(r.height() / dpr));
}

QRect ToPhysical(const QRect& r, qreal dpr)
{
    if (dpr == 1.0)
        return r;
    return QRect(qRound(r.x() * dpr), qRound(r.y() * dpr), qRound(r.width() * dpr),
                 qRound(r.height() * dpr));
}

// Widgets are deleted at once unless an event of theirs or the main loop may still be running
// through them; then when control is back in the loop.
void Dispose(QWidget* w, bool insideOwnEvent)
{
    // A positive loop level means exec is running somewhere on this thread, so deletion waits for
    // the loop. After the loop has returned, as in ~LinuxPlatform, the widget is deleted at once.
    if (insideOwnEvent || QThread::currentThread()->loopLevel() > 0)
        w->deleteLater();
    else
        delete w;
}

#ifdef KESTROVA_HAVE_XCB
xcb_connection_t* X11Connection()
{
    // There is no X11 connection when the toolkit runs on another window system, and every X11
    // helper below then does nothing.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // With only_if_exists set to 0 the server creates a missing atom. The reply is a blocking
    // round trip and must be released with free.
    auto cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

void SetX11Property(QWidget* w, const char* property, const char* type, const QByteArray& value)
{
    xcb_connection_t* c = X11Connection();
    // winId() below needs a native window; without one, or off X11, the property is not set.
    if (!c || !w->windowHandle())
        return;
    const xcb_atom_t name = Atom(c, property);
    const xcb_atom_t kind = type ? Atom(c, type) : xcb_atom_t(XCB_ATOM_STRING);
    if (name == XCB_ATOM_NONE || kind == XCB_ATOM_NONE)
        return;
    // Format 8 with the byte count of `value` writes it as raw bytes and replaces any earlier
    // value; callers put in any NUL separators themselves.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), name, kind, 8,
                        uint32_t(value.size()), value.constData());
    xcb_flush(c);
}
#endif

} // namespace

// A widget whose events go to the procedure of its window class; m_depth counts sends still
// running, so a destroy from inside one is deferred.
class PlatformWindow : public QWidget {
public:
    PlatformWindow(LinuxPlatform* platform, WindowProc procedure)
        : m_platform(platform), m_procedure(procedure)
    {
    }

    MessageResult Send(const WindowMessage& message)
    {
        // A window of a class without a procedure gets default processing for every message.
        if (!m_procedure)
            return kDefaultProcessing;
        ++m_depth;
        const MessageResult result = m_procedure(this, message);
        --m_depth;
        return result;
    }

    void MarkCreated() { m_created = true; }
    bool InsideOwnEvent() const { return m_depth > 0; }
    // Returns true only the first time, so a DestroyWindow called again from the Destroy handler
    // does nothing.
    bool BeginDestroy()
    {
        if (m_destroying)
            return false;
        m_destroying = true;
        return true;
    }

protected:
    bool event(QEvent* e) override
    {
        // Events before MarkCreated, such as those raised while Create is being handled, and
        // events after destruction began go straight to Qt.
        if (!m_created || m_destroying)
            return QWidget::event(e);
        WindowMessage message;
        message.kind = KindOf(e->type());
        message.event = e;
        // A result that tests true means the procedure handled the event, and Qt does not see it.
        if (Send(message))
            return true;
        if (message.kind == MessageKind::Close) {
            // The default for a close request: the window is destroyed.
            e->accept();
            // The depth is raised because this event is still running in the widget, so Dispose
            // must use deleteLater.
            ++m_depth;
            m_platform->DestroyWindow(this);
            --m_depth;
            return true;
        }
        return QWidget::event(e);
    }

private:
    LinuxPlatform* m_platform;
    WindowProc m_procedure;
    // Nesting level of Send, including the close default below.
    int m_depth = 0;
    bool m_created = false;
    bool m_destroying = false;
};

// ---------------------------------------------------------------------------------------------
// LinuxPlatform

LinuxPlatform::LinuxPlatform() : LinuxPlatform(Options{}) {}

// Folder changes also lead to OnSettingsTouched: a file that is created or replaced can show up
// only as a change of its folder.
LinuxPlatform::LinuxPlatform(Options options) : m_options(options)
{
    m_settingsWatcher = new QFileSystemWatcher(this);
    connect(m_settingsWatcher, &QFileSystemWatcher::fileChanged, this, &LinuxPlatform::OnSettingsTouched);
    connect(m_settingsWatcher, &QFileSystemWatcher::directoryChanged, this,
            &LinuxPlatform::OnSettingsTouched);
    RefreshSettingsWatch();
}

LinuxPlatform::~LinuxPlatform()
{
    // The QPointer copies skip windows already deleted during the loop.
    const QList<QPointer<PlatformWindow>> windows = m_windows; // DestroyWindow edits the list
    for (const QPointer<PlatformWindow>& w : windows)
        if (w)
            DestroyWindow(w);
}

bool LinuxPlatform::AttachParentConsole()
{
    // Whoever started the process gave it somewhere to write: a terminal or any open stream.
    const auto open = [](int fd) { return isatty(fd) || fcntl(fd, F_GETFD) != -1; };
    return open(STDOUT_FILENO) || open(STDERR_FILENO);
}

bool LinuxPlatform::IsDebuggerPresent()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const auto pid = LinuxRules::TracerPidFromStatus(f.readAll());
    return pid && *pid != 0;
}

bool LinuxPlatform::AllocConsole()
{
    // Nothing to allocate: the controlling terminal, when the process has one, is the console.
    const int fd = open("/dev/tty", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool LinuxPlatform::ReopenStandardOutput() { return std::freopen("/dev/tty", "w", stdout) != nullptr; }

bool LinuxPlatform::ReopenStandardError() { return std::freopen("/dev/tty", "w", stderr) != nullptr; }

// stderr's descriptor now refers to the same open file as stdout's.
void LinuxPlatform::DuplicateStandardOutputOnError() { dup2(fileno(stdout), STDERR_FILENO); }

void LinuxPlatform::ResyncStandardStreams()
{
    // clear() resets error flags a stream may have set while writing failed; a stream with an
    // error flag set writes nothing.
    std::ios::sync_with_stdio(true);
    for (std::ostream* s : {&std::cout, &std::cerr, &std::clog})
        s->clear();
    for (std::wostream* s : {&std::wcout, &std::wcerr, &std::wclog})
        s->clear();
}

std::optional<std::vector<std::string>> LinuxPlatform::CommandLine()
{
    // Read from /proc rather than argv, which the toolkit edits while taking its own options.
    const int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[4096];
    // Reads 4096-byte chunks until end of file; any read error gives no command line.
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    close(fd);
    // An empty read gives no value rather than an empty list, so CommandLineArgsUtf8 returns an
    // empty list either way.
    if (bytes.isEmpty())
        return std::nullopt;
    return LinuxRules::SplitProcCommandLine(bytes);
}

bool LinuxPlatform::RegisterWindowClass(const WindowClass& windowClass)
{
    // A repeated name is refused, so the first registration of a name stays in force until
    // UnregisterWindowClass.
    if (windowClass.name.isEmpty() || !windowClass.procedure || m_classes.contains(windowClass.name))
        return false;
    m_classes.insert(windowClass.name, windowClass);
    return true;
}

void LinuxPlatform::UnregisterWindowClass(const QString& name) { m_classes.remove(name); }

QList<int> LinuxPlatform::IconSizes() { return {16, 24, 32, 48, 64, 128, 256}; }

QIcon LinuxPlatform::LoadApplicationIcon()
{
    // The sizes are kept as their pixels, stored uncompressed: nothing to decode on the way to
    // the first frame (a PNG read would also load every image format plugin of the toolkit).
    QIcon icon;
    for (int size : IconSizes()) {
        // A missing resource gives empty data, IconImage then gives a null image, and that size is
        // skipped; with none found the icon is empty.
        const QResource pixels(QStringLiteral(":/kestrova_app/icons/app_%1.argb32").arg(size));
        const QImage image = LinuxRules::IconImage(pixels.uncompressedData(), size);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

MonitorHandle LinuxPlatform::MonitorFromPoint(const QPoint& point)
{
    if (QScreen* s = QGuiApplication::screenAt(point))
        return s;
    // No screen contains the point, so the nearest one is taken by squared distance to its
    // rectangle. (-100, 50) against a screen at (0,0,1920,1080) gives dx 100, dy 0, d 10000. A tie
    // keeps the earlier screen.
    QScreen* nearest = nullptr;
    qint64 best = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        // qint64 keeps the squares from overflowing for points far outside every screen.
        const qint64 dx = point.x() < g.left() ? g.left() - point.x() : qMax(0, point.x() - g.right());
        const qint64 dy = point.y() < g.top() ? g.top() - point.y() : qMax(0, point.y() - g.bottom());
        const qint64 d = dx * dx + dy * dy;
        if (!nearest || d < best) {
            nearest = s;
            best = d;
        }
    }
    return nearest ? nearest : QGuiApplication::primaryScreen();
}

QRect LinuxPlatform::MonitorWorkArea(MonitorHandle monitor)
{
    if (!monitor)
        return QRect();
    // The available geometry leaves out the areas the desktop reserves, such as panels, and is
    // returned in physical pixels.
    return ToPhysical(monitor->availableGeometry(), monitor->devicePixelRatio());
}

WindowHandle LinuxPlatform::CreateHiddenWindow(const QString& className, const QString& title,
                                               const QRect& rect, void* createParam)
{
    const auto cls = m_classes.constFind(className);
    if (cls == m_classes.constEnd())
        return nullptr;

    auto* w = new PlatformWindow(this, cls->procedure);
    w->setObjectName(className);
    w->setWindowTitle(title);
    const QScreen* screen = MonitorFromPoint(rect.topLeft());
    // `rect` is physical; it is converted with the ratio of the monitor under its top-left corner,
    // as the window is not on a screen yet.
    w->setGeometry(ToLogical(rect, screen ? screen->devicePixelRatio() : 1.0));
    if (!cls->icon.isNull())
        w->setWindowIcon(cls->icon);
    w->winId(); // the native window exists from here on, still unmapped
    // When no native window could be made the widget is deleted and the caller gets null.
    if (!w->windowHandle()) {
        delete w;
        return nullptr;
    }
#ifdef KESTROVA_HAVE_XCB
    const QByteArray instance = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    // WM_CLASS holds two NUL-terminated texts: the instance, here the executable's file name, then
    // the class name.
    SetX11Property(w, "WM_CLASS", nullptr, instance + '\0' + className.toLatin1() + '\0');
#endif
    // The QPointer lets the slot skip a window already deleted; the connection lives as long as
    // both the window and the platform.
    connect(w->windowHandle(), &QWindow::screenChanged, this, [this, w = QPointer<PlatformWindow>(w)] {
        if (!w)
            return;
        // The toolkit keeps the window's logical geometry across monitors; in physical pixels
        // that is the place where the window belongs on the new monitor.
        WindowMessage message;
        message.kind = MessageKind::DpiChanged;
        // For example, logical 853x480 moved to a screen of ratio 2 is suggested as 1706x960.
        message.suggestedRect = ToPhysical(w->geometry(), RatioOf(w));
        w->Send(message);
    });
    m_windows.append(w);

    // Create is sent after the window is listed and before MarkCreated, so the procedure sees
    // Create before any routed event. The window is returned unmapped.
    WindowMessage create;
    create.kind = MessageKind::Create;
    create.createParam = createParam;
    w->Send(create);
    w->MarkCreated();
    return w;
}

void LinuxPlatform::DestroyWindow(WindowHandle window)
{
    auto* w = dynamic_cast<PlatformWindow*>(window);
    // Widgets not made here, windows already removed and windows already being destroyed are
    // ignored.
    if (!w || !m_windows.contains(w) || !w->BeginDestroy())
        return;
    WindowMessage destroy;
    destroy.kind = MessageKind::Destroy;
    // Destroy goes out while the window is still listed and before its user data is reset.
    w->Send(destroy);
    SetWindowUserData(w, nullptr);
    m_windows.removeAll(w);
    w->hide();
    Dispose(w, w->InsideOwnEvent());
}

bool LinuxPlatform::ShowWindowNormal(WindowHandle window)
{
    if (!window)
        return false;
    const bool wasVisible = window->isVisible();
    // With exitAfterFirstFrame the first PlatformWindow shown is watched, only once per platform.
    if (m_options.exitAfterFirstFrame && !m_firstFrameWatched) {
        if (auto* w = dynamic_cast<PlatformWindow*>(window)) {
            m_firstFrameWatched = true;
            WatchFirstFrame(w);
        }
    }
    window->showNormal();
    // Returns whether the window was already visible before this call.
    return wasVisible;
}

QRect LinuxPlatform::ClientRect(WindowHandle window)
{
    if (!window)
        return {};
    // The rectangle starts at (0,0): at ratio 1.5 a logical 853x480 widget reports 1280x720.
    return ToPhysical(QRect(QPoint(0, 0), window->size()), RatioOf(window));
}

void LinuxPlatform::MoveWindow(WindowHandle window, const QRect& rect)
{
    if (!window)
        return;
    window->setGeometry(ToLogical(rect, RatioOf(window)));
    window->update();
}

void LinuxPlatform::SetParentWindow(WindowHandle child, WindowHandle parent)
{
    if (!child)
        return;
    // Qt hides a widget whose parent is changed, so it is shown again below; a null parent makes
    // it top-level.
    if (child->parentWidget() != parent)
        child->setParent(parent);
    child->setVisible(true); // shown together with its parent
}

void LinuxPlatform::SetFocus(WindowHandle window)
{
    if (!window)
        return;
    // Keyboard focus already inside the window stays where it is.
    const QWidget* focus = window->window()->focusWidget();
    // Skipping setFocus keeps focus on a child widget that already holds it instead of moving it
    // to `window`.
    if (focus && (focus == window || window->isAncestorOf(focus)))
        return;
    window->setFocus(Qt::ActiveWindowFocusReason);
}

void LinuxPlatform::SetWindowIcon(WindowHandle window, const QIcon& icon)
{
    // The window may carry this very icon already (from its class): handing it to the window
    // system again would convert every size once more.
    if (window && (window->windowIcon().isNull() || window->windowIcon().cacheKey() != icon.cacheKey()))
        window->setWindowIcon(icon);
}

std::optional<quint32> LinuxPlatform::ReadUserDword(const QString& name)
{
    // The file is read fresh on every call; a missing or unreadable file gives no value.
    QFile f(LinuxRules::UserSettingsPath());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return LinuxRules::DwordFromSettingsText(f.readAll(), name);
}

void LinuxPlatform::SetDarkFrame(WindowHandle window, bool dark)
{
    if (!window)
        return;
    // The dynamic property is always set; the X11 theme variant is only added when the toolkit
    // runs on X11.
    window->setProperty("_vellum_dark_frame", dark);
#ifdef KESTROVA_HAVE_XCB
    SetX11Property(window, "_GTK_THEME_VARIANT", "UTF8_STRING", LinuxRules::ThemeVariant(dark));
#endif
}

void LinuxPlatform::PostQuit(int exitCode)
{
    // Queued, so a quit posted before RunMessageLoop still takes effect once exec starts
    // delivering events.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
        Qt::QueuedConnection);
}

int LinuxPlatform::RunMessageLoop()
{
    // Only a posted quit ends the loop, as closing the last window does not by itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Returns the code passed to PostQuit.
    return QCoreApplication::exec();
}

void LinuxPlatform::RefreshSettingsWatch()
{
    const QString file = LinuxRules::UserSettingsPath();
    QString folder = QFileInfo(file).absolutePath();
    // The folder may not exist yet: watch the nearest folder that does.
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder)
            break;
        folder = up;
    }
    const QStringList wantedFiles = QFileInfo::exists(file) ? QStringList{file} : QStringList{};
    const QStringList wantedDirs = QFileInfo(folder).isDir() ? QStringList{folder} : QStringList{};
    // Paths no longer wanted are removed first and missing ones added, so a repeated call leaves
    // the watcher unchanged.
    for (const QString& p : m_settingsWatcher->files())
        if (!wantedFiles.contains(p))
            m_settingsWatcher->removePath(p);
    for (const QString& p : m_settingsWatcher->directories())
        if (!wantedDirs.contains(p))
            m_settingsWatcher->removePath(p);
    for (const QString& p : wantedFiles)
        if (!m_settingsWatcher->files().contains(p))
            m_settingsWatcher->addPath(p);
    for (const QString& p : wantedDirs)
        if (!m_settingsWatcher->directories().contains(p))
            m_settingsWatcher->addPath(p);

    QFile f(file);
    // The snapshot that OnSettingsTouched compares; no value stands for a missing or unreadable
    // file.
    m_lastSettings = f.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(f.readAll()) : std::nullopt;
}

void LinuxPlatform::OnSettingsTouched()
{
    const std::optional<QByteArray> before = m_lastSettings;
    RefreshSettingsWatch();
    // Touches that leave the content the same, such as other files changing in the watched folder,
    // send nothing. A file appearing or vanishing counts as a change.
    if (m_lastSettings == before)
        return;
    WindowMessage message;
    message.kind = MessageKind::ColorizationChanged;
    // A copy is taken because a handler may destroy windows while the list is being walked.
    const QList<QPointer<PlatformWindow>> windows = m_windows;
    for (const QPointer<PlatformWindow>& w : windows)
        if (w)
            w->Send(message);
}

namespace {
// Sees the first exposure of a shown window; the toolkit paints and flushes the window while
// handling that event, so whatever is queued from here runs after the frame reached the screen.
class FirstFrameWatch : public QObject {
public:
    // Parented to the QWindow, so the watch goes away with it when no exposure ever comes.
    FirstFrameWatch(QWindow* window, std::function<void()> done)
        : QObject(window), m_window(window), m_done(std::move(done))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Expose is also sent when a window is hidden; isExposed() keeps only the exposure that
        // shows it, and m_done being cleared makes this happen once.
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed() && m_done) {
            m_window->removeEventFilter(this);
            // A zero-delay timer runs after the current event, so `done` follows the paint and
            // flush of that frame.
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(m_done));
            m_done = nullptr;
            deleteLater();
        }
        // The filter never consumes the event, so the window still paints.
        return false;
    }

private:
    QWindow* m_window;
    std::function<void()> m_done;
};
} // namespace

void LinuxPlatform::WatchFirstFrame(PlatformWindow* window)
{
    if (!window->windowHandle())
        return;
    QPointer<PlatformWindow> w(window);
    const auto start = m_options.processStart;
    new FirstFrameWatch(window->windowHandle(), [this, w, start] {
        // Time since process start, counted in microseconds and shown as milliseconds: 1234567
        // microseconds prints 1234.6 ms.
        const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count()
            / 1000.0;
        std::fprintf(stdout, "first frame: %.1f ms\n", ms);
        std::fflush(stdout);
        // The QPointer skips a window that was already destroyed before its first frame.
        if (w)
            DestroyWindow(w); // as if the user closed it
    });
}

} // namespace Platform

/*
 * Starts an application that lives in a separate shared library and hosts it in a Qt widget.
 * CreateViewControllerIn checks the assets folder, the ICU data header and the library file, loads
 * the library and finds its entry point. It then builds a view widget and an engine, and calls the
 * entry point with VellumEntryArgs that hold argv, the assets path and an engine handle. The
 * library calls back through InvokePlugin with that handle, which is looked up in LiveEngines to
 * reach handlers registered through a LinuxPluginRegistrar. Frames are coalesced onto single-shot
 * timers, and next-frame callbacks run after each drawn or repainted frame. The controller owns
 * both engine and view and destroys the view first.
 */
#include "engine/linux_engine.h"

#include "engine/icu_data.h"
#include "engine/vellum_entry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <dlfcn.h>
#include <iostream>
#include <map>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------------------------

class LinuxPluginRegistrar : public VellumPluginRegistrar {
public:
    // The view is held through a QPointer, so it reads as null once the widget is deleted.
    LinuxPluginRegistrar(QString name, QWidget* view) : m_name(std::move(name)), m_view(view) {}

    QString pluginName() const override { return m_name; }
    QWidget* view() const override { return m_view; }
    void addMethodHandler(const QString& method, PluginMethodHandler handler) override
    {
        // QHash::insert replaces any handler already registered under the same method name.
        m_handlers.insert(method, std::move(handler));
    }

    const PluginMethodHandler* handler(const QString& method) const
    {
        // The returned pointer points into the hash and stays valid only until the handlers
        // change.
        const auto it = m_handlers.constFind(method);
        return it == m_handlers.constEnd() ? nullptr : &it.value();
    }

private:
    QString m_name;
    QPointer<QWidget> m_view;
    QHash<QString, PluginMethodHandler> m_handlers;
};

// The engine's view: the native child window that the application fills.
class LinuxVellumView : public VellumView {
public:
    explicit LinuxVellumView(QWidget* widget) : m_widget(widget) {}
    ~LinuxVellumView() override
    {
        // Null when the widget was already deleted elsewhere, for example by a parent window.
        if (!m_widget)
            return;
        QWidget* w = m_widget;
        w->hide();
        // Detaching from the parent means a later deletion of the parent window cannot delete the
        // widget a second time.
        w->setParent(nullptr);
        // Application code may be on the stack (a button that closed the window): while the
        // loop runs, the view goes when control is back in the loop.
        if (QThread::currentThread()->loopLevel() > 0)
            w->deleteLater();
        else
            delete w;
    }
    Platform::WindowHandle GetNativeWindow() override { return m_widget; }
    QWidget* widget() const { return m_widget; }

private:
    QPointer<QWidget> m_widget;
};

class LinuxVellumEngine;
// Maps engine ids to live engines so that InvokePlugin can turn the opaque handle it receives into
// an engine, or reject it.
QHash<quintptr, LinuxVellumEngine*>& LiveEngines()
{
    static QHash<quintptr, LinuxVellumEngine*> engines;
    return engines;
}

class LinuxVellumEngine : public QObject, public VellumEngine {
public:
    LinuxVellumEngine()
    {
        // Ids start at 1 and only increase, so 0 is never a live handle and a destroyed engine's
        // id is not handed out again.
        static quintptr nextId = 0;
        m_id = ++nextId;
        LiveEngines().insert(m_id, this);
    }
    // Once removed, a handle held by the library for this engine finds nothing, and InvokePlugin
    // returns 0.
    ~LinuxVellumEngine() override { LiveEngines().remove(m_id); }

    quintptr id() const { return m_id; }
    void setView(QWidget* view) { m_view = view; }

    void ReloadSystemFonts() override
    {
        if (!m_view)
            return;
        // Text metrics may have changed: lay everything out again and draw a new frame.
        m_view->setFont(QFont());
        // updateGeometry on every descendant invalidates their size hints so layouts recompute
        // with the new metrics.
        for (QWidget* w : m_view->findChildren<QWidget*>())
            w->updateGeometry();
        m_view->update();
        ScheduleFrame();
    }

    VellumPluginRegistrar* GetRegistrarForPlugin(const QString& pluginName) override
    {
        // operator[] creates an empty slot on first use. The registrar is made once per plugin
        // name with the view as it is at that moment, and later calls return the same pointer.
        auto& slot = m_registrars[pluginName];
        if (!slot)
            slot = std::make_unique<LinuxPluginRegistrar>(pluginName, m_view);
        return slot.get();
    }

    void SetNextFrameCallback(std::function<void()> callback) override
    {
        // Empty callbacks are dropped so RunFrameCallbacks never calls an empty std::function.
        if (callback)
            m_nextFrame.push_back(std::move(callback));
    }

    void ScheduleFrame()
    {
        // Coalesces requests: any number of calls before the timer fires lead to a single
        // DrawFrame.
        if (m_frameScheduled)
            return;
        m_frameScheduled = true;
        // With `this` as context, the queued call is dropped if the engine is destroyed before it
        // fires.
        QTimer::singleShot(0, this, [this] { DrawFrame(); });
    }

    // The window holding the view was repainted: a frame reached the screen.
    void WindowRepainted()
    {
        // Callbacks run from the event loop after the repaint instead of inside the update
        // handling that reported it.
        if (!m_nextFrame.empty())
            QTimer::singleShot(0, this, [this] { RunFrameCallbacks(); });
    }

    bool InvokePluginMethod(const QString& plugin, const QString& method, const QStringList& arguments,
                            QStringList* result) const
    {
        // Returns false, leaving `result` untouched, when the plugin has no registrar, the method
        // has no handler, or the handler is empty.
        const auto it = m_registrars.find(plugin);
        if (it == m_registrars.end() || !it->second)
            return false;
        const PluginMethodHandler* handler = it->second->handler(method);
        if (!handler || !*handler)
            return false;
        *result = (*handler)(arguments);
        return true;
    }

    // What the application's entry point is handed; kept for the engine's lifetime.
    void PrepareEntryArgs(const std::vector<std::string>& arguments, const QString& assetsPath);
    const VellumEntryArgs* entryArgs() const { return &m_entryArgs; }

private:
    void DrawFrame()
    {
        // Cleared before drawing, so a callback that calls ScheduleFrame again gets a new frame
        // instead of being ignored.
        m_frameScheduled = false;
        if (!m_view)
            return;
        QWidget* top = m_view->window();
        const bool onScreen =
            m_view->isVisible() && top->windowHandle() && top->windowHandle()->isExposed();
        if (onScreen) {
            // repaint paints synchronously, so the frame has been drawn before the callbacks below
            // run.
            m_view->repaint();
        } else {
            // Not on screen yet: the frame is only made ready (styles applied, layouts settled).
            // It is painted once, when the window that is shown from the callbacks is first
            // exposed; drawing it into a buffer first would paint the whole view twice.
            m_view->ensurePolished();
            if (QLayout* layout = m_view->layout())
                layout->activate();
        }
        // Callbacks run whether the frame was painted or only prepared.
        RunFrameCallbacks();
    }

    void RunFrameCallbacks()
    {
        std::vector<std::function<void()>> callbacks;
        // Swapping out first means callbacks added while these run wait for the next frame, and
        // the vector being looped over is never changed.
        callbacks.swap(m_nextFrame);
        for (auto& callback : callbacks)
            callback();
    }

    quintptr m_id = 0;
    QPointer<QWidget> m_view;
    std::map<QString, std::unique_ptr<LinuxPluginRegistrar>> m_registrars;
    std::vector<std::function<void()>> m_nextFrame;
    bool m_frameScheduled = false;

    // These members own the memory that m_entryArgs points into, so the library's argv and assets
    // path stay valid as long as the engine lives.
    std::vector<std::string> m_argumentStorage;
    std::vector<const char*> m_argumentPointers;
    QByteArray m_assetsPath;
    VellumEntryArgs m_entryArgs{};
};

extern "C" int InvokePlugin(void* engine, const char* plugin, const char* method, int argc,
                            const char* const* argv, VellumReplyFn reply, void* replyContext)
{
    // The handle is an engine id, not an address, so a stale or foreign value simply misses the
    // lookup.
    LinuxVellumEngine* target = LiveEngines().value(reinterpret_cast<quintptr>(engine), nullptr);
    // Returns 0 for an unknown engine, a null plugin or method name, a negative count, or a
    // positive count with no argv. Null entries inside argv become empty strings.
    if (!target || !plugin || !method || argc < 0 || (argc > 0 && !argv))
        return 0;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i] ? argv[i] : "");
    QStringList result;
    if (!target->InvokePluginMethod(QString::fromUtf8(plugin), QString::fromUtf8(method), arguments,
                                    &result))
        return 0;
    if (reply) {
        // The UTF-8 buffers live in `texts` until reply returns. The pointers handed to reply are
        // valid only during that call, and the array has no null terminator.
        std::vector<QByteArray> texts;
        std::vector<const char*> pointers;
        texts.reserve(size_t(result.size()));
        for (const QString& value : result)
            texts.push_back(value.toUtf8());
        for (const QByteArray& text : texts)
            pointers.push_back(text.constData());
        reply(replyContext, int(pointers.size()), pointers.data());
    }
    // Success is reported even when no reply function was given; the result is then discarded.
    return 1;
}

void LinuxVellumEngine::PrepareEntryArgs(const std::vector<std::string>& arguments,
                                         const QString& assetsPath)
{
    // The arguments are copied first so that the c_str pointers taken next refer to strings this
    // engine owns.
    m_argumentStorage = arguments;
    m_argumentPointers.clear();
    for (const std::string& a : m_argumentStorage)
        m_argumentPointers.push_back(a.c_str());
    // The trailing null follows the C main convention of argv[argc] being null, and argc below
    // does not count it.
    m_argumentPointers.push_back(nullptr);
    // encodeName gives the path in the local file-name encoding that the library's file calls
    // expect.
    m_assetsPath = QFile::encodeName(assetsPath);

    m_entryArgs.abiVersion = VELLUM_ENTRY_ABI;
    m_entryArgs.view = m_view;
    m_entryArgs.argc = int(m_argumentStorage.size());
    m_entryArgs.argv = m_argumentPointers.data();
    m_entryArgs.assetsPath = m_assetsPath.constData();
    // The handle given to the library is the id cast to a pointer, matching the lookup in
    // InvokePlugin.
    m_entryArgs.engine = reinterpret_cast<void*>(m_id);
    m_entryArgs.invokePlugin = &InvokePlugin;
}

// ---------------------------------------------------------------------------------------------

class LinuxVellumViewController : public VellumViewController {
public:
    LinuxVellumViewController() = default;
    LinuxVellumViewController(std::unique_ptr<LinuxVellumEngine> engine,
                              std::unique_ptr<LinuxVellumView> view)
        : m_engine(std::move(engine)), m_view(std::move(view))
    {
    }
    ~LinuxVellumViewController() override
    {
        // The view (and the application's widgets in it) first, then the engine.
        m_view.reset();
        m_engine.reset();
    }

    VellumEngine* engine() override { return m_engine.get(); }
    VellumView* view() override { return m_view.get(); }
    void ForceRedraw() override
    {
        if (m_engine)
            m_engine->ScheduleFrame();
    }
    std::optional<Platform::MessageResult> HandleTopLevelWindowProc(
        Platform::WindowHandle, const Platform::WindowMessage& message) override
    {
        // The engine watches the window's repaints for its frame callbacks.
        if (m_engine && message.event && message.event->type() == QEvent::UpdateRequest)
            m_engine->WindowRepainted();
        // A close request goes to the view first, as a close event the application may refuse
        // (it then keeps the window open, e.g. to ask, and closes it itself later).
        if (message.kind == Platform::MessageKind::Close && m_view && m_view->widget()) {
            // sendEvent delivers the close event synchronously, so isAccepted reflects the
            // application's answer immediately.
            QCloseEvent close;
            QCoreApplication::sendEvent(m_view->widget(), &close);
            if (!close.isAccepted()) {
                if (message.event)
                    message.event->ignore();
                // Returning a result marks the message as handled. std::nullopt below lets the
                // window close normally.
                return true;
            }
        }
        return std::nullopt;
    }

private:
    std::unique_ptr<LinuxVellumEngine> m_engine;
    std::unique_ptr<LinuxVellumView> m_view;
};

} // namespace

// -------------------------------------------------------------------------------------------------

LinuxVellumEngineLibrary::LinuxVellumEngineLibrary(QString baseFolder, ErrorSink errorSink)
    : m_baseFolder(std::move(baseFolder)), m_errorSink(std::move(errorSink))
{
}

QString LinuxVellumEngineLibrary::ExecutableFolder()
{
    char buffer[4096];
    // readlink writes no terminating null, so one byte is reserved for it. A length filling the
    // buffer may be truncated and is treated as unknown.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0 || n >= ssize_t(sizeof buffer - 1))
        return {};
    buffer[n] = '\0';
    const QFileInfo exe(QFile::decodeName(buffer));
    if (!exe.isAbsolute())
        return {};
    return exe.absolutePath();
}

void LinuxVellumEngineLibrary::Fail(const QString& line) const
{
    // When a sink is set it receives the line instead of stderr.
    if (m_errorSink) {
        m_errorSink(line);
        return;
    }
    const QByteArray text = line.toLocal8Bit() + '\n';
    std::fputs(text.constData(), stderr);
    std::fflush(stderr);
}

std::unique_ptr<VellumViewController> LinuxVellumEngineLibrary::CreateViewController(
    int width, int height, const VellumProject& project)
{
    // A null host makes the view widget a top-level window of its own.
    return CreateViewControllerIn(nullptr, width, height, project);
}

std::unique_ptr<VellumViewController> LinuxVellumEngineLibrary::CreateViewControllerIn(
    Platform::WindowHandle host, int width, int height, const VellumProject& project)
{
    // Every failure is reported once with a "Cannot start: " prefix and returns an empty
    // controller whose engine and view are null, never a null pointer.
    auto failed = [this](const QString& line) {
        Fail(QStringLiteral("Cannot start: ") + line);
        return std::make_unique<LinuxVellumViewController>();
    };

    const QString base = m_baseFolder.isEmpty() ? ExecutableFolder() : m_baseFolder;
    if (base.isEmpty())
        return failed(QStringLiteral("the folder of the executable is unknown (/proc/self/exe)"));
    const QDir baseDir(base);
    // Relative project paths are taken against the base folder; absoluteFilePath leaves absolute
    // ones as they are. cleanPath removes "." and ".." parts.
    const auto resolve = [&](const QString& path) { return QDir::cleanPath(baseDir.absoluteFilePath(path)); };

    const QString assets = resolve(project.assetsPath());
    if (!QFileInfo(assets).isDir())
        return failed(QStringLiteral("the assets folder %1 is missing (%2)").arg(project.assetsPath(), assets));

    const QString icu = resolve(project.icuDataPath());
    {
        QFile f(icu);
        if (!QFileInfo(icu).isFile() || !f.open(QIODevice::ReadOnly))
            return failed(QStringLiteral("the ICU data %1 is missing (%2)").arg(project.icuDataPath(), icu));
        // Only the first kHeadSize bytes are read. A shorter file yields a short head, which fails
        // the check.
        if (!IcuData::IsCommonDataHead(f.read(IcuData::kHeadSize)))
            return failed(QStringLiteral("the ICU data %1 is not ICU common data (%2)")
                              .arg(project.icuDataPath(), icu));
    }

    const QString library = resolve(project.appLibraryPath());
    if (!QFileInfo(library).isFile())
        return failed(QStringLiteral("the application library %1 is missing (%2)")
                          .arg(project.appLibraryPath(), library));
    // An absolute path: the loader takes exactly this file and searches nowhere else. The library
    // stays loaded for the rest of the process (its code may still be referenced by Qt's
    // metatype and resource tables).
    void* handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return failed(QStringLiteral("the application library %1 cannot be loaded: %2")
                          .arg(project.appLibraryPath(), QString::fromLocal8Bit(why ? why : "unknown error")
                                                             .simplified()));
    }
    // An empty entry point name in the project falls back to the default symbol.
    const QByteArray symbol =
        project.entrypoint().isEmpty() ? QByteArrayLiteral(VELLUM_ENTRY_SYMBOL) : project.entrypoint().toUtf8();
    auto entry = reinterpret_cast<VellumEntryFn>(dlsym(handle, symbol.constData()));
    if (!entry)
        return failed(QStringLiteral("the application library %1 has no entry point %2 (%3)")
                          .arg(project.appLibraryPath(), QString::fromLatin1(symbol), library));

    auto engine = std::make_unique<LinuxVellumEngine>();
    // Made inside the window it will be attached to: moving a filled view into another window
    // makes the toolkit style every widget of the application once more.
    auto* widget = new QWidget(host);
    widget->setObjectName(QStringLiteral("vellum_view"));
    widget->setFocusPolicy(Qt::StrongFocus);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpr = screen ? screen->devicePixelRatio() : 1.0;
    // width and height arrive in device pixels and are sized in logical ones. For example, 1920 by
    // 1080 at a ratio of 2 becomes 960 by 540, and each side is at least 1.
    widget->resize(qMax(1, qRound(width / dpr)), qMax(1, qRound(height / dpr)));
    auto view = std::make_unique<LinuxVellumView>(widget);
    // setView has to come before PrepareEntryArgs, which copies m_view into the entry arguments.
    engine->setView(widget);
    engine->PrepareEntryArgs(project.entrypointArguments(), assets);

    const int code = entry(engine->entryArgs());
    // On failure the local view is destroyed before the engine (reverse declaration order), which
    // deletes the widget the entry point may have filled.
    if (code != 0)
        return failed(QStringLiteral("the entry point %1 of %2 failed with code %3")
                          .arg(QString::fromLatin1(symbol), project.appLibraryPath())
                          .arg(code));

    return std::make_unique<LinuxVellumViewController>(std::move(engine), std::move(view));
}

int LinuxVellumEngineLibrary::GetDpiForMonitor(Platform::MonitorHandle monitor)
{
    // Without a monitor, 96 dots per inch is assumed.
    if (!monitor)
        return 96;
    // Example: a logical 96 dots per inch at a ratio of 1.5 gives 144.
    return qRound(monitor->logicalDotsPerInch() * monitor->devicePixelRatio());
}

void LinuxVellumEngineLibrary::ResyncOutputStreams()
{
    // The engine writes through the C++ streams and stderr; they are usable again after a reopen.
    std::cout.clear();
    std::cerr.clear();
    std::clog.clear();
}

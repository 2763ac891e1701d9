// The engine in this process against bundle folders made per test: what it checks before it
// loads anything, what it hands the application's entry point, frames while hidden and on
// screen, plugins reached through the entry arguments, and a working directory that never
// decides which library is loaded.
#include "engine/linux_engine.h"
#include "engine/vellum_entry.h"
#include "host_utils.h"
#include "plugins/file_selection_plugin.h"
#include "plugins/url_launching_plugin.h"
#include "test_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// A bundle's data folder: assets, ICU data and an application library.
struct Bundle {
    // QTemporaryDir deletes the folder and everything in it when the Bundle is destroyed.
    QTemporaryDir dir;
    QString data() const { return dir.filePath("data"); }
    QString library() const { return dir.filePath("data/app.so"); }

    // Builds data/vellum_assets/assets and links the ICU data file in rather than copying it. It
    // then copies the given fixture library to data/app.so. The results of these steps are not
    // checked here; the tests break pieces afterwards.
    explicit Bundle(const QString& libraryFrom = QStringLiteral(FIXTURE_PROBE_APP))
    {
        QDir(dir.path()).mkpath("data/vellum_assets/assets");
        QFile::link(QStringLiteral(KESTROVA_ICU_DATA_FILE), dir.filePath("data/icudtl.dat"));
        QFile::copy(libraryFrom, library());
    }
};

// RTLD_NOLOAD makes dlopen return a handle only if the library is already in the process, so this
// check never loads it itself.
bool IsLoaded(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle); // drops only the reference taken here
    return true;
}

// Looks a fixture function up in a library that is already loaded, or gives nullptr if it is not.
// The pointer stays usable after dlclose only because the engine's own reference keeps the library
// loaded.
template <typename Fn>
Fn Symbol(const QString& library, const char* name)
{
    void* handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto fn = reinterpret_cast<Fn>(dlsym(handle, name));
    dlclose(handle);
    return fn;
}

struct Reply {
    int calls = 0;
    QStringList values;
    // The C-style reply callback gets the Reply back through context. Each call counts once, even
    // with zero values, and appends the values in the order given.
    static void Take(void* context, int count, const char* const* values)
    {
        auto* self = static_cast<Reply*>(context);
        ++self->calls;
        for (int i = 0; i < count; ++i)
            self->values << QString::fromUtf8(values[i]);
    }
};

// The UTF-8 copies in texts must live until the plugin call returns. The char pointers are
// collected in a second pass, once texts no longer grows. The return value is the invokePlugin
// result: the tests expect 1 when a plugin method handled the call and 0 when none was reached.
int Invoke(const VellumEntryArgs* args, const char* plugin, const char* method, const QStringList& arguments,
           Reply* reply)
{
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    for (const QString& a : arguments)
        texts.push_back(a.toUtf8());
    for (const QByteArray& t : texts)
        pointers.push_back(t.constData());
    return args->invokePlugin(args->engine, plugin, method, int(pointers.size()), pointers.data(), &Reply::Take,
                              reply);
}

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices::setUrlHandler calls this slot by its name, open, with each URL of the
    // registered scheme.
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class TestHostEngine : public QObject {
    Q_OBJECT
private:
    QStringList m_errors;
    LinuxVellumEngineLibrary::ErrorSink sink()
    {
        return [this](const QString& line) { m_errors << line; };
    }

private slots:
    // Each test starts with an empty error list, since the sink appends to it across calls.
    void init() { m_errors.clear(); }

    void missingOrInvalidPiece_data()
    {
        // breakage names what is removed or spoiled in a fresh bundle; line is the expected text
        // after "Cannot start: ".
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("line");
        QTest::newRow("assets folder missing") << "assets" << "the assets folder data/vellum_assets is missing";
        QTest::newRow("assets is a file") << "assets-file" << "the assets folder data/vellum_assets is missing";
        QTest::newRow("ICU data missing") << "icu" << "the ICU data data/icudtl.dat is missing";
        QTest::newRow("ICU data is a folder") << "icu-folder" << "the ICU data data/icudtl.dat is missing";
        QTest::newRow("ICU data invalid") << "icu-invalid" << "the ICU data data/icudtl.dat is not ICU common data";
        QTest::newRow("ICU data empty") << "icu-empty" << "the ICU data data/icudtl.dat is not ICU common data";
        QTest::newRow("library missing") << "library" << "the application library data/app.so is missing";
        QTest::newRow("library not a library") << "library-text" << "the application library data/app.so cannot be loaded";
        QTest::newRow("library without entry point")
            << "library-no-entry" << "the application library data/app.so has no entry point vellum_main";
        QTest::newRow("entry point fails") << "entry-fails" << "the entry point vellum_main of data/app.so failed with code 3";
    }
    void missingOrInvalidPiece()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, line);
        Bundle bundle(breakage == "library-no-entry" ? QStringLiteral(FIXTURE_NO_ENTRY) : QStringLiteral(FIXTURE_PROBE_APP));
        const QString data = bundle.data();
        if (breakage == "assets")
            QVERIFY(QDir(data + "/vellum_assets").removeRecursively());
        if (breakage == "assets-file") {
            QVERIFY(QDir(data + "/vellum_assets").removeRecursively());
            QFile f(data + "/vellum_assets");
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Every ICU case first deletes the linked file; the folder, invalid and empty cases then
        // put something else at that path.
        if (breakage.startsWith("icu"))
            QVERIFY(QFile::remove(data + "/icudtl.dat"));
        if (breakage == "icu-folder")
            QVERIFY(QDir(data).mkdir("icudtl.dat"));
        if (breakage == "icu-invalid" || breakage == "icu-empty") {
            QFile f(data + "/icudtl.dat");
            // For icu-empty nothing is written, so closing leaves a zero-length file.
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (breakage == "icu-invalid")
                f.write(QByteArray(4096, '\x42'));
        }
        if (breakage.startsWith("library") && breakage != "library-no-entry")
            QVERIFY(QFile::remove(bundle.library()));
        if (breakage == "library-text") {
            QFile f(bundle.library());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a shared library\n");
        }
        // The fixture's entry point returns the code named in this variable. It is unset right
        // after creation so later tests get the normal result.
        if (breakage == "entry-fails")
            qputenv("KESTROVA_FIXTURE_ENTRY_RESULT", "3");

        LinuxVellumEngineLibrary engines(bundle.dir.path(), sink());
        VellumProject project("data");
        // Even when a piece is missing, a controller is returned, just without an engine or a
        // view, as the checks below require.
        auto controller = engines.CreateViewController(640, 480, project);
        qunsetenv("KESTROVA_FIXTURE_ENTRY_RESULT");

        QVERIFY(controller);
        QVERIFY(!controller->engine());
        QVERIFY(!controller->view());
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().startsWith("Cannot start: " + line), qPrintable(m_errors.first()));
        // The whole failure is reported as one line with no line break.
        QVERIFY(!m_errors.first().contains('\n'));
        // Nothing is loaded before the pieces it needs are all there.
        if (breakage.startsWith("assets") || breakage.startsWith("icu"))
            QVERIFY(!IsLoaded(bundle.library()));
    }

    void startsTheApplication()
    {
        Bundle bundle;
        LinuxVellumEngineLibrary engines(bundle.dir.path(), sink());
        VellumProject project("data");
        // The empty third argument checks that empty strings reach the entry point as they are and
        // are not dropped.
        project.setEntrypointArguments({"--alpha", "two words", ""});
        auto controller = engines.CreateViewController(640, 480, project);
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QVERIFY(controller->engine());
        QVERIFY(controller->view());

        const QString lib = bundle.library();
        QVERIFY(IsLoaded(lib));
        // The fixture counts entry calls; creating one controller must call vellum_main exactly
        // once.
        QCOMPARE(Symbol<int (*)()>(lib, "fixture_entry_calls")(), 1);
        const auto args = Symbol<const VellumEntryArgs* (*)()>(lib, "fixture_args")();
        QCOMPARE(args->abiVersion, VELLUM_ENTRY_ABI);
        QCOMPARE(args->view, controller->view()->GetNativeWindow());
        QCOMPARE(Symbol<int (*)()>(lib, "fixture_argument_count")(), 3);
        const auto argument = Symbol<const char* (*)(int)>(lib, "fixture_argument");
        QCOMPARE(QByteArray(argument(0)), QByteArray("--alpha"));
        QCOMPARE(QByteArray(argument(1)), QByteArray("two words"));
        QCOMPARE(QByteArray(argument(2)), QByteArray(""));
        QCOMPARE(QString::fromUtf8(Symbol<const char* (*)()>(lib, "fixture_assets_path")()),
                 QDir(bundle.data()).filePath("vellum_assets"));
        // The view gets the size passed to CreateViewController, here 640 by 480.
        QCOMPARE(controller->view()->GetNativeWindow()->size(), QSize(640, 480));

        // Releasing the controller takes the view (and the application's widgets) with it.
        QPointer<QWidget> view = controller->view()->GetNativeWindow();
        controller.reset();
        // The QPointer turned null, so the view widget was destroyed along with the controller.
        QVERIFY(!view);
    }

    // Made for a host window, the view is inside it before the application fills it, so that
    // attaching it later moves nothing; made without one, it has no parent.
    void viewMadeInsideItsHostWindow()
    {
        Bundle bundle;
        LinuxVellumEngineLibrary engines(bundle.dir.path(), sink());
        QWidget window;
        auto controller = engines.CreateViewControllerIn(&window, 400, 300, VellumProject("data"));
        QVERIFY(controller->engine());
        QWidget* view = controller->view()->GetNativeWindow();
        QCOMPARE(view->parentWidget(), &window);
        QCOMPARE(view->size(), QSize(400, 300));
        QVERIFY(!view->findChildren<QWidget*>().isEmpty()); // the application's widgets are in it
        // Creating the view inside the window must not show the window.
        QVERIFY(!window.isVisible());

        // The same library object can make a second controller, this time with no host window.
        auto alone = engines.CreateViewController(400, 300, VellumProject("data"));
        QVERIFY(alone->engine());
        QCOMPARE(alone->view()->GetNativeWindow()->parentWidget(), nullptr);
    }

    void firstFrameWhileHidden()
    {
        Bundle bundle;
        LinuxVellumEngineLibrary engines(bundle.dir.path(), sink());
        auto controller = engines.CreateViewController(400, 300, VellumProject("data"));
        QVERIFY(controller->engine());
        QWidget window;
        // The view is placed in a window that has not been shown, so the first frame is produced
        // while nothing is on screen.
        controller->view()->GetNativeWindow()->setParent(&window);

        // Starts true so the check below fails if the callback never runs.
        bool windowVisibleAtFrame = true;
        int frames = 0;
        controller->engine()->SetNextFrameCallback([&] {
            ++frames;
            windowVisibleAtFrame = window.isVisible();
        });
        const auto paints = Symbol<int (*)()>(bundle.library(), "fixture_paints");
        const int paintsBefore = paints();
        // ForceRedraw produces a frame through the event loop; QTRY_COMPARE keeps processing
        // events until the callback has run once.
        controller->ForceRedraw();
        QTRY_COMPARE(frames, 1);
        QVERIFY(!windowVisibleAtFrame);
        // The frame is made ready but not painted while nothing is on screen ...
        QCOMPARE(Symbol<int (*)()>(bundle.library(), "fixture_painted_hidden")(), 0);
        QCOMPARE(paints(), paintsBefore);
        // ... and painted when the window that the callback would show is first exposed.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Painting follows the expose events, so this waits for it instead of checking at once.
        QTRY_VERIFY(paints() > paintsBefore);
        QCOMPARE(Symbol<int (*)()>(bundle.library(), "fixture_painted_hidden")(), 0);
        QCOMPARE(frames, 1); // the callback ran once
    }

    void frameOnScreen()
    {
        Bundle bundle;
        LinuxVellumEngineLibrary engines(bundle.dir.path(), sink());
        auto controller = engines.CreateViewController(400, 300, VellumProject("data"));
        QWidget window;
        // The window matches the view's 400 by 300, so the view fills what is exposed.
        window.resize(400, 300);
        QWidget* view = controller->view()->GetNativeWindow();
        view->setParent(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The baseline is taken after exposure, so only paints caused by ForceRedraw can raise the
        // count.
        const int paintsBefore = Symbol<int (*)()>(bundle.library(), "fixture_paints")();

        int frames = 0;
        controller->engine()->SetNextFrameCallback([&] { ++frames; });
        controller->ForceRedraw();
        QTRY_COMPARE(frames, 1);
        // Checked right when the callback has run, with no further waiting: a frame made on screen
        // is already painted by then.
        QVERIFY(Symbol<int (*)()>(bundle.library(), "fixture_paints")() > paintsBefore);
    }

    // A close request of the window reaches the application's view first: refused there, the
    // engine answers it (the window stays, the close event is ignored); accepted, the window's
    // own handling follows. Other messages do not reach the view as a close.
    void closeRequestReachesTheView_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }
    void closeRequestReachesTheView()
    {
        QFETCH(bool, refuse);
        Bundle bundle;
        LinuxVellumEngineLibrary engines(bundle.dir.path(), sink());
        auto controller = engines.CreateViewController(400, 300, VellumProject("data"));
        QVERIFY(controller->engine());
        QWidget window;
        controller->view()->GetNativeWindow()->setParent(&window);
        const auto requests = Symbol<int (*)()>(bundle.library(), "fixture_close_requests");
        // The refusal flag lives in the fixture library, which stays loaded across tests, so it is
        // reset to 0 at the end.
        Symbol<void (*)(int)>(bundle.library(), "fixture_set_refuse_close")(refuse ? 1 : 0);
        const int before = requests();

        QResizeEvent resize(QSize(10, 10), QSize(5, 5));
        Platform::WindowMessage size;
        size.kind = Platform::MessageKind::Size;
        size.event = &resize;
        // A resize message is not a close: the view returns no result and the fixture counts no
        // close request.
        QVERIFY(!controller->HandleTopLevelWindowProc(&window, size));
        QCOMPARE(requests(), before);

        QCloseEvent close;
        Platform::WindowMessage message;
        message.kind = Platform::MessageKind::Close;
        message.event = &close;
        const std::optional<Platform::MessageResult> result = controller->HandleTopLevelWindowProc(&window, message);
        QCOMPARE(requests(), before + 1);
        // A result exists only when the application refused the close, and its value is then true.
        QCOMPARE(result.has_value(), refuse);
        if (refuse)
            QVERIFY(*result);
        // The close event is left accepted for the window's own handling only when the application
        // accepted it.
        QCOMPARE(close.isAccepted(), !refuse);
        Symbol<void (*)(int)>(bundle.library(), "fixture_set_refuse_close")(0);
    }

    void pluginsThroughTheEntryArguments()
    {
        Bundle bundle;
        LinuxVellumEngineLibrary engines(bundle.dir.path(), sink());
        auto controller = engines.CreateViewController(400, 300, VellumProject("data"));
        // Registering the native plugins on the engine is what makes invokePlugin able to find
        // them by name.
        RegisterNativePlugins(controller->engine());
        const auto args = Symbol<const VellumEntryArgs* (*)()>(bundle.library(), "fixture_args")();
        QVERIFY(args && args->invokePlugin);

        UrlCatcher catcher;
        // A private scheme routes launch requests to the catcher through QDesktopServices instead
        // of to a real application.
        QDesktopServices::setUrlHandler("kestrova-test", &catcher, "open");
        Reply launched;
        QCOMPARE(Invoke(args, kUrlLaunchingPluginName, "launch", {"kestrova-test://open/receipt?id=7"}, &launched), 1);
        QCOMPARE(launched.values, QStringList{"true"});
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl("kestrova-test://open/receipt?id=7")});

        Reply refused;
        // Text with no scheme is answered "false" and opens nothing. A call with no arguments is
        // still handled (it returns 1), and the catcher still holds only the one earlier URL.
        QCOMPARE(Invoke(args, kUrlLaunchingPluginName, "launch", {"no scheme here"}, &refused), 1);
        QCOMPARE(refused.values, QStringList{"false"});
        QCOMPARE(Invoke(args, kUrlLaunchingPluginName, "launch", {}, &refused), 1);
        QCOMPARE(catcher.urls.size(), 1);
        QDesktopServices::unsetUrlHandler("kestrova-test");

        Reply none;
        // An unknown plugin or method returns 0 and never calls the reply callback.
        QCOMPARE(Invoke(args, "NoSuchPlugin", "launch", {"x"}, &none), 0);
        QCOMPARE(Invoke(args, kUrlLaunchingPluginName, "noSuchMethod", {}, &none), 0);
        QCOMPARE(none.calls, 0);

        // Once the engine is gone its plugins are not reachable any more. The entry arguments
        // live as long as the engine, so what the application kept of them is copied first.
        const VellumEntryArgs kept = *args;
        controller.reset();
        // The copy still holds the engine pointer and function, but the call now returns 0 because
        // the engine is gone.
        QCOMPARE(Invoke(&kept, kUrlLaunchingPluginName, "launch", {"kestrova-test:x"}, &none), 0);
    }

    void fileSelection_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("file chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void fileSelection()
    {
        QFETCH(bool, accept);
        Bundle bundle;
        LinuxVellumEngineLibrary engines(bundle.dir.path(), sink());
        auto controller = engines.CreateViewController(400, 300, VellumProject("data"));
        RegisterNativePlugins(controller->engine());
        const auto args = Symbol<const VellumEntryArgs* (*)()>(bundle.library(), "fixture_args")();

        QTemporaryDir folder;
        // An empty ledger.csv is created so the dialog can select a file that exists.
        const QString chosen = folder.filePath("ledger.csv");
        {
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QWidget* seenParent = nullptr;
        // Invoke blocks while the dialog is open, so this zero timer runs inside the dialog's own
        // event loop. QTRY_VERIFY keeps processing events until the dialog is the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QTRY_VERIFY(dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            seenParent = dialog->parentWidget();
            if (accept) {
                dialog->selectFile(chosen);
                static_cast<QDialog*>(dialog)->accept(); // runs QFileDialog::accept
            } else {
                dialog->reject();
            }
        });
        Reply reply;
        QCOMPARE(Invoke(args, kFileSelectionPluginName, "openFile", {"Choose a ledger", folder.path(), "CSV (*.csv)"},
                        &reply),
                 1);
        QCOMPARE(reply.calls, 1);
        // A cancelled dialog still answers once, with no values.
        QCOMPARE(reply.values, accept ? QStringList{chosen} : QStringList{});
        // The dialog's parent must be the application's view, so it opens over that view.
        QCOMPARE(seenParent, controller->view()->GetNativeWindow());
    }

    void workingDirectoryNeverDecides()
    {
        // A complete bundle in the working directory, with a library that marks its loading.
        Bundle planted;
        QTemporaryDir scratch;
        // The marker lives outside the bundle; the fixture library would create it if it were ever
        // loaded.
        const QString marker = scratch.filePath("planted-loaded");
        qputenv("KESTROVA_FIXTURE_LOAD_MARKER", QFile::encodeName(marker));
        const QString before = QDir::currentPath();
        // The working directory now holds a full bundle with data/app.so, the very relative path
        // the engine looks for.
        QVERIFY(QDir::setCurrent(planted.dir.path()));

        // An empty folder makes the library resolve the bundle against ExecutableFolder(), not the
        // working directory.
        LinuxVellumEngineLibrary engines({}, sink()); // resolves against this executable's folder
        auto controller = engines.CreateViewController(400, 300, VellumProject("data"));

        // The directory and variable are restored before any check, so a failed check cannot leave
        // later tests in the planted folder.
        QDir::setCurrent(before);
        qunsetenv("KESTROVA_FIXTURE_LOAD_MARKER");
        QVERIFY(!controller->engine());
        QVERIFY(!IsLoaded(planted.library()));
        QVERIFY(!QFile::exists(marker));
        // The test executable's own folder has no bundle, so exactly one error results, and it
        // names that folder's data path and never the planted one.
        QCOMPARE(m_errors.size(), 1);
        const QString exeFolder = QCoreApplication::applicationDirPath();
        QCOMPARE(LinuxVellumEngineLibrary::ExecutableFolder(), exeFolder);
        QVERIFY2(m_errors.first().contains(exeFolder + "/data/"), qPrintable(m_errors.first()));
        QVERIFY(!m_errors.first().contains(planted.dir.path()));
    }

    void dpiOfMonitor()
    {
        LinuxVellumEngineLibrary engines({}, sink());
        // A null monitor falls back to 96. For a real screen the result is the logical DPI times
        // the device pixel ratio, rounded, for example 96 × 2 = 192.
        QCOMPARE(engines.GetDpiForMonitor(nullptr), 96);
        QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(engines.GetDpiForMonitor(screen),
                 qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()));
    }
};

KESTROVA_TEST_MAIN(TestHostEngine)
#include "tst_host_engine.moc"

// kestrova_app: the desktop host that starts the engine with the application library.
#include "engine/guarded_application.h"
#include "engine/linux_engine.h"
#include "host_entry.h"
#include "platform/linux_platform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImageReader>
#include <QList>
#include <QPair>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {
const auto g_processStart = std::chrono::steady_clock::now();

// While the toolkit starts, its messages are held back. A start that cannot reach the window
// system ends the process with one line on standard error and exit code 1, as no window can be
// made; after a good start the held messages are passed on.
class StartupMessages {
public:
    StartupMessages() { m_previous = qInstallMessageHandler(&StartupMessages::Handle); }
    ~StartupMessages()
    {
        qInstallMessageHandler(m_previous);
        for (const auto& [type, text] : std::as_const(s_held))
            qt_message_output(type, QMessageLogContext(), text);
        s_held.clear();
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtFatalMsg) {
            s_held.append({type, text});
            return;
        }
        QString why = s_held.isEmpty() ? text : s_held.first().second;
        why = why.section(QLatin1Char('\n'), 0, 0).simplified();
        const QByteArray line = ("Cannot start: no window can be made (" + why + ")\n").toLocal8Bit();
        std::fflush(stdout);
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        _exit(1);
    }

    QtMessageHandler m_previous = nullptr;
    static inline QList<QPair<QtMsgType, QString>> s_held;
};
} // namespace

int main(int argc, char** argv)
{
    // The settings folders of the application derive from these.
    QCoreApplication::setOrganizationName(QStringLiteral("com.kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova (K&V) Zadadoriva Dorer AZA"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0+1"));

    // Exceptions escaping an event handler are recorded and the run goes on.
    std::optional<GuardedApplication> app;
    {
        StartupMessages held;
        app.emplace(argc, argv);
    }

    // What the application's first frame reads is made ready beside the window and the
    // application library, which take as long: the image format plugins (the first image read
    // loads them all) and the font database (the system's font configuration and its list of
    // fonts). Both may be used from any thread.
    std::thread fonts([] {
        QImageReader::supportedImageFormats();
        QFontDatabase::families();
    });

    Platform::LinuxPlatform::Options options;
    options.exitAfterFirstFrame = qEnvironmentVariableIntValue("KESTROVA_EXIT_AFTER_FIRST_FRAME") == 1;
    options.processStart = g_processStart;
    Platform::LinuxPlatform platform(options);
    LinuxVellumEngineLibrary engineLibrary;
    const int code = HostEntryPoint(platform, engineLibrary);
    fonts.join();
    return code;
}

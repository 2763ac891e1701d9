#pragma once
// The window-system layer on Linux: Qt widgets as native windows, X11 window properties for the
// window class and the frame's colour variant, a per-user settings file, /proc for the process.
#include "platform/platform.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

class QFileSystemWatcher;

namespace Platform {

class PlatformWindow;

// Rules of the Linux layer, kept apart so that they can be checked without a desktop.
namespace LinuxRules {
// The per-user settings file that stands in for the user's registry hive.
QString UserSettingsPath();
// The settings value `name` of the file's JSON object when it is a whole number in 0..2^32-1;
// none when the text is not a JSON object, the value is missing or is of another kind.
std::optional<quint32> DwordFromSettingsText(const QByteArray& text, const QString& name);
// The TracerPid of a /proc/<pid>/status text (0 when nobody traces the process); none when absent.
std::optional<long> TracerPidFromStatus(const QByteArray& status);
// /proc/<pid>/cmdline: every argument ends with a NUL byte.
std::vector<std::string> SplitProcCommandLine(const QByteArray& cmdline);
// The X11 property value that expresses the frame choice.
QByteArray ThemeVariant(bool dark);
// One size of the application icon from its stored pixels (premultiplied ARGB32 in the machine's
// byte order, as the build draws them); null when they are not size x size pixels.
QImage IconImage(const QByteArray& pixels, int size);
} // namespace LinuxRules

class LinuxPlatform : public QObject, public HostPlatform {
    Q_OBJECT
public:
    struct Options {
        // Report the first frame that reached the screen on standard output, then close the
        // window (start-up measurements and launch checks).
        bool exitAfterFirstFrame = false;
        std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
    };

    LinuxPlatform();
    explicit LinuxPlatform(Options options);
    ~LinuxPlatform() override;

    bool AttachParentConsole() override;
    bool IsDebuggerPresent() override;
    bool AllocConsole() override;
    bool ReopenStandardOutput() override;
    bool ReopenStandardError() override;
    void DuplicateStandardOutputOnError() override;
    void ResyncStandardStreams() override;

    std::optional<std::vector<std::string>> CommandLine() override;

    bool RegisterWindowClass(const WindowClass& windowClass) override;
    void UnregisterWindowClass(const QString& name) override;
    QIcon LoadApplicationIcon() override;

    MonitorHandle MonitorFromPoint(const QPoint& point) override;
    QRect MonitorWorkArea(MonitorHandle monitor) override;
    WindowHandle CreateHiddenWindow(const QString& className, const QString& title, const QRect& rect,
                                    void* createParam) override;
    void DestroyWindow(WindowHandle window) override;
    bool ShowWindowNormal(WindowHandle window) override;
    QRect ClientRect(WindowHandle window) override;
    void MoveWindow(WindowHandle window, const QRect& rect) override;
    void SetParentWindow(WindowHandle child, WindowHandle parent) override;
    void SetFocus(WindowHandle window) override;
    void SetWindowIcon(WindowHandle window, const QIcon& icon) override;

    std::optional<quint32> ReadUserDword(const QString& name) override;
    void SetDarkFrame(WindowHandle window, bool dark) override;

    void PostQuit(int exitCode) override;
    int RunMessageLoop() override;

    // The sizes of the executable's icon images.
    static QList<int> IconSizes();

private:
    void RefreshSettingsWatch();
    void OnSettingsTouched();
    void WatchFirstFrame(PlatformWindow* window);

    Options m_options;
    QHash<QString, WindowClass> m_classes;
    QList<QPointer<PlatformWindow>> m_windows;
    QFileSystemWatcher* m_settingsWatcher = nullptr;
    std::optional<QByteArray> m_lastSettings;
    bool m_firstFrameWatched = false;
};

} // namespace Platform

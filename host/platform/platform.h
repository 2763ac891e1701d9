#pragma once
// The host's window-system layer: everything the main window and the entry point need from the
// desktop (windows and their class, monitors, the console, the command line, the per-user colour
// setting and the message loop). LinuxPlatform implements it with Qt; tests substitute their own.
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QEvent;
class QScreen;

namespace Platform {

// A top-level window or a child content window.
using WindowHandle = QWidget*;
using MonitorHandle = QScreen*;

enum class MessageKind {
    Create,              // the window is being made; createParam is the creator's object
    Close,               // the user asked to close the window
    Destroy,             // the window is going away
    DpiChanged,          // the window moved to a monitor of another DPI; suggestedRect is its new place
    Size,                // the window's size changed
    Activate,            // the window became the active window
    ColorizationChanged, // the user's colour-mode setting changed
    FontChange,          // the system fonts changed
    Other,
};

struct WindowMessage {
    MessageKind kind = MessageKind::Other;
    QEvent* event = nullptr;     // the toolkit's event behind the message, when there is one
    QRect suggestedRect;         // DpiChanged, physical pixels
    void* createParam = nullptr; // Create
};

// What a window procedure answers: true when the message was consumed and the toolkit's own
// processing of the event must not follow; false lets the toolkit go on (the default procedure).
using MessageResult = bool;
inline constexpr MessageResult kDefaultProcessing = false;
using WindowProc = MessageResult (*)(WindowHandle window, const WindowMessage& message);

struct WindowClass {
    QString name;
    WindowProc procedure = nullptr;
    QIcon icon; // null: the class has no icon
};

// The per-window slot for the object that drives a window (its procedure finds it there).
inline void SetWindowUserData(WindowHandle window, void* data)
{
    if (window)
        window->setProperty("_vellum_user_data", QVariant::fromValue(data));
}
inline void* GetWindowUserData(WindowHandle window)
{
    return window ? window->property("_vellum_user_data").value<void*>() : nullptr;
}

// Coordinates handed to and returned by the platform are physical pixels.
class HostPlatform {
public:
    virtual ~HostPlatform() = default;

    // Console.
    virtual bool AttachParentConsole() = 0;    // true when the process already has somewhere to write
    virtual bool IsDebuggerPresent() = 0;
    virtual bool AllocConsole() = 0;           // a console could be opened for this process
    virtual bool ReopenStandardOutput() = 0;   // on the console, mode "w"
    virtual bool ReopenStandardError() = 0;
    virtual void DuplicateStandardOutputOnError() = 0;
    virtual void ResyncStandardStreams() = 0;  // the C++ streams follow the reopened C streams

    // The process's command line split into arguments, program name first, bytes as given;
    // none when it cannot be split.
    virtual std::optional<std::vector<std::string>> CommandLine() = 0;

    // Window classes.
    virtual bool RegisterWindowClass(const WindowClass& windowClass) = 0;
    virtual void UnregisterWindowClass(const QString& name) = 0;
    // The executable's own icon (every size it carries); null when it has none.
    virtual QIcon LoadApplicationIcon() = 0;

    // Monitors and windows.
    virtual MonitorHandle MonitorFromPoint(const QPoint& point) = 0; // the nearest monitor
    // The part of `monitor` that windows may cover (without panels and docks), in physical
    // pixels; empty when it is not known.
    virtual QRect MonitorWorkArea(MonitorHandle monitor) = 0;
    // A hidden top-level window of a registered class; the class procedure receives Create with
    // createParam before this returns. Null when the window cannot be made.
    virtual WindowHandle CreateHiddenWindow(const QString& className, const QString& title,
                                            const QRect& rect, void* createParam) = 0;
    virtual void DestroyWindow(WindowHandle window) = 0;  // sends Destroy, then the window is gone
    virtual bool ShowWindowNormal(WindowHandle window) = 0; // true when it was visible before
    virtual QRect ClientRect(WindowHandle window) = 0;      // origin (0, 0)
    virtual void MoveWindow(WindowHandle window, const QRect& rect) = 0; // move, size and repaint
    virtual void SetParentWindow(WindowHandle child, WindowHandle parent) = 0;
    virtual void SetFocus(WindowHandle window) = 0;
    virtual void SetWindowIcon(WindowHandle window, const QIcon& icon) = 0; // big and small

    // The per-user settings value `name` when it holds an unsigned 32-bit number.
    virtual std::optional<quint32> ReadUserDword(const QString& name) = 0;
    virtual void SetDarkFrame(WindowHandle window, bool dark) = 0;

    // Message loop.
    virtual void PostQuit(int exitCode) = 0;
    virtual int RunMessageLoop() = 0; // returns once a quit was posted
};

} // namespace Platform

#pragma once
// The main window's base: a top-level window of the host's own class, sized for the monitor's
// DPI, with one child content window filling its client area.
#include "engine/vellum_engine.h"
#include "platform/platform.h"

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>

inline constexpr char kWindowClassName[] = "VELLUM_RUNNER_WIN32_WINDOW";

// A logical (96 DPI) coordinate at `scale` = DPI / 96, truncated toward zero.
int ScaleToDpi(int source, double scale);
// The physical rectangle of a window of logical origin and size on a monitor of `dpi`.
QRect ScaledWindowRect(const QPoint& origin, const QSize& size, int dpi);
// Where a window wanted at `wanted` opens on a monitor whose free area (without panels and docks)
// is `available`: as wanted when it lies inside; otherwise no larger than the free area and moved
// only as far as it takes to lie inside it. An empty `available` (no monitor known) keeps `wanted`.
QRect FitWindowRect(const QRect& wanted, const QRect& available);

class Win32Window {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    Win32Window(Platform::HostPlatform& platform, VellumEngineLibrary& engineLibrary);
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Makes the (hidden) native window at the scaled origin and size; false when it cannot be
    // made or OnOpened refuses.
    bool Open(const QString& title, const Point& origin, const Size& size);
    // OnClosing, then the native window is destroyed.
    void Close();
    // The client area in physical pixels, origin (0, 0); empty without a native window.
    QRect ClientArea();
    // The child becomes the window's content: parented, filling the client area, focused.
    void AttachContent(Platform::WindowHandle content);
    // Whether destroying the native window posts a quit to the message loop.
    void SetQuitWhenClosed(bool quitWhenClosed);
    // Shows the window normally; true when it was visible before.
    bool ShowNormal();

    Platform::WindowHandle GetHandle() const { return m_windowHandle; }

    // The procedure of the window class.
    static Platform::MessageResult StaticWindowProc(Platform::WindowHandle window,
                                                    const Platform::WindowMessage& message);
    // Process-wide bookkeeping: live Win32Window objects and whether the class is registered.
    static int LiveWindowCount();
    static bool IsClassRegistered();

protected:
    virtual Platform::MessageResult HandleMessage(Platform::WindowHandle window,
                                                  const Platform::WindowMessage& message);
    virtual bool OnOpened();
    virtual void OnClosing();

    Platform::HostPlatform& platform() { return m_platform; }
    VellumEngineLibrary& engineLibrary() { return m_engineLibrary; }

private:
    QIcon ApplicationIcon();

    Platform::HostPlatform& m_platform;
    VellumEngineLibrary& m_engineLibrary;
    bool m_quitOnClose = false;
    Platform::WindowHandle m_windowHandle = nullptr;
    QPointer<QWidget> m_childContent; // owned by whoever made it; may go first
    QIcon m_icon;
    bool m_iconLoaded = false;
};

#include "win32_window.h"

#include "host_utils.h"

namespace {
int g_liveWindowCount = 0;
bool g_classRegistered = false;
} // namespace

int ScaleToDpi(int source, double scale) { return static_cast<int>(source * scale); }

QRect ScaledWindowRect(const QPoint& origin, const QSize& size, int dpi)
{
    const double scale = dpi / 96.0;
    return QRect(ScaleToDpi(origin.x(), scale), ScaleToDpi(origin.y(), scale),
                 ScaleToDpi(size.width(), scale), ScaleToDpi(size.height(), scale));
}

QRect FitWindowRect(const QRect& wanted, const QRect& available)
{
    if (available.isEmpty() || available.contains(wanted))
        return wanted;
    const int width = qMin(wanted.width(), available.width());
    const int height = qMin(wanted.height(), available.height());
    const int x = qBound(available.left(), wanted.left(), available.left() + available.width() - width);
    const int y = qBound(available.top(), wanted.top(), available.top() + available.height() - height);
    return QRect(x, y, width, height);
}

Win32Window::Win32Window(Platform::HostPlatform& platform, VellumEngineLibrary& engineLibrary)
    : m_platform(platform), m_engineLibrary(engineLibrary)
{
    ++g_liveWindowCount;
}

Win32Window::~Win32Window()
{
    --g_liveWindowCount;
    Close();
}

int Win32Window::LiveWindowCount() { return g_liveWindowCount; }
bool Win32Window::IsClassRegistered() { return g_classRegistered; }

bool Win32Window::Open(const QString& title, const Point& origin, const Size& size)
{
    Close();

    if (!g_classRegistered) {
        Platform::WindowClass windowClass;
        windowClass.name = QString::fromLatin1(kWindowClassName);
        windowClass.procedure = &Win32Window::StaticWindowProc;
        windowClass.icon = ApplicationIcon();
        m_platform.RegisterWindowClass(windowClass);
        g_classRegistered = true;
    }

    const QPoint target(origin.x, origin.y);
    Platform::MonitorHandle monitor = m_platform.MonitorFromPoint(target);
    const int dpi = m_engineLibrary.GetDpiForMonitor(monitor);
    QRect rect = ScaledWindowRect(target, QSize(size.width, size.height), dpi);
    rect = FitWindowRect(rect, m_platform.MonitorWorkArea(monitor));

    Platform::WindowHandle window =
        m_platform.CreateHiddenWindow(QString::fromLatin1(kWindowClassName), title, rect, this);
    if (!window)
        return false;

    ApplySystemDarkMode(m_platform, window);

    const QIcon icon = ApplicationIcon();
    if (!icon.isNull())
        m_platform.SetWindowIcon(window, icon);

    return OnOpened();
}

void Win32Window::Close()
{
    OnClosing();
    if (m_windowHandle) {
        Platform::WindowHandle window = m_windowHandle;
        m_platform.DestroyWindow(window);
        m_windowHandle = nullptr;
    }
    if (g_liveWindowCount == 0 && g_classRegistered) {
        m_platform.UnregisterWindowClass(QString::fromLatin1(kWindowClassName));
        g_classRegistered = false;
    }
}

// The icon is built once per window and shared by the window class and the window.
QIcon Win32Window::ApplicationIcon()
{
    if (!m_iconLoaded) {
        m_icon = m_platform.LoadApplicationIcon();
        m_iconLoaded = true;
    }
    return m_icon;
}

QRect Win32Window::ClientArea()
{
    return m_windowHandle ? m_platform.ClientRect(m_windowHandle) : QRect();
}

void Win32Window::AttachContent(Platform::WindowHandle content)
{
    m_childContent = content;
    m_platform.SetParentWindow(content, m_windowHandle);
    m_platform.MoveWindow(content, ClientArea());
    m_platform.SetFocus(content);
}

void Win32Window::SetQuitWhenClosed(bool quitWhenClosed) { m_quitOnClose = quitWhenClosed; }

bool Win32Window::ShowNormal() { return m_platform.ShowWindowNormal(m_windowHandle); }

Platform::MessageResult Win32Window::StaticWindowProc(Platform::WindowHandle window,
                                                      const Platform::WindowMessage& message)
{
    if (message.kind == Platform::MessageKind::Create) {
        auto* that = static_cast<Win32Window*>(message.createParam);
        Platform::SetWindowUserData(window, that);
        if (that)
            that->m_windowHandle = window;
        return Platform::kDefaultProcessing;
    }
    if (auto* that = static_cast<Win32Window*>(Platform::GetWindowUserData(window)))
        return that->HandleMessage(window, message);
    return Platform::kDefaultProcessing;
}

Platform::MessageResult Win32Window::HandleMessage(Platform::WindowHandle window,
                                                   const Platform::WindowMessage& message)
{
    // The toolkit's own processing of the event follows what is done here.
    switch (message.kind) {
    case Platform::MessageKind::Destroy:
        m_windowHandle = nullptr;
        Close();
        if (m_quitOnClose)
            m_platform.PostQuit(0);
        return true;
    case Platform::MessageKind::DpiChanged:
        m_platform.MoveWindow(window, message.suggestedRect);
        return Platform::kDefaultProcessing;
    case Platform::MessageKind::Size:
        if (m_childContent)
            m_platform.MoveWindow(m_childContent, ClientArea());
        return Platform::kDefaultProcessing;
    case Platform::MessageKind::Activate:
        if (m_childContent)
            m_platform.SetFocus(m_childContent);
        return Platform::kDefaultProcessing;
    case Platform::MessageKind::ColorizationChanged:
        ApplySystemDarkMode(m_platform, window);
        return Platform::kDefaultProcessing;
    default:
        return Platform::kDefaultProcessing;
    }
}

bool Win32Window::OnOpened() { return true; }

void Win32Window::OnClosing() {}

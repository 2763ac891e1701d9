#include "vellum_window.h"

#include "host_utils.h"

VellumWindow::VellumWindow(Platform::HostPlatform& platform, VellumEngineLibrary& engineLibrary,
                           const VellumProject& project)
    : Win32Window(platform, engineLibrary), m_project(project)
{
}

VellumWindow::~VellumWindow()
{
    // The engine and its view go before the native window that holds them.
    m_viewController.reset();
}

bool VellumWindow::OnOpened()
{
    if (!Win32Window::OnOpened())
        return false;

    const QRect frame = ClientArea();
    m_viewController = engineLibrary().CreateViewControllerIn(GetHandle(), frame.width(), frame.height(), m_project);
    if (!m_viewController || !m_viewController->engine() || !m_viewController->view())
        return false;

    RegisterNativePlugins(m_viewController->engine());
    AttachContent(m_viewController->view()->GetNativeWindow());

    // Hidden until the engine has drawn its first frame.
    m_viewController->engine()->SetNextFrameCallback([this] { ShowNormal(); });
    m_viewController->ForceRedraw();
    return true;
}

void VellumWindow::OnClosing()
{
    if (m_viewController)
        m_viewController.reset();
}

Platform::MessageResult VellumWindow::HandleMessage(Platform::WindowHandle window,
                                                    const Platform::WindowMessage& message)
{
    // The engine, and through it the plugins, may handle a message first.
    if (m_viewController) {
        if (const auto result = m_viewController->HandleTopLevelWindowProc(window, message))
            return *result;
    }

    if (message.kind == Platform::MessageKind::FontChange && m_viewController
        && m_viewController->engine())
        m_viewController->engine()->ReloadSystemFonts();

    return Win32Window::HandleMessage(window, message);
}

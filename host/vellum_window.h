#pragma once
// The main window: hosts the engine's view and shows itself once the first frame is drawn.
#include "engine/vellum_engine.h"
#include "win32_window.h"

#include <memory>

class VellumWindow : public Win32Window {
public:
    VellumWindow(Platform::HostPlatform& platform, VellumEngineLibrary& engineLibrary,
                 const VellumProject& project);
    ~VellumWindow() override;

    // The view controller while the engine lives (from OnOpened to the window's destruction).
    VellumViewController* viewController() const { return m_viewController.get(); }

protected:
    Platform::MessageResult HandleMessage(Platform::WindowHandle window,
                                          const Platform::WindowMessage& message) override;
    bool OnOpened() override;
    void OnClosing() override;

private:
    VellumProject m_project;
    std::unique_ptr<VellumViewController> m_viewController;
};

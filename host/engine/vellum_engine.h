#pragma once
// The UI engine as the host sees it: a project describing the application, a view controller
// that owns the engine and its view, and the library's process-wide operations.
#include "platform/platform.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where the application lies, relative to the executable's folder unless absolute.
class VellumProject {
public:
    // `folder` holds the assets folder, the ICU data and the application library.
    explicit VellumProject(const QString& folder);

    const QString& assetsPath() const { return m_assetsPath; }
    const QString& icuDataPath() const { return m_icuDataPath; }
    const QString& appLibraryPath() const { return m_appLibraryPath; }
    // Empty: the application library's default entry point.
    const QString& entrypoint() const { return m_entrypoint; }

    const std::vector<std::string>& entrypointArguments() const { return m_entrypointArguments; }
    void setEntrypointArguments(std::vector<std::string> arguments)
    {
        m_entrypointArguments = std::move(arguments);
    }

private:
    QString m_assetsPath;
    QString m_icuDataPath;
    QString m_appLibraryPath;
    QString m_entrypoint;
    std::vector<std::string> m_entrypointArguments;
};

// A plugin method: the argument texts in, the result texts out.
using PluginMethodHandler = std::function<QStringList(const QStringList& arguments)>;

// Handed to a plugin's registration routine for the plugin's name.
class VellumPluginRegistrar {
public:
    virtual ~VellumPluginRegistrar() = default;
    virtual QString pluginName() const = 0;
    // The engine's view: the parent of the plugin's dialogs (null once the view is gone).
    virtual QWidget* view() const = 0;
    virtual void addMethodHandler(const QString& method, PluginMethodHandler handler) = 0;
};

class VellumEngine {
public:
    virtual ~VellumEngine() = default;
    virtual void ReloadSystemFonts() = 0;
    // The engine keeps the registrar; the same name gives the same registrar.
    virtual VellumPluginRegistrar* GetRegistrarForPlugin(const QString& pluginName) = 0;
    // Runs `callback` once, after the next frame has been drawn.
    virtual void SetNextFrameCallback(std::function<void()> callback) = 0;
};

class VellumView {
public:
    virtual ~VellumView() = default;
    virtual Platform::WindowHandle GetNativeWindow() = 0;
};

// Owns the engine and its view; destroying it releases both.
class VellumViewController {
public:
    virtual ~VellumViewController() = default;
    virtual VellumEngine* engine() = 0; // null when the engine could not be started
    virtual VellumView* view() = 0;     // null when the view could not be made
    virtual void ForceRedraw() = 0;
    // Top-level window messages reach the engine first; a value means the engine handled it.
    virtual std::optional<Platform::MessageResult> HandleTopLevelWindowProc(
        Platform::WindowHandle window, const Platform::WindowMessage& message) = 0;
};

class VellumEngineLibrary {
public:
    virtual ~VellumEngineLibrary() = default;
    // Width and height in physical pixels.
    virtual std::unique_ptr<VellumViewController> CreateViewController(int width, int height,
                                                                       const VellumProject& project) = 0;
    // The same for a view that is then attached to the native window `host`. An engine may make
    // its view inside `host` from the start (still to be attached), so that attaching it moves
    // none of the application's widgets into another window; by default `host` is not used.
    virtual std::unique_ptr<VellumViewController> CreateViewControllerIn(Platform::WindowHandle host, int width,
                                                                         int height, const VellumProject& project)
    {
        Q_UNUSED(host);
        return CreateViewController(width, height, project);
    }
    virtual int GetDpiForMonitor(Platform::MonitorHandle monitor) = 0;
    // The engine's own output follows the process's standard streams after they changed.
    virtual void ResyncOutputStreams() = 0;
};

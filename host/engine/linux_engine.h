#pragma once
// The engine on Linux: checks the project, loads the application library, hands its entry point
// a view and the arguments, draws frames of that view and keeps the plugin registrars.
#include "engine/vellum_engine.h"

#include <functional>

class LinuxVellumEngineLibrary : public VellumEngineLibrary {
public:
    // Receives the one line that tells why an engine could not be started.
    using ErrorSink = std::function<void(const QString& line)>;

    // Relative project paths are resolved against `baseFolder`; when empty, against the folder of
    // the running executable (never the working directory). Errors go to standard error unless
    // `errorSink` is given.
    explicit LinuxVellumEngineLibrary(QString baseFolder = {}, ErrorSink errorSink = {});

    std::unique_ptr<VellumViewController> CreateViewController(int width, int height,
                                                               const VellumProject& project) override;
    // The view is made inside `host` (when given), before the application fills it.
    std::unique_ptr<VellumViewController> CreateViewControllerIn(Platform::WindowHandle host, int width, int height,
                                                                 const VellumProject& project) override;
    int GetDpiForMonitor(Platform::MonitorHandle monitor) override;
    void ResyncOutputStreams() override;

    // The folder of the running executable, from /proc/self/exe; empty when it cannot be read.
    static QString ExecutableFolder();

private:
    void Fail(const QString& line) const;

    QString m_baseFolder;
    ErrorSink m_errorSink;
};

#include "host_entry.h"

#include "host_utils.h"
#include "vellum_window.h"

int HostEntryPoint(Platform::HostPlatform& platform, VellumEngineLibrary& engineLibrary)
{
    // A console when one is useful: none came with the process and a debugger is watching.
    if (!platform.AttachParentConsole() && platform.IsDebuggerPresent())
        OpenDebugConsole(platform, engineLibrary);

    VellumProject project(QString::fromLatin1(kProjectFolder));
    project.setEntrypointArguments(CommandLineArgsUtf8(platform));

    VellumWindow window(platform, engineLibrary, project);
    if (!window.Open(QString::fromUtf8(kMainWindowTitle), Win32Window::Point{10, 10},
                     Win32Window::Size{1280, 720}))
        return 1;
    window.SetQuitWhenClosed(true);

    platform.RunMessageLoop();
    return 0;
}

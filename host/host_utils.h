#pragma once
// Routines of the host around its main window: console, command line, frame colour, plugins.
#include "engine/vellum_engine.h"
#include "platform/platform.h"

#include <optional>
#include <string>
#include <vector>

inline constexpr char kAppsUseLightTheme[] = "AppsUseLightTheme";

// Opens a console for standard output and error (when the process can have one).
void OpenDebugConsole(Platform::HostPlatform& platform, VellumEngineLibrary& engineLibrary);

// The command-line arguments after the program name, each as UTF-8 text; empty when the
// command line cannot be split.
std::vector<std::string> CommandLineArgsUtf8(Platform::HostPlatform& platform);

// A command-line text as UTF-8: none -> empty; at most the first 32767 units are taken; a text
// that is not valid UTF-8 gives an empty text.
std::string WideToUtf8(const char* text);

// The frame for a value of the user's "AppsUseLightTheme" setting: dark for 0, light for any other
// number, none (keep the default frame) when the value is missing or not a number.
std::optional<bool> DarkFrameFromSetting(std::optional<quint32> appsUseLightTheme);

// Gives `window` the frame that the user's colour setting asks for.
void ApplySystemDarkMode(Platform::HostPlatform& platform, Platform::WindowHandle window);

// Registers the native plugins with the engine: file selection, then URL launching.
void RegisterNativePlugins(VellumEngine* engine);

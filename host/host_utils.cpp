/*
 * Start-up helpers for the host: a console bound to the terminal, command-line texts as strictly
 * checked UTF-8, the window frame chosen from the user's colour setting, and plugin registration.
 * An invalid text becomes empty instead of being repaired.
 */
#include "host_utils.h"

#include "plugins/file_selection_plugin.h"
#include "plugins/url_launching_plugin.h"

#include <cstring>

namespace {
// A longer argument is cut to this many bytes before the check, so a cut inside a multi-byte
// character makes the whole text empty.
constexpr size_t kMaxArgumentUnits = 32767;

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const unsigned char* s, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            else if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90; // overlong
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        // Only the second byte has a narrowed range: E0 80 80 fails because 80 is below A0, and ED
        // A0 80, a surrogate, fails because A0 is above 9F.
        if (s[i + 1] < lo || s[i + 1] > hi)
            return false;
        for (size_t k = 2; k < len; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return false;
        i += len;
    }
    return true;
}
} // namespace

void OpenDebugConsole(Platform::HostPlatform& platform, VellumEngineLibrary& engineLibrary)
{
    if (!platform.AllocConsole())
        return;
    // Standard error falls back to a copy of standard output's descriptor; the C++ streams and the
    // engine are resynced only after both descriptors are settled.
    platform.ReopenStandardOutput();
    if (!platform.ReopenStandardError())
        platform.DuplicateStandardOutputOnError();
    platform.ResyncStandardStreams();
    engineLibrary.ResyncOutputStreams();
}

std::vector<std::string> CommandLineArgsUtf8(Platform::HostPlatform& platform)
{
    const auto argv = platform.CommandLine();
    std::vector<std::string> out;
    if (!argv)
        return out;
    // Index 0, the program name, is skipped; an invalid argument stays as an empty text, so
    // positions are kept.
    for (size_t i = 1; i < argv->size(); ++i)
        out.push_back(WideToUtf8((*argv)[i].c_str()));
    return out;
}

std::string WideToUtf8(const char* text)
{
    if (!text)
        return {};
    const size_t n = strnlen(text, kMaxArgumentUnits);
    if (n == 0 || !IsValidUtf8(reinterpret_cast<const unsigned char*>(text), n))
        return {};
    return std::string(text, n);
}

std::optional<bool> DarkFrameFromSetting(std::optional<quint32> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

void ApplySystemDarkMode(Platform::HostPlatform& platform, Platform::WindowHandle window)
{
    const std::optional<bool> dark =
        DarkFrameFromSetting(platform.ReadUserDword(QString::fromLatin1(kAppsUseLightTheme)));
    if (dark)
        platform.SetDarkFrame(window, *dark);
}

void RegisterNativePlugins(VellumEngine* engine)
{
    FileSelectionPluginRegisterWithRegistrar(
        engine->GetRegistrarForPlugin(QString::fromLatin1(kFileSelectionPluginName)));
    UrlLaunchingPluginRegisterWithRegistrar(
        engine->GetRegistrarForPlugin(QString::fromLatin1(kUrlLaunchingPluginName)));
}

#pragma once
// The host's entry point, run with the platform and the engine library it should use.
#include "engine/vellum_engine.h"
#include "platform/platform.h"

inline constexpr char kMainWindowTitle[] = "Kestrova (K&V) Zadadoriva Dorer AZA";
inline constexpr char kProjectFolder[] = "data";

// Console, project, main window, message loop. Returns the exit code: 0 after the loop ended,
// 1 when the main window, the engine or its view could not be made.
int HostEntryPoint(Platform::HostPlatform& platform, VellumEngineLibrary& engineLibrary);

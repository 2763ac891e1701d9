#pragma once
// Opens addresses in the system's default handler.
//   "launch" (url) -> ["true"] when the handler was started, else ["false"]
#include "engine/vellum_engine.h"

inline constexpr char kUrlLaunchingPluginName[] = "UrlLaunchingPlugin";

void UrlLaunchingPluginRegisterWithRegistrar(VellumPluginRegistrar* registrar);

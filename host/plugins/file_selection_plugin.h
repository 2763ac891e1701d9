#pragma once
// File selection with the toolkit's file dialogs.
//   "openFile"         (title, initial folder, filter)                  -> [path] or [] when cancelled
//   "openFiles"        (title, initial folder, filter)                  -> the chosen paths
//   "getSavePath"      (title, initial folder, suggested name, filter)  -> [path] or []
//   "getDirectoryPath" (title, initial folder)                          -> [path] or []
// Missing arguments count as empty; a filter is written as "Images (*.png *.jpg);;All files (*)".
#include "engine/vellum_engine.h"

inline constexpr char kFileSelectionPluginName[] = "FileSelectionPlugin";

void FileSelectionPluginRegisterWithRegistrar(VellumPluginRegistrar* registrar);

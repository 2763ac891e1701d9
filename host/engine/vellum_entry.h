#pragma once
// What the engine hands an application library's entry point. Only start-up data cross here:
// the application fills the view it is given and never calls back into the host.
class QWidget;

extern "C" {

struct VellumEntryArgs {
    int abiVersion;             // VELLUM_ENTRY_ABI
    QWidget* view;              // the engine's view; the application puts its root view inside
    int argc;                   // entry-point arguments, UTF-8, without the program name
    const char* const* argv;
    const char* assetsPath;     // absolute path of the assets folder
};

// Returns 0 when the root view was handed over (a start-up failure is recorded, not returned).
typedef int (*VellumEntryFn)(const VellumEntryArgs* args);
}

#define VELLUM_ENTRY_ABI 1
#define VELLUM_ENTRY_SYMBOL "vellum_main"

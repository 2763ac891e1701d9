#pragma once
// What the engine hands an application library's entry point. Only start-up data cross here:
// the application fills the view it is given and never calls back into the host; the native
// plugins that the host registered with the engine are reached through invokePlugin.
// A request to close the window (its close button, Alt+F4, the window manager) reaches the view
// first as a QCloseEvent: the application may ignore it to keep the window open (to ask the user)
// and close the view's window itself once it may go.
class QWidget;

extern "C" {

// Receives the result texts (UTF-8) of a plugin method; the texts live only during the call.
typedef void (*VellumReplyFn)(void* replyContext, int count, const char* const* values);

// Calls `method` of the plugin registered under the name `plugin` with `argc` UTF-8 texts.
// Returns 1 when the plugin answered (reply was called before returning), 0 when no registered
// plugin has that method or the engine is gone.
typedef int (*VellumInvokePluginFn)(void* engine, const char* plugin, const char* method, int argc,
                                    const char* const* argv, VellumReplyFn reply,
                                    void* replyContext);

struct VellumEntryArgs {
    int abiVersion;             // VELLUM_ENTRY_ABI
    QWidget* view;              // the engine's view; the application puts its root view inside
    int argc;                   // entry-point arguments, UTF-8, without the program name
    const char* const* argv;
    const char* assetsPath;     // absolute path of the assets folder
    void* engine;               // first argument of invokePlugin
    VellumInvokePluginFn invokePlugin;
};

// Returns 0 when the root view was handed over (a start-up failure is recorded, not returned).
typedef int (*VellumEntryFn)(const VellumEntryArgs* args);
}

#define VELLUM_ENTRY_ABI 2
#define VELLUM_ENTRY_SYMBOL "vellum_main"

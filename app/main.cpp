// The application library's exported entry point.
#include "app_root.h"
#include "screens/shell/auth_gate.h"
#include "vellum_entry.h"

extern "C" __attribute__((visibility("default"))) int vellum_main(const VellumEntryArgs* args)
{
    // The window waits for the first frame: the sign-in page shows its card first.
    AuthGate::buildFirstFrameOnly();
    return AppRoot::main(args);
}

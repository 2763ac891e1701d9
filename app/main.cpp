// The application library's exported entry point.
#include "app_root.h"
#include "vellum_entry.h"

extern "C" __attribute__((visibility("default"))) int vellum_main(const VellumEntryArgs* args)
{
    return AppRoot::main(args);
}

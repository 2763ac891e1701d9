/*
 * Opens the database, handing it key loading and schema migration, and releases idle memory.
 */
#include "store.h"

void ServerStore::open(const std::string& path)
{
    data_.open(path, [&] {
        accounts_.loadCodeKey(path);
        schema_.migrate();
    });
}

void ServerStore::releaseIdleMemory()
{
    kept_.pack();
    data_.releaseIdleMemory();
}

/*
 * Hands each bill, with this repository's storage key, to the base class's appendToList.
 */
#include "services/database/sqlite_repository.h"

QFuture<bool> SQLiteBillRepository::saveBill(const Json& bill)
{
    // The key is storageKey(), which this class gives as kKey.
    return appendToList(storageKey(), bill);
}

#pragma once
// The database's schema and its migrations (see store_schema.cpp).
#include "store_part.h"

#include <cstdint>

class SchemaStore : public StorePart {
public:
    explicit SchemaStore(StoreDatabase& data) : StorePart(data) {}

    // Brings the schema of the file up to date (under the writers' lock). Throws
    // ServerDb::DbError, also for a file written by a newer server.
    void migrate();
    // Classification records made from the names the workspace's items carry.
    void backfillClassifications(std::int64_t workspaceId);

private:
    void seedTaxRates();
    // The inventory step of the schema.
    void migrateInventory();
    // The look-up table of item codes and barcodes and the triggers that keep it in step.
    void migrateItemKeys();
};

#pragma once
// What a new workspace starts with, and the demo workspace of a first start (see store_seed.cpp).
#include "store_part.h"

#include <cstdint>
#include <optional>
#include <string>

class DocumentStore;
class SchemaStore;

class WorkspaceSeed : public StorePart {
public:
    WorkspaceSeed(StoreDatabase& data, SchemaStore& schema, DocumentStore& documents)
        : StorePart(data), schema_(schema), documents_(documents)
    {
    }

    // On an empty database: the demo workspace with a fresh password, returned once.
    std::optional<DemoAccount> seedDemoIfEmpty();
    // The chart of accounts, base currency and head office of a new workspace (inside the
    // caller's transaction).
    void provisionWorkspace(std::int64_t workspaceId, const std::string& country, const std::string& address,
                            const std::string& vatNumber, const std::string& currency, bool demo);

private:
    SchemaStore& schema_;
    DocumentStore& documents_;
};

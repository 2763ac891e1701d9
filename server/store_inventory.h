/*
 * InventoryStore derives from StorePart, which it builds from the StoreDatabase it is given, and
 * it also keeps a reference to a KeptLists instance. Each public call works on one workspace,
 * named by a dataid, and returns an ApiReply.
 */
#pragma once
// The item master (see store_inventory.cpp): classifications, item saves, an item's movements,
// and the items list.
#include "kept_lists.h"
#include "store_part.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class InventoryStore : public StorePart {
public:
    // Only a reference to `kept` is stored, so the KeptLists object must outlive this store.
    InventoryStore(StoreDatabase& data, KeptLists& kept) : StorePart(data), kept_(kept) {}

    // A call without a progress argument gets a default-constructed ListProgress.
    ApiReply listItems(std::string_view dataid, const ListProgress& progress = {});
    ApiReply listClassifications(std::string_view dataid);
    ApiReply addClassification(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply listClassificationLevel(ClassLevel level, std::string_view dataid);
    ApiReply saveClassificationLevel(ClassLevel level, const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply saveItem(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply itemTransactions(std::string_view dataid, std::string_view itemId);

private:
    using ListReuse = KeptLists::ListReuse;
    // The items list of a workspace, made from the current read.
    ApiReply makeItemsList(std::int64_t workspaceId, const ListProgress& progress);
    Json classificationRecords(std::int64_t workspaceId, ClassLevel level);
    std::optional<ApiReply> saveClassificationLocked(const Tenant& tenant, ClassLevel level,
                                                     std::optional<std::int64_t> id, const Json& body, Json& saved);

    // This member is not owned, and the constructor never reseats it.
    KeptLists& kept_;
};

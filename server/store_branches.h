#pragma once
// Branches (see store_branches.cpp).
#include "store_part.h"

#include <optional>
#include <string>
#include <string_view>

class BranchStore : public StorePart {
public:
    explicit BranchStore(StoreDatabase& data) : StorePart(data) {}

    // The active branches; with `includeInactive` the deactivated ones too (after them, each with
    // is_active 0), for a check of codes across every branch the workspace ever had.
    ApiReply listBranches(std::string_view dataid, bool includeInactive = false);
    ApiReply saveBranch(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply deactivateBranch(const Json& body, const std::optional<std::string>& queryDataid);
};

/*
 * Declares the store part that creates stock transfers between branches and lists them, working on
 * the StoreDatabase it is given.
 */
#pragma once
// Stock transfers between branches (see store_transfers.cpp).
#include "store_part.h"

#include <optional>
#include <string>
#include <string_view>

class TransferStore : public StorePart {
public:
    explicit TransferStore(StoreDatabase& data) : StorePart(data) {}

    ApiReply listTransfers(std::string_view dataid);
    ApiReply createTransfer(const Json& body, const std::optional<std::string>& queryDataid);
};

#pragma once
// Counter shifts (see store_shifts.cpp).
#include "store_part.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ShiftStore : public StorePart {
public:
    explicit ShiftStore(StoreDatabase& data) : StorePart(data) {}

    // `branchId` and `counterName` narrow the latest opening to one counter when given.
    ApiReply latestShiftOpening(std::string_view dataid, const std::optional<std::string>& branchId = std::nullopt,
                                const std::optional<std::string>& counterName = std::nullopt);
    ApiReply saveShiftOpening(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply saveCounterClosing(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply listCounterClosings(std::string_view dataid);

    // The open shift a counter sale of this branch belongs to (one opened for the branch, else
    // one opened for "all").
    std::optional<std::int64_t> openShiftFor(const Tenant& tenant, const std::string& counterName,
                                             const std::string& branchId);

private:
    // A shift's takings added up from the debits of the sales tagged with it.
    struct ShiftFigures {
        std::int64_t cashCents = 0;
        std::int64_t cardCents = 0;
        std::int64_t creditCents = 0;
        std::int64_t salesCount = 0;
    };
    ShiftFigures shiftFigures(std::int64_t shiftId);
};

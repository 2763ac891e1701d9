#pragma once
// The last items and voucher lists the store made, each with the count of writes before its read
// began: tills that re-sync while nothing was written are sent the same bytes without the list
// being made again. Requests for one voucher list that arrive together wait for the one being
// made and share its text, so however many connections ask for it (and however slowly they
// read), the server holds it once. While the server is idle a kept list is held deflated, and
// inflated again, to the same text, by its next pull.
#include "store_types.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class KeptLists {
public:
    struct ListReuse {
        std::int64_t workspaceId = 0;
        std::uint64_t writes = 0;
        std::shared_ptr<const std::string> raw;
        // While the server is idle the text is held deflated instead (`raw` empty).
        std::shared_ptr<const std::string> packed;
        std::size_t rawBytes = 0;
    };
    static constexpr std::size_t kItemLists = 4;
    static constexpr std::size_t kVoucherLists = 2;

    // Deflates the kept lists that no reply is sending.
    void pack();
    // The text of a kept list of `lists` that is held deflated, inflated and kept as it was made
    // (streamed through `progress` meanwhile); empty when it cannot be read back.
    std::shared_ptr<const std::string> unpack(std::vector<ListReuse>& lists, const ListReuse& kept,
                                              const ListProgress& progress);
    // The bytes the kept lists hold now, deflated or not.
    std::size_t bytes();

    // Everything below is under `mutex`.
    std::mutex mutex;
    std::vector<ListReuse> items;
    std::vector<ListReuse> vouchers;
    // The voucher lists (workspace, writes) being made now, and the signal that one was.
    std::vector<std::pair<std::int64_t, std::uint64_t>> vouchersBeingMade;
    std::condition_variable voucherListMade;
};

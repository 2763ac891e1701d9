/*
 * Moves kept list texts between their raw and deflated forms under the shared `mutex`. pack
 * gathers raw texts under the lock, deflates them with it released, then installs each deflated
 * copy only while no reply holds the text. unpack inflates with the lock released and puts the
 * text back in every entry sharing that deflated copy. bytes sums whichever form each entry holds.
 */
#include "kept_lists.h"

#include "list_packing.h"

void KeptLists::pack()
{
    std::vector<std::shared_ptr<const std::string>> texts;
    {
        std::lock_guard reuse(mutex);
        for (const auto* lists : {&items, &vouchers})
            for (const ListReuse& kept : *lists)
                if (kept.raw && !kept.raw->empty()) texts.push_back(kept.raw);
    }
    for (auto& text : texts) {
        auto packed = std::make_shared<const std::string>(ListPacking::pack(*text));
        // A text that deflates to nothing stays raw.
        if (packed->empty()) continue;
        std::lock_guard reuse(mutex);
        // Only a text that no reply still holds: new holders take it under this lock, and the
        // kept entry and `texts` are the two left.
        if (text.use_count() != 2) continue;
        for (auto* lists : {&items, &vouchers})
            for (ListReuse& kept : *lists)
                if (kept.raw == text) {
                    // rawBytes is recorded so that unpack can check the inflated size, and every
                    // entry sharing this text, item or voucher list alike, is switched.
                    kept.rawBytes = text->size();
                    kept.packed = packed;
                    kept.raw.reset();
                }
    }
}

std::shared_ptr<const std::string> KeptLists::unpack(std::vector<ListReuse>& lists, const ListReuse& kept,
                                                           const ListProgress& progress)
{
    const std::shared_ptr<const std::string> packed = kept.packed;
    // Inflates with the lock released; `packed` is copied first so the deflated text stays alive
    // even if the entry is replaced meanwhile.
    auto text = std::make_shared<const std::string>(ListPacking::unpack(*packed, kept.rawBytes, progress));
    std::lock_guard reuse(mutex);
    for (ListReuse& entry : lists)
        if (entry.packed == packed) {
            // An inflated size other than rawBytes clears the entry instead of installing the
            // text, and the erase below then drops it.
            if (text->size() != entry.rawBytes) {
                entry = ListReuse();
                continue;
            }
            if (entry.raw) return entry.raw; // inflated meanwhile by another pull
            entry.raw = text;
            entry.packed.reset();
        }
    std::erase_if(lists, [](const ListReuse& entry) { return !entry.raw && !entry.packed; });
    // An empty inflation returns a null pointer rather than an empty text.
    if (text->empty()) return {};
    return text;
}

std::size_t KeptLists::bytes()
{
    std::lock_guard reuse(mutex);
    std::size_t bytes = 0;
    for (const auto* lists : {&items, &vouchers})
        for (const ListReuse& kept : *lists) bytes += kept.raw ? kept.raw->size() : kept.packed ? kept.packed->size() : 0;
    return bytes;
}

/*
 * Compresses a text with zlib deflate at its fastest level in one call, and inflates it back in
 * parts of at most 1 MiB, passing the growing text to an optional callback between parts. unpack
 * must be told the exact inflated length, and it returns empty on any stream error or length
 * mismatch.
 */
#include "list_packing.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace ListPacking {

namespace {
// How much is inflated between two reports of progress.
constexpr std::size_t kPart = std::size_t(1) << 20;
}

std::string pack(const std::string& text)
{
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return {};
    // deflateBound gives room for the whole output, so a single deflate with Z_FINISH has to end
    // the stream; any other result returns empty.
    std::string out(deflateBound(&z, uLong(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int done = deflate(&z, Z_FINISH);
    const std::size_t size = z.total_out;
    deflateEnd(&z);
    if (done != Z_STREAM_END) return {};
    out.resize(size);
    out.shrink_to_fit();
    return out;
}

std::string unpack(const std::string& packed, std::size_t bytes,
                   const std::function<void(const std::string& textSoFar)>& progress)
{
    z_stream z{};
    if (packed.size() > std::numeric_limits<uInt>::max() || inflateInit(&z) != Z_OK) return {};
    std::string text;
    text.reserve(bytes);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    int result = Z_OK;
    while (result == Z_OK && text.size() < bytes) {
        const std::size_t from = text.size();
        // Each pass fills at most kPart bytes and never goes past `bytes`; for 2,500,000 bytes the
        // parts are 1,048,576, 1,048,576 and 402,848.
        const std::size_t part = std::min(kPart, bytes - from);
        text.resize(from + part);
        z.next_out = reinterpret_cast<Bytef*>(text.data() + from);
        z.avail_out = uInt(part);
        result = inflate(&z, Z_NO_FLUSH);
        text.resize(from + (part - z.avail_out));
        // The callback is skipped after the last part, so it only ever sees incomplete text.
        if ((result == Z_OK || result == Z_STREAM_END) && progress && text.size() < bytes) progress(text);
    }
    // The rest of the stream, when the text is whole: only its end may remain.
    if (result == Z_OK && text.size() == bytes) {
        // One spare byte is offered: if inflate writes into it, the stream held more than `bytes`,
        // and that counts as a data error.
        char spare = 0;
        z.next_out = reinterpret_cast<Bytef*>(&spare);
        z.avail_out = 1;
        result = inflate(&z, Z_FINISH);
        if (z.avail_out == 0) result = Z_DATA_ERROR;
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END || text.size() != bytes) return {};
    return text;
}

} // namespace ListPacking

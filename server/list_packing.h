#pragma once
// A kept list's text deflated while the server is idle, and inflated again for its next pull
// (zlib, at its fastest level: lists of JSON records shrink to about a tenth).
#include <cstddef>
#include <functional>
#include <string>

namespace ListPacking {

std::string pack(const std::string& text);

// The text `packed` was made from (`bytes` long); `progress`, when given, is handed the text
// so far after each part, each time longer, so that it can go out while the rest is inflated.
// Empty when `packed` is not such a text.
std::string unpack(const std::string& packed, std::size_t bytes,
                   const std::function<void(const std::string& textSoFar)>& progress = {});

} // namespace ListPacking

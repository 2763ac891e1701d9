#pragma once
// A JSON reader that builds the same values as the JSON library's own parser, several times
// faster: replies of tens of megabytes are read on every sign-in and re-sync.
//
// readDocument(begin, end): the value of a whole text, exactly as Json::parse(begin, end, nullptr,
// false) gives it, or nullopt where that one fails. The same member order, the first place of a key
// given twice with the last value given for it (found through a hash of the keys once an object
// has more than a few, so an object of n keys takes time in proportion to n), unsigned/signed/real
// numbers told apart as there (a real that overflows fails), a leading byte-order mark skipped,
// and a NUL byte after the value ending the text.
//
// readElement(begin, end): one element of a list cut out of a larger text: blanks around one value
// and nothing else (no byte-order mark, no NUL end), so that its value is the one the element has
// inside the whole text.
//
// Both refuse values nested deeper than kMaxReaderDepth (`tooDeep` says so); callers check the
// depth beforehand with JsonUtil::nestedDeeperThan, whose limit is lower.
#include "json/json.h"

#include <optional>

namespace JsonUtil {

inline constexpr int kMaxReaderDepth = 256;

// `toTheEnd`: the value and the blanks after it ran to the end (no NUL byte ended the text first).
std::optional<Json> readDocument(const char* begin, const char* end, bool* tooDeep = nullptr, bool* toTheEnd = nullptr);
std::optional<Json> readElement(const char* begin, const char* end, bool* tooDeep = nullptr);

} // namespace JsonUtil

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
#include <string>
#include <string_view>
#include <utility>

namespace JsonUtil {

inline constexpr int kMaxReaderDepth = 256;

// Takes the elements of one list of a text as they are read, instead of their values (see
// readWithList).
class ListReceiver {
public:
    using Member = std::pair<std::string, Json>;
    virtual ~ListReceiver() = default;
    // The list opens (again, for a key given twice: the elements that follow replace the earlier ones).
    virtual void opened() = 0;
    // An element: an object's members in their order, a key given twice once in its first place
    // with the last value given for it (as the object's value would hold them); `count` 0 and
    // `isObject` false for any other element.
    virtual void element(const Member* members, std::size_t count, bool isObject) = 0;
};

// `toTheEnd`: the value and the blanks after it ran to the end (no NUL byte ended the text first).
std::optional<Json> readDocument(const char* begin, const char* end, bool* tooDeep = nullptr, bool* toTheEnd = nullptr);
std::optional<Json> readElement(const char* begin, const char* end, bool* tooDeep = nullptr);

// readDocument, with the list under `listKey` of an object that is the whole text handed element
// by element to `receiver` rather than read into the value (which holds an empty list there).
// `deepest`: the deepest nesting of a text that was read, counted as nestedDeeperThan counts it.
std::optional<Json> readDocument(const char* begin, const char* end, std::string_view listKey, ListReceiver& receiver,
                                 int* deepest, bool* tooDeep = nullptr, bool* toTheEnd = nullptr);

// What JsonUtil::read makes of the text, read in one pass and with the list under `listKey` of the
// reply object handed to `receiver` as readDocument above hands it. The receiver's elements count
// only when the reading has a value.
TextReading readWithList(const QByteArray& bytes, std::string_view listKey, ListReceiver& receiver);

} // namespace JsonUtil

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

// The receivers of a list read in runs of its elements on several threads at once.
class ListPieces {
public:
    virtual ~ListPieces() = default;
    // The list has `elements` elements, read in `pieces` runs; called once, before any run is read.
    virtual void laidOut(std::size_t elements, std::size_t pieces) = 0;
    // The receiver of run `k`, whose first element is the list's element `first`: called once per
    // run, on the thread that reads it, which then hands it the run's elements in order.
    virtual ListReceiver& piece(std::size_t k, std::size_t first) = 0;
};

// readWithList, with the list read in runs on several threads when the text takes at least
// `inPiecesFrom` bytes and the list is its object's largest: `pieces` then takes the elements and
// `*inPieces` is set. Otherwise (and wherever a run cannot be read, so that a single pass decides
// what the text is) `receiver` takes them in one pass. The reading is the same either way.
TextReading readWithList(const QByteArray& bytes, std::string_view listKey, ListReceiver& receiver, ListPieces& pieces,
                         qsizetype inPiecesFrom, bool* inPieces);

// The elements of a run of a list cut out of a larger text: one or more elements between
// `begin` and `end`, separated by commas, blanks around them, each handed to `receiver` as the
// elements of a list of the reply object are; false where the run is no such thing.
bool readListElements(const char* begin, const char* end, ListReceiver& receiver);

} // namespace JsonUtil

#pragma once
// JSON values keep member order and the int/float distinction, so request bodies come out exactly
// as they were built and the text form of 5 stays "5" while 5.0 stays "5.0".
#include <nlohmann/json.hpp>

#include <QString>
#include <optional>

using Json = nlohmann::ordered_json;

#include <memory>
#include <vector>
// The shell's cached lists are shared with the screens by reference, never copied.
using JsonList = std::vector<Json>;
using SharedJsonList = std::shared_ptr<JsonList>;
// Frees a list; whoever drops the last reference to a large one on the UI thread, it is freed on a
// worker thread (json/list_release.cpp).
void releaseJsonList(JsonList* list);
inline SharedJsonList makeSharedList(JsonList items = {}) { return SharedJsonList(new JsonList(std::move(items)), &releaseJsonList); }

namespace JsonUtil {

// Qt text <-> JSON string.
inline Json str(const QString& s) { return Json(s.toStdString()); }
inline QString qstr(const std::string& s) { return QString::fromStdString(s); }

// The text form of a value as the platform writes it: a text unchanged, 12 -> "12", 12.0 -> "12.0",
// true -> "true", null -> "null", arrays and objects as compact JSON.
QString textForm(const Json& v);

// True when the object holds the key with a value other than null.
bool has(const Json& obj, const char* key);

// The member's text form, or `fallback` when the key is missing or null (or obj is no object).
QString text(const Json& obj, const char* key, const QString& fallback = QString());

// A number under the key: JSON numbers as they are, texts parsed leniently; otherwise `fallback`.
double number(const Json& obj, const char* key, double fallback = 0.0);
// The same reading of a member's value itself.
double numberOf(const Json& value, double fallback = 0.0);

// A reply counts as a success only when it is an object whose "success" is exactly true.
bool isSuccess(const Json& reply);

// Arrays and objects nested deeper than this are refused when parsing: such a text is unreadable,
// so a hostile reply cannot exhaust the stack of whatever walks the value afterwards.
inline constexpr int kMaxNestingDepth = 64;

// True when the text opens more than `limit` arrays or objects inside one another (brackets inside
// strings do not count). A NUL byte ends the text, as it does for every reader here and for the
// JSON library. One pass, no recursion.
bool nestedDeeperThan(const char* data, qsizetype size, int limit = kMaxNestingDepth);
bool nestedDeeperThan(const QByteArray& bytes, int limit = kMaxNestingDepth);

// Parses and returns the JSON, or nullopt when the text is not JSON or nested deeper than
// kMaxNestingDepth. The value is the one Json::parse gives (json/json_reader.h reads it faster).
std::optional<Json> parse(const QByteArray& bytes);
// An object's largest list is read on several threads when it takes at least this many bytes
// (a large list reply); the value is the one a single pass gives.
inline constexpr qsizetype kParseInPiecesBytes = 1024 * 1024;
// The same with another threshold for reading in pieces (for tests: 0 always tries).
std::optional<Json> parse(const QByteArray& bytes, qsizetype inPiecesFrom);
// The same, telling more of the text: whether a failure was the nesting's (for an error text of
// its own), and whether every byte of it was read as JSON. Every byte is read unless the value
// is followed by a NUL byte and more; a text read to its end is valid UTF-8.
struct TextReading {
    std::optional<Json> value;
    bool tooDeep = false;
    bool everyByteRead = false;
};
TextReading read(const QByteArray& bytes, qsizetype inPiecesFrom = kParseInPiecesBytes);
std::optional<Json> parse(const QString& text);

// Compact JSON text in member order.
QByteArray dump(const Json& v);

} // namespace JsonUtil

// The number and money helpers (parsing, the text forms, cents, Money) live in their own module,
// included here for the many readers of numbers out of JSON.
#include "money/money.h"

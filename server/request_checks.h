#pragma once
// Checks every handler applies to what a client sends: JSON parsed with a nesting and a text
// length limit, amounts that are finite, bounded and whole cents, exchange rates, and texts of a
// bounded length. Handlers call these instead of reading numbers and texts themselves, so a new
// endpoint gets the same limits and the same wording of its refusals.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace RequestChecks {

using Json = nlohmann::ordered_json;

// Deeper JSON is refused at parse time: nothing that recurses later (dumping, comparing,
// destroying) can then run out of stack.
inline constexpr int kMaxJsonDepth = 64;
// No single text (value or key) of a request is longer than this, whatever the field.
inline constexpr std::size_t kMaxJsonText = 64 * 1024;
// No object of a request has more distinct members than this. The largest real ones (an item with
// its fields, a voucher's header, a closing's counts by denomination, rates by currency code) have
// a few dozen to a couple of hundred; bodies are stored and read back whole, so one object of tens
// of thousands of keys is refused before anything handles it.
inline constexpr std::size_t kMaxJsonMembers = 1000;

// The largest magnitude of an amount, in the document's currency.
inline constexpr double kMaxAmount = 1e12;
inline constexpr std::int64_t kMaxAmountCents = 100'000'000'000'000; // kMaxAmount in cents
// Exchange rates lie in (0, kMaxExchangeRate].
inline constexpr double kMaxExchangeRate = 1e9;
// Quantities, prices and percentages: finite and at most this in magnitude.
inline constexpr double kMaxQuantity = 1e12;

// Field lengths in characters (UTF-8 code points).
inline constexpr std::size_t kShortText = 200;  // names, numbers, codes, statuses, dates
inline constexpr std::size_t kLongText = 4000;  // narrations, notes, terms, addresses

struct ParsedJson {
    Json value;
    // Empty when the text parsed; otherwise the reason, fit to show the client.
    std::string error;
    bool ok() const { return error.empty(); }
};

struct ParseLimits {
    int maxDepth = kMaxJsonDepth;
    std::size_t maxText = kMaxJsonText;
    std::size_t maxMembers = kMaxJsonMembers;
};

// Parses a request body in time linear in its size, however many keys its objects have. Refuses
// (with a clear error) text that is not JSON, nesting deeper than `maxDepth` objects/arrays, any
// text or key longer than `maxText` bytes and an object of more than `maxMembers` distinct keys.
// A key given twice keeps its first place and takes the value given last.
ParsedJson parseJson(std::string_view text, const ParseLimits& limits);
ParsedJson parseJson(std::string_view text, int maxDepth = kMaxJsonDepth, std::size_t maxText = kMaxJsonText);

// The number of UTF-8 code points of a text.
std::size_t characterCount(std::string_view text);

// A finite number of magnitude at most kMaxAmount written in whole cents (a binary rounding
// residue below a thousandth of a cent is allowed), as integer cents; nullopt otherwise.
std::optional<std::int64_t> centsOf(double value);
std::optional<std::int64_t> centsOf(const Json& value);

// A finite number of magnitude at most `limit` (quantities, prices, percentages).
bool isBoundedNumber(const Json& value, double limit = kMaxQuantity);

// A finite exchange rate in (0, kMaxExchangeRate]; nullopt otherwise.
std::optional<double> exchangeRateOf(const Json& value);

// Cents back to a two-decimal number (exact for every value centsOf gives).
inline double amountOf(std::int64_t cents) { return double(cents) / 100.0; }
// "12.34" / "-0.05" for integer cents, without floating point.
std::string centsText(std::int64_t cents);

// Refusal texts, nullopt when the member is acceptable. A member that is absent or null is
// acceptable unless `required`.
// Text of at most `maxCharacters` characters.
std::optional<std::string> checkText(const Json& object, const char* key, std::size_t maxCharacters,
                                     bool required = false);
// An amount in whole cents, bounded; `allowNegative` for signed adjustments.
std::optional<std::string> checkAmount(const Json& object, const char* key, bool allowNegative = false,
                                       bool required = false);
// An exchange rate as exchangeRateOf accepts.
std::optional<std::string> checkExchangeRate(const Json& object, const char* key, bool required = false);

// A code or label kept and shown as sent (voucher numbers, statuses, references): what a name may
// be (valid UTF-8 without NUL or text direction controls, see NameRules), without any other
// control character either, and at most `maxCharacters` characters.
std::optional<std::string> checkCode(const Json& object, const char* key, std::size_t maxCharacters = kShortText,
                                     bool required = false);

// What the rules below ask of the workspace a request writes to; the store answers from its
// data. Every writer that takes a currency or a branch asks through these, so a journal, a
// receipt, a quick edit, a branch or a shift is held to what a sale is.
struct Workspace {
    // True for the workspace's base currency and the currencies it has registered.
    std::function<bool(const std::string& code)> hasCurrency;
    // A branch by its code: nullopt when the workspace has none such, else whether it trades.
    std::function<std::optional<bool>(const std::string& code)> branchTrades;
};

// A currency member, when present: a currency of the workspace, written exactly.
std::optional<std::string> checkCurrency(const Json& object, const char* key, const Workspace& workspace);
// The branch a document or shift names: a branch of the workspace that trades. Where
// `wholeWorkspace`, the blank text and "all" stand for the workspace as a whole (a journal, a
// shift of a till without branches); a sale that names a branch names a real one.
std::optional<std::string> checkBranch(const std::string& branch, bool wholeWorkspace, const Workspace& workspace);

} // namespace RequestChecks

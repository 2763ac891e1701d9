#include "request_checks.h"

#include "name_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

namespace RequestChecks {

namespace {

// A key's place among the members of an object being read. Each new key is looked up among the
// earlier ones: by a scan while the object is small, by a hash of its keys once it has grown, so
// that reading an object takes time in proportion to its members rather than to their square.
class KeyPlaces {
public:
    static constexpr std::size_t npos = std::size_t(-1);
    static constexpr std::size_t kScanned = 16;

    template <class Members>
    std::size_t find(const Members& members, const std::string& key) const
    {
        if (!hashed_) {
            for (std::size_t k = 0; k < members.size(); ++k)
                if (members[k].first == key) return k;
            return npos;
        }
        const auto it = places_.find(key);
        return it == places_.end() ? npos : it->second;
    }
    // The members after `key` was added at their end.
    template <class Members>
    void added(const Members& members, const std::string& key)
    {
        if (hashed_) {
            places_.emplace(key, members.size() - 1);
        } else if (members.size() > kScanned) {
            places_.reserve(members.size() * 2);
            for (std::size_t k = 0; k < members.size(); ++k) places_.emplace(members[k].first, k);
            hashed_ = true;
        }
    }

private:
    bool hashed_ = false;
    std::unordered_map<std::string, std::size_t> places_;
};

// Builds the value of a request body from the parser's events, with a depth count, a text length
// check and a limit on the members of one object in front. A refusal stops the parse at once, so a
// hostile body costs no more than its first refused part. A key given twice keeps its first place
// and takes the value given last, as the JSON library's own builder has it.
class BoundedSax {
public:
    BoundedSax(Json& result, const ParseLimits& limits, std::string& error)
        : root_(result), limits_(limits), error_(error)
    {
    }

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(Json::number_integer_t v) { return put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return put(v); }
    bool string(Json::string_t& v) { return checkText(v) && put(std::move(v)); }
    bool binary(Json::binary_t&) { return refuse("The request body is not valid JSON."); }
    bool key(Json::string_t& v)
    {
        if (!checkText(v)) return false;
        Open& open = open_.back();
        Members& members = open.value->get_ref<Json::object_t&>();
        const std::size_t at = open.places.find(members, v);
        if (at != KeyPlaces::npos) {
            member_ = &members[at].second;
            return true;
        }
        if (members.size() >= limits_.maxMembers)
            return refuse("An object in the request body has too many members (more than "
                          + std::to_string(limits_.maxMembers) + ").");
        members.emplace_back(std::move(v), nullptr);
        open.places.added(members, members.back().first);
        member_ = &members.back().second;
        return true;
    }
    bool start_object(std::size_t) { return enter(Json::value_t::object); }
    bool end_object() { return leave(); }
    bool start_array(std::size_t) { return enter(Json::value_t::array); }
    bool end_array() { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        return refuse("The request body is not valid JSON.");
    }

private:
    // The members of an object in their order: the ordered map's own vector, so that adding one
    // does not search the others again.
    using Members = Json::object_t::Container;

    struct Open {
        Json* value;
        KeyPlaces places;
    };

    // The value in its place: the whole body, the next item of the open list, or the member whose
    // key came last. Containers stay where they are until they are closed, so the places kept on
    // the stack do not move.
    template <class Value>
    Json* place(Value&& value)
    {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.emplace_back(std::forward<Value>(value));
            return &items.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool put(Value&& value)
    {
        place(std::forward<Value>(value));
        return true;
    }
    bool enter(Json::value_t kind)
    {
        if (int(open_.size()) >= limits_.maxDepth)
            return refuse("The request body is nested too deeply (more than " + std::to_string(limits_.maxDepth)
                          + " levels).");
        Json* value = place(Json(kind));
        open_.push_back(Open{value, KeyPlaces()});
        return true;
    }
    bool leave()
    {
        open_.pop_back();
        return true;
    }
    bool checkText(const Json::string_t& v)
    {
        if (v.size() <= limits_.maxText) return true;
        return refuse("A text in the request body is too long (more than " + std::to_string(limits_.maxText)
                      + " bytes).");
    }
    bool refuse(std::string reason)
    {
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }

    Json& root_;
    const ParseLimits& limits_;
    std::string& error_;
    std::vector<Open> open_;
    Json* member_ = nullptr;
};

std::string quoted(const char* key) { return std::string("\"") + key + "\""; }

const Json* present(const Json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

} // namespace

ParsedJson parseJson(std::string_view text, int maxDepth, std::size_t maxText)
{
    ParseLimits limits;
    limits.maxDepth = maxDepth;
    limits.maxText = maxText;
    return parseJson(text, limits);
}

ParsedJson parseJson(std::string_view text, const ParseLimits& limits)
{
    ParsedJson parsed;
    BoundedSax sax(parsed.value, limits, parsed.error);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
    if (!ok || !parsed.error.empty()) {
        if (parsed.error.empty()) parsed.error = "The request body is not valid JSON.";
        parsed.value = Json();
    }
    return parsed;
}

std::size_t characterCount(std::string_view text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::optional<std::int64_t> centsOf(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kMaxAmount) return std::nullopt;
    const double scaled = value * 100.0;
    const double whole = std::round(scaled);
    if (std::fabs(scaled - whole) > std::max(1e-3, std::fabs(scaled) * 1e-15)) return std::nullopt;
    return std::int64_t(whole);
}

std::optional<std::int64_t> centsOf(const Json& value)
{
    if (!value.is_number()) return std::nullopt;
    return centsOf(value.get<double>());
}

bool isBoundedNumber(const Json& value, double limit)
{
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    return std::isfinite(v) && std::fabs(v) <= limit;
}

std::optional<double> exchangeRateOf(const Json& value)
{
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    if (!std::isfinite(v) || !(v > 0.0) || v > kMaxExchangeRate) return std::nullopt;
    return v;
}

std::string centsText(std::int64_t cents)
{
    const bool negative = cents < 0;
    // |INT64_MIN| does not fit; amounts never come near it, but the text stays defined.
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

std::optional<std::string> checkText(const Json& object, const char* key, std::size_t maxCharacters, bool required)
{
    const Json* v = present(object, key);
    if (!v) {
        if (required) return quoted(key) + " is required.";
        return std::nullopt;
    }
    if (!v->is_string()) return quoted(key) + " must be text.";
    if (characterCount(v->get_ref<const std::string&>()) > maxCharacters)
        return quoted(key) + " is too long (at most " + std::to_string(maxCharacters) + " characters).";
    return std::nullopt;
}

std::optional<std::string> checkAmount(const Json& object, const char* key, bool allowNegative, bool required)
{
    const Json* v = present(object, key);
    if (!v) {
        if (required) return quoted(key) + " is required.";
        return std::nullopt;
    }
    if (!v->is_number()) return quoted(key) + " must be a number.";
    const auto cents = centsOf(*v);
    if (!cents)
        return quoted(key) + " must be a finite amount in whole cents of at most 1,000,000,000,000.";
    if (!allowNegative && *cents < 0) return quoted(key) + " must not be negative.";
    return std::nullopt;
}

std::optional<std::string> checkExchangeRate(const Json& object, const char* key, bool required)
{
    const Json* v = present(object, key);
    if (!v) {
        if (required) return quoted(key) + " is required.";
        return std::nullopt;
    }
    if (!v->is_number()) return quoted(key) + " must be a number.";
    if (!exchangeRateOf(*v))
        return quoted(key) + " must be a finite rate greater than zero and at most 1,000,000,000.";
    return std::nullopt;
}


std::optional<std::string> checkCode(const Json& object, const char* key, std::size_t maxCharacters, bool required)
{
    if (auto refused = NameRules::check(object, key, maxCharacters, required)) return refused;
    const Json* v = present(object, key);
    if (!v) return std::nullopt;
    const std::string& text = v->get_ref<const std::string&>();
    // C0 controls, DEL and the C1 controls (U+0080-U+009F, 0xC2 0x80-0x9F in UTF-8)
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
                     && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1) return quoted(key) + " must not contain control characters.";
    }
    return std::nullopt;
}

std::optional<std::string> checkCurrency(const Json& object, const char* key, const Workspace& workspace)
{
    const Json* v = present(object, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) return quoted(key) + " must be text.";
    if (!workspace.hasCurrency(v->get_ref<const std::string&>()))
        return quoted(key) + " is not a currency of this workspace; register it under Currencies & Rates first.";
    return std::nullopt;
}

std::optional<std::string> checkBranch(const std::string& branch, bool wholeWorkspace, const Workspace& workspace)
{
    const auto first = branch.find_first_not_of(" \t");
    const bool blank = first == std::string::npos;
    if (wholeWorkspace && (blank || branch == "all")) return std::nullopt;
    if (blank) return "\"branch_id\" is blank: name the branch that makes the sale.";
    const std::optional<bool> trades = workspace.branchTrades(branch);
    if (!trades) return "\"branch_id\": The branch " + branch + " is not a branch of this workspace.";
    if (!*trades) return "\"branch_id\": The branch " + branch + " is deactivated.";
    return std::nullopt;
}

} // namespace RequestChecks

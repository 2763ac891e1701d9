#include "request_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace RequestChecks {

namespace {

// The standard DOM builder, with a depth count and a text length check in front of it. A
// refusal stops the parse at once, so a hostile body costs no more than its first refused part.
class BoundedSax {
public:
    BoundedSax(Json& result, int maxDepth, std::size_t maxText, std::string& error)
        : dom_(result, false), maxDepth_(maxDepth), maxText_(maxText), error_(error)
    {
    }

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return checkText(v) && dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool key(Json::string_t& v) { return checkText(v) && dom_.key(v); }
    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool end_object()
    {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_array()
    {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        if (error_.empty()) error_ = "The request body is not valid JSON.";
        return false;
    }

private:
    bool enter()
    {
        if (++depth_ <= maxDepth_) return true;
        error_ = "The request body is nested too deeply (more than " + std::to_string(maxDepth_) + " levels).";
        return false;
    }
    bool checkText(const Json::string_t& v)
    {
        if (v.size() <= maxText_) return true;
        error_ = "A text in the request body is too long (more than " + std::to_string(maxText_) + " bytes).";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int depth_ = 0;
    int maxDepth_;
    std::size_t maxText_;
    std::string& error_;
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
    ParsedJson parsed;
    BoundedSax sax(parsed.value, maxDepth, maxText, parsed.error);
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

std::optional<std::string> checkNumber(const Json& object, const char* key, bool allowNegative, bool required,
                                       double limit)
{
    const Json* v = present(object, key);
    if (!v) {
        if (required) return quoted(key) + " is required.";
        return std::nullopt;
    }
    if (!v->is_number()) return quoted(key) + " must be a number.";
    if (!isBoundedNumber(*v, limit)) return quoted(key) + " must be a finite number of reasonable size.";
    if (!allowNegative && v->get<double>() < 0.0) return quoted(key) + " must not be negative.";
    return std::nullopt;
}

} // namespace RequestChecks

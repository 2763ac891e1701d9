#pragma once
// How the store's writers read the members of a request body: names and codes, free texts,
// numbers in a range and flags, each refused with a message that names the member.
#include "api_reply.h"
#include "name_rules.h"
#include "request_checks.h"
#include "store_util.h"

#include <optional>
#include <string>

namespace StoreMembers {

using namespace StoreUtil;
inline constexpr std::size_t kMaxNameLength = 120;
inline constexpr std::size_t kMaxTextLength = 500;

inline ApiReply conflict(const std::string& error) { return ApiReply::failure(409, error); }

// A name, code or short label (trimmed): absent or null gives the fallback; any other kind is
// refused, and so is a text that is no valid stored name of at most `limit` characters.
inline std::optional<ApiReply> textMember(const Json& body, const char* key, std::string& out, std::size_t limit,
                                   const std::string& fallback = {})
{
    const Json* v = member(body, key);
    if (!v) {
        out = fallback;
        return std::nullopt;
    }
    if (!v->is_string()) return ApiReply::badRequest(std::string("\"") + key + "\" must be text.");
    out = trim(v->get<std::string>());
    if (auto refused = NameRules::refusal(out, limit, std::string("\"") + key + "\""))
        return ApiReply::badRequest(*refused);
    return std::nullopt;
}

// A free text (an address, notes), trimmed, of at most `limit` characters.
inline std::optional<ApiReply> longTextMember(const Json& body, const char* key, std::string& out, std::size_t limit)
{
    const Json* v = member(body, key);
    if (!v) {
        out.clear();
        return std::nullopt;
    }
    if (!v->is_string()) return ApiReply::badRequest(std::string("\"") + key + "\" must be text.");
    out = trim(v->get<std::string>());
    if (RequestChecks::characterCount(out) > limit)
        return ApiReply::badRequest(std::string("\"") + key + "\" is too long (at most " + std::to_string(limit)
                                    + " characters).");
    return std::nullopt;
}

inline std::optional<ApiReply> numberMember(const Json& body, const char* key, double& out, double fallback, double min,
                                     double max, const std::string& label)
{
    const Json* v = member(body, key);
    if (!v) {
        out = fallback;
        return std::nullopt;
    }
    if (!isFiniteNumber(*v)) return ApiReply::badRequest(label + " must be a number.");
    out = v->get<double>();
    if (out < min || out > max) return ApiReply::badRequest(label + " is out of range.");
    return std::nullopt;
}

// A flag sent as 1/0 or as a boolean.
inline std::optional<ApiReply> flagMember(const Json& body, const char* key, int& out)
{
    const Json* v = member(body, key);
    out = 0;
    if (!v) return std::nullopt;
    if (v->is_boolean()) {
        out = v->get<bool>() ? 1 : 0;
        return std::nullopt;
    }
    if (isInteger(*v) && (v->get<std::int64_t>() == 0 || v->get<std::int64_t>() == 1)) {
        out = int(v->get<std::int64_t>());
        return std::nullopt;
    }
    return ApiReply::badRequest(std::string("\"") + key + "\" must be 1 or 0.");
}

} // namespace StoreMembers

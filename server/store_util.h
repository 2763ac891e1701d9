#pragma once
// Small helpers shared by the store's source files.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace StoreUtil {

using Json = nlohmann::ordered_json;

inline std::string trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n\f\v");
    return std::string(s.substr(first, last - first + 1));
}

inline std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The compact text of a value; invalid UTF-8 in it is replaced, never thrown over.
inline std::string dumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

inline bool isInteger(const Json& v) { return v.is_number_integer() || v.is_number_unsigned(); }
inline bool isFiniteNumber(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// The member when the object has it with a value other than null.
inline const Json* member(const Json& obj, const char* key)
{
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

inline std::string textOr(const Json& obj, const char* key, const std::string& fallback = {})
{
    const Json* v = member(obj, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

// An id sent as an integer or as decimal text.
inline std::optional<std::int64_t> idValue(const Json& v)
{
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(INT64_MAX)) return std::nullopt;
        return std::int64_t(u);
    }
    return std::nullopt;
}

inline std::optional<std::int64_t> idFromText(std::string_view text)
{
    const std::string t = trim(text);
    if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(t);
}

inline std::optional<std::int64_t> idFromJson(const Json& v)
{
    if (auto id = idValue(v)) return id;
    if (v.is_string()) return idFromText(v.get<std::string>());
    return std::nullopt;
}

// "YYYY-MM-DD" naming a real calendar day.
inline bool isValidDate(std::string_view s)
{
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    const int year = std::stoi(std::string(s.substr(0, 4)));
    const int month = std::stoi(std::string(s.substr(5, 2)));
    const int day = std::stoi(std::string(s.substr(8, 2)));
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int limit = month == 2 && leap ? 29 : days[month - 1];
    return day <= limit;
}

// Two decimals, halves away from zero.
inline double round2(double v)
{
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;
}

inline std::int64_t nowSeconds() { return std::int64_t(std::time(nullptr)); }

// The local calendar date `daysAgo` days before today, "YYYY-MM-DD".
inline std::string localDate(int daysAgo = 0)
{
    std::time_t t = std::time(nullptr) - std::time_t(daysAgo) * 86400;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

} // namespace StoreUtil

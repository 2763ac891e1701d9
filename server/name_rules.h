#pragma once
// What a stored name may be: the one rule behind every name, code and short label the server
// keeps (contacts, items and their units, classifications, branches, currencies, cashiers,
// counters, timesheet entries, workspaces). A name is valid UTF-8, holds no NUL and none of the
// bidirectional embedding, override and isolate controls (U+202A-U+202E, U+2066-U+2069: they
// reorder the text around them on every screen and receipt that shows the name, so "ABC" can be
// made to read as "CBA"), and its length is counted in characters (code points), so an Arabic
// name has the same room as a Latin one.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace NameRules {

using Json = nlohmann::ordered_json;

namespace detail {

inline bool isDirectionControl(std::uint32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

inline std::string codePointText(std::uint32_t c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
    return buf;
}

// Decodes one code point at `i`, advancing it; false on an invalid sequence.
inline bool decodeOne(std::string_view s, std::size_t& i, std::uint32_t& out)
{
    const unsigned char b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        out = b0;
        ++i;
        return true;
    }
    std::size_t length = 0;
    std::uint32_t c = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return false;
    }
    if (s.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out = c;
    i += length;
    return true;
}

} // namespace detail

// Why `text` cannot be stored as a name of at most `maxCharacters` characters, nullopt when it
// can. `label` opens the sentence ("\"name\"", "The currency name"). Invalid UTF-8 (overlong
// forms, surrogates, values above U+10FFFF, cut sequences) is refused too.
inline std::optional<std::string> refusal(std::string_view text, std::size_t maxCharacters, const std::string& label)
{
    std::size_t n = 0;
    std::uint32_t c = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        if (!detail::decodeOne(text, i, c)) return label + " is not valid UTF-8 text.";
        if (c == 0) return label + " must not contain a NUL character.";
        if (detail::isDirectionControl(c))
            return label + " must not contain the text direction control " + detail::codePointText(c)
                + " (embedding, override and isolate controls are not allowed in names).";
    }
    if (n > maxCharacters)
        return label + " is too long (at most " + std::to_string(maxCharacters) + " characters).";
    return std::nullopt;
}

// The same for the member `key` of `object`: absent or null is acceptable unless `required`; any
// other kind than text is refused. The refusal names the member.
inline std::optional<std::string> check(const Json& object, const char* key, std::size_t maxCharacters,
                                        bool required = false)
{
    const std::string label = std::string("\"") + key + "\"";
    const auto it = object.is_object() ? object.find(key) : object.end();
    if (it == object.end() || it->is_null()) {
        if (required) return label + " is required.";
        return std::nullopt;
    }
    if (!it->is_string()) return label + " must be text.";
    return refusal(it->get_ref<const std::string&>(), maxCharacters, label);
}

} // namespace NameRules

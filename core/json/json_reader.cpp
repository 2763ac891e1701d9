#include "json/json_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace JsonUtil {
namespace {

// Members and items being read, for every open object and list of this thread: each container
// takes its entries from the top of the stack once it is closed, with exactly the room it needs.
struct Scratch {
    std::vector<std::pair<std::string, Json>> members;
    std::vector<Json> items;
};

Scratch& scratch()
{
    thread_local Scratch s;
    return s;
}

// Characters that end the plain run of a string: the quote, the backslash, controls and bytes
// above 127.
struct PlainTable {
    bool stops[256] = {};
    constexpr PlainTable()
    {
        for (int c = 0; c < 0x20; ++c)
            stops[c] = true;
        for (int c = 0x80; c < 256; ++c)
            stops[c] = true;
        stops[int('"')] = true;
        stops[int('\\')] = true;
    }
};
constexpr PlainTable kPlain;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Reals that from_chars leaves unset (underflow to zero, overflow) are read as strtod reads them,
// in the C locale whatever the application's.
double readRealSlowly(const char* begin, const char* end)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    const std::string text(begin, end);
    return strtod_l(text.c_str(), nullptr, cLocale);
}

// Where the keys of an object being read sit on the stack of members (from `first` on): found by
// a scan while the object is small, by a hash of its keys once it has grown, so that an object of
// n members takes time in proportion to n rather than to n squared (replies may hold maps keyed by
// item id of 100,000 members).
class KeyPlaces {
public:
    static constexpr std::size_t npos = std::size_t(-1);
    static constexpr std::size_t kScanned = 16;

    using Members = std::vector<std::pair<std::string, Json>>;

    std::size_t find(const Members& members, std::size_t first, const std::string& key) const
    {
        if (!m_hashed) {
            for (std::size_t k = first; k < members.size(); ++k)
                if (members[k].first == key)
                    return k;
            return npos;
        }
        const auto it = m_places.find(key);
        return it == m_places.end() ? npos : first + it->second;
    }

    // After a new key was put at the top of the stack.
    void added(const Members& members, std::size_t first)
    {
        const std::size_t count = members.size() - first;
        if (m_hashed) {
            m_places.emplace(members.back().first, count - 1);
        } else if (count > kScanned) {
            m_places.reserve(count * 2);
            for (std::size_t k = 0; k < count; ++k)
                m_places.emplace(members[first + k].first, k);
            m_hashed = true;
        }
    }

private:
    bool m_hashed = false;
    // Each key's place counted from the object's first member.
    std::unordered_map<std::string, std::size_t> m_places;
};

class Reader {
public:
    Reader(const char* begin, const char* end)
        : m_p(begin)
        , m_end(end)
        , m_scratch(scratch())
    {
    }

    // The list under `key` of the object that is the whole text goes element by element to
    // `receiver`.
    void handList(std::string_view key, ListReceiver* receiver)
    {
        m_listKey = key;
        m_receiver = receiver;
    }

    // A run of elements of the handed list, as handOverList reads them.
    bool listElements(ListReceiver& receiver)
    {
        m_receiver = &receiver;
        // The elements lie where those of a list member of the top object do.
        constexpr int kListDepth = 2;
        for (;;) {
            skipBlanks();
            if (m_p != m_end && *m_p == '{') {
                if (!handOverObject(kListDepth + 1))
                    return false;
            } else {
                Json value;
                if (!readValue(value, kListDepth))
                    return false;
                m_receiver->element(nullptr, 0, false);
            }
            skipBlanks();
            if (m_p == m_end)
                return true;
            if (*m_p != ',')
                return false;
            ++m_p;
        }
    }

    bool tooDeep() const { return m_tooDeep; }
    int deepest() const { return m_deepest; }
    bool atEnd() const { return m_p == m_end; }

    std::optional<Json> document()
    {
        if (m_end - m_p >= 1 && static_cast<unsigned char>(*m_p) == 0xEF) {
            if (m_end - m_p < 3 || static_cast<unsigned char>(m_p[1]) != 0xBB
                || static_cast<unsigned char>(m_p[2]) != 0xBF)
                return std::nullopt;
            m_p += 3;
        }
        skipBlanks();
        Json value;
        if (!readValue(value, 0))
            return std::nullopt;
        skipBlanks();
        // A NUL byte ends the text, as an end of input would.
        if (m_p != m_end && *m_p != '\0')
            return std::nullopt;
        return value;
    }

    std::optional<Json> element()
    {
        skipBlanks();
        Json value;
        if (!readValue(value, 0))
            return std::nullopt;
        skipBlanks();
        if (m_p != m_end)
            return std::nullopt;
        return value;
    }

private:
    void skipBlanks()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // The word, exactly, for that value.
    bool literal(std::string_view word, Json value, Json& out)
    {
        if (std::size_t(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        out = std::move(value);
        return true;
    }

    bool readValue(Json& out, int depth)
    {
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        case '{':
            return readObject(out, depth + 1);
        case '[':
            return readArray(out, depth + 1);
        case '"': {
            std::string text;
            if (!readString(text))
                return false;
            out = Json(std::move(text));
            return true;
        }
        case 't':
            return literal("true", Json(true), out);
        case 'f':
            return literal("false", Json(false), out);
        case 'n':
            return literal("null", Json(nullptr), out);
        default:
            return readNumber(out);
        }
    }

    // An object or a list opens at this depth.
    bool enter(int depth)
    {
        if (depth > kMaxReaderDepth) {
            m_tooDeep = true;
            return false;
        }
        m_deepest = std::max(m_deepest, depth);
        return true;
    }

    // An object or a list, at its opening bracket: `readEntry(first)` reads one entry onto
    // `stack`, whose entries from `first` on are the container's, and `install(first)` makes the
    // container of them once it is closed.
    template <class Stack, class ReadEntry, class Install>
    bool readEntries(char close, int depth, Stack& stack, ReadEntry readEntry, Install install)
    {
        if (!enter(depth))
            return false;
        ++m_p; // the opening bracket
        const std::size_t first = stack.size();
        auto drop = [&] {
            stack.erase(stack.begin() + std::ptrdiff_t(first), stack.end());
            return false;
        };
        skipBlanks();
        if (m_p != m_end && *m_p == close) {
            ++m_p;
        } else {
            for (;;) {
                if (!readEntry(first))
                    return drop();
                skipBlanks();
                if (m_p == m_end)
                    return drop();
                if (*m_p == ',') {
                    ++m_p;
                    skipBlanks();
                    continue;
                }
                if (*m_p != close)
                    return drop();
                ++m_p;
                break;
            }
        }
        install(first);
        drop();
        return true;
    }

    bool readObject(Json& out, int depth)
    {
        auto& members = m_scratch.members;
        KeyPlaces places;
        const auto readMember = [&](std::size_t first) {
            if (m_p == m_end || *m_p != '"')
                return false;
            std::string key;
            if (!readString(key))
                return false;
            skipBlanks();
            if (m_p == m_end || *m_p != ':')
                return false;
            ++m_p;
            skipBlanks();
            // A key given again keeps its first place and takes the value given last.
            const std::size_t at = places.find(members, first, key);
            // (The value is read first: reading it may grow the stack, which moves its entries.)
            Json value;
            if (depth == 1 && m_receiver && m_p != m_end && *m_p == '[' && key == m_listKey) {
                if (!handOverList(value, depth + 1))
                    return false;
            } else if (!readValue(value, depth)) {
                return false;
            }
            if (at == KeyPlaces::npos) {
                members.emplace_back(std::move(key), std::move(value));
                places.added(members, first);
            } else {
                members[at].second = std::move(value);
            }
            return true;
        };
        const auto install = [&](std::size_t first) {
            out = Json::object();
            auto& object = out.get_ref<Json::object_t&>();
            object.reserve(members.size() - first);
            for (std::size_t k = first; k < members.size(); ++k)
                object.emplace_back(std::move(members[k].first), std::move(members[k].second));
        };
        return readEntries('}', depth, members, readMember, install);
    }

    bool readArray(Json& out, int depth)
    {
        auto& items = m_scratch.items;
        const auto readItem = [&](std::size_t) {
            Json value;
            if (!readValue(value, depth))
                return false;
            items.push_back(std::move(value));
            return true;
        };
        const auto install = [&](std::size_t first) {
            out = Json::array();
            auto& array = out.get_ref<Json::array_t&>();
            array.reserve(items.size() - first);
            for (std::size_t k = first; k < items.size(); ++k)
                array.push_back(std::move(items[k]));
        };
        return readEntries(']', depth, items, readItem, install);
    }

    // The list handed to the receiver, at its opening bracket; `out` becomes an empty list.
    bool handOverList(Json& out, int depth)
    {
        if (!enter(depth))
            return false;
        ++m_p;
        m_receiver->opened();
        skipBlanks();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
        } else {
            for (;;) {
                if (m_p != m_end && *m_p == '{') {
                    if (!handOverObject(depth + 1))
                        return false;
                } else {
                    Json value;
                    if (!readValue(value, depth))
                        return false;
                    m_receiver->element(nullptr, 0, false);
                }
                skipBlanks();
                if (m_p == m_end)
                    return false;
                if (*m_p == ',') {
                    ++m_p;
                    skipBlanks();
                    continue;
                }
                if (*m_p != ']')
                    return false;
                ++m_p;
                break;
            }
        }
        out = Json::array();
        return true;
    }

    // An element object of the handed list, at its opening brace: its members are read into
    // places kept from one element to the next (their keys' and texts' storage reused), and handed
    // over once it is closed.
    bool handOverObject(int depth)
    {
        if (!enter(depth))
            return false;
        ++m_p;
        std::vector<ListReceiver::Member>& members = m_elementMembers;
        std::size_t count = 0;
        // The elements of a list mostly give the same keys in the same order. While this one's
        // keys so far are the last element's, in its places, a key that is the last element's
        // next one is new here without a look-up: the last element's keys were all distinct.
        const std::size_t lastCount = m_lastElementCount;
        m_lastElementCount = 0; // until this one is whole
        bool asTheLast = true;
        // A key's place: by a scan while the object is small, by a hash once it has grown.
        std::unordered_map<std::string, std::size_t> places;
        const auto find = [&](const std::string& key) {
            if (count <= KeyPlaces::kScanned) {
                for (std::size_t k = 0; k < count; ++k)
                    if (members[k].first == key)
                        return k;
                return KeyPlaces::npos;
            }
            if (places.empty())
                for (std::size_t k = 0; k < count; ++k)
                    places.emplace(members[k].first, k);
            const auto it = places.find(key);
            return it == places.end() ? KeyPlaces::npos : it->second;
        };
        skipBlanks();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
        } else {
            for (;;) {
                if (m_p == m_end || *m_p != '"')
                    return false;
                if (!readString(m_elementKey))
                    return false;
                skipBlanks();
                if (m_p == m_end || *m_p != ':')
                    return false;
                ++m_p;
                skipBlanks();
                // A key given again keeps its first place and takes the value given last.
                asTheLast = asTheLast && count < lastCount && members[count].first == m_elementKey;
                std::size_t at = asTheLast ? KeyPlaces::npos : find(m_elementKey);
                const bool added = at == KeyPlaces::npos;
                if (added) {
                    at = count;
                    if (members.size() == count)
                        members.emplace_back();
                    if (!asTheLast) // (else the place holds the key already)
                        members[at].first.assign(m_elementKey);
                }
                Json& slot = members[at].second;
                if (m_p != m_end && *m_p == '"') {
                    if (!slot.is_string())
                        slot = std::string();
                    if (!readString(slot.get_ref<std::string&>()))
                        return false;
                } else if (!readValue(slot, depth)) {
                    return false;
                }
                if (added) {
                    ++count;
                    if (!places.empty())
                        places.emplace(members[at].first, at);
                }
                skipBlanks();
                if (m_p == m_end)
                    return false;
                if (*m_p == ',') {
                    ++m_p;
                    skipBlanks();
                    continue;
                }
                if (*m_p != '}')
                    return false;
                ++m_p;
                break;
            }
        }
        m_lastElementCount = count;
        m_receiver->element(members.data(), count, true);
        return true;
    }

    // At the opening quote. Plain runs are taken whole; escapes are decoded and other bytes must
    // form valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
    bool readString(std::string& out)
    {
        ++m_p;
        const char* run = m_p;
        while (m_p != m_end && !kPlain.stops[static_cast<unsigned char>(*m_p)])
            ++m_p;
        if (m_p != m_end && *m_p == '"') {
            out.assign(run, m_p);
            ++m_p;
            return true;
        }
        out.assign(run, m_p);
        while (m_p != m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!readEscape(out))
                    return false;
                continue;
            }
            if (c < 0x80) {
                const char* from = m_p;
                while (m_p != m_end && !kPlain.stops[static_cast<unsigned char>(*m_p)])
                    ++m_p;
                out.append(from, m_p);
                continue;
            }
            const int length = utf8Length();
            if (length == 0)
                return false;
            out.append(m_p, std::size_t(length));
            m_p += length;
        }
        return false;
    }

    // The length of the valid UTF-8 sequence at m_p (a byte above 127), or 0.
    int utf8Length() const
    {
        const auto at = [this](std::ptrdiff_t k) {
            return m_end - m_p > k ? static_cast<unsigned char>(m_p[k]) : 0u;
        };
        const unsigned lead = at(0);
        const auto cont = [](unsigned b) { return b >= 0x80 && b <= 0xBF; };
        if (lead >= 0xC2 && lead <= 0xDF)
            return cont(at(1)) ? 2 : 0;
        if (lead == 0xE0)
            return at(1) >= 0xA0 && at(1) <= 0xBF && cont(at(2)) ? 3 : 0;
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
            return cont(at(1)) && cont(at(2)) ? 3 : 0;
        if (lead == 0xED)
            return at(1) >= 0x80 && at(1) <= 0x9F && cont(at(2)) ? 3 : 0;
        if (lead == 0xF0)
            return at(1) >= 0x90 && at(1) <= 0xBF && cont(at(2)) && cont(at(3)) ? 4 : 0;
        if (lead >= 0xF1 && lead <= 0xF3)
            return cont(at(1)) && cont(at(2)) && cont(at(3)) ? 4 : 0;
        if (lead == 0xF4)
            return at(1) >= 0x80 && at(1) <= 0x8F && cont(at(2)) && cont(at(3)) ? 4 : 0;
        return 0;
    }

    // Four hex digits after "\u", or -1.
    int readHex4()
    {
        if (m_end - m_p < 4)
            return -1;
        int value = 0;
        for (int k = 0; k < 4; ++k) {
            const int digit = hexValue(m_p[k]);
            if (digit < 0)
                return -1;
            value = value * 16 + digit;
        }
        m_p += 4;
        return value;
    }

    bool readEscape(std::string& out)
    {
        ++m_p; // '\\'
        if (m_p == m_end)
            return false;
        const char c = *m_p++;
        switch (c) {
        case '"': out.push_back('"'); return true;
        case '\\': out.push_back('\\'); return true;
        case '/': out.push_back('/'); return true;
        case 'b': out.push_back('\b'); return true;
        case 'f': out.push_back('\f'); return true;
        case 'n': out.push_back('\n'); return true;
        case 'r': out.push_back('\r'); return true;
        case 't': out.push_back('\t'); return true;
        case 'u': {
            const int unit = readHex4();
            if (unit < 0)
                return false;
            std::uint32_t cp = std::uint32_t(unit);
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                // A high surrogate must be followed by an escaped low one.
                if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                    return false;
                m_p += 2;
                const int low = readHex4();
                if (low < 0xDC00 || low > 0xDFFF)
                    return false;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (std::uint32_t(low) - 0xDC00);
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                return false;
            }
            appendUtf8(out, cp);
            return true;
        }
        default:
            return false;
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? : an integer without a sign is unsigned, with
    // one signed; an integer out of its range, or any number with a fraction or an exponent, is
    // real.
    bool readNumber(Json& out)
    {
        const char* start = m_p;
        bool negative = false;
        if (*m_p == '-') {
            negative = true;
            ++m_p;
        }
        if (m_p == m_end)
            return false;
        if (*m_p == '0') {
            ++m_p;
        } else if (*m_p >= '1' && *m_p <= '9') {
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        } else {
            return false;
        }
        bool real = false;
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return false;
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
            real = true;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return false;
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
            real = true;
        }
        if (!real) {
            if (negative) {
                std::int64_t value = 0;
                const auto [at, error] = std::from_chars(start, m_p, value);
                if (error == std::errc() && at == m_p) {
                    out = Json(value);
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                const auto [at, error] = std::from_chars(start, m_p, value);
                if (error == std::errc() && at == m_p) {
                    out = Json(value);
                    return true;
                }
            }
        }
        double value = 0;
        const auto [at, error] = std::from_chars(start, m_p, value);
        if (error != std::errc() || at != m_p)
            value = readRealSlowly(start, m_p);
        if (!std::isfinite(value))
            return false;
        out = Json(value);
        return true;
    }

    const char* m_p;
    const char* const m_end;
    Scratch& m_scratch;
    bool m_tooDeep = false;
    int m_deepest = 0;
    std::string_view m_listKey;
    ListReceiver* m_receiver = nullptr;
    std::vector<ListReceiver::Member> m_elementMembers;
    std::size_t m_lastElementCount = 0; // the keys of the last element handed over: the first members' keys
    std::string m_elementKey;
};

} // namespace

std::optional<Json> readDocument(const char* begin, const char* end, std::string_view listKey, ListReceiver& receiver,
                                 int* deepest, bool* tooDeep, bool* toTheEnd)
{
    Reader reader(begin, end);
    reader.handList(listKey, &receiver);
    std::optional<Json> value = reader.document();
    if (deepest)
        *deepest = reader.deepest();
    if (tooDeep)
        *tooDeep = reader.tooDeep();
    if (toTheEnd)
        *toTheEnd = value && reader.atEnd();
    return value;
}

std::optional<Json> readDocument(const char* begin, const char* end, bool* tooDeep, bool* toTheEnd)
{
    Reader reader(begin, end);
    std::optional<Json> value = reader.document();
    if (tooDeep)
        *tooDeep = reader.tooDeep();
    if (toTheEnd)
        *toTheEnd = value && reader.atEnd();
    return value;
}

bool readListElements(const char* begin, const char* end, ListReceiver& receiver)
{
    Reader reader(begin, end);
    return reader.listElements(receiver);
}

std::optional<Json> readElement(const char* begin, const char* end, bool* tooDeep)
{
    Reader reader(begin, end);
    std::optional<Json> value = reader.element();
    if (tooDeep)
        *tooDeep = reader.tooDeep();
    return value;
}

} // namespace JsonUtil

#include "json/json.h"

#include "base/background.h"
#include "json/json_reader.h"

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace JsonUtil {

QString textForm(const Json& v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

bool has(const Json& obj, const char* key)
{
    if (!obj.is_object())
        return false;
    auto it = obj.find(key);
    return it != obj.end() && !it->is_null();
}

QString text(const Json& obj, const char* key, const QString& fallback)
{
    if (!has(obj, key))
        return fallback;
    return textForm(obj.at(key));
}

double number(const Json& obj, const char* key, double fallback)
{
    if (!has(obj, key))
        return fallback;
    return numberOf(obj.at(key), fallback);
}

double numberOf(const Json& v, double fallback)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return NumberUtil::parseOr(QString::fromStdString(v.get_ref<const std::string&>()), fallback);
    return fallback;
}

bool isSuccess(const Json& reply)
{
    if (!reply.is_object())
        return false;
    auto it = reply.find("success");
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

bool nestedDeeperThan(const char* p, qsizetype size, int limit)
{
    int depth = 0;
    bool inString = false;
    for (const char* const end = p + size; p < end; ++p) {
        const char c = *p;
        // A NUL byte ends the text, as it ends the reader's: what follows it is never read.
        if (c == '\0')
            return false;
        if (inString) {
            if (c == '\\' && p + 1 < end && p[1] != '\0')
                ++p; // the escaped character never ends the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool nestedDeeperThan(const QByteArray& bytes, int limit) { return nestedDeeperThan(bytes.constData(), bytes.size(), limit); }

namespace {

// What parsed records take in memory, per byte of their text (ordered objects, short strings).
constexpr std::size_t kRecordBytesPerTextByte = 5;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where an object's largest list lies in its text: the brackets, and each element's extent.
struct ListInText {
    std::string key;
    std::size_t open = 0;  // the '['
    std::size_t close = 0; // the matching ']'
    std::vector<std::pair<std::size_t, std::size_t>> elements;
};

// Where a list's elements are parted among threads: at most as many parts as cores and four (more
// threads gain little, the list is then installed as one, and they spread its records over more
// of the allocator's per-thread heaps), split by bytes so that every thread gets about as much
// text. The first bound is 0, the last the element count.
std::vector<std::size_t> byteBalancedBounds(const ListInText& list)
{
    const std::size_t count = list.elements.size();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t parts = std::min<std::size_t>({cores, 4, count});
    std::vector<std::size_t> bounds{0};
    const std::size_t listBytes = list.close - list.open;
    for (std::size_t k = 1, part = 1; k < count && part < parts; ++k) {
        if (list.elements[k].first - list.open >= listBytes * part / parts) {
            bounds.push_back(k);
            ++part;
        }
    }
    bounds.push_back(count);
    return bounds;
}

// One pass over the text of an object. Nothing is found (nullopt) unless the text is an object
// whose keys are all plain (no escapes), whose largest list member has at least two elements and
// is the object's only member of that key; anything odd is left to a single pass, which then
// decides what the text is. When a list is found, `deepest` is the deepest nesting of the whole
// text, counted as nestedDeeperThan counts it.
std::optional<ListInText> findLargestList(const char* data, std::size_t size, int& deepest)
{
    deepest = 0;
    std::size_t i = 0;
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
        i = 3;
    while (i < size && isBlank(data[i]))
        ++i;
    if (i >= size || data[i] != '{')
        return std::nullopt;

    std::optional<ListInText> best;
    std::vector<std::string> keys;
    int depth = 0;
    bool expectKey = false;     // at depth 1, the next string is a key
    std::string lastKey;        // the key of the member being read at depth 1
    ListInText current;         // the depth-1 list being read, when in one
    bool inList = false;
    std::size_t elementStart = 0;
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '"') {
            const std::size_t start = i + 1;
            bool plain = true;
            for (++i; i < size && data[i] != '"'; ++i) {
                if (data[i] == '\\') {
                    plain = false;
                    ++i;
                }
            }
            if (i >= size)
                return std::nullopt;
            if (depth == 1 && expectKey) {
                // A key spelt with escapes may name the same member as a plain one.
                if (!plain)
                    return std::nullopt;
                lastKey.assign(data + start, i - start);
                keys.push_back(lastKey);
                expectKey = false;
            }
            continue;
        }
        switch (c) {
        case '{':
        case '[':
            ++depth;
            deepest = std::max(deepest, depth);
            if (depth == 1)
                expectKey = true;
            if (depth == 2 && c == '[') {
                inList = true;
                current = ListInText();
                current.key = lastKey;
                current.open = i;
                elementStart = i + 1;
            }
            break;
        case '}':
        case ']':
            if (depth == 2 && inList && c == ']') {
                std::size_t from = elementStart;
                while (from < i && isBlank(data[from]))
                    ++from;
                if (from < i || !current.elements.empty())
                    current.elements.emplace_back(elementStart, i);
                current.close = i;
                inList = false;
                if (!current.key.empty() && current.elements.size() >= 2
                    && (!best || current.close - current.open > best->close - best->open))
                    best = std::move(current);
            }
            --depth;
            if (depth == 0) {
                // The object ends here: only blanks may follow (anything else is for the single
                // pass to refuse).
                for (std::size_t j = i + 1; j < size; ++j)
                    if (!isBlank(data[j]))
                        return std::nullopt;
                if (!best || std::count(keys.begin(), keys.end(), best->key) != 1)
                    return std::nullopt;
                return best;
            }
            break;
        case ',':
            if (depth == 1)
                expectKey = true;
            else if (depth == 2 && inList) {
                current.elements.emplace_back(elementStart, i);
                elementStart = i + 1;
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

// What reading a text in pieces came to.
struct PiecesReading {
    std::optional<Json> value;
    bool scanned = false; // the text was scanned whole: its depth is known
    bool tooDeep = false; // ... and it is nested deeper than kMaxNestingDepth (nothing was read)
};

// The object with its largest list read on several threads: the elements in pieces of about the
// same size, and the rest of the object (with an empty list in that place) on its own.
PiecesReading parseInPieces(const char* data, std::size_t size)
{
    PiecesReading reading;
    int deepest = 0;
    std::optional<ListInText> list = findLargestList(data, size, deepest);
    if (!list)
        return reading;
    reading.scanned = true;
    if (deepest > kMaxNestingDepth) {
        reading.tooDeep = true;
        return reading;
    }
    const std::size_t count = list->elements.size();
    std::vector<Json> values(count);
    std::atomic<bool> failed = false;
    auto parseRange = [&](std::size_t from, std::size_t to) {
        try {
            if (from < to)
                MemoryUtil::reserveThreadHeap(kRecordBytesPerTextByte * (list->elements[to - 1].second - list->elements[from].first));
            for (std::size_t k = from; k < to && !failed; ++k) {
                const auto [begin, end] = list->elements[k];
                std::optional<Json> value = readElement(data + begin, data + end);
                if (!value)
                    failed = true;
                else
                    values[k] = std::move(*value);
            }
        } catch (...) {
            failed = true;
        }
    };
    const std::vector<std::size_t> bounds = byteBalancedBounds(*list);
    // The list's pieces and, as one piece more, the rest of the object, on the pool's threads and this one.
    std::optional<Json> object;
    runPieces(bounds.size(), [&](std::size_t k) {
        if (k + 1 < bounds.size()) {
            parseRange(bounds[k], bounds[k + 1]);
            return;
        }
        try {
            std::string rest(data, list->open + 1);
            rest.append(data + list->close, size - list->close);
            object = readDocument(rest.data(), rest.data() + rest.size());
        } catch (...) {
            failed = true;
        }
    });
    if (failed || !object || !object->is_object())
        return reading;
    auto member = object->find(list->key);
    if (member == object->end() || !member->is_array() || !member->empty())
        return reading;
    member->get_ref<Json::array_t&>() = std::move(values);
    reading.value = std::move(object);
    return reading;
}

} // namespace

TextReading read(const QByteArray& bytes, qsizetype inPiecesFrom)
{
    TextReading reading;
    bool depthKnown = false;
    if (bytes.size() >= inPiecesFrom) {
        PiecesReading pieces = parseInPieces(bytes.constData(), std::size_t(bytes.size()));
        if (pieces.value) {
            // The list's elements and the rest of the object make up the whole text.
            reading.value = std::move(pieces.value);
            reading.everyByteRead = true;
            return reading;
        }
        reading.tooDeep = pieces.tooDeep;
        depthKnown = pieces.scanned;
    }
    if (!depthKnown)
        reading.tooDeep = nestedDeeperThan(bytes);
    if (!reading.tooDeep)
        reading.value = readDocument(bytes.constData(), bytes.constData() + bytes.size(), nullptr, &reading.everyByteRead);
    return reading;
}

TextReading readWithList(const QByteArray& bytes, std::string_view listKey, ListReceiver& receiver)
{
    TextReading reading;
    int deepest = 0;
    bool toTheEnd = false;
    std::optional<Json> value
        = readDocument(bytes.constData(), bytes.constData() + bytes.size(), listKey, receiver, &deepest, nullptr, &toTheEnd);
    if (!value) {
        // Where the text is no JSON, whether it nests too deeply is told by the brackets alone.
        reading.tooDeep = nestedDeeperThan(bytes);
        return reading;
    }
    // A text that was read nests exactly as deep as its values.
    if (deepest > kMaxNestingDepth) {
        reading.tooDeep = true;
        return reading;
    }
    reading.value = std::move(value);
    reading.everyByteRead = toTheEnd;
    return reading;
}

TextReading readWithList(const QByteArray& bytes, std::string_view listKey, ListReceiver& receiver, ListPieces& pieces,
                         qsizetype inPiecesFrom, bool* inPieces)
{
    if (inPieces)
        *inPieces = false;
    if (bytes.size() < inPiecesFrom)
        return readWithList(bytes, listKey, receiver);
    const char* data = bytes.constData();
    const std::size_t size = std::size_t(bytes.size());
    int deepest = 0;
    std::optional<ListInText> list = findLargestList(data, size, deepest);
    // Anything odd, the single pass decides (the depth of a text too deep included).
    if (!list || list->key != listKey || deepest > kMaxNestingDepth)
        return readWithList(bytes, listKey, receiver);
    const std::size_t count = list->elements.size();
    const std::vector<std::size_t> bounds = byteBalancedBounds(*list);
    pieces.laidOut(count, bounds.size() - 1);
    std::atomic<bool> failed = false;
    std::optional<Json> object;
    // The runs and, as one piece more, the rest of the object, on the pool's threads and this one.
    runPieces(bounds.size(), [&](std::size_t k) {
        try {
            if (k + 1 < bounds.size()) {
                const std::size_t from = list->elements[bounds[k]].first;
                const std::size_t to = list->elements[bounds[k + 1] - 1].second;
                MemoryUtil::reserveThreadHeap(2 * (to - from));
                if (!readListElements(data + from, data + to, pieces.piece(k, bounds[k])))
                    failed = true;
                return;
            }
            std::string rest(data, list->open + 1);
            rest.append(data + list->close, size - list->close);
            object = readDocument(rest.data(), rest.data() + rest.size());
        } catch (...) {
            failed = true;
        }
    });
    if (failed || !object || !object->is_object())
        return readWithList(bytes, listKey, receiver);
    auto member = object->find(list->key);
    if (member == object->end() || !member->is_array() || !member->empty())
        return readWithList(bytes, listKey, receiver);
    if (inPieces)
        *inPieces = true;
    TextReading reading;
    reading.value = std::move(object);
    reading.everyByteRead = true;
    return reading;
}

std::optional<Json> parse(const QByteArray& bytes) { return parse(bytes, kParseInPiecesBytes); }

std::optional<Json> parse(const QByteArray& bytes, qsizetype inPiecesFrom) { return read(bytes, inPiecesFrom).value; }

std::optional<Json> parse(const QString& text) { return parse(text.toUtf8()); }

QByteArray dump(const Json& v)
{
    const std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace JsonUtil

#pragma once
// Query rows as JSON objects: each field names a member, the column it is read from and how it is
// read; the members come in the fields' order. And the reply that carries such a list, and the
// ledger balance column the ledger and contact lists share.
#include "store.h"
#include "store_util.h"

#include <atomic>
#include <charconv>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace RowJson {

enum class As {
    Int,        // the column as a whole number
    Real,       // as a floating-point number
    Money,      // as a number rounded to cents
    Text,       // as text (NULL reads as "")
    TextOrNull, // as text, NULL as JSON null
    Flag,       // as true when not 0
};

struct Field {
    const char* key;
    int column;
    As as;
};
using Fields = std::initializer_list<Field>;

// The current row of `row` (a statement after a successful step()).
template <class Row>
Json object(const Row& row, Fields fields)
{
    Json out = Json::object();
    for (const Field& f : fields) {
        switch (f.as) {
        case As::Int: out[f.key] = row.int64(f.column); break;
        case As::Real: out[f.key] = row.real(f.column); break;
        case As::Money: out[f.key] = StoreUtil::round2(row.real(f.column)); break;
        case As::Text: out[f.key] = row.text(f.column); break;
        case As::TextOrNull: out[f.key] = row.isNull(f.column) ? Json() : Json(row.text(f.column)); break;
        case As::Flag: out[f.key] = row.int64(f.column) != 0; break;
        }
    }
    return out;
}

// Every row the statement still yields, in order.
template <class Rows>
Json array(Rows& rows, Fields fields)
{
    Json data = Json::array();
    while (rows.step()) data.push_back(object(rows, fields));
    return data;
}

// Values appended to a JSON text as the compact dump of the same value would write them: plain
// ASCII text and ordinary numbers directly, anything else (escapes, other scripts, invalid UTF-8,
// exponents, infinities) through the JSON library.
inline void appendText(std::string& out, std::string_view s)
{
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
            out += StoreUtil::dumpJson(Json(std::string(s)));
            return;
        }
    }
    // One growth of the text for the quoted value (its members are not inlined one by one).
    const std::size_t at = out.size();
    out.resize(at + s.size() + 2);
    char* p = out.data() + at;
    *p++ = '"';
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    p[s.size()] = '"';
}

inline void appendInt(std::string& out, std::int64_t v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

inline void appendReal(std::string& out, double v)
{
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const std::string_view digits(buf, std::size_t(r.ptr - buf));
    if (r.ec != std::errc() || digits.find_first_not_of("-0123456789.") != std::string_view::npos) {
        out += StoreUtil::dumpJson(Json(v));
        return;
    }
    out.append(digits);
    if (digits.find('.') == std::string_view::npos) out += ".0";
}

// A stored JSON array as it is when it reads as one (no document is built), else "[]".
inline void appendStoredArray(std::string& out, std::string_view stored)
{
    if (stored == "[]") {
        out += "[]";
        return;
    }
    const auto first = stored.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || stored[first] != '[' || !Json::accept(stored)) {
        out += "[]";
        return;
    }
    out.append(stored);
}

// One object's members written in order: key(k) then a value, or one of the typed members.
class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : m_out(out) { m_out.push_back('{'); }
    std::string& key(std::string_view k)
    {
        const std::size_t comma = m_members++ ? 1 : 0;
        const std::size_t at = m_out.size();
        m_out.resize(at + comma + k.size() + 3);
        char* p = m_out.data() + at;
        if (comma) *p++ = ',';
        *p++ = '"';
        std::memcpy(p, k.data(), k.size());
        p += k.size();
        *p++ = '"';
        *p = ':';
        return m_out;
    }
    void text(std::string_view k, std::string_view v) { appendText(key(k), v); }
    void integer(std::string_view k, std::int64_t v) { appendInt(key(k), v); }
    void real(std::string_view k, double v) { appendReal(key(k), v); }
    void close() { m_out.push_back('}'); }

private:
    std::string& m_out;
    int m_members = 0;
};

// A list reply written as it is read: each record goes into the reply's text as soon as it is
// made, so a large list never stands in memory as a whole document and then again as text. The
// text is the one the document would give.
class ListWriter {
public:
    // How much more text there is each time the text so far is handed to `progress`.
    static constexpr std::size_t kProgressBytes = 64 * 1024;

    // `sizeHint`: the bytes the last such list took, to size the text once; updated at the end.
    // `progress`, when given, is handed the text so far between records, every kProgressBytes.
    explicit ListWriter(std::atomic<std::size_t>* sizeHint = nullptr, std::function<void(const std::string&)> progress = {})
        : m_hint(sizeHint), m_progress(std::move(progress))
    {
        if (m_hint) {
            const std::size_t expected = m_hint->load(std::memory_order_relaxed);
            m_reply.raw.reserve(expected + expected / 16 + 4096);
        }
        m_reply.raw += R"({"success":true,"data":[)";
    }
    void add(const Json& record)
    {
        if (m_count++) m_reply.raw.push_back(',');
        m_reply.raw += StoreUtil::dumpJson(record);
    }
    // The text the next record is written into directly (after its separator).
    std::string& next()
    {
        if (m_progress && m_reply.raw.size() >= m_reported + kProgressBytes) {
            m_reported = m_reply.raw.size();
            m_progress(m_reply.raw);
        }
        if (m_count++) m_reply.raw.push_back(',');
        return m_reply.raw;
    }
    ApiReply finish()
    {
        m_reply.raw += "]}";
        if (m_hint) m_hint->store(m_reply.raw.size(), std::memory_order_relaxed);
        return std::move(m_reply);
    }

private:
    ApiReply m_reply;
    std::atomic<std::size_t>* m_hint;
    std::function<void(const std::string&)> m_progress;
    std::size_t m_reported = 0;
    std::size_t m_count = 0;
};

// Every row the statement still yields, in order, as a list reply (sized from `sizeHint`, as
// ListWriter's).
template <class Rows>
ApiReply listReply(Rows& rows, std::atomic<std::size_t>* sizeHint, Fields fields)
{
    ListWriter list(sizeHint);
    while (rows.step()) list.add(object(rows, fields));
    return list.finish();
}
template <class Rows>
ApiReply listReply(Rows& rows, Fields fields)
{
    return listReply(rows, nullptr, fields);
}

} // namespace RowJson

// A ledger's balance, debits positive: its opening balance and its journal lines in the base
// currency. A line's base cents, kept since it was posted, are added up as whole numbers; only a
// line stored before lines kept them is converted with its rate. A column of a query over "ledgers l".
inline const std::string& ledgerBalanceColumn()
{
    static const std::string sql =
        "l.opening_balance + COALESCE((SELECT COALESCE(SUM(j.base_debit_cents - j.base_credit_cents), 0) / 100.0 "
        "+ COALESCE(SUM(CASE WHEN j.base_debit_cents IS NULL THEN (j.debit - j.credit) * j.rate END), 0) "
        "FROM journal_lines j WHERE j.workspace_id = l.workspace_id AND j.ledger_id = l.id), 0)";
    return sql;
}

// {"success": true, "data": <data>}
inline ApiReply listReply(Json data)
{
    Json reply = Json::object();
    reply["success"] = true;
    reply["data"] = std::move(data);
    return ApiReply::ok(std::move(reply));
}

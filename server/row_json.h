#pragma once
// Query rows as JSON objects: each field names a member, the column it is read from and how it is
// read; the members come in the fields' order. And the reply that carries such a list, and the
// ledger balance column the ledger and contact lists share.
#include "store.h"
#include "store_util.h"

#include <initializer_list>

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

// A list reply written as it is read: each record goes into the reply's text as soon as it is
// made, so a large list never stands in memory as a whole document and then again as text. The
// text is the one the document would give.
class ListWriter {
public:
    // `sizeHint`: the bytes the last such list took, to size the text once; updated at the end.
    explicit ListWriter(std::size_t* sizeHint = nullptr) : m_hint(sizeHint)
    {
        if (m_hint) m_reply.raw.reserve(*m_hint + *m_hint / 16 + 4096);
        m_reply.raw += R"({"success":true,"data":[)";
    }
    void add(const Json& record)
    {
        if (m_count++) m_reply.raw.push_back(',');
        m_reply.raw += StoreUtil::dumpJson(record);
    }
    ApiReply finish()
    {
        m_reply.raw += "]}";
        if (m_hint) *m_hint = m_reply.raw.size();
        return std::move(m_reply);
    }

private:
    ApiReply m_reply;
    std::size_t* m_hint;
    std::size_t m_count = 0;
};

// Every row the statement still yields, in order, as a list reply (sized from `sizeHint`, as
// ListWriter's).
template <class Rows>
ApiReply listReply(Rows& rows, std::size_t* sizeHint, Fields fields)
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

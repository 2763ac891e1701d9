// Stock transfers between branches: their creation with their lines, and their list.
#include "store_transfers.h"

#include "name_rules.h"
#include "request_checks.h"
#include "row_json.h"
#include "store_members.h"
#include "store_util.h"

#include <cmath>

using namespace StoreUtil;
using ServerDb::Transaction;
using namespace StoreMembers;

// All body checks run before the write lock and the tenant lookup, so a malformed request is
// refused without touching the database. Branch codes are capped at 40 characters and the date at
// 20 before its format is checked.
ApiReply TransferStore::createTransfer(const Json& body, const std::optional<std::string>& queryDataid)
{
    std::string from, to, date, notes;
    if (auto r = textMember(body, "from_branch", from, 40)) return *r;
    if (auto r = textMember(body, "to_branch", to, 40)) return *r;
    if (auto r = textMember(body, "transfer_date", date, 20)) return *r;
    if (auto r = longTextMember(body, "notes", notes, kMaxTextLength)) return *r;
    if (from.empty() || to.empty()) return ApiReply::badRequest("Choose the source and the destination branch.");
    if (from == to) return ApiReply::badRequest("The source and destination branches must differ.");
    if (!isValidDate(date)) return ApiReply::badRequest("The transfer date must be a date written YYYY-MM-DD.");
    const Json* items = member(body, "items");
    // A transfer takes between 1 and 1000 lines. The same item may appear on several lines, and
    // each line is kept.
    if (!items || !items->is_array() || items->empty()) return ApiReply::badRequest("A transfer needs at least one item line.");
    if (items->size() > 1000) return ApiReply::badRequest("Too many item lines.");
    struct Line {
        std::int64_t itemId;
        double qty;
        double rate;
    };
    std::vector<Line> lines;
    for (const Json& l : *items) {
        if (!l.is_object()) return ApiReply::badRequest("Each item line must be an object.");
        const Json* item = member(l, "item_id");
        if (!item || !isInteger(*item)) return ApiReply::badRequest("Each line needs an integer \"item_id\".");
        const Json* qty = member(l, "qty");
        // Quantities must be finite, above 0 and within the bound check. The rate is optional,
        // defaults to 0 and must lie between 0 and 1e12.
        if (!qty || !isFiniteNumber(*qty) || qty->get<double>() <= 0) return ApiReply::badRequest("Each line's quantity must be above 0.");
        if (!RequestChecks::isBoundedNumber(*qty))
            return ApiReply::badRequest("Each line's quantity must be at most 1000000000000.");
        double rate = 0;
        if (auto r = numberMember(l, "rate", rate, 0.0, 0.0, 1e12, "A line's rate")) return *r;
        lines.push_back({item->get<std::int64_t>(), qty->get<double>(), rate});
    }

    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    std::string number;
    {
        // Both branches must be active in this workspace, and every item must exist in it and not
        // be a service. These checks come before any insert, so a refusal writes nothing.
        Transaction tx(writer());
        for (const std::string& code : {from, to}) {
            auto st = db().cached("SELECT 1 FROM branches WHERE workspace_id = ? AND branch_code = ? AND is_active = 1");
            st.bind(1, tenant.id).bind(2, code);
            if (!st.step()) return ApiReply::badRequest("The branch " + code + " is not an active branch of this workspace.");
        }
        for (const Line& l : lines) {
            auto st = db().cached("SELECT item_type, item_code FROM items WHERE workspace_id = ? AND id = ?");
            st.bind(1, tenant.id).bind(2, l.itemId);
            if (!st.step()) return ApiReply::badRequest("Item " + std::to_string(l.itemId) + " does not exist in this workspace.");
            if (st.text(0) == "Service")
                return ApiReply::badRequest("Item " + st.text(1) + " is a service: it holds no stock to transfer.");
        }
        // Ids are counted per workspace, one past the highest. The aggregate always returns one
        // row, so the unchecked step is enough. Id 7 is numbered TRF-0007 and id 12345 becomes
        // TRF-12345.
        auto next = db().cached("SELECT COALESCE(MAX(id), 0) + 1 FROM stock_transfers WHERE workspace_id = ?");
        next.bind(1, tenant.id);
        next.step();
        const std::int64_t id = next.int64(0);
        char buf[32];
        std::snprintf(buf, sizeof buf, "TRF-%04lld", static_cast<long long>(id));
        number = buf;
        // A transfer is recorded as Completed at once and stamped with the server's time.
        auto st = db().cached("INSERT INTO stock_transfers(workspace_id, id, transfer_no, status, from_branch, to_branch, "
                             "transfer_date, notes, created_at) VALUES(?,?,?,'Completed',?,?,?,?,?)");
        st.bind(1, tenant.id).bind(2, id).bind(3, number).bind(4, from).bind(5, to).bind(6, date).bind(7, notes)
            .bind(8, nowSeconds());
        st.run();
        int lineNo = 0;
        // Line numbers run from 1 in request order, which is the order listTransfers sorts by.
        for (const Line& l : lines) {
            auto add = db().cached("INSERT INTO transfer_lines(workspace_id, transfer_id, line_no, item_id, qty, rate) "
                                  "VALUES(?,?,?,?,?,?)");
            add.bind(1, tenant.id).bind(2, id).bind(3, ++lineNo).bind(4, l.itemId).bind(5, l.qty).bind(6, l.rate);
            add.run();
        }
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["transfer_no"] = number;
    return ApiReply::ok(std::move(reply));
}

// A first pass collects each transfer's id beside its row, so data[i] and ids[i] stay aligned for
// the second pass that attaches the lines. Transfers are listed by newest date first, then newest
// id.
ApiReply TransferStore::listTransfers(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    Json data = Json::array();
    std::vector<std::int64_t> ids;
    {
        auto st = db().cached("SELECT id, transfer_no, status, from_branch, to_branch, transfer_date, notes FROM stock_transfers "
                             "WHERE workspace_id = ? ORDER BY transfer_date DESC, id DESC");
        st.bind(1, tenant.id);
        using RowJson::As;
        while (st.step()) {
            ids.push_back(st.int64(0));
            data.push_back(RowJson::object(st, {{"transfer_no", 1, As::Text}, {"status", 2, As::Text}, {"from_branch", 3, As::Text},
                                                {"to_branch", 4, As::Text}, {"transfer_date", 5, As::Text}, {"notes", 6, As::Text}}));
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The left join keeps a line whose item is no longer found in the workspace.
        auto st = db().cached("SELECT i.item_code, i.item_name, l.qty, i.unit, l.rate FROM transfer_lines l "
                             "LEFT JOIN items i ON i.workspace_id = l.workspace_id AND i.id = l.item_id "
                             "WHERE l.workspace_id = ? AND l.transfer_id = ? ORDER BY l.line_no");
        st.bind(1, tenant.id).bind(2, ids[i]);
        Json lines = Json::array();
        while (st.step()) {
            using RowJson::As;
            Json l = RowJson::object(st, {{"item_code", 0, As::Text}, {"item_name", 1, As::Text}, {"qty", 2, As::Real},
                                          {"unit", 3, As::Text}});
            // The amount is qty times rate rounded to two places, for example 2.5 at 4.10 gives
            // 10.25; the rate itself is not returned.
            l["amount"] = round2(st.real(2) * st.real(4));
            lines.push_back(std::move(l));
        }
        // total_items counts lines, not quantities.
        data[i]["total_items"] = lines.size();
        data[i]["items"] = std::move(lines);
    }
    return listReply(std::move(data));
}

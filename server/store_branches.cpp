// Branches: the list (active ones, or every one for a check of codes), saves with unique codes,
// and deactivation.
#include "store_branches.h"

#include "name_rules.h"
#include "request_checks.h"
#include "row_json.h"
#include "store_members.h"
#include "store_util.h"

using namespace StoreUtil;
using ServerDb::Transaction;
using namespace StoreMembers;

// Runs under a read lease; an empty or unknown dataid returns the refusal from resolveTenant
// before any query is made.
ApiReply BranchStore::listBranches(std::string_view dataid, bool includeInactive)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    // The sub-selects add, per branch, the count and the summed total_amount of its vouchers of
    // type 5 (COALESCE gives 0 for a branch with none), and the workspace's count of items whose
    // type is not Service, which is the same on every row.
    auto st = db().cached(
        "SELECT b.branch_code, b.name, b.country, b.currency, b.phone, b.email, b.address, b.vat_number, "
        "b.is_warehouse, b.is_active, "
        "(SELECT COUNT(*) FROM vouchers v WHERE v.workspace_id = b.workspace_id AND v.branch_id = b.branch_code "
        " AND v.voucher_type_id = 5), "
        "(SELECT COALESCE(SUM(v.total_amount), 0) FROM vouchers v WHERE v.workspace_id = b.workspace_id "
        " AND v.branch_id = b.branch_code AND v.voucher_type_id = 5), "
        "(SELECT COUNT(*) FROM items i WHERE i.workspace_id = b.workspace_id AND i.item_type <> 'Service') "
        "FROM branches b WHERE b.workspace_id = ? AND b.is_active >= ? ORDER BY b.is_active DESC, b.id");
    // The filter is_active >= ? works as a switch: binding 0 lets rows with is_active 0 or 1
    // through, binding 1 keeps only active ones; the ORDER BY then puts active branches before
    // deactivated ones.
    st.bind(1, tenant.id).bind(2, includeInactive ? 0 : 1);
    using RowJson::As;
    // Column 0 is mapped twice, so each branch's id in the reply is its code, the same value
    // saveBranch takes as id for an edit.
    return RowJson::listReply(st, {{"id", 0, As::Text}, {"branch_code", 0, As::Text}, {"name", 1, As::Text},
                                         {"country", 2, As::Text}, {"currency", 3, As::Text}, {"phone", 4, As::Text},
                                         {"email", 5, As::Text}, {"address", 6, As::Text}, {"vat_number", 7, As::Text},
                                         {"is_warehouse", 8, As::Int}, {"is_active", 9, As::Int}, {"sales_count", 10, As::Int},
                                         {"total_sales", 11, As::Money}, {"stock_items_count", 12, As::Int}});
}

// Every member is checked before the write lock is taken, so a bad body is refused without waiting
// on other writers; a non-empty id selects an edit, an empty one a new branch.
ApiReply BranchStore::saveBranch(const Json& body, const std::optional<std::string>& queryDataid)
{
    std::string id, code, name, currency, phone, email, vat, address;
    if (auto r = textMember(body, "id", id, 40)) return *r;
    if (auto r = textMember(body, "branch_code", code, 40)) return *r;
    if (auto r = textMember(body, "name", name, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "currency", currency, 10, "AED")) return *r;
    if (auto r = textMember(body, "phone", phone, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "email", email, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "vat_number", vat, kMaxNameLength)) return *r;
    if (auto r = longTextMember(body, "address", address, kMaxTextLength)) return *r;
    if (name.empty()) return ApiReply::badRequest("The branch name is required.");
    // Only A to Z is accepted, so a code such as "aed" is refused rather than folded to capitals;
    // an empty value passes here and is filled in below.
    if (!currency.empty() && currency.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        return ApiReply::badRequest("The currency must be a code in capital letters.");
    int warehouse = 0;
    if (auto r = flagMember(body, "is_warehouse", warehouse)) return *r;

    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    // A branch trades in a currency of its workspace: the base one unless it names another.
    if (currency.empty()) currency = workspaceCurrency(tenant);
    // A workspace whose stored currency is empty still ends up with AED here.
    if (currency.empty()) currency = "AED";
    {
        // checkCurrency reads the code from a member of a JSON object, so it is wrapped in a
        // one-member object; the rules look for it among the workspace's currencies and its base
        // currency, so a code unknown there is refused even after defaulting.
        Json named = Json::object();
        named["currency"] = currency;
        if (auto refused = RequestChecks::checkCurrency(named, "currency", workspaceRules(tenant)))
            return ApiReply::badRequest(*refused);
    }
    {
        // The lookups and the write share one transaction under the write lock, so the free code
        // and row id chosen below cannot be taken by another save before the insert.
        Transaction tx(writer());
        if (!id.empty()) {
            // An edit: the branch the id names, which keeps its code.
            auto st = db().cached("SELECT id, branch_code, is_active FROM branches WHERE workspace_id = ? AND branch_code = ?");
            st.bind(1, tenant.id).bind(2, id);
            if (!st.step()) return ApiReply::badRequest("The branch " + id + " does not exist in this workspace.");
            const std::int64_t rowId = st.int64(0);
            const std::string stored = st.text(1);
            const bool active = st.int64(2) != 0;
            // The cached read is reset so its statement is finished before the update runs on the
            // same writer connection.
            st.reset();
            if (!active) return ApiReply::badRequest("The branch " + stored + " is deactivated and cannot be edited.");
            // The comparison ignores case, so sending "br-1" for a stored "BR-1" is accepted, and
            // the stored spelling is kept either way.
            if (!code.empty() && lower(code) != lower(stored))
                return ApiReply::badRequest("A branch's code cannot be changed (" + stored + ").");
            code = stored;
            auto update = db().cached("UPDATE branches SET name = ?, currency = ?, phone = ?, email = ?, address = ?, "
                                     "vat_number = ?, is_warehouse = ? WHERE workspace_id = ? AND id = ?");
            update.bind(1, name).bind(2, currency).bind(3, phone).bind(4, email).bind(5, address).bind(6, vat)
                .bind(7, warehouse).bind(8, tenant.id).bind(9, rowId);
            update.run();
        } else {
            // Codes are matched without regard to case, so "br-2" blocks a new "BR-2", and codes
            // of deactivated branches block too.
            auto holder = db().cached("SELECT branch_code, name, is_active FROM branches WHERE workspace_id = ? "
                                     "AND lower(branch_code) = lower(?)");
            if (code.empty()) {
                // Tries BR-1, BR-2 and so on until one is free: with BR-1 and br-2 held, the loop
                // rejects both and settles on BR-3. The reset before each bind lets the cached
                // statement run again.
                for (int n = 1;; ++n) {
                    code = "BR-" + std::to_string(n);
                    holder.reset();
                    holder.bind(1, tenant.id).bind(2, code);
                    if (!holder.step()) break;
                }
            } else {
                holder.bind(1, tenant.id).bind(2, code);
                if (holder.step()) {
                    const std::string heldBy = holder.text(1);
                    const bool active = holder.int64(2) != 0;
                    // A taken code gives a conflict reply naming the holder and whether that
                    // branch is deactivated.
                    return conflict("Branch code \"" + holder.text(0) + "\" is already used by " +
                                    (active ? "\"" + heldBy + "\"." : "the deactivated branch \"" + heldBy + "\"."));
                }
            }
            // Reset so the cached lookup is finished before the next statements run.
            holder.reset();
            auto country = db().cached("SELECT country FROM workspaces WHERE id = ?");
            country.bind(1, tenant.id);
            country.step();
            const std::string workspaceCountry = country.text(0);
            // Row ids are numbered per workspace as one past the highest so far, 1 for the first
            // branch; the transaction keeps two saves from taking the same number.
            auto next = db().cached("SELECT COALESCE(MAX(id), 0) + 1 FROM branches WHERE workspace_id = ?");
            next.bind(1, tenant.id);
            next.step();
            const std::int64_t rowId = next.int64(0);
            auto st = db().cached("INSERT INTO branches(workspace_id, id, branch_code, name, country, currency, phone, email, "
                                 "address, vat_number, is_warehouse, is_active) VALUES(?,?,?,?,?,?,?,?,?,?,?,1)");
            // A new branch takes the workspace's country, or UAE when that is empty, and always
            // starts active.
            st.bind(1, tenant.id).bind(2, rowId).bind(3, code).bind(4, name)
                .bind(5, workspaceCountry.empty() ? std::string("UAE") : workspaceCountry).bind(6, currency).bind(7, phone)
                .bind(8, email).bind(9, address).bind(10, vat).bind(11, warehouse);
            st.run();
        }
        tx.commit();
    }
    // For an edit the reply carries the stored code, not the spelling that was sent.
    Json reply = Json::object();
    reply["success"] = true;
    reply["branch_code"] = code;
    return ApiReply::ok(std::move(reply));
}

// Deactivation is keyed by the exact code; a branch already inactive is left as it is and the
// request still gets a success reply.
ApiReply BranchStore::deactivateBranch(const Json& body, const std::optional<std::string>& queryDataid)
{
    std::string code;
    if (auto r = textMember(body, "branch_code", code, 40)) return *r;
    if (code.empty()) return ApiReply::badRequest("The branch code is required.");
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    {
        Transaction tx(writer());
        auto st = db().cached("SELECT id, is_active FROM branches WHERE workspace_id = ? AND branch_code = ?");
        st.bind(1, tenant.id).bind(2, code);
        if (!st.step()) return ApiReply::badRequest("The branch " + code + " does not exist in this workspace.");
        const std::int64_t id = st.int64(0);
        const bool active = st.int64(1) != 0;
        // Counting active branches inside the same transaction keeps a workspace from losing its
        // last active one: with two active, the first deactivation passes and the second is
        // refused.
        if (active) {
            auto count = db().cached("SELECT COUNT(*) FROM branches WHERE workspace_id = ? AND is_active = 1");
            count.bind(1, tenant.id);
            count.step();
            if (count.int64(0) <= 1) return ApiReply::badRequest("The last active branch cannot be deactivated.");
            auto off = db().cached("UPDATE branches SET is_active = 0 WHERE workspace_id = ? AND id = ?");
            off.bind(1, tenant.id).bind(2, id);
            off.run();
        }
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Branch deactivated.";
    return ApiReply::ok(std::move(reply));
}

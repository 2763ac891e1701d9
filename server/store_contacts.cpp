// Contacts: customers are ledgers under "Sundry Debtors", suppliers under "Sundry Creditors"; and
// the list of every ledger with its balance.
#include "store_contacts.h"

#include "name_rules.h"
#include "request_checks.h"
#include "row_json.h"
#include "store_members.h"
#include "store_util.h"

using namespace StoreUtil;
using ServerDb::Transaction;
using namespace StoreMembers;

namespace {
// Describes where a contact type lives among the ledgers: the group it is filed under, that
// group's type, and the prefix of its generated codes.
struct ContactKind {
    const char* groupName;
    const char* groupType;
    const char* codePrefix;
};

// Matches the type exactly, so "customer" or any other value gives nullopt, which the callers turn
// into a refusal.
std::optional<ContactKind> contactKind(const std::string& type)
{
    if (type == "Customer") return ContactKind{"Sundry Debtors", "Asset", "CUST-"};
    if (type == "Supplier") return ContactKind{"Sundry Creditors", "Liability", "SUP-"};
    return std::nullopt;
}

// The chart's own accounts (ids up to 100) are not contacts, even where they share the group.
constexpr std::int64_t kFirstContactId = 101;
} // namespace

// The type is checked before the read lease is taken; only ledgers of that type's group with ids
// from kFirstContactId up are listed, in id order.
ApiReply ContactStore::listContacts(std::string_view dataid, std::string_view type)
{
    const auto kind = contactKind(std::string(type));
    if (!kind) return ApiReply::badRequest("\"type\" must be Customer or Supplier.");
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    // ledgerBalanceColumn is appended as column 10, after status at 9, which is why the mapping
    // below reads current_balance from 10.
    auto st = db().cached("SELECT l.id, l.ledger_code, l.name, l.company_name, l.phone, l.email, l.vat_number, l.address, "
                         "l.credit_limit, l.status, " + ledgerBalanceColumn()
                         + " FROM ledgers l WHERE l.workspace_id = ? AND l.group_name = ? AND l.id >= ? ORDER BY l.id");
    st.bind(1, tenant.id).bind(2, kind->groupName).bind(3, kFirstContactId);
    using RowJson::As;
    Json data = Json::array();
    while (st.step()) {
        Json c = RowJson::object(st, {{"id", 0, As::Int}, {"code", 1, As::Text}, {"name", 2, As::Text},
                                      {"company_name", 3, As::Text}, {"phone", 4, As::Text}, {"email", 5, As::Text},
                                      {"vat_number", 6, As::Text}, {"address", 7, As::Text}, {"credit_limit", 8, As::Real},
                                      {"current_balance", 10, As::Money}, {"status", 9, As::Text}});
        // Each row echoes the requested type, since the ledger rows hold only the group.
        c["type"] = std::string(type);
        data.push_back(std::move(c));
    }
    return listReply(std::move(data));
}

// Each call inserts a new ledger; nothing here edits an existing contact.
ApiReply ContactStore::saveContact(const Json& body, const std::optional<std::string>& queryDataid)
{
    const auto kind = contactKind(textOr(body, "type"));
    if (!kind) return ApiReply::badRequest("\"type\" must be Customer or Supplier.");
    std::string name, company, email, phone, vat, address;
    if (auto r = textMember(body, "name", name, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "company_name", company, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "email", email, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "phone", phone, kMaxNameLength)) return *r;
    if (auto r = textMember(body, "vat_number", vat, kMaxNameLength)) return *r;
    if (auto r = longTextMember(body, "address", address, kMaxTextLength)) return *r;
    if (name.empty()) return ApiReply::badRequest("The contact name is required.");
    double creditLimit = 0;
    if (auto r = numberMember(body, "credit_limit", creditLimit, 0.0, 0.0, 1e12, "The credit limit")) return *r;

    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    std::int64_t id = 0;
    std::string code;
    {
        Transaction tx(writer());
        // The two-argument MAX is SQLite's scalar max, so the new id is one past the workspace's
        // highest ledger id but never below 101: a highest id of 40 gives 101, of 130 gives 131.
        auto next = db().cached("SELECT MAX(COALESCE(MAX(id), 0) + 1, ?) FROM ledgers WHERE workspace_id = ?");
        next.bind(1, kFirstContactId).bind(2, tenant.id);
        next.step();
        id = next.int64(0);
        // The next free number after the type's codes so far.
        int number = 0;
        {
            // SQLite's LIKE ignores ASCII case by default, so lowercase codes such as "cust-5"
            // also count; only all-digit tails of one to six characters are read, which keeps
            // std::stoi within int.
            auto codes = db().cached("SELECT ledger_code FROM ledgers WHERE workspace_id = ? AND ledger_code LIKE ?");
            codes.bind(1, tenant.id).bind(2, std::string(kind->codePrefix) + "%");
            const std::size_t prefix = std::strlen(kind->codePrefix);
            while (codes.step()) {
                const std::string tail = codes.text(0).substr(prefix);
                if (!tail.empty() && tail.size() <= 6 && tail.find_first_not_of("0123456789") == std::string::npos)
                    number = std::max(number, std::stoi(tail));
            }
        }
        char buf[32];
        // %03d pads to at least three digits: with CUST-007 and CUST-12 present and CUST-X1
        // skipped, the next code is CUST-013; after CUST-999 comes CUST-1000.
        std::snprintf(buf, sizeof buf, "%s%03d", kind->codePrefix, number + 1);
        code = buf;
        auto st = db().cached("INSERT INTO ledgers(workspace_id, id, name, ledger_code, group_type, group_name, company_name, "
                             "email, address, phone, vat_number, credit_limit) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)");
        st.bind(1, tenant.id).bind(2, id).bind(3, name).bind(4, code).bind(5, kind->groupType).bind(6, kind->groupName)
            .bind(7, company).bind(8, email).bind(9, address).bind(10, phone).bind(11, vat).bind(12, creditLimit);
        st.run();
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["id"] = id;
    reply["code"] = code;
    return ApiReply::ok(std::move(reply));
}

// Lists every ledger of the workspace, the chart's own accounts included, with the code given
// under both ledger_code and code.
ApiReply ContactStore::listLedgers(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    auto st = db().cached("SELECT l.id, l.name, l.ledger_code, l.group_type, l.group_name, l.status, l.company_name, l.email, "
                         "l.address, l.phone, l.vat_number, " + ledgerBalanceColumn()
                         + " FROM ledgers l WHERE l.workspace_id = ? ORDER BY l.id");
    st.bind(1, tenant.id);
    using RowJson::As;
    // listHint hands listReply a counter that the database object keeps per list kind and
    // workspace.
    return RowJson::listReply(st, &listHint("ledgers", tenant.id), {{"id", 0, As::Int}, {"name", 1, As::Text}, {"ledger_code", 2, As::Text},
                                         {"code", 2, As::Text}, {"group_type", 3, As::Text}, {"group_name", 4, As::Text},
                                         {"current_balance", 11, As::Money}, {"status", 5, As::Text},
                                         {"company_name", 6, As::Text}, {"email", 7, As::Text}, {"address", 8, As::Text},
                                         {"phone", 9, As::Text}, {"vat_number", 10, As::Text}});
}

// Currencies, logged work time and tax rates: POST /api/currencies, POST /api/timesheets/create and
// their lists, and the tax rates.
#include "store_masters.h"

#include "name_rules.h"
#include "request_checks.h"
#include "row_json.h"
#include "store_util.h"

#include <cmath>

using namespace StoreUtil;
using ServerDb::Transaction;

namespace {

// The currency code is checked after it is trimmed and uppercased, so " usd " counts as three
// letters.
constexpr std::size_t kMaxCodeLetters = 10;
// This is the length limit that NameRules::refusal applies to the trimmed symbol.
constexpr std::size_t kMaxSymbolChars = 10;
// Far beyond any real piece of work (about two years), small enough for every consumer.
constexpr std::int64_t kMaxDurationMinutes = 1'000'000;

// The member as text: absent or null gives `fallback`; any other kind is refused (nullopt).
std::optional<std::string> textMember(const Json& body, const char* key, const std::string& fallback = {})
{
    const Json* v = member(body, key);
    // Because the default fallback is empty, an absent code or name becomes "" and is then refused
    // by the letter check or the required-name check.
    if (!v) return fallback;
    if (!v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

bool allLetters(std::string_view s)
{
    // An empty text is refused here, so a blank code fails even though the loop below would pass
    // it.
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

std::string upper(std::string s)
{
    // Only ASCII a to z are changed; all other bytes pass through unchanged.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// A flag sent as 0/1 (booleans accepted too).
std::optional<bool> flagValue(const Json* v)
{
    // An absent flag reads as false, so a save that leaves out is_base makes a currency that is
    // not the base.
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (isInteger(*v)) {
        const auto n = v->get<std::int64_t>();
        // Only 0 and 1 are accepted; a value such as 2 or -1 falls through to nullopt and is
        // refused.
        if (n == 0 || n == 1) return n == 1;
    }
    return std::nullopt;
}

} // namespace

ApiReply MasterStore::saveCurrency(const Json& body, const std::optional<std::string>& queryDataid)
{
    // The write lock and the single transaction below cover the whole sequence: reading the stored
    // row, checking the base switch, checking for a duplicate code, writing, and rebasing the
    // other rates.
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;

    std::optional<std::int64_t> id;
    // A present id that is not a whole number is refused, while an absent id means a new currency.
    if (const Json* given = member(body, "id")) {
        id = idFromJson(*given);
        if (!id) return ApiReply::failure(400, "The currency id must be a whole number.");
    }
    const auto codeText = textMember(body, "code");
    const auto nameText = textMember(body, "name");
    const auto symbolText = textMember(body, "symbol");
    if (!codeText || !nameText || !symbolText) return ApiReply::failure(400, "Code, name and symbol must be texts.");
    const std::string code = upper(trim(*codeText));
    const std::string name = trim(*nameText);
    const std::string symbol = trim(*symbolText);
    if (!allLetters(code) || code.size() > kMaxCodeLetters)
        return ApiReply::failure(400, "The currency code must be 1 to 10 letters.");
    if (name.empty()) return ApiReply::failure(400, "The currency name is required.");
    if (auto refused = NameRules::refusal(name, RequestChecks::kShortText, "The currency name"))
        return ApiReply::failure(400, *refused);
    if (auto refused = NameRules::refusal(symbol, kMaxSymbolChars, "The currency symbol"))
        return ApiReply::failure(400, *refused);
    const auto isBase = flagValue(member(body, "is_base"));
    if (!isBase) return ApiReply::failure(400, "is_base must be 0 or 1.");
    // When no exchange rate is sent, a new currency gets the rate 1.
    double rate = 1.0;
    if (const Json* r = member(body, "exchange_rate")) {
        const auto checked = RequestChecks::exchangeRateOf(*r);
        if (!checked) return ApiReply::failure(400, "The exchange rate must be a number above 0.");
        rate = *checked;
    }
    // The base currency is the unit of every other rate. Its rate against the old base, which
    // re-expresses the others when it becomes the base, is the stored one for a registered
    // currency and the one sent for a new currency.
    double rateAgainstOldBase = rate;
    // The base currency's own rate is always stored as 1, whatever rate was sent.
    if (*isBase) rate = 1.0;

    Transaction tx(writer());
    bool wasBase = false;
    if (id) {
        auto st = db().cached("SELECT is_base, exchange_rate FROM currencies WHERE workspace_id = ? AND id = ?");
        st.bind(1, tenant.id).bind(2, *id);
        if (!st.step()) return ApiReply::failure(400, "No currency has the id " + std::to_string(*id) + ".");
        wasBase = st.int64(0) == 1;
        // For a registered currency, the stored rate replaces the sent one as the rate against the
        // old base. The sent rate is still what gets written for it.
        rateAgainstOldBase = st.real(1);
    }
    // Re-saving the current base does not count as a switch, so the other rates are only rebased
    // when a non-base currency becomes the base.
    const bool switchesBase = *isBase && !wasBase;
    if (switchesBase) {
        // Posted documents keep their amounts in the base currency they were posted in: under
        // another base every balance would read the same figures in the new currency.
        auto posted = db().cached("SELECT COUNT(*) FROM vouchers WHERE workspace_id = ?");
        posted.bind(1, tenant.id);
        posted.step();
        const std::int64_t documents = posted.int64(0);
        posted.reset();
        if (documents > 0) {
            const std::string base = workspaceCurrency(tenant);
            return ApiReply::failure(409, "The base currency cannot change from " + base + " to " + code + ": this workspace has "
                                              + std::to_string(documents) + (documents == 1 ? " posted document" : " posted documents")
                                              + " whose amounts are kept in " + base
                                              + ", and every balance would read them as " + code + ".");
        }
        // The negated comparison also refuses NaN, because NaN > 0 is false, and isfinite refuses
        // infinity.
        if (!(rateAgainstOldBase > 0.0) || !std::isfinite(rateAgainstOldBase))
            return ApiReply::failure(400, "The new base currency has no usable exchange rate to re-express the others by.");
        // With IS NOT, a NULL parameter compares as a value instead of making every row unknown,
        // so for a new currency all rows are checked.
        auto others = db().cached("SELECT code, exchange_rate FROM currencies WHERE workspace_id = ? AND id IS NOT ?");
        others.bind(1, tenant.id).bind(2, id);
        while (others.step()) {
            // Here is a worked example: if the new base had rate 0.5 and another currency has 0.4,
            // that one becomes 0.4 / 0.5 = 0.8. All of this is checked before any write, so an
            // out-of-range row leaves nothing changed.
            const double rebased = others.real(1) / rateAgainstOldBase;
            if (!(rebased > 0.0) || rebased > RequestChecks::kMaxExchangeRate)
                return ApiReply::failure(400, "Against " + code + " the rate of " + others.text(0) + " would be out of range.");
        }
    }
    {
        // The comparison is made against upper(code), so "usd" stored earlier still clashes with
        // "USD". The currency's own row is skipped by id, while for a new currency any match is a
        // conflict.
        auto st = db().cached("SELECT id FROM currencies WHERE workspace_id = ? AND upper(code) = ?");
        st.bind(1, tenant.id).bind(2, code);
        while (st.step())
            if (!id || st.int64(0) != *id)
                return ApiReply::failure(409, "The currency code " + code + " is already registered.");
    }
    // The base flag cannot be cleared directly; it only moves when another currency is saved as
    // the base.
    if (wasBase && !*isBase)
        return ApiReply::failure(400, "The base currency stays the base until another currency is made the base.");
    if (!id) {
        // The next id is the highest id in the workspace plus one, so ids 1, 2 and 5 give 6 and an
        // empty workspace gives 1. The write lock keeps two saves from taking the same id.
        auto st = db().cached("SELECT COALESCE(MAX(id), 0) + 1 FROM currencies WHERE workspace_id = ?");
        st.bind(1, tenant.id);
        st.step();
        id = st.int64(0);
        auto insert = db().cached("INSERT INTO currencies(workspace_id, id, code, name, symbol, exchange_rate, is_base) "
                                 "VALUES(?,?,?,?,?,?,?)");
        insert.bind(1, tenant.id).bind(2, *id).bind(3, code).bind(4, name).bind(5, symbol).bind(6, rate)
            .bind(7, *isBase ? 1 : 0);
        insert.run();
    } else {
        auto update = db().cached("UPDATE currencies SET code = ?, name = ?, symbol = ?, exchange_rate = ?, is_base = ? "
                                 "WHERE workspace_id = ? AND id = ?");
        update.bind(1, code).bind(2, name).bind(3, symbol).bind(4, rate).bind(5, *isBase ? 1 : 0).bind(6, tenant.id)
            .bind(7, *id);
        update.run();
    }
    // This runs after the insert or update and excludes the new base, whose rate is already 1, and
    // it divides by the same rate that was range-checked above.
    if (switchesBase)
        db().cached("UPDATE currencies SET exchange_rate = exchange_rate / ? WHERE workspace_id = ? AND id <> ?")
            .bind(1, rateAgainstOldBase).bind(2, tenant.id).bind(3, *id).run();
    if (*isBase) {
        // Clearing every other is_base flag keeps a single base, and the workspace currency
        // follows the base code even when an existing base is only renamed.
        db().cached("UPDATE currencies SET is_base = 0 WHERE workspace_id = ? AND id <> ?").bind(1, tenant.id).bind(2, *id).run();
        db().cached("UPDATE workspaces SET currency = ? WHERE id = ?").bind(1, code).bind(2, tenant.id).run();
    }
    tx.commit();

    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Currency saved.";
    reply["id"] = *id;
    return ApiReply::ok(std::move(reply));
}

ApiReply MasterStore::createTimesheet(const Json& body, const std::optional<std::string>& queryDataid)
{
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;

    const Json* date = member(body, "date");
    if (!date || !date->is_string() || !isValidDate(date->get<std::string>()))
        return ApiReply::failure(400, "The date must be a day written YYYY-MM-DD.");
    // Each texts[i] pairs with keys[i] and is bound in that order as project, customer, task and
    // user.
    std::string texts[4];
    const char* keys[] = {"project_name", "customer_name", "task_name", "user_name"};
    for (int i = 0; i < 4; ++i) {
        if (auto refused = NameRules::check(body, keys[i], RequestChecks::kShortText))
            return ApiReply::failure(400, *refused);
        texts[i] = trim(*textMember(body, keys[i]));
    }
    const Json* duration = member(body, "duration_minutes");
    if (!duration || !isInteger(*duration))
        return ApiReply::failure(400, "The duration must be a whole number of minutes.");
    // A huge unsigned value is refused before it is read as int64, because that read could wrap
    // it, for example into a negative or small number.
    if (duration->is_number_unsigned() && duration->get<std::uint64_t>() > std::uint64_t(kMaxDurationMinutes))
        return ApiReply::failure(400, "The duration must be between 1 and 1000000 minutes.");
    const std::int64_t minutes = duration->get<std::int64_t>();
    if (minutes < 1 || minutes > kMaxDurationMinutes)
        return ApiReply::failure(400, "The duration must be between 1 and 1000000 minutes.");
    // When billing_status is absent it defaults to "Unbilled". A non-text value or any other
    // spelling, including a different letter case, is refused.
    const auto status = textMember(body, "billing_status", "Unbilled");
    if (!status || (*status != "Unbilled" && *status != "Invoiced"))
        return ApiReply::failure(400, "The billing status must be \"Unbilled\" or \"Invoiced\".");

    std::int64_t id = 0;
    {
        // Taking the id and inserting the row happen in one transaction under the write lock, so
        // the MAX(id) + 1 cannot be taken twice.
        Transaction tx(writer());
        auto next = db().cached("SELECT COALESCE(MAX(id), 0) + 1 FROM timesheets WHERE workspace_id = ?");
        next.bind(1, tenant.id);
        next.step();
        id = next.int64(0);
        next.reset();
        auto st = db().cached("INSERT INTO timesheets(workspace_id, id, date, project_name, customer_name, task_name, "
                             "user_name, duration_minutes, billing_status) VALUES(?,?,?,?,?,?,?,?,?)");
        st.bind(1, tenant.id).bind(2, id).bind(3, date->get<std::string>()).bind(4, texts[0]).bind(5, texts[1])
            .bind(6, texts[2]).bind(7, texts[3]).bind(8, minutes).bind(9, *status);
        st.run();
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["id"] = id;
    return ApiReply::ok(std::move(reply));
}

ApiReply MasterStore::listCurrencies(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    auto st = db().cached("SELECT id, code, name, symbol, exchange_rate, is_base FROM currencies "
                          "WHERE workspace_id = ? ORDER BY is_base DESC, id");
    st.bind(1, tenant.id);
    using RowJson::As;
    return RowJson::listReply(st, {{"id", 0, As::Int}, {"code", 1, As::Text}, {"name", 2, As::Text},
                                         {"symbol", 3, As::Text}, {"exchange_rate", 4, As::Real}, {"is_base", 5, As::Int}});
}

ApiReply MasterStore::listTimesheets(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    auto st = db().cached("SELECT id, date, project_name, customer_name, task_name, user_name, duration_minutes, "
                          "billing_status FROM timesheets WHERE workspace_id = ? ORDER BY date DESC, id DESC");
    st.bind(1, tenant.id);
    using RowJson::As;
    return RowJson::listReply(st, {{"id", 0, As::Int}, {"date", 1, As::Text}, {"project_name", 2, As::Text},
                                         {"customer_name", 3, As::Text}, {"task_name", 4, As::Text}, {"user_name", 5, As::Text},
                                         {"duration_minutes", 6, As::Int}, {"billing_status", 7, As::Text}});
}

ApiReply MasterStore::taxRates()
{
    ReadLease read(*this);
    // No workspace is resolved here, so every caller sees the same rows, ordered by the position
    // column.
    auto st = db().cached("SELECT id, country, name, rate, is_active FROM tax_rates ORDER BY position");
    using RowJson::As;
    // The id is emitted as text and is_active as the flag "isActive", unlike the integer ids and
    // snake_case keys of the other lists.
    return RowJson::listReply(st, {{"id", 0, As::Text}, {"country", 1, As::Text}, {"name", 2, As::Text},
                                         {"rate", 3, As::Real}, {"isActive", 4, As::Flag}});
}

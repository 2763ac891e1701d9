// Counter shifts: a shift opening per counter and branch, its closing with the cash count, and
// the list of closings. A counter has at most one open shift at a time; a closing ends the open
// shift of its counter and is refused when there is none or when it names another counter's
// shift. A shift's takings are added up here from the counter sales tagged with it, so every
// terminal, restart or re-sync sees the same figures, and the closing records them.
#include "store_shifts.h"

#include "denominations.h"

#include "name_rules.h"
#include "request_checks.h"
#include "store_util.h"

#include <chrono>
#include <cstdio>
#include <ctime>

using namespace StoreUtil;
using ServerDb::Transaction;
using RequestChecks::centsOf;

namespace {

// Local date and time with milliseconds and no zone: "2026-03-15T09:05:00.123".
std::string localTimestamp()
{
    using namespace std::chrono;
    // Milliseconds are taken from the same time point as the seconds, as its count since the epoch
    // modulo 1000, so the fraction always belongs to the printed second.
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    // localtime_r fills the caller's own tm, so concurrent requests never share the static result
    // that localtime would return.
    localtime_r(&t, &tm);
    char buf[40];
    // tm counts years from 1900 and months from 0, hence the two corrections; the 23 printed
    // characters fit the 40-byte buffer with room to spare.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

// The branch a shift request names: its trimmed text, "all" when absent or blank.
std::string branchOf(const Json& body)
{
    // Every shift request keys its branch this way, so a request without branch_id and one with
    // only spaces both open, find and close the shift filed under "all".
    const std::string branch = trim(textOr(body, "branch_id"));
    return branch.empty() ? std::string("all") : branch;
}

// These are the amounts a closing may carry, each checked like the opening float before anything
// is read. The record takes only total_returns from the body, and actual_cash when there is no
// breakdown; every other figure is the server's own.
const char* const kAmountKeys[] = {"opening_cash", "total_cash_sales", "total_card_sales", "total_credit_sales",
                                   "total_returns", "expected_cash", "actual_cash"};
// Journal ledgers of a sale's payment debits: cash and card; reward points are not takings; any
// other debit (the receivable or the customer's own ledger) is a credit sale.
constexpr std::int64_t kCashLedger = 1;
constexpr std::int64_t kCardLedger = 2;
constexpr std::int64_t kRewardPointsLedger = 10;

// Checks the free texts that an opening and a closing share and returns the first refusal as a bad
// request: the two names under NameRules, branch and opening time as short text, and notes as long
// text. nullopt means every check passed.
std::optional<ApiReply> checkShiftTexts(const Json& body)
{
    for (const char* key : {"cashier_name", "counter_name"})
        if (auto refused = NameRules::check(body, key, RequestChecks::kShortText)) return ApiReply::badRequest(*refused);
    for (const char* key : {"branch_id", "opening_time"})
        if (auto refused = RequestChecks::checkText(body, key, RequestChecks::kShortText)) return ApiReply::badRequest(*refused);
    if (auto refused = RequestChecks::checkText(body, "notes", RequestChecks::kLongText)) return ApiReply::badRequest(*refused);
    return std::nullopt;
}

} // namespace

// Builds the query with one optional filter for each argument given and binds them in that same
// order after the workspace id, so the placeholders line up. With neither argument it returns the
// workspace's newest open shift at any counter.
ApiReply ShiftStore::latestShiftOpening(std::string_view dataid, const std::optional<std::string>& branchId,
                                         const std::optional<std::string>& counterName)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    std::string sql = "SELECT cashier_name, counter_name, branch_id, opening_cash_cents, notes, opening_time, id "
                      "FROM shift_openings WHERE workspace_id = ? AND closed = 0";
    if (branchId) sql += " AND branch_id = ?";
    if (counterName) sql += " AND counter_name = ?";
    sql += " ORDER BY id DESC LIMIT 1";
    auto st = db().cached(sql);
    int index = 1;
    st.bind(index++, tenant.id);
    // A blank branch is read as "all", as branchOf reads it, so the filter matches shifts opened
    // without a branch.
    if (branchId) st.bind(index++, trim(*branchId).empty() ? std::string("all") : trim(*branchId));
    if (counterName) st.bind(index++, trim(*counterName));
    Json reply = Json::object();
    reply["success"] = true;
    // No open shift is not an error: the reply succeeds with data set to null.
    if (!st.step()) {
        reply["data"] = nullptr;
        return ApiReply::ok(std::move(reply));
    }
    const std::int64_t openingCents = st.int64(3);
    const std::int64_t shiftId = st.int64(6);
    Json data = Json::object();
    data["id"] = shiftId;
    data["cashier_name"] = st.text(0);
    data["counter_name"] = st.text(1);
    data["branch_id"] = st.text(2);
    data["opening_cash"] = RequestChecks::amountOf(openingCents);
    data["notes"] = st.text(4);
    data["opening_time"] = st.text(5);
    // The takings are summed live from the sales tagged with this shift, so these figures grow as
    // sales are posted while it stays open.
    const ShiftFigures figures = shiftFigures(shiftId);
    data["total_cash_sales"] = RequestChecks::amountOf(figures.cashCents);
    data["total_card_sales"] = RequestChecks::amountOf(figures.cardCents);
    data["total_credit_sales"] = RequestChecks::amountOf(figures.creditCents);
    data["sales_count"] = figures.salesCount;
    // Expected cash is the float plus the cash takings only. An opening of 20000 cents and 15050
    // cents of cash sales expect 35050 cents (350.50) in the drawer.
    data["expected_cash"] = RequestChecks::amountOf(openingCents + figures.cashCents);
    reply["data"] = std::move(data);
    return ApiReply::ok(std::move(reply));
}

ApiReply ShiftStore::saveShiftOpening(const Json& body, const std::optional<std::string>& queryDataid)
{
    // The write lock is taken before the tenant is resolved and is held until the reply is built,
    // so two openings for one counter cannot interleave.
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    if (auto refused = checkShiftTexts(body)) return *refused;
    if (auto refused = RequestChecks::checkAmount(body, "opening_cash", false, true)) return ApiReply::badRequest(*refused);
    // The amount is read only after checkAmount has accepted opening_cash.
    const std::int64_t openingCents = *centsOf(body["opening_cash"]);
    const std::string branch = branchOf(body);
    const std::string counter = trim(textOr(body, "counter_name"));
    const std::string cashier = trim(textOr(body, "cashier_name"));
    const std::string notes = trim(textOr(body, "notes"));
    // A shift is opened at a counter of a trading branch (or of the workspace as a whole), as a
    // sale there is taken.
    if (counter.empty()) return ApiReply::badRequest("A shift needs its counter's name.");
    if (auto refused = RequestChecks::checkBranch(branch, true, workspaceRules(tenant))) return ApiReply::badRequest(*refused);

    // The open-shift check and the insert run in one transaction under the lock, so the check
    // still holds when the row is written.
    Transaction tx(writer());
    // The one-open-shift rule is checked by workspace, branch and trimmed counter name, so the
    // same counter name under another branch is counted as a separate counter.
    auto open = db().cached("SELECT 1 FROM shift_openings WHERE workspace_id = ? AND branch_id = ? "
                           "AND counter_name = ? AND closed = 0");
    open.bind(1, tenant.id).bind(2, branch).bind(3, counter);
    if (open.step())
        return ApiReply::failure(409, "A shift is already open at counter \"" + counter +
                                          "\". Close it before opening another.");
    // The opening time always comes from the server's clock; a client's opening_time is only
    // checked for length here.
    const std::string openingTime = localTimestamp();
    auto ins = db().cached("INSERT INTO shift_openings(workspace_id, branch_id, counter_name, cashier_name, "
                          "opening_cash_cents, notes, opening_time, closed) VALUES(?,?,?,?,?,?,?,0)");
    ins.bind(1, tenant.id).bind(2, branch).bind(3, counter).bind(4, cashier).bind(5, openingCents).bind(6, notes);
    ins.bind(7, openingTime);
    ins.run();
    // The id is read before the commit, while this connection's last insert is still the new
    // opening.
    const std::int64_t id = db().lastInsertId();
    tx.commit();

    Json data = Json::object();
    data["id"] = id;
    data["cashier_name"] = cashier;
    data["counter_name"] = counter;
    data["branch_id"] = branch;
    data["opening_cash"] = RequestChecks::amountOf(openingCents);
    data["notes"] = notes;
    data["opening_time"] = openingTime;
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Shift opened.";
    reply["data"] = std::move(data);
    return ApiReply::ok(std::move(reply));
}

// Every part of the body is checked before the transaction begins, so a refused closing writes
// nothing.
ApiReply ShiftStore::saveCounterClosing(const Json& body, const std::optional<std::string>& queryDataid)
{
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    if (auto refused = checkShiftTexts(body)) return *refused;
    for (const char* key : kAmountKeys)
        if (auto refused = RequestChecks::checkAmount(body, key, false, true)) return ApiReply::badRequest(*refused);
    // The variance sent by the client is only checked; the record holds the variance computed from
    // the server's figures.
    if (auto refused = RequestChecks::checkAmount(body, "variance", true, true)) return ApiReply::badRequest(*refused);
    const Json* denoms = member(body, "denom_breakdown");
    if (denoms && !denoms->is_object()) return ApiReply::badRequest("\"denom_breakdown\" must be an object of counts.");
    const Json* shiftValue = member(body, "shift_id");
    if (shiftValue && !isInteger(*shiftValue)) return ApiReply::badRequest("\"shift_id\" must be an integer.");
    const std::string currency = workspaceCurrency(tenant);
    // The workspace's base currency chooses the denomination table that the breakdown is read
    // against.
    const auto& table = Denominations::forCurrency(currency);
    Json breakdown = Json::object();
    std::int64_t countedCents = 0;
    if (denoms) {
        for (auto it = denoms->begin(); it != denoms->end(); ++it) {
            const Denominations::Denomination* known = nullptr;
            // A key matches a denomination only by its exact text; when nothing matches, known
            // stays null.
            for (const auto& d : table)
                if (it.key() == d.key) known = &d;
            // The client writes the nine documented notes in every currency: one the currency has
            // not is taken when none of it was counted.
            if (!known && Denominations::isDocumentedNote(it.key()) && idValue(*it) == std::optional<std::int64_t>(0))
                continue;
            if (!known)
                return ApiReply::badRequest("\"denom_breakdown\" holds an unknown denomination \"" + it.key() + "\" for "
                                            + currency + ".");
            // A count must be a whole number from 0 to 1000000000, and the running total is
            // checked after each addition. For example, three notes of 10000 cents and two of 5000
            // cents count 40000 cents.
            const auto count = idValue(*it);
            if (!count || *count < 0 || *count > 1'000'000'000)
                return ApiReply::badRequest("The count of denomination " + it.key() + " must be a whole number of at least 0.");
            breakdown[it.key()] = *count;
            countedCents += *count * known->cents;
            if (countedCents > RequestChecks::kMaxAmountCents)
                return ApiReply::badRequest("The counted cash is more than the largest amount a closing can hold.");
        }
    }
    const std::string branch = branchOf(body);
    const std::string counter = trim(textOr(body, "counter_name"));

    Transaction tx(writer());
    std::int64_t openingId = 0;
    std::string serverOpeningTime;
    std::int64_t openingCents = 0;
    // A shift id sent by the terminal is looked up within the workspace alone, not by branch. It
    // is refused with 409 when it is missing, already closed, or open at a counter other than the
    // trimmed counter name sent.
    if (shiftValue) {
        // The shift the terminal showed: it must be open, and be this counter's.
        const std::int64_t wanted = shiftValue->get<std::int64_t>();
        auto open = db().cached("SELECT counter_name, opening_time, opening_cash_cents, closed FROM shift_openings "
                               "WHERE workspace_id = ? AND id = ?");
        open.bind(1, tenant.id).bind(2, wanted);
        if (!open.step()) return ApiReply::failure(409, "Shift " + std::to_string(wanted) + " was not found in this workspace.");
        if (open.int64(3) != 0) return ApiReply::failure(409, "Shift " + std::to_string(wanted) + " is already closed.");
        if (open.text(0) != counter)
            return ApiReply::failure(409, "Shift " + std::to_string(wanted) + " is open at counter \"" + open.text(0)
                                              + "\", not at \"" + counter + "\". A counter closes only its own shift.");
        openingId = wanted;
        serverOpeningTime = open.text(1);
        openingCents = open.int64(2);
    } else {
        // Without a shift id, the newest open shift at this branch and counter is the one closed.
        auto open = db().cached("SELECT id, opening_time, opening_cash_cents FROM shift_openings WHERE workspace_id = ? "
                               "AND branch_id = ? AND counter_name = ? AND closed = 0 ORDER BY id DESC LIMIT 1");
        open.bind(1, tenant.id).bind(2, branch).bind(3, counter);
        if (!open.step())
            return ApiReply::failure(409, "There is no open shift at counter \"" + counter + "\" to close.");
        openingId = open.int64(0);
        serverOpeningTime = open.text(1);
        openingCents = open.int64(2);
    }
    // The figures are the server's: the float it recorded, the takings of the shift's own sales,
    // the drawer as counted, and the variance between them.
    const ShiftFigures figures = shiftFigures(openingId);
    const std::int64_t expectedCents = openingCents + figures.cashCents;
    // A breakdown decides the actual cash even when it is an empty object, which gives 0. Only
    // without a breakdown is actual_cash read, and it defaults to 0 when absent.
    const std::int64_t actualCents = denoms ? countedCents : *centsOf(body.value("actual_cash", Json(0.0)));

    // The closing number starts at the workspace's closing count plus one and steps on until it
    // finds one unused. With 4 closings and CL-000005 already taken, it becomes CL-000006; numbers
    // past six digits print wider.
    std::int64_t next = 1;
    {
        auto seq = db().cached("SELECT COUNT(*) FROM counter_closings WHERE workspace_id = ?");
        seq.bind(1, tenant.id);
        if (seq.step()) next = seq.int64(0) + 1;
    }
    std::string closingNo;
    for (;; ++next) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "CL-%06lld", static_cast<long long>(next));
        closingNo = buf;
        auto taken = db().cached("SELECT 1 FROM counter_closings WHERE workspace_id = ? AND closing_no = ?");
        taken.bind(1, tenant.id).bind(2, closingNo);
        if (!taken.step()) break;
    }

    Json record = Json::object();
    record["closing_no"] = closingNo;
    // The names are stored as sent, without the trimming used to find the shift.
    record["cashier_name"] = textOr(body, "cashier_name");
    record["counter_name"] = textOr(body, "counter_name");
    record["branch_id"] = branch;
    const std::string sentOpening = textOr(body, "opening_time");
    // The client's opening time wins when it is non-empty; otherwise the record uses the time the
    // server stored at opening.
    record["opening_time"] = sentOpening.empty() ? serverOpeningTime : sentOpening;
    record["closing_time"] = localTimestamp();
    record["opening_cash"] = RequestChecks::amountOf(openingCents);
    record["total_cash_sales"] = RequestChecks::amountOf(figures.cashCents);
    record["total_card_sales"] = RequestChecks::amountOf(figures.cardCents);
    record["total_credit_sales"] = RequestChecks::amountOf(figures.creditCents);
    record["total_returns"] = RequestChecks::amountOf(member(body, "total_returns") ? *centsOf(body["total_returns"]) : 0);
    record["expected_cash"] = RequestChecks::amountOf(expectedCents);
    record["actual_cash"] = RequestChecks::amountOf(actualCents);
    // Variance is actual minus expected, so a short drawer is negative: 34800 cents counted
    // against 35050 expected gives -250 cents.
    record["variance"] = RequestChecks::amountOf(actualCents - expectedCents);
    record["sales_count"] = figures.salesCount;
    record["shift_id"] = openingId;
    // Only accepted counts are kept; zero counts of notes the currency lacks are dropped.
    record["denom_breakdown"] = std::move(breakdown);
    record["notes"] = textOr(body, "notes");
    record["status"] = "Closed";

    // The whole record is stored as JSON text, and listCounterClosings returns it as stored. The
    // insert and the update that ends the shift commit together.
    auto ins = db().cached("INSERT INTO counter_closings(workspace_id, closing_no, opening_id, record) VALUES(?,?,?,?)");
    ins.bind(1, tenant.id).bind(2, closingNo).bind(3, openingId).bind(4, record.dump());
    ins.run();
    db().cached("UPDATE shift_openings SET closed = 1 WHERE id = ?").bind(1, openingId).run();
    tx.commit();

    Json reply = Json::object();
    reply["success"] = true;
    reply["closing_no"] = closingNo;
    reply["message"] = "Shift closed.";
    reply["data"] = std::move(record);
    return ApiReply::ok(std::move(reply));
}

// Closings come back newest first, by insertion id.
ApiReply ShiftStore::listCounterClosings(std::string_view dataid)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    auto st = db().cached("SELECT record FROM counter_closings WHERE workspace_id = ? ORDER BY id DESC");
    st.bind(1, tenant.id);
    Json data = Json::array();
    while (st.step()) {
        // Parsing with exceptions off turns unreadable text into a discarded value. That value is
        // not an object, so the record is skipped rather than failing the whole list.
        Json record = Json::parse(st.textView(0), nullptr, false);
        if (record.is_object()) data.push_back(std::move(record));
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["data"] = std::move(data);
    return ApiReply::ok(std::move(reply));
}

// Prefers a shift opened for the sale's branch over one opened for "all", and then the newest.
// With counter C1 open under "all" as shift 7 and under B2 as shift 5, a sale at B2 gets 5 and a
// sale at B3 gets 7. The names are matched as passed, untrimmed.
std::optional<std::int64_t> ShiftStore::openShiftFor(const Tenant& tenant, const std::string& counterName,
                                                      const std::string& branchId)
{
    auto st = db().cached("SELECT id FROM shift_openings WHERE workspace_id = ? AND counter_name = ? AND closed = 0 "
                         "AND (branch_id = ? OR branch_id = 'all') ORDER BY branch_id = ? DESC, id DESC LIMIT 1");
    st.bind(1, tenant.id).bind(2, counterName).bind(3, branchId).bind(4, branchId);
    if (!st.step()) return std::nullopt;
    return st.int64(0);
}

// This does not resolve a tenant; it matches vouchers by shift id alone, under whatever lease or
// lock its caller holds.
ShiftStore::ShiftFigures ShiftStore::shiftFigures(std::int64_t shiftId)
{
    ShiftFigures f;
    {
        // The sales count includes every voucher tagged with the shift, whatever its ledgers.
        auto count = db().cached("SELECT COUNT(*) FROM vouchers WHERE shift_id = ?");
        count.bind(1, shiftId);
        if (count.step()) f.salesCount = count.int64(0);
    }
    // In the base currency, as the drawer is counted: each line's amount as it was converted when
    // the sale was posted (a sale of USD 100 at 3.6725 took AED 367.25); a line stored before
    // lines kept that is converted at its voucher's rate.
    auto st = db().cached("SELECT j.ledger_id, j.base_debit_cents, j.debit * j.rate FROM vouchers v "
                         "JOIN journal_lines j ON j.voucher_id = v.id WHERE v.shift_id = ? AND j.debit > 0");
    st.bind(1, shiftId);
    // Only debit lines above zero are read, so the credit lines of the same vouchers never add to
    // the takings.
    while (st.step()) {
        const std::int64_t ledger = st.int64(0);
        // A stored base amount is used as it is. Otherwise debit times rate is rounded to cents,
        // and a product that centsOf refuses counts as 0.
        const std::int64_t cents = st.isNull(1) ? centsOf(st.real(2)).value_or(0) : st.int64(1);
        // Cash and card debits go to their own totals, reward points go to none, and every other
        // ledger goes to credit sales.
        if (ledger == kCashLedger) f.cashCents += cents;
        else if (ledger == kCardLedger) f.cardCents += cents;
        else if (ledger != kRewardPointsLedger) f.creditCents += cents;
    }
    return f;
}

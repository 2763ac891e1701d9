// Posting documents: sales invoices, journals, receipts and payments, their listing records,
// their lines, status changes and quick edits; and the voucher list, kept for the next pull while
// nothing is written.
//
// Point-of-sale sales arrive through POST "/api/invoices/create". A counter makes one voucher
// number per checkout and sends it again on every retry, so a repeat of a stored sale number
// with the very same body is the same sale: it gets the same success instead of a second voucher
// (or a refusal the counter would read as a failed sale). The same number with another body is
// left to the normal path, which refuses it as a number already in use. The check and the post
// run under one hold of the store's lock, so a retry sent while the first post is still being
// stored waits for it and then gets the same success. A counter that never got
// its answer asks GET "/api/vouchers/lookup" whether the number is stored, and with what body.
#include "store_documents.h"

#include "base_currency.h"
#include "kept_lists.h"
#include "name_rules.h"
#include "pos_serials.h"
#include "request_checks.h"
#include "row_json.h"
#include "store_shifts.h"
#include "store_util.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace StoreUtil;
using ServerDb::Transaction;
using RequestChecks::centsOf;
using RequestChecks::centsText;

namespace {

// Voucher type ids as they are stored in vouchers.voucher_type_id; the refusals sent to clients
// name the same numbers (sales invoices 5, purchase bills 6, journals 2, receipts 7, payments 8).
constexpr int kJournal = 2;
constexpr int kSalesInvoice = 5;
constexpr int kPurchaseBill = 6;
constexpr int kReceipt = 7;
constexpr int kPayment = 8;

// Ledger ids that postDocumentLocked and saveVoucher treat specially: lines on ledger 7 and ledger
// 8 make up a voucher's tax_amount, and a quick edit of a total moves the line on ledger 9.
constexpr std::int64_t kVatOutputLedger = 7;
constexpr std::int64_t kVatInputLedger = 8;
constexpr std::int64_t kSalesRevenueLedger = 9;

// Keys that only the invoice form sends; a sale without any of them comes from the point of sale.
const char* const kFormOnlyKeys[] = {"due_date", "salesperson", "shipping_charges",
                                     "adjustment", "customer_notes", "terms_conditions"};
// Header keys checked as short text; voucher_no and status are also in kCodeKeys, and due_date
// must pass this before checkDates reads it as a string.
const char* const kTextKeys[] = {"voucher_no", "voucher_date", "invoice_template", "currency_code", "status",
                                 "due_date", "method", "ref_no", "reference_no"};
// Header texts shown as they are kept: codes, without control characters.
const char* const kCodeKeys[] = {"voucher_no", "status", "ref_no", "reference_no"};
// Header texts that are people's names, kept as stored names.
const char* const kNameKeys[] = {"customer_name", "salesperson"};
// Header texts allowed the long limit, unlike kTextKeys, which get RequestChecks::kShortText.
const char* const kLongTextKeys[] = {"narration", "customer_notes", "terms_conditions"};
// Signed amounts of the header (the lines carry the posted amounts).
const char* const kSignedAmountKeys[] = {"shipping_charges", "adjustment"};
// Keys of a stored body that the listing record does not repeat, or that the server sets itself.
const std::set<std::string> kRecordSkips = {"dataid", "details", "items", "voucher_id", "id",
                                            "voucher_type_name", "voucher_type", "tax_amount", "tax_breakdown"};
// The keys a quick edit may change.
const char* const kQuickEditKeys[] = {"voucher_no", "customer_name", "voucher_date", "due_date", "salesperson",
                                      "shipping_charges", "adjustment", "total_amount", "currency_code"};

// The type's name as stored in type_name and the listing record; `pointOfSale` only changes the
// name of a sales invoice, so a purchase bill sent to the invoices endpoint stays "Purchase Bill".
std::string typeName(int typeId, bool pointOfSale)
{
    switch (typeId) {
    case kJournal: return "Journal Voucher";
    case kSalesInvoice: return pointOfSale ? "POS Sales" : "Sales Invoice";
    case kPurchaseBill: return "Purchase Bill";
    case kReceipt: return "Receipt Voucher";
    case kPayment: return "Payment Voucher";
    default: return "Voucher";
    }
}

// True when a total as sent already reads as the posted amount: a whole number of the currency,
// or the very number the posted cents give, keeps the form it was written in (5 stays "5").
bool postedAsSent(const Json& sent, double posted)
{
    // A total sent as text never matches, so a record built from {"total_amount":"100"} carries
    // the number 100.0 instead; sent 5 against posted 5.0 compares equal and keeps 5.
    return sent.is_number() && sent.get<double>() == posted;
}

// Checks the kinds, lengths and ranges of the header keys that are present.
std::optional<ApiReply> checkKinds(const Json& body)
{
    // Each group is checked in turn and the first refusal found is returned, so a body with
    // several bad keys hears only of the first one in this order.
    for (const char* key : kTextKeys)
        if (auto refused = RequestChecks::checkText(body, key, RequestChecks::kShortText)) return ApiReply::badRequest(*refused);
    for (const char* key : kCodeKeys)
        if (auto refused = RequestChecks::checkCode(body, key)) return ApiReply::badRequest(*refused);
    for (const char* key : kNameKeys)
        if (auto refused = NameRules::check(body, key, RequestChecks::kShortText)) return ApiReply::badRequest(*refused);
    for (const char* key : kLongTextKeys)
        if (auto refused = RequestChecks::checkText(body, key, RequestChecks::kLongText)) return ApiReply::badRequest(*refused);
    // total_amount may not be negative, while the keys in kSignedAmountKeys are checked with the
    // signed flag and may be.
    if (auto refused = RequestChecks::checkAmount(body, "total_amount")) return ApiReply::badRequest(*refused);
    for (const char* key : kSignedAmountKeys)
        if (auto refused = RequestChecks::checkAmount(body, key, true)) return ApiReply::badRequest(*refused);
    if (auto refused = RequestChecks::checkExchangeRate(body, "exchange_rate")) return ApiReply::badRequest(*refused);
    return std::nullopt;
}

// A stock line's quantity, rate, percentages and direction, as a refusal that names the line
// (counted from 1) and the member; nullopt when the line is sound. The quantity is above 0 (the
// direction says which way the stock moves), the rate is not negative, a discount or tax rate is
// a percentage from 0 to 100, and `type` is one of the two words a client sends, or absent for
// the document's own direction (`defaultDirection`). `direction` is +1 for "In" and -1 for "Out".
std::optional<ApiReply> checkStockLine(const Json& line, std::size_t index, int defaultDirection, int& direction)
{
    const std::string where = "Stock line " + std::to_string(index + 1) + ": ";
    auto refuse = [&](const std::string& why) { return ApiReply::badRequest(where + why); };
    const Json* qty = member(line, "qty");
    if (!qty) return refuse("\"qty\" is required.");
    if (!qty->is_number()) return refuse("\"qty\" must be a number.");
    // The `!(x > 0.0)` form also refuses 0 and any value that fails the comparison, so a quantity
    // must be strictly positive.
    if (!RequestChecks::isBoundedNumber(*qty) || !(qty->get<double>() > 0.0))
        return refuse("\"qty\" must be above 0 and at most 1,000,000,000,000.");
    if (const Json* rate = member(line, "rate")) {
        if (!rate->is_number()) return refuse("\"rate\" must be a number.");
        if (!RequestChecks::isBoundedNumber(*rate, RequestChecks::kMaxAmount) || rate->get<double>() < 0.0)
            return refuse("\"rate\" must be from 0 to 1,000,000,000,000.");
    }
    // Both percentages share one rule: a number from 0 to 100, so 12.5 passes and 100.01 or -1 is
    // refused with the key named.
    for (const char* key : {"discount_percent", "tax_rate"})
        if (const Json* percent = member(line, key)) {
            if (!percent->is_number()) return refuse(std::string("\"") + key + "\" must be a number.");
            if (!RequestChecks::isBoundedNumber(*percent, 100.0) || percent->get<double>() < 0.0)
                return refuse(std::string("\"") + key + "\" must be a percentage from 0 to 100.");
        }
    // Set before "type" is looked at, so an absent "type" leaves the document's own direction in
    // the caller's variable: -1 for a sale, +1 for every other type.
    direction = defaultDirection;
    if (const Json* type = member(line, "type")) {
        if (!type->is_string() || (*type != "In" && *type != "Out"))
            return refuse("\"type\" must be \"In\" or \"Out\".");
        direction = *type == "In" ? 1 : -1;
    }
    return std::nullopt;
}

// A quick edit passes false, so it may leave the date out; a new document must carry one. A blank
// due date is allowed and means none.
std::optional<ApiReply> checkDates(const Json& body, bool voucherDateRequired)
{
    // checkKinds runs before this on every caller's path, so a present voucher_date or due_date is
    // already known to be text when get<std::string>() reads it.
    const Json* date = member(body, "voucher_date");
    if (!date) {
        if (voucherDateRequired) return ApiReply::badRequest("The voucher date is required (YYYY-MM-DD).");
    } else if (!isValidDate(date->get<std::string>())) {
        return ApiReply::badRequest("The voucher date must be a date written YYYY-MM-DD.");
    }
    const Json* due = member(body, "due_date");
    if (due && !due->get<std::string>().empty() && !isValidDate(due->get<std::string>()))
        return ApiReply::badRequest("The due date must be a date written YYYY-MM-DD.");
    return std::nullopt;
}

// One journal line in the voucher's own currency in whole cents; a line has either a debit or a
// credit, and `base` is filled in by convertToBase.
struct JournalEntry {
    std::int64_t ledgerId = 0;
    std::int64_t debitCents = 0;
    std::int64_t creditCents = 0;
    BaseCurrency::Converted base; // the line in the base currency
    std::string narration;
};

// Converts the lines of a balanced voucher to base cents (BaseCurrency::convertLines) into `lines`.
std::optional<ApiReply> convertToBase(std::vector<JournalEntry>& lines, std::int64_t totalCents, double rate)
{
    // The lines go to BaseCurrency::convertLines as plain debit/credit pairs in their stored
    // order, and the results are written back by index, so lines[i].base matches lines[i].
    std::vector<BaseCurrency::Line> given;
    given.reserve(lines.size());
    for (const JournalEntry& e : lines) given.push_back({e.debitCents, e.creditCents});
    const auto base = BaseCurrency::convertLines(given, totalCents, rate);
    // The only failure convertLines reports here is an empty result, sent as a refusal about the
    // base-currency sum instead of an exception.
    if (!base)
        return ApiReply::badRequest("In the base currency the lines add up to more than the largest amount a voucher can hold.");
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].base = (*base)[i];
    return std::nullopt;
}

// A stock line ready to be stored: `direction` is +1 for goods coming in and -1 for goods going
// out, and `line` keeps the whole object as the client sent it.
struct StockEntry {
    std::int64_t itemId = 0;
    double qty = 0.0;
    int direction = -1;
    Json line;
};

// The listing record of a stored voucher. `totalAmount` is the total its lines were posted at:
// it replaces the total as sent (100.0000001 was posted as 100.00), which stays in the stored body.
Json buildRecord(std::int64_t id, const Json& body, const std::string& voucherNo, const std::string& typeName,
                 double taxAmount, double totalAmount)
{
    // The record is made from the body key by key, skipping kRecordSkips, and then the server's
    // own values (number, type names, tax) are written over whatever the body carried.
    Json r = Json::object();
    r["id"] = id;
    for (auto it = body.begin(); it != body.end(); ++it) {
        const std::string& key = it.key();
        if (kRecordSkips.count(key)) continue;
        // An integer branch id is kept as its text (7 becomes "7"), matching the text form
        // postDocumentLocked stores in vouchers.branch_id; any other kind is left out of the
        // record.
        if (key == "branch_id") {
            if (it->is_string()) r[key] = *it;
            else if (it->is_number()) r[key] = it->dump();
            continue;
        }
        // Example: sent 100.0000001, posted at 10000 cents, so the record shows 100.0 while the
        // stored body keeps 100.0000001.
        if (key == "total_amount" && !postedAsSent(*it, totalAmount)) {
            r[key] = totalAmount;
            continue;
        }
        r[key] = *it;
    }
    r["voucher_no"] = voucherNo;
    r["voucher_type_name"] = typeName;
    r["voucher_type"] = typeName;
    // Tax is in whole cents upstream, so round2 only trims what the double conversion adds; 1500
    // cents gives 15.0.
    r["tax_amount"] = round2(taxAmount);
    // Clients that send ref_no get it copied to reference_no as well, unless the body already
    // carries reference_no, which wins.
    if (!member(r, "reference_no"))
        if (const Json* ref = member(body, "ref_no"); ref && ref->is_string()) r["reference_no"] = *ref;
    // A receipt or payment names its party in the listing, since the lines are not repeated
    // there: the ledger credited by a receipt, the ledger debited by a payment.
    const Json* type = member(body, "voucher_type_id");
    const Json* details = member(body, "details");
    // Only the first line with a positive amount on the party's side and an integer ledger counts;
    // a receipt with credits on ledgers 12 and 14 lists 12.
    if (type && isInteger(*type) && (*type == kReceipt || *type == kPayment) && details && details->is_array()) {
        const char* side = *type == kReceipt ? "credit" : "debit";
        for (const Json& line : *details) {
            const Json* amount = line.is_object() ? member(line, side) : nullptr;
            const Json* ledger = line.is_object() ? member(line, "ledger_id") : nullptr;
            // A zero or negative amount on the party's side is passed over, so a line carrying
            // only the other side never names the party.
            if (amount && amount->is_number() && amount->get<double>() > 0.0 && ledger && isInteger(*ledger)) {
                r["party_ledger_id"] = *ledger;
                break;
            }
        }
    }
    return r;
}

} // namespace

// Checks and stores one document inside the caller's transaction, using this thread's connection
// (the writers' one, as callers hold WriteLock). Every refusal is returned before any row is
// written, so a refused body leaves nothing behind.
std::optional<ApiReply> DocumentStore::postDocumentLocked(const Tenant& tenant, DocumentEndpoint endpoint,
                                                        const Json& body, std::int64_t* newId)
{
    // Each endpoint takes only its own voucher types, so a journal sent to the invoices endpoint
    // is refused before any other check.
    if (!body.is_object()) return ApiReply::badRequest("The document must be a JSON object.");
    const Json* typeValue = member(body, "voucher_type_id");
    if (!typeValue || !isInteger(*typeValue)) return ApiReply::badRequest("\"voucher_type_id\" must be an integer.");
    const std::int64_t typeId = typeValue->get<std::int64_t>();
    // The trading documents: sales (invoices and counter sales) and the purchase bills the bill
    // form posts beside its local copy.
    if (endpoint == DocumentEndpoint::InvoicesCreate && typeId != kSalesInvoice && typeId != kPurchaseBill)
        return ApiReply::badRequest("This endpoint takes sales invoices (voucher type 5) and purchase bills (6).");
    if (endpoint == DocumentEndpoint::VouchersCreate && typeId != kJournal && typeId != kReceipt
        && typeId != kPayment)
        return ApiReply::badRequest("This endpoint takes journals (2), receipts (7) and payments (8).");

    // Key kinds, lengths and ranges are settled here first, which is what lets the dereferences
    // below (*centsOf, *exchangeRateOf) assume valid values.
    if (auto refused = checkKinds(body)) return refused;
    if (auto refused = checkDates(body, true)) return refused;
    const std::string voucherNo = trim(textOr(body, "voucher_no"));
    if (voucherNo.empty()) return ApiReply::badRequest("The voucher number is required.");
    if (!member(body, "total_amount")) return ApiReply::badRequest("\"total_amount\" is required.");
    // checkKinds has already refused any total that centsOf cannot turn into cents, so the
    // optional is always set here.
    const std::int64_t totalCents = *centsOf(body["total_amount"]);
    double exchangeRate = 1.0;
    if (const Json* rate = member(body, "exchange_rate")) exchangeRate = *RequestChecks::exchangeRateOf(*rate);
    std::optional<std::string> branchId;
    // branch_id may arrive as text or as an integer; both end up as text, 7 becoming "7", so a
    // branch is looked up and stored in one form.
    if (const Json* branch = member(body, "branch_id")) {
        if (branch->is_string()) {
            if (auto refused = RequestChecks::checkText(body, "branch_id", RequestChecks::kShortText))
                return ApiReply::badRequest(*refused);
            branchId = branch->get<std::string>();
        } else if (isInteger(*branch)) {
            branchId = branch->dump();
        } else {
            return ApiReply::badRequest("\"branch_id\" must be text.");
        }
    }
    // A document belongs to a branch that is trading, and is in a currency of the workspace. A
    // sale or a bill that names a branch names a real one; a journal, receipt or payment may stand
    // for the whole workspace (no branch, or "all").
    const RequestChecks::Workspace workspace = workspaceRules(tenant);
    // Only sales and purchase bills must name a real branch; for the other types the relaxed check
    // lets a document stand for the whole workspace.
    const bool trading = typeId == kSalesInvoice || typeId == kPurchaseBill;
    if (branchId)
        if (auto refused = RequestChecks::checkBranch(*branchId, !trading, workspace)) {
            // A blank branch on a purchase bill gets a refusal of its own instead of the general
            // branch message.
            if (typeId == kPurchaseBill && trim(*branchId).empty())
                return ApiReply::badRequest("\"branch_id\" is blank: name the branch the goods are bought for.");
            return ApiReply::badRequest(*refused);
        }
    if (auto refused = RequestChecks::checkCurrency(body, "currency_code", workspace)) return ApiReply::badRequest(*refused);

    // Journal lines: whole cents, one side each, balanced exactly, adding up to the total.
    const Json* details = member(body, "details");
    // Every document, sales included, posts through its journal lines; an absent or empty list is
    // refused, since the totals below need at least one line.
    if (!details || !details->is_array() || details->empty())
        return ApiReply::badRequest("\"details\" must be a non-empty list of journal lines.");
    std::vector<JournalEntry> journal;
    std::int64_t debits = 0, credits = 0, tax = 0;
    for (const Json& line : *details) {
        if (!line.is_object()) return ApiReply::badRequest("Each journal line must be an object.");
        const Json* ledger = member(line, "ledger_id");
        if (!ledger || !isInteger(*ledger)) return ApiReply::badRequest("Each journal line needs an integer \"ledger_id\".");
        JournalEntry e;
        e.ledgerId = ledger->get<std::int64_t>();
        // Each side is checked and converted separately; an absent side counts as 0 cents, so a
        // line may carry just "debit" or just "credit".
        for (const char* key : {"debit", "credit"}) {
            if (auto refused = RequestChecks::checkAmount(line, key)) return ApiReply::badRequest("A journal line's " + *refused);
            const Json* amount = member(line, key);
            (key[0] == 'd' ? e.debitCents : e.creditCents) = amount ? *centsOf(*amount) : 0;
        }
        // A line with 0 on both sides passes this test and is stored with zero amounts.
        if (e.debitCents != 0 && e.creditCents != 0)
            return ApiReply::badRequest("A journal line has a debit or a credit, not both (ledger " + std::to_string(e.ledgerId) + ").");
        if (auto refused = RequestChecks::checkText(line, "narration", RequestChecks::kLongText))
            return ApiReply::badRequest("A journal line's " + *refused);
        e.narration = textOr(line, "narration");
        // The ledger must belong to this workspace; the query is by workspace and id, so an id of
        // another workspace's ledger is refused as unknown.
        auto exists = db().cached("SELECT 1 FROM ledgers WHERE workspace_id = ? AND id = ?");
        exists.bind(1, tenant.id).bind(2, e.ledgerId);
        if (!exists.step()) return ApiReply::badRequest("Ledger " + std::to_string(e.ledgerId) + " does not exist in this workspace.");
        debits += e.debitCents;
        credits += e.creditCents;
        // Bounded running sums keep the integer arithmetic exact.
        if (debits > RequestChecks::kMaxAmountCents || credits > RequestChecks::kMaxAmountCents)
            return ApiReply::badRequest("The lines add up to more than the largest amount a voucher can hold.");
        // Tax is the net on the two VAT ledgers: a credit of 15.00 on the output ledger adds 1500
        // cents, a debit of 4.00 on the input ledger adds 400, and the opposite sides subtract.
        if (e.ledgerId == kVatOutputLedger) tax += e.creditCents - e.debitCents;
        if (e.ledgerId == kVatInputLedger) tax += e.debitCents - e.creditCents;
        journal.push_back(std::move(e));
    }
    if (debits != credits)
        return ApiReply::badRequest("Debits (" + centsText(debits) + ") and credits (" + centsText(credits) + ") do not balance.");
    // The balance test comes before the total test, so the refusal names the unbalanced sides; a
    // zero total is then refused even when the lines balance at zero.
    if (totalCents <= 0) return ApiReply::badRequest("The voucher total must be above zero.");
    // The total must equal the debit side exactly in cents: lines of 60.00 and 40.00 with
    // total_amount 100.004 pass if centsOf gives 10000, while 100.01 is refused.
    if (totalCents != debits)
        return ApiReply::badRequest("\"total_amount\" (" + centsText(totalCents) + ") does not agree with the lines, which add up to "
                   + centsText(debits) + ".");
    // Base amounts are worked out once here, from the lines, the total and the exchange rate, and
    // stored beside each line as base cents.
    if (auto refused = convertToBase(journal, totalCents, exchangeRate)) return refused;

    // Stock lines
    std::vector<StockEntry> stock;
    if (const Json* items = member(body, "items")) {
        if (!items->is_array()) return ApiReply::badRequest("\"items\" must be a list of stock lines.");
        for (std::size_t index = 0; index < items->size(); ++index) {
            const Json& line = (*items)[index];
            if (!line.is_object()) return ApiReply::badRequest("Each stock line must be an object.");
            const Json* item = member(line, "item_id");
            if (!item || !isInteger(*item)) return ApiReply::badRequest("Each stock line needs an integer \"item_id\".");
            StockEntry s;
            s.itemId = item->get<std::int64_t>();
            // Stock moves out for a sale and in for every other type unless the line's "type" says
            // otherwise.
            if (auto refused = checkStockLine(line, index, typeId == kSalesInvoice ? -1 : 1, s.direction)) return refused;
            if (auto refused = PosSerials::refusal(line)) return ApiReply::badRequest(*refused);
            // The quantity is read only after checkStockLine proved it a positive bounded number,
            // so the get cannot fail.
            s.qty = line["qty"].get<double>();
            auto exists = db().cached("SELECT 1 FROM items WHERE workspace_id = ? AND id = ?");
            exists.bind(1, tenant.id).bind(2, s.itemId);
            if (!exists.step()) return ApiReply::badRequest("Item " + std::to_string(s.itemId) + " does not exist in this workspace.");
            s.line = line;
            stock.push_back(std::move(s));
        }
    }

    // An edit of a receipt or payment
    std::optional<std::int64_t> target;
    // Only a receipt or payment with an integer voucher_id edits; that id must name a voucher of
    // the same type in this workspace, or the post is refused.
    if (typeId == kReceipt || typeId == kPayment)
        if (const Json* vid = member(body, "voucher_id"); vid && isInteger(*vid)) {
            const std::int64_t id = vid->get<std::int64_t>();
            auto st = db().cached("SELECT voucher_type_id FROM vouchers WHERE id = ? AND workspace_id = ?");
            st.bind(1, id).bind(2, tenant.id);
            if (!st.step()) return ApiReply::badRequest("Voucher " + std::to_string(id) + " was not found in this workspace.");
            if (st.int64(0) != typeId)
                return ApiReply::badRequest("Voucher " + std::to_string(id) + " is not a " + typeName(int(typeId), false) + ".");
            target = id;
        }

    // A sale from the invoices endpoint counts as a counter sale unless it carries any key that
    // only the invoice form sends.
    const bool pointOfSale = [&] {
        if (endpoint != DocumentEndpoint::InvoicesCreate) return false;
        for (const char* key : kFormOnlyKeys)
            if (body.contains(key)) return false;
        return true;
    }();
    const std::string name = typeName(int(typeId), pointOfSale);

    // A counter sale names its counter; it is taken only while a shift is open there, and it is
    // tagged with that shift so the shift's takings come from its own vouchers.
    std::optional<std::string> counterName;
    std::optional<std::int64_t> shiftId;
    // Only a sale that carries counter_name is tied to a shift; a sale without it posts with no
    // counter and no shift.
    if (typeId == kSalesInvoice && member(body, "counter_name")) {
        if (auto refused = NameRules::check(body, "counter_name", RequestChecks::kShortText))
            return ApiReply::badRequest(*refused);
        counterName = trim(textOr(body, "counter_name"));
        if (counterName->empty()) return ApiReply::badRequest("A counter sale needs its counter's name.");
        // A sale without a branch looks for the shift open under "all"; without an open shift the
        // sale is refused with 409, as a conflict the counter can act on.
        shiftId = shifts_.openShiftFor(tenant, *counterName, branchId.value_or("all"));
        if (!shiftId)
            return ApiReply::failure(409, "No shift is open at counter \"" + *counterName
                                              + "\". Open a shift on Counter Shift Closing before selling.");
    }

    {
        // Numbers are unique per workspace and type, so a journal and a sale may both be "0001";
        // an edit may keep its own number, since its own row is passed over.
        auto dup = db().cached("SELECT id FROM vouchers WHERE workspace_id = ? AND voucher_type_id = ? "
                              "AND voucher_no = ?");
        dup.bind(1, tenant.id).bind(2, typeId).bind(3, voucherNo);
        if (dup.step() && (!target || dup.int64(0) != *target))
            return ApiReply::failure(409, "Voucher number " + voucherNo + " is already used by another "
                                              + name + " of this workspace.");
    }

    // The body is stored as received; repeatedSale later compares a retry's text with this stored
    // text.
    const std::string bodyText = dumpJson(body);
    std::int64_t id = 0;
    if (target) {
        id = *target;
    } else {
        // One writer at a time (the lock and BEGIN IMMEDIATE), so the next id is known before the
        // insert and the listing record goes in with the row.
        auto next = db().cached("SELECT COALESCE(MAX(id), 0) + 1 FROM vouchers");
        next.step();
        id = next.int64(0);
    }
    // Cents become amounts only at this point, so tax and total are stored from exact integer
    // sums.
    const double taxAmount = RequestChecks::amountOf(tax);
    const double totalAmount = RequestChecks::amountOf(totalCents);
    const std::string record = dumpJson(buildRecord(id, body, voucherNo, name, taxAmount, totalAmount));
    // An edit rewrites the voucher row and then drops its journal and stock lines, so the loops
    // below insert the new lines into an empty set; the counter and shift columns are only written
    // on insert.
    if (target) {
        auto st = db().cached("UPDATE vouchers SET voucher_no = ?, voucher_date = ?, branch_id = ?, total_amount = ?, "
                             "type_name = ?, tax_amount = ?, record = ?, body = ? WHERE id = ?");
        st.bind(1, voucherNo).bind(2, textOr(body, "voucher_date")).bind(3, branchId).bind(4, totalAmount)
            .bind(5, name).bind(6, taxAmount).bind(7, record).bind(8, bodyText).bind(9, id);
        st.run();
        db().cached("DELETE FROM journal_lines WHERE voucher_id = ?").bind(1, id).run();
        db().cached("DELETE FROM stock_lines WHERE voucher_id = ?").bind(1, id).run();
    } else {
        auto st = db().cached("INSERT INTO vouchers(id, workspace_id, voucher_type_id, voucher_no, voucher_date, "
                             "branch_id, total_amount, type_name, tax_amount, created_at, record, body, counter_name, "
                             "shift_id) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        st.bind(1, id).bind(2, tenant.id).bind(3, typeId).bind(4, voucherNo).bind(5, textOr(body, "voucher_date"))
            .bind(6, branchId).bind(7, totalAmount).bind(8, name).bind(9, taxAmount).bind(10, nowSeconds())
            .bind(11, record).bind(12, bodyText).bind(13, counterName).bind(14, shiftId);
        st.run();
    }

    // Line numbers start at 1 and follow the order of "details", the same order convertToBase used
    // for the base amounts.
    int lineNo = 0;
    for (const JournalEntry& e : journal) {
        auto st = db().cached("INSERT INTO journal_lines(voucher_id, line_no, workspace_id, ledger_id, debit, credit, "
                             "rate, narration, base_debit_cents, base_credit_cents) VALUES(?,?,?,?,?,?,?,?,?,?)");
        st.bind(1, id).bind(2, ++lineNo).bind(3, tenant.id).bind(4, e.ledgerId)
            .bind(5, RequestChecks::amountOf(e.debitCents)).bind(6, RequestChecks::amountOf(e.creditCents))
            .bind(7, exchangeRate).bind(8, e.narration).bind(9, e.base.debitCents).bind(10, e.base.creditCents);
        st.run();
    }
    // Stock lines number from 1 again, separately from the journal lines.
    lineNo = 0;
    for (const StockEntry& s : stock) {
        auto st = db().cached("INSERT INTO stock_lines(voucher_id, line_no, workspace_id, item_id, qty, direction, line) "
                             "VALUES(?,?,?,?,?,?,?)");
        st.bind(1, id).bind(2, ++lineNo).bind(3, tenant.id).bind(4, s.itemId).bind(5, s.qty).bind(6, s.direction)
            .bind(7, dumpJson(s.line));
        st.run();
    }

    // `newId` may be null, as postDocuments passes, when the caller has no use for the id.
    if (newId) *newId = id;
    return std::nullopt;
}

// Rebuilds the listing record from the stored body and columns, for writes that change the body
// without going through postDocumentLocked. An id with no row is passed over silently.
void DocumentStore::renderRecord(std::int64_t voucherId)
{
    std::string bodyText, voucherNo, name;
    double tax = 0.0, total = 0.0;
    {
        auto st = db().cached("SELECT body, voucher_no, type_name, tax_amount, total_amount FROM vouchers WHERE id = ?");
        st.bind(1, voucherId);
        if (!st.step()) return;
        bodyText = st.text(0);
        voucherNo = st.text(1);
        name = st.text(2);
        tax = st.real(3);
        total = st.real(4);
    }
    // Json::parse throws on a body that is not JSON, and the throw leaves the caller's transaction
    // uncommitted.
    const Json body = Json::parse(bodyText);
    auto st = db().cached("UPDATE vouchers SET record = ? WHERE id = ?");
    st.bind(1, dumpJson(buildRecord(voucherId, body, voucherNo, name, tax, total))).bind(2, voucherId);
    st.run();
}

// Writes one document: the retry check, the post and the commit all run under one hold of the
// writers' lock, so a retry arriving mid-post waits and then finds the stored sale.
ApiReply DocumentStore::createDocument(DocumentEndpoint endpoint, const Json& body,
                                     const std::optional<std::string>& queryDataid)
{
    // The body's kind is checked before the lock is taken, so a malformed request never waits for
    // other writes.
    if (!body.is_object()) return ApiReply::badRequest("The request body must be a JSON object.");
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    // A repeat of a stored sale is answered before any transaction opens, with the same id the
    // first post got.
    if (endpoint == DocumentEndpoint::InvoicesCreate)
        if (auto repeat = repeatedSale(tenant, body)) return *repeat; // a counter's retry
    // Only a receipt or payment is edited by its id; a sale with one is posted as a new sale.
    const Json* type = member(body, "voucher_type_id");
    // Mirrors the rule postDocumentLocked uses to pick an edit target, so the message matches what
    // was done; a sale carrying voucher_id is still "posted".
    const bool edit = member(body, "voucher_id") && isInteger(body["voucher_id"]) && type && isInteger(*type)
                   && (*type == kReceipt || *type == kPayment);
    std::int64_t id = 0;
    {
        Transaction tx(writer());
        // A refusal returns before tx.commit(), so nothing the post wrote is committed.
        if (auto refused = postDocumentLocked(tenant, endpoint, body, &id)) return *refused;
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = edit ? "Voucher updated." : "Voucher posted.";
    reply["id"] = id;
    return ApiReply::ok(std::move(reply));
}

// Posts a batch all or nothing: every body goes into one transaction, and the first refusal
// returns before the commit, so none of the batch is stored.
ApiReply DocumentStore::postDocuments(std::string_view dataid, DocumentEndpoint endpoint, const std::vector<Json>& bodies)
{
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    {
        Transaction tx(writer());
        for (const Json& body : bodies)
            if (auto refused = postDocumentLocked(tenant, endpoint, body, nullptr)) return *refused;
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    // The count is the number of bodies sent; an empty list resolves the workspace, commits
    // nothing and answers with a count of 0.
    reply["count"] = bodies.size();
    return ApiReply::ok(std::move(reply));
}

// Reads through a read connection, so the existence check and the lines come from one committed
// state even while writes go on.
ApiReply DocumentStore::voucherDetails(std::string_view dataid, std::string_view idText)
{
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    // The id is checked after the workspace, so an unknown key is refused for the key even when
    // the id is also missing.
    const auto id = idFromText(idText);
    if (!id) return ApiReply::badRequest("The voucher id is required.");
    {
        auto st = db().cached("SELECT 1 FROM vouchers WHERE id = ? AND workspace_id = ?");
        st.bind(1, *id).bind(2, tenant.id);
        if (!st.step()) return ApiReply::badRequest("Voucher " + std::to_string(*id) + " was not found in this workspace.");
    }
    // The LEFT JOIN keeps lines whose item row is missing; such a line is named "Item #<id>".
    auto st = db().cached("SELECT s.line, s.item_id, s.qty, s.direction, i.item_name FROM stock_lines s "
                         "LEFT JOIN items i ON i.workspace_id = s.workspace_id AND i.id = s.item_id "
                         "WHERE s.voucher_id = ? ORDER BY s.line_no");
    st.bind(1, *id);
    Json details = Json::array();
    while (st.step()) {
        // Parsed without exceptions: a stored line that is not JSON comes back discarded, and the
        // columns alone fill the line.
        const Json stored = Json::parse(st.textView(0), nullptr, false);
        Json line = Json::object();
        line["item_id"] = st.int64(1);
        line["ledger_name"] = st.isNull(4) ? "Item #" + std::to_string(st.int64(1)) : st.text(4);
        line["qty"] = st.real(2);
        line["rate"] = member(stored, "rate") ? stored["rate"] : Json(0.0);
        line["discount_percent"] = member(stored, "discount_percent") ? stored["discount_percent"] : Json(0.0);
        line["tax_rate"] = member(stored, "tax_rate") ? stored["tax_rate"] : Json(0.0);
        // Direction is stored as +1 or -1; a positive value reads back as "In", anything else as
        // "Out".
        line["type"] = st.int64(3) > 0 ? "In" : "Out";
        // The stored line fills in only the keys not already set, so the item's name, the stored
        // quantity and the direction win over what the client once sent.
        if (stored.is_object())
            for (auto it = stored.begin(); it != stored.end(); ++it)
                if (!line.contains(it.key())) line[it.key()] = *it;
        details.push_back(std::move(line));
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["details"] = std::move(details);
    return ApiReply::ok(std::move(reply));
}

// Sets the status of a sales invoice: the stored body gets the new status and the listing record
// is rebuilt from it, both in one transaction.
ApiReply DocumentStore::updateInvoiceStatus(const Json& body, const std::optional<std::string>& queryDataid)
{
    if (!body.is_object()) return ApiReply::badRequest("The request body must be a JSON object.");
    const Json* idValue = member(body, "id");
    const auto id = idValue ? idFromJson(*idValue) : std::nullopt;
    const Json* statusValue = member(body, "status");
    if (!statusValue || !statusValue->is_string()) return ApiReply::badRequest("\"status\" must be text.");
    const std::string status = trim(statusValue->get<std::string>());
    // The 64-character cap is checked on the trimmed text, so padding around a status does not
    // count against it.
    if (status.empty() || status.size() > 64) return ApiReply::badRequest("\"status\" must be a short non-empty text.");
    if (auto refused = RequestChecks::checkCode(body, "status")) return ApiReply::badRequest(*refused);

    // The text checks run before the lock; the workspace and then the id are settled under it, so
    // an unknown key is reported ahead of a missing id.
    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    if (!id) return ApiReply::badRequest("The voucher id is required.");
    {
        Transaction tx(writer());
        std::string bodyText;
        {
            auto st = db().cached("SELECT voucher_type_id, body FROM vouchers WHERE id = ? AND workspace_id = ?");
            st.bind(1, *id).bind(2, tenant.id);
            if (!st.step()) return ApiReply::badRequest("Voucher " + std::to_string(*id) + " was not found in this workspace.");
            // Only rows of type 5 carry a status; any other voucher found is refused without
            // change.
            if (st.int64(0) != kSalesInvoice) return ApiReply::badRequest("Only invoices carry a status.");
            bodyText = st.text(1);
        }
        Json stored = Json::parse(bodyText);
        stored["status"] = status;
        db().cached("UPDATE vouchers SET body = ? WHERE id = ?").bind(1, dumpJson(stored)).bind(2, *id).run();
        // The record is rebuilt after the body update and before the commit, so the list never
        // shows a status the body does not have.
        renderRecord(*id);
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Invoice status updated to " + status + ".";
    return ApiReply::ok(std::move(reply));
}

// Replaces a voucher's stock lines with `lines`. Every line is checked before the old ones are
// deleted, so a bad line leaves the stored lines untouched.
std::optional<ApiReply> DocumentStore::replaceStockLines(const Tenant& tenant, std::int64_t voucherId, int voucherTypeId,
                                                       const Json& lines)
{
    std::vector<std::pair<Json, int>> kept;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Json& given = lines[index];
        if (!given.is_object()) return ApiReply::badRequest("Each line must be an object.");
        const Json* item = member(given, "item_id");
        if (!item || !isInteger(*item)) return ApiReply::badRequest("Each line needs an integer \"item_id\".");
        int direction = 0;
        // A sale's lines default to going out and every other type's to coming in, as when the
        // voucher was posted.
        if (auto refused = checkStockLine(given, index, voucherTypeId == kSalesInvoice ? -1 : 1, direction)) return refused;
        if (auto refused = PosSerials::refusal(given)) return ApiReply::badRequest(*refused);
        auto exists = db().cached("SELECT 1 FROM items WHERE workspace_id = ? AND id = ?");
        exists.bind(1, tenant.id).bind(2, item->get<std::int64_t>());
        if (!exists.step())
            return ApiReply::badRequest("Item " + std::to_string(item->get<std::int64_t>()) + " does not exist in this workspace.");
        // The name is the item's own; the line keeps everything else it carries.
        Json line = given;
        // ledger_name is dropped, since voucherDetails fills the name from the item; leaving it
        // would keep a stale name beside the real one.
        line.erase("ledger_name");
        kept.emplace_back(std::move(line), direction);
    }
    // Runs only once all lines passed, and inside the caller's transaction, so the delete and the
    // inserts commit together or not at all.
    db().cached("DELETE FROM stock_lines WHERE voucher_id = ?").bind(1, voucherId).run();
    int lineNo = 0;
    for (const auto& [line, direction] : kept) {
        auto st = db().cached("INSERT INTO stock_lines(voucher_id, line_no, workspace_id, item_id, qty, direction, line) "
                             "VALUES(?,?,?,?,?,?,?)");
        st.bind(1, voucherId).bind(2, ++lineNo).bind(3, tenant.id).bind(4, line["item_id"].get<std::int64_t>())
            .bind(5, line["qty"].get<double>()).bind(6, direction).bind(7, dumpJson(line));
        st.run();
    }
    return std::nullopt;
}

// Recomputes the base-currency cents of a voucher's journal lines after their amounts changed,
// keeping each line's number so the updates hit the same rows.
std::optional<ApiReply> DocumentStore::reconvertJournal(std::int64_t voucherId, std::int64_t totalCents)
{
    std::vector<JournalEntry> lines;
    std::vector<std::int64_t> numbers;
    double rate = 1.0;
    {
        auto st = db().cached("SELECT line_no, debit, credit, rate FROM journal_lines WHERE voucher_id = ? ORDER BY line_no");
        st.bind(1, voucherId);
        while (st.step()) {
            JournalEntry e;
            // Stored amounts are read back to cents; a value centsOf cannot convert counts as 0.
            e.debitCents = centsOf(st.real(1)).value_or(0);
            e.creditCents = centsOf(st.real(2)).value_or(0);
            // Every line of a voucher was stored with the one exchange rate it was posted at, so
            // the last line's rate is the voucher's; with no lines the rate stays 1.0.
            rate = st.real(3);
            numbers.push_back(st.int64(0));
            lines.push_back(std::move(e));
        }
    }
    if (auto refused = convertToBase(lines, totalCents, rate)) return refused;
    // Each line is updated by voucher and line number, pairing lines[i] with numbers[i] as they
    // were read in line order.
    for (std::size_t i = 0; i < lines.size(); ++i)
        db().cached("UPDATE journal_lines SET base_debit_cents = ?, base_credit_cents = ? WHERE voucher_id = ? AND line_no = ?")
            .bind(1, lines[i].base.debitCents).bind(2, lines[i].base.creditCents).bind(3, voucherId).bind(4, numbers[i])
            .run();
    return std::nullopt;
}

// Quick edit of a posted sales invoice: only kQuickEditKeys and the stock lines change, and a new
// total moves the receivable and revenue lines by the same amount so the journal stays balanced.
ApiReply DocumentStore::saveVoucher(const std::optional<std::string>& queryDataid, const Json& body)
{
    if (!body.is_object()) return ApiReply::badRequest("The request body must be a JSON object.");
    if (auto refused = checkKinds(body)) return *refused;
    // The voucher date may be left out here; without it the stored date is kept.
    if (auto refused = checkDates(body, false)) return *refused;
    const Json* idValue = member(body, "id");
    const auto id = idValue ? idFromJson(*idValue) : std::nullopt;
    const Json* items = member(body, "items");
    // An absent "items" keeps the stored stock lines; a present one must be a list.
    if (items && !items->is_array()) return ApiReply::badRequest("\"items\" must be a list of lines.");

    WriteLock lock(*this);
    Tenant tenant;
    if (auto refused = resolveBodyTenant(body, queryDataid, tenant)) return *refused;
    if (!id) return ApiReply::badRequest("The voucher id is required.");
    {
        Transaction tx(writer());
        std::string bodyText;
        double oldTotal = 0.0;
        {
            auto st = db().cached("SELECT voucher_type_id, body, total_amount FROM vouchers "
                                 "WHERE id = ? AND workspace_id = ?");
            st.bind(1, *id).bind(2, tenant.id);
            if (!st.step()) return ApiReply::badRequest("Voucher " + std::to_string(*id) + " was not found in this workspace.");
            // Only sales invoices are edited here; receipts and payments are edited by posting
            // them again with voucher_id.
            if (st.int64(0) != kSalesInvoice) return ApiReply::badRequest("Only invoices can be edited here.");
            bodyText = st.text(1);
            oldTotal = st.real(2);
        }
        Json stored = Json::parse(bodyText);

        std::string voucherNo = trim(textOr(stored, "voucher_no"));
        // A new number is trimmed and must be free among this workspace's invoices, not counting
        // this invoice, so sending its own number back is allowed.
        if (const Json* no = member(body, "voucher_no")) {
            voucherNo = trim(no->get<std::string>());
            if (voucherNo.empty()) return ApiReply::badRequest("The voucher number is required.");
            auto dup = db().cached("SELECT id FROM vouchers WHERE workspace_id = ? AND voucher_type_id = ? "
                                  "AND voucher_no = ? AND id <> ?");
            dup.bind(1, tenant.id).bind(2, kSalesInvoice).bind(3, voucherNo).bind(4, *id);
            if (dup.step())
                return ApiReply::failure(409, "Voucher number " + voucherNo + " is already used by another invoice "
                                                  "of this workspace.");
        }
        if (const Json* currency = member(body, "currency_code")) {
            const Json* old = member(stored, "currency_code");
            // A currency may be sent only if it equals the stored one; if the stored body had
            // none, the new one is checked against the workspace's currencies.
            if (old && *old != *currency) return ApiReply::badRequest("The currency of a posted invoice cannot be changed.");
            if (auto refused = RequestChecks::checkCurrency(body, "currency_code", workspaceRules(tenant)))
                return ApiReply::badRequest(*refused);
        }

        // Without a new total the posted total stays the stored one, in cents.
        std::int64_t postedTotal = centsOf(oldTotal).value_or(0);
        if (const Json* total = member(body, "total_amount")) {
            const std::int64_t newTotal = *centsOf(*total);
            if (newTotal <= 0) return ApiReply::badRequest("The voucher total must be above zero.");
            // Example: stored 100.00 and sent 120.00 give delta 2000 cents; a debit of 10000
            // becomes 12000 and a revenue credit of 8500 becomes 10500.
            const std::int64_t delta = newTotal - centsOf(oldTotal).value_or(0);
            if (delta != 0) {
                // The receivable and the revenue move with the total, so the journal stays balanced.
                std::vector<std::pair<int, std::int64_t>> debitLines;
                std::optional<std::pair<int, std::int64_t>> revenueLine;
                {
                    auto st = db().cached("SELECT line_no, ledger_id, debit, credit FROM journal_lines "
                                         "WHERE voucher_id = ? ORDER BY line_no");
                    st.bind(1, *id);
                    while (st.step()) {
                        const std::int64_t debit = centsOf(st.real(2)).value_or(0);
                        const std::int64_t credit = centsOf(st.real(3)).value_or(0);
                        if (debit != 0) debitLines.emplace_back(int(st.int64(0)), debit);
                        // Only the first line on the revenue ledger is taken; its credit is the
                        // amount the delta is added to.
                        if (st.int64(1) == kSalesRevenueLedger && !revenueLine)
                            revenueLine = std::make_pair(int(st.int64(0)), credit);
                    }
                }
                // The edit works only for the simple shape: exactly one debit line and a revenue
                // line distinct from it. Any other journal is refused rather than guessed at.
                if (debitLines.size() != 1 || !revenueLine || revenueLine->first == debitLines[0].first)
                    return ApiReply::badRequest("The total of this invoice cannot be changed by a quick edit.");
                // A lower total may not push either line below zero: a revenue credit of 8500 with
                // a delta of -9000 is refused.
                if (debitLines[0].second + delta < 0 || revenueLine->second + delta < 0)
                    return ApiReply::badRequest("This total would leave a negative amount on the invoice's lines.");
                db().cached("UPDATE journal_lines SET debit = ? WHERE voucher_id = ? AND line_no = ?")
                    .bind(1, RequestChecks::amountOf(debitLines[0].second + delta)).bind(2, *id)
                    .bind(3, debitLines[0].first).run();
                db().cached("UPDATE journal_lines SET credit = ? WHERE voucher_id = ? AND line_no = ?")
                    .bind(1, RequestChecks::amountOf(revenueLine->second + delta)).bind(2, *id)
                    .bind(3, revenueLine->first).run();
                // Base cents are recomputed from the new amounts and total, so they follow the
                // edited lines.
                if (auto refused = reconvertJournal(*id, newTotal)) return *refused;
            }
            postedTotal = newTotal;
        }

        // An empty list is treated like an absent one and keeps the stored stock lines.
        if (items && !items->empty())
            if (auto refused = replaceStockLines(tenant, *id, kSalesInvoice, *items)) return *refused;

        // Only the listed keys are copied into the stored body; anything else sent is ignored. The
        // voucher number is then set to the trimmed form that passed the duplicate check.
        for (const char* key : kQuickEditKeys)
            if (const Json* v = member(body, key)) stored[key] = *v;
        stored["voucher_no"] = voucherNo;
        auto st = db().cached("UPDATE vouchers SET voucher_no = ?, voucher_date = ?, total_amount = ?, body = ? "
                             "WHERE id = ?");
        st.bind(1, voucherNo).bind(2, textOr(stored, "voucher_date")).bind(3, RequestChecks::amountOf(postedTotal))
            .bind(4, dumpJson(stored)).bind(5, *id);
        st.run();
        // The record is rebuilt after the body and columns are updated, so the list shows the
        // edited values once the commit lands.
        renderRecord(*id);
        tx.commit();
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Invoice updated.";
    return ApiReply::ok(std::move(reply));
}

// Answers a counter's retry: a sale whose number is already stored in this workspace with the very
// same body text gets the first post's success and id; any other case returns nullopt and the
// normal post runs.
std::optional<ApiReply> DocumentStore::repeatedSale(const Tenant& tenant, const Json& body)
{
    const Json* type = member(body, "voucher_type_id");
    // Only sales invoices are matched; other types, or a body without a usable type, go on to the
    // normal post.
    if (!type || !isInteger(*type) || type->get<std::int64_t>() != 5)
        return std::nullopt;
    const std::string voucherNo = trim(textOr(body, "voucher_no"));
    if (voucherNo.empty())
        return std::nullopt;
    // The lookup is by workspace, type and trimmed number, matching the duplicate check in
    // postDocumentLocked.
    auto st = db().cached("SELECT id, body FROM vouchers WHERE workspace_id = ? AND voucher_type_id = 5 AND voucher_no = ?");
    st.bind(1, tenant.id).bind(2, voucherNo);
    if (!st.step())
        return std::nullopt;
    const std::int64_t id = st.int64(0);
    const std::string stored(st.textView(1));
    // The stored text is compared with the body's compact dump, so any difference at all, even one
    // amount written otherwise, sends the sale down the normal path, where the number is refused
    // as already used.
    if (stored != body.dump(-1, ' ', false, Json::error_handler_t::replace))
        return std::nullopt;
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Voucher posted.";
    reply["id"] = id;
    return ApiReply::ok(std::move(reply));
}

// Tells a counter whether a number is stored and with what body, read through a read connection;
// "data" is null when nothing matches.
ApiReply DocumentStore::lookupVoucher(std::string_view dataid, const std::optional<std::string>& voucherNo,
                                    const std::optional<std::string>& typeId)
{
    const std::string number = trim(voucherNo.value_or(""));
    std::optional<std::int64_t> type;
    // A blank type counts as none, while a type that is not a whole number is refused before the
    // workspace is looked up.
    if (typeId && !trim(*typeId).empty()) {
        type = idFromText(*typeId);
        if (!type) return ApiReply::badRequest("\"voucher_type_id\" must be a whole number.");
    }
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    if (number.empty()) return ApiReply::badRequest("The voucher number is required.");
    // With a type at most one row can match, since numbers are unique per type; without one, the
    // voucher with the lowest id among all types is returned.
    auto st = db().cached(type ? "SELECT id, voucher_no, voucher_type_id, body FROM vouchers WHERE workspace_id = ? "
                                "AND voucher_no = ? AND voucher_type_id = ?"
                              : "SELECT id, voucher_no, voucher_type_id, body FROM vouchers WHERE workspace_id = ? "
                                "AND voucher_no = ? ORDER BY id LIMIT 1");
    st.bind(1, tenant.id).bind(2, number);
    if (type) st.bind(3, *type);
    Json reply = Json::object();
    reply["success"] = true;
    if (!st.step()) {
        reply["data"] = nullptr;
        return ApiReply::ok(std::move(reply));
    }
    Json data = Json::object();
    data["id"] = st.int64(0);
    data["voucher_no"] = st.text(1);
    data["voucher_type_id"] = st.int64(2);
    // A stored body that does not parse is sent as null instead of failing the lookup.
    Json body = Json::parse(st.textView(3), nullptr, false);
    data["body"] = body.is_discarded() ? Json() : std::move(body);
    reply["data"] = std::move(data);
    return ApiReply::ok(std::move(reply));
}

// Serves the workspace's voucher list, reusing a text already made for the same workspace and
// write count; while the count stays, no commit has ended since, so the kept text is still
// current.
ApiReply DocumentStore::listVouchers(std::string_view dataid, const ListProgress& progress)
{
    // Taken before the read begins, as for the items list.
    const std::uint64_t writesBefore = writesSoFar();
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    const std::pair<std::int64_t, std::uint64_t> key{tenant.id, writesBefore};
    ListReuse packed;
    {
        // Concurrent pulls for the same workspace and state wait for the one making the list, then
        // find its text kept instead of reading it again.
        std::unique_lock reuse(kept_.mutex);
        // One list of a workspace and state is made at a time; the others take its text.
        kept_.voucherListMade.wait(reuse, [&] {
            return std::find(kept_.vouchersBeingMade.begin(), kept_.vouchersBeingMade.end(), key) == kept_.vouchersBeingMade.end();
        });
        for (const ListReuse& kept : kept_.vouchers)
            if (kept.workspaceId == tenant.id && kept.writes == writesBefore) {
                // A raw text is handed out shared, without copying; a packed one is remembered and
                // unpacked after the mutex is released.
                if (kept.raw) {
                    ApiReply reply;
                    reply.shared = kept.raw;
                    return reply;
                }
                packed = kept;
            }
        // Marks this workspace and state as being made; `made` below clears the mark and wakes the
        // waiters on every way out, refusals included.
        kept_.vouchersBeingMade.push_back(key);
    }
    struct Made {
        KeptLists& kept;
        std::pair<std::int64_t, std::uint64_t> key;
        ~Made()
        {
            {
                std::lock_guard reuse(kept.mutex);
                std::erase(kept.vouchersBeingMade, key);
            }
            kept.voucherListMade.notify_all();
        }
    } made{kept_, key};
    // A kept list held deflated while the server was idle: the same text again.
    if (packed.packed)
        if (auto text = kept_.unpack(kept_.vouchers, packed, progress)) {
            ApiReply reply;
            reply.shared = std::move(text);
            return reply;
        }
    ApiReply reply = makeVoucherList(tenant, progress);
    // Only a successful, non-empty list is kept: entries of this workspace and any of another
    // write count are dropped first, and at capacity the oldest goes, before the new text is
    // added.
    if (reply.status == 200 && !reply.raw.empty()) {
        auto raw = std::make_shared<const std::string>(std::move(reply.raw));
        reply.raw.clear();
        reply.shared = raw;
        std::lock_guard reuse(kept_.mutex);
        std::erase_if(kept_.vouchers, [&](const ListReuse& kept) {
            return kept.workspaceId == tenant.id || kept.writes != writesBefore;
        });
        if (kept_.vouchers.size() >= KeptLists::kVoucherLists) kept_.vouchers.erase(kept_.vouchers.begin());
        kept_.vouchers.push_back({tenant.id, writesBefore, std::move(raw)});
    }
    return reply;
}

ApiReply DocumentStore::makeVoucherList(const Tenant& tenant, const ListProgress& progress)
{
    // The records are stored as JSON text and written out as they are, newest date first and,
    // within a date, highest id first.
    auto st = db().cached("SELECT record FROM vouchers WHERE workspace_id = ? ORDER BY voucher_date DESC, id DESC");
    st.bind(1, tenant.id);
    // Sized from this workspace's last list, so a large list is written into one buffer instead
    // of being copied through every doubling (and its fresh pages faulted in each time); its
    // first part goes out while the rest is read.
    RowJson::ListWriter list(&listHint("vouchers", tenant.id), progress);
    while (st.step()) list.next() += st.textView(0);
    // The writer records the list's size into the hint, so the next list of this workspace starts
    // with a buffer of that size.
    return list.finish();
}

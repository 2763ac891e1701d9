/*
 * Keeps an unresolved sale on disk and reads the server's answers about it. SaleRecords turns cart
 * lines and sale inputs into JSON objects and back, filling defaults for anything missing or
 * malformed. UnresolvedSale::toJson and fromJson wrap them with the voucher number, the state and
 * every attempt. readLookup and readList turn the two kinds of server reply into a Reading.
 * markLookupAbsent records a server address in a process-wide, mutex-guarded set that
 * isLookupAbsent reads back for the rest of the run.
 */
#include "pos/unresolved_sale.h"

#include "locale/app_locale.h"
#include "money/money.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>

namespace {

QString textAt(const Json& j, const char* key) { return JsonUtil::text(j, key); }

double numberAt(const Json& j, const char* key, double fallback = 0.0) { return JsonUtil::number(j, key, fallback); }

const char* stateName(UnresolvedSale::State s)
{
    switch (s) {
    case UnresolvedSale::State::Checking: return "checking";
    case UnresolvedSale::State::Posting: return "posting";
    case UnresolvedSale::State::Recorded: return "recorded";
    case UnresolvedSale::State::NotRecorded: return "not_recorded";
    }
    // The fallback for a value outside the enum.
    return "checking";
}

UnresolvedSale::State stateNamed(const QString& name)
{
    // Unknown or empty names also read as Checking, so a damaged state keeps the sale open rather
    // than closing it.
    if (name == QLatin1String("recorded"))
        return UnresolvedSale::State::Recorded;
    if (name == QLatin1String("not_recorded"))
        return UnresolvedSale::State::NotRecorded;
    // A post again whose answer never came is as unknown as the first post.
    return UnresolvedSale::State::Checking;
}

} // namespace

// --- records on disk -----------------------------------------------------------------------

Json SaleRecords::lineToJson(const CartLine& line) { return line.toJson(); }

CartLine SaleRecords::lineFromJson(const Json& j)
{
    CartLine l;
    if (!j.is_object())
        return l;
    // The item id is copied as whatever JSON value is stored.
    if (const auto id = j.find("item_id"); id != j.end())
        l.itemId = *id;
    l.code = textAt(j, "code");
    l.name = textAt(j, "name");
    l.unit = textAt(j, "unit");
    l.factor = numberAt(j, "factor", 1.0);
    // A zero, negative or NaN factor becomes 1.
    if (!(l.factor > 0))
        l.factor = 1.0;
    l.rate = numberAt(j, "rate");
    l.qty = numberAt(j, "qty", 1.0);
    // A missing tax percent reads as 5.
    l.taxPercent = numberAt(j, "tax_percent", 5.0);
    l.discPercent = numberAt(j, "disc_percent");
    l.amount = Money::fromAmount(numberAt(j, "amount"));
    // Non-string serials are skipped.
    if (const auto serials = j.find("imei_serials"); serials != j.end() && serials->is_array()) {
        for (const Json& s : *serials)
            if (s.is_string())
                l.imeiSerials << QString::fromStdString(s.get<std::string>());
    }
    return l;
}

Json SaleRecords::inputToJson(const SaleInput& in)
{
    Json j = Json::object();
    Json lines = Json::array();
    for (const CartLine& l : in.lines)
        lines.push_back(lineToJson(l));
    j["lines"] = std::move(lines);
    j["subtotal"] = in.subtotal.amount();
    j["discount_percent"] = in.discountPercent;
    j["vat_total"] = in.vatTotal.amount();
    j["grand_total"] = in.grandTotal.amount();
    j["currency"] = JsonUtil::str(in.currency);
    j["customer"] = JsonUtil::str(in.customer);
    // A missing ledger is written as null; inputFromJson reads back only an integer.
    j["customer_ledger"] = in.customerLedger ? Json(*in.customerLedger) : Json();
    j["dataid"] = JsonUtil::str(in.dataid);
    j["branch_id"] = JsonUtil::str(in.branchId);
    // The mode is stored as its enum index, and inputFromJson maps an index out of range back to
    // Cash.
    j["mode"] = int(in.mode);
    j["tendered"] = JsonUtil::str(in.tendered);
    j["split_cash"] = JsonUtil::str(in.splitCash);
    j["split_card"] = JsonUtil::str(in.splitCard);
    j["split_points"] = JsonUtil::str(in.splitPoints);
    j["counter_name"] = JsonUtil::str(in.counterName);
    return j;
}

SaleInput SaleRecords::inputFromJson(const Json& j)
{
    SaleInput in;
    if (!j.is_object())
        return in;
    if (const auto lines = j.find("lines"); lines != j.end() && lines->is_array()) {
        for (const Json& l : *lines)
            in.lines.push_back(lineFromJson(l));
    }
    in.subtotal = Money::fromAmount(numberAt(j, "subtotal"));
    in.discountPercent = numberAt(j, "discount_percent");
    in.vatTotal = Money::fromAmount(numberAt(j, "vat_total"));
    in.grandTotal = Money::fromAmount(numberAt(j, "grand_total"));
    in.currency = textAt(j, "currency");
    // A missing or empty currency reads as "AED", and an empty customer as the walk-in customer.
    if (in.currency.isEmpty())
        in.currency = QStringLiteral("AED");
    in.customer = textAt(j, "customer");
    if (in.customer.isEmpty())
        in.customer = QString::fromLatin1(PosCart::kWalkIn);
    if (const auto ledger = j.find("customer_ledger"); ledger != j.end() && ledger->is_number_integer())
        in.customerLedger = ledger->get<qint64>();
    in.dataid = textAt(j, "dataid");
    in.branchId = textAt(j, "branch_id");
    // For example, a stored 2.7 truncates to 2, while -1 or anything from kCount up falls back to
    // Cash.
    const int mode = int(numberAt(j, "mode"));
    in.mode = mode >= 0 && mode < PaymentModes::kCount ? PaymentMode(mode) : PaymentMode::Cash;
    in.tendered = textAt(j, "tendered");
    in.splitCash = textAt(j, "split_cash");
    in.splitCard = textAt(j, "split_card");
    in.splitPoints = textAt(j, "split_points");
    in.counterName = textAt(j, "counter_name");
    return in;
}

// --- the sale ------------------------------------------------------------------------------

long long UnresolvedSale::totalCents() const
{
    // The posted total itself, else the total its input makes.
    const auto total = body().find("total_amount");
    // It uses the last body's numeric total_amount; a missing or non-numeric one falls back to
    // recomputing from the last input.
    if (total != body().end() && total->is_number())
        return NumberUtil::toCents(total->get<double>());
    return SaleRequest::figures(input()).totalCents;
}

QString UnresolvedSale::title() const
{
    const QString amount = Money::fromCents(totalCents()).text(input().currency, Money::Format::Plain);
    // Both arguments are wrapped left to right, so a voucher number and an amount read correctly
    // inside right-to-left text.
    return QCoreApplication::translate("UnresolvedSale", "Sale %1 (%2)")
        .arg(AppLocale::leftToRight(voucherNo), AppLocale::leftToRight(amount));
}

Json UnresolvedSale::toJson() const
{
    Json j = Json::object();
    j["voucher_no"] = JsonUtil::str(voucherNo);
    j["state"] = stateName(state);
    Json list = Json::array();
    for (const SaleAttempt& a : attempts) {
        Json attempt = Json::object();
        attempt["input"] = SaleRecords::inputToJson(a.input);
        // The body is kept exactly as sent, so a post again can resend it unchanged.
        attempt["body"] = a.body;
        list.push_back(std::move(attempt));
    }
    j["attempts"] = std::move(list);
    j["posted"] = posted ? SaleRecords::inputToJson(*posted) : Json();
    j["number_taken"] = numberTaken;
    j["error"] = JsonUtil::str(error);
    return j;
}

std::optional<UnresolvedSale> UnresolvedSale::fromJson(const Json& j)
{
    if (!j.is_object())
        return std::nullopt;
    UnresolvedSale s;
    s.voucherNo = textAt(j, "voucher_no");
    // A record without a number is dropped, since the sale cannot be looked up.
    if (s.voucherNo.isEmpty())
        return std::nullopt;
    if (const auto list = j.find("attempts"); list != j.end() && list->is_array()) {
        for (const Json& a : *list) {
            // An attempt whose body is missing or not an object is skipped; a missing input reads
            // as the defaults of inputFromJson.
            if (!a.is_object() || !a.contains("body") || !a["body"].is_object())
                continue;
            s.attempts.push_back({SaleRecords::inputFromJson(a.contains("input") ? a["input"] : Json()), a["body"]});
        }
    }
    // A record left with no usable attempt is dropped, which keeps input() and body() from reading
    // an empty list.
    if (s.attempts.empty())
        return std::nullopt;
    s.state = stateNamed(textAt(j, "state"));
    if (const auto posted = j.find("posted"); posted != j.end() && posted->is_object())
        s.posted = SaleRecords::inputFromJson(*posted);
    // A record saved as Recorded without `posted` takes the last attempt's input as what was
    // posted.
    if (s.state == State::Recorded && !s.posted)
        s.posted = s.input();
    if (const auto taken = j.find("number_taken"); taken != j.end() && taken->is_boolean())
        s.numberTaken = taken->get<bool>();
    s.error = textAt(j, "error");
    return s;
}

// --- reading the server's answers ----------------------------------------------------------

QueryParams SaleResolution::listQuery(const QString& dataid) { return {{QStringLiteral("dataid"), dataid}}; }

namespace {

// A failed reply that says the server has no such route: a 404 (or 405, 501) without a JSON
// body, or an error text that says the endpoint or route is unknown or not found.
bool saysRouteAbsent(const Json& reply)
{
    // Matching is on lower-case text, so "Status code: 404" and "Endpoint Not Found" both count;
    // an empty error is never absence.
    const QString error = JsonUtil::text(reply, "error").toLower();
    if (error.isEmpty())
        return false;
    for (const char* status : {"status code: 404", "status code: 405", "status code: 501"}) {
        if (error.contains(QLatin1String(status)))
            return true;
    }
    for (const char* words : {"unknown endpoint", "unknown route", "no route", "not found", "does not exist",
                              "no such endpoint", "not implemented"}) {
        if (error.contains(QLatin1String(words)))
            return true;
    }
    return false;
}

} // namespace

SaleResolution::Reading SaleResolution::readLookup(const Json& reply)
{
    // A reply that is not an object gives the default Reading, which is Unknown.
    if (!reply.is_object())
        return {};
    if (!JsonUtil::isSuccess(reply))
        return {saysRouteAbsent(reply) ? Answer::LookupAbsent : Answer::Unknown, Json()};
    const auto data = reply.find("data");
    if (data == reply.end())
        return {};
    // A null data is the server's explicit "not stored", while a missing or non-object data is
    // Unknown.
    if (data->is_null())
        return {Answer::NotRecorded, Json()};
    if (!data->is_object())
        return {};
    const auto body = data->find("body");
    // An object data without a body still counts as Recorded, with a null stored value.
    return {Answer::Recorded, body != data->end() ? *body : Json()};
}

SaleResolution::Reading SaleResolution::readList(const Json& reply, const QString& voucherNo)
{
    // Every reading here has listed set, even an Unknown one, so callers know the answer came from
    // the list.
    if (!JsonUtil::isSuccess(reply))
        return {Answer::Unknown, Json(), true};
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array())
        return {Answer::Unknown, Json(), true};
    // Both sides are trimmed, so a row " POS-1 " matches "POS-1"; the first matching row becomes
    // the stored value.
    const QString wanted = voucherNo.trimmed();
    for (const Json& row : *data) {
        if (row.is_object() && JsonUtil::text(row, "voucher_no").trimmed() == wanted)
            return {Answer::Recorded, row, true};
    }
    return {Answer::NotRecorded, Json(), true};
}

namespace {

// Every access to the address set below locks this mutex first.
struct LookupAbsence {
    QMutex mutex;
    QSet<QString> addresses;
};

LookupAbsence& lookupAbsence()
{
    // A function-local static, created on first use and shared by all three functions below.
    static LookupAbsence absence;
    return absence;
}

} // namespace

void SaleResolution::markLookupAbsent(const QString& serverAddress)
{
    QMutexLocker lock(&lookupAbsence().mutex);
    lookupAbsence().addresses.insert(serverAddress);
}

bool SaleResolution::isLookupAbsent(const QString& serverAddress)
{
    QMutexLocker lock(&lookupAbsence().mutex);
    return lookupAbsence().addresses.contains(serverAddress);
}

void SaleResolution::forgetLookupAbsenceForTesting()
{
    QMutexLocker lock(&lookupAbsence().mutex);
    lookupAbsence().addresses.clear();
}

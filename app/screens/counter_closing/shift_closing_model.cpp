/*
 * Holds the value types and helpers for closing a counter shift. Shift takings are stored as whole
 * cents under fixed JSON keys. The cash count is an array of counts parallel to the fixed table
 * kDenominations. ShiftClosing builds the request bodies for opening and closing a shift, chooses
 * the opening time, and reads the server's latest-opening reply and its closing-history rows.
 * Expected cash is the opening cash plus the cash takings only, and the closing body's expected,
 * actual and variance figures are derived from it.
 */
#include "screens/counter_closing/shift_closing_model.h"

#include <QRegularExpression>

Json ShiftTakings::toJson() const
{
    Json j = Json::object();
    j["cash_cents"] = cashCents;
    j["card_cents"] = cardCents;
    j["credit_cents"] = creditCents;
    return j;
}

// A non-object value gives all zeros, and any missing or non-integer value reads as 0; for example
// 12.5 or "1250" both become 0.
ShiftTakings ShiftTakings::fromJson(const Json& stored)
{
    ShiftTakings t;
    if (!stored.is_object())
        return t;
    auto read = [&](const char* key) -> long long {
        auto it = stored.find(key);
        return it != stored.end() && it->is_number_integer() ? it->get<long long>() : 0;
    };
    t.cashCents = read("cash_cents");
    t.cardCents = read("card_cents");
    t.creditCents = read("credit_cents");
    return t;
}

namespace {
// A linear search; -1 means the value is not in the table.
int indexOf(int denomination)
{
    for (std::size_t i = 0; i < DenominationCounts::kDenominations.size(); ++i)
        if (DenominationCounts::kDenominations[i] == denomination)
            return int(i);
    return -1;
}
} // namespace

// A denomination outside the table reads as a count of 0 instead of failing.
int DenominationCounts::count(int denomination) const
{
    const int i = indexOf(denomination);
    return i < 0 ? 0 : m_counts[std::size_t(i)];
}

// An unknown denomination or a negative count is rejected and leaves the stored counts unchanged.
bool DenominationCounts::setCount(int denomination, int count)
{
    const int i = indexOf(denomination);
    if (i < 0 || count < 0)
        return false;
    m_counts[std::size_t(i)] = count;
    return true;
}

// Summed in long long so that large value-times-count products cannot overflow int; a denomination
// of 500 counted 4 times adds 2000.
double DenominationCounts::physicalTotal() const
{
    long long total = 0;
    for (std::size_t i = 0; i < kDenominations.size(); ++i)
        total += (long long)kDenominations[i] * m_counts[i];
    return double(total);
}

// Every denomination appears, keyed by its decimal text, even when its count is 0.
Json DenominationCounts::breakdown() const
{
    Json b = Json::object();
    for (std::size_t i = 0; i < kDenominations.size(); ++i)
        b[std::to_string(kDenominations[i])] = m_counts[i];
    return b;
}

// Blank text counts as 0. Only 1 to 9 ASCII digits pass, so toInt cannot overflow: " 7 " gives 7,
// while "-1", "2.5" and "1 0" give nullopt.
std::optional<int> DenominationCounts::parseCount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

namespace ShiftClosing {

// Card and credit takings are not added.
double expectedCash(double openingCash, const ShiftTakings& takings) { return openingCash + takings.cash(); }

// Local time with milliseconds and no zone offset.
QString isoLocal(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

// A non-blank server time wins, then any stored time. Without either, the time eight hours before
// now is used; at 17:00 that gives "…T09:00:00.000".
QString openingTimeFor(const std::optional<QString>& serverTime, const std::optional<QString>& storedTime,
                       const QDateTime& now)
{
    if (serverTime && !serverTime->trimmed().isEmpty())
        return *serverTime;
    if (storedTime)
        return *storedTime;
    return isoLocal(now.addSecs(-8 * 3600));
}

// A user without branch_id is sent as "all".
QString branchOf(const Json& user) { return JsonUtil::text(user, "branch_id", QStringLiteral("all")); }

// The names and notes are trimmed here; the opening cash goes out as a JSON number.
Json shiftOpeningRequest(const Json& user, const QString& cashierName, const QString& counterName,
                         double openingCash, const QString& notes)
{
    Json b = Json::object();
    b["dataid"] = JsonUtil::str(JsonUtil::text(user, "dataid"));
    b["cashier_name"] = JsonUtil::str(cashierName.trimmed());
    b["counter_name"] = JsonUtil::str(counterName.trimmed());
    b["branch_id"] = JsonUtil::str(branchOf(user));
    b["opening_cash"] = openingCash;
    b["notes"] = JsonUtil::str(notes.trimmed());
    return b;
}

// With opening cash 500 and cash takings 1200, expected is 1700. A count totalling 1690 is sent as
// actual, and variance(1690, 1700) is sent as the variance. Unlike the opening request, names and
// notes are sent as given.
Json closingRequest(const Json& user, const ClosingInputs& in)
{
    const double expected = expectedCash(in.openingCash, in.takings);
    const double actual = in.counts.physicalTotal();
    Json b = Json::object();
    b["dataid"] = JsonUtil::str(JsonUtil::text(user, "dataid"));
    b["cashier_name"] = JsonUtil::str(in.cashierName);
    b["counter_name"] = JsonUtil::str(in.counterName);
    b["branch_id"] = JsonUtil::str(branchOf(user));
    b["opening_time"] = JsonUtil::str(in.openingTime);
    b["opening_cash"] = in.openingCash;
    b["total_cash_sales"] = in.takings.cash();
    b["total_card_sales"] = in.takings.card();
    b["total_credit_sales"] = in.takings.credit();
    b["total_returns"] = in.totalReturns;
    b["expected_cash"] = expected;
    b["actual_cash"] = actual;
    b["variance"] = variance(actual, expected);
    b["denom_breakdown"] = in.counts.breakdown();
    b["notes"] = JsonUtil::str(in.notes);
    return b;
}

// There are three outcomes. A reply that is not a success, or data that is not an object, leaves
// answered false. Absent or null data means answered with no open shift. An object means the shift
// is open.
LatestOpening readLatest(const Json& reply)
{
    LatestOpening out;
    if (!JsonUtil::isSuccess(reply))
        return out;
    out.answered = true;
    auto it = reply.find("data");
    if (it == reply.end() || it->is_null())
        return out;
    if (!it->is_object()) { // a reply of the wrong shape tells nothing
        out.answered = false;
        return out;
    }
    const Json& data = *it;
    out.open = true;
    // The opening cash may arrive as a number or as numeric text. Fields that are absent keep
    // their defaults.
    if (JsonUtil::has(data, "opening_cash")) {
        const Json& cash = data["opening_cash"];
        if (cash.is_number())
            out.openingCash = cash.get<double>();
        else if (cash.is_string())
            out.openingCash = NumberUtil::parse(JsonUtil::qstr(cash.get<std::string>()));
    }
    if (JsonUtil::has(data, "cashier_name"))
        out.cashierName = JsonUtil::text(data, "cashier_name");
    if (JsonUtil::has(data, "counter_name"))
        out.counterName = JsonUtil::text(data, "counter_name");
    if (JsonUtil::has(data, "opening_time"))
        out.openingTime = JsonUtil::text(data, "opening_time");
    return out;
}

// Amounts are kept as the server's text, defaulting to "0". The variance defaults to 0 and the
// status to "Closed".
ClosingRecord ClosingRecord::fromJson(const Json& row)
{
    ClosingRecord r;
    r.closingNo = JsonUtil::text(row, "closing_no");
    r.cashierName = JsonUtil::text(row, "cashier_name");
    r.counterName = JsonUtil::text(row, "counter_name");
    r.closingTime = JsonUtil::text(row, "closing_time");
    r.expectedText = JsonUtil::text(row, "expected_cash", QStringLiteral("0"));
    r.actualText = JsonUtil::text(row, "actual_cash", QStringLiteral("0"));
    r.variance = JsonUtil::number(row, "variance", 0.0);
    r.status = JsonUtil::text(row, "status", QStringLiteral("Closed"));
    return r;
}

} // namespace ShiftClosing

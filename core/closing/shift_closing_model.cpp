/*
 * Keeps the drawer count for each denomination of a currency, and turns it, the opening float and
 * the server's takings into cents-exact expected cash, variance and the closing body. The opening
 * and closing bodies take dataid and branch from the user row. readLatest reads the latest-opening
 * reply into a LatestOpening, and recheck compares that with the ShownShift just before posting;
 * Moved or Closed means the shown figures no longer hold. ClosingRecord and readableTime serve the
 * history rows, and sums and differences go through saturated so extreme amounts clamp at the long
 * long limits.
 */
#include "closing/shift_closing_model.h"

#include "money/money.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {
// Whole cents added or taken away, held at the largest (or smallest) amount instead of wrapping.
long long saturated(long long a, long long b, bool subtract)
{
    // Overflow can only run in the direction of b: adding a positive b or subtracting a negative
    // one passes the top. So LLONG_MAX + 1 clamps at the maximum and LLONG_MIN - 1 at the minimum.
    long long out = 0;
    if (!(subtract ? __builtin_sub_overflow(a, b, &out) : __builtin_add_overflow(a, b, &out)))
        return out;
    return (subtract ? b < 0 : b > 0) ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

std::vector<Denomination> table(std::initializer_list<const char*> keys)
{
    std::vector<Denomination> t;
    // The value comes from the key text itself: "0.25" is parsed as 0.25 and turned into cents, so
    // a key and its value cannot disagree.
    for (const char* key : keys)
        t.push_back({QString::fromLatin1(key), NumberUtil::toCents(QString::fromLatin1(key).toDouble())});
    return t;
}
} // namespace

std::vector<Denomination> DenominationCounts::tableFor(const QString& currency)
{
    // Trimmed and upper-cased first, so " aed" finds the AED table, and any unlisted code gets the
    // last, general table.
    const QString code = currency.trimmed().toUpper();
    if (code == QLatin1String("AED"))
        return table({"1000", "500", "200", "100", "50", "20", "10", "5", "1", "0.50", "0.25"});
    if (code == QLatin1String("USD"))
        return table({"100", "50", "20", "10", "5", "2", "1", "0.25", "0.10", "0.05", "0.01"});
    if (code == QLatin1String("INR"))
        return table({"500", "200", "100", "50", "20", "10", "5", "2", "1", "0.50"});
    if (code == QLatin1String("SAR"))
        return table({"500", "200", "100", "50", "20", "10", "5", "1", "0.50", "0.25", "0.10", "0.05", "0.01"});
    if (code == QLatin1String("OMR"))
        return table({"50", "20", "10", "5", "1", "0.50", "0.10", "0.05", "0.01"});
    return table({"1000", "500", "200", "100", "50", "20", "10", "5", "2", "1", "0.50", "0.20", "0.10", "0.05", "0.02",
                  "0.01"});
}

// m_table is declared before m_counts, so it is built first and the counts start as one zero for
// each denomination.
DenominationCounts::DenominationCounts(const QString& currency) : m_table(tableFor(currency)), m_counts(m_table.size(), 0) {}

// Keys are matched as exact text: "0.5" does not find "0.50", and the int overloads build "5", not
// "5.00".
int DenominationCounts::indexOf(const QString& key) const
{
    for (std::size_t i = 0; i < m_table.size(); ++i)
        if (m_table[i].key == key)
            return int(i);
    return -1;
}

int DenominationCounts::count(const QString& key) const
{
    const int i = indexOf(key);
    return i < 0 ? 0 : m_counts[std::size_t(i)];
}

bool DenominationCounts::setCount(const QString& key, int count)
{
    const int i = indexOf(key);
    if (i < 0 || count < 0)
        return false;
    m_counts[std::size_t(i)] = count;
    return true;
}

long long DenominationCounts::physicalCents() const
{
    long long total = 0;
    for (std::size_t i = 0; i < m_table.size(); ++i)
        total += m_table[i].cents * m_counts[i];
    return total;
}

const std::array<const char*, 9>& DenominationCounts::documentedNotes()
{
    static const std::array<const char*, 9> notes = {"1000", "500", "200", "100", "50", "20", "10", "5", "1"};
    return notes;
}

Json DenominationCounts::breakdown() const
{
    // The documented nine first, in their order, each with its count (0 for a note this
    // currency does not have); then the currency's other notes and coins, in the table's order.
    Json b = Json::object();
    const auto& notes = documentedNotes();
    // count() returns 0 for a note the table lacks, so USD still writes "1000": 0, "500": 0 and
    // "200": 0.
    for (const char* key : notes)
        b[key] = count(QString::fromLatin1(key));
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        const std::string key = m_table[i].key.toStdString();
        // Keys among the nine are skipped because the first loop wrote them; USD's "2" is not
        // among them, so it comes after, with the coins.
        if (std::find(notes.begin(), notes.end(), key) == notes.end())
            b[key] = m_counts[i];
    }
    return b;
}

std::optional<int> DenominationCounts::parseCount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // At most nine digits keeps the value under 1,000,000,000, inside int, so toInt cannot
    // overflow; a sign, a point or an inner space fails the match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

namespace ShiftClosing {

Money expectedCash(Money openingCash, const ShiftTakings& takings)
{
    return Money::fromCents(saturated(openingCash.cents(), takings.cashCents, false));
}

Money variance(Money physical, Money expected)
{
    return Money::fromCents(saturated(physical.cents(), expected.cents(), true));
}

QString isoLocal(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

QString openingTimeFor(const std::optional<QString>& serverTime, const std::optional<QString>& storedTime,
                       const QDateTime& now)
{
    // A blank or spaces-only server time is passed over, but a stored time is used whenever
    // present, even if empty.
    if (serverTime && !serverTime->trimmed().isEmpty())
        return *serverTime;
    if (storedTime)
        return *storedTime;
    // With neither time, the opening is put eight hours before now, in local time as isoLocal
    // writes it.
    return isoLocal(now.addSecs(-8 * 3600));
}

QString branchOf(const Json& user) { return JsonUtil::text(user, "branch_id", QStringLiteral("all")); }

Json shiftOpeningRequest(const Json& user, const QString& cashierName, const QString& counterName,
                         Money openingCash, const QString& notes)
{
    Json b = Json::object();
    b["dataid"] = JsonUtil::str(JsonUtil::text(user, "dataid"));
    b["cashier_name"] = JsonUtil::str(cashierName.trimmed());
    b["counter_name"] = JsonUtil::str(counterName.trimmed());
    b["branch_id"] = JsonUtil::str(branchOf(user));
    b["opening_cash"] = openingCash.amount();
    b["notes"] = JsonUtil::str(notes.trimmed());
    return b;
}

Json closingRequest(const Json& user, const ClosingInputs& in)
{
    // Every amount from its whole cents: a sum or a difference is written as the cents it comes
    // to (-0.23), never as the sum of two written numbers (-0.2300000000000182).
    const Money expected = expectedCash(in.openingCash, in.takings);
    const Money actual = in.counts.physicalTotal();
    Json b = Json::object();
    b["dataid"] = JsonUtil::str(JsonUtil::text(user, "dataid"));
    b["cashier_name"] = JsonUtil::str(in.cashierName);
    b["counter_name"] = JsonUtil::str(in.counterName);
    b["branch_id"] = JsonUtil::str(branchOf(user));
    b["opening_time"] = JsonUtil::str(in.openingTime);
    b["opening_cash"] = in.openingCash.amount();
    b["total_cash_sales"] = in.takings.cash().amount();
    b["total_card_sales"] = in.takings.card().amount();
    b["total_credit_sales"] = in.takings.credit().amount();
    b["total_returns"] = in.totalReturns.amount();
    b["expected_cash"] = expected.amount();
    b["actual_cash"] = actual.amount();
    b["variance"] = variance(actual, expected).amount();
    b["denom_breakdown"] = in.counts.breakdown();
    b["notes"] = JsonUtil::str(in.notes);
    if (in.shiftId)
        b["shift_id"] = *in.shiftId;
    return b;
}

LatestOpening readLatest(const Json& reply)
{
    LatestOpening out;
    // A reply that is not a success leaves answered false, which recheck treats as Unanswered.
    if (!JsonUtil::isSuccess(reply))
        return out;
    out.answered = true;
    auto it = reply.find("data");
    // A success without data, or with null data, counts as answered with no open shift, which
    // recheck reports as Closed.
    if (it == reply.end() || it->is_null())
        return out;
    if (!it->is_object()) { // a reply of the wrong shape tells nothing
        out.answered = false;
        return out;
    }
    const Json& data = *it;
    out.open = true;
    if (JsonUtil::has(data, "opening_cash")) {
        // Numeric text is read through Money::fromText, and any other type leaves openingCash
        // empty, which recheck treats as unchanged.
        const Json& cash = data["opening_cash"];
        if (cash.is_number())
            out.openingCash = Money::fromAmount(cash.get<double>());
        else if (cash.is_string())
            out.openingCash = Money::fromText(JsonUtil::qstr(cash.get<std::string>()));
    }
    if (JsonUtil::has(data, "cashier_name"))
        out.cashierName = JsonUtil::text(data, "cashier_name");
    if (JsonUtil::has(data, "counter_name"))
        out.counterName = JsonUtil::text(data, "counter_name");
    if (JsonUtil::has(data, "opening_time"))
        out.openingTime = JsonUtil::text(data, "opening_time");
    // Only an integer id is taken, so "42" as text or 42.0 leaves shiftId empty.
    if (auto id = data.find("id"); id != data.end() && id->is_number_integer())
        out.shiftId = id->get<qint64>();
    auto cents = [&](const char* key) -> long long {
        const double v = JsonUtil::number(data, key, 0.0);
        // A figure that is not finite, is negative or reaches 1e13 reads as 0 cents instead of
        // being converted.
        return std::isfinite(v) && v >= 0.0 && v < 1e13 ? NumberUtil::toCents(v) : 0;
    };
    out.takings.cashCents = cents("total_cash_sales");
    out.takings.cardCents = cents("total_card_sales");
    out.takings.creditCents = cents("total_credit_sales");
    return out;
}

Recheck recheck(const ShownShift& shown, const LatestOpening& fresh)
{
    // Order matters: an unanswered or closed reply is reported before any figure is compared.
    if (!fresh.answered)
        return Recheck::Unanswered;
    if (!fresh.open)
        return Recheck::Closed;
    if (fresh.openingCash && *fresh.openingCash != shown.openingCash)
        return Recheck::Moved;
    if (fresh.takings != shown.takings)
        return Recheck::Moved;
    // A shown shift without an id, checked against a fresh id 42, counts as Moved; a fresh reply
    // without an id never does.
    if (fresh.shiftId && fresh.shiftId != shown.shiftId)
        return Recheck::Moved;
    return Recheck::Unchanged;
}

QList<QPair<QString, QString>> latestQuery(const Json& user, const QString& counterName)
{
    return {{QStringLiteral("dataid"), JsonUtil::text(user, "dataid")},
            {QStringLiteral("counter_name"), counterName.trimmed()},
            {QStringLiteral("branch_id"), branchOf(user)}};
}

ClosingRecord ClosingRecord::fromJson(const Json& row)
{
    ClosingRecord r;
    r.closingNo = JsonUtil::text(row, "closing_no");
    r.cashierName = JsonUtil::text(row, "cashier_name");
    r.counterName = JsonUtil::text(row, "counter_name");
    r.closingTime = JsonUtil::text(row, "closing_time");
    r.expectedCash = Money::fromAmount(JsonUtil::number(row, "expected_cash", 0.0));
    r.actualCash = Money::fromAmount(JsonUtil::number(row, "actual_cash", 0.0));
    r.variance = Money::fromAmount(JsonUtil::number(row, "variance", 0.0));
    r.status = JsonUtil::text(row, "status", QStringLiteral("Closed"));
    return r;
}

QString readableTime(const QString& stamp)
{
    const QString text = stamp.trimmed();
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A text that is not ISO 8601 with optional milliseconds is returned untouched, surrounding
    // spaces included.
    if (!time.isValid())
        return stamp;
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace ShiftClosing

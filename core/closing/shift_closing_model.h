#pragma once
// The counter shift's arithmetic and request bodies, without widgets: the drawer count by
// denomination, expected cash (opening float plus the shift's cash takings, which the server adds
// up) and variance, all in whole cents, the opening and closing request bodies in their fixed key
// order, the reading of the server's latest opening and of one history row, and the time texts the
// shift requests carry.
#include "json/json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

// The shift's takings by payment mode, in whole cents, as the server adds them up from the sales
// it booked to the shift: cash net of change (cash sales and the cash portions of split sales),
// card and credit.
struct ShiftTakings {
    long long cashCents = 0;
    long long cardCents = 0;
    long long creditCents = 0;

    Money cash() const { return Money::fromCents(cashCents); }
    Money card() const { return Money::fromCents(cardCents); }
    Money credit() const { return Money::fromCents(creditCents); }
    bool operator==(const ShiftTakings&) const = default;
};

// One note or coin of the drawer: its amount's text ("1000", "0.50"), the key of the closing's
// breakdown, and its value in cents.
struct Denomination {
    QString key;
    long long cents = 0;
    bool operator==(const Denomination&) const = default;
};

// The drawer count: a whole count of at least 0 for each note and coin of the base currency,
// largest first. The table follows the currency (AED: 1000 down to 1, then 0.50 and 0.25); a code
// without a table of its own gets a general one that can make up any amount to the cent.
class DenominationCounts {
public:
    explicit DenominationCounts(const QString& currency = QStringLiteral("AED"));

    static std::vector<Denomination> tableFor(const QString& currency);
    const std::vector<Denomination>& denominations() const { return m_table; }

    int count(const QString& key) const;
    int count(int wholeDenomination) const { return count(QString::number(wholeDenomination)); }
    // False (and nothing changes) for a key not in the table or a negative count.
    bool setCount(const QString& key, int count);
    bool setCount(int wholeDenomination, int count) { return setCount(QString::number(wholeDenomination), count); }
    void clear() { std::fill(m_counts.begin(), m_counts.end(), 0); }
    // Sum of denomination x count.
    long long physicalCents() const;
    Money physicalTotal() const { return Money::fromCents(physicalCents()); }
    // The closing's "denom_breakdown": the nine documented notes "1000", "500", "200", "100",
    // "50", "20", "10", "5", "1" first, in that order (0 for one the currency has not), then the
    // currency's other notes and coins in the table's order ("0.50", "0.25" for AED), which a
    // server that reads only the nine can ignore.
    Json breakdown() const;
    static const std::array<const char*, 9>& documentedNotes();

    // The count a field's text stands for: empty text is 0; otherwise only whole numbers of at least
    // 0 ("7", " 12 "); "1.75", "-2", "x" give nullopt (the field refuses them).
    static std::optional<int> parseCount(const QString& text);

private:
    int indexOf(const QString& key) const;
    std::vector<Denomination> m_table;
    std::vector<int> m_counts;
};

namespace ShiftClosing {

// Opening float plus cash takings, and the count less that, exact to the cent. A float too large
// for cents (a typed 1e300 reads as the largest amount) stays at the largest amount instead of
// wrapping round.
Money expectedCash(Money openingCash, const ShiftTakings& takings);
Money variance(Money physical, Money expected);

// Local date and time without a zone: "2026-03-15T09:05:00.000".
QString isoLocal(const QDateTime& time);
// The closing's opening time: the server's opening time when it gave one, else the time stored
// when this terminal opened the shift, else eight hours before now.
QString openingTimeFor(const std::optional<QString>& serverTime, const std::optional<QString>& storedTime,
                       const QDateTime& now);
// The branch the shift requests name: the user's branch_id, "all" when absent.
QString branchOf(const Json& user);

// POST "/api/shift-openings/save": dataid, cashier_name, counter_name, branch_id, opening_cash,
// notes (names and notes trimmed). The float is written as a number, its cents over 100 (500.0).
Json shiftOpeningRequest(const Json& user, const QString& cashierName, const QString& counterName,
                         Money openingCash, const QString& notes);

struct ClosingInputs {
    QString cashierName; // as typed
    QString counterName; // as typed
    QString openingTime;
    Money openingCash;
    ShiftTakings takings;
    Money totalReturns;
    DenominationCounts counts;
    QString notes; // as typed
    std::optional<qint64> shiftId; // the open shift the server named; sent last as "shift_id"
};
// POST "/api/counter-closings/save" in its fixed key order. The server records its own figures
// for the shift; the ones sent are what this terminal showed. Each amount is written as a number
// from its whole cents (cents over 100): expected cash and the variance as the cents they come to
// (a drawer 23 cents short sends -0.23).
Json closingRequest(const Json& user, const ClosingInputs& in);

// What GET "/api/shift-openings/latest" answered.
struct LatestOpening {
    bool answered = false;  // success was exactly true
    bool open = false;      // data was an object
    std::optional<Money> openingCash; // a number or numeric text, in cents (half away from zero)
    std::optional<QString> cashierName;
    std::optional<QString> counterName;
    std::optional<QString> openingTime;
    std::optional<qint64> shiftId;
    ShiftTakings takings; // the server's figures for the shift (zero when it sent none)
};
LatestOpening readLatest(const Json& reply);

// The open shift's figures as the closing screen shows them.
struct ShownShift {
    Money openingCash;
    ShiftTakings takings;
    std::optional<qint64> shiftId;
};
// What the server's figures, asked for again just before a closing is posted, say of those shown.
enum class Recheck {
    Unchanged,  // the same shift with the same float and takings: post what was shown
    Moved,      // another float, other takings or another shift: show them before anything is posted
    Closed,     // no shift is open at this counter any more
    Unanswered, // no answer (or not a success): nothing to compare with
};
// An opening cash or a shift id the reply does not carry counts as unchanged.
Recheck recheck(const ShownShift& shown, const LatestOpening& fresh);

// The query of GET "/api/shift-openings/latest": this terminal's counter (trimmed) and branch.
QList<QPair<QString, QString>> latestQuery(const Json& user, const QString& counterName);

// One row of GET "/api/counter-closings/list" as the history shows it.
struct ClosingRecord {
    QString closingNo;
    QString cashierName;
    QString counterName;
    QString closingTime;       // as the server stamped it (ISO 8601, local time unless it names a zone)
    // Each a number or numeric text, read in cents; anything else 0.
    Money expectedCash;
    Money actualCash;
    Money variance;
    QString status;        // "Closed" when absent

    static ClosingRecord fromJson(const Json& row);
};

// A closing's time as the history shows it: local date and time to the minute
// ("2026-12-16 09:30"); a stamp that names its zone is shown in this machine's time. A text that
// is no time is shown as it came.
QString readableTime(const QString& stamp);

} // namespace ShiftClosing

#pragma once
// The counter shift's arithmetic and request bodies, without widgets: the drawer count by
// denomination, expected cash (opening float plus the shift's cash takings) and variance, the
// opening and closing request bodies in their fixed key order, the reading of the server's latest
// opening and of one history row, and the time texts the shift requests carry.
#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

// The shift's takings by payment mode, in whole cents: cash net of change (cash sales and the cash
// portions of split sales), card and credit.
struct ShiftTakings {
    long long cashCents = 0;
    long long cardCents = 0;
    long long creditCents = 0;

    double cash() const { return double(cashCents) / 100.0; }
    double card() const { return double(cardCents) / 100.0; }
    double credit() const { return double(creditCents) / 100.0; }
    bool operator==(const ShiftTakings&) const = default;

    Json toJson() const;
    // Reads what toJson wrote; anything else gives zero takings.
    static ShiftTakings fromJson(const Json& stored);
};

// The drawer count: a whole count of at least 0 for each of the nine denominations, largest first.
class DenominationCounts {
public:
    static constexpr std::array<int, 9> kDenominations = {1000, 500, 200, 100, 50, 20, 10, 5, 1};

    int count(int denomination) const;
    // False (and nothing changes) for an unknown denomination or a negative count.
    bool setCount(int denomination, int count);
    void clear() { m_counts.fill(0); }
    // Sum of denomination x count.
    double physicalTotal() const;
    // {"1000": n, "500": n, ..., "1": n} in that order.
    Json breakdown() const;

    // The count a field's text stands for: empty text is 0; otherwise only whole numbers of at least
    // 0 ("7", " 12 "); "7.5", "-2", "x" give nullopt (the field refuses them).
    static std::optional<int> parseCount(const QString& text);

private:
    std::array<int, 9> m_counts{};
};

namespace ShiftClosing {

double expectedCash(double openingCash, const ShiftTakings& takings);
inline double variance(double physical, double expected) { return physical - expected; }

// Local date and time without a zone: "2026-03-15T09:05:00.000".
QString isoLocal(const QDateTime& time);
// The closing's opening time: the server's opening time when it gave one, else the time stored
// when this terminal opened the shift, else eight hours before now.
QString openingTimeFor(const std::optional<QString>& serverTime, const std::optional<QString>& storedTime,
                       const QDateTime& now);
// The branch the shift requests name: the user's branch_id, "all" when absent.
QString branchOf(const Json& user);

// POST "/api/shift-openings/save": dataid, cashier_name, counter_name, branch_id, opening_cash,
// notes (names and notes trimmed).
Json shiftOpeningRequest(const Json& user, const QString& cashierName, const QString& counterName,
                         double openingCash, const QString& notes);

struct ClosingInputs {
    QString cashierName; // as typed
    QString counterName; // as typed
    QString openingTime;
    double openingCash = 0.0;
    ShiftTakings takings;
    double totalReturns = 0.0;
    DenominationCounts counts;
    QString notes; // as typed
};
// POST "/api/counter-closings/save" in its fixed key order.
Json closingRequest(const Json& user, const ClosingInputs& in);

// What GET "/api/shift-openings/latest" answered.
struct LatestOpening {
    bool answered = false;  // success was exactly true
    bool open = false;      // data was an object
    std::optional<double> openingCash; // a number or numeric text
    std::optional<QString> cashierName;
    std::optional<QString> counterName;
    std::optional<QString> openingTime;
};
LatestOpening readLatest(const Json& reply);

// One row of GET "/api/counter-closings/list" as the history shows it.
struct ClosingRecord {
    QString closingNo;
    QString cashierName;
    QString counterName;
    QString closingTime;
    QString expectedText; // the value's own text form, "0" when absent
    QString actualText;
    double variance = 0.0; // a number or numeric text; anything else 0
    QString status;        // "Closed" when absent

    static ClosingRecord fromJson(const Json& row);
};

} // namespace ShiftClosing

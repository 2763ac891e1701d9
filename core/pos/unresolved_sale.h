#pragma once
// A counter sale whose outcome is not known: its post went out and no answer came back (or the
// server refused the number as in use). The server may hold it, so its lines are never posted
// under another number: it waits on the counter session, and on disk, until the server is asked
// and answers. Asking is the look-up of the number (GET "/api/vouchers/lookup", this system's
// own endpoint) or, on a server that does not know that endpoint, the voucher list (GET
// "/api/vouchers/list"): the number listed means the sale is stored, not listed means it is not.
// Recorded: its receipt can be shown. Not recorded: the cashier posts it again (the same number,
// the same body) or drops it.
#include "base/query_params.h"
#include "pos/sale_resolution.h"

#include <optional>
#include <vector>

struct UnresolvedSale {
    enum class State {
        Checking,    // the server has not answered yet; it is asked again every few seconds
        Posting,     // posted again at the cashier's word, the answer not in yet
        Recorded,    // stored: `posted` is what was posted
        NotRecorded, // not stored: the cashier posts it again or drops it
    };

    QString voucherNo;
    std::vector<SaleAttempt> attempts; // every post under the number, oldest first (never empty)
    State state = State::Checking;
    std::optional<SaleInput> posted;   // when recorded
    // Not recorded because another sale holds the number: posting it again takes a new one.
    bool numberTaken = false;
    QString error;                     // the server's refusal of the last post again, if any

    // The last attempt's input and body: what a post again sends.
    const SaleInput& input() const { return attempts.back().input; }
    const Json& body() const { return attempts.back().body; }
    QString dataid() const { return input().dataid; }
    long long totalCents() const;
    // "Sale POS-1765843200123-0AF3 (AED 36.23)", the number and the amount read left to right.
    QString title() const;
    // Checking or Posting: the outcome is not known.
    bool isOpen() const { return state == State::Checking || state == State::Posting; }

    Json toJson() const;
    // nullopt for a record that does not hold a number and at least one attempt.
    static std::optional<UnresolvedSale> fromJson(const Json& j);
};

// A cart line and a sale's input as the counter keeps them on disk.
namespace SaleRecords {
Json lineToJson(const CartLine& line);
CartLine lineFromJson(const Json& j);
Json inputToJson(const SaleInput& input);
SaleInput inputFromJson(const Json& j);
} // namespace SaleRecords

namespace SaleResolution {

// What the server's answer to a check says.
enum class Answer {
    Recorded,     // the number is stored; `stored` is the stored body (or list row)
    NotRecorded,  // the number is not stored
    Unknown,      // no usable answer (the connection, an error): ask again later
    LookupAbsent, // the server does not know the look-up: ask the voucher list
};
struct Reading {
    Answer answer = Answer::Unknown;
    Json stored;
    // From the voucher list: a listed number is this sale's (a list row is not a posted body).
    bool listed = false;
};

// The voucher list: GET "/api/vouchers/list" with the workspace's dataid.
inline constexpr const char* kListPath = "/api/vouchers/list";
QueryParams listQuery(const QString& dataid);

// A look-up's reply: {"success": true, "data": null} not stored, {"success": true, "data":
// {"body": ...}} stored; a 404 or a reply that says the route does not exist: the look-up is
// absent; anything else unknown.
Reading readLookup(const Json& reply);
// A voucher list's reply: the number among its rows' "voucher_no" (blanks around it ignored)
// means stored, a list without it not stored; no list unknown.
Reading readList(const Json& reply, const QString& voucherNo);

// The server addresses that answered the look-up as an endpoint they do not have, for the run.
void markLookupAbsent(const QString& serverAddress);
bool isLookupAbsent(const QString& serverAddress);
void forgetLookupAbsenceForTesting();

} // namespace SaleResolution

#pragma once
// A sale whose post went unanswered is settled by asking the server, never by posting blind.
// Every attempt made under the sale's voucher number is kept (what the cashier entered and the
// body that went out); when the server says the number is stored, the stored body tells which
// attempt it was, so the receipt shows what was actually posted (its real payment mode), even if
// the cashier has since switched to another mode. When the number is stored with a sale that is
// none of this counter's (another cart altogether), it is someone else's number.
#include "base/query_params.h"
#include "pos/sale_request.h"

#include <optional>
#include <vector>

// One post of a sale: the sheet's input and the body sent for it.
struct SaleAttempt {
    SaleInput input;
    Json body;
};

namespace SaleResolution {

// The look-up of a posted sale: GET "/api/vouchers/lookup" with these parameters.
inline constexpr const char* kLookupPath = "/api/vouchers/lookup";
QueryParams lookupQuery(const QString& dataid, const QString& voucherNo);

// Identifies a cart's content (lines, order discount, customer): two inputs of one cart agree.
QByteArray cartKey(const SaleInput& input);

// True when every member `sent` has is in `stored` with an equal value (lists element by
// element, objects member by member): the server may keep members of its own beside them.
bool bodyHolds(const Json& stored, const Json& sent);

// The payment mode of a posted sale body: its narration ("POS Transaction via Card"), else its
// payment debits (ledger 1 cash, 2 card, 10 reward points, any other a credit sale).
std::optional<PaymentMode> modeOf(const Json& body);

// What was posted under the number, given the stored body: the latest attempt whose body it holds;
// else the latest attempt of the same sale (lines, customer, total) read with the stored mode
// and portions; nullopt when the stored voucher is not one of these attempts' sale.
std::optional<SaleInput> postedInput(const std::vector<SaleAttempt>& attempts, const Json& storedBody);

// Whether a refusal of the post is about its voucher number being taken, so that the number has
// to be looked up (the sale may be stored already).
bool refusesNumber(const Json& reply, const QString& voucherNo);

} // namespace SaleResolution

#pragma once
// An item's stock movements as its sheet lists them: one row per line of the item's transactions
// reply, its cells read once as texts, so a list of ten thousand lines is shown by a view that
// asks only for the rows on screen.
#include "json/json.h"
#include "money/money.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace ItemMovements {

enum Column { DateColumn, VoucherColumn, KindColumn, PartyColumn, QtyInColumn, QtyOutColumn, RateColumn, AmountColumn, kColumns };

struct Row {
    // The cells as texts; the kind as the server names it (shown translated), the amount with
    // two decimals and no currency, a quantity of 0 or none as "-".
    std::array<QString, kColumns> cells;
    bool isSale = false; // the server's kind is "Sales": its chip takes the success tone
    Money amount;        // the amount in cents, shown grouped with the currency
};
using Rows = std::vector<Row>;

// One line of the reply: `transaction_date` (else `date`), `voucher_no`, `voucher_type` ("Sales"
// when absent), `party_name` ("-" when absent), `qty_in`, `qty_out`, `rate` ("0" when absent)
// and `amount`.
Row readRow(const Json& line);
// The lines of a reply whose `success` is true and whose `data` is a list; none otherwise.
// Lines that are not objects are left out.
std::shared_ptr<const Rows> readReply(const Json& reply);
// Per column the longest text (in characters) of any row, what the columns are sized to
// without measuring every row.
std::array<QString, kColumns> widestCells(const Rows& rows);

} // namespace ItemMovements

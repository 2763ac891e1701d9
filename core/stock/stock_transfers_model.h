#pragma once
// The stock transfers view's rules without widgets: which cached items a line may take, the lines
// of a new transfer with their amounts and total, the checks made before anything is sent, the
// body of POST "/api/stock-transfers/create", and the texts and filters of the listed transfers.
#include "records/item.h"
#include "branches/branch.h"
#include "json/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace StockTransfersModel {

// ---- the new-transfer dialog ----

// An item's integer id; none for an item whose `id` is missing or not a JSON integer.
std::optional<qint64> itemId(const Item& item);
// The cached items a line may take, in cache order: those with an integer id that hold stock (a
// service, `item_type` "Service", has none to move).
RecordList<Item> offeredItems(const RecordList<Item>& items);
// "<item_code|code|SKU> - <name|item_name|Product>".
QString itemLabel(const Item& item);
// "<name> (Warehouse)" or "<name> (Store)".
QString branchLabel(const Branch& branch);

// The largest quantity a line may move, the bound every quantity has at the server.
inline constexpr double kMaxQty = 1e12;

// One line of the dialog. The quantity is kept as typed; qty() is its value, 0 when it does not
// parse.
struct DraftLine {
    qint64 itemId = 0;
    QString unit;
    double rate = 0.0;
    QString qtyText;

    double qty() const;
    // The typed quantity parses as a number above 0 and at most kMaxQty.
    bool hasValidQty() const;
    // What is wrong with the typed quantity, as the line's own error ("Enter a quantity above
    // 0." or "Enter a quantity of at most 1000000000000."); none when it is valid.
    std::optional<QString> qtyProblem() const;
    // qty x rate in cents, as the line shows it.
    Money amount() const { return Money::fromAmount(qty() * rate); }
};
// A line for the item (its `unit` or "Pcs", its `purchase_price` or 0) with the quantity shown as
// a decimal ("10.0", "1.0"). The item must have an integer id.
DraftLine lineFor(const Item& item, double qty);
// Picking another item for a line: id, unit and rate from the item; the typed quantity stays.
void chooseItem(DraftLine& line, const Item& item);

// The lines' amounts added up.
Money total(const std::vector<DraftLine>& lines);
// "TOTAL TRANSFER VALUATION (<n> SKUs):", "(1 SKU):" for one
QString totalLabel(const std::vector<DraftLine>& lines);

// Why the transfer cannot be sent, checked in this order: the same branch on both sides, no line,
// a line whose quantity does not parse or is not above 0, a line above kMaxQty. None when it can
// be sent.
std::optional<QString> refusal(const QString& fromBranch, const QString& toBranch, const std::vector<DraftLine>& lines);

// dataid, from_branch, to_branch, transfer_date (trimmed), notes (trimmed), items: one
// {item_id, qty, rate} per line in order.
Json createRequest(const QString& dataid, const QString& fromBranch, const QString& toBranch, const QString& date,
                   const QString& notes, const std::vector<DraftLine>& lines);

// "At least 2 branches ..." when fewer than two branches are cached; none otherwise.
std::optional<QString> notEnoughBranches(const BranchList& branches);
// The single-facility notice, naming the first branch ("Head Office" when there is none); none
// with two branches or more.
std::optional<QString> singleFacilityNotice(const BranchList& branches);

// ---- the listed transfers ----

// A transfer is shown when the lower-cased search text (already trimmed) is empty or found in the
// lower-cased transfer_no, from_branch, to_branch or notes, and each branch filter is "All" or
// equals the transfer's branch code. Order kept.
JsonList visible(const JsonList& transfers, const QString& search, const QString& fromFilter, const QString& toFilter);
// The same rule as positions in the list, for the list's model.
std::vector<int> visibleRows(const JsonList& transfers, const QString& search, const QString& fromFilter, const QString& toFilter);
// What the rule compares, read from a transfer once: the branch codes as they are and the four
// searched fields lower-cased.
struct SearchKeys {
    QString from;
    QString to;
    QString lowered[4]; // transfer_no, from_branch, to_branch, notes
};
SearchKeys searchKeys(const Json& transfer);
std::vector<int> visibleRows(const std::vector<SearchKeys>& keys, const QString& search, const QString& fromFilter,
                             const QString& toFilter);

// The card's texts, with the fallbacks for absent keys.
QString transferNo(const Json& transfer);   // "TRF-000"
QString status(const Json& transfer);       // "Completed"
// A recorded state ("Completed") as the card shows it in the current language.
QString statusText(const QString& status);
// `total_items` truncated to an integer, else the number of `items`.
long long skuCount(const Json& transfer);
QString skuBadge(const Json& transfer);     // "<n> SKUs", "1 SKU"
// The transfer's `items` when it is a list, else an empty list.
JsonList lines(const Json& transfer);

struct ListedLine {
    QString code;      // "SKU"
    QString name;      // "Product"
    QString quantity;  // "<qty> <unit>": 10 -> "10", 2.5 -> "2.5"
    Money amount;
};
ListedLine listedLine(const Json& line);
// A quantity without a decimal part when whole, else in its shortest decimal form.
QString quantityText(double qty);

} // namespace StockTransfersModel

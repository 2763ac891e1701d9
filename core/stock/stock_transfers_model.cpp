/*
 * Implements the widget-free rules of the stock transfers view, with every text translated in the
 * "StockTransfersModel" context. On the dialog side, offeredItems filters the cached items through
 * itemId. lineFor and chooseItem fill a DraftLine, whose amount feeds total. refusal runs the send
 * checks, and createRequest then turns the same lines into the POST body. On the list side,
 * searchKeys reads each transfer once, and visibleRows filters those keys by position; visible
 * copies the matching transfers, and the card helpers read single fields with fallbacks.
 */
#include "stock/stock_transfers_model.h"

#include "locale/app_locale.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace StockTransfersModel {

namespace {
// The context string must match the one given to each QT_TRANSLATE_NOOP mark, or the lookup finds
// no translation and returns the source text.
QString transfersText(const char* source) { return QCoreApplication::translate("StockTransfersModel", source); }

// A count in a sentence with its plural form ("%n SKUs"); a count beyond what the plural rules
// take is written whole in the form of the largest one.
QString transfersCount(const char* source, long long n)
{
    // translate takes an int plural count, so n is clamped: a negative n reads as 0, and
    // 3000000000 reads as 2147483647. The clamped digits are then swapped back for n's own, so the
    // text says "3000000000 SKUs".
    const int counted = int(std::clamp<long long>(n, 0, INT_MAX));
    QString text = QCoreApplication::translate("StockTransfersModel", source, nullptr, counted);
    if (counted != n) {
        const QString shown = QString::number(counted);
        // Only the first occurrence of the clamped number is replaced; a translation that does not
        // contain those digits is left as it is.
        const qsizetype at = text.indexOf(shown);
        if (at >= 0)
            text.replace(at, shown.size(), QString::number(n));
    }
    return text;
}
} // namespace

// is_number_integer holds for both signed and unsigned JSON integers. An unsigned value above the
// qint64 maximum yields none rather than wrapping to a negative id.
std::optional<qint64> itemId(const Item& item)
{
    const Json& id = item.id;
    if (!id.is_number_integer())
        return std::nullopt;
    if (id.is_number_unsigned()) {
        const auto u = id.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    return id.get<qint64>();
}

RecordList<Item> offeredItems(const RecordList<Item>& items)
{
    RecordList<Item> out;
    // An item is dropped when it has no usable integer id, since createRequest sends that id, or
    // when its type is "Service"; the others keep their cache order.
    for (const Item& item : items)
        if (itemId(item) && item.itemType.text() != QLatin1String("Service"))
            out.push_back(item);
    return out;
}

QString itemLabel(const Item& item)
{
    const auto* code = item.codeField();
    const auto* name = Item::firstOf({&item.name, &item.itemName});
    return (code ? code->textForm() : QStringLiteral("SKU")) + QStringLiteral(" - ")
        + (name ? name->textForm() : QStringLiteral("Product"));
}

QString branchLabel(const Branch& branch)
{
    return (branch.isWarehouse ? transfersText(QT_TRANSLATE_NOOP("StockTransfersModel", "%1 (Warehouse)"))
                               : transfersText(QT_TRANSLATE_NOOP("StockTransfersModel", "%1 (Store)")))
        .arg(AppLocale::isolated(branch.name));
}

// Text that does not parse gives 0, so the line's amount is 0 rather than failing.
double DraftLine::qty() const { return NumberUtil::parseOr(qtyText, 0.0); }

bool DraftLine::hasValidQty() const
{
    const auto v = NumberUtil::parse(qtyText);
    // A NaN fails both comparisons, and an infinity exceeds kMaxQty, so neither counts as valid.
    return v && *v > 0.0 && *v <= kMaxQty;
}

std::optional<QString> DraftLine::qtyProblem() const
{
    if (hasValidQty())
        return std::nullopt;
    const auto v = NumberUtil::parse(qtyText);
    // Only a parsed value above the bound gets the "at most" message; unparsable, zero, negative
    // and NaN input all get "above 0". The literal written out is kMaxQty.
    if (v && *v > kMaxQty)
        return transfersText(QT_TRANSLATE_NOOP("StockTransfersModel", "Enter a quantity of at most %1."))
            .arg(AppLocale::leftToRight(QStringLiteral("1000000000000")));
    return transfersText(QT_TRANSLATE_NOOP("StockTransfersModel", "Enter a quantity above 0."));
}

DraftLine lineFor(const Item& item, double qty)
{
    DraftLine line;
    // The quantity text is set before chooseItem, which fills the id, unit and rate but never
    // touches qtyText.
    line.qtyText = NumberUtil::decimalText(qty);
    chooseItem(line, item);
    return line;
}

void chooseItem(DraftLine& line, const Item& item)
{
    // An item without a usable id gives id 0 here instead of failing.
    line.itemId = itemId(item).value_or(0);
    line.unit = item.unit.text(QStringLiteral("Pcs"));
    line.rate = item.purchasePrice.number(0.0);
    // A non-finite purchase price is replaced by 0, so qty() * rate stays finite in amount().
    if (!std::isfinite(line.rate))
        line.rate = 0.0;
}

Money total(const std::vector<DraftLine>& lines)
{
    Money sum;
    for (const DraftLine& l : lines)
        sum += l.amount();
    return sum;
}

QString totalLabel(const std::vector<DraftLine>& lines)
{
    // The count is of lines, not distinct items: two lines with the same item read "(2 SKUs)".
    return transfersCount(QT_TRANSLATE_N_NOOP("StockTransfersModel", "TOTAL TRANSFER VALUATION (%n SKUs):"),
                          static_cast<long long>(lines.size()));
}

std::optional<QString> refusal(const QString& fromBranch, const QString& toBranch, const std::vector<DraftLine>& lines)
{
    // The checks run in order and the first failure wins, so a same-branch transfer with no lines
    // reports only the branches.
    if (fromBranch == toBranch)
        return transfersText(QT_TRANSLATE_NOOP("StockTransfersModel", "Source and Destination branches cannot be the same."));
    if (lines.empty())
        return transfersText(QT_TRANSLATE_NOOP("StockTransfersModel", "Please add at least one item line to transfer."));
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (const auto problem = lines[i].qtyProblem())
            // The line's own message goes on in the sentence ("Line 2: enter a quantity above 0.").
            return transfersText(QT_TRANSLATE_NOOP("StockTransfersModel", "Line %1: %2"))
                .arg(AppLocale::leftToRight(QString::number(i + 1)), problem->left(1).toLower() + problem->mid(1));
    return std::nullopt;
}

Json createRequest(const QString& dataid, const QString& fromBranch, const QString& toBranch, const QString& date,
                   const QString& notes, const std::vector<DraftLine>& lines)
{
    // No checks are made here; qty is the parsed value, which is 0 for text that does not parse,
    // so refusal is the gate before this body is sent.
    Json body = Json::object();
    body["dataid"] = JsonUtil::str(dataid);
    body["from_branch"] = JsonUtil::str(fromBranch);
    body["to_branch"] = JsonUtil::str(toBranch);
    body["transfer_date"] = JsonUtil::str(date.trimmed());
    body["notes"] = JsonUtil::str(notes.trimmed());
    Json items = Json::array();
    for (const DraftLine& l : lines) {
        Json line = Json::object();
        line["item_id"] = l.itemId;
        line["qty"] = l.qty();
        line["rate"] = l.rate;
        items.push_back(std::move(line));
    }
    body["items"] = std::move(items);
    return body;
}

std::optional<QString> notEnoughBranches(const BranchList& branches)
{
    // notEnoughBranches and singleFacilityNotice share the same size test, so they show or hide
    // together.
    if (branches.size() >= 2)
        return std::nullopt;
    return transfersText(
        QT_TRANSLATE_NOOP("StockTransfersModel", "At least 2 branches are required to transfer stock. Please add branches first."));
}

std::optional<QString> singleFacilityNotice(const BranchList& branches)
{
    if (branches.size() >= 2)
        return std::nullopt;
    // With no branches at all, the notice names a translated "Head Office"; otherwise it names the
    // first cached branch.
    const QString name = branches.empty() ? transfersText(QT_TRANSLATE_NOOP("StockTransfersModel", "Head Office"))
                                          : AppLocale::isolated(branches.front().name);
    return transfersText(QT_TRANSLATE_NOOP("StockTransfersModel",
                                           "Single Company Facility: All inventory is held and managed directly at Head "
                                           "Office (%1). Inter-branch transfers become active when you configure additional "
                                           "retail branches or warehouses in Settings."))
        .arg(name);
}

SearchKeys searchKeys(const Json& t)
{
    SearchKeys k;
    // The branch codes are kept as they are for the exact filter comparison; lowered[1] and
    // lowered[2] are the same codes lower-cased, for the search.
    k.from = JsonUtil::text(t, "from_branch");
    k.to = JsonUtil::text(t, "to_branch");
    k.lowered[0] = JsonUtil::text(t, "transfer_no").toLower();
    k.lowered[1] = k.from.toLower();
    k.lowered[2] = k.to.toLower();
    k.lowered[3] = JsonUtil::text(t, "notes").toLower();
    return k;
}

std::vector<int> visibleRows(const std::vector<SearchKeys>& keys, const QString& search, const QString& fromFilter,
                             const QString& toFilter)
{
    // The search is lower-cased but not trimmed here; only the literal "All" disables a branch
    // filter.
    const QString q = search.toLower();
    const bool allFrom = fromFilter == QLatin1String("All");
    const bool allTo = toFilter == QLatin1String("All");
    std::vector<int> out;
    out.reserve(keys.size());
    for (int row = 0; row < int(keys.size()); ++row) {
        const SearchKeys& k = keys[std::size_t(row)];
        if (!allFrom && k.from != fromFilter)
            continue;
        if (!allTo && k.to != toFilter)
            continue;
        // A row passes when the query is found in any one of the four lowered fields.
        if (!q.isEmpty() && !k.lowered[0].contains(q) && !k.lowered[1].contains(q) && !k.lowered[2].contains(q)
            && !k.lowered[3].contains(q))
            continue;
        out.push_back(row);
    }
    return out;
}

std::vector<int> visibleRows(const JsonList& transfers, const QString& search, const QString& fromFilter, const QString& toFilter)
{
    // This overload rebuilds every transfer's keys on each call; the keys overload lets a model
    // read them once and reuse them.
    std::vector<SearchKeys> keys;
    keys.reserve(transfers.size());
    for (const Json& t : transfers)
        keys.push_back(searchKeys(t));
    return visibleRows(keys, search, fromFilter, toFilter);
}

JsonList visible(const JsonList& transfers, const QString& search, const QString& fromFilter, const QString& toFilter)
{
    JsonList out;
    for (int row : visibleRows(transfers, search, fromFilter, toFilter))
        out.push_back(transfers[std::size_t(row)]);
    return out;
}

QString transferNo(const Json& transfer) { return JsonUtil::text(transfer, "transfer_no", QStringLiteral("TRF-000")); }

QString status(const Json& transfer) { return JsonUtil::text(transfer, "status", QStringLiteral("Completed")); }

JsonList lines(const Json& transfer)
{
    // A transfer that is not an object, or has no array under "items", gives an empty list.
    if (!transfer.is_object())
        return {};
    const auto it = transfer.find("items");
    if (it == transfer.end() || !it->is_array())
        return {};
    return JsonList(it->begin(), it->end());
}

long long skuCount(const Json& transfer)
{
    if (transfer.is_object()) {
        const auto it = transfer.find("total_items");
        if (it != transfer.end() && it->is_number()) {
            // total_items is truncated toward zero, so 12.9 gives 12. A non-finite value, or one
            // whose magnitude is 1e15 or more, falls back to the number of items.
            const double v = std::trunc(it->get<double>());
            if (std::isfinite(v) && std::fabs(v) < 1e15)
                return static_cast<long long>(v);
        }
    }
    return static_cast<long long>(lines(transfer).size());
}

QString skuBadge(const Json& transfer)
{
    return transfersCount(QT_TRANSLATE_N_NOOP("StockTransfersModel", "%n SKUs"), skuCount(transfer));
}

QString statusText(const QString& status)
{
    // The states the server records, shown in the current language; any other as it came.
    static const char* const known[] = {QT_TRANSLATE_NOOP("StockTransfersModel", "Completed")};
    // Only "Completed" is known and translated; any other status is returned as the server sent
    // it.
    for (const char* state : known)
        if (status == QLatin1String(state))
            return transfersText(state);
    return status;
}

QString quantityText(double qty) { return NumberUtil::shortest(qty); }

ListedLine listedLine(const Json& line)
{
    ListedLine out;
    out.code = JsonUtil::text(line, "item_code", QStringLiteral("SKU"));
    out.name = JsonUtil::text(line, "item_name", QStringLiteral("Product"));
    out.quantity = quantityText(JsonUtil::number(line, "qty", 0.0)) + QLatin1Char(' ') + JsonUtil::text(line, "unit");
    // The amount is the server's own "amount" field, not recomputed from qty and rate.
    out.amount = Money::fromAmount(JsonUtil::number(line, "amount", 0.0));
    return out;
}

} // namespace StockTransfersModel

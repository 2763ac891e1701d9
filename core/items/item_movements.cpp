/*
 * Reads an item's transactions reply into rows whose cells are texts computed once: readReply()
 * checks the reply's shape and runs readRow() over each object line, and widestCells() then picks
 * each column's longest text for sizing. The rows are shared as a const list.
 */
#include "items/item_movements.h"

#include "items/items_registry_model.h"

namespace ItemMovements {

Row readRow(const Json& line)
{
    using ItemsRegistryModel::text;
    Row row;
    row.cells[DateColumn] = JsonUtil::has(line, "transaction_date") ? text(line, "transaction_date") : text(line, "date");
    row.cells[VoucherColumn] = text(line, "voucher_no");
    row.cells[KindColumn] = text(line, "voucher_type", QStringLiteral("Sales"));
    // An absent kind shows as "Sales" but does not mark the row as a sale.
    row.isSale = JsonUtil::has(line, "voucher_type") && line["voucher_type"] == Json("Sales");
    row.cells[PartyColumn] = text(line, "party_name", QStringLiteral("-"));
    row.cells[QtyInColumn] = ItemsRegistryModel::quantityCell(line, "qty_in");
    row.cells[QtyOutColumn] = ItemsRegistryModel::quantityCell(line, "qty_out");
    row.cells[RateColumn] = text(line, "rate", QStringLiteral("0"));
    row.cells[AmountColumn] = ItemsRegistryModel::money(line, "amount");
    // The amount is parsed back from its two-decimal cell, an unreadable one counting as zero.
    row.amount = Money::fromText(row.cells[AmountColumn]).value_or(Money());
    return row;
}

std::shared_ptr<const Rows> readReply(const Json& reply)
{
    auto rows = std::make_shared<Rows>();
    // Any failed check returns an empty list, never a null pointer.
    if (!JsonUtil::isSuccess(reply) || !reply.contains("data") || !reply["data"].is_array())
        return rows;
    const Json& data = reply["data"];
    rows->reserve(data.size());
    for (const Json& line : data)
        if (line.is_object())
            rows->push_back(readRow(line));
    return rows;
}

std::array<QString, kColumns> widestCells(const Rows& rows)
{
    std::array<QString, kColumns> widest;
    for (const Row& row : rows)
        for (std::size_t c = 0; c < widest.size(); ++c)
            if (row.cells[c].size() > widest[c].size())
                widest[c] = row.cells[c];
    return widest;
}

} // namespace ItemMovements

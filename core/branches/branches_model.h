#pragma once
// The branches view's rules without widgets: the metric texts over the whole list, the filter,
// the selected card, and the save request. A branch's code is its key: an edit names the branch
// by its id and keeps the code it was opened with, and a new branch may not take a code any
// branch of the workspace has, deactivated ones included.
#include "branches/branch.h"

#include <QString>
#include <optional>

namespace BranchesModel {

QString storesText(const BranchList& branches);     // "<n> Stores"
QString hubsText(const BranchList& branches);       // "<n> Hubs"
QString consolidatedSales(const BranchList& branches, const QString& baseCurrency);
// "All Branches" for "all"; else the first branch whose id matches, by name; else the id itself.
QString activeScope(const BranchList& branches, const QString& activeBranchId);
// Search (already trimmed; lower-cased here) over name, code and address; facility "Retail",
// "Warehouse" or anything else for all.
BranchList visible(const BranchList& branches, const QString& search, const QString& facility);
bool isSelected(const Branch& branch, const QString& activeBranchId);

struct BranchForm {
    QString name, code, phone, email, vat, address;
    QString currency = QStringLiteral("AED");
    bool warehouse = false;
};
// A refusal message, or none when the form can be saved: the name is required, and a new
// branch's code must not be the code of any of `allBranches` (letter case ignored), which holds
// the deactivated branches too.
std::optional<QString> refusal(const BranchForm& form, bool editing, const BranchList& allBranches);
// dataid, branch_code, name, currency, is_warehouse, phone, email, vat_number, address, and last
// id (only for an edit: the edited branch's id, which our own server reads and another ignores).
// Without an id the server adds a branch and refuses a code that is taken.
Json saveRequest(const QString& dataid, const BranchForm& form, const std::optional<QString>& editedId = std::nullopt);
// `text` as a run that reads left to right inside any paragraph (a phone number such as
// "+971 50 123 4567" keeps its plus in front in Arabic): wrapped in the isolate marks U+2066 and
// U+2069. Empty text stays empty.
QString isolatedLtr(const QString& text);
// The branches that are trading, in order (the list may hold deactivated ones).
BranchList active(const BranchList& branches);

} // namespace BranchesModel

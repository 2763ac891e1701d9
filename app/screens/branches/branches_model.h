#pragma once
// The branches view's rules without widgets: the metric texts over the whole list, the filter,
// the selected card, and the save request. A branch's code is its key: an edit keeps the code it
// was opened with, and a new branch may not take a code the list already has.
#include "models/branch.h"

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
// branch's code must not be one of the list's codes (letter case ignored).
std::optional<QString> refusal(const BranchForm& form, bool editing, const BranchList& branches);
Json saveRequest(const QString& dataid, const BranchForm& form);

} // namespace BranchesModel

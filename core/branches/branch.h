#pragma once
// A branch or warehouse of the workspace, read tolerantly from server rows and stored rows.
#include "json/json.h"
#include "money/money.h"

#include <QString>
#include <stdexcept>

class Branch {
public:
    QString id;
    QString branchCode;
    QString name;
    QString country = QStringLiteral("UAE");
    QString currency = QStringLiteral("AED");
    QString phone;
    QString email;
    QString address;
    QString vatNumber;
    bool isWarehouse = false;
    bool isActive = true;
    long long salesCount = 0;
    Money totalSales; // read in cents
    long long stockItemsCount = 0;

    // Throws std::invalid_argument when a count or the total is present but not a number.
    static Branch fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Branch&) const = default;
};

using BranchList = std::vector<Branch>;

namespace BranchScope {
// The consolidated scope, over every branch.
inline const QString kAll = QStringLiteral("all");
// The scope the shell shows over a freshly loaded list: the lone branch when there is one; the
// active id when a branch of the list has it as id or code; else (the active branch was
// deactivated or is gone) the consolidated view, so the header, the branches view and every
// screen move there together instead of naming a branch that is no longer listed.
QString reconciled(const BranchList& branches, const QString& activeBranchId);
} // namespace BranchScope

#pragma once
// A branch or warehouse of the workspace, read tolerantly from server rows and stored rows.
#include "utils/json.h"
#include "utils/money.h"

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
    double totalSales = 0.0;
    long long stockItemsCount = 0;

    // Throws std::invalid_argument when a count or the total is present but not a number.
    static Branch fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Branch&) const = default;
};

using BranchList = std::vector<Branch>;

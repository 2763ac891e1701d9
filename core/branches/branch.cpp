/*
 * Reads a branch from a server or stored row, falling back for each missing key, and writes it
 * back as a row that fromJson reads again. It also picks the scope the shell shows over a loaded
 * list. The anonymous-namespace helpers turn loose JSON flags and counts into typed values, and
 * only a count or total that is present but not a number throws.
 */
#include "branches/branch.h"

#include <QStringList>
#include <cmath>
#include <utility>

namespace {

// A flag is true only for true, the integer 1, the float 1.0 or the text "1". Values such as
// "true", 2 or null give false, and only an absent key gives whenAbsent.
bool flag(const Json& json, const char* key, bool whenAbsent)
{
    if (!JsonUtil::has(json, key))
        return whenAbsent;
    const Json& v = json.at(key);
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number_integer())
        return v.get<long long>() == 1;
    if (v.is_number_float())
        return v.get<double>() == 1.0;
    if (v.is_string())
        return v.get<std::string>() == "1";
    return false;
}

const Json* present(const Json& json, const char* key)
{
    if (!JsonUtil::has(json, key))
        return nullptr;
    return &json.at(key);
}

// An absent key reads as 0, but a present non-number, null included, throws.
double numberOrThrow(const Json& json, const char* key)
{
    const Json* v = present(json, key);
    if (!v)
        return 0.0;
    if (!v->is_number())
        throw std::invalid_argument(std::string("Branch: ") + key + " is not a number");
    return v->get<double>();
}

} // namespace

Branch Branch::fromJson(const Json& json)
{
    Branch b;
    if (JsonUtil::has(json, "branch_code"))
        b.branchCode = JsonUtil::text(json, "branch_code");
    else
        b.branchCode = JsonUtil::text(json, "id");
    // When branch_code is present but empty, the id falls back to "id":
    // {"branch_code":"","id":"7"} gives id "7" and an empty code, while {"id":"B1"} gives "B1" for
    // both.
    b.id = !b.branchCode.isEmpty() ? b.branchCode : JsonUtil::text(json, "id");
    b.name = JsonUtil::text(json, "name");
    b.phone = JsonUtil::text(json, "phone");
    b.email = JsonUtil::text(json, "email");
    b.address = JsonUtil::text(json, "address");
    b.country = JsonUtil::text(json, "country", QStringLiteral("UAE"));
    b.currency = JsonUtil::text(json, "currency", QStringLiteral("AED"));
    b.vatNumber = JsonUtil::has(json, "vat_number") ? JsonUtil::text(json, "vat_number")
                                                    : JsonUtil::text(json, "vatNumber");
    b.isWarehouse = flag(json, "is_warehouse", false);
    b.isActive = flag(json, "is_active", true);
    // Fractions are cut toward zero, so 12.9 becomes 12.
    b.salesCount = (long long)std::trunc(numberOrThrow(json, "sales_count"));
    b.totalSales = Money::fromAmount(numberOrThrow(json, "total_sales"));
    b.stockItemsCount = (long long)std::trunc(numberOrThrow(json, "stock_items_count"));
    return b;
}

Json Branch::toJson() const
{
    using JsonUtil::str;
    Json j = Json::object();
    j["id"] = str(id);
    j["branch_code"] = str(branchCode);
    j["name"] = str(name);
    j["country"] = str(country);
    j["currency"] = str(currency);
    j["phone"] = str(phone);
    j["email"] = str(email);
    j["address"] = str(address);
    j["vat_number"] = str(vatNumber);
    j["vatNumber"] = str(vatNumber);
    // Written as 1 or 0, which flag() reads back as true or false.
    j["is_warehouse"] = isWarehouse ? 1 : 0;
    j["is_active"] = isActive ? 1 : 0;
    j["sales_count"] = salesCount;
    j["total_sales"] = totalSales.amount();
    j["stock_items_count"] = stockItemsCount;
    return j;
}

namespace BranchScope {

QString reconciled(const BranchList& branches, const QString& activeBranchId)
{
    // A lone branch wins whatever the active id is, and an empty list falls through to kAll.
    if (branches.size() == 1)
        return branches.front().id;
    for (const Branch& b : branches)
        if (b.id == activeBranchId || b.branchCode == activeBranchId)
            return activeBranchId;
    return kAll;
}

} // namespace BranchScope

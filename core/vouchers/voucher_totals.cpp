#include "vouchers/voucher_totals.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

bool isSalesTypeName(const Json& value)
{
    return JsonUtil::textForm(value).toLower().contains(QLatin1String("sales"));
}

double amountOf(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return NumberUtil::parseOr(QString::fromStdString(value.get<std::string>()), 0.0);
    return 0.0;
}

} // namespace

VoucherTotals VoucherTotals::of(const JsonList& vouchers)
{
    VoucherTotals totals;
    totals.list = &vouchers;
    totals.listSize = vouchers.size();
    // Type names and branch ids repeat: each distinct text is looked at once.
    std::unordered_map<std::string, bool> salesByTypeText;
    std::unordered_map<std::string, Sales> byBranchText;
    std::vector<std::string> branchOrder;
    for (const Json& voucher : vouchers) {
        if (!voucher.is_object())
            continue;
        const Json* type = nullptr;
        const Json* amount = nullptr;
        const Json* branch = nullptr;
        // One walk over the members instead of a linear look-up per field.
        for (const auto& [key, value] : voucher.items()) {
            if (value.is_null())
                continue;
            if (key == "voucher_type_name")
                type = &value;
            else if (key == "total_amount")
                amount = &value;
            else if (key == "branch_id")
                branch = &value;
        }
        if (!type)
            continue; // no type name: never a sale
        bool sale;
        if (type->is_string()) {
            const std::string& name = type->get_ref<const std::string&>();
            auto it = salesByTypeText.find(name);
            if (it == salesByTypeText.end())
                it = salesByTypeText.emplace(name, isSalesTypeName(*type)).first;
            sale = it->second;
        } else {
            sale = isSalesTypeName(*type);
        }
        if (!sale)
            continue;
        const double value = amount ? amountOf(*amount) : 0.0;
        totals.all.amount += value;
        ++totals.all.count;
        if (branch) {
            std::string id = branch->is_string() ? branch->get<std::string>() : branch->dump();
            auto [it, added] = byBranchText.try_emplace(std::move(id));
            if (added)
                branchOrder.push_back(it->first);
            it->second.amount += value;
            ++it->second.count;
        }
    }
    totals.byBranch.reserve(qsizetype(branchOrder.size()));
    for (const std::string& id : branchOrder)
        totals.byBranch.insert(QString::fromStdString(id), byBranchText[id]);
    return totals;
}

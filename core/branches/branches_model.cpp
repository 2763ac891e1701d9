/*
 * Computes the branches view's texts, filter, selection test, save check and save body from a
 * branch list, with no state of its own: each function reads its arguments and returns a fresh
 * value. Counts go through Qt's %n plural translation, and sales are summed as Money before they
 * are formatted. Messages that name a code or a branch wrap them with AppLocale, so they keep
 * their direction inside translated text.
 */
#include "branches/branches_model.h"

#include "locale/app_locale.h"

#include <QCoreApplication>

namespace BranchesModel {

QString storesText(const BranchList& branches)
{
    int n = 0;
    for (const Branch& b : branches)
        n += b.isWarehouse ? 0 : 1;
    // Every branch in the given list that is not a warehouse counts, active or not.
    return QCoreApplication::translate("BranchesModel", "%n Stores", nullptr, n);
}

QString hubsText(const BranchList& branches)
{
    int n = 0;
    for (const Branch& b : branches)
        n += b.isWarehouse ? 1 : 0;
    return QCoreApplication::translate("BranchesModel", "%n Hubs", nullptr, n);
}

QString consolidatedSales(const BranchList& branches, const QString& baseCurrency)
{
    // Summed as Money values and formatted once, rather than adding formatted or written amounts.
    Money sum;
    for (const Branch& b : branches)
        sum += b.totalSales;
    return sum.text(baseCurrency, Money::Format::Grouped);
}

QString activeScope(const BranchList& branches, const QString& activeBranchId)
{
    if (activeBranchId == QLatin1String("all"))
        return QCoreApplication::translate("BranchesModel", "All Branches");
    for (const Branch& b : branches)
        if (b.id == activeBranchId)
            return b.name;
    return activeBranchId;
}

BranchList visible(const BranchList& branches, const QString& search, const QString& facility)
{
    const QString q = search.toLower();
    BranchList out;
    for (const Branch& b : branches) {
        // An empty search passes every branch; otherwise one hit in name, code or address is
        // enough, so "b0" matches code "B01".
        if (!q.isEmpty() && !b.name.toLower().contains(q) && !b.branchCode.toLower().contains(q) && !b.address.toLower().contains(q))
            continue;
        if (facility == QLatin1String("Retail") && b.isWarehouse)
            continue;
        if (facility == QLatin1String("Warehouse") && !b.isWarehouse)
            continue;
        out.push_back(b);
    }
    return out;
}

bool isSelected(const Branch& branch, const QString& activeBranchId)
{
    return activeBranchId == branch.id || activeBranchId == branch.branchCode;
}

std::optional<QString> refusal(const BranchForm& form, bool editing, const BranchList& allBranches)
{
    if (form.name.trimmed().isEmpty())
        return QCoreApplication::translate("BranchesModel", "Branch Name is required");
    const QString code = form.code.trimmed();
    // The code is checked only for a new branch with a non-empty code: an edit keeps its code, and
    // a blank code is not checked.
    if (!editing && !code.isEmpty())
        for (const Branch& b : allBranches)
            if (b.branchCode.compare(code, Qt::CaseInsensitive) == 0)
                return b.isActive ? QCoreApplication::translate("BranchesModel", "Branch code \"%1\" is already used by \"%2\".")
                                        .arg(AppLocale::leftToRight(code), AppLocale::isolated(b.name))
                                  : QCoreApplication::translate("BranchesModel",
                                                                "Branch code \"%1\" is already used by the deactivated branch \"%2\".")
                                        .arg(AppLocale::leftToRight(code), AppLocale::isolated(b.name));
    return std::nullopt;
}

BranchList active(const BranchList& branches)
{
    BranchList out;
    for (const Branch& b : branches)
        if (b.isActive)
            out.push_back(b);
    return out;
}

Json saveRequest(const QString& dataid, const BranchForm& form, const std::optional<QString>& editedId)
{
    Json body = Json::object();
    body["dataid"] = JsonUtil::str(dataid);
    // Every text but the currency is trimmed before it is sent.
    body["branch_code"] = JsonUtil::str(form.code.trimmed());
    body["name"] = JsonUtil::str(form.name.trimmed());
    body["currency"] = JsonUtil::str(form.currency);
    body["is_warehouse"] = form.warehouse ? 1 : 0;
    body["phone"] = JsonUtil::str(form.phone.trimmed());
    body["email"] = JsonUtil::str(form.email.trimmed());
    body["vat_number"] = JsonUtil::str(form.vat.trimmed());
    body["address"] = JsonUtil::str(form.address.trimmed());
    // The edited branch as our own server knows it (its code may change with the edit): last, so
    // that a server which keys branches by their code alone reads the body as usual.
    if (editedId)
        body["id"] = JsonUtil::str(*editedId);
    return body;
}

// Set apart left to right in every language; a number that opens with its plus keeps it in front.
QString isolatedLtr(const QString& text) { return AppLocale::leftToRight(text, QStringLiteral("ar")); }

} // namespace BranchesModel

/*
 * Turns the workspace's vouchers, timesheets and ledgers into the dashboard's figures. The three
 * compute overloads feed each other. The first builds the voucher totals, the second reads the
 * unbilled-time and inventory values from the lists, and the third rebuilds totals made in another
 * base currency. figures() then takes the sales of the active branch, names the branch, splits
 * revenue by branch and describes the first five vouchers. Every amount comes out in the base
 * currency, and a voucher in another currency also keeps its own amount as text.
 */
#include "dashboard/dashboard_metrics.h"

#include "locale/app_locale.h"
#include "reports/report_data.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// An amount after its currency's code, digits grouped: "USD 1,200.56" (never a symbol such as "$",
// which several currencies share).
QString codeAmount(const QString& code, Money amount)
{
    // Formats with a fixed code so the prefix is known, then swaps that prefix for the wanted
    // code, keeping the grouping and decimals Money gives.
    return amount.text(QStringLiteral("AED"), Money::Format::Grouped).replace(QStringLiteral("AED "), code + QLatin1Char(' '));
}

// The figures from totals made in `baseCurrency`.
DashboardMetrics figures(const BranchList& branches, const QString& activeBranchId, const QString& baseCurrency,
                         const RecordList<Voucher>& vouchers, const VoucherTotals& totals, Money unbilledTimeValue,
                         Money inventoryValue);

} // namespace

// Each unbilled sheet's durationValue is read as minutes at 150 an hour: 90 minutes add 90 / 60 *
// 150 = 225.0. Sheets in any other billing status add nothing, and an empty list gives
// fromAmount(0.0).
Money DashboardFigures::unbilledTimeValue(const RecordList<Timesheet>& timesheets)
{
    // Minutes are no whole cents (a minute is 2.50, a second of it not): the values are added as
    // they are and the sum is taken in cents.
    double value = 0.0;
    for (const Timesheet& sheet : timesheets) {
        if (sheet.billingStatus != QLatin1String("Unbilled"))
            continue;
        value += sheet.durationValue / 60.0 * 150.0;
    }
    return Money::fromAmount(value);
}

// Each Asset ledger whose name holds "inventory" in any letter case replaces the value found so
// far, so with several such ledgers the last in list order wins. A balance of -500.00 yields
// 500.00.
Money DashboardFigures::inventoryValue(const RecordList<Ledger>& ledgers)
{
    Money value;
    for (const Ledger& ledger : ledgers) {
        if (ledger.groupType != QLatin1String("Asset") || !ledger.has(Ledger::Name))
            continue;
        if (ledger.name.toLower().contains(QLatin1String("inventory")))
            value = ledger.currentBalance < Money() ? -ledger.currentBalance : ledger.currentBalance;
    }
    return value;
}

DashboardMetrics DashboardFigures::compute(const BranchList& branches, const QString& activeBranchId, const QString& baseCurrency,
                                           const RecordList<Voucher>& vouchers, const RecordList<Timesheet>& timesheets,
                                           const RecordList<Ledger>& ledgers)
{
    // The totals are built from this very voucher list in the base currency.
    return compute(branches, activeBranchId, baseCurrency, vouchers, VoucherTotals::of(vouchers, baseCurrency), timesheets, ledgers);
}

DashboardMetrics DashboardFigures::compute(const BranchList& branches, const QString& activeBranchId, const QString& baseCurrency,
                                           const RecordList<Voucher>& vouchers, const VoucherTotals& totals,
                                           const RecordList<Timesheet>& timesheets, const RecordList<Ledger>& ledgers)
{
    // Both whole-list figures are read on the calling thread before the shared step.
    return compute(branches, activeBranchId, baseCurrency, vouchers, totals, unbilledTimeValue(timesheets), inventoryValue(ledgers));
}

DashboardMetrics DashboardFigures::compute(const BranchList& branches, const QString& activeBranchId, const QString& baseCurrency,
                                           const RecordList<Voucher>& vouchers, const VoucherTotals& totals,
                                           Money unbilledTimeValue, Money inventoryValue)
{
    // Totals made in another base currency are made again in this one.
    if (totals.baseCurrency != baseCurrency)
        return figures(branches, activeBranchId, baseCurrency, vouchers,
                       totals.list ? VoucherTotals::of(*totals.list, baseCurrency) : VoucherTotals::of(vouchers, baseCurrency),
                       unbilledTimeValue, inventoryValue);
    // Totals already made in this base currency are used as given.
    return figures(branches, activeBranchId, baseCurrency, vouchers, totals, unbilledTimeValue, inventoryValue);
}

namespace {

DashboardMetrics figures(const BranchList& branches, const QString& activeBranchId, const QString& baseCurrency,
                         const RecordList<Voucher>& vouchers, const VoucherTotals& totals, Money unbilledTimeValue,
                         Money inventoryValue)
{
    DashboardMetrics m;
    m.consolidated = activeBranchId == BranchScope::kAll;
    m.branchCount = int(branches.size());

    // A voucher without a branch counts only in the consolidated view.
    const VoucherTotals::Sales sales = m.consolidated ? totals.all : totals.forBranch(activeBranchId);
    m.revenue = totals.revenue(sales);
    // The VAT note is set only when some sale was counted, so a branch with no sales shows zero
    // revenue without it.
    m.revenueIncludesVat = !totals.vatKnown() && sales.count > 0;
    m.salesCount = sales.count;
    m.unbilledTimeValue = unbilledTimeValue;
    m.inventoryValue = inventoryValue;

    // Two searches run in one pass. byId needs the exact id, while byIdOrCode also accepts a
    // branch code, and the first match of each wins.
    const Branch* byId = nullptr;
    const Branch* byIdOrCode = nullptr;
    for (const Branch& b : branches) {
        if (!byId && b.id == activeBranchId)
            byId = &b;
        if (!byIdOrCode && (b.id == activeBranchId || b.branchCode == activeBranchId))
            byIdOrCode = &b;
    }
    const Branch* chosen = byIdOrCode ? byIdOrCode : (branches.empty() ? nullptr : &branches.front());
    // The books are kept in the base currency, and so is every figure here, in every branch.
    m.displayCurrency = baseCurrency;
    // The name prefers an exact id, then a code match, then the first branch. So with "all" and no
    // branch of that id or code, the subtitle shows the first branch's name, and only an empty
    // branch list gives "All".
    m.branchName = byId ? byId->name : (chosen ? chosen->name : QStringLiteral("All"));

    for (const Branch& b : branches) {
        DashboardMetrics::Contribution c;
        c.branchId = b.id;
        c.name = b.name;
        c.currency = baseCurrency;
        c.sales = totals.revenue(totals.forBranch(b.id));
        // Each branch's sales are divided by the whole revenue and clamped to 0..1: 250.00 of
        // 1,000.00 is 25000 / 100000 = 0.25. A zero revenue gives 0 instead of a division, and a
        // negative ratio becomes 0.
        c.share = m.revenue.cents() != 0 ? qBound(0.0, double(c.sales.cents()) / double(m.revenue.cents()), 1.0) : 0.0;
        m.contributions << c;
    }

    static const QString kVoucherType = QStringLiteral("Voucher");
    // The first five vouchers are taken in the order the list already has; nothing here sorts
    // them.
    const int shown = int(qMin<size_t>(5, vouchers.size()));
    for (int i = 0; i < shown; ++i) {
        const Voucher& v = vouchers[size_t(i)];
        DashboardMetrics::Transaction t;
        t.typeName = Voucher::orElse(v.has(Voucher::HasTypeName), v.typeName, kVoucherType);
        t.isSale = v.has(Voucher::Sale);
        // A missing member is left empty and shown as a dash, never as "null".
        const QString dash = QStringLiteral("\u2014");
        auto shownText = [&dash](const QString& text) { return text.isEmpty() ? dash : text; };
        t.voucherNo = v.voucherNo;
        // The customer's name comes first. Without one, the title uses the number held left to
        // right, or a plain caption when the number is empty too.
        t.title = v.has(Voucher::HasCustomerName) ? v.customerName
                  : t.voucherNo.isEmpty()          ? QCoreApplication::translate("DashboardScreen", "Transaction")
                                                   : QCoreApplication::translate("DashboardScreen", "Transaction #%1").arg(AppLocale::leftToRight(t.voucherNo));
        t.date = v.voucherDate;
        t.branchId = v.branchId;
        // The date and the branch code read left to right inside an Arabic line.
        t.line = QCoreApplication::translate("DashboardScreen", "%1 | %2 | Branch: %3")
                     .arg(AppLocale::leftToRight(shownText(t.date)),
                          AppLocale::isolated(Reports::voucherKindIn(AppLocale::currentLocale(), t.typeName)),
                          AppLocale::leftToRight(shownText(t.branchId)));
        t.currency = baseCurrency;
        t.amount = v.baseAmount(baseCurrency);
        // A voucher in another currency keeps its own total and its code, trimmed and upper-cased,
        // beside the converted amount. In the base currency these stay empty.
        if (!v.inCurrency(baseCurrency)) {
            t.ownCurrency = v.reportCurrency().trimmed().toUpper();
            t.ownAmount = v.total;
            t.ownText = codeAmount(t.ownCurrency, v.total);
        }
        m.recent << t;
    }
    return m;
}

} // namespace

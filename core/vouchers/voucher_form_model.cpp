/*
 * Holds the arguments a voucher form opens with and works out a due date from payment terms. The
 * constructor replaces absent shared lists and rates with empty ones, so the accessors can use
 * them without null checks. The callbacks run through saved and cancelled.
 */
#include "vouchers/voucher_form_model.h"

VoucherFormArguments::VoucherFormArguments(const Json& user, const SharedItems& items, const SharedRecords<Ledger>& ledgers,
                                           const SharedBranchList& branches, const QString& activeBranchId,
                                           const QString& baseCurrency, const SharedExchangeRates& exchangeRates,
                                           Callback onSaved, Callback onCancel)
    : user(user),
      items(items ? items : makeSharedRecords<Item>()),
      ledgers(ledgers ? ledgers : makeSharedRecords<Ledger>()),
      branches(branches ? branches : std::make_shared<BranchList>()),
      activeBranchId(activeBranchId),
      baseCurrency(baseCurrency),
      exchangeRates(exchangeRates ? exchangeRates : std::make_shared<ExchangeRates>()),
      onSaved(std::move(onSaved)),
      onCancel(std::move(onCancel))
{
}

Json VoucherFormArguments::dataid() const
{
    // Checking is_object first keeps contains from being asked of a non-object user, which gives
    // null instead.
    return user.is_object() && user.contains("dataid") ? user["dataid"] : Json();
}

double VoucherFormArguments::exchangeRate(const QString& currency) const { return exchangeRates->rateOf(currency); }

void VoucherFormArguments::saved() const
{
    if (onSaved) {
        auto cb = onSaved;
        cb();
    }
}

void VoucherFormArguments::cancelled() const
{
    if (onCancel) {
        auto cb = onCancel;
        cb();
    }
}

QDateTime voucherDueDate(const QDateTime& date, const QString& terms, std::initializer_list<int> netDays)
{
    int days = 0;
    // Terms must match "Net N" exactly, letter case included. With {15, 30, 60} and "Net 30", days
    // becomes 30, and if N is repeated in netDays the last match is used.
    for (int n : netDays)
        if (terms == QStringLiteral("Net %1").arg(n))
            days = n;
    // This adds whole 24-hour spans of milliseconds. The qint64 cast keeps 30 days (2,592,000,000
    // ms) from overflowing an int.
    return date.addMSecs(qint64(days) * 24 * 3600 * 1000);
}

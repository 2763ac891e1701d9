/*
 * Works out the checkout screen's totals and split-payment status from one SaleInput. It copies
 * the input twice, forcing cash mode and then split mode, and takes the figures of each from
 * SaleRequest::figures. So both payment panels can be shown whatever mode is selected. The split
 * state chosen in of() picks the status line that splitStatusText writes.
 */
#include "pos/checkout_figures.h"

#include "locale/app_locale.h"
#include "json/json.h"

#include <QCoreApplication>

namespace {

QString moneyText(const QString& currency, long long cents)
{
    // The amount is wrapped left to right, so its digits and sign keep their order inside an
    // Arabic line.
    return AppLocale::leftToRight(Money::fromCents(cents).text(currency, Money::Format::Plain));
}

long long portionCents(const QString& text)
{
    // Text that does not parse counts as zero cents.
    return Money::fromText(text).value_or(Money()).cents();
}

} // namespace

CheckoutFigures CheckoutFigures::of(const SaleInput& input)
{
    CheckoutFigures c;
    SaleInput cash = input;
    cash.mode = PaymentMode::Cash;
    const SaleFigures asCash = SaleRequest::figures(cash);
    c.totalCents = asCash.totalCents;
    c.cashChangeCents = asCash.changeCents;

    SaleInput split = input;
    split.mode = PaymentMode::Split;
    const SaleFigures asSplit = SaleRequest::figures(split);
    c.splitPaidCents = asSplit.tenderedCents;
    // This is clamped at zero, so an overpaid split shows nothing due.
    c.splitDueCents = std::max(0LL, c.totalCents - c.splitPaidCents);
    c.splitChangeCents = asSplit.changeCents;
    // The states are checked in order. Take a total of 100.00 and 120.00 paid, giving 20.00
    // change. If the typed split cash is 50.00, that covers the change, so the state is Change. If
    // only 10.00 was typed as cash, the state is OverCash.
    if (c.splitDueCents > 0)
        c.splitState = SplitState::Due;
    else if (c.splitChangeCents == 0)
        c.splitState = SplitState::Covered;
    else if (c.splitChangeCents <= portionCents(input.splitCash))
        c.splitState = SplitState::Change;
    else
        c.splitState = SplitState::OverCash;
    return c;
}

std::pair<long long, long long> CheckoutFigures::defaultSplit(long long totalCents)
{
    // The odd cent goes to the first portion: 10.01 splits as 5.01 and 5.00.
    const long long card = totalCents / 2;
    return {totalCents - card, card};
}

QString CheckoutFigures::splitStatusText(const QString& currency) const
{
    switch (splitState) {
    case SplitState::Due:
        return QCoreApplication::translate("CheckoutFigures", "DUE: %1").arg(moneyText(currency, splitDueCents));
    case SplitState::Covered:
        return QCoreApplication::translate("CheckoutFigures", "FULL AMOUNT COVERED");
    case SplitState::Change:
        return QCoreApplication::translate("CheckoutFigures", "CHANGE DUE: %1").arg(moneyText(currency, splitChangeCents));
    case SplitState::OverCash:
        return QCoreApplication::translate("CheckoutFigures", "OVER BY: %1").arg(moneyText(currency, splitChangeCents));
    }
    // This is reached only for a state outside the four cases, which writes an empty line.
    return {};
}

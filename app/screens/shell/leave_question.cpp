/*
 * Builds the warning shown before the counter session is left. CounterLoss::of reads the session
 * into a cart line count, a cart total, a parked count and a list of unsettled sale titles. text
 * turns these into at most two sentences. The loss sentence is put together in English from fixed
 * pieces, or in Arabic from whole translated sentences; the unsettled sentence always goes through
 * translation.
 */
#include "screens/shell/leave_question.h"

#include "pos/pos_format.h"
#include "pos/sale_request.h"
#include "pos/counter_session.h"
#include "locale/app_locale.h"

#include <QCoreApplication>

#include <QStringList>

QString CounterLoss::text(const QString& leaving) const
{
    QStringList sentences;
    // When both counts are zero there is no loss sentence; with nothing unresolved either, the
    // result is the empty string.
    if (cartLines > 0 || parked > 0)
        sentences << lossText(leaving);
    if (!unresolved.isEmpty())
        sentences << unresolvedText();
    return sentences.join(QLatin1Char(' '));
}

QString CounterLoss::unresolvedText() const
{
    return QCoreApplication::translate("CounterLoss", "Not settled yet: %1. Kept on this computer and checked with the "
                                                      "server again at your next sign-in.")
        .arg(unresolved.join(QCoreApplication::translate("CounterLoss", ", ")));
}

QString CounterLoss::lossText(const QString& leaving) const
{
    if (AppLocale::isArabic())
        return arabicText(leaving);
    QStringList parts;
    if (cartLines > 0)
        parts << QStringLiteral("The cart of %1 %2 (%3)").arg(cartLines).arg(cartLines == 1 ? QStringLiteral("line") : QStringLiteral("lines"), cartTotal);
    if (parked > 0)
        parts << QStringLiteral("%1 parked sale(s)").arg(parked);
    return parts.join(QStringLiteral(" and ")) + QStringLiteral(" at the counter will be lost when you ") + leaving + QLatin1Char('.');
}

QString CounterLoss::arabicText(const QString& leaving) const
{
    // Whole sentences, so that the translation orders them; the counts choose their plural forms.
    const QString cart = QCoreApplication::translate("CounterLoss", "the cart of %n line(s) (%1)", nullptr, cartLines)
                             .arg(AppLocale::leftToRight(cartTotal));
    const QString held = QCoreApplication::translate("CounterLoss", "%n parked sale(s)", nullptr, parked);
    // Both phrases are built, but only those with a nonzero count are used. With no cart lines the
    // parked phrase stands alone.
    const QString lost = cartLines > 0 && parked > 0
                             ? QCoreApplication::translate("CounterLoss", "%1 and %2").arg(cart, held)
                             : cartLines > 0 ? cart : held;
    // Any leaving text other than exactly "sign out" gets the closing-window sentence.
    if (leaving == QLatin1String("sign out"))
        return QCoreApplication::translate("CounterLoss", "Signing out will lose %1 at the counter.").arg(lost);
    return QCoreApplication::translate("CounterLoss", "Closing the window will lose %1 at the counter.").arg(lost);
}

CounterLoss CounterLoss::of(const CounterSession* session, const QString& currency)
{
    CounterLoss loss;
    if (!session)
        return loss;
    const PosCart& cart = *session->cart();
    // A cart that holds an unresolved sale's lines counts as zero lines, so its total is not
    // computed. That sale is named in the unresolved list instead.
    loss.cartLines = session->cartIsUnresolved() ? 0 : cart.count();
    if (loss.cartLines > 0)
        loss.cartTotal = Money::fromCents(SaleRequest::figures(SaleInput::fromCart(cart)).totalCents)
                             .text(currency.isEmpty() ? QStringLiteral("AED") : currency, Money::Format::Plain);
    loss.parked = session->heldBills()->count();
    // Only open sales and those the server did not record are named. The sale in transit, if there
    // is one, is added after them.
    for (const UnresolvedSale& s : session->unresolvedSales())
        if (s.isOpen() || s.state == UnresolvedSale::State::NotRecorded)
            loss.unresolved << s.title();
    if (const std::optional<UnresolvedSale> going = session->saleOnItsWay())
        loss.unresolved << going->title();
    return loss;
}

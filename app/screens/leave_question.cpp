/*
 * Turns what a counter session still holds (its cart lines with their total, and its parked sales)
 * into one warning sentence that ends in what the user is about to do. A null session counts as
 * holding nothing.
 */
#include "screens/leave_question.h"

#include "screens/pos/pos_format.h"
#include "screens/pos/sale_request.h"
#include "services/counter_session.h"

#include <QStringList>

QString CounterLoss::text(const QString& leaving) const
{
    QStringList parts;
    if (cartLines > 0)
        parts << QStringLiteral("The cart of %1 %2 (%3)").arg(cartLines).arg(cartLines == 1 ? QStringLiteral("line") : QStringLiteral("lines"), cartTotal);
    if (parked > 0)
        parts << QStringLiteral("%1 parked sale(s)").arg(parked);
    return parts.join(QStringLiteral(" and ")) + QStringLiteral(" at the counter will be lost when you ") + leaving + QLatin1Char('.');
}

CounterLoss CounterLoss::of(const CounterSession* session, const QString& currency)
{
    CounterLoss loss;
    if (!session)
        return loss;
    const PosCart& cart = *session->cart();
    loss.cartLines = cart.count();
    // The total is worked out only for a non-empty cart, from the sale figures in cents divided by
    // 100. An empty currency falls back to AED.
    if (loss.cartLines > 0)
        loss.cartTotal = PosFormat::money(currency.isEmpty() ? QStringLiteral("AED") : currency,
                                          double(SaleRequest::figures(SaleInput::fromCart(cart)).totalCents) / 100.0);
    loss.parked = session->heldBills()->count();
    return loss;
}

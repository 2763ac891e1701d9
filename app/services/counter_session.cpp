/*
 * Holds the counter's cart and held bills, a sale number that stays the same while a sale is
 * retried, and the shift's takings kept as JSON text in the shared preferences. saleCompleted
 * clears the number and its attempts, so the next saleNumber call draws a fresh one.
 * recordSaleTakings reads the stored totals, adds to them, writes them back and signals the
 * change.
 */
#include "services/counter_session.h"

#include "screens/pos/sale_request.h"
#include "utils/shared_prefs_helper.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <cmath>

CounterSession::CounterSession(QObject* parent) : QObject(parent), m_cart(new PosCart(this)), m_heldBills(new HeldBills(this)) {}

void CounterSession::saleCompleted()
{
    m_saleNumber.clear();
    m_saleCartKey.clear();
    m_saleAttempts.clear();
    m_saleOutcomeUnknown = false;
}

QString CounterSession::saleNumber(const QByteArray& cartKey)
{
    // A new number is drawn when none is held, or when the cart key changed and no attempt is
    // recorded; once attempts exist the number is kept even for a changed cart.
    if (m_saleNumber.isEmpty() || (cartKey != m_saleCartKey && m_saleAttempts.empty())) {
        m_saleCartKey = cartKey;
        // A set number source wins; otherwise the current time and a random 16-bit value form the
        // number.
        m_saleNumber = m_numberSource ? m_numberSource()
                                      : SaleRequest::voucherNumber(QDateTime::currentMSecsSinceEpoch(),
                                                                   quint16(QRandomGenerator::global()->bounded(65536)));
    }
    return m_saleNumber;
}

namespace {
long long centsPart(double amount)
{
    // NaN, zero, negative amounts and amounts above 1e12 add nothing: -5.0 contributes 0 cents.
    if (!std::isfinite(amount) || amount <= 0.0 || amount > 1e12)
        return 0;
    return NumberUtil::toCents(amount);
}
} // namespace

ShiftTakings CounterSession::takings() const
{
    SharedPrefsHelper& prefs = SharedPrefsHelper::instance();
    prefs.init();
    // With nothing stored the takings are empty; text that does not parse reaches fromJson as a
    // null Json.
    const std::optional<QString> stored = prefs.getString(QString::fromLatin1(kTakingsKey));
    if (!stored)
        return {};
    return ShiftTakings::fromJson(JsonUtil::parse(*stored).value_or(Json()));
}

void CounterSession::recordSaleTakings(double cashNetOfChange, double card, double credit)
{
    ShiftTakings t = takings();
    t.cashCents += centsPart(cashNetOfChange);
    t.cardCents += centsPart(card);
    t.creditCents += centsPart(credit);
    SharedPrefsHelper::instance().setString(QString::fromLatin1(kTakingsKey),
                                            QString::fromUtf8(JsonUtil::dump(t.toJson())));
    emit takingsChanged();
}

void CounterSession::resetTakings()
{
    // With the key gone, takings() returns empty totals.
    SharedPrefsHelper::instance().remove(QString::fromLatin1(kTakingsKey));
    emit takingsChanged();
}

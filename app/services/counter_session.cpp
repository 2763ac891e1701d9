#include "services/counter_session.h"

#include "utils/shared_prefs_helper.h"

#include <cmath>

CounterSession::CounterSession(QObject* parent) : QObject(parent), m_cart(new PosCart(this)) {}

namespace {
long long centsPart(double amount)
{
    if (!std::isfinite(amount) || amount <= 0.0 || amount > 1e12)
        return 0;
    return NumberUtil::toCents(amount);
}
} // namespace

ShiftTakings CounterSession::takings() const
{
    SharedPrefsHelper& prefs = SharedPrefsHelper::instance();
    prefs.init();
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
    SharedPrefsHelper::instance().remove(QString::fromLatin1(kTakingsKey));
    emit takingsChanged();
}

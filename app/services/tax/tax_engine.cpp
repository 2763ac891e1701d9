#include "services/tax/tax_engine.h"

#include "services/tax/tax_service.h"

#include <QCoreApplication>

QFuture<TaxBreakdown> TaxEngine::calculateTax() const
{
    const QString country = countryCode;
    return TaxService().fetchRates().then(QCoreApplication::instance(), [country](const TaxRateList& rates) {
        return breakdownFor(rates ? *rates : QList<TaxRate>(), country);
    });
}

TaxBreakdown TaxEngine::breakdownFor(const QList<TaxRate>& rates, const QString& countryCode)
{
    const TaxRateGroups groups = groupByCountry(rates);
    const QList<TaxRate>* group = findGroup(groups, countryCode);
    if (!group)
        group = findGroup(groups, QStringLiteral("DEFAULT"));
    TaxBreakdown breakdown;
    if (!group)
        return breakdown;
    for (const TaxRate& r : *group) {
        breakdown.components.append(TaxComponent::fromRate(r));
        breakdown.totalRate += r.rate;
    }
    return breakdown;
}

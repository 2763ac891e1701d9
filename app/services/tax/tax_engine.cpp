/*
 * Works out one country's tax breakdown from the shared rate list. calculateTax waits for
 * TaxService::fetchRates, then passes the list to breakdownFor, which groups the rates by country.
 * It picks the country's group, else the "DEFAULT" group, and sums the group's rates.
 */
#include "utils/async.h"
#include "services/tax/tax_engine.h"

#include "services/tax/tax_service.h"

#include <QCoreApplication>
#include <QPromise>
#include <memory>

QFuture<TaxBreakdown> TaxEngine::calculateTax() const
{
    // The country is copied so the callback does not depend on this engine still being alive when
    // the rates arrive.
    const QString country = countryCode;
    // The promise is shared with the callback so it lives until the callback has added the result.
    auto promise = std::make_shared<QPromise<TaxBreakdown>>();
    promise->start();
    QFuture<TaxBreakdown> result = promise->future();
    afterAll(TaxService().fetchRates(), [promise, country](const TaxRateList& rates) {
        // A null list is treated as an empty one, which yields a breakdown with no components.
        promise->addResult(breakdownFor(rates ? *rates : QList<TaxRate>(), country));
        promise->finish();
    });
    return result;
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
    // Each rate becomes one component and is added to totalRate. For example, an "AE" group
    // holding 0.05 and 0.02 adds 0.07.
    for (const TaxRate& r : *group) {
        breakdown.components.append(TaxComponent::fromRate(r));
        breakdown.totalRate += r.rate;
    }
    return breakdown;
}

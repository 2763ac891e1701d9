#pragma once
// The tax that applies in one country: its active rates as components and their summed rate.
#include "tax/tax_rate.h"

#include <QFuture>
#include <QString>

class TaxEngine {
public:
    explicit TaxEngine(QString countryCode) : countryCode(std::move(countryCode)) {}

    // The country's group of active rates, else the "DEFAULT" group, else nothing; the caller applies
    // `totalRate` to its amount. Finishes on the UI thread.
    QFuture<TaxBreakdown> calculateTax() const;

    // The breakdown of `countryCode` over a given list.
    static TaxBreakdown breakdownFor(const QList<TaxRate>& rates, const QString& countryCode);

    QString countryCode;
};

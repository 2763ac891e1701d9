#pragma once
// Tax rates as the tax service keeps them, the components a bill stores and a country's breakdown.
#include "json/json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

class TaxRate {
public:
    TaxRate(QString id, QString country, QString name, double rate, bool isActive);

    QString id;
    QString country; // compared exactly, case included
    QString name;
    double rate = 0.0; // a fraction: 0.05 is 5 %
    bool isActive = true;

    // Reads {"id", "country" (else "countryCode"), "name", "rate", "isActive"}. A missing id becomes
    // "tax_" + the current epoch milliseconds; the country is upper-cased. Nullopt when the value is no
    // object, "rate" is present but not a number, or "isActive" is present but not a boolean.
    static std::optional<TaxRate> fromJson(const Json& json);
    Json toJson() const;

    // Same id, the four given values.
    TaxRate copyWith(const QString& country, const QString& name, double rate, bool isActive) const;

    bool operator==(const TaxRate& other) const = default;
};

// The shared, immutable list the tax service hands out: every holder sees the same list object.
using TaxRateList = std::shared_ptr<const QList<TaxRate>>;
inline TaxRateList makeTaxRateList(QList<TaxRate> rates = {})
{
    return std::make_shared<const QList<TaxRate>>(std::move(rates));
}

// Country -> its active rates; countries in the order they were first met, rates in list order.
using TaxRateGroups = QList<QPair<QString, QList<TaxRate>>>;
TaxRateGroups groupByCountry(const QList<TaxRate>& rates);
// The group of the country, or nullptr when there is none.
const QList<TaxRate>* findGroup(const TaxRateGroups& groups, const QString& country);

class TaxComponent {
public:
    QString name;
    double rate = 0.0; // a fraction

    static TaxComponent fromRate(const TaxRate& rate) { return TaxComponent{rate.name, rate.rate}; }
    Json toJson() const;

    bool operator==(const TaxComponent& other) const = default;
};

class TaxBreakdown {
public:
    QList<TaxComponent> components;
    double totalRate = 0.0;
};

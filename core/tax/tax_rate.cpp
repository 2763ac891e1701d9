/*
 * Reads and writes tax rates as JSON, copies a rate with new values, and gathers the active rates
 * by country. groupByCountry builds a list of (country, rates) pairs, and findGroup then searches
 * that list. The pointer findGroup returns points into the groups list, so it is usable only while
 * that list lives unchanged. A TaxComponent is written with just its name and rate.
 */
#include "tax/tax_rate.h"

#include <QDateTime>

TaxRate::TaxRate(QString id_, QString country_, QString name_, double rate_, bool isActive_)
    : id(std::move(id_)), country(std::move(country_)), name(std::move(name_)), rate(rate_), isActive(isActive_)
{
}

std::optional<TaxRate> TaxRate::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;

    // Two values without an id that are read within the same millisecond get the same id.
    const QString id = JsonUtil::has(json, "id")
                           ? JsonUtil::text(json, "id")
                           : QStringLiteral("tax_") + QString::number(QDateTime::currentMSecsSinceEpoch());

    QString country;
    // When both keys are present, "country" wins. When neither is present, the country is empty,
    // and all such rates group together.
    if (JsonUtil::has(json, "country"))
        country = JsonUtil::text(json, "country");
    else if (JsonUtil::has(json, "countryCode"))
        country = JsonUtil::text(json, "countryCode");
    // Upper-casing makes "in" and "IN" one group, since groupByCountry compares countries exactly.
    country = country.toUpper();

    const QString name = JsonUtil::text(json, "name");

    double rate = 0.0;
    // A missing rate is 0.0, but a rate of the wrong type rejects the whole record rather than
    // defaulting.
    if (JsonUtil::has(json, "rate")) {
        const Json& r = json.at("rate");
        if (!r.is_number())
            return std::nullopt;
        rate = r.get<double>();
    }

    bool isActive = true;
    if (JsonUtil::has(json, "isActive")) {
        const Json& a = json.at("isActive");
        if (!a.is_boolean())
            return std::nullopt;
        isActive = a.get<bool>();
    }
    return TaxRate(id, country, name, rate, isActive);
}

Json TaxRate::toJson() const
{
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["country"] = country.toStdString();
    j["name"] = name.toStdString();
    j["rate"] = rate;
    j["isActive"] = isActive;
    return j;
}

// The id is kept, so a copy with unchanged values compares equal to the original under the
// defaulted operator==.
TaxRate TaxRate::copyWith(const QString& country_, const QString& name_, double rate_, bool isActive_) const
{
    return TaxRate(id, country_, name_, rate_, isActive_);
}

TaxRateGroups groupByCountry(const QList<TaxRate>& rates)
{
    TaxRateGroups groups;
    for (const TaxRate& r : rates) {
        // A country whose rates are all inactive gets no group, so findGroup returns nullptr for
        // it.
        if (!r.isActive)
            continue;
        // For each rate this is a linear search over the groups. For example, [IN 0.05, US 0.07,
        // IN 0.12 inactive, IN 0.18] gives [(IN, [0.05, 0.18]), (US, [0.07])].
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == r.country; });
        if (it == groups.end())
            groups.append({r.country, {r}});
        else
            it->second.append(r);
    }
    return groups;
}

const QList<TaxRate>* findGroup(const TaxRateGroups& groups, const QString& country)
{
    for (const auto& g : groups) {
        if (g.first == country)
            return &g.second;
    }
    return nullptr;
}

Json TaxComponent::toJson() const
{
    Json j = Json::object();
    j["name"] = name.toStdString();
    j["rate"] = rate;
    return j;
}

/*
 * Decodes a currency row into its rate as a number, the rate's JSON text and the text the edit
 * dialog starts from. ExchangeRates keeps code-rate pairs in a vector searched front to back, so
 * the first order of the codes survives and a repeated code is overwritten in place.
 */
#include "records/currency.h"

Currency Currency::fromJson(const Json& row)
{
    Currency c;
    c.code = JsonUtil::text(row, "code");
    c.name = JsonUtil::text(row, "name");
    if (JsonUtil::has(row, "symbol"))
        c.symbol = JsonUtil::text(row, "symbol");
    c.exchangeRate = JsonUtil::number(row, "exchange_rate", 1.0);
    // A row that is no object still has code, name and rate read through JsonUtil above. Only the
    // direct lookups are skipped, so id stays null, rateFieldText keeps "1.0" and isBase stays
    // false.
    if (!row.is_object()) {
        c.rateText = QStringLiteral("null");
        return c;
    }
    if (const auto id = row.find("id"); id != row.end())
        c.id = *id;
    const auto rate = row.find("exchange_rate");
    c.rateText = rate != row.end() ? JsonUtil::textForm(*rate) : QStringLiteral("null");
    // A null or absent rate leaves "1.0". A number goes through NumberUtil::decimalText; any other
    // value, such as a text, keeps its JSON text form.
    if (rate != row.end() && !rate->is_null())
        c.rateFieldText = rate->is_number() ? NumberUtil::decimalText(rate->get<double>()) : JsonUtil::textForm(*rate);
    const auto base = row.find("is_base");
    // Only a JSON integer equal to 1 marks the base: the float 1.0, true and the text "1" do not.
    c.isBase = base != row.end() && base->is_number_integer() && base->get<long long>() == 1;
    return c;
}

RecordList<Currency> Currency::decodeList(const JsonList& rows) { return decodeRecords<Currency>(rows); }

ExchangeRates::ExchangeRates(std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries)
        set(e.first, e.second);
}

ExchangeRates ExchangeRates::of(const RecordList<Currency>& currencies)
{
    ExchangeRates rates;
    for (const Currency& c : currencies)
        if (!c.code.isEmpty())
            rates.set(c.code, c.exchangeRate);
    return rates;
}

std::optional<double> ExchangeRates::find(const QString& code) const
{
    for (const Entry& e : m_entries)
        if (e.first == code)
            return e.second;
    return std::nullopt;
}

// Example: setting AED 1, then USD 3.67, then AED 1.1 leaves [AED 1.1, USD 3.67].
void ExchangeRates::set(const QString& code, double rate)
{
    for (Entry& e : m_entries)
        if (e.first == code) {
            e.second = rate;
            return;
        }
    m_entries.emplace_back(code, rate);
}

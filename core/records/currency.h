#pragma once
// A currency of the workspace as "/api/currencies/list" gives it, and the rates read from the
// list: code -> rate to the base currency, in the list's order.
#include "json/json.h"
#include "records/record_list.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct Currency {
    Json id;                       // as the server wrote it (null when absent): an edit sends it back as it is
    QString code;
    QString name;
    std::optional<QString> symbol; // none when absent or null (the list then shows the code)
    // `exchange_rate` as a number (a numeric text read), 1.0 when absent or not readable.
    double exchangeRate = 1.0;
    // `exchange_rate` as the list writes it: the value's JSON text ("3.6725", "9", "1.0"), "null"
    // when absent.
    QString rateText;
    // The rate the edit dialog starts with: a number in its shortest form, whole numbers with ".0";
    // "1.0" when absent or null; any other value as its text.
    QString rateFieldText = QStringLiteral("1.0");
    bool isBase = false; // `is_base` is exactly the integer 1 (a text "1" or true is not base)

    static Currency fromJson(const Json& row);
    static RecordList<Currency> decodeList(const JsonList& rows);
};

// Code -> rate to the base currency, one entry a code in the order the codes first came.
class ExchangeRates {
public:
    using Entry = std::pair<QString, double>;

    ExchangeRates() = default;
    ExchangeRates(std::initializer_list<Entry> entries);

    // The rates of a currency list: a currency without a code has none, a code met again takes
    // the later rate in the place of the first.
    static ExchangeRates of(const RecordList<Currency>& currencies);
    // The rates before any list has come: the dirham at 1.
    static ExchangeRates defaults() { return {{QStringLiteral("AED"), 1.0}}; }

    // The rate of `code` (compared exactly), none when the code has no rate.
    std::optional<double> find(const QString& code) const;
    // The same, 1.0 when the code has no rate.
    double rateOf(const QString& code) const { return find(code).value_or(1.0); }
    // Sets the rate of `code`: in its place when it has one, else at the end.
    void set(const QString& code, double rate);

    const std::vector<Entry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    bool operator==(const ExchangeRates&) const = default;

private:
    std::vector<Entry> m_entries;
};

// The shell keeps one rates object and fills it anew with each load: a screen or dialog that holds
// it reads the rates of the latest load.
using SharedExchangeRates = std::shared_ptr<ExchangeRates>;

#pragma once
// The notes and coins a cash drawer is counted in, by the workspace's base currency, largest
// first. Each is keyed by its amount's text ("1000", "0.50") and held in cents. A currency not in
// the table gets a general set that can make up any amount to the cent.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Denominations {

struct Denomination {
    const char* key;
    std::int64_t cents;
};

inline const std::vector<Denomination>& forCurrency(std::string_view code)
{
    static const std::vector<Denomination> aed = {{"1000", 100000}, {"500", 50000}, {"200", 20000}, {"100", 10000},
                                                  {"50", 5000},     {"20", 2000},   {"10", 1000},   {"5", 500},
                                                  {"1", 100},       {"0.50", 50},   {"0.25", 25}};
    static const std::vector<Denomination> usd = {{"100", 10000}, {"50", 5000}, {"20", 2000}, {"10", 1000},
                                                  {"5", 500},     {"2", 200},   {"1", 100},   {"0.25", 25},
                                                  {"0.10", 10},   {"0.05", 5},  {"0.01", 1}};
    static const std::vector<Denomination> inr = {{"500", 50000}, {"200", 20000}, {"100", 10000}, {"50", 5000},
                                                  {"20", 2000},   {"10", 1000},   {"5", 500},     {"2", 200},
                                                  {"1", 100},     {"0.50", 50}};
    static const std::vector<Denomination> sar = {{"500", 50000}, {"200", 20000}, {"100", 10000}, {"50", 5000},
                                                  {"20", 2000},   {"10", 1000},   {"5", 500},     {"1", 100},
                                                  {"0.50", 50},   {"0.25", 25},   {"0.10", 10},   {"0.05", 5},
                                                  {"0.01", 1}};
    static const std::vector<Denomination> omr = {{"50", 5000}, {"20", 2000}, {"10", 1000}, {"5", 500},
                                                  {"1", 100},   {"0.50", 50}, {"0.10", 10}, {"0.05", 5},
                                                  {"0.01", 1}};
    static const std::vector<Denomination> general = {
        {"1000", 100000}, {"500", 50000}, {"200", 20000}, {"100", 10000}, {"50", 5000}, {"20", 2000},
        {"10", 1000},     {"5", 500},     {"2", 200},     {"1", 100},     {"0.50", 50}, {"0.20", 20},
        {"0.10", 10},     {"0.05", 5},    {"0.02", 2},    {"0.01", 1}};
    if (code == "AED") return aed;
    if (code == "USD") return usd;
    if (code == "INR") return inr;
    if (code == "SAR") return sar;
    if (code == "OMR") return omr;
    return general;
}

// The nine notes of a closing's documented breakdown, which the client sends in every currency.
inline bool isDocumentedNote(std::string_view key)
{
    for (const char* note : {"1000", "500", "200", "100", "50", "20", "10", "5", "1"})
        if (key == note) return true;
    return false;
}

} // namespace Denominations

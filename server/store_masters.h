#pragma once
// Currencies, timesheets and tax rates (see store_masters.cpp).
#include "store_part.h"

#include <optional>
#include <string>
#include <string_view>

class MasterStore : public StorePart {
public:
    explicit MasterStore(StoreDatabase& data) : StorePart(data) {}

    ApiReply listCurrencies(std::string_view dataid);
    ApiReply listTimesheets(std::string_view dataid);
    ApiReply taxRates();
    // POST /api/currencies and POST /api/timesheets/create.
    ApiReply saveCurrency(const Json& body, const std::optional<std::string>& queryDataid);
    ApiReply createTimesheet(const Json& body, const std::optional<std::string>& queryDataid);
};

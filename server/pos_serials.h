#pragma once
// The IMEI / serial numbers a point-of-sale stock line may carry as "imei_serials": a list of
// non-empty texts. They are kept with the stock line as the counter sent them.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace PosSerials {

// Why the line's "imei_serials" cannot be stored, if so; absent or null is fine.
std::optional<std::string> refusal(const nlohmann::ordered_json& line);

} // namespace PosSerials

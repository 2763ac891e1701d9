/*
 * Checks a stock line's "imei_serials" member. When the member is found, it must be a list, and
 * each entry must be text that is not empty after trimming and is at most kShortText code points
 * long; the first entry that fails gives the refusal.
 */
#include "pos_serials.h"

#include "request_checks.h"
#include "store_util.h"

using namespace StoreUtil;

std::optional<std::string> PosSerials::refusal(const Json& line)
{
    const Json* serials = member(line, "imei_serials");
    if (!serials)
        return std::nullopt;
    if (!serials->is_array())
        return "A stock line's \"imei_serials\" must be a list of texts.";
    for (const Json& serial : *serials) {
        if (!serial.is_string() || trim(serial.get<std::string>()).empty())
            return "Each of a stock line's \"imei_serials\" must be a non-empty text.";
        // Length is counted in code points, not bytes.
        if (RequestChecks::characterCount(serial.get<std::string>()) > RequestChecks::kShortText)
            return "A serial number in \"imei_serials\" is longer than " + std::to_string(RequestChecks::kShortText) + " characters.";
    }
    return std::nullopt;
}

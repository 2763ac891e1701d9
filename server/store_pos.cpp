// Point-of-sale sales arrive through POST "/api/invoices/create". A counter makes one voucher
// number per checkout and sends it again on every retry, so a repeat of a stored sale number
// with the very same body is the same sale: it gets the same success instead of a second voucher
// (or a refusal the counter would read as a failed sale). The same number with another body is
// left to the normal path, which refuses it as a number already in use. The check and the post
// run under one hold of the store's lock, so a retry sent while the first post is still being
// stored waits for it and then gets the same success. A counter that never got
// its answer asks GET "/api/vouchers/lookup" whether the number is stored, and with what body.
#include "store.h"

#include "pos_serials.h"
#include "request_checks.h"
#include "store_util.h"

using namespace StoreUtil;

std::optional<ApiReply> ServerStore::repeatedSale(const Tenant& tenant, const Json& body)
{
    const Json* type = member(body, "voucher_type_id");
    if (!type || !isInteger(*type) || type->get<std::int64_t>() != 5)
        return std::nullopt;
    const std::string voucherNo = trim(textOr(body, "voucher_no"));
    if (voucherNo.empty())
        return std::nullopt;
    auto st = db().cached("SELECT id, body FROM vouchers WHERE workspace_id = ? AND voucher_type_id = 5 AND voucher_no = ?");
    st.bind(1, tenant.id).bind(2, voucherNo);
    if (!st.step())
        return std::nullopt;
    const std::int64_t id = st.int64(0);
    const std::string stored(st.textView(1));
    if (stored != body.dump(-1, ' ', false, Json::error_handler_t::replace))
        return std::nullopt;
    Json reply = Json::object();
    reply["success"] = true;
    reply["message"] = "Voucher posted.";
    reply["id"] = id;
    return ApiReply::ok(std::move(reply));
}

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
        if (RequestChecks::characterCount(serial.get<std::string>()) > RequestChecks::kShortText)
            return "A serial number in \"imei_serials\" is longer than " + std::to_string(RequestChecks::kShortText) + " characters.";
    }
    return std::nullopt;
}

ApiReply ServerStore::lookupVoucher(std::string_view dataid, const std::optional<std::string>& voucherNo,
                                    const std::optional<std::string>& typeId)
{
    const std::string number = trim(voucherNo.value_or(""));
    std::optional<std::int64_t> type;
    if (typeId && !trim(*typeId).empty()) {
        type = idFromText(*typeId);
        if (!type) return ApiReply::badRequest("\"voucher_type_id\" must be a whole number.");
    }
    ReadLease read(*this);
    Tenant tenant;
    if (auto refused = resolveTenant(dataid, tenant)) return *refused;
    if (number.empty()) return ApiReply::badRequest("The voucher number is required.");
    auto st = db().cached(type ? "SELECT id, voucher_no, voucher_type_id, body FROM vouchers WHERE workspace_id = ? "
                                "AND voucher_no = ? AND voucher_type_id = ?"
                              : "SELECT id, voucher_no, voucher_type_id, body FROM vouchers WHERE workspace_id = ? "
                                "AND voucher_no = ? ORDER BY id LIMIT 1");
    st.bind(1, tenant.id).bind(2, number);
    if (type) st.bind(3, *type);
    Json reply = Json::object();
    reply["success"] = true;
    if (!st.step()) {
        reply["data"] = nullptr;
        return ApiReply::ok(std::move(reply));
    }
    Json data = Json::object();
    data["id"] = st.int64(0);
    data["voucher_no"] = st.text(1);
    data["voucher_type_id"] = st.int64(2);
    Json body = Json::parse(st.textView(3), nullptr, false);
    data["body"] = body.is_discarded() ? Json() : std::move(body);
    reply["data"] = std::move(data);
    return ApiReply::ok(std::move(reply));
}

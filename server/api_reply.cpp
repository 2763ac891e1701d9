#include "api_reply.h"

ApiReply ApiReply::ok(Json body)
{
    ApiReply r;
    r.body = std::move(body);
    return r;
}

ApiReply ApiReply::failure(int status, const std::string& error)
{
    ApiReply r;
    r.status = status;
    r.body = Json::object();
    r.body["success"] = false;
    r.body["error"] = error;
    return r;
}

std::string ApiReply::text() const
{
    if (shared) return *shared;
    if (!raw.empty()) return raw;
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ApiReply::success() const
{
    if (!raw.empty() || shared) return status < 300;
    auto it = body.find("success");
    return it != body.end() && it->is_boolean() && it->get<bool>();
}

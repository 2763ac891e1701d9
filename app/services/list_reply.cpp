/*
 * A list reply has rows only when it is a JsonUtil success and its "data" is an array.
 */
#include "services/list_reply.h"

bool ListReply::hasRows(const Json& reply)
{
    if (!JsonUtil::isSuccess(reply))
        return false;
    const auto data = reply.find("data");
    return data != reply.end() && data->is_array();
}

JsonList ListReply::takeRows(Json& reply)
{
    if (!hasRows(reply))
        return {};
    // The move leaves the reply's "data" array empty, so the rows can be taken once per reply.
    return std::move(reply["data"].get_ref<Json::array_t&>());
}

#pragma once
// How a list's reply is read: a success whose "data" is an array carries the rows (none when the
// array is empty); any other reply (a failure, "success" that is no boolean true, "data" missing or
// no array) carries no list, and the caller keeps what it shows.
#include "json/json.h"

class ListReply {
public:
    ListReply() = delete;
    static bool hasRows(const Json& reply);
    // The rows moved out of the reply; none when hasRows is false.
    static JsonList takeRows(Json& reply);
};

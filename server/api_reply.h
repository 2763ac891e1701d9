#pragma once
// An answer of the store to one request: a status and either a JSON object or an already
// rendered JSON text (held, or shared with a list the store keeps).
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using Json = nlohmann::ordered_json;

struct ApiReply {
    int status = 200;
    Json body;
    std::string raw;
    std::shared_ptr<const std::string> shared;
    // The list's validator, sent as its ETag (empty: none).
    std::string etag;

    static ApiReply ok(Json body);
    static ApiReply failure(int status, const std::string& error);
    static ApiReply badRequest(const std::string& error) { return failure(400, error); }
    std::string text() const;
    bool success() const;
};

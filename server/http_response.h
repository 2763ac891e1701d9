#pragma once
// A handler's reply: its status, headers and body (its own, or one shared with whoever keeps it).
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct HttpResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool close = false;
    // When set, the body sent instead of `body`, read in place (not copied) while it goes out.
    std::shared_ptr<const std::string> sharedBody;
};

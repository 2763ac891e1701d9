#pragma once
// One HTTP request as the server's handlers see it: its line and headers decoded, its body whole.
#include <map>
#include <optional>
#include <string>

class HttpReplyStream;

struct HttpRequest {
    std::string method;
    std::string path; // percent-decoded
    std::multimap<std::string, std::string> query; // decoded (%xx and '+')
    std::multimap<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string remoteAddress;
    // Set while the handler may stream its reply (an HTTP/1.1 request other than HEAD).
    HttpReplyStream* stream = nullptr;

    std::optional<std::string> header(const std::string& lowerName) const
    {
        const auto it = headers.find(lowerName);
        if (it == headers.end()) return std::nullopt;
        return it->second;
    }
};

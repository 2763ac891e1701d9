#pragma once
// The small types the store's parts and its callers share.
#include <functional>
#include <string>

struct DemoAccount {
    std::string email;
    std::string password;
    std::string dataid;
};

// Document endpoints that share one posting path.
enum class DocumentEndpoint { InvoicesCreate, VouchersCreate };

// The three levels of the item classifications.
enum class ClassLevel { Department, Category, Subcategory };

// Where a long list's text goes while it is written: given the text so far, each time longer, so
// that its first part can be sent before the last row is read.
using ListProgress = std::function<void(const std::string& textSoFar)>;

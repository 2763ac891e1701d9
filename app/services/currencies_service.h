#pragma once
// A currency added or edited: POST "/api/currencies" with CurrencyRules::buildRequest's body. The
// list itself comes with the shell's cache load.
#include "json/json.h"

#include <QFuture>

class CurrenciesService {
public:
    CurrenciesService() = delete;
    static QFuture<Json> save(const Json& body);
};

#pragma once
// A logged worklog: POST "/api/timesheets/create" with TimesheetRules::buildRequest's body.
#include "json/json.h"

#include <QFuture>

class TimesheetsService {
public:
    TimesheetsService() = delete;
    static QFuture<Json> create(const Json& body);
};

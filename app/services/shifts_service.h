#pragma once
// A counter's shifts: the latest opening at this terminal's counter (GET
// "/api/shift-openings/latest" with ShiftClosing::latestQuery's query), a new opening (POST
// "/api/shift-openings/save" with ShiftClosing::shiftOpeningRequest's body), the tenant's closings
// (GET "/api/counter-closings/list", the tenant key as the query's "dataid") and a closing (POST
// "/api/counter-closings/save" with ShiftClosing::closingRequest's body).
#include "json/json.h"

#include <QFuture>
#include <QString>

class ShiftsService {
public:
    ShiftsService() = delete;
    static QFuture<Json> latestOpening(const Json& user, const QString& counterName);
    static QFuture<Json> saveOpening(const Json& body);
    static QFuture<Json> closings(const QString& dataid);
    static QFuture<Json> saveClosing(const Json& body);
};

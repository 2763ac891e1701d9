#pragma once
// An entry of logged work as "/api/timesheets/list" gives it: what the time log shows and searches,
// and what the dashboard values as unbilled time.
#include "json/json.h"
#include "records/record_list.h"

#include <QString>
#include <optional>

struct Timesheet {
    QString date;
    QString projectName;
    QString customerName;
    QString taskName;
    QString userName;
    // The entry's own description ("description", else "notes"), blanks trimmed; empty when none.
    QString note;
    // `billing_status` as stored; none when absent or null.
    std::optional<QString> billingStatus;
    // `duration_minutes` in whole minutes: an integer as it is, a real number or a numeric text
    // truncated toward zero, anything else (or absent) 0. What the log shows.
    qint64 durationMinutes = 0;
    // `duration_minutes` as a number, a fraction kept (a numeric text read), anything else 0. What
    // the dashboard values.
    double durationValue = 0.0;

    // The status the log shows and filters by: the stored one, "Unbilled" when absent.
    QString shownStatus() const { return billingStatus ? *billingStatus : QStringLiteral("Unbilled"); }

    static Timesheet fromJson(const Json& row);
    static RecordList<Timesheet> decodeList(const JsonList& rows);
};

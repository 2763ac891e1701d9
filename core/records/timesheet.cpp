/*
 * Turns each row of a timesheet listing into a Timesheet: fromJson reads the text fields by key,
 * takes the note from description or notes, and reads duration_minutes twice, once as whole
 * minutes for the log and once as a plain number for the dashboard; decodeList applies fromJson to
 * every row in order.
 */
#include "records/timesheet.h"

#include <cmath>
#include <limits>

namespace {
qint64 timesheetMinutes(const Json& row)
{
    if (!row.is_object())
        return 0;
    const auto it = row.find("duration_minutes");
    if (it == row.end())
        return 0;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_unsigned())
        return qint64(qMin<quint64>(it->get<quint64>(), quint64(std::numeric_limits<qint64>::max())));
    double value = 0.0;
    if (it->is_number_float())
        value = it->get<double>();
    else if (it->is_string())
        value = NumberUtil::parseOr(JsonUtil::qstr(it->get<std::string>()), 0.0);
    else
        return 0;
    // A real number or numeric text that is not finite or lies beyond ±9e15 counts as 0; otherwise
    // it is cut toward zero, so 90.7 gives 90 and -2.5 gives -2.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15)
        return 0;
    return qint64(std::trunc(value));
}

QString timesheetNote(const Json& row)
{
    // A description that is blank once trimmed falls through to notes, so "  " with "Met client"
    // gives "Met client".
    for (const char* key : {"description", "notes"}) {
        const QString note = JsonUtil::text(row, key).trimmed();
        if (!note.isEmpty())
            return note;
    }
    return QString();
}
} // namespace

Timesheet Timesheet::fromJson(const Json& row)
{
    Timesheet t;
    t.date = JsonUtil::text(row, "date");
    t.projectName = JsonUtil::text(row, "project_name");
    t.customerName = JsonUtil::text(row, "customer_name");
    t.taskName = JsonUtil::text(row, "task_name");
    t.userName = JsonUtil::text(row, "user_name");
    t.note = timesheetNote(row);
    // When the key is missing, billingStatus stays empty and shownStatus falls back to Unbilled.
    if (JsonUtil::has(row, "billing_status"))
        t.billingStatus = JsonUtil::text(row, "billing_status");
    t.durationMinutes = timesheetMinutes(row);
    t.durationValue = JsonUtil::number(row, "duration_minutes", 0.0);
    return t;
}

RecordList<Timesheet> Timesheet::decodeList(const JsonList& rows) { return decodeRecords<Timesheet>(rows); }

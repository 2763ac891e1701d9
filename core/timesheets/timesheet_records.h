#pragma once
// Logged work as the time log shows and writes it: the visible rows for a status filter and a
// search, the duration text, and the body of POST "/api/timesheets/create" built from the log
// dialog's fields. A duration must be a whole number of minutes of at least 1, and project and task
// must be filled, before anything is sent.
#include "json/json.h"
#include "records/timesheet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace TimesheetRules {

// Status filter options, in the drop-down's order.
QStringList statusOptions();

// A stored status or filter option as the screen reads it: the known ones ("All", "Unbilled",
// "Invoiced") in the language of the screen, any other as stored.
QString statusText(const QString& status);

// Whole hours, ":", the remaining minutes in two digits; a negative duration keeps its sign:
// 5 -> "0:05", 135 -> "2:15", -30 -> "-0:30".
QString formatDuration(qint64 minutes);

// The entry passes the filter ("All", or its shown status equals it) and the search (empty, or a
// case-insensitive part of the project, the customer or the employee).
bool isVisible(const Timesheet& entry, const QString& statusFilter, const QString& searchQuery);
// Positions of the visible entries, in list order.
QList<int> visibleRows(const RecordList<Timesheet>& entries, const QString& statusFilter, const QString& searchQuery);

// The five fields of the log dialog as typed.
struct Draft {
    QString customer;
    QString project;
    QString task;
    QString employee;
    QString duration;
};

// A whole number of minutes of at least 1 (blanks around it ignored), else nullopt: "1.5", "0",
// "-30" and letters are refused.
std::optional<qint64> parseDuration(const QString& text);

enum class Problem { None, MissingProjectOrTask, BadDuration };
Problem check(const Draft& draft);
// The inline error text of a problem (empty for None).
QString problemText(Problem problem);

// dataid, date, project_name, customer_name, task_name, user_name, duration_minutes,
// billing_status "Unbilled", texts trimmed. Only for a draft that passes check().
Json buildRequest(const Json& user, const Draft& draft, const QDate& today);

} // namespace TimesheetRules

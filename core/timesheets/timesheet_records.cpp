/*
 * Filters and formats the time log, parses durations, validates the log dialog's draft and builds
 * its request body. visibleRows applies isVisible to each entry. check and buildRequest both go
 * through parseDuration, so the duration that is accepted is the one that is sent. Status values
 * and filters stay as their English keys throughout, and only statusText turns them into screen
 * text.
 */
#include "timesheets/timesheet_records.h"

#include <QCoreApplication>
#include <QRegularExpression>

QStringList TimesheetRules::statusOptions()
{
    return {QStringLiteral("All"), QStringLiteral("Unbilled"), QStringLiteral("Invoiced")};
}

QString TimesheetRules::statusText(const QString& status)
{
    // The comparison is against the untranslated keys, so a stored filter works in any language.
    // Any unknown status is shown as stored.
    if (status == QLatin1String("All"))
        return QCoreApplication::translate("TimesheetRules", "All");
    if (status == QLatin1String("Unbilled"))
        return QCoreApplication::translate("TimesheetRules", "Unbilled");
    if (status == QLatin1String("Invoiced"))
        return QCoreApplication::translate("TimesheetRules", "Invoiced");
    return status;
}

QString TimesheetRules::formatDuration(qint64 minutes)
{
    const bool negative = minutes < 0;
    // The sign is removed in unsigned arithmetic, so even the smallest qint64 does not overflow.
    // For example, -135 gives 135, which becomes "-2:15".
    const quint64 magnitude = negative ? quint64(0) - quint64(minutes) : quint64(minutes);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 60) + QLatin1Char(':')
        + QString::number(magnitude % 60).rightJustified(2, QLatin1Char('0'));
}

bool TimesheetRules::isVisible(const Timesheet& entry, const QString& statusFilter, const QString& searchQuery)
{
    // The filter is compared exactly, letter case included, with the entry's shown status.
    if (statusFilter != QLatin1String("All") && entry.shownStatus() != statusFilter)
        return false;
    if (searchQuery.isEmpty())
        return true;
    // The query is lower-cased once and each field on every call. A plain substring match follows,
    // so "acme" finds "ACME Corp".
    const QString query = searchQuery.toLower();
    for (const QString* field : {&entry.projectName, &entry.customerName, &entry.userName})
        if (field->toLower().contains(query))
            return true;
    return false;
}

QList<int> TimesheetRules::visibleRows(const RecordList<Timesheet>& entries, const QString& statusFilter, const QString& searchQuery)
{
    QList<int> rows;
    for (size_t i = 0; i < entries.size(); ++i)
        if (isVisible(entries[i], statusFilter, searchQuery))
            rows.append(int(i));
    return rows;
}

std::optional<qint64> TimesheetRules::parseDuration(const QString& text)
{
    // The pattern allows an optional "+" and at most nine digits, so toLongLong cannot overflow.
    // "0" passes the pattern and is refused by the check below, while " +45 " gives 45.
    static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]{1,9}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const qint64 minutes = t.toLongLong();
    if (minutes < 1)
        return std::nullopt;
    return minutes;
}

TimesheetRules::Problem TimesheetRules::check(const Draft& draft)
{
    // A project or task of blanks only counts as missing. The customer and the employee may be
    // empty. A missing field is reported before a bad duration.
    if (draft.project.trimmed().isEmpty() || draft.task.trimmed().isEmpty())
        return Problem::MissingProjectOrTask;
    if (!parseDuration(draft.duration))
        return Problem::BadDuration;
    return Problem::None;
}

QString TimesheetRules::problemText(Problem problem)
{
    switch (problem) {
    case Problem::MissingProjectOrTask:
        return QCoreApplication::translate("TimesheetRules", "Enter the project and the task.");
    case Problem::BadDuration:
        return QCoreApplication::translate("TimesheetRules", "Enter the duration as a whole number of minutes (1 or more).");
    case Problem::None:
        break;
    }
    return QString();
}

Json TimesheetRules::buildRequest(const Json& user, const Draft& draft, const QDate& today)
{
    Json body = Json::object();
    // The user's "dataid" is copied with whatever JSON type it has. An empty string is sent when
    // the user record has none.
    body["dataid"] = JsonUtil::has(user, "dataid") ? user["dataid"] : Json("");
    // The date is the caller's today, not anything typed in the dialog.
    body["date"] = today.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    body["project_name"] = JsonUtil::str(draft.project.trimmed());
    body["customer_name"] = JsonUtil::str(draft.customer.trimmed());
    body["task_name"] = JsonUtil::str(draft.task.trimmed());
    body["user_name"] = JsonUtil::str(draft.employee.trimmed());
    // The 0 fallback is reached only for a draft that parseDuration refuses.
    body["duration_minutes"] = parseDuration(draft.duration).value_or(0);
    body["billing_status"] = "Unbilled";
    return body;
}

#include "timesheets/timesheet_records.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>
#include <limits>

QStringList TimesheetRules::statusOptions()
{
    return {QStringLiteral("All"), QStringLiteral("Unbilled"), QStringLiteral("Invoiced")};
}

QString TimesheetRules::statusText(const QString& status)
{
    if (status == QLatin1String("All"))
        return QCoreApplication::translate("TimesheetRules", "All");
    if (status == QLatin1String("Unbilled"))
        return QCoreApplication::translate("TimesheetRules", "Unbilled");
    if (status == QLatin1String("Invoiced"))
        return QCoreApplication::translate("TimesheetRules", "Invoiced");
    return status;
}

QString TimesheetRules::shownStatus(const Json& entry)
{
    return JsonUtil::has(entry, "billing_status") ? JsonUtil::text(entry, "billing_status") : QStringLiteral("Unbilled");
}

qint64 TimesheetRules::durationOf(const Json& entry)
{
    if (!entry.is_object())
        return 0;
    const auto it = entry.find("duration_minutes");
    if (it == entry.end())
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
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15)
        return 0;
    return qint64(std::trunc(value));
}

QString TimesheetRules::formatDuration(qint64 minutes)
{
    const bool negative = minutes < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(minutes) : quint64(minutes);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 60) + QLatin1Char(':')
        + QString::number(magnitude % 60).rightJustified(2, QLatin1Char('0'));
}

bool TimesheetRules::isVisible(const Json& entry, const QString& statusFilter, const QString& searchQuery)
{
    if (statusFilter != QLatin1String("All") && shownStatus(entry) != statusFilter)
        return false;
    if (searchQuery.isEmpty())
        return true;
    const QString query = searchQuery.toLower();
    for (const char* key : {"project_name", "customer_name", "user_name"})
        if (JsonUtil::text(entry, key).toLower().contains(query))
            return true;
    return false;
}

QList<int> TimesheetRules::visibleRows(const JsonList& entries, const QString& statusFilter, const QString& searchQuery)
{
    QList<int> rows;
    for (size_t i = 0; i < entries.size(); ++i)
        if (isVisible(entries[i], statusFilter, searchQuery))
            rows.append(int(i));
    return rows;
}

std::optional<qint64> TimesheetRules::parseDuration(const QString& text)
{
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
    body["dataid"] = JsonUtil::has(user, "dataid") ? user["dataid"] : Json("");
    body["date"] = today.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    body["project_name"] = JsonUtil::str(draft.project.trimmed());
    body["customer_name"] = JsonUtil::str(draft.customer.trimmed());
    body["task_name"] = JsonUtil::str(draft.task.trimmed());
    body["user_name"] = JsonUtil::str(draft.employee.trimmed());
    body["duration_minutes"] = parseDuration(draft.duration).value_or(0);
    body["billing_status"] = "Unbilled";
    return body;
}

/*
 * Turns department, category and subcategory records into the texts of a classification list and
 * into the body of a save request. The level picks the endpoint, the subtitle and which parent key
 * the request carries. Any level that is neither Department nor Category is handled as
 * Subcategory. initialParent and saveRequest work as a pair: the parent id the first one picks is
 * what the second one needs for non-department levels.
 */
#include "items/classification_model.h"

#include "locale/app_locale.h"

#include <QCoreApplication>

namespace ClassificationModel {

namespace {
QString nameOr(const Json& record, const char* key, const QString& fallback)
{
    return JsonUtil::has(record, key) ? JsonUtil::textForm(record[key]) : fallback;
}
} // namespace

QString endpoint(ClassificationLevel level)
{
    switch (level) {
    case ClassificationLevel::Department: return QStringLiteral("/api/departments");
    case ClassificationLevel::Category: return QStringLiteral("/api/categories");
    case ClassificationLevel::Subcategory: break;
    }
    return QStringLiteral("/api/subcategories");
}

QString rowTitle(const Json& record) { return nameOr(record, "name", QString()); }

// A department's subtitle shows its id held left to right. For the other levels, any name that is
// absent reads "None".
QString rowSubtitle(ClassificationLevel level, const Json& record)
{
    const auto name = [&record](const char* key) {
        return JsonUtil::has(record, key) ? AppLocale::isolated(JsonUtil::textForm(record[key]))
                                          : QCoreApplication::translate("ClassificationModel", "None");
    };
    switch (level) {
    case ClassificationLevel::Department:
        return QCoreApplication::translate("ClassificationModel", "ID: %1").arg(AppLocale::leftToRight(nameOr(record, "id", QString())));
    case ClassificationLevel::Category:
        return QCoreApplication::translate("ClassificationModel", "Department: %1").arg(name("department_name"));
    case ClassificationLevel::Subcategory: break;
    }
    return QCoreApplication::translate("ClassificationModel", "Category: %1 | Dept: %2")
        .arg(name("category_name"), name("department_name"));
}

// Takes the first character of the name in upper case. A missing or empty name gives "C".
QString badgeLetter(const Json& record)
{
    const QString title = rowTitle(record);
    return title.isEmpty() ? QStringLiteral("C") : title.left(1).toUpper();
}

QString categoryOptionLabel(const Json& category)
{
    const QString dept = nameOr(category, "department_name", QString());
    return QStringLiteral("%1 (%2)").arg(AppLocale::isolated(nameOr(category, "name", QString())),
             dept.isEmpty() ? QCoreApplication::translate("ClassificationModel", "No Dept") : AppLocale::isolated(dept));
}

// Only JSON integer numbers count as ids. A float such as 3.0, or a string such as "3", gives
// none.
std::optional<qint64> integerId(const Json& value)
{
    if (value.is_number_integer() || value.is_number_unsigned())
        return value.get<qint64>();
    return std::nullopt;
}

// When editing a record that has the parent key, its own parent is kept only if that id is among
// `parents`; it never falls back to the first parent. For example, department_id 7 against parents
// 3 and 5 gives none. A new record starts on the first parent's id.
std::optional<qint64> initialParent(const JsonList& parents, const Json* existing, const char* parentKey)
{
    if (existing && JsonUtil::has(*existing, parentKey)) {
        const auto wanted = integerId((*existing)[parentKey]);
        for (const Json& p : parents)
            if (wanted && JsonUtil::has(p, "id") && integerId(p["id"]) == wanted)
                return wanted;
        return std::nullopt;
    }
    if (parents.empty() || !JsonUtil::has(parents.front(), "id"))
        return std::nullopt;
    return integerId(parents.front()["id"]);
}

// Gives none for a blank name, or for a category or subcategory without a parent. Otherwise the id
// is the existing record's id, or JSON null.
std::optional<Json> saveRequest(ClassificationLevel level, const QString& dataid, const Json* existing,
                                const std::optional<qint64>& parentId, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (level != ClassificationLevel::Department && !parentId)
        return std::nullopt;
    Json body = Json::object();
    body["dataid"] = JsonUtil::str(dataid);
    body["id"] = existing && existing->is_object() && existing->contains("id") ? (*existing)["id"] : Json();
    if (level == ClassificationLevel::Category)
        body["department_id"] = *parentId;
    else if (level == ClassificationLevel::Subcategory)
        body["category_id"] = *parentId;
    body["name"] = JsonUtil::str(trimmed);
    return body;
}

} // namespace ClassificationModel

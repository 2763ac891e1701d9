#pragma once
// The classification masters' rules without widgets: the texts of a list row, the parent a dialog
// starts with, the parent entries of the subcategory dialog, and the three save requests
// ({dataid, id|null, [department_id|category_id], name}, `id` null creating a record).
#include "json/json.h"

#include <QString>
#include <optional>

enum class ClassificationLevel { Department, Category, Subcategory };

namespace ClassificationModel {

QString endpoint(ClassificationLevel level); // "/api/departments", "/api/categories", "/api/subcategories"
// "Department: Grocery", "Category: Beverages | Dept: Grocery", "ID: 3" ("None" for absent names).
QString rowTitle(const Json& record);
QString rowSubtitle(ClassificationLevel level, const Json& record);
// The upper-cased first character of the title, "C" when it is empty.
QString badgeLetter(const Json& record);
// A subcategory dialog's entry for a category: "<name> (<department_name>)", "No Dept" when absent.
QString categoryOptionLabel(const Json& category);

// The integer id of a record; none when it is not an integer.
std::optional<qint64> integerId(const Json& value);
// The parent a dialog starts with: the edited record's parent when it is among `parents`, no
// parent when the edited record names one that is not; otherwise the first parent (none when
// there is none, or its id is not an integer).
std::optional<qint64> initialParent(const JsonList& parents, const Json* existing, const char* parentKey);

// The save request; none when the trimmed name is empty or a needed parent is missing.
std::optional<Json> saveRequest(ClassificationLevel level, const QString& dataid, const Json* existing,
                                const std::optional<qint64>& parentId, const QString& name);

} // namespace ClassificationModel

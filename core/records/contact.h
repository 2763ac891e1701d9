#pragma once
// A customer or supplier of the contacts directory as "/api/contacts/list" gives it: what the
// directory's table shows and searches.
#include "json/json.h"
#include "money/money.h"
#include "records/record_list.h"

#include <QString>
#include <optional>

struct Contact {
    QString code;
    QString name;
    // Absent or null: none (the table shows "-"; the search reads an empty text).
    std::optional<QString> companyName;
    std::optional<QString> phone;
    std::optional<QString> vatNumber;
    // JSON numbers; anything else counts as 0.
    Money creditLimit;
    Money currentBalance;
    QString status = QStringLiteral("Active"); // "Active" when absent

    static Contact fromJson(const Json& row);
    static RecordList<Contact> decodeList(const JsonList& rows);
};

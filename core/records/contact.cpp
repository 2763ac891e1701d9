/*
 * Turns one contacts-list row into a Contact: code, name and status are read as text with
 * fallbacks, the three optional texts stay empty unless present, and the two amounts become Money
 * only when they are JSON numbers. decodeList hands a whole list to decodeRecords.
 */
#include "records/contact.h"

namespace {
// None when the key is absent or null, so a contact with an empty company name stays distinct from
// one with none.
std::optional<QString> contactText(const Json& row, const char* key)
{
    if (!JsonUtil::has(row, key))
        return std::nullopt;
    return JsonUtil::text(row, key);
}

// A row that is no object, a missing member, or a member that is not a JSON number (a numeric text
// included) all give the default Money.
Money contactAmount(const Json& row, const char* key)
{
    if (!row.is_object())
        return Money();
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? Money::fromAmount(it->get<double>()) : Money();
}
} // namespace

Contact Contact::fromJson(const Json& row)
{
    Contact c;
    c.code = JsonUtil::text(row, "code");
    c.name = JsonUtil::text(row, "name");
    c.companyName = contactText(row, "company_name");
    c.phone = contactText(row, "phone");
    c.vatNumber = contactText(row, "vat_number");
    c.creditLimit = contactAmount(row, "credit_limit");
    c.currentBalance = contactAmount(row, "current_balance");
    c.status = JsonUtil::text(row, "status", QStringLiteral("Active"));
    return c;
}

RecordList<Contact> Contact::decodeList(const JsonList& rows) { return decodeRecords<Contact>(rows); }

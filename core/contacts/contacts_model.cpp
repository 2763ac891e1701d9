#include "contacts/contacts_model.h"

#include "money/money.h"

#include <QCoreApplication>

namespace ContactsModel {

namespace {
double numberOnly(const Json& row, const char* key)
{
    return row.is_object() && row.contains(key) && row[key].is_number() ? row[key].get<double>() : 0.0;
}
} // namespace

JsonList visibleRows(const JsonList& contacts, const QString& search)
{
    const QString q = search.toLower();
    JsonList out;
    for (const Json& c : contacts) {
        if (!q.isEmpty()) {
            const QString fields[] = {JsonUtil::text(c, "name"), JsonUtil::text(c, "company_name"), JsonUtil::text(c, "phone")};
            bool hit = false;
            for (const QString& f : fields)
                hit = hit || f.toLower().contains(q);
            if (!hit)
                continue;
        }
        out.push_back(c);
    }
    return out;
}

QString amount(const Json& row, const char* key) { return NumberUtil::fixed2(numberOnly(row, key)); }

QString money(const Json& row, const char* key, const QString& currency)
{
    return Money::text(currency, numberOnly(row, key), Money::Format::Grouped);
}

bool balanceIsOwed(const Json& row) { return numberOnly(row, "current_balance") > 0.0; }

std::optional<QString> limitRefusal(const ContactForm& form)
{
    if (NumberUtil::fieldValue(form.creditLimit, 0.0))
        return std::nullopt;
    return QCoreApplication::translate("ContactsModel", "Credit Limit must be a number.");
}

std::optional<Json> saveRequest(const QString& dataid, const QString& type, const ContactForm& form)
{
    const QString name = form.name.trimmed();
    const std::optional<double> limit = NumberUtil::fieldValue(form.creditLimit, 0.0);
    if (name.isEmpty() || !limit)
        return std::nullopt;
    Json body = Json::object();
    body["dataid"] = JsonUtil::str(dataid);
    body["type"] = JsonUtil::str(type);
    body["name"] = JsonUtil::str(name);
    body["company_name"] = JsonUtil::str(form.company.trimmed());
    body["email"] = JsonUtil::str(form.email.trimmed());
    body["phone"] = JsonUtil::str(form.phone.trimmed());
    body["vat_number"] = JsonUtil::str(form.vat.trimmed());
    body["address"] = JsonUtil::str(form.address.trimmed());
    body["credit_limit"] = *limit;
    return body;
}

} // namespace ContactsModel

/*
 * Filters contacts for the directory, formats and tones their amounts, and checks and builds the
 * contact save body, each function working only on its arguments. limitRefusal and saveRequest
 * read the credit limit through the same NumberUtil::fieldValue call with a default of 0. So a
 * limit the dialog refuses is also one for which saveRequest builds no body.
 */
#include "contacts/contacts_model.h"

#include "money/money.h"

#include <QCoreApplication>

namespace ContactsModel {

RecordList<Contact> visibleRows(const RecordList<Contact>& contacts, const QString& search)
{
    const QString q = search.toLower();
    RecordList<Contact> out;
    for (const Contact& c : contacts) {
        if (!q.isEmpty()) {
            // A missing company or phone searches as empty text, so it never matches a non-empty
            // search.
            const QString fields[] = {c.name, c.companyName.value_or(QString()), c.phone.value_or(QString())};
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

QString money(Money amount, const QString& currency) { return amount.text(currency, Money::Format::Grouped); }

// Compared with a default Money, so a balance of exactly 0 is not owed.
bool balanceIsOwed(const Contact& contact) { return contact.currentBalance > Money(); }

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
    // Either failure returns no body at all, so a blank name sends nothing even when the limit
    // reads.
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

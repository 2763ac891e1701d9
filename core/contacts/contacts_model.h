#pragma once
// The contacts directory's rules without widgets: the rows that pass the search, the texts and
// tone of the amount cells, and the body of POST "/api/contacts/save".
#include "json/json.h"
#include "records/contact.h"

#include <QString>

namespace ContactsModel {

// Rows whose name, company or phone holds the lower-cased (not trimmed) search text, in order.
RecordList<Contact> visibleRows(const RecordList<Contact>& contacts, const QString& search);
// An amount with the currency, digits grouped as the registries show money: "AED 3,439.28".
QString money(Money amount, const QString& currency);
// A balance above 0 is owed (the danger tone); 0 or below is not.
bool balanceIsOwed(const Contact& contact);

struct ContactForm {
    QString name, company, email, phone, vat, address;
    QString creditLimit = QStringLiteral("10000.00");
};
// "Credit Limit must be a number." when the limit is typed but cannot be read ("5,000"): the
// dialog stays open and sends nothing. None otherwise.
std::optional<QString> limitRefusal(const ContactForm& form);
// dataid, type, name, company_name, email, phone, vat_number, address, credit_limit (texts
// trimmed; a blank limit is 0). None when the trimmed name is empty or limitRefusal refuses.
std::optional<Json> saveRequest(const QString& dataid, const QString& type, const ContactForm& form);

} // namespace ContactsModel

#pragma once
// The counter's customers without widgets: which cached ledgers are customers, what the search
// dialog lists for a search text and how each result reads, and the quick customer (the request
// that saves it as a contact and the ledger record the counter appends once the server has it).
#include "json/json.h"
#include "records/ledger.h"

#include <QString>
#include <optional>

namespace PosCustomers {

// The customers among the ledgers (PosLookup::isCustomerLedger by the list's rule), in list order
// (copies).
RecordList<Ledger> customerLedgers(const RecordList<Ledger>& ledgers);
// The ledger a credit sale to `customerName` is owed on: the integer id of the first customer
// contact of that exact name that the server keeps (a quick customer the server gave no id is
// not one). None for the walk-in customer, a name-only customer, an unknown name, or any name in
// a list that files no ledger under a customer group (its customers are told by their names
// alone); the sale is then owed on the receivables control account.
std::optional<qint64> ledgerIdFor(const RecordList<Ledger>& ledgers, const QString& customerName);
// Customers whose lower-cased name, code (code, else cust_code) or phone (phone, else mobile)
// holds the search text trimmed and lower-cased; an empty text keeps them all.
RecordList<Ledger> search(const RecordList<Ledger>& customers, const QString& text);

// How one search result reads: the title is the name, else "Unknown Customer"; the subtitle is
// "Code: <code>" (code, else cust_code, else "CUST-<position>", counting from 1 in the current
// results) and, with a phone, " • <phone>"; the avatar is the name's first character upper-cased.
QString resultTitle(const Ledger& ledger);
QString resultSubtitle(const Ledger& ledger, int position);
QString avatarLetter(const Ledger& ledger);

struct QuickCustomerForm {
    QString name, phone, email, vat;
};
// The body of POST "/api/contacts/save" for the form (a contact of type "Customer", as the
// contacts directory sends it); none when the trimmed name is empty.
std::optional<Json> saveRequest(const QString& dataid, const QuickCustomerForm& form);
// The ledger record appended once the server has saved the customer: id, name, code, phone,
// email, vat_no, and group_name `customerGroup` (the group the list's customers are filed under,
// PosLookup::customerGroupOf; no group when the list tells customers by name, so the record does
// not change how the list is read). The id and code are the server's when its reply carries them;
// otherwise the id is `nowMs`, the code "CUST-" + the trimmed phone, or "CUST-" + the last six
// digits of `nowMs` when there is no phone, and the record ends with "local": true (no ledger the
// server knows by that id). None when the reply is not a success.
std::optional<Json> savedRecord(const QuickCustomerForm& form, const Json& reply, qint64 nowMs,
                                const std::optional<QString>& customerGroup);
// What a refused save shows: the server's error, else "Failed to save customer.".
QString saveError(const Json& reply);
// "Customer \"<name>\" added & selected successfully!"
QString addedMessage(const QString& name);

} // namespace PosCustomers

#pragma once
// Which ledger a document's party is posted to. A customer or supplier who is a contact (a ledger
// of her own among the debtors or the creditors) is owed, and owes, on that ledger, so her balance
// is her documents less her receipts or payments wherever it is read; the control ledgers,
// receivables (3) and payables (5), take only parties that are no contact.
#include "json/json.h"
#include "records/ledger.h"

#include <QString>
#include <optional>

namespace PartyLedger {

// A contact: a ledger of the "Sundry Debtors" or "Sundry Creditors" group (letter case and blanks
// around it ignored) with an integer id other than the control ledgers 3 and 5.
bool isContact(const Ledger& ledger);

// The contact's id for the party chosen: the ledger with `chosenId` when it is given (a picker's
// choice), else the first ledger whose name (else company name) is `name`; nullopt when that
// ledger is no contact or none is found.
std::optional<qint64> contactFor(const RecordList<Ledger>& ledgers, const Json& chosenId, const QString& name);

// The ledger a document posts its party's amount to: the contact's own, else `controlLedger`.
qint64 postingLedgerFor(const RecordList<Ledger>& ledgers, const Json& chosenId, const QString& name, qint64 controlLedger);

} // namespace PartyLedger

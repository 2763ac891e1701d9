/*
 * Chooses the ledger a document's party posts to. postingLedgerFor asks contactFor, which finds
 * the party by id or by name and then keeps it only if isContact accepts it. Every other case
 * falls back to the control ledger.
 */
#include "vouchers/party_ledger.h"

#include "vouchers/voucher_records.h"

namespace PartyLedger {

bool isContact(const Ledger& ledger)
{
    if (!ledger.object)
        return false;
    const QString group = ledger.groupNameOrType().trimmed();
    if (group.compare(QLatin1String("Sundry Debtors"), Qt::CaseInsensitive) != 0
        && group.compare(QLatin1String("Sundry Creditors"), Qt::CaseInsensitive) != 0)
        return false;
    const std::optional<qint64> id = ledger.integerId();
    // A party ledger without an integer id is never a contact, so it posts to the control ledger.
    return id && *id != PostingLedger::AccountsReceivable && *id != PostingLedger::VendorPayable;
}

std::optional<qint64> contactFor(const RecordList<Ledger>& ledgers, const Json& chosenId, const QString& name)
{
    const Ledger* party = nullptr;
    // Once an id is given, the name is never consulted, even when no ledger has that id.
    if (!chosenId.is_null()) {
        for (const Ledger& l : ledgers)
            if (l.object && l.id == chosenId) {
                party = &l;
                break;
            }
    } else if (!name.trimmed().isEmpty()) {
        for (const Ledger& l : ledgers)
            if (l.object && l.nameOrCompany() == name) {
                party = &l;
                break;
            }
    }
    if (!party || !isContact(*party))
        return std::nullopt;
    return party->integerId();
}

qint64 postingLedgerFor(const RecordList<Ledger>& ledgers, const Json& chosenId, const QString& name, qint64 controlLedger)
{
    return contactFor(ledgers, chosenId, name).value_or(controlLedger);
}

} // namespace PartyLedger

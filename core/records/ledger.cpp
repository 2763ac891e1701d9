#include "records/ledger.h"

#include <cstring>

namespace {

struct LedgerTextKey {
    const char* key;
    QString Ledger::*field;
    Ledger::Key bit;
};

constexpr LedgerTextKey kLedgerTextKeys[] = {
    {"name", &Ledger::name, Ledger::Name},
    {"ledger_code", &Ledger::ledgerCode, Ledger::LedgerCode},
    {"code", &Ledger::code, Ledger::Code},
    {"group_type", &Ledger::groupType, Ledger::GroupType},
    {"group_name", &Ledger::groupName, Ledger::GroupName},
    {"status", &Ledger::status, Ledger::Status},
    {"company_name", &Ledger::companyName, Ledger::CompanyName},
    {"email", &Ledger::email, Ledger::Email},
    {"address", &Ledger::address, Ledger::Address},
    {"phone", &Ledger::phone, Ledger::Phone},
    {"vat_number", &Ledger::vatNumber, Ledger::VatNumber},
    {"type", &Ledger::type, Ledger::Type},
    {"cust_code", &Ledger::custCode, Ledger::CustCode},
    {"mobile", &Ledger::mobile, Ledger::Mobile},
    {"trn", &Ledger::trn, Ledger::Trn},
};

} // namespace

Ledger Ledger::fromJson(const Json& row)
{
    Ledger l;
    if (!row.is_object()) {
        l.object = false;
        return l;
    }
    // One pass over the row's members (the server's order is the table's above).
    for (auto it = row.begin(); it != row.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (key == "id") {
            l.id = value;
            continue;
        }
        if (key == "current_balance") {
            l.currentBalance = Money::fromAmount(JsonUtil::number(row, "current_balance", 0.0));
            continue;
        }
        if (key == "local") {
            l.local = value.is_boolean() && value.get<bool>();
            continue;
        }
        if (value.is_null())
            continue;
        for (const LedgerTextKey& k : kLedgerTextKeys) {
            if (key == k.key) {
                l.*(k.field) = JsonUtil::textForm(value);
                l.present |= k.bit;
                break;
            }
        }
    }
    return l;
}

RecordList<Ledger> Ledger::decodeList(const JsonList& rows) { return decodeRecords<Ledger>(rows); }

std::optional<qint64> Ledger::integerId() const
{
    if (id.is_number_integer())
        return id.get<qint64>();
    return std::nullopt;
}

std::optional<qint64> Ledger::numericId() const
{
    if (id.is_number_integer())
        return id.get<qint64>();
    if (id.is_string()) {
        bool ok = false;
        const qint64 v = JsonUtil::qstr(id.get_ref<const std::string&>()).trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

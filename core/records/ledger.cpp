#include "records/ledger.h"

#include "records/reply_reading.h"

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

namespace LedgerDecode {

// The record of a row's members from `first` to `last`, (key, value) pairs in the row's order.
template <class Pair>
void decodeInto(Ledger& l, const Pair* first, const Pair* last)
{
    // One pass over the row's members (the server's order is the table's above).
    for (; first != last; ++first) {
        const std::string& key = first->first;
        const Json& value = first->second;
        if (key == "id") {
            l.id = value;
            continue;
        }
        if (key == "current_balance") {
            l.currentBalance = Money::fromAmount(JsonUtil::numberOf(value));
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
}

// The elements of one run of a list read from the reply's text, in order.
struct Run {
    void operator()(Ledger& into, const RecordReply::Member* members, std::size_t count, bool isObject) const
    {
        if (isObject)
            decodeInto(into, members, members + count);
        else
            into.object = false;
    }
};

} // namespace LedgerDecode

Ledger Ledger::fromJson(const Json& row)
{
    Ledger l;
    if (!row.is_object()) {
        l.object = false;
        return l;
    }
    const auto& members = row.get_ref<const Json::object_t&>();
    LedgerDecode::decodeInto(l, members.data(), members.data() + members.size());
    return l;
}

RecordList<Ledger> Ledger::decodeList(const JsonList& rows) { return decodeRecords<Ledger>(rows); }

Ledger::ReplyReading Ledger::readReply(const QByteArray& text, qsizetype inPiecesFrom)
{
    // About one record per this many bytes of a listing's text: room for most lists at once.
    constexpr qsizetype kTextBytesPerRecord = 320;
    return RecordReply::read<Ledger, LedgerDecode::Run>(text, "data", inPiecesFrom, kTextBytesPerRecord);
}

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

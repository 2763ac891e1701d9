#include "vouchers/posted_vouchers.h"

#include "vouchers/voucher_records.h"

#include <QHash>
#include <algorithm>

namespace {

// A record's integer id (a number or a text that is one), or nullopt.
std::optional<qint64> integerOf(const Json& record, const char* key)
{
    if (!record.is_object())
        return std::nullopt;
    const auto found = record.find(key);
    if (found == record.end())
        return std::nullopt;
    if (found->is_number_integer())
        return found->get<qint64>();
    if (found->is_string()) {
        bool ok = false;
        const qint64 v = JsonUtil::qstr(found->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

} // namespace

RegistryList PostedVouchers::rows(const JsonList& vouchers, int voucherTypeId, const RecordList<Ledger>& ledgers, const QString& baseCurrency)
{
    struct Found {
        const Json* record;
        QString date;
        qint64 id;
    };
    std::vector<Found> found;
    for (const Json& v : vouchers) {
        if (integerOf(v, "voucher_type_id") != voucherTypeId)
            continue;
        found.push_back({&v, JsonUtil::text(v, "voucher_date"), integerOf(v, "id").value_or(0)});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.date != b.date)
            return a.date > b.date;
        return a.id > b.id;
    });

    QHash<qint64, QString> names;
    if (!found.empty())
        for (const Ledger& l : ledgers)
            if (const auto id = l.numericId())
                names.insert(*id, l.name);

    const bool receipt = voucherTypeId == VoucherType::Receipt;
    const QString numberKey = receipt ? QStringLiteral("receipt_no") : QStringLiteral("payment_no");
    const QString partyKey = receipt ? QStringLiteral("from") : QStringLiteral("to");
    RegistryList out;
    out.reserve(found.size());
    for (const Found& f : found) {
        const Json& v = *f.record;
        const double amount = JsonUtil::number(v, "total_amount", 0.0);
        const QString currency = JsonUtil::text(v, "currency_code", baseCurrency);
        const auto party = integerOf(v, "party_ledger_id");
        const QString number = JsonUtil::text(v, "voucher_no");
        auto row = std::make_shared<RegistryRow>();
        row->set(numberKey, number);
        row->set(partyKey, party ? names.value(*party) : QString());
        row->set(QStringLiteral("date"), f.date);
        row->set(QStringLiteral("amount"), Money::text(currency, amount, Money::Format::Grouped));
        row->set(QStringLiteral("method"), JsonUtil::text(v, "method"));
        row->set(QStringLiteral("id"), JsonUtil::text(v, "id"));
        row->set(QStringLiteral("voucher_no"), number);
        row->set(QStringLiteral("total_amount"), NumberUtil::fixed2(amount));
        row->set(QStringLiteral("ref_no"), JsonUtil::text(v, "ref_no", JsonUtil::text(v, "reference_no")));
        row->set(QStringLiteral("narration"), JsonUtil::text(v, "narration"));
        row->set(QStringLiteral("party_ledger_id"), party ? QString::number(*party) : QString());
        out.push_back(std::move(row));
    }
    return out;
}

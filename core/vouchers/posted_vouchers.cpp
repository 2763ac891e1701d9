/*
 * Builds the registry rows for the posted vouchers of one type. It collects pointers to the
 * matching vouchers, stable-sorts them newest first, and maps ledger ids to names once. Each
 * voucher then becomes a shared RegistryRow of text columns, with the receipt or payment keys
 * chosen by the type.
 */
#include "vouchers/posted_vouchers.h"

#include "vouchers/voucher_records.h"

#include <QHash>
#include <algorithm>

RegistryList PostedVouchers::rows(const RecordList<Voucher>& vouchers, int voucherTypeId, const RecordList<Ledger>& ledgers, const QString& baseCurrency)
{
    struct Found {
        const Voucher* record;
        qint64 id;
    };
    std::vector<Found> found;
    for (const Voucher& v : vouchers) {
        if (!v.has(Voucher::HasTypeId) || v.typeId != voucherTypeId)
            continue;
        // A voucher without an integer id sorts as 0, so it comes after same-date vouchers that
        // have ids. Ties keep their list order.
        found.push_back({&v, v.integerId().value_or(0)});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Comparing the dates as text is chronological because YYYY-MM-DD sorts the same way.
        if (a.record->voucherDate != b.record->voucherDate)
            return a.record->voucherDate > b.record->voucherDate;
        return a.id > b.id;
    });

    QHash<qint64, QString> names;
    // The map is built only when there are rows. Ledgers without a numeric id are left out, and
    // among duplicate ids the last ledger's name replaces earlier ones.
    if (!found.empty())
        for (const Ledger& l : ledgers)
            if (const auto id = l.numericId())
                names.insert(*id, l.name);

    // Any type other than receipts uses the payment keys "payment_no" and "to".
    const bool receipt = voucherTypeId == VoucherType::Receipt;
    const QString numberKey = receipt ? QStringLiteral("receipt_no") : QStringLiteral("payment_no");
    const QString partyKey = receipt ? QStringLiteral("from") : QStringLiteral("to");
    RegistryList out;
    out.reserve(found.size());
    for (const Found& f : found) {
        const Voucher& v = *f.record;
        const QString& currency = Voucher::orElse(v.has(Voucher::HasCurrencyCode), v.currencyCode, baseCurrency);
        const bool party = v.has(Voucher::HasPartyLedgerId);
        auto row = std::make_shared<RegistryRow>();
        row->set(numberKey, v.voucherNo);
        // A party the map does not hold gets an empty name, since QHash::value returns a
        // default-constructed QString.
        row->set(partyKey, party ? names.value(v.partyLedgerId) : QString());
        row->set(QStringLiteral("date"), v.voucherDate);
        row->set(QStringLiteral("amount"), v.total.text(currency, Money::Format::Grouped));
        row->set(QStringLiteral("method"), v.method);
        row->set(QStringLiteral("id"), v.idText());
        row->set(QStringLiteral("voucher_no"), v.voucherNo);
        row->set(QStringLiteral("total_amount"), v.total.fixed2());
        row->set(QStringLiteral("ref_no"), Voucher::orElse(v.has(Voucher::HasRefNo), v.refNo, v.referenceNo));
        row->set(QStringLiteral("narration"), v.narration);
        // When the voucher has no party, the dialog sees an empty text rather than "0".
        row->set(QStringLiteral("party_ledger_id"), party ? QString::number(v.partyLedgerId) : QString());
        out.push_back(std::move(row));
    }
    return out;
}

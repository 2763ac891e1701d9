#pragma once
// What a sales invoice states as a tax invoice, worked out once from the voucher and its loaded
// lines and shown alike by every printed layout and the details pane: the amount before VAT, the
// VAT (one band per rate when the lines tell), what is added after it (shipping, adjustment) and
// the total, all in whole cents; for an invoice in another currency than the workspace's, the VAT
// and the total in the base currency too, at the invoice's own rate; and the time the document was
// issued, which its e-invoice QR code carries.
//
// The parts always add up: before VAT + VAT + shipping + adjustment = the total to the cent, since
// the amount before VAT is what is left of the total once the rest is taken off.
#include "json/json.h"
#include "money/money.h"
#include "records/voucher.h"
#include "vouchers/voucher_amounts.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace TaxInvoice {

// The VAT of an invoice: its tax_amount when it carries one, else the sum of its lines' taxes
// (each line's net and tax in cents, as the invoice form posts them), never negative; none when
// there is neither.
std::optional<Money> vatOf(const Voucher& invoice, const JsonList& lines);

// An amount in the base currency at `rate` (base units per unit of the invoice's currency),
// rounded half away from zero from the exact cents; the amount itself for a rate that is not above 0.
Money inBaseCurrency(Money amount, double rate);

using VatBand = VoucherAmounts::VatBand;

struct Figures {
    QString currency;     // currency_code, else the base currency
    Money total;          // total_amount, VAT included
    Money shipping;       // shipping_charges (0 when absent)
    Money adjustment;     // adjustment (0 when absent)
    Money subtotal;       // total - shipping - adjustment: the lines with their VAT
    Money vat;            // vatOf(), 0 when unknown
    bool vatKnown = false;
    Money beforeVat;      // subtotal - VAT: what the VAT is charged on
    // One per tax rate of the lines, highest first, when the lines' nets and taxes come to the
    // invoice's amount before VAT and its VAT exactly; else empty (the VAT is stated in one row).
    std::vector<VatBand> bands;

    // Set when the invoice is in another currency than the base one (and a base currency is known).
    bool foreign = false;
    QString baseCurrency;
    double exchangeRate = 1.0;
    Money baseVat;   // vat in the base currency
    Money baseTotal; // total in the base currency
};

Figures figuresOf(const Voucher& invoice, const JsonList& lines, const QString& baseCurrency);

// The local time a "POS-<epoch ms>-<hex>" number (what the counter numbers its sales with) was
// made at; none for any other number.
std::optional<QDateTime> counterSaleTime(const QString& voucherNo);

// The time stamp an invoice's QR code carries: the time the document was issued as the client
// knows it. The issued_at the invoice form posts (a local "YYYY-MM-DDTHH:MM:SS"); else, for a
// counter sale, the time its number was made at, when that is on the voucher's date; else the
// voucher's date alone (the QR helper makes it midnight); with no date either, `now`.
// Written as the receipt writes its own: "YYYY-MM-DDTHH:MM:SS.mmm", local time.
QString issueTimestamp(const Voucher& invoice, const QDateTime& now);

// The issued_at text of a document made at `moment`: local "YYYY-MM-DDTHH:MM:SS".
QString issuedAtText(const QDateTime& moment);

} // namespace TaxInvoice

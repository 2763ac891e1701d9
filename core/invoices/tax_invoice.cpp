#include "invoices/tax_invoice.h"

#include "vouchers/voucher_amounts.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace TaxInvoice {

namespace {

// The loaded lines' nets and taxes by rate, each line in cents as it was posted.
VoucherAmounts::VatBands bandsOf(const JsonList& lines)
{
    VoucherAmounts::VatBands bands;
    for (const Json& line : lines)
        bands.add(JsonUtil::number(line, "tax_rate", 0.0), VoucherAmounts::postedSalesLine(line));
    return bands;
}

// The voucher's date as a calendar date, when it is one.
QDate voucherDay(const Voucher& invoice)
{
    if (!invoice.has(Voucher::HasVoucherDate))
        return QDate();
    return QDate::fromString(invoice.voucherDate.trimmed().left(10), Qt::ISODate);
}

QString stampOf(const QDateTime& moment)
{
    return QLocale::c().toString(moment, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

} // namespace

std::optional<Money> vatOf(const Voucher& invoice, const JsonList& lines)
{
    if (invoice.has(Voucher::HasTaxAmount))
        return invoice.taxAmount;
    if (lines.empty())
        return std::nullopt;
    return std::max(Money(), bandsOf(lines).vat());
}

Money inBaseCurrency(Money amount, double rate)
{
    if (!(rate > 0.0) || !std::isfinite(rate))
        return amount;
    const double exact = double(amount.cents()) * rate;
    if (!std::isfinite(exact) || std::fabs(exact) > double(VoucherAmounts::kMaxCents))
        return Money::fromAmount(amount.amount() * rate);
    return Money::fromCents(std::llround(exact));
}

Figures figuresOf(const Voucher& invoice, const JsonList& lines, const QString& baseCurrency)
{
    Figures f;
    f.currency = Voucher::orElse(invoice.has(Voucher::HasCurrencyCode), invoice.currencyCode, baseCurrency);
    f.total = invoice.total;
    f.shipping = invoice.shipping;
    f.adjustment = invoice.adjustment;
    f.subtotal = f.total - f.shipping - f.adjustment;
    const std::optional<Money> vat = vatOf(invoice, lines);
    f.vatKnown = vat.has_value();
    f.vat = vat.value_or(Money());
    f.beforeVat = f.subtotal - f.vat;

    // Lines that do not make up the voucher (a sale stored before its lines carried their rates)
    // say nothing about its rates: the VAT is then stated as posted, in one row.
    const VoucherAmounts::VatBands gathered = bandsOf(lines);
    if (!lines.empty() && gathered.taxable() == f.beforeVat && gathered.vat() == f.vat)
        f.bands = gathered.bands();

    const QString base = baseCurrency.trimmed();
    if (!base.isEmpty() && f.currency.trimmed().compare(base, Qt::CaseInsensitive) != 0) {
        f.foreign = true;
        f.baseCurrency = base;
        f.exchangeRate = invoice.exchangeRate;
        f.baseVat = inBaseCurrency(f.vat, invoice.exchangeRate);
        f.baseTotal = inBaseCurrency(f.total, invoice.exchangeRate);
    }
    return f;
}

std::optional<QDateTime> counterSaleTime(const QString& voucherNo)
{
    static const QRegularExpression pattern(QStringLiteral("^POS-(\\d{13})-[0-9A-Fa-f]{4}$"));
    const QRegularExpressionMatch m = pattern.match(voucherNo.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(m.captured(1).toLongLong());
}

QString issueTimestamp(const Voucher& invoice, const QDateTime& now)
{
    const QDate day = voucherDay(invoice);
    // A moment counts only when it falls on the voucher's date: a date changed afterwards is the
    // document's date, and the time of another day would contradict it.
    const auto onDay = [&day](const QDateTime& moment) { return moment.isValid() && (!day.isValid() || moment.date() == day); };
    if (!invoice.issuedAt.isEmpty()) {
        const QDateTime issued = QDateTime::fromString(invoice.issuedAt.trimmed(), Qt::ISODateWithMs);
        if (onDay(issued))
            return stampOf(issued.toLocalTime());
    }
    if (const auto sold = counterSaleTime(invoice.voucherNo); sold && onDay(*sold))
        return stampOf(*sold);
    if (invoice.has(Voucher::HasVoucherDate))
        return invoice.voucherDate;
    return now.toString(Qt::ISODateWithMs);
}

QString issuedAtText(const QDateTime& moment)
{
    return QLocale::c().toString(moment.toLocalTime(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

} // namespace TaxInvoice

/*
 * Builds the request bodies the client posts for sales invoices and vouchers, writing each record
 * as a Json object key by key, plus the helpers a voucher form uses when it opens.
 * salesInvoiceJournal produces the journal lines an InvoiceCreateRequest carries in `details`, and
 * both request types write their JournalLine lists through the same linesJson helper.
 * VoucherNumberRule turns a moment into a proposed number and documentDate turns one into a date
 * text. VoucherClock supplies "now" from one process-wide function object that tests can replace.
 */
#include "vouchers/voucher_records.h"

namespace {
// An amount as a request body writes it: the number its cents make (250.5, 0.0).
Json amount(Money v) { return Json(v.amount()); }
} // namespace

JournalLine JournalLine::debitLine(long long ledgerId, Money amount, const std::optional<QString>& narration)
{
    // The aggregate order is ledgerId, debit, credit, narration, so the default Money() fills the
    // credit side and toJson still writes it as 0.0.
    return JournalLine{ledgerId, amount, Money(), narration};
}

JournalLine JournalLine::creditLine(long long ledgerId, Money amount, const std::optional<QString>& narration)
{
    return JournalLine{ledgerId, Money(), amount, narration};
}

// The debit and credit keys are always written, even when one side is zero; only narration is
// optional, and it is left out entirely rather than written as an empty text.
Json JournalLine::toJson() const
{
    Json j = Json::object();
    j["ledger_id"] = ledgerId;
    j["debit"] = amount(debit);
    j["credit"] = amount(credit);
    if (narration)
        j["narration"] = JsonUtil::str(*narration);
    return j;
}

// Only qty and rate are always present. type, discount_percent and tax_rate each appear only when
// set, so a line without them sends exactly three keys.
Json StockLine::toJson() const
{
    Json j = Json::object();
    j["item_id"] = itemId;
    j["qty"] = double(qty);
    j["rate"] = double(rate);
    if (type)
        j["type"] = JsonUtil::str(*type);
    if (discountPercent)
        j["discount_percent"] = double(*discountPercent);
    if (taxRate)
        j["tax_rate"] = double(*taxRate);
    return j;
}

// Worked example: revenue 100.00 and vat 5.00 give credits of 100.00 on ledger 9 and 5.00 on
// ledger 7, and a 105.00 debit on the receivable ledger, so debits equal credits to the cent.
SalesJournal salesInvoiceJournal(Money revenue, Money vat, long long receivableLedger)
{
    SalesJournal out;
    const JournalLine revenueLine = JournalLine::creditLine(PostingLedger::SalesRevenue, revenue,
                                                            QStringLiteral("Sales revenue generated"));
    const JournalLine vatLine = JournalLine::creditLine(PostingLedger::VatOutput, vat,
                                                        QStringLiteral("VAT output tax component"));
    // The total is taken from the built lines rather than from the arguments, so the debit is
    // always the exact sum of the credits that are pushed.
    out.total = revenueLine.credit + vatLine.credit;
    // The receivable debit is pushed first, ahead of the two credits it balances.
    out.details.push_back(JournalLine::debitLine(receivableLedger, out.total,
                                                 QStringLiteral("Invoice total receivable")));
    out.details.push_back(revenueLine);
    out.details.push_back(vatLine);
    return out;
}

namespace {
Json linesJson(const std::vector<JournalLine>& lines)
{
    Json a = Json::array();
    for (const auto& l : lines)
        a.push_back(l.toJson());
    return a;
}
} // namespace

Json InvoiceCreateRequest::toJson() const
{
    Json j = Json::object();
    j["dataid"] = dataid;
    j["voucher_no"] = JsonUtil::str(voucherNo);
    j["voucher_date"] = JsonUtil::str(voucherDate);
    j["voucher_type_id"] = voucherTypeId;
    j["narration"] = JsonUtil::str(narration);
    j["total_amount"] = amount(totalAmount);
    j["invoice_template"] = JsonUtil::str(invoiceTemplate);
    j["currency_code"] = JsonUtil::str(currencyCode);
    j["exchange_rate"] = double(exchangeRate);
    j["branch_id"] = JsonUtil::str(branchId);
    j["status"] = JsonUtil::str(status);
    j["customer_name"] = JsonUtil::str(customerName);
    // The six form keys come between customer_name and details only when the invoice form filled
    // `form`. The point of sale leaves it empty and sends none of them.
    if (form) {
        j["due_date"] = JsonUtil::str(form->dueDate);
        j["salesperson"] = JsonUtil::str(form->salesperson);
        j["shipping_charges"] = double(form->shippingCharges);
        j["adjustment"] = double(form->adjustment);
        j["customer_notes"] = JsonUtil::str(form->customerNotes);
        j["terms_conditions"] = JsonUtil::str(form->termsConditions);
    }
    j["details"] = linesJson(details);
    Json stock = Json::array();
    for (const auto& s : items)
        stock.push_back(s.toJson());
    j["items"] = stock;
    // issued_at is written after items, making it the last key when present.
    if (issuedAt)
        j["issued_at"] = JsonUtil::str(*issuedAt);
    return j;
}

Json VoucherCreateRequest::toJson() const
{
    Json j = Json::object();
    j["dataid"] = dataid;
    // Receipts and payments return early with their own key order: voucher_id, method, ref_no and
    // status, and narration after total_amount. They carry no currency_code, exchange_rate or
    // branch_id.
    if (isReceiptOrPayment()) {
        j["voucher_id"] = voucherId;
        j["voucher_no"] = JsonUtil::str(voucherNo);
        j["voucher_date"] = JsonUtil::str(voucherDate);
        j["voucher_type_id"] = voucherTypeId;
        j["total_amount"] = amount(totalAmount);
        j["narration"] = JsonUtil::str(narration);
        j["method"] = JsonUtil::str(method);
        j["ref_no"] = JsonUtil::str(refNo);
        j["details"] = linesJson(details);
        j["status"] = JsonUtil::str(status);
        return j;
    }
    // The journal shape is used for every other type id. It has no voucher_id, method, ref_no or
    // status.
    j["voucher_no"] = JsonUtil::str(voucherNo);
    j["voucher_date"] = JsonUtil::str(voucherDate);
    j["voucher_type_id"] = voucherTypeId;
    j["narration"] = JsonUtil::str(narration);
    j["total_amount"] = amount(totalAmount);
    j["currency_code"] = JsonUtil::str(currencyCode);
    j["exchange_rate"] = double(exchangeRate);
    j["branch_id"] = JsonUtil::str(branchId);
    j["details"] = linesJson(details);
    return j;
}

// Worked example: epochMs 1234567890123 with cut 5 drops "12345", giving "INV-67890123". A cut at
// or beyond the digit count leaves just the prefix, because mid at the size returns an empty text.
QString VoucherNumberRule::propose(qint64 epochMs) const
{
    const QString digits = QString::number(epochMs);
    return prefix + digits.mid(qMin<qsizetype>(cut, digits.size()));
}

const VoucherNumberRule& VoucherNumberRule::invoice()
{
    // A function-local static is built once, on first call, and the same object is returned every
    // time after.
    static const VoucherNumberRule r{QStringLiteral("INV-"), 5};
    return r;
}
const VoucherNumberRule& VoucherNumberRule::bill()
{
    static const VoucherNumberRule r{QStringLiteral("BILL-"), 5};
    return r;
}
const VoucherNumberRule& VoucherNumberRule::journal()
{
    static const VoucherNumberRule r{QStringLiteral("JV-"), 5};
    return r;
}
const VoucherNumberRule& VoucherNumberRule::receipt()
{
    static const VoucherNumberRule r{QStringLiteral("RC-2026-"), 7};
    return r;
}
const VoucherNumberRule& VoucherNumberRule::payment()
{
    static const VoucherNumberRule r{QStringLiteral("PV-2026-"), 7};
    return r;
}

namespace {
// One std::function shared by every caller. Left default-constructed, it is empty, which now()
// treats as "use the system clock".
VoucherClock::Source& clockSource()
{
    static VoucherClock::Source source;
    return source;
}
} // namespace

QDateTime VoucherClock::now()
{
    const auto& s = clockSource();
    // An empty source falls back to the current system time.
    return s ? s() : QDateTime::currentDateTime();
}

void VoucherClock::setForTesting(Source source) { clockSource() = std::move(source); }

QString documentDate(const QDateTime& moment)
{
    // The moment is converted to local time before its date is taken, so a UTC moment just before
    // midnight yields the local calendar day.
    return moment.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

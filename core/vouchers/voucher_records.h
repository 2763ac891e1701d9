#pragma once
// The accounting documents the client posts: sales documents to "/api/invoices/create", journals,
// receipts and payments to "/api/vouchers/create". Every record is written as an ordered Json object
// member by member in the order the server expects. Amounts are Money (whole cents, so a document's
// debits equal its credits exactly) and are written as numbers from their cents; quantities and
// rates are doubles. Both always carry a decimal point (0.0, 1.0); ids and voucher_type_id are
// integers, dates "YYYY-MM-DD" texts.
#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Values of voucher_type_id.
namespace VoucherType {
inline constexpr int Journal = 2;
inline constexpr int SalesInvoice = 5; // also a point-of-sale sale
inline constexpr int PurchaseBill = 6; // kept locally and posted to "/api/invoices/create"
inline constexpr int Receipt = 7;
inline constexpr int Payment = 8;
} // namespace VoucherType

// Ledger ids the client posts to without asking the user; the server's chart of accounts holds them.
namespace PostingLedger {
inline constexpr int Cash = 1;
inline constexpr int Card = 2;
inline constexpr int AccountsReceivable = 3;
inline constexpr int Purchases = 4;
inline constexpr int VendorPayable = 5;
inline constexpr int VatOutput = 7;
inline constexpr int VatInput = 8;
inline constexpr int SalesRevenue = 9;
inline constexpr int RewardPoints = 10;
} // namespace PostingLedger

// One accounting entry of `details`: ledger_id, debit, credit[, narration].
struct JournalLine {
    long long ledgerId = 0;
    Money debit;
    Money credit;
    // The manual journal's lines carry no narration key at all.
    std::optional<QString> narration;

    // The amount on one side, 0.0 on the other.
    static JournalLine debitLine(long long ledgerId, Money amount, const std::optional<QString>& narration = {});
    static JournalLine creditLine(long long ledgerId, Money amount, const std::optional<QString>& narration = {});

    Json toJson() const;
};

// One stock movement of `items`: item_id, qty, rate[, type][, discount_percent, tax_rate].
struct StockLine {
    long long itemId = 0;
    double qty = 0.0;
    double rate = 0.0;
    // "Out" (sales) or "In" (purchases); the inter-branch transfers leave it out.
    std::optional<QString> type;
    // A sales invoice line also carries its discount and tax in percent, so the lines read back from
    // the server add up to the posted total.
    std::optional<double> discountPercent;
    std::optional<double> taxRate;

    static constexpr const char* Out = "Out";
    static constexpr const char* In = "In";

    Json toJson() const;
};

// The three journal lines of a sale on the fixed posting ledgers, and the amount the customer owes.
struct SalesJournal {
    std::vector<JournalLine> details;
    Money total; // the receivable debit: the sum of the credits
};
// Receivable debit (the customer's own ledger when she is a contact, else ledger 3; see
// PartyLedger), sales revenue (ledger 9) credit of `revenue`, VAT output (ledger 7) credit of
// `vat`; the narrations of the invoice form.
SalesJournal salesInvoiceJournal(Money revenue, Money vat, long long receivableLedger = PostingLedger::AccountsReceivable);

// The fields only the invoice form sends (due_date ... terms_conditions).
struct InvoiceFormFields {
    QString dueDate;
    QString salesperson;
    // As typed (the journal lines carry them in cents).
    double shippingCharges = 0.0;
    double adjustment = 0.0;
    QString customerNotes;
    QString termsConditions;
};

// Body of POST "/api/invoices/create".
struct InvoiceCreateRequest {
    Json dataid;            // as in the user record
    QString voucherNo;
    QString voucherDate;    // "YYYY-MM-DD"
    int voucherTypeId = VoucherType::SalesInvoice;
    QString narration;
    Money totalAmount;
    QString invoiceTemplate;
    QString currencyCode;
    double exchangeRate = 1.0;
    QString branchId;
    QString status;
    QString customerName;
    // Present for the invoice form (all 20 keys); absent for the point of sale (14 keys).
    std::optional<InvoiceFormFields> form;
    std::vector<JournalLine> details;
    std::vector<StockLine> items;
    // When the document was made, a local "YYYY-MM-DDTHH:MM:SS" (the invoice form's), written as the
    // last key; the e-invoice QR code of the invoice carries it. A server that keeps no such key
    // leaves the QR code at the document's date.
    std::optional<QString> issuedAt;

    Json toJson() const;
};

// Body of POST "/api/vouchers/create". The shape follows voucherTypeId: receipts (7) and payments (8)
// put voucher_id, method, ref_no and status in and narration after total_amount; every other type is
// written in the journal shape.
struct VoucherCreateRequest {
    Json dataid;
    Json voucherId;         // receipt/payment only: the edited voucher's id, null for a new one
    QString voucherNo;
    QString voucherDate;
    int voucherTypeId = VoucherType::Journal;
    QString narration;
    Money totalAmount;
    // Journal only.
    QString currencyCode;
    double exchangeRate = 1.0;
    QString branchId;
    // Receipt/payment only.
    QString method;
    QString refNo;
    QString status = QStringLiteral("Approved");
    std::vector<JournalLine> details;

    bool isReceiptOrPayment() const
    {
        return voucherTypeId == VoucherType::Receipt || voucherTypeId == VoucherType::Payment;
    }
    Json toJson() const;
};

// The proposed document number: the prefix followed by the current time in epoch milliseconds with its
// first `cut` characters dropped. Computed once when a form opens; never checked for uniqueness.
struct VoucherNumberRule {
    QString prefix;
    int cut = 5;

    QString propose(qint64 epochMs) const;
    QString propose(const QDateTime& now) const { return propose(now.toMSecsSinceEpoch()); }

    static const VoucherNumberRule& invoice(); // "INV-", 5
    static const VoucherNumberRule& bill();    // "BILL-", 5
    static const VoucherNumberRule& journal(); // "JV-", 5
    static const VoucherNumberRule& receipt(); // "RC-2026-", 7
    static const VoucherNumberRule& payment(); // "PV-2026-", 7
};

// "Now" for the voucher forms (proposed numbers and document dates); tests replace it.
class VoucherClock {
public:
    using Source = std::function<QDateTime()>;
    static QDateTime now();
    // An empty source restores the system clock.
    static void setForTesting(Source source);
};

// The local calendar date of a moment as "YYYY-MM-DD".
QString documentDate(const QDateTime& moment);

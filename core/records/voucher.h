#pragma once
// A voucher of the workspace's voucher list ("/api/vouchers/list"), decoded once from its listing
// record with the fields the dashboard, the invoices registry and its page, the manual journals,
// the receipts and payments registries and the reports read. The listing record carries no lines
// (the server leaves "details" and "items" out of it; the registry asks for an invoice's lines
// apart), so neither does the record.
//
// Every field is read as tolerantly as its readers read the JSON: a text field holds the member's
// text form (a text as it is, 12 -> "12", 12.0 -> "12.0") and is empty when the member is missing
// or null, with a flag telling whether it was there; amounts are whole cents, read as
// JsonUtil::number reads them (texts parsed, anything else 0). Equal texts of one decoded list
// share their storage.
#include "json/json.h"
#include "money/money.h"
#include "records/record_list.h"

#include <QString>
#include <optional>

struct Voucher {
    enum Flag : quint32 {
        HasIdKey = 1u << 0,          // an "id" key, even null
        HasVoucherNo = 1u << 1,
        VoucherNoIsText = 1u << 2,   // "voucher_no" is a JSON text (else its text form is kept)
        HasVoucherDate = 1u << 3,
        HasDate = 1u << 4,
        HasTypeName = 1u << 5,
        HasStatus = 1u << 6,
        HasCustomerName = 1u << 7,
        HasLedgerName = 1u << 8,
        HasBranchId = 1u << 9,
        BranchIdIsText = 1u << 10,   // "branch_id" is a JSON text (else its text form is kept)
        HasCurrencyCode = 1u << 11,
        HasCurrency = 1u << 12,
        HasNarration = 1u << 13,
        HasRefNo = 1u << 14,
        HasReferenceNo = 1u << 15,
        HasInvoiceTemplate = 1u << 16,
        HasDueDate = 1u << 17,
        HasSalesperson = 1u << 18,
        HasShipping = 1u << 19,
        HasAdjustment = 1u << 20,
        HasTaxAmount = 1u << 21,     // "tax_amount" is a JSON number
        HasTypeId = 1u << 22,        // "voucher_type_id" is an integer, or a text that is one
        HasPartyLedgerId = 1u << 23, // "party_ledger_id" likewise
        // Read once from the texts above.
        Sale = 1u << 24,             // the type name holds "sales" in any letter case
        Journal = 1u << 25,          // the type name holds "journal" in any letter case
        SalesForAging = 1u << 26,    // the type name's text holds "sales" and no "return" (ASCII case)
        PurchaseForAging = 1u << 27, // ... "purchase" and no "return"
        SaleForCustomer = 1u << 28,  // kind() holds "Sale" or "POS" (else the type id is the number 5), no "return"
        StatusPaid = 1u << 29,       // "status" is the text "Paid"
    };

    // What the reports read of every voucher comes first, together.
    quint32 flags = 0;
    Money total;               // total_amount
    double exchangeRate = 1.0; // a finite number, else 1
    QString customerName;
    QString ledgerName;
    QString currencyCode;    // currency_code
    QString currency;        // "currency", which the reports read when currency_code is missing

    Json id;                 // as the server gives it: a number, a text; null when missing or null
    QString voucherNo;
    QString voucherDate;
    QString date;            // "date", which the general ledger reads when voucher_date is missing
    QString typeName;        // voucher_type_name
    QString kind;            // the first of voucher_type, type, voucher_type_name that is there
    QString status;
    QString branchId;
    QString narration;
    QString method;
    QString refNo;           // ref_no
    QString referenceNo;     // reference_no
    QString invoiceTemplate;
    QString dueDate;
    QString salesperson;
    QString customerNotes;   // customer_notes, empty when absent
    QString termsConditions; // terms_conditions, empty when absent
    QString issuedAt;        // issued_at: when the invoice form made the document; empty when absent
    QString shippingText;    // shipping_charges and adjustment as the quick edit prefills them
    QString adjustmentText;
    Money shipping;          // shipping_charges
    Money adjustment;
    Money taxAmount;           // tax_amount, when HasTaxAmount
    qint64 typeId = 0;         // when HasTypeId
    qint64 partyLedgerId = 0;  // when HasPartyLedgerId

    bool has(Flag flag) const { return (flags & flag) != 0; }

    // `text` when the member was there, else `fallback` (JsonUtil::text's reading).
    static const QString& orElse(bool present, const QString& text, const QString& fallback)
    {
        return present ? text : fallback;
    }

    // The id as an integer: a JSON integer, or a text that is one once trimmed.
    std::optional<qint64> integerId() const;
    // The id's text form; empty when missing or null.
    QString idText() const;
    // The id as the registry's details request sends it: the text form of a present key ("null"
    // for a null id), empty without one.
    QString idRequestText() const;
    // The voucher number as its JSON value (null when missing), for request bodies that echo it.
    Json voucherNoJson() const;

    // The currency the reports read: currency_code, else currency (untrimmed; empty when neither).
    const QString& reportCurrency() const { return has(HasCurrencyCode) ? currencyCode : currency; }
    // The date the general ledger shows: voucher_date, else date.
    const QString& ledgerDate() const { return has(HasVoucherDate) ? voucherDate : date; }
    // Whether the total is in `baseCurrency`: the reports' currency, without surrounding spaces,
    // is empty or is the base currency (ASCII letters in either case).
    bool inCurrency(const QString& baseCurrency) const;
    // The total's cents times the exchange rate (when above zero), rounded half away from zero, as
    // the server posted the voucher's lines in the base currency.
    Money convertedTotal() const;
    // The total in the base currency: the total itself when it is in the base currency, else
    // convertedTotal().
    Money baseAmount(const QString& baseCurrency) const { return inCurrency(baseCurrency) ? total : convertedTotal(); }

    static Voucher fromJson(const Json& json);
    // One record per element of the list, in order (an element that is no object gives a record
    // with nothing present). Equal texts of the list share one string.
    static RecordList<Voucher> decodeList(const JsonList& list);

    // A reply of the voucher list read from its UTF-8 text in one pass, without the JSON of its
    // list: `text` is what JsonUtil::read makes of the text, except that the reply object's "data"
    // list is an empty list there, and `list` holds the records decodeList gives for that list's
    // elements when the reply is a success whose "data" is a list (else nothing).
    using ReplyReading = RecordReplyReading<Voucher>;
    // A text of at least `inPiecesFrom` bytes has its list read in runs on several threads (the
    // same reading).
    static ReplyReading readReply(const QByteArray& text, qsizetype inPiecesFrom = JsonUtil::kParseInPiecesBytes);
};

using SharedVouchers = SharedRecords<Voucher>;

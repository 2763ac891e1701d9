#pragma once
// A counter sale as it is posted to "/api/invoices/create": the checks a checkout must pass, the
// request body (keys in their fixed order, journal and stock lines) and the completed sale handed
// to the receipt. Amounts are posted in cents, line by line as the invoice form posts them: each
// stock line carries its discount (the line's and the order's as one percent) and its tax rate,
// its net and its tax are rounded to the cent (half away from zero), net revenue and VAT are the
// sums of those cents, the payment debits add up to their sum exactly and `total_amount` is that
// sum, so every voucher balances and its lines read back add up to its total. In a split payment an excess over the total is change given
// from the cash portion (the cash debit is lowered by it).
#include "pos/pos_cart.h"
#include "json/json.h"
#include "vouchers/voucher_amounts.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

enum class PaymentMode { Cash = 0, Card = 1, CreditAccount = 2, Split = 3 };

namespace PaymentModes {
QString label(PaymentMode mode); // "Cash", "Card", "Credit Account", "Split / Rewards"
// What the counter shows for the mode, in the screen's language; label() is what is posted.
QString displayLabel(PaymentMode mode);
// A posted label ("Cash"...) as `language` ("en" or "ar") writes it; any other text unchanged.
QString displayLabel(const QString& label, const QString& language);
int ledger(PaymentMode mode);    // 1, 2, 3; split uses 1, 2 and 10
// The ledger the sale's single payment debits: a credit sale is owed on the customer's own
// ledger when it has one, else on Accounts Receivable (3).
qint64 debitLedger(PaymentMode mode, const std::optional<qint64>& customerLedger);
inline constexpr int kCount = 4;
} // namespace PaymentModes

// What the checkout posts: the cart as it was when the sheet opened, and the sheet's fields.
struct SaleInput {
    std::vector<CartLine> lines;
    Money subtotal;
    double discountPercent = 0; // the order discount, a percent
    Money vatTotal;
    Money grandTotal;
    QString currency = QStringLiteral("AED");
    QString customer = QString::fromLatin1(PosCart::kWalkIn);
    // The customer's own ledger (a contact), which a credit sale debits; none: Accounts Receivable.
    std::optional<qint64> customerLedger;
    QString dataid;
    QString branchId; // the branch the chip shows, never "all"
    PaymentMode mode = PaymentMode::Cash;
    QString tendered;
    QString splitCash;
    QString splitCard;
    QString splitPoints;
    // The counter that takes the sale (the POS settings' counter name): the server books the sale
    // to the shift open there and refuses it when none is.
    QString counterName = QStringLiteral("Counter 01");

    static SaleInput fromCart(const PosCart& cart);
};

// One cart line as it is posted: quantity and rate in base units, one discount percent for the
// line's and the order's discount together, the line's tax rate, and its net and tax in cents
// (VoucherAmounts::salesLine of those numbers, so a reader of the stored line gets the same cents).
struct SaleLineFigures {
    double qty = 0;
    double rate = 0;
    double discountPercent = 0;
    double taxRate = 0;
    long long amountCents = 0; // after the line's own discount, before the order's: the receipt's line
    long long netCents = 0;
    long long taxCents = 0;
};

// The VAT of the lines at one rate: their taxable amount and their tax.
using VatBand = VoucherAmounts::VatBand;

// The posted figures in cents.
struct SaleFigures {
    long long netCents = 0;   // revenue, the taxable amount: the sum of the lines' nets
    long long vatCents = 0;   // the sum of the lines' taxes
    long long totalCents = 0; // net + VAT
    long long discountCents = 0; // the order discount: subtotal - net
    long long subtotalCents = 0; // the lines after their own discounts, before the order's
    std::vector<SaleLineFigures> lines; // one per cart line, in order
    std::vector<VatBand> vatBands;      // one per tax rate, highest rate first
    // Payment debits (ledger, cents, narration) in order; they add up to totalCents.
    struct Debit {
        qint64 ledger;
        long long cents;
        QString narration;
    };
    std::vector<Debit> debits;
    long long tenderedCents = 0;
    long long changeCents = 0;
};

class SaleRequest {
public:
    // The message why this sale cannot be posted, if so.
    static std::optional<QString> refusal(const SaleInput& input);
    // A cart line under an order discount of `orderDiscountPercent` as it is posted.
    static SaleLineFigures lineFigures(const CartLine& line, double orderDiscountPercent);
    // The figures of the lines under the order discount, without the payment: the one computation
    // of a cart's totals (the cart panel, a parked sale, the checkout, the receipt, the body).
    static SaleFigures cartFigures(const std::vector<CartLine>& lines, double orderDiscountPercent);
    static SaleFigures figures(const SaleInput& input);
    // The request body (call only when refusal() is empty). Stock lines are in base units: the
    // quantity is qty x factor and the rate the line's rate / factor; their keys are item_id, qty,
    // rate, type, discount_percent, tax_rate (see lineFigures). A stock line whose cart line has
    // serial numbers carries them as "imei_serials", a list of texts, after its other keys.
    // The last key is "counter_name".
    static Json build(const SaleInput& input, const QString& voucherNo, const QDate& date);
    // The completed sale: voucher_no, customer_name, payment_method, subtotal, discount, vat,
    // grand_total, tendered, change, items_snapshot, sold_at (epoch ms), vat_caption, taxable
    // (net of all discounts), vat_bands ([{rate, taxable, vat}], one per rate, highest first) and,
    // for a split sale, payments: its portions above 0 as handed over ([{method, amount}], method
    // "Cash", "Card" or "Reward Points"; the change comes out of the cash).
    static Json saleResult(const SaleInput& input, const QString& voucherNo, qint64 soldAtMs);
    // "POS-" + the full epoch milliseconds + "-" + four hex digits.
    static QString voucherNumber(qint64 epochMs, quint16 random);
    // Why a cart cannot go to checkout at all (a line of quantity 0, nothing payable), if so.
    static std::optional<QString> checkoutRefusal(const PosCart& cart);
    // "VAT (<r>%)" when every line has the same rate, else "VAT".
    static QString vatCaption(const std::vector<CartLine>& lines);
};

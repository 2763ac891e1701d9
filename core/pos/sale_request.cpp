/*
 * Works out a counter sale in cents, checks whether it may be posted, and writes both the invoice
 * request body and the completed-sale record. lineFigures turns one cart line into base units and
 * a single combined discount. cartFigures sums those lines into totals and VAT bands, and figures
 * adds the payment debits, the amount tendered and the change for the chosen mode. refusal, build
 * and saleResult each call figures again on the same input, so their numbers come from one
 * computation. Amounts stay in whole cents and become doubles (cents / 100) only when they are
 * written into JSON.
 */
#include "pos/sale_request.h"

#include "pos/pos_format.h"
#include "vouchers/voucher_amounts.h"
#include "locale/app_locale.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Formats cents as a two-decimal text through Money; used only inside refusal messages.
QString cents2(long long cents) { return Money::fromCents(cents).fixed2(); }
// Turns cents into the double that JSON amount fields hold, e.g. 19494 becomes 194.94.
double money(long long cents) { return double(cents) / 100.0; }

// Builds one journal detail with ledger_id, debit, credit and narration, in that key order.
// Callers pass 0.0 for the side that is not used.
Json journalLine(qint64 ledger, double debit, double credit, const QString& narration)
{
    Json j = Json::object();
    j["ledger_id"] = ledger;
    j["debit"] = debit;
    j["credit"] = credit;
    j["narration"] = JsonUtil::str(narration);
    return j;
}

// A sale moves stock out only: the server refuses a line of a negative quantity (a return is
// not a line of a sale), so the counter says so before posting.
std::optional<QString> negativeLineRefusal(const std::vector<CartLine>& lines)
{
    // Stops at the first negative line, so only that line's name appears in the message.
    for (const CartLine& l : lines)
        if (l.qty < 0.0)
            return QCoreApplication::translate("SaleRequest", "\"%1\" has a negative quantity. Change or remove the line before checkout.").arg(AppLocale::isolated(l.name));
    return std::nullopt;
}

long long parsedCents(const QString& text)
{
    // Text that Money cannot parse, including an empty field, falls back to a default Money rather
    // than failing.
    return Money::fromText(text).value_or(Money()).cents();
}

} // namespace

namespace PaymentModes {

// These untranslated texts go into the posted narrations and the stored payment_method.
// displayLabel(label, language) matches on them, so changing one stops stored sales from being
// recognised.
QString label(PaymentMode mode)
{
    switch (mode) {
    case PaymentMode::Cash:
        return QStringLiteral("Cash");
    case PaymentMode::Card:
        return QStringLiteral("Card");
    case PaymentMode::CreditAccount:
        return QStringLiteral("Credit Account");
    case PaymentMode::Split:
        return QStringLiteral("Split / Rewards");
    }
    // Reached only by a value outside the four enum cases.
    return {};
}

QString displayLabel(PaymentMode mode)
{
    switch (mode) {
    case PaymentMode::Cash:
        return QCoreApplication::translate("PaymentModes", "Cash");
    case PaymentMode::Card:
        return QCoreApplication::translate("PaymentModes", "Card");
    case PaymentMode::CreditAccount:
        return QCoreApplication::translate("PaymentModes", "Credit Account");
    case PaymentMode::Split:
        return QCoreApplication::translate("PaymentModes", "Split / Rewards");
    }
    return {};
}

// Finds the mode whose posted label equals `label` by trying every enum value from 0 to kCount -
// 1. It then translates that mode's name into `language` rather than the screen's language. A text
// no mode posts, such as "Reward Points", comes back unchanged.
QString displayLabel(const QString& label, const QString& language)
{
    for (int i = 0; i < kCount; ++i) {
        if (PaymentModes::label(PaymentMode(i)) == label) {
            // Indexed by the enum value i, so the order must stay Cash, Card, Credit Account,
            // Split.
            static const char* const kNames[kCount] = {QT_TRANSLATE_NOOP("PaymentModes", "Cash"), QT_TRANSLATE_NOOP("PaymentModes", "Card"),
                                                       QT_TRANSLATE_NOOP("PaymentModes", "Credit Account"),
                                                       QT_TRANSLATE_NOOP("PaymentModes", "Split / Rewards")};
            return AppLocale::text(language, "PaymentModes", kNames[i]);
        }
    }
    return label;
}

// Split maps to 1 here, but figures builds a split sale's debits directly on ledgers 1, 2 and 10
// without calling this.
int ledger(PaymentMode mode)
{
    switch (mode) {
    case PaymentMode::Cash:
        return 1;
    case PaymentMode::Card:
        return 2;
    case PaymentMode::CreditAccount:
        return 3;
    case PaymentMode::Split:
        return 1;
    }
    return 1;
}

qint64 debitLedger(PaymentMode mode, const std::optional<qint64>& customerLedger)
{
    // A credit sale whose customer has no ledger of its own, and every other mode, falls back to
    // ledger().
    if (mode == PaymentMode::CreditAccount && customerLedger)
        return *customerLedger;
    return ledger(mode);
}

} // namespace PaymentModes

SaleInput SaleInput::fromCart(const PosCart& cart)
{
    // Fills only the cart's lines, totals, order discount and customer. Mode, payment fields,
    // branch and customer ledger keep their defaults here.
    SaleInput in;
    in.lines = cart.lines();
    in.subtotal = cart.subtotal();
    in.discountPercent = cart.globalDiscountPercent();
    in.vatTotal = cart.vatTotal();
    in.grandTotal = cart.grandTotal();
    in.customer = cart.selectedCustomer();
    return in;
}

SaleLineFigures SaleRequest::lineFigures(const CartLine& l, double orderDiscountPercent)
{
    SaleLineFigures f;
    // Stock moves in base units: a pack line of 2 Cartons of 12 at 114.00 moves 24 at 9.50,
    // so the quantity sold and its value both come out right.
    f.qty = l.qty * l.factor;
    f.rate = l.rate / l.factor;
    // 10 % off the line and 5 % off the order leave 0.90 x 0.95 of it: 14.5 % off.
    const double line = l.discPercent, order = orderDiscountPercent;
    // When either discount is 0 the other passes through exactly. Otherwise the two are combined
    // as successive discounts.
    f.discountPercent = order == 0.0 ? line : line == 0.0 ? order : line + order - line * order / 100.0;
    f.taxRate = l.taxPercent;
    const VoucherAmounts::Line cents = VoucherAmounts::salesLine(f.qty, f.rate, f.discountPercent, f.taxRate);
    f.netCents = cents.netCents;
    f.taxCents = cents.taxCents;
    // The same line again with only its own discount and no tax gives the receipt line's amount.
    // Summed, these amounts form the subtotal that the order discount is taken from.
    f.amountCents = VoucherAmounts::salesLine(f.qty, f.rate, line, 0.0).netCents;
    return f;
}

SaleFigures SaleRequest::cartFigures(const std::vector<CartLine>& lines, double orderDiscountPercent)
{
    SaleFigures f;
    // Groups each line's net and tax by its tax rate, giving one band per rate.
    VoucherAmounts::VatBands bands;
    for (const CartLine& l : lines) {
        const SaleLineFigures line = lineFigures(l, orderDiscountPercent);
        f.subtotalCents += line.amountCents;
        f.netCents += line.netCents;
        f.vatCents += line.taxCents;
        bands.add(line.taxRate, VoucherAmounts::Line{line.netCents, line.taxCents});
        f.lines.push_back(line);
    }
    f.vatBands = bands.bands();
    // Subtotal already excludes line discounts, so this difference is the order discount alone,
    // e.g. 20520 - 19494 = 1026 cents.
    f.discountCents = f.subtotalCents - f.netCents;
    // The total is built from the same rounded cents that build credits as revenue and VAT. Debits
    // that add up to it therefore balance the voucher.
    f.totalCents = f.netCents + f.vatCents;
    return f;
}

SaleFigures SaleRequest::figures(const SaleInput& in)
{
    SaleFigures f = cartFigures(in.lines, in.discountPercent);
    switch (in.mode) {
    case PaymentMode::Cash:
    case PaymentMode::Card:
    case PaymentMode::CreditAccount: {
        // Cash, card and credit post a single debit of the whole total.
        f.debits.push_back({PaymentModes::debitLedger(in.mode, in.customerLedger), f.totalCents,
                            QStringLiteral("POS Sales Payment received via ") + PaymentModes::label(in.mode)});
        if (in.mode == PaymentMode::Cash) {
            f.tenderedCents = parsedCents(in.tendered);
            // Tendering 100.00 on 94.50 gives 10000 - 9450 = 550 cents of change. A short tender
            // gives 0 change and a tendered amount below the total, which refusal rejects.
            f.changeCents = std::max(0LL, f.tenderedCents - f.totalCents);
        } else {
            // Card and credit count as paid exactly, so no change arises.
            f.tenderedCents = f.totalCents;
        }
        break;
    }
    case PaymentMode::Split: {
        const long long cash = parsedCents(in.splitCash);
        const long long card = parsedCents(in.splitCard);
        const long long points = parsedCents(in.splitPoints);
        const long long paid = cash + card + points;
        // Anything paid above the total is change and comes off the cash portion. With a total of
        // 9450, cash 5000 and card 5000, paid is 10000, the excess is 550 and the cash debit is
        // 4450. The debits then sum to 9450.
        const long long excess = std::max(0LL, paid - f.totalCents);
        // The cash debit is left out when the change uses up all the cash. refusal rejects any
        // excess larger than the cash portion.
        if (cash - excess > 0)
            f.debits.push_back({1, cash - excess, QStringLiteral("Split POS Cash Payment")});
        if (card > 0)
            f.debits.push_back({2, card, QStringLiteral("Split POS Card Payment")});
        if (points > 0)
            f.debits.push_back({10, points, QStringLiteral("Split POS Reward Points Redeemed")});
        // Tendered is everything handed over, before the change is taken out.
        f.tenderedCents = paid;
        f.changeCents = excess;
        break;
    }
    }
    return f;
}

// Checks run in a fixed order: empty cart, a zero quantity, the total, then negative quantities. A
// cart whose negative lines pull the total to 0 or below therefore gets the total message first.
std::optional<QString> SaleRequest::checkoutRefusal(const PosCart& cart)
{
    if (cart.isEmpty())
        return QCoreApplication::translate("SaleRequest", "Cart is empty! Add items first.");
    for (const CartLine& l : cart.lines()) {
        if (l.qty == 0.0)
            return QCoreApplication::translate("SaleRequest", "\"%1\" has quantity 0. Change or remove the line before checkout.").arg(AppLocale::isolated(l.name));
    }
    // fromCart leaves the payment fields at their defaults, which does not affect totalCents.
    SaleInput in = SaleInput::fromCart(cart);
    if (figures(in).totalCents <= 0)
        return QCoreApplication::translate("SaleRequest", "Total payable must be above 0.00 to check out.");
    if (auto negative = negativeLineRefusal(cart.lines()))
        return negative;
    return std::nullopt;
}

std::optional<QString> SaleRequest::refusal(const SaleInput& in)
{
    // Figures are computed before the line checks because the total check below needs them.
    const SaleFigures f = figures(in);
    for (const CartLine& l : in.lines) {
        if (l.qty == 0.0)
            return QCoreApplication::translate("SaleRequest", "\"%1\" has quantity 0. Change or remove the line before checkout.").arg(AppLocale::isolated(l.name));
    }
    // An empty line list gets the same message as a total that is not positive.
    if (in.lines.empty() || f.totalCents <= 0)
        return QCoreApplication::translate("SaleRequest", "Total payable must be above 0.00 to check out.");
    if (auto negative = negativeLineRefusal(in.lines))
        return negative;
    // "all" is the value the active-branch selection holds when no single branch is chosen, so it
    // counts as no branch.
    if (in.branchId.isEmpty() || in.branchId == QLatin1String("all"))
        return QCoreApplication::translate("SaleRequest", "Choose a branch before checkout.");
    switch (in.mode) {
    case PaymentMode::Cash:
        if (f.tenderedCents < f.totalCents)
            return QCoreApplication::translate("SaleRequest", "Cash tendered (%1) is less than total payable (%2).").arg(AppLocale::leftToRight(cents2(f.tenderedCents)), AppLocale::leftToRight(cents2(f.totalCents)));
        break;
    case PaymentMode::Card:
        break;
    case PaymentMode::CreditAccount:
        // A blank customer and the walk-in name are both refused for credit.
        if (in.customer.trimmed().isEmpty() || in.customer == QLatin1String(PosCart::kWalkIn))
            return QCoreApplication::translate("SaleRequest", "A credit sale needs a named customer. Select the customer first.");
        break;
    case PaymentMode::Split: {
        const long long cash = parsedCents(in.splitCash), card = parsedCents(in.splitCard), points = parsedCents(in.splitPoints);
        if (cash < 0 || card < 0 || points < 0)
            return QCoreApplication::translate("SaleRequest", "Split portions cannot be negative.");
        const long long paid = cash + card + points;
        if (paid < f.totalCents)
            return QCoreApplication::translate("SaleRequest", "Split payment total (%1) is less than total payable (%2).").arg(AppLocale::leftToRight(cents2(paid)), AppLocale::leftToRight(cents2(f.totalCents)));
        // Change may come only from cash. Cash 2000 and card 9000 on a total of 9450 leaves an
        // excess of 1550, which is within 2000 and accepted. Cash 500 in the same sale would be
        // refused.
        if (paid - f.totalCents > cash)
            return QCoreApplication::translate("SaleRequest", "Split payment total (%1) exceeds total payable (%2) by more than the cash portion (%3); "
                                                                     "change can only be given from cash.")
                .arg(AppLocale::leftToRight(cents2(paid)), AppLocale::leftToRight(cents2(f.totalCents)), AppLocale::leftToRight(cents2(cash)));
        break;
    }
    }
    return std::nullopt;
}

Json SaleRequest::build(const SaleInput& in, const QString& voucherNo, const QDate& date)
{
    // Key insertion order below is the body's fixed key order.
    const SaleFigures f = figures(in);
    Json body = Json::object();
    body["dataid"] = JsonUtil::str(in.dataid);
    body["voucher_no"] = JsonUtil::str(voucherNo);
    body["voucher_date"] = JsonUtil::str(date.toString(QStringLiteral("yyyy-MM-dd")));
    body["voucher_type_id"] = 5;
    body["narration"] = JsonUtil::str(QStringLiteral("POS Transaction via ") + PaymentModes::label(in.mode));
    body["total_amount"] = money(f.totalCents);
    body["invoice_template"] = "Thermal 80mm";
    body["currency_code"] = JsonUtil::str(in.currency);
    body["exchange_rate"] = 1.0;
    body["branch_id"] = JsonUtil::str(in.branchId);
    // A credit sale stays open until it is paid; every other mode is posted as paid.
    body["status"] = in.mode == PaymentMode::CreditAccount ? "Open" : "Paid";
    body["customer_name"] = JsonUtil::str(in.customer);
    Json details = Json::array();
    // The payment debits are written first, then two credits: the net to ledger 9 and the VAT to
    // ledger 7. Since the debits sum to net + VAT, the voucher balances.
    for (const SaleFigures::Debit& d : f.debits)
        details.push_back(journalLine(d.ledger, money(d.cents), 0.0, d.narration));
    details.push_back(journalLine(9, 0.0, money(f.netCents), QStringLiteral("POS Sales Revenue")));
    // The rate the lines share ("POS Output VAT 5%"), none when they differ.
    const QString vatNarration = f.vatBands.size() == 1
                                     ? QStringLiteral("POS Output VAT %1%").arg(NumberUtil::shortest(f.vatBands.front().ratePercent))
                                     : QStringLiteral("POS Output VAT");
    details.push_back(journalLine(7, 0.0, money(f.vatCents), vatNarration));
    body["details"] = std::move(details);
    Json items = Json::array();
    for (size_t i = 0; i < in.lines.size(); ++i) {
        const CartLine& l = in.lines[i];
        // cartFigures pushes one figure per cart line in order, so index i matches in.lines[i].
        const SaleLineFigures& line = f.lines[i];
        Json s = Json::object();
        s["item_id"] = l.itemId;
        s["qty"] = line.qty;
        s["rate"] = line.rate;
        s["type"] = "Out";
        // As the invoice form's lines: whoever reads the line back gets its net and tax.
        s["discount_percent"] = line.discountPercent;
        s["tax_rate"] = line.taxRate;
        if (!l.imeiSerials.isEmpty()) { // the serial numbers the cashier attached to the line
            Json serials = Json::array();
            for (const QString& serial : l.imeiSerials)
                serials.push_back(JsonUtil::str(serial));
            s["imei_serials"] = std::move(serials);
        }
        items.push_back(std::move(s));
    }
    body["items"] = std::move(items);
    // The counter name is trimmed before posting.
    body["counter_name"] = JsonUtil::str(in.counterName.trimmed());
    return body;
}

Json SaleRequest::saleResult(const SaleInput& in, const QString& voucherNo, qint64 soldAtMs)
{
    // The same figures as build, so the receipt shows the posted cents.
    const SaleFigures f = figures(in);
    Json r = Json::object();
    r["voucher_no"] = JsonUtil::str(voucherNo);
    r["customer_name"] = JsonUtil::str(in.customer);
    r["payment_method"] = JsonUtil::str(PaymentModes::label(in.mode));
    r["subtotal"] = money(f.subtotalCents);
    r["discount"] = money(f.discountCents);
    r["vat"] = money(f.vatCents);
    r["grand_total"] = money(f.totalCents);
    r["tendered"] = money(f.tenderedCents);
    r["change"] = money(f.changeCents);
    Json snapshot = Json::array();
    for (size_t i = 0; i < in.lines.size(); ++i) {
        Json line = in.lines[i].toJson();
        line["amount"] = money(f.lines[i].amountCents); // in the cents the subtotal adds up
        snapshot.push_back(std::move(line));
    }
    r["items_snapshot"] = std::move(snapshot);
    // The time is whatever the caller passes in; nothing here reads the clock.
    r["sold_at"] = soldAtMs;
    r["vat_caption"] = JsonUtil::str(vatCaption(in.lines));
    r["taxable"] = money(f.netCents);
    Json bands = Json::array();
    for (const VatBand& b : f.vatBands) {
        Json j = Json::object();
        j["rate"] = b.ratePercent;
        j["taxable"] = b.taxable.amount();
        j["vat"] = b.vat.amount();
        bands.push_back(std::move(j));
    }
    r["vat_bands"] = std::move(bands);
    // The portions are stored as handed over, with the cash before change. The change itself is
    // recorded separately under "change".
    if (in.mode == PaymentMode::Split) { // each portion as handed over, the change out of the cash
        Json payments = Json::array();
        const std::pair<const char*, long long> portions[] = {
            {"Cash", parsedCents(in.splitCash)}, {"Card", parsedCents(in.splitCard)}, {"Reward Points", parsedCents(in.splitPoints)}};
        for (const auto& [method, cents] : portions) {
            if (cents > 0)
                payments.push_back(Json{{"method", method}, {"amount", money(cents)}});
        }
        r["payments"] = std::move(payments);
    }
    return r;
}

QString SaleRequest::voucherNumber(qint64 epochMs, quint16 random)
{
    // The random part is hex, zero-padded to four digits and upper-cased: 123 with 42 gives
    // "POS-123-002A".
    return QStringLiteral("POS-%1-%2").arg(epochMs).arg(QString::number(random, 16).rightJustified(4, QLatin1Char('0')).toUpper());
}

QString SaleRequest::vatCaption(const std::vector<CartLine>& lines)
{
    // An empty cart has no shared rate, so the caption is plain "VAT".
    if (lines.empty())
        return QStringLiteral("VAT");
    const double rate = lines.front().taxPercent;
    for (const CartLine& l : lines) {
        // Rates are compared as exact doubles; any difference means the caption names no rate.
        if (l.taxPercent != rate)
            return QStringLiteral("VAT");
    }
    return QStringLiteral("VAT (%1%)").arg(NumberUtil::shortest(rate));
}

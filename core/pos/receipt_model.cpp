/*
 * Turns one posted sale's JSON, plus the user, branch list and cashier around it, into a receipt
 * whose every text is already in the receipt's language: header, info rows, item rows, total rows,
 * payment rows and the e-invoice QR data or a notice in its place. build is the only producer and
 * fills every field in one pass. lines() then reads those fields back as plain text lines in print
 * order.
 */
#include "pos/receipt_model.h"

#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "pos/sale_request.h"
#include "locale/app_locale.h"
#include "einvoice/zatca_einvoice_helper.h"

#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace {

// A text member that says something: present, not null, not blank.
QString filled(const Json& object, const char* key)
{
    return JsonUtil::text(object, key).trimmed();
}

// A member that is missing or holds only spaces yields the fallback, so " " never reaches the
// receipt.
QString firstFilled(const Json& object, const char* key, const QString& fallback)
{
    const QString value = filled(object, key);
    return value.isEmpty() ? fallback : value;
}

// An amount of the sale in cents: a number or numeric text, else 0.
Money amountOf(const Json& object, const char* key) { return Money::fromAmount(JsonUtil::number(object, key, 0.0)); }

// Only an array member of an object counts. Anything else gives nullptr, which lets callers fall
// back from items_snapshot to items or skip a section.
const Json* listOf(const Json& sale, const char* key)
{
    if (sale.is_object()) {
        auto it = sale.find(key);
        if (it != sale.end() && it->is_array())
            return &*it;
    }
    return nullptr;
}

// The receipt's texts in its own language.
struct ReceiptWords {
    QString language;
    // Texts are translated into the receipt's own language rather than the application's, so a
    // receipt can print in Arabic from an English screen.
    QString operator()(const char* source) const { return AppLocale::text(language, "ReceiptModel", source); }
    // A number, amount, date or code inside the receipt's text.
    QString ltr(const QString& text) const { return AppLocale::leftToRight(text, language); }
};

// The sale's VAT caption ("VAT (5%)", "VAT") in the receipt's language; any other caption as it is.
QString vatCaptionIn(const ReceiptWords& words, const QString& caption)
{
    // Built once and reused. It captures the rate text, so "VAT (5%)" yields "5", which goes back
    // in as "5%" kept left to right inside the translated caption.
    static const QRegularExpression withRate(QStringLiteral("^VAT \\((.+)%\\)$"));
    if (caption == QLatin1String("VAT"))
        return words(QT_TRANSLATE_NOOP("ReceiptModel", "VAT"));
    const QRegularExpressionMatch m = withRate.match(caption);
    if (m.hasMatch())
        return words(QT_TRANSLATE_NOOP("ReceiptModel", "VAT (%1)")).arg(words.ltr(m.captured(1) + QLatin1Char('%')));
    return caption;
}

} // namespace

// Used by storeBranch only when the branch list is empty.
Branch ReceiptModel::defaultBranch()
{
    Branch b;
    b.id = b.branchCode = QStringLiteral("1");
    b.name = QStringLiteral("Main Branch");
    b.country = QStringLiteral("UAE");
    b.currency = QStringLiteral("AED");
    b.address = QStringLiteral("Dubai, UAE");
    b.isWarehouse = false;
    b.isActive = true;
    return b;
}

// The active branch if its id is listed, else the list's first branch, else the built-in default.
Branch ReceiptModel::storeBranch(const BranchList& branches, const QString& activeBranchId)
{
    for (const Branch& b : branches) {
        if (b.id == activeBranchId)
            return b;
    }
    return branches.empty() ? defaultBranch() : branches.front();
}

ReceiptModel ReceiptModel::build(const ReceiptInput& in)
{
    ReceiptModel m;
    // Only "ar" and "en" are taken from the input; any other value, including an empty one, falls
    // back to the current application locale.
    m.language = in.language == QLatin1String("ar") || in.language == QLatin1String("en") ? in.language : AppLocale::currentLocale();
    const ReceiptWords t{m.language};
    const Json& sale = in.sale;
    const QString& cur = in.baseCurrency;
    const auto money = [&t, &cur](Money value) { return t.ltr(value.text(cur, Money::Format::Plain)); };
    m.title = t(QT_TRANSLATE_NOOP("ReceiptModel", "TAX INVOICE / RECEIPT"));
    m.itemHead = t(QT_TRANSLATE_NOOP("ReceiptModel", "ITEM"));
    m.qtyHead = t(QT_TRANSLATE_NOOP("ReceiptModel", "QTY"));
    m.totalHead = t(QT_TRANSLATE_NOOP("ReceiptModel", "TOTAL"));
    // The e-invoice caption's first line is Arabic in every language.
    m.qrCaptionArabic = AppLocale::text(QStringLiteral("ar"), "ReceiptModel", QT_TRANSLATE_NOOP("ReceiptModel", "Simplified Tax Invoice (ZATCA / GCC)"));
    m.qrCaption = t(QT_TRANSLATE_NOOP("ReceiptModel", "Simplified Tax E-Invoice"));
    m.thanks = t(QT_TRANSLATE_NOOP("ReceiptModel", "Thank You For Shopping With Us!"));
    m.returnsNote = t(QT_TRANSLATE_NOOP("ReceiptModel", "Goods once sold can be returned within 7 days"));
    m.branch = storeBranch(in.branches, in.activeBranchId);
    m.branchName = m.branch.name;
    m.address = m.branch.address;
    // The branch name stands in for a missing or blank company name. The VAT number comes from the
    // branch first and from the user otherwise.
    m.company = firstFilled(in.user, "company_name", m.branch.name);
    m.vatNumber = m.branch.vatNumber.trimmed();
    if (m.vatNumber.isEmpty())
        m.vatNumber = filled(in.user, "vat_number");
    if (!m.vatNumber.isEmpty())
        m.trnLine = t(QT_TRANSLATE_NOOP("ReceiptModel", "TRN / VAT #: %1")).arg(t.ltr(m.vatNumber));

    // The sale's time, recorded once when it was posted.
    const qint64 soldMs = JsonUtil::has(sale, "sold_at") && sale.at("sold_at").is_number()
                              ? sale.at("sold_at").get<qint64>()
                              : in.nowMs;
    // A sold_at that is missing or not a number gives way to in.nowMs.
    m.soldAt = QDateTime::fromMSecsSinceEpoch(soldMs);
    const QLocale english(QLocale::English, QLocale::UnitedStates);

    QString number = filled(sale, "voucher_no");
    if (number.isEmpty())
        number = QStringLiteral("POS-") + QString::number(soldMs).mid(6);
    // "2026-03-05 02:07 PM": the 12-hour clock with its AM or PM in the receipt's language.
    QString dateText = english.toString(m.soldAt, QStringLiteral("yyyy-MM-dd hh:mm AP"));
    // The English locale's marker is the two letters "AM" or "PM", so chopping two characters
    // leaves "2026-03-05 02:07 " for the translated marker.
    dateText.chop(2);
    dateText += m.soldAt.time().hour() < 12 ? t(QT_TRANSLATE_NOOP("ReceiptModel", "AM")) : t(QT_TRANSLATE_NOOP("ReceiptModel", "PM"));
    // The sale's own customer name wins over the one passed in. The walk-in placeholder is
    // replaced by its translation.
    QString customer = firstFilled(sale, "customer_name", in.customerName);
    if (customer == QLatin1String(PosCart::kWalkIn))
        customer = t(QT_TRANSLATE_NOOP("ReceiptModel", "Walk-in Customer"));
    m.infoRows = {
        {t(QT_TRANSLATE_NOOP("ReceiptModel", "Receipt No")), t.ltr(number), true},
        {t(QT_TRANSLATE_NOOP("ReceiptModel", "Date")), t.ltr(dateText)},
        {t(QT_TRANSLATE_NOOP("ReceiptModel", "Cashier")), in.cashierName.trimmed().isEmpty() ? filled(in.user, "username") : in.cashierName.trimmed()},
        {t(QT_TRANSLATE_NOOP("ReceiptModel", "Customer")), customer},
    };

    // The snapshot taken at posting is preferred to the live item lines.
    const Json* lines = listOf(sale, "items_snapshot");
    if (!lines)
        lines = listOf(sale, "items");
    if (lines) {
        for (const Json& line : *lines) {
            ReceiptItemRow row;
            row.name = firstFilled(line, "name", t(QT_TRANSLATE_NOOP("ReceiptModel", "Item")));
            // A line sold in a pack unit says which: "Basmati Rice 5kg (Pallet)".
            if (JsonUtil::number(line, "factor", 1.0) != 1.0 && !JsonUtil::text(line, "unit").isEmpty())
                row.name += QStringLiteral(" (") + JsonUtil::text(line, "unit") + QLatin1Char(')');
            // A missing qty prints as 1. The line total is printed without a currency.
            row.qty = NumberUtil::shortest(JsonUtil::number(line, "qty", 1.0));
            row.total = t.ltr(amountOf(line, "amount").fixed2());
            m.items.push_back(std::move(row));
        }
    }

    const Money discount = amountOf(sale, "discount");
    const Money vat = amountOf(sale, "vat");
    const Money total = amountOf(sale, "grand_total");
    QString vatCaption = filled(sale, "vat_caption");
    if (vatCaption.isEmpty()) {
        // A sale without its caption: the common rate of its lines, if they share one.
        std::optional<double> rate;
        bool mixed = false;
        if (lines) {
            for (const Json& line : *lines) {
                // A line without tax_percent counts as 5. Rates 5 and 5 give "VAT (5%)", rates 5
                // and 0 give "VAT", and a sale with no lines also gives "VAT".
                const double r = JsonUtil::number(line, "tax_percent", 5.0);
                if (rate && *rate != r)
                    mixed = true;
                rate = r;
            }
        }
        vatCaption = rate && !mixed ? QStringLiteral("VAT (%1%)").arg(NumberUtil::shortest(*rate)) : QStringLiteral("VAT");
    }
    vatCaption = vatCaptionIn(t, vatCaption);
    m.totalRows.push_back({t(QT_TRANSLATE_NOOP("ReceiptModel", "Sub Total")), money(amountOf(sale, "subtotal"))});
    // Only a positive discount gets a row, shown with a leading "- ".
    if (discount > Money())
        m.totalRows.push_back({t(QT_TRANSLATE_NOOP("ReceiptModel", "Discount")), t.ltr(QStringLiteral("- ") + discount.text(cur, Money::Format::Plain))});
    // What the VAT is charged on, then the VAT: one row per rate when the lines' rates differ.
    // A sale without its taxable amount is the total less its VAT, so the rows still add up.
    const Money taxable = JsonUtil::has(sale, "taxable") && sale.at("taxable").is_number()
                              ? Money::fromAmount(sale.at("taxable").get<double>())
                              : total - vat;
    m.totalRows.push_back({t(QT_TRANSLATE_NOOP("ReceiptModel", "Taxable Amount")), money(taxable)});
    const Json* bands = listOf(sale, "vat_bands");
    // A single band or none uses the caption and the sale's VAT instead. A band without a rate
    // prints as 0%.
    if (bands && bands->size() > 1) {
        for (const Json& band : *bands)
            m.totalRows.push_back({t(QT_TRANSLATE_NOOP("ReceiptModel", "VAT (%1)"))
                                       .arg(t.ltr(NumberUtil::shortest(JsonUtil::number(band, "rate", 0.0)) + QLatin1Char('%'))),
                                   money(amountOf(band, "vat"))});
    } else {
        m.totalRows.push_back({vatCaption, money(vat)});
    }
    // How it was paid: cash tendered and its change on a cash sale, each portion and the change
    // on a split one, the mode alone on a card or credit sale.
    const QString method = firstFilled(sale, "payment_method", PaymentModes::label(PaymentMode::Cash));
    m.paymentRows = {
        {t(QT_TRANSLATE_NOOP("ReceiptModel", "TOTAL PAYABLE")), money(total), true},
        {t(QT_TRANSLATE_NOOP("ReceiptModel", "Payment Method")), PaymentModes::displayLabel(method, m.language)},
    };
    const Money change = amountOf(sale, "change");
    if (method == PaymentModes::label(PaymentMode::Cash)) {
        m.paymentRows.push_back({t(QT_TRANSLATE_NOOP("ReceiptModel", "Tendered Cash")), money(amountOf(sale, "tendered"))});
        m.paymentRows.push_back({t(QT_TRANSLATE_NOOP("ReceiptModel", "Change Due")), money(change), true});
    } else if (method == PaymentModes::label(PaymentMode::Split)) {
        if (const Json* portions = listOf(sale, "payments")) {
            for (const Json& portion : *portions) {
                const QString kind = JsonUtil::text(portion, "method");
                // "Reward Points" is not a payment mode label, so it is translated here directly.
                const QString label = kind == QLatin1String("Reward Points") ? t(QT_TRANSLATE_NOOP("ReceiptModel", "Reward Points"))
                                                                             : PaymentModes::displayLabel(kind, m.language);
                m.paymentRows.push_back({label, money(amountOf(portion, "amount"))});
            }
        } else {
            // A split sale without its portions list shows the total tendered instead.
            m.paymentRows.push_back({t(QT_TRANSLATE_NOOP("ReceiptModel", "Total Tendered")), money(amountOf(sale, "tendered"))});
        }
        m.paymentRows.push_back({t(QT_TRANSLATE_NOOP("ReceiptModel", "Change Due")), money(change), true});
    }

    // The C locale keeps the timestamp's digits and layout the same whatever the receipt's
    // language, down to milliseconds.
    m.qrTimestamp = QLocale::c().toString(m.soldAt, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    m.qrSeller = m.company;
    m.qrTotal = total;
    m.qrVat = vat;
    // Without a VAT number no QR payload is generated; the notice is set in its place.
    if (m.vatNumber.isEmpty())
        m.qrNotice = t(kNoVatNotice);
    else
        m.qrPayload = ZatcaEinvoiceHelper::generateTlvBase64(m.qrTimestamp, m.qrSeller, m.vatNumber, total, vat);
    return m;
}

QStringList ReceiptModel::lines() const
{
    // Company and branch name are always emitted, even when empty; address and TRN line only when
    // present.
    QStringList out{company, branchName};
    if (!address.isEmpty())
        out << address;
    if (!trnLine.isEmpty())
        out << trnLine;
    out << title;
    auto rows = [&out](const std::vector<ReceiptRow>& list) {
        for (const ReceiptRow& r : list)
            out << r.label + QLatin1Char(' ') + r.value;
    };
    rows(infoRows);
    out << itemHead + QLatin1Char(' ') + qtyHead + QLatin1Char(' ') + totalHead;
    for (const ReceiptItemRow& i : items)
        out << i.name + QLatin1Char(' ') + i.qty + QLatin1Char(' ') + i.total;
    rows(totalRows);
    rows(paymentRows);
    // With a QR, its two caption lines print; without one, the notice prints in their place.
    if (hasQr())
        out << qrCaptionArabic << qrCaption;
    else
        out << qrNotice;
    out << thanks << returnsNote;
    return out;
}

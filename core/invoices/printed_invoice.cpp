/*
 * Works out what a printed invoice shows without drawing it: layout and paper choices, captions in
 * the print language, the seller, item and total rows, the VAT summary, the QR block and the page
 * breaks. The seller helpers read the branch first and the user's JSON second. qrBlock and
 * isTaxInvoice both rest on sellerTrn, so a seller without a VAT number gets neither a QR code nor
 * a tax invoice. amountsOf and vatSummary feed totalRows, which orders the rows of each layout.
 */
#include "invoices/printed_invoice.h"

#include "einvoice/zatca_einvoice_helper.h"
#include "invoices/tax_invoice.h"
#include "vouchers/voucher_amounts.h"

namespace InvoicePrint {

// ---------------------------------------------------------------------------------------------
// Choices and texts

Layout layoutFor(const QString& name)
{
    // Unknown or empty names fall back to Modern, which layoutName also gives, so each of the five
    // names maps to a layout and back.
    if (name == QLatin1String("Classic"))
        return Layout::Classic;
    if (name == QLatin1String("Elegant"))
        return Layout::Elegant;
    if (name == QLatin1String("Professional"))
        return Layout::Professional;
    if (name == QLatin1String("Minimal"))
        return Layout::Minimal;
    return Layout::Modern;
}

QString layoutName(Layout layout)
{
    switch (layout) {
    case Layout::Classic: return QStringLiteral("Classic");
    case Layout::Elegant: return QStringLiteral("Elegant");
    case Layout::Professional: return QStringLiteral("Professional");
    case Layout::Minimal: return QStringLiteral("Minimal");
    case Layout::Modern: break;
    }
    return QStringLiteral("Modern");
}

const QStringList& templateNames()
{
    // The order the names are offered in, Modern first.
    static const QStringList names{QStringLiteral("Modern"), QStringLiteral("Classic"), QStringLiteral("Elegant"),
                                   QStringLiteral("Professional"), QStringLiteral("Minimal")};
    return names;
}

const std::vector<PaperSize>& paperSizes()
{
    static const std::vector<PaperSize> sizes{
        {QStringLiteral("A4"), QStringLiteral("A4"), QStringLiteral("description")},
        {QStringLiteral("A5"), QStringLiteral("A5"), QStringLiteral("description")},
        {QStringLiteral("80mm"), QStringLiteral("80 mm"), QStringLiteral("receipt_long")},
    };
    return sizes;
}

const std::vector<PrintLanguage>& printLanguages()
{
    static const std::vector<PrintLanguage> langs{
        {PageLanguage::kBilingual, QStringLiteral("Bilingual / ثنائي اللغة"), QStringLiteral("language")},
        {PageLanguage::kArabic, QStringLiteral("العربية (Arabic)"), QStringLiteral("translate")},
        {PageLanguage::kEnglish, QStringLiteral("English (EN)"), QStringLiteral("letters")},
    };
    return langs;
}

QString printedText(const QString& printLanguage, const char* source)
{
    // Only an Arabic print translates; English and bilingual prints use the English source as
    // written.
    return printLanguage == PageLanguage::kArabic ? AppLocale::text(QStringLiteral("ar"), "InvoicePrint", source) : QString::fromUtf8(source);
}

QString printedBoth(const QString& printLanguage, const char* source)
{
    return PageLanguage::loc(printLanguage, "InvoicePrint", source);
}

// The language whose direction a printed text reads in: a bilingual page's is the screen's.
QString directionLanguage(const QString& printLanguage)
{
    if (printLanguage == PageLanguage::kArabic)
        return QStringLiteral("ar");
    if (printLanguage == PageLanguage::kEnglish)
        return QStringLiteral("en");
    return AppLocale::currentLocale();
}

QString printedValue(const QString& printLanguage, const QString& value)
{
    return AppLocale::leftToRight(value, directionLanguage(printLanguage));
}

namespace {

using NumberUtil::decimalText;

QString money(const QString& currency, Money amount) { return amount.text(currency, Money::Format::Grouped); }

} // namespace

Amounts amountsOf(const Voucher& invoice, const QString& baseCurrency)
{
    Amounts a;
    a.total = invoice.total;
    a.shipping = invoice.shipping;
    a.adjustment = invoice.adjustment;
    // Shipping and adjustment come off the total to give the subtotal: 1,050.00 with 30.00
    // shipping and -5.00 adjustment leaves 1,025.00.
    a.subtotal = a.total - a.shipping - a.adjustment;
    a.currency = Voucher::orElse(invoice.has(Voucher::HasCurrencyCode), invoice.currencyCode, baseCurrency);
    a.baseCurrency = baseCurrency;
    return a;
}

Branch sellerBranch(const Voucher& invoice, const BranchList& branches, const Json& user)
{
    // Only a text branch_id can match; a number never equals a branch's text id.
    if (invoice.has(Voucher::BranchIdIsText)) {
        const QString& id = invoice.branchId;
        // A branch matches by id or by code, and the first match in list order wins. No match
        // falls back to the first branch, and an empty list falls back to a built-in branch
        // carrying the user's VAT number.
        for (const Branch& b : branches)
            if (b.id == id || b.branchCode == id)
                return b;
    }
    if (!branches.empty())
        return branches.front();
    Branch b;
    b.id = QStringLiteral("BR-MAIN");
    b.branchCode = QStringLiteral("BR-MAIN");
    b.name = QStringLiteral("Main Retail Store");
    b.address = QStringLiteral("Dubai, UAE");
    b.country = QStringLiteral("UAE");
    b.currency = QStringLiteral("AED");
    b.vatNumber = JsonUtil::text(user, "vat_number").trimmed();
    return b;
}

QString sellerTrn(const Branch& branch, const Json& user)
{
    // The branch's VAT number wins over the user's. When both are empty the result is empty, and
    // isTaxInvoice then returns false.
    if (!branch.vatNumber.isEmpty())
        return branch.vatNumber;
    return JsonUtil::text(user, "vat_number").trimmed();
}

QString sellerName(const Branch& branch, const Json& user)
{
    const QString company = JsonUtil::text(user, "company_name").trimmed();
    // A set company name is printed instead of the branch name.
    return company.isEmpty() ? branch.name : company;
}

QString sellerLine(const Branch& branch, const Json& user, const QString& printLanguage)
{
    const QString language = directionLanguage(printLanguage);
    // Name and address are isolated in the page's direction so that mixed scripts keep their
    // order. The TRN is held left to right.
    QString s = AppLocale::isolated(branch.name, language);
    if (!branch.address.isEmpty())
        s += QStringLiteral(" • ") + AppLocale::isolated(branch.address, language);
    const QString trn = sellerTrn(branch, user);
    return trn.isEmpty() ? s
                         : s + QStringLiteral(" | ")
                               + printedText(printLanguage, QT_TRANSLATE_NOOP("InvoicePrint", "TRN: %1"))
                                     .arg(AppLocale::leftToRight(trn, language));
}

namespace {
VoucherAmounts::Line centsOf(const Json& line) { return VoucherAmounts::postedSalesLine(line); }
} // namespace

Money lineAmount(const Json& line)
{
    // In whole cents exactly as the invoice form posts the line.
    return Money::fromCents(centsOf(line).grossCents());
}

std::vector<ItemRow> itemRows(const JsonList& lines, const QString& printLanguage)
{
    std::vector<ItemRow> rows;
    rows.reserve(lines.size());
    for (const Json& line : lines) {
        ItemRow row;
        row.name = JsonUtil::has(line, "ledger_name") ? JsonUtil::text(line, "ledger_name")
                                                      : printedText(printLanguage, QT_TRANSLATE_NOOP("InvoicePrint", "Product Item"));
        const double discount = JsonUtil::number(line, "discount_percent", 0.0);
        // The note appears only for a positive discount.
        if (discount > 0)
            row.discountNote = printedText(printLanguage, QT_TRANSLATE_NOOP("InvoicePrint", "Includes discount of %1"))
                                   .arg(printedValue(printLanguage, decimalText(discount) + QStringLiteral("%")));
        // The quantity prints with one decimal, the rate with two, and the tax rate as a whole
        // percent (5.0 prints "5%"). The amount comes from lineAmount in posted cents, not from
        // the printed quantity and rate.
        row.qty = NumberUtil::fixed(JsonUtil::number(line, "qty", 0.0), 1);
        row.rate = NumberUtil::fixed2(JsonUtil::number(line, "rate", 0.0));
        row.tax = NumberUtil::fixed(JsonUtil::number(line, "tax_rate", 0.0), 0) + QStringLiteral("%");
        row.amount = lineAmount(line).fixed2();
        rows.push_back(row);
    }
    return rows;
}

QStringList itemHeaders(const QString& lang)
{
    return {printedBoth(lang, QT_TRANSLATE_NOOP("InvoicePrint", "ITEM DETAILS")), printedBoth(lang, QT_TRANSLATE_NOOP("InvoicePrint", "QTY")), printedBoth(lang, QT_TRANSLATE_NOOP("InvoicePrint", "RATE")),
            printedBoth(lang, QT_TRANSLATE_NOOP("InvoicePrint", "TAX")), printedBoth(lang, QT_TRANSLATE_NOOP("InvoicePrint", "AMOUNT"))};
}

std::optional<Money> invoiceVat(const Voucher& invoice, const JsonList& lines) { return TaxInvoice::vatOf(invoice, lines); }

VatSummary vatSummary(const Voucher& invoice, const JsonList& lines, const Amounts& amounts)
{
    const TaxInvoice::Figures f = TaxInvoice::figuresOf(invoice, lines, amounts.baseCurrency);
    VatSummary v;
    v.vat = f.vat;
    // From the page's own S, so the rows add up to the total it shows.
    v.taxable = amounts.subtotal - v.vat;
    // Per-rate bands are kept only when the page's taxable amount equals the one TaxInvoice
    // computed, and otherwise totalRows prints a single VAT row. For example, a subtotal of
    // 1,050.00 with 50.00 VAT gives 1,000.00 taxable.
    if (v.taxable == f.beforeVat)
        v.bands = f.bands;
    v.foreign = f.foreign;
    v.baseCurrency = f.baseCurrency;
    v.baseVat = f.baseVat;
    return v;
}

std::vector<TotalRow> totalRows(Layout layout, const Amounts& a, const VatSummary& vat, const QString& lang)
{
    const QString c = a.currency;
    const bool arabic = lang == PageLanguage::kArabic;
    // A caption as the print language has it: Arabic alone in an Arabic print, else the English
    // (with its Arabic after " / " where a bilingual page gives both).
    const auto english = [&](const char* source) { return printedText(lang, source); };
    const auto both = [&](const char* source) { return printedBoth(lang, source); };
    const auto money = [&](const QString& currency, Money amount) {
        return printedValue(lang, InvoicePrint::money(currency, amount));
    };
    // "VAT", then what qualifies it (a rate "5%", a currency "(AED)"), once, in the English half:
    // a figure inside the Arabic half reads out of order. An Arabic print gives it after the
    // Arabic, held left to right.
    const auto vatCaption = [&](const QString& qualifier, bool bilingual, const QString& suffix) {
        const QString vatAr = AppLocale::text(QStringLiteral("ar"), "InvoicePrint", QT_TRANSLATE_NOOP("InvoicePrint", "VAT"));
        if (arabic)
            return (qualifier.isEmpty() ? vatAr : vatAr + QLatin1Char(' ') + printedValue(lang, qualifier)) + suffix;
        QString text = qualifier.isEmpty() ? QStringLiteral("VAT") : QStringLiteral("VAT ") + qualifier;
        // Only the Modern layout asks for the bilingual caption, and an English print never gets
        // the Arabic word.
        if (bilingual && lang != PageLanguage::kEnglish)
            text += QStringLiteral(" / ") + vatAr;
        return text + suffix;
    };
    std::vector<TotalRow> rows;
    // The VAT rows of a tax invoice: one per rate, or the VAT as posted when the rates are not known.
    const auto vatRows = [&](bool bilingual, const QString& suffix) {
        // Without bands one row shows the whole VAT; with them, each rate gets its own row, such
        // as "VAT 5%".
        if (vat.bands.empty())
            rows.push_back({vatCaption(QString(), bilingual, suffix), money(c, vat.vat)});
        for (const VatSummary::Band& b : vat.bands)
            rows.push_back({vatCaption(NumberUtil::shortest(b.ratePercent) + QStringLiteral("%"), bilingual, suffix),
                            money(c, b.vat)});
    };
    // The VAT in the base currency, after the total it is no part of.
    const auto baseVat = [&](bool bilingual, const QString& suffix) {
        // Only an invoice in a foreign currency gets this row, and the row carries its own flag.
        if (vat.foreign)
            rows.push_back({vatCaption(QStringLiteral("(") + vat.baseCurrency + QLatin1Char(')'), bilingual, suffix),
                            money(vat.baseCurrency, vat.baseVat), false, true});
    };
    const QString taxable = money(c, vat.taxable);
    // Each layout orders taxable amount, VAT, shipping, adjustment and total. Modern captions use
    // printedBoth, and the other layouts use the print language alone.
    switch (layout) {
    case Layout::Modern:
        rows.push_back({both(QT_TRANSLATE_NOOP("InvoicePrint", "Taxable Amount")), taxable});
        vatRows(true, QString());
        rows.push_back({both(QT_TRANSLATE_NOOP("InvoicePrint", "Shipping")), money(c, a.shipping)});
        rows.push_back({both(QT_TRANSLATE_NOOP("InvoicePrint", "Adjustment")), money(c, a.adjustment)});
        rows.push_back({both(QT_TRANSLATE_NOOP("InvoicePrint", "Grand Total")), money(c, a.total), true});
        baseVat(true, QString());
        break;
    case Layout::Classic:
        rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Taxable Amount:")), taxable});
        vatRows(false, QStringLiteral(":"));
        rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Shipping:")), money(c, a.shipping)});
        rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Adjustment:")), money(c, a.adjustment)});
        rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "TOTAL AMOUNT:")), money(c, a.total), true});
        baseVat(false, QStringLiteral(":"));
        break;
    case Layout::Professional:
        rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Taxable Amount")), taxable});
        vatRows(false, QString());
        rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Shipping Fee")), money(c, a.shipping)});
        rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Adjustment")), money(c, a.adjustment)});
        rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Grand Total")), money(c, a.total), true});
        baseVat(false, QString());
        break;
    case Layout::Elegant:
    case Layout::Minimal: {
        // "caption: value" on one line; a shipping or adjustment of zero is left out.
        const QString colon = QStringLiteral(": ");
        rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Taxable Amount:")) + QLatin1Char(' '), taxable});
        vatRows(false, colon);
        if (a.shipping.cents() != 0)
            rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Shipping: ")), money(c, a.shipping)});
        if (a.adjustment.cents() != 0)
            rows.push_back({english(QT_TRANSLATE_NOOP("InvoicePrint", "Adjustment: ")), money(c, a.adjustment)});
        // Elegant and Minimal differ only in the total's caption.
        rows.push_back({layout == Layout::Elegant ? english(QT_TRANSLATE_NOOP("InvoicePrint", "Total Due: "))
                                                  : english(QT_TRANSLATE_NOOP("InvoicePrint", "TOTAL: ")),
                        money(c, a.total), true});
        baseVat(false, colon);
        break;
    }
    }
    return rows;
}

QrBlock qrBlock(const Voucher& invoice, const Branch& seller, const Json& user, const JsonList& lines, Money total,
                const QDateTime& now)
{
    QrBlock q;
    // The QR names the user's company, or the branch when no company name is set.
    q.sellerName = JsonUtil::text(user, "company_name", seller.name);
    q.vatNumber = sellerTrn(seller, user);
    q.timestamp = TaxInvoice::issueTimestamp(invoice, now);
    q.total = total;
    // When TaxInvoice cannot give the VAT, no code is drawn, though the name, number, time stamp
    // and total are still filled in.
    const auto vat = invoiceVat(invoice, lines);
    // Without the seller's VAT number the code would carry a made-up one, so none is drawn.
    if (!vat || q.vatNumber.isEmpty())
        return q;
    q.vat = *vat;
    q.hasCode = true;
    q.payload = ZatcaEinvoiceHelper::generateTlvBase64(q.timestamp, q.sellerName, q.vatNumber, q.total, q.vat);
    return q;
}

bool isTaxInvoice(const Branch& seller, const Json& user) { return !sellerTrn(seller, user).isEmpty(); }

// ---------------------------------------------------------------------------------------------
// Sheets

std::vector<std::pair<int, int>> pageSlices(int contentHeight, int sheetHeight, const std::vector<std::pair<int, int>>& blocks)
{
    // Slices are [start, end) ranges of at most sheetHeight, and a break moves up to the top of
    // any block it would cut. A non-positive height gives no slices.
    std::vector<std::pair<int, int>> slices;
    if (contentHeight <= 0 || sheetHeight <= 0)
        return slices;
    // With sheets of 1000, 2500 of content and one block from 900 to 1100, the slices are 0–900,
    // 900–1900 and 1900–2500.
    int start = 0;
    while (start < contentHeight) {
        int end = start + sheetHeight;
        if (end >= contentHeight) {
            end = contentHeight;
        } else {
            // Move the break up above every block it would cut, until none is cut.
            for (bool moved = true; moved;) {
                // The pass repeats because a break moved to one block's top can land inside a
                // block checked earlier in the list.
                moved = false;
                for (const auto& [top, bottom] : blocks)
                    if (top < end && bottom > end && top > start) {
                        end = top;
                        moved = true;
                    }
            }
            if (end <= start)
                end = start + sheetHeight; // a block taller than a sheet: cut it
        }
        slices.emplace_back(start, end);
        start = end;
    }
    return slices;
}

} // namespace InvoicePrint

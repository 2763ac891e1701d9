#pragma once
// What a printed sales invoice states, whatever it is drawn on: the five layouts ("templates") and
// the chooser's other choices, the texts in the print language, the amounts, the VAT by rate, the
// totals rows of each layout, the seller and the e-invoice QR block, and how a tall page is cut
// into sheets. Plain functions of the voucher, its detail lines, the seller branch and the
// signed-in user; nothing here draws or talks to the server.
#include "branches/branch.h"
#include "locale/app_locale.h"
#include "records/voucher.h"
#include "vouchers/voucher_amounts.h"
#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace InvoicePrint {

enum class Layout { Modern, Classic, Elegant, Professional, Minimal };

// Exact, case-sensitive: "Classic", "Elegant", "Professional", "Minimal"; anything else is Modern.
Layout layoutFor(const QString& templateName);
QString layoutName(Layout layout);

// The chooser's choices, in display order.
const QStringList& templateNames(); // "Modern", "Classic", "Elegant", "Professional", "Minimal"
struct PaperSize {
    QString name;
    QString label;
    QString icon; // glyph name
};
const std::vector<PaperSize>& paperSizes(); // A4, A5, 80mm
struct PrintLanguage {
    QString value;
    QString label;
    QString icon;
};
const std::vector<PrintLanguage>& printLanguages();

// A text of the printed page (marked in the context "InvoicePrint"): its Arabic in an Arabic print,
// else the English source. printedBoth: as PageLanguage::loc, also "english / arabic" when bilingual.
QString printedText(const QString& printLanguage, const char* source);
QString printedBoth(const QString& printLanguage, const char* source);
// The language whose direction a printed text reads in: "ar" or "en"; a bilingual page's is the
// screen's.
QString directionLanguage(const QString& printLanguage);
// A figure, code or date inside a printed text, held left to right in an Arabic print.
QString printedValue(const QString& printLanguage, const QString& value);

// T, S and the currency of the page.
struct Amounts {
    Money total;             // T = total_amount
    Money shipping;          // shipping_charges, 0 when absent
    Money adjustment;        // adjustment, 0 when absent
    Money subtotal;          // S = T - shipping - adjustment
    QString currency;        // currency_code, else the base currency
    QString baseCurrency;    // the workspace's
};
Amounts amountsOf(const Voucher& invoice, const QString& baseCurrency);

// The first branch whose id or code equals the voucher's branch_id (compared as they are, so a
// numeric branch_id matches none); else the first branch; with no branches the built-in store.
Branch sellerBranch(const Voucher& invoice, const BranchList& branches, const Json& user);
// Branch VAT number, else the user's vat_number, else empty (no number is ever made up).
QString sellerTrn(const Branch& branch, const Json& user);
// The seller's company as the page names it: the user's company_name, else the branch's name.
QString sellerName(const Branch& branch, const Json& user);
// "name[ • address][ | TRN: trn]" (no TRN part without a VAT number)
QString sellerLine(const Branch& branch, const Json& user, const QString& printLanguage = PageLanguage::kBilingual);

// One row of the items table, as shown.
struct ItemRow {
    QString name;         // ledger_name, else "Product Item"
    QString discountNote; // "Includes discount of 10.0%" when discount_percent > 0, else empty
    QString qty;          // one decimal
    QString rate;         // two decimals
    QString tax;          // no decimals and "%"
    QString amount;       // two decimals
};
Money lineAmount(const Json& line);
std::vector<ItemRow> itemRows(const JsonList& lines, const QString& printLanguage = PageLanguage::kBilingual);
// ITEM DETAILS, QTY, RATE, TAX, AMOUNT in the print language.
QStringList itemHeaders(const QString& printLanguage);

// The VAT the QR code carries: the voucher's tax_amount when it is a number, else the VAT of the
// loaded lines (never negative); nullopt when there is neither.
std::optional<Money> invoiceVat(const Voucher& invoice, const JsonList& lines);

// The VAT a page states: the amount it is charged on and how much it is, per rate when the lines
// tell. The VAT is invoiceVat() (0 when unknown) and the taxable amount S less it, so taxable +
// VAT + shipping + adjustment is the total to the cent whatever the lines say.
struct VatSummary {
    using Band = VoucherAmounts::VatBand;
    Money taxable;
    Money vat;
    // An invoice in another currency also states its VAT in the base currency, at its own rate.
    bool foreign = false;
    QString baseCurrency;
    Money baseVat;
    // One per tax rate of the lines, highest rate first, when the lines' nets and taxes come to
    // the voucher's taxable amount and VAT exactly; else empty (a single "VAT" row is shown).
    std::vector<Band> bands;
};
VatSummary vatSummary(const Voucher& invoice, const JsonList& lines, const Amounts& amounts);

// A totals row: label and formatted value; `grand` marks the final total, `note` a row after it
// that is not one of its parts (the VAT in the base currency).
struct TotalRow {
    QString label;
    QString value;
    bool grand = false;
    bool note = false;
};
// The totals rows of a layout in order (dividers are not rows). Every layout states the taxable
// amount (before VAT), the VAT (a row per rate when rates differ, each "VAT 5%"), shipping,
// adjustment and the total, which the rows before it add up to; Elegant and Minimal leave out a
// shipping or adjustment of zero. An invoice in another currency ends with its VAT in the base
// currency ("VAT (AED)"), a note after the total.
std::vector<TotalRow> totalRows(Layout layout, const Amounts& amounts, const VatSummary& vat,
                                const QString& printLanguage = PageLanguage::kBilingual);

// What the QR block shows.
struct QrBlock {
    bool hasCode = false;  // false: no VAT amount or no VAT number is known, so no code is drawn
    QString payload;       // the Base64 TLV text
    QString sellerName;
    QString vatNumber;     // branch VAT, else the user's; may be empty (the caption then shows "N/A")
    QString timestamp;
    Money total;
    Money vat;
};
QrBlock qrBlock(const Voucher& invoice, const Branch& seller, const Json& user, const JsonList& lines, Money total,
                const QDateTime& now);

// Everything a page is built from.
struct PageInput {
    Voucher invoice;
    JsonList lines;
    Json user;
    BranchList branches;
    QString baseCurrency;
    QString templateName;
    QString printLanguage;
    bool narrow = false; // the application window is narrower than 650
    QDateTime now;       // for a voucher without a date
};

// Whether the page is a tax invoice: the seller has a VAT number. Every layout then says so in its
// title, states the seller's TRN and carries the e-invoice QR code.
bool isTaxInvoice(const Branch& seller, const Json& user);

// The sheets of a page `contentHeight` high on sheets `sheetHeight` high, as [start, end) spans
// that follow each other without gap or overlap. A sheet ends before the first block that would
// cross its lower edge; only a block taller than a whole sheet is cut.
std::vector<std::pair<int, int>> pageSlices(int contentHeight, int sheetHeight, const std::vector<std::pair<int, int>>& blocks);

} // namespace InvoicePrint

#pragma once
// The printable page of a sales invoice: five layouts ("templates") built from the voucher, its
// detail lines, the seller branch and the signed-in user; the line-items table they share; the
// e-invoice QR block; and the chooser card for template, paper size and print language.
//
// The page is a preview built afresh whenever the registry re-renders; nothing here talks to the
// server. The amounts and texts are computed by the plain functions below, which the widgets use,
// so they can be checked without drawing anything.
#include "branches/branch.h"
#include "locale/app_locale.h"
#include "records/voucher.h"
#include "vouchers/voucher_amounts.h"
#include "json/json.h"
#include "widgets/paged_output.h"

#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
struct AppThemePalette;
struct AppThemeData;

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

// The colours of the page: the current palette, or the default palette's when the current one is
// dark (the page is always white paper).
const AppThemePalette& pagePalette(const AppThemePalette& current);

// Whether the page is a tax invoice: the seller has a VAT number. Every layout then says so in its
// title, states the seller's TRN and carries the e-invoice QR code.
bool isTaxInvoice(const Branch& seller, const Json& user);

// Builds the page. The page's object name is "invoicePrintPage" and its property "layout" holds the
// layout name; the items table is "itemsTable", the totals box "totalsBox", the QR block
// "qrBlock" (with its code "qrCode" when there is one).
QFrame* buildPage(const PageInput& input, const AppThemeData& theme, QWidget* parent = nullptr);

// --- Printing --------------------------------------------------------------------------------

// How a paper choice is printed: the page size and margins, the width the page is laid out at,
// and whether it is one continuous strip (the 80 mm roll) rather than sheets.
struct PaperLayout {
    QPageSize size;
    QMarginsF marginsMm;
    int pageWidthPx = 760;
    bool narrow = false;
    bool continuous = false;
};
// "A4" (also anything unknown), "A5" or "80mm".
PaperLayout paperLayout(const QString& paperName);

class NodePage;
// The page as it goes to a PDF or a printer: made from the invoice's data (on the UI thread, where
// the theme and the translations are read, without building a widget), then laid out and painted
// from any thread (widgets/document_job.h) exactly where the widget page puts every part, cut into
// sheets between rows. `input.narrow` follows the paper.
std::shared_ptr<NodePage> pageDocument(const PageInput& input, const AppThemeData& theme, const PaperLayout& paper);

// The vertical spans [top, bottom) of the parts of the page that must not be split across sheets:
// every table row and header, every line of text, the QR block and the totals.
std::vector<std::pair<int, int>> keepTogetherBlocks(const QWidget* page);

// The sheets of a page `contentHeight` high on sheets `sheetHeight` high, as [start, end) spans
// that follow each other without gap or overlap. A sheet ends before the first block that would
// cross its lower edge; only a block taller than a whole sheet is cut.
std::vector<std::pair<int, int>> pageSlices(int contentHeight, int sheetHeight, const std::vector<std::pair<int, int>>& blocks);

// The page size and margins of the paper: a continuous roll one page long for a page
// `contentHeight` high at the paper's width (at its usual length for a negative height), the
// widget page's height, or the usual length without a page.
QPageLayout pageLayoutFor(const PaperLayout& paper, int contentHeight);
QPageLayout pageLayoutFor(const PaperLayout& paper, const QWidget* page);
// Lays the page out at the paper's width, off screen, so its height and blocks are known.
void layOutForPrint(QWidget* page, const PaperLayout& paper);

} // namespace InvoicePrint

// A sideways scroller exactly as high as its content at the width it shows it (plus the scroll bar
// when it shows), for tables wider than a narrow window.
class HorizontalScroller : public QScrollArea {
public:
    explicit HorizontalScroller(QWidget* content, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
};

// The card under the page with one section each for template, paper size and print language.
class TemplateChooserCard : public QFrame {
    Q_OBJECT
public:
    explicit TemplateChooserCard(QWidget* parent = nullptr);
    void setSelection(const QString& templateName, const QString& paperSize, const QString& printLanguage);
    QString templateName() const { return m_template; }
    QString paperSize() const { return m_paper; }
    QString printLanguage() const { return m_language; }
    // The chip of a choice: object names "templateChip:<name>", "paperChip:<name>", "languageChip:<value>".
    QPushButton* chip(const QString& objectName) const;
    void refreshColors();

signals:
    void templateChosen(const QString& name);
    void paperSizeChosen(const QString& name);
    void printLanguageChosen(const QString& value);

private:
    void styleChips();
    QString m_template;
    QString m_paper;
    QString m_language;
    std::vector<QPushButton*> m_chips;
};

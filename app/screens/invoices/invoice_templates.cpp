/*
 * Builds the invoice page as a tree of layout nodes in one of five layouts, and sizes the page the
 * printer gets. pageDocument and buildPage both go through nodePage. nodePage copies the input,
 * fixes the clock, and lets contextFor gather the palette, amounts, seller, customer and VAT
 * summary into one Ctx. It then hands that Ctx to the layout builder chosen by the template name.
 * Every layout draws on the shared builders in nodes (items table, totals, QR block, rows), and
 * the root goes into a NodePage with the paper and the reading direction. paperLayout and
 * pageLayoutFor turn a paper name and the laid-out height into the printed page.
 */
#include "screens/invoices/invoice_templates.h"

#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_page_view.h"

#include "vouchers/voucher_amounts.h"
#include "vouchers/voucher_records.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/voucher_form_kit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace InvoicePrint {

// A light palette is returned as it is. A dark one gives way to the palette registered under the
// default id, because the page is drawn on white paper. The dark one stays only when no palette
// has that id.
const AppThemePalette& pagePalette(const AppThemePalette& current)
{
    if (!current.isDark)
        return current;
    // find returns a pointer, null when the id is not registered, which the next line checks
    // before dereferencing.
    const AppThemePalette* fallback = AppTheme::palettes().find(QString::fromLatin1(AppTheme::kDefaultId));
    return fallback ? *fallback : current;
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

// Fixed colours of the layouts that do not follow the palette: slate frames Classic, teal
// Professional, violet Elegant and ink Minimal. The green marks discount notes, the light grey is
// Minimal's row divider and the pale grey fills the BoxedGrid header band.
const QColor kSlate(0xFF334155u);
// Teal deep enough for white text on its band and for its own texts on the paper (4.5:1).
const QColor kTeal(0xFF0F766Eu);
const QColor kViolet(0xFF7C3AEDu);
const QColor kInk(0xFF0F172Au);
const QColor kDiscountGreen(0xFF0F9D58u);
const QColor kLightGrey(0xFFE0E0E0u);
const QColor kGridHeader(0xFFEEEEEEu);

QString css(const QColor& c) { return cssRgba(c); }

// The palette's muted text where it stands out from `background` (the page is white paper).
QColor mutedOn(const AppThemePalette& p, const QColor& background = Qt::white)
{
    return StyleKit::legibleOn(p.textMuted, background);
}

// Everything one page build needs, computed once by contextFor and passed by const reference to
// every builder. It holds references to the input, theme and palette, so it must not outlive them;
// nodePage keeps both the input copy and the Ctx on its stack for the whole build.
struct Ctx {
    const PageInput& in;
    const AppThemeData& theme;
    // Already swapped to a light palette when the theme's is dark (see paletteOf and pagePalette).
    const AppThemePalette& p;
    // Totals and currency from amountsOf; the QR block takes its total from here and the totals
    // boxes their rows.
    Amounts amounts;
    Branch seller;
    QString voucherNo;
    QString date;
    QString customer;
    // Picks the compact paddings and the stacked header and footer of Modern; pageDocument sets it
    // from the paper, true for the 80 mm roll.
    bool narrow;
    // Left empty in the initializer and filled afterwards, because vatSummary needs the amounts
    // computed first.
    VatSummary vat;
    bool taxInvoice = false; // the seller has a VAT number
    int defaultSpacing = 6; // a row's spacing where its layout was given none (the style's)
};

// A fixed text of the page in its print language (see printedText), and a figure, code or date
// held left to right inside it.
QString printed(const Ctx& c, const char* source) { return printedText(c.in.printLanguage, source); }
// The value goes through printedValue for the print language, so numbers, codes and dates keep
// their left-to-right order inside a right-to-left sentence.
QString figure(const Ctx& c, const QString& value) { return printedValue(c.in.printLanguage, value); }
// A name inside a printed sentence keeps its own direction.
QString nameIn(const Ctx& c, const QString& value)
{
    // The isolation direction comes from directionLanguage of the print language, so a customer or
    // company name embedded by arg() does not reorder the sentence around it.
    return AppLocale::isolated(value, directionLanguage(c.in.printLanguage));
}

// Where the item table's figures and their headers sit in their columns: on the right, named
// absolutely, in either direction. A text's own trailing edge follows the text, which put an Arabic
// header on the left of its column and the figure under it on the right.
constexpr Qt::Alignment kFigureEdge = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;

// The page's starting edge, named absolutely: a Latin name on an Arabic page would otherwise sit
// at its own text's start, the left.
Qt::Alignment pageStart(const Ctx& c)
{
    // Arabic is right to left, English left to right, and any other print language (the bilingual
    // one) follows the application's layout direction. For example, an Arabic print gives
    // AlignRight | AlignAbsolute even in an English session.
    const QString& lang = c.in.printLanguage;
    const bool rtl = lang == PageLanguage::kArabic ? true
                     : lang == PageLanguage::kEnglish ? false
                                                      : QGuiApplication::layoutDirection() == Qt::RightToLeft;
    return (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
}

// The seller's line in the page's header: it wraps where the header is narrow rather than cut, so
// the TRN at its end shows whole.
constexpr int kWrappedLineMinimum = 120;

// Standard gives the header a band in the layout colour with white labels. BoxedGrid gives it a
// pale grey band with black labels and frames the table in the layout colour. Minimal has no frame
// and underlines the header with a 1.5 px ink rule.
enum class TableStyle { Standard, BoxedGrid, Minimal };

// The invoice's due date, else `fallback` (a text of the page) when it has none.
QString dueDate(const Ctx& c, const char* fallback)
{
    // The due date goes through figure so it stays left to right. The fallback text is translated
    // for the page, not the session.
    return c.in.invoice.has(Voucher::HasDueDate) ? figure(c, c.in.invoice.dueDate) : printed(c, fallback);
}

// The seller's company: the user's company name, else the seller branch's name.
QString companyName(const Ctx& c) { return sellerName(c.seller, c.in.user); }

// The title with the number of the layouts that give both on one line (Professional, Minimal): a
// tax invoice says so.
QString documentTitle(const Ctx& c)
{
    // A tax invoice wins whatever the layout. Otherwise Professional gets the short form and every
    // other caller the long one: voucher 1042 prints as "INV #1042" in Professional and "INVOICE
    // 1042" in Minimal.
    if (c.taxInvoice)
        return printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "TAX INVOICE #%1")).arg(figure(c, c.voucherNo));
    return layoutFor(c.in.templateName) == Layout::Professional
               ? printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "INV #%1")).arg(figure(c, c.voucherNo))
               : printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "INVOICE %1")).arg(figure(c, c.voucherNo));
}

// ---------------------------------------------------------------------------------------------
// The page as nodes (screens/invoices/invoice_page.h): boxes with their margins, spacing, stretch
// and alignment, texts with their fonts and colours, rules, the QR code, backgrounds and borders;
// the screen shows them and the PDF and the printer get them.

namespace nodes {

using Node = std::unique_ptr<PageNode>;

// Every container of the page starts here, with its direction, spacing and margins. The optional
// name is stored on the node so the finished tree can be searched for it.
Node box(bool horizontal, int spacing, QMargins margins = {}, const QString& name = QString())
{
    auto n = std::make_unique<PageNode>();
    n->kind = PageNode::Kind::Box;
    n->horizontal = horizontal;
    n->spacing = spacing;
    n->margins = margins;
    n->name = name;
    return n;
}

// A plain text in the page's font, a block of its own.
Node text(const QString& value, int px, QFont::Weight weight, const QColor& color, bool display = false, const QString& name = QString())
{
    auto n = std::make_unique<PageNode>();
    n->kind = PageNode::Kind::Text;
    n->text = value;
    n->font = chromeFont(px, weight, display);
    n->color = color;
    n->name = name;
    n->keepTogether = true;
    return n;
}

// A text of kind Elided instead of Text. It expands across the width at a fixed height and sits at
// the leading edge; it is used for Modern's company name and every total's value.
Node elidedText(const QString& value, int px, QFont::Weight weight, const QColor& color, bool display = false)
{
    auto n = std::make_unique<PageNode>();
    n->kind = PageNode::Kind::Elided;
    n->text = value;
    n->font = chromeFont(px, weight, display);
    n->color = color;
    n->textAlignment = Qt::AlignLeading;
    n->policy = QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    n->keepTogether = true;
    return n;
}

// The height is pinned to the thickness rounded up, so a 1.5 px rule takes a 2 px high slot while
// drawn 1.5 thick, and it stretches across its box.
Node rule(const QColor& color, qreal thickness)
{
    auto n = std::make_unique<PageNode>();
    n->kind = PageNode::Kind::Rule;
    n->color = color;
    n->thickness = thickness;
    n->policy = QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const int height = int(std::ceil(thickness));
    n->minimum.setHeight(height);
    n->maximum.setHeight(height);
    return n;
}

// Equal minimum and maximum make the width fixed; the item table's figure columns and the QR
// holder rely on this to line up.
void fixWidth(PageNode& n, int width)
{
    n.minimum.setWidth(width);
    n.maximum.setWidth(width);
}

void fixSize(PageNode& n, int width, int height)
{
    fixWidth(n, width);
    n.minimum.setHeight(height);
    n.maximum.setHeight(height);
}

// Puts the same border width, colour and radius on all four sides; callers then change single
// entries (index 0 or 1) for one-sided borders or rounded corners.
PageDecoration decoration(const QColor& background, int border = 0, const QColor& borderColor = QColor(), qreal radius = 0)
{
    PageDecoration d;
    d.background = background;
    for (int i = 0; i < 4; ++i) {
        d.borderWidth[i] = border;
        d.borderColor[i] = borderColor;
        d.radius[i] = radius;
    }
    return d;
}

// The items side by side, a null one a stretch.
Node row(std::vector<Node> items, int spacing = 8)
{
    // A null item becomes a stretch of factor 1, so {left, nullptr, right} pushes the two blocks
    // to opposite ends of the row.
    Node n = box(true, spacing);
    for (Node& item : items) {
        if (item)
            n->add(std::move(item));
        else
            n->addStretch(1);
    }
    return n;
}

// A header text that wraps onto further lines where the header is narrow.
Node wrapping(const Ctx& c, Node line)
{
    // Height-for-width lets the text grow by lines as its width shrinks. The 120 px minimum keeps
    // it from collapsing to a word per line beside the header's other items.
    line->wordWrap = true;
    line->textAlignment = pageStart(c) | Qt::AlignVCenter;
    line->policy = QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line->policy.setHeightForWidth(true);
    line->minimum.setWidth(kWrappedLineMinimum);
    return line;
}

// The seller's line, wrapping.
Node sellerLineNode(const Ctx& c, const QColor& color)
{
    // The seller line at 11 px, given the same wrapping settings as wrapping() so a long line with
    // the TRN at its end breaks instead of being cut.
    Node line = text(sellerLine(c.seller, c.in.user, c.in.printLanguage), 11, QFont::Normal, color, false, QStringLiteral("sellerLine"));
    line->wordWrap = true;
    line->textAlignment = pageStart(c) | Qt::AlignVCenter;
    line->policy = QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line->policy.setHeightForWidth(true);
    line->minimum.setWidth(kWrappedLineMinimum);
    return line;
}

Node itemsTable(const Ctx& c, bool striped, const QColor& color, TableStyle style)
{
    // One pixel of margin keeps the rows inside the table's one pixel frame; Minimal has no frame
    // and so no margin.
    Node table = box(false, 0, style == TableStyle::Minimal ? QMargins() : QMargins(1, 1, 1, 1), QStringLiteral("itemsTable"));
    // The table's style and striping are stored as node properties, as text and bool, so the
    // finished page can be inspected for them.
    table->properties.insert(QStringLiteral("tableStyle"), style == TableStyle::Minimal     ? QStringLiteral("minimal")
                                                           : style == TableStyle::BoxedGrid ? QStringLiteral("boxedGrid")
                                                                                            : QStringLiteral("standard"));
    table->properties.insert(QStringLiteral("striped"), striped);
    if (style != TableStyle::Minimal)
        table->decoration = decoration(Qt::white, 1, style == TableStyle::BoxedGrid ? color : c.p.border, 4);

    // Column widths by position: column 0 (the item) never takes its entry because cells gives it
    // stretch 1. The four figure columns are fixed at 72, 84, 76 and 100 px, so the header and
    // every row line up.
    const int widths[] = {0, 72, 84, 76, 100};
    // Shapes r into one table line. The first item stretches and every later item i is pinned to
    // widths[i], so each call must pass at most five items, one per entry in widths. The same
    // padding and spacing serve both the header and the rows.
    auto cells = [&](PageNode& r, std::vector<Node> items) {
        r.horizontal = true;
        r.margins = QMargins(12, 10, 12, 10);
        r.spacing = 8;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i == 0) {
                r.add(std::move(items[i]), 1);
            } else {
                fixWidth(*items[i], widths[i]);
                r.add(std::move(items[i]));
            }
        }
    };

    // itemHeaders gives the header labels in the print language; label 0 names the item column and
    // the rest the figure columns.
    const QStringList heads = itemHeaders(c.in.printLanguage);
    // White labels sit on Standard's coloured band; black ones sit on BoxedGrid's grey band and on
    // Minimal's bare header.
    const QColor headText = style == TableStyle::Standard ? QColor(Qt::white) : QColor(Qt::black);
    Node header = box(true, 8, {}, QStringLiteral("itemsHeader"));
    header->keepTogether = true;
    if (style == TableStyle::Standard) {
        header->decoration = decoration(color);
        header->decoration.radius[0] = header->decoration.radius[1] = 3;
    } else if (style == TableStyle::BoxedGrid) {
        header->decoration = decoration(kGridHeader);
    }
    std::vector<Node> headCells;
    for (int i = 0; i < heads.size(); ++i) {
        Node h = text(heads[i], 11, QFont::Bold, headText, false, QStringLiteral("itemsHeaderLabel"));
        // The item label leads like the item names below it, and each figure label sits on the
        // absolute right edge over its figures (see kFigureEdge).
        h->textAlignment = i == 0 ? (Qt::AlignLeading | Qt::AlignVCenter) : kFigureEdge;
        h->wordWrap = true;
        h->policy.setHeightForWidth(true);
        headCells.push_back(std::move(h));
    }
    cells(*header, std::move(headCells));
    table->add(std::move(header));
    if (style == TableStyle::Minimal)
        table->add(rule(kInk, 1.5));

    // Minimal divides its rows in light grey; the other styles use the palette's border colour.
    const QColor dividerColor = style == TableStyle::Minimal ? kLightGrey : c.p.border;
    const std::vector<ItemRow> rows = itemRows(c.in.lines, c.in.printLanguage);
    // With no rows the table still shows its header, followed by one centred, muted message padded
    // 16 px above and below.
    if (rows.empty()) {
        Node none = text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "No line items recorded.")), 12, QFont::Normal, mutedOn(c.p), false,
                         QStringLiteral("noLineItems"));
        none->textAlignment = Qt::AlignCenter;
        none->contentsMargins = QMargins(0, 16, 0, 16);
        table->add(std::move(none));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // Dividers go only between rows, so n rows get n - 1 rules.
        if (i > 0)
            table->add(rule(dividerColor, 1));
        const ItemRow& r = rows[i];
        Node rowNode = box(true, 8, {}, QStringLiteral("itemsRow"));
        rowNode->keepTogether = true;
        // Only odd indexes (the 2nd, 4th, ...) get a 5% tint of the layout colour; of the layouts,
        // only Elegant asks for striping.
        if (striped && i % 2 == 1)
            rowNode->decoration = decoration(withOpacity(color, 0.05));
        Node nameBox = box(false, 2);
        Node name = text(r.name, 12, QFont::Bold, c.p.textPrimary, false, QStringLiteral("itemName"));
        // A discount note appears under the name only when itemRows gave one; otherwise note stays
        // null and is skipped below.
        Node note = r.discountNote.isEmpty() ? nullptr : text(r.discountNote, 10, QFont::Normal, kDiscountGreen, false, QStringLiteral("discountNote"));
        // Name and note wrap with height-for-width and start at the page's starting edge, so a
        // long item name grows the row downward instead of widening the stretch column.
        for (PageNode* n : {name.get(), note.get()})
            if (n) {
                n->wordWrap = true;
                n->policy.setHeightForWidth(true);
                n->textAlignment = pageStart(c) | Qt::AlignVCenter;
            }
        nameBox->add(std::move(name));
        if (note)
            nameBox->add(std::move(note));
        std::vector<Node> items;
        items.push_back(std::move(nameBox));
        // Must follow the header order after the item label: quantity, rate, tax, amount. The
        // amount (k == 3) is the only bold figure.
        const QString values[] = {r.qty, r.rate, r.tax, r.amount};
        for (int k = 0; k < 4; ++k) {
            Node v = text(values[k], 12, k == 3 ? QFont::Bold : QFont::Normal, c.p.textPrimary, false, QStringLiteral("itemCell"));
            v->textAlignment = kFigureEdge;
            items.push_back(std::move(v));
        }
        cells(*rowNode, std::move(items));
        table->add(std::move(rowNode));
    }
    // HorizontalScroller: as wide as the column, exactly as high as the table at that width.
    Node scroller = box(false, 0, {}, QStringLiteral("itemsTableScroller"));
    // A fixed vertical policy plus fitsContentHeight makes the wrapper take exactly the table's
    // height at the width it is given.
    scroller->policy = QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scroller->fitsContentHeight = true;
    scroller->add(std::move(table));
    return scroller;
}

Node totalRow(const Ctx& c, const TotalRow& r, const QColor& grandColor)
{
    // The label and value are also kept as node properties, so the total can be read back from the
    // page without its fonts.
    Node w = box(true, 12, QMargins(0, 3, 0, 3), QStringLiteral("totalRow"));
    w->keepTogether = true;
    w->properties.insert(QStringLiteral("label"), r.label);
    w->properties.insert(QStringLiteral("value"), r.value);
    // The grand total is 14 px, a note 11 px and any other row 12 px; the weights and colours
    // below follow the same three cases.
    const int px = r.grand ? 14 : r.note ? 11 : 12;
    Node name = text(r.label, px, r.grand ? QFont::Bold : QFont::Normal, r.grand ? grandColor : c.p.textSecondary);
    name->wordWrap = true;
    name->policy.setHeightForWidth(true);
    Node value = elidedText(r.value, px, r.grand ? QFont::Bold : r.note ? QFont::Normal : QFont::DemiBold,
                            r.grand ? grandColor : r.note ? c.p.textSecondary : c.p.textPrimary);
    value->name = QStringLiteral("totalValue");
    value->textAlignment = Qt::AlignTrailing;
    // The value claims its text's width plus 2 px, capped at 160. A value 90 px wide claims 92 px
    // and always shows whole; one 200 px wide claims only 160 and may be shortened when the row is
    // tight.
    value->minimum.setWidth(std::min(QFontMetrics(value->font).horizontalAdvance(value->text) + 2, 160));
    w->add(std::move(name), 1);
    w->add(std::move(value), 0);
    return w;
}

// A width of 0 leaves the box free to fill its column, as narrow Modern does; any positive width
// is fixed.
Node totalsBox(const Ctx& c, Layout layout, int width, const QColor& divider, const QColor& grandColor)
{
    Node b = box(false, 2, {}, QStringLiteral("totalsBox"));
    b->keepTogether = true;
    if (width > 0)
        fixWidth(*b, width);
    for (const TotalRow& r : totalRows(layout, c.amounts, c.vat, c.in.printLanguage)) {
        // Each grand row is set off by 4 px, a one pixel divider and 4 px more, so the divider
        // sits between the subtotals and the total.
        if (r.grand) {
            b->addSpacing(4);
            b->add(rule(divider, 1));
            b->addSpacing(4);
        }
        b->add(nodes::totalRow(c, r, grandColor));
    }
    return b;
}

Node qrBlock(const Ctx& c, int size)
{
    // Falls back to the clock only when the input has no time. nodePage always fills it first, so
    // pages built through it use one time throughout.
    const QrBlock q = InvoicePrint::qrBlock(c.in.invoice, c.seller, c.in.user, c.in.lines, c.amounts.total,
                                            c.in.now.isValid() ? c.in.now : VoucherClock::now());
    Node b = box(true, 12, QMargins(10, 10, 10, 10), QStringLiteral("qrBlock"));
    b->keepTogether = true;
    // The payload and whether a code could be made are recorded on the block for readers of the
    // page.
    b->properties.insert(QStringLiteral("payload"), q.payload);
    b->properties.insert(QStringLiteral("hasCode"), q.hasCode);
    b->decoration = decoration(Qt::white, 1, c.p.border, 8);
    Node holder = box(false, 0, QMargins(2, 2, 2, 2));
    // The holder keeps its size + 4 square even without a code; the 2 px margins centre a size ×
    // size code inside it (85 gives an 89 px holder).
    fixSize(*holder, size + 4, size + 4);
    if (q.hasCode) {
        auto code = std::make_unique<PageNode>();
        code->kind = PageNode::Kind::Qr;
        code->payload = q.payload;
        code->name = QStringLiteral("qrCode");
        code->keepTogether = true;
        fixSize(*code, size, size);
        holder->add(std::move(code));
    }
    b->add(std::move(holder), 0, Qt::AlignTop);

    Node caption = box(false, 3, {}, QStringLiteral("qrCaption"));
    // Caps the caption at 160 px so its texts wrap beside the code instead of widening the block.
    caption->maximum.setWidth(160);
    const QString& lang = c.in.printLanguage;
    const QString ar = QStringLiteral("ar");
    // A seller without a VAT number shows the translated "N/A" in its place.
    const QString vat = q.vatNumber.isEmpty() ? printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "N/A")) : q.vatNumber;
    // The heading is always in Arabic, whatever the print language, and is left out only from an
    // English-only page.
    if (lang != PageLanguage::kEnglish)
        caption->add(text(AppLocale::text(ar, "InvoicePrint", QT_TRANSLATE_NOOP("InvoicePrint", "E-Invoice (Tax Invoice)")), 12, QFont::Bold, c.p.textPrimary));
    Node compliance = text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "ZATCA / GCC Compliant")), 11, QFont::Normal, c.p.accent);
    compliance->wordWrap = true;
    compliance->policy.setHeightForWidth(true);
    caption->add(std::move(compliance));
    // Both TRN lines are built and only their visibility differs. Arabic shows only the Arabic
    // line, English only the Latin one, and any other language both. The number stays left to
    // right inside the Arabic line.
    Node arVat = text(AppLocale::text(ar, "InvoicePrint", QT_TRANSLATE_NOOP("InvoicePrint", "TRN: %1")).arg(AppLocale::leftToRight(vat, ar)), 10,
                      QFont::Normal, c.p.textSecondary, false, QStringLiteral("qrVatArabic"));
    Node enVat = text(QStringLiteral("TRN: ") + vat, 10, QFont::Normal, c.p.textSecondary, false, QStringLiteral("qrVat"));
    arVat->visible = lang != PageLanguage::kEnglish;
    enVat->visible = lang != PageLanguage::kArabic;
    // The style hint lets the font system substitute another monospace face where the named one is
    // missing.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(10);
    arVat->font = chromeFont(10);
    enVat->font = mono;
    for (PageNode* n : {arVat.get(), enVat.get()}) {
        n->wordWrap = true;
        n->policy.setHeightForWidth(true);
    }
    caption->add(std::move(arVat));
    caption->add(std::move(enVat));
    // The validity line appears only when a code was actually drawn.
    if (q.hasCode)
        caption->add(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Valid E-Invoice QR Code")), 9, QFont::Normal, mutedOn(c.p)));
    caption->addStretch(1);
    b->add(std::move(caption), 0, Qt::AlignTop);
    // The trailing stretch keeps the code and caption packed at the block's leading side.
    b->addStretch(1);
    return b;
}

// Label and value joined in one trailing-aligned text, as Elegant and Minimal print them. The
// grand total is 15 px bold in the given colour; other rows are 11 px (notes) or 12 px in the
// secondary colour.
Node plainTotalRow(const Ctx& c, const TotalRow& r, const QColor& colour)
{
    Node holder = box(false, 0, {}, QStringLiteral("totalRow"));
    holder->keepTogether = true;
    holder->properties.insert(QStringLiteral("label"), r.label);
    holder->properties.insert(QStringLiteral("value"), r.value);
    Node t = r.grand ? text(r.label + r.value, 15, QFont::Bold, colour, false, QStringLiteral("totalValue"))
                     : text(r.label + r.value, r.note ? 11 : 12, QFont::Normal, c.p.textSecondary, false, QStringLiteral("totalPart"));
    t->textAlignment = Qt::AlignTrailing;
    holder->add(std::move(t));
    return holder;
}

// The name, then its bold value right after it, then a stretch that keeps the pair at the leading
// side.
Node metaRow(const Ctx& c, const QString& name, const QString& value)
{
    std::vector<Node> items;
    items.push_back(text(name, 12, QFont::Normal, c.p.textSecondary));
    items.push_back(text(value, 12, QFont::Bold, c.p.textPrimary, false, QStringLiteral("metaValue")));
    items.push_back(nullptr);
    Node w = row(std::move(items), 6);
    w->name = QStringLiteral("metaRow");
    return w;
}

// A column of texts at the trailing side (the details opposite the customer).
Node trailingColumn(const QStringList& texts, int px, const QColor& color, int spacing)
{
    // Each text sits at the trailing edge, so the column lines up against the page's far side.
    Node col = box(false, spacing);
    for (const QString& t : texts) {
        Node l = text(t, px, QFont::Normal, color);
        l->textAlignment = Qt::AlignTrailing;
        col->add(std::move(l));
    }
    return col;
}

// Every layout's root is this named vertical box; each layout sets its own frame, margins and
// spacing on it.
Node page() { return box(false, 0, {}, QStringLiteral("invoicePrintPage")); }

// A rounded white card with a one pixel border. The 1 px margins keep the coloured band inside
// that border, and the band's top corners take a radius of 11, one less than the card's 12.
Node modern(const Ctx& c)
{
    Node pg = page();
    pg->decoration = decoration(Qt::white, 1, c.p.border, 12);
    pg->margins = QMargins(1, 1, 1, 1);

    // The band and body paddings shrink on narrow paper: 16 px instead of 24 here and 30 below.
    const int hp = c.narrow ? 16 : 24;
    Node band = box(false, 0, {}, QStringLiteral("modernHeader"));
    band->decoration = decoration(c.p.primary);
    band->decoration.radius[0] = band->decoration.radius[1] = 11;
    // A glyph centred white in a fixed 36 px accent square, pinned to the top beside the name
    // block.
    Node mark = text(Glyphs::symbol(QStringLiteral("assessment")), 18, QFont::Bold, Qt::white);
    mark->keepTogether = true;
    fixSize(*mark, 36, 36);
    mark->textAlignment = Qt::AlignCenter;
    mark->decoration = decoration(c.p.accent, 0, QColor(), 8);
    Node nameBlock = box(false, 2);
    // Shortened, not wrapped, where the band is narrow. Its font is replaced by the theme's
    // titleLarge font after creation.
    Node company = elidedText(companyName(c), 18, QFont::Bold, Qt::white, true);
    company->font = c.theme.titleLarge.font;
    company->name = QStringLiteral("companyName");
    // The seller line's colour is the muted text made legible on the band's primary colour.
    Node line = sellerLineNode(c, StyleKit::legibleOn(c.p.textMuted, c.p.primary));
    nameBlock->add(std::move(company));
    nameBlock->add(std::move(line));
    Node identity = box(true, 12);
    identity->add(std::move(mark), 0, Qt::AlignTop);
    identity->add(std::move(nameBlock), 1);

    Node badge = box(false, 2, QMargins(12, 6, 12, 6), QStringLiteral("taxInvoiceBadge"));
    badge->decoration = decoration(c.p.accent, 0, QColor(), 6);
    // A narrow band puts the title and number on one line. A wide one stacks them, each at the
    // trailing edge.
    if (c.narrow) {
        badge->add(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "TAX INVOICE #%1")).arg(figure(c, c.voucherNo)), 12, QFont::Bold, Qt::white,
                        false, QStringLiteral("badgeTitle")));
    } else {
        Node t = text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "TAX INVOICE")), 12, QFont::Bold, Qt::white, false, QStringLiteral("badgeTitle"));
        Node n = text(QStringLiteral("# ") + figure(c, c.voucherNo), 11, QFont::Normal, Qt::white, false, QStringLiteral("badgeNumber"));
        t->textAlignment = Qt::AlignTrailing;
        n->textAlignment = Qt::AlignTrailing;
        badge->add(std::move(t));
        badge->add(std::move(n));
    }
    band->margins = QMargins(hp, hp, hp, hp);
    // Narrow: the band stacks the identity above the badge, which sits at the leading edge. Wide:
    // the band turns horizontal, the identity takes the spare width and the badge stays
    // top-aligned.
    if (c.narrow) {
        band->spacing = 12;
        band->add(std::move(identity));
        band->add(std::move(badge), 0, Qt::AlignLeading);
    } else {
        band->horizontal = true;
        band->spacing = 16;
        band->add(std::move(identity), 1);
        band->add(std::move(badge), 0, Qt::AlignTop);
    }
    pg->add(std::move(band));

    const int bp = c.narrow ? 16 : 30;
    Node body = box(false, 20, QMargins(bp, bp, bp, bp));
    Node billTo = box(false, 4, QMargins(14, 12, 14, 12), QStringLiteral("billToBox"));
    // The bill-to panel is a 5% accent tint over white, so it stays pale on the white paper.
    const QColor billToTint = StyleKit::over(c.p.accent, 0.05, Qt::white);
    billTo->decoration = decoration(billToTint, 0, QColor(), 8);
    billTo->add(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "BILL TO")), 10, QFont::Bold, c.p.textSecondary));
    billTo->add(text(c.customer, 14, QFont::Bold, c.p.textPrimary, false, QStringLiteral("customerName")));
    billTo->addStretch(1);
    Node meta = box(false, 4, QMargins(14, 12, 14, 12), QStringLiteral("metaBox"));
    meta->add(nodes::metaRow(c, printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Date:")), figure(c, c.date)));
    meta->add(nodes::metaRow(c, printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Due Date:")), dueDate(c, QT_TRANSLATE_NOOP("InvoicePrint", "On Receipt"))));
    meta->add(nodes::metaRow(c, printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Currency:")), c.amounts.currency));
    meta->addStretch(1);
    Node boxes = box(true, 16);
    boxes->add(std::move(billTo), 1);
    boxes->add(std::move(meta), 1);
    body->add(std::move(boxes));
    body->add(nodes::itemsTable(c, false, c.p.accent, TableStyle::Standard));

    // Modern always shows the QR block. Narrow paper stacks it above the totals; wide paper puts
    // it at one side and a 250 px totals box at the other.
    Node qr = nodes::qrBlock(c, 95);
    Node totals = nodes::totalsBox(c, Layout::Modern, c.narrow ? 0 : 250, c.p.border, c.p.accent);
    if (c.narrow) {
        body->add(std::move(qr));
        body->add(std::move(totals));
    } else {
        Node foot = box(true, 16);
        foot->add(std::move(qr), 0, Qt::AlignTop);
        foot->addStretch(1);
        foot->add(std::move(totals), 0, Qt::AlignTop);
        body->add(std::move(foot));
    }
    pg->add(std::move(body));
    return pg;
}

// A white page with a 2 px slate frame. Company, seller line and title are centred, and the title
// sits between two slate rules.
Node classic(const Ctx& c)
{
    Node pg = page();
    pg->decoration = decoration(Qt::white, 2, kSlate, 4);
    const int pad = c.narrow ? 16 : 36;
    pg->spacing = 16;
    pg->margins = QMargins(pad, pad, pad, pad);

    Node company = text(companyName(c), 20, QFont::Bold, kSlate, true, QStringLiteral("companyName"));
    company->textAlignment = Qt::AlignCenter;
    Node line = text(sellerLine(c.seller, c.in.user, c.in.printLanguage), 11, QFont::Normal, c.p.textSecondary, false, QStringLiteral("sellerLine"));
    line->textAlignment = Qt::AlignCenter;
    line->wordWrap = true;
    line->policy.setHeightForWidth(true);
    // The title comes from printedBoth, not printed, and is centred across the page.
    Node title = text(printedBoth(c.in.printLanguage, QT_TRANSLATE_NOOP("InvoicePrint", "TAX INVOICE")), 14, QFont::Bold, kSlate, false,
                      QStringLiteral("documentTitle"));
    title->textAlignment = Qt::AlignCenter;
    pg->add(std::move(company));
    pg->add(std::move(line));
    pg->add(rule(kSlate, 1));
    pg->add(std::move(title));
    pg->add(rule(kSlate, 1));

    Node left = box(false, 3);
    left->add(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "CUSTOMER DETAILS:")), 11, QFont::Bold, kSlate));
    left->add(text(c.customer, 13, QFont::Bold, c.p.textPrimary, false, QStringLiteral("customerName")));
    left->add(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Invoice No: %1")).arg(figure(c, c.voucherNo)), 11, QFont::Normal, c.p.textSecondary));
    // A salesperson name keeps its own direction; without one the page prints "Staff".
    const QString salesperson = c.in.invoice.has(Voucher::HasSalesperson) ? nameIn(c, c.in.invoice.salesperson)
                                                                            : printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Staff"));
    Node right = trailingColumn({printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Date: %1")).arg(figure(c, c.date)),
                                 printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Due Date: %1")).arg(dueDate(c, QT_TRANSLATE_NOOP("InvoicePrint", "On Receipt"))),
                                 printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Salesperson: %1")).arg(salesperson)},
                                11, c.p.textSecondary, 3);
    std::vector<Node> head;
    head.push_back(std::move(left));
    head.push_back(nullptr);
    head.push_back(std::move(right));
    pg->add(row(std::move(head), 16));

    pg->add(nodes::itemsTable(c, false, kSlate, TableStyle::BoxedGrid));

    Node foot = box(true, 16);
    // Both foot items align to the bottom, so the QR block and the totals end on one line.
    // Classic, like Modern, shows the QR block for every invoice.
    foot->add(nodes::qrBlock(c, 85), 0, Qt::AlignBottom);
    foot->addStretch(1);
    foot->add(nodes::totalsBox(c, Layout::Classic, 250, kSlate, kSlate), 0, Qt::AlignBottom);
    pg->add(std::move(foot));
    return pg;
}

Node professional(const Ctx& c)
{
    Node pg = page();
    pg->decoration = decoration(Qt::white, 1, c.p.border, 0);
    pg->margins = QMargins(1, 1, 1, 1);
    const int pad = c.narrow ? 16 : 28;

    // The band's vertical padding is two thirds of the side padding by integer division: 28 gives
    // 18 and 16 gives 10. Its spacing is the application style's, measured in nodePage.
    Node band = box(true, c.defaultSpacing, QMargins(pad, pad * 2 / 3, pad, pad * 2 / 3), QStringLiteral("professionalHeader"));
    band->decoration = decoration(kTeal);
    Node identity = box(false, 2);
    // The company name is upper-cased and starts at the page's starting edge.
    Node company = text(companyName(c).toUpper(), 16, QFont::Bold, Qt::white, true, QStringLiteral("companyName"));
    company->textAlignment = pageStart(c) | Qt::AlignVCenter;
    identity->add(std::move(company));
    Node line = sellerLineNode(c, Qt::white);
    identity->add(std::move(line));
    band->add(std::move(identity), 1);
    band->add(text(documentTitle(c), 13, QFont::Bold, Qt::white, false, QStringLiteral("documentTitle")), 0, Qt::AlignTop);
    pg->add(std::move(band));

    Node body = box(false, 18, QMargins(pad, pad, pad, pad));
    Node left = box(false, 3);
    left->add(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Billed To:")), 11, QFont::Bold, kTeal));
    left->add(text(c.customer, 13, QFont::Bold, c.p.textPrimary, false, QStringLiteral("customerName")));
    Node right = trailingColumn({printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Invoice Date: %1")).arg(figure(c, c.date)),
                                 printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Due Date: %1")).arg(dueDate(c, QT_TRANSLATE_NOOP("InvoicePrint", "On Receipt")))},
                                11, c.p.textSecondary, 3);
    std::vector<Node> head;
    head.push_back(std::move(left));
    head.push_back(nullptr);
    head.push_back(std::move(right));
    body->add(row(std::move(head), 16));
    body->add(nodes::itemsTable(c, false, kTeal, TableStyle::Standard));

    Node foot = box(true, 16);
    // Terms that are empty after trimming are left out, and a stretch takes their place so the
    // totals stay on the trailing side.
    const QString termsConditions = c.in.invoice.termsConditions.trimmed();
    if (termsConditions.isEmpty()) {
        foot->addStretch(1);
    } else {
        Node terms = box(false, 4, QMargins(12, 10, 12, 10), QStringLiteral("termsBox"));
        terms->keepTogether = true;
        terms->decoration = decoration(withOpacity(kTeal, 0.06), 0, QColor(), 6);
        terms->add(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "TERMS & CONDITIONS")), 10, QFont::Bold, kTeal));
        Node termsText = text(nameIn(c, termsConditions), 10, QFont::Normal, c.p.textSecondary, false, QStringLiteral("termsText"));
        termsText->wordWrap = true;
        termsText->textAlignment = pageStart(c) | Qt::AlignVCenter;
        termsText->policy.setHeightForWidth(true);
        terms->add(std::move(termsText));
        // The terms box takes the spare width and the 240 px totals box sits beside it, both
        // top-aligned.
        foot->add(std::move(terms), 1, Qt::AlignTop);
    }
    foot->add(nodes::totalsBox(c, Layout::Professional, 240, c.p.border, kTeal), 0, Qt::AlignTop);
    body->add(std::move(foot));
    // Professional, Elegant and Minimal show the QR block only on a tax invoice, at the leading
    // edge.
    if (c.taxInvoice)
        body->add(nodes::qrBlock(c, 85), 0, Qt::AlignLeading);
    pg->add(std::move(body));
    return pg;
}

Node elegant(const Ctx& c)
{
    Node pg = page();
    // A one pixel frame at 20% violet with a radius of 16; its index 0 side is then widened to 8
    // px in full violet.
    PageDecoration d = decoration(Qt::white, 1, withOpacity(kViolet, 0.2), 16);
    d.borderWidth[0] = 8;
    d.borderColor[0] = kViolet;
    pg->decoration = d;
    const int side = c.narrow ? 24 : 40;
    const int pad = c.narrow ? 16 : 32;
    pg->spacing = 18;
    // The first margin (left, in QMargins order) is wider than the others: 40 against 32 wide, 24
    // against 16 narrow.
    pg->margins = QMargins(side, pad, pad, pad);

    Node left = box(false, 2);
    left->add(text(companyName(c), 26, QFont::Light, kViolet, true, QStringLiteral("companyName")));
    Node line = sellerLineNode(c, mutedOn(c.p));
    left->add(std::move(line));
    Node right = box(false, 2);
    // The title says tax invoice only when the seller has a VAT number.
    Node inv = text(c.taxInvoice ? printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "TAX INVOICE")) : printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "INVOICE")),
                    16, QFont::Bold, kViolet, false, QStringLiteral("documentTitle"));
    Node no = text(QStringLiteral("# ") + figure(c, c.voucherNo), 12, QFont::Normal, c.p.textSecondary, false, QStringLiteral("documentNumber"));
    inv->textAlignment = Qt::AlignTrailing;
    no->textAlignment = Qt::AlignTrailing;
    right->add(std::move(inv));
    right->add(std::move(no));
    std::vector<Node> head;
    head.push_back(std::move(left));
    head.push_back(nullptr);
    head.push_back(std::move(right));
    pg->add(row(std::move(head), 16));
    pg->add(rule(withOpacity(kViolet, 0.2), 1));

    Node pl = box(false, 3);
    pl->add(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "PREPARED FOR")), 10, QFont::Bold, kViolet));
    pl->add(text(c.customer, 14, QFont::Bold, c.p.textPrimary, false, QStringLiteral("customerName")));
    Node pr = trailingColumn({printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Date: %1")).arg(figure(c, c.date)),
                              printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Currency: %1")).arg(figure(c, c.amounts.currency))},
                             11, c.p.textSecondary, 3);
    std::vector<Node> prepared;
    prepared.push_back(std::move(pl));
    prepared.push_back(nullptr);
    prepared.push_back(std::move(pr));
    pg->add(row(std::move(prepared), 16));
    pg->add(nodes::itemsTable(c, true, kViolet, TableStyle::Standard));

    // The company's name is isolated inside the thank-you sentence, and the text is italic and
    // wraps beside the totals.
    Node thanks = text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Thank you for choosing %1.")).arg(nameIn(c, companyName(c))), 12, QFont::Normal,
                       c.p.textSecondary);
    thanks->font.setItalic(true);
    thanks = wrapping(c, std::move(thanks));
    // Named totalsBox like the other layouts' totals, but padded and tinted with 8% violet and
    // filled with plain joined rows.
    Node due = box(false, 2, QMargins(16, 10, 16, 10), QStringLiteral("totalsBox"));
    due->keepTogether = true;
    due->decoration = decoration(withOpacity(kViolet, 0.08), 0, QColor(), 8);
    for (const TotalRow& r : totalRows(Layout::Elegant, c.amounts, c.vat, c.in.printLanguage))
        due->add(nodes::plainTotalRow(c, r, kViolet));
    Node foot = box(true, 16);
    foot->add(std::move(thanks), 1);
    foot->add(std::move(due));
    pg->add(std::move(foot));
    if (c.taxInvoice)
        pg->add(nodes::qrBlock(c, 85), 0, Qt::AlignLeading);
    return pg;
}

// A white page with a one pixel border and square corners. The title sits beside the wrapping
// company block, and an ink rule separates the header from the rest.
Node minimal(const Ctx& c)
{
    Node pg = page();
    pg->decoration = decoration(Qt::white, 1, c.p.border, 0);
    const int pad = c.narrow ? 16 : 36;
    pg->spacing = 16;
    pg->margins = QMargins(pad, pad, pad, pad);
    Node identity = box(false, 2);
    identity->add(wrapping(c, text(companyName(c), 20, QFont::Bold, kInk, true, QStringLiteral("companyName"))));
    Node line = sellerLineNode(c, c.p.textSecondary);
    identity->add(std::move(line));
    Node head = box(true, 16);
    head->add(std::move(identity), 1);
    head->add(text(documentTitle(c), 14, QFont::Bold, kInk, false, QStringLiteral("documentTitle")), 0, Qt::AlignTop);
    pg->add(std::move(head));
    pg->add(rule(kInk, 1));
    std::vector<Node> to;
    to.push_back(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "To: %1")).arg(nameIn(c, c.customer)), 12, QFont::Normal, kInk, false,
                      QStringLiteral("customerName")));
    to.push_back(nullptr);
    to.push_back(text(printed(c, QT_TRANSLATE_NOOP("InvoicePrint", "Date: %1")).arg(figure(c, c.date)), 12, QFont::Normal, kInk));
    pg->add(row(std::move(to), 16));
    pg->add(nodes::itemsTable(c, false, kInk, TableStyle::Minimal));
    // The totals box has no fixed width, so the plain rows spread across the page and their
    // trailing alignment puts them at the far edge.
    Node b = box(false, 2, {}, QStringLiteral("totalsBox"));
    b->keepTogether = true;
    for (const TotalRow& r : totalRows(Layout::Minimal, c.amounts, c.vat, c.in.printLanguage))
        b->add(nodes::plainTotalRow(c, r, kInk));
    pg->add(std::move(b));
    if (c.taxInvoice)
        pg->add(nodes::qrBlock(c, 85), 0, Qt::AlignLeading);
    return pg;
}

} // namespace nodes

} // namespace

namespace {

const AppThemePalette& paletteOf(const AppThemeData& theme)
{
    // The theme's own palette id is tried first; an unknown id falls back to the current palette,
    // and either result goes through pagePalette.
    const AppThemePalette* found = AppTheme::palettes().find(theme.paletteId);
    return pagePalette(found ? *found : AppTheme::currentPalette());
}

Ctx contextFor(const PageInput& in, const AppThemeData& theme)
{
    const AppThemePalette& p = paletteOf(theme);
    // Members are initialised in declaration order, so amounts exist before vatSummary below reads
    // c.amounts. A missing customer name becomes the translated "Walk-In Customer" in the print
    // language.
    Ctx c{in,
          theme,
          p,
          amountsOf(in.invoice, in.baseCurrency),
          sellerBranch(in.invoice, in.branches, in.user),
          in.invoice.voucherNo,
          in.invoice.voucherDate,
          in.invoice.has(Voucher::HasCustomerName) ? in.invoice.customerName
                                                     : printedText(in.printLanguage, QT_TRANSLATE_NOOP("InvoicePrint", "Walk-In Customer")),
          in.narrow,
          {}};
    c.vat = vatSummary(in.invoice, in.lines, c.amounts);
    // A tax invoice here means the seller has a VAT number. This one flag decides the title
    // wording, and in three layouts whether the QR block appears.
    c.taxInvoice = isTaxInvoice(c.seller, in.user);
    return c;
}

} // namespace

namespace {

// The page of `in` as nodes, laid out at the paper's width until told otherwise.
std::shared_ptr<NodePage> nodePage(const PageInput& in, const AppThemeData& theme, const PaperLayout& paper)
{
    // The input is copied so a missing time can be filled once; the QR payload and any other
    // reader of now then see the same moment.
    PageInput input = in;
    if (!input.now.isValid())
        input.now = VoucherClock::now();
    Ctx c = contextFor(input, theme);
    // The style's horizontal layout spacing is used when it gives one. A negative metric means the
    // style defers to its per-control spacing for two labels. With no style, Ctx keeps its default
    // of 6.
    if (const QStyle* style = QApplication::style()) {
        const int spacing = style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
        c.defaultSpacing = spacing >= 0 ? spacing : style->combinedLayoutSpacing(QSizePolicy::Label, QSizePolicy::Label, Qt::Horizontal);
    }
    std::unique_ptr<PageNode> root;
    // Each of the five layouts sets root in its own case; layoutFor picks the case from the
    // template name.
    switch (layoutFor(input.templateName)) {
    case Layout::Classic: root = nodes::classic(c); break;
    case Layout::Elegant: root = nodes::elegant(c); break;
    case Layout::Professional: root = nodes::professional(c); break;
    case Layout::Minimal: root = nodes::minimal(c); break;
    case Layout::Modern: root = nodes::modern(c); break;
    }
    // The layout's name is recorded on the root so the page can tell which layout built it.
    root->properties.insert(QStringLiteral("layout"), layoutName(layoutFor(input.templateName)));
    // An Arabic print right to left, an English one left to right, a bilingual
    // one in the direction of the application.
    const Qt::LayoutDirection direction = input.printLanguage == PageLanguage::kArabic    ? Qt::RightToLeft
                                          : input.printLanguage == PageLanguage::kEnglish ? Qt::LeftToRight
                                                                            : QGuiApplication::layoutDirection();
    // The NodePage takes ownership of the root and gets the paper and direction with it.
    return std::make_shared<NodePage>(std::move(root), paper, direction);
}

} // namespace

std::shared_ptr<NodePage> pageDocument(const PageInput& in, const AppThemeData& theme, const PaperLayout& paper)
{
    // The paper decides narrowness, overriding whatever the caller set; the 80 mm roll gives
    // narrow, A4 and A5 do not.
    PageInput input = in;
    input.narrow = paper.narrow;
    return nodePage(input, theme, paper);
}

InvoicePageView* buildPage(const PageInput& input, const AppThemeData& theme, QWidget* parent)
{
    // The on-screen page is always laid out on A4, and the caller's own narrow flag is used as
    // given. The view gets the parent.
    return new InvoicePageView(nodePage(input, theme, paperLayout(QStringLiteral("A4"))), parent);
}

// ---------------------------------------------------------------------------------------------
// Printing

PaperLayout paperLayout(const QString& name)
{
    // "80mm" gives an 80 × 200 mm continuous roll with 4 mm margins, laid out 600 px wide and
    // narrow. "A5" has 8 mm margins; any other name, including an empty one, falls back to A4 with
    // 10 mm margins.
    PaperLayout p;
    if (name == QLatin1String("80mm")) {
        p.size = QPageSize(QSizeF(80, 200), QPageSize::Millimeter, QStringLiteral("80 mm roll"));
        p.marginsMm = QMarginsF(4, 4, 4, 4);
        p.pageWidthPx = 600;
        p.narrow = true;
        p.continuous = true;
    } else if (name == QLatin1String("A5")) {
        p.size = QPageSize(QPageSize::A5);
        p.marginsMm = QMarginsF(8, 8, 8, 8);
    } else {
        p.size = QPageSize(QPageSize::A4);
        p.marginsMm = QMarginsF(10, 10, 10, 10);
    }
    return p;
}

QPageLayout pageLayoutFor(const PaperLayout& paper, int contentHeight)
{
    // Sheets keep their size. Only a continuous roll with a known (non-negative) content height
    // gets its length recomputed below.
    QPageLayout layout(paper.size, QPageLayout::Portrait, paper.marginsMm, QPageLayout::Millimeter);
    if (paper.continuous && contentHeight >= 0) {
        // One strip as long as the page (within what a page may measure). A device measures the
        // page and its margins in whole points (80 mm less 4 mm each side prints 205 points wide,
        // not 204.1), so the page is scaled onto that width and the strip is made as long as the
        // page at that scale, to the next whole point and a point more for the device's pixels.
        constexpr qreal pointsPerMm = 72 / 25.4;
        // Both rects are in whole points: full is the page, printed the page less its margins, so
        // their height difference is the margins in points.
        const QRect full = layout.fullRectPoints(), printed = layout.paintRectPoints();
        // Device points per layout pixel: with the 205 point printable width and the 600 px
        // layout, about 0.342.
        const qreal scale = qreal(printed.width()) / paper.pageWidthPx;
        // Example: 1500 px of content × 0.342 is 512.5, rounded up to 513. Adding the margin
        // points and one more gives the strip length, so the content is never clipped by rounding.
        const qreal points = std::ceil(contentHeight * scale) + (full.height() - printed.height()) + 1;
        const QSizeF mm = paper.size.size(QPageSize::Millimeter);
        // The length is converted back to millimetres and kept between 40 and 5000 mm; the width
        // and the paper's name stay those of the roll.
        layout.setPageSize(QPageSize(QSizeF(mm.width(), std::clamp(points / pointsPerMm, 40.0, 5000.0)), QPageSize::Millimeter, paper.size.name()));
    }
    return layout;
}

} // namespace InvoicePrint

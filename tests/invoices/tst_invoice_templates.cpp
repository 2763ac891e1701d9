/*
 * Tests the printed invoice pages without a printer or window. Each test builds a PageInput from
 * one fixed voucher, a user record and two branches, then either builds the on-screen view with
 * buildPage or lays the same page out for a paper with pageDocument. Results are read from the
 * page tree by part name, from the "label=value" total rows, from painted images compared pixel by
 * pixel, from a written PDF's raw bytes and from the tag-length-value payload of the QR code. The
 * helpers in the anonymous namespace are the only shared setup. Each test builds its own input,
 * and the one test that switches the app palette switches it back before it can fail.
 */
#include "test_main.h"
#include "screens/invoices/invoice_templates.h"
#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_page_view.h"
#include "screens/invoices/template_chooser_card.h"
#include "widgets/voucher_form_kit.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/qr_code_widget.h"
#include "qr_reader.h"
#include "layout_audit.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QFile>
#include <QSignalSpy>
#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QPainter>
#include <QtMath>

// Registers Json as a Qt metatype so that QTest::addColumn<Json> and QFETCH can carry whole JSON
// objects as data-row values, as the "extra" and "invoice" columns do.
Q_DECLARE_METATYPE(Json)

using namespace InvoicePrint;

namespace {

// The shared voucher: a total of 100 that already includes 10 of shipping and an adjustment of -5,
// with no tax_amount and branch BR-2. The totals tests therefore expect 95.00 before VAT, which is
// 100 less 10 plus 5, and a VAT of 0.00.
Json invoice100()
{
    return Json{{"id", 7},           {"voucher_no", "INV-00000042"}, {"voucher_date", "2026-01-15"},
                {"branch_id", "BR-2"}, {"customer_name", "Orvane Trading"}, {"total_amount", 100.0},
                {"shipping_charges", 10.0}, {"adjustment", -5.0}, {"currency_code", "AED"}};
}

// Fills only the five fields a page reads from a branch; every other Branch field keeps its
// default.
Branch branch(const QString& id, const QString& code, const QString& name, const QString& address, const QString& vat)
{
    Branch b;
    b.id = id;
    b.branchCode = code;
    b.name = name;
    b.address = address;
    b.vatNumber = vat;
    return b;
}


// Every text of the page, shown or not, in the order of its parts.
QStringList labelTexts(const InvoicePageView* view)
{
    // The walk is depth first, and each node is listed before its children, so a label's place in
    // the list follows its place in the tree, not its position on the page.
    QStringList out;
    // Held in a std::function, not a plain auto lambda, so the lambda can capture itself by
    // reference and call itself on each child.
    const std::function<void(const PageNode&)> walk = [&](const PageNode& n) {
        // Both plain and elided text nodes count, because some parts, such as the company name in
        // qrCaptionWithoutVatNumber, are elided nodes.
        if (n.kind == PageNode::Kind::Text || n.kind == PageNode::Kind::Elided)
            out << n.text;
        for (const auto& child : n.children)
            walk(*child);
    };
    walk(view->page().root());
    return out;
}

// Joins each totalRow part's label and value properties with "=", in the order findAll returns
// them. The expected rows in the totals tests are written in that same "label=value" form.
QStringList totalRowTexts(const InvoicePageView* view)
{
    QStringList out;
    // Total rows keep their words in properties, not in the node's text, so labelTexts never sees
    // them and they need their own reader.
    for (const PageNode* row : view->page().findAll(QStringLiteral("totalRow")))
        out << row->properties.value("label").toString() + "=" + row->properties.value("value").toString();
    return out;
}

// The page's part of that name, null when it has none.
const PageNode* part(const InvoicePageView* view, const char* name) { return view->page().find(QString::fromLatin1(name)); }

// The default input: bilingual print, the shared voucher, a user with a company name and VAT
// number, and branches BR-1 and BR-2. BR-2, the voucher's branch, has neither address nor VAT
// number, so the page falls back to the user's VAT number. With no lines given, the page shows its
// no-lines text.
PageInput inputFor(const QString& templateName, const JsonList& lines = {})
{
    PageInput in;
    in.invoice = Voucher::fromJson(invoice100());
    in.lines = lines;
    in.user = Json{{"company_name", "Halvern Goods"}, {"vat_number", "300111222300003"}, {"dataid", "T1"}};
    in.branches = {branch("BR-1", "BR-1", "North", "Deira", ""), branch("BR-2", "BR-2", "South", "", "")};
    in.baseCurrency = "AED";
    in.templateName = templateName;
    in.printLanguage = PageLanguage::kBilingual;
    // A fixed "now" keeps any time-dependent text the same from run to run.
    in.now = QDateTime(QDate(2026, 1, 15), QTime(9, 0));
    return in;
}

// The pixels of `a` and `b` (the same size) that differ: a pixel counts as different when nothing
// within two pixels of it in the other picture is within 48 grey levels of it (text may land a
// fraction of a pixel away), counted both ways; and the inked pixels of `a`.
std::pair<int, int> differingPixels(const QImage& first, const QImage& second)
{
    // Both images go to one byte of grey per pixel, so each comparison is a single subtraction,
    // whatever format the caller painted in.
    const QImage a = first.convertToFormat(QImage::Format_Grayscale8), b = second.convertToFormat(QImage::Format_Grayscale8);
    const QSize size = a.size();
    // Counts the pixels of `from` that have no partner in `in`. It searches a five-by-five window
    // around the same place and stops at the first pixel within 48 levels. For example, a black
    // pixel of 0 in `from` is matched by any pixel of 48 or darker up to two pixels away in `in`.
    const auto unmatched = [&size](const QImage& from, const QImage& in) {
        int count = 0;
        for (int y = 0; y < size.height(); ++y) {
            const uchar* row = from.constScanLine(y);
            for (int x = 0; x < size.width(); ++x) {
                bool found = false;
                for (int dy = -2; dy <= 2 && !found; ++dy) {
                    const int yy = y + dy;
                    // Rows outside the picture are skipped here; columns outside it are ruled out
                    // in the same test that compares the grey levels.
                    if (yy < 0 || yy >= size.height())
                        continue;
                    const uchar* other = in.constScanLine(yy);
                    for (int dx = -2; dx <= 2 && !found; ++dx) {
                        const int xx = x + dx;
                        // The column bound is checked before `other[xx]` is read, so the window
                        // never reads past either end of a row.
                        found = xx >= 0 && xx < size.width() && std::abs(int(row[x]) - int(other[xx])) <= 48;
                    }
                }
                // One count per unmatched pixel, so the result is a number of pixels, not a sum of
                // grey differences.
                count += found ? 0 : 1;
            }
        }
        return count;
    };
    // Any pixel darker than 250 counts as ink. The callers use this count to tell a painted page
    // from a blank one.
    int inked = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            inked += a.constScanLine(y)[x] < 250 ? 1 : 0;
    // Counting both ways catches ink that exists only in `b` as well as ink missing from `b`; one
    // direction alone would pass a page with extra marks.
    return {unmatched(a, b) + unmatched(b, a), inked};
}

JsonList numberedLines(int count)
{
    JsonList items;
    for (int i = 1; i <= count; ++i)
        items.push_back(Json{{"ledger_name", QStringLiteral("Item %1").arg(i).toStdString()}, {"qty", 1.0 + i}, {"rate", 9.5},
                             {"tax_rate", 5.0}, {"discount_percent", i % 4 == 0 ? 10.0 : 0.0}});
    return items;
}

} // namespace

// The invoice print tests. Each slot builds its own input and page, so no slot depends on the
// order in which the slots run.
class TestInvoiceTemplates : public QObject {
    Q_OBJECT
private slots:
    // The page for a PDF or a printer is painted from the invoice's data, without a widget: on every
    // layout, paper and print language it breaks into sheets that follow each other without gap or
    // overlap, each ending before the first row, text or box it would cut (a page of 40 rows takes
    // more than one sheet, the 80 mm roll one strip as long as the page), and each sheet paints
    // that part of the page.
    void printedPagesBreakBetweenRows_data()
    {
        // Rows carry the layout, the paper, the print language, how many numbered lines to add and
        // extra voucher fields; the key "no_vat" is a flag, not a field.
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("paperName");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("lines");
        QTest::addColumn<Json>("extra");
        // Every layout on each of three papers and in each of three print languages with 40 lines,
        // so that every paged sheet run must break between rows at least once.
        for (const QString& name : templateNames()) {
            for (const QString& paperName : {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("80mm")})
                for (const QString& language : {PageLanguage::kEnglish, PageLanguage::kBilingual, PageLanguage::kArabic})
                    QTest::addRow("%s, %s, %s", qPrintable(name), qPrintable(paperName), qPrintable(language))
                        << name << paperName << language << 40 << Json::object();
        }
        // No lines at all: the page must still start at 0 and end at its content height as one or
        // more whole sheets.
        QTest::newRow("Minimal, A4, no lines") << "Minimal" << "A4" << PageLanguage::kEnglish << 0 << Json::object();
        // "no_vat" removes the user's VAT number. Because BR-2 has none either, the page has no
        // seller VAT number at all.
        QTest::newRow("Modern, A4, no VAT number") << "Modern" << "A4" << PageLanguage::kBilingual << 3 << Json{{"no_vat", true}};
        // Long terms and a foreign currency with an exchange rate, which add a terms box and a
        // base-currency VAT row that the breaks must also respect.
        QTest::newRow("Professional, A4, terms, USD") << "Professional" << "A4" << PageLanguage::kBilingual << 3
                                                  << Json{{"terms_conditions", "Net 30. Goods once sold are returned within 14 days of delivery, "
                                                                               "in their packing, with this invoice."},
                                                          {"currency_code", "USD"}, {"exchange_rate", 3.6725}, {"tax_amount", 4.76}};
        QTest::newRow("Elegant, 80mm, Arabic, USD") << "Elegant" << "80mm" << PageLanguage::kArabic << 3
                                                << Json{{"currency_code", "USD"}, {"exchange_rate", 3.6725}, {"tax_amount", 4.76}};
        QTest::newRow("Minimal, A4, no VAT number") << "Minimal" << "A4" << PageLanguage::kEnglish << 3 << Json{{"no_vat", true}};
        // A very long customer name, plus a salesperson and a due date, make the header parts
        // taller than the default input does.
        QTest::newRow("Professional, A4, long names") << "Professional" << "A4" << PageLanguage::kBilingual << 3
                                                 << Json{{"customer_name", "Orvane Trading and General Contracting Company of the Northern Emirates LLC"},
                                                         {"salesperson", "Nadia"}, {"due_date", "2026-02-15"}};
    }
    void printedPagesBreakBetweenRows()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, paperName);
        QFETCH(QString, language);
        QFETCH(int, lines);
        QFETCH(Json, extra);
        PageInput in = inputFor(templateName, numberedLines(lines));
        in.printLanguage = language;
        Json invoice = invoice100();
        // Every extra key except the flag is copied onto the shared voucher, overwriting the
        // shared value where the key already exists.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            if (it.key() != "no_vat")
                invoice[it.key()] = it.value();
        in.invoice = Voucher::fromJson(invoice);
        // The flag acts on the user record, not on the voucher, because the page takes the
        // seller's VAT number from there when the branch has none.
        if (extra.contains("no_vat"))
            in.user.erase("vat_number");
        const PaperLayout paper = paperLayout(paperName);
        const auto document = pageDocument(in, AppTheme::currentThemeData(), paper);
        // The document's logical width is the paper's width in pixels, so the sheet arithmetic
        // below works in the same units as the page.
        QCOMPARE(document->logicalWidth(), paper.pageWidthPx);
        // A continuous roll is asked for a page as long as the content; any other paper passes -1.
        // The document must have chosen the same layout as pageLayoutFor gives for those
        // arguments.
        QCOMPARE(document->pageLayout(), pageLayoutFor(paper, paper.continuous ? document->contentHeight() : -1));
        // One itemsRow part per line, so the row count in the data row is exactly what the page
        // holds.
        QCOMPARE(int(document->findAll(QStringLiteral("itemsRow")).size()), lines);

        // The sheets of a PDF on that paper.
        QBuffer sink;
        // The PDF writer only measures. Nothing is painted into the buffer; the writer's page size
        // at 300 dpi gives the printable area in device pixels.
        QPdfWriter probe(&sink);
        probe.setResolution(300);
        probe.setPageLayout(document->pageLayout());
        // Device pixels per logical pixel. For example, a writer 3000 device pixels wide over a
        // 1000-pixel page gives a scale of 3.
        const qreal deviceScale = qreal(probe.width()) / paper.pageWidthPx;
        // The sheet height in logical pixels is rounded down, so a sheet never claims more page
        // than the paper holds. With a scale of 3, a writer 4000 device pixels high gives sheets
        // of 1333 pixels.
        const int sheetHeight = int(std::floor(probe.height() / deviceScale));
        // Returns the number of sheets and leaves the spans on the document; the checks below read
        // those spans.
        const int sheets = document->layoutPages(QSizeF(paper.pageWidthPx, sheetHeight));
        const auto blocks = document->keepTogetherBlocks();
        // The spans must be exactly what pageSlices computes from the content height, the sheet
        // height and the keep-together blocks, so the page and the slicing rule cannot drift
        // apart.
        QCOMPARE(document->spans(), InvoicePrint::pageSlices(document->contentHeight(), sheetHeight, blocks));
        QCOMPARE(sheets, int(document->spans().size()));
        // Forty rows on a paged paper cannot fit one sheet; a roll, or a short page, needs at
        // least one.
        QVERIFY(sheets >= (lines >= 40 && !paper.continuous ? 2 : 1));
        // The first span starts at the top and the last one ends at the content height, so no part
        // of the page falls outside the sheets.
        QCOMPARE(document->spans().front().first, 0);
        QCOMPARE(document->spans().back().second, document->contentHeight());
        // Each keep-together block must lie wholly inside exactly one span. Blocks taller than a
        // sheet are skipped, because no sheet could hold them and they have to be cut somewhere.
        for (const auto& [top, bottom] : blocks) {
            if (bottom - top > sheetHeight)
                continue;
            int holders = 0;
            for (const auto& [start, end] : document->spans())
                holders += top >= start && bottom <= end ? 1 : 0;
            QVERIFY2(holders == 1, qPrintable(QStringLiteral("[%1, %2) is cut between sheets").arg(top).arg(bottom)));
        }
        // Each sheet is painted two ways, by sheet index and by its span's range, and the two must
        // be identical pixel for pixel.
        for (int i = 0; i < sheets; ++i) {
            const auto [top, bottom] = document->spans()[size_t(i)];
            // The image is as high as the span, not the whole sheet, so the two paint calls cover
            // the same area.
            const QSize size(paper.pageWidthPx, bottom - top);
            QImage sheet(size, QImage::Format_ARGB32_Premultiplied), part(size, QImage::Format_ARGB32_Premultiplied);
            sheet.fill(Qt::white);
            part.fill(Qt::white);
            {
                QPainter p(&sheet);
                document->paintPage(p, i, QSizeF(size));
            }
            {
                QPainter p(&part);
                document->paintSpan(p, top, bottom);
            }
            // Exact equality: paintPage for sheet i must be paintSpan over that sheet's span and
            // nothing else.
            QVERIFY(sheet == part);
            // Comparing the sheet with itself always finds no differences; only the inked count is
            // used, to reject a sheet with nothing painted on it.
            QVERIFY2(differingPixels(sheet, sheet).second > 0, "a blank sheet");
        }
    }

    // The page on screen is the printed page: at the width the screen gives it the view is as
    // high as the page laid out there for the PDF and paints the same pixels, in every layout and
    // direction, wide and narrow (a width no paper has included); a new width lays it out again.
    void screenPagePaintsAsPrinted_data()
    {
        // Rows pair each layout and direction with a paper and a width that replaces the paper's
        // own width.
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("paperName");
        QTest::addColumn<int>("width");
        for (const QString& name : templateNames())
            for (const QString& language : {PageLanguage::kEnglish, PageLanguage::kArabic}) {
                // The wide case starts from A4 and the narrow case from the roll; the view and the
                // document both take the width given here.
                QTest::addRow("%s, %s, wide", qPrintable(name), qPrintable(language)) << name << language << "A4" << 913;
                QTest::addRow("%s, %s, narrow", qPrintable(name), qPrintable(language)) << name << language << "80mm" << 540;
            }
    }
    void screenPagePaintsAsPrinted()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, language);
        QFETCH(QString, paperName);
        QFETCH(int, width);
        PageInput in = inputFor(templateName, numberedLines(4));
        in.printLanguage = language;
        // The paper's width is overwritten before pageDocument, so the document is laid out at the
        // same width the view is asked about.
        PaperLayout paper = paperLayout(paperName);
        paper.pageWidthPx = width;
        // The narrow flag comes from the paper, so the view and the document choose the same
        // narrow arrangement.
        in.narrow = paper.narrow;
        std::unique_ptr<InvoicePageView> view(buildPage(in, AppTheme::currentThemeData()));
        QCOMPARE(view->objectName(), QStringLiteral("invoicePrintPage"));
        // buildPage publishes the chosen layout's name on the "layout" property, and it must be
        // the name layoutFor gives for the template.
        QCOMPARE(view->property("layout").toString(), layoutName(layoutFor(templateName)));
        const auto document = pageDocument(in, AppTheme::currentThemeData(), paper);
        // Asked at another width first, as a layout does: the answer there is not kept for this one.
        const int elsewhere = view->heightForWidth(width + 120);
        QVERIFY(elsewhere > 0);
        // At the test width, the view's height for that width must equal the printed document's
        // content height, even though another width was asked first.
        QCOMPARE(view->heightForWidth(width), document->contentHeight());
        // The view is sized to exactly that height, so rendering it covers the same area that
        // paintSpan paints below.
        view->resize(width, view->heightForWidth(width));
        QVERIFY(view->heightForWidth(width + 60) > 0); // the last layout is at another width
        // After the query at another width, the page still reports the printed content height.
        QCOMPARE(view->page().contentHeight(), document->contentHeight());
        QImage shown(view->size(), QImage::Format_ARGB32_Premultiplied), printed(view->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::white);
        printed.fill(Qt::white);
        // DrawChildren renders the view and any child widgets into the image, with no window on
        // screen.
        view->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        {
            QPainter p(&printed);
            document->paintSpan(p, 0, document->contentHeight());
        }
        // The tolerant count comes first so a failure reports how far apart the pictures are;
        // exact equality follows.
        const auto [differing, inked] = differingPixels(shown, printed);
        // Over a thousand inked pixels rule out two blank images passing as equal.
        QVERIFY(inked > 1000);
        QCOMPARE(differing, 0);
        QVERIFY(shown == printed);
        // Where a part is, read from the page as shown.
        QCOMPARE(view->page().rectOf(QStringLiteral("itemsTable")), document->rectOf(QStringLiteral("itemsTable")));
        // The totals start below the items table's bottom edge, so the two never overlap at either
        // width.
        QVERIFY(view->page().rectOf(QStringLiteral("totalsBox")).top() > view->page().rectOf(QStringLiteral("itemsTable")).bottom());
    }

    // The 80 mm roll is one strip as long as the page: its PDF is a single page holding the whole
    // invoice, however long. The page's width in whole points makes the printed width (and so
    // the scale) a little larger than 72 mm; a strip measured without that loses the page's last
    // pixels to a second, all but blank page (a second cut on a thermal printer).
    void rollIsOnePage_data()
    {
        // Each layout in bilingual print with 0, 3, 40 and 400 lines; 400 lines make a strip far
        // longer than any paged sheet.
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("lines");
        for (const QString& name : templateNames())
            for (const int lines : {0, 3, 40, 400})
                QTest::addRow("%s, %d lines", qPrintable(name), lines) << name << PageLanguage::kBilingual << lines;
        // Arabic print on Elegant adds a right-to-left case.
        QTest::newRow("Elegant, Arabic, 40 lines") << "Elegant" << PageLanguage::kArabic << 40;
    }
    void rollIsOnePage()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, language);
        QFETCH(int, lines);
        PageInput in = inputFor(templateName, numberedLines(lines));
        in.printLanguage = language;
        const auto document = pageDocument(in, AppTheme::currentThemeData(), paperLayout(QStringLiteral("80mm")));
        // The temporary directory and the PDF in it are removed when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("roll.pdf"));
        JobControl control;
        // The job must complete, and it must report exactly one page whatever the number of lines.
        const JobResult result = PagedOutput::writePdfFile(*document, path, QStringLiteral("Invoice"), &control);
        QVERIFY(result.completed());
        QCOMPARE(result.pages, 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Reads the PDF's raw bytes as Latin-1, so every byte maps to one character, then counts
        // "/Type /Page" entries. The lookahead leaves out "/Type /Pages", the page-tree node, so
        // the count matches page objects only.
        QCOMPARE(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1);
    }

    // The items table sits in a box exactly as high as the table at the width the box gives it:
    // where the headings wrap there (the bilingual headings on the 80 mm roll's narrower Elegant
    // column) the table is taller than its size hint says, and its last rows must not be lost
    // below the box's edge, on the page as shown and as printed.
    void itemsTableShownWhole_data()
    {
        // Every layout on A4 and on the roll in three print languages, to include the narrow roll
        // columns where headings wrap.
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("paperName");
        QTest::addColumn<QString>("language");
        for (const QString& name : templateNames())
            for (const QString& paperName : {QStringLiteral("A4"), QStringLiteral("80mm")})
                for (const QString& language : {PageLanguage::kEnglish, PageLanguage::kBilingual, PageLanguage::kArabic})
                    QTest::addRow("%s, %s, %s", qPrintable(name), qPrintable(paperName), qPrintable(language)) << name << paperName << language;
    }
    void itemsTableShownWhole()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, paperName);
        QFETCH(QString, language);
        // Twelve lines give a table tall enough that rows lost below the box's edge would be
        // noticed.
        PageInput in = inputFor(templateName, numberedLines(12));
        in.printLanguage = language;
        const PaperLayout paper = paperLayout(paperName);
        in.narrow = paper.narrow;
        const auto document = pageDocument(in, AppTheme::currentThemeData(), paper);
        // The table must be the scroller's only child, so the box's height is governed by nothing
        // but the table.
        const PageNode* scroller = document->find(QStringLiteral("itemsTableScroller"));
        QVERIFY(scroller);
        QCOMPARE(scroller->children.size(), size_t(1));
        const PageNode* table = scroller->children.front().get();
        QCOMPARE(table->name, QStringLiteral("itemsTable"));
        const QRect box = document->rectOf(scroller), shown = document->rectOf(table);
        // The box is as high as the table at the width the box gives it, not as high as a size
        // hint computed elsewhere.
        QCOMPARE(box.height(), shown.height());
        // Down to its last row, which ends where the table's frame begins.
        const auto rows = document->findAll(QStringLiteral("itemsRow"));
        // All twelve rows are on the page before the gap below the last one is measured.
        QCOMPARE(rows.size(), size_t(12));
        const int lastRow = document->rectOf(rows.back()).bottom();
        // The gap below the last row must be exactly the table's bottom margin plus the
        // border-width entry the code pairs with it, so no row sits under the frame.
        QCOMPARE(shown.bottom() - lastRow, table->margins.bottom() + table->decoration.borderWidth[3]);
    }

    // The page as printed shows every text whole on every paper: a long item name, English or
    // Arabic, wraps in its column ("Wireless Barcode Scanner", not "Wireless Barcode Scanne"), the table never runs
    // past the page and the seller's line with its TRN wraps rather than being cut.
    void printedPageShowsWhole_data()
    {
        // Every layout, paper and print language, since wrapping depends on column widths, which
        // differ on each.
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("paperName");
        QTest::addColumn<QString>("language");
        for (const QString& name : templateNames())
            for (const QString& paperName : {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("80mm")})
                for (const QString& language : {PageLanguage::kEnglish, PageLanguage::kBilingual, PageLanguage::kArabic})
                    QTest::addRow("%s, %s, %s", qPrintable(name), qPrintable(paperName), qPrintable(language)) << name << paperName << language;
    }
    void printedPageShowsWhole()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, paperName);
        QFETCH(QString, language);
        // A long English item name, large quantities and rates that make wide amounts, and a long
        // Arabic item name, each of which must wrap, not be cut.
        PageInput in = inputFor(templateName, {Json{{"ledger_name", "Wireless Barcode Scanner with Charging Cradle"}, {"qty", 23.0},
                                                    {"rate", 145.0}, {"tax_rate", 5.0}, {"discount_percent", 12.5}},
                                               Json{{"ledger_name", "Arabica Coffee Beans 1kg"}, {"qty", 1200.0}, {"rate", 9577.25},
                                                    {"tax_rate", 5.0}, {"discount_percent", 0.0}},
                                               Json{{"ledger_name", "ماسح باركود لاسلكي مع قاعدة شحن وجهاز استقبال"}, {"qty", 2.0},
                                                    {"rate", 145.0}, {"tax_rate", 5.0}, {"discount_percent", 0.0}}});
        in.printLanguage = language;
        // One branch with a long address and its own VAT number makes the seller's line long
        // enough to need wrapping.
        in.branches = {branch("BR-2", "BR-2", "Dubai Main Store", "Shop 3, Bay Square, Business Bay, Dubai", "100398765400003")};
        const PaperLayout paper = paperLayout(paperName);
        in.narrow = paper.narrow;
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        // Lets show() lay the widget out and give it real geometry for the audit without putting a
        // window on screen.
        page->setAttribute(Qt::WA_DontShowOnScreen, true);
        // The page is sized at the paper's width and the height it asks for there, as the printed
        // page is.
        page->resize(paper.pageWidthPx, page->heightForWidth(paper.pageWidthPx));
        page->show();
        LayoutAudit::Options options;
        // Contrast findings are switched off; this test only checks that text is whole and inside
        // its space.
        options.contrast = false;
        QStringList cut;
        // Only findings of the kinds cut, sideways and outside fail the test; any other kind the
        // audit reports is ignored.
        for (const LayoutAudit::Finding& f : LayoutAudit::audit(page.get(), options))
            if (f.kind == QLatin1String("cut") || f.kind == QLatin1String("sideways") || f.kind == QLatin1String("outside"))
                cut << f.line();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void dispatch_data()
    {
        // Each row maps a stored template name to the layout expected for it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("layout");
        QTest::newRow("Modern") << "Modern" << "Modern";
        QTest::newRow("Classic") << "Classic" << "Classic";
        QTest::newRow("Elegant") << "Elegant" << "Elegant";
        QTest::newRow("Professional") << "Professional" << "Professional";
        QTest::newRow("Minimal") << "Minimal" << "Minimal";
        // Names are matched exactly: lower case, a till template name or an empty name all fall to
        // Modern.
        QTest::newRow("lower case") << "minimal" << "Modern";
        QTest::newRow("POS") << "POS" << "Modern";
        QTest::newRow("empty") << "" << "Modern";
    }
    void dispatch()
    {
        QFETCH(QString, name);
        QFETCH(QString, layout);
        // layoutFor is checked by itself and through the page, so the mapping and the page that
        // buildPage builds must agree.
        QCOMPARE(layoutName(layoutFor(name)), layout);
        std::unique_ptr<InvoicePageView> page(buildPage(inputFor(name), AppTheme::currentThemeData()));
        QCOMPARE(page->objectName(), QStringLiteral("invoicePrintPage"));
        QCOMPARE(page->property("layout").toString(), layout);
    }

    void totalsPerTemplate_data()
    {
        // The values are the same for every layout; only the labels differ, each layout keeping
        // its own wording and punctuation.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("Modern") << "Modern"
                                << QStringList{"Taxable Amount / المبلغ الخاضع للضريبة=AED 95.00",
                                               "VAT / ضريبة القيمة المضافة=AED 0.00", "Shipping / الشحن=AED 10.00",
                                               "Adjustment / تسوية=-AED 5.00", "Grand Total / الإجمالي الشامل=AED 100.00"};
        QTest::newRow("Classic") << "Classic"
                                 << QStringList{"Taxable Amount:=AED 95.00", "VAT:=AED 0.00", "Shipping:=AED 10.00",
                                                "Adjustment:=-AED 5.00", "TOTAL AMOUNT:=AED 100.00"};
        // Every template states the amount before VAT, the VAT and what is added: 95 + 0 + 10 - 5 = 100.
        QTest::newRow("Professional") << "Professional"
                                      << QStringList{"Taxable Amount=AED 95.00", "VAT=AED 0.00", "Shipping Fee=AED 10.00",
                                                     "Adjustment=-AED 5.00", "Grand Total=AED 100.00"};
        QTest::newRow("Elegant") << "Elegant"
                                 << QStringList{"Taxable Amount: =AED 95.00", "VAT: =AED 0.00", "Shipping: =AED 10.00",
                                                "Adjustment: =-AED 5.00", "Total Due: =AED 100.00"};
        QTest::newRow("Minimal") << "Minimal"
                                 << QStringList{"Taxable Amount: =AED 95.00", "VAT: =AED 0.00", "Shipping: =AED 10.00",
                                                "Adjustment: =-AED 5.00", "TOTAL: =AED 100.00"};
    }
    // The rows come once from the model functions and once from the built page, and both must
    // equal the expected list, so the page shows totalRows unchanged.
    void totalsPerTemplate()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, rows);
        QStringList model;
        const Voucher invoice = Voucher::fromJson(invoice100());
        // Amounts are taken in AED, the voucher's own currency, so no base-currency row is added.
        const Amounts a = amountsOf(invoice, "AED");
        // vatSummary gets an empty line list here, matching the page built from inputFor, which
        // has no lines either.
        for (const TotalRow& r : totalRows(layoutFor(name), a, vatSummary(invoice, {}, a)))
            model << r.label + "=" + r.value;
        QCOMPARE(model, rows);
        std::unique_ptr<InvoicePageView> page(buildPage(inputFor(name), AppTheme::currentThemeData()));
        QCOMPARE(totalRowTexts(page.get()), rows);
    }

    // A page titled TAX INVOICE states what the VAT is charged on, the VAT (a row per rate when
    // the rates differ) and the total, and they add up to the cent; lines that do not make up the
    // voucher (stored before they carried their rates) give way to the VAT as posted, in one row.
    void taxInvoiceStatesItsVat_data()
    {
        // Each row gives a layout, a voucher, its lines as compact JSON arrays and the total rows
        // expected in order.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Json>("invoice");
        QTest::addColumn<QString>("lines"); // qty, rate, discount %, tax % per line (JSON)
        QTest::addColumn<QStringList>("rows");
        // One line of 1 × 148.5 at 5 %; the stated VAT is the voucher's 7.43, and 148.50 + 7.43 =
        // 155.93.
        const Json one{{"voucher_no", "INV-7"}, {"voucher_date", "2026-01-15"}, {"total_amount", 155.93}, {"tax_amount", 7.43}};
        const QString oneLine = R"([[1, 148.5, 0, 5]])";
        QTest::newRow("Modern, one rate") << "Modern" << one << oneLine
                                          << QStringList{"Taxable Amount / المبلغ الخاضع للضريبة=AED 148.50",
                                                         "VAT 5% / ضريبة القيمة المضافة=AED 7.43", "Shipping / الشحن=AED 0.00",
                                                         "Adjustment / تسوية=AED 0.00", "Grand Total / الإجمالي الشامل=AED 155.93"};
        QTest::newRow("Classic, one rate") << "Classic" << one << oneLine
                                           << QStringList{"Taxable Amount:=AED 148.50", "VAT 5%:=AED 7.43", "Shipping:=AED 0.00",
                                                          "Adjustment:=AED 0.00", "TOTAL AMOUNT:=AED 155.93"};
        // Three rates. 1 × 100 at 5 % gives 5.00; 2 × 20 at 0 % gives 0.00; 1 × 20 less 10 % is 18
        // at 15 %, giving 2.70. Before VAT that is 100 + 40 + 18 = 158.00, and with 10 of shipping
        // the total is 175.70.
        const Json two{{"voucher_no", "INV-8"}, {"voucher_date", "2026-01-15"}, {"total_amount", 175.70}, {"tax_amount", 7.70},
                       {"shipping_charges", 10.0}};
        const QString twoLines = R"([[1, 100, 0, 5], [2, 20, 0, 0], [1, 20, 10, 15]])";
        // The expected VAT rows run from the highest rate down: 15 %, 5 %, 0 %.
        QTest::newRow("Modern, three rates") << "Modern" << two << twoLines
                                             << QStringList{"Taxable Amount / المبلغ الخاضع للضريبة=AED 158.00",
                                                            "VAT 15% / ضريبة القيمة المضافة=AED 2.70",
                                                            "VAT 5% / ضريبة القيمة المضافة=AED 5.00",
                                                            "VAT 0% / ضريبة القيمة المضافة=AED 0.00", "Shipping / الشحن=AED 10.00",
                                                            "Adjustment / تسوية=AED 0.00", "Grand Total / الإجمالي الشامل=AED 175.70"};
        QTest::newRow("Classic, three rates") << "Classic" << two << twoLines
                                              << QStringList{"Taxable Amount:=AED 158.00", "VAT 15%:=AED 2.70", "VAT 5%:=AED 5.00",
                                                             "VAT 0%:=AED 0.00", "Shipping:=AED 10.00", "Adjustment:=AED 0.00",
                                                             "TOTAL AMOUNT:=AED 175.70"};
        // A counter sale stored with its lines at 0 %: the VAT posted, not the lines' 0.
        const Json old{{"voucher_no", "POS-1"}, {"voucher_date", "2026-01-15"}, {"total_amount", 59.06}, {"tax_amount", 2.81}};
        // The lines sum to 56.25 at 0 %, but the voucher posted 2.81. The expected page shows one
        // plain VAT row of 2.81, and 56.25 + 2.81 = 59.06.
        QTest::newRow("lines without their rates") << "Modern" << old << R"([[1, 50, 0, 0], [1, 6.25, 0, 0]])"
                                                   << QStringList{"Taxable Amount / المبلغ الخاضع للضريبة=AED 56.25",
                                                                  "VAT / ضريبة القيمة المضافة=AED 2.81", "Shipping / الشحن=AED 0.00",
                                                                  "Adjustment / تسوية=AED 0.00", "Grand Total / الإجمالي الشامل=AED 59.06"};
        // With no lines loaded, the amount before VAT is the total less the posted VAT, 155.93 -
        // 7.43 = 148.50, in one VAT row without a rate.
        QTest::newRow("lines not loaded") << "Classic" << one << "[]"
                                          << QStringList{"Taxable Amount:=AED 148.50", "VAT:=AED 7.43", "Shipping:=AED 0.00",
                                                         "Adjustment:=AED 0.00", "TOTAL AMOUNT:=AED 155.93"};
    }
    void taxInvoiceStatesItsVat()
    {
        QFETCH(QString, name);
        QFETCH(Json, invoice);
        QFETCH(QString, lines);
        QFETCH(QStringList, rows);
        JsonList loaded;
        // Each compact array [qty, rate, discount %, tax %] becomes a named line with those four
        // fields.
        for (const Json& l : Json::parse(lines.toStdString()))
            loaded.push_back(Json{{"ledger_name", "Line"}, {"qty", l[0]}, {"rate", l[1]}, {"discount_percent", l[2]}, {"tax_rate", l[3]}});
        PageInput in = inputFor(name, loaded);
        // The row's voucher replaces the shared one, but the user and branches from inputFor stay,
        // so the seller's VAT number is still present.
        in.invoice = Voucher::fromJson(invoice);
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        const QStringList shown = totalRowTexts(page.get());
        QCOMPARE(shown, rows);
        // Every row but the last adds up to the last, in cents.
        long long sum = 0;
        for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
            QString v = shown[i].section('=', 1);
            sum += NumberUtil::toCents(v.remove(QRegularExpression(QStringLiteral("[^0-9.-]"))).toDouble());
        }
        QString grand = shown.back().section('=', 1);
        // For the three-rate rows: 158.00 + 2.70 + 5.00 + 0.00 + 10.00 + 0.00 = 175.70, the grand
        // total to the cent.
        QCOMPARE(sum, NumberUtil::toCents(grand.remove(QRegularExpression(QStringLiteral("[^0-9.-]"))).toDouble()));
        const QString all = labelTexts(page.get()).join('\n');
        QVERIFY2(all.contains(QStringLiteral("TAX INVOICE")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("TRN: 300111222300003")), qPrintable(all)); // the seller's TRN, as before
        // The QR code carries the same VAT and total.
        const QString payload = part(page.get(), "qrBlock")->properties.value("payload").toString();
        QCOMPARE(decodeTlv(payload).value(5), NumberUtil::fixed2(invoice["tax_amount"].get<double>()));
        QCOMPARE(decodeTlv(payload).value(4), NumberUtil::fixed2(invoice["total_amount"].get<double>()));
    }

    void sellerNotProductOnEveryTemplate_data()
    {
        QTest::addColumn<QString>("name");
        // One row per layout name, so each layout is checked by itself.
        for (const QString& n : templateNames())
            QTest::newRow(qPrintable(n)) << n;
    }
    void sellerNotProductOnEveryTemplate()
    {
        QFETCH(QString, name);
        std::unique_ptr<InvoicePageView> page(buildPage(inputFor(name), AppTheme::currentThemeData()));
        const QString all = labelTexts(page.get()).join('\n');
        // The user's company name must appear as the seller, in any letter case.
        QVERIFY2(all.contains("Halvern Goods", Qt::CaseInsensitive), qPrintable(all));
        QVERIFY2(!all.contains("Kestrova", Qt::CaseInsensitive), qPrintable(all));
        // No sample customer or seller tax number.
        QVERIFY2(!all.contains("100987654300003") && !all.contains("100234567800003"), qPrintable(all));
    }

    void paperChoices()
    {
        QCOMPARE(paperLayout("A4").size.id(), QPageSize::A4);
        QCOMPARE(paperLayout("A5").size.id(), QPageSize::A5);
        const PaperLayout roll = paperLayout("80mm");
        QVERIFY(roll.continuous);
        QCOMPARE(qRound(roll.size.size(QPageSize::Millimeter).width()), 80);
        // A paper name that is not offered, such as Letter, falls back to A4.
        QCOMPARE(paperLayout("Letter").size.id(), QPageSize::A4);
    }

    // The chosen chips read on the card in every palette, dark ones included.
    void chosenChipsReadableInEveryPalette()
    {
        // The current palette is kept so it can be restored after every palette has been tried.
        const QString before = AppTheme::currentThemeId();
        QStringList unreadable;
        for (const QString& id : AppTheme::palettes().keys()) {
            // The card is built after each switch, so its chips take that palette's colours.
            AppTheme::setTheme(id);
            TemplateChooserCard card;
            card.setSelection("Classic", "A4", PageLanguage::kEnglish);
            for (const char* chip : {"paperChip:A4", "templateChip:Classic", "languageChip:English"}) {
                const QColor mark = card.chip(QString::fromLatin1(chip))->property("markColour").value<QColor>();
                // A chip whose mark colour contrasts with the surface by less than 4.5 is recorded
                // as unreadable, with its palette and chip name.
                if (FormKit::contrastRatio(mark, AppTheme::surface()) < 4.5)
                    unreadable << id + ":" + chip;
            }
        }
        // The palette is restored before the check, because a failed QVERIFY2 returns at once and
        // would leave the wrong palette for later tests.
        AppTheme::setTheme(before);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(", ")));
    }

    void headersByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("English") << PageLanguage::kEnglish << QStringList{"ITEM DETAILS", "QTY", "RATE", "TAX", "AMOUNT"};
        QTest::newRow("Arabic") << PageLanguage::kArabic << QStringList{"الصنف والبيان", "الكمية", "السعر", "الضريبة", "المبلغ"};
        QTest::newRow("Bilingual") << PageLanguage::kBilingual
                                   << QStringList{"ITEM DETAILS / الصنف والبيان", "QTY / الكمية", "RATE / السعر",
                                                  "TAX / الضريبة", "AMOUNT / المبلغ"};
    }
    void headersByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, headers);
        // itemHeaders gives the headings for the print language, and the page's itemsHeaderLabel
        // parts must show them in the same order.
        QCOMPARE(itemHeaders(language), headers);
        PageInput in = inputFor("Classic");
        in.printLanguage = language;
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        QStringList shown;
        for (const PageNode* l : page->page().findAll(QStringLiteral("itemsHeaderLabel")))
            shown << l->text;
        QCOMPARE(shown, headers);
    }

    // A page printed in Arabic gives every caption in Arabic and reads right to left; one printed
    // in English has no Arabic at all. Data (names, numbers, amounts, codes) stays as it is.
    void printLanguageGivesEveryCaption_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        // Arabic and English only; bilingual print mixes both scripts by design, so it has no
        // single script to test.
        for (const QString& language : {PageLanguage::kArabic, PageLanguage::kEnglish})
            for (const QString& name : templateNames())
                QTest::addRow("%s %s", language == PageLanguage::kArabic ? "Arabic" : "English", qPrintable(name)) << language << name;
    }
    void printLanguageGivesEveryCaption()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        PageInput in = inputFor(name, {Json{{"ledger_name", "Widget"}, {"qty", 2}, {"rate", 50}, {"discount_percent", 10}, {"tax_rate", 5}}});
        in.printLanguage = language;
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        const bool arabic = language == PageLanguage::kArabic;
        // Arabic print lays the whole page out right to left; English lays it out left to right.
        QCOMPARE(page->page().direction(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // Static so each pattern is compiled once and shared by all data rows.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        static const QRegularExpression arabicLetter(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        // Labels that show data of the invoice, its seller and its lines.
        const QStringList data{"companyName", "customerName", "sellerLine", "itemName", "metaValue", "itemCell",
                               "totalValue", "badgeNumber", "documentNumber", "qrVat"};
        QStringList wrong;
        const auto check = [&](const PageNode& n, const QString& text) {
            // Empty texts and data parts are skipped before the script test.
            if (text.isEmpty() || data.contains(n.name))
                return;
            // In Arabic print a caption fails only when it has Latin letters and no Arabic letter,
            // so an Arabic caption holding a code still passes; in English any Arabic letter fails
            // it.
            if (arabic ? text.contains(latin) && !text.contains(arabicLetter) : text.contains(arabicLetter))
                wrong << n.name + "=" + text;
        };
        // The parts shown (a hidden part is not laid out).
        for (const NodePage::LaidNode& laid : page->page().laidOutNodes()) {
            if (laid.node->kind == PageNode::Kind::Text || laid.node->kind == PageNode::Kind::Elided)
                check(*laid.node, laid.node->text);
            // A total row's caption is its "label" property, not its text, so it is checked
            // separately.
            if (laid.node->name == QLatin1String("totalRow"))
                check(*laid.node, laid.node->properties.value("label").toString());
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(" | ")));
    }

    // In an Arabic print a number, code or date inside a caption is held left to right, so it
    // keeps its order in the right-to-left line; in English nothing is added.
    void printedFiguresIsolated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("invoiceNo");
        QTest::addColumn<QString>("discountNote");
        QTest::addColumn<QString>("vatRow");
        // In Arabic print each figure is wrapped between U+2066 and U+2069, the left-to-right
        // isolate and its closing mark; the English strings have neither.
        QTest::newRow("Arabic") << PageLanguage::kArabic << QStringLiteral("رقم الفاتورة: \u2066INV-00000042\u2069")
                                << QStringLiteral("يشمل خصمًا بنسبة \u206610.0%\u2069")
                                << QStringLiteral("ضريبة القيمة المضافة \u20665%\u2069:=\u2066AED 4.50\u2069");
        QTest::newRow("English") << PageLanguage::kEnglish << QStringLiteral("Invoice No: INV-00000042")
                                 << QStringLiteral("Includes discount of 10.0%") << QStringLiteral("VAT 5%:=AED 4.50");
    }
    void printedFiguresIsolated()
    {
        QFETCH(QString, language);
        QFETCH(QString, invoiceNo);
        QFETCH(QString, discountNote);
        QFETCH(QString, vatRow);
        const JsonList lines{Json{{"ledger_name", "Widget"}, {"qty", 2}, {"rate", 50}, {"discount_percent", 10}, {"tax_rate", 5}}};
        PageInput in = inputFor("Classic", lines);
        // 2 × 50 less 10 % is 90 at 5 %, so the VAT row reads 4.50, and 90 + 4.50 = 94.50 as the
        // voucher's total.
        in.invoice = Voucher::fromJson(Json{{"voucher_no", "INV-00000042"}, {"voucher_date", "2026-01-15"}, {"total_amount", 94.5},
                                            {"tax_amount", 4.5}, {"currency_code", "AED"}});
        in.printLanguage = language;
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        QVERIFY2(labelTexts(page.get()).contains(invoiceNo), qPrintable(labelTexts(page.get()).join(" | ")));
        // The discount note is checked on itemRows directly, since the test reads it from the
        // first row's data, not from the page.
        QCOMPARE(itemRows(lines, language).front().discountNote, discountNote);
        QVERIFY2(totalRowTexts(page.get()).contains(vatRow), qPrintable(totalRowTexts(page.get()).join(" | ")));
    }

    void emptyLinesInEveryTemplate()
    {
        for (const QString& name : templateNames()) {
            std::unique_ptr<InvoicePageView> page(buildPage(inputFor(name), AppTheme::currentThemeData()));
            // With no lines, every layout must have a noLineItems part with the fixed text.
            const PageNode* none = part(page.get(), "noLineItems");
            QVERIFY2(none, qPrintable(name));
            QCOMPARE(none->text, QStringLiteral("No line items recorded."));
        }
    }

    void tableStylePerTemplate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("striped");
        QTest::addColumn<bool>("qr");
        // Each row gives the table style property, whether rows are striped and whether a QR block
        // is present for that layout.
        QTest::newRow("Modern") << "Modern" << "standard" << false << true;
        QTest::newRow("Classic") << "Classic" << "boxedGrid" << false << true;
        QTest::newRow("Professional") << "Professional" << "standard" << false << true;
        QTest::newRow("Elegant") << "Elegant" << "standard" << true << true;
        QTest::newRow("Minimal") << "Minimal" << "minimal" << false << true;
    }
    void tableStylePerTemplate()
    {
        QFETCH(QString, name);
        QFETCH(QString, style);
        QFETCH(bool, striped);
        QFETCH(bool, qr);
        // The default input has a VAT number, so every layout here is expected to carry its QR
        // block.
        std::unique_ptr<InvoicePageView> page(buildPage(inputFor(name), AppTheme::currentThemeData()));
        const PageNode* table = part(page.get(), "itemsTable");
        QVERIFY(table);
        QCOMPARE(table->properties.value("tableStyle").toString(), style);
        QCOMPARE(table->properties.value("striped").toBool(), striped);
        QCOMPARE(part(page.get(), "qrBlock") != nullptr, qr);
    }

    void discountNoteShown()
    {
        // One line with a 10 % discount and one with -3 %. Only the positive discount gets a note,
        // so exactly one discountNote part is expected.
        const JsonList lines{Json{{"ledger_name", "Widget"}, {"qty", 2}, {"rate", 50}, {"tax_rate", 5}, {"discount_percent", 10}},
                             Json{{"ledger_name", "Gadget"}, {"qty", 1}, {"rate", 5}, {"tax_rate", 5}, {"discount_percent", -3}}};
        std::unique_ptr<InvoicePageView> page(buildPage(inputFor("Modern", lines), AppTheme::currentThemeData()));
        const auto notes = page->page().findAll(QStringLiteral("discountNote"));
        QCOMPARE(notes.size(), size_t(1));
        QCOMPARE(notes[0]->text, QStringLiteral("Includes discount of 10.0%"));
        // 94.50 is the first line's 90 after discount plus 4.50 of VAT at 5 %.
        QVERIFY(labelTexts(page.get()).contains(QStringLiteral("94.50")));
    }

    void narrowModernStacksQr()
    {
        // The same narrow width arranges the two layouts differently, so each is checked against
        // its own rule.
        for (const QString& name : {QStringLiteral("Modern"), QStringLiteral("Classic")}) {
            PageInput in = inputFor(name);
            in.narrow = true;
            std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
            // Showing the view and waiting until it is exposed makes the page lay out at 500
            // pixels before its rectangles are read.
            page->resize(500, page->heightForWidth(500));
            page->show();
            QVERIFY(QTest::qWaitForWindowExposed(page.get()));
            const QRect qr = page->page().rectOf(QStringLiteral("qrBlock"));
            const QRect totals = page->page().rectOf(QStringLiteral("totalsBox"));
            // The root part fills the whole 500-pixel width, so the stacking below is judged at
            // the narrow width.
            QVERIFY(page->page().rectOf(page->page().find(QStringLiteral("invoicePrintPage"))).width() == 500);
            if (name == QLatin1String("Modern"))
                QVERIFY2(qr.bottom() < totals.top(), "Modern stacks its QR block above the totals");
            else
                QVERIFY2(totals.left() > qr.right(), "Classic keeps its QR block beside the totals");
        }
    }

    void qrVat_data()
    {
        // tax_amount is given as JSON text so that a number, a quoted string and an absent field
        // can all be tested.
        QTest::addColumn<QString>("taxAmount"); // JSON text, empty for absent
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<bool>("hasCode");
        QTest::addColumn<double>("vat");
        QTest::newRow("tax_amount") << "4.76" << true << true << 4.76;
        // Without tax_amount, the VAT comes from the lines: 2 × 50 less 10 % is 90 at 5 % = 4.50,
        // and 1 × 5 at 5 % = 0.25.
        QTest::newRow("lines") << "" << true << true << 4.5 + 0.25;
        // A quoted "4.76" is not taken as a number, so the line VAT of 4.75 is used.
        QTest::newRow("text tax_amount falls back to lines") << R"("4.76")" << true << true << 4.75;
        // With neither a tax amount nor lines, no code is made and the payload is empty.
        QTest::newRow("neither") << "" << false << false << 0.0;
        // A tax_amount of zero still gives a code; the VAT is known, and it is 0.
        QTest::newRow("zero tax_amount, no lines") << "0" << false << true << 0.0;
    }
    void qrVat()
    {
        QFETCH(QString, taxAmount);
        QFETCH(bool, withLines);
        QFETCH(bool, hasCode);
        QFETCH(double, vat);
        Json inv = invoice100();
        if (!taxAmount.isEmpty())
            inv["tax_amount"] = *JsonUtil::parse(taxAmount);
        JsonList lines;
        if (withLines)
            lines = {Json{{"qty", 2}, {"rate", 50}, {"tax_rate", 5}, {"discount_percent", 10}},
                     Json{{"qty", 1}, {"rate", 5}, {"tax_rate", 5}, {"discount_percent", 0}}};
        Branch seller;
        seller.vatNumber = QStringLiteral("300111222300003");
        // The seller branch has a VAT number, the total is 10000 cents, that is 100.00, and the
        // time is a null QDateTime.
        const QrBlock q = qrBlock(Voucher::fromJson(inv), seller, Json::object(), lines, Money::fromCents(10000), QDateTime());
        QCOMPARE(q.hasCode, hasCode);
        if (hasCode)
            QCOMPARE(q.vat.fixed2(), NumberUtil::fixed2(vat));
        else
            QVERIFY(q.payload.isEmpty());
    }

    void qrPayloadOfShownInvoice()
    {
        PageInput in = inputFor("Modern");
        Json invoice = invoice100();
        invoice["tax_amount"] = 4.76;
        in.invoice = Voucher::fromJson(invoice);
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        const PageNode* code = part(page.get(), "qrCode");
        QVERIFY(code);
        QCOMPARE(code->kind, PageNode::Kind::Qr);
        // The payload must encode into a QR matrix, and the code part must take up room on the
        // laid-out page.
        QVERIFY(!QrMatrix::encode(code->payload.toUtf8()).isEmpty());
        QVERIFY(!page->page().rectOf(code).isEmpty());
        const auto tags = decodeTlv(code->payload);
        // Exactly five tags: seller name, VAT number, time, total and VAT, read by their tag
        // numbers 1 to 5.
        QCOMPARE(tags.size(), 5);
        QCOMPARE(tags[1], QStringLiteral("Halvern Goods"));
        // The seller branch BR-2 has no VAT number: the user's.
        QCOMPARE(tags[2], QStringLiteral("300111222300003"));
        // The voucher has no issued_at, so the time is midnight of its date.
        QCOMPARE(tags[3], QStringLiteral("2026-01-15T00:00:00.000"));
        QCOMPARE(tags[4], QStringLiteral("100.00"));
        QCOMPARE(tags[5], QStringLiteral("4.76"));
        QVERIFY(labelTexts(page.get()).contains(QStringLiteral("TRN: 300111222300003")));
    }

    void qrCaptionWithoutVatNumber()
    {
        PageInput in = inputFor("Modern", {Json{{"qty", 1}, {"rate", 100}, {"tax_rate", 5}, {"discount_percent", 0}}});
        // A user with no company name or VAT number; BR-2 has no VAT number either.
        in.user = Json{{"dataid", "T1"}};
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        // The QR caption says N/A, and the seller's line leaves the TRN out altogether.
        QCOMPARE(part(page.get(), "qrVat")->text, QStringLiteral("TRN: N/A"));
        QVERIFY(!part(page.get(), "sellerLine")->text.contains("TRN"));
        // A code would have to carry a made-up VAT number, so none is drawn.
        QVERIFY(!part(page.get(), "qrCode"));
        QVERIFY(!labelTexts(page.get()).join('\n').contains("100234567800003"));
        // No company name: the seller branch's name heads the page.
        QCOMPARE(part(page.get(), "companyName")->kind, PageNode::Kind::Elided);
        QCOMPARE(part(page.get(), "companyName")->text, QStringLiteral("South"));
    }

    void noCodeWithoutVat()
    {
        // The shared voucher has no tax_amount and the input has no lines, so no VAT is known: the
        // block is there but it has no code, as in the "neither" row of qrVat.
        std::unique_ptr<InvoicePageView> page(buildPage(inputFor("Classic"), AppTheme::currentThemeData()));
        QVERIFY(part(page.get(), "qrBlock"));
        QVERIFY(!part(page.get(), "qrCode"));
    }

    void fallbacksShown()
    {
        PageInput in = inputFor("Classic");
        Json invoice = invoice100();
        // Without a customer name, the customer falls back to the walk-in text. The due date and
        // salesperson also show their fallbacks, since the voucher has neither.
        invoice.erase("customer_name");
        in.invoice = Voucher::fromJson(invoice);
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        const QStringList texts = labelTexts(page.get());
        QVERIFY(texts.contains("Walk-In Customer"));
        QVERIFY(texts.contains("Due Date: On Receipt"));
        QVERIFY(texts.contains("Salesperson: Staff"));
        QVERIFY(texts.contains("Halvern Goods"));
    }

    // Every layout is a tax invoice where the seller has a VAT number: it says so in its title,
    // states the seller's TRN, the amount before VAT, the VAT and the total, and carries the QR
    // code, which a scanner reads off the page as it goes to the PDF, with the seller, the TRN,
    // the time the invoice was made, the total and the VAT.
    void everyTemplateIsATaxInvoice_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("language");
        // Every layout in every print language, because each must say it is a tax invoice in that
        // language.
        for (const QString& name : templateNames())
            for (const QString& language : {PageLanguage::kEnglish, PageLanguage::kArabic, PageLanguage::kBilingual})
                QTest::addRow("%s, %s", qPrintable(name), qPrintable(language)) << name << language;
    }
    void everyTemplateIsATaxInvoice()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, language);
        // 2 x 50 less 10 % and 1 x 5, both at 5 %: 95.00 before VAT, 4.75 VAT; shipping 10, adjustment -5.
        const JsonList lines{Json{{"ledger_name", "Widget"}, {"qty", 2}, {"rate", 50}, {"tax_rate", 5}, {"discount_percent", 10}},
                             Json{{"ledger_name", "Bolt"}, {"qty", 1}, {"rate", 5}, {"tax_rate", 5}, {"discount_percent", 0}}};
        PageInput in = inputFor(templateName, lines);
        in.printLanguage = language;
        Json invoice = invoice100();
        invoice["total_amount"] = 104.75;
        invoice["tax_amount"] = 4.75;
        // issued_at gives the QR code its time, which must appear to the second in tag 3.
        invoice["issued_at"] = "2026-01-15T17:45:12";
        in.invoice = Voucher::fromJson(invoice);

        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        // Professional and Minimal put the number in the title, so their title is looked up with
        // the placeholder.
        const bool titleWithNumber = templateName == "Professional" || templateName == "Minimal";
        const QString title = printedText(language, titleWithNumber ? "TAX INVOICE #%1" : "TAX INVOICE");
        const QString all = labelTexts(page.get()).join('\n');
        // Only the part before "%" is searched, trimmed; for example "TAX INVOICE #%1" is searched
        // as "TAX INVOICE #". The number's own formatting therefore does not matter.
        QVERIFY2(all.contains(title.section(QLatin1Char('%'), 0, 0).trimmed()), qPrintable(all));
        const PageNode* sellerLine = part(page.get(), "sellerLine");
        QVERIFY(sellerLine);
        const QString line = sellerLine->text;
        QVERIFY2(line.contains(QStringLiteral("300111222300003")), qPrintable(line));
        const QStringList totals = totalRowTexts(page.get());
        // Before VAT, the VAT at 5 %, shipping, adjustment and the total.
        QCOMPARE(totals.size(), 5);
        QVERIFY2(totals[0].contains(QStringLiteral("AED 95.00")), qPrintable(totals.join(" | ")));
        QVERIFY2(totals[1].contains(QStringLiteral("AED 4.75")), qPrintable(totals.join(" | ")));
        QVERIFY2(totals.back().contains(QStringLiteral("AED 104.75")), qPrintable(totals.join(" | ")));
        // The VAT row's caption must hold the word for VAT in the print language.
        const QString vatWord = printedText(language, "VAT");
        QVERIFY2(totals[1].contains(vatWord), qPrintable(totals[1]));

        // The page as the PDF gets it, read by a scanner.
        const auto document = pageDocument(in, AppTheme::currentThemeData(), paperLayout(QStringLiteral("A4")));
        const int height = document->contentHeight();
        // Laying the page out as one sheet as high as its content puts the whole invoice, code
        // included, into a single painted image.
        QCOMPARE(document->layoutPages(QSizeF(document->logicalWidth(), height)), 1);
        QImage image(document->logicalWidth() * 2, height * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            // Painting at twice the size gives each dark square of the code more pixels for
            // readQrCode to read.
            p.scale(2, 2);
            document->paintPage(p, 0, QSizeF(document->logicalWidth(), height));
        }
        // The code is read back from the pixels, not taken from the payload, so a code that is
        // drawn wrongly fails here.
        const QrReading read = readQrCode(image);
        QVERIFY(read.found);
        // Latin-1 keeps each read byte as one character before the tags are decoded.
        const auto tags = decodeTlv(QString::fromLatin1(read.bytes));
        QCOMPARE(tags.value(1), QStringLiteral("Halvern Goods"));
        QCOMPARE(tags.value(2), QStringLiteral("300111222300003"));
        QCOMPARE(tags.value(3), QStringLiteral("2026-01-15T17:45:12.000"));
        QCOMPARE(tags.value(4), QStringLiteral("104.75"));
        QCOMPARE(tags.value(5), QStringLiteral("4.75"));
    }

    // Without a VAT number no layout claims to be a tax invoice or draws a code that would carry
    // a made-up number; the three that carry the QR block only on a tax invoice leave it out.
    void noTaxInvoiceWithoutVatNumber_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("title");
        // The title each of these three layouts shows when the seller has no VAT number; none of
        // them contains the tax-invoice wording.
        QTest::newRow("Professional") << "Professional" << "INV #INV-00000042";
        QTest::newRow("Elegant") << "Elegant" << "INVOICE";
        QTest::newRow("Minimal") << "Minimal" << "INVOICE INV-00000042";
    }
    void noTaxInvoiceWithoutVatNumber()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, title);
        PageInput in = inputFor(templateName);
        in.printLanguage = PageLanguage::kEnglish;
        // With the user's VAT number removed and none on BR-2, the page has no seller VAT number
        // at all.
        in.user.erase("vat_number");
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        QCOMPARE(part(page.get(), "documentTitle")->text, title);
        QVERIFY(!part(page.get(), "qrBlock"));
        // No text anywhere on the page mentions a TRN.
        QVERIFY(!labelTexts(page.get()).join('\n').contains(QStringLiteral("TRN")));
    }

    // An invoice in another currency states its VAT in its own currency among the parts of its
    // total, and after the total the same VAT in the base currency, at the invoice's own rate.
    void foreignInvoiceStatesBaseVat_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("label");
        // The label of the last row, which states the VAT in the base currency, differs per layout
        // only in its punctuation.
        QTest::newRow("Modern") << "Modern" << "VAT (AED)";
        QTest::newRow("Classic") << "Classic" << "VAT (AED):";
        QTest::newRow("Professional") << "Professional" << "VAT (AED)";
        QTest::newRow("Elegant") << "Elegant" << "VAT (AED): ";
        QTest::newRow("Minimal") << "Minimal" << "VAT (AED): ";
    }
    void foreignInvoiceStatesBaseVat()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, label);
        PageInput in = inputFor(templateName);
        in.printLanguage = PageLanguage::kEnglish;
        in.invoice = Voucher::fromJson(Json{{"voucher_no", "INV-9"}, {"voucher_date", "2026-01-20"}, {"total_amount", 200.56},
                                            {"tax_amount", 9.56}, {"currency_code", "USD"}, {"exchange_rate", 3.6725}});
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        const QStringList totals = totalRowTexts(page.get());
        // The VAT in dollars sits among the parts of the total, under the layout's own label for
        // VAT.
        QVERIFY2(totals.contains(QStringLiteral("%1=$9.56").arg(templateName == "Classic" ? "VAT:" : templateName == "Elegant" || templateName == "Minimal" ? "VAT: " : "VAT")),
                 qPrintable(totals.join(" | ")));
        // 9.56 × 3.6725 = 35.1091, shown as AED 35.11 in the last row.
        QCOMPARE(totals.back(), label + QStringLiteral("=AED 35.11"));
        // The row before the last is the total in the invoice's currency, so the base-currency VAT
        // comes after it.
        QVERIFY2(totals[totals.size() - 2].endsWith(QStringLiteral("=$200.56")), qPrintable(totals.join(" | ")));
        const Amounts a = amountsOf(in.invoice, in.baseCurrency);
        const auto rows = totalRows(layoutFor(templateName), a, vatSummary(in.invoice, {}, a), PageLanguage::kEnglish);
        // The last model row is flagged as a note and not as the grand total.
        QVERIFY(rows.back().note && !rows.back().grand);
        // The base currency's own invoice has no such row.
        in.invoice = Voucher::fromJson(invoice100());
        std::unique_ptr<InvoicePageView> local(buildPage(in, AppTheme::currentThemeData()));
        QVERIFY(!totalRowTexts(local.get()).join('\n').contains(QStringLiteral("(AED)")));
    }

    // The page says only what the invoice says: no sample wording, customer or terms; the
    // Professional terms box holds the invoice's own terms, and is left out without them.
    void onlyTheInvoicesOwnTexts_data()
    {
        QTest::addColumn<QString>("templateName");
        for (const QString& n : templateNames())
            QTest::newRow(qPrintable(n)) << n;
    }
    void onlyTheInvoicesOwnTexts()
    {
        QFETCH(QString, templateName);
        PageInput in = inputFor(templateName);
        in.printLanguage = PageLanguage::kEnglish;
        Json invoice = invoice100();
        // A due date is set so the Professional page shows the voucher's own date, not sample
        // payment wording.
        invoice["due_date"] = "2026-02-14";
        in.invoice = Voucher::fromJson(invoice);
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        const QString all = labelTexts(page.get()).join('\n');
        // Fixed sample phrases and a sample tax number that no page may show.
        for (const char* fixed : {"Premium Financial Statement", "Valued Corporate Client", "Payment Terms", "Payment is due within",
                                  "100987654300003", "TERMS & CONDITIONS"})
            QVERIFY2(!all.contains(QLatin1String(fixed)), fixed);
        if (templateName == "Professional") {
            QVERIFY(all.contains(QStringLiteral("Due Date: 2026-02-14")));
            // With terms on the voucher, the Professional page adds a terms box holding exactly
            // those terms.
            invoice["terms_conditions"] = "Net 30. Goods are returned within 14 days.";
            in.invoice = Voucher::fromJson(invoice);
            std::unique_ptr<InvoicePageView> withTerms(buildPage(in, AppTheme::currentThemeData()));
            QVERIFY(part(withTerms.get(), "termsBox"));
            QCOMPARE(part(withTerms.get(), "termsText")->text,
                     QStringLiteral("Net 30. Goods are returned within 14 days."));
        }
    }

    // The QR code's time: the invoice's own when it is known, midnight of its date only when not.
    void qrTimeOfTheDocument_data()
    {
        // Each row adds fields to the voucher and gives the time expected in tag 3 of the QR
        // payload.
        QTest::addColumn<Json>("extra");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("made here") << Json{{"issued_at", "2026-01-15T17:45:12"}} << "2026-01-15T17:45:12.000";
        // The counter sale's number holds its sale time as milliseconds since the epoch, built
        // from a local date and time. Tag 3 is expected to show that time, 17:45:30.
        const qint64 sold = QDateTime(QDate(2026, 1, 15), QTime(17, 45, 30)).toMSecsSinceEpoch();
        QTest::newRow("counter sale") << Json{{"voucher_no", QStringLiteral("POS-%1-1a2b").arg(sold).toStdString()}}
                                      << "2026-01-15T17:45:30.000";
        // Without issued_at or such a number, the time is midnight of voucher_date.
        QTest::newRow("no known time") << Json::object() << "2026-01-15T00:00:00.000";
    }
    void qrTimeOfTheDocument()
    {
        QFETCH(Json, extra);
        QFETCH(QString, stamp);
        Json invoice = invoice100();
        // A tax_amount makes the code drawn, as in the tax_amount row of qrVat, so a qrCode part
        // exists to read.
        invoice["tax_amount"] = 4.76;
        for (auto it = extra.begin(); it != extra.end(); ++it)
            invoice[it.key()] = it.value();
        // Minimal is used here; the time rule is checked on a single layout.
        PageInput in = inputFor("Minimal");
        in.invoice = Voucher::fromJson(invoice);
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        const PageNode* code = part(page.get(), "qrCode");
        QVERIFY(code);
        QCOMPARE(decodeTlv(code->payload).value(3), stamp);
    }

    void chooserCard()
    {
        TemplateChooserCard card;
        // The spies are made after setSelection, so the first signal each one records comes from
        // the clicks below.
        card.setSelection("Modern", "A4", PageLanguage::kBilingual);
        QSignalSpy t(&card, &TemplateChooserCard::templateChosen);
        QSignalSpy p(&card, &TemplateChooserCard::paperSizeChosen);
        QSignalSpy l(&card, &TemplateChooserCard::printLanguageChosen);
        // The chip named by setSelection is marked as selected before any click.
        QVERIFY(card.chip("templateChip:Modern")->property("selected").toBool());
        card.chip("templateChip:Elegant")->click();
        card.chip("paperChip:80mm")->click();
        card.chip("languageChip:" + PageLanguage::kEnglish)->click();
        // Each click emits its signal once with the chosen value as the first argument.
        QCOMPARE(t.value(0).at(0).toString(), QStringLiteral("Elegant"));
        QCOMPARE(p.value(0).at(0).toString(), QStringLiteral("80mm"));
        QCOMPARE(l.value(0).at(0).toString(), PageLanguage::kEnglish);
        QVERIFY(card.chip("templateChip:Elegant")->property("selected").toBool());
        // Choosing Elegant unmarks Modern, so only one template chip is marked at a time.
        QVERIFY(!card.chip("templateChip:Modern")->property("selected").toBool());
        // The chips' wording is checked: the roll's chip ends in "80 mm", and the Arabic chip ends
        // with its name in Arabic followed by "(Arabic)".
        QVERIFY(card.chip("paperChip:80mm")->text().endsWith("80 mm"));
        QVERIFY(card.chip("languageChip:" + PageLanguage::kArabic)->text().endsWith(QStringLiteral("العربية (Arabic)")));
    }

    // The chip marked is the layout the page is drawn in: a voucher whose template is none of the
    // five (a till sale's "Thermal 80mm", a lower-case name) is drawn as Modern, so Modern is marked.
    void chooserMarksTheLayoutShown_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("marked");
        // The stored template name, and the one chip expected to be marked for it.
        QTest::newRow("a layout's own name") << "Elegant" << "Elegant";
        QTest::newRow("a till sale's template") << "Thermal 80mm" << "Modern";
        QTest::newRow("another case") << "classic" << "Modern";
        QTest::newRow("none") << "" << "Modern";
    }
    void chooserMarksTheLayoutShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, marked);
        TemplateChooserCard card;
        // setSelection takes the stored name as it is, and the card must resolve it to the layout
        // that will be drawn.
        card.setSelection(stored, "A4", PageLanguage::kBilingual);
        // The mapping itself is checked first, so the chip check below is judged against what
        // layoutFor gives.
        QCOMPARE(layoutName(layoutFor(stored)), marked);
        QStringList markedChips;
        // Every layout's chip is read, so a second marked chip would also fail the check.
        for (const QString& name : templateNames())
            if (card.chip("templateChip:" + name)->property("selected").toBool())
                markedChips << name;
        QCOMPARE(markedChips, QStringList{marked});
    }
};

KESTROVA_TEST_MAIN(TestInvoiceTemplates)
#include "tst_invoice_templates.moc"

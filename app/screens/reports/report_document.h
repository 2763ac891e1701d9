#pragma once
// The printed form of a report: the statement header (company, tax number, branch scope,
// currency, print date), the title band and the whole report, paginated, with the column captions
// repeated on every page and "Page n of m" at the foot. Painted with QPainter for the PDF and the
// printer (PagedOutput); the rows are drawn as each page is painted.
//
// Every text of a column is printed whole: each column is as wide as its widest text (every row
// is measured once, when the document is first laid out, on the job's worker), and where the page
// cannot give every column that room a text that does not fit wraps onto further lines of its row
// (at word boundaries, inside a word only where the word alone is wider than its column); the
// row grows to hold them. The same holds for the captions and a statement's account names.
#include "reports/report_data.h"
#include "widgets/paged_output.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QString>
#include <memory>
#include <vector>

namespace Reports {

struct PrintHeader {
    QString title;       // the title band
    QString company;
    QString trnLine;     // "Tax Reg. No (TRN): ..."; empty: no such line
    QString scopeLine;
    QString statementLabel;
    QString currencyLine;
    QString printedLine;
};

// The paper's colours for the report's tones.
struct PaperColors {
    QColor text = QColor(0x20, 0x21, 0x24);
    QColor muted = QColor(0x80, 0x86, 0x8B);
    QColor border = QColor(0xDA, 0xDC, 0xE0);
    QColor band = QColor(0xF1, 0xF3, 0xF4);
    QColor accent = QColor(0x1A, 0x73, 0xE8);
    QColor success = QColor(0x0F, 0x9D, 0x58);
    QColor warning = QColor(0xF4, 0xB4, 0x00);
    QColor danger = QColor(0xD9, 0x30, 0x25);
    // What the text stands on.
    QColor paper = QColor(0xFF, 0xFF, 0xFF);
    QColor color(Tone tone) const;
    // The tone's colour, deepened (or lightened) where it would read faintly on the paper.
    QColor readable(Tone tone) const;
};

class ReportDocument : public PagedDocument {
public:
    ReportDocument(std::shared_ptr<const Report> report, PrintHeader header, PaperColors colors = {});

    int layoutPages(const QSizeF& pageSize) override;
    void paintPage(QPainter& painter, int index, const QSizeF& pageSize) override;

    int pageCount() const { return int(m_pages.size()); }
    // The table rows on a page as [first, last) (empty for statements and empty pages).
    std::pair<int, int> rowsOnPage(int page) const;
    // The widths of a table's columns on a page `width` wide.
    std::vector<qreal> columnWidths(qreal width) const;
    // The lines `text` is printed in, in `font`, in a box `width` wide: the text itself when it
    // fits, else its wrapped lines (every character kept, none cut).
    static QStringList linesOf(const QString& text, const QFont& font, qreal width);

    // Heights in logical pixels.
    static constexpr qreal kHeaderHeight = 96;
    static constexpr qreal kBandHeight = 40;
    static constexpr qreal kCaptionHeight = 26;
    static constexpr qreal kRowHeight = 22;
    static constexpr qreal kFootHeight = 24;

private:
    struct Block {
        enum Kind { Caption, Row, Totals, Empty, Footer, Heading, Line, Total, Net, Spacer, Placeholder };
        Kind kind;
        int index = 0;   // row, or line within the section
        int section = 0;
        qreal height = 0;
    };
    struct Page {
        size_t begin = 0;
        size_t end = 0;
    };
    // Makes the blocks and measures the columns, once (a document is used by one thread at a time).
    void prepare() const;
    void buildBlocks() const;
    // The width each column's texts need (its caption, the first rows and the totals row).
    void measureColumns() const;
    void paintBlock(QPainter& painter, const Block& block, qreal y, qreal width) const;
    void paintCaptions(QPainter& painter, qreal y, qreal width) const;
    // One line of text in `rect` of the left-to-right page, cut with an ellipsis where it is too
    // long; on a right-to-left report's page the box and its alignment change sides.
    void put(QPainter& painter, const QRectF& rect, const QString& text, Qt::Alignment align) const;
    // The same for a text that is never cut: where it is wider than `rect` it wraps, the first
    // line in `rect` and each further one a line spacing below the one before.
    void putWhole(QPainter& painter, const QRectF& rect, const QString& text, Qt::Alignment align) const;
    // Paints the first page's header (with a painter) and gives its height on a page `width` wide.
    qreal header(QPainter* painter, qreal width) const;
    // The heights of the blocks and of the caption band for pages `width` wide.
    void fitHeights(qreal width);
    qreal captionHeight() const;
    // The room of a statement line's account name, short of its amount.
    static qreal lineLabelWidth(qreal width) { return width * 0.65 - 2 * kPad; }
    static constexpr qreal kPad = 8;

    std::shared_ptr<const Report> m_report;
    PrintHeader m_header;
    PaperColors m_colors;
    mutable bool m_prepared = false;
    mutable std::vector<Block> m_blocks;
    mutable std::vector<qreal> m_needs;     // per column, caption and texts; empty: weights alone
    mutable std::vector<qreal> m_cellNeeds; // per column, texts alone
    // The advance of every table cell's text (row by row, a column each), so that only the rows
    // with a text wider than its column are laid out in lines.
    mutable std::vector<float> m_advances;
    mutable std::vector<float> m_totalsAdvances;
    qreal m_captionHeight = kCaptionHeight;
    std::vector<Page> m_pages;
    qreal m_pageWidth = 0; // of the page being painted
    QString m_pageForm;    // "Page %1 of %2" in the report's language
    QString m_footTitle;   // the report's title in its language
};

} // namespace Reports

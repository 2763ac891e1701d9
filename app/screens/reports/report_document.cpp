#include "screens/reports/report_document.h"

#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace Reports {

namespace {

// A text's advance may come out a hair wider laid out in lines than measured whole.
constexpr qreal kSlack = 0.5;

Qt::Alignment pageAlignment(Align align)
{
    switch (align) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Trailing: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void drawText(QPainter& p, const QRectF& rect, const QString& text, Qt::Alignment align)
{
    const QString shown = QFontMetricsF(p.font()).elidedText(text, Qt::ElideRight, rect.width() + kSlack);
    // Left and right as given: the boxes of a right-to-left page are already mirrored, and the
    // painter's own direction would turn them back.
    p.drawText(rect, int(align) | Qt::AlignAbsolute | Qt::TextSingleLine, shown);
}

// An isolate around a whole text (as AppLocale::isolated sets a run apart): its opening mark, or
// a null character when the text is not one isolated run.
QChar outerIsolate(const QString& text)
{
    if (text.size() < 2 || text.back() != QChar(0x2069))
        return QChar();
    const QChar first = text.front();
    return first == QChar(0x2066) || first == QChar(0x2067) || first == QChar(0x2068) ? first : QChar();
}

// The fonts the printed cells are set in.
QFont cellFont(bool bold) { return chromeFont(11, bold ? QFont::Bold : QFont::Normal); }
QFont captionFont() { return chromeFont(10, QFont::Bold); }
QFont lineFont() { return chromeFont(11); }

// Left and right swapped.
Qt::Alignment swappedSides(Qt::Alignment align)
{
    const Qt::Alignment h = align & Qt::AlignHorizontal_Mask;
    Qt::Alignment out = align & ~Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignLeft)
        return out | Qt::AlignRight;
    if (h & Qt::AlignRight)
        return out | Qt::AlignLeft;
    return align;
}

} // namespace

QColor PaperColors::color(Tone tone) const
{
    switch (tone) {
    case Tone::Accent: return accent;
    case Tone::Success: return success;
    case Tone::Danger: return danger;
    case Tone::Warning: return warning;
    case Tone::Muted: return muted;
    default: return text;
    }
}

QColor PaperColors::readable(Tone tone) const { return StyleKit::legibleOn(color(tone), paper); }

void ReportDocument::put(QPainter& p, const QRectF& rect, const QString& text, Qt::Alignment align) const
{
    // A right-to-left report is the left-to-right page seen in a mirror: every box and its
    // alignment change sides; the texts themselves are not mirrored.
    if (m_report && m_report->rightToLeft() && m_pageWidth > 0) {
        const QRectF mirrored(m_pageWidth - rect.right(), rect.top(), rect.width(), rect.height());
        drawText(p, mirrored, text, swappedSides(align));
        return;
    }
    drawText(p, rect, text, align);
}

QStringList ReportDocument::linesOf(const QString& text, const QFont& font, qreal width)
{
    if (text.isEmpty() || QFontMetricsF(font).horizontalAdvance(text) <= width + kSlack)
        return {text};
    // A run set apart as a whole is set apart line by line, so each line keeps its direction.
    const QChar isolate = outerIsolate(text);
    const QString inner = isolate.isNull() ? text : text.mid(1, text.size() - 2);
    QTextLayout layout(inner, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        QString part = inner.mid(line.textStart(), line.textLength());
        // The blank a line was broken at stays behind at its end.
        while (part.size() > 1 && part.back().isSpace())
            part.chop(1);
        lines.push_back(isolate.isNull() ? part : isolate + part + QChar(0x2069));
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines.push_back(text);
    return lines;
}

qreal ReportDocument::header(QPainter* p, qreal width) const
{
    // Statement header: who, for which scope (left); what, in which currency, when (right). A
    // line too long for its half wraps, and the lines under it move down.
    const qreal half = width / 2;
    struct Line {
        const QString& text;
        QFont font;
        bool muted;
    };
    const auto stack = [&](const std::vector<Line>& lines, qreal x, Qt::Alignment align) {
        qreal at = 4;
        bool first = true;
        for (const Line& line : lines) {
            if (line.text.isEmpty() && !first)
                continue;
            const qreal box = first ? 24 : 18;
            if (p) {
                p->setPen(line.muted ? m_colors.muted : m_colors.text);
                p->setFont(line.font);
                putWhole(*p, QRectF(x, at, half, box), line.text, align | Qt::AlignVCenter);
            }
            at += (linesOf(line.text, line.font, half).size() - 1) * QFontMetricsF(line.font).lineSpacing();
            at += first ? 28 : 20;
            first = false;
        }
        return at - 2; // the last line's foot
    };
    const QFont body = chromeFont(11);
    const qreal left = stack({{m_header.company, chromeFont(16, QFont::Bold), false}, {m_header.trnLine, body, true},
                              {m_header.scopeLine, body, true}},
                             0, Qt::AlignLeft);
    const qreal right = stack({{m_header.statementLabel, chromeFont(13, QFont::Bold), false}, {m_header.currencyLine, body, true},
                               {m_header.printedLine, body, true}},
                              half, Qt::AlignRight);
    return std::max(kHeaderHeight, std::max(left, right) + 26);
}

void ReportDocument::putWhole(QPainter& p, const QRectF& rect, const QString& text, Qt::Alignment align) const
{
    const QStringList lines = linesOf(text, p.font(), rect.width());
    if (lines.size() == 1) {
        put(p, rect, text, align);
        return;
    }
    const QFontMetricsF metrics(p.font());
    const bool mirrored = m_report && m_report->rightToLeft() && m_pageWidth > 0;
    const QRectF box = mirrored ? QRectF(m_pageWidth - rect.right(), rect.top(), rect.width(), rect.height()) : rect;
    const Qt::Alignment side = (mirrored ? swappedSides(align) : align) & Qt::AlignHorizontal_Mask;
    // One paragraph broken into lines, so that a run in the other direction keeps its order (and
    // its brackets) across the break; never cut: the lines were made to fit the box. The first
    // line stands where a one-line text would, the others a line spacing apart below it.
    QTextLayout layout(text, p.font());
    QTextOption option(side | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(p.layoutDirection());
    layout.setTextOption(option);
    const qreal top = (box.height() - metrics.height()) / 2;
    layout.beginLayout();
    int i = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++i) {
        line.setLineWidth(std::max<qreal>(1, box.width()));
        line.setPosition(QPointF(0, top + i * metrics.lineSpacing()));
    }
    layout.endLayout();
    layout.draw(&p, box.topLeft());
}

ReportDocument::ReportDocument(std::shared_ptr<const Report> report, PrintHeader header, PaperColors colors)
    : m_report(std::move(report)), m_header(std::move(header)), m_colors(colors)
{
    // Read here, on the thread that made the document: the pages may be painted on another.
    m_pageForm = say(m_report ? m_report->language : QStringLiteral("en"), QT_TRANSLATE_NOOP("ReportBody", "Page %1 of %2"));
    m_footTitle = m_report ? m_report->title() : QString();
    // The blocks and the columns' needs (a block per row, the first rows' texts measured) are made
    // when the document is first laid out or asked for its columns: on the job's worker for a PDF
    // or a print, so a long report costs the UI thread nothing but these texts.
}

void ReportDocument::prepare() const
{
    if (m_prepared)
        return;
    m_prepared = true;
    buildBlocks();
    measureColumns();
}

void ReportDocument::measureColumns() const
{
    m_needs.clear();
    m_cellNeeds.clear();
    m_advances.clear();
    m_totalsAdvances.clear();
    if (!m_report || m_report->layout != Report::Layout::Table)
        return;
    const Report& r = *m_report;
    const size_t columns = r.columns.size();
    m_needs.assign(columns, 0.0);
    m_cellNeeds.assign(columns, 0.0);
    const QFontMetricsF caption(captionFont());
    const QFontMetricsF normal(cellFont(false)), bold(cellFont(true));
    // A long ledger repeats its dates, narrations and amounts: each text is measured once.
    QHash<QString, float> measured[2];
    const auto advanceOf = [&](const Cell& cell) {
        QHash<QString, float>& memo = measured[cell.bold ? 1 : 0];
        const auto it = memo.constFind(cell.text);
        if (it != memo.cend())
            return qreal(*it);
        const qreal advance = (cell.bold ? bold : normal).horizontalAdvance(cell.text);
        if (memo.size() < 100000)
            memo.insert(cell.text, float(advance));
        return advance;
    };
    const auto measure = [&](const std::vector<Cell>& cells, float* advances) {
        for (size_t c = 0; c < cells.size() && c < columns; ++c) {
            if (cells[c].text.isEmpty())
                continue;
            const qreal advance = advanceOf(cells[c]);
            advances[c] = float(advance);
            // A cell that is cut on screen on purpose asks for no room: it wraps in what it gets.
            if (!cells[c].elide)
                m_cellNeeds[c] = std::max(m_cellNeeds[c], advance + 2 * kPad + 2);
        }
    };
    if (r.showCaptions)
        for (size_t c = 0; c < columns; ++c)
            m_needs[c] = caption.horizontalAdvance(r.columns[c].caption) + 2 * kPad + 2;
    // Every row: a voucher number far down a long ledger may be the widest of its column.
    const int rows = r.rowCount();
    m_advances.assign(size_t(rows) * columns, 0.0f);
    for (int i = 0; i < rows; ++i)
        measure(r.row(i), m_advances.data() + size_t(i) * columns);
    m_totalsAdvances.assign(columns, 0.0f);
    measure(r.totalsRow, m_totalsAdvances.data());
    for (size_t c = 0; c < columns; ++c)
        m_needs[c] = std::max(m_needs[c], m_cellNeeds[c]);
}

void ReportDocument::buildBlocks() const
{
    m_blocks.clear();
    if (!m_report)
        return;
    const Report& r = *m_report;
    switch (r.layout) {
    case Report::Layout::Table: {
        if (r.showsEmptyState()) {
            m_blocks.push_back({Block::Empty, 0, 0, 60});
            break;
        }
        const int rows = r.rowCount();
        m_blocks.reserve(size_t(rows) + 2);
        for (int i = 0; i < rows; ++i)
            m_blocks.push_back({Block::Row, i, 0, kRowHeight});
        if (!r.totalsRow.empty() && rows > 0)
            m_blocks.push_back({Block::Totals, 0, 0, kRowHeight + 4});
        if (!r.footerLabel.isEmpty())
            m_blocks.push_back({Block::Footer, 0, 0, 32});
        break;
    }
    case Report::Layout::Statement:
        for (int s = 0; s < int(r.sections.size()); ++s) {
            const Section& section = r.sections[size_t(s)];
            if (s > 0)
                m_blocks.push_back({Block::Spacer, 0, s, 18});
            m_blocks.push_back({Block::Heading, 0, s, 30});
            for (int i = 0; i < int(section.lines.size()); ++i) {
                const auto kind = section.lines[size_t(i)].kind;
                m_blocks.push_back({Block::Line, i, s, kind == StatementLine::Gap ? 10.0 : kRowHeight});
            }
            m_blocks.push_back({Block::Total, 0, s, 30});
            if (!section.netLabel.isEmpty())
                m_blocks.push_back({Block::Net, 0, s, 40});
        }
        break;
    case Report::Layout::Placeholder:
        m_blocks.push_back({Block::Placeholder, 0, 0, 60});
        break;
    }
}

qreal ReportDocument::captionHeight() const
{
    const bool captions = m_report && m_report->layout == Report::Layout::Table && m_report->showCaptions
                          && !m_report->showsEmptyState();
    return captions ? m_captionHeight : 0;
}

void ReportDocument::fitHeights(qreal width)
{
    m_captionHeight = kCaptionHeight;
    if (!m_report)
        return;
    const Report& r = *m_report;
    if (r.layout == Report::Layout::Table) {
        const std::vector<qreal> widths = columnWidths(width);
        const size_t columns = widths.size();
        const qreal step = QFontMetricsF(cellFont(true)).lineSpacing();
        // The lines a column's text takes, each text laid out once.
        std::vector<QHash<QString, int>> laidOut(columns * 2);
        const auto lineCount = [&](const Cell& cell, size_t c) {
            QHash<QString, int>& memo = laidOut[c * 2 + (cell.bold ? 1 : 0)];
            const auto it = memo.constFind(cell.text);
            if (it != memo.cend())
                return *it;
            const int lines = int(linesOf(cell.text, cellFont(cell.bold), widths[c] - 2 * kPad).size());
            if (memo.size() < 20000)
                memo.insert(cell.text, lines);
            return lines;
        };
        // The lines of the row's tallest cell; only a row with a text wider than its column is laid out.
        const auto linesIn = [&](const float* advances, const auto& cellsOf) {
            bool wraps = false;
            for (size_t c = 0; c < columns && !wraps; ++c)
                wraps = advances[c] > widths[c] - 2 * kPad + kSlack;
            if (!wraps)
                return 1;
            const std::vector<Cell> cells = cellsOf();
            int lines = 1;
            for (size_t c = 0; c < cells.size() && c < columns; ++c)
                if (advances[c] > widths[c] - 2 * kPad + kSlack)
                    lines = std::max(lines, lineCount(cells[c], c));
            return lines;
        };
        for (Block& b : m_blocks) {
            if (b.kind == Block::Row && m_advances.size() >= size_t(b.index + 1) * columns)
                b.height = kRowHeight + (linesIn(m_advances.data() + size_t(b.index) * columns, [&] { return r.row(b.index); }) - 1) * step;
            else if (b.kind == Block::Totals && m_totalsAdvances.size() == columns)
                b.height = kRowHeight + 4 + (linesIn(m_totalsAdvances.data(), [&] { return r.totalsRow; }) - 1) * step;
        }
        if (r.showCaptions) {
            int lines = 1;
            for (size_t c = 0; c < r.columns.size() && c < columns; ++c)
                lines = std::max<int>(lines, int(linesOf(r.columns[c].caption, captionFont(), widths[c] - 2 * kPad).size()));
            m_captionHeight = kCaptionHeight + (lines - 1) * QFontMetricsF(captionFont()).lineSpacing();
        }
    } else if (r.layout == Report::Layout::Statement) {
        const qreal step = QFontMetricsF(lineFont()).lineSpacing();
        for (Block& b : m_blocks) {
            if (b.kind != Block::Line)
                continue;
            const StatementLine& line = r.sections[size_t(b.section)].lines[size_t(b.index)];
            if (line.kind != StatementLine::Account)
                continue;
            const int lines = int(linesOf(line.label, lineFont(), lineLabelWidth(width)).size());
            b.height = kRowHeight + (lines - 1) * step;
        }
    }
}

int ReportDocument::layoutPages(const QSizeF& pageSize)
{
    prepare();
    m_pages.clear();
    fitHeights(pageSize.width());
    const qreal captionHeight = this->captionHeight();
    size_t at = 0;
    bool first = true;
    do {
        qreal room = pageSize.height() - kFootHeight - captionHeight - (first ? header(nullptr, pageSize.width()) + kBandHeight : 0);
        Page page{at, at};
        // Every page takes at least one block, so a page too small for a block still ends.
        while (at < m_blocks.size() && (page.end == page.begin || m_blocks[at].height <= room)) {
            room -= m_blocks[at].height;
            ++at;
            page.end = at;
        }
        m_pages.push_back(page);
        first = false;
    } while (at < m_blocks.size());
    return int(m_pages.size());
}

std::pair<int, int> ReportDocument::rowsOnPage(int page) const
{
    if (page < 0 || page >= int(m_pages.size()))
        return {0, 0};
    int first = -1, last = -1;
    for (size_t i = m_pages[size_t(page)].begin; i < m_pages[size_t(page)].end; ++i)
        if (m_blocks[i].kind == Block::Row) {
            if (first < 0)
                first = m_blocks[i].index;
            last = m_blocks[i].index + 1;
        }
    return first < 0 ? std::pair<int, int>{0, 0} : std::pair<int, int>{first, last};
}

std::vector<qreal> ReportDocument::columnWidths(qreal width) const
{
    prepare();
    const auto& columns = m_report->columns;
    qreal fixed = 0;
    int weights = 0;
    for (const Column& c : columns) {
        fixed += c.width;
        weights += c.width > 0 ? 0 : std::max(1, c.weight);
    }
    const qreal free = std::max<qreal>(0, width - fixed);
    std::vector<qreal> widths;
    for (const Column& c : columns)
        widths.push_back(c.width > 0 ? c.width : free * std::max(1, c.weight) / std::max(1, weights));
    if (m_needs.size() != widths.size())
        return widths;
    // A column narrower than its texts need takes the room from those with room to spare, in
    // proportion to what they can spare: first down to what their captions and texts need, then
    // (a caption is cut with an ellipsis) to what their texts need, a column whose texts are cut
    // on purpose keeping half its share; where that is not enough, the texts are cut.
    const std::vector<qreal> weighted = widths;
    for (const std::vector<qreal>* floor : {&m_needs, &m_cellNeeds}) {
        qreal short_ = 0, spare = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            const qreal keep = floor == &m_needs ? m_needs[i] : std::max((*floor)[i], weighted[i] / 2);
            if (widths[i] < m_needs[i])
                short_ += m_needs[i] - widths[i];
            else if (widths[i] > keep)
                spare += widths[i] - keep;
        }
        if (short_ <= 0)
            break;
        if (spare <= 0)
            continue;
        const qreal given = std::min(short_, spare);
        for (size_t i = 0; i < widths.size(); ++i) {
            const qreal keep = floor == &m_needs ? m_needs[i] : std::max((*floor)[i], weighted[i] / 2);
            if (widths[i] < m_needs[i])
                widths[i] += (m_needs[i] - widths[i]) * given / short_;
            else if (widths[i] > keep)
                widths[i] -= (widths[i] - keep) * given / spare;
        }
    }
    return widths;
}

void ReportDocument::paintCaptions(QPainter& p, qreal y, qreal width) const
{
    const Report& r = *m_report;
    const qreal height = captionHeight();
    const QRectF band(0, y, width, height);
    if (r.captionBand)
        p.fillRect(band, m_colors.band);
    p.setFont(captionFont());
    p.setPen(m_colors.muted);
    const auto widths = columnWidths(width);
    qreal x = 0;
    for (size_t c = 0; c < r.columns.size(); ++c) {
        putWhole(p, QRectF(x + kPad, y, widths[c] - 2 * kPad, kCaptionHeight), r.columns[c].caption, pageAlignment(r.columns[c].align));
        x += widths[c];
    }
    p.setPen(QPen(m_colors.border, 1));
    p.drawLine(QPointF(0, y + height), QPointF(width, y + height));
}

void ReportDocument::paintBlock(QPainter& p, const Block& b, qreal y, qreal width) const
{
    const Report& r = *m_report;
    const QRectF full(0, y, width, b.height);
    switch (b.kind) {
    case Block::Row:
    case Block::Totals: {
        const bool totals = b.kind == Block::Totals;
        const auto cells = totals ? r.totalsRow : r.row(b.index);
        const auto widths = columnWidths(width);
        if (totals) {
            p.fillRect(full, m_colors.band);
            p.setPen(QPen(m_colors.text, 1));
            p.drawLine(QPointF(0, y), QPointF(width, y));
        }
        // A row's texts stand on its first line; a text wider than its column goes on below it.
        const qreal line = totals ? kRowHeight + 4 : kRowHeight;
        qreal x = 0;
        for (size_t c = 0; c < r.columns.size() && c < cells.size(); ++c) {
            p.setFont(cellFont(cells[c].bold));
            p.setPen(m_colors.color(cells[c].tone));
            putWhole(p, QRectF(x + kPad, y, widths[c] - 2 * kPad, line), cells[c].text, pageAlignment(r.columns[c].align));
            x += widths[c];
        }
        p.setPen(QPen(m_colors.border, 0.5));
        p.drawLine(QPointF(0, y + b.height), QPointF(width, y + b.height));
        break;
    }
    case Block::Empty:
    case Block::Placeholder:
        p.setFont(chromeFont(12, b.kind == Block::Placeholder ? QFont::Bold : QFont::Normal));
        p.setPen(b.kind == Block::Placeholder ? m_colors.text : m_colors.muted);
        p.drawText(full, Qt::AlignCenter, b.kind == Block::Placeholder ? r.placeholderText : r.emptyText);
        break;
    case Block::Footer:
        p.setPen(QPen(m_colors.border, 1));
        p.drawLine(QPointF(0, y + 2), QPointF(width, y + 2));
        p.setFont(chromeFont(12, QFont::Bold));
        p.setPen(m_colors.text);
        put(p, QRectF(kPad, y + 4, width * 0.4, b.height - 4), r.footerLabel, Qt::AlignLeft | Qt::AlignVCenter);
        put(p, QRectF(width * 0.4, y + 4, width * 0.6 - kPad, b.height - 4), r.footerValue, Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Block::Spacer:
        break;
    case Block::Heading: {
        const Section& s = r.sections[size_t(b.section)];
        p.setFont(chromeFont(14, QFont::Bold));
        p.setPen(m_colors.color(s.tone));
        put(p, QRectF(kPad, y, width - 2 * kPad, b.height), s.heading, Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
    case Block::Line: {
        const StatementLine& line = r.sections[size_t(b.section)].lines[size_t(b.index)];
        if (line.kind == StatementLine::Gap)
            break;
        if (line.kind == StatementLine::Caption) {
            p.setFont(chromeFont(10, QFont::Bold));
            p.setPen(m_colors.muted);
            put(p, QRectF(kPad, y, width - 2 * kPad, b.height), line.label, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        }
        p.setFont(lineFont());
        p.setPen(m_colors.text);
        putWhole(p, QRectF(kPad * 2, y, lineLabelWidth(width), kRowHeight), line.label, Qt::AlignLeft | Qt::AlignVCenter);
        p.setFont(chromeFont(11, QFont::Bold));
        put(p, QRectF(width * 0.65, y, width * 0.35 - kPad, kRowHeight), line.amount, Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    case Block::Total: {
        const Section& s = r.sections[size_t(b.section)];
        p.setPen(QPen(m_colors.border, 1));
        p.drawLine(QPointF(0, y + 2), QPointF(width, y + 2));
        p.setFont(chromeFont(12, QFont::Bold));
        p.setPen(m_colors.color(s.tone));
        put(p, QRectF(kPad, y + 4, width * 0.6, b.height - 4), s.totalLabel, Qt::AlignLeft | Qt::AlignVCenter);
        put(p, QRectF(width * 0.6, y + 4, width * 0.4 - kPad, b.height - 4), s.totalText, Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    case Block::Net: {
        const Section& s = r.sections[size_t(b.section)];
        p.setPen(QPen(m_colors.text, 2));
        p.drawLine(QPointF(0, y + 3), QPointF(width, y + 3));
        p.setPen(m_colors.color(s.netTone));
        p.setFont(chromeFont(13, QFont::Bold));
        put(p, QRectF(kPad, y + 6, width * 0.5, b.height - 6), s.netLabel, Qt::AlignLeft | Qt::AlignVCenter);
        p.setFont(chromeFont(17, QFont::Bold));
        put(p, QRectF(width * 0.5, y + 6, width * 0.5 - kPad, b.height - 6), s.netText, Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    case Block::Caption:
        break;
    }
}

void ReportDocument::paintPage(QPainter& p, int index, const QSizeF& pageSize)
{
    if (m_pages.empty())
        layoutPages(pageSize);
    if (index < 0 || index >= int(m_pages.size()) || !m_report)
        return;
    const qreal width = pageSize.width();
    m_pageWidth = width;
    p.setLayoutDirection(m_report->rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    p.fillRect(QRectF(QPointF(0, 0), pageSize), Qt::white);
    qreal y = 0;
    if (index == 0) {
        y = header(&p, width);
        const QRectF band(0, y, width, kBandHeight - 8);
        p.fillRect(band, m_colors.band);
        p.setPen(m_colors.text);
        p.setFont(chromeFont(14, QFont::Bold));
        put(p, band.adjusted(kPad, 0, -kPad, 0), m_header.title, Qt::AlignCenter);
        y += kBandHeight;
    }
    const Report& r = *m_report;
    if (captionHeight() > 0) {
        paintCaptions(p, y, width);
        y += captionHeight();
    }
    const Page& page = m_pages[size_t(index)];
    for (size_t i = page.begin; i < page.end; ++i) {
        paintBlock(p, m_blocks[i], y, width);
        y += m_blocks[i].height;
    }
    // Foot: the report and the page.
    p.setFont(chromeFont(9));
    p.setPen(m_colors.muted);
    const QRectF foot(0, pageSize.height() - kFootHeight + 6, width, kFootHeight - 6);
    put(p, foot, m_footTitle, Qt::AlignLeft | Qt::AlignVCenter);
    const QString pageLine = m_pageForm.arg(AppLocale::leftToRight(QString::number(index + 1), r.language),
                                            AppLocale::leftToRight(QString::number(m_pages.size()), r.language));
    p.drawText(foot, (r.rightToLeft() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter, pageLine);
}

} // namespace Reports

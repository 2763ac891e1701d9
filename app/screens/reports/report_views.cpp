#include "screens/reports/report_views.h"
#include "widgets/own_direction_delegate.h"

#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/eliding_header.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace Reports {

namespace {

Qt::Alignment cellAlignment(Align align)
{
    switch (align) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Trailing: return Qt::AlignTrailing | Qt::AlignVCenter;
    default: return Qt::AlignLeading | Qt::AlignVCenter;
    }
}

QLabel* label(const QString& text, const QColor& color, int size, QFont::Weight weight, const char* name = nullptr)
{
    auto* l = new QLabel(text);
    l->setFont(chromeFont(size, weight));
    l->setStyleSheet(QStringLiteral("color:%1; background:transparent;").arg(color.name()));
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

QFrame* divider(int thickness, const QColor& color)
{
    auto* line = new QFrame;
    line->setFixedHeight(thickness);
    line->setStyleSheet(QStringLiteral("background:%1; border:none;").arg(color.name()));
    return line;
}

// Keeps a wrapping label as tall as its lines at the width it is given: a row beside a wide
// figure does not always ask its label for the height of that width.
class WrappedHeight : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* l = static_cast<QLabel*>(watched);
            const int needed = l->heightForWidth(l->width());
            if (needed > 0 && l->minimumHeight() != needed)
                l->setMinimumHeight(needed);
        }
        return false;
    }
};

QWidget* lineRow(QLabel* left, QLabel* right)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(8, 4, 8, 4);
    // The figure keeps its whole width; a caption longer than what is left wraps under itself
    // (a net income of millions beside a bilingual caption would otherwise run over it).
    left->setWordWrap(true);
    left->setMinimumWidth(0);
    left->installEventFilter(new WrappedHeight(left));
    right->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    h->addWidget(left, 1);
    right->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    h->addWidget(right);
    return w;
}

void styleTable(QTableView* view, const PaperColors& colors, Qt::LayoutDirection direction)
{
    // Set on the view and its header themselves: the header paints its captions in the direction
    // it was given, not the one its parent has.
    // A caption the columns cannot give its whole room is shortened with an ellipsis (its tooltip
    // has it whole), never clipped at the section's edge.
    if (!qobject_cast<ElidingHeader*>(view->horizontalHeader()))
        view->setHorizontalHeader(new ElidingHeader(Qt::Horizontal, view));
    view->setLayoutDirection(direction);
    view->horizontalHeader()->setLayoutDirection(direction);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    // Uniform rows: the view places row n at n * height and never measures the rows.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(36);
    // The columns are sized from their texts: the header's own least section (from the style
    // sheet's padded section, about 100 px) would widen the narrow ones past the view's edge.
    view->horizontalHeader()->setMinimumSectionSize(16);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setSectionsClickable(false);
    view->setStyleSheet(QStringLiteral("QTableView { background: transparent; }"
                                       "QTableView::item { border-bottom: 1px solid %1; padding: 0 8px; }"
                                       "QHeaderView::section { background: %2; color: %3; border: none;"
                                       " border-bottom: 1px solid %1; padding: 6px 8px; font-weight: bold; }")
                            .arg(colors.border.name(), colors.band.name(), StyleKit::legibleOn(colors.muted, colors.band).name()));
}

} // namespace

PaperColors screenColors()
{
    PaperColors c;
    c.text = AppTheme::textPrimary();
    c.muted = AppTheme::textMuted();
    c.border = AppTheme::border();
    c.band = AppTheme::background();
    c.accent = AppTheme::accent();
    c.paper = AppTheme::surface();
    return c;
}

// --- ReportTableModel --------------------------------------------------------------------------------

ReportTableModel::ReportTableModel(std::shared_ptr<const Report> report, PaperColors colors, QObject* parent)
    : QAbstractTableModel(parent), m_report(std::move(report)), m_colors(colors)
{
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_report)
        return 0;
    // The totals row closes the list.
    return m_report->rowCount() + (hasTotalsRow() ? 1 : 0);
}

bool ReportTableModel::hasTotalsRow() const { return m_report && !m_report->totalsRow.empty() && m_report->rowCount() > 0; }

bool ReportTableModel::isTotalsRow(int row) const { return hasTotalsRow() && row == m_report->rowCount(); }

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_report ? 0 : int(m_report->columns.size());
}

const std::vector<Cell>& ReportTableModel::cellsOf(int row) const
{
    if (row != m_cachedRow) {
        m_cached = isTotalsRow(row) ? m_report->totalsRow : m_report->row(row);
        m_cachedRow = row;
        ++m_produced;
    }
    return m_cached;
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_report)
        return {};
    const auto& cells = cellsOf(index.row());
    if (index.column() >= int(cells.size()))
        return {};
    const Cell& cell = cells[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: return cell.text;
    case Qt::ToolTipRole: return cell.elide ? QVariant(cell.text) : QVariant();
    case Qt::ForegroundRole: return m_colors.readable(cell.tone);
    case Qt::FontRole: return chromeFont(13, cell.bold ? QFont::Bold : QFont::Normal);
    case Qt::TextAlignmentRole: return int(cellAlignment(m_report->columns[size_t(index.column())].align));
    case Qt::BackgroundRole: return isTotalsRow(index.row()) ? QVariant(m_colors.band) : QVariant();
    default: return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !m_report || section < 0 || section >= int(m_report->columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& column = m_report->columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        // The header paints in the application's direction; English captions read left to right.
        if (!m_report->rightToLeft() && QGuiApplication::layoutDirection() == Qt::RightToLeft)
            return QStringLiteral("\u200E") + column.caption + QStringLiteral("\u200E");
        return column.caption;
    case Qt::TextAlignmentRole: {
        // On the side of the report's own direction (an Arabic report's amounts stand on the left).
        const bool rtl = m_report->rightToLeft();
        switch (column.align) {
        case Align::Center: return int(Qt::AlignCenter);
        case Align::Trailing: return int((rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
        default: return int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
        }
    }
    case Qt::FontRole: return chromeFont(11, QFont::Bold);
    // Where a narrow view cuts a caption, the whole of it.
    case Qt::ToolTipRole: return column.caption;
    default: return {};
    }
}

// --- StatementLinesModel ----------------------------------------------------------------------------

StatementLinesModel::StatementLinesModel(std::shared_ptr<const Report> report, int section, PaperColors colors, QObject* parent)
    : QAbstractTableModel(parent), m_report(std::move(report)), m_section(section), m_colors(colors)
{
}

int StatementLinesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_report || m_section >= int(m_report->sections.size()))
        return 0;
    return int(m_report->sections[size_t(m_section)].lines.size());
}

int StatementLinesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant StatementLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const StatementLine& line = m_report->sections[size_t(m_section)].lines[size_t(index.row())];
    const bool amount = index.column() == 1;
    switch (role) {
    case Qt::DisplayRole: return amount ? line.amount : line.label;
    // An account's name gives way to its amount where the section is narrow: cut, it shows whole
    // in the tooltip. Amounts are never cut.
    case Qt::ToolTipRole: return amount || line.label.isEmpty() ? QVariant() : QVariant(line.label);
    case Qt::ForegroundRole: return line.kind == StatementLine::Caption ? m_colors.readable(Tone::Muted) : m_colors.text;
    case Qt::FontRole:
        if (line.kind == StatementLine::Caption)
            return chromeFont(10, QFont::Bold, false, 0.8);
        return chromeFont(13, amount ? QFont::Bold : QFont::Normal);
    case Qt::TextAlignmentRole:
        return int(amount ? Qt::AlignTrailing | Qt::AlignVCenter : Qt::AlignLeading | Qt::AlignVCenter);
    default: return {};
    }
}

// --- ReportTableView ---------------------------------------------------------------------------------

ReportTableView::ReportTableView(std::vector<Column> columns, QWidget* parent)
    : QTableView(parent), m_columns(std::move(columns)), m_needs(m_columns.size(), 0), m_cellNeeds(m_columns.size(), 0)
{
    // Rows scrolled into view may be wider than the first ones.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fitColumns(); });
}

void ReportTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

namespace {
// The room around a text: the style sheet's padding of 8 px a side plus the item's own margins.
constexpr int kCellRoom = 2 * 8 + 8;
constexpr int kCaptionRoom = 2 * 8 + 6;
} // namespace

int ReportTableView::captionWidth(int column) const
{
    QAbstractItemModel* m = model();
    if (!m || column < 0 || column >= m->columnCount())
        return 0;
    int need = 0;
    if (!horizontalHeader()->isHidden()) {
        const QString caption = m->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const QVariant font = m->headerData(column, Qt::Horizontal, Qt::FontRole);
        // The caption's own font, or the header's where a style sheet draws it larger.
        const QFontMetrics own(font.canConvert<QFont>() ? font.value<QFont>() : horizontalHeader()->font());
        // The header's style sheet draws the caption in the header's own size with its weight.
        QFont headerFont = horizontalHeader()->font();
        if (font.canConvert<QFont>())
            headerFont.setWeight(font.value<QFont>().weight());
        const QFontMetrics header(headerFont);
        if (!caption.isEmpty())
            need = std::max(own.horizontalAdvance(caption), header.horizontalAdvance(caption)) + kCaptionRoom;
        // And what the header's style asks for it (the style sheet's bold face and padding): a
        // caption given less is clipped at the section's edge ("URCHASE RATE").
        if (!caption.isEmpty())
            need = std::max(need, horizontalHeader()->sectionSizeHint(column));
    }
    return need;
}

int ReportTableView::cellsWidth(int column) const
{
    QAbstractItemModel* m = model();
    if (!m || column < 0 || column >= m->columnCount())
        return 0;
    int need = 0;
    const int rows = m->rowCount();
    if (rows == 0)
        return need;
    // Only the rows in view: a long list is never measured whole.
    const auto [first, last] = rowsInView();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m->index(row, column);
        if (!index.data(Qt::ToolTipRole).toString().isEmpty())
            continue;
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics fm(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
        need = std::max(need, fm.horizontalAdvance(text) + kCellRoom);
    }
    return need;
}

std::pair<int, int> ReportTableView::rowsInView() const
{
    const int rows = model() ? model()->rowCount() : 0;
    if (rows == 0)
        return {0, -1};
    if (!m_wraps) {
        // Uniform rows: row n stands at n * height.
        const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
        const int first = std::clamp(verticalScrollBar()->value() / rowHeight, 0, rows - 1);
        return {first, std::min(rows - 1, first + viewport()->height() / rowHeight + 1)};
    }
    const int first = std::max(0, rowAt(0));
    const int at = rowAt(viewport()->height() - 1);
    // Rows that grow may pull the next ones into view: one more than is seen.
    return {first, std::min(rows - 1, (at < 0 ? rows - 1 : at) + 1)};
}

void ReportTableView::setWrapsTexts(bool wraps)
{
    if (m_wraps == wraps)
        return;
    m_wraps = wraps;
    setWordWrap(wraps);
    fitColumns();
}

int ReportTableView::neededRowHeight(int row) const
{
    QAbstractItemModel* m = model();
    const int base = verticalHeader()->defaultSectionSize();
    if (!m || row < 0 || row >= m->rowCount())
        return base;
    int need = base;
    for (int column = 0; column < m->columnCount(); ++column) {
        const QModelIndex index = m->index(row, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics fm(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
        const int room = std::max(1, columnWidth(column) - kCellRoom);
        if (fm.horizontalAdvance(text) <= room)
            continue;
        // The lines the item's text is drawn in, with the room a one-line row leaves around its line.
        const QRect lines = fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
        need = std::max(need, lines.height() + base - fm.height());
    }
    return need;
}

void ReportTableView::fitRows()
{
    if (!m_wraps || !model())
        return;
    const auto [first, last] = rowsInView();
    for (int row = first; row <= last; ++row) {
        const int need = neededRowHeight(row);
        if (rowHeight(row) != need)
            verticalHeader()->resizeSection(row, need);
    }
}

void ReportTableView::fitColumns()
{
    const int width = viewport()->width();
    const int count = int(m_columns.size());
    // Every column at least as wide as its texts need (a fixed width is the least it gets); the
    // flexible ones share what is left by their weights.
    std::vector<int> need(size_t(count), 0), cells(size_t(count), 0);
    int fixed = 0, weights = 0;
    for (int i = 0; i < count; ++i) {
        const Column& c = m_columns[size_t(i)];
        m_cellNeeds[size_t(i)] = std::max(m_cellNeeds[size_t(i)], cellsWidth(i));
        m_needs[size_t(i)] = std::max({m_needs[size_t(i)], m_cellNeeds[size_t(i)], captionWidth(i)});
        need[size_t(i)] = m_needs[size_t(i)];
        cells[size_t(i)] = m_cellNeeds[size_t(i)];
        if (c.width > 0)
            fixed += std::max(c.width, need[size_t(i)]);
        else
            weights += std::max(1, c.weight);
    }
    const int free = std::max(0, width - fixed);
    std::vector<int> w(size_t(count), 0);
    int total = 0;
    for (int i = 0; i < count; ++i) {
        const Column& c = m_columns[size_t(i)];
        w[size_t(i)] = c.width > 0 ? std::max(c.width, need[size_t(i)])
                                   : std::max(need[size_t(i)], free * std::max(1, c.weight) / std::max(1, weights));
        total += w[size_t(i)];
    }
    // Where the needs pushed the row past the view, the flexible columns with room to spare give
    // it back, in proportion to their spare room: first down to what their captions need, then
    // (a caption elides, its tooltip has it whole) down to what their cells need.
    for (const std::vector<int>* floor : {&need, &cells}) {
        if (total <= width)
            break;
        int spare = 0;
        for (int i = 0; i < count; ++i)
            if (m_columns[size_t(i)].width <= 0)
                spare += std::max(0, w[size_t(i)] - (*floor)[size_t(i)]);
        const int over = std::min(spare, total - width);
        for (int i = 0; i < count && spare > 0; ++i)
            if (m_columns[size_t(i)].width <= 0) {
                const int cut = int(qint64(over) * std::max(0, w[size_t(i)] - (*floor)[size_t(i)]) / spare);
                w[size_t(i)] -= cut;
                total -= cut;
            }
    }
    int used = 0;
    for (int i = 0; i < count; ++i) {
        if (i == count - 1)
            w[size_t(i)] = std::max(w[size_t(i)], width - used);
        if (columnWidth(i) != w[size_t(i)])
            setColumnWidth(i, w[size_t(i)]);
        used += w[size_t(i)];
    }
    fitRows();
}

// --- Body ---------------------------------------------------------------------------------------------

namespace {

QWidget* tableBody(const std::shared_ptr<const Report>& report, const PaperColors& colors, bool wrap)
{
    const Report& r = *report;
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (r.showsEmptyState()) {
        auto* empty = label(r.emptyText, colors.readable(Tone::Muted), 14, QFont::Normal, "reportEmptyState");
        empty->setAlignment(Qt::AlignCenter);
        col->addWidget(empty, 1);
        return body;
    }
    auto* view = new ReportTableView(r.columns);
    view->setObjectName(QStringLiteral("reportTable"));
    styleTable(view, colors, r.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    view->setModel(new ReportTableModel(report, colors, view));
    view->setItemDelegate(new OwnDirectionDelegate(view));
    view->horizontalHeader()->setVisible(r.showCaptions);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setWrapsTexts(wrap);
    col->addWidget(view, 1);
    if (!r.footerLabel.isEmpty()) {
        col->addWidget(divider(1, colors.border));
        auto* left = label(r.footerLabel, colors.text, 14, QFont::Bold, "reportFooterLabel");
        auto* right = label(r.footerValue, colors.text, 14, QFont::Bold, "reportFooterValue");
        auto* footer = lineRow(left, right);
        footer->setObjectName(QStringLiteral("reportFooter"));
        col->addWidget(footer);
    }
    return body;
}

QWidget* sectionBody(const std::shared_ptr<const Report>& report, int index, const PaperColors& colors, bool wrap)
{
    const Section& s = report->sections[size_t(index)];
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("statementSection:%1").arg(index));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(4);
    col->addWidget(label(s.heading, colors.readable(s.tone), 16, QFont::Bold, "sectionHeading"));
    // The amounts as wide as they need, the names in the rest.
    auto* view = new ReportTableView({Column{QString(), 1}, Column{QString(), 0, 1, Align::Trailing}});
    view->setObjectName(QStringLiteral("sectionLines"));
    styleTable(view, colors, report->rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    view->verticalHeader()->setDefaultSectionSize(30);
    view->horizontalHeader()->hide();
    view->setModel(new StatementLinesModel(report, index, colors, view));
    view->setItemDelegate(new OwnDirectionDelegate(view));
    view->setWrapsTexts(wrap);
    col->addWidget(view, 1);
    col->addWidget(divider(1, colors.border));
    auto* totalLabel = label(s.totalLabel, colors.readable(s.tone), 14, QFont::Bold, "sectionTotalLabel");
    auto* totalValue = label(s.totalText, colors.readable(s.tone), 14, QFont::Bold, "sectionTotalValue");
    col->addWidget(lineRow(totalLabel, totalValue));
    if (!s.netLabel.isEmpty()) {
        col->addWidget(divider(3, colors.text));
        auto* netLabel = label(s.netLabel, colors.readable(s.netTone), 15, QFont::Bold, "netLabel");
        auto* netValue = label(s.netText, colors.readable(s.netTone), 20, QFont::Bold, "netValue");
        col->addWidget(lineRow(netLabel, netValue));
    }
    return w;
}

} // namespace

namespace {
QWidget* buildBody(const std::shared_ptr<const Report>& report, bool wide, const PaperColors& colors, bool wrap);
}

QWidget* buildReportBody(const std::shared_ptr<const Report>& report, bool wide, const PaperColors& colors, bool wrap)
{
    QWidget* body = buildBody(report, wide, colors, wrap);
    // The body reads in its report's language: an Arabic report right to left, mirrored like the
    // tables (captions on the right, amounts on the left; its amounts are isolated left-to-right
    // runs); an English one left to right in every application language.
    body->setLayoutDirection(report && report->rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    return body;
}

namespace {
QWidget* buildBody(const std::shared_ptr<const Report>& report, bool wide, const PaperColors& colors, bool wrap)
{
    if (!report)
        return new QWidget;
    switch (report->layout) {
    case Report::Layout::Table: return tableBody(report, colors, wrap);
    case Report::Layout::Statement: {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("statementBody"));
        body->setProperty("sideBySide", wide);
        QBoxLayout* box = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(body)) : new QVBoxLayout(body);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        for (int i = 0; i < int(report->sections.size()); ++i) {
            if (i > 0) {
                auto* sep = new QFrame;
                sep->setStyleSheet(QStringLiteral("background:%1; border:none;").arg(colors.border.name()));
                if (wide)
                    sep->setFixedWidth(1);
                else
                    sep->setFixedHeight(3);
                box->addWidget(sep);
            }
            box->addWidget(sectionBody(report, i, colors, wrap), 1);
        }
        return body;
    }
    case Report::Layout::Placeholder: {
        auto* body = new QWidget;
        auto* col = new QVBoxLayout(body);
        auto* icon = new QLabel;
        Glyphs::setOn(icon, QStringLiteral("description"), colors.muted, 48);
        col->addStretch(1);
        col->addWidget(icon, 0, Qt::AlignHCenter);
        auto* text = label(report->placeholderText, colors.text, 16, QFont::Bold, "reportPlaceholder");
        text->setAlignment(Qt::AlignCenter);
        col->addWidget(text);
        col->addStretch(1);
        return body;
    }
    }
    return new QWidget;
}
} // namespace

} // namespace Reports

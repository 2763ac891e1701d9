#include "screens/timesheets/timesheets_table.h"
#include "widgets/own_direction_delegate.h"

#include "timesheets/timesheet_records.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

namespace {
constexpr int kCellPadding = 6;  // half the gap between two cells
constexpr int kRowPadding = 10;  // more at the row's two ends, and above and below
// The date takes the width of a whole date; time and status have fixed widths; the others share
// what is left by weight.
constexpr int kFixedWidths[] = {0, 0, 0, 0, 0, 80, 120};
constexpr int kWeights[] = {0, 2, 2, 3, 2, 0, 0};

bool isFixed(int column) { return kFixedWidths[column] > 0; }

int contentWidth(int column)
{
    if (column == TimesheetsTableModel::DateColumn)
        return QFontMetrics(chromeFont(13)).horizontalAdvance(QStringLiteral("0000-00-00")) + 2;
    return kFixedWidths[column];
}
} // namespace

// --- TimesheetsTableModel ------------------------------------------------------------------------

TimesheetsTableModel::TimesheetsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TimesheetsTableModel::setEntries(SharedRecords<Timesheet> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_keys.clear();
    const RecordList<Timesheet>& list = this->entries();
    m_keys.reserve(list.size());
    // The few statuses a list holds share one text each: a change of the filter compares every
    // row's status, and those texts then stay in the cache.
    std::vector<QString> statuses;
    for (const Timesheet& e : list) {
        QString status = e.shownStatus();
        const auto seen = std::find(statuses.begin(), statuses.end(), status);
        if (seen != statuses.end())
            status = *seen;
        else if (statuses.size() < 8)
            statuses.push_back(status);
        m_keys.push_back({e.projectName.toLower(), e.customerName.toLower(), e.userName.toLower(), std::move(status)});
    }
    m_rows.clear();
    m_rows.reserve(m_keys.size());
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (passes(m_keys[i], m_query))
            m_rows.push_back(int(i));
    m_cachedRow = -1;
    endResetModel();
}

bool TimesheetsTableModel::passes(const Keys& keys, const QString& lowered) const
{
    if (m_status != QLatin1String("All") && keys.status != m_status)
        return false;
    return lowered.isEmpty() || keys.project.contains(lowered) || keys.customer.contains(lowered)
           || keys.employee.contains(lowered);
}

void TimesheetsTableModel::retranslate()
{
    m_cachedRow = -1;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

void TimesheetsTableModel::applyFilter(const QString& statusFilter, const QString& searchQuery)
{
    const QString lowered = searchQuery.toLower();
    if (statusFilter == m_status && lowered == m_query)
        return;
    // A longer text under the same status keeps a subset of the shown rows: only those are read.
    const bool narrowing = statusFilter == m_status && lowered.contains(m_query);
    m_status = statusFilter;
    m_query = lowered;
    beginResetModel();
    std::vector<int> rows;
    if (narrowing) {
        for (int position : m_rows)
            if (passes(m_keys[std::size_t(position)], lowered))
                rows.push_back(position);
    } else {
        rows.reserve(m_keys.size());
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            if (passes(m_keys[i], lowered))
                rows.push_back(int(i));
    }
    m_rows = std::move(rows);
    m_cachedRow = -1;
    endResetModel();
}

const RecordList<Timesheet>& TimesheetsTableModel::entries() const
{
    static const RecordList<Timesheet> none;
    return m_entries ? *m_entries : none;
}

const Timesheet* TimesheetsTableModel::entryAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    return &entries()[std::size_t(m_rows[std::size_t(row)])];
}

QStringList TimesheetsTableModel::captions()
{
    return {tr("DATE"), tr("PROJECT"), tr("CUSTOMER"), tr("TASK DETAILS"), tr("EMPLOYEE"), tr("TIME"), tr("BILLING STATUS")};
}

int TimesheetsTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TimesheetsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

const std::array<QString, TimesheetsTableModel::kColumnCount>& TimesheetsTableModel::textsOf(int row) const
{
    if (row != m_cachedRow) {
        const Timesheet& e = *entryAt(row);
        m_cached = {e.date,
                    e.projectName,
                    e.customerName,
                    e.taskName,
                    e.userName,
                    TimesheetRules::formatDuration(e.durationMinutes),
                    TimesheetRules::statusText(m_keys[std::size_t(m_rows[std::size_t(row)])].status)};
        m_cachedRow = row;
        ++m_produced;
    }
    return m_cached;
}

QVariant TimesheetsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !entryAt(index.row()) || index.column() >= kColumnCount)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return textsOf(index.row())[std::size_t(column)];
    case NoteRole: return column == TaskColumn ? QVariant(entryAt(index.row())->note) : QVariant();
    case Qt::ToolTipRole: // the whole text of a cell that may be cut
        if (column == ProjectColumn || column == CustomerColumn || column == TaskColumn || column == EmployeeColumn)
            return textsOf(index.row())[std::size_t(column)];
        return {};
    case Qt::TextAlignmentRole:
        return int((isFixed(column) ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter);
    case Qt::FontRole:
        if (column == ProjectColumn || column == TimeColumn || column == StatusColumn)
            return chromeFont(13, QFont::Bold);
        return chromeFont(13);
    case Qt::ForegroundRole:
        if (column == ProjectColumn)
            return AppTheme::accent();
        if (column == StatusColumn)
            return m_keys[std::size_t(m_rows[std::size_t(index.row())])].status == QLatin1String("Invoiced") ? MessageColors::success()
                                                                                 : MessageColors::warning();
        return AppTheme::textPrimary();
    default: return {};
    }
}

QVariant TimesheetsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return captions().at(section);
    case Qt::ToolTipRole: return captions().at(section); // a caption a narrow column may cut
    case Qt::TextAlignmentRole:
        // Placed for the application's direction as the cells are: the header's style draws the
        // caption where an absolute alignment puts it.
        return int(QStyle::visualAlignment(QGuiApplication::layoutDirection(),
                                           isFixed(section) ? Qt::AlignTrailing : Qt::AlignLeading)
                   | Qt::AlignAbsolute | Qt::AlignVCenter);
    default: return {};
    }
}

// --- TimesheetsRowDelegate -----------------------------------------------------------------------

void TimesheetsRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const bool rtl = option.direction == Qt::RightToLeft;
    const int column = index.column();
    const int last = TimesheetsTableModel::kColumnCount - 1;
    // The row's ends carry the wider padding, on the side the reading starts and ends.
    int leading = kCellPadding + (column == 0 ? kRowPadding : 0);
    int trailing = kCellPadding + (column == last ? kRowPadding : 0);
    QRect r = option.rect.adjusted(rtl ? trailing : leading, kRowPadding, -(rtl ? leading : trailing), -kRowPadding);

    // The alignment is placed for the window's direction; the text runs in its own (an English
    // name in a right-to-left window keeps its ellipsis at its end).
    const auto align = QStyle::visualAlignment(option.direction, Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()))
                       | Qt::AlignAbsolute;
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    painter->setFont(font);
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    const QString text = index.data().toString();
    const QString note = index.data(TimesheetsTableModel::NoteRole).toString();
    painter->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    if (note.isEmpty()) {
        painter->drawText(r, int(align), OwnDirection::elided(QFontMetrics(font), text, Qt::ElideRight, r.width()));
    } else {
        const QFontMetrics fm(font);
        const QFont noteFont = chromeFont(11);
        const QFontMetrics nm(noteFont);
        const int block = fm.height() + 2 + nm.height();
        const int top = r.top() + (r.height() - block) / 2;
        const QRect first(r.left(), top, r.width(), fm.height());
        const QRect second(r.left(), top + fm.height() + 2, r.width(), nm.height());
        painter->drawText(first, int(align), OwnDirection::elided(fm, text, Qt::ElideRight, r.width()));
        painter->setFont(noteFont);
        painter->setPen(AppTheme::textMuted());
        painter->drawText(second, int(align), OwnDirection::elided(nm, note, Qt::ElideRight, r.width()));
    }
    if (index.row() + 1 < index.model()->rowCount()) {
        painter->setPen(AppTheme::border());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    painter->restore();
}

// --- TimesheetsTableView -------------------------------------------------------------------------

TimesheetsTableView::TimesheetsTableView(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("timesheetsTable"));
    m_model = new TimesheetsTableModel(this);
    setModel(m_model);
    setItemDelegate(new TimesheetsRowDelegate(this));
    verticalHeader()->hide();
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setObjectName(QStringLiteral("timesheetsHead"));
    horizontalHeader()->setFont(chromeFont(11, QFont::Bold));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    // Rows of one height (the task and its note, with the row's padding): the view places row n at
    // n * height and measures no row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int block = QFontMetrics(chromeFont(13)).height() + 2 + QFontMetrics(chromeFont(11)).height();
    verticalHeader()->setDefaultSectionSize(block + 2 * kRowPadding + 1);
    // Captions in another language need other widths.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] { fitColumns(); });
    fitColumns();
}

void TimesheetsTableView::fitColumns()
{
    const int total = qMax(viewport()->width(), kMinimumWidth);
    constexpr int count = TimesheetsTableModel::kColumnCount;
    // Every column is at least as wide as its caption with the room the header's style sheet pads
    // it with; the fixed ones take their widths, the weighted ones share the rest, and a share
    // narrower than its caption is held at the caption while the others share what is left.
    QHeaderView* header = horizontalHeader();
    const QFontMetrics caption(header->font());
    int padding[count], floor[count];
    bool held[count];
    int remaining = total, weights = 0;
    for (int c = 0; c < count; ++c) {
        padding[c] = 2 * kCellPadding + (c == 0 || c == count - 1 ? kRowPadding : 0);
        const QString text = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = QRect(0, 0, 400, header->height());
        option.section = c;
        option.text = text;
        const int headerPadding = 400 - header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
        // (the part of the column beyond the cells' own padding)
        floor[c] = qMax(0, caption.horizontalAdvance(text) + headerPadding - padding[c]) + 1;
        held[c] = kWeights[c] == 0;
        if (held[c])
            remaining -= padding[c] + qMax(contentWidth(c), floor[c]);
        else
            weights += kWeights[c];
    }
    for (bool changed = true; changed && weights > 0;) {
        changed = false;
        const int share = qMax(0, remaining - [&] {
            int paddings = 0;
            for (int c = 0; c < count; ++c)
                paddings += held[c] ? 0 : padding[c];
            return paddings;
        }());
        for (int c = 0; c < count; ++c)
            if (!held[c] && share * kWeights[c] / weights < floor[c]) {
                held[c] = true;
                remaining -= padding[c] + floor[c];
                weights -= kWeights[c];
                changed = true;
            }
    }
    int paddings = 0;
    for (int c = 0; c < count; ++c)
        paddings += held[c] ? 0 : padding[c];
    const int share = qMax(0, remaining - paddings);
    int given = 0, lastWeighted = 0;
    for (int c = 0; c < count; ++c) {
        int w = padding[c];
        if (kWeights[c] == 0)
            w += qMax(contentWidth(c), floor[c]);
        else if (held[c])
            w += floor[c];
        else
            w += share * kWeights[c] / weights;
        if (kWeights[c] > 0 && !held[c])
            lastWeighted = c;
        setColumnWidth(c, w);
        given += w;
    }
    // What the rounding left goes to the last weighted column, so the row fills the width.
    if (given < total)
        setColumnWidth(lastWeighted, columnWidth(lastWeighted) + total - given);
}

bool TimesheetsTableView::viewportEvent(QEvent* event)
{
    // The vertical scroll bar that comes with a longer list narrows the room without resizing
    // the view: the columns fit again, or the last ones would scroll out of sight.
    if (event->type() == QEvent::Resize)
        fitColumns();
    return QTableView::viewportEvent(event);
}

void TimesheetsTableView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitColumns();
}

void TimesheetsTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

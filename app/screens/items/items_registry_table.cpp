/*
 * Builds the registry table from three parts that work together: a table model that serves cell
 * texts for the positions its RowFilter keeps, a delegate that paints the two action buttons of
 * the last column and turns clicks on them into the view's signals, and the view, which fixes the
 * row height, tracks the hovered button and fits the columns. The model caches one row's cell
 * texts, so the display, tool tip and colour requests for the same row produce its texts once. The
 * delegate's hidden buttons give the painted buttons their style and size. fitColumns stores
 * natural widths that applyFit reuses on every later viewport resize.
 */
#include "screens/items/items_registry_table.h"

#include "widgets/column_fit.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/eliding_header.h"
#include "widgets/transient_messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QToolTip>

using namespace ItemsRegistryModel;

namespace {
// buttonRect and columnWidth both use these margins and the gap, so the painted buttons and the
// column's width stay in agreement; changing one value changes both.
constexpr int kCellMarginX = 4;  // around the action buttons, as the row's own layout had them
constexpr int kCellMarginY = 2;
constexpr int kButtonSpacing = 6;
constexpr int kTextPadding = 18; // a cell's text margins and the grid line
// The least a flexible column is given before it elides its texts (whole in their tool tips).
constexpr int kLeastName = 130;
constexpr int kLeastClass = 84;
constexpr int kLeastBarcodes = 110;

// A default font with only its weight changed; the model's FontRole and fitColumns both use it, so
// the measured widths match the painted texts.
QFont weighted(QFont::Weight weight)
{
    QFont f;
    f.setWeight(weight);
    return f;
}
} // namespace

// --- ItemsTableModel ------------------------------------------------------------------------------

ItemsTableModel::ItemsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Replaces the whole filter, with its item list and shown rows, inside a model reset; the row
// cache is dropped because row numbers now point into a different list.
void ItemsTableModel::setFilter(RowFilter filter)
{
    beginResetModel();
    m_filter = std::move(filter);
    m_cachedRow = -1;
    endResetModel();
}

// Recomputes the shown rows over the current list; dropping m_cachedRow keeps cellsOf from
// returning the texts of whatever row used to sit at that number.
void ItemsTableModel::applyFilter(const QString& departmentFilter, const QString& categoryFilter, const QString& query)
{
    beginResetModel();
    m_filter.apply(departmentFilter, categoryFilter, query);
    m_cachedRow = -1;
    endResetModel();
}

// Only the captions depend on the currency, so a change announces every header section and no
// cell; an equal currency does nothing, which keeps render's repeated calls cheap.
void ItemsTableModel::setCurrency(const QString& currency)
{
    if (currency == m_currency)
        return;
    m_currency = currency;
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

// Before any filter carries an item list, a static empty list is returned, so callers always get a
// reference.
const RecordList<Item>& ItemsTableModel::items() const
{
    static const RecordList<Item> none;
    return m_filter.items() ? *m_filter.items() : none;
}

// Maps a view row through the filter's position list into items(); with shown rows {4, 9}, row 1
// is the item at index 9. Rows out of range give null, which data() checks before asking for
// cells.
const Item* ItemsTableModel::itemAt(int row) const
{
    const std::vector<int>& rows = m_filter.rows();
    if (row < 0 || row >= int(rows.size()))
        return nullptr;
    return &items()[std::size_t(rows[std::size_t(row)])];
}

// The order of these captions is the column order the model and the screen use by number, with the
// actions column last.
QStringList ItemsTableModel::captions(const QString& currency)
{
    const QString code = AppLocale::leftToRight(currency);
    return {tr("SKU Code"), tr("Item Name"), tr("Department"), tr("Category"), tr("Sub-Category"), tr("HSN / SAC"),
            tr("Barcodes & Units"), tr("Cost (%1)").arg(code), tr("Price (%1)").arg(code), tr("VAT %"),
            tr("Stock Qty"), tr("Actions")};
}

void ItemsTableModel::retranslate() { emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1); }

int ItemsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_filter.rows().size());
}

int ItemsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

// A one-row cache: the view asks for several roles and columns of one row together, so the texts,
// the two stock flags and m_produced change only when a different row is asked for. Callers pass a
// row itemAt accepts, as data() checks first.
const CellTexts& ItemsTableModel::cellsOf(int row) const
{
    if (row != m_cachedRow) {
        const Item& item = *itemAt(row);
        m_cached = cellTexts(item);
        m_cachedHigh = stockIsHigh(item);
        m_cachedKeepsStock = keepsStock(item);
        m_cachedRow = row;
        ++m_produced;
    }
    return m_cached;
}

QVariant ItemsTableModel::data(const QModelIndex& index, int role) const
{
    // The actions column has no data of its own; its buttons come from the delegate's paint, so
    // every role returns an empty value there.
    if (!index.isValid() || !itemAt(index.row()) || index.column() >= kActionsColumn)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return cellsOf(index.row())[std::size_t(column)];
    case Qt::ToolTipRole: // the whole text of the columns that elide when the table is narrow
        switch (column) {
        case NameColumn:
        case DepartmentColumn:
        case CategoryColumn:
        case SubcategoryColumn:
        case BarcodesColumn: return cellsOf(index.row())[std::size_t(column)];
        default: return {};
        }
    case Qt::FontRole:
        switch (column) {
        case CodeColumn:
        case PriceColumn:
        case StockColumn: return weighted(QFont::Bold);
        case NameColumn: return weighted(QFont::DemiBold);
        default: return {};
        }
    case Qt::ForegroundRole:
        if (column == CodeColumn)
            return AppTheme::accent();
        if (column == StockColumn) {
            // Called only to fill m_cachedKeepsStock and m_cachedHigh for this row before they are
            // read.
            cellsOf(index.row());
            // Items that keep no stock use the secondary text colour; the others are green when
            // stockIsHigh holds and red otherwise.
            if (!m_cachedKeepsStock)
                return AppTheme::textSecondary();
            return m_cachedHigh ? MessageColors::success() : MessageColors::danger();
        }
        return {};
    default: return {};
    }
}

// Captions are rebuilt through tr() on each call, so a language switch shows as soon as
// retranslate announces the change; other orientations, roles and sections go to the base class.
QVariant ItemsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section >= 0 && section < kColumnCount)
        return captions(m_currency).at(section); // a caption its narrowed column may cut
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
        return captions(m_currency).at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// --- ItemActionsDelegate --------------------------------------------------------------------------

ItemActionsDelegate::ItemActionsDelegate(ItemsRegistryView* view) : OwnDirectionDelegate(view), m_view(view)
{
    // Never shown: they carry the variant the style sheet dresses, and their size.
    // Short words keep the column narrow enough for every column to be in sight; the tool tips
    // say what they do in full.
    m_ledgerLook = new QPushButton(view);
    // The style sheet matches these object names and the variant and dense properties, so the
    // painted buttons take the look of real buttons of those variants.
    m_ledgerLook->setObjectName(QStringLiteral("ledgerButtonLook"));
    m_ledgerLook->setProperty("variant", "text");
    m_editLook = new QPushButton(view);
    m_editLook->setObjectName(QStringLiteral("editButtonLook"));
    m_editLook->setProperty("variant", "outlined");
    m_editLook->setProperty("dense", true);
    // Hidden and without focus, these buttons never take input; they exist only to be polished and
    // measured.
    for (QPushButton* b : {m_ledgerLook, m_editLook}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }
    retranslate();
}

void ItemActionsDelegate::retranslate()
{
    m_ledgerLook->setText(tr("Ledger"));
    m_editLook->setText(tr("Edit"));
}

// Every action other than Edit, NoAction included, maps to the Ledger button.
QPushButton* ItemActionsDelegate::button(Action action) const { return action == EditAction ? m_editLook : m_ledgerLook; }

// ensurePolished applies the style sheet first, so the size hint includes its padding and the
// current word.
QSize ItemActionsDelegate::buttonSize(Action action) const
{
    QPushButton* b = button(action);
    b->ensurePolished();
    return b->sizeHint();
}

// Two margins, both buttons and the gap between them; fitColumns uses this as the least width of
// the actions column.
int ItemActionsDelegate::columnWidth() const
{
    return 2 * kCellMarginX + buttonSize(LedgerAction).width() + kButtonSpacing + buttonSize(EditAction).width();
}

// Lays the buttons out left to right, with Ledger at the left margin and Edit after it and the
// gap, then mirrors them with visualRect for right-to-left cells. The height is the button's own,
// but never more than the cell less both vertical margins, and it is centred vertically: a 30-high
// button in a 30-high cell becomes 26 high at top + 2.
QRect ItemActionsDelegate::buttonRect(const QRect& cell, Action action, Qt::LayoutDirection direction) const
{
    if (action == NoAction)
        return {};
    const QSize ledger = buttonSize(LedgerAction);
    const QSize size = action == LedgerAction ? ledger : buttonSize(EditAction);
    const int x = cell.left() + kCellMarginX + (action == EditAction ? ledger.width() + kButtonSpacing : 0);
    const int h = qMin(size.height(), cell.height() - 2 * kCellMarginY);
    const QRect logical(x, cell.top() + (cell.height() - h) / 2, size.width(), h);
    return QStyle::visualRect(direction, cell, logical);
}

// Ledger is tested before Edit; a point in the margins or the gap gives NoAction.
ItemActionsDelegate::Action ItemActionsDelegate::actionAt(const QRect& cell, const QPoint& pos, Qt::LayoutDirection direction) const
{
    for (Action a : {LedgerAction, EditAction})
        if (buttonRect(cell, a, direction).contains(pos))
            return a;
    return NoAction;
}

void ItemActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != ItemsTableModel::kActionsColumn) {
        OwnDirectionDelegate::paint(painter, option, index);
        return;
    }
    // Each button is drawn by its hidden button's style, with focus and hover cleared; hover is
    // set back only on the button the view tracks under the pointer.
    for (Action a : {LedgerAction, EditAction}) {
        QPushButton* look = button(a);
        look->ensurePolished();
        QStyleOptionButton opt;
        opt.initFrom(look);
        opt.direction = option.direction;
        opt.rect = buttonRect(option.rect, a, option.direction);
        opt.text = look->text();
        opt.state |= QStyle::State_Enabled | QStyle::State_Raised;
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (m_view->hoveredRow() == index.row() && m_view->hoveredAction() == a)
            opt.state |= QStyle::State_MouseOver;
        look->style()->drawControl(QStyle::CE_PushButton, &opt, painter, look);
    }
}

// Claims every tool tip event in the actions column, returning true even off the buttons, so the
// cell shows no tool tip of its own there.
bool ItemActionsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && index.column() == ItemsTableModel::kActionsColumn) {
        const Action action = actionAt(option.rect, event->pos(), option.direction);
        if (action == NoAction)
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), toolTip(action), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QString ItemActionsDelegate::toolTip(Action action)
{
    switch (action) {
    case LedgerAction: return tr("View Transactions Ledger");
    case EditAction: return tr("Edit Item");
    case NoAction: break;
    }
    return {};
}

// Presses, releases and double clicks over a button are all reported as handled; only a
// left-button release emits the view's signal with the view row, which the screen maps back
// through itemAt. Clicks off the buttons return false.
bool ItemActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                       || event->type() == QEvent::MouseButtonDblClick;
    if (!mouse || index.column() != ItemsTableModel::kActionsColumn)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* me = static_cast<QMouseEvent*>(event);
    const Action action = actionAt(option.rect, me->position().toPoint(), option.direction);
    if (action == NoAction)
        return false;
    if (event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
        if (action == LedgerAction)
            emit m_view->ledgerRequested(index.row());
        else
            emit m_view->editRequested(index.row());
    }
    return true;
}

// --- ItemsRegistryView ----------------------------------------------------------------------------

ItemsRegistryView::ItemsRegistryView(QWidget* parent) : QTableView(parent)
{
    // The model and the delegate are children of the view.
    m_model = new ItemsTableModel(this);
    setModel(m_model);
    setHorizontalHeader(new ElidingHeader(Qt::Horizontal, this)); // a narrowed column's caption ends in "…"
    m_actions = new ItemActionsDelegate(this);
    setItemDelegate(m_actions);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Mouse tracking delivers mouseMoveEvent without a button held, which the hover look needs.
    setMouseTracking(true);
    setMinimumWidth(0);
    // The fit gives each column at least its caption: a larger floor here would widen the
    // narrow ones past the table's width.
    horizontalHeader()->setMinimumSectionSize(40);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Rows of one height (two lines of text: the base barcode and the pack units under it, or the
    // buttons, whichever is taller): the view places row n at n * height and measures no row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Two text lines plus 12 pixels cover the barcodes cell. The button heights are measured in a
    // large cell, so buttonRect's height cap does not shrink them, then both margins and 2 pixels
    // are added.
    const int twoLines = 2 * fontMetrics().lineSpacing() + 12;
    const int buttons = qMax(m_actions->buttonRect(QRect(0, 0, 1000, 1000), ItemActionsDelegate::LedgerAction, Qt::LeftToRight).height(),
                             m_actions->buttonRect(QRect(0, 0, 1000, 1000), ItemActionsDelegate::EditAction, Qt::LeftToRight).height())
                        + 2 * kCellMarginY + 2;
    verticalHeader()->setDefaultSectionSize(qMax(twoLines, buttons));
}

void ItemsRegistryView::retranslate()
{
    m_actions->retranslate();
    m_model->retranslate();
}

// Measures each column's natural width: the bold header caption with padding and 8 spare pixels,
// or the widest cell text in the font the model paints it with, whichever is larger; the actions
// column takes at least columnWidth. The widths are stored so applyFit can reuse them on resizes.
void ItemsRegistryView::fitColumns(const CellTexts& widest)
{
    QFont headerFont = horizontalHeader()->font();
    headerFont.setBold(true);
    const QFontMetrics header(headerFont);
    const QFontMetrics bold(weighted(QFont::Bold));
    const QFontMetrics plain(font());
    m_natural.clear();
    for (int c = 0; c < ItemsTableModel::kColumnCount; ++c) {
        const QString caption = m_model->headerData(c, Qt::Horizontal).toString();
        int w = header.horizontalAdvance(caption) + kTextPadding + 8;
        if (c == ItemsTableModel::kActionsColumn) {
            w = qMax(w, m_actions->columnWidth());
        } else {
            const bool isBold = c == CodeColumn || c == NameColumn || c == PriceColumn || c == StockColumn;
            w = qMax(w, (isBold ? bold : plain).horizontalAdvance(widest[std::size_t(c)]) + kTextPadding);
        }
        m_natural << w;
    }
    applyFit();
}

void ItemsRegistryView::applyFit()
{
    // The name and the classifications give way first (elided, whole in their tool tips); when
    // even that is too wide, the columns the item's sheet also shows go: the HSN code, the
    // barcodes, the sub-category, the cost, the department and the VAT rate, in that order. The
    // code, the name, the category, the price, the stock and the actions always stay in sight, and
    // the name takes what is left over.
    QList<ColumnFit::Column> columns;
    // Only the name stretches, and only columns given a minimum are flexible; the spare ranks run
    // from 6 for HSN down to 1 for VAT, following the order described above.
    for (int c = 0; c < int(m_natural.size()); ++c) {
        ColumnFit::Column column;
        column.natural = m_natural[c];
        switch (c) {
        case NameColumn: column.flexible = true; column.minimum = kLeastName; column.stretches = true; break;
        case DepartmentColumn: column.flexible = true; column.minimum = kLeastClass; column.spareRank = 2; break;
        case CategoryColumn: column.flexible = true; column.minimum = kLeastClass; break;
        case SubcategoryColumn: column.flexible = true; column.minimum = kLeastClass; column.spareRank = 4; break;
        case HsnColumn: column.spareRank = 6; break;
        case BarcodesColumn: column.flexible = true; column.minimum = kLeastBarcodes; column.spareRank = 5; break;
        case CostColumn: column.spareRank = 3; break;
        case VatColumn: column.spareRank = 1; break;
        default: break;
        }
        columns << column;
    }
    ColumnFit::apply(this, columns);
}

// An invalid cell rectangle, such as for a row the model lacks, gives an empty rectangle instead
// of a button position.
QRect ItemsRegistryView::actionRect(int row, ItemActionsDelegate::Action action) const
{
    const QRect cell = visualRect(m_model->index(row, ItemsTableModel::kActionsColumn));
    return cell.isValid() ? m_actions->buttonRect(cell, action, layoutDirection()) : QRect();
}

// Repaints only the action cells of the old and the new hovered rows, and only when something
// changed; the pointing-hand cursor marks a button under the pointer.
void ItemsRegistryView::setHover(int row, ItemActionsDelegate::Action action)
{
    if (row == m_hoverRow && action == m_hoverAction)
        return;
    const int old = m_hoverRow;
    m_hoverRow = row;
    m_hoverAction = action;
    for (int r : {old, row})
        if (r >= 0)
            viewport()->update(visualRect(m_model->index(r, ItemsTableModel::kActionsColumn)));
    if (action == ItemActionsDelegate::NoAction)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

// The base handling runs first; then the hover follows the button under the pointer and is cleared
// anywhere outside the actions column.
void ItemsRegistryView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && index.column() == ItemsTableModel::kActionsColumn)
        setHover(index.row(), m_actions->actionAt(visualRect(index), pos, layoutDirection()));
    else
        setHover(-1, ItemActionsDelegate::NoAction);
}

// Until the first fitColumns there are no natural widths, so resizes before then leave the columns
// as they are.
bool ItemsRegistryView::viewportEvent(QEvent* event)
{
    // A scroll bar that comes or goes changes the room without resizing the view.
    if (event->type() == QEvent::Resize && !m_natural.isEmpty())
        applyFit();
    // Leaving the viewport clears the hover, so no button keeps its hover look.
    if (event->type() == QEvent::Leave)
        setHover(-1, ItemActionsDelegate::NoAction);
    return QTableView::viewportEvent(event);
}

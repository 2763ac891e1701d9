/*
 * Shows a registry as a header with a new-entry button, a grid of stat cards, a search field and a
 * table. It also supplies a dialog that creates or edits a row in the shared list. The screen
 * keeps its arguments and feeds them to RegistryTableModel through setSource. The model filters
 * the shared rows by a case-insensitive search and reports one extra column past the data columns.
 * RegistryCellDelegate paints that column as an edit glyph, a status column as a badge and other
 * cells as elided text. Column widths are refitted by applyWidths after each model reset and each
 * viewport resize. CreateEntryDialog writes directly into the shared list, then calls its onSaved
 * callback.
 */
#include "screens/registries/generic_registry_screen.h"
#include "widgets/own_direction_delegate.h"

#include "widgets/column_fit.h"
#include "theme/app_theme.h"
#include "locale/plural.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

namespace {

// Natural width of the trailing edit column. It is also the header's minimum section size, so the
// style's larger minimum cannot widen that column.
constexpr int kEditColumnWidth = 40;
// Padding on each side of a cell's text. applyWidths adds twice this plus 2 to every measured
// width, and the header style sheet pads captions by the same amount, so captions and cell text
// start at the same inset.
constexpr int kCellPadding = 12;

// A label's font and colour on no background of its own.
void styleFlatLabel(QLabel* label, const QFont& font, const QColor& color)
{
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(color.name(QColor::HexArgb)));
}

// A column keyed "status" in any letter case is painted as a badge, measured in the badge font,
// and marked not flexible for ColumnFit.
bool isStatusKey(const QString& key)
{
    return key.toLower() == QLatin1String("status");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Model

RegistryTableModel::RegistryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// An empty query matches every row. Otherwise a row matches when the second member of any of its
// entries contains the lowercased query, so "inv" matches "INV-0042". It compares raw stored
// values, not the text valueText makes of them.
bool RegistryTableModel::rowMatches(const RegistryRow& row, const QString& query)
{
    if (query.isEmpty())
        return true;
    const QString needle = query.toLower();
    for (const auto& entry : row.entries())
        if (entry.second.toLower().contains(needle))
            return true;
    return false;
}

// Rebuilds the visible list inside a model reset and skips null row pointers. The reset fires
// modelReset, which the screen uses to refit column widths after every filter change.
void RegistryTableModel::setSource(const QStringList& columns, const SharedRegistryList& rows, const QString& query)
{
    beginResetModel();
    m_columns = columns;
    m_visible.clear();
    if (rows) {
        for (const RegistryRowPtr& row : *rows)
            if (row && rowMatches(*row, query))
                m_visible.push_back(row);
    }
    endResetModel();
}

// Out-of-range rows give null, including the -1 of an invalid index. The table's click handler
// relies on this to ignore clicks outside any row.
RegistryRowPtr RegistryTableModel::rowAt(int row) const
{
    if (row < 0 || row >= int(m_visible.size()))
        return nullptr;
    return m_visible[size_t(row)];
}

int RegistryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

int RegistryTableModel::columnCount(const QModelIndex& parent) const
{
    // Reports one column more than the data columns. That extra column is the one data reports
    // through IsEditColumnRole.
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

// Display and tool-tip text run the stored value through Registries::valueText for its column.
// StoredValueRole gives the raw value, which the delegate uses to choose a status tone.
QVariant RegistryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_visible.size()))
        return {};
    const RegistryRowPtr& row = m_visible[size_t(index.row())];
    const bool edit = index.column() == editColumn();
    switch (role) {
    case Qt::DisplayRole:
        return edit ? QVariant() : QVariant(Registries::valueText(m_columns[index.column()], row->value(m_columns[index.column()])));
    case Qt::ToolTipRole: // the whole of a value its column elides
        return edit ? QVariant(tr("Edit Record")) : QVariant(Registries::valueText(m_columns[index.column()], row->value(m_columns[index.column()])));
    case StoredValueRole:
        return edit ? QVariant() : QVariant(row->value(m_columns[index.column()]));
    case IsStatusRole:
        return !edit && isStatusKey(m_columns[index.column()]);
    case IsFirstColumnRole:
        return index.column() == 0 && !edit;
    case IsEditColumnRole:
        return edit;
    case RowRole:
        // A raw, unowned pointer. It points at a row that m_visible holds a shared pointer to
        // until the next setSource.
        return QVariant::fromValue<void*>(row.get());
    default:
        return {};
    }
}

QVariant RegistryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) // a narrowed column's caption is whole in its tip
        return section < int(m_columns.size()) ? QVariant(Registries::columnCaption(m_columns[section])) : QVariant(QString());
    return {};
}

// ---------------------------------------------------------------------------------------------
// Delegate

QColor RegistryCellDelegate::statusTone(const QString& value)
{
    // Matching ignores case. Any other value gives an invalid colour, which paint draws as a
    // neutral badge with the border fill and secondary text colour.
    const QString v = value.toLower();
    if (v == QLatin1String("active") || v == QLatin1String("paid") || v == QLatin1String("completed") || v == QLatin1String("approved"))
        return QColor(AppThemePalette::kSuccess);
    if (v == QLatin1String("pending") || v == QLatin1String("draft"))
        return QColor(AppThemePalette::kWarning);
    if (v == QLatin1String("overdue") || v == QLatin1String("rejected"))
        return QColor(AppThemePalette::kDanger);
    return QColor();
}

QSize RegistryCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Cells ask for at least 48 px of height, the same as the fixed row height the screen sets.
    s.setHeight(qMax(s.height(), 48));
    return s;
}

void RegistryCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(r, withOpacity(AppTheme::accent(), 0.04));
    // A one-pixel line along each cell's bottom edge separates the rows, since the table's grid is
    // turned off.
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), AppTheme::border());

    const Qt::LayoutDirection dir = option.direction;
    // The edit glyph is centred in its cell and rendered at the device's pixel ratio. For example,
    // a 40×48 cell puts the 16 px glyph 12 px from the left and 16 px from the top.
    if (index.data(RegistryTableModel::IsEditColumnRole).toBool()) {
        const int size = 16;
        const QPixmap pm = Glyphs::pixmap(QStringLiteral("edit"), AppTheme::accent(), size, painter->device()->devicePixelRatioF());
        painter->drawPixmap(r.left() + (r.width() - size) / 2, r.top() + (r.height() - size) / 2, pm);
        painter->restore();
        return;
    }

    const QString value = index.data(Qt::DisplayRole).toString();
    const QRect inner = r.adjusted(kCellPadding, 0, -kCellPadding, 0);
    // An empty status value draws no badge. Otherwise the uppercased text is elided so that 16 px
    // of badge padding remains. The badge's width is the text width plus 16, capped at the inner
    // width. Its height is the font height plus 8, and it is centred vertically. It is first
    // placed at the inner left, then mirrored by visualRect, so it hugs the right edge in a
    // right-to-left window. For example, with an inner width of 100 and text 40 wide, the badge is
    // 56 wide.
    if (index.data(RegistryTableModel::IsStatusRole).toBool()) {
        if (!value.isEmpty()) {
            // The tone comes from the raw stored value, not the displayed text, so it does not
            // depend on how valueText formats the value.
            const QColor tone = statusTone(index.data(RegistryTableModel::StoredValueRole).toString());
            const QFont font = chromeFont(9, QFont::Bold);
            const QFontMetrics fm(font);
            const QString text = OwnDirection::elided(fm, value.toUpper(), Qt::ElideRight, qMax(0, inner.width() - 16));
            const int w = qMin(inner.width(), fm.horizontalAdvance(text) + 16);
            const int h = fm.height() + 8;
            QRect badge(0, inner.top() + (inner.height() - h) / 2, w, h);
            badge.moveLeft(inner.left());
            badge = QStyle::visualRect(dir, inner, badge);
            painter->setPen(Qt::NoPen);
            painter->setBrush(tone.isValid() ? withOpacity(tone, 0.1) : AppTheme::border());
            painter->drawRoundedRect(badge, 4, 4);
            painter->setPen(tone.isValid() ? tone : AppTheme::textSecondary());
            painter->setFont(font);
            painter->drawText(badge, Qt::AlignCenter, text);
        }
        painter->restore();
        return;
    }

    // The first column is bold in the primary text colour. The other columns use the normal weight
    // in the secondary colour.
    const bool first = index.data(RegistryTableModel::IsFirstColumnRole).toBool();
    const QFont font = chromeFont(12, first ? QFont::Bold : QFont::Normal);
    painter->setFont(font);
    painter->setPen(first ? primaryTextColor() : AppTheme::textSecondary());
    const QString text = OwnDirection::elided(QFontMetrics(font), value, Qt::ElideRight, qMax(0, inner.width()));
    const Qt::Alignment align = QStyle::visualAlignment(dir, Qt::AlignLeft) | Qt::AlignVCenter;
    // The alignment is placed for the window's direction; the value runs in its own, so a number,
    // a code or a date reads left to right in an Arabic window too.
    painter->setLayoutDirection(value.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Single-line drawing keeps an elided value on one row even when it contains line breaks.
    painter->drawText(inner, int(align | Qt::TextSingleLine), text);
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// Screen

GenericRegistryScreen::GenericRegistryScreen(const QString& title, const QString& entityName, const QStringList& columns,
                                             const SharedRegistryList& rows, const QList<RegistryStat>& stats, NewCallback onNew,
                                             EditCallback onEdit, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("genericRegistryScreen"));
    build();
    // build must run first, because render, reached through setArguments, writes into the widgets
    // that build creates.
    setArguments(title, entityName, columns, rows, stats, std::move(onNew), std::move(onEdit));
}

// Replaces every argument and re-renders. The current search text is kept, so the new rows are
// filtered by it at once.
void GenericRegistryScreen::setArguments(const QString& title, const QString& entityName, const QStringList& columns,
                                         const SharedRegistryList& rows, const QList<RegistryStat>& stats, NewCallback onNew,
                                         EditCallback onEdit)
{
    m_title = title;
    m_entityName = entityName;
    m_columns = columns;
    m_rows = rows;
    m_stats = stats;
    m_onNew = std::move(onNew);
    m_onEdit = std::move(onEdit);
    render();
}

// Below 600 px wide there is one column at ratio 5.0, and below 900 px there are two columns at
// 4.0. Otherwise there is one column per stat, at least one, at 4.5. For example, a 1200 px screen
// with 4 stats lays them out 4 across.
GenericRegistryScreen::GridShape GenericRegistryScreen::statGridShape(int availableWidth, int statCount)
{
    if (availableWidth < 600)
        return {1, 5.0};
    if (availableWidth < 900)
        return {2, 4.0};
    return {qMax(1, statCount), 4.5};
}

QString GenericRegistryScreen::subtitleFor(const QString& entityName)
{
    return tr("Manage, view, and track transaction ledgers for %1.").arg(Registries::entityPluralText(entityName));
}

QString GenericRegistryScreen::newButtonText(const QString& entityName)
{
    return tr("NEW %1").arg(Registries::entityText(entityName).toUpper());
}

void GenericRegistryScreen::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(20);

    // Header.
    auto* header = new QHBoxLayout();
    header->setSpacing(16);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("registryTitle"));
    m_subtitleLabel = new QLabel(this);
    m_subtitleLabel->setObjectName(QStringLiteral("registrySubtitle"));
    m_subtitleLabel->setWordWrap(true);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_subtitleLabel);
    header->addLayout(texts, 1);
    m_newButton = new QPushButton(this);
    m_newButton->setObjectName(QStringLiteral("registryNewButton"));
    m_newButton->setCursor(Qt::PointingHandCursor);
    // The new-entry callback is optional. Without one, the button does nothing.
    connect(m_newButton, &QPushButton::clicked, this, [this] {
        if (m_onNew)
            m_onNew();
    });
    header->addWidget(m_newButton, 0, Qt::AlignVCenter);
    root->addLayout(header);

    // Stat cards.
    m_statGrid = new AspectGrid(this);
    m_statGrid->setObjectName(QStringLiteral("registryStats"));
    // A card keeps its height however wide it is drawn: one card across a wide window would
    // otherwise stand a fifth of its width high and push the table's rows out of view.
    m_statGrid->setMaxCellHeight(kStatCardMaxHeight);
    root->addWidget(m_statGrid);

    // Search bar.
    auto* searchCard = new QFrame(this);
    searchCard->setObjectName(QStringLiteral("registrySearchCard"));
    m_searchCard = searchCard;
    auto* sl = new QHBoxLayout(searchCard);
    sl->setContentsMargins(12, 12, 12, 12);
    sl->setSpacing(12);
    m_search = new QLineEdit(searchCard);
    m_search->setObjectName(QStringLiteral("registrySearch"));
    m_search->setPlaceholderText(tr("Search in listing..."));
    // The leading action only carries an icon. render reaches it through actions().first(), so it
    // must stay the line edit's first action.
    m_search->addAction(new QAction(m_search), QLineEdit::LeadingPosition);
    // Each keystroke refilters at once. The reset from setSource refits the column widths, and
    // updateEmptyState shows or hides the overlay.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_searchQuery = text;
        m_model->setSource(m_columns, m_rows, m_searchQuery);
        updateEmptyState();
    });
    // No filter button: a registry has no filters beyond its search, and a dialog that claimed
    // to apply some would change nothing.
    sl->addWidget(m_search, 1);
    root->addWidget(searchCard);

    // Table.
    auto* tableCard = new QFrame(this);
    tableCard->setObjectName(QStringLiteral("registryTableCard"));
    m_tableCard = tableCard;
    auto* tl = new QVBoxLayout(tableCard);
    tl->setContentsMargins(1, 1, 1, 1);
    m_model = new RegistryTableModel(this);
    m_table = new QTableView(tableCard);
    m_table->setObjectName(QStringLiteral("registryTable"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new RegistryCellDelegate(m_table));
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(false);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setMouseTracking(true);
    m_table->setWordWrap(false);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(48);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->horizontalHeader()->setFixedHeight(44);
    // The header's own font is the captions' (as its style sheet draws them), so what measures a
    // caption and what sizes the sections agree.
    m_table->horizontalHeader()->setFont(chromeFont(11, QFont::Bold));
    // Otherwise the style's minimum (about 100 with the header's padding) widens the edit column.
    m_table->horizontalHeader()->setMinimumSectionSize(kEditColumnWidth);
    // Column widths follow the viewport's width rather than the screen's, because a vertical
    // scrollbar appearing narrows the viewport without resizing the screen.
    m_table->viewport()->installEventFilter(this);
    // A reset gives the header default section sizes again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyWidths(); });
    // A click on any cell of a row, not only the edit column, opens that row for editing. rowAt
    // returns null for a click outside the rows.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const RegistryRowPtr row = m_model->rowAt(index.row());
        if (row && m_onEdit)
            m_onEdit(row);
    });
    tl->addWidget(m_table);
    // The empty-state label is a child of the table that is laid over its viewport. It lets mouse
    // events through to the table underneath.
    m_empty = new QLabel(tr("No matching records found."), m_table);
    m_empty->setObjectName(QStringLiteral("registryEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    root->addWidget(tableCard, 1);
}

void GenericRegistryScreen::render()
{
    // Can run again at any time. It re-reads texts, fonts and colours from the translations and
    // theme, then repopulates the stats and the model.
    m_titleLabel->setText(Registries::titleText(m_title));
    styleFlatLabel(m_titleLabel, chromeFont(24, QFont::Bold, true), AppTheme::textPrimary());
    m_subtitleLabel->setText(subtitleFor(m_entityName));
    styleFlatLabel(m_subtitleLabel, chromeFont(12), AppTheme::textSecondary());
    alignLeading(m_titleLabel);
    alignLeading(m_subtitleLabel);
    m_newButton->setText(newButtonText(m_entityName));
    // Read at every render: the screen outlives a language switch.
    m_search->setPlaceholderText(tr("Search in listing..."));
    m_empty->setText(tr("No matching records found."));
    m_newButton->setIcon(Glyphs::icon(QStringLiteral("add"), Qt::white, 16));

    AppTheme::cardDecoration().applyTo(m_searchCard);
    AppTheme::cardDecoration().applyTo(m_tableCard);
    m_search->actions().first()->setIcon(Glyphs::icon(QStringLiteral("search"), AppTheme::textMuted(), 16));
    m_empty->setFont(chromeFont(13));
    m_empty->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                               .arg(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::surface()).name()));
    // The captions in the whole family list the widths are measured with: with the first family
    // alone an Arabic caption falls back to a wider face and is cut.
    QStringList families;
    // Each family is quoted, so a name containing spaces stays one entry in the style sheet's
    // font-family list.
    for (const QString& family : AppTheme::bodyFontFamilies())
        families << QLatin1Char('"') + family + QLatin1Char('"');
    const QString headerFamilies = families.join(QStringLiteral(", "));
    m_table->setStyleSheet(
        QStringLiteral("QTableView { background: transparent; border: none; }"
                       "QHeaderView { background: %1; border: none; }"
                       "QHeaderView::section { background: %1; color: %2; border: none; border-bottom: 1px solid %3;"
                       " padding: 0px %4px; font-family: %5; font-size: 11px; font-weight: 700; }"
                       "QTableCornerButton::section { background: %1; border: none; }")
            .arg(AppTheme::background().name(), AppTheme::textSecondary().name(), AppTheme::border().name())
            .arg(kCellPadding)
            .arg(headerFamilies));

    // The header cells start at the leading edge (QHeaderView does not mirror by itself).
    m_table->horizontalHeader()->setDefaultAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft)
                                                     | Qt::AlignAbsolute | Qt::AlignVCenter);

    // Stats first, then the model, widths and empty state. updateEmptyState reads the row count
    // that setSource has just set.
    renderStats();
    m_model->setSource(m_columns, m_rows, m_searchQuery);
    applyWidths();
    updateEmptyState();
}

void GenericRegistryScreen::renderStats()
{
    // Every card is rebuilt from m_stats. The grid hides when there are no stats.
    m_statGrid->clearCells();
    m_statGrid->setVisible(!m_stats.isEmpty());
    int index = 0;
    for (const RegistryStat& stat : m_stats) {
        auto* card = new QFrame();
        // Cards are named by their position, so the first stat's card is registryStat0.
        card->setObjectName(QStringLiteral("registryStat%1").arg(index++));
        AppTheme::cardDecoration().applyTo(card);
        auto* l = new QHBoxLayout(card);
        l->setContentsMargins(16, 8, 16, 8);
        l->setSpacing(12);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addStretch(1);
        auto* label = new ElidedLabel(stat.shownLabel(), card);
        label->setObjectName(QStringLiteral("statLabel"));
        label->setFont(chromeFont(10, QFont::Bold));
        label->setColor(AppTheme::textSecondary());
        auto* value = new ElidedLabel(stat.shownValue(), card);
        value->setObjectName(QStringLiteral("statValue"));
        value->setFont(chromeFont(18, QFont::Bold, true));
        value->setColor(AppTheme::textPrimary());
        texts->addWidget(label);
        texts->addWidget(value);
        texts->addStretch(1);
        l->addLayout(texts, 1);
        auto* badge = new GlyphBadge(stat.icon, stat.color, 32, 16, card);
        badge->setObjectName(QStringLiteral("statBadge"));
        l->addWidget(badge, 0, Qt::AlignVCenter);
        m_statGrid->addCell(card);
    }
    // The shape uses the screen's current width. resizeEvent applies it again whenever the width
    // changes.
    const GridShape shape = statGridShape(width(), int(m_stats.size()));
    m_statGrid->setShape(shape.columns, shape.ratio, 16);
}

void GenericRegistryScreen::applyWidths()
{
    // Each column asks for its caption and its widest value (of the first rows: a long registry
    // elides the rest, whole in their tool tips) and gives way down to its caption; the first
    // column takes what is left over.
    const int columns = int(m_columns.size());
    QHeaderView* header = m_table->horizontalHeader();
    const QFontMetrics caption(header->font());
    const QFontMetrics plain(chromeFont(12));
    const QFontMetrics bold(chromeFont(12, QFont::Bold));
    const QFontMetrics badge(chromeFont(9, QFont::Bold));
    QList<ColumnFit::Column> fits;
    // Only the first 200 visible rows are measured, which bounds the cost for long registries.
    const int rows = qMin(m_model->rowCount(), 200);
    for (int c = 0; c < columns; ++c) {
        ColumnFit::Column column;
        const bool status = isStatusKey(m_columns[c]);
        // The least width is the caption plus padding. For example, a caption 60 px wide gives 60
        // + 24 + 2 = 86. A value 150 px wide in that column makes its natural width 176 and its
        // minimum 86.
        const int least = caption.horizontalAdvance(Registries::columnCaption(m_columns[c])) + 2 * kCellPadding + 2;
        int widest = least;
        for (int r = 0; r < rows; ++r) {
            const QString value = m_model->index(r, c).data().toString();
            // Status values are measured as the delegate draws them: uppercased in the badge font,
            // plus 16. The first column is measured bold, and the others plain.
            const int w = status ? badge.horizontalAdvance(value.toUpper()) + 16 : (c == 0 ? bold : plain).horizontalAdvance(value);
            widest = qMax(widest, w + 2 * kCellPadding + 2);
        }
        column.natural = widest;
        // widest starts at least and only grows, so the minimum is always the caption width.
        column.minimum = qMin(least, widest);
        column.flexible = !status;
        column.stretches = c == 0;
        fits << column;
    }
    // The edit column asks only for its fixed natural width. It is added after the data columns,
    // so fit.widths has one entry more than m_columns.
    ColumnFit::Column edit;
    edit.natural = kEditColumnWidth;
    fits << edit;
    // ColumnFit shares the viewport's width among the columns. The loop then applies all columns +
    // 1 widths, edit column included.
    const ColumnFit::Fit fit = ColumnFit::fit(fits, m_table->viewport()->width());
    for (int c = 0; c <= columns; ++c)
        header->resizeSection(c, fit.widths[c]);
    // m_empty is created after the viewport filter and the reset connection, so this check covers
    // width updates that arrive before it exists.
    if (m_empty)
        m_empty->setGeometry(m_table->viewport()->geometry());
}

void GenericRegistryScreen::updateEmptyState()
{
    // The overlay shows whenever the filtered model is empty, whether the search matched nothing
    // or the registry has no rows.
    m_empty->setVisible(m_model->rowCount() == 0);
    m_empty->setGeometry(m_table->viewport()->geometry());
    // The overlay is raised so it stays above the table's viewport, which is also a child of the
    // table.
    m_empty->raise();
}

void GenericRegistryScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the stat grid's shape follows the screen's width here. Column widths follow the
    // viewport through eventFilter.
    const GridShape shape = statGridShape(width(), int(m_stats.size()));
    m_statGrid->setShape(shape.columns, shape.ratio, 16);
}

bool GenericRegistryScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on, so the viewport still handles its own resize.
    if (m_table && watched == m_table->viewport() && event->type() == QEvent::Resize)
        applyWidths();
    return QWidget::eventFilter(watched, event);
}

// After render, repolish re-applies style rules to the new-entry button, and the viewport update
// repaints cells in the current theme colours.
void GenericRegistryScreen::refreshView()
{
    render();
    StyleKit::repolish(m_newButton);
    m_table->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Create-entry dialog

CreateEntryDialog::CreateEntryDialog(const QString& entityName, const SharedRegistryList& rows, const QStringList& columns,
                                     const RegistryRowPtr& editRow, const QDate& today, std::function<void()> onSaved, QWidget* parent)
    : QDialog(parent)
    , m_entityName(entityName)
    , m_rows(rows)
    , m_columns(columns)
    , m_editRow(editRow)
    , m_onSaved(std::move(onSaved))
{
    setObjectName(QStringLiteral("createEntryDialog"));
    // The heading and the save button's text both depend on whether an existing row was passed for
    // editing.
    const QString heading = (isEdit() ? tr("Edit %1 Entry") : tr("New %1 Entry")).arg(Registries::entityText(entityName));
    setWindowTitle(heading);
    setFixedWidth(440);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 24, 24, 20);
    root->setSpacing(16);

    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(10);
    m_titleIcon = new QLabel(this);
    m_titleText = new QLabel(heading, this);
    m_titleText->setObjectName(QStringLiteral("entryTitle"));
    titleRow->addWidget(m_titleIcon);
    titleRow->addWidget(m_titleText, 1);
    root->addLayout(titleRow);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("entryScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#entryFields { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("entryFields"));
    content->setAutoFillBackground(false);
    auto* fields = new QVBoxLayout(content);
    fields->setContentsMargins(0, 0, 4, 0);
    fields->setSpacing(6);

    // The first column whose key contains "date" (case-sensitive) is remembered, so a new entry
    // can start with today's date in it.
    int dateColumn = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (dateColumn < 0 && columns[i].contains(QLatin1String("date")))
            dateColumn = i;
        auto* label = new QLabel(fieldLabel(columns[i]), content);
        label->setObjectName(QStringLiteral("entryLabel:") + columns[i]);
        auto* edit = new QLineEdit(content);
        edit->setObjectName(QStringLiteral("entryField:") + columns[i]);
        // When editing, each field starts with the row's stored value for its column. A new entry
        // starts empty.
        edit->setText(editRow ? editRow->value(columns[i]) : QString());
        fields->addWidget(label);
        fields->addWidget(edit);
        if (i + 1 < columns.size())
            fields->addSpacing(8);
        m_labels << label;
        m_fields << edit;
    }
    fields->addStretch(1);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);

    if (!isEdit()) {
        if (!columns.isEmpty() && !columns.first().isEmpty()) {
            // A new entry's first field takes the number Registries::registryNumbering gives for
            // the current row count, if it gives one. For example, a list of 12 rows asks for
            // number 12, and a null list asks for 0.
            if (const auto number = Registries::registryNumbering(entityName, rows ? int(rows->size()) : 0))
                m_fields.first()->setText(*number);
        }
        if (dateColumn >= 0)
            m_fields[dateColumn]->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    }

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_cancel = new QPushButton(tr("CANCEL"), this);
    m_cancel->setObjectName(QStringLiteral("entryCancelButton"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    // Neither button is auto-default, so pressing Enter in a field does not trigger either button.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new QPushButton(isEdit() ? tr("UPDATE ENTRY") : tr("SAVE ENTRY"), this);
    m_save->setObjectName(QStringLiteral("entrySaveButton"));
    m_save->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &CreateEntryDialog::save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    root->addLayout(buttons);

    // Tall registries scroll inside the dialog rather than growing it past the screen.
    content->adjustSize();
    // The scroll area asks for the whole form's height up to 420 px. For example, a form 600 px
    // tall gets 420 and scrolls the rest.
    scroll->setMinimumHeight(qMin(content->sizeHint().height(), 420));
    refreshView();
}

QString CreateEntryDialog::fieldLabel(const QString& columnKey)
{
    return Registries::fieldCaption(columnKey);
}

QLineEdit* CreateEntryDialog::field(const QString& columnKey) const
{
    // The field is found by the column's position in m_columns. An unknown key gives null.
    const int i = int(m_columns.indexOf(columnKey));
    return i >= 0 ? m_fields.value(i) : nullptr;
}

// A fresh row is built from the trimmed text of every field. A new row goes to the front of the
// shared list. An edit replaces the edited row's pointer, matched by identity, and leaves the old
// row object as it was. If the edited row is no longer in the list, the list is left unchanged.
void CreateEntryDialog::save()
{
    auto row = std::make_shared<RegistryRow>();
    for (int i = 0; i < m_columns.size(); ++i)
        row->set(m_columns[i], m_fields[i]->text().trimmed());
    if (m_rows) {
        if (!isEdit()) {
            m_rows->insert(m_rows->begin(), row);
        } else {
            const auto it = std::find(m_rows->begin(), m_rows->end(), m_editRow);
            if (it != m_rows->end())
                *it = row;
        }
    }
    // These values are copied before accept(), so nothing after it reads the dialog's members.
    const bool edited = isEdit();
    const QString entity = m_entityName;
    const auto onSaved = m_onSaved;
    accept();
    // The callback runs after the shared list has changed, so a screen it re-renders sees the
    // saved row.
    if (onSaved)
        onSaved();
    TransientMessages::instance().showSuccess((edited ? tr("Updated %1 successfully") : tr("Created new %1 successfully"))
                                                  .arg(Registries::entityText(entity)));
}

void CreateEntryDialog::refreshView()
{
    // Restyles the title and field labels with the current theme and fonts. The constructor calls
    // it once.
    Glyphs::setOn(m_titleIcon, QStringLiteral("add_box"), AppTheme::accent(), 20);
    styleFlatLabel(m_titleText, chromeFont(17, QFont::Bold, true), AppTheme::textPrimary());
    alignLeading(m_titleText);
    for (QLabel* label : m_labels) {
        styleFlatLabel(label, chromeFont(11, QFont::Bold), AppTheme::textSecondary());
        alignLeading(label);
    }
}

CreateEntryDialog* showCreateEntryModal(QWidget* parent, const QString& entityName, const SharedRegistryList& rows,
                                        const QStringList& columns, const RegistryRowPtr& editRow, std::function<void()> onSaved,
                                        const QDate& today)
{
    // The dialog is on the heap and is deleted when it closes. open() shows it window-modal and
    // returns at once, so the caller gets the pointer while the dialog is still open.
    auto* dialog = new CreateEntryDialog(entityName, rows, columns, editRow, today, std::move(onSaved), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

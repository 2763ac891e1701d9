#include "screens/pos/catalog_view.h"
#include "screens/pos/keypad_kit.h"

#include "screens/pos/catalog_model.h"
#include "screens/pos/catalog_tile_delegate.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/live_text.h"
#include "widgets/style_kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The category chips in rows: as many as fit on a row, the rest on the next, from the reading
// side, so that no chip is cut at the strip's edge.
class ChipFlow : public QLayout {
public:
    explicit ChipFlow(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    ~ChipFlow() override
    {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }
    void addItem(QLayoutItem* item) override { m_items << item; }
    void insertWidget(int index, QWidget* widget)
    {
        addChildWidget(widget);
        m_items.insert(qBound(0, index, int(m_items.size())), new QWidgetItem(widget));
        invalidate();
    }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override
    {
        // One row of all the chips is what the strip would like; it wraps when given less.
        int w = 0, h = 0;
        for (QLayoutItem* item : m_items) {
            w += item->sizeHint().width() + (w > 0 ? kGap : 0);
            h = qMax(h, item->sizeHint().height());
        }
        return {w, h};
    }
    QSize minimumSize() const override
    {
        QSize s;
        for (QLayoutItem* item : m_items)
            s = s.expandedTo(item->minimumSize());
        return s;
    }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        place(rect, true);
    }

private:
    static constexpr int kGap = 6;
    int place(const QRect& rect, bool apply) const
    {
        const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
        int x = 0, y = 0, rowHeight = 0;
        for (QLayoutItem* item : m_items) {
            const QSize size = item->sizeHint();
            if (x > 0 && x + size.width() > rect.width()) {
                x = 0;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            if (apply) {
                const int left = rtl ? rect.right() + 1 - x - size.width() : rect.left() + x;
                item->setGeometry(QRect(QPoint(left, rect.top() + y), size));
            }
            x += size.width() + kGap;
            rowHeight = qMax(rowHeight, size.height());
        }
        return y + rowHeight;
    }
    QList<QLayoutItem*> m_items;
};

} // namespace

CatalogView::CatalogView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("posCatalog"));
    setAttribute(Qt::WA_StyledBackground, true);
    // The view's sheet goes on before its parts are made, each inside its parent: the parts are
    // styled once, as they are made.
    StyleKit::setSheet(this, viewSheet());
    m_model = new CatalogModel(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    auto* chipStrip = new QWidget(this);
    chipStrip->setObjectName(QStringLiteral("posCategoryChips"));
    auto* chipRow = new ChipFlow(chipStrip);
    m_chipRow = chipRow;
    QSizePolicy chipPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    chipPolicy.setHeightForWidth(true);
    chipStrip->setSizePolicy(chipPolicy);
    chipStrip->setMinimumWidth(120);
    top->addWidget(chipStrip, 1, Qt::AlignTop);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("posCatalogSearch"));
    LiveText::bind(m_search, [f = m_search] { f->setPlaceholderText(tr("Search items...")); });
    m_search->setFixedSize(180, 36);
    KeypadKit::fitFieldPadding(m_search, 36);
    m_search->addAction(Glyphs::icon(QStringLiteral("search"), AppTheme::textMuted(), 16), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    top->addWidget(m_search, 0, Qt::AlignTop);
    column->addLayout(top);

    m_stack = new QStackedWidget(this);
    m_grid = new QListView(m_stack);
    m_grid->setObjectName(QStringLiteral("posCatalogGrid"));
    m_grid->setViewMode(QListView::ListMode);
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setWrapping(true);
    m_grid->setMovement(QListView::Static);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setUniformItemSizes(true);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setMouseTracking(true);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setModel(m_model);
    m_grid->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_delegate = new CatalogTileDelegate(m_model, m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit itemTapped(m_model->itemIndexAt(index.row()));
    });
    m_stack->addWidget(m_grid);
    auto* emptyPage = new QWidget(m_stack);
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    auto* box = new QLabel(emptyPage);
    Glyphs::setOn(box, QStringLiteral("inventory"), AppTheme::textMuted(), 44);
    emptyColumn->addWidget(box, 0, Qt::AlignHCenter);
    m_empty = new QLabel(emptyPage);
    LiveText::bind(m_empty, [l = m_empty] { l->setText(tr("No items found in this category.")); });
    m_empty->setObjectName(QStringLiteral("posCatalogEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_empty);
    emptyColumn->addStretch(1);
    m_stack->addWidget(emptyPage);
    column->addWidget(m_stack, 1);
    const auto showGridOrEmpty = [this] { m_stack->setCurrentIndex(m_model->rowCount() ? 0 : 1); };
    connect(m_model, &QAbstractItemModel::modelReset, this, showGridOrEmpty);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { setCategories(m_model->listCategories()); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, showGridOrEmpty);
    setCategories(m_model->listCategories());
    refreshColors();
    // Until a list is given the grid stands empty: no list yet is not "no items".
    m_stack->setCurrentIndex(0);
}

void CatalogView::setItems(const SharedItems& items) { m_model->setItems(items); }

// One chip per category the items have: a grocery shows no "Pharmacy & Health". A chip whose
// category is among the counter's usual ones reads in the current language; another shows the
// name the items give it.
void CatalogView::setCategories(const QStringList& categories)
{
    QStringList shown;
    for (QPushButton* chip : std::as_const(m_chips))
        shown << chip->property("category").toString();
    if (shown == categories)
        return;
    qDeleteAll(m_chips);
    m_chips.clear();
    for (int i = 0; i < categories.size(); ++i) {
        const QString category = categories[i];
        auto* chip = new QPushButton(chipText(category).replace(QLatin1Char('&'), QStringLiteral("&&")), m_chipRow->parentWidget());
        chip->setObjectName(QStringLiteral("posCategoryChip"));
        chip->setProperty("category", category);
        chip->setFixedHeight(30);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFocusPolicy(Qt::NoFocus);
        connect(chip, &QPushButton::clicked, this, [this, category] { selectCategory(category); });
        static_cast<ChipFlow*>(m_chipRow)->insertWidget(i, chip);
        m_chips << chip;
    }
    // A category the new list no longer has shows every item again.
    if (!categories.contains(m_category)) {
        m_category = QStringLiteral("All");
        applyFilter();
    }
    refreshChips();
}

QStringList CatalogView::chipCategories() const
{
    QStringList out;
    for (QPushButton* chip : m_chips)
        out << chip->property("category").toString();
    return out;
}

QString CatalogView::chipText(const QString& category)
{
    for (const QString& known : CatalogModel::categories())
        if (known.compare(category, Qt::CaseInsensitive) == 0)
            return tr(known.toLatin1().constData());
    return category;
}

void CatalogView::setCurrency(const QString& currency)
{
    m_delegate->setCurrency(currency);
    m_grid->viewport()->update();
}

void CatalogView::selectCategory(const QString& category)
{
    if (category == m_category)
        return;
    m_category = category;
    refreshChips();
    applyFilter();
}

void CatalogView::applyFilter() { m_model->setFilter(m_category, m_search->text()); }

QString CatalogView::viewSheet()
{
    return QStringLiteral("#posCatalog { background: %1; border: 1px solid %2; border-radius: 10px; }")
        .arg(AppTheme::surface().name(), AppTheme::border().name());
}

void CatalogView::refreshColors()
{
    // Only what changed is styled again: the tile grid lays out every row again on a new sheet.
    StyleKit::setSheet(this, viewSheet());
    StyleKit::setSheet(m_empty, QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    refreshChips();
    m_grid->viewport()->update();
}

void CatalogView::refreshChips()
{
    for (QPushButton* chip : std::as_const(m_chips)) {
        const QString category = chip->property("category").toString();
        const QString text = chipText(category).replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (chip->text() != text)
            chip->setText(text);
        const bool selected = category == m_category;
        StyleKit::setSheet(chip, selected ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 15px; "
                                                      "padding: 0 12px; font-weight: 600; }")
                                           .arg(AppTheme::accent().name())
                                     : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                                      "border-radius: 15px; padding: 0 12px; }")
                                           .arg(AppTheme::surface().name(), AppTheme::textPrimary().name(), AppTheme::border().name()));
    }
}

void CatalogView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTiles();
}

bool CatalogView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        layoutTiles();
    return QWidget::eventFilter(watched, event);
}

void CatalogView::layoutTiles()
{
    // Tiles at most 180 wide, 10 apart both ways, each 1.1 times as wide as high (taller where the
    // tile needs it for its lines); each grid cell
    // holds one tile and half of the gap around it.
    const int gap = 10;
    // The list lays out its rows leaving room for the scroll bar it may need: a row planned on
    // the whole width would lose its last tile to the next row and leave that room empty.
    const int bar = m_grid->verticalScrollBar()->isVisible() ? 0 : m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid->verticalScrollBar());
    const int width = std::max(1, m_grid->viewport()->width() - bar - 1);
    const int columns = tileColumns(width);
    const int cellWidth = std::max(40, width / columns);
    const int tileHeight = std::max(int((cellWidth - gap) / 1.1), CatalogTileDelegate::minimumTileHeight() - gap);
    const QSize cell(cellWidth, tileHeight + gap);
    if (m_grid->gridSize() == cell)
        return;
    m_delegate->setTileSize(cell);
    m_grid->setGridSize(cell);
}

int CatalogView::tileColumns(int width)
{
    // The fewest columns whose cells, width / columns in whole pixels, are at most 190 wide (a
    // tile of at most 180 and its 10-pixel gap): a width of 761 holds four cells of 190.
    constexpr int kMaxCell = 180 + 10;
    return std::max(1, width / (kMaxCell + 1) + 1);
}

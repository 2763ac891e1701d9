#include "screens/pos/catalog_view.h"
#include "screens/pos/keypad_kit.h"

#include "screens/pos/catalog_model.h"
#include "screens/pos/catalog_tile_delegate.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

CatalogView::CatalogView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("posCatalog"));
    setAttribute(Qt::WA_StyledBackground, true);
    m_model = new CatalogModel(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    auto* chipStrip = new QWidget();
    auto* chipRow = new QHBoxLayout(chipStrip);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    for (const QString& category : CatalogModel::categories()) {
        auto* chip = new QPushButton(tr(category.toLatin1().constData()).replace(QLatin1Char('&'), QStringLiteral("&&")));
        chip->setObjectName(QStringLiteral("posCategoryChip"));
        chip->setProperty("category", category);
        chip->setFixedHeight(30);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFocusPolicy(Qt::NoFocus);
        connect(chip, &QPushButton::clicked, this, [this, category] { selectCategory(category); });
        chipRow->addWidget(chip);
        m_chips << chip;
    }
    chipRow->addStretch(1);
    auto* chipScroll = new QScrollArea();
    chipScroll->setWidget(chipStrip);
    chipScroll->setWidgetResizable(true);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setFixedHeight(36);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setFocusPolicy(Qt::NoFocus);
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    top->addWidget(chipScroll, 1);
    m_search = new QLineEdit();
    m_search->setObjectName(QStringLiteral("posCatalogSearch"));
    m_search->setPlaceholderText(tr("Search items..."));
    m_search->setFixedSize(180, 36);
    KeypadKit::fitFieldPadding(m_search, 36);
    m_search->addAction(Glyphs::icon(QStringLiteral("search"), AppTheme::textMuted(), 16), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    top->addWidget(m_search);
    column->addLayout(top);

    m_stack = new QStackedWidget();
    m_grid = new QListView();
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
    m_delegate = new CatalogTileDelegate(m_model, m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit itemTapped(m_model->itemIndexAt(index.row()));
    });
    m_stack->addWidget(m_grid);
    auto* emptyPage = new QWidget();
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    auto* box = new QLabel();
    Glyphs::setOn(box, QStringLiteral("inventory"), AppTheme::textMuted(), 44);
    emptyColumn->addWidget(box, 0, Qt::AlignHCenter);
    m_empty = new QLabel(tr("No items found in this category."));
    m_empty->setObjectName(QStringLiteral("posCatalogEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_empty);
    emptyColumn->addStretch(1);
    m_stack->addWidget(emptyPage);
    column->addWidget(m_stack, 1);
    const auto showGridOrEmpty = [this] { m_stack->setCurrentIndex(m_model->rowCount() ? 0 : 1); };
    connect(m_model, &QAbstractItemModel::modelReset, this, showGridOrEmpty);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, showGridOrEmpty);
    refreshColors();
    m_stack->setCurrentIndex(1);
}

void CatalogView::setItems(const SharedItems& items) { m_model->setItems(items); }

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
    refreshColors();
    applyFilter();
}

void CatalogView::applyFilter() { m_model->setFilter(m_category, m_search->text()); }

void CatalogView::refreshColors()
{
    setStyleSheet(QStringLiteral("#posCatalog { background: %1; border: 1px solid %2; border-radius: 10px; }")
                      .arg(AppTheme::surface().name(), AppTheme::border().name()));
    m_grid->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    for (QPushButton* chip : m_chips) {
        const bool selected = chip->property("category").toString() == m_category;
        chip->setStyleSheet(selected ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 15px; "
                                                      "padding: 0 12px; font-weight: 600; }")
                                           .arg(AppTheme::accent().name())
                                     : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                                      "border-radius: 15px; padding: 0 12px; }")
                                           .arg(AppTheme::surface().name(), AppTheme::textPrimary().name(), AppTheme::border().name()));
    }
    m_grid->viewport()->update();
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
    const int width = std::max(1, m_grid->viewport()->width() - 1);
    const int columns = std::max(1, int(std::ceil(double(width) / double(180 + gap))));
    const int cellWidth = std::max(40, width / columns);
    const int tileHeight = std::max(int((cellWidth - gap) / 1.1), CatalogTileDelegate::minimumTileHeight() - gap);
    const QSize cell(cellWidth, tileHeight + gap);
    if (m_grid->gridSize() == cell)
        return;
    m_delegate->setTileSize(cell);
    m_grid->setGridSize(cell);
}

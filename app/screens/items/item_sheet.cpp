/*
 * Builds the item sheet. The header holds a badge, the item's name, a line with its codes and a
 * close button. Below it a tab widget holds a profile page, built once from the item, and a
 * transactions tab. The transactions tab is a stack of three pages: spinner, empty note and
 * movements table. renderTransactions picks the page from m_isLoading and m_movements. The
 * constructor renders first and then fetches. The reply replaces the movements, clears loading,
 * renders again and emits transactionsLoaded.
 */
#include "screens/items/item_sheet.h"

#include "items/items_registry_model.h"
#include "screens/items/item_movements_table.h"
#include "services/api_client.h"
#include "services/items_service.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "utils/async.h"
#include "widgets/chrome_kit.h"
#include "widgets/modal_sheet.h"
#include "widgets/spinner.h"
#include "widgets/transient_messages.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ItemsRegistryModel;

namespace {
// Captions and values start on the reading side: QLabel otherwise follows its English text to
// the left in Arabic, away from the tiles' and cards' leading edge.
void alignSheetLabels(QWidget* root)
{
    // Labels that show an image are skipped, and so are labels already centred, right-aligned or
    // absolutely aligned. Others move to the leading edge but keep their vertical alignment bits.
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->pixmap().isNull() && !(label->alignment() & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignAbsolute)))
            StyleKit::alignLeading(label, label->alignment() & Qt::AlignVertical_Mask);
}

// Falls back when the field's text is empty, for example "-" for a missing SKU.
QString orDefault(const ItemText& field, const QString& fallback)
{
    const QString t = field.text();
    return t.isEmpty() ? fallback : t;
}
// A caption's muted tone, deepened where it reads faintly on `background`.
QColor captionTone(const QColor& background) { return StyleKit::legibleOn(AppTheme::textMuted(), background); }
} // namespace

ItemSheet::ItemSheet(const Item& item, const Json& user, const QString& baseCurrency, QWidget* parent)
    : QWidget(parent), m_item(item), m_user(user), m_baseCurrency(baseCurrency)
{
    setObjectName(QStringLiteral("itemSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 16);
    auto* header = new QHBoxLayout;
    auto* badge = new GlyphBadge(QStringLiteral("inventory_2"), AppTheme::accent(), 44, 22, this);
    header->addWidget(badge);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(item.itemName.text(), this);
    name->setObjectName(QStringLiteral("sheetTitle"));
    name->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    const QString department = item.department.text();
    // Codes are forced left to right and the department is isolated. An empty department reads
    // "General".
    auto* line = new QLabel(tr("SKU: %1 | HSN: %2 | Dept: %3")
                                .arg(AppLocale::leftToRight(orDefault(item.itemCode, QStringLiteral("-"))),
                                     AppLocale::leftToRight(orDefault(item.hsnCode, QStringLiteral("-"))),
                                     department.isEmpty() ? tr("General") : AppLocale::isolated(department)),
                            this);
    line->setObjectName(QStringLiteral("sheetSubtitle"));
    line->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    texts->addWidget(name);
    texts->addWidget(line);
    header->addLayout(texts, 1);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setProperty("variant", "text");
    close->setIcon(Glyphs::icon(QStringLiteral("close"), AppTheme::textSecondary(), 20));
    // Walks up the parents to the enclosing ModalSheet and closes it. With no such ancestor the
    // click does nothing.
    connect(close, &QPushButton::clicked, this, [this] {
        for (QWidget* p = parentWidget(); p; p = p->parentWidget())
            if (auto* sheet = qobject_cast<ModalSheet*>(p)) {
                sheet->done(0);
                return;
            }
    });
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("sheetTabs"));
    // The doubled ampersand shows one literal "&" instead of marking a shortcut.
    m_tabs->addTab(buildProfile(), tr("Item Profile && Multi-Units"));
    // Page order matters: renderTransactions selects 0 for the spinner, 1 for the empty note and 2
    // for the table.
    m_txPages = new QStackedWidget;
    auto* spinnerPage = new QWidget;
    auto* sl = new QVBoxLayout(spinnerPage);
    sl->addWidget(new Spinner(28, spinnerPage), 0, Qt::AlignCenter);
    auto* empty = new QLabel(tr("No stock movement or transaction history recorded yet."));
    empty->setObjectName(QStringLiteral("noTransactionsText"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("color: %1;").arg(captionTone(AppTheme::surface()).name()));
    m_txTable = new ItemMovementsView;
    m_txTable->setObjectName(QStringLiteral("transactionsTable"));
    m_txPages->addWidget(spinnerPage);
    m_txPages->addWidget(empty);
    m_txPages->addWidget(m_txTable);
    m_tabs->addTab(m_txPages, tr("Transactions View && History"));
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs, 1);
    // Rendering before the fetch shows the empty note when the fetch returns early for a missing
    // dataid or item id.
    renderTransactions();
    _fetchTransactions();
    // Runs last, so it reaches every label already built in both tabs.
    alignSheetLabels(this);
}

ItemSheet* ItemSheet::open(QWidget* anchor, const Item& item, const Json& user, const QString& baseCurrency)
{
    auto* sheet = new ItemSheet(item, user, baseCurrency);
    QWidget* window = anchor->window();
    // Minimum height is 85 % of the window less 12; an 800 px window gives 668. The anchor must be
    // non-null.
    sheet->setMinimumHeight(int(window->height() * 0.85) - 12);
    ModalSheet::open(anchor, sheet, 0.85);
    return sheet;
}

QWidget* ItemSheet::infoTile(const QString& label, const QString& value)
{
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("infoTile"));
    // The six tiles share the row's width (up to 160 each), so a narrow sheet does not scroll.
    tile->setMinimumWidth(96);
    tile->setMaximumWidth(160);
    // Expanding between 96 and 160 px lets the six tiles share the row's width.
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tile->setStyleSheet(QStringLiteral("QFrame#infoTile { background: %1; border: 1px solid %2; border-radius: 8px; }")
                            .arg(AppTheme::surface().name(), AppTheme::border().name()));
    auto* l = new QVBoxLayout(tile);
    auto* caption = new QLabel(label, tile);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; border: none;").arg(captionTone(AppTheme::surface()).name()));
    caption->setWordWrap(true);
    auto* v = new QLabel(value, tile);
    v->setObjectName(QStringLiteral("tileValue"));
    v->setStyleSheet(QStringLiteral("font-weight: 700; border: none;"));
    v->setWordWrap(true);
    l->addWidget(caption);
    l->addWidget(v);
    return tile;
}

QWidget* ItemSheet::buildProfile()
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    auto caption = [page](const QString& t) {
        auto* c = new QLabel(t, page);
        // Spaced capitals in English; Arabic letters spaced apart would not join.
        c->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: 700; letter-spacing: %2px;")
                             .arg(captionTone(AppTheme::surface()).name())
                             .arg(t.isRightToLeft() ? 0 : 1));
        return c;
    };
    l->addWidget(caption(tr("CLASSIFICATIONS & TAX METADATA")));
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    tiles->addWidget(infoTile(tr("Department"), textOrDash(m_item.department)));
    tiles->addWidget(infoTile(tr("Category"), textOrDash(m_item.category)));
    tiles->addWidget(infoTile(tr("Sub-Category"), textOrDash(m_item.subcategory)));
    tiles->addWidget(infoTile(tr("HSN / SAC Code"), textOrDash(m_item.hsnCode)));
    tiles->addWidget(infoTile(tr("Barcode EAN/UPC"), textOrDash(m_item.barcode)));
    tiles->addWidget(infoTile(tr("Tax Rate (%)"), vatText(m_item)));
    tiles->addStretch(1);
    l->addLayout(tiles);
    auto* divider = new QFrame(page);
    divider->setProperty("themeRole", "divider");
    divider->setFixedHeight(1);
    l->addWidget(divider);
    l->addWidget(caption(tr("BASE UNIT & ALTERNATE PRICING SCHEMES")));
    // An item without a unit is shown in "Pcs".
    const QString unit = m_item.unit.text(QStringLiteral("Pcs"));
    // Returns a right-aligned layout with buy and sell lines in the base currency. The sell line's
    // green is made legible on a 6 % accent tint over the surface, the same tint as the base unit
    // card's background.
    auto priceColumn = [this](QWidget* parent, const ItemNumber& purchasePrice, const ItemNumber& sellingPrice) {
        auto* v = new QVBoxLayout;
        auto* buy = new QLabel(tr("Buy: %1 %2").arg(AppLocale::leftToRight(m_baseCurrency), AppLocale::leftToRight(money(purchasePrice))), parent);
        auto* sell = new QLabel(tr("Sell: %1 %2").arg(AppLocale::leftToRight(m_baseCurrency), AppLocale::leftToRight(money(sellingPrice))), parent);
        buy->setStyleSheet(QStringLiteral("border: none;"));
        sell->setStyleSheet(QStringLiteral("border: none; font-weight: 700; color: %1;")
                                .arg(StyleKit::legibleOn(MessageColors::success(), StyleKit::over(AppTheme::accent(), 0.06, AppTheme::surface())).name()));
        v->addWidget(buy, 0, Qt::AlignRight);
        v->addWidget(sell, 0, Qt::AlignRight);
        return v;
    };
    auto* base = new QFrame(page);
    base->setObjectName(QStringLiteral("baseUnitCard"));
    base->setStyleSheet(QStringLiteral("QFrame#baseUnitCard { background: %1; border-radius: 8px; }").arg(cssRgba(AppTheme::accent(), 0.06)));
    auto* bl = new QHBoxLayout(base);
    auto* left = new QVBoxLayout;
    auto* baseUnit = new QLabel(tr("Base Unit: %1").arg(AppLocale::isolated(unit)), base);
    baseUnit->setObjectName(QStringLiteral("baseUnitText"));
    baseUnit->setStyleSheet(QStringLiteral("font-weight: 700; border: none;"));
    left->addWidget(baseUnit);
    auto* hint = new QLabel(tr("Standard unit of measure for stock balance"), base);
    hint->setStyleSheet(QStringLiteral("border: none; color: %1;").arg(AppTheme::textSecondary().name()));
    left->addWidget(hint);
    bl->addLayout(left, 1);
    bl->addLayout(priceColumn(base, m_item.purchasePrice, m_item.sellingPrice));
    l->addWidget(base);
    // An empty alternate unit list gets one note; otherwise a heading and one card per unit.
    const bool hasUnits = !m_item.alternateUnits.empty();
    if (!hasUnits) {
        auto* none = new QLabel(tr("No additional alternate selling/purchase units configured for this product."), page);
        none->setObjectName(QStringLiteral("noPackUnitsText"));
        none->setStyleSheet(QStringLiteral("color: %1;").arg(captionTone(AppTheme::surface()).name()));
        l->addWidget(none);
    } else {
        auto* heading = new QLabel(tr("Configured Pack Units & Pricing:"), page);
        heading->setStyleSheet(QStringLiteral("font-weight: 700;"));
        l->addWidget(heading);
        for (const ItemUnit& u : m_item.alternateUnits) {
            auto* card = new QFrame(page);
            card->setObjectName(QStringLiteral("packUnitCard"));
            card->setStyleSheet(QStringLiteral("QFrame#packUnitCard { border: 1px solid %1; border-radius: 8px; }").arg(AppTheme::border().name()));
            auto* cl = new QHBoxLayout(card);
            auto* icon = new QLabel(card);
            Glyphs::setOn(icon, QStringLiteral("inventory"), AppTheme::accent(), 20);
            icon->setStyleSheet(QStringLiteral("border: none;"));
            cl->addWidget(icon);
            auto* v = new QVBoxLayout;
            const QString unitName = u.unitName.text();
            // Each side of the equation is one left-to-right unit ("1 Carton", "12.0 Pcs"): a count
            // and a Latin name loose in an Arabic sentence pull its brackets out of their pair.
            auto* title = new QLabel(tr("%1 (%2 = %3)")
                                         .arg(AppLocale::isolated(unitName),
                                              AppLocale::leftToRight(QStringLiteral("1 ") + unitName),
                                              AppLocale::leftToRight(u.conversionFactor.text() + QLatin1Char(' ') + unit)),
                                     card);
            title->setObjectName(QStringLiteral("packUnitTitle"));
            title->setStyleSheet(QStringLiteral("font-weight: 700; border: none;"));
            auto* barcode = new QLabel(tr("Barcode: %1").arg(AppLocale::leftToRight(textOrDash(u.barcode))), card);
            barcode->setStyleSheet(QStringLiteral("border: none;"));
            v->addWidget(title);
            v->addWidget(barcode);
            cl->addLayout(v, 1);
            cl->addLayout(priceColumn(card, u.purchasePrice, u.sellingPrice));
            l->addWidget(card);
        }
    }
    // The stretch keeps the cards at the top of a tall page.
    l->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

void ItemSheet::_fetchTransactions()
{
    const QString dataid = JsonUtil::text(m_user, "dataid");
    const QString id = m_item.id.is_null() ? QString() : JsonUtil::textForm(m_item.id);
    // Both the user's dataid and the item's id are required. Without either nothing is requested,
    // loading stays false and transactionsLoaded is not emitted.
    if (dataid.isEmpty() || id.isEmpty())
        return;
    // The spinner page shows before the request is sent.
    m_isLoading = true;
    renderTransactions();
    whenReady(ItemsService::transactions(dataid, id), this,
              [this](Json reply) {
                  // Read once into rows of texts; the view asks only for those on screen.
                  m_movements = ItemMovements::readReply(reply);
                  m_isLoading = false;
                  renderTransactions();
                  // Emitted after the page has switched, so a listener sees the new state.
                  emit transactionsLoaded();
              });
}

void ItemSheet::renderTransactions()
{
    // Loading takes precedence: the spinner shows even when earlier rows are held.
    if (m_isLoading) {
        m_txPages->setCurrentIndex(0);
        return;
    }
    if (m_movements->empty()) {
        m_txPages->setCurrentIndex(1);
        return;
    }
    m_txPages->setCurrentIndex(2);
    // The table gets the shared pointer itself, so the view's model reads the same rows the sheet
    // holds.
    m_txTable->setRows(m_movements, m_baseCurrency);
}

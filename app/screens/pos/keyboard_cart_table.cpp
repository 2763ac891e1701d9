/*
 * Builds and keeps up the keyboard-mode cart table: a customer bar, a caption header and one row
 * frame per cart line, stacked with an empty-cart hint. The constructor lays out the fixed parts
 * and connects PosCart::changed to sync. sync grows or shrinks the row list through fitRows,
 * rewrites every row's texts and colours in place, then gives the price and total columns of
 * header and rows one shared width. Row frames report left presses through eventFilter, which sets
 * the cart's selected row; sync draws the tint from that selection. refreshColors reapplies the
 * theme-dependent sheets and ends in sync, so it belongs after any theme change.
 */
#include "screens/pos/keyboard_cart_table.h"
#include "widgets/style_kit.h"

#include "screens/pos/customer_picker.h"
#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/live_text.h"

#include <QEvent>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// One row's widgets, kept so sync can rewrite them in place. The record holds plain pointers only,
// so deleting it does not delete the widgets.
struct KeyboardCartTable::Row {
    QFrame* widget = nullptr;
    QLabel* number = nullptr;
    LineName* name = nullptr;
    QLabel* code = nullptr;
    QPushButton* serials = nullptr;
    QLabel* qty = nullptr;
    QLabel* price = nullptr;
    QPushButton* disc = nullptr;
    QLabel* total = nullptr;
};

namespace {

// A 24 px round button whose stylesheet fills it with `color` behind a white label; the 12 px
// radius is half the size, which makes it a circle.
QToolButton* circleButton(const QString& text, const QColor& color, const QString& objectName)
{
    QToolButton* b = KeyboardCartTable::roundButton(text, objectName, 24);
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; background: %1; border: none; border-radius: 12px; "
                                    "font-weight: 800; }")
                         .arg(color.name()));
    return b;
}

// Column layout shared by the header and the rows: "#" 30 px, then 3 : 2 : 2 : 2 : 2 shares,
// then 36 px.
void addColumns(QHBoxLayout* h, QWidget* number, QWidget* item, QWidget* qty, QWidget* price, QWidget* disc, QWidget* total,
                QWidget* tail)
{
    // The number and trailing columns are fixed; the other five share the remaining width by
    // stretch factors 4 : 2 : 2 : 2 : 3 (item, quantity, price, discount, total).
    number->setFixedWidth(30);
    tail->setFixedWidth(36);
    h->addWidget(number);
    h->addWidget(item, 4);
    h->addWidget(qty, 2);
    h->addWidget(price, 2);
    h->addWidget(disc, 2);
    h->addWidget(total, 3);
    h->addWidget(tail);
    // With the Ignored policy the widgets' own size hints do not push the columns apart; only the
    // stretch factors and the minimum widths set below decide them, so header and row columns come
    // out equal.
    for (QWidget* w : {item, qty, price, disc, total})
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Header and rows share these least widths, so their columns line up: the item column holds
    // its caption, the quantity column its two round buttons and a four-digit quantity.
    QFont caption = QApplication::font();
    // Measured in the header's caption font (11 pt, bold), which matches the caption labels'
    // stylesheet.
    caption.setPointSize(11);
    caption.setBold(true);
    const QFontMetrics fm(caption);
    item->setMinimumWidth(fm.horizontalAdvance(KeyboardCartTable::tr("ITEM CODE & NAME")) + 4);
    // Example: the width of "9999" plus two 24 px round buttons and 12 px for the gaps around
    // them.
    qty->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("9999")) + 2 * 24 + 12);
}

} // namespace

KeyboardCartTable::KeyboardCartTable(PosCart* cart, QWidget* parent) : PosCartView(cart, parent)
{
    setObjectName(QStringLiteral("posKeyboardTable"));
    // The table's sheet goes on before its parts are made, each inside its parent: the parts are
    // styled once, as they are made.
    StyleKit::setSheet(this, tableSheet());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* customerBox = new QFrame(this);
    customerBox->setObjectName(QStringLiteral("posCustomerBar"));
    auto* cb = new QHBoxLayout(customerBox);
    cb->setContentsMargins(8, 6, 8, 6);
    cb->addWidget(m_customer);
    column->addWidget(customerBox);

    m_header = new QFrame(this);
    m_header->setObjectName(QStringLiteral("posTableHeader"));
    auto* hh = new QHBoxLayout(m_header);
    hh->setContentsMargins(8, 8, 8, 8);
    hh->setSpacing(6);
    // Each caption keeps its untranslated source text and calls tr inside LiveText::bind;
    // QT_TR_NOOP only marks the texts for extraction.
    auto caption = [this](const char* text, Qt::Alignment align) {
        auto* l = new QLabel(m_header);
        LiveText::bind(l, [l, text] { l->setText(tr(text)); });
        l->setAlignment(align | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("color: white; font-weight: 700; font-size: 11pt; background: transparent;"));
        return l;
    };
    // The price and total captions are kept so sync can raise their minimum widths to the widest
    // row value.
    m_priceHead = caption(QT_TR_NOOP("PRICE"), Qt::AlignRight);
    m_totalHead = caption(QT_TR_NOOP("TOTAL"), Qt::AlignRight);
    // The blank trailing widget fills the delete button's 36 px column, so the header lines up
    // with the rows.
    addColumns(hh, caption("#", Qt::AlignLeft), caption(QT_TR_NOOP("ITEM CODE & NAME"), Qt::AlignLeft),
               caption(QT_TR_NOOP("QTY"), Qt::AlignHCenter), m_priceHead,
               caption(QT_TR_NOOP("DISC %"), Qt::AlignHCenter), m_totalHead,
               new QWidget(m_header));
    column->addWidget(m_header);

    auto* scanner = new QLabel(QStringLiteral("\u2328"), this);
    scanner->setAlignment(Qt::AlignCenter);
    scanner->setStyleSheet(QStringLiteral("font-size: 40px;"));
    // addLines returns the hint label, which joins m_muted so refreshColors recolours it; the
    // title label is then found by its object name.
    QLabel* const emptyHint = addLines(column, scanner, {}, QString(), "posTableEmpty", QString(), QMargins(0, 0, 0, 0), 1);
    m_muted << emptyHint;
    QLabel* const emptyTitle = findChild<QLabel*>(QStringLiteral("posTableEmpty"));
    // Both texts are set inside the bound function so they are rebuilt with the current
    // translation; F5 is kept left-to-right so it reads the same in a right-to-left layout.
    LiveText::bind(emptyHint, [emptyTitle, emptyHint] {
        emptyTitle->setText(tr("Ready for barcode scanner input..."));
        emptyHint->setText(tr("Scan item barcode or press %1 to focus barcode field").arg(AppLocale::leftToRight(QStringLiteral("F5"))));
    });
    // Every cart change reruns sync; refreshColors ends in sync too, so the table shows the cart's
    // current lines from the start.
    connect(cart, &PosCart::changed, this, &KeyboardCartTable::sync);
    refreshColors();
}

int KeyboardCartTable::highlightedRow() const
{
    const int s = m_cart->selectedRowIndex();
    // Example: with 3 lines, a selected index of 3 yields -1.
    return s < m_cart->count() ? s : -1;
}

// The rows' widgets go with the view's; their records are the view's own.
KeyboardCartTable::~KeyboardCartTable()
{
    // Frees only the Row records; the widgets they point at are not deleted here.
    qDeleteAll(m_rows);
    m_rows.clear();
}

KeyboardCartTable::Row* KeyboardCartTable::makeRow(int index)
{
    // The widgets are made without parents; adding them to layouts installed on the row frame and
    // the item widget reparents them. The row frame itself has no parent here.
    auto* row = new Row;
    row->widget = new QFrame();
    row->widget->setObjectName(QStringLiteral("posTableRow"));
    // The row's position is stored here and read back by eventFilter. It and the index captured by
    // the connections below are fixed for the row's lifetime; sync rewrites only the row's
    // contents.
    row->widget->setProperty("rowIndex", index);
    // Left presses on the frame are caught by this view's eventFilter to select the line.
    row->widget->installEventFilter(this);
    auto* h = new QHBoxLayout(row->widget);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(6);
    row->number = new QLabel();
    auto* item = new QWidget();
    auto* iv = new QVBoxLayout(item);
    iv->setContentsMargins(0, 0, 0, 0);
    iv->setSpacing(1);
    row->name = new LineName();
    row->name->setFont(chromeFont(13, QFont::DemiBold));
    row->code = new QLabel();
    row->serials = new QPushButton();
    row->serials->setObjectName(QStringLiteral("posSerialChip"));
    // NoFocus leaves the keyboard focus where it is when the chip is clicked.
    row->serials->setFocusPolicy(Qt::NoFocus);
    row->serials->setFixedHeight(20);
    iv->addWidget(row->name);
    iv->addWidget(row->code);
    iv->addWidget(row->serials, 0, Qt::AlignLeft);
    auto* qtyBox = new QWidget();
    auto* qh = new QHBoxLayout(qtyBox);
    qh->setContentsMargins(0, 0, 0, 0);
    qh->setSpacing(4);
    auto* minus = circleButton(QStringLiteral("\u2212"), MessageColors::danger(), QStringLiteral("posTableMinus"));
    row->qty = new QLabel();
    row->qty->setObjectName(QStringLiteral("posTableQty"));
    row->qty->setAlignment(Qt::AlignCenter);
    row->qty->setStyleSheet(QStringLiteral("font-weight: 800;"));
    auto* plus = circleButton(QStringLiteral("+"), MessageColors::success(), QStringLiteral("posTablePlus"));
    qh->addStretch(1);
    qh->addWidget(minus);
    qh->addWidget(row->qty);
    qh->addWidget(plus);
    qh->addStretch(1);
    row->price = new QLabel();
    row->price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->disc = new QPushButton();
    row->disc->setObjectName(QStringLiteral("posTableDiscount"));
    row->disc->setFocusPolicy(Qt::NoFocus);
    row->disc->setFlat(true);
    row->total = new QLabel();
    row->total->setObjectName(QStringLiteral("posTableTotal"));
    row->total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* del = new QToolButton();
    del->setObjectName(QStringLiteral("posTableDelete"));
    del->setIcon(Glyphs::icon(QStringLiteral("close"), MessageColors::danger(), 16));
    del->setAutoRaise(true);
    del->setFocusPolicy(Qt::NoFocus);
    del->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(MessageColors::danger().name()));
    addColumns(h, row->number, item, qtyBox, row->price, row->disc, row->total, del);
    // The serial chip reports its line through serialsRequested(index); the other buttons are
    // handed, with the same index, to connectLine.
    connectLine(index, minus, plus, row->disc, del);
    connect(row->serials, &QPushButton::clicked, this, [this, index] { emit serialsRequested(index); });
    return row;
}

bool KeyboardCartTable::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left press on a row frame is taken: the cart's selected row is set from the frame's
    // stored index, and returning true stops the press there. Anything else goes to the base
    // filter.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->objectName() == QLatin1String("posTableRow")
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_cart->setSelectedRowIndex(w->property("rowIndex").toInt());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void KeyboardCartTable::sync()
{
    const auto& lines = m_cart->lines();
    // fitRows brings the list to one row per line, making new rows with makeRow; its boolean
    // result decides below whether to scroll.
    const bool grew = fitRows(m_rows, qsizetype(lines.size()), [this](int index) { return makeRow(index); });
    const QColor accent = AppTheme::accent();
    // Texts read on the row's plain background and on the selected row's tint alike.
    const QColor selectedTint = StyleKit::over(accent, 0.12, AppTheme::surface());
    // ink adjusts a colour in three passes so it reads on the surface, the background and the
    // selected tint; the same colour then serves a row whether or not it is selected.
    const auto ink = [&](const QColor& c) {
        return StyleKit::legibleOn(
            StyleKit::legibleOn(StyleKit::legibleOn(c, AppTheme::surface()), AppTheme::background()), selectedTint);
    };
    const QString accentInk = ink(accent).name();
    const QString mutedInk = ink(AppTheme::textMuted()).name();
    const int highlighted = highlightedRow();
    for (int i = 0; i < m_rows.size(); ++i) {
        // lines is indexed by row position, which relies on fitRows having left exactly one row
        // per line.
        const CartLine& l = lines[size_t(i)];
        Row* row = m_rows[i];
        const bool selected = i == highlighted;
        // The stylesheet is reset on every pass, so a row that loses the selection goes back to
        // transparent.
        row->widget->setStyleSheet(
            QStringLiteral("#posTableRow { background: %1; border-bottom: 1px solid %2; }")
                .arg(selected ? selectedTint.name() : QStringLiteral("transparent"), AppTheme::border().name()));
        row->number->setText(QString::number(i + 1));
        row->number->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;")
                                       .arg(selected ? accentInk : ink(AppTheme::textSecondary()).name()));
        row->name->setText(l.name);
        row->name->setColor(AppTheme::textPrimary());
        // A line sold in a pack unit names it beside the code ("SKU-0002 · Carton").
        row->code->setText(l.factor != 1.0 && !l.unit.isEmpty()
                               ? AppLocale::leftToRight(l.code) + QStringLiteral(" \u00B7 ") + AppLocale::isolated(l.unit)
                               : AppLocale::leftToRight(l.code));
        row->code->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(accentInk));
        const bool hasSerials = !l.imeiSerials.isEmpty();
        // With serials the chip lists them all, comma-separated, in accent ink; with none it
        // offers to add one, in muted ink.
        row->serials->setText(hasSerials ? tr("SN: %1").arg(AppLocale::leftToRight(l.imeiSerials.join(QStringLiteral(", "))))
                                         : tr("+ Add IMEI/SN"));
        row->serials->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; "
                                                   "border-radius: 4px; font-size: 10px; padding: 0 6px; }")
                                        .arg(hasSerials ? accentInk : mutedInk, AppTheme::border().name()));
        row->qty->setText(AppLocale::leftToRight(PosFormat::qtyCell(l.qty)));
        row->price->setText(AppLocale::leftToRight(Money::text(m_currency, l.rate, Money::Format::Plain)));
        // Only a positive discount is drawn bold in warning ink; zero or less uses muted ink at
        // regular weight.
        const bool discounted = l.discPercent > 0;
        row->disc->setText(AppLocale::leftToRight(PosFormat::discountTag(l.discPercent, QStringLiteral("0%"))));
        row->disc->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; font-weight: %2; "
                                                "padding: 0 4px; }")
                                     .arg(discounted ? ink(MessageColors::warning()).name() : mutedInk,
                                          discounted ? QStringLiteral("700") : QStringLiteral("400")));
        row->total->setText(AppLocale::leftToRight(l.amount.text(m_currency, Money::Format::Plain)));
        row->total->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(accentInk));
    }
    // The price and total columns hold their widest text whole (a right-aligned text too wide for
    // its column lost its leading "A" of "AED"); header and rows share the widths so they line up.
    int priceWidth = m_priceHead->minimumSizeHint().width();
    int totalWidth = m_totalHead->minimumSizeHint().width();
    for (const Row* row : std::as_const(m_rows)) {
        // ensurePolished applies the label's stylesheet first, so minimumSizeHint measures with
        // the font the label will use.
        row->price->ensurePolished();
        row->total->ensurePolished();
        priceWidth = std::max(priceWidth, row->price->minimumSizeHint().width());
        totalWidth = std::max(totalWidth, row->total->minimumSizeHint().width());
    }
    m_priceHead->setMinimumWidth(priceWidth);
    m_totalHead->setMinimumWidth(totalWidth);
    for (Row* row : std::as_const(m_rows)) {
        row->price->setMinimumWidth(priceWidth);
        row->total->setMinimumWidth(totalWidth);
    }
    // Page 0 shows the empty-cart hint, page 1 the table.
    m_stack->setCurrentIndex(lines.empty() ? 0 : 1);
    // Scrolls only when fitRows reports growth and the highlighted row exists, so edits to
    // existing rows leave the scroll position where it is.
    if (grew && highlighted >= 0 && highlighted < m_rows.size())
        m_scroll->ensureWidgetVisible(m_rows[highlighted]->widget);
    m_customer->syncSelection();
}

QString KeyboardCartTable::tableSheet()
{
    // Read from the theme on each call, so refreshColors picks up a changed palette.
    return QStringLiteral("#posCustomerBar { border: 1px solid %1; border-radius: 8px; } "
                          "#posTableHeader { background: %2; border-radius: 6px; }")
        .arg(AppTheme::border().name(), AppTheme::primary().name());
}

void KeyboardCartTable::refreshColors()
{
    // The sheets are reapplied before sync, which rebuilds every row's colours from the theme.
    m_customer->refreshColors();
    StyleKit::setSheet(this, tableSheet());
    for (QLabel* l : m_muted)
        StyleKit::setSheet(l, QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    sync();
}

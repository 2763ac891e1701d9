/*
 * Shows the cart as a touch panel: one row of buttons per cart line, a hint while the cart is
 * empty, and a totals box that ends in the checkout button. The constructor builds the fixed
 * parts, then ties the cart's changed signal to sync, so every change to the cart rewrites the
 * panel. sync hands fitRows the line count and makeRow, and fills row i from line i. It takes its
 * figures from SaleRequest::figures, so the totals shown are the ones the sale would be posted
 * with. refreshColors lays the theme's colours on again and ends in sync. Taps leave the panel as
 * signals: checkout, discount from the subtotal row, and a quantity edit with the row's index.
 */
#include "screens/pos/touch_cart_panel.h"
#include "locale/plural.h"
#include "widgets/style_kit.h"

#include "screens/pos/customer_picker.h"
#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "pos/sale_request.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/live_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The widgets of one cart line, as sync fills them in. The record holds the pointers but does not
// own the widgets: the destructor deletes only the records.
struct TouchCartPanel::Row {
    QWidget* widget = nullptr;
    LineName* name = nullptr;
    QLabel* price = nullptr;
    QPushButton* qty = nullptr;
    QPushButton* disc = nullptr;
    QLabel* amount = nullptr;
};

namespace {

// A 26-pixel round button; the 13-pixel radius is half its side, which makes it a circle. The one
// colour is used for both the text and the border.
QToolButton* outlinedButton(const QString& text, const QColor& color, const QString& objectName)
{
    QToolButton* b = TouchCartPanel::roundButton(text, objectName, 26);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 2px solid %1; border-radius: 13px; font-weight: 800; "
                                    "background: transparent; }")
                         .arg(color.name()));
    return b;
}

} // namespace

TouchCartPanel::TouchCartPanel(PosCart* cart, QWidget* parent) : PosCartView(cart, parent)
{
    setObjectName(QStringLiteral("posTouchCart"));
    // The panel's sheet goes on before its parts are made, each of which is made inside its
    // parent: the parts are styled once, as they are made.
    StyleKit::setSheet(this, panelSheet());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(m_customer);

    auto* cartIcon = new QLabel(this);
    Glyphs::setOn(cartIcon, QStringLiteral("shopping_cart"), AppTheme::textMuted(), 44);
    QLabel* const emptyHint = addLines(column, cartIcon, Qt::AlignHCenter, QString(), "posCartEmpty", QString(), QMargins(0, 0, 4, 0), 8);
    m_captions << emptyHint;
    // The title label is made by addLines under the object name passed to it and is found here by
    // that name. The hint label is the one addLines returns.
    QLabel* const emptyTitle = findChild<QLabel*>(QStringLiteral("posCartEmpty"));
    LiveText::bind(emptyHint, [emptyTitle, emptyHint] {
        emptyTitle->setText(tr("Cart is empty"));
        emptyHint->setText(tr("Scan barcode or tap items from catalog"));
    });

    // Totals box
    auto* totals = new QFrame(this);
    totals->setObjectName(QStringLiteral("posTouchTotals"));
    auto* tl = new QVBoxLayout(totals);
    tl->setContentsMargins(12, 10, 12, 10);
    tl->setSpacing(6);
    // Builds a caption/value line in the totals box and writes the value label through `value`.
    // Each caption goes into m_captions for refreshColors. A null label leaves the caption's text
    // to sync, as for the discount and VAT lines.
    auto aggRow = [&](const char* label, QLabel** value) {
        auto* w = new QWidget(totals);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto* l = new QLabel(w);
        if (label)
            LiveText::bind(l, [l, label] { l->setText(tr(label)); });
        l->setStyleSheet(QStringLiteral("font-size: 11pt;"));
        m_captions << l;
        auto* v = new QLabel(w);
        v->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: 700;"));
        h->addWidget(l);
        h->addStretch(1);
        h->addWidget(v);
        tl->addWidget(w);
        *value = v;
        return w;
    };
    aggRow(QT_TR_NOOP("Items / Total Qty"), &m_countValue);
    m_subtotalRow = aggRow(QT_TR_NOOP("Subtotal (Tap for Discount)"), &m_subtotalValue);
    m_subtotalRow->setObjectName(QStringLiteral("posSubtotalRow"));
    m_subtotalRow->setCursor(Qt::PointingHandCursor);
    m_subtotalRow->installEventFilter(this);
    m_subtotalValue->setObjectName(QStringLiteral("posTouchSubtotal"));
    m_discountRow = aggRow(nullptr, &m_discountValue);
    m_discountRow->setObjectName(QStringLiteral("posTouchDiscountRow"));
    // aggRow appends each caption it makes, so back() is the caption of the row just built. It
    // must be read before the next aggRow call.
    m_discountCaption = m_captions.back();
    m_discountValue->setObjectName(QStringLiteral("posTouchDiscount"));
    // Hidden until sync finds a nonzero order discount.
    m_discountRow->hide();
    aggRow(nullptr, &m_vatValue);
    m_vatValue->setObjectName(QStringLiteral("posTouchVat"));
    m_vatCaption = m_captions.back();
    auto* divider = new QFrame(totals);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    tl->addWidget(divider);
    auto* totalRow = new QHBoxLayout();
    auto* totalCaption = new QLabel(totals);
    LiveText::bind(totalCaption, [totalCaption] { totalCaption->setText(tr("TOTAL PAYABLE")); });
    totalCaption->setStyleSheet(QStringLiteral("font-weight: 800;"));
    m_totalValue = new QLabel(totals);
    m_totalValue->setObjectName(QStringLiteral("posTouchTotal"));
    totalRow->addWidget(totalCaption);
    totalRow->addStretch(1);
    totalRow->addWidget(m_totalValue);
    tl->addLayout(totalRow);
    m_checkout = new QPushButton(totals);
    m_checkout->setObjectName(QStringLiteral("posCheckoutButton"));
    m_checkout->setFixedHeight(40);
    // The application's button padding would leave a 40-pixel button 12 pixels for its text.
    m_checkout->setStyleSheet(QStringLiteral("QPushButton { padding: 0 12px; }"));
    m_checkout->setFocusPolicy(Qt::NoFocus);
    m_checkout->setIcon(Glyphs::icon(QStringLiteral("account_balance_wallet"), Qt::white, 18));
    // The panel does not check out itself; it only passes the click on.
    connect(m_checkout, &QPushButton::clicked, this, &TouchCartPanel::checkoutRequested);
    tl->addWidget(m_checkout);
    column->addWidget(totals);
    // Every cart change rebuilds the rows and the totals through sync.
    connect(cart, &PosCart::changed, this, &TouchCartPanel::sync);
    refreshColors();
    sync();
}

// A release on the subtotal row is always taken here, whatever the button, but only the left
// button asks for the discount. Every other event goes on to QFrame.
bool TouchCartPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_subtotalRow && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit discountRequested();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// The rows' widgets go with the view's; their records are the view's own.
TouchCartPanel::~TouchCartPanel()
{
    // Emptying the list leaves no pointer to a deleted record.
    qDeleteAll(m_rows);
    m_rows.clear();
}

// Makes the widgets of the row at `index`. They are made without a parent, and the layouts place
// them under row->widget. `index` is captured by value, so a row keeps reporting the index it was
// made with: the row made with index 2 always emits qtyEditRequested(2). sync gives line i to row
// i, which keeps the two in step.
TouchCartPanel::Row* TouchCartPanel::makeRow(int index)
{
    auto* row = new Row;
    row->widget = new QFrame();
    row->widget->setObjectName(QStringLiteral("posTouchRow"));
    auto* h = new QHBoxLayout(row->widget);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(4); // a narrow cart keeps a line's buttons, amount and price whole
    auto* nameBlock = new QWidget();
    auto* nv = new QVBoxLayout(nameBlock);
    nv->setContentsMargins(0, 0, 0, 0);
    nv->setSpacing(2);
    row->name = new LineName();
    row->name->setFont(chromeFont(13, QFont::Bold));
    row->price = new QLabel();
    row->price->setStyleSheet(QStringLiteral("font-size: 11px;"));
    nv->addWidget(row->name);
    nv->addWidget(row->price);
    // The name takes the room the buttons and the amount leave: an amount of a few digits
    // leaves no empty band beside a name cut short.
    h->addWidget(nameBlock, 1);
    // The label is the Unicode minus sign (U+2212), not a hyphen.
    auto* minus = outlinedButton(QStringLiteral("\u2212"), MessageColors::danger(), QStringLiteral("posRowMinus"));
    row->qty = new QPushButton();
    row->qty->setObjectName(QStringLiteral("posRowQty"));
    row->qty->setFocusPolicy(Qt::NoFocus);
    row->qty->setFixedHeight(26);
    row->qty->setMinimumWidth(38);
    auto* plus = outlinedButton(QStringLiteral("+"), MessageColors::success(), QStringLiteral("posRowPlus"));
    h->addWidget(minus);
    h->addWidget(row->qty);
    h->addWidget(plus);
    auto* right = new QWidget();
    auto* rh = new QHBoxLayout(right);
    rh->setContentsMargins(0, 0, 0, 0);
    rh->setSpacing(6);
    row->disc = new QPushButton();
    row->disc->setObjectName(QStringLiteral("posRowDiscount"));
    row->disc->setFocusPolicy(Qt::NoFocus);
    row->disc->setFixedHeight(24);
    row->amount = new QLabel();
    row->amount->setObjectName(QStringLiteral("posRowAmount"));
    row->amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->amount->setStyleSheet(QStringLiteral("font-weight: 700;"));
    rh->addWidget(row->disc);
    rh->addWidget(row->amount);
    // Stretch 0 here against the name block's 1, so the discount tag and the amount keep their
    // width and the name gives way.
    h->addWidget(right, 0);
    auto* remove = new QToolButton();
    remove->setObjectName(QStringLiteral("posRowRemove"));
    remove->setText(QStringLiteral("\u2715"));
    remove->setAutoRaise(true);
    remove->setFocusPolicy(Qt::NoFocus);
    h->addWidget(remove);
    connectLine(index, minus, plus, row->disc, remove);
    connect(row->qty, &QPushButton::clicked, this, [this, index] { emit qtyEditRequested(index); });
    return row;
}

// With no lines the caption falls back to a fixed 5%. Otherwise it shows a rate only when every
// line carries exactly the first line's rate: lines at 5 and 5 show "VAT (5%)", lines at 5 and 0
// show plain "VAT". The rates are compared as exact doubles.
QString TouchCartPanel::vatCaption(const std::vector<CartLine>& lines)
{
    // The caption the sale carries (SaleRequest::vatCaption), in the screen's language.
    if (lines.empty())
        return tr("VAT (5%)");
    const double rate = lines.front().taxPercent;
    const bool oneRate = std::all_of(lines.begin(), lines.end(), [rate](const CartLine& l) { return l.taxPercent == rate; });
    return oneRate ? tr("VAT (%1%)").arg(AppLocale::leftToRight(NumberUtil::shortest(rate))) : tr("VAT");
}

void TouchCartPanel::sync()
{
    const auto& lines = m_cart->lines();
    fitRows(m_rows, qsizetype(lines.size()), [this](int index) { return makeRow(index); });
    const QColor accent = AppTheme::accent();
    // Indexing `lines` by row is sound only because fitRows has just matched the row count to the
    // line count.
    for (int i = 0; i < m_rows.size(); ++i) {
        const CartLine& l = lines[size_t(i)];
        Row* row = m_rows[i];
        row->name->setText(l.name);
        // The unit a line takes when its item names none is the counter's own word, shown translated.
        const QString unit = l.unit == QLatin1String("Pcs") ? tr("Pcs") : AppLocale::isolated(l.unit);
        row->price->setText(tr("@ %1 / %2").arg(AppLocale::leftToRight(Money::text(m_currency, l.rate, Money::Format::Plain)), unit));
        row->qty->setText(AppLocale::leftToRight(PosFormat::qtyCell(l.qty)));
        // The quantity chip is the accent laid at 12% over the surface. Its text colour is chosen
        // to stay legible on that tint.
        const QColor qtyTint = StyleKit::over(accent, 0.12, AppTheme::surface());
        row->qty->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px; "
                                               "font-weight: 800; padding: 0 8px; }")
                                    .arg(StyleKit::legibleOn(accent, qtyTint).name(), qtyTint.name()));
        // A discount of zero or less gets the plain, transparent style. Its muted text colour is
        // checked for legibility against the surface first, then against the background.
        const bool discounted = l.discPercent > 0;
        row->disc->setText(AppLocale::leftToRight(PosFormat::discountTag(l.discPercent, QStringLiteral("%"))));
        const QColor discTint = StyleKit::over(MessageColors::warning(), 0.15, AppTheme::surface());
        row->disc->setStyleSheet(discounted ? QStringLiteral("QPushButton { color: %1; background: %2; border: none; "
                                                             "border-radius: 6px; padding: 0 6px; font-weight: 700; }")
                                                  .arg(StyleKit::legibleOn(MessageColors::warning(), discTint).name(), discTint.name())
                                            : QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                                             "padding: 0 6px; }")
                                                  .arg(StyleKit::legibleOn(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::surface()),
                                                                           AppTheme::background())
                                                           .name()));
        row->amount->setText(AppLocale::leftToRight(l.amount.text(m_currency, Money::Format::Plain)));
    }
    // Page 0 of the stack while the cart has no lines, page 1 otherwise.
    m_stack->setCurrentIndex(lines.empty() ? 0 : 1);
    // English counts through Plural ("1 item", "2 items"); Arabic has its own numerus forms.
    const QString pieces = AppLocale::leftToRight(QString::number(m_cart->totalItemQty()));
    // Both forms count lines, and the pieces come from totalItemQty. Two lines with quantities 3
    // and 2 give "2 items (5 pcs)" in English.
    m_countValue->setText(AppLocale::isArabic() ? tr("%n item(s) (%1 pcs)", nullptr, int(lines.size())).arg(pieces)
                                                : Plural::count(qint64(lines.size()), QStringLiteral("item"))
                                                      + QStringLiteral(" (%1 pcs)").arg(pieces));
    // The figures the sale would be posted with, and the rate its lines really carry.
    const SaleFigures f = SaleRequest::figures(SaleInput::fromCart(*m_cart));
    m_subtotalValue->setText(AppLocale::leftToRight(Money::fromCents(f.subtotalCents).text(m_currency, Money::Format::Plain)));
    // The order discount between the subtotal and the VAT, so the rows add up to the total shown.
    m_discountRow->setVisible(f.discountCents != 0);
    // The caption is written even while its row is hidden, so it is already right when a discount
    // appears.
    m_discountCaption->setText(tr("Discount (%1%)").arg(AppLocale::leftToRight(NumberUtil::shortest(m_cart->globalDiscountPercent()))));
    m_discountValue->setText(AppLocale::leftToRight(QStringLiteral("- ") + Money::fromCents(f.discountCents).text(m_currency, Money::Format::Plain)));
    m_vatCaption->setText(vatCaption(lines));
    m_vatValue->setText(AppLocale::leftToRight(Money::fromCents(f.vatCents).text(m_currency, Money::Format::Plain)));
    const Money payable = Money::fromCents(f.totalCents);
    m_totalValue->setText(AppLocale::leftToRight(payable.text(m_currency, Money::Format::Plain)));
    // In a button's text, "&&" shows a single ampersand instead of marking a shortcut letter.
    m_checkout->setText(tr("PAY && CHECKOUT (%1)").arg(AppLocale::leftToRight(payable.text(m_currency, Money::Format::Plain))));
    // An empty cart cannot be checked out.
    m_checkout->setEnabled(!lines.empty());
    m_customer->syncSelection();
}

// One sheet on the panel reaches the panel, every row and the totals frame through their object
// names. This way a row made later takes its bottom border with no sheet of its own. %2 is the
// border colour, used in all three rules.
QString TouchCartPanel::panelSheet()
{
    return QStringLiteral("#posTouchCart { background: %1; border: 1px solid %2; border-radius: 10px; } "
                          "#posTouchRow { border-bottom: 1px solid %2; } "
                          "#posTouchTotals { background: %3; border: 1px solid %2; border-radius: 8px; }")
        .arg(AppTheme::surface().name(), AppTheme::border().name(), AppTheme::surfaceElevated().name());
}

// The theme's colours live in the sheets, so each one is laid again. The closing sync rebuilds the
// quantity and discount sheets of every row, which carry the theme's colours too.
void TouchCartPanel::refreshColors()
{
    m_customer->refreshColors();
    StyleKit::setSheet(this, panelSheet());
    for (QLabel* l : m_captions)
        StyleKit::setSheet(l, QStringLiteral("font-size: 11pt; color: %1;").arg(AppTheme::textSecondary().name()));
    StyleKit::setSheet(m_totalValue, QStringLiteral("font-size: 20px; font-weight: 800; color: %1;").arg(AppTheme::accent().name()));
    for (Row* row : m_rows) {
        row->name->setColor(AppTheme::textPrimary());
        StyleKit::setSheet(row->price, QStringLiteral("font-size: 11px; color: %1;").arg(AppTheme::textSecondary().name()));
    }
    sync();
}

/*
 * Shows a touch dialog for a manual percent discount, either on one cart line or on the whole
 * order. All entry state lives in a ManualDiscountState built from the cart when the dialog opens.
 * The keypad and preset keys feed pressKey, and a tap on a panel or its field feeds setTarget.
 * Each of these ends in refresh, which copies the state's texts into the two read-only fields and
 * highlights the chosen panel. The apply buttons hand the state to the cart and close with
 * done(true); Close rejects without touching the cart.
 */
#include "screens/pos/manual_discount_dialog.h"
#include "widgets/style_kit.h"

#include "screens/pos/keypad_kit.h"
#include "pos/pos_cart.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The panel is made 40 px wider than this, 600 px in all, at the end of the constructor.
constexpr int kContentWidth = 560;
// Serves both as the backspace key's caption and as the label pressKey compares against, so the
// two always match.
const QString kBackspace = QStringLiteral(u"\u232B");

// The field sits on its panel's tint (the accent's or the primary's when chosen): its edge reads
// at 3:1 on either.
QColor percentFieldEdge()
{
    QColor edge = AppTheme::fieldBorder();
    for (const QColor& tone : {AppTheme::accent(), AppTheme::primary()})
        edge = StyleKit::legibleOn(edge, StyleKit::over(tone, 0.08, AppTheme::surface()), 3.2);
    return edge;
}

QLineEdit* percentField(const QString& objectName)
{
    auto* f = new QLineEdit();
    f->setObjectName(objectName);
    // Read-only and unfocusable: the text comes only from refresh, fed by the keypad, never from
    // typing.
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::NoFocus);
    f->setMinimumHeight(38);
    f->setStyleSheet(QStringLiteral("QLineEdit { font-size: 16px; font-weight: 700; background: %1; color: %2; "
                                    "border: 1px solid %3; border-radius: 6px; padding: 0 8px; }")
                         .arg(AppTheme::surface().name(), AppTheme::textPrimary().name(), percentFieldEdge().name()));
    return f;
}
} // namespace

ManualDiscountDialog::ManualDiscountDialog(QWidget* anchor, PosCart* cart)
    : PosOverlay(anchor), m_cart(cart), m_state(cart ? ManualDiscountState::opening(*cart) : ManualDiscountState())
{
    setObjectName(QStringLiteral("posManualDiscountDialog"));
    panelLayout()->addLayout(KeypadKit::titleRow(QStringLiteral("%"), AppTheme::accent(), tr("Touch Manual Discount"),
                                                 QString(), nullptr));

    auto* columns = new QHBoxLayout();
    columns->setSpacing(12);
    auto* left = new QVBoxLayout();
    left->setSpacing(10);
    m_linePanel = buildPanel(true);
    m_orderPanel = buildPanel(false);
    left->addWidget(m_linePanel);
    left->addWidget(m_orderPanel);
    left->addStretch(1);
    columns->addLayout(left, 5);

    auto* right = new QVBoxLayout();
    right->setSpacing(6);
    auto* presetsCaption = new QLabel(tr("Quick % Presets"));
    presetsCaption->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(AppTheme::textSecondary().name()));
    right->addWidget(presetsCaption);
    auto* presets = new QHBoxLayout();
    presets->setSpacing(6);
    // Each preset presses its own caption, such as "10%"; pressKey recognises the trailing % and
    // sets a preset of 10.
    for (int p : {5, 10, 15, 20}) {
        const QString label = QStringLiteral("%1%").arg(p);
        QPushButton* b = KeypadKit::key(label, QStringLiteral("posDiscountPreset%1").arg(p), QColor(), 14);
        b->setFixedHeight(38);
        connect(b, &QPushButton::clicked, this, [this, label] { pressKey(label); });
        presets->addWidget(b, 1);
    }
    right->addLayout(presets);
    auto* divider = new QFrame();
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::border().name()));
    right->addWidget(divider);
    auto* keypad = new QGridLayout();
    keypad->setSpacing(6);
    const char* digits[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    // `shown` is the key's caption when it differs from the label it presses.
    auto addKey = [this, keypad](const QString& label, const QString& name, const QColor& bg, int row, int col, int span,
                                 const QString& shown = QString()) {
        QPushButton* b = KeypadKit::key(shown.isEmpty() ? label : shown, name, bg, 16);
        b->setFixedHeight(42);
        connect(b, &QPushButton::clicked, this, [this, label] { pressKey(label); });
        keypad->addWidget(b, row, col, 1, span);
    };
    // The grid has 12 columns. The digit keys span 4 each, three to a row, and the bottom row's
    // four keys span 3 each, so both fill the width. Example: key 5 sits at row 1, column 4,
    // spanning columns 4 to 7.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            addKey(QString::fromLatin1(digits[r][c]), QStringLiteral("posDiscountKey") + QString::fromLatin1(digits[r][c]), QColor(), r,
                   c * 4, 4);
    addKey(QStringLiteral("0"), QStringLiteral("posDiscountKey0"), QColor(), 3, 0, 3);
    addKey(QStringLiteral("."), QStringLiteral("posDiscountKeyPoint"), QColor(), 3, 3, 3);
    addKey(kBackspace, QStringLiteral("posDiscountBackspace"), MessageColors::warning(), 3, 6, 3);
    // CLR presses the fixed label "CLR" that pressKey tests for, while the caption shown is
    // translated.
    addKey(QStringLiteral("CLR"), QStringLiteral("posDiscountClear"), MessageColors::danger(), 3, 9, 3, tr("CLR"));
    // Equal stretch on all 12 columns keeps the spans proportional.
    for (int c = 0; c < 12; ++c)
        keypad->setColumnStretch(c, 1);
    // The digits keep their calculator order in every language.
    auto* keypadHost = new QWidget();
    keypadHost->setLayoutDirection(Qt::LeftToRight);
    keypad->setContentsMargins(0, 0, 0, 0);
    keypadHost->setLayout(keypad);
    right->addWidget(keypadHost);
    right->addStretch(1);
    columns->addLayout(right, 4);
    panelLayout()->addLayout(columns);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("posDiscountClose"));
    close->setProperty("variant", QStringLiteral("text"));
    close->setAutoDefault(false);
    close->setFocusPolicy(Qt::NoFocus);
    // Rejecting leaves the cart as it was.
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(close);
    panelLayout()->addLayout(buttons);

    // refresh runs before the size is taken, so the fields and panel styles are already in place
    // when the layout's size hint is measured.
    refresh();
    panel()->setFixedWidth(kContentWidth + 40);
    // The height comes from the layout's size hint at the fixed 600 px width.
    setPanelSize(QSize(kContentWidth + 40, panelLayout()->totalSizeHint().height()));
}

QFrame* ManualDiscountDialog::buildPanel(bool line)
{
    auto* panel = new QFrame();
    panel->setObjectName(line ? QStringLiteral("posLineDiscountPanel") : QStringLiteral("posOrderDiscountPanel"));
    // Each panel is clickable as a whole: the filter on it and on its field selects that panel's
    // target.
    panel->setCursor(Qt::PointingHandCursor);
    panel->installEventFilter(this);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(12, 10, 12, 12);
    v->setSpacing(6);
    auto* head = new QHBoxLayout();
    head->setSpacing(6);
    // The mark starts empty; refresh sets the chosen or unchosen glyph and its colour.
    QLabel* mark = KeypadKit::symbolLabel(QString(), AppTheme::textMuted(), 16);
    head->addWidget(mark);
    auto* title = new QLabel(line ? tr("Line Item Discount") : tr("Global Order Discount"));
    title->setStyleSheet(QStringLiteral("font-weight: 700; color: %1; background: transparent;").arg(AppTheme::textPrimary().name()));
    head->addWidget(title, 1);
    v->addLayout(head);
    if (line) {
        // lineName is read once, when the panel is built.
        auto* item = new ElidedLabel(tr("Item: %1").arg(AppLocale::isolated(m_state.lineName)));
        item->setObjectName(QStringLiteral("posLineDiscountItem"));
        item->setColor(AppTheme::textSecondary());
        v->addWidget(item);
    } else {
        auto* hint = new QLabel(tr("Applies % to whole cart total"));
        hint->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::textSecondary().name()));
        v->addWidget(hint);
    }
    auto* caption = new QLabel(line ? tr("Line Discount %") : tr("Order Discount %"));
    // The caption reads on the panel's plain background and on its tint when chosen.
    const QColor captionColor = StyleKit::legibleOn(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::background()),
                                                    StyleKit::over(line ? AppTheme::accent() : AppTheme::primary(), 0.08, AppTheme::surface()));
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; background: transparent;").arg(captionColor.name()));
    v->addWidget(caption);
    auto* fieldRow = new QHBoxLayout();
    QLineEdit* field = percentField(line ? QStringLiteral("posLineDiscountField") : QStringLiteral("posOrderDiscountField"));
    field->installEventFilter(this);
    fieldRow->addWidget(field, 1);
    auto* suffix = new QLabel(QStringLiteral("%"));
    suffix->setStyleSheet(QStringLiteral("font-weight: 700; color: %1; background: transparent;").arg(AppTheme::textSecondary().name()));
    fieldRow->addWidget(suffix);
    v->addLayout(fieldRow);
    QPushButton* apply = KeypadKit::actionButton(line ? tr("Apply Line Discount") : tr("Apply Order Discount"),
                                                 line ? QStringLiteral("posApplyLineDiscount") : QStringLiteral("posApplyOrderDiscount"),
                                                 line ? AppTheme::accent() : AppTheme::primary());
    // Both panels share this builder; the flag picks the names, the colours and which apply slot
    // the button calls.
    connect(apply, &QPushButton::clicked, this, line ? &ManualDiscountDialog::applyLine : &ManualDiscountDialog::applyOrder);
    v->addWidget(apply);
    // The mark and field are kept per panel so refresh and eventFilter can reach them.
    if (line) {
        m_lineMark = mark;
        m_lineField = field;
    } else {
        m_orderMark = mark;
        m_orderField = field;
    }
    return panel;
}

void ManualDiscountDialog::setTarget(ManualDiscountState::Target target)
{
    m_state.target = target;
    refresh();
}

void ManualDiscountDialog::pressKey(const QString& label)
{
    // The tests run in order: the backspace glyph, the CLR label, a preset ending in %, and
    // anything else as a digit or point. Example: "15%" is chopped to "15", giving
    // setPreset(15.0).
    if (label == kBackspace)
        m_state.backspace();
    else if (label == QLatin1String("CLR"))
        m_state.clearInput();
    else if (label.endsWith(QLatin1Char('%')))
        m_state.setPreset(label.chopped(1).toDouble());
    else
        m_state.appendDigit(label);
    refresh();
}

void ManualDiscountDialog::applyLine()
{
    // done(true) runs even with no cart, closing the dialog as accepted.
    if (m_cart)
        m_state.applyLine(*m_cart);
    done(true);
}

void ManualDiscountDialog::applyOrder()
{
    if (m_cart)
        m_state.applyOrder(*m_cart);
    done(true);
}

void ManualDiscountDialog::refresh()
{
    // Both fields are rewritten every time, whichever panel is chosen.
    m_lineField->setText(m_state.lineText);
    m_orderField->setText(m_state.orderText);
    const bool lineOn = m_state.target == ManualDiscountState::Target::Line;
    // Exactly one panel is drawn as chosen, because the order panel gets the opposite of lineOn.
    // The chosen panel gets a tinted fill with a 2 px border in its colour; the other gets the
    // background with a 1 px theme border.
    auto paint = [](QFrame* panel, QLabel* mark, bool on, const QColor& color) {
        const QString name = panel->objectName();
        panel->setStyleSheet(on ? QStringLiteral("#%1 { background: %2; border: 2px solid %3; border-radius: 10px; }")
                                      .arg(name, cssRgba(color, 0.08), color.name())
                                : QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 10px; }")
                                      .arg(name, AppTheme::background().name(), AppTheme::border().name()));
        mark->setText(on ? QStringLiteral(u"\u25C9") : QStringLiteral(u"\u25CB"));
        // The chosen mark is made readable on its tinted panel; the unchosen one is pushed to a
        // 7.0 contrast on the background.
        const QColor markColor = on ? StyleKit::legibleOn(color, StyleKit::over(color, 0.08, AppTheme::surface()))
                                    : StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::background(), 7.0); // a thin ring
        mark->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(markColor.name()));
    };
    paint(m_linePanel, m_lineMark, lineOn, AppTheme::accent());
    paint(m_orderPanel, m_orderMark, !lineOn, AppTheme::primary());
}

bool ManualDiscountDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on either panel or its field selects that target. The press is consumed only
        // when it lands on the field, so the read-only field never reacts to it; a press on the
        // panel frame itself is still delivered to the frame.
        if (watched == m_linePanel || watched == m_lineField) {
            setTarget(ManualDiscountState::Target::Line);
            return watched == m_lineField;
        }
        if (watched == m_orderPanel || watched == m_orderField) {
            setTarget(ManualDiscountState::Target::Order);
            return watched == m_orderField;
        }
    }
    // Other events and objects go to PosOverlay's filter.
    return PosOverlay::eventFilter(watched, event);
}

/*
 * Builds the quantity overlay for one cart line and applies the typed quantity to that line. The
 * constructor stacks the title, the item's name when there is one, a prompt, a number field
 * prefilled with the line's current quantity, and the Cancel and Update QTY buttons, then sizes
 * the panel from the finished layout. The button and Return both go through update(), which parses
 * the text and writes to the cart only when the parse succeeds.
 */
#include "screens/pos/change_qty_dialog.h"

#include "screens/pos/keypad_kit.h"
#include "pos/line_editors.h"
#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "locale/app_locale.h"
#include "theme/app_theme.h"
#include "widgets/style_kit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ChangeQtyDialog::ChangeQtyDialog(QWidget* anchor, PosCart* cart, int lineIndex)
    : PosOverlay(anchor), m_cart(cart), m_lineIndex(lineIndex)
{
    setObjectName(QStringLiteral("posChangeQtyDialog"));
    // With no cart, or no line at this index, the dialog still opens: it shows no item name and
    // the field starts at 1.
    const CartLine* line = cart ? cart->line(lineIndex) : nullptr;
    panelLayout()->addLayout(KeypadKit::titleRow(QStringLiteral(u"\u270E"), AppTheme::accent(), tr("Change QTY"), QString(), nullptr));
    if (line && !line->name.isEmpty())
        panelLayout()->addWidget(KeypadKit::itemNameLine(line->name));
    auto* prompt = new QLabel(tr("Enter new quantity for this item line:"));
    prompt->setWordWrap(true);
    prompt->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    panelLayout()->addWidget(prompt);
    auto* caption = new QLabel(tr("Quantity"));
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(KeypadKit::mutedInk().name()));
    panelLayout()->addWidget(caption);
    m_field = new QLineEdit(NumberUtil::decimalText(line ? line->qty : 1.0, NumberUtil::LargeWholes::Bare));
    m_field->setObjectName(QStringLiteral("posChangeQtyField"));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->setMinimumHeight(40);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { font-size: 16px; font-weight: 700; border: 1px solid %1; border-radius: 6px; padding: 0 8px; }")
                               .arg(AppTheme::fieldBorder().name()));
    // The '#' glyph is painted once by grabbing a throwaway label into a pixmap; the label is
    // deleted straight after and the action keeps only the icon.
    auto* hash = new QAction(QStringLiteral("#"), m_field);
    QLabel* hashIcon = KeypadKit::symbolLabel(QStringLiteral("#"), KeypadKit::mutedInk(), 16);
    hash->setIcon(QIcon(hashIcon->grab()));
    delete hashIcon;
    m_field->addAction(hash, QLineEdit::LeadingPosition);
    panelLayout()->addWidget(m_field);
    panelLayout()->addStretch(1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("posChangeQtyCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    cancel->setFocusPolicy(Qt::NoFocus);
    QPushButton* ok = KeypadKit::actionButton(tr("Update QTY"), QStringLiteral("posChangeQtyUpdate"), AppTheme::accent());
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    panelLayout()->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(ok, &QPushButton::clicked, this, [this] { update(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { update(); });
    // The width is fixed at 340 and the height is the layout's total size hint, so this must stay
    // the last step, after every widget has been added.
    setPanelSize(QSize(340, panelLayout()->totalSizeHint().height()));
}

bool ChangeQtyDialog::update()
{
    // Text that QtyEntry::accept turns down returns false here, leaving the field as typed and the
    // dialog open.
    const std::optional<double> qty = QtyEntry::accept(m_field->text());
    if (!qty)
        return false;
    // m_cart is a QPointer: if the cart is destroyed while the dialog is open, the dialog still
    // closes but nothing is written.
    if (m_cart)
        m_cart->setQty(m_lineIndex, *qty);
    done(true);
    return true;
}

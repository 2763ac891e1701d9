/*
 * Asks for a note that names the cart being held, filled in at first with the customer's name.
 * HOLD BILL or Enter in the field closes the dialog and then passes the note to the callback given
 * to the constructor; CANCEL rejects the dialog without calling it.
 */
#include "screens/pos/hold_bill_dialog.h"

#include "pos/pos_cart.h"
#include "widgets/style_kit.h"
#include "screens/pos/keypad_kit.h"

#include "theme/app_theme.h"
#include "widgets/transient_messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

HoldBillDialog::HoldBillDialog(QWidget* anchor, const QString& customer, std::function<void(const QString&)> onHold)
    : PosOverlay(anchor), m_onHold(std::move(onHold))
{
    setObjectName(QStringLiteral("posHoldBillDialog"));
    setPanelSize(QSize(420, 250));
    const QColor amber = MessageColors::warning();
    auto* titleRow = new QHBoxLayout();
    auto* icon = new QLabel(QStringLiteral("\u2016"));
    // The amber is adjusted so the icon stays readable on the panel's surface colour.
    icon->setStyleSheet(QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(StyleKit::legibleOn(amber, AppTheme::surface()).name()));
    titleRow->addWidget(icon);
    auto* title = new QLabel(tr("Hold Bill"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
    titleRow->addWidget(title, 1);
    panelLayout()->addLayout(titleRow);
    auto* text = new QLabel(tr("Enter a customer tag or note to identify this held cart:"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    panelLayout()->addWidget(text);
    auto* label = new QLabel(tr("Customer Reference / Note"));
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppTheme::textSecondary().name()));
    panelLayout()->addWidget(label);
    // The walk-in customer is proposed by the name the till shows for it, in the screen's language.
    m_field = new QLineEdit(customer == QLatin1String(PosCart::kWalkIn) ? tr("Walk-in Customer") : customer);
    m_field->setObjectName(QStringLiteral("posHoldNoteField"));
    m_field->setPlaceholderText(tr("e.g. Table 4 / Varek / Red Shirt"));
    KeypadKit::fitFieldPadding(m_field, 36);
    panelLayout()->addWidget(m_field);
    panelLayout()->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("CANCEL"));
    cancel->setObjectName(QStringLiteral("posHoldCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    m_hold = new QPushButton(tr("HOLD BILL"));
    m_hold->setObjectName(QStringLiteral("posHoldConfirm"));
    m_hold->setAutoDefault(false);
    m_hold->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 8px 16px; "
                                         "font-weight: 700; }")
                              .arg(StyleKit::legibleOn(amber, Qt::white).name()));
    buttons->addWidget(cancel);
    buttons->addWidget(m_hold);
    panelLayout()->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_hold, &QPushButton::clicked, this, &HoldBillDialog::hold);
    // Enter in the field holds the bill, the same as the button.
    connect(m_field, &QLineEdit::returnPressed, this, &HoldBillDialog::hold);
}

void HoldBillDialog::hold()
{
    // The callback and the note are copied into locals before done(true), so the call after
    // closing reads nothing from the dialog itself.
    auto onHold = m_onHold;
    const QString note = m_field->text();
    done(true);
    // An empty callback is allowed; the dialog then only closes.
    if (onHold)
        onHold(note);
}

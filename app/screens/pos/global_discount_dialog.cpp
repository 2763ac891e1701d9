/*
 * Asks for an order discount in percent, with the field filled in from the cart's current value.
 * APPLY, or Enter in the field, hands the parsed number to the cart's applyDiscountToAll and
 * closes the dialog; CANCEL rejects it.
 */
#include "screens/pos/global_discount_dialog.h"

#include "pos/pos_cart.h"
#include "pos/pos_format.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GlobalDiscountDialog::GlobalDiscountDialog(QWidget* anchor, PosCart* cart) : PosOverlay(anchor), m_cart(cart)
{
    setObjectName(QStringLiteral("posGlobalDiscountDialog"));
    setPanelSize(QSize(360, 210));
    auto* title = new QLabel(tr("Global Discount"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
    panelLayout()->addWidget(title);
    auto* label = new QLabel(tr("Order Discount %"));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    panelLayout()->addWidget(label);
    auto* row = new QHBoxLayout();
    // With no cart the field starts at 0.
    m_field = new QLineEdit(NumberUtil::decimalText(cart ? cart->globalDiscountPercent() : 0.0, NumberUtil::LargeWholes::Bare));
    m_field->setObjectName(QStringLiteral("posGlobalDiscountField"));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->setMinimumHeight(36);
    row->addWidget(m_field, 1);
    row->addWidget(new QLabel(QStringLiteral("%")));
    panelLayout()->addLayout(row);
    panelLayout()->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("CANCEL"));
    cancel->setObjectName(QStringLiteral("posGlobalDiscountCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    auto* applyButton = new QPushButton(tr("APPLY"));
    applyButton->setObjectName(QStringLiteral("posGlobalDiscountApply"));
    applyButton->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(applyButton);
    panelLayout()->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    // Enter in the field does the same as APPLY.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { apply(); });
}

void GlobalDiscountDialog::apply()
{
    // If the cart has gone, nothing is applied, but the dialog still closes as accepted.
    if (m_cart)
        m_cart->applyDiscountToAll(NumberUtil::parseOr(m_field->text(), 0.0));
    done(true);
}

/*
 * Builds the overlay that asks before a cart is emptied: a title, a sentence naming the line count
 * and total, and KEEP and CLEAR buttons. KEEP rejects the overlay. The CLEAR button and the Enter
 * key both go through confirm(), which ends the overlay first and then runs the caller's clear
 * callback.
 */
#include "screens/pos/clear_cart_dialog.h"

#include "locale/app_locale.h"
#include "theme/app_theme.h"
#include "widgets/transient_messages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ClearCartDialog::ClearCartDialog(QWidget* anchor, int lines, const QString& totalText, std::function<void()> onClear)
    : PosOverlay(anchor), m_onClear(std::move(onClear))
{
    setObjectName(QStringLiteral("posClearCartDialog"));
    setPanelSize(QSize(420, 200));
    const QColor red = MessageColors::danger();
    auto* title = new QLabel(tr("Clear Cart?"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(AppTheme::textPrimary().name()));
    panelLayout()->addWidget(title);
    m_text = new QLabel(question(lines, totalText));
    m_text->setObjectName(QStringLiteral("posClearCartText"));
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::textSecondary().name()));
    panelLayout()->addWidget(m_text);
    panelLayout()->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_keep = new QPushButton(tr("KEEP CART (Esc)"));
    m_keep->setObjectName(QStringLiteral("posClearCartKeep"));
    m_keep->setProperty("variant", QStringLiteral("text"));
    // Neither button becomes the default when it takes focus, so Enter is always left to
    // keyPressEvent. There it clears the cart, even while KEEP has focus.
    m_keep->setAutoDefault(false);
    m_clear = new QPushButton(tr("CLEAR CART (Enter)"));
    m_clear->setObjectName(QStringLiteral("posClearCartConfirm"));
    m_clear->setAutoDefault(false);
    m_clear->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 8px 16px; "
                                          "font-weight: 700; }")
                               .arg(red.name()));
    buttons->addWidget(m_keep);
    buttons->addWidget(m_clear);
    panelLayout()->addLayout(buttons);
    connect(m_keep, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_clear, &QPushButton::clicked, this, &ClearCartDialog::confirm);
}

QString ClearCartDialog::question(int lines, const QString& totalText)
{
    // The Arabic path uses the translator's %n plural forms and wraps the total as left-to-right
    // text, so a currency amount keeps its order inside right-to-left text.
    if (AppLocale::isArabic())
        return tr("Remove all %n line(s) (%1) from the cart?", nullptr, lines).arg(AppLocale::leftToRight(totalText));
    // Other languages get the English sentence built here. For example, 3 and "AED 334.43" give
    // "Remove all 3 lines (AED 334.43) from the cart?", and 1 gives "1 line".
    return QStringLiteral("Remove all %1 %2 (%3) from the cart?").arg(lines).arg(lines == 1 ? QStringLiteral("line") : QStringLiteral("lines"), totalText);
}

void ClearCartDialog::confirm()
{
    // The callback is copied to a local before done(true), so the call does not read the dialog's
    // members once the overlay has ended.
    auto onClear = m_onClear;
    done(true);
    if (onClear)
        onClear();
}

void ClearCartDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        confirm();
        return;
    }
    PosOverlay::keyPressEvent(event);
}

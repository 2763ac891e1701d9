#include "screens/pos/customer_picker.h"

#include "screens/pos/pos_cart.h"
#include "screens/pos/pos_format.h"
#include "screens/pos/pos_lookup.h"
#include "theme/app_theme.h"
#include "utils/app_locale.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

CustomerPicker::CustomerPicker(PosCart* cart, QWidget* parent) : QWidget(parent), m_cart(cart)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* person = new QLabel();
    Glyphs::setOn(person, QStringLiteral("people_outline"), AppTheme::textSecondary(), 18);
    row->addWidget(person);
    m_combo = new QComboBox();
    m_combo->setObjectName(QStringLiteral("posCustomerPicker"));
    m_combo->setFocusPolicy(Qt::NoFocus);
    m_combo->setMinimumContentsLength(12);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    row->addWidget(m_combo, 1);
    auto roundButton = [this, row](const QString& objectName, const QString& tip) {
        auto* b = new QToolButton();
        b->setObjectName(objectName);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedSize(34, 34);
        b->setIconSize(QSize(20, 20));
        row->addWidget(b);
        return b;
    };
    m_search = roundButton(QStringLiteral("posCustomerSearchButton"), tr("Search / Scan Customer Code"));
    m_add = roundButton(QStringLiteral("posQuickAddCustomerButton"), tr("Quick Add Customer"));
    connect(m_search, &QToolButton::clicked, this, &CustomerPicker::searchRequested);
    connect(m_add, &QToolButton::clicked, this, &CustomerPicker::quickAddRequested);
    refreshColors();
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (m_syncing || index < 0)
            return;
        m_cart->setSelectedCustomer(m_combo->itemData(index).toString());
    });
    rebuildEntries();
}

QString CustomerPicker::entryText(const Json& ledger)
{
    const QString name = PosFormat::firstText(ledger, {"name"});
    const QString code = PosFormat::firstText(ledger, {"code", "cust_code"});
    const QString phone = PosFormat::firstText(ledger, {"phone", "mobile"});
    QStringList parts;
    if (AppLocale::isArabic()) {
        if (!code.isEmpty())
            parts << tr("Code: %1").arg(AppLocale::leftToRight(code));
        if (!phone.isEmpty())
            parts << tr("Ph: %1").arg(AppLocale::leftToRight(phone));
        return parts.isEmpty() ? name : AppLocale::isolated(name) + QStringLiteral(" (") + parts.join(QStringLiteral(" | ")) + QLatin1Char(')');
    }
    if (!code.isEmpty())
        parts << QStringLiteral("Code: ") + code;
    if (!phone.isEmpty())
        parts << QStringLiteral("Ph: ") + phone;
    return parts.isEmpty() ? name : name + QStringLiteral(" (") + parts.join(QStringLiteral(" | ")) + QLatin1Char(')');
}

void CustomerPicker::setLedgers(const SharedJsonList& ledgers)
{
    const JsonList* list = ledgers.get();
    if (list == m_seen && (list ? list->size() : 0) == m_seenSize) {
        syncSelection();
        return;
    }
    m_ledgers = ledgers;
    rebuildEntries();
}

void CustomerPicker::rebuildEntries()
{
    m_syncing = true;
    m_combo->clear();
    const QString walkIn = QString::fromLatin1(PosCart::kWalkIn);
    m_combo->addItem(tr("Walk-in Customer"), walkIn);
    QFont bold = m_combo->font();
    bold.setBold(true);
    m_combo->setItemData(0, bold, Qt::FontRole);
    m_seen = m_ledgers.get();
    m_seenSize = m_ledgers ? m_ledgers->size() : 0;
    if (m_ledgers) {
        for (const Json& ledger : *m_ledgers) {
            if (PosLookup::isCustomerLedger(ledger))
                m_combo->addItem(entryText(ledger), PosFormat::firstText(ledger, {"name"}));
        }
    }
    m_syncing = false;
    syncSelection();
}

void CustomerPicker::syncSelection()
{
    m_syncing = true;
    m_combo->setCurrentIndex(m_combo->findData(m_cart->selectedCustomer()));
    m_syncing = false;
}

void CustomerPicker::refreshColors()
{
    const auto paint = [](QToolButton* b, const QString& glyph, const QColor& color) {
        b->setIcon(Glyphs::icon(glyph, color, 20));
        b->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 8px; background: %2; }")
                             .arg(StyleKit::cssRgba(color, 0.5), StyleKit::cssRgba(color, 0.1)));
    };
    paint(m_search, QStringLiteral("search"), AppTheme::accent());
    paint(m_add, QStringLiteral("add"), MessageColors::success());
}

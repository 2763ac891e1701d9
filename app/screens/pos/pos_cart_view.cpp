#include "screens/pos/pos_cart_view.h"
#include "widgets/style_kit.h"

#include "screens/pos/customer_picker.h"
#include "pos/pos_cart.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

PosCartView::PosCartView(PosCart* cart, QWidget* parent) : QFrame(parent), m_cart(cart), m_customer(new CustomerPicker(cart, this))
{
}

void PosCartView::setCurrency(const QString& currency)
{
    if (currency == m_currency)
        return;
    m_currency = currency;
    sync();
}

QLabel* PosCartView::addLines(QVBoxLayout* column, QWidget* icon, Qt::Alignment iconAlignment, const QString& title,
                              const char* titleName, const QString& hint, QMargins rowMargins, int rowSpacing)
{
    // Made inside their parents, so that each is styled once.
    m_stack = new QStackedWidget(this);
    auto* emptyPage = new QWidget(m_stack);
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(icon, 0, iconAlignment);
    auto* emptyTitle = new QLabel(title, emptyPage);
    emptyTitle->setObjectName(QLatin1String(titleName));
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyTitle->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    emptyColumn->addWidget(emptyTitle);
    auto* emptyHint = new QLabel(hint, emptyPage);
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyHint);
    emptyColumn->addStretch(1);
    m_stack->addWidget(emptyPage);
    m_scroll = new QScrollArea(m_stack);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto* rowsHost = new QWidget();
    m_rowsLayout = new QVBoxLayout(rowsHost);
    m_rowsLayout->setContentsMargins(rowMargins);
    m_rowsLayout->setSpacing(rowSpacing);
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(rowsHost);
    m_stack->addWidget(m_scroll);
    column->addWidget(m_stack, 1);
    return emptyHint;
}

void PosCartView::connectLine(int index, QAbstractButton* minus, QAbstractButton* plus, QAbstractButton* discount,
                              QAbstractButton* remove)
{
    connect(minus, &QAbstractButton::clicked, this, [this, index] { m_cart->updateQty(index, -1.0); });
    connect(plus, &QAbstractButton::clicked, this, [this, index] { m_cart->updateQty(index, 1.0); });
    connect(discount, &QAbstractButton::clicked, this, [this, index] { emit lineDiscountRequested(index); });
    connect(remove, &QAbstractButton::clicked, this, [this, index] { m_cart->remove(index); });
}

PosCartView::LineName::LineName()
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PosCartView::LineName::setColor(const QColor& color)
{
    StyleKit::setSheet(this, QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}

QToolButton* PosCartView::roundButton(const QString& text, const QString& objectName, int size)
{
    auto* b = new QToolButton();
    b->setObjectName(objectName);
    b->setText(text);
    b->setFixedSize(size, size);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

/*
 * Shows one shared NodePage as a widget whose height follows its width. The layout asks
 * heightForWidth, which lays the page out at each asked width and remembers the height per width.
 * paintEvent first moves the page back to the view's own width through page(), then paints only
 * the exposed band. Any width set on the page here also holds for every other holder of the same
 * shared page.
 */
#include "screens/invoices/invoice_page_view.h"

#include "screens/invoices/invoice_page.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

InvoicePageView::InvoicePageView(std::shared_ptr<InvoicePrint::NodePage> page, QWidget* parent)
    : QFrame(parent), m_page(std::move(page))
{
    setObjectName(QStringLiteral("invoicePrintPage"));
    setProperty("layout", m_page->root().properties.value(QStringLiteral("layout")));
    setFrameShape(QFrame::NoFrame);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

InvoicePageView::~InvoicePageView() = default;

const InvoicePrint::NodePage& InvoicePageView::page() const
{
    // A view with no width yet leaves the page at the last width it was laid out at.
    if (width() > 0)
        m_page->setWidth(width());
    return *m_page;
}

QSize InvoicePageView::sizeHint() const
{
    const QSize hint = m_page->sizeHint();
    return QSize(hint.width(), heightForWidth(hint.width()));
}

QSize InvoicePageView::minimumSizeHint() const { return m_page->minimumSize(); }

int InvoicePageView::heightForWidth(int width) const
{
    if (width <= 0)
        return 0;
    if (const auto known = m_heights.find(width); known != m_heights.end())
        return known->second;
    // At 16 remembered widths the whole map is dropped at once rather than one entry.
    if (m_heights.size() >= 16)
        m_heights.clear();
    // This leaves the shared page at the asked width, not the view's; page() puts it back before
    // painting.
    m_page->setWidth(width);
    const int height = m_page->contentHeight();
    m_heights.emplace(width, height);
    return height;
}

void InvoicePageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const InvoicePrint::NodePage& laidOut = page();
    const QRect area = event->rect();
    // Only the part that needs painting: the page clips to it and skips what lies wholly outside.
    // Laid out at the view's width when it changed since the last paint.
    const int top = std::max(0, area.top()), bottom = std::min(laidOut.contentHeight(), area.bottom() + 1);
    if (bottom <= top)
        return;
    // paintSpan draws `top` at y = 0. For an exposed rect from y 100 to 299, the band [100, 300)
    // is shifted down by 100 so it lands where it lies on the page.
    painter.translate(0, top);
    laidOut.paintSpan(painter, top, bottom);
}

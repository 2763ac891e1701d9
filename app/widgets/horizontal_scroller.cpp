#include "widgets/horizontal_scroller.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

HorizontalScroller::HorizontalScroller(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    fitHeight();
}

bool HorizontalScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        QMetaObject::invokeMethod(this, [this] { fitHeight(); }, Qt::QueuedConnection);
    return QScrollArea::eventFilter(watched, event);
}

void HorizontalScroller::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitHeight();
}

void HorizontalScroller::fitHeight()
{
    QWidget* content = widget();
    if (!content)
        return;
    // As high as the content at the width the area gives it (its own width, or its minimum when
    // that is wider): a table whose header wraps there is taller than its size hint says, and
    // would otherwise lose its last rows below the area's edge.
    const int needed = std::max(content->minimumWidth(), content->minimumSizeHint().width());
    int h = content->hasHeightForWidth() ? content->heightForWidth(std::max(width(), needed)) : content->sizeHint().height();
    if (width() < needed)
        h += horizontalScrollBar()->sizeHint().height();
    if (height() != h)
        setFixedHeight(h);
}

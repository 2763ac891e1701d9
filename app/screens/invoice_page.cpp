#include "screens/invoice_page.h"

#include "screens/invoice_templates.h"
#include "widgets/qr_code_widget.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLayoutItem>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace InvoicePrint {

PageNode* PageNode::add(std::unique_ptr<PageNode> child, int stretchFactor, Qt::Alignment align)
{
    child->stretch = stretchFactor;
    child->alignment = align;
    children.push_back(std::move(child));
    return children.back().get();
}

void PageNode::addStretch(int stretchFactor)
{
    auto s = std::make_unique<PageNode>();
    s->kind = Kind::Stretch;
    s->stretch = stretchFactor;
    children.push_back(std::move(s));
}

void PageNode::addSpacing(int pixels)
{
    auto s = std::make_unique<PageNode>();
    s->kind = Kind::Spacing;
    s->size = pixels;
    children.push_back(std::move(s));
}

namespace {

// The sizes a widget of the node's kind reports: its size hint, minimum size hint, and whether
// its height follows its width.
struct WidgetHints {
    QSize hint;
    QSize minimumHint;
};

// A node as an item of Qt's box layout, sized as QWidgetItem sizes the widget the node stands for.
// The box layout gives each item its cell; the cell is kept, and placed (mirrored in a
// right-to-left row, then aligned in the cell) by the box that owns the item.
class NodeItem : public QLayoutItem {
public:
    NodeItem(const PageNode& node, Qt::LayoutDirection direction) : QLayoutItem(node.alignment), m_node(node), m_direction(direction)
    {
        if (node.kind == PageNode::Kind::Qr) {
            m_matrix = QrMatrix::encode(node.payload.toUtf8());
        } else if (node.kind == PageNode::Kind::Box) {
            m_layout = std::make_unique<QBoxLayout>(node.horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
            // A layout's margins are mirrored in a right-to-left page; a style sheet's border
            // insets a frame's contents by its width on each side, as the sheet names the sides.
            const PageDecoration& d = node.decoration;
            const QMargins& m = node.margins;
            const QMargins margins = direction == Qt::RightToLeft ? QMargins(m.right(), m.top(), m.left(), m.bottom()) : m;
            m_layout->setContentsMargins(margins + QMargins(d.borderWidth[0], d.borderWidth[1], d.borderWidth[2], d.borderWidth[3]));
            m_layout->setSpacing(node.spacing);
            for (const auto& child : node.children) {
                switch (child->kind) {
                case PageNode::Kind::Stretch: m_layout->addStretch(child->stretch); break;
                case PageNode::Kind::Spacing: m_layout->addSpacing(child->size); break;
                default: {
                    auto item = std::make_unique<NodeItem>(*child, direction);
                    m_children.push_back(item.get());
                    m_layout->addItem(item.release());
                    m_layout->setStretch(m_layout->count() - 1, child->stretch);
                    break;
                }
                }
            }
        }
        if (node.kind == PageNode::Kind::Text || node.kind == PageNode::Kind::Elided)
            m_metrics = std::make_unique<QFontMetrics>(node.font);
    }
    ~NodeItem() override
    {
        // The layout owns its items: they go with it.
    }

    // --- the widget's own sizes ---
    QSize minSize() const
    {
        QSize s = m_node.minimum;
        if (m_node.heightIsHint && m_layout)
            s.setHeight(m_layout->sizeHint().height());
        return s;
    }
    QSize maxSize() const
    {
        QSize s = m_node.maximum;
        if (m_node.heightIsHint && m_layout)
            s.setHeight(m_layout->sizeHint().height());
        return s;
    }
    QSize widgetHint() const { return hints().hint; }
    QSize widgetMinimumHint() const { return hints().minimumHint; }
    bool widgetHasHeightForWidth() const
    {
        if (m_node.heightIsHint)
            return false;
        if (m_layout)
            return m_layout->hasHeightForWidth();
        return m_node.kind == PageNode::Kind::Text && m_node.wordWrap;
    }
    int widgetHeightForWidth(int w) const
    {
        if (m_layout)
            return m_layout->heightForWidth(w);
        return labelSizeForWidth(w).height();
    }

    // --- QLayoutItem, as QWidgetItem ---
    bool isEmpty() const override { return !m_node.visible; }
    QSize sizeHint() const override
    {
        if (isEmpty())
            return QSize(0, 0);
        QSize s = widgetHint().expandedTo(widgetMinimumHint());
        s = s.boundedTo(maxSize()).expandedTo(minSize());
        if (m_node.policy.horizontalPolicy() == QSizePolicy::Ignored)
            s.setWidth(0);
        if (m_node.policy.verticalPolicy() == QSizePolicy::Ignored)
            s.setHeight(0);
        return s;
    }
    QSize minimumSize() const override
    {
        if (isEmpty())
            return QSize(0, 0);
        const QSize hint = widgetHint(), minHint = widgetMinimumHint();
        QSize s(0, 0);
        if (m_node.policy.horizontalPolicy() != QSizePolicy::Ignored)
            s.setWidth(m_node.policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? minHint.width() : std::max(hint.width(), minHint.width()));
        if (m_node.policy.verticalPolicy() != QSizePolicy::Ignored)
            s.setHeight(m_node.policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? minHint.height() : std::max(hint.height(), minHint.height()));
        s = s.boundedTo(maxSize());
        if (minSize().width() > 0)
            s.setWidth(minSize().width());
        if (minSize().height() > 0)
            s.setHeight(minSize().height());
        return s.expandedTo(QSize(0, 0));
    }
    QSize maximumSize() const override
    {
        if (isEmpty())
            return QSize(0, 0);
        const Qt::Alignment align = alignment();
        if ((align & Qt::AlignHorizontal_Mask) && (align & Qt::AlignVertical_Mask))
            return QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX);
        QSize s = maxSize();
        const QSize hint = sizeHint().expandedTo(minimumSize()).expandedTo(minSize());
        if (s.width() == QWIDGETSIZE_MAX && !(align & Qt::AlignHorizontal_Mask))
            if (!(m_node.policy.horizontalPolicy() & QSizePolicy::GrowFlag))
                s.setWidth(hint.width());
        if (s.height() == QWIDGETSIZE_MAX && !(align & Qt::AlignVertical_Mask))
            if (!(m_node.policy.verticalPolicy() & QSizePolicy::GrowFlag))
                s.setHeight(hint.height());
        if (align & Qt::AlignHorizontal_Mask)
            s.setWidth(QLAYOUTSIZE_MAX);
        if (align & Qt::AlignVertical_Mask)
            s.setHeight(QLAYOUTSIZE_MAX);
        return s;
    }
    Qt::Orientations expandingDirections() const override
    {
        if (isEmpty())
            return {};
        Qt::Orientations e = m_node.policy.expandingDirections();
        if (m_layout) {
            if ((m_node.policy.horizontalPolicy() & QSizePolicy::GrowFlag) && (m_layout->expandingDirections() & Qt::Horizontal))
                e |= Qt::Horizontal;
            if ((m_node.policy.verticalPolicy() & QSizePolicy::GrowFlag) && (m_layout->expandingDirections() & Qt::Vertical))
                e |= Qt::Vertical;
        }
        if (alignment() & Qt::AlignHorizontal_Mask)
            e &= ~Qt::Horizontal;
        if (alignment() & Qt::AlignVertical_Mask)
            e &= ~Qt::Vertical;
        return e;
    }
    bool hasHeightForWidth() const override { return !isEmpty() && widgetHasHeightForWidth(); }
    int heightForWidth(int w) const override
    {
        if (isEmpty())
            return -1;
        int hfw = widgetHeightForWidth(w);
        hfw = std::min(hfw, maxSize().height());
        hfw = std::max(hfw, minSize().height());
        return std::max(hfw, 0);
    }
    void setGeometry(const QRect& cell) override { m_cell = cell; }
    QRect geometry() const override { return m_geometry; }

    // Places the item in its cell (in its parent's coordinates) as QWidgetItem places its widget,
    // then lays out what it holds.
    void place(const QRect& cell)
    {
        QSize s = cell.size().boundedTo(maximumSize());
        int x = cell.x(), y = cell.y();
        const Qt::Alignment align = alignment();
        if (align & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) {
            QSize pref = sizeHint();
            if (m_node.policy.horizontalPolicy() == QSizePolicy::Ignored)
                pref.setWidth(widgetHint().expandedTo(minSize()).width());
            if (m_node.policy.verticalPolicy() == QSizePolicy::Ignored)
                pref.setHeight(widgetHint().expandedTo(minSize()).height());
            if (align & Qt::AlignHorizontal_Mask)
                s.setWidth(std::min(s.width(), pref.width()));
            if (align & Qt::AlignVertical_Mask) {
                if (hasHeightForWidth())
                    s.setHeight(std::min(s.height(), heightForWidth(s.width())));
                else
                    s.setHeight(std::min(s.height(), pref.height()));
            }
        }
        const Qt::Alignment horizontal = QStyle::visualAlignment(m_direction, align);
        if (horizontal & Qt::AlignRight)
            x += cell.width() - s.width();
        else if (!(horizontal & Qt::AlignLeft))
            x += (cell.width() - s.width()) / 2;
        if (align & Qt::AlignBottom)
            y += cell.height() - s.height();
        else if (!(align & Qt::AlignTop))
            y += (cell.height() - s.height()) / 2;
        // A widget is never smaller than its minimum nor larger than its maximum.
        s = s.expandedTo(minSize()).boundedTo(maxSize());
        m_geometry = QRect(QPoint(x, y), s);
        layOutInside();
    }

    // Lays the box's items out in its own coordinates.
    void layOutInside()
    {
        if (!m_layout)
            return;
        const QRect inside(QPoint(0, 0), m_geometry.size());
        m_layout->invalidate();
        m_layout->setGeometry(inside);
        const bool mirrored = m_direction == Qt::RightToLeft && m_node.horizontal;
        const QRect content = inside.marginsRemoved(m_layout->contentsMargins());
        for (NodeItem* child : m_children) {
            QRect cell = child->m_cell;
            if (mirrored)
                cell.moveLeft(content.left() + content.right() - cell.x() - cell.width() + 1);
            if (child->isEmpty()) {
                child->m_geometry = QRect();
                continue;
            }
            child->place(cell);
        }
    }

    // The top-level page: `width` wide and as high as its content there.
    void placeAsPage(int width)
    {
        const int height = widgetHasHeightForWidth() ? widgetHeightForWidth(width) : widgetHint().height();
        m_geometry = QRect(0, 0, width, height);
        layOutInside();
    }

    const PageNode& node() const { return m_node; }
    const std::vector<NodeItem*>& children() const { return m_children; }
    const QrMatrix& matrix() const { return m_matrix; }

private:
    WidgetHints hints() const
    {
        if (m_hintsKnown)
            return m_hints;
        WidgetHints h;
        switch (m_node.kind) {
        case PageNode::Kind::Box:
            h.hint = m_layout->sizeHint();
            h.minimumHint = m_layout->minimumSize();
            break;
        case PageNode::Kind::Text: {
            // As QLabel: the hint from the text's natural size (a wrapped text at a pleasing
            // width), the minimum one line high and as wide as the widest word.
            h.hint = labelSizeForWidth(-1);
            if (m_node.wordWrap) {
                QSize minimum(labelSizeForWidth(0).width(), labelSizeForWidth(QWIDGETSIZE_MAX).height());
                if (h.hint.height() < minimum.height())
                    minimum.setHeight(h.hint.height());
                h.minimumHint = minimum;
            } else {
                QSize minimum(labelSizeForWidth(0).width(), labelSizeForWidth(QWIDGETSIZE_MAX).height());
                if (h.hint.height() < minimum.height())
                    minimum.setHeight(h.hint.height());
                h.minimumHint = minimum;
            }
            break;
        }
        case PageNode::Kind::Elided: {
            const int advance = m_metrics->horizontalAdvance(m_node.text) + 2;
            h.hint = QSize(advance, m_metrics->height());
            h.minimumHint = QSize(std::min(advance, m_metrics->horizontalAdvance(QStringLiteral("M\u2026")) + 2), m_metrics->height());
            break;
        }
        case PageNode::Kind::Qr: {
            const int modules = (m_matrix.isEmpty() ? 21 : m_matrix.size) + 2 * QrCodeWidget::kQuietZone;
            h.hint = QSize(modules * 4, modules * 4);
            h.minimumHint = QSize(modules, modules);
            break;
        }
        default:
            // A plain widget without a layout: no hint.
            h.hint = QSize(-1, -1);
            h.minimumHint = QSize(-1, -1);
            break;
        }
        m_hints = h;
        m_hintsKnown = true;
        return h;
    }

    // QLabel's size for a plain text `w` wide (-1: its own choice).
    QSize labelSizeForWidth(int w) const
    {
        const QFontMetrics& fm = *m_metrics;
        const QMargins& cm = m_node.contentsMargins;
        const QSize contentsMargin(cm.left() + cm.right(), cm.top() + cm.bottom());
        // Measured from the top: a vertical alignment only places the text in its box.
        const int align = int(QStyle::visualAlignment(textDirection(), m_node.textAlignment) & ~Qt::AlignVertical_Mask)
                          | (m_node.wordWrap ? int(Qt::TextWordWrap) : 0);
        const bool tryWidth = w < 0 && m_node.wordWrap;
        if (tryWidth)
            w = std::min(fm.averageCharWidth() * 80, maxSize().width());
        else if (w < 0)
            w = 2000;
        w -= contentsMargin.width();
        QRect br = fm.boundingRect(0, 0, w, 2000, align, m_node.text);
        // A narrower try is never narrower than the label may be.
        const int narrowest = minSize().width() - contentsMargin.width();
        if (tryWidth && br.height() < 4 * fm.lineSpacing() && br.width() > w / 2)
            br = fm.boundingRect(0, 0, std::max(w / 2, narrowest), 2000, align, m_node.text);
        if (tryWidth && br.height() < 2 * fm.lineSpacing() && br.width() > w / 4)
            br = fm.boundingRect(0, 0, std::max(w / 4, narrowest), 2000, align, m_node.text);
        return (QSize(br.width(), br.height()) + contentsMargin).expandedTo(minSize());
    }

public:
    Qt::LayoutDirection textDirection() const { return m_node.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight; }
    Qt::LayoutDirection direction() const { return m_direction; }

private:
    const PageNode& m_node;
    Qt::LayoutDirection m_direction;
    std::unique_ptr<QBoxLayout> m_layout;
    std::vector<NodeItem*> m_children; // owned by m_layout
    std::unique_ptr<QFontMetrics> m_metrics;
    QrMatrix m_matrix;
    QRect m_cell;
    QRect m_geometry;
    mutable WidgetHints m_hints;
    mutable bool m_hintsKnown = false;
};

// The path of a rectangle with a radius per corner (top left, top right, bottom right, bottom left).
QPainterPath roundedPath(const QRectF& r, const qreal radius[4])
{
    QPainterPath path;
    const auto clampRadius = [&r](qreal v) { return std::max<qreal>(0, std::min({v, r.width() / 2, r.height() / 2})); };
    const qreal tl = clampRadius(radius[0]), tr = clampRadius(radius[1]), br = clampRadius(radius[2]), bl = clampRadius(radius[3]);
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// A box's background and border as the style sheet paints them: the background inside the
// rounded outer edge, each border the band between the outer edge and the inner one.
void paintDecoration(QPainter& p, const QRect& rect, const PageDecoration& d)
{
    if (d.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const QRectF outer(rect);
    const QPainterPath outerPath = roundedPath(outer, d.radius);
    if (d.background.isValid())
        p.fillPath(outerPath, d.background);
    const int l = d.borderWidth[0], t = d.borderWidth[1], r = d.borderWidth[2], b = d.borderWidth[3];
    if (l || t || r || b) {
        const QRectF inner = outer.adjusted(l, t, -r, -b);
        const qreal innerRadius[4] = {std::max<qreal>(0, d.radius[0] - std::max(l, t)), std::max<qreal>(0, d.radius[1] - std::max(r, t)),
                                      std::max<qreal>(0, d.radius[2] - std::max(r, b)), std::max<qreal>(0, d.radius[3] - std::max(l, b))};
        // The band between the edges, filled even-odd (no path arithmetic, which loses parts of
        // long paths with arcs).
        QPainterPath ring = outerPath;
        ring.addPath(roundedPath(inner, innerRadius));
        ring.setFillRule(Qt::OddEvenFill);
        bool uniform = true;
        for (int i = 1; i < 4; ++i)
            uniform = uniform && d.borderColor[i] == d.borderColor[0] && d.borderWidth[i] > 0 && d.borderWidth[0] > 0;
        if (uniform) {
            p.fillPath(ring, d.borderColor[0]);
        } else {
            // Each side's colour over its own part of the band, split at the corners' diagonals.
            const QPointF tl = outer.topLeft(), tr = outer.topRight(), br = outer.bottomRight(), bl = outer.bottomLeft();
            const QPointF itl = inner.topLeft(), itr = inner.topRight(), ibr = inner.bottomRight(), ibl = inner.bottomLeft();
            const QPolygonF sides[4] = {QPolygonF({tl, itl, ibl, bl}), QPolygonF({tl, tr, itr, itl}), QPolygonF({tr, br, ibr, itr}),
                                        QPolygonF({bl, ibl, ibr, br})};
            for (int i = 0; i < 4; ++i) {
                if (!d.borderWidth[i])
                    continue;
                p.save();
                QPainterPath side;
                side.addPolygon(sides[i]);
                side.closeSubpath();
                p.setClipPath(side, Qt::IntersectClip);
                p.fillPath(ring, d.borderColor[i]);
                p.restore();
            }
        }
    }
    p.restore();
}


// A node where the layout put it: its rectangle in its parent box, what it holds, and the QR
// symbol. Plain data: the layout's items (QObjects of the thread that laid the page out) are gone
// once it is made, so the page may be painted and destroyed on any thread.
struct Placed {
    const PageNode* node = nullptr;
    QRect geometry;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    Qt::LayoutDirection textDirection = Qt::LeftToRight;
    QrMatrix matrix;
    std::vector<Placed> children;
};

Placed placedFrom(const NodeItem& item)
{
    Placed p;
    p.node = &item.node();
    p.geometry = item.geometry();
    p.direction = item.direction();
    p.textDirection = item.textDirection();
    p.matrix = item.matrix();
    for (const NodeItem* child : item.children())
        if (!child->isEmpty())
            p.children.push_back(placedFrom(*child));
    return p;
}

} // namespace

struct NodePage::Laid {
    Placed root;
    int height = 0;
};


NodePage::NodePage(std::unique_ptr<PageNode> root, const PaperLayout& paper, Qt::LayoutDirection direction)
    : m_root(std::move(root)), m_paper(std::make_unique<PaperLayout>(paper)), m_direction(direction)
{
}

NodePage::~NodePage() = default;

int NodePage::logicalWidth() const { return std::max(1, m_paper->pageWidthPx); }

void NodePage::layOut() const
{
    if (m_laid)
        return;
    auto laid = std::make_unique<Laid>();
    {
        NodeItem root(*m_root, m_direction);
        root.placeAsPage(logicalWidth());
        laid->root = placedFrom(root);
    }
    laid->height = laid->root.geometry.height();
    m_laid = std::move(laid);
}

int NodePage::contentHeight() const
{
    layOut();
    return m_laid->height;
}

std::vector<std::pair<int, int>> NodePage::keepTogetherBlocks() const
{
    layOut();
    std::vector<std::pair<int, int>> blocks;
    const std::function<void(const Placed&, int)> walk = [&](const Placed& item, int top) {
        for (const Placed& child : item.children) {
            const QRect g = child.geometry;
            const int y = top + g.y();
            if (child.node->keepTogether && g.height() > 0)
                blocks.emplace_back(y, y + g.height());
            walk(child, y);
        }
    };
    walk(m_laid->root, 0);
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

int NodePage::layoutPages(const QSizeF& pageSize)
{
    m_spans = pageSlices(contentHeight(), std::max(1, int(pageSize.height())), keepTogetherBlocks());
    if (m_spans.empty())
        m_spans.emplace_back(0, contentHeight());
    return int(m_spans.size());
}

QPageLayout NodePage::pageLayout() const
{
    QPageSize size = m_paper->size;
    if (m_paper->continuous) {
        // One strip as long as the page (within what a page may measure).
        const QSizeF mm = m_paper->size.size(QPageSize::Millimeter);
        const qreal printable = mm.width() - m_paper->marginsMm.left() - m_paper->marginsMm.right();
        const qreal length = contentHeight() * printable / m_paper->pageWidthPx + m_paper->marginsMm.top() + m_paper->marginsMm.bottom();
        size = QPageSize(QSizeF(mm.width(), std::clamp(length, 40.0, 5000.0)), QPageSize::Millimeter, m_paper->size.name());
    }
    return QPageLayout(size, QPageLayout::Portrait, m_paper->marginsMm, QPageLayout::Millimeter);
}

namespace {

void paintItem(QPainter& p, const Placed& item, const QPoint& at, int top, int bottom)
{
    const PageNode& n = *item.node;
    const QRect g(at + item.geometry.topLeft(), item.geometry.size());
    if (g.bottom() < top || g.top() >= bottom)
        return; // wholly off the part being painted
    switch (n.kind) {
    case PageNode::Kind::Box:
        paintDecoration(p, g, n.decoration);
        for (const Placed& child : item.children)
            paintItem(p, child, g.topLeft(), top, bottom);
        break;
    case PageNode::Kind::Text: {
        paintDecoration(p, g, n.decoration);
        // As QLabel paints a plain text: aligned for the text's own direction, which the
        // paragraph is forced to.
        const QRect contents = g.marginsRemoved(n.contentsMargins);
        const Qt::LayoutDirection direction = item.textDirection;
        const int flags = int(QStyle::visualAlignment(direction, n.textAlignment)) | (n.wordWrap ? Qt::TextWordWrap : 0)
                          | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        p.setLayoutDirection(item.direction);
        p.setFont(n.font);
        p.setPen(n.color);
        p.drawText(contents, flags, n.text);
        break;
    }
    case PageNode::Kind::Elided: {
        // As ElidedLabel: in the page's direction, cut at the end with an ellipsis.
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(n.color);
        p.setFont(n.font);
        p.setLayoutDirection(item.direction);
        const Qt::Alignment horizontal = QStyle::visualAlignment(item.direction, n.textAlignment & Qt::AlignHorizontal_Mask);
        const QString shown = QFontMetrics(n.font).elidedText(n.text, Qt::ElideRight, std::max(0, g.width()));
        p.drawText(g, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), shown);
        break;
    }
    case PageNode::Kind::Rule:
        p.fillRect(QRectF(g.x(), g.y(), g.width(), n.thickness), n.color);
        break;
    case PageNode::Kind::Qr: {
        // As QrCodeWidget: whole-pixel modules, centred, on white.
        const QrMatrix& m = item.matrix;
        if (m.isEmpty())
            break;
        const int modules = m.size + 2 * QrCodeWidget::kQuietZone;
        const int unit = std::min(g.width(), g.height()) / modules;
        if (unit <= 0)
            break;
        const int side = unit * modules;
        const QRect area(g.x() + (g.width() - side) / 2, g.y() + (g.height() - side) / 2, side, side);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(area, Qt::white);
        const int origin = QrCodeWidget::kQuietZone * unit;
        for (int row = 0; row < m.size; ++row)
            for (int column = 0; column < m.size; ++column)
                if (m.at(row, column))
                    p.fillRect(area.x() + origin + column * unit, area.y() + origin + row * unit, unit, unit, Qt::black);
        p.restore();
        break;
    }
    case PageNode::Kind::Spacing:
    case PageNode::Kind::Stretch:
        break;
    }
}

} // namespace

void NodePage::paintSpan(QPainter& painter, int top, int bottom) const
{
    layOut();
    painter.save();
    painter.translate(0, -top);
    painter.setClipRect(QRect(0, top, logicalWidth(), bottom - top), Qt::IntersectClip);
    paintItem(painter, m_laid->root, QPoint(0, 0), top, bottom);
    painter.restore();
}

void NodePage::paintPage(QPainter& painter, int index, const QSizeF&)
{
    if (index < 0 || size_t(index) >= m_spans.size())
        return;
    const auto [top, bottom] = m_spans[size_t(index)];
    paintSpan(painter, top, bottom);
}

} // namespace InvoicePrint

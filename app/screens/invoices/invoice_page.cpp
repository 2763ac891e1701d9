#include "screens/invoices/invoice_page.h"

#include "screens/invoices/invoice_templates.h"
#include "widgets/qr_code_widget.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLayoutItem>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <unordered_map>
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

} // namespace

// What the parts of a page measure whatever the width they are laid out at: a text's and a code's
// own size hints, and the QR symbol. Kept by the page across its layouts (a screen lays it out at
// a few widths in turn), so only the boxes and the wrapped texts are worked out again.
struct NodePage::Measures {
    std::unordered_map<const PageNode*, WidgetHints> hints;
    std::unordered_map<const PageNode*, QrMatrix> codes;
};

namespace {

using Measures = NodePage::Measures;

// A node as an item of Qt's box layout, sized as QWidgetItem sizes the widget the node stands for.
// The box layout gives each item its cell; the cell is kept, and placed (mirrored in a
// right-to-left row, then aligned in the cell) by the box that owns the item.
class NodeItem : public QLayoutItem {
public:
    NodeItem(const PageNode& node, Qt::LayoutDirection direction, Measures& measures)
        : QLayoutItem(node.alignment), m_node(node), m_direction(direction), m_measures(measures)
    {
        if (node.kind == PageNode::Kind::Qr) {
            auto known = measures.codes.find(&node);
            if (known == measures.codes.end())
                known = measures.codes.emplace(&node, QrMatrix::encode(node.payload.toUtf8())).first;
            m_matrix = known->second;
        } else if (node.kind == PageNode::Kind::Box) {
            m_layout = std::make_unique<QBoxLayout>(node.horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
            // A layout keeps its margins on the sides they are given in a right-to-left page too
            // (only its items are mirrored); a style sheet's border insets a frame's contents by
            // its width on each side, the sides mirrored in a right-to-left page (the style
            // mirrors the frame's contents rectangle), though the border itself is painted on the
            // side the sheet names.
            const PageDecoration& d = node.decoration;
            const QMargins border(d.borderWidth[0], d.borderWidth[1], d.borderWidth[2], d.borderWidth[3]);
            const QMargins inset = direction == Qt::RightToLeft ? QMargins(border.right(), border.top(), border.left(), border.bottom()) : border;
            m_layout->setContentsMargins(node.margins + inset);
            m_layout->setSpacing(node.spacing);
            for (const auto& child : node.children) {
                switch (child->kind) {
                case PageNode::Kind::Stretch: m_layout->addStretch(child->stretch); break;
                case PageNode::Kind::Spacing: m_layout->addSpacing(child->size); break;
                default: {
                    auto item = std::make_unique<NodeItem>(*child, direction, measures);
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
        if (m_node.fitsContentHeight && m_layout)
            s.setHeight(fittedHeight());
        return s;
    }
    QSize maxSize() const
    {
        QSize s = m_node.maximum;
        if (m_node.fitsContentHeight && m_layout)
            s.setHeight(fittedHeight());
        return s;
    }
    // A box fitted to its content: its content's height at the width it was last given, until
    // it has been given one its content's size hint.
    int fittedHeight() const { return m_fitted >= 0 ? m_fitted : m_layout->sizeHint().height(); }
    QSize widgetHint() const { return hints().hint; }
    QSize widgetMinimumHint() const { return hints().minimumHint; }
    bool widgetHasHeightForWidth() const
    {
        if (m_node.fitsContentHeight)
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

    // The top-level page: `width` wide and as high as its content there. A box fitted to its
    // content's height learns the width it gets only once the page is laid out, so the page is
    // laid out again while such a height changes, as the widget page's second pass does.
    void placeAsPage(int width)
    {
        for (int pass = 0; pass < 3; ++pass) {
            const int height = widgetHasHeightForWidth() ? widgetHeightForWidth(width) : widgetHint().height();
            m_geometry = QRect(0, 0, width, height);
            layOutInside();
            if (!fitToWidths())
                break;
            forgetSizes();
        }
    }

    // Gives each box fitted to its content the content's height at the width the box now has
    // (at least the content's minimum width, as a scroll area gives it); true when one changed.
    bool fitToWidths()
    {
        bool changed = false;
        if (m_node.fitsContentHeight && m_layout && !isEmpty()) {
            const int width = std::max(m_geometry.width(), m_layout->minimumSize().width());
            const int height = m_layout->hasHeightForWidth() ? m_layout->heightForWidth(width) : m_layout->sizeHint().height();
            changed = height != fittedHeight();
            m_fitted = height;
        }
        for (NodeItem* child : m_children)
            changed = child->fitToWidths() || changed;
        return changed;
    }
    // Drops every size worked out, for a layout with new fitted heights.
    void forgetSizes()
    {
        m_hintsKnown = false;
        if (m_layout)
            m_layout->invalidate();
        for (NodeItem* child : m_children)
            child->forgetSizes();
    }

    const PageNode& node() const { return m_node; }
    const std::vector<NodeItem*>& children() const { return m_children; }
    const QrMatrix& matrix() const { return m_matrix; }

private:
    WidgetHints hints() const
    {
        if (m_hintsKnown)
            return m_hints;
        // A text's or a code's hints are its own, the same at every width.
        const bool own = m_node.kind == PageNode::Kind::Text || m_node.kind == PageNode::Kind::Elided || m_node.kind == PageNode::Kind::Qr;
        if (own) {
            if (const auto known = m_measures.hints.find(&m_node); known != m_measures.hints.end()) {
                m_hints = known->second;
                m_hintsKnown = true;
                return m_hints;
            }
        }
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
        if (own)
            m_measures.hints.emplace(&m_node, h);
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
    Measures& m_measures;
    std::unique_ptr<QBoxLayout> m_layout;
    std::vector<NodeItem*> m_children; // owned by m_layout
    std::unique_ptr<QFontMetrics> m_metrics;
    QrMatrix m_matrix;
    QRect m_cell;
    QRect m_geometry;
    mutable WidgetHints m_hints;
    mutable bool m_hintsKnown = false;
    int m_fitted = -1;
};

// A box's background and border as Qt's style sheet paints a frame's `background`, `border` and
// `border-radius`, step by step, so the page has the widget page's pixels (its anti-aliased arcs
// and where a wide and a thin border meet at a rounded corner included):
// - the corners keep their radii unless two that share a side are together longer than it, when
//   both are square;
// - a square box's background fills its rectangle as it is (not anti-aliased); a rounded one's
//   fills, anti-aliased, the outline that runs through the middle of the border;
// - the sides are painted bottom, right, left, top, each the straight band between its corners
//   (cut at a square corner on the diagonal where the neighbour's colour differs) and, at each
//   rounded corner, its half of the arc: an eighth of a circle stroked as wide as that side's
//   border, its outer edge on the corner's radius. Where a wide and a thin side meet, each arc
//   keeps its own width, so the corner steps from one to the other at 45 degrees.
struct Corners {
    qreal radius[4] = {}; // top left, top right, bottom right, bottom left
};

Corners cornersFor(const QRect& rect, const PageDecoration& d)
{
    Corners c;
    for (int i = 0; i < 4; ++i)
        c.radius[i] = std::max<qreal>(0, d.radius[i]);
    qreal& tl = c.radius[0];
    qreal& tr = c.radius[1];
    qreal& br = c.radius[2];
    qreal& bl = c.radius[3];
    if (tl + tr > rect.width())
        tl = tr = 0;
    if (bl + br > rect.width())
        bl = br = 0;
    if (tl + bl > rect.height())
        tl = bl = 0;
    if (tr + br > rect.height())
        tr = br = 0;
    return c;
}

bool isSquare(const Corners& c) { return !c.radius[0] && !c.radius[1] && !c.radius[2] && !c.radius[3]; }

// The outline a rounded background fills: through the middle of each border, the arcs' boxes
// shrunk by the borders' widths (the left side's arcs set off by half the top and bottom borders
// in whole pixels, as the style sheet does).
QPainterPath backgroundOutline(const QRect& rect, const PageDecoration& d, const Corners& c)
{
    const QRectF r(rect);
    const int left = d.borderWidth[0], top = d.borderWidth[1], right = d.borderWidth[2], bottom = d.borderWidth[3];
    const qreal tl = c.radius[0], tr = c.radius[1], br = c.radius[2], bl = c.radius[3];
    const qreal topY = r.top() + top / 2.0, rightX = r.right() - right / 2.0;
    const qreal bottomY = r.bottom() - bottom / 2.0, leftX = r.left() + left / 2.0;
    QPainterPath path;
    path.moveTo(r.left() + tl, topY);
    path.lineTo(r.right() - tr, topY);
    path.arcTo(QRectF(rightX - 2 * tr + right, topY, 2 * tr - right, 2 * tr - top), 90, -90);
    path.lineTo(rightX, r.bottom() - br);
    path.arcTo(QRectF(rightX - 2 * br + right, bottomY - 2 * br + bottom, 2 * br - right, 2 * br - bottom), 0, -90);
    path.lineTo(r.left() + bl, bottomY);
    path.arcTo(QRectF(leftX, r.bottom() - 2 * bl + bottom / 2, 2 * bl - left, 2 * bl - bottom), 270, -90);
    path.lineTo(leftX, r.top() + tl);
    path.arcTo(QRectF(leftX, r.top() + top / 2, 2 * tl - left, 2 * tl - top), 180, -90);
    path.closeSubpath();
    return path;
}

enum Side { LeftSide = 0, TopSide = 1, RightSide = 2, BottomSide = 3 };

// Whether side `over`'s band may run square into its neighbour `under` (no mitre): the neighbour
// has no border, or both are the same colour.
bool runsInto(const PageDecoration& d, Side over, Side under)
{
    return !d.borderWidth[under] || d.borderColor[under].alpha() == 0 || d.borderColor[under] == d.borderColor[over];
}

// An eighth of a circle stroked `width` wide with square ends, its outer edge on the circle `box`
// (a corner's whole circle); `start` and `span` in degrees.
void strokeCornerArc(QPainter& p, const QRectF& box, qreal width, int start, int span, const QColor& color)
{
    const QRectF arc = box.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    if (arc.width() <= 0 || arc.height() <= 0)
        return;
    QPen pen(color, width, Qt::SolidLine, Qt::SquareCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawArc(arc, start * 16, span * 16);
}

// One side's straight band from (x1, y1) to (x2, y2), mitred by `cut1` and `cut2` at its ends.
void fillBand(QPainter& p, Side side, qreal x1, qreal y1, qreal x2, qreal y2, qreal cut1, qreal cut2, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal width = side == TopSide || side == BottomSide ? y2 - y1 : x2 - x1;
    if (width == 1 || (!cut1 && !cut2)) {
        p.drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
        return;
    }
    QPolygonF band;
    switch (side) {
    case TopSide: band << QPointF(x1, y1) << QPointF(x1 + cut1, y2) << QPointF(x2 - cut2, y2) << QPointF(x2, y1); break;
    case BottomSide: band << QPointF(x1 + cut1, y1) << QPointF(x1, y2) << QPointF(x2, y2) << QPointF(x2 - cut2, y1); break;
    case LeftSide: band << QPointF(x1, y1) << QPointF(x1, y2) << QPointF(x2, y2 - cut2) << QPointF(x2, y1 + cut1); break;
    case RightSide: band << QPointF(x1, y1 + cut1) << QPointF(x1, y2 - cut2) << QPointF(x2, y2) << QPointF(x2, y1); break;
    }
    p.drawConvexPolygon(band);
}

void paintBorders(QPainter& p, const QRect& rect, const PageDecoration& d, const Corners& c)
{
    const QRectF r(rect);
    const qreal tl = c.radius[0], tr = c.radius[1], br = c.radius[2], bl = c.radius[3];
    const int* w = d.borderWidth;
    // A corner's full circle box.
    const QRectF tlBox(r.left(), r.top(), 2 * tl, 2 * tl), trBox(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr);
    const QRectF brBox(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), blBox(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl);
    if (w[BottomSide] > 0) {
        const QColor& color = d.borderColor[BottomSide];
        fillBand(p, BottomSide, r.left() + bl, r.bottom() - w[BottomSide], r.right() - br, r.bottom(),
                 bl || runsInto(d, BottomSide, LeftSide) ? 0 : w[LeftSide], br || runsInto(d, BottomSide, RightSide) ? 0 : w[RightSide], color);
        if (bl)
            strokeCornerArc(p, blBox, w[BottomSide], 270, -45, color);
        if (br)
            strokeCornerArc(p, brBox, w[BottomSide], 270, 45, color);
    }
    if (w[RightSide] > 0) {
        const QColor& color = d.borderColor[RightSide];
        fillBand(p, RightSide, r.right() - w[RightSide], r.top() + tr, r.right(), r.bottom() - br,
                 tr || runsInto(d, RightSide, TopSide) ? 0 : w[TopSide], br || runsInto(d, RightSide, BottomSide) ? 0 : w[BottomSide], color);
        if (tr)
            strokeCornerArc(p, trBox, w[RightSide], 45, -45, color);
        if (br)
            strokeCornerArc(p, brBox, w[RightSide], 315, 45, color);
    }
    if (w[LeftSide] > 0) {
        const QColor& color = d.borderColor[LeftSide];
        fillBand(p, LeftSide, r.left(), r.top() + tl, r.left() + w[LeftSide], r.bottom() - bl,
                 tl || runsInto(d, LeftSide, TopSide) ? 0 : w[TopSide], bl || runsInto(d, LeftSide, BottomSide) ? 0 : w[BottomSide], color);
        if (tl)
            strokeCornerArc(p, tlBox, w[LeftSide], 135, 45, color);
        if (bl)
            strokeCornerArc(p, blBox, w[LeftSide], 180, 45, color);
    }
    if (w[TopSide] > 0) {
        const QColor& color = d.borderColor[TopSide];
        fillBand(p, TopSide, r.left() + tl, r.top(), r.right() - tr, r.top() + w[TopSide],
                 tl || runsInto(d, TopSide, LeftSide) ? 0 : w[LeftSide], tr || runsInto(d, TopSide, RightSide) ? 0 : w[RightSide], color);
        if (tl)
            strokeCornerArc(p, tlBox, w[TopSide], 135, -45, color);
        if (tr)
            strokeCornerArc(p, trBox, w[TopSide], 45, 45, color);
    }
}

void paintDecoration(QPainter& p, const QRect& rect, const PageDecoration& d)
{
    if (d.isEmpty())
        return;
    p.save();
    // A widget paints within its own rectangle, rounded to the device's pixels: the soft edge of a
    // border that falls between two pixels is cut there, as on the widget page.
    p.setClipRect(rect, Qt::IntersectClip);
    const Corners corners = cornersFor(rect, d);
    if (d.background.isValid()) {
        if (isSquare(corners)) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(rect, d.background);
        } else {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.fillPath(backgroundOutline(rect, d, corners), d.background);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    paintBorders(p, rect, d, corners);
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
    QSize sizeHint;
    QSize minimumSize;
};


NodePage::NodePage(std::unique_ptr<PageNode> root, const PaperLayout& paper, Qt::LayoutDirection direction)
    : m_root(std::move(root)), m_paper(std::make_unique<PaperLayout>(paper)), m_direction(direction), m_width(paper.pageWidthPx)
{
}

NodePage::~NodePage() = default;

int NodePage::logicalWidth() const { return std::max(1, m_width); }

void NodePage::setWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_laid.reset();
}

QSize NodePage::sizeHint() const
{
    layOut();
    return m_laid->sizeHint;
}

QSize NodePage::minimumSize() const
{
    layOut();
    return m_laid->minimumSize;
}

const PageNode* NodePage::find(const QString& name) const
{
    const std::function<const PageNode*(const PageNode&)> walk = [&](const PageNode& n) -> const PageNode* {
        if (n.name == name)
            return &n;
        for (const auto& child : n.children)
            if (const PageNode* found = walk(*child))
                return found;
        return nullptr;
    };
    return walk(*m_root);
}

std::vector<const PageNode*> NodePage::findAll(const QString& name) const
{
    std::vector<const PageNode*> found;
    const std::function<void(const PageNode&)> walk = [&](const PageNode& n) {
        if (n.name == name)
            found.push_back(&n);
        for (const auto& child : n.children)
            walk(*child);
    };
    walk(*m_root);
    return found;
}

std::vector<NodePage::LaidNode> NodePage::laidOutNodes() const
{
    layOut();
    std::vector<LaidNode> out;
    const std::function<void(const Placed&, QPoint)> walk = [&](const Placed& item, QPoint origin) {
        const QRect rect(origin + item.geometry.topLeft(), item.geometry.size());
        out.push_back({item.node, rect, m_direction});
        for (const Placed& child : item.children)
            walk(child, rect.topLeft());
    };
    walk(m_laid->root, QPoint(0, 0));
    return out;
}

QRect NodePage::rectOf(const PageNode* node) const
{
    if (!node)
        return {};
    for (const LaidNode& laid : laidOutNodes())
        if (laid.node == node)
            return laid.rect;
    return {};
}

void NodePage::layOut() const
{
    if (m_laid)
        return;
    auto laid = std::make_unique<Laid>();
    {
        if (!m_measures)
            m_measures = std::make_unique<Measures>();
        NodeItem root(*m_root, m_direction, *m_measures);
        root.placeAsPage(logicalWidth());
        laid->root = placedFrom(root);
        laid->sizeHint = root.sizeHint();
        laid->minimumSize = root.minimumSize();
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

QPageLayout NodePage::pageLayout() const { return pageLayoutFor(*m_paper, m_paper->continuous ? contentHeight() : -1); }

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

/*
 * Draws a soft shadow under a target widget from a sibling widget stacked just beneath it.
 * attach() makes one DropShadow per target and stores it in a dynamic property on the target,
 * which of() reads back. The event filter on the target calls follow() on move, resize, show,
 * hide, reparent and restacking, so the shadow's parent, geometry, visibility and stacking track
 * the target. paintEvent() gets a small blurred rounded square from shadowPatch(), cached per
 * colour, blur, corner and device pixel ratio, and stretches it as a nine-patch around the target.
 */
#include "widgets/drop_shadow.h"

#include <QCache>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <cmath>
#include <vector>

namespace {

// Dynamic property on the target that holds its shadow as a QObject*: the constructor sets it, the
// destructor clears it, and of() reads it.
const char* const kShadowProperty = "_kestrova_drop_shadow";

// One box-blur pass of `radius` along rows (horizontal) or columns of an 8-bit alpha image.
void boxBlur(QImage& image, int radius, bool horizontal)
{
    // A radius of 0 is a one-pixel window, which would leave the image unchanged, so the pass is
    // skipped.
    if (radius < 1)
        return;
    const int w = image.width(), h = image.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    // Each line is copied first because the running sum must read the original values while the
    // line is overwritten in place.
    std::vector<int> source(static_cast<size_t>(length));
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> uchar& {
            return horizontal ? image.scanLine(line)[i] : image.scanLine(i)[line];
        };
        for (int i = 0; i < length; ++i)
            source[size_t(i)] = at(i);
        int sum = 0;
        // Pixels beyond the image count as zero, so edges fade toward transparent; e.g. with
        // radius 2, pixel 0 starts from source[0..2] divided by a window of 5.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? source[size_t(i)] : 0;
        for (int i = 0; i < length; ++i) {
            // Adding window / 2 rounds to nearest. The window then slides one step: the pixel at i
            // - radius leaves the sum and the one at i + radius + 1 enters it.
            at(i) = uchar((sum + window / 2) / window);
            const int leaving = i - radius, entering = i + radius + 1;
            if (leaving >= 0)
                sum -= source[size_t(leaving)];
            if (entering < length)
                sum += source[size_t(entering)];
        }
    }
}

// The nine-patch: a rounded square of side 2 * corner + 1 with `margin` around it, blurred.
// Three box blurs come close to a Gaussian whose spread matches the effect's blur radius.
QPixmap shadowPatch(const QColor& color, int blur, int corner, qreal dpr)
{
    // Holds up to 64 patches, each inserted with cost 1. The key must cover every input that
    // changes the pixels, device pixel ratio included.
    static QCache<QString, QPixmap> cache(64);
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(color.rgba()).arg(blur).arg(corner).arg(dpr);
    if (const QPixmap* hit = cache.object(key))
        return *hit;

    // The margin keeps the blurred falloff inside the image; e.g. blur 10 and corner 8 give a side
    // of 2 * (10 + 8) + 1 = 37 logical pixels.
    const int margin = blur;
    const int side = 2 * (margin + corner) + 1;
    // The image is sized in device pixels so the blur stays sharp on high-density screens; the
    // painter below is scaled so the shape is drawn in logical units.
    const int px = qCeil(side * dpr);
    QImage alpha(px, px, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(margin, margin, 2 * corner + 1, 2 * corner + 1), corner, corner);
        p.drawPath(shape);
    }
    // A blur radius r spreads over about r pixels: sigma r / 2, three passes of a box each.
    const qreal sigma = blur * dpr / 2.0;
    // Worked example: blur 10 at ratio 1 gives sigma 5, sqrt(101) ≈ 10.05, (10.05 − 1) / 2 ≈ 4.52,
    // rounded to a box radius of 5.
    const int box = qMax(0, qRound((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0));
    // Rows then columns in each pass, so every pass blurs the square in both directions.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, box, true);
        boxBlur(alpha, box, false);
    }
    // The mask is drawn first, then SourceIn keeps the colour only where the mask has coverage, so
    // the shadow's opacity is the colour's alpha times the blurred coverage.
    QImage tinted(px, px, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, alpha);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), color);
    }
    // With the ratio set, the pixmap's logical size equals `side`; paintEvent scales its source
    // rectangles back by this ratio.
    tinted.setDevicePixelRatio(dpr);
    // QCache owns the heap pixmap and may delete it when over its limit, so a copy is returned,
    // not the cached pointer.
    auto* patch = new QPixmap(QPixmap::fromImage(tinted));
    cache.insert(key, patch);
    return *patch;
}

} // namespace

DropShadow* DropShadow::attach(QWidget* target)
{
    if (!target)
        return nullptr;
    // At most one shadow per target: a second attach returns the first.
    if (DropShadow* existing = of(target))
        return existing;
    return new DropShadow(target);
}

DropShadow* DropShadow::of(const QWidget* target)
{
    if (!target)
        return nullptr;
    // Null when the property is unset or holds an object that is not a DropShadow.
    return qobject_cast<DropShadow*>(target->property(kShadowProperty).value<QObject*>());
}

// A sibling of the target, not its child, so it can paint outside the target's rectangle. follow()
// reparents it when the target moves to another parent.
DropShadow::DropShadow(QWidget* target) : QWidget(target->parentWidget()), m_target(target)
{
    setObjectName(QStringLiteral("dropShadow"));
    // The shadow must not take clicks or focus meant for the widgets it lies under, nor paint a
    // background over its parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->setProperty(kShadowProperty, QVariant::fromValue<QObject*>(this));
    target->installEventFilter(this);
    // Goes with its target.
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

DropShadow::~DropShadow()
{
    // m_target is a QPointer, so this step is skipped when the target is already gone.
    if (m_target)
        m_target->setProperty(kShadowProperty, QVariant());
}

void DropShadow::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void DropShadow::setOffset(const QPointF& offset)
{
    m_offset = offset;
    // Offset and blur change extent(), so the geometry is recomputed. Colour and corner radius
    // leave the size alone and only repaint.
    follow();
}

void DropShadow::setBlurRadius(qreal radius)
{
    m_blurRadius = qMax<qreal>(0, radius);
    follow();
}

void DropShadow::setCornerRadius(qreal radius)
{
    m_cornerRadius = qMax<qreal>(0, radius);
    update();
}

int DropShadow::extent() const
{
    // The widget grows by the blur plus the larger offset component on every side; e.g. blur 10
    // and offset (0, 4) give 10 + 4 = 14.
    return qCeil(m_blurRadius) + qCeil(qMax(qAbs(m_offset.x()), qAbs(m_offset.y())));
}

void DropShadow::follow()
{
    QWidget* t = m_target;
    if (!t)
        return;
    if (!t->parentWidget()) {
        hide(); // a window, or a widget not placed yet: nothing to paint in
        return;
    }
    // Keeps the target's parent after a reparent, since geometry and stacking are relative to that
    // parent.
    if (t->parentWidget() != parentWidget())
        setParent(t->parentWidget());
    const int e = extent();
    // The target's geometry is in parent coordinates; the shadow covers it grown by the extent on
    // each side.
    setGeometry(t->geometry().adjusted(-e, -e, e, e));
    // Visible exactly when the target would be visible within the shared parent, whether or not
    // that parent shows.
    setVisible(t->isVisibleTo(parentWidget()));
    // stackUnder keeps the shadow directly beneath the target; the ZOrderChange case in the filter
    // reruns this when the target is raised or lowered.
    stackUnder(t);
    update();
}

bool DropShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    // The events are only observed, never consumed.
    return QWidget::eventFilter(watched, event);
}

void DropShadow::paintEvent(QPaintEvent*)
{
    if (!m_target || m_color.alpha() == 0)
        return;
    const int blur = qCeil(m_blurRadius);
    // The target's rectangle in this widget's coordinates, `extent` pixels in from the top-left.
    const QRect targetRect(QPoint(extent(), extent()), m_target->size());
    // The corner is capped at half the shorter side so the rounded square fits; e.g. radius 30 on
    // a 40-pixel-high target uses 20.
    const int corner = qMin(qCeil(m_cornerRadius), qMin(targetRect.width(), targetRect.height()) / 2);
    const QPixmap patch = shadowPatch(m_color, blur, corner, devicePixelRatioF());
    // m is the index of the patch's centre row and column: blur margin plus corner.
    const int m = blur + corner;
    // The area to cover is the target's rectangle moved by the offset, rounded to whole pixels,
    // and grown by the blur.
    const QRect area = targetRect.translated(m_offset.toPoint()).adjusted(-blur, -blur, blur, blur);
    QPainter p(this);
    // Corners as they are, edges stretched along, the middle filled (the target covers it).
    const QSize s(2 * m + 1, 2 * m + 1);
    auto piece = [&](int x, int y, int w, int h) {
        return QRectF(x, y, w, h);
    };
    const int L = area.left(), T = area.top(), R = area.right() + 1, B = area.bottom() + 1;
    // When the area is narrower or lower than two corners, the corners are cut to half its width
    // or height so they do not overlap.
    const int mx = qMin(m, area.width() / 2), my = qMin(m, area.height() / 2);
    // source pieces in logical pixels of the patch
    const QRectF srcTL = piece(0, 0, mx, my), srcTR = piece(s.width() - mx, 0, mx, my);
    const QRectF srcBL = piece(0, s.height() - my, mx, my), srcBR = piece(s.width() - mx, s.height() - my, mx, my);
    const qreal dpr = patch.devicePixelRatio();
    // Turns logical patch coordinates into the pixmap's device pixels for the source rectangle.
    auto src = [dpr](const QRectF& r) { return QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr); };
    p.drawPixmap(QRectF(L, T, mx, my), patch, src(srcTL));
    p.drawPixmap(QRectF(R - mx, T, mx, my), patch, src(srcTR));
    p.drawPixmap(QRectF(L, B - my, mx, my), patch, src(srcBL));
    p.drawPixmap(QRectF(R - mx, B - my, mx, my), patch, src(srcBR));
    // Edges stretch the patch's single centre column or row, which is uniform along that
    // direction. When the area is exactly two corners wide, innerW is 0 and nothing is stretched.
    const int innerW = R - L - 2 * mx, innerH = B - T - 2 * my;
    if (innerW > 0) {
        p.drawPixmap(QRectF(L + mx, T, innerW, my), patch, src(piece(m, 0, 1, my)));
        p.drawPixmap(QRectF(L + mx, B - my, innerW, my), patch, src(piece(m, s.height() - my, 1, my)));
    }
    if (innerH > 0) {
        p.drawPixmap(QRectF(L, T + my, mx, innerH), patch, src(piece(0, m, mx, 1)));
        p.drawPixmap(QRectF(R - mx, T + my, mx, innerH), patch, src(piece(s.width() - mx, m, mx, 1)));
    }
    if (innerW > 0 && innerH > 0)
        p.drawPixmap(QRectF(L + mx, T + my, innerW, innerH), patch, src(piece(m, m, 1, 1)));
}

/*
 * The theme chooser: a grid of tiles, one per palette, each painting its swatches, its names in
 * both languages and a border, glow and check mark that fade in while it is the current theme. A
 * tile emits chosen on click or key, and the dialog passes the id to AppTheme::setTheme;
 * refreshView recolours everything from the current palette and marks the current tile, and it
 * runs at construction, on the theme notifier's changed signal and on layout direction changes.
 * With a host window the dialog is a child covering that window, with a dimmed backdrop and a
 * centred panel; without one it is an application-modal window of its own. open() shows it, and
 * closing it removes the host's event filter, restores the earlier focus, emits closed and,
 * through WA_DeleteOnClose, deletes it.
 */
#include "widgets/theme_selection_dialog.h"
#include "locale/app_locale.h"
#include "widgets/style_kit.h"

#include "theme/app_theme.h"
#include "widgets/drop_shadow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

// Declared ahead because ThemeTile::paintEvent uses it before its definition further down.
static QStringList wrappedName(const QString& name, const QFontMetricsF& metrics, qreal width);

namespace {

// Passed through legibleOn against the panel surface in refreshView before it colours the subtitle
// and the note.
const QColor kCaptionGrey = QColor::fromRgba(0xFF64748B);
// The fill of every dark palette's tile, used instead of that palette's own background.
const QColor kDarkTile = QColor::fromRgba(0xFF1E293B);

using StyleKit::withAlpha;

// Per-channel linear blend, alpha included: t = 0 gives a and t = 1 gives b; e.g. red 0 and 200 at
// t = 0.25 gives qRound(50) = 50.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    auto lerp = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

// The weight is cast straight to QFont::Weight, whose values follow the same 100..900 scale, so
// 700 gives bold.
QFont dialogFont(const QStringList& families, int pixelSize, int weight)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// A filled check circle of the given diameter, centred on `centre`.
void paintCheckCircle(QPainter& p, const QPointF& centre, qreal diameter, const QColor& colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, diameter / 2, diameter / 2);
    QPainterPath tick;
    // One unit is a sixteenth of the diameter, so the tick scales with the circle; at 16 px a unit
    // is 1 px and the tick's pen is 1.8 px wide.
    const qreal u = diameter / 16.0;
    tick.moveTo(centre + QPointF(-3.8 * u, 0.2 * u));
    tick.lineTo(centre + QPointF(-1.2 * u, 2.8 * u));
    tick.lineTo(centre + QPointF(4.0 * u, -2.6 * u));
    p.setPen(QPen(Qt::white, 1.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.restore();
}

// A painter's palette outline in a 20 x 20 box at `origin`.
void paintPaletteIcon(QPainter& p, const QPointF& origin, const QColor& colour)
{
    p.save();
    p.translate(origin);
    QPainterPath body;
    body.addEllipse(QPointF(10, 10), 8.2, 8.2);
    QPainterPath thumb;
    thumb.addEllipse(QPointF(14.6, 14.2), 2.6, 2.6);
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The thumb hole reaches past the body's edge (its centre is about 6.2 from the body's centre,
    // plus radius 2.6, against 8.2), so subtracting it bites a notch out of the outline.
    p.drawPath(body.subtracted(thumb));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (const QPointF& dot : {QPointF(6.0, 9.6), QPointF(7.6, 6.0), QPointF(11.4, 5.2), QPointF(14.4, 7.8)})
        p.drawEllipse(dot, 1.35, 1.35);
    p.restore();
}

QIcon closeIcon(const QColor& colour)
{
    // Drawn at the application's device pixel ratio so the 20 x 20 logical icon stays sharp on
    // dense screens; 1 when there is no application object.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(20, 20) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(15, 15));
    p.drawLine(QPointF(15, 5), QPointF(5, 15));
    return QIcon(pm);
}

// A plain area of one colour (dividers).
class FillWidget : public QWidget {
public:
    using QWidget::QWidget;
    void setColour(const QColor& c)
    {
        m_colour = c;
        update();
    }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

// The close button: its icon over a round tint while the pointer is on it, painted.
class CloseButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    void setHoverColour(const QColor& c)
    {
        m_hover = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The tint is drawn only while the pointer is on the button or it is held down; with the
        // 36 x 36 size hint, radius 18 makes it a circle.
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_hover);
            p.drawRoundedRect(QRectF(rect()), 18, 18);
        }
        const QSize s = iconSize();
        icon().paint(&p, QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
    }
    // Enter and leave only schedule a repaint, so the tint follows underMouse().
    void enterEvent(QEnterEvent* e) override
    {
        update();
        QToolButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QToolButton::leaveEvent(e);
    }

public:
    // The icon plus 8 px on each side; with the 20 px icon set in build() that is 36 x 36.
    QSize sizeHint() const override { return iconSize() + QSize(16, 16); }

private:
    QColor m_hover;
};

// The header's icon: the palette outline on a rounded square tinted with the accent.
class HeaderIcon : public QWidget {
public:
    explicit HeaderIcon(QWidget* parent) : QWidget(parent) { setFixedSize(36, 36); }
    void setAccent(const QColor& c)
    {
        m_accent = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The accent at 10% opacity behind the outline; the icon's 20 x 20 box at (8, 8) sits
        // centred in the fixed 36 x 36 square.
        p.setBrush(withAlpha(m_accent, 0.10));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        paintPaletteIcon(p, QPointF(8, 8), m_accent);
    }

private:
    QColor m_accent;
};

// The chooser's panel: the surface with rounded corners.
class ChooserPanel : public QWidget {
public:
    using QWidget::QWidget;
    void setSurface(const QColor& c)
    {
        m_surface = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_surface);
        // As a window of its own (the non-overlay case) the panel fills it with square corners;
        // inside the overlay it is a rounded card.
        if (isWindow())
            p.drawRect(rect());
        else
            p.drawRoundedRect(QRectF(rect()), 14, 14);
    }

private:
    QColor m_surface;
};

// Mirrors a rectangle laid out from the left for right-to-left layouts.
QRectF visual(const QWidget* w, const QRectF& r)
{
    // Reflects about the widget's vertical midline: in a 170 px wide tile, x 12 with width 18
    // (right edge 30) becomes x 140.
    if (!w->isRightToLeft())
        return r;
    return QRectF(w->width() - r.right(), r.top(), r.width(), r.height());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ThemeTile

ThemeTile::ThemeTile(const AppThemePalette& palette, QWidget* parent) : QWidget(parent), m_palette(palette)
{
    // The palette id makes each tile's object name distinct.
    setObjectName(QStringLiteral("themeTile_") + palette.id);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(palette.name + QStringLiteral(" / ") + palette.arabicName());
    setToolTip(palette.name + QStringLiteral(" / ") + palette.arabicName());
    // Height-for-width lets the grid give every tile the height heightForWidth() derives from its
    // column width.
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);

    // The current tile's glow: a painted shadow beside the tile rather than an effect that
    // re-renders it.
    m_shadow = DropShadow::attach(this);
    m_shadow->setOffset(QPointF(0, 3));
    m_shadow->setBlurRadius(8);
    m_shadow->setCornerRadius(10);
    m_shadow->setColor(Qt::transparent);

    // The animation only drives applyProgress, moving m_progress between 0 and 1.
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { applyProgress(v.toReal()); });
}

QColor ThemeTile::tileBackground() const { return m_palette.isDark ? kDarkTile : m_palette.background; }
QColor ThemeTile::nameColor() const { return m_palette.isDark ? QColor(Qt::white) : m_palette.textPrimary; }
QColor ThemeTile::arabicNameColor() const
{
    return m_palette.isDark ? withAlpha(QColor(Qt::white), 0.70) : m_palette.textMuted;
}
QColor ThemeTile::borderColor() const { return m_current ? m_palette.accent : m_palette.border; }
qreal ThemeTile::borderWidth() const { return m_current ? 2.5 : 1.0; }

// Width over kAspectRatio, rounded, and never below 1 so a zero width still gets a height.
int ThemeTile::heightForWidth(int width) const { return qMax(1, qRound(width / kAspectRatio)); }
QSize ThemeTile::sizeHint() const { return QSize(170, heightForWidth(170)); }
QSize ThemeTile::minimumSizeHint() const { return QSize(90, heightForWidth(90)); }

void ThemeTile::setCurrent(bool current, bool animate)
{
    // Skips the call only when the tile is settled in the asked state; otherwise a running
    // animation is stopped and a new one starts from the present progress, so reversing mid-fade
    // continues from where it is.
    if (current == m_current && m_animation->state() != QAbstractAnimation::Running
        && m_progress == (current ? 1.0 : 0.0))
        return;
    m_current = current;
    m_animation->stop();
    const qreal target = current ? 1.0 : 0.0;
    // Not animated or not visible: jumps straight to 0 or 1 without a fade.
    if (!animate || !isVisible()) {
        applyProgress(target);
        return;
    }
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(target);
    m_animation->start();
}

void ThemeTile::applyProgress(qreal t)
{
    m_progress = t;
    // The glow's alpha is a quarter of the progress, fully transparent at 0.
    m_shadow->setColor(t > 0.0 ? withAlpha(m_palette.accent, 0.25 * t) : QColor(Qt::transparent));
    update();
}

void ThemeTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const qreal t = m_progress;
    // The border grows from 1 px to 2.5 px with progress, matching borderWidth() at both ends; the
    // box is inset by half the pen so the whole stroke stays inside the widget.
    const qreal bw = 1.0 + 1.5 * t;
    const QColor borderCol = mix(m_palette.border, m_palette.accent, t);
    const QRectF box = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    p.setPen(QPen(borderCol, bw));
    p.setBrush(tileBackground());
    p.drawRoundedRect(box, 10, 10);

    // The dashed focus ring is drawn only while the tile is not fully current.
    if (hasFocus() && t < 1.0) {
        QPen focusPen(withAlpha(m_palette.accent, 0.6), 1.0, Qt::DashLine);
        p.setPen(focusPen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 7, 7);
    }

    const qreal pad = 12.0;
    const qreal cy = height() / 2.0;

    // Swatches: the accent with a white rim, 3 below it the primary.
    const qreal swatchesHeight = 18.0 + 3.0 + 14.0;
    const qreal top = cy - swatchesHeight / 2;
    const QRectF accentBox = visual(this, QRectF(pad, top, 18, 18));
    const QRectF primaryBox = visual(this, QRectF(pad + 2, top + 21, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(accentBox);
    p.setBrush(m_palette.accent);
    p.drawEllipse(accentBox.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setBrush(m_palette.primary);
    p.drawEllipse(primaryBox);

    // The check mark of the current tile, at the end.
    const qreal checkSize = 16.0;
    qreal textEnd = width() - pad;
    // The check mark and its 16 + 6 px of room appear only while progress is above 0, so the names
    // get that width back on other tiles.
    if (t > 0.0) {
        const QRectF checkBox = visual(this, QRectF(width() - pad - checkSize, cy - checkSize / 2, checkSize, checkSize));
        p.save();
        p.setOpacity(t);
        paintCheckCircle(p, checkBox.center(), checkSize, m_palette.accent);
        p.restore();
        textEnd -= checkSize + 6.0;
    }

    // Names, each on one line with an ellipsis.
    const QFont nameFont = dialogFont(AppTheme::bodyFontFamilies(), 12, 700);
    const QFont arabicFont = dialogFont(AppTheme::bodyFontFamilies(), 10, 400);
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF arabicMetrics(arabicFont);
    // Text starts past the padding, the 18 px swatch column and a 10 px gap: 12 + 18 + 10 = 40 px.
    const qreal textStart = pad + 18.0 + 10.0;
    const qreal textWidth = qMax<qreal>(0.0, textEnd - textStart);
    const qreal gap = 2.0;
    const qreal blockHeight = nameMetrics.height() + gap + arabicMetrics.height();
    const qreal textTop = cy - blockHeight / 2;
    // Each name keeps its own writing direction (so an ellipsis ends the English name) and sits at
    // the start side of the tile.
    const Qt::Alignment align = (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    auto drawName = [&](const QRectF& box, const QString& text, const QFontMetricsF& metrics) {
        // Each string is drawn in its own direction so the eliding ellipsis falls at the end of
        // its own reading order; a single word wider than a line is still elided here.
        p.setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        p.drawText(visual(this, box), align, metrics.elidedText(text, Qt::ElideRight, textWidth));
    };

    // A name too long for one line goes on two ("Midnight Black" / "(Dark)") rather than being cut.
    const QStringList lines = nameLines(nameMetrics, textWidth);
    // The other language's name, too, goes on two lines rather than being cut.
    const QStringList others = wrappedName(AppLocale::isArabic() ? m_palette.name : m_palette.arabicName(), arabicMetrics, textWidth);
    // The whole block is centred on the tile: e.g. two main lines of 15 px, the 2 px gap and one
    // smaller line of 12 px make 44 px, so drawing starts 22 px above the centre.
    const qreal linesTop = cy - (lines.size() * nameMetrics.height() + gap + others.size() * arabicMetrics.height()) / 2;
    p.setFont(nameFont);
    p.setPen(nameColor());
    for (int i = 0; i < lines.size(); ++i)
        drawName(QRectF(textStart, linesTop + i * nameMetrics.height(), textWidth, nameMetrics.height()), lines[i], nameMetrics);
    p.setFont(arabicFont);
    p.setPen(arabicNameColor());
    for (int i = 0; i < others.size(); ++i)
        drawName(QRectF(textStart, linesTop + lines.size() * nameMetrics.height() + gap + i * arabicMetrics.height(), textWidth,
                        arabicMetrics.height()),
                 others[i], arabicMetrics);
    Q_UNUSED(textTop);
}

// The longest first line of whole words that fits `width`; the rest on a second line.
static QStringList wrappedName(const QString& name, const QFontMetricsF& metrics, qreal width)
{
    // A name that fits whole stays on one line.
    if (metrics.horizontalAdvance(name) <= width)
        return {name};
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    int used = 0;
    // The first word is always taken, even when wider than the line; after it, words are added
    // until one would overflow the width.
    for (; used < words.size(); ++used) {
        const QString candidate = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
        if (!first.isEmpty() && metrics.horizontalAdvance(candidate) > width)
            break;
        first = candidate;
    }
    // Whatever did not fit goes to the second line with no width check, so it can be wider than
    // the tile and is then elided when drawn; e.g. "Midnight Black (Dark)" where only "Midnight
    // Black" fits gives "Midnight Black" and "(Dark)".
    const QString rest = words.mid(used).join(QLatin1Char(' '));
    // Empty when every word made it onto the first line (a one-word name, or one that fitted once
    // its extra spaces were dropped by the split).
    if (rest.isEmpty())
        return {first};
    return {first, rest};
}

QStringList ThemeTile::nameLines(const QFontMetricsF& metrics, qreal width) const
{
    // The name in the screen's language leads; the other language's name is the smaller line.
    return wrappedName(AppLocale::isArabic() ? m_palette.arabicName() : m_palette.name, metrics, width);
}

QStringList ThemeTile::nameLines() const
{
    const QFontMetricsF metrics(dialogFont(AppTheme::bodyFontFamilies(), 12, 700));
    // The width left beside the swatches and the check mark of a current tile.
    const qreal pad = 12.0;
    // Always reserves the check mark's 16 + 6 px, whatever the tile's state, so the split matches
    // what a current tile draws.
    return nameLines(metrics, qMax<qreal>(0.0, width() - pad - (pad + 18.0 + 10.0) - (16.0 + 6.0)));
}

QStringList ThemeTile::otherNameLines() const
{
    const QFontMetricsF metrics(dialogFont(AppTheme::bodyFontFamilies(), 10, 400));
    const qreal pad = 12.0;
    return wrappedName(AppLocale::isArabic() ? m_palette.name : m_palette.arabicName(), metrics,
                       qMax<qreal>(0.0, width() - pad - (pad + 18.0 + 10.0) - (16.0 + 6.0)));
}

void ThemeTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The press is recorded so that a release coming from a press that began elsewhere does
        // not choose this tile.
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ThemeTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        // Chosen only if the button is released still inside the tile, so dragging off cancels the
        // click.
        if (rect().contains(event->position().toPoint()))
            emit chosen(m_palette.id);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ThemeTile::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        // Space, Return and Enter choose the tile just as a click does, with no press tracking;
        // this also fires for the tile that is already current.
        emit chosen(m_palette.id);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---------------------------------------------------------------------------------------------
// ThemeSelectionDialog

ThemeSelectionDialog::ThemeSelectionDialog(QWidget* parent) : QWidget(nullptr)
{
    // The host is the top-level window of the parent, or of the active window; overlay mode needs
    // one, and the widget is reparented into it only after that is known.
    QWidget* anchor = parent ? parent : QApplication::activeWindow();
    m_host = anchor ? anchor->window() : nullptr;
    m_overlay = m_host != nullptr;
    setObjectName(QStringLiteral("themeSelectionDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);

    if (m_overlay) {
        setParent(m_host);
        // The filter keeps the overlay covering the host whenever the host is resized or shown.
        m_host->installEventFilter(this);
        setGeometry(m_host->rect());
    } else {
        // With no host the chooser becomes its own application-modal dialog window.
        setWindowFlag(Qt::Dialog);
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle(tr("Select System Theme"));
    }
    build();
    refreshView();
    // A theme change redraws the dialog in the new palette and moves the current mark to the new
    // tile.
    connect(AppTheme::themeNotifier(), &Notifier::changed, this, [this] { refreshView(); });
}

ThemeSelectionDialog::~ThemeSelectionDialog() = default;

void ThemeSelectionDialog::build()
{
    auto* panel = new ChooserPanel(this);
    m_panel = panel;
    m_panel->setObjectName(QStringLiteral("themeDialogPanel"));

    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);

    // Header: icon, title with subtitle, close button at the far end.
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    m_icon = new HeaderIcon(m_panel);
    m_icon->setObjectName(QStringLiteral("themeDialogIcon"));
    header->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addStretch(1);
    m_title = new QLabel(tr("Select System Theme"), m_panel);
    m_title->setObjectName(QStringLiteral("themeDialogTitle"));
    // The subtitle reads in Arabic in both languages.
    m_subtitle = new QLabel(AppLocale::text(QStringLiteral("ar"), "ThemeSelectionDialog",
                                            QT_TRANSLATE_NOOP("ThemeSelectionDialog", "Choose the system's look and colours")),
                            m_panel);
    m_subtitle->setObjectName(QStringLiteral("themeDialogSubtitle"));
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    titles->addStretch(1);
    header->addLayout(titles, 1);
    m_close = new CloseButton(m_panel);
    m_close->setObjectName(QStringLiteral("themeDialogClose"));
    m_close->setIconSize(QSize(20, 20));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(tr("Close"));
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(header);
    connect(m_close, &QToolButton::clicked, this, &QWidget::close);

    column->addSpacing(16);
    auto* top = new FillWidget(m_panel);
    top->setFixedHeight(1);
    m_topDivider = top;
    column->addWidget(m_topDivider);
    column->addSpacing(16);

    // The tiles, in table order, three to a row.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(kGridSpacing);
    grid->setVerticalSpacing(kGridSpacing);
    int index = 0;
    for (const AppThemePalette& palette : AppTheme::palettes()) {
        auto* tile = new ThemeTile(palette, m_panel);
        // The tile does not mark itself; refreshView does that when the theme notifier signals the
        // change.
        connect(tile, &ThemeTile::chosen, this, [](const QString& id) { AppTheme::setTheme(id); });
        // Filled row by row: with three columns, the fifth tile (index 4) goes to row 1, column 1.
        grid->addWidget(tile, index / kColumns, index % kColumns);
        m_tiles << tile;
        ++index;
    }
    // Equal stretch on every column, so tiles share the width evenly and take heights to match.
    for (int c = 0; c < kColumns; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);

    column->addSpacing(16);
    auto* bottom = new FillWidget(m_panel);
    bottom->setFixedHeight(1);
    m_bottomDivider = bottom;
    column->addWidget(m_bottomDivider);
    column->addSpacing(12);

    // Footer: the note and "Done".
    auto* footer = new QHBoxLayout;
    footer->setSpacing(12);
    m_note = new QLabel(tr("Theme changes apply instantly across all branches & registers."), m_panel);
    m_note->setObjectName(QStringLiteral("themeDialogNote"));
    m_note->setWordWrap(true);
    footer->addWidget(m_note, 1, Qt::AlignVCenter);
    m_done = new QPushButton(tr("Done / تم"), m_panel);
    m_done->setObjectName(QStringLiteral("themeDialogDone"));
    m_done->setProperty("variant", QStringLiteral("text"));
    m_done->setCursor(Qt::PointingHandCursor);
    // Kept from being an automatic default button.
    m_done->setAutoDefault(false);
    footer->addWidget(m_done, 0, Qt::AlignVCenter);
    column->addLayout(footer);
    connect(m_done, &QPushButton::clicked, this, &QWidget::close);
}

ThemeTile* ThemeSelectionDialog::tile(const QString& paletteId) const
{
    // A linear search by palette id; nullptr when no tile has that id.
    for (ThemeTile* t : m_tiles) {
        if (t->paletteId() == paletteId)
            return t;
    }
    return nullptr;
}

void ThemeSelectionDialog::refreshView()
{
    // Guards calls that arrive before build() has made the panel.
    if (!m_panel)
        return;
    const AppThemePalette& p = AppTheme::currentPalette();
    // These casts hold because build() creates exactly these types for these members.
    static_cast<ChooserPanel*>(m_panel)->setSurface(p.surface);
    static_cast<HeaderIcon*>(m_icon)->setAccent(p.accent);
    static_cast<FillWidget*>(m_topDivider)->setColour(p.border);
    static_cast<FillWidget*>(m_bottomDivider)->setColour(p.border);
    StyleKit::styleLabel(m_title, dialogFont(AppTheme::displayFontFamilies(), 17, 700), p.textPrimary);
    // The caption grey is lifted on a dark panel, where it would read faintly.
    const QColor caption = StyleKit::legibleOn(kCaptionGrey, p.surface);
    StyleKit::styleLabel(m_subtitle, dialogFont(AppTheme::bodyFontFamilies(), 11, 400), caption);
    StyleKit::styleLabel(m_note, dialogFont(AppTheme::bodyFontFamilies(), 11, 400), caption);
    // Texts start at the start side whatever their own script.
    const Qt::Alignment start = (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    for (QLabel* label : {m_title, m_subtitle, m_note})
        label->setAlignment(start);
    m_close->setIcon(closeIcon(p.textSecondary));
    static_cast<CloseButton*>(m_close)->setHoverColour(withAlpha(p.textSecondary, 0.08));
    // "Done" takes the text-button look of the application's sheet, in the current palette.
    const QString current = AppTheme::currentThemeId();
    // An id that is not among the palettes marks the tile of kDefaultId instead.
    const bool known = AppTheme::palettes().contains(current);
    for (ThemeTile* t : m_tiles)
        t->setCurrent(t->paletteId() == (known ? current : QString::fromLatin1(AppTheme::kDefaultId)));
    update();
}

void ThemeSelectionDialog::open()
{
    // Remembered so closeEvent can give focus back to what had it before.
    m_previousFocus = QApplication::focusWidget();
    if (m_overlay) {
        setGeometry(m_host->rect());
        show();
        raise();
    } else {
        const int width = kMaxContentWidth;
        // A window of its own is sized to the full content width and the height the layout needs
        // at that width.
        resize(width, m_panel->layout()->totalHeightForWidth(width));
        show();
        activateWindow();
    }
    // Run after showing, so the panel is placed against the geometry just set.
    layoutPanel();
    // Taking focus lets keys and shortcut overrides reach this widget.
    setFocus(Qt::PopupFocusReason);
}

void ThemeSelectionDialog::layoutPanel()
{
    if (!m_panel)
        return;
    if (!m_overlay) {
        m_panel->setGeometry(rect());
        return;
    }
    // The panel keeps the usual dialog inset from the window's edges.
    const QRect area = rect().adjusted(40, 24, -40, -24);
    // Capped at kMaxContentWidth: in a 1000 px host the area is 920 px wide, so the panel takes
    // the smaller of the cap and 920.
    const int width = qMax(0, qMin(kMaxContentWidth, area.width()));
    QLayout* l = m_panel->layout();
    int height = l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height();
    // Clipped to the area, so on a short window the content is squeezed rather than overflowing
    // it.
    height = qMin(height, qMax(0, area.height()));
    // QRect::center() rounds the inclusive right edge down: in a 1000 x 700 rect it gives (499,
    // 349), and the +1 lands on 500, 350, the true centre.
    m_panel->setGeometry(QRect(rect().center().x() - width / 2 + 1, rect().center().y() - height / 2 + 1, width, height));
}

bool ThemeSelectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only the host's resizes and shows are acted on, and every event still goes on to the base
    // class.
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        setGeometry(m_host->rect());
        layoutPanel();
    }
    return QWidget::eventFilter(watched, event);
}

bool ThemeSelectionDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // While the chooser is open the window's shortcuts stay quiet; keys go to the chooser.
        event->accept();
        return true;
    case QEvent::LayoutDirectionChange:
        // Alignments depend on direction, so they are reapplied when it changes.
        refreshView();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ThemeSelectionDialog::paintEvent(QPaintEvent*)
{
    // A separate window paints nothing itself; the panel fills it.
    if (!m_overlay)
        return;
    QPainter p(this);
    // Black at 138 of 255, about 54% opacity.
    p.fillRect(rect(), QColor(0, 0, 0, 138)); // the dimmed window behind the chooser
}

void ThemeSelectionDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void ThemeSelectionDialog::mousePressEvent(QMouseEvent* event)
{
    // Only a press and a release both outside the panel close it, so a drag that starts on the
    // panel and ends on the backdrop does not; without an overlay both are always false.
    m_pressOutside = m_overlay && !m_panel->geometry().contains(event->position().toPoint());
    event->accept();
}

void ThemeSelectionDialog::mouseReleaseEvent(QMouseEvent* event)
{
    const bool outside = m_overlay && !m_panel->geometry().contains(event->position().toPoint());
    event->accept();
    if (m_pressOutside && outside)
        close();
    m_pressOutside = false;
}

void ThemeSelectionDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape closes; every other key is accepted here as well.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    // Keys never reach the screens behind the chooser.
    event->accept();
}

void ThemeSelectionDialog::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Stops following the host's resizes and shows once the chooser has closed.
    if (m_host)
        m_host->removeEventFilter(this);
    // Focus goes back only if it was held by some widget other than the dialog and outside it.
    if (m_previousFocus && m_previousFocus != this && !isAncestorOf(m_previousFocus))
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    emit closed();
}

bool ThemeSelectionDialog::focusNextPrevChild(bool next)
{
    // Tab moves around the chooser only.
    QList<QWidget*> chain;
    // Walks the focus chain from the dialog round to itself, keeping only its own visible, enabled
    // descendants that take Tab focus.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    }
    // With no such widget, Qt's default handling decides.
    if (chain.isEmpty())
        return false;
    const int at = chain.indexOf(QApplication::focusWidget());
    int target;
    // Focus not on any widget in the list starts at the first, or at the last for Shift+Tab.
    if (at < 0)
        target = next ? 0 : int(chain.size()) - 1;
    else
        target = (at + (next ? 1 : -1) + int(chain.size())) % int(chain.size());
    chain.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

ThemeSelectionDialog* AppTheme::showThemeSelectionDialog(QWidget* parent)
{
    // The dialog deletes itself when closed, so the returned pointer is good only until then.
    auto* dialog = new ThemeSelectionDialog(parent);
    dialog->open();
    return dialog;
}

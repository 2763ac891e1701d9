/*
 * Small building blocks for the app chrome: a name-to-symbol table drawn into pixmaps and icons, a
 * grid that sizes its cells by a width-to-height ratio, a one-line label that cuts its text to
 * fit, and a round glyph badge. Glyphs::pixmap is the single drawing path; icon, setOn and
 * GlyphBadge all go through it. AspectGrid positions its children itself and does so again after
 * every resize, direction change and shape change. ElidedLabel keeps the full text and computes
 * the cut form each time it paints.
 */
#include "widgets/chrome_kit.h"
#include "widgets/own_direction_delegate.h"

#include "theme/app_theme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QEvent>
#include <QPaintEvent>
#include <cmath>

namespace {

// The table is built once, on first use, and shared by every caller. Its keys are the names
// callers pass and its values are one or two symbol characters.
const QHash<QString, QString>& glyphTable()
{
    static const QHash<QString, QString> table = {
        // navigation
        {"dashboard", QStringLiteral(u"\u25A6")},
        {"receipt_long", QStringLiteral(u"\u25A4")},
        {"point_of_sale", QStringLiteral(u"\u25A3")},
        {"people_outline", QStringLiteral(u"\u2687")},
        {"request_quote", QStringLiteral(u"\u00A7")},
        {"assignment_return", QStringLiteral(u"\u21A9")},
        {"local_shipping", QStringLiteral(u"\u27A4")},
        {"storefront", QStringLiteral(u"\u2302")},
        {"store", QStringLiteral(u"\u2302")},
        {"shopping_bag", QStringLiteral(u"\u22A1")},
        {"shopping_cart", QStringLiteral(u"\u2294")},
        {"shopping_basket", QStringLiteral(u"\u2294")},
        {"add_shopping_cart", QStringLiteral(u"\u2295")},
        {"assignment", QStringLiteral(u"\u25A7")},
        {"move_to_inbox", QStringLiteral(u"\u21E9")},
        {"account_balance_wallet", QStringLiteral(u"\u25AD")},
        {"add_circle_outline", QStringLiteral(u"\u2295")},
        {"remove_circle_outline", QStringLiteral(u"\u2296")},
        {"lock_clock", QStringLiteral(u"\u25F4")},
        {"tune", QStringLiteral(u"\u2637")},
        {"contacts", QStringLiteral(u"\u260E")},
        {"inventory_2", QStringLiteral(u"\u25F0")},
        {"inventory", QStringLiteral(u"\u25F0")},
        {"category", QStringLiteral(u"\u25C6")},
        {"folder_open", QStringLiteral(u"\u2750")},
        {"straighten", QStringLiteral(u"\u2194")},
        {"sync_alt", QStringLiteral(u"\u21C4")},
        {"timer", QStringLiteral(u"\u25D4")},
        {"pause", QStringLiteral(u"\u275A\u275A")},
        {"play_arrow", QStringLiteral(u"\u25B6")},
        {"hourglass", QStringLiteral(u"\u25F7")},
        {"account_balance", QStringLiteral(u"\u2338")},
        {"currency_exchange", QStringLiteral(u"\u00A4")},
        {"calculate", QStringLiteral(u"\u2211")},
        {"account_tree", QStringLiteral(u"\u22A2")},
        {"book", QStringLiteral(u"\u274F")},
        {"assessment", QStringLiteral(u"\u25A5")},
        {"auto_graph", QStringLiteral(u"\u2197")},
        {"trending_up", QStringLiteral(u"\u2197")},
        {"trending_flat", QStringLiteral(u"\u2192")},
        {"chevron_left", QStringLiteral(u"\u2039")},
        {"chevron_right", QStringLiteral(u"\u203A")},
        {"expand_more", QStringLiteral(u"\u25BE")},
        {"expand_less", QStringLiteral(u"\u25B4")},
        {"menu", QStringLiteral(u"\u2630")},
        // header
        {"business_center", QStringLiteral(u"\u25A9")},
        {"apartment", QStringLiteral(u"\u25A5")},
        {"corporate_fare", QStringLiteral(u"\u25A4")},
        {"warehouse", QStringLiteral(u"\u25B1")},
        {"settings_suggest", QStringLiteral(u"\u2699")},
        {"get_app", QStringLiteral(u"\u21E9")},
        {"download", QStringLiteral(u"\u21E9")},
        {"language", QStringLiteral(u"\u25CE")},
        {"palette", QStringLiteral(u"\u2740")},
        {"sync", QStringLiteral(u"\u27F3")},
        {"logout", QStringLiteral(u"\u21E5")},
        {"location_pin", QStringLiteral(u"\u26B2")},
        // registry views
        {"description", QStringLiteral(u"\u25A4")},
        {"check", QStringLiteral(u"\u2713")},
        {"replay", QStringLiteral(u"\u21BA")},
        {"task", QStringLiteral(u"\u2611")},
        {"archive", QStringLiteral(u"\u25AD")},
        {"scale", QStringLiteral(u"\u2696")},
        {"edit_note", QStringLiteral(u"\u270E")},
        {"edit", QStringLiteral(u"\u270E")},
        {"search", QStringLiteral(u"\u2315")},
        {"filter", QStringLiteral(u"\u25BD")},
        {"add", QStringLiteral(u"+")},
        {"add_box", QStringLiteral(u"\u229E")},
        {"close", QStringLiteral(u"\u2715")},
        {"delete", QStringLiteral(u"\u2716")},
        {"refresh", QStringLiteral(u"\u27F3")},
        {"error", QStringLiteral(u"\u26A0")},
        {"auto_awesome", QStringLiteral(u"\u2726")},
        {"qr_code_scanner", QStringLiteral(u"\u25A3")},
        {"dot", QStringLiteral(u"\u25CF")},
        // stock transfers
        {"outbox", QStringLiteral(u"\u21E7")},
        {"arrow_forward", QStringLiteral(u"\u2192")},
        {"arrow_back", QStringLiteral(u"\u2190")},
        {"calendar_today", QStringLiteral(u"\u25A6")},
        {"info", QStringLiteral(u"\u2139")},
    };
    return table;
}

// Several families are listed so that a symbol missing from one font can come from the next. The
// pixel size is at least 6.
QFont glyphFont(int size)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol"), QStringLiteral("Noto Sans Symbols"),
                      QStringLiteral("Noto Sans Math"), QStringLiteral("DejaVu Sans Mono")});
    font.setPixelSize(qMax(6, size));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

namespace Glyphs {

QString symbol(const QString& name)
{
    // Names not in the table get a fixed fallback symbol, so an unknown name still draws
    // something.
    return glyphTable().value(name, QStringLiteral(u"\u25AA"));
}

bool known(const QString& name) { return glyphTable().contains(name); }

// The keys come from a hash, so their order is not fixed.
QStringList names() { return glyphTable().keys(); }

QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio)
{
    // A ratio of 0 or below counts as 1. The pixmap is sized in device pixels, rounded up: size 18
    // at ratio 1.5 gives 27×27, while the painter still draws in an 18×18 logical square.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pm(int(std::ceil(size * dpr)), int(std::ceil(size * dpr)));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color);
    painter.setFont(glyphFont(size));
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, symbol(name));
    return pm;
}

QIcon icon(const QString& name, const QColor& color, int size)
{
    QIcon out;
    // A 1× and a 2× rendering are both added so QIcon can choose the sharper one on dense screens.
    out.addPixmap(pixmap(name, color, size, 1.0));
    out.addPixmap(pixmap(name, color, size, 2.0));
    return out;
}

void setOn(QLabel* label, const QString& name, const QColor& color, int size)
{
    if (!label)
        return;
    // The glyph is drawn at the label's own pixel ratio, and the label is fixed to the logical
    // size so the pixmap neither stretches nor leaves slack.
    const qreal dpr = label->devicePixelRatioF();
    label->setPixmap(pixmap(name, color, size, dpr));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
}

} // namespace Glyphs

AspectGrid::AspectGrid(QWidget* parent) : QWidget(parent)
{
    // Preferred, not Fixed: a fixed policy caps the height at sizeHint() instead of heightForWidth().
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AspectGrid::setShape(int columns, qreal ratio, int spacing)
{
    // Columns below 1 become 1 and ratios of 0 or below become 1, so later divisions never hit
    // zero. An unchanged shape returns without placing the cells again.
    columns = qMax(1, columns);
    ratio = ratio > 0 ? ratio : 1.0;
    if (columns == m_columns && qFuzzyCompare(ratio, m_ratio) && spacing == m_spacing)
        return;
    m_columns = columns;
    m_ratio = ratio;
    m_spacing = spacing;
    updateGeometry();
    place();
}

void AspectGrid::setMaxCellHeight(int height)
{
    // 0 means no cap, and negative values count as 0.
    height = qMax(0, height);
    if (height == m_maxCellHeight)
        return;
    m_maxCellHeight = height;
    updateGeometry();
    place();
}

qreal AspectGrid::cellHeightFor(qreal cellWidth) const
{
    // Height follows width through the ratio, is at least 1 pixel, and is capped when a maximum is
    // set: width 200 at ratio 1.6 gives 125, or 100 under a cap of 100.
    const qreal byRatio = qMax<qreal>(1.0, cellWidth / m_ratio);
    return m_maxCellHeight > 0 ? qMin<qreal>(byRatio, m_maxCellHeight) : byRatio;
}

void AspectGrid::addCell(QWidget* cell)
{
    // The grid becomes the cell's parent and positions it itself in place().
    cell->setParent(this);
    m_cells << cell;
    cell->show();
    updateGeometry();
    place();
}

void AspectGrid::clearCells()
{
    // deleteLater defers each deletion to the event loop. place() is not called because no cells
    // remain to position.
    for (const auto& cell : m_cells)
        if (cell)
            cell->deleteLater();
    m_cells.clear();
    updateGeometry();
}

int AspectGrid::rowsCount() const
{
    // Null entries are not counted. Rows are the live cells divided by the columns, rounded up: 5
    // cells in 3 columns make 2 rows.
    int live = 0;
    for (const auto& cell : m_cells)
        if (cell)
            ++live;
    return (live + m_columns - 1) / m_columns;
}

int AspectGrid::heightForWidth(int width) const
{
    const int rows = rowsCount();
    if (rows == 0)
        return 0;
    // Spacing falls only between columns. Width 620, 3 columns and spacing 10 give cells (620 −
    // 20) / 3 = 200 wide. At ratio 1.6 those are 125 high, so 2 rows need 2 × 125 + 10 = 260.
    const qreal cellWidth = (width - (m_columns - 1) * m_spacing) / qreal(m_columns);
    const qreal cellHeight = cellHeightFor(cellWidth);
    return int(std::ceil(rows * cellHeight + (rows - 1) * m_spacing));
}

QSize AspectGrid::sizeHint() const
{
    // Before the first resize the width is 0, so a width of 600 is used to estimate the height.
    const int w = width() > 0 ? width() : 600;
    return {w, heightForWidth(w)};
}

QSize AspectGrid::minimumSizeHint() const
{
    // A zero minimum lets the parent layout shrink the grid freely; the height comes from
    // heightForWidth.
    return {0, 0};
}

void AspectGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void AspectGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Mirroring depends on direction, so a direction change needs new positions even though the
    // size is unchanged.
    if (event->type() == QEvent::LayoutDirectionChange)
        place();
}

void AspectGrid::place()
{
    const int w = width();
    if (w <= 0)
        return;
    const qreal cellWidth = (w - (m_columns - 1) * m_spacing) / qreal(m_columns);
    const qreal cellHeight = cellHeightFor(cellWidth);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int index = 0;
    for (const auto& cell : m_cells) {
        // Null entries take no slot, so the cells after them move up.
        if (!cell)
            continue;
        const int row = index / m_columns;
        const int col = index % m_columns;
        qreal x = col * (cellWidth + m_spacing);
        // In right-to-left layouts column 0 goes to the right edge.
        if (rtl)
            x = w - x - cellWidth;
        const qreal y = row * (cellHeight + m_spacing);
        // Each edge is rounded where it falls, so the cells of a row end at the grid's edge and
        // keep the spacing between them whatever fraction of a pixel a cell's share comes to.
        const int left = int(std::round(x));
        const int right = int(std::round(x + cellWidth));
        // At width 100 with 3 columns and no spacing each share is 33.33. Its edges round to 0,
        // 33, 67 and 100, so the widths are 33, 34 and 33.
        cell->setGeometry(QRect(left, int(std::round(y)), right - left, int(std::round(cellHeight))));
        ++index;
    }
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
{
    // The label expands sideways but keeps its height; the width it is given decides how much of
    // the text shows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The size hint depends on the text, and whether a tooltip is needed depends on whether the
    // new text fits.
    updateGeometry();
    updateTip();
    update();
}

QString ElidedLabel::shownText() const
{
    // Cut, the text keeps its own direction, so the ellipsis ends it on its own side: a Latin
    // name in a right-to-left layout reads "Arabica Coff…", never "…Arabica Coff".
    return OwnDirection::elided(fontMetrics(), m_text, Qt::ElideRight, qMax(0, width()));
}

// Compares Qt's plain elided form at the current width with the full text; any difference means
// the text is cut.
bool ElidedLabel::isElided() const { return fontMetrics().elidedText(m_text, Qt::ElideRight, qMax(0, width())) != m_text; }

void ElidedLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return {fm.horizontalAdvance(m_text) + 2, fm.height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // The label can shrink to whichever is narrower, its full text or one letter with an ellipsis.
    return {qMin(fm.horizontalAdvance(m_text) + 2, fm.horizontalAdvance(QStringLiteral("M\u2026")) + 2), fm.height()};
}

void ElidedLabel::updateTip()
{
    // A tooltip other than the one the label last set was set from outside: it is kept as it is.
    static const char* const kOwnTip = "_elidedLabelTip";
    // The tooltip last set here is stored in a dynamic property. If the current tooltip differs,
    // m_ownTip is cleared, and no code here sets it again.
    if (m_ownTip && toolTip() != property(kOwnTip).toString())
        m_ownTip = false;
    if (!m_ownTip)
        return;
    // A cut text gets the full text as its tooltip. A text that fits gets an empty tip, which
    // clears it.
    const QString tip = isElided() ? m_text : QString();
    if (tip == toolTip())
        return;
    // m_settingTip is raised only around the label's own property and tooltip writes.
    m_settingTip = true;
    setProperty(kOwnTip, tip);
    setToolTip(tip);
    m_settingTip = false;
}

void ElidedLabel::changeEvent(QEvent* event)
{
    // A new font changes both the size hint and whether the text is cut; a direction change only
    // alters the painting.
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        updateTip();
        update();
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can cut or uncut the text, so the tooltip is checked again.
    updateTip();
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Without a colour from setColor, the palette's window-text colour is used.
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    painter.setFont(font());
    // The paragraph runs in the label's direction; a cut text is isolated in its own (shownText).
    painter.setLayoutDirection(layoutDirection());
    // visualAlignment swaps left and right in right-to-left layouts unless the alignment is
    // absolute. The text is always vertically centred and kept to a single line.
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), m_alignment & Qt::AlignHorizontal_Mask);
    painter.drawText(rect(), int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), shownText());
}

GlyphBadge::GlyphBadge(const QString& glyph, const QColor& color, int diameter, int glyphSize, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_color(color), m_glyphSize(glyphSize)
{
    setFixedSize(diameter, diameter);
}

void GlyphBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The circle is filled with the badge colour passed through withOpacity at 0.1, and the glyph
    // is drawn on top in the full colour.
    p.setBrush(withOpacity(m_color, 0.1));
    p.drawEllipse(rect());
    const QPixmap pm = Glyphs::pixmap(m_glyph, m_color, m_glyphSize, devicePixelRatioF());
    // The glyph is centred by integer halves: a diameter of 40 with glyph size 20 puts it at (10,
    // 10).
    p.drawPixmap((width() - m_glyphSize) / 2, (height() - m_glyphSize) / 2, pm);
}


/*
 * Shows one classification level as a QListView whose rows are painted rather than built from
 * widgets. ClassificationListModel only points at the screen's record list and makes each row's
 * title, subtitle and badge text when the view asks for them. ClassificationRowDelegate draws a
 * row from those texts and turns clicks on the row's edit button into the view's editRequested
 * signal. ClassificationListView tracks which row's edit button is under the pointer, so the
 * delegate can draw its hover ground and the cursor can change.
 */
#include "screens/items/classification_list.h"
#include "widgets/own_direction_delegate.h"

#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// Row geometry in pixels. The badge and the edit button are 36-pixel squares, and the horizontal
// padding is kept at both ends of the row.
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 10;
constexpr int kBadge = 36;
constexpr int kGap = 12;
constexpr int kEditButton = 36;
constexpr int kEditGlyph = 18;
constexpr int kLineGap = 2;

QFont titleFont()
{
    QFont f;
    f.setPointSize(14);
    f.setWeight(QFont::Bold);
    return f;
}

QFont subtitleFont()
{
    QFont f;
    f.setPointSize(12);
    return f;
}
} // namespace

// --- ClassificationListModel ---------------------------------------------------------------------

ClassificationListModel::ClassificationListModel(ClassificationLevel level, QObject* parent)
    : QAbstractListModel(parent), m_level(level)
{
}

// Stores a pointer, not a copy, so the list must stay alive and unchanged while it is shown. The
// reset drops the one-row text cache so no stale texts are served.
void ClassificationListModel::setRecords(const JsonList* records)
{
    beginResetModel();
    m_records = records;
    m_cachedRow = -1;
    endResetModel();
}

const Json* ClassificationListModel::recordAt(int row) const
{
    // Gives null for no list or an out-of-range row; data() relies on this before asking for
    // texts.
    if (!m_records || row < 0 || row >= int(m_records->size()))
        return nullptr;
    return &(*m_records)[std::size_t(row)];
}

int ClassificationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_records ? 0 : int(m_records->size());
}

// Caches a single row. data() asks for three roles per row while painting, so consecutive calls
// for the same row make the texts once, and m_produced counts each time they are made. The row
// must be valid, because the record is dereferenced here without a check.
const ClassificationListModel::Texts& ClassificationListModel::textsOf(int row) const
{
    if (row != m_cachedRow) {
        const Json& record = *recordAt(row);
        m_cached = {ClassificationModel::rowTitle(record), ClassificationModel::rowSubtitle(m_level, record),
                    ClassificationModel::badgeLetter(record)};
        m_cachedRow = row;
        ++m_produced;
    }
    return m_cached;
}

QVariant ClassificationListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row outside the list gives an empty QVariant for every role.
    if (!index.isValid() || !recordAt(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole: return textsOf(index.row()).title;
    case SubtitleRole: return textsOf(index.row()).subtitle;
    case BadgeRole: return textsOf(index.row()).badge;
    default: return {};
    }
}

// --- ClassificationRowDelegate -------------------------------------------------------------------

ClassificationRowDelegate::ClassificationRowDelegate(ClassificationListView* view) : QStyledItemDelegate(view), m_view(view) {}

int ClassificationRowDelegate::rowHeight() const
{
    // The row is as tall as the tallest of the badge, the two text lines and the edit button, plus
    // the vertical padding and one pixel for the divider. For example, a 20-pixel title and a
    // 17-pixel subtitle give 39, so the row is 39 + 20 + 1 = 60.
    const int texts = QFontMetrics(titleFont()).height() + kLineGap + QFontMetrics(subtitleFont()).height();
    return qMax(kBadge, qMax(texts, kEditButton)) + 2 * kPaddingY + 1;
}

QSize ClassificationRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), rowHeight());
}

QRect ClassificationRowDelegate::editRect(const QRect& row, Qt::LayoutDirection direction) const
{
    // The button is laid out at the row's right end and centred vertically, then mirrored for
    // right-to-left. In a row running from 0 to 399, it covers 348 to 383 and leaves 16 pixels to
    // the edge.
    const QRect logical(row.right() - kPaddingX - kEditButton + 1, row.top() + (row.height() - kEditButton) / 2,
                        kEditButton, kEditButton);
    return QStyle::visualRect(direction, row, logical);
}

void ClassificationRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The painter is saved here and restored at the end, because this method changes its pen,
    // brush, font, render hints and layout direction.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const Qt::LayoutDirection dir = option.direction;
    const QRect row = option.rect;
    auto visual = [&](const QRect& r) { return QStyle::visualRect(dir, row, r); };

    // The badge.
    const QRect badge = visual(QRect(row.left() + kPaddingX, row.top() + (row.height() - kBadge) / 2, kBadge, kBadge));
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(AppTheme::primary(), 0.12));
    painter->drawEllipse(badge);
    QFont badgeFont;
    badgeFont.setWeight(QFont::Bold);
    painter->setFont(badgeFont);
    painter->setPen(primaryTextColor());
    painter->drawText(badge, Qt::AlignCenter, index.data(ClassificationListModel::BadgeRole).toString());

    // The two lines.
    const int textLeft = row.left() + kPaddingX + kBadge + kGap;
    const int textRight = row.right() - kPaddingX - kEditButton - kGap;
    const QFont tf = titleFont(), sf = subtitleFont();
    const QFontMetrics tm(tf), sm(sf);
    const int block = tm.height() + kLineGap + sm.height();
    const int top = row.top() + (row.height() - block) / 2;
    const int width = qMax(0, textRight - textLeft + 1);
    const QRect titleRect = visual(QRect(textLeft, top, width, tm.height()));
    const QRect subtitleRect = visual(QRect(textLeft, top + tm.height() + kLineGap, width, sm.height()));
    // Placed for the window's direction; each text runs in its own.
    const int align = int(QStyle::visualAlignment(dir, Qt::AlignLeading | Qt::AlignVCenter) | Qt::AlignAbsolute);
    auto drawLine = [&](const QRect& rect, const QFont& font, const QColor& colour, const QString& text) {
        painter->setFont(font);
        painter->setPen(colour);
        // The line's own script sets the painter's direction, so Arabic text is shaped and elided
        // right to left even in a left-to-right window.
        painter->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        painter->drawText(rect, align, OwnDirection::elided(QFontMetrics(font), text, Qt::ElideRight, width));
    };
    drawLine(titleRect, tf, AppTheme::textPrimary(), index.data().toString());
    drawLine(subtitleRect, sf, AppTheme::textSecondary(), index.data(ClassificationListModel::SubtitleRole).toString());

    // The edit button: the glyph, on a light round ground while the pointer is on it.
    const QRect edit = editRect(row, dir);
    // The light round ground appears only while the pointer is on this row's edit button, as
    // reported by the view's hoveredRow.
    if (m_view->hoveredRow() == index.row()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(AppTheme::accent(), 0.10));
        painter->drawEllipse(edit);
    }
    // The glyph pixmap is made at the device's pixel ratio so it stays sharp on high-density
    // screens; without a device, a ratio of 1 is used.
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap glyph = Glyphs::pixmap(QStringLiteral("edit"), AppTheme::accent(), kEditGlyph, dpr);
    painter->drawPixmap(QRect(edit.center().x() - kEditGlyph / 2 + 1, edit.center().y() - kEditGlyph / 2 + 1, kEditGlyph, kEditGlyph),
                        glyph);

    // The divider is skipped on the last row, and it is drawn without antialiasing so it stays a
    // crisp one-pixel line.
    if (index.row() + 1 < index.model()->rowCount()) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(AppTheme::border());
        painter->drawLine(row.bottomLeft(), row.bottomRight());
    }
    painter->restore();
}

bool ClassificationRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                            const QModelIndex& index)
{
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                       || event->type() == QEvent::MouseButtonDblClick;
    if (!mouse)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* me = static_cast<QMouseEvent*>(event);
    // Mouse events outside the edit button return false, leaving them to the view's usual
    // handling.
    if (!editRect(option.rect, option.direction).contains(me->position().toPoint()))
        return false;
    // Inside the button, press and double-click are consumed without effect. Only a left-button
    // release emits editRequested with the row.
    if (event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
        emit m_view->editRequested(index.row());
    return true;
}

bool ClassificationRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    // Over the edit button, the tooltip reads "Edit". Everywhere else any tooltip is hidden and
    // the event is still taken, so no other tooltip appears for a row.
    if (event->type() == QEvent::ToolTip && editRect(option.rect, option.direction).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), tr("Edit"), view);
        return true;
    }
    QToolTip::hideText();
    return true;
}

// --- ClassificationListView ----------------------------------------------------------------------

ClassificationListView::ClassificationListView(ClassificationLevel level, QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("classificationList"));
    m_model = new ClassificationListModel(level, this);
    setModel(m_model);
    m_delegate = new ClassificationRowDelegate(this);
    setItemDelegate(m_delegate);
    // Rows of one height: the view places row n at n * height and measures no row.
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    // No editing, selection or keyboard focus: the edit button is the row's only interaction.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking delivers mouse moves with no button held, which the hover of the edit button needs.
    setMouseTracking(true);
}

QRect ClassificationListView::editRect(int row) const
{
    const QRect r = visualRect(m_model->index(row));
    // visualRect is invalid for a row that has not been laid out, so an empty rectangle comes
    // back.
    return r.isValid() ? m_delegate->editRect(r, layoutDirection()) : QRect();
}

void ClassificationListView::setHover(int row)
{
    // Setting the same row again does nothing, which avoids a repaint on every mouse move.
    if (row == m_hoverRow)
        return;
    const int old = m_hoverRow;
    m_hoverRow = row;
    // Only the rows that lost or gained the hover are repainted; -1 stands for no row and is
    // skipped.
    for (int r : {old, row})
        if (r >= 0)
            viewport()->update(visualRect(m_model->index(r)));
    if (row < 0)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void ClassificationListView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // A row counts as hovered only while the pointer is inside its edit button, not anywhere on
    // the row.
    setHover(index.isValid() && m_delegate->editRect(visualRect(index), layoutDirection()).contains(pos) ? index.row() : -1);
}

bool ClassificationListView::viewportEvent(QEvent* event)
{
    // Leaving the viewport clears the hover, so no button keeps its ground once the pointer is
    // gone.
    if (event->type() == QEvent::Leave)
        setHover(-1);
    return QListView::viewportEvent(event);
}

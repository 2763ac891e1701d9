/*
 * Implements the shared picker pieces: line icons painted at a given device pixel ratio, a list
 * model that filters records into visible rows, a row delegate, a field-like button and the search
 * dialog frame. The model filters through the list's search keys when it has them, reusing or
 * narrowing rows cached for recent texts, and otherwise scans every record through the subclass's
 * filter. The dialog switches between list and empty state whenever the model resets or changes
 * layout. It places itself and focuses the search field on its first show, and it delivers at most
 * one choice through finishWith before closing.
 */
#include "widgets/searchable_picker_support.h"
#include "widgets/own_direction_delegate.h"

#include "theme/app_theme.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace PickerIcons {

QPixmap pixmap(Kind kind, const QColor& color, int size, qreal dpr)
{
    // The pixmap has size × dpr device pixels, but setDevicePixelRatio lets the painter keep
    // working in logical units. For example, 16 at dpr 2 gives a 32×32 image drawn in 0..16
    // coordinates.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The stroke grows with the icon but never drops below 1.2. A 24-pixel icon gets a 2.0 pen,
    // while a 12-pixel icon gets 1.2 rather than 1.0.
    QPen pen(color, qMax(1.2, s / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);

    auto person = [&](qreal scale) {
        // head and shoulders in the upper left part of the square
        const qreal r = s * 0.17 * scale;
        // A smaller scale moves the head left so the magnifier has room on the right. At scale
        // 0.85 the head centre sits at 0.355s; at scale 1.0 it sits at 0.40s.
        const QPointF head(s * 0.40 * scale + s * 0.1 * (1 - scale), s * 0.30);
        p.drawEllipse(head, r, r);
        QPainterPath body;
        const qreal w = s * 0.34 * scale;
        body.moveTo(head.x() - w, s * 0.86);
        // The shoulders are one cubic curve that starts at the bottom left, rises towards 0.58s
        // and comes back down at the bottom right.
        body.cubicTo(head.x() - w, s * 0.58, head.x() + w, s * 0.58, head.x() + w, s * 0.86);
        p.drawPath(body);
    };

    switch (kind) {
    case Kind::Search: {
        const QPointF c(s * 0.42, s * 0.42);
        p.drawEllipse(c, s * 0.26, s * 0.26);
        p.drawLine(QPointF(s * 0.61, s * 0.61), QPointF(s * 0.86, s * 0.86));
        break;
    }
    case Kind::PersonSearch: {
        person(0.85);
        // A small magnifier is drawn over the person's lower right.
        const QPointF c(s * 0.70, s * 0.66);
        p.drawEllipse(c, s * 0.13, s * 0.13);
        p.drawLine(QPointF(s * 0.80, s * 0.76), QPointF(s * 0.92, s * 0.90));
        break;
    }
    case Kind::PersonOff: {
        person(1.0);
        p.drawLine(QPointF(s * 0.12, s * 0.10), QPointF(s * 0.88, s * 0.90));
        break;
    }
    case Kind::Close: {
        p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
        p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
        break;
    }
    case Kind::QrScanner: {
        // The four polylines are corner brackets whose arms are l long, and a horizontal scan line
        // crosses the middle.
        const qreal a = s * 0.12, b = s * 0.88, l = s * 0.24;
        p.drawPolyline(QPolygonF{{a, a + l}, {a, a}, {a + l, a}});
        p.drawPolyline(QPolygonF{{b - l, a}, {b, a}, {b, a + l}});
        p.drawPolyline(QPolygonF{{a, b - l}, {a, b}, {a + l, b}});
        p.drawPolyline(QPolygonF{{b - l, b}, {b, b}, {b, b - l}});
        p.drawLine(QPointF(s * 0.22, s * 0.5), QPointF(s * 0.78, s * 0.5));
        break;
    }
    }
    return pm;
}

// Holding both 1× and 2× pixmaps lets QIcon choose the sharper one on high-density screens.
QIcon icon(Kind kind, const QColor& color, int size)
{
    QIcon i;
    i.addPixmap(pixmap(kind, color, size, 1.0));
    i.addPixmap(pixmap(kind, color, size, 2.0));
    return i;
}

} // namespace PickerIcons

// ---- list ----

PickerListModel::PickerListModel(int recordIndexRole, QObject* parent)
    : FilteredRowsModel(parent), m_recordIndexRole(recordIndexRole)
{
}

// The empty text goes through the same path as any query, so the subclass's filter or the keys
// decide what an empty search shows.
void PickerListModel::showAll() { filterInto(QString(), m_rows); }

void PickerListModel::filterInto(const QString& folded, std::vector<int>& out)
{
    if (m_keys) {
        // The rows of a text typed a moment ago are taken again (the text shortened back); else
        // a text that holds one of those can only drop rows: the fewest of them are looked at.
        const Found* base = nullptr;
        for (const Found& found : m_recent) {
            // The exact text is already cached, as happens after a backspace, so its rows are
            // reused without searching again.
            if (found.folded == folded) {
                out = found.rows;
                return;
            }
            // The base is the cached text with the fewest rows among those the new text contains.
            // Empty cached texts are skipped because every text contains them. For example, with
            // "ab" (40 rows) and "b" (300 rows) cached, "abc" narrows "ab"'s 40 rows.
            if (!found.folded.isEmpty() && folded.contains(found.folded) && (!base || found.rows.size() < base->rows.size()))
                base = &found;
        }
        if (base)
            m_keys->narrow(folded, base->rows, out);
        else
            m_keys->filter(folded, out);
        // At most kRecent (8) texts are cached, and the oldest is dropped first.
        if (m_recent.size() >= kRecent)
            m_recent.erase(m_recent.begin());
        m_recent.push_back({folded, out});
        return;
    }
    // Without keys, every record is tested against the folded text, so the cost grows with the
    // whole list on each keystroke.
    out.clear();
    const int count = recordCount();
    for (int i = 0; i < count; ++i) {
        if (recordMatches(i, folded))
            out.push_back(i);
    }
}

void PickerListModel::setQuery(const QString& query)
{
    // The raw query is kept even when the rows don't change, because setKeys re-folds it later.
    m_query = query;
    const QString folded = PickerSearchKeys::fold(query);
    // Queries that fold to the same text as the shown rows leave the rows and the view untouched.
    if (folded == m_rowsFolded)
        return;
    std::vector<int> rows;
    filterInto(folded, rows);
    m_rowsFolded = folded;
    showRows(std::move(rows));
}

void PickerListModel::setKeys(std::shared_ptr<const PickerSearchKeys> keys)
{
    // Null keys, keys made from another list and the keys already held are all ignored. Accepting
    // keys clears the cache, since its rows belong to the keys it replaces.
    if (!keys || !keysOfList(*keys) || keys == m_keys)
        return;
    m_keys = std::move(keys);
    m_recent.clear();
    std::vector<int> rows;
    const QString folded = PickerSearchKeys::fold(m_query);
    filterInto(folded, rows);
    m_rowsFolded = folded;
    showRows(std::move(rows));
}

void PickerListModel::showRows(std::vector<int> rows)
{
    // The view is told about a change only when the row positions actually differ.
    if (rows != m_rows)
        replaceRows(m_rows, rows);
}

// The list is flat, so a valid parent has no children.
int PickerListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant PickerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return {};
    const int recordAt = m_rows[size_t(index.row())];
    // This role yields the record's position in the full list, not the visible row number.
    if (role == m_recordIndexRole)
        return recordAt;
    return recordDataAt(recordAt, role);
}

void PickerRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Hovered and selected rows share the raised background. The subclass paints over it, and the
    // divider is drawn last.
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
        p->fillRect(option.rect, AppTheme::surfaceElevated());
    paintRow(p, option, index, option.direction == Qt::RightToLeft);
    PickerStyle::paintDivider(p, option, index);
    p->restore();
}

// ---- field ----

PickerField::PickerField(PickerIcons::Kind icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon)
{
    // StrongFocus lets Tab and clicks focus the field so Space can tap it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(PickerStyle::font(12));
}

void PickerField::setDisplay(const QString& text, bool isSelection)
{
    m_isSelection = isSelection;
    QFont f = PickerStyle::font(12, isSelection ? QFont::DemiBold : QFont::Normal);
    setFont(f);
    setText(text);
    // The tooltip appears only for a selection, so the full name stays readable when elided.
    setToolTip(isSelection ? text : QString());
    update();
}

QSize PickerField::sizeHint() const
{
    const QFontMetrics fm(font());
    // The width is the text width capped at 360, plus a 12 left margin, a 16 icon, an 8 gap and a
    // 12 right margin. A 200-pixel text gives 248. The height is the larger of the font height and
    // 16, plus 11 above and below.
    return QSize(qMin(fm.horizontalAdvance(text()), 360) + 12 + 16 + 8 + 12, qMax(fm.height(), 16) + 2 * 11);
}

QSize PickerField::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(80, qMax(fm.height(), 16) + 2 * 11);
}

void PickerField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a one-pixel pen on pixel centres so the border stays crisp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A refused field (the forms' "error" mark) is outlined in the danger colour, as inputs are.
    const bool refused = property("error").toBool();
    const QColor frame = refused ? QColor::fromRgba(AppThemePalette::kDanger) : hasFocus() ? AppTheme::accent() : AppTheme::border();
    // A refused field that has focus gets a 2-pixel outline, which keeps focus visible while the
    // danger colour shows.
    p.setPen(QPen(frame, refused && hasFocus() ? 2 : 1));
    p.setBrush(AppTheme::surface());
    p.drawRoundedRect(box, 6, 6);

    const int iconSize = 16;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The icon sits at the field's end. In right-to-left it is 12 from the left; otherwise at
    // width − 28, so x = 272 for a 300-wide field.
    const QRect iconRect(rtl ? 12 : width() - 12 - iconSize, (height() - iconSize) / 2, iconSize, iconSize);
    p.drawPixmap(iconRect, PickerIcons::pixmap(m_icon, AppTheme::accent(), iconSize, devicePixelRatioF()));

    // The text spans from the 12 margin at the start to 8 short of the icon.
    const QRect textRect = rtl ? QRect(iconRect.right() + 8, 0, width() - iconRect.right() - 8 - 12, height())
                               : QRect(12, 0, iconRect.left() - 8 - 12, height());
    p.setFont(font());
    p.setPen(m_isSelection ? AppTheme::textPrimary() : AppTheme::textMuted());
    const QString shown = OwnDirection::elided(QFontMetrics(font()), text(), Qt::ElideRight, textRect.width());
    // Absolute: the painter of a right-to-left widget would mirror a plain left or right again,
    // putting the text beside the icon instead of at the field's start.
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
}

// ---- dialog ----

PickerDialog::PickerDialog(int preferredWidth, int preferredHeight, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_preferredWidth(preferredWidth),
      m_preferredHeight(preferredHeight)
{
    // The translucent background lets the window outside the card's rounded corners show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
}

void PickerDialog::buildFrame(QWidget* headerIcon, const QString& title, const QString& hint,
                              QAbstractItemModel* model, QAbstractItemDelegate* delegate, QWidget* emptyState)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("pickerCard"));
    outer->addWidget(m_card);

    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(headerIcon);
    m_title = new QLabel(title, m_card);
    m_title->setObjectName(QStringLiteral("pickerTitle"));
    m_title->setFont(PickerStyle::font(15, QFont::Bold));
    header->addWidget(m_title, 1);
    m_close = new QToolButton(m_card);
    m_close->setObjectName(QStringLiteral("pickerCloseButton"));
    m_close->setAutoRaise(true);
    m_close->setIconSize(QSize(20, 20));
    m_close->setToolTip(tr("Close"));
    // The close button rejects the dialog, so no selection is delivered.
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(m_close);
    column->addLayout(header);

    m_search = new QLineEdit(m_card);
    m_search->setObjectName(QStringLiteral("pickerSearchField"));
    m_search->setPlaceholderText(hint);
    m_search->setClearButtonEnabled(true);
    // The leading action starts without an icon; refreshView gives it one in the current theme's
    // colour.
    m_searchIcon = m_search->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_searchIcon->setObjectName(QStringLiteral("pickerSearchIcon"));
    column->addWidget(m_search);

    m_stack = new QStackedWidget(m_card);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("pickerList"));
    m_list->setModel(model);
    m_list->setItemDelegate(delegate);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The dialog filters the list's key presses so Enter can choose the current row.
    m_list->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            rowChosen(index.row());
    });
    m_empty = emptyState;
    m_empty->setParent(m_stack);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    column->addWidget(m_stack, 1);

    // Only resets and layout changes switch between list and empty state.
    connect(model, &QAbstractItemModel::modelReset, this, &PickerDialog::updateResults);
    connect(model, &QAbstractItemModel::layoutChanged, this, &PickerDialog::updateResults);
    updateResults();
    // The colours are applied once the frame exists, since refreshView does nothing before m_card
    // is set.
    refreshView();
}

bool PickerDialog::finishWith(const std::function<void()>& deliver)
{
    if (m_done)
        return false;
    m_done = true;
    // The callback may delete the dialog, so the guard lets accept() run only while the dialog
    // still exists. m_done is set before delivering so a second choice during the callback is
    // refused.
    QPointer<PickerDialog> self(this);
    deliver();
    if (self)
        accept();
    return true;
}

QLabel* PickerDialog::emptyText(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// This is false before buildFrame, when there is no stack.
bool PickerDialog::showsList() const { return m_stack && m_stack->currentWidget() == m_list; }

void PickerDialog::updateResults()
{
    const bool any = m_list->model() && m_list->model()->rowCount() > 0;
    m_stack->setCurrentWidget(any ? static_cast<QWidget*>(m_list) : m_empty);
}

void PickerDialog::refreshView()
{
    // refreshView can be called before buildFrame; with no card there is nothing to colour.
    if (!m_card)
        return;
    // HexArgb keeps the alpha channel in the style sheet colours.
    const auto hex = [](const QColor& c) { return c.name(QColor::HexArgb); };
    m_card->setStyleSheet(QStringLiteral("QFrame#pickerCard { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                         "QListView#pickerList { background: transparent; border: none; }"
                                         "QLabel#pickerTitle { color: %3; }")
                              .arg(hex(AppTheme::surface()), hex(AppTheme::border()), hex(AppTheme::textPrimary())));
    m_close->setIcon(PickerIcons::icon(PickerIcons::Kind::Close, AppTheme::textSecondary(), 20));
    m_searchIcon->setIcon(PickerIcons::icon(PickerIcons::Kind::Search, AppTheme::textMuted(), 16));
    refreshOwnColours();
    m_list->viewport()->update();
}

void PickerDialog::place()
{
    // The dialog is sized to the parent's top-level window, or failing that to the screen's
    // available area, or finally to a 1024×768 fallback.
    QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (host && host != this)
        area = host->geometry();
    else if (QScreen* s = screen())
        area = s->availableGeometry();
    else
        area = QRect(0, 0, 1024, 768);
    // Areas narrower than 600 get 95% of their width, so 400 gives 380. Otherwise the preferred
    // width is used, up to 48 less than the area.
    const int w = area.width() < 600 ? qRound(area.width() * 0.95) : qMin(m_preferredWidth, area.width() - 48);
    // The height is the preferred one but never forced below 240. An area 200 high still gives
    // 240, and one 700 high with a preferred height of 600 gives 600.
    const int h = qMin(m_preferredHeight, qMax(240, area.height() - 48));
    resize(w, h);
    move(area.center() - QPoint(w / 2, h / 2));
}

void PickerDialog::showEvent(QShowEvent* event)
{
    // The dialog is placed only on its first show, so a dialog shown again keeps its position.
    if (!m_focusedOnce)
        place();
    QDialog::showEvent(event);
    if (!m_focusedOnce) {
        // Typing (or a scanner) goes to the search field at once.
        m_focusedOnce = true;
        // The window is activated first so the focus lands on the search field even when another
        // window was active.
        activateWindow();
        m_search->setFocus(Qt::OtherFocusReason);
    }
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter works only with a valid current row. It is consumed so it does not also reach the
        // dialog.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_list->currentIndex().isValid()) {
            rowChosen(m_list->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

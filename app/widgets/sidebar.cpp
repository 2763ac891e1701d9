/*
 * Draws the application's navigation column: a brand header with fold and expand buttons, a
 * scrolling list built once from the fixed entries table, and a connection pill at the foot.
 * Sidebar keeps the collapsed flag, active view, open sections and online flag. Its setters change
 * these and call render, which shows or hides each row through visibleEntries, hands each button
 * its state, and restyles the header. Clicks never change that state directly; they emit
 * viewSelected, sectionToggled, sectionExpandRequested or collapseRequested, and the owner answers
 * through the setters. Collapsing animates the fixed width, while placeContent lays the content
 * out at the target width from the start.
 */
#include "widgets/sidebar.h"
#include "widgets/own_direction_delegate.h"

#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/chrome_kit.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVariantAnimation>

namespace {

const QColor kSlate = QColor(0xFF1E293Bu);
const QColor kOnline = QColor(0xFF0F9D58u);
const QColor kOffline = QColor(0xFFD93025u);

constexpr int kEntryMargin = 10; // space between the column's edge and an entry's box

// Makes a 36 by 36 button with a 20-pixel icon. The style sheet lightens the background only on
// hover.
QToolButton* makeIconButton(QWidget* parent, const QString& name, const QString& tooltip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(36, 36);
    b->setIconSize(QSize(20, 20));
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 8px; background: transparent; }"
                                    "QToolButton:hover { background: rgba(255, 255, 255, 0.08); }"));
    return b;
}

// A style sheet is set only when it changes: setting one, even the same, restyles the widget and
// everything in it.
void setSidebarSheet(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Entry button

SidebarButton::SidebarButton(const SidebarEntry& entry, QWidget* parent) : QAbstractButton(parent), m_entry(entry)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Sections are named by their label key and other entries by their view key, so each button
    // can be found by object name.
    if (entry.kind == SidebarEntry::Section)
        setObjectName(QStringLiteral("sidebarSection:") + entry.labelKey);
    else
        setObjectName(QStringLiteral("sidebarEntry:") + entry.viewKey);
}

void SidebarButton::setState(bool active, bool collapsed, bool open)
{
    m_active = active;
    m_collapsed = collapsed;
    m_open = open;
    // The tooltip appears only when collapsed, since no label is drawn then. The accessible name
    // is set in both states.
    setToolTip(collapsed ? shownLabel() : QString());
    setAccessibleName(shownLabel());
    // The size hint depends on the collapsed flag, so the layout is told to ask again.
    updateGeometry();
    update();
}

QString SidebarButton::shownLabel() const
{
    const QString text = AppLocale::tr(m_entry.labelKey);
    return m_entry.kind == SidebarEntry::Section ? text.toUpper() : text;
}

QSize SidebarButton::sizeHint() const
{
    // Items are 42 high in every state, and every kind is 42 when collapsed. Expanded sub-items
    // are 36 and expanded sections 38. The width is always the collapsed width; the expanding size
    // policy stretches it across the list.
    int h = 42;
    if (m_entry.kind == SidebarEntry::SubItem)
        h = m_collapsed ? 42 : 36;
    else if (m_entry.kind == SidebarEntry::Section)
        h = m_collapsed ? 42 : 38;
    return {Sidebar::kCollapsedWidth, h};
}

void SidebarButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Qt::LayoutDirection dir = layoutDirection();
    const bool section = m_entry.kind == SidebarEntry::Section;
    const bool sub = m_entry.kind == SidebarEntry::SubItem;

    // The highlight box is inset by kEntryMargin on each side when expanded, and by 8 when
    // collapsed, 2 at top and bottom in both.
    QRectF box = QRectF(rect()).adjusted(kEntryMargin, 2, -kEntryMargin, -2);
    if (m_collapsed)
        box = QRectF(rect()).adjusted(8, 2, -8, -2);
    // A section is never drawn as active. Hover and keyboard focus share the same faint fill.
    if (m_active && !section) {
        p.setPen(QPen(withOpacity(AppTheme::accent(), 0.30), 1.0));
        p.setBrush(withOpacity(AppTheme::accent(), 0.15));
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    } else if (m_hover || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 14));
        p.drawRoundedRect(box, 8, 8);
    }

    const QColor muted = AppTheme::textMuted();
    const QColor glyphColor = section ? muted : (m_active ? AppTheme::accentLight() : muted);
    // Sections take a 16 glyph. Items take 18, as do collapsed sub-items, while expanded sub-items
    // take 15.
    const int glyphSize = m_collapsed ? (section ? 16 : 18) : (section ? 16 : (sub ? 15 : 18));
    const qreal dpr = devicePixelRatioF();

    if (m_collapsed) {
        const QPixmap pm = Glyphs::pixmap(m_entry.glyph, glyphColor, glyphSize, dpr);
        // When collapsed only the glyph is drawn, centred in the box, with no label or chevron.
        p.drawPixmap(QPointF(box.center().x() - glyphSize / 2.0, box.center().y() - glyphSize / 2.0), pm);
        return;
    }

    const int indent = sub ? 12 : 0;
    // inner is the box less 12 on each side, plus 12 more on the leading side for sub-items. Rects
    // are laid out left to right, then mirrored by visualRect in a right-to-left layout.
    QRect inner = box.toRect().adjusted(12 + indent, 0, -12, 0);
    QRect glyphRect(inner.left(), inner.top() + (inner.height() - glyphSize) / 2, glyphSize, glyphSize);
    glyphRect = QStyle::visualRect(dir, inner, glyphRect);
    p.drawPixmap(glyphRect.topLeft(), Glyphs::pixmap(m_entry.glyph, glyphColor, glyphSize, dpr));

    const int gap = section ? 12 : 10;
    // The text starts after the glyph plus a 12 gap for sections or 10 otherwise.
    QRect textRect = inner.adjusted(glyphSize + gap, 0, 0, 0);
    if (section) {
        const int chevron = 16;
        QRect chevronRect(inner.right() - chevron + 1, inner.top() + (inner.height() - chevron) / 2, chevron, chevron);
        chevronRect = QStyle::visualRect(dir, inner, chevronRect);
        p.drawPixmap(chevronRect.topLeft(),
                     Glyphs::pixmap(m_open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), muted, chevron, dpr));
        // The chevron takes its 16 plus a 6 gap from the text. For example, an inner width of 200
        // less a 16 glyph and a 12 gap leaves 172, and the chevron cuts that to 150.
        textRect.adjust(0, 0, -(chevron + 6), 0);
    }
    textRect = QStyle::visualRect(dir, inner, textRect);

    QFont font;
    QColor color;
    if (section) {
        font = chromeFont(10, QFont::Bold, false, 0.8);
        color = muted;
    } else if (sub) {
        font = chromeFont(12, QFont::Normal);
        color = m_active ? QColor(Qt::white) : muted;
    } else {
        font = chromeFont(13, m_active ? QFont::Bold : QFont::Normal, true);
        color = m_active ? QColor(Qt::white) : muted;
    }
    p.setFont(font);
    p.setPen(color);
    // The width is clamped at 0, so a box narrower than the glyph elides to nothing instead of
    // taking a negative width.
    const QString text = OwnDirection::elided(QFontMetrics(font), shownLabel(), Qt::ElideRight, qMax(0, textRect.width()));
    p.drawText(textRect, int(QStyle::visualAlignment(dir, Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine), text);
}

// ---------------------------------------------------------------------------------------------
// Connection pill

ConnectionPill::ConnectionPill(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebarConnectionPill"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The pill starts as offline and expanded until the sidebar's first render sets its real
    // state.
    setState(false, false);
}

void ConnectionPill::setState(bool online, bool collapsed)
{
    m_online = online;
    m_collapsed = collapsed;
    setToolTip(text());
    setAccessibleName(text());
    updateGeometry();
    update();
}

QString ConnectionPill::text() const
{
    return m_online ? tr("CLOUD NODE CONNECTED") : tr("BACKEND OFFLINE");
}

QColor ConnectionPill::color() const
{
    return m_online ? kOnline : kOffline;
}

QSize ConnectionPill::sizeHint() const
{
    // The width is the collapsed width less the 12 margins the pill's row keeps on each side. The
    // height is 20 for the lone dot and 32 for the full pill.
    return {Sidebar::kCollapsedWidth - 24, m_collapsed ? 20 : 32};
}

void ConnectionPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal dot = 8;
    // Collapsed shows only the status dot, centred, with no background or text.
    if (m_collapsed) {
        p.setPen(Qt::NoPen);
        p.setBrush(color());
        p.drawEllipse(QRectF(width() / 2.0 - dot / 2, height() / 2.0 - dot / 2, dot, dot));
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kSlate);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    const Qt::LayoutDirection dir = layoutDirection();
    const QRect inner = rect().adjusted(12, 0, -12, 0);
    // The dot sits at the leading edge of inner, mirrored for right-to-left, and the text starts 8
    // after it.
    QRect dotRect(inner.left(), int(height() / 2.0 - dot / 2), int(dot), int(dot));
    dotRect = QStyle::visualRect(dir, inner, dotRect);
    p.setBrush(color());
    p.drawEllipse(dotRect);
    QRect textRect = QStyle::visualRect(dir, inner, inner.adjusted(int(dot) + 8, 0, 0, 0));
    const QFont font = chromeFont(9, QFont::Bold, false, 0.3);
    p.setFont(font);
    p.setPen(color());
    p.drawText(textRect, int(QStyle::visualAlignment(dir, Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine),
               OwnDirection::elided(QFontMetrics(font), text(), Qt::ElideRight, textRect.width()));
}

// ---------------------------------------------------------------------------------------------
// Sidebar

const QList<SidebarEntry>& Sidebar::entries()
{
    using K = SidebarEntry;
    // The list is built once, on the first call. Its order is the order of rows in build() and the
    // indices visibleEntries returns, so render pairs m_rows[i] with entries()[i]; reordering here
    // moves both together.
    static const QList<SidebarEntry> list = [] {
        QList<SidebarEntry> l;
        // Top-level items use the key as both label and view key.
        auto item = [&](const char* key, const char* glyph) { l.push_back({K::Item, key, key, glyph, QString()}); };
        auto divider = [&] { l.push_back({K::Divider, QString(), QString(), QString(), QString()}); };
        // current holds the label key of the section declared last, which each following sub()
        // records as its section.
        QString current;
        auto section = [&](const char* key, const char* glyph) {
            current = QString::fromUtf8(key);
            l.push_back({K::Section, key, QString(), glyph, QString()});
        };
        // A sub-item's label and view key differ, so the label can carry a shortcut hint while the
        // view key stays plain.
        auto sub = [&](const char* label, const char* view, const char* glyph) { l.push_back({K::SubItem, label, view, glyph, current}); };

        item("Dashboard", "dashboard");
        divider();
        section("Sales", "receipt_long");
        sub("POS Terminal (F4)", "POS Terminal", "point_of_sale");
        sub("Sale (F1)", "Invoices Registry", "receipt_long");
        sub("Customers (Ctrl+F6)", "Customers Registry", "people_outline");
        sub("Quotations", "Quotations Registry", "request_quote");
        sub("Sales Return (Shift+F1)", "Sales Returns Registry", "assignment_return");
        sub("Consignment Out", "Consignment Out Registry", "local_shipping");
        sub("Whole Sale (Ctrl+F1)", "Wholesale Registry", "storefront");
        section("Purchases", "shopping_bag");
        sub("Purchase (F2)", "Purchase Bills", "shopping_cart");
        sub("Suppliers (Shift+F6)", "Suppliers Registry", "local_shipping");
        sub("Purchase Order (Ctrl+F2)", "Purchase Orders Registry", "add_shopping_cart");
        sub("Purchase Return (Shift+F2)", "Purchase Returns Registry", "assignment_return");
        sub("Requisition", "Requisitions Registry", "assignment");
        sub("Consignment In", "Consignment In Registry", "move_to_inbox");
        section("Banking & Cash", "account_balance_wallet");
        sub("Receipt (F7)", "Receipts Registry", "add_circle_outline");
        sub("Payment (F8)", "Payments Registry", "remove_circle_outline");
        sub("Counter Shift Closing", "Counter Shift Closing", "lock_clock");
        sub("POS Counter Settings", "POS Counter Settings", "tune");
        item("Contacts Directory", "contacts");
        section("Inventory & Stock", "inventory_2");
        sub("Items (F3)", "Items Registry", "category");
        sub("Categories", "Categories Registry", "folder_open");
        sub("Units", "Units Registry", "straighten");
        sub("Inter-Branch Transfers", "Stock Transfers", "sync_alt");
        sub("Adjustments", "Adjustments Registry", "tune");
        item("Timesheets Log", "timer");
        divider();
        section("Accounting", "account_balance");
        sub("Retail Branches", "Branches Management", "storefront");
        sub("Currencies & Rates", "Currencies & Rates", "currency_exchange");
        sub("Tax Configuration", "Tax Configuration", "calculate");
        sub("Chart of Accounts", "Chart of Accounts Registry", "account_tree");
        sub("Journal", "Manual Journals", "book");
        sub("Reports Center", "Reports Center", "assessment");
        return l;
    }();
    return list;
}

SidebarSections Sidebar::initialSections()
{
    // Every section starts closed. The names must equal the section label keys in entries(), since
    // isSectionOpen compares them.
    return {{QStringLiteral("Sales"), false},
            {QStringLiteral("Purchases"), false},
            {QStringLiteral("Banking & Cash"), false},
            {QStringLiteral("Inventory & Stock"), false},
            {QStringLiteral("Accounting"), false}};
}

bool Sidebar::isSectionOpen(const SidebarSections& sections, const QString& key)
{
    // The first entry with the name wins, and a section missing from the list counts as closed.
    for (const auto& [name, open] : sections)
        if (name == key)
            return open;
    return false;
}

QList<int> Sidebar::visibleEntries(bool collapsed, const SidebarSections& sections)
{
    QList<int> out;
    const QList<SidebarEntry>& all = entries();
    for (int i = 0; i < all.size(); ++i) {
        const SidebarEntry& e = all[i];
        // When collapsed every entry is listed, sub-items as icons. When expanded, sub-items of a
        // closed section are dropped, while items, sections and dividers are always listed.
        if (e.kind == SidebarEntry::SubItem && !collapsed && !isSectionOpen(sections, e.section))
            continue;
        out << i;
    }
    return out;
}

Sidebar::Sidebar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebar"));
    // The opaque-paint flag is set because paintEvent fills the whole rect.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_sections = initialSections();
    setFixedWidth(kExpandedWidth);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    // The animation drives the fixed width on every step, so the window's layout follows it frame
    // by frame.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setFixedWidth(v.toInt()); });
    // build must come first, because render touches every widget it makes.
    build();
    render();
}

void Sidebar::build()
{
    // m_content is in no layout of the sidebar. placeContent sets its geometry by hand, so it can
    // keep the target width while the sidebar's width animates.
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("sidebarContent"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Brand header, 80 high.
    auto* brand = new QWidget(m_content);
    brand->setFixedHeight(80);
    auto* brandLayout = new QHBoxLayout(brand);
    brandLayout->setContentsMargins(0, 0, 0, 0);
    m_brandExpanded = new QWidget(brand);
    auto* be = new QHBoxLayout(m_brandExpanded);
    be->setContentsMargins(16, 0, 8, 0);
    be->setSpacing(10);
    m_brandTile = new QLabel(m_brandExpanded);
    m_brandTile->setObjectName(QStringLiteral("sidebarBrandTile"));
    m_brandTile->setFixedSize(36, 36);
    m_brandTile->setAlignment(Qt::AlignCenter);
    be->addWidget(m_brandTile);
    auto* words = new QVBoxLayout();
    words->setSpacing(0);
    m_wordmark = new QLabel(QStringLiteral("K & V"), m_brandExpanded);
    m_wordmark->setObjectName(QStringLiteral("sidebarWordmark"));
    m_tagline = new QLabel(m_brandExpanded);
    m_tagline->setObjectName(QStringLiteral("sidebarTagline"));
    words->addStretch(1);
    words->addWidget(m_wordmark);
    words->addWidget(m_tagline);
    words->addStretch(1);
    be->addLayout(words, 1);
    m_foldButton = makeIconButton(m_brandExpanded, QStringLiteral("sidebarFoldButton"), QString());
    connect(m_foldButton, &QToolButton::clicked, this, [this] { emit collapseRequested(true); });
    be->addWidget(m_foldButton);
    brandLayout->addWidget(m_brandExpanded);

    // The collapsed header holds only the expand button, centred. render shows exactly one of the
    // two headers.
    m_brandCollapsed = new QWidget(brand);
    auto* bc = new QHBoxLayout(m_brandCollapsed);
    bc->setContentsMargins(0, 0, 0, 0);
    m_expandButton = makeIconButton(m_brandCollapsed, QStringLiteral("sidebarExpandButton"), QString());
    connect(m_expandButton, &QToolButton::clicked, this, [this] { emit collapseRequested(false); });
    bc->addWidget(m_expandButton, 0, Qt::AlignCenter);
    brandLayout->addWidget(m_brandCollapsed);
    column->addWidget(brand);

    // Divider inset 12, then 8 of space.
    auto* dividerRow = new QHBoxLayout();
    dividerRow->setContentsMargins(12, 0, 12, 0);
    m_topDivider = new QWidget(m_content);
    m_topDivider->setObjectName(QStringLiteral("sidebarTopDivider"));
    m_topDivider->setFixedHeight(1);
    dividerRow->addWidget(m_topDivider);
    column->addLayout(dividerRow);
    column->addSpacing(8);

    // Navigation list.
    m_scroll = new QScrollArea(m_content);
    m_scroll->setObjectName(QStringLiteral("sidebarScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                                           "QScrollBar:vertical { width: 6px; background: transparent; }"
                                           "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 0.18); border-radius: 3px; }"
                                           "QScrollBar::add-line, QScrollBar::sub-line { height: 0px; }"));
    // The list has no parent yet; setWidget reparents it to the scroll area.
    auto* list = new QWidget();
    list->setObjectName(QStringLiteral("sidebarList"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 8);
    listLayout->setSpacing(0);
    for (const SidebarEntry& entry : entries()) {
        if (entry.kind == SidebarEntry::Divider) {
            auto* row = new QWidget(list);
            row->setObjectName(QStringLiteral("sidebarDivider"));
            row->setFixedHeight(16);
            auto* rl = new QHBoxLayout(row);
            rl->setContentsMargins(12, 0, 12, 0);
            auto* line = new QWidget(row);
            line->setObjectName(QStringLiteral("sidebarDividerLine"));
            line->setFixedHeight(1);
            rl->addWidget(line);
            listLayout->addWidget(row);
            // Divider rows go into m_rows but not m_buttons, so m_rows keeps one row per entry in
            // entries() order.
            m_rows << row;
            continue;
        }
        auto* button = new SidebarButton(entry, list);
        connect(button, &QAbstractButton::clicked, this, [this, button] { onButtonClicked(button); });
        listLayout->addWidget(button);
        m_rows << button;
        m_buttons << button;
    }
    // The stretch keeps the rows packed at the top when the list is shorter than the scroll area.
    listLayout->addStretch(1);
    m_scroll->setWidget(list);
    column->addWidget(m_scroll, 1);

    // Connection pill.
    auto* pillRow = new QVBoxLayout();
    pillRow->setContentsMargins(12, 12, 12, 12);
    m_pill = new ConnectionPill(m_content);
    pillRow->addWidget(m_pill);
    column->addLayout(pillRow);
}

void Sidebar::onButtonClicked(SidebarButton* button)
{
    const SidebarEntry& e = button->entry();
    if (e.kind != SidebarEntry::Section) {
        emit viewSelected(e.viewKey);
        return;
    }
    // The click only emits a signal and leaves m_sections unchanged. When collapsed, it asks for
    // the section to be expanded. When expanded, it asks for the section's open state to flip.
    if (m_collapsed)
        emit sectionExpandRequested(e.labelKey);
    else
        emit sectionToggled(e.labelKey, !isSectionOpen(m_sections, e.labelKey));
}

void Sidebar::setActiveView(const QString& viewKey)
{
    m_activeView = viewKey;
    render();
}

void Sidebar::setCollapsed(bool collapsed)
{
    // Nothing changes, so there is no render and no animation.
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    render();
    animateWidth();
}

void Sidebar::setExpandedSections(const SidebarSections& sections)
{
    m_sections = sections;
    render();
}

void Sidebar::setState(const QString& activeView, bool collapsed, const SidebarSections& sections, const Json& serverStatus)
{
    const bool online = !serverStatus.is_null();
    if (activeView == m_activeView && collapsed == m_collapsed && sections == m_sections && online == m_online)
        return; // what is shown stays as it is
    m_activeView = activeView;
    m_sections = sections;
    m_online = !serverStatus.is_null();
    // The width animates only when the collapsed flag changed, not on a view, section or status
    // change.
    const bool changed = collapsed != m_collapsed;
    m_collapsed = collapsed;
    render();
    if (changed)
        animateWidth();
}

void Sidebar::animateWidth()
{
    const int target = targetWidth();
    m_animation->stop();
    // The width jumps straight to the target when animation is off, the sidebar is hidden, or the
    // width already matches. Otherwise it animates from the current width, so a reversal mid-way
    // starts from where it stands.
    if (!m_animated || !isVisible() || width() == target) {
        setFixedWidth(target);
        placeContent();
        return;
    }
    m_animation->setStartValue(width());
    m_animation->setEndValue(target);
    m_animation->start();
    // The content goes to the target width at once, so it does not reflow at each animation step.
    placeContent();
}

SidebarButton* Sidebar::buttonForView(const QString& viewKey) const
{
    for (SidebarButton* b : m_buttons)
        if (b->entry().kind != SidebarEntry::Section && b->entry().viewKey == viewKey)
            return b;
    return nullptr;
}

SidebarButton* Sidebar::buttonForSection(const QString& sectionKey) const
{
    for (SidebarButton* b : m_buttons)
        if (b->entry().kind == SidebarEntry::Section && b->entry().labelKey == sectionKey)
            return b;
    return nullptr;
}

QList<SidebarButton*> Sidebar::listedButtons() const
{
    QList<SidebarButton*> out;
    // A button hidden by render, such as a sub-item in a closed section, is not listed.
    for (SidebarButton* b : m_buttons)
        if (!b->isHidden())
            out << b;
    return out;
}

void Sidebar::render()
{
    const QList<int> visible = visibleEntries(m_collapsed, m_sections);
    const QList<SidebarEntry>& all = entries();
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->setVisible(visible.contains(i));
        // Divider rows are plain widgets, so the cast fails and they get visibility only.
        if (auto* b = qobject_cast<SidebarButton*>(m_rows[i])) {
            const SidebarEntry& e = all[i];
            // Only items and sub-items can be active. A section is marked open, so its chevron
            // points the right way.
            const bool active = e.kind != SidebarEntry::Section && e.viewKey == m_activeView;
            b->setState(active, m_collapsed, e.kind == SidebarEntry::Section && isSectionOpen(m_sections, e.labelKey));
        }
    }
    m_brandExpanded->setVisible(!m_collapsed);
    m_brandCollapsed->setVisible(m_collapsed);
    // The translated texts are set on every render, so a later render picks up what tr returns
    // then.
    m_tagline->setText(tr("ACCOUNTS COMPETE"));
    m_foldButton->setToolTip(tr("Fold Menu"));
    m_expandButton->setToolTip(tr("Expand Menu"));
    m_pill->setState(m_online, m_collapsed);

    // Colours of the current palette.
    const QColor accent = AppTheme::accent();
    // Each sheet goes through setSidebarSheet, so a render that changes nothing restyles nothing.
    setSidebarSheet(m_brandTile, QStringLiteral("background: %1; border-radius: 10px;").arg(accent.name()));
    m_brandTile->setPixmap(Glyphs::pixmap(QStringLiteral("auto_graph"), Qt::white, 20, devicePixelRatioF()));
    m_wordmark->setFont(chromeFont(18, QFont::Bold, true, 0.5));
    setSidebarSheet(m_wordmark, QStringLiteral("color: white; background: transparent;"));
    m_tagline->setFont(chromeFont(8, QFont::Bold, false, 0.8));
    // The muted tone is lifted where it would read faintly on the sidebar's own colour.
    setSidebarSheet(m_tagline, QStringLiteral("color: %1; background: transparent;")
                                   .arg(StyleKit::legibleOn(AppTheme::textMuted(), AppTheme::primary()).name()));
    m_foldButton->setIcon(Glyphs::icon(QStringLiteral("chevron_left"), Qt::white, 20));
    m_expandButton->setIcon(Glyphs::icon(QStringLiteral("menu"), Qt::white, 20));
    const QString line = QStringLiteral("background: %1;").arg(cssRgba(Qt::white, 0.10));
    setSidebarSheet(m_topDivider, line);
    // The divider lines are found by object name inside each row. Button rows have none.
    for (QWidget* row : m_rows)
        if (auto* l = row->findChild<QWidget*>(QStringLiteral("sidebarDividerLine")))
            setSidebarSheet(l, line);
    placeContent();
    update();
}

void Sidebar::placeContent()
{
    const int w = targetWidth();
    // In a right-to-left layout the content is anchored to the right edge. During an animation the
    // sidebar's width differs from the target, and the content stays on the outer side.
    const int x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
    m_content->setGeometry(x, 0, w, height());
}

void Sidebar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void Sidebar::changeEvent(QEvent* event)
{
    // A direction change moves the content to the other edge.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeContent();
    QWidget::changeEvent(event);
}

void Sidebar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The 1-pixel edge is drawn over the fill, on the side facing the body.
    p.fillRect(rect(), AppTheme::primary());
    // The 1-px edge faces the body: the right edge, or the left one in a right-to-left layout.
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : width() - 1;
    p.fillRect(QRect(x, 0, 1, height()), kSlate);
}

void Sidebar::refreshView()
{
    render();
    // Each button is repainted because its paintEvent reads the palette colours directly, not
    // through a style sheet.
    for (SidebarButton* b : m_buttons)
        b->update();
}

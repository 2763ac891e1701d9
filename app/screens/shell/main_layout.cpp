/*
 * Builds the application chrome: a fixed sidebar beside a column that holds the top header and a
 * two-page stack. The stack's pages are the body with its view slot and a spinner page for cache
 * loading. Header and sidebar signals go to the shell, which holds the state; arrange and
 * showSidebarState read that state back into the widgets. In the compact form the docked sidebar
 * is hidden, and a second sidebar lives in a drawer that floats over the layout. The drawer is
 * made on first use and wired like the first sidebar.
 */
#include "screens/shell/main_layout.h"

#include "screens/shell/gatekeeper.h"
#include "widgets/sidebar.h"
#include "widgets/spinner.h"
#include "widgets/top_header.h"
#include "widgets/view_slot.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

MainLayout::MainLayout(MainGatekeeper* shell) : m_shell(shell)
{
    setObjectName(QStringLiteral("mainLayout"));
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_column = new QVBoxLayout();
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_sidebar = new Sidebar(this);
    m_sidebar->setObjectName(QStringLiteral("sidebar"));
    row->addWidget(m_sidebar);
    // Stretch 1 gives the column all the width the sidebar does not take.
    row->addLayout(m_column, 1);
    m_header = new TopHeader(this);
    m_header->setObjectName(QStringLiteral("topHeader"));
    m_column->addWidget(m_header);
    connectSidebar(m_sidebar);
    QObject::connect(m_header, &TopHeader::menuRequested, this, [this] { openDrawer(); });
    QObject::connect(m_header, &TopHeader::branchSelected, this, [this](const QString& id) { m_shell->setActiveBranchId(id); });
    QObject::connect(m_header, &TopHeader::viewSelected, this, [this](const QString& key) { m_shell->setActiveView(key); });
    QObject::connect(m_header, &TopHeader::syncRequested, this, [this] { m_shell->loadSystemCaches(); });
    QObject::connect(m_header, &TopHeader::logoutRequested, this, [this] { m_shell->requestLogout(); });

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("viewArea"));
    auto* bodyPage = new QWidget(m_stack);
    m_bodyLayout = new QVBoxLayout(bodyPage);
    m_body = new ViewSlot(bodyPage);
    m_body->setObjectName(QStringLiteral("body"));
    m_bodyLayout->addWidget(m_body);
    auto* spinnerPage = new QWidget(m_stack);
    spinnerPage->setObjectName(QStringLiteral("loadingPage"));
    auto* sl = new QVBoxLayout(spinnerPage);
    m_spinner = new Spinner(36, spinnerPage);
    m_spinner->setObjectName(QStringLiteral("cacheSpinner"));
    sl->addWidget(m_spinner, 0, Qt::AlignCenter);
    // The order matters because showLoading switches by index: 0 is the body and 1 is the spinner.
    m_stack->addWidget(bodyPage);
    m_stack->addWidget(spinnerPage);
    m_column->addWidget(m_stack, 1);
}

// The drawer of the compact form: the sidebar in a 250-wide panel over the body. It is made
// the first time the layout is compact (a wide window never needs it).
void MainLayout::ensureDrawer()
{
    if (m_drawer)
        return;
    // The drawer is a child but sits in no layout, so placeDrawer sets its geometry by hand.
    m_drawer = new QWidget(this);
    m_drawer->setObjectName(QStringLiteral("sidebarDrawer"));
    m_drawer->setAutoFillBackground(true);
    m_drawer->hide();
    auto* drawerLayout = new QVBoxLayout(m_drawer);
    drawerLayout->setContentsMargins(0, 0, 0, 0);
    m_drawerSidebar = new Sidebar(m_drawer);
    m_drawerSidebar->setObjectName(QStringLiteral("drawerSidebar"));
    drawerLayout->addWidget(m_drawerSidebar);
    connectSidebar(m_drawerSidebar);
}

void MainLayout::connectSidebar(Sidebar* bar)
{
    QObject::connect(bar, &Sidebar::viewSelected, this, [this](const QString& key) {
        // Choosing a view closes the drawer first. closeDrawer does nothing when there is no
        // drawer, so the docked sidebar shares this code.
        closeDrawer();
        m_shell->setActiveView(key);
    });
    QObject::connect(bar, &Sidebar::collapseRequested, this, [this](bool c) { m_shell->setSidebarCollapsed(c); });
    QObject::connect(bar, &Sidebar::sectionToggled, this, [this](const QString& k, bool open) { m_shell->setSectionExpanded(k, open); });
    QObject::connect(bar, &Sidebar::sectionExpandRequested, this, [this](const QString& k) { m_shell->expandSectionFromRail(k); });
}

void MainLayout::arrange(bool compact, bool pos)
{
    m_compact = compact;
    m_sidebar->setVisible(!compact);
    // Leaving the compact form hides an open drawer; the drawer itself is kept for the next time.
    if (compact)
        ensureDrawer();
    else
        closeDrawer();
    m_header->setVisible(!pos);
    const Json& user = m_shell->currentUser();
    const Workspace& c = m_shell->workspace();
    // (The sidebar and the header repaint only when what they show changed.)
    showSidebarState();
    m_header->setApiUrlController(m_shell->apiUrlController());
    m_header->setState(user, c.baseCurrency, c.branches, m_shell->activeBranchId(), compact);
}

void MainLayout::showSidebarState()
{
    // The drawer shows the sidebar as the user left it: the folded rail stays folded.
    for (Sidebar* bar : {m_sidebar, m_drawerSidebar}) {
        // The drawer sidebar is null until the layout has been compact once, and until then it is
        // skipped.
        if (bar)
            bar->setState(m_shell->activeView(), m_shell->sidebarCollapsed(), m_shell->expandedSections(), m_shell->serverStatus());
    }
    // Folding or unfolding the rail changes the drawer's width, so an open drawer is placed again.
    if (m_drawer && m_drawer->isVisible())
        placeDrawer();
}

void MainLayout::openDrawer()
{
    // Ignored in the wide form, where the sidebar is already docked.
    if (!m_compact)
        return;
    ensureDrawer();
    placeDrawer();
    m_drawer->raise();
    m_drawer->show();
}

// The drawer is as wide as the sidebar in it (the rail when folded), at the reading side's edge.
void MainLayout::placeDrawer()
{
    const int w = m_shell->sidebarCollapsed() ? Sidebar::kCollapsedWidth : Sidebar::kExpandedWidth;
    // For example, in a right-to-left layout 1000 wide the drawer starts at x = 1000 - w;
    // otherwise it starts at 0.
    m_drawer->setGeometry(layoutDirection() == Qt::RightToLeft ? width() - w : 0, 0, w, height());
}

void MainLayout::closeDrawer()
{
    if (m_drawer)
        m_drawer->hide();
}

void MainLayout::showLoading(bool loading)
{
    if (loading) {
        // The body slot is cleared before the spinner page is shown while the caches load.
        m_body->clear();
        m_stack->setCurrentIndex(1);
    } else {
        m_stack->setCurrentIndex(0);
    }
}

void MainLayout::setPadding(int padding) { m_bodyLayout->setContentsMargins(padding, padding, padding, padding); }

void MainLayout::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The layout takes focus itself when none of its descendants holds it. This lets key presses
    // reach keyPressEvent, so the shortcuts work from the start.
    if (!focusWidget() || !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void MainLayout::keyPressEvent(QKeyEvent* e)
{
    // Auto-repeats are skipped so that a held function key opens its view once. Only the Control
    // and Shift modifiers are passed on.
    if (!e->isAutoRepeat())
        m_shell->_handleShortcut(e->key(), e->modifiers() & Qt::ControlModifier, e->modifiers() & Qt::ShiftModifier);
    // Ignoring the event lets it go on to the parent widget, even after the shell has handled it.
    e->ignore();
}

#include "screens/gatekeeper.h"

#include "models/registry.h"
#include "models/posted_vouchers.h"
#include "screens/counter_closing/counter_closing_screen.h"
#include "screens/dashboard_screen.h"
#include "screens/fallback_view.h"
#include "screens/generic_registry_screen.h"
#include "screens/invoice_details_screen.h"
#include "screens/invoice_form_screen.h"
#include "screens/branches/branches_screen.h"
#include "screens/contacts/contacts_screen.h"
#include "screens/items/categories_screen.h"
#include "screens/items/items_screen.h"
#include "screens/currencies_screen.h"
#include "screens/tax_rates_screen.h"
#include "screens/timesheets/timesheets_screen.h"
#include "screens/pos/pos_screen.h"
#include "screens/reports/reports_center_screen.h"
#include "screens/stock_transfers/stock_transfers_screen.h"
#include "screens/pos_settings_screen.h"
#include "services/api_client.h"
#include "services/counter_session.h"
#include "services/voucher_records.h"
#include "theme/app_theme.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/preferences_store.h"
#include "utils/secrets.h"
#include "widgets/api_url_controller.h"
#include "widgets/sidebar.h"
#include "widgets/spinner.h"
#include "widgets/top_header.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#if __has_include("screens/auth_gate.h")
#include "screens/auth_gate.h"
#define KESTROVA_HAS_AUTH_GATE 1
#endif
#if __has_include("screens/bill_form_screen.h")
#include "screens/bill_form_screen.h"
#define KESTROVA_HAS_BILL_FORM 1
#endif
#if __has_include("screens/manual_journals_screen.h")
#include "screens/manual_journals_screen.h"
#define KESTROVA_HAS_JOURNALS 1
#endif
#if __has_include("screens/receipt_payment_form_dialog.h")
#include "screens/receipt_payment_form_dialog.h"
#define KESTROVA_HAS_RECEIPT_DIALOG 1
#endif
#if __has_include("screens/company_setup_gate.h")
#include "screens/company_setup_gate.h"
#define KESTROVA_HAS_SETUP_GATE 1
#endif

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPromise>
#include <QStackedWidget>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

namespace {

const char* const kCachePaths[] = {
    "/api/vouchers/list", "/api/masters/ledgers", "/api/masters/items",
    "/api/currencies/list", "/api/timesheets/list", "/api/branches/list",
};
constexpr int kCacheSteps = 6;
// How long after a load's new screen is shown the memory it freed goes back to the system.
constexpr int kReturnMemoryDelayMs = 250;

Branch defaultBranch()
{
    Branch b;
    b.id = b.branchCode = QStringLiteral("BR-MAIN");
    b.name = QStringLiteral("Head Office");
    b.country = QStringLiteral("UAE");
    b.currency = QStringLiteral("AED");
    b.address = QStringLiteral("Head Office");
    return b;
}

bool isPosView(const QString& key) { return key.toLower().contains(QLatin1String("pos")); }

QString userCurrency(const Json& user)
{
    if (JsonUtil::has(user, "currency") && user.at("currency").is_string())
        return JsonUtil::text(user, "currency");
    return QStringLiteral("AED");
}

} // namespace

// What one cache load gathers step by step: each list that arrived whole, with what is made from
// it on a worker (voucher totals, chart-of-accounts rows, the dashboard's whole-list figures).
// Nothing of it is reachable from the screens before the last step installs it all at once; a
// list whose reply failed stays null, and the cached one stays.
struct CacheLoadState {
    QPromise<void> promise;
    SharedJsonList vouchers;
    SharedVoucherTotals voucherTotals;
    SharedJsonList ledgers;
    std::shared_ptr<RegistryList> chartRows;
    SharedListFigure inventory;
    SharedJsonList items;
    SharedJsonList currencies;
    SharedJsonList timesheets;
    SharedListFigure unbilledTime;
    std::shared_ptr<BranchList> branches;

    ~CacheLoadState()
    {
        // Rows never installed, or the ones they replaced: many small records, freed on a worker.
        if (chartRows && chartRows->size() > 1000)
            dropInBackground(std::move(chartRows));
    }
};

// ---------------------------------------------------------------------------------------------
// The main layout: sidebar, top header and the body the router fills. Every key that reaches it
// (that no child kept) goes to the shell's shortcut handler and is passed on unconsumed.
class MainLayout : public QWidget {
public:
    explicit MainLayout(MainGatekeeper* shell) : m_shell(shell)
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
        m_stack->addWidget(bodyPage);
        m_stack->addWidget(spinnerPage);
        m_column->addWidget(m_stack, 1);
    }

    // The drawer of the compact form: the sidebar in a 250-wide panel over the body. It is made
    // the first time the layout is compact (a wide window never needs it).
    void ensureDrawer()
    {
        if (m_drawer)
            return;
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

    void connectSidebar(Sidebar* bar)
    {
        QObject::connect(bar, &Sidebar::viewSelected, this, [this](const QString& key) {
            closeDrawer();
            m_shell->setActiveView(key);
        });
        QObject::connect(bar, &Sidebar::collapseRequested, this, [this](bool c) { m_shell->setSidebarCollapsed(c); });
        QObject::connect(bar, &Sidebar::sectionToggled, this, [this](const QString& k, bool open) { m_shell->setSectionExpanded(k, open); });
        QObject::connect(bar, &Sidebar::sectionExpandRequested, this, [this](const QString& k) { m_shell->expandSectionFromRail(k); });
    }

    ViewSlot* body() const { return m_body; }
    Sidebar* sidebar() const { return m_sidebar; }
    TopHeader* header() const { return m_header; }
    QWidget* drawer() const { return m_drawer; }

    // Lays the chrome out for the shell's state: the sidebar beside the body, or in the drawer
    // when compact; no header on a point-of-sale view.
    void arrange(bool compact, bool pos)
    {
        m_compact = compact;
        m_sidebar->setVisible(!compact);
        if (compact)
            ensureDrawer();
        else
            closeDrawer();
        m_header->setVisible(!pos);
        const Json& user = m_shell->currentUser();
        const SystemCaches& c = m_shell->caches();
        // The drawer shows the sidebar as the user left it: the folded rail stays folded. (The
        // sidebar and the header repaint only when what they show changed.)
        for (Sidebar* bar : {m_sidebar, m_drawerSidebar}) {
            if (bar)
                bar->setState(m_shell->activeView(), m_shell->sidebarCollapsed(), m_shell->expandedSections(), m_shell->serverStatus());
        }
        if (m_drawer && m_drawer->isVisible())
            placeDrawer();
        m_header->setApiUrlController(m_shell->apiUrlController());
        m_header->setState(user, c.baseCurrency, c.branches, c.activeBranchId, compact);
    }

    void openDrawer()
    {
        if (!m_compact)
            return;
        ensureDrawer();
        placeDrawer();
        m_drawer->raise();
        m_drawer->show();
    }
    // The drawer is as wide as the sidebar in it (the rail when folded), at the reading side's edge.
    void placeDrawer()
    {
        const int w = m_shell->sidebarCollapsed() ? Sidebar::kCollapsedWidth : Sidebar::kExpandedWidth;
        m_drawer->setGeometry(layoutDirection() == Qt::RightToLeft ? width() - w : 0, 0, w, height());
    }
    void closeDrawer()
    {
        if (m_drawer)
            m_drawer->hide();
    }
    Spinner* spinner() const { return m_spinner; }

    void showLoading(bool loading)
    {
        if (loading) {
            m_body->clear();
            m_stack->setCurrentIndex(1);
        } else {
            m_stack->setCurrentIndex(0);
        }
    }

    void setPadding(int padding) { m_bodyLayout->setContentsMargins(padding, padding, padding, padding); }

protected:
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        if (!focusWidget() || !isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (!e->isAutoRepeat())
            m_shell->_handleShortcut(e->key(), e->modifiers() & Qt::ControlModifier, e->modifiers() & Qt::ShiftModifier);
        e->ignore();
    }

private:
    MainGatekeeper* m_shell;
    Sidebar* m_sidebar = nullptr;
    Sidebar* m_drawerSidebar = nullptr;
    TopHeader* m_header = nullptr;
    QWidget* m_drawer = nullptr;
    bool m_compact = false;
    QVBoxLayout* m_column;
    QStackedWidget* m_stack;
    QVBoxLayout* m_bodyLayout;
    ViewSlot* m_body;
    Spinner* m_spinner;
};

// ---------------------------------------------------------------------------------------------

MainGatekeeper::MainGatekeeper(QWidget* parent) : QWidget(parent), m_stopwatch(std::make_shared<Stopwatch>())
{
    setObjectName(QStringLiteral("mainGatekeeper"));
    m_apiUrlController = new ApiUrlController(ApiClient::defaultBaseUrl(), this);
    for (const char* s : {"Sales", "Purchases", "Banking & Cash", "Inventory & Stock", "Accounting"})
        m_expandedSections.append({QString::fromUtf8(s), false});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window decides the size; narrow windows switch to the compact form instead of refusing.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_root = new ViewSlot(this);
    m_root->setObjectName(QStringLiteral("gatekeeperRoot"));
    layout->addWidget(m_root);
    initState();
}

MainGatekeeper::~MainGatekeeper() { delete m_taxRatesScreen.data(); }

void MainGatekeeper::initState()
{
    Registries::instance().seed();
    _loadPersistedSettings();
    rebuild();
    // The start-up probe goes out once the first frame is on screen (its connection would load
    // the TLS backend before that frame); see _startupProbe.
    m_startupProbePending = true;
}

void MainGatekeeper::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_startupProbePending)
        return;
    QWindow* window = this->window()->windowHandle();
    if (!window || window->isExposed()) {
        m_startupProbePending = false;
        QTimer::singleShot(0, this, [this] { _startupProbe(); });
        return;
    }
    // The window paints its first frame while it handles its first exposure: what is queued from
    // there runs once that frame is on screen.
    struct FirstExposure : QObject {
        QPointer<MainGatekeeper> shell;
        FirstExposure(QWindow* w, MainGatekeeper* s) : QObject(w), shell(s) { w->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            auto* w = static_cast<QWindow*>(watched);
            if (e->type() == QEvent::Expose && w->isExposed()) {
                w->removeEventFilter(this);
                if (shell)
                    QTimer::singleShot(0, shell.data(), [s = shell] { if (s) s->_startupProbe(); });
                deleteLater();
            }
            return false;
        }
    };
    m_startupProbePending = false;
    new FirstExposure(window, this);
}

// The start-up probe always asks the default address, whatever address was saved; the address in
// the field applies again right after the request was made.
void MainGatekeeper::_startupProbe()
{
    if (m_isLoggedIn)
        return; // the sign-in probed the server already
    const int generation = ++m_probeGeneration;
    ApiClient::setBaseUrl(ApiClient::defaultBaseUrl());
    QFuture<Json> reply = ApiClient::get(QStringLiteral("/status"));
    ApiClient::setBaseUrl(m_apiUrlController->text().trimmed());
    whenReady(reply, this, [this, generation](Json reply) { _applyServerStatus(generation, reply); });
}

void MainGatekeeper::_applyServerStatus(int generation, const Json& reply)
{
    if (generation != m_probeGeneration)
        return;
    const bool healthy = reply.is_object() && reply.contains("status") && reply["status"] == "healthy";
    m_serverStatus = healthy ? reply : Json();
    m_serverAnswered = true;
    rebuild();
}

bool MainGatekeeper::isSectionExpanded(const QString& section) const
{
    for (const auto& [name, open] : m_expandedSections) {
        if (name == section)
            return open;
    }
    return false;
}

void MainGatekeeper::_loadPersistedSettings()
{
    PreferencesStore& store = PreferencesStore::instance();
    store.load();
    const QString defaultBase = ApiClient::defaultBaseUrl();
    const auto saved = store.text(QStringLiteral("api_url"));
    if (saved && !saved->isEmpty()) {
        QString address = saved->trimmed();
        const QString origin = QStringLiteral("https://") + QStringLiteral(KESTROVA_CLOUD_HOST);
        if (address == origin || address == origin + QLatin1Char('/')
            || address == origin + QStringLiteral("/kestrova_backend") || address.isEmpty()) {
            store.setText(QStringLiteral("api_url"), defaultBase);
            address = defaultBase;
        }
        m_apiUrlController->setText(address);
        ApiClient::setBaseUrl(address);
    } else {
        ApiClient::setBaseUrl(defaultBase);
    }

    const auto branchesValue = store.value(QStringLiteral("saved_branches"));
    if (!branchesValue) {
        m_caches.branches = std::make_shared<BranchList>(BranchList{defaultBranch()});
        _saveBranches();
        return;
    }
    if (!branchesValue->is_string())
        return;
    const auto parsed = JsonUtil::parse(QString::fromStdString(branchesValue->get<std::string>()));
    if (!parsed || !parsed->is_array())
        return;
    BranchList list;
    try {
        for (const Json& element : *parsed) {
            if (!element.is_object())
                return;
            list.push_back(Branch::fromJson(element));
        }
    } catch (const std::exception&) {
        return;
    }
    m_caches.branches = std::make_shared<BranchList>(std::move(list));
}

void MainGatekeeper::_saveBranches()
{
    Json list = Json::array();
    for (const Branch& b : *m_caches.branches)
        list.push_back(b.toJson());
    PreferencesStore::instance().setText(QStringLiteral("saved_branches"), QString::fromUtf8(JsonUtil::dump(list)));
}

QFuture<void> MainGatekeeper::_testConnection()
{
    ApiClient::setBaseUrl(m_apiUrlController->text().trimmed());
    const int generation = ++m_probeGeneration;
    QFuture<Json> reply = ApiClient::get(QStringLiteral("/status"));
    whenReady(reply, this, [this, generation](Json reply) { _applyServerStatus(generation, reply); });
    return QFuture<void>(reply);
}

void MainGatekeeper::onLoginSuccess(const Json& user)
{
    PreferencesStore::instance().setText(QStringLiteral("api_url"), m_apiUrlController->text().trimmed());
    Secrets::remember(JsonUtil::text(user, "dataid"));
    m_currentUser = user;
    m_isLoggedIn = true;
    m_caches.baseCurrency = userCurrency(user);
    _testConnection();
    showSignedIn();
}

// The signed-in shell is shown by the rebuild that starts its cache load; a shell shown before
// that (with empty lists) would be replaced by the spinner in the same turn of the event loop.
void MainGatekeeper::showSignedIn()
{
    if (canLoadCaches())
        loadSystemCaches();
    else
        rebuild();
}

void MainGatekeeper::onSetupComplete(const Json& user)
{
    Secrets::remember(JsonUtil::text(user, "dataid"));
    m_currentUser = user;
    m_caches.baseCurrency = userCurrency(user);
    showSignedIn();
}

void MainGatekeeper::_handleLogout()
{
    ++m_loadGeneration; // a load still running for this user writes nothing more
    m_isLoggedIn = false;
    m_currentUser = Json();
    m_activeView = QStringLiteral("Dashboard");
    m_caches.activeBranchId = QStringLiteral("all");
    m_caches.vouchers = makeSharedList();
    m_caches.voucherTotals = nullptr;
    m_unbilledTimeFigure = nullptr;
    m_inventoryFigure = nullptr;
    m_caches.ledgers = makeSharedList();
    m_caches.items = makeSharedList();
    m_caches.timesheets = makeSharedList();
    m_caches.currencies = makeSharedList();
    Registries::instance().chartOfAccountsRegistry->clear();
    Registries::instance().receiptsRegistry->clear();
    Registries::instance().paymentsRegistry->clear();
    m_postedFromVouchers.reset();
    m_postedFromLedgers.reset();
    *m_caches.exchangeRates = Json{{"AED", 1.0}};
    m_stopwatch = std::make_shared<Stopwatch>(); // the session's stopwatch ends with it
    m_isLoadingCaches = false;
    rebuild();
    if (m_counterSession) // the counter's state ends with the sign-in it belonged to
        m_counterSession->deleteLater();
    m_counterSession = nullptr;
}

CounterSession* MainGatekeeper::counterSession()
{
    if (!m_counterSession)
        m_counterSession = new CounterSession(this);
    return m_counterSession;
}

// After a sale the lists reload behind the POS terminal: it stays on screen, usable, with the
// lists it has, and takes the new ones in the rebuild that ends the load, once all have arrived.
// Leaving the terminal meanwhile shows the spinner as any load does.
QFuture<void> MainGatekeeper::reloadAfterSale()
{
    m_behindPosGeneration = m_loadGeneration + 1;
    QFuture<void> load = loadSystemCaches();
    if (m_behindPosGeneration != m_loadGeneration)
        m_behindPosGeneration = -1; // no load started
    return load;
}

bool MainGatekeeper::isReloadingBehindPos() const
{
    return m_isLoadingCaches && m_behindPosGeneration == m_loadGeneration && m_activeView == QLatin1String("POS Terminal")
           && qobject_cast<PosScreen*>(activeScreen());
}

bool MainGatekeeper::canLoadCaches() const
{
    return m_isLoggedIn && JsonUtil::has(m_currentUser, "dataid");
}

QFuture<void> MainGatekeeper::loadSystemCaches()
{
    if (!canLoadCaches())
        return QtFuture::makeReadyFuture();
    const int generation = ++m_loadGeneration;
    m_isLoadingCaches = true;
    rebuild();
    auto load = std::make_shared<CacheLoadState>();
    load->promise.start();
    QFuture<void> future = load->promise.future();
    runCacheStep(generation, 0, JsonUtil::text(m_currentUser, "dataid"), load);
    return future;
}

void MainGatekeeper::runCacheStep(int generation, int step, const QString& dataid, std::shared_ptr<CacheLoadState> load)
{
    if (generation != m_loadGeneration) {
        // Superseded by a later load or by a sign-out: no further request, nothing installed.
        load->promise.finish();
        return;
    }
    if (step == kCacheSteps) {
        installLoad(*load);
        m_isLoadingCaches = false;
        // The screen over the new lists is built in this turn of the event loop and painted in
        // a later one: together the two took longer than a frame should stall.
        setUpdatesEnabled(false);
        rebuild();
        QTimer::singleShot(1, this, [this] {
            setUpdatesEnabled(true);
            // What the load freed (reply buffers, replaced lists) goes back to the system once the
            // new screen is painted: giving it back locks the allocator's heaps meanwhile, which
            // would hold up the UI thread's own allocations in the paint.
            QTimer::singleShot(kReturnMemoryDelayMs, this, [] {
                QThreadPool::globalInstance()->start([] { MemoryUtil::returnFreedMemory(); });
            });
        });
        load->promise.finish();
        return;
    }
    QPointer<MainGatekeeper> self(this);
    afterAll(ApiClient::get(QString::fromLatin1(kCachePaths[step]), {{QStringLiteral("dataid"), dataid}}),
        [self, generation, step, dataid, load](Json reply) {
            if (!self) {
                load->promise.finish();
                return;
            }
            if (generation == self->m_loadGeneration)
                self->receiveList(generation, step, dataid, load, std::move(reply));
            else
                self->runCacheStep(generation, step + 1, dataid, load);
        });
}

template <class Make, class Keep>
void MainGatekeeper::stepInBackground(int generation, int step, const QString& dataid, std::shared_ptr<CacheLoadState> load,
                                      Make make, Keep keep)
{
    QPointer<MainGatekeeper> self(this);
    afterAll(inBackground(std::move(make)), [self, generation, step, dataid, load, keep = std::move(keep)](auto made) mutable {
        if (!self) {
            load->promise.finish();
            dropInBackground(std::move(made));
            return;
        }
        if (generation == self->m_loadGeneration)
            keep(*load, made);
        else
            dropInBackground(std::move(made)); // a superseded load's lists, freed on a worker
        self->runCacheStep(generation, step + 1, dataid, load);
    });
}

// A list's records go into the load state: the vouchers, the ledgers and the timesheets by way of a
// worker that also makes what is read from the whole list, the others at once.
void MainGatekeeper::receiveList(int generation, int step, const QString& dataid, std::shared_ptr<CacheLoadState> load, Json reply)
{
    // Only a successful reply with a list replaces a cached list; anything else (a body-less
    // success, a page that was not JSON, a "data" that is no list) leaves the old list in place.
    auto found = JsonUtil::isSuccess(reply) ? reply.find("data") : reply.end();
    if (found == reply.end() || !found->is_array()) {
        runCacheStep(generation, step + 1, dataid, load);
        return;
    }
    // The reply is ours alone: its records move into the new list instead of being copied.
    auto records = std::make_shared<JsonList>(std::move(found->get_ref<Json::array_t&>()));
    reply = Json();
    switch (step) {
    case 0: {
        struct Made {
            SharedJsonList list;
            SharedVoucherTotals totals;
        };
        stepInBackground(generation, step, dataid, load,
            [records] {
                Made m;
                m.list = makeSharedList(std::move(*records));
                m.totals = std::make_shared<const VoucherTotals>(VoucherTotals::of(*m.list));
                return m;
            },
            [](CacheLoadState& l, Made& m) {
                l.vouchers = std::move(m.list);
                l.voucherTotals = std::move(m.totals);
            });
        return;
    }
    case 1: {
        struct Made {
            SharedJsonList list;
            std::shared_ptr<RegistryList> rows;
            SharedListFigure inventory;
        };
        // The rows name the base currency as it stood when the ledgers arrived.
        stepInBackground(generation, step, dataid, load,
            [records, base = m_caches.baseCurrency] {
                Made m;
                m.list = makeSharedList(std::move(*records));
                m.rows = std::make_shared<RegistryList>(chartOfAccountsRows(*m.list, base));
                m.inventory = std::make_shared<const ListFigure>(ListFigure::of(*m.list, DashboardScreen::inventoryValue(*m.list)));
                return m;
            },
            [](CacheLoadState& l, Made& m) {
                l.ledgers = std::move(m.list);
                l.chartRows = std::move(m.rows);
                l.inventory = std::move(m.inventory);
            });
        return;
    }
    case 4: {
        struct Made {
            SharedJsonList list;
            SharedListFigure unbilled;
        };
        stepInBackground(generation, step, dataid, load,
            [records] {
                Made m;
                m.list = makeSharedList(std::move(*records));
                m.unbilled = std::make_shared<const ListFigure>(ListFigure::of(*m.list, DashboardScreen::unbilledTimeValue(*m.list)));
                return m;
            },
            [](CacheLoadState& l, Made& m) {
                l.timesheets = std::move(m.list);
                l.unbilledTime = std::move(m.unbilled);
            });
        return;
    }
    case 2:
        load->items = makeSharedList(std::move(*records));
        break;
    case 3:
        load->currencies = makeSharedList(std::move(*records));
        break;
    case 5:
        try {
            BranchList list;
            bool whole = true;
            for (const Json& element : *records) {
                if (!element.is_object()) {
                    whole = false;
                    break;
                }
                list.push_back(Branch::fromJson(element));
            }
            if (whole && !list.empty())
                load->branches = std::make_shared<BranchList>(std::move(list));
        } catch (const std::exception&) {
        }
        break;
    }
    runCacheStep(generation, step + 1, dataid, load);
}

// The lists of a finished load replace the cached ones together, with what was made from them.
void MainGatekeeper::installLoad(CacheLoadState& load)
{
    if (load.vouchers) {
        m_caches.vouchers = std::move(load.vouchers);
        m_caches.voucherTotals = std::move(load.voucherTotals);
    }
    if (load.ledgers) {
        m_caches.ledgers = std::move(load.ledgers);
        m_inventoryFigure = std::move(load.inventory);
        // load.chartRows then holds the replaced rows, freed with the load state.
        Registries::instance().chartOfAccountsRegistry->swap(*load.chartRows);
    }
    if (load.items)
        m_caches.items = std::move(load.items);
    if (load.currencies) {
        m_caches.currencies = std::move(load.currencies);
        Json& rates = *m_caches.exchangeRates;
        rates = Json::object();
        for (const Json& c : *m_caches.currencies) {
            const QString code = JsonUtil::text(c, "code");
            const double rate = JsonUtil::has(c, "exchange_rate") ? JsonUtil::number(c, "exchange_rate", 1.0) : 1.0;
            if (!code.isEmpty())
                rates[code.toStdString()] = rate;
            if (c.is_object() && c.contains("is_base") && c["is_base"].is_number_integer() && c["is_base"].get<long long>() == 1)
                m_caches.baseCurrency = code;
        }
    }
    if (load.timesheets) {
        m_caches.timesheets = std::move(load.timesheets);
        m_unbilledTimeFigure = std::move(load.unbilledTime);
    }
    if (load.branches) {
        m_caches.branches = std::move(load.branches);
        _saveBranches();
        m_caches.activeBranchId = BranchScope::reconciled(*m_caches.branches, m_caches.activeBranchId);
    }
}

// The chart of accounts' rows for the ledgers. Reads only its arguments: may run on any thread.
RegistryList MainGatekeeper::chartOfAccountsRows(const JsonList& ledgers, const QString& baseCurrency)
{
    RegistryList chart;
    chart.reserve(ledgers.size());
    for (const Json& ledger : ledgers) {
        const QString code = JsonUtil::has(ledger, "ledger_code") ? JsonUtil::text(ledger, "ledger_code") : JsonUtil::text(ledger, "code");
        const QString type = JsonUtil::has(ledger, "group_type") ? JsonUtil::text(ledger, "group_type")
                                                                 : JsonUtil::text(ledger, "type", QStringLiteral("Asset"));
        const double balance = JsonUtil::number(ledger, "current_balance", 0.0);
        chart.push_back(makeRegistryRow({
            {QStringLiteral("code"), code},
            {QStringLiteral("name"), JsonUtil::text(ledger, "name")},
            {QStringLiteral("type"), type},
            {QStringLiteral("balance"), Money::text(baseCurrency, balance, Money::Format::Plain)},
            {QStringLiteral("status"), JsonUtil::text(ledger, "status", QStringLiteral("Active"))},
        }));
    }
    return chart;
}

// ---------------------------------------------------------------------------------------------

QString MainGatekeeper::currentGate() const
{
    if (!m_isLoggedIn)
        return QStringLiteral("auth");
    const Json status = JsonUtil::has(m_currentUser, "status") ? m_currentUser.at("status") : Json();
    if (status.is_number() && status.get<double>() == 0.0)
        return QStringLiteral("setup");
    return QStringLiteral("main");
}

QWidget* MainGatekeeper::activeScreen() const { return m_main ? m_main->body()->current() : nullptr; }

bool MainGatekeeper::isCompact() const { return width() < 850; }

void MainGatekeeper::rebuild()
{
    const QString gate = currentGate();
    if (gate == QLatin1String("auth")) {
        m_main = nullptr;
#ifdef KESTROVA_HAS_AUTH_GATE
        AuthGate* signIn = m_root->show<AuthGate>(m_apiUrlController, [this](const Json& user) { onLoginSuccess(user); });
        signIn->setServerReach(!m_serverAnswered          ? AuthGate::ServerReach::Unknown
                               : m_serverStatus.is_null() ? AuthGate::ServerReach::Unreachable
                                                          : AuthGate::ServerReach::Online);
#else
        m_root->show<FallbackView>(tr("Sign in"));
#endif
    } else if (gate == QLatin1String("setup")) {
        m_main = nullptr;
#ifdef KESTROVA_HAS_SETUP_GATE
        // Read without operator[], which would insert a missing key into the signed-in user.
        const qint64 userId = JsonUtil::has(m_currentUser, "id") && m_currentUser.at("id").is_number()
                                  ? m_currentUser.at("id").get<qint64>()
                                  : 0;
        std::optional<QString> company;
        if (JsonUtil::has(m_currentUser, "company_name"))
            company = JsonUtil::text(m_currentUser, "company_name");
        m_root->show<CompanySetupGate>(m_apiUrlController, userId, company,
                                       std::function<void(const Json&)>([this](const Json& u) { onSetupComplete(u); }),
                                       std::function<void()>([this] { _handleLogout(); }));
#else
        m_root->show<FallbackView>(tr("Workspace setup"));
#endif
    } else {
        m_main = m_root->show<MainLayout>(this);
        const bool pos = isPosView(m_activeView);
        m_lastCompact = isCompact();
        m_main->setPadding(pos ? 0 : (m_lastCompact ? 12 : 24));
        m_main->arrange(m_lastCompact, pos);
        m_main->spinner()->setColor(AppTheme::accent());
        m_main->showLoading(m_isLoadingCaches && !isReloadingBehindPos());
        if (!m_isLoadingCaches)
            _renderActiveView();
    }
    emit rebuilt();
}

void MainGatekeeper::_renderActiveView()
{
    ViewSlot* body = m_main->body();
    const QString& key = m_activeView;
    const SystemCaches& c = m_caches;
    const Json& user = m_currentUser;
    auto refresh = [this] { loadSystemCaches(); };
    if (key == QLatin1String("Dashboard")) {
        body->show<DashboardScreen>(c.branches, c.activeBranchId, c.baseCurrency, c.vouchers, c.timesheets, c.ledgers,
                                    c.voucherTotals, DashboardListFigures{m_unbilledTimeFigure, m_inventoryFigure});
    } else if (key == QLatin1String("Invoices Registry")) {
        body->show<InvoiceDetailsScreen>(user, c.vouchers, c.branches, c.activeBranchId, c.baseCurrency,
                                         std::function<void()>(refresh),
                                         std::function<void()>([this] { setActiveView(QStringLiteral("New Invoice")); }));
    } else if (key == QLatin1String("New Invoice")) {
        body->show<InvoiceFormScreen>(user, c.items, c.ledgers, c.branches, c.activeBranchId, c.baseCurrency, c.exchangeRates,
                                      std::function<void()>([this] {
                                          setActiveView(QStringLiteral("Invoices Registry"));
                                          loadSystemCaches();
                                      }),
                                      std::function<void()>([this] { setActiveView(QStringLiteral("Invoices Registry")); }));
#ifdef KESTROVA_HAS_BILL_FORM
    } else if (key == QLatin1String("Purchase Bills")) {
        body->show<BillFormScreen>(user, c.items, c.ledgers, c.branches, c.activeBranchId, c.baseCurrency, c.exchangeRates,
                                   std::function<void()>([this] {
                                       setActiveView(QStringLiteral("Dashboard"));
                                       loadSystemCaches();
                                   }),
                                   std::function<void()>([this] { setActiveView(QStringLiteral("Dashboard")); }));
#endif
#ifdef KESTROVA_HAS_JOURNALS
    } else if (key == QLatin1String("Manual Journals")) {
        body->show<ManualJournalsScreen>(user, c.vouchers, c.ledgers, c.branches, c.activeBranchId, c.baseCurrency, c.exchangeRates,
                                         std::function<void()>(refresh));
#endif
    // Point of sale
    } else if (key == QLatin1String("POS Terminal")) {
        auto* pos = body->show<PosScreen>(user, c.items, c.ledgers, c.branches, c.activeBranchId, c.baseCurrency,
                                          PosScreen::Callback([this] { reloadAfterSale(); }),
                                          PosScreen::Callback([this] { setActiveView(QStringLiteral("Counter Shift Closing")); }), counterSession());
        // A customer added at the counter comes in a new list, which the other screens get too.
        disconnect(pos, &PosScreen::ledgersReplaced, this, nullptr);
        connect(pos, &PosScreen::ledgersReplaced, this, [this](const SharedJsonList& ledgers) { m_caches.ledgers = ledgers; });
    // Inventory and master data
    } else if (key == QLatin1String("Items Registry")) {
        body->show<ItemsScreen>(user, c.items, c.baseCurrency, std::function<void()>(refresh));
    } else if (key == QLatin1String("Contacts Directory") || key == QLatin1String("Customers Registry")
               || key == QLatin1String("Suppliers Registry")) {
        const bool suppliers = key == QLatin1String("Suppliers Registry");
        body->show<ContactsScreen>(user, c.baseCurrency, suppliers ? QStringLiteral("Supplier") : QStringLiteral("Customer"), key);
    } else if (key == QLatin1String("Branches Management")) {
        body->show<BranchesScreen>(user, c.baseCurrency, c.activeBranchId,
                                   BranchesScreen::SwitchCallback([this](const QString& id) { setActiveBranchId(id); }),
                                   std::function<void()>(refresh));
    } else if (key == QLatin1String("Categories Registry") || key == QLatin1String("Departments Registry")
               || key == QLatin1String("Subcategories Registry")) {
        body->show<CategoriesScreen>(user);
    // Master data and time tracking: currencies, the constant tax-rate view, the time log.
    } else if (key == QLatin1String("Currencies & Rates")) {
        body->show<CurrenciesScreen>(user, c.currencies, std::function<void()>(refresh));
    } else if (key == QLatin1String("Tax Configuration")) {
        const bool reopened = m_taxRatesScreen && body->current() != m_taxRatesScreen;
        if (!m_taxRatesScreen)
            m_taxRatesScreen = new TaxRatesScreen;
        body->showExternal(m_taxRatesScreen);
        if (reopened)
            m_taxRatesScreen->reopen();
    } else if (key == QLatin1String("Timesheets Log")) {
        body->show<TimesheetsScreen>(user, c.timesheets, std::function<void()>(refresh), m_stopwatch);
    // Reports
    } else if (key == QLatin1String("Reports Center")) {
        body->show<ReportsCenterScreen>(user, c.ledgers, c.items, c.vouchers, c.baseCurrency, c.branches, c.activeBranchId);
    // Counter settings and shifts
    } else if (key == QLatin1String("Counter Shift Closing")) {
        body->show<CounterClosingScreen>(user, c.baseCurrency, counterSession());
    } else if (key == QLatin1String("POS Counter Settings")) {
        body->show<PosSettingsScreen>();
    // Stock transfers: the three keys show the same unfiltered list.
    } else if (key == QLatin1String("Stock Transfers") || key == QLatin1String("Transfer In Registry")
               || key == QLatin1String("Transfer Out Registry")) {
        body->show<StockTransfersScreen>(user, c.branches, c.items, c.baseCurrency, std::function<void()>(refresh));
    } else if (const RegistryDefinition* def = Registries::definitionFor(key)) {
        Registries& registries = Registries::instance();
        const SharedRegistryList rows = registries.listFor(key);
        GenericRegistryScreen::NewCallback onNew;
        GenericRegistryScreen::EditCallback onEdit;
        const bool receipts = key == QLatin1String("Receipts Registry");
        const bool payments = key == QLatin1String("Payments Registry");
        if (receipts || payments) {
            fillPostedVoucherRegistries();
            const QString kind = receipts ? QStringLiteral("Receipt") : QStringLiteral("Payment");
            onNew = [this, kind] { _showReceiptPaymentFormDialog(kind, nullptr); };
            onEdit = [this, kind](const RegistryRowPtr& row) { _showReceiptPaymentFormDialog(kind, row); };
        } else {
            const QString entity = def->entityName;
            const QStringList columns = def->columns;
            onNew = [this, entity, rows, columns] { _showCreateEntryModal(entity, rows, columns, nullptr); };
            onEdit = [this, entity, rows, columns](const RegistryRowPtr& row) { _showCreateEntryModal(entity, rows, columns, row); };
        }
        body->show<GenericRegistryScreen>(def->title, def->entityName, def->columns, rows, registries.statsFor(key), onNew, onEdit);
    } else {
        body->show<FallbackView>(tr("Coming Soon"));
    }
    // The screen that had the focus may be gone (a button that takes no focus changed the view):
    // then no widget hears the window's keys, not even the shell's shortcuts. The main layout
    // takes it, unless the new screen has given it to one of its own widgets meanwhile.
    QPointer<MainLayout> main = m_main;
    QTimer::singleShot(0, this, [main] {
        if (!main || !main->isVisible())
            return;
        QWidget* focus = main->window()->focusWidget();
        if (!focus || !focus->isVisible())
            main->setFocus(Qt::OtherFocusReason);
    });
}

void MainGatekeeper::fillPostedVoucherRegistries()
{
    const SharedJsonList& vouchers = m_caches.vouchers;
    const SharedJsonList& ledgers = m_caches.ledgers;
    const auto sameList = [](const std::weak_ptr<JsonList>& was, const SharedJsonList& is) {
        return is && !was.expired() && !was.owner_before(is) && !is.owner_before(was);
    };
    if (sameList(m_postedFromVouchers, vouchers) && sameList(m_postedFromLedgers, ledgers) && m_postedCurrency == m_caches.baseCurrency)
        return;
    const JsonList none;
    const JsonList& v = vouchers ? *vouchers : none;
    const JsonList& l = ledgers ? *ledgers : none;
    RegistryList receipts = PostedVouchers::rows(v, VoucherType::Receipt, l, m_caches.baseCurrency);
    RegistryList payments = PostedVouchers::rows(v, VoucherType::Payment, l, m_caches.baseCurrency);
    Registries& registries = Registries::instance();
    registries.receiptsRegistry->swap(receipts);
    registries.paymentsRegistry->swap(payments);
    m_postedFromVouchers = vouchers;
    m_postedFromLedgers = ledgers;
    m_postedCurrency = m_caches.baseCurrency;
}

void MainGatekeeper::_showCreateEntryModal(const QString& entityName, const SharedRegistryList& rows, const QStringList& columns,
                                          const RegistryRowPtr& editRow)
{
    showCreateEntryModal(this, entityName, rows, columns, editRow, [this] { rebuild(); });
}

void MainGatekeeper::_showReceiptPaymentFormDialog(const QString& voucherKind, const RegistryRowPtr& editRow)
{
#ifdef KESTROVA_HAS_RECEIPT_DIALOG
    std::optional<Json> row;
    if (editRow)
        row = ReceiptPaymentFormDialog::rowJson(*editRow);
    ReceiptPaymentFormDialog::open(this, m_currentUser, m_caches.ledgers, m_caches.baseCurrency, voucherKind, row,
                                   [this] { loadSystemCaches(); });
#else
    Q_UNUSED(voucherKind);
    Q_UNUSED(editRow);
#endif
}

void MainGatekeeper::refreshView()
{
    if (m_main)
        m_main->spinner()->setColor(AppTheme::accent());
}

void MainGatekeeper::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_main && isCompact() != m_lastCompact)
        rebuild();
}

// ---------------------------------------------------------------------------------------------

void MainGatekeeper::setActiveView(const QString& key)
{
    m_activeView = key;
    rebuild();
}

void MainGatekeeper::setActiveBranchId(const QString& id)
{
    m_caches.activeBranchId = id;
    rebuild();
}

void MainGatekeeper::setSidebarCollapsed(bool collapsed)
{
    m_sidebarCollapsed = collapsed;
    rebuild();
}

void MainGatekeeper::expandSectionFromRail(const QString& section)
{
    m_sidebarCollapsed = false;
    for (auto& entry : m_expandedSections) {
        if (entry.first == section)
            entry.second = true;
    }
    rebuild();
}

void MainGatekeeper::setSectionExpanded(const QString& section, bool expanded)
{
    for (auto& entry : m_expandedSections) {
        if (entry.first == section)
            entry.second = expanded;
    }
    rebuild();
}

void MainGatekeeper::_handleShortcut(int key, bool control, bool shift)
{
    struct Row {
        int key;
        const char* view;
        const char* section;
        const char* notice;
    };
    static const Row plain[] = {
        {Qt::Key_F1, "Invoices Registry", "Sales", QT_TR_NOOP("F1: Sale")},
        {Qt::Key_F2, "Purchase Bills", "Purchases", QT_TR_NOOP("F2: Purchase")},
        {Qt::Key_F3, "Items Registry", "Inventory & Stock", QT_TR_NOOP("F3: Items")},
        {Qt::Key_F4, "POS Terminal", "Sales", QT_TR_NOOP("F4: POS Terminal")},
        {Qt::Key_F7, "Receipts Registry", "Banking & Cash", QT_TR_NOOP("F7: Receipt")},
        {Qt::Key_F8, "Payments Registry", "Banking & Cash", QT_TR_NOOP("F8: Payment")},
    };
    static const Row withControl[] = {
        {Qt::Key_F1, "Wholesale Registry", "Sales", QT_TR_NOOP("Ctrl+F1: Wholesale Channels")},
        {Qt::Key_F2, "Purchase Orders Registry", "Purchases", QT_TR_NOOP("Ctrl+F2: Purchase Orders")},
        {Qt::Key_F6, "Customers Registry", "Sales", QT_TR_NOOP("Ctrl+F6: Customers")},
    };
    static const Row withShift[] = {
        {Qt::Key_F1, "Sales Returns Registry", "Sales", QT_TR_NOOP("Shift+F1: Sales Return")},
        {Qt::Key_F2, "Purchase Returns Registry", "Purchases", QT_TR_NOOP("Shift+F2: Purchase Return")},
        {Qt::Key_F6, "Suppliers Registry", "Purchases", QT_TR_NOOP("Shift+F6: Suppliers")},
        {Qt::Key_F7, "Transfer In Registry", "Inventory & Stock", QT_TR_NOOP("Shift+F7: Transfer In")},
        {Qt::Key_F8, "Transfer Out Registry", "Inventory & Stock", QT_TR_NOOP("Shift+F8: Transfer Out")},
    };
    if (control && shift)
        return;
    // With Shift held, Qt may report F1..F12 unchanged; the logical key is what counts.
    const Row* begin = control ? std::begin(withControl) : shift ? std::begin(withShift) : std::begin(plain);
    const Row* end = control ? std::end(withControl) : shift ? std::end(withShift) : std::end(plain);
    for (const Row* r = begin; r != end; ++r) {
        if (r->key != key)
            continue;
        m_activeView = QString::fromUtf8(r->view);
        for (auto& entry : m_expandedSections) {
            if (entry.first == QLatin1String(r->section))
                entry.second = true;
        }
        rebuild();
        _showShortcutToast(tr(r->notice));
        return;
    }
}

void MainGatekeeper::_showShortcutToast(const QString& text)
{
    TransientMessages& messages = TransientMessages::instance();
    messages.clearAll();
    TransientMessage m;
    m.text = text;
    m.background = AppTheme::accent();
    m.durationMs = 2000;
    m.width = 320;
    m.glyph = QStringLiteral("\u2328");
    m.bold = true;
    messages.show(m);
}

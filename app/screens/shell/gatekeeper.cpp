#include "screens/shell/gatekeeper.h"

#include "vouchers/posted_vouchers.h"
#include "models/registry.h"
#include "screens/shell/auth_gate.h"
#include "screens/shell/cache_loader.h"
#include "base/background.h"
#include "screens/shell/company_setup_gate.h"
#include "screens/registries/generic_registry_screen.h"
#include "screens/shell/main_layout.h"
#include "screens/pos/pos_screen.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "screens/shell/router.h"
#include "screens/shell/shell_shortcuts.h"
#include "screens/settings/tax_rates_screen.h"
#include "timesheets/stopwatch.h"
#include "services/api_client.h"
#include "services/gateway_service.h"
#include "services/sale_checker.h"
#include "pos/counter_session.h"
#include "theme/app_theme.h"
#include "utils/async.h"
#include "prefs/preferences_store.h"
#include "utils/secrets.h"
#include "widgets/api_url_controller.h"
#include "widgets/spinner.h"
#include "widgets/view_slot.h"

#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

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

// How long after a load's new screen is shown the memory it freed goes back to the system.
constexpr int kReturnMemoryDelayMs = 250;

bool isPosView(const QString& key) { return key.toLower().contains(QLatin1String("pos")); }

QString userCurrency(const Json& user)
{
    if (JsonUtil::has(user, "currency") && user.at("currency").is_string())
        return JsonUtil::text(user, "currency");
    return QStringLiteral("AED");
}

} // namespace

MainGatekeeper::MainGatekeeper(QWidget* parent)
    : QWidget(parent),
      m_loader(std::make_unique<CacheLoader>()),
      m_stopwatch(std::make_shared<Stopwatch>())
{
    setObjectName(QStringLiteral("mainGatekeeper"));
    connect(m_loader.get(), &CacheLoader::handedOver, this, &MainGatekeeper::installCaches);
    m_apiUrlController = new ApiUrlController(ApiClient::defaultBaseUrl(), this);
    // Another address chosen before sign-in (the server settings' "Save Gateway") is the server
    // the status chip speaks of from then on: it is asked afresh, and nothing is claimed of it
    // until it answers.
    connect(m_apiUrlController, &ApiUrlController::changed, this, [this] {
        if (m_isLoggedIn || m_probeGeneration == 0)
            return; // signed in, or the start-up probe (which asks the address in use) is still to go out
        m_serverAnswered = false;
        m_serverStatus = Json();
        _testConnection();
        rebuild();
    });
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

// The start-up probe asks the server the client will use: the saved address, else the built-in
// one. The built-in cloud host is asked only when it is the one in use.
void MainGatekeeper::_startupProbe()
{
    if (m_isLoggedIn)
        return; // the sign-in probed the server already
    _testConnection();
}

void MainGatekeeper::_applyServerStatus(int generation, const Json& reply)
{
    if (generation != m_probeGeneration)
        return;
    const bool healthy = GatewayService::statusHealthy(reply);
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
        changeWorkspace([](Workspace& w) { w.branches = std::make_shared<BranchList>(BranchList{defaultBranch()}); });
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
    changeWorkspace([&list](Workspace& w) { w.branches = std::make_shared<BranchList>(std::move(list)); });
}

void MainGatekeeper::_saveBranches()
{
    Json list = Json::array();
    for (const Branch& b : *m_workspace->branches)
        list.push_back(b.toJson());
    PreferencesStore::instance().setText(QStringLiteral("saved_branches"), QString::fromUtf8(JsonUtil::dump(list)));
}

QFuture<void> MainGatekeeper::_testConnection()
{
    ApiClient::setBaseUrl(m_apiUrlController->text().trimmed());
    const int generation = ++m_probeGeneration;
    QFuture<Json> reply = GatewayService::status();
    whenReady(reply, this, [this, generation](Json reply) { _applyServerStatus(generation, reply); });
    return QFuture<void>(reply);
}

void MainGatekeeper::onLoginSuccess(const Json& user)
{
    PreferencesStore::instance().setText(QStringLiteral("api_url"), m_apiUrlController->text().trimmed());
    Secrets::remember(JsonUtil::text(user, "dataid"));
    m_currentUser = user;
    m_isLoggedIn = true;
    changeWorkspace([&user](Workspace& w) { w.baseCurrency = userCurrency(user); });
    _testConnection();
    resumeUnresolvedSales();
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
    changeWorkspace([&user](Workspace& w) { w.baseCurrency = userCurrency(user); });
    resumeUnresolvedSales();
    showSignedIn();
}

void MainGatekeeper::_handleLogout()
{
    m_loader->supersede(); // a load still running for this user writes nothing more
    m_isLoggedIn = false;
    m_currentUser = Json();
    m_activeView = QStringLiteral("Dashboard");
    m_activeBranchId = QStringLiteral("all");
    m_unbilledTimeFigure = nullptr;
    m_inventoryFigure = nullptr;
    // The signed-out shell keeps the branches and the base currency, and nothing of the lists.
    changeWorkspace([](Workspace& w) {
        Workspace empty;
        empty.branches = std::move(w.branches);
        empty.exchangeRates = std::move(w.exchangeRates);
        empty.baseCurrency = std::move(w.baseCurrency);
        w = std::move(empty);
    });
    Registries::instance().chartOfAccountsRegistry->clear();
    Registries::instance().receiptsRegistry->clear();
    Registries::instance().paymentsRegistry->clear();
    m_postedFromVouchers.reset();
    m_postedFromLedgers.reset();
    *m_workspace->exchangeRates = ExchangeRates::defaults();
    m_stopwatch = std::make_shared<Stopwatch>(); // the session's stopwatch ends with it
    rebuild();
    if (m_counterSession) // the counter's state ends with the sign-in it belonged to
        m_counterSession->deleteLater();
    m_counterSession = nullptr;
}

CounterSession* MainGatekeeper::counterSession()
{
    if (!m_counterSession) {
        m_counterSession = new CounterSession(this);
        const QString key = unresolvedSalesKey();
        if (!key.isEmpty())
            m_counterSession->attachStore(&PreferencesStore::instance(), key, JsonUtil::text(m_currentUser, "dataid"));
        SaleChecker::of(m_counterSession);
    }
    return m_counterSession;
}

QString MainGatekeeper::unresolvedSalesKey() const
{
    const QString dataid = JsonUtil::text(m_currentUser, "dataid");
    if (!m_isLoggedIn || dataid.isEmpty())
        return QString();
    QString user = JsonUtil::text(m_currentUser, "id");
    if (user.isEmpty())
        user = JsonUtil::text(m_currentUser, "email");
    return CounterSession::storeKey(dataid, user);
}

void MainGatekeeper::resumeUnresolvedSales()
{
    // Sales left unresolved by the last run of this user in this workspace are checked again
    // from the sign-in on, whether or not the till is opened.
    const QString key = unresolvedSalesKey();
    if (key.isEmpty())
        return;
    PreferencesStore& store = PreferencesStore::instance();
    if (!store.isLoaded())
        store.load();
    if (m_counterSession)
        m_counterSession->attachStore(&store, key, JsonUtil::text(m_currentUser, "dataid"));
    else if (store.contains(key))
        counterSession();
}

// After a sale the lists reload behind the POS terminal (see CacheLoader::loadBehindPos).
QFuture<void> MainGatekeeper::reloadAfterSale()
{
    const std::optional<QString> dataid = workspaceToLoad();
    QFuture<void> load = m_loader->loadBehindPos(dataid, *m_workspace);
    if (dataid)
        rebuild(); // the terminal stays, the lists it has meanwhile
    return load;
}

bool MainGatekeeper::isLoadingCaches() const { return m_loader->isLoading(); }

bool MainGatekeeper::isReloadingBehindPos() const
{
    return m_loader->isLoadingBehindPos() && m_activeView == QLatin1String("POS Terminal") && qobject_cast<PosScreen*>(activeScreen());
}

bool MainGatekeeper::canLoadCaches() const
{
    return m_isLoggedIn && JsonUtil::has(m_currentUser, "dataid");
}

std::optional<QString> MainGatekeeper::workspaceToLoad() const
{
    if (!canLoadCaches())
        return std::nullopt;
    return JsonUtil::text(m_currentUser, "dataid");
}

QFuture<void> MainGatekeeper::loadSystemCaches()
{
    const std::optional<QString> dataid = workspaceToLoad();
    QFuture<void> load = m_loader->load(dataid, *m_workspace);
    if (dataid)
        rebuild(); // the spinner while the lists come
    return load;
}

// A load has ended with all its lists: the shell takes the new snapshot and what goes with it
// (the dashboard's figures, the chart of accounts' rows, the branch scope for the new branches)
// and shows it.
void MainGatekeeper::installCaches(const CacheHandover& handover)
{
    SharedWorkspace next = handover.workspaceOver(*m_workspace);
    if (handover.ledgers) {
        m_inventoryFigure = handover.inventory;
        // The handover then holds the replaced rows, freed with the load.
        Registries::instance().chartOfAccountsRegistry->swap(*handover.chartRows);
    }
    if (handover.timesheets)
        m_unbilledTimeFigure = handover.unbilledTime;
    const bool newBranches = handover.branches != nullptr;
    if (newBranches)
        m_activeBranchId = BranchScope::reconciled(*next->branches, m_activeBranchId);
    m_workspace = std::move(next);
    if (newBranches)
        _saveBranches();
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
            backgroundPool()->start([] { MemoryUtil::returnFreedMemory(); });
        });
    });
}

void MainGatekeeper::replaceLedgers(const SharedRecords<Ledger>& ledgers)
{
    changeWorkspace([&ledgers](Workspace& w) {
        w.ledgers = ledgers;
        w.validators.tags[ListValidators::Ledgers].clear(); // not the list the validator was given for
    });
}

void MainGatekeeper::replaceItems(const SharedItems& items)
{
    changeWorkspace([&items](Workspace& w) {
        w.items = items;
        w.validators.tags[ListValidators::Items].clear(); // not the list the validator was given for
    });
}

void MainGatekeeper::changeWorkspace(const std::function<void(Workspace&)>& change)
{
    auto next = std::make_shared<Workspace>(*m_workspace);
    change(*next);
    m_workspace = std::move(next);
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
        AuthGate* signIn = m_root->show<AuthGate>(m_apiUrlController, [this](const Json& user) { onLoginSuccess(user); });
        signIn->setServerReach(!m_serverAnswered          ? AuthGate::ServerReach::Unknown
                               : m_serverStatus.is_null() ? AuthGate::ServerReach::Unreachable
                                                          : AuthGate::ServerReach::Online);
    } else if (gate == QLatin1String("setup")) {
        m_main = nullptr;
        // Read without operator[], which would insert a missing key into the signed-in user.
        const qint64 userId = AuthGate::userId(m_currentUser).value_or(0);
        std::optional<QString> company;
        if (JsonUtil::has(m_currentUser, "company_name"))
            company = JsonUtil::text(m_currentUser, "company_name");
        m_root->show<CompanySetupGate>(m_apiUrlController, userId, company,
                                       std::function<void(const Json&)>([this](const Json& u) { onSetupComplete(u); }),
                                       std::function<void()>([this] { _handleLogout(); }));
    } else {
        m_main = m_root->show<MainLayout>(this);
        const bool pos = isPosView(m_activeView);
        m_lastCompact = isCompact();
        m_main->setPadding(pos ? 0 : (m_lastCompact ? 12 : 24));
        m_main->arrange(m_lastCompact, pos);
        m_main->spinner()->setColor(AppTheme::accent());
        m_main->showLoading(isLoadingCaches() && !isReloadingBehindPos());
        if (!isLoadingCaches())
            _renderActiveView();
    }
    emit rebuilt();
}

void MainGatekeeper::_renderActiveView()
{
    Router::show(RouteContext{*this, *m_main->body(), m_activeView, m_currentUser, *m_workspace, m_activeBranchId,
                              DashboardListFigures{m_unbilledTimeFigure, m_inventoryFigure}, m_taxRatesScreen});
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
    const SharedRecords<Voucher>& vouchers = m_workspace->vouchers;
    const SharedRecords<Ledger>& ledgers = m_workspace->ledgers;
    const auto sameList = [](const auto& was, const auto& is) {
        return is && !was.expired() && !was.owner_before(is) && !is.owner_before(was);
    };
    if (sameList(m_postedFromVouchers, vouchers) && sameList(m_postedFromLedgers, ledgers) && m_postedCurrency == m_workspace->baseCurrency)
        return;
    const RecordList<Voucher> noVouchers;
    const RecordList<Voucher>& v = vouchers ? *vouchers : noVouchers;
    const RecordList<Ledger> noLedgers;
    const RecordList<Ledger>& l = ledgers ? *ledgers : noLedgers;
    RegistryList receipts = PostedVouchers::rows(v, VoucherType::Receipt, l, m_workspace->baseCurrency);
    RegistryList payments = PostedVouchers::rows(v, VoucherType::Payment, l, m_workspace->baseCurrency);
    Registries& registries = Registries::instance();
    registries.receiptsRegistry->swap(receipts);
    registries.paymentsRegistry->swap(payments);
    m_postedFromVouchers = vouchers;
    m_postedFromLedgers = ledgers;
    m_postedCurrency = m_workspace->baseCurrency;
}

void MainGatekeeper::_showCreateEntryModal(const QString& entityName, const SharedRegistryList& rows, const QStringList& columns,
                                          const RegistryRowPtr& editRow)
{
    showCreateEntryModal(this, entityName, rows, columns, editRow, [this] { rebuild(); });
}

void MainGatekeeper::_showReceiptPaymentFormDialog(const QString& voucherKind, const RegistryRowPtr& editRow)
{
    std::optional<Json> row;
    if (editRow)
        row = ReceiptPaymentFormDialog::rowJson(*editRow);
    ReceiptPaymentFormDialog::open(this, m_currentUser, m_workspace->ledgers, m_workspace->baseCurrency, voucherKind, row,
                                   [this] { loadSystemCaches(); });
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
    m_activeBranchId = id;
    rebuild();
}

// Folding the rail or a section changes the sidebar alone: the body keeps its screen as it is
// (a registry of tens of thousands of invoices is not shown again for it).
void MainGatekeeper::showSidebarState()
{
    if (m_main)
        m_main->showSidebarState();
}

void MainGatekeeper::setSidebarCollapsed(bool collapsed)
{
    m_sidebarCollapsed = collapsed;
    showSidebarState();
}

void MainGatekeeper::expandSectionFromRail(const QString& section)
{
    m_sidebarCollapsed = false;
    for (auto& entry : m_expandedSections) {
        if (entry.first == section)
            entry.second = true;
    }
    showSidebarState();
}

void MainGatekeeper::setSectionExpanded(const QString& section, bool expanded)
{
    for (auto& entry : m_expandedSections) {
        if (entry.first == section)
            entry.second = expanded;
    }
    showSidebarState();
}

void MainGatekeeper::_handleShortcut(int key, bool control, bool shift)
{
    const std::optional<ShellShortcuts::Target> target = ShellShortcuts::find(key, control, shift);
    if (!target)
        return;
    m_activeView = target->view;
    for (auto& entry : m_expandedSections) {
        if (entry.first == target->section)
            entry.second = true;
    }
    rebuild();
    ShellShortcuts::showNotice(target->notice);
}

#pragma once
// The application shell: sign-in state, the cached lists, the active view and branch, and the
// choice between the sign-in gate, the workspace setup gate and the main layout. It keeps the
// state and wires the parts: the main layout (main_layout.h) draws the chrome, the router
// (router.h) fills the body, the cache loader (cache_loader.h) loads and hands over the lists,
// and the function keys are ShellShortcuts (shell_shortcuts.h).
#include "models/registry.h"
#include "workspace/workspace.h"
#include "widgets/live_view.h"

#include <QFuture>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ApiUrlController;
class CacheLoader;
struct CacheHandover;
class CounterSession;
class ViewSlot;
class MainLayout;
class Stopwatch;
class TaxRatesScreen;
struct ListFigure;
using SharedListFigure = std::shared_ptr<const ListFigure>;

class MainGatekeeper : public QWidget, public LiveView {
    Q_OBJECT
public:
    explicit MainGatekeeper(QWidget* parent = nullptr);
    ~MainGatekeeper() override;

    // --- state (read by tests and by the chrome) -----------------------------------------
    ApiUrlController* apiUrlController() const { return m_apiUrlController; }
    const Json& serverStatus() const { return m_serverStatus; }
    const Json& currentUser() const { return m_currentUser; }
    QString activeView() const { return m_activeView; }
    bool sidebarCollapsed() const { return m_sidebarCollapsed; }
    // The workspace snapshot the screens are shown over, and the branch they are scoped to.
    const Workspace& workspace() const { return *m_workspace; }
    const QString& activeBranchId() const { return m_activeBranchId; }
    bool isLoadingCaches() const;
    const QList<QPair<QString, bool>>& expandedSections() const { return m_expandedSections; }
    bool isSectionExpanded(const QString& section) const;
    // The signed-in session's time-log stopwatch (a fresh idle one after each sign-out).
    const std::shared_ptr<Stopwatch>& stopwatch() const { return m_stopwatch; }
    const SharedRegistryList& chartOfAccountsRegistry() const { return Registries::instance().chartOfAccountsRegistry; }

    // What fills the window now: "auth", "setup" or "main".
    QString currentGate() const;
    // The screen the router put in the body (null while loading or outside the main layout).
    QWidget* activeScreen() const;
    bool isCompact() const;
    // The counter's session for the signed-in user (made on first use, ended at sign-out).
    // The counter's state for the signed-in user, made on first use; it keeps the user's
    // unresolved sales in the preferences store (per workspace and user) and checks them.
    CounterSession* counterSession();

    // --- operations ----------------------------------------------------------------------
    void _loadPersistedSettings();
    void _saveBranches();
    QFuture<void> _testConnection();
    QFuture<void> loadSystemCaches();
    // The reload that follows a sale: the POS terminal stays on screen meanwhile (no spinner).
    QFuture<void> reloadAfterSale();
    bool isReloadingBehindPos() const;
    // A list of ledgers a screen replaced (a customer added at the counter): every screen gets it.
    void replaceLedgers(const SharedRecords<Ledger>& ledgers);
    // The POS terminal fetched the items list again: the workspace takes it.
    void replaceItems(const SharedItems& items);
    // Swaps in a copy of the workspace that `change` edits.
    void changeWorkspace(const std::function<void(Workspace&)>& change);
    // Refills the receipts and payments registries from the cached vouchers and ledgers, unless
    // they were filled from these very lists already.
    void fillPostedVoucherRegistries();
    void onLoginSuccess(const Json& user);
    void onSetupComplete(const Json& user);
    void _handleLogout();
    // Signs out; while the counter has a cart or parked sales it asks first.
    void requestLogout();
    // The window is about to close: true when it may (nothing at the counter would be lost, or
    // the cashier said so); otherwise the question is shown and the window stays until it is
    // answered with "Close".
    bool requestClose();

    // Navigation: one state change followed by a rebuild.
    void setActiveView(const QString& key);
    void setActiveBranchId(const QString& id);
    void setSidebarCollapsed(bool collapsed);
    void setSectionExpanded(const QString& section, bool expanded);
    // A section tapped in the rail: the sidebar widens and the section opens, in one change.
    void expandSectionFromRail(const QString& section);

    // The entry dialogs of the registry views.
    void _showReceiptPaymentFormDialog(const QString& voucherKind, const RegistryRowPtr& editRow = nullptr);
    void _showCreateEntryModal(const QString& entityName, const SharedRegistryList& rows, const QStringList& columns,
                               const RegistryRowPtr& editRow);

    // A function key that reached the main layout: a shortcut opens its view.
    void _handleShortcut(int key, bool control, bool shift);

    void rebuild();
    void refreshView() override;

signals:
    void rebuilt();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString unresolvedSalesKey() const;
    void resumeUnresolvedSales();
    bool canLoadCaches() const;
    void installCaches(const CacheHandover& handover);
    void showSignedIn();
    void initState();
    void _startupProbe();
    void _applyServerStatus(int generation, const Json& reply);
    void _renderActiveView();
    void showSidebarState();
    // The question before the counter's cart and parked sales are lost (prefix names its widgets).
    void askBeforeLeaving(const QString& prefix, const QString& title, const QString& leaving, const QString& confirmText,
                          std::function<void()> onConfirm);
    // The workspace the caches load from: the signed-in user's, none before sign-in.
    std::optional<QString> workspaceToLoad() const;

    ApiUrlController* m_apiUrlController = nullptr;
    Json m_serverStatus; // null or the last healthy reply
    bool m_serverAnswered = false; // a probe has ended (m_serverStatus then tells how)
    bool m_isLoggedIn = false;
    Json m_currentUser;  // null or the signed-in user
    QString m_activeView = QStringLiteral("Dashboard");
    bool m_sidebarCollapsed = false;
    SharedWorkspace m_workspace = std::make_shared<const Workspace>();
    QString m_activeBranchId = QStringLiteral("all");
    // The dashboard's whole-list figures, made with the timesheets and the ledgers of the last load.
    SharedListFigure m_unbilledTimeFigure;
    SharedListFigure m_inventoryFigure;
    // The lists the receipts and payments registries were last filled from.
    std::weak_ptr<const RecordList<Voucher>> m_postedFromVouchers;
    std::weak_ptr<const RecordList<Ledger>> m_postedFromLedgers;
    QString m_postedCurrency;
    QList<QPair<QString, bool>> m_expandedSections;
    // Declared after the lists it hands over, so that it goes first.
    std::unique_ptr<CacheLoader> m_loader;
    int m_probeGeneration = 0;
    bool m_startupProbePending = false;

    CounterSession* m_counterSession = nullptr; // child of the shell
    ViewSlot* m_root = nullptr;
    QPointer<MainLayout> m_main;
    bool m_lastCompact = false;
    std::shared_ptr<Stopwatch> m_stopwatch;
    QPointer<TaxRatesScreen> m_taxRatesScreen; // the one constant tax-rate view
    QPointer<QWidget> m_leaveQuestion; // the sign-out or close question while it is open
    bool m_closeConfirmed = false;
};

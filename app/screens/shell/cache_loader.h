#pragma once
// The signed-in workspace's cache load: six lists asked for at once, each on a connection of its
// own, each decoded into records on a worker as it comes (with what is read from the whole of a
// list: voucher totals, chart-of-accounts rows, the dashboard's whole-list figures), and all of it
// handed over to the shell at once when the last list has come and every decode has ended. A list
// the workspace already holds is asked for with its validator, and a server that says it is
// current (304) sends nothing: the held list stays. A later load, or a sign-out, supersedes every
// earlier one: a superseded load installs nothing. The shell owns one loader and keeps the workspace; the
// loader replaces it only in the hand-over, with a new snapshot, and then has the shell rebuild.
#include "models/registry.h"
#include "services/api_client.h"
#include "workspace/workspace.h"

#include <QFuture>
#include <QObject>
#include <memory>
#include <optional>

class MainGatekeeper;
struct CacheLoadState;
struct ListFigure;
using SharedListFigure = std::shared_ptr<const ListFigure>;

class CacheLoader : public QObject {
public:
    // What the hand-over replaces: the shell's workspace (and the branch scope it reconciles with
    // the new branches) and the dashboard's whole-list figures.
    struct Target {
        SharedWorkspace& workspace;
        QString& activeBranchId;
        SharedListFigure& unbilledTimeFigure;
        SharedListFigure& inventoryFigure;
    };
    CacheLoader(MainGatekeeper* shell, Target target);

    // Starts a load of the workspace `dataid` (superseding any running one) and rebuilds the shell
    // to show it; the future finishes when the load ends, handed over or superseded. Without a
    // workspace nothing starts and the future is finished.
    QFuture<void> load(const std::optional<QString>& dataid);
    // The same, marked as the reload that runs behind the POS terminal.
    QFuture<void> loadBehindPos(const std::optional<QString>& dataid);
    // A sign-out: the running load writes nothing more.
    void supersede();

    bool isLoading() const { return m_isLoadingCaches; }
    // The running load is the one started behind the POS terminal.
    bool isLoadingBehindPos() const { return m_isLoadingCaches && m_behindPosGeneration == m_loadGeneration; }

private:
    void fetchList(int generation, int step, std::shared_ptr<CacheLoadState> load);
    void receiveList(int generation, int step, std::shared_ptr<CacheLoadState> load, ApiClient::ListReply reply);
    // Runs `make` on a worker and hands its result to `keep` (with the load state) while the load
    // is still the current one.
    template <class Make, class Keep>
    void stepInBackground(int generation, std::shared_ptr<CacheLoadState> load, Make make, Keep keep);
    // Hands the load over once every reply has come and every decode has ended.
    void finishIfComplete(const std::shared_ptr<CacheLoadState>& load);
    void finishLoad(const std::shared_ptr<CacheLoadState>& load);
    void installLoad(CacheLoadState& load);
    static RegistryList chartOfAccountsRows(const RecordList<Ledger>& ledgers, const QString& baseCurrency);

    MainGatekeeper* m_shell;
    SharedWorkspace& m_workspace;
    QString& m_activeBranchId;
    SharedListFigure& m_unbilledTimeFigure;
    SharedListFigure& m_inventoryFigure;
    bool m_isLoadingCaches = false;
    int m_loadGeneration = 0;       // a later load (or a sign-out) supersedes every earlier one
    int m_behindPosGeneration = -1; // the load that runs behind the POS terminal
};

#pragma once
// The signed-in workspace's cache load: six lists asked for at once, each on a connection of its
// own, each decoded into records on a worker as it comes (with what is read from the whole of a
// list: voucher totals, chart-of-accounts rows, the dashboard's whole-list figures), and all of it
// handed over to the shell at once when the last list has come and every decode has ended. A list
// the workspace already holds is asked for with its validator, and a server that says it is
// current (304) sends nothing: the held list stays. A later load, or a sign-out, supersedes every
// earlier one: a superseded load hands nothing over. The loader keeps nothing of the shell: it is
// given the workspace a load starts from, and hands the finished load over in one signal, with
// which the shell makes its new snapshot and installs it.
#include "models/registry.h"
#include "services/api_client.h"
#include "dashboard/dashboard_metrics.h"
#include "workspace/workspace.h"

#include <QFuture>
#include <QObject>
#include <array>
#include <memory>
#include <optional>

struct CacheLoadState;

// What a finished load hands over: each list that arrived whole, with what was made from it on a
// worker, and the validators the lists are to keep. A list whose reply failed, or that the server
// called current, is null here: the held one stays.
struct CacheHandover {
    QString dataid;
    // Per list, the validator its copy in the workspace was asked with, the one the reply gave,
    // and whether the server said the copy held is current (304).
    std::array<QByteArray, ListValidators::Count> sent;
    std::array<QByteArray, ListValidators::Count> validators;
    std::array<bool, ListValidators::Count> current{};
    SharedRecords<Voucher> vouchers;
    SharedVoucherTotals voucherTotals;
    SharedRecords<Ledger> ledgers;
    std::shared_ptr<RegistryList> chartRows; // of the ledgers
    SharedListFigure inventory;              // of the ledgers
    SharedItems items;
    SharedRecords<Currency> currencies;
    ExchangeRates exchangeRates;         // of `currencies`
    std::optional<QString> baseCurrency; // the last currency marked as base, if any
    SharedRecords<Timesheet> timesheets;
    SharedListFigure unbilledTime; // of the timesheets
    std::shared_ptr<BranchList> branches;

    // The new snapshot: `shown` (the workspace on screen at the hand-over, with whatever replaced
    // its lists meanwhile) with the lists of this load in place of its own, and each list's
    // validator for what it then holds. The exchange rates `shown` shares are filled in place.
    SharedWorkspace workspaceOver(const Workspace& shown) const;
};

class CacheLoader : public QObject {
    Q_OBJECT
public:
    explicit CacheLoader(QObject* parent = nullptr);

    // Starts a load of the workspace `dataid` (superseding any running one) over `shown`, the
    // workspace on screen, whose validators the requests carry and whose base currency the
    // voucher totals and the chart's rows are made in; the future finishes when the load ends,
    // handed over or superseded. Without a workspace nothing starts and the future is finished.
    QFuture<void> load(const std::optional<QString>& dataid, const Workspace& shown);
    // The same, marked as the reload that runs behind the POS terminal.
    QFuture<void> loadBehindPos(const std::optional<QString>& dataid, const Workspace& shown);
    // A sign-out: the running load writes nothing more.
    void supersede();

    bool isLoading() const { return m_isLoadingCaches; }
    // The running load is the one started behind the POS terminal.
    bool isLoadingBehindPos() const { return m_isLoadingCaches && m_behindPosGeneration == m_loadGeneration; }

signals:
    // The current load has ended with every list come and decoded (isLoading() is then false):
    // the shell installs it, in this call, and shows it.
    void handedOver(const CacheHandover& handover);

private:
    void fetchList(int generation, int step, std::shared_ptr<CacheLoadState> load, const Workspace& shown);
    void receiveList(int generation, int step, std::shared_ptr<CacheLoadState> load, ApiClient::ListReply reply);
    // Runs `make` on a worker and hands its result to `keep` (with the load state) while the load
    // is still the current one.
    template <class Make, class Keep>
    void stepInBackground(int generation, std::shared_ptr<CacheLoadState> load, Make make, Keep keep);
    // Hands the load over once every reply has come and every decode has ended.
    void finishIfComplete(const std::shared_ptr<CacheLoadState>& load);
    void finishLoad(const std::shared_ptr<CacheLoadState>& load);
    static RegistryList chartOfAccountsRows(const RecordList<Ledger>& ledgers, const QString& baseCurrency);

    bool m_isLoadingCaches = false;
    int m_loadGeneration = 0;       // a later load (or a sign-out) supersedes every earlier one
    int m_behindPosGeneration = -1; // the load that runs behind the POS terminal
};

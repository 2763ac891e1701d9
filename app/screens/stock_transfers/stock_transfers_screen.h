#pragma once
// "Inter-Branch Stock Transfers": the workspace's transfers from GET "/api/stock-transfers/list"
// as expandable cards painted on demand (transfer_list.h), with a search and source / destination filters applied in place, and the
// "New Inter-Branch Stock Transfer" dialog that posts to "/api/stock-transfers/create". The dialog
// takes its branches and items from the shell's caches (items without an integer id are left out)
// and refuses a transfer between one branch and itself, without lines, or with a quantity that is
// not a number above 0, before anything is sent. After a transfer the list is fetched again and
// the shell reloads its caches (onRefresh). Only the latest fetch's reply is applied.
#include "branches/branch.h"
#include "records/item.h"
#include "json/json.h"
#include "widgets/live_view.h"
#include "workspace/workspace.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TransferListView;

class StockTransfersScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    // Keeps the workspace's branches, items and base currency (not the workspace itself).
    StockTransfersScreen(const Json& user, const Workspace& workspace, std::function<void()> onRefresh, QWidget* parent = nullptr);
    void setArguments(const Json& user, const Workspace& workspace, std::function<void()> onRefresh);
    void refreshView() override;

    // The date a new transfer starts with (today unless set).
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    bool isLoading() const { return m_isLoading; }
    const JsonList& transfers() const;
    TransferListView* list() const { return m_list; }
    JsonList visibleTransfers() const;
    void setFromFilter(const QString& code);
    void setToFilter(const QString& code);

    // Fetches the list; `done` runs once the reply is in (or at once without a tenant key).
    void _fetchTransfers(std::function<void()> done = {});
    void _showNewTransferDialog();

signals:
    void fetched();

private:
    // The screen's fixed texts in the current language.
    void retranslate();
    void submit(const Json& body);
    void fillBranchFilters();
    void render();
    void applyColours();

    Json m_user;
    std::shared_ptr<BranchList> m_branches;
    SharedItems m_items;
    QString m_baseCurrency;
    std::function<void()> m_onRefresh;
    std::function<QDate()> m_today;

    bool m_isLoading = false;
    QString m_fromFilter = QStringLiteral("All");
    QString m_toFilter = QStringLiteral("All");
    quint64 m_fetchGeneration = 0;

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_newButton = nullptr;
    QFrame* m_notice = nullptr;
    QLabel* m_noticeIcon = nullptr;
    QLabel* m_noticeText = nullptr;
    QFrame* m_filterCard = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
    QPushButton* m_refresh = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_spinnerPage = nullptr;
    QWidget* m_emptyPage = nullptr;
    TransferListView* m_list = nullptr;
};

#pragma once
// "Multi-Branch Retail Management": the workspace's branches from GET "/api/branches/list", with
// four metric cards over the whole list, a search and a facility filter over the cards. It adds
// and edits branches (POST "/api/branches/save"; the code is the branch's key, so it cannot be
// changed when editing and a new branch may not reuse one), deactivates them (POST
// "/api/branches/delete"; the server then leaves them out of the list) and makes a branch the
// shell's active branch. Its list request asks for the deactivated branches too, shown nowhere
// but checked by the dialog, since their codes stay taken. Deactivating the active branch moves
// the shell to the consolidated view first. After each successful save or deactivation it calls
// onRefresh.
#include "branches/branches_model.h"
#include "widgets/live_view.h"
#include "workspace/workspace.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QBoxLayout;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class BranchesScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    using SwitchCallback = std::function<void(const QString&)>;
    // Of the workspace it keeps the base currency (the branches are fetched from the server).
    BranchesScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, SwitchCallback onSwitchBranch,
                   std::function<void()> onRefresh, QWidget* parent = nullptr);
    void setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId, SwitchCallback onSwitchBranch,
                      std::function<void()> onRefresh);
    void refreshView() override;

    bool isLoading() const { return m_isLoading; }
    const BranchList& branchList() const { return m_branches; }
    BranchList visibleBranches() const;
    QString metricText(int index) const;

    void _fetchBranches(std::function<void()> done = {});
    void _showAddEditBranchDialog(const std::optional<Branch>& branch = std::nullopt);
    void _deleteBranch(const Branch& branch);
    void switchTo(const Branch& branch);
    void setFacilityFilter(const QString& filter);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The four metric cards in one row when they fit at their own size, else two rows of two.
    void placeMetricCards();
    void render();
    // A card's sales figures beside its texts where the list is wide enough for the whole row,
    // else under them.
    void arrangeCards();

    struct CardRow {
        QPointer<QFrame> card;
        QHBoxLayout* row = nullptr;     // badge, texts, figures, actions
        QVBoxLayout* texts = nullptr;   // name, chips, address, contact line
        QHBoxLayout* figures = nullptr; // sales vouchers and total revenue
        int wideWidth = 0;              // the card's least width with the figures beside the texts
    };
    std::vector<CardRow> m_cardRows;

    Json m_user;
    QString m_baseCurrency;
    QString m_activeBranchId;
    SwitchCallback m_onSwitchBranch;
    std::function<void()> m_onRefresh;
    bool m_isLoading = false;
    BranchList m_branches;    // the trading branches, shown
    BranchList m_allBranches; // with the deactivated ones, whose codes stay taken
    QString m_facility = QStringLiteral("All");

    QList<QLabel*> m_metricValues;
    QList<QFrame*> m_metricCards;
    QGridLayout* m_metricGrid = nullptr;
    QBoxLayout* m_filters = nullptr;
    int m_metricColumns = 0;
    QLineEdit* m_search = nullptr;
    QList<QPushButton*> m_facilityButtons;
    QStackedWidget* m_body = nullptr;
    QWidget* m_spinnerPage = nullptr;
    QWidget* m_emptyPage = nullptr;
    QScrollArea* m_listScroll = nullptr;
    QWidget* m_listPage = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
};

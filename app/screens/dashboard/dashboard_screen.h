#pragma once
// The first view after sign-in: revenue from sales vouchers, unbilled logged time, the inventory
// account's balance and the branch count for the active branch (or all branches), each branch's
// share of sales and the latest vouchers, all in the base currency (dashboard/dashboard_metrics.h
// computes them). Every value is computed afresh from the arguments; the screen sends no request
// and changes nothing.
#include "branches/branch.h"
#include "dashboard/dashboard_metrics.h"
#include "records/timesheet.h"
#include "vouchers/voucher_totals.h"
#include "json/json.h"
#include "records/ledger.h"
#include "widgets/live_view.h"
#include "workspace/workspace.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class AspectGrid;
class ElidedLabel;
class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// One KPI card: texts, glyph name and colour.
struct DashboardKpi {
    QString title;
    QString value;
    QString caption;
    QString icon;
    QColor color;
};

class DashboardScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    // Asks where to save a file: (parent, caption, suggested path, filter) -> chosen path, or an
    // empty text when the user cancels.
    using SaveFileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    // The screen keeps the workspace's branches, vouchers, timesheets and ledgers and its base
    // currency (never the workspace itself). The workspace's voucher totals and `listFigures`,
    // when given, are what the shell computed for those vouchers, timesheets and ledgers (the
    // screen reads a list itself where they are missing or describe another list).
    DashboardScreen(const Workspace& workspace, const QString& activeBranchId, const DashboardListFigures& listFigures = {},
                    QWidget* parent = nullptr);

    // New arguments for the shown screen (the router keeps the screen between rebuilds).
    void setArguments(const Workspace& workspace, const QString& activeBranchId, const DashboardListFigures& listFigures = {});

    // The figures of the current arguments.
    DashboardMetrics metrics() const;
    static QList<DashboardKpi> kpiCards(const DashboardMetrics& metrics);

    // Layout by window width: KPI columns and card ratio, the header form, the panels' arrangement.
    struct GridShape {
        int columns;
        qreal ratio;
        bool operator==(const GridShape&) const = default;
    };
    static GridShape kpiGridShape(int windowWidth);
    static bool isWideHeader(int windowWidth) { return windowWidth >= 700; }
    static bool panelsSideBySide(int windowWidth) { return windowWidth >= 1100; }
    static QString titleFor(bool consolidated, bool wide);
    static QString subtitleFor(bool consolidated, bool wide, const QString& branchName);

    // The overview as CSV text (UTF-8): the figures, the branch contributions and the recent
    // transactions.
    static QByteArray overviewCsv(const DashboardMetrics& metrics);

    // Writes the overview to a file the user chooses, then confirms; a cancelled choice writes
    // nothing and shows nothing, a failed write shows the failure. Returns whether a file was written.
    bool _exportOverview();
    // Replaces the file chooser (tests); an empty function restores the standard dialog.
    void setSaveFileChooser(SaveFileChooser chooser);

    // The width the layout rules read (the window's width).
    int layoutWidth() const;

    void refreshView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void render();
    void applyLayout();
    QFrame* buildKpiCard(int index);
    void fillKpiCard(QFrame* card, const DashboardKpi& kpi);
    void renderContributions(const DashboardMetrics& m);
    void renderRecent(const DashboardMetrics& m);
    void clearRows(QVBoxLayout* layout);

    std::shared_ptr<BranchList> m_branches;
    QString m_activeBranchId;
    QString m_baseCurrency;
    SharedRecords<Voucher> m_vouchers;
    SharedRecords<Timesheet> m_timesheets;
    SharedRecords<Ledger> m_ledgers;
    SharedVoucherTotals m_voucherTotals;
    DashboardListFigures m_listFigures;
    SaveFileChooser m_chooser;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QBoxLayout* m_headerLayout = nullptr;
    QLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
    QPushButton* m_exportButton = nullptr;
    AspectGrid* m_kpiGrid = nullptr;
    QList<QFrame*> m_kpiCards;
    QBoxLayout* m_panelsLayout = nullptr;
    QFrame* m_contributions = nullptr;
    QLabel* m_contributionsTitle = nullptr;
    QVBoxLayout* m_contributionRows = nullptr;
    QFrame* m_recent = nullptr;
    QLabel* m_recentTitle = nullptr;
    QVBoxLayout* m_recentRows = nullptr;
    bool m_consolidated = true;
    QString m_branchName;
    int m_lastWidth = -1;
};

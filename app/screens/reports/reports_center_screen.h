#pragma once
// The reports center: a directory of nine reports in six categories, the runner that shows one
// report under a header in English, Arabic or both, and the print preview with a real PDF
// download and real printing. The reports are computed from the shell's cached ledgers, items and
// vouchers (report_data.h) and recomputed only when the report or one of those lists changes;
// nothing here talks to the server. The branch scope filters the reports read from vouchers; the
// headers of the others say they are consolidated.
#include "branches/branch.h"
#include "reports/report_data.h"
#include "screens/reports/report_document.h"
#include "json/json.h"
#include "widgets/live_view.h"
#include "widgets/paged_output.h"
#include "workspace/workspace.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include <QDialog>
class QBoxLayout;
class QVBoxLayout;

class ReportsCenterScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    // The screen keeps the workspace's ledgers, items, vouchers and branches and its base currency
    // (never the workspace itself); `activeBranchId` is the scope it opens with.
    ReportsCenterScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, QWidget* parent = nullptr);
    // New lists from the shell; the open report, category, scope and language stay as they are.
    void setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId);

    // --- state --------------------------------------------------------------------------------
    QString selectedCategory() const { return m_selectedCategory; }
    QString activeReport() const { return m_activeReport; }
    QString activeBranchScope() const { return m_activeBranchScope; }
    QString printLanguage() const { return m_printLanguage; }
    void setSelectedCategory(const QString& category);
    void setActiveReport(const QString& name); // empty: back to the directory
    void setActiveBranchScope(const QString& scope);
    void setPrintLanguage(const QString& language);

    // The active report as computed (null in the directory).
    std::shared_ptr<const Reports::Report> currentReport();
    int reportComputations() const { return m_cache.computations(); }

    // Header texts.
    QString runnerTitle() const;
    QString runnerSubtitle() const;
    // The preview's header for a title fixed at opening.
    Reports::PrintHeader printHeader(const QString& title) const;

    // --- print preview and output -----------------------------------------------------------------
    QDialog* _showPrintReportDialog();
    QDialog* printDialog() const { return m_printDialog; }
    // Writes the whole active report as a PDF; the path written, or empty on failure.
    QString _downloadPdf(const QString& title);
    PagedOutput::PrintOutcome _printNow(const QString& title);
    // The same off the UI thread, with progress and Cancel (widgets/job_progress.h); the outcome
    // is shown once the job has finished. Null when there is nothing to write, one is under way or
    // the print dialog was cancelled.
    DocumentJob* _startPdfDownload(const QString& title);
    DocumentJob* _startPrint(const QString& title);

    void setDownloadFolder(const QString& folder) { m_downloadFolder = folder; }
    void setPrintDialogRunner(PagedOutput::PrintDialogRunner runner) { m_printRunner = std::move(runner); }
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    void refreshView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Copies the user and the lists this screen reads out of the workspace (a missing list as an
    // empty one).
    void takeLists(const Json& user, const Workspace& workspace);
    void render();
    void renderIfBreakpointCrossed();
    QWidget* _buildTopRow();
    // The scope choice and the way back beside the title where the row holds all of them at their
    // own widths, else on a line of their own under it.
    void placeTopRow();
    QWidget* _buildReportsDirectory();
    QWidget* _buildReportRunner();
    QWidget* _renderActiveReport();
    void renderPreview();
    Reports::Inputs inputs() const;
    int layoutWidth() const;
    QString pdfPathFor(const Reports::Report& report) const;

    Json m_user;
    SharedRecords<Ledger> m_ledgers;
    SharedItems m_items;
    SharedRecords<Voucher> m_vouchers;
    QString m_baseCurrency;
    std::shared_ptr<BranchList> m_branches;

    QString m_selectedCategory = QStringLiteral("Business Overview");
    QString m_activeReport;
    QString m_activeBranchScope;
    QString m_printLanguage;

    Reports::ReportCache m_cache;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QPointer<QWidget> m_topRow;
    QPointer<QBoxLayout> m_topRowLayout;
    QPointer<QWidget> m_topTitle;
    QList<QPointer<QWidget>> m_topTools;
    bool m_lastWide = false;
    bool m_lastStatementWide = false;

    QPointer<QWidget> m_watchedWindow;
    QPointer<QDialog> m_printDialog;
    QString m_previewTitle;
    QWidget* m_previewSheet = nullptr;
    QString m_downloadFolder;
    PagedOutput::PrintDialogRunner m_printRunner;
    QPointer<DocumentJob> m_outputJob;
    std::function<QDate()> m_today;
};

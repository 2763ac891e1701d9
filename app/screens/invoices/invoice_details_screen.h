#pragma once
// "Invoices Registry": the sales invoices of the shell's cached voucher list with a search box, and
// the selected invoice in a details pane (header with number, status badge, actions and status
// menu; the overdue warning; the print page and its chooser card). The invoice lines are fetched
// per invoice; everything else comes from the workspace handed in.
//
// The cached list is shared and never changed: a status change or a quick edit that the server took
// is kept by the registry as an edited copy of the record, shown in its place until the shell hands
// the screen a workspace with another list (the reload that follows every change).
#include "invoices/invoice_registry_model.h"
#include "workspace/workspace.h"
#include "json/json.h"
#include "widgets/document_job.h"
#include "widgets/live_view.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class InvoiceListView;
class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class PagedDocument;
class TemplateChooserCard;
namespace InvoicePrint {
struct PageInput;
}

class InvoiceDetailsScreen : public QWidget, public LiveView {
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    // Shows the system print dialog for the printer; true when the user accepted it.
    using PrintDialogRunner = std::function<bool(QWidget* parent, QPrinter* printer)>;

    // Keeps the workspace's vouchers, branches and base currency (never the workspace itself).
    InvoiceDetailsScreen(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onRefresh,
                         Callback onNewInvoice, QWidget* parent = nullptr);
    ~InvoiceDetailsScreen() override;

    // New arguments while the registry stays on screen: the selection is kept; with none, the first
    // sales invoice is selected.
    void setArguments(const Json& user, const Workspace& workspace, const QString& activeBranchId, Callback onRefresh,
                      Callback onNewInvoice);

    // --- state (read by tests) -------------------------------------------------------------
    // The selected record (inside its cached list, or its edited copy), or null.
    const Voucher* selectedInvoice() const;
    // The record shown for the voucher at `index` of the list: the cached one, or its edited copy.
    const Voucher* recordAt(size_t index) const;
    const JsonList& invoiceLines() const { return m_invoiceLines; }
    // True once the lines request of the selected invoice has answered (successfully or not).
    bool linesReady() const { return m_linesState != LinesState::Loading; }
    bool linesLoaded() const { return m_linesState == LinesState::Loaded; }
    bool isLoadingDetails() const { return m_isLoadingDetails; }
    QString searchQuery() const { return m_searchQuery; }
    QString selectedTemplate() const { return m_selectedTemplate; }
    QString printLanguage() const { return m_printLanguage; }

    // The vouchers listed under the current filter, painted on demand.
    InvoiceListView* listView() const { return m_listView; }
    static bool isListed(const Voucher& voucher, const QString& activeBranchId, const QString& searchQuery);
    static bool isSalesVoucher(const Voucher& voucher);

    // Width classes of the window: wide layout, compact and tiny header.
    int layoutWidth() const;
    // The screen's own width; before its first layout, the width of what holds it.
    int screenWidth() const;
    // The list beside the details while the window is at least 900 wide and the pane beside the
    // list still holds the printed page whole (beside the shell's sidebar a 1024-pixel window
    // leaves it too little); otherwise one pane at a time, with the header's back arrow.
    bool isWide() const { return layoutWidth() >= 900 && screenWidth() - kListPaneWidth - 1 >= kDetailsPaneLeast; }
    bool isCompactHeader() const { return !isWide(); }
    bool isTinyHeader() const { return layoutWidth() < 600; }
    static constexpr int kListPaneWidth = 320;
    // The least width of the details pane that shows every layout of the page whole: the widest
    // page's least width, the pane's padding on both sides and its scroll bar.
    static constexpr int kDetailsPaneLeast = 650;

    // --- operations ------------------------------------------------------------------------
    void _selectFirstInvoice();
    void _loadInvoiceDetails(size_t index);
    void _clearSelection(); // the compact header's back arrow
    void setSearchQuery(const QString& query);
    void setSelectedTemplate(const QString& name);
    void setSelectedPaperSize(const QString& name);
    void setPrintLanguage(const QString& language);

    // Actions on the selected invoice.
    void _onStatusMenuChoice(const QString& value);
    void _updateInvoiceStatus(const QString& status);
    void _handlePrintPdfInvoice();
    void _handleShareInvoice();
    void _handleEditInvoice();
    // Edit, share and print wait until the selected invoice's lines have answered.
    bool actionsReady() const { return selectedInvoice() && linesReady() && !m_isLoadingDetails; }

    // Where "Download PDF" writes; empty restores the user's documents folder.
    void setDownloadFolder(const QString& folder) { m_downloadFolder = folder; }
    QString downloadFolder() const;
    // Replaces the system print dialog (tests); empty restores it.
    void setPrintDialogRunner(PrintDialogRunner runner) { m_printRunner = std::move(runner); }

    // The page of the current state (as the details pane and the print preview show it).
    QFrame* _buildInvoicePrintTemplate() const;
    // The page for a PDF or a printer, on the chosen paper: made from the invoice's data without a
    // widget, laid out for the device's sheets and painted by the output job.
    std::shared_ptr<PagedDocument> outputDocument() const;

    // The file names "Download PDF" writes, and the writers themselves.
    // Writes the invoice's PDF whole or not at all; on failure `error` says why and names the folder.
    bool _downloadPdf(const Voucher& invoice, QString* writtenPath, QString* error = nullptr);
    bool _printNow(const Voucher& invoice);
    // What "Download PDF" and "Print Now" run: the page recorded here, written or printed by a job
    // off the UI thread with its progress sheet; null when nothing was started (a job under way, a
    // cancelled print dialog, no folder to save into).
    DocumentJob* _startPdfDownload(const Voucher& invoice);
    DocumentJob* _startPrint(const Voucher& invoice);

    void refreshView() override;

    // How a status badge reads and is coloured, on the colour `under` it (the surface when
    // invalid): the header's badge and the list's painted ones alike.
    struct BadgeLook {
        QString text;       // the status in capitals, in the current language
        QColor badgeColour; // the status colour
        QColor fill;        // the badge's tint (the status colour, faint)
        QColor tint;        // the tint as it shows on `under`
        QColor textColour;  // the status colour, deepened or lightened until it reads on the tint
    };
    static BadgeLook badgeLook(const QString& status, const QColor& under = QColor());

    static constexpr const char* kPaymentLinkPrefixKey = "paymentLinkPrefix";
    static QString paymentLinkPrefix();
    // Whether the share dialog offers a payment link: one is configured, or the workspace is on
    // the cloud service, whose payment pages the default link names.
    static bool paymentLinkServed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class LinesState { Loading, Loaded, Failed };
    // A record of a cached list, which stays valid while the list object lives.
    struct VoucherRef {
        SharedRecords<Voucher> list;
        size_t index = 0;
        bool operator==(const VoucherRef& o) const { return list == o.list && index == o.index; }
    };
    // The record `ref` names as the screen shows it: its edited copy, else the cached record.
    const Voucher* recordOf(const VoucherRef& ref) const;
    // Changes the screen's copy of the record `ref` names (made from the cached one at the first
    // change); nothing when the screen shows that list no more.
    void editRecord(const VoucherRef& ref, const std::function<void(Voucher&)>& change);

    void buildChrome();
    void render();
    void renderList();
    void renderDetails();
    QWidget* _buildDetailsHeader();
    // The header's row in a class: 2 full buttons, 1 compact (glyphs and a back arrow), 0 tiny
    // (the actions in the menu).
    QWidget* buildHeaderRow(int cls);
    int headerRoom() const;
    int fittingHeaderClass() const;
    QWidget* _buildCreditWarning();
    // `under`: what the badge stands on (the surface when invalid).
    QLabel* _buildStatusBadge(const QString& status, const QColor& under = QColor()) const;
    void applyPaneVisibility();
    void showPrintDialog();
    void showShareDialog();
    void showEditDialog();
    void saveQuickEdit(const VoucherRef& ref, const Json& body, const std::function<void(Voucher&)>& change);
    // What the page of the selected invoice is made from; `forPrint`: on the chosen paper.
    InvoicePrint::PageInput pageInput(bool forPrint) const;
    std::optional<QString> pdfPathFor(const Voucher& invoice, QString* error) const;
    // The printer chosen in the print dialog with the page for it; null when cancelled.
    std::shared_ptr<QPrinter> askForPrinter(const Voucher& invoice, std::shared_ptr<PagedDocument>* document);

    Json m_user;
    SharedRecords<Voucher> m_vouchers;
    // Edited copies of records, by list and index.
    std::map<std::pair<const RecordList<Voucher>*, size_t>, Voucher> m_edited;
    SharedBranchList m_branches;
    QString m_activeBranchId;
    QString m_baseCurrency;
    Callback m_onRefresh;
    Callback m_onNewInvoice;

    std::optional<VoucherRef> m_selected;
    JsonList m_invoiceLines;
    LinesState m_linesState = LinesState::Failed;
    quint64 m_linesRequest = 0;
    bool m_isLoadingDetails = false;
    int m_pendingSaves = 0; // quick edits under way
    QString m_searchQuery;
    QString m_selectedTemplate = QStringLiteral("Modern");
    QString m_selectedPaperSize = QStringLiteral("A4");
    QString m_printLanguage;

    QString m_downloadFolder;
    PrintDialogRunner m_printRunner;
    QPointer<DocumentJob> m_outputJob; // the PDF or print under way

    // Widgets.
    QFrame* m_listPane = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_newButton = nullptr;
    // The listed invoices: positions in the list, filtered over keys read once per list (a
    // keystroke compares texts and changes no widget), painted as they come into sight.
    InvoiceListView* m_listView = nullptr;
    QLabel* m_noInvoices = nullptr;
    InvoiceRegistryModel::RowFilter m_filter;
    bool m_listStale = true; // the list, the branch, the search or an edit changed what is listed
    QFrame* m_detailsPane = nullptr;
    QFrame* m_paneDivider = nullptr; // between the list and the details, on wide layouts
    QVBoxLayout* m_detailsLayout = nullptr;
    QPointer<QDialog> m_printDialog;
    std::function<void()> m_rerenderPrintDialog;
    int m_lastWidthClass = -1;
    int m_headerClass = -1;
    std::array<int, 3> m_headerNeeds{0, 0, 0};
};

// The invoice details screen's actions on the selected invoice: status changes, the print preview
// with PDF export and printing, the share dialog and the quick edit (their rules are in
// invoice_actions.cpp).
#include "utils/async.h"
#include "screens/invoices/invoice_actions.h"

#include "screens/invoices/invoice_details_screen.h"
#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_templates.h"
#include "services/api_client.h"
#include "services/invoices_service.h"
#include "services/vouchers_service.h"
#include "vouchers/voucher_amounts.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "prefs/preferences_store.h"
#include "widgets/style_kit.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"
#include "widgets/voucher_form_kit.h"
#include "widgets/job_progress.h"
#include "widgets/paged_output.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#ifndef KESTROVA_CLOUD_HOST
// The default host for the payment link prefix and for the check of whether payment pages are
// served.
#define KESTROVA_CLOUD_HOST "cloud.kestrova.example"
#endif



namespace {

using JsonUtil::isSuccess;

// The glyph is drawn in the accent colour, followed by two non-breaking spaces and the text. Both
// are HTML-escaped, so a '<' or '&' in a voucher number shows as written. The unformatted text is
// kept in the "plainTitle" property.
QLabel* dialogTitle(const QString& glyph, const QString& text)
{
    auto* l = new QLabel;
    l->setTextFormat(Qt::RichText);
    l->setText(QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;&nbsp;%3")
                   .arg(AppTheme::accent().name(), glyph.toHtmlEscaped(), text.toHtmlEscaped()));
    l->setFont(chromeFont(16, QFont::Bold, true));
    l->setObjectName(QStringLiteral("dialogTitle"));
    l->setProperty("plainTitle", text);
    StyleKit::alignLeading(l); // on the reading side, whatever the title's own language
    return l;
}

// The default print dialog runner. The dialog writes the user's printer and paper choices into
// `printer`, and exec() blocks in a nested event loop until it closes.
bool runSystemPrintDialog(QWidget* parent, QPrinter* printer)
{
    QPrintDialog dialog(printer, parent);
    InvoiceActions::keepSystemLook(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

QString InvoiceDetailsScreen::paymentLinkPrefix()
{
    const auto stored = PreferencesStore::instance().text(QString::fromLatin1(kPaymentLinkPrefixKey));
    if (stored && !stored->isEmpty())
        return *stored;
    return QStringLiteral("https://") + QStringLiteral(KESTROVA_CLOUD_HOST) + QStringLiteral("/pay/");
}

bool InvoiceDetailsScreen::paymentLinkServed()
{
    // A link of its own (the setting), or the cloud service's while the workspace is there: a
    // workspace on a server of its own has no payment page at the cloud's address.
    const auto stored = PreferencesStore::instance().text(QString::fromLatin1(kPaymentLinkPrefixKey));
    if (stored && !stored->isEmpty())
        return true;
    // Only the host part of the base URL is compared, ignoring case, so a port or a path on the
    // base URL makes no difference.
    return QUrl(ApiClient::currentBaseUrl()).host().compare(QStringLiteral(KESTROVA_CLOUD_HOST), Qt::CaseInsensitive) == 0;
}

// An explicit m_downloadFolder wins over everything. Otherwise the Documents location is used,
// then the home folder. The result can still be empty, which pdfPathFor reports as an error.
QString InvoiceDetailsScreen::downloadFolder() const
{
    if (!m_downloadFolder.isEmpty())
        return m_downloadFolder;
    // Tests never write into a real user's documents.
    if (QStandardPaths::isTestModeEnabled())
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Documents");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return folder;
}

// The values come from statusMenuItems. Anything that is not one of the three action values is
// taken as a status name.
void InvoiceDetailsScreen::_onStatusMenuChoice(const QString& value)
{
    if (value == QLatin1String("edit"))
        _handleEditInvoice();
    else if (value == QLatin1String("share"))
        _handleShareInvoice();
    else if (value == QLatin1String("print"))
        _handlePrintPdfInvoice();
    else
        _updateInvoiceStatus(value);
}

void InvoiceDetailsScreen::_updateInvoiceStatus(const QString& status)
{
    // Without a selected invoice nothing is sent.
    if (!selectedInvoice())
        return;
    // The reference is copied, so a selection change while the request runs does not send the
    // reply to another invoice.
    const VoucherRef ref = *m_selected;
    const Voucher& inv = *recordOf(ref);
    // The user's dataid when the user is a JSON object holding one; otherwise a null Json goes
    // into the body.
    const Json body = InvoiceActions::statusChangeBody(m_user.is_object() && m_user.contains("dataid") ? m_user["dataid"] : Json(),
                                                       inv.id, status);
    QPointer<InvoiceDetailsScreen> self(this);
    // Copied so that the refresh callback can still run after the screen has been destroyed.
    const Callback onRefresh = m_onRefresh;
    // The reply applies to the invoice the request was made for, even when the view has gone.
    afterAll(InvoicesService::updateStatus(body), [self, ref, status, onRefresh](const Json& reply) {
        // A failed reply changes nothing and shows nothing.
        if (!isSuccess(reply))
            return;
        if (self) {
            // The record is edited by reference, not through the current selection.
            self->editRecord(ref, [&status](Voucher& record) { InvoiceActions::applyStatus(record, status); });
            self->render();
            // The status is looked up in the same translation context as the status names listed
            // in invoiceSummary.
            TransientMessages::instance().showSuccess(QCoreApplication::translate("InvoiceActions", "Invoice status updated to %1").arg(QCoreApplication::translate("InvoiceActions", status.toUtf8().constData())));
        }
        // Runs whether or not the screen still exists.
        if (onRefresh)
            onRefresh();
    });
}

// --- Print preview --------------------------------------------------------------------------------

void InvoiceDetailsScreen::_handlePrintPdfInvoice()
{
    // actionsReady() guards this path; showPrintDialog itself dereferences the selection without
    // checking it.
    if (!actionsReady())
        return;
    showPrintDialog();
}

void InvoiceDetailsScreen::showPrintDialog()
{
    // A copy of the invoice, so the dialog's buttons act on the invoice shown even if the
    // selection changes while the dialog is open.
    const Voucher invoice = *selectedInvoice();
    const QString number = invoice.voucherNo;
    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("printPreviewDialog"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setModal(true);
    dlg->setWindowTitle(QCoreApplication::translate("InvoiceActions", "Print Document (%1)").arg(AppLocale::leftToRight(number)));
    const QWidget* win = window();
    // 90% of the window's height, or of 800 when there is no window.
    const int maxHeight = int((win ? win->height() : 800) * 0.9);
    dlg->setMaximumWidth(750);
    // At most 750 wide, and no wider than the window.
    dlg->resize(std::min(750, win ? win->width() : 750), maxHeight);
    // The floor of 200 keeps a very short window from squeezing the dialog below a usable height.
    dlg->setMaximumHeight(std::max(200, maxHeight));

    auto* col = new QVBoxLayout(dlg);
    col->setContentsMargins(20, 16, 20, 16);
    col->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(dialogTitle(QStringLiteral("\u25A4"), QCoreApplication::translate("InvoiceActions", "Print Document (%1)").arg(AppLocale::leftToRight(number))), 1);
    auto* language = new QComboBox;
    language->setObjectName(QStringLiteral("printLanguageCombo"));
    // No emoji or flags: the installed UI fonts have no glyphs for them.
    language->addItem(QStringLiteral("\u21C4 ") + QCoreApplication::translate("InvoiceActions", "Bilingual (AR/EN)"), PageLanguage::kBilingual);
    // This label is written in Arabic and is not passed through translation.
    language->addItem(QStringLiteral("\u0639 العربية"), PageLanguage::kArabic);
    language->addItem(QStringLiteral("Aa ") + QCoreApplication::translate("InvoiceActions", "English"), PageLanguage::kEnglish);
    // findData gives -1 when the stored language is not among the items, and the max turns that
    // into the first item, Bilingual.
    language->setCurrentIndex(std::max(0, language->findData(m_printLanguage)));
    titleRow->addWidget(language);
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("closePreviewButton"));
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    titleRow->addWidget(close);
    col->addLayout(titleRow);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("previewScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    col->addWidget(scroll, 1);
    // Rebuilds the preview from the current settings. deleteLater defers destroying the old
    // content until control returns to the event loop.
    auto fill = [this, scroll] {
        if (QWidget* old = scroll->takeWidget()) {
            old->hide();
            old->deleteLater();
        }
        auto* holder = new QWidget;
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(4, 4, 4, 4);
        hl->addWidget(_buildInvoicePrintTemplate());
        hl->addStretch(1);
        scroll->setWidget(holder);
    };
    fill();
    // With these stored, code outside this dialog, such as a language change, can rebuild the open
    // preview through `fill`.
    m_printDialog = dlg;
    m_rerenderPrintDialog = fill;

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* download = new QPushButton(QStringLiteral("\u21E9  ") + QCoreApplication::translate("InvoiceActions", "Download PDF"));
    download->setObjectName(QStringLiteral("downloadPdfButton"));
    download->setProperty("variant", "outlined");
    auto* print = new QPushButton(QStringLiteral("\u25A4  ") + QCoreApplication::translate("InvoiceActions", "Print Now"));
    print->setObjectName(QStringLiteral("printNowButton"));
    footer->addWidget(download);
    footer->addWidget(print);
    col->addLayout(footer);

    // activated fires only when the user chooses an item, so setting the index above does not
    // trigger this.
    connect(language, &QComboBox::activated, this, [this, language](int index) {
        setPrintLanguage(language->itemData(index).toString());
    });
    connect(close, &QToolButton::clicked, dlg, &QDialog::close);
    // The dialog closes first; with WA_DeleteOnClose it is then deleted. The job works on the
    // captured copy of the invoice.
    connect(download, &QPushButton::clicked, this, [this, dlg, invoice] {
        dlg->close();
        _startPdfDownload(invoice);
    });
    connect(print, &QPushButton::clicked, this, [this, dlg, invoice] {
        dlg->close();
        _startPrint(invoice);
    });
    // `fill` refers to the scroll area, which is destroyed with the dialog, so it must be dropped
    // when the dialog goes.
    connect(dlg, &QObject::destroyed, this, [this] { m_rerenderPrintDialog = nullptr; });
    // open() shows the dialog modally and returns at once, without a nested event loop.
    dlg->open();
}

// Made here, on the UI thread, from the invoice's data alone (no widget is built): the job lays
// the page out for the PDF's or the printer's sheets and paints it.
std::shared_ptr<PagedDocument> InvoiceDetailsScreen::outputDocument() const
{
    // Built from the current paper size and theme, so a later change to either does not affect a
    // document already handed to a job.
    return InvoicePrint::pageDocument(pageInput(true), AppTheme::currentThemeData(), InvoicePrint::paperLayout(m_selectedPaperSize));
}

// `error` is optional and is written only when no folder is available.
std::optional<QString> InvoiceDetailsScreen::pdfPathFor(const Voucher& invoice, QString* error) const
{
    const QString folder = downloadFolder();
    if (folder.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("InvoiceActions", "there is no folder to save into");
        return std::nullopt;
    }
    // Never overwrite an earlier download: "Invoice_X.pdf", "Invoice_X (2).pdf", ...
    return PagedOutput::uniquePath(folder, InvoiceActions::pdfFileName(invoice.voucherNo));
}

// Writes the PDF synchronously, with no progress job. writtenPath receives the path the writer
// reports, and error receives the message on failure.
bool InvoiceDetailsScreen::_downloadPdf(const Voucher& invoice, QString* writtenPath, QString* error)
{
    const auto path = pdfPathFor(invoice, error);
    if (!path)
        return false;
    const auto document = outputDocument();
    // Through a temporary file beside the final one, renamed only once whole, so a failure (a full
    // disk) never leaves a half-written PDF under the invoice's name.
    const JobResult result = PagedOutput::writePdfFileIn(*document, *path, QStringLiteral("Invoice ") + invoice.voucherNo);
    if (!result.completed()) {
        if (error)
            *error = result.error;
        return false;
    }
    if (writtenPath)
        *writtenPath = result.path;
    return true;
}

DocumentJob* InvoiceDetailsScreen::_startPdfDownload(const Voucher& invoice)
{
    // Only one output job runs at a time. While one is active this returns nullptr and shows
    // nothing.
    if (m_outputJob)
        return nullptr;
    const QString number = invoice.voucherNo;
    const QString shown = AppLocale::leftToRight(number);
    QString error;
    // The path is chosen on the UI thread before the job starts, so the job only writes to it.
    const auto path = pdfPathFor(invoice, &error);
    if (!path) {
        TransientMessages::instance().showError(QCoreApplication::translate("InvoiceActions", "Could not save the PDF of invoice %1: %2.").arg(shown, error));
        return nullptr;
    }
    const auto document = outputDocument();
    const QString title = QStringLiteral("Invoice ") + number;
    // The worker lambda holds only shared and copied data and reports progress and cancellation
    // through `control`. The result lambda uses only `shown`, so it never touches the screen.
    m_outputJob = JobProgress::run(
        this, JobProgress::writingPdfTitle(QCoreApplication::translate("InvoiceActions", "Invoice %1").arg(shown)),
        [document, path = *path, title](JobControl& control) { return PagedOutput::writePdfFileIn(*document, path, title, &control); },
        [shown](const JobResult& result) {
            // Only a file committed whole is reported as saved; a cancel leaves nothing and says nothing.
            if (result.outcome == JobResult::Completed)
                TransientMessages::instance().showSuccess(QCoreApplication::translate("InvoiceActions", "Invoice %1 PDF downloaded successfully. Saved as %2")
                                                              .arg(shown, AppLocale::leftToRight(QDir::toNativeSeparators(result.path))));
            else if (result.outcome == JobResult::Failed)
                TransientMessages::instance().showError(QCoreApplication::translate("InvoiceActions", "Could not save the PDF of invoice %1: %2.")
                                                            .arg(shown, result.error));
        });
    return m_outputJob;
}

namespace {

// Prints the page; a roll the print dialog left as it was set up gets the page's whole length
// first (known only once the page is laid out, which is the job's work).
JobResult printOnPaper(PagedDocument& document, QPrinter& printer, const QPageLayout& asked, JobControl* control)
{
    // The document's layout is applied only when the dialog left the printer's layout as first set
    // and the laid-out page differs from it, as when a roll has been lengthened. Paper the user
    // chose in the dialog is kept.
    if (printer.pageLayout().isEquivalentTo(asked) && !document.pageLayout().isEquivalentTo(asked))
        printer.setPageLayout(document.pageLayout());
    return PagedOutput::printPages(document, printer, 0.0, control);
}

} // namespace

// Returns null when the dialog is cancelled or the screen is destroyed while the dialog is up;
// `*document` is then left untouched. On success, `*document` holds a fresh document.
std::shared_ptr<QPrinter> InvoiceDetailsScreen::askForPrinter(const Voucher& invoice, std::shared_ptr<PagedDocument>* document)
{
    // At the printer's own resolution, on the chosen paper (a roll at its usual length until the
    // page is laid out).
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Invoice ") + invoice.voucherNo);
    const InvoicePrint::PaperLayout paper = InvoicePrint::paperLayout(m_selectedPaperSize);
    // The printer starts on the layout derived from the selected paper size, the same layout later
    // passed to printOnPaper as `asked`.
    printer->setPageLayout(InvoicePrint::pageLayoutFor(paper, -1));
    // A runner set in m_printRunner replaces the system print dialog.
    const PrintDialogRunner runner = m_printRunner ? m_printRunner : PrintDialogRunner(runSystemPrintDialog);
    QPointer<InvoiceDetailsScreen> self(this);
    // The dialog runs a nested event loop during which the screen can be destroyed, so `self` is
    // checked before any member is used.
    if (!runner(this, printer.get()) || !self)
        return nullptr; // cancelled: nothing printed, nothing shown
    // Laid out by the job for the sheets the dialog left in place (the user may have chosen
    // another paper).
    *document = outputDocument();
    return printer;
}

// Prints synchronously on the UI thread, with no progress job, and shows the outcome as a message.
bool InvoiceDetailsScreen::_printNow(const Voucher& invoice)
{
    const QString number = invoice.voucherNo;
    std::shared_ptr<PagedDocument> document;
    const std::shared_ptr<QPrinter> printer = askForPrinter(invoice, &document);
    if (!printer)
        return false;
    // Recomputed exactly as askForPrinter set it, so printOnPaper can tell whether the dialog
    // changed the layout. This relies on m_selectedPaperSize not changing in between.
    const QPageLayout asked = InvoicePrint::pageLayoutFor(InvoicePrint::paperLayout(m_selectedPaperSize), -1);
    if (!printOnPaper(*document, *printer, asked, nullptr).completed()) {
        TransientMessages::instance().showError(QCoreApplication::translate("InvoiceActions", "Printing invoice %1 failed.").arg(AppLocale::leftToRight(number)));
        return false;
    }
    TransientMessages::instance().showSuccess(QCoreApplication::translate("InvoiceActions", "Sent Invoice %1 to printer queue.").arg(AppLocale::leftToRight(number)));
    return true;
}

DocumentJob* InvoiceDetailsScreen::_startPrint(const Voucher& invoice)
{
    // The busy check comes before the print dialog, so no dialog appears while another job is
    // running.
    if (m_outputJob)
        return nullptr;
    std::shared_ptr<PagedDocument> document;
    const std::shared_ptr<QPrinter> printer = askForPrinter(invoice, &document);
    if (!printer)
        return nullptr;
    const QPageLayout asked = InvoicePrint::pageLayoutFor(InvoicePrint::paperLayout(m_selectedPaperSize), -1);
    const QString shown = AppLocale::leftToRight(invoice.voucherNo);
    m_outputJob = JobProgress::run(
        this, JobProgress::printingTitle(QCoreApplication::translate("InvoiceActions", "Invoice %1").arg(shown)),
        [document, printer, asked](JobControl& control) { return printOnPaper(*document, *printer, asked, &control); },
        [shown](const JobResult& result) {
            // Sent only once the printer took every page; a cancelled job is never reported as sent.
            if (result.outcome == JobResult::Completed)
                TransientMessages::instance().showSuccess(QCoreApplication::translate("InvoiceActions", "Sent Invoice %1 to printer queue.").arg(shown));
            else if (result.outcome == JobResult::Failed)
                TransientMessages::instance().showError(QCoreApplication::translate("InvoiceActions", "Printing invoice %1 failed.").arg(shown));
        });
    return m_outputJob;
}

// --- Share ----------------------------------------------------------------------------------------

void InvoiceDetailsScreen::_handleShareInvoice()
{
    // actionsReady() guards this path; showShareDialog dereferences the selection directly.
    if (!actionsReady())
        return;
    showShareDialog();
}

void InvoiceDetailsScreen::showShareDialog()
{
    // A copy of the invoice, so the summary and link describe the invoice as it was when the
    // dialog opened.
    const Voucher invoice = *selectedInvoice();
    const QString number = invoice.voucherNo;
    // m_branches is dereferenced here without a check.
    const Branch seller = InvoicePrint::sellerBranch(invoice, *m_branches, m_user);
    // The TRN line appears only when sellerTrn returns a non-empty number.
    const QString summary = InvoiceActions::invoiceSummary(invoice, m_baseCurrency, InvoicePrint::sellerTrn(seller, m_user));
    // The link is built even when it will not be offered; the button is then hidden below.
    const QString link = InvoiceActions::paymentLink(paymentLinkPrefix(), invoice);

    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("shareDialog"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setModal(true);
    dlg->setWindowTitle(QCoreApplication::translate("InvoiceActions", "Share Invoice %1").arg(AppLocale::leftToRight(number)));
    auto* col = new QVBoxLayout(dlg);
    col->setContentsMargins(24, 20, 24, 16);
    col->setSpacing(12);
    col->addWidget(dialogTitle(QStringLiteral("\u21AA"), QCoreApplication::translate("InvoiceActions", "Share Invoice %1").arg(AppLocale::leftToRight(number))));
    // Trimmed for display only. The Copy button puts the untrimmed summary, with its final
    // newline, on the clipboard.
    auto* text = new QLabel(summary.trimmed());
    text->setObjectName(QStringLiteral("shareSummary"));
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(11);
    // The monospaced face has no Arabic letters: an Arabic summary reads in the body font.
    text->setFont(AppLocale::isArabic() ? chromeFont(14) : mono);
    text->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 8px; padding: 12px; color: %2; background: %3; }")
                            .arg(cssRgba(AppTheme::border()), cssRgba(AppTheme::textPrimary()), cssRgba(AppTheme::background())));
    col->addWidget(text);
    auto* copySummary = new QPushButton(QStringLiteral("\u2750  ") + QCoreApplication::translate("InvoiceActions", "Copy Summary to Clipboard"));
    copySummary->setObjectName(QStringLiteral("copySummaryButton"));
    auto* copyLink = new QPushButton(QStringLiteral("\u260D  ") + QCoreApplication::translate("InvoiceActions", "Copy Payment Settlement Link"));
    copyLink->setObjectName(QStringLiteral("copyLinkButton"));
    copyLink->setProperty("variant", "outlined");
    col->addWidget(copySummary);
    col->addWidget(copyLink);
    // The same preference check as paymentLinkPrefix, plus the host of the current server.
    if (!paymentLinkServed()) {
        // Not offered: the page it would name does not exist for this workspace.
        copyLink->hide();
        auto* note = new QLabel(QCoreApplication::translate("InvoiceActions",
                                                            "No payment link here: payment pages are made by the cloud service, "
                                                            "and this workspace is on a server of its own (%1).")
                                    .arg(AppLocale::leftToRight(QUrl(ApiClient::currentBaseUrl()).host())));
        note->setObjectName(QStringLiteral("paymentLinkNote"));
        note->setWordWrap(true);
        note->setTextFormat(Qt::PlainText);
        note->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(AppTheme::textSecondary())));
        col->addWidget(note);
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new QPushButton(QCoreApplication::translate("InvoiceActions", "Close"));
    close->setObjectName(QStringLiteral("closeShareButton"));
    close->setProperty("variant", "text");
    actions->addWidget(close);
    col->addLayout(actions);

    connect(close, &QPushButton::clicked, dlg, &QDialog::close);
    // With the dialog as context, the connection ends when the dialog is deleted. The dialog
    // closes before the message shows.
    connect(copySummary, &QPushButton::clicked, dlg, [dlg, summary] {
        QGuiApplication::clipboard()->setText(summary);
        dlg->close();
        TransientMessages::instance().showSuccess(QCoreApplication::translate("InvoiceActions", "Invoice summary copied to clipboard!"));
    });
    connect(copyLink, &QPushButton::clicked, dlg, [dlg, link] {
        QGuiApplication::clipboard()->setText(link);
        dlg->close();
        TransientMessages::instance().showSuccess(QCoreApplication::translate("InvoiceActions", "Payment link copied: %1").arg(AppLocale::leftToRight(link)));
    });
    dlg->open();
}

// --- Quick edit -----------------------------------------------------------------------------------

void InvoiceDetailsScreen::_handleEditInvoice()
{
    // actionsReady() guards this path; showEditDialog dereferences m_selected without checking it.
    if (!actionsReady())
        return;
    showEditDialog();
}

void InvoiceDetailsScreen::showEditDialog()
{
    const VoucherRef ref = *m_selected;
    // A copy, taken only to prefill the fields. Saving rereads the record through `ref`.
    const Voucher invoice = *recordOf(ref);
    const QString number = invoice.voucherNo;
    const InvoiceActions::QuickEditFields f = InvoiceActions::prefill(invoice);

    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("quickEditDialog"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setModal(true);
    dlg->setWindowTitle(QCoreApplication::translate("InvoiceActions", "Edit Invoice %1").arg(AppLocale::leftToRight(number)));
    auto* col = new QVBoxLayout(dlg);
    col->setContentsMargins(24, 20, 24, 16);
    col->setSpacing(12);
    col->addWidget(dialogTitle(QStringLiteral("\u270E"), QCoreApplication::translate("InvoiceActions", "Edit Invoice %1").arg(AppLocale::leftToRight(number))));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    // The content is fixed at 500 wide, and the scroll area's minimum of 510 leaves room around
    // it.
    content->setFixedWidth(500);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(10);
    // Builds a label over a line edit in one box and returns the box, for layout, with the edit,
    // for reading. The object name goes on the edit.
    auto field = [&](const char* name, const QString& labelText, const QString& value) {
        auto* box = new QWidget;
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(4);
        auto* l = new QLabel(labelText);
        l->setProperty("textStyle", "inputLabel");
        StyleKit::alignLeading(l); // over its field's reading edge
        auto* e = new QLineEdit(value);
        e->setObjectName(QLatin1String(name));
        bl->addWidget(l);
        bl->addWidget(e);
        return std::pair<QWidget*, QLineEdit*>(box, e);
    };
    auto pairRow = [&](QWidget* a, QWidget* b) {
        auto* r = new QHBoxLayout;
        r->setSpacing(12);
        r->addWidget(a, 1);
        r->addWidget(b, 1);
        form->addLayout(r);
    };
    auto [customerBox, customer] = field("editCustomerName", QCoreApplication::translate("InvoiceActions", "Customer / Company Name"), f.customerName);
    auto [dateBox, date] = field("editVoucherDate", QCoreApplication::translate("InvoiceActions", "Invoice Date (YYYY-MM-DD)"), f.voucherDate);
    auto [dueBox, due] = field("editDueDate", QCoreApplication::translate("InvoiceActions", "Due Date (YYYY-MM-DD)"), f.dueDate);
    auto [salesBox, sales] = field("editSalesperson", QCoreApplication::translate("InvoiceActions", "Salesperson"), f.salesperson);
    auto [shipBox, ship] = field("editShipping", QCoreApplication::translate("InvoiceActions", "Shipping Charges"), f.shippingCharges);
    auto [adjBox, adj] = field("editAdjustment", QCoreApplication::translate("InvoiceActions", "Adjustment"), f.adjustment);
    // Hints for on-screen keyboards only; any text can still be typed and is checked by validate.
    ship->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    adj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    form->addWidget(customerBox);
    pairRow(dateBox, dueBox);
    form->addWidget(salesBox);
    pairRow(shipBox, adjBox);
    // Hidden until a check fails.
    auto* error = new QLabel;
    error->setObjectName(QStringLiteral("editError"));
    error->setWordWrap(true);
    error->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssRgba(QColor::fromRgba(AppThemePalette::kDanger))));
    error->hide();
    form->addWidget(error);
    scroll->setWidget(content);
    scroll->setMinimumWidth(510);
    col->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(QCoreApplication::translate("InvoiceActions", "Cancel"));
    cancel->setObjectName(QStringLiteral("cancelEditButton"));
    cancel->setProperty("variant", "text");
    auto* save = new QPushButton(QCoreApplication::translate("InvoiceActions", "Save Changes"));
    save->setObjectName(QStringLiteral("saveEditButton"));
    actions->addWidget(cancel);
    actions->addWidget(save);
    col->addLayout(actions);

    // Marks the refused fields and shows the first reason; true when the fields can be saved. Once
    // shown, the marks follow the typing, so a mended field loses its mark and the message goes.
    auto checked = std::make_shared<bool>(false);
    // The edits are captured as explicit copies because C++17 lambdas cannot capture structured
    // bindings directly.
    const auto showEditProblems = [=, date = date, due = due, ship = ship, adj = adj](bool focus) {
        const InvoiceActions::QuickEditFields edited{customer->text(), date->text(), due->text(),
                                                     sales->text(), ship->text(), adj->text()};
        const bool dateBad = !InvoiceActions::isValidDate(edited.voucherDate);
        const bool dueBad = !edited.dueDate.isEmpty() && !InvoiceActions::isValidDate(edited.dueDate);
        // An empty name is passed because only whether a problem exists matters here.
        const bool shipBad = bool(InvoiceActions::amountProblem(QString(), edited.shippingCharges));
        const bool adjBad = bool(InvoiceActions::amountProblem(QString(), edited.adjustment));
        QLineEdit* first = nullptr;
        // The order matches the order of checks in validate, so the field brought into view is the
        // one the message names.
        for (auto [e, bad] : {std::pair<QLineEdit*, bool>(date, dateBad), std::pair<QLineEdit*, bool>(due, dueBad),
                              std::pair<QLineEdit*, bool>(ship, shipBad), std::pair<QLineEdit*, bool>(adj, adjBad)}) {
            FormKit::markError(e, bad);
            if (bad && !first)
                first = e;
        }
        // After a fully valid check, `checked` goes back to false, and later typing is not
        // re-checked until Save.
        const auto problem = InvoiceActions::validate(edited);
        *checked = bool(problem);
        error->setText(problem.value_or(QString()));
        error->setVisible(bool(problem));
        if (focus && first)
            FormKit::bringIntoView(scroll, first);
        return !problem;
    };
    for (QLineEdit* e : {date, due, ship, adj})
        connect(e, &QLineEdit::textEdited, dlg, [checked, showEditProblems] {
            if (*checked)
                showEditProblems(false);
        });
    connect(cancel, &QPushButton::clicked, dlg, &QDialog::close);
    connect(save, &QPushButton::clicked, this,
            [this, dlg, ref, customer = customer, date = date, due = due, sales = sales, ship = ship, adj = adj,
             showEditProblems] {
                const InvoiceActions::QuickEditFields edited{customer->text(), date->text(), due->text(),
                                                             sales->text(), ship->text(), adj->text()};
                // Marks the fields, shows the first reason and brings that field into view;
                // nothing is saved while a problem remains.
                if (!showEditProblems(true))
                    return;
                // The record may have gone, for example after a refresh, while the dialog was
                // open. The dialog then closes without saving.
                const Voucher* record = recordOf(ref);
                if (!record) {
                    dlg->close();
                    return;
                }
                // The body is built from the record as it is now. Lines are included only when the
                // same invoice is still selected and its lines have loaded; otherwise null is
                // passed, `items` is left out and the server keeps its lines.
                const Json body = InvoiceActions::quickEditBody(*record, edited, m_baseCurrency,
                                                                m_selected && *m_selected == ref && linesLoaded() ? &m_invoiceLines
                                                                                                                  : nullptr);
                dlg->close();
                // The change copies the fields and the body, so the record is edited only from the
                // figures that were sent.
                saveQuickEdit(ref, body, [edited, body](Voucher& v) { InvoiceActions::applyQuickEdit(v, edited, body); });
            });
    dlg->open();
}

void InvoiceDetailsScreen::saveQuickEdit(const VoucherRef& ref, const Json& body, const std::function<void(Voucher&)>& change)
{
    // A count rather than a flag, so overlapping saves keep the spinner on until the last one
    // returns.
    ++m_pendingSaves;
    m_isLoadingDetails = true;
    render();
    // Taken from the body, so the message names the number that was sent.
    const QString number = JsonUtil::text(body, "voucher_no");
    QPointer<InvoiceDetailsScreen> self(this);
    const Callback onRefresh = m_onRefresh;
    afterAll(VouchersService::quickEdit(JsonUtil::text(m_user, "dataid"), body),
        [self, ref, change, number, onRefresh](const Json& reply) {
            const bool ok = isSuccess(reply);
            if (self) {
                // Only a successful reply edits the record. A failure leaves it unchanged and
                // shows no message here.
                if (ok)
                    self->editRecord(ref, change);
                // The spinner stays while the selected invoice's lines or another save are under way.
                --self->m_pendingSaves;
                // The spinner stays on while the selected invoice's lines are still loading or
                // another save is pending.
                self->m_isLoadingDetails = self->m_linesState == LinesState::Loading || self->m_pendingSaves > 0;
                self->render();
                if (ok)
                    TransientMessages::instance().showSuccess(QCoreApplication::translate("InvoiceActions", "Invoice %1 updated successfully.")
                                                                  .arg(AppLocale::leftToRight(number)));
            }
            // Runs only after a success, whether or not the screen still exists.
            if (ok && onRefresh)
                onRefresh();
        });
}

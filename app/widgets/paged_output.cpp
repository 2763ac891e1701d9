#include "widgets/paged_output.h"

#include "utils/app_locale.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QLocale>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

QPageLayout PagedDocument::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

namespace PagedOutput {

bool render(PagedDocument& document, QPagedPaintDevice* device, double widthMm, JobControl* control)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const QRect area = painter.viewport();
    const int width = std::max(1, document.logicalWidth());
    qreal scale = qreal(area.width()) / width;
    if (widthMm > 0)
        scale = std::min(scale, device->logicalDpiX() * widthMm / 25.4 / width);
    if (!(scale > 0)) {
        painter.end();
        return false;
    }
    const QSizeF pageSize(width, std::floor(area.height() / scale));
    const int pages = std::max(1, document.layoutPages(pageSize));
    if (control)
        control->setTotal(pages);
    for (int i = 0; i < pages; ++i) {
        if (control && control->isCancelled()) {
            // A printer drops what it was given where it can; the caller discards a file.
            if (auto* printer = dynamic_cast<QPrinter*>(device))
                printer->abort();
            painter.end();
            return false;
        }
        if (i > 0 && !device->newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(scale, scale);
        painter.setClipRect(QRectF(QPointF(0, 0), pageSize));
        document.paintPage(painter, i, pageSize);
        painter.restore();
        if (control)
            control->setDone(i + 1);
    }
    return painter.end();
}

namespace {

QString nativeFolderOf(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absolutePath()); }

// Opens `file`, the QSaveFile of `path`, for writing; when it cannot, `result` says why and names
// the folder.
bool openInFolder(QSaveFile& file, const QString& path, JobResult& result)
{
    result.folder = nativeFolderOf(path);
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        result.error = QCoreApplication::translate("PagedOutput", "the folder %1 does not exist").arg(result.folder);
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = QCoreApplication::translate("PagedOutput", "the folder %1 cannot be written (%2)").arg(result.folder, file.errorString());
        return false;
    }
    return true;
}

// The PDF at `path` through a temporary file beside it (QSaveFile), on `layout` at `resolution`.
JobResult writePdfThroughSaveFile(PagedDocument& document, const QString& path, const QString& title, const QPageLayout& layout,
                                  int resolution, double widthMm, JobControl* control)
{
    JobResult result;
    QSaveFile file(path);
    if (!openInFolder(file, path, result))
        return result;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(resolution);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kestrova"));
        painted = render(document, &writer, widthMm, control);
    }
    if (control)
        result.pages = control->done();
    if (control && control->isCancelled()) {
        file.cancelWriting(); // the temporary file goes, nothing appears at `path`
        result.outcome = JobResult::Cancelled;
        return result;
    }
    if (!painted) {
        file.cancelWriting();
        result.error = QCoreApplication::translate("PagedOutput", "the pages could not be written into the folder %1").arg(result.folder);
        return result;
    }
    if (file.size() == 0 || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        result.error = QCoreApplication::translate("PagedOutput", "the file could not be completed in the folder %1 (%2)").arg(result.folder, reason);
        return result;
    }
    result.outcome = JobResult::Completed;
    result.path = path;
    return result;
}

} // namespace

JobResult writePdfFile(PagedDocument& document, const QString& path, const QString& title, JobControl* control)
{
    return writePdfThroughSaveFile(document, path, title, document.pageLayout(), 300, 0.0, control);
}

JobResult writeWholeFile(const QString& path, const QByteArray& bytes)
{
    JobResult result;
    QSaveFile file(path);
    if (!openInFolder(file, path, result))
        return result;
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        result.error = QCoreApplication::translate("PagedOutput", "the file could not be completed in the folder %1 (%2)").arg(result.folder, reason);
        return result;
    }
    result.outcome = JobResult::Completed;
    result.path = path;
    return result;
}

JobResult writePdfFileIn(PagedDocument& document, const QString& path, const QString& title, JobControl* control)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        JobResult result;
        result.folder = nativeFolderOf(path);
        result.error = QCoreApplication::translate("PagedOutput", "the folder %1 cannot be made").arg(result.folder);
        return result;
    }
    return writePdfFile(document, path, title, control);
}

bool writePdf(PagedDocument& document, const QString& path, const QString& title)
{
    return writePdfFile(document, path, title).completed();
}

JobResult printPages(PagedDocument& document, QPrinter& printer, double widthMm, JobControl* control)
{
    // Printing to a PDF file ("Print to File"): the file follows the rule of the downloads, whole
    // or not at all, written by the same PDF engine on the printer's paper and resolution.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfThroughSaveFile(document, printer.outputFileName(), printer.docName(), printer.pageLayout(),
                                       printer.resolution(), widthMm, control);
    JobResult result;
    const bool printed = render(document, &printer, widthMm, control);
    if (control)
        result.pages = control->done();
    if (control && control->isCancelled())
        result.outcome = JobResult::Cancelled;
    else if (printed)
        result.outcome = JobResult::Completed;
    else
        result.error = QCoreApplication::translate("PagedOutput", "the printer did not take the job");
    return result;
}

QString pageProgressText(int done, int total)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QCoreApplication::translate("PagedOutput", "Page %1 of %2")
        .arg(AppLocale::leftToRight(english.toString(done)), AppLocale::leftToRight(english.toString(total)));
}

QString uniquePath(const QString& folder, const QString& fileName)
{
    const QFileInfo base(fileName);
    QString path = QDir(folder).filePath(fileName);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(base.completeBaseName() + QStringLiteral(" (%1).").arg(n) + base.suffix());
    return path;
}

QString safeFileName(const QString& text)
{
    QString safe;
    for (QChar c : text) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')
                        || c == QLatin1Char('.');
        safe += ok ? c : QLatin1Char('_');
    }
    return safe;
}

QString downloadFolder()
{
    // Tests never write into a real user's documents.
    if (QStandardPaths::isTestModeEnabled())
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Documents");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return folder;
}

bool runSystemPrintDialog(QWidget* parent, QPrinter* printer)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<QPrinter> askForPrinter(QWidget* parent, const QString& documentName, const PrintDialogRunner& runner)
{
    // At the printer's own resolution, so lines and text keep their precision.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setPageSize(QPageSize(QPageSize::A4));
    const PrintDialogRunner run = runner ? runner : PrintDialogRunner(runSystemPrintDialog);
    if (!run(parent, printer.get()))
        return nullptr;
    return printer;
}

PrintOutcome print(PagedDocument& document, QWidget* parent, const QString& documentName, const PrintDialogRunner& runner)
{
    const std::unique_ptr<QPrinter> printer = askForPrinter(parent, documentName, runner);
    if (!printer)
        return PrintOutcome::Cancelled;
    return printPages(document, *printer).completed() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace PagedOutput

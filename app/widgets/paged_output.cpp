#include "widgets/paged_output.h"

#include "locale/app_locale.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QBuffer>
#include <QDataStream>
#include <QPdfWriter>
#include <QPicture>
#include <QTextItem>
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

// A QPicture keeps each run of text with its direction, but plays every run back as a
// left-to-right paragraph: the spaces and punctuation at the ends of a right-to-left run (the
// colon after an Arabic caption) would move to its other side, and a space at its end would be
// dropped as the end of the line. Each recorded right-to-left run is held in a right-to-left
// isolate closed by a right-to-left mark, so it plays back as it was drawn. The picture's stream: a
// 4-byte tag, a checksum of what follows it, the version, a header record, then records of a
// command byte, a length (a byte, or 255 and 32 bits) and the command's data.
QPicture keepingRightToLeftRuns(const QPicture& picture)
{
    constexpr quint8 kDrawTextItem = 21; // QPicturePrivate::PdcDrawTextItem
    constexpr int kChecksumAt = 4, kDataAt = 6, kRecordsAt = 6 + 4 + 2 + 16 + 4;
    const QByteArray in(picture.data(), qsizetype(picture.size()));
    if (in.size() < kRecordsAt || !in.startsWith("QPIC"))
        return picture;
    quint16 version = 0;
    {
        QDataStream head(in.mid(kDataAt, 2));
        head >> version;
    }
    QByteArray out = in.left(kRecordsAt);
    bool changed = false;
    for (qsizetype at = kRecordsAt; at < in.size();) {
        if (at + 2 > in.size())
            return picture;
        const quint8 command = quint8(in[at]);
        qsizetype length = quint8(in[at + 1]);
        qsizetype dataAt = at + 2;
        if (length == 255) {
            if (at + 6 > in.size())
                return picture;
            QDataStream word(in.mid(at + 2, 4));
            quint32 wide = 0;
            word >> wide;
            length = qsizetype(wide);
            dataAt = at + 6;
        }
        if (dataAt + length > in.size())
            return picture;
        QByteArray data = in.mid(dataAt, length);
        if (command == kDrawTextItem) {
            QDataStream read(data);
            read.setVersion(version);
            QPointF position;
            QString text;
            read >> position >> text;
            const qint64 fontAt = read.device()->pos();
            QFont font;
            quint32 flags = 0;
            read >> font >> flags;
            if (read.status() == QDataStream::Ok && (flags & QTextItem::RightToLeft) && !text.isEmpty()) {
                QByteArray rewritten;
                QDataStream write(&rewritten, QIODevice::WriteOnly);
                write.setVersion(version);
                write << position << (QChar(0x2067) + text + QChar(0x200F) + QChar(0x2069));
                rewritten += data.mid(fontAt);
                data = rewritten;
                changed = true;
            }
        }
        out += char(command);
        if (data.size() < 255) {
            out += char(quint8(data.size()));
        } else {
            out += char(quint8(255));
            QByteArray word;
            QDataStream(&word, QIODevice::WriteOnly) << quint32(data.size());
            out += word;
        }
        out += data;
        at = dataAt + length;
    }
    if (!changed)
        return picture;
    const quint16 checksum = qChecksum(QByteArrayView(out.constData() + kDataAt, out.size() - kDataAt));
    QByteArray word;
    QDataStream(&word, QIODevice::WriteOnly) << checksum;
    out.replace(kChecksumAt, 2, word);
    QPicture kept = picture; // keeps what the picture holds beside its stream
    kept.setData(out.constData(), uint(out.size()));
    return kept;
}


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
            // The caller discards a file; a printer is never painted on directly (printPages).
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

namespace {

// The scale from the document's logical pixels to the device's and the page the document is laid
// out on there, as render() sets them up.
bool pageGeometry(const PagedDocument& document, QPagedPaintDevice& device, double widthMm, qreal* scale, QSizeF* pageSize)
{
    const int width = std::max(1, document.logicalWidth());
    qreal s = qreal(device.width()) / width;
    if (widthMm > 0)
        s = std::min(s, device.logicalDpiX() * widthMm / 25.4 / width);
    if (!(s > 0))
        return false;
    *scale = s;
    *pageSize = QSizeF(width, std::floor(device.height() / s));
    return true;
}

// Every page of the document as a picture in its logical pixels, for the printer's pages; none
// when cancelled (counted as pages done on the way).
std::vector<QPicture> recordPages(PagedDocument& document, QPrinter& printer, double widthMm, JobControl* control)
{
    qreal scale = 0;
    QSizeF pageSize;
    if (!pageGeometry(document, printer, widthMm, &scale, &pageSize))
        return {};
    const int count = std::max(1, document.layoutPages(pageSize));
    if (control)
        control->setTotal(count);
    std::vector<QPicture> pages;
    pages.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        if (control && control->isCancelled())
            return {};
        QPicture picture;
        {
            QPainter painter(&picture);
            painter.setClipRect(QRectF(QPointF(0, 0), pageSize));
            document.paintPage(painter, i, pageSize);
        }
        pages.push_back(keepingRightToLeftRuns(picture));
        if (control)
            control->setDone(i + 1);
    }
    return pages;
}

// Plays the pictures onto the printer, one page each, at the scale render() would paint them.
bool playPages(const std::vector<QPicture>& pages, QPrinter& printer, int logicalWidth, double widthMm)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int width = std::max(1, logicalWidth);
    qreal scale = qreal(painter.viewport().width()) / width;
    if (widthMm > 0)
        scale = std::min(scale, printer.logicalDpiX() * widthMm / 25.4 / width);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        const QPicture& page = pages[i];
        painter.save();
        painter.scale(scale, scale);
        // A picture plays itself scaled from its own resolution to the device's: undone, as the
        // page is already scaled.
        if (printer.logicalDpiX() > 0 && printer.logicalDpiY() > 0)
            painter.scale(qreal(page.logicalDpiX()) / printer.logicalDpiX(), qreal(page.logicalDpiY()) / printer.logicalDpiY());
        painter.drawPicture(QPointF(0, 0), page);
        painter.restore();
    }
    return painter.end();
}

} // namespace

JobResult printPages(PagedDocument& document, QPrinter& printer, double widthMm, JobControl* control)
{
    // Printing to a PDF file ("Print to File"): the file follows the rule of the downloads, whole
    // or not at all, written by the same PDF engine on the printer's paper and resolution.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfThroughSaveFile(document, printer.outputFileName(), printer.docName(), printer.pageLayout(),
                                       printer.resolution(), widthMm, control);
    return printThroughPictures(document, printer, widthMm, control);
}

JobResult printThroughPictures(PagedDocument& document, QPrinter& printer, double widthMm, JobControl* control)
{
    JobResult result;
    // What a printer is given it keeps: QPrinter::abort() takes nothing back (Qt's PDF engine, on
    // which its CUPS engine is built, answers false and changes nothing), and the end of the
    // painting hands every page painted so far to the queue. So the pages are painted
    // into pictures first, where a cancel leaves nothing behind, and only a whole document is
    // played onto the printer; from then on the job runs to its end.
    const std::vector<QPicture> pages = recordPages(document, printer, widthMm, control);
    if (control)
        result.pages = control->done();
    if (control && control->isCancelled()) {
        result.outcome = JobResult::Cancelled;
        return result;
    }
    if (!pages.empty() && playPages(pages, printer, document.logicalWidth(), widthMm))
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

#include "widgets/paged_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace PagedOutput {

bool render(PagedDocument& document, QPagedPaintDevice* device, double widthMm)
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
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !device->newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(scale, scale);
        painter.setClipRect(QRectF(QPointF(0, 0), pageSize));
        document.paintPage(painter, i, pageSize);
        painter.restore();
    }
    return painter.end();
}

bool writePdf(PagedDocument& document, const QString& path, const QString& title)
{
    bool ok = false;
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kestrova"));
        ok = render(document, &writer);
    }
    if (!ok || QFileInfo(path).size() == 0) {
        QFile::remove(path);
        return false;
    }
    return true;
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

PrintOutcome print(PagedDocument& document, QWidget* parent, const QString& documentName, const PrintDialogRunner& runner)
{
    // At the printer's own resolution, so lines and text keep their precision.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const PrintDialogRunner run = runner ? runner : PrintDialogRunner(runSystemPrintDialog);
    if (!run(parent, &printer))
        return PrintOutcome::Cancelled;
    return render(document, &printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace PagedOutput

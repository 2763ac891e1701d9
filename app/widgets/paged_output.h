#pragma once
// Real output of printable documents: a document that paints itself page by page, written as a
// PDF (QPdfWriter) or sent to a printer chosen in the system print dialog. Pages are painted in
// logical pixels on a page `logicalWidth()` wide; the painter is scaled so that width fills the
// printable width, whatever the device's resolution.
//
// Used by the report print preview: its documents paint their rows page by page, so a report of
// any length is never built as one widget. A document paints from data it owns or that never
// changes, so its pages may be painted on a worker thread (widgets/document_job.h); the writers
// below take a JobControl that counts the pages done and stops between pages when cancelled.
#include "widgets/document_job.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPicture;
class QPrinter;
class QWidget;

class PagedDocument {
public:
    virtual ~PagedDocument() = default;
    // The width the document lays itself out in, in logical pixels.
    virtual int logicalWidth() const { return 760; }
    // Lays the document out for pages of `pageSize` logical pixels; returns the page count (>= 1).
    virtual int layoutPages(const QSizeF& pageSize) = 0;
    // Paints page `index` (0-based) with its top left corner at (0, 0).
    virtual void paintPage(QPainter& painter, int index, const QSizeF& pageSize) = 0;
    // The paper a PDF of the document is written on: A4 with 10 mm margins unless it says otherwise.
    virtual QPageLayout pageLayout() const;
};

namespace PagedOutput {

// Paints every page onto the device; false when the device cannot be painted on. The document's
// width fills the printable width, or, with `widthMm` above 0, is that many millimetres wide (less
// when the printable width is narrower), so a page larger than the document does not enlarge it.
// With a control, the page count and each page done are reported to it, and a cancel stops the
// painting before the next page (false). Not for a printer: whatever it was given it prints.
bool render(PagedDocument& document, QPagedPaintDevice* device, double widthMm = 0.0, JobControl* control = nullptr);

// Writes the document as a PDF on its paper (pageLayout) at `path` (in a folder that exists). The file appears
// whole or not at all: the pages go to a temporary file in the same folder, renamed to `path`
// only once complete (QSaveFile), so a cancel, a full disk or a crash leave nothing at `path`.
// A failure's error names the folder and the reason.
JobResult writePdfFile(PagedDocument& document, const QString& path, const QString& title, JobControl* control = nullptr);
// The same, making the folder (and those above it) first when it does not exist.
JobResult writePdfFileIn(PagedDocument& document, const QString& path, const QString& title, JobControl* control = nullptr);
// The same, true when the file was written.
bool writePdf(PagedDocument& document, const QString& path, const QString& title);

// Paints the document onto a printer the user has chosen (see askForPrinter). Completed once the
// printer took the whole job (QPainter::end succeeded, which hands the job to the queue). Qt
// cannot take a page back from a printer (QPrinter::abort does nothing on its PDF engine, which
// the CUPS one is built on), so the pages are first painted into pictures, where a cancel stops
// before the next page and sends nothing, and only the whole document is then played onto the
// printer. A printer set to print into a PDF file writes it as writePdfFile does: whole or not at
// all, a failure naming the folder.
JobResult printPages(PagedDocument& document, QPrinter& printer, double widthMm = 0.0, JobControl* control = nullptr);

// How printPages prints on a printer that is not a file: every page painted into a picture first
// (a cancel stops there and the printer is never begun), then the whole document played onto the
// printer.
JobResult printThroughPictures(PagedDocument& document, QPrinter& printer, double widthMm = 0.0, JobControl* control = nullptr);

// Writes `bytes` at `path` by the same rule as the PDFs: through a temporary file in the folder,
// renamed only once every byte is written, so the file appears whole or not at all; a failure's
// error names the folder and the reason.
JobResult writeWholeFile(const QString& path, const QByteArray& bytes);

// "Page 312 of 2,084": the pages done of the total, the numbers grouped in thousands.
QString pageProgressText(int done, int total);

// The picture with each right-to-left run of text held so that it plays back as it was drawn (a
// QPicture plays every run as a left-to-right paragraph, moving the colon after an Arabic caption).
QPicture keepingRightToLeftRuns(const QPicture& picture);

// `folder`/`fileName`, or "name (2).pdf", "name (3).pdf", ... so an earlier file is never overwritten.
QString uniquePath(const QString& folder, const QString& fileName);
// Letters, digits, '-', '_' and '.' kept, anything else '_'.
QString safeFileName(const QString& text);
// The folder downloads go to: the user's documents folder (the home folder when there is none);
// under test mode a folder below the test data location.
QString downloadFolder();

// Shows the print dialog; true when the user accepted it. Tests put their own runner in place.
using PrintDialogRunner = std::function<bool(QWidget* parent, QPrinter* printer)>;
bool runSystemPrintDialog(QWidget* parent, QPrinter* printer);

enum class PrintOutcome { Printed, Cancelled, Failed };
// Asks for a printer through `runner` (the system print dialog when empty) and prints the document.
PrintOutcome print(PagedDocument& document, QWidget* parent, const QString& documentName, const PrintDialogRunner& runner = {});

// An A4 printer at the printer's own resolution, chosen through `runner` (the system print
// dialog when empty); null when the user cancelled the dialog. Asked on the UI thread; the
// printer may then be painted on from a worker (printPages).
std::unique_ptr<QPrinter> askForPrinter(QWidget* parent, const QString& documentName, const PrintDialogRunner& runner = {});

} // namespace PagedOutput

#pragma once
// Real output of printable documents: a document that paints itself page by page, written as a
// PDF (QPdfWriter) or sent to a printer chosen in the system print dialog. Pages are painted in
// logical pixels on a page `logicalWidth()` wide; the painter is scaled so that width fills the
// printable width, whatever the device's resolution.
//
// Used by the report print preview: its documents paint their rows page by page, so a report of
// any length is never built as one widget.
#include <QSizeF>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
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
};

namespace PagedOutput {

// Paints every page onto the device; false when the device cannot be painted on. The document's
// width fills the printable width, or, with `widthMm` above 0, is that many millimetres wide (less
// when the printable width is narrower), so a page larger than the document does not enlarge it.
bool render(PagedDocument& document, QPagedPaintDevice* device, double widthMm = 0.0);

// Writes the document as an A4 PDF at `path`. On failure nothing is left at `path`.
bool writePdf(PagedDocument& document, const QString& path, const QString& title);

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

} // namespace PagedOutput

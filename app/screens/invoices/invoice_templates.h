#pragma once
// The printable page of a sales invoice in its five layouts ("templates"): the page built from
// what invoices/printed_invoice.h states (the amounts, VAT, texts and QR block), and how each
// paper choice prints it.
//
// The page is a preview built afresh whenever the registry re-renders; nothing here talks to the
// server.
#include "invoices/printed_invoice.h"
#include "widgets/paged_output.h"

#include <QFrame>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

struct AppThemePalette;
struct AppThemeData;
class InvoicePageView;

namespace InvoicePrint {

// The colours of the page: the current palette, or the default palette's when the current one is
// dark (the page is always white paper).
const AppThemePalette& pagePalette(const AppThemePalette& current);

// The page as the screen shows it: painted from the same nodes as the PDF and the print, at the
// width it is given; `input.narrow` as the window makes it. Its object name is "invoicePrintPage"
// and its property "layout" holds the layout name; among its parts the items table is
// "itemsTable", the totals box "totalsBox", the QR block "qrBlock" (with its code "qrCode" when
// there is one).
InvoicePageView* buildPage(const PageInput& input, const AppThemeData& theme, QWidget* parent = nullptr);

// --- Printing --------------------------------------------------------------------------------

// How a paper choice is printed: the page size and margins, the width the page is laid out at,
// and whether it is one continuous strip (the 80 mm roll) rather than sheets.
struct PaperLayout {
    QPageSize size;
    QMarginsF marginsMm;
    int pageWidthPx = 760;
    bool narrow = false;
    bool continuous = false;
};
// "A4" (also anything unknown), "A5" or "80mm".
PaperLayout paperLayout(const QString& paperName);

class NodePage;
// The page as it goes to a PDF or a printer: made from the invoice's data (on the UI thread, where
// the theme and the translations are read, without building a widget), then laid out and painted
// from any thread (widgets/document_job.h), cut into sheets between rows. `input.narrow` follows
// the paper.
std::shared_ptr<NodePage> pageDocument(const PageInput& input, const AppThemeData& theme, const PaperLayout& paper);

// The page size and margins of the paper: a continuous roll one page long for a page
// `contentHeight` high at the paper's width, at its usual length for a negative height.
QPageLayout pageLayoutFor(const PaperLayout& paper, int contentHeight);

} // namespace InvoicePrint

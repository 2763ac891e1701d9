#pragma once
// The sale receipt on paper: laid out for an 80 mm thermal roll (72 mm printed, 4 mm margins) in
// vector form, the e-invoice QR code painted module by module. The page is as long as the receipt
// (one page on a roll); a printer set to shorter sheets gets the rows spread over several pages,
// never a row cut in two.
#include "pos/receipt_model.h"
#include "widgets/paged_output.h"

#include <QFont>
#include <QSizeF>
#include <memory>

class QPageLayout;
class QPrinter;

class ReceiptDocument : public PagedDocument {
public:
    explicit ReceiptDocument(ReceiptModel model);
    ~ReceiptDocument() override;

    // 72 mm at 96 logical pixels per inch.
    int logicalWidth() const override { return kWidth; }
    int layoutPages(const QSizeF& pageSize) override;
    void paintPage(QPainter& painter, int index, const QSizeF& pageSize) override;

    // The receipt's height in logical pixels.
    int contentHeight() const;
    const ReceiptModel& model() const { return m_model; }

    static constexpr int kWidth = 272;
    static constexpr double kPaperWidthMm = 80.0;
    static constexpr double kMarginMm = 4.0;
    static constexpr int kQrSide = 110;

private:
    struct Block;
    void build();

    ReceiptModel m_model;
    std::vector<Block> m_blocks;
    std::vector<std::pair<size_t, size_t>> m_pages; // [first, last) block of each page
};

namespace ReceiptPrint {
// The roll's page: 80 mm wide, as long as the receipt, 4 mm margins.
QPageLayout rollLayout(const ReceiptDocument& document);
// The printer set up for the roll (rollLayout), so the print dialog shows that page.
void preparePrinter(QPrinter& printer, const ReceiptDocument& document);
// The printed width of the roll, 72 mm: the receipt is never stretched to a wider sheet.
constexpr double kPrintedWidthMm = ReceiptDocument::kPaperWidthMm - 2 * ReceiptDocument::kMarginMm;
// Asks for a printer (the system print dialog unless a runner is given) set up for the roll,
// whatever sheet the dialog or the chosen printer put in place; null when the dialog was
// cancelled. Asked on the UI thread; the receipt may then be printed from a worker
// (PagedOutput::printPages with kPrintedWidthMm).
std::unique_ptr<QPrinter> askForPrinter(const ReceiptDocument& document, QWidget* parent, const PagedOutput::PrintDialogRunner& runner = {});
// Asks for a printer and prints the receipt on the roll here: one page 80 mm wide. A cancelled
// dialog prints nothing.
PagedOutput::PrintOutcome print(const ReceiptModel& model, QWidget* parent, const PagedOutput::PrintDialogRunner& runner = {});
} // namespace ReceiptPrint

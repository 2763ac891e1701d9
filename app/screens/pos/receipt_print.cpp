#include "screens/pos/receipt_print.h"

#include "widgets/qr_code_widget.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPad = 2; // space above and below a line of text

QFont receiptFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The item name's column: four ninths of the paper, less a little room before the quantity.
constexpr qreal itemNameWidth() { return ReceiptDocument::kWidth / 9.0 * 4 - 2; }

const QColor kInk(0x11, 0x11, 0x11);
const QColor kGrey(0x66, 0x66, 0x66);

} // namespace

struct ReceiptDocument::Block {
    enum class Kind { Centred, Row, Items, Rule, Qr, Gap } kind = Kind::Gap;
    QString text;   // Centred: the text; Row: the label; Items: the name
    QString value;  // Row: the value; Items: the quantity
    QString extra;  // Items: the total
    QFont font;
    QColor color = kInk;
    qreal height = 0;
    qreal ruleWidth = 0.6;
};

ReceiptDocument::ReceiptDocument(ReceiptModel model) : m_model(std::move(model)) { build(); }

ReceiptDocument::~ReceiptDocument() = default;

void ReceiptDocument::build()
{
    m_blocks.clear();
    const ReceiptModel& m = m_model;
    auto centred = [this](const QString& text, int size, bool bold, QColor color = kInk) {
        Block b;
        b.kind = Block::Kind::Centred;
        b.text = text;
        b.font = receiptFont(size, bold);
        b.color = color;
        const QRectF r = QFontMetricsF(b.font).boundingRect(QRectF(0, 0, kWidth, 10000), Qt::AlignHCenter | Qt::TextWordWrap, text);
        b.height = std::ceil(r.height()) + 2 * kPad;
        m_blocks.push_back(std::move(b));
    };
    auto rule = [this](qreal width) {
        Block b;
        b.kind = Block::Kind::Rule;
        b.ruleWidth = width;
        b.height = 7;
        m_blocks.push_back(std::move(b));
    };
    auto row = [this](const ReceiptRow& r) {
        Block b;
        b.kind = Block::Kind::Row;
        b.text = r.label;
        b.value = r.value;
        b.font = receiptFont(11, r.bold);
        const QFontMetricsF fm(b.font);
        // A value too long to sit beside its label (a long voucher number) takes the next line
        // whole: it is never cut.
        const bool twoLines = fm.horizontalAdvance(b.text) + 6 + fm.horizontalAdvance(b.value) > kWidth;
        b.height = std::ceil(fm.height()) * (twoLines ? 2 : 1) + 2 * kPad;
        m_blocks.push_back(std::move(b));
    };
    auto items = [this](const QString& name, const QString& qty, const QString& total, bool bold) {
        Block b;
        b.kind = Block::Kind::Items;
        b.text = name;
        b.value = qty;
        b.extra = total;
        b.font = receiptFont(11, bold);
        // A long name takes the lines it needs in its column; the row is as high as they are.
        const QFontMetricsF fm(b.font);
        const qreal line = std::ceil(fm.height());
        const QRectF wrapped = fm.boundingRect(QRectF(0, 0, itemNameWidth(), 10000), Qt::AlignLeft | Qt::TextWordWrap, name);
        b.height = std::max(line, std::ceil(wrapped.height())) + 2 * kPad;
        m_blocks.push_back(std::move(b));
    };

    centred(m.company, 16, true);
    centred(m.branchName, 12, true);
    if (!m.address.isEmpty())
        centred(m.address, 11, false);
    if (!m.trnLine.isEmpty())
        centred(m.trnLine, 11, true);
    centred(m.title, 13, true);
    rule(0.6);
    for (const ReceiptRow& r : m.infoRows)
        row(r);
    rule(0.6);
    items(m.itemHead, m.qtyHead, m.totalHead, true);
    rule(0.6);
    for (const ReceiptItemRow& i : m.items)
        items(i.name, i.qty, i.total, false);
    rule(0.6);
    for (const ReceiptRow& r : m.totalRows)
        row(r);
    rule(1.6);
    for (const ReceiptRow& r : m.paymentRows)
        row(r);
    rule(0.6);
    if (m.hasQr()) {
        Block qr;
        qr.kind = Block::Kind::Qr;
        qr.text = m.qrPayload;
        qr.height = kQrSide + 4;
        m_blocks.push_back(std::move(qr));
        centred(m.qrCaptionArabic, 9, true);
        centred(m.qrCaption, 8, false, kGrey);
    } else {
        centred(m.qrNotice, 9, true);
    }
    rule(0.6);
    centred(m.thanks, 11, true);
    centred(m.returnsNote, 9, false, kGrey);
}

int ReceiptDocument::contentHeight() const
{
    qreal h = 0;
    for (const Block& b : m_blocks)
        h += b.height;
    return int(std::ceil(h));
}

int ReceiptDocument::layoutPages(const QSizeF& pageSize)
{
    m_pages.clear();
    size_t first = 0;
    qreal used = 0;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        if (used > 0 && used + m_blocks[i].height > pageSize.height()) {
            m_pages.push_back({first, i});
            first = i;
            used = 0;
        }
        used += m_blocks[i].height;
    }
    m_pages.push_back({first, m_blocks.size()});
    return int(m_pages.size());
}

void ReceiptDocument::paintPage(QPainter& p, int index, const QSizeF&)
{
    if (index < 0 || size_t(index) >= m_pages.size())
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // An Arabic receipt reads from the right: labels and item names at the right edge, values
    // and totals at the left.
    const bool rtl = m_model.rightToLeft();
    p.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const Qt::Alignment lead = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    const Qt::Alignment trail = Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight);
    qreal y = 0;
    const qreal w = kWidth;
    // A column [x, x + width) of the paper as it reads: from the right in Arabic.
    const auto column = [rtl, w](qreal x, qreal width, qreal top, qreal height) {
        return QRectF(rtl ? w - x - width : x, top, width, height);
    };
    for (size_t i = m_pages[size_t(index)].first; i < m_pages[size_t(index)].second; ++i) {
        const Block& b = m_blocks[i];
        const QRectF box(0, y + kPad, w, b.height - 2 * kPad);
        switch (b.kind) {
        case Block::Kind::Centred:
            p.setFont(b.font);
            p.setPen(b.color);
            p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, b.text);
            break;
        case Block::Kind::Row: {
            p.setFont(b.font);
            p.setPen(kInk);
            const QFontMetricsF fm(b.font);
            if (fm.horizontalAdvance(b.text) + 6 + fm.horizontalAdvance(b.value) > w) {
                // The label on its line, the value under it at the right, as wide as the paper.
                const qreal line = std::ceil(fm.height());
                const QRectF first(box.x(), box.y(), w, line);
                const QRectF second(box.x(), box.y() + line, w, line);
                p.drawText(first, lead | Qt::AlignVCenter, fm.elidedText(b.text, Qt::ElideRight, w));
                p.drawText(second, trail | Qt::AlignVCenter, fm.elidedText(b.value, Qt::ElideLeft, w + 1));
                break;
            }
            p.drawText(box, lead | Qt::AlignVCenter, b.text);
            p.drawText(box, trail | Qt::AlignVCenter, b.value);
            break;
        }
        case Block::Kind::Items: {
            p.setFont(b.font);
            p.setPen(kInk);
            const QFontMetricsF fm(b.font);
            const qreal unit = w / 9.0; // 4 : 2 : 3
            const QRectF name = column(0, itemNameWidth(), box.y(), box.height());
            const QRectF qty = column(unit * 4, unit * 2, box.y(), box.height());
            const QRectF total = column(unit * 6, unit * 3, box.y(), box.height());
            // The name wraps; the quantity and the total stand on its first line.
            p.drawText(name, lead | Qt::AlignTop | Qt::TextWordWrap, b.text);
            p.drawText(qty, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(b.value, Qt::ElideRight, qty.width()));
            p.drawText(total, trail | Qt::AlignTop, fm.elidedText(b.extra, Qt::ElideLeft, total.width()));
            break;
        }
        case Block::Kind::Rule: {
            QPen pen(b.ruleWidth > 1 ? kInk : kGrey);
            pen.setWidthF(b.ruleWidth);
            p.setPen(pen);
            const qreal mid = y + b.height / 2;
            p.drawLine(QPointF(0, mid), QPointF(w, mid));
            break;
        }
        case Block::Kind::Qr: {
            const QrMatrix matrix = QrMatrix::encode(b.text.toUtf8());
            if (matrix.isEmpty())
                break;
            constexpr int quiet = 2;
            const qreal unitSide = qreal(kQrSide) / (matrix.size + 2 * quiet);
            const QPointF origin((w - kQrSide) / 2 + quiet * unitSide, y + 2 + quiet * unitSide);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.setRenderHint(QPainter::Antialiasing, false);
            // Each dark run of a row as one rectangle: fewer, cleaner shapes in the vector output.
            for (int r = 0; r < matrix.size; ++r) {
                for (int c = 0; c < matrix.size;) {
                    if (!matrix.at(r, c)) {
                        ++c;
                        continue;
                    }
                    int end = c;
                    while (end < matrix.size && matrix.at(r, end))
                        ++end;
                    p.drawRect(QRectF(origin.x() + c * unitSide, origin.y() + r * unitSide, (end - c) * unitSide, unitSide));
                    c = end;
                }
            }
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setBrush(Qt::NoBrush);
            break;
        }
        case Block::Kind::Gap:
            break;
        }
        y += b.height;
    }
}

namespace ReceiptPrint {

QPageLayout rollLayout(const ReceiptDocument& document)
{
    const double printedMm = ReceiptDocument::kPaperWidthMm - 2 * ReceiptDocument::kMarginMm;
    // A little longer than the receipt: the device rounds the page to whole points, which can
    // widen the printed area (and so the scale) by a fraction of a percent.
    const double lengthMm = std::ceil(document.contentHeight() * printedMm / ReceiptDocument::kWidth * 1.01 + 2 * ReceiptDocument::kMarginMm + 2);
    const QPageSize roll(QSizeF(ReceiptDocument::kPaperWidthMm, lengthMm), QPageSize::Millimeter,
                         QStringLiteral("Receipt roll 80 mm"), QPageSize::ExactMatch);
    const double m = ReceiptDocument::kMarginMm;
    return QPageLayout(roll, QPageLayout::Portrait, QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

void preparePrinter(QPrinter& printer, const ReceiptDocument& document)
{
    printer.setFullPage(false);
    printer.setPageLayout(rollLayout(document));
    // The document's name as the print queue shows it: the voucher number without its direction marks.
    QString number = document.model().infoRows.front().value;
    number.remove(QChar(0x2066)).remove(QChar(0x2067)).remove(QChar(0x2068)).remove(QChar(0x2069));
    printer.setDocName(QStringLiteral("Receipt ") + number);
}

std::unique_ptr<QPrinter> askForPrinter(const ReceiptDocument& document, QWidget* parent, const PagedOutput::PrintDialogRunner& runner)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preparePrinter(*printer, document);
    const PagedOutput::PrintDialogRunner run = runner ? runner : PagedOutput::PrintDialogRunner(PagedOutput::runSystemPrintDialog);
    if (!run(parent, printer.get()))
        return nullptr;
    // The dialog shows the roll, but the chosen printer (or the switch to a PDF file) may have put
    // its own default sheet in place: the receipt goes on the roll again. A printer that takes no
    // such page still gets the receipt at its own size, 72 mm wide, never stretched to the sheet.
    if (!printer->pageLayout().isEquivalentTo(rollLayout(document)))
        preparePrinter(*printer, document);
    return printer;
}

PagedOutput::PrintOutcome print(const ReceiptModel& model, QWidget* parent, const PagedOutput::PrintDialogRunner& runner)
{
    ReceiptDocument document(model);
    const std::unique_ptr<QPrinter> printer = askForPrinter(document, parent, runner);
    if (!printer)
        return PagedOutput::PrintOutcome::Cancelled;
    return PagedOutput::printPages(document, *printer, kPrintedWidthMm).completed() ? PagedOutput::PrintOutcome::Printed
                                                                                    : PagedOutput::PrintOutcome::Failed;
}

} // namespace ReceiptPrint

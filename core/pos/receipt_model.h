#pragma once
// What the sale receipt says, worked out once from the completed sale: the store header (the
// branch the sale belongs to), the rows, the items, the totals exactly as posted (cents), and the
// e-invoice QR payload. The sale's figures are read once into cents (the counter's own sale writes
// each as its cents over 100, so they read back as the cents posted) and every amount of the
// receipt and of the QR code is written from those cents. The receipt carries only real identifiers: the VAT number is the branch's,
// else the signed-in user's `vat_number`; with neither, there is no TRN line and no QR code, and
// the receipt says why. The header falls back to the branch's name. The date row and the QR time
// stamp are both the sale's own time (`sold_at` of the sale result), so a receipt reads the same
// however often it is shown or printed.
// The receipt is written in one language, the screen's when it is built unless the input names
// another ("en" or "ar"): its captions come from the translation, and in Arabic every number, date,
// amount and code in it is set left to right inside the right-to-left text. Data (names, the
// address, the items) stays as entered; the e-invoice caption keeps its Arabic line in English too.
#include "branches/branch.h"
#include "json/json.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <vector>

struct ReceiptRow {
    QString label;
    QString value;
    bool bold = false;
    bool operator==(const ReceiptRow&) const = default;
};

struct ReceiptItemRow {
    QString name;
    QString qty;
    QString total;
    bool operator==(const ReceiptItemRow&) const = default;
};

struct ReceiptInput {
    Json sale;              // the sale result of the checkout (SaleRequest::saleResult)
    QString baseCurrency = QStringLiteral("AED");
    QString customerName;   // the counter's customer when the receipt opens (used only when the sale names none)
    Json user;              // the signed-in user
    QString cashierName;    // the counter settings' cashier; when blank, the user's username
    BranchList branches;
    QString activeBranchId = QStringLiteral("all");
    qint64 nowMs = 0;       // stands in for the sale's time only when the sale carries none
    QString language;       // "en" or "ar"; empty: the screen's language
};

class ReceiptModel {
public:
    static ReceiptModel build(const ReceiptInput& input);

    // The branch used when the workspace has none: no VAT number of its own.
    static Branch defaultBranch();
    // The first branch whose id is `activeBranchId`, else the first branch, else defaultBranch().
    static Branch storeBranch(const BranchList& branches, const QString& activeBranchId);

    QString language = QStringLiteral("en"); // the receipt's own language
    bool rightToLeft() const { return language == QLatin1String("ar"); }

    Branch branch;
    QString company;     // header: the user's company name, else the branch's name
    QString branchName;
    QString address;
    QString vatNumber;   // the real VAT number, or empty when there is none
    QString trnLine;     // "TRN / VAT #: <n>", empty without a VAT number
    QString title = QStringLiteral("TAX INVOICE / RECEIPT");
    // The heads of the item columns.
    QString itemHead = QStringLiteral("ITEM");
    QString qtyHead = QStringLiteral("QTY");
    QString totalHead = QStringLiteral("TOTAL");
    QDateTime soldAt;    // local time of the sale
    std::vector<ReceiptRow> infoRows;     // Receipt No, Date, Cashier, Customer
    std::vector<ReceiptItemRow> items;
    std::vector<ReceiptRow> totalRows;    // Sub Total, Discount (when any), Taxable Amount, VAT (a row per rate when rates differ)
    std::vector<ReceiptRow> paymentRows;  // TOTAL PAYABLE, Payment Method, Tendered Cash, Change Due

    // The e-invoice payload and its parts; the payload is empty when there is no VAT number.
    QString qrPayload;
    QString qrTimestamp;
    QString qrSeller;
    Money qrTotal;
    Money qrVat;
    // Shown in place of the QR code when there is none.
    QString qrNotice;
    QString qrCaptionArabic = QStringLiteral("فاتورة ضريبية مبسطة (ZATCA / GCC)");
    QString qrCaption = QStringLiteral("Simplified Tax E-Invoice");
    QString thanks = QStringLiteral("Thank You For Shopping With Us!");
    QString returnsNote = QStringLiteral("Goods once sold can be returned within 7 days");

    bool hasQr() const { return !qrPayload.isEmpty(); }
    // Every text of the receipt, top to bottom, one entry per line ("label value" for rows,
    // "name qty total" for items); what a printed receipt must show.
    QStringList lines() const;

    static constexpr const char* kNoVatNotice =
        QT_TRANSLATE_NOOP("ReceiptModel", "No e-invoice QR code: it needs the branch's or the company's VAT number.");
};

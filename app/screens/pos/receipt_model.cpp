#include "screens/pos/receipt_model.h"

#include "screens/pos/pos_format.h"
#include "utils/zatca_einvoice_helper.h"

#include <QLocale>
#include <optional>

namespace {

// A text member that says something: present, not null, not blank.
QString filled(const Json& object, const char* key)
{
    return JsonUtil::text(object, key).trimmed();
}

QString firstFilled(const Json& object, const char* key, const QString& fallback)
{
    const QString value = filled(object, key);
    return value.isEmpty() ? fallback : value;
}

const Json* listOf(const Json& sale, const char* key)
{
    if (sale.is_object()) {
        auto it = sale.find(key);
        if (it != sale.end() && it->is_array())
            return &*it;
    }
    return nullptr;
}

} // namespace

Branch ReceiptModel::defaultBranch()
{
    Branch b;
    b.id = b.branchCode = QStringLiteral("1");
    b.name = QStringLiteral("Main Branch");
    b.country = QStringLiteral("UAE");
    b.currency = QStringLiteral("AED");
    b.address = QStringLiteral("Dubai, UAE");
    b.isWarehouse = false;
    b.isActive = true;
    return b;
}

Branch ReceiptModel::storeBranch(const BranchList& branches, const QString& activeBranchId)
{
    for (const Branch& b : branches) {
        if (b.id == activeBranchId)
            return b;
    }
    return branches.empty() ? defaultBranch() : branches.front();
}

ReceiptModel ReceiptModel::build(const ReceiptInput& in)
{
    ReceiptModel m;
    const Json& sale = in.sale;
    const QString& cur = in.baseCurrency;
    m.branch = storeBranch(in.branches, in.activeBranchId);
    m.branchName = m.branch.name;
    m.address = m.branch.address;
    m.company = firstFilled(in.user, "company_name", m.branch.name);
    m.vatNumber = m.branch.vatNumber.trimmed();
    if (m.vatNumber.isEmpty())
        m.vatNumber = filled(in.user, "vat_number");
    if (!m.vatNumber.isEmpty())
        m.trnLine = QStringLiteral("TRN / VAT #: ") + m.vatNumber;

    // The sale's time, recorded once when it was posted.
    const qint64 soldMs = JsonUtil::has(sale, "sold_at") && sale.at("sold_at").is_number()
                              ? sale.at("sold_at").get<qint64>()
                              : in.nowMs;
    m.soldAt = QDateTime::fromMSecsSinceEpoch(soldMs);
    const QLocale english(QLocale::English, QLocale::UnitedStates);

    QString number = filled(sale, "voucher_no");
    if (number.isEmpty())
        number = QStringLiteral("POS-") + QString::number(soldMs).mid(6);
    m.infoRows = {
        {QStringLiteral("Receipt No"), number, true},
        {QStringLiteral("Date"), english.toString(m.soldAt, QStringLiteral("yyyy-MM-dd hh:mm AP"))},
        {QStringLiteral("Cashier"), in.cashierName.trimmed().isEmpty() ? filled(in.user, "username") : in.cashierName.trimmed()},
        {QStringLiteral("Customer"), firstFilled(sale, "customer_name", in.customerName)},
    };

    const Json* lines = listOf(sale, "items_snapshot");
    if (!lines)
        lines = listOf(sale, "items");
    if (lines) {
        for (const Json& line : *lines) {
            ReceiptItemRow row;
            row.name = firstFilled(line, "name", QStringLiteral("Item"));
            // A line sold in a pack unit says which: "Basmati Rice 5kg (Pallet)".
            if (JsonUtil::number(line, "factor", 1.0) != 1.0 && !JsonUtil::text(line, "unit").isEmpty())
                row.name += QStringLiteral(" (") + JsonUtil::text(line, "unit") + QLatin1Char(')');
            row.qty = PosFormat::msgNum(JsonUtil::number(line, "qty", 1.0));
            row.total = PosFormat::amount(JsonUtil::number(line, "amount", 0.0));
            m.items.push_back(std::move(row));
        }
    }

    const double discount = JsonUtil::number(sale, "discount");
    const double vat = JsonUtil::number(sale, "vat");
    const double total = JsonUtil::number(sale, "grand_total");
    QString vatCaption = filled(sale, "vat_caption");
    if (vatCaption.isEmpty()) {
        // A sale without its caption: the common rate of its lines, if they share one.
        std::optional<double> rate;
        bool mixed = false;
        if (lines) {
            for (const Json& line : *lines) {
                const double r = JsonUtil::number(line, "tax_percent", 5.0);
                if (rate && *rate != r)
                    mixed = true;
                rate = r;
            }
        }
        vatCaption = rate && !mixed ? QStringLiteral("VAT (%1%)").arg(PosFormat::msgNum(*rate)) : QStringLiteral("VAT");
    }
    const double subtotal = JsonUtil::number(sale, "subtotal");
    m.totalRows.push_back({QStringLiteral("Sub Total"), PosFormat::money(cur, subtotal)});
    if (discount > 0)
        m.totalRows.push_back({QStringLiteral("Discount"), QStringLiteral("- ") + PosFormat::money(cur, discount)});
    // What the VAT is charged on, then the VAT: one row per rate when the lines' rates differ.
    // A sale without its taxable amount is the total less its VAT, so the rows still add up.
    const long long taxableCents = JsonUtil::has(sale, "taxable") && sale.at("taxable").is_number()
                                       ? NumberUtil::toCents(sale.at("taxable").get<double>())
                                       : NumberUtil::toCents(total) - NumberUtil::toCents(vat);
    m.totalRows.push_back({QStringLiteral("Taxable Amount"), PosFormat::money(cur, NumberUtil::fromCents(taxableCents))});
    const Json* bands = listOf(sale, "vat_bands");
    if (bands && bands->size() > 1) {
        for (const Json& band : *bands)
            m.totalRows.push_back({QStringLiteral("VAT (%1%)").arg(PosFormat::msgNum(JsonUtil::number(band, "rate", 0.0))),
                                   PosFormat::money(cur, JsonUtil::number(band, "vat", 0.0))});
    } else {
        m.totalRows.push_back({vatCaption, PosFormat::money(cur, vat)});
    }
    m.paymentRows = {
        {QStringLiteral("TOTAL PAYABLE"), PosFormat::money(cur, total), true},
        {QStringLiteral("Payment Method"), firstFilled(sale, "payment_method", QStringLiteral("Cash"))},
        {QStringLiteral("Tendered Cash"), PosFormat::money(cur, JsonUtil::number(sale, "tendered"))},
        {QStringLiteral("Change Due"), PosFormat::money(cur, JsonUtil::number(sale, "change")), true},
    };

    m.qrTimestamp = QLocale::c().toString(m.soldAt, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    m.qrSeller = m.company;
    m.qrTotal = total;
    m.qrVat = vat;
    if (m.vatNumber.isEmpty())
        m.qrNotice = QString::fromLatin1(kNoVatNotice);
    else
        m.qrPayload = ZatcaEinvoiceHelper::generateTlvBase64(m.qrTimestamp, m.qrSeller, m.vatNumber, total, vat);
    return m;
}

QStringList ReceiptModel::lines() const
{
    QStringList out{company, branchName};
    if (!address.isEmpty())
        out << address;
    if (!trnLine.isEmpty())
        out << trnLine;
    out << title;
    auto rows = [&out](const std::vector<ReceiptRow>& list) {
        for (const ReceiptRow& r : list)
            out << r.label + QLatin1Char(' ') + r.value;
    };
    rows(infoRows);
    out << QStringLiteral("ITEM QTY TOTAL");
    for (const ReceiptItemRow& i : items)
        out << i.name + QLatin1Char(' ') + i.qty + QLatin1Char(' ') + i.total;
    rows(totalRows);
    rows(paymentRows);
    if (hasQr())
        out << qrCaptionArabic << qrCaption;
    else
        out << qrNotice;
    out << thanks << returnsNote;
    return out;
}

// The sale receipt: what it says (the branch, real VAT numbers only, the sale's own time, the rows
// and the posted cents), its dialog (keys, a single close, outliving the POS screen) and its print
// layout on an 80 mm roll, checked in the PDF the printer writes.
#include "screens/pos/pos_screen.h"
#include "screens/pos/receipt_dialog.h"
#include "pos/receipt_model.h"
#include "screens/pos/receipt_print.h"
#include "pos/sale_request.h"
#include "pos/counter_session.h"
#include "fit_check.h"
#include "temp_prefs.h"
#include "locale/app_locale.h"
#include "pos/pos_cart.h"
#include "utils/shared_prefs_helper.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "widgets/qr_code_widget.h"
#include "widgets/transient_messages.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QGuiApplication>
#include <QPageSize>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(BranchList)

namespace {

Branch branch(const char* id, const char* name, const char* vat, const char* address = "")
{
    Branch b;
    b.id = b.branchCode = QString::fromUtf8(id);
    b.name = QString::fromUtf8(name);
    b.vatNumber = QString::fromUtf8(vat);
    b.address = QString::fromUtf8(address);
    return b;
}

qint64 localMs(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)).toMSecsSinceEpoch();
}

Json line(Json name, Json qty, double amount, double tax = 5.0)
{
    Json l = Json::object();
    if (!name.is_null())
        l["name"] = name;
    if (!qty.is_null())
        l["qty"] = qty;
    l["amount"] = amount;
    l["tax_percent"] = tax;
    return l;
}

Json sale()
{
    Json s = Json::object();
    s["voucher_no"] = "POS-1767225600000-00AF";
    s["customer_name"] = "Huda Saleh";
    s["payment_method"] = "Cash";
    s["subtotal"] = 100.0;
    s["discount"] = 10.0;
    s["vat"] = 4.5;
    s["grand_total"] = 94.5;
    s["tendered"] = 100.0;
    s["change"] = 5.5;
    s["items_snapshot"] = Json::array({line("Tea 500g", 2.0, 60.0), line("Milk", 1.5, 40.0)});
    s["sold_at"] = localMs(2026, 3, 5, 14, 7, 9, 250);
    s["vat_caption"] = "VAT (5%)";
    return s;
}

// The TLV fields of an e-invoice payload, tag -> text.
QMap<int, QString> tlv(const QString& base64)
{
    QMap<int, QString> out;
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    for (qsizetype i = 0; i + 1 < bytes.size();) {
        const int tag = quint8(bytes[i]), length = quint8(bytes[i + 1]);
        out[tag] = QString::fromUtf8(bytes.mid(i + 2, length));
        i += 2 + length;
    }
    return out;
}

QString rowsText(const std::vector<ReceiptRow>& rows)
{
    QStringList out;
    for (const ReceiptRow& r : rows)
        out << r.label + QLatin1Char('=') + r.value;
    return out.join(QLatin1String(" | "));
}

QString itemsText(const std::vector<ReceiptItemRow>& items)
{
    QStringList out;
    for (const ReceiptItemRow& i : items)
        out << i.name + QLatin1Char('/') + i.qty + QLatin1Char('/') + i.total;
    return out.join(QLatin1String(" | "));
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages of a PDF that QPrinter wrote: each page's MediaBox width and height in points.
QList<QSizeF> pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(f.readAll());
    QList<QSizeF> pages;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b(?!s)[^>]*?/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto it = page.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return pages;
}

} // namespace

class TstPosReceipt : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ReceiptDialog::setPrintDialogRunnerForTesting({}); }

    // Which branch heads the receipt, which VAT number it carries (and puts in the QR), and who
    // the seller is.
    void header_data()
    {
        QTest::addColumn<BranchList>("branches");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("company");   // the user's company_name ("-" for none)
        QTest::addColumn<QString>("userVat");   // the user's vat_number ("-" for none)
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("branchName");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("vat");       // on the TRN line and in the QR; "" for neither

        const BranchList two{branch("BR-1", "Deira", "100111111100003", "Deira, Dubai"), branch("BR-2", "Marina", "100222222200003", "Marina Walk")};
        QTest::newRow("active branch by id") << two << "BR-2" << "Oasis Trading" << "-" << "Oasis Trading" << "Marina" << "Marina Walk"
                                             << "100222222200003";
        QTest::newRow("all: the first branch") << two << "all" << "Oasis Trading" << "-" << "Oasis Trading" << "Deira" << "Deira, Dubai"
                                               << "100111111100003";
        QTest::newRow("branch VAT before the user's") << two << "BR-1" << "Oasis Trading" << "300999999900003" << "Oasis Trading"
                                                      << "Deira" << "Deira, Dubai" << "100111111100003";
        QTest::newRow("branch without VAT: the user's") << BranchList{branch("BR-9", "Souk", "")} << "BR-9" << "Oasis Trading"
                                                        << "300999999900003" << "Oasis Trading" << "Souk" << "" << "300999999900003";
        QTest::newRow("no VAT anywhere") << BranchList{branch("BR-9", "Souk", "  ")} << "BR-9" << "Oasis Trading" << " " << "Oasis Trading"
                                         << "Souk" << "" << "";
        QTest::newRow("no company: the branch name") << two << "BR-2" << "-" << "-" << "Marina" << "Marina" << "Marina Walk"
                                                     << "100222222200003";
        QTest::newRow("blank company: the branch name") << two << "BR-2" << "   " << "-" << "Marina" << "Marina" << "Marina Walk"
                                                        << "100222222200003";
        QTest::newRow("no branches, no VAT: nothing invented") << BranchList{} << "all" << "-" << "-" << "Main Branch" << "Main Branch"
                                                               << "Dubai, UAE" << "";
        QTest::newRow("no branches, the user's VAT") << BranchList{} << "BR-MAIN" << "Oasis Trading" << "300999999900003"
                                                     << "Oasis Trading" << "Main Branch" << "Dubai, UAE" << "300999999900003";
    }
    void header()
    {
        QFETCH(BranchList, branches);
        QFETCH(QString, active);
        QFETCH(QString, company);
        QFETCH(QString, userVat);
        QFETCH(QString, header);
        QFETCH(QString, branchName);
        QFETCH(QString, address);
        QFETCH(QString, vat);
        ReceiptInput in;
        in.sale = sale();
        in.branches = branches;
        in.activeBranchId = active;
        in.user = Json::object();
        if (company != QLatin1String("-"))
            in.user["company_name"] = company.toStdString();
        if (userVat != QLatin1String("-"))
            in.user["vat_number"] = userVat.toStdString();
        const ReceiptModel m = ReceiptModel::build(in);
        QCOMPARE(m.company, header);
        QCOMPARE(m.branchName, branchName);
        QCOMPARE(m.address, address);
        QCOMPARE(m.vatNumber, vat);
        QCOMPARE(m.trnLine, vat.isEmpty() ? QString() : QStringLiteral("TRN / VAT #: ") + vat);
        QCOMPARE(m.hasQr(), !vat.isEmpty());
        QCOMPARE(m.qrNotice.isEmpty(), !vat.isEmpty());
        QVERIFY(!m.lines().join('\n').contains(QLatin1String("KESTROVA SUPERMARKET")));
        QVERIFY(!m.lines().join('\n').contains(QLatin1String("100234567800003")));
        if (m.hasQr()) {
            const QMap<int, QString> fields = tlv(m.qrPayload);
            QCOMPARE(fields.value(1), header); // the seller is the header's name
            QCOMPARE(fields.value(2), vat);
            QCOMPARE(fields.value(3), QStringLiteral("2026-03-05T14:07:09.250"));
            QCOMPARE(fields.value(4), QStringLiteral("94.50"));
            QCOMPARE(fields.value(5), QStringLiteral("4.50"));
        } else {
            QVERIFY(m.lines().contains(QString::fromLatin1(ReceiptModel::kNoVatNotice)));
        }
    }

    // The rows: number, the sale's own time, cashier, customer, the item lines with their
    // fallbacks, the discount row only when there is one, and the VAT caption.
    void rows_data()
    {
        QTest::addColumn<Json>("change");     // members replaced in the sale (null: removed)
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("totals");

        const QString info = "Receipt No=POS-1767225600000-00AF | Date=2026-03-05 02:07 PM | Cashier=huda | Customer=Huda Saleh";
        const QString items = "Tea 500g/2/60.00 | Milk/1.5/40.00";
        const QString totals = "Sub Total=AED 100.00 | Discount=- AED 10.00 | Taxable Amount=AED 90.00 | VAT (5%)=AED 4.50";
        QTest::newRow("as sold") << Json::object() << info << items << totals;
        QTest::newRow("morning time") << Json{{"sold_at", localMs(2026, 12, 31, 0, 5, 0, 0)}}
                                      << QString(info).replace("2026-03-05 02:07 PM", "2026-12-31 12:05 AM") << items << totals;
        QTest::newRow("no number: made from the sale's time")
            << Json{{"voucher_no", nullptr}, {"sold_at", Json(qint64(1767225612345))}}
            << QString(info).replace("POS-1767225600000-00AF", "POS-5612345")
                   .replace("2026-03-05 02:07 PM", QLocale(QLocale::English, QLocale::UnitedStates)
                                                       .toString(QDateTime::fromMSecsSinceEpoch(1767225612345), "yyyy-MM-dd hh:mm AP"))
            << items << totals;
        QTest::newRow("no customer on the sale: the counter's")
            << Json{{"customer_name", ""}} << QString(info).replace("Huda Saleh", "Walk-in Customer") << items << totals;
        QTest::newRow("item fallbacks")
            << Json{{"items_snapshot", Json::array({line(nullptr, nullptr, 3.0), line("Box", 2.25, 7.125)})}} << info
            << "Item/1/3.00 | Box/2.25/7.13" << totals;
        QTest::newRow("no snapshot: the sale's items") << Json{{"items_snapshot", nullptr}, {"items", Json::array({line("Rice", 3.0, 9.0)})}}
                                                       << info << "Rice/3/9.00" << totals;
        QTest::newRow("no lines at all") << Json{{"items_snapshot", nullptr}} << info << "" << totals;
        QTest::newRow("no discount, no row") << Json{{"discount", 0.0}} << info << items << "Sub Total=AED 100.00 | Taxable Amount=AED 90.00 | VAT (5%)=AED 4.50";
        // A figure is read once, to the cent: a discount that is no cent is no discount (it was
        // shown as "- AED 0.00").
        QTest::newRow("a discount below a cent, no row") << Json{{"discount", 0.004}} << info << items
                                                         << "Sub Total=AED 100.00 | Taxable Amount=AED 90.00 | VAT (5%)=AED 4.50";
        QTest::newRow("figures as text, half cents away from zero")
            << Json{{"subtotal", "100.125"}, {"discount", "9.875"}, {"items_snapshot", Json::array({line("Tea", 1.0, 0.125)})}}
            << info << "Tea/1/0.13" << "Sub Total=AED 100.13 | Discount=- AED 9.88 | Taxable Amount=AED 90.00 | VAT (5%)=AED 4.50";
        QTest::newRow("caption from mixed lines")
            << Json{{"vat_caption", nullptr}, {"items_snapshot", Json::array({line("A", 1, 1.0, 5.0), line("B", 1, 1.0, 0.0)})}} << info
            << "A/1/1.00 | B/1/1.00" << "Sub Total=AED 100.00 | Discount=- AED 10.00 | Taxable Amount=AED 90.00 | VAT=AED 4.50";
        QTest::newRow("caption from one rate")
            << Json{{"vat_caption", nullptr}, {"items_snapshot", Json::array({line("A", 1, 1.0, 15.0), line("B", 1, 1.0, 15.0)})}} << info
            << "A/1/1.00 | B/1/1.00" << "Sub Total=AED 100.00 | Discount=- AED 10.00 | Taxable Amount=AED 90.00 | VAT (15%)=AED 4.50";
        // The sale's own figures: its taxable amount, and a VAT row per rate when the rates differ.
        QTest::newRow("taxable and VAT per rate from the sale")
            << Json{{"taxable", 90.0}, {"vat_bands", Json::array({Json{{"rate", 5.0}, {"taxable", 80.0}, {"vat", 4.0}},
                                                                  Json{{"rate", 0.0}, {"taxable", 10.0}, {"vat", 0.0}}})}}
            << info << items << "Sub Total=AED 100.00 | Discount=- AED 10.00 | Taxable Amount=AED 90.00 | VAT (5%)=AED 4.00 | VAT (0%)=AED 0.00";
        QTest::newRow("one band: the caption")
            << Json{{"taxable", 90.0}, {"vat_bands", Json::array({Json{{"rate", 5.0}, {"taxable", 90.0}, {"vat", 4.5}}})}}
            << info << items << totals;
    }
    void rows()
    {
        QFETCH(Json, change);
        QFETCH(QString, info);
        QFETCH(QString, items);
        QFETCH(QString, totals);
        ReceiptInput in;
        in.sale = sale();
        for (auto it = change.begin(); it != change.end(); ++it) {
            if (it->is_null())
                in.sale.erase(it.key());
            else
                in.sale[it.key()] = *it;
        }
        in.customerName = QStringLiteral("Walk-in Customer");
        in.user = Json{{"username", "huda"}, {"vat_number", "300999999900003"}};
        in.nowMs = localMs(2030, 1, 1, 9, 0, 0, 0); // never the receipt's time while the sale has one
        const ReceiptModel m = ReceiptModel::build(in);
        QCOMPARE(rowsText(m.infoRows), info);
        QCOMPARE(itemsText(m.items), items);
        QCOMPARE(rowsText(m.totalRows), totals);
        QCOMPARE(rowsText(m.paymentRows),
                 QStringLiteral("TOTAL PAYABLE=AED 94.50 | Payment Method=Cash | Tendered Cash=AED 100.00 | Change Due=AED 5.50"));
        // Built again later: the same receipt, the same payload.
        in.nowMs += 3600000;
        QCOMPARE(ReceiptModel::build(in).qrPayload, m.qrPayload);
        QCOMPARE(ReceiptModel::build(in).lines(), m.lines());
    }

    // The receipt's language: the one the input names, else the screen's. In Arabic every caption
    // is Arabic, every figure, date and number is set left to right inside it, and data (names,
    // the address) is as entered; in English nothing carries a direction mark.
    void language_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("written");
        QTest::newRow("the screen's English") << "en" << "" << "en";
        QTest::newRow("the screen's Arabic") << "ar" << "" << "ar";
        QTest::newRow("Arabic asked on an English screen") << "en" << "ar" << "ar";
        QTest::newRow("English asked on an Arabic screen") << "ar" << "en" << "en";
        QTest::newRow("an unknown language: the screen's") << "ar" << "fr" << "ar";
    }
    void language()
    {
        QFETCH(QString, screen);
        QFETCH(QString, asked);
        QFETCH(QString, written);
        TempPrefs prefs;
        QVERIFY(TempPrefs::written(AppLocale::setLocale(screen)));
        ReceiptInput in;
        in.sale = sale();
        in.sale["customer_name"] = "";
        in.customerName = QString::fromLatin1(PosCart::kWalkIn);
        in.user = Json{{"username", "huda"}, {"vat_number", "300999999900003"}};
        in.branches = BranchList{branch("BR-1", "Deira", "", "Deira, Dubai")};
        in.language = asked;
        const ReceiptModel m = ReceiptModel::build(in);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QCOMPARE(m.language, written);
        QCOMPARE(m.rightToLeft(), written == QLatin1String("ar"));
        const QChar lri(0x2066), pdi(0x2069);
        static const QRegularExpression arabicLetter(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        const auto isolatedLtr = [&](const QString& text) { return text.startsWith(lri) && text.endsWith(pdi); };
        std::vector<ReceiptRow> all = m.infoRows;
        all.insert(all.end(), m.totalRows.begin(), m.totalRows.end());
        all.insert(all.end(), m.paymentRows.begin(), m.paymentRows.end());
        if (written == QLatin1String("en")) {
            for (const QString& line : m.lines()) {
                QVERIFY2(!line.contains(lri) && !line.contains(pdi), qPrintable(line));
                if (line != m.qrCaptionArabic)
                    QVERIFY2(!line.contains(arabicLetter), qPrintable(line));
            }
            QCOMPARE(m.infoRows.back().value, QStringLiteral("Walk-in Customer"));
            QCOMPARE(m.trnLine, QStringLiteral("TRN / VAT #: 300999999900003"));
        } else {
            for (const QString& caption : {m.title, m.itemHead, m.qtyHead, m.totalHead, m.qrCaption, m.thanks, m.returnsNote})
                QVERIFY2(caption.contains(arabicLetter), qPrintable(caption));
            for (const ReceiptRow& r : all)
                QVERIFY2(r.label.contains(arabicLetter), qPrintable(r.label));
            // The number, the date and every amount read left to right; the VAT number on its line.
            for (const ReceiptRow& r : {m.infoRows[0], m.infoRows[1]})
                QVERIFY2(isolatedLtr(r.value), qPrintable(r.value));
            for (const std::vector<ReceiptRow>* rows : {&m.totalRows, &m.paymentRows})
                for (const ReceiptRow& r : *rows)
                    if (r.value.contains(QLatin1String("AED")))
                        QVERIFY2(isolatedLtr(r.value), qPrintable(r.label + QLatin1Char('=') + r.value));
            QVERIFY2(m.trnLine.contains(arabicLetter), qPrintable(m.trnLine));
            QVERIFY2(m.trnLine.contains(QString(lri) + QStringLiteral("300999999900003") + pdi), qPrintable(m.trnLine));
            for (const ReceiptItemRow& i : m.items)
                QVERIFY2(isolatedLtr(i.total), qPrintable(i.total));
            // The payment mode and the walk-in customer are shown in Arabic; the sale keeps "Cash".
            QVERIFY(m.paymentRows[1].value.contains(arabicLetter));
            QVERIFY(m.infoRows.back().value.contains(arabicLetter));
            QCOMPARE(m.branchName, QStringLiteral("Deira"));
            QCOMPARE(m.address, QStringLiteral("Deira, Dubai"));
            QCOMPARE(m.infoRows[2].value, QStringLiteral("huda"));
        }
        // The e-invoice payload does not depend on the language.
        QCOMPARE(tlv(m.qrPayload).value(4), QStringLiteral("94.50"));
        QCOMPARE(tlv(m.qrPayload).value(2), QStringLiteral("300999999900003"));
        QVERIFY(m.qrCaptionArabic.contains(arabicLetter));
    }

    // An Arabic receipt reads from the right: each row's label at the right of its value, the
    // item's name at the right of its total.
    void arabicReceiptIsMirrored_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("language"); // asked for ("" for the screen's)
        QTest::newRow("english") << "en" << "";
        QTest::newRow("arabic") << "ar" << "";
        QTest::newRow("arabic receipt on an english screen") << "en" << "ar";
        QTest::newRow("english receipt on an arabic screen") << "ar" << "en";
    }
    void arabicReceiptIsMirrored()
    {
        QFETCH(QString, screen);
        QFETCH(QString, language);
        TempPrefs prefs;
        QVERIFY(TempPrefs::written(AppLocale::setLocale(screen)));
        QGuiApplication::setLayoutDirection(AppLocale::isArabic() ? Qt::RightToLeft : Qt::LeftToRight);
        const auto restore = qScopeGuard([] {
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            TempPrefs::written(AppLocale::setLocale(QStringLiteral("en")));
        });
        QWidget window;
        window.resize(900, 700);
        window.show();
        ReceiptInput in;
        in.sale = sale();
        in.user = Json{{"company_name", "Oasis Trading"}, {"vat_number", "300999999900003"}};
        in.language = language;
        QPointer<ReceiptDialog> d = ReceiptDialog::open(&window, in, nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const bool rtl = (language.isEmpty() ? screen : language) == QLatin1String("ar");
        QCOMPARE(d->model().rightToLeft(), rtl);
        const auto leftOf = [](const QWidget* a, const QWidget* b) { return a->mapTo(a->window(), QPoint(0, 0)).x() < b->mapTo(b->window(), QPoint(0, 0)).x(); };
        int rows = 0;
        for (QWidget* row : d->findChildren<QWidget*>(QStringLiteral("receiptRow"))) {
            const QList<QLabel*> labels = row->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            QCOMPARE(labels.size(), 2);
            if (row->layout()->inherits("QVBoxLayout"))
                continue; // a long value under its label
            QCOMPARE(leftOf(labels[0], labels[1]), !rtl);
            ++rows;
        }
        QVERIFY(rows > 5);
        const QList<QWidget*> items = d->findChildren<QWidget*>(QStringLiteral("receiptItem"));
        QCOMPARE(items.size(), 3); // the heads and two lines
        for (QWidget* item : items) {
            const QWidget* name = item->findChild<QWidget*>(QStringLiteral("receiptItemName"));
            const QLabel* total = item->findChild<QLabel*>(QStringLiteral("receiptItemTotal"));
            QVERIFY(name && total);
            QCOMPARE(leftOf(name, total), !rtl);
        }
        FitCheck::keepShot(d, QStringLiteral("receipt_"));
        // The paper receipt too, when pictures are asked for.
        const QString shots = qEnvironmentVariable("KESTROVA_SWEEP_SHOTS");
        if (!shots.isEmpty()) {
            ReceiptDocument document(d->model());
            QImage paper(ReceiptDocument::kWidth * 2, document.contentHeight() * 2, QImage::Format_RGB32);
            paper.fill(Qt::white);
            QPainter p(&paper);
            p.scale(2, 2);
            document.layoutPages(QSizeF(ReceiptDocument::kWidth, document.contentHeight()));
            document.paintPage(p, 0, QSizeF(ReceiptDocument::kWidth, document.contentHeight()));
            p.end();
            paper.save(shots + QStringLiteral("/receipt_paper_") + screen + language + QStringLiteral(".png"));
        }
        d->_finishAndClose();
        QTRY_VERIFY(d.isNull());
    }

    // The cashier is the counter settings' one; the user's username stands in only when that is
    // blank, and nobody is invented when neither names anyone.
    void cashierRow_data()
    {
        QTest::addColumn<QString>("cashier");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("shown");
        QTest::newRow("settings' default") << "Main Cashier" << R"({"username":"huda","role":"Admin"})" << "Main Cashier";
        QTest::newRow("settings' own, trimmed") << "  Front Desk 2 " << R"({"username":"huda"})" << "Front Desk 2";
        QTest::newRow("blank setting: username") << " " << R"({"username":"huda"})" << "huda";
        QTest::newRow("nobody") << "" << R"({"role":"Admin"})" << "";
    }
    void cashierRow()
    {
        QFETCH(QString, cashier);
        QFETCH(QString, user);
        QFETCH(QString, shown);
        ReceiptInput in;
        in.sale = sale();
        in.user = JsonUtil::parse(user).value();
        in.cashierName = cashier;
        const ReceiptModel m = ReceiptModel::build(in);
        QCOMPARE(m.infoRows[2].label, QStringLiteral("Cashier"));
        QCOMPARE(m.infoRows[2].value, shown);
    }

    // The receipt shows the figures the voucher was posted with, cent for cent.
    void sameCentsAsPosted_data()
    {
        QTest::addColumn<QList<double>>("rates");   // rate, qty, tax per line, flattened
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("caption"); // the VAT rows' labels
        QTest::newRow("3 x 0.10 at 5 %") << QList<double>{0.10, 3, 5} << 0.0 << "VAT (5%)";
        QTest::newRow("two rates, order discount") << QList<double>{19.99, 3, 5, 7.35, 1, 0} << 12.5 << "VAT (5%),VAT (0%)";
        QTest::newRow("halves") << QList<double>{0.125, 1, 5, 0.375, 1, 5} << 0.0 << "VAT (5%)";
        QTest::newRow("three rates, half cents") << QList<double>{1.90, 1, 5, 1.90, 1, 15, 3.33, 2.5, 0} << 7.0 << "VAT (15%),VAT (5%),VAT (0%)";
        QTest::newRow("0.10 and 0.20 untaxed") << QList<double>{0.10, 1, 0, 0.20, 1, 0} << 0.0 << "VAT (0%)";
        QTest::newRow("a third off") << QList<double>{0.10, 1, 5, 0.20, 1, 5} << 33.3333 << "VAT (5%)";
        QTest::newRow("near a billion") << QList<double>{9999999.99, 99, 5, 0.01, 1, 15} << 0.0 << "VAT (15%),VAT (5%)";
    }
    void sameCentsAsPosted()
    {
        QFETCH(QList<double>, rates);
        QFETCH(double, discount);
        QFETCH(QString, caption);
        CounterSession session;
        for (qsizetype i = 0; i + 2 < rates.size(); i += 3) {
            Json item = Json::object();
            item["id"] = int(i);
            item["name"] = "Line";
            item["sales_rate"] = rates[i];
            item["tax_percent"] = rates[i + 2];
            session.cart()->addItem(Item::fromJson(item), rates[i + 1]);
        }
        session.cart()->applyDiscountToAll(discount);
        SaleInput in = SaleInput::fromCart(*session.cart());
        in.dataid = QStringLiteral("t");
        in.branchId = QStringLiteral("BR-1");
        in.mode = PaymentMode::Card;
        const Json body = SaleRequest::build(in, QStringLiteral("POS-1"), QDate(2026, 3, 5));
        ReceiptInput r;
        r.sale = SaleRequest::saleResult(in, QStringLiteral("POS-1"), localMs(2026, 3, 5, 9, 0, 0, 0));
        r.user = Json{{"vat_number", "300999999900003"}};
        const ReceiptModel m = ReceiptModel::build(r);
        auto money = [](const Json& v) {
            // The posted number, its digits grouped as every amount on screen is.
            const QString fixed = NumberUtil::fixed2(v.get<double>());
            const qsizetype point = fixed.indexOf(QLatin1Char('.'));
            return QStringLiteral("AED ") + NumberUtil::groupThousands(fixed.left(point)) + fixed.mid(point);
        };
        QCOMPARE(m.paymentRows[0].value, money(body["total_amount"]));
        // Taxable Amount, then the VAT rows, which come to the VAT line; taxable + VAT = total.
        QStringList vatLabels;
        long long vatCents = 0, taxableCents = -1;
        auto cents = [](QString text) { return NumberUtil::toCents(text.remove(QStringLiteral("AED ")).remove(QLatin1Char(',')).toDouble()); };
        for (const ReceiptRow& row : m.totalRows) {
            if (row.label.startsWith(QStringLiteral("VAT"))) {
                vatLabels << row.label;
                vatCents += cents(row.value);
            } else if (row.label == QStringLiteral("Taxable Amount")) {
                taxableCents = cents(row.value);
            }
        }
        QCOMPARE(vatLabels.join(','), caption);
        QCOMPARE(vatCents, NumberUtil::toCents(body["details"].back()["credit"].get<double>())); // the VAT line
        const long long revenue = NumberUtil::toCents(body["details"][body["details"].size() - 2]["credit"].get<double>());
        QCOMPARE(taxableCents, revenue);
        QCOMPARE(taxableCents + vatCents, NumberUtil::toCents(body["total_amount"].get<double>()));
        const long long sub = NumberUtil::toCents(r.sale["subtotal"].get<double>());
        const long long disc = NumberUtil::toCents(r.sale["discount"].get<double>());
        QCOMPARE(sub - disc, revenue);
        long long items = 0;
        for (const ReceiptItemRow& row : m.items)
            items += cents(row.total);
        QCOMPARE(items, sub); // the printed lines come to the printed subtotal
        QCOMPARE(tlv(m.qrPayload).value(4), NumberUtil::fixed2(body["total_amount"].get<double>()));
        // The QR code's figures are the posted cents too.
        QCOMPARE(m.qrTotal.cents(), NumberUtil::toCents(body["total_amount"].get<double>()));
        QCOMPARE(m.qrVat.cents(), vatCents);
        QCOMPARE(tlv(m.qrPayload).value(5), m.qrVat.fixed2());
    }

    // Keys: Done is selected at first; every way out closes once and calls back once; the
    // reprint path with a cancelled print dialog prints nothing and says nothing.
    void dialogKeys()
    {
        TempPrefs prefs;
        QWidget window;
        window.resize(900, 700);
        window.show();
        TestSupport::freshTransientMessages(&window);
        int closed = 0, dialogsAsked = 0;
        ReceiptDialog::setPrintDialogRunnerForTesting([&](QWidget*, QPrinter*) {
            ++dialogsAsked;
            return false; // the cashier cancels
        });
        ReceiptInput in;
        in.sale = sale();
        in.user = Json{{"vat_number", "300999999900003"}};
        QPointer<ReceiptDialog> dialog = ReceiptDialog::open(&window, in, [&] { ++closed; });
        QVERIFY(dialog->parentWidget() == &window);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->selectedButton(), 1);
        QCOMPARE(dialog->doneButton()->text(), QStringLiteral("DONE / NEW SALE (Enter / Esc)"));
        QVERIFY(dialog->qrCode() && dialog->qrCode()->hasSymbol());
        QCOMPARE(dialog->qrCode()->payload(), dialog->model().qrPayload);

        QTest::keyClick(dialog, Qt::Key_Left);
        QCOMPARE(dialog->selectedButton(), 0);
        QCOMPARE(dialog->reprintButton()->text(), QStringLiteral("← REPRINT RECEIPT"));
        QCOMPARE(dialog->doneButton()->text(), QStringLiteral("DONE / NEW SALE →"));
        QTest::keyClick(dialog, Qt::Key_Return);
        QCOMPARE(dialogsAsked, 1);
        QVERIFY(TransientMessages::instance().history().isEmpty()); // cancelled: no success message
        QCOMPARE(dialog->selectedButton(), 1);
        QCOMPARE(closed, 0);
        // Held keys do nothing.
        QTest::keyClick(dialog, Qt::Key_Left, Qt::NoModifier);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(dialog, &repeat);
        QCOMPARE(dialog->selectedButton(), 0);
        QTest::keyClick(dialog, Qt::Key_Right);
        QTest::keyClick(dialog, Qt::Key_Enter); // the keypad's Enter
        QCOMPARE(closed, 1);
        QVERIFY(dialog.isNull() || !dialog->isVisible());
        QTRY_VERIFY(dialog.isNull());

        // Escape, reject(), close() and the done button: one call back each, however many follow.
        for (int way = 0; way < 4; ++way) {
            closed = 0;
            QPointer<ReceiptDialog> d = ReceiptDialog::open(&window, in, [&] { ++closed; });
            QTRY_VERIFY(d->isVisible());
            switch (way) {
            case 0: QTest::keyClick(d, Qt::Key_Escape); break;
            case 1: d->reject(); break;
            case 2: d->close(); break;
            case 3: d->doneButton()->click(); break;
            }
            if (d) {
                d->reject();
                d->accept();
                d->_finishAndClose();
                QTest::keyClick(d, Qt::Key_Escape);
            }
            QCOMPARE(closed, 1);
            QTRY_VERIFY(d.isNull());
        }
    }

    // Up and Down scroll by 80 within the receipt's range.
    void dialogScrolls()
    {
        QWidget window;
        window.resize(900, 800);
        window.show();
        ReceiptInput in;
        in.sale = sale();
        Json many = Json::array();
        for (int i = 0; i < 30; ++i)
            many.push_back(line("Line", 1, 1.0));
        in.sale["items_snapshot"] = many;
        QPointer<ReceiptDialog> d = ReceiptDialog::open(&window, in, nullptr);
        QTRY_VERIFY(d->isVisible());
        QScrollBar* bar = d->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 400);
        QTest::keyClick(d, Qt::Key_Up); // at the top already
        QTRY_COMPARE(bar->value(), 0);
        QTest::keyClick(d, Qt::Key_Down);
        QTRY_COMPARE(bar->value(), 80);
        QTest::keyClick(d, Qt::Key_Down);
        QTRY_COMPARE(bar->value(), 160);
        QTest::keyClick(d, Qt::Key_Up);
        QTRY_COMPARE(bar->value(), 80);
        QTRY_VERIFY(!d->isScrolling());
        // Quick presses add up.
        QTest::keyClick(d, Qt::Key_Down);
        QTest::keyClick(d, Qt::Key_Down);
        QTest::keyClick(d, Qt::Key_Down);
        QTRY_COMPARE(bar->value(), 320);
        QTRY_VERIFY(!d->isScrolling());
        bar->setValue(bar->maximum() - 10);
        QTest::keyClick(d, Qt::Key_Down); // held at the end
        QTRY_COMPARE(bar->value(), bar->maximum());
        QTest::keyClick(d, Qt::Key_Down);
        QCOMPARE(bar->value(), bar->maximum());
        d->_finishAndClose();
    }

    // The receipt belongs to the window: the POS screen can go while it is open; closing it then
    // calls nothing on the screen that is gone.
    void outlivesThePosScreen()
    {
        TempPrefs prefs;
        QWidget window;
        window.resize(1280, 800);
        auto* layout = new QVBoxLayout(&window);
        CounterSession session;
        const Workspace workspace{.branches = std::make_shared<BranchList>(BranchList{branch("BR-1", "Deira", "100111111100003")}),
                                  .baseCurrency = QStringLiteral("AED")};
        QPointer<PosScreen> pos = new PosScreen(Json{{"dataid", "t"}, {"username", "huda"}}, workspace, QStringLiteral("all"), nullptr,
                                                nullptr, &session);
        layout->addWidget(pos);
        window.show();
        SharedPrefsHelper::instance().saveCashierName(QStringLiteral("Front Desk"));
        pos->_showReceiptDialog(sale());
        QPointer<ReceiptDialog> dialog = pos->receiptDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), &window);
        QCOMPARE(dialog->model().branchName, QStringLiteral("Deira"));
        // The counter settings' cashier, not the signed-in user.
        QCOMPARE(dialog->model().infoRows[2].value, QStringLiteral("Front Desk"));
        delete pos;
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_VERIFY(dialog.isNull());
    }

    // A code typed or scanned while the receipt is up, in the same instant as the Enter on DONE,
    // is kept in the counter's entry field for the next cart; the field has the keyboard as soon
    // as the receipt closes, and keys that still reach the closed receipt go there too.
    void codeTypedWithDoneIsKept()
    {
        TempPrefs prefs;
        QWidget window;
        window.resize(1280, 800);
        auto* layout = new QVBoxLayout(&window);
        CounterSession session;
        const Workspace workspace{.items = ItemRecords::shared({Json{{"id", 5}, {"item_code", "6291041"}, {"name", "Dates 1kg"}, {"sales_rate", 20.0}}}),
                                  .baseCurrency = QStringLiteral("AED")};
        auto* pos = new PosScreen(Json{{"username", "huda"}}, workspace, QStringLiteral("all"), nullptr, nullptr, &session);
        layout->addWidget(pos);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pos->_showReceiptDialog(sale());
        QPointer<ReceiptDialog> dialog = pos->receiptDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QTest::keyClicks(dialog, QStringLiteral("6291"));
        QTest::keyClick(dialog, Qt::Key_Return); // DONE
        QVERIFY(!dialog || dialog->isFinished());
        QCOMPARE(pos->entryField()->text(), QStringLiteral("6291"));
        QTRY_COMPARE(QApplication::focusWidget(), pos->entryField());
        if (dialog) // keys that still come to the closed receipt
            QTest::keyClicks(dialog, QStringLiteral("04"));
        else
            QTest::keyClicks(pos->entryField(), QStringLiteral("04"));
        QTest::keyClicks(pos->entryField(), QStringLiteral("1"));
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
        QCOMPARE(session.cart()->count(), 1);
        QCOMPARE(session.cart()->lines()[0].name, QStringLiteral("Dates 1kg"));
        QVERIFY(pos->entryField()->text().isEmpty());
        QTRY_VERIFY(dialog.isNull());
    }

    // Reprint: the receipt goes to the printer on an 80 mm page as long as the receipt, as text
    // (vector output), with every line of the receipt; then the success message.
    void printsOnAnEightyMillimetreRoll_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("voucher"); // the sale's number, empty for the sale's own
        QTest::newRow("two lines with QR") << 2 << true << QString();
        QTest::newRow("sixty lines, no VAT number") << 60 << false << QString();
        // Too long to sit beside its label on the roll: printed whole on a line of its own.
        QTest::newRow("long voucher number") << 2 << true << QStringLiteral("POS-1765880000000-A1B2-COUNTER-0002");
    }
    void printsOnAnEightyMillimetreRoll()
    {
        QFETCH(int, lines);
        QFETCH(bool, vat);
        QFETCH(QString, voucher);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        TempPrefs prefs;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
        QWidget window;
        window.resize(900, 700);
        window.show();
        TestSupport::freshTransientMessages(&window);
        QSizeF offeredMm;
        ReceiptDialog::setPrintDialogRunnerForTesting([&](QWidget*, QPrinter* printer) {
            offeredMm = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
            printer->setOutputFileName(pdf); // the "printer" the cashier chose writes a PDF
            return true;
        });
        ReceiptInput in;
        in.sale = sale();
        Json snapshot = Json::array();
        for (int i = 0; i < lines; ++i)
            snapshot.push_back(line(QStringLiteral("Product %1").arg(i + 1).toStdString(), 1.0, 1.0 + i));
        in.sale["items_snapshot"] = snapshot;
        in.user = Json{{"company_name", "Oasis Trading"}};
        if (vat)
            in.user["vat_number"] = "300999999900003";
        if (!voucher.isEmpty())
            in.sale["voucher_no"] = voucher.toStdString();
        QPointer<ReceiptDialog> d = ReceiptDialog::open(&window, in, nullptr);
        if (!voucher.isEmpty()) {
            // On screen too the number is shown whole.
            QLabel* shown = nullptr;
            for (QLabel* label : d->findChildren<QLabel*>())
                if (label->text() == voucher)
                    shown = label;
            QVERIFY2(shown, "the number is not on the receipt");
            QTRY_VERIFY(shown->isVisible());
            QVERIFY2(shown->width() >= shown->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1 px for %2").arg(shown->width()).arg(shown->minimumSizeHint().width())));
        }
        QTest::keyClick(d, Qt::Key_Left);
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(d->selectedButton(), 1);
        // Printed by a job off the UI thread: said once the printer took the receipt.
        QTRY_COMPARE(TransientMessages::instance().history(), QStringList{QStringLiteral("Sending job to Thermal Receipt Printer...")});
        QCOMPARE(offeredMm.width(), 80.0);
        QVERIFY(QFileInfo(pdf).size() > 0);

        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY(qAbs(size.captured(1).toDouble() - 80.0 / 25.4 * 72.0) < 1.0); // 80 mm wide
        QCOMPARE(qRound(size.captured(2).toDouble() * 25.4 / 72.0), qRound(offeredMm.height()));
        QVERIFY(offeredMm.height() > 100 + lines * 3);

        // Every line of the receipt is in the text, in order (blanks folded).
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).simplified();
        qsizetype at = 0;
        for (const QString& expected : d->model().lines()) {
            if (expected == d->model().qrCaptionArabic)
                continue; // shaped Arabic comes out in presentation forms
            const QString words = expected.simplified();
            const qsizetype found = text.indexOf(words.section(' ', 0, 1), at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing \"%1\" in: %2").arg(words, text)));
            at = found;
        }
        QVERIFY(text.contains(QLatin1String("TOTAL PAYABLE AED 94.50")));
        if (!voucher.isEmpty())
            QVERIFY2(text.contains(voucher), qPrintable(text));
        QCOMPARE(text.contains(QLatin1String("TRN / VAT #: 300999999900003")), vat);
        QCOMPARE(text.contains(QString::fromLatin1(ReceiptModel::kNoVatNotice).section(' ', 0, 3)), !vat);
        d->_finishAndClose();
    }

    // Whatever sheet the dialog or the chosen printer puts in place, the receipt prints on the
    // roll: one page 80 mm wide and as long as the receipt, at its own size.
    void printsOnTheRollWhateverTheDialogSets_data()
    {
        QTest::addColumn<int>("sheet"); // QPageSize::PageSizeId the "dialog" leaves, -1: it leaves the roll
        QTest::addColumn<int>("lines");
        QTest::newRow("roll kept") << -1 << 2;
        QTest::newRow("printer's Letter default") << int(QPageSize::Letter) << 2;
        QTest::newRow("A4, a long receipt") << int(QPageSize::A4) << 60;
        QTest::newRow("A6, shorter than the receipt") << int(QPageSize::A6) << 40;
    }
    void printsOnTheRollWhateverTheDialogSets()
    {
        QFETCH(int, sheet);
        QFETCH(int, lines);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
        ReceiptInput in;
        in.sale = sale();
        Json snapshot = Json::array();
        for (int i = 0; i < lines; ++i)
            snapshot.push_back(line(QStringLiteral("Product %1").arg(i + 1).toStdString(), 1.0, 1.0 + i));
        in.sale["items_snapshot"] = snapshot;
        in.user = Json{{"company_name", "Oasis Trading"}, {"vat_number", "300999999900003"}};
        const ReceiptModel model = ReceiptModel::build(in);
        QSizeF shownMm;
        const PagedOutput::PrintOutcome outcome = ReceiptPrint::print(model, nullptr, [&](QWidget*, QPrinter* printer) {
            shownMm = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
            printer->setOutputFormat(QPrinter::PdfFormat); // "Print to File (PDF)"
            printer->setOutputFileName(pdf);
            if (sheet >= 0)
                printer->setPageSize(QPageSize(QPageSize::PageSizeId(sheet)));
            return true;
        });
        QVERIFY(outcome == PagedOutput::PrintOutcome::Printed);
        // The dialog was offered the roll.
        ReceiptDocument document(model);
        const QSizeF rollMm = ReceiptPrint::rollLayout(document).fullRect(QPageLayout::Millimeter).size();
        QCOMPARE(shownMm, rollMm);
        QCOMPARE(rollMm.width(), 80.0);
        QVERIFY(rollMm.height() > document.contentHeight() * 72.0 / ReceiptDocument::kWidth);
        const QList<QSizeF> pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(qAbs(pages[0].width() - 80.0 / 25.4 * 72.0) < 1.0, qPrintable(QString::number(pages[0].width())));
        QVERIFY(qAbs(pages[0].height() - rollMm.height() / 25.4 * 72.0) < 1.0);
        if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
            const QString info = run(QStringLiteral("pdfinfo"), {pdf});
            QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
            const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ")).match(info);
            QVERIFY2(size.hasMatch() && qAbs(size.captured(1).toDouble() - 80.0 / 25.4 * 72.0) < 1.0, qPrintable(info));
        }
    }

    // Through the system print dialog, printing to a PDF file: the dialog is offered the roll and
    // accepted as it stands; the file has one page 80 mm wide.
    void systemDialogPrintsOnTheRoll()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("dialog.pdf"));
        ReceiptInput in;
        in.sale = sale();
        in.user = Json{{"company_name", "Oasis Trading"}, {"vat_number", "300999999900003"}};
        const ReceiptModel model = ReceiptModel::build(in);
        QSizeF shownMm;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shownMm = dialog->printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
            if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                file->setText(pdf);
            dialog->accept();
        });
        const PagedOutput::PrintOutcome outcome = ReceiptPrint::print(model, nullptr, PagedOutput::runSystemPrintDialog);
        QVERIFY(outcome == PagedOutput::PrintOutcome::Printed);
        QCOMPARE(shownMm.width(), 80.0);
        const QList<QSizeF> pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(qAbs(pages[0].width() - 80.0 / 25.4 * 72.0) < 1.0, qPrintable(QString::number(pages[0].width())));
    }

    // A printer that keeps its own sheet still gets the receipt at its own size: 72 mm of
    // printed width, not stretched to the sheet's.
    void receiptKeepsItsSizeOnALargerSheet()
    {
        ReceiptInput in;
        in.sale = sale();
        ReceiptDocument document(ReceiptModel::build(in));
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        struct Probe : PagedDocument {
            ReceiptDocument& inner;
            QSizeF page;
            explicit Probe(ReceiptDocument& d) : inner(d) {}
            int logicalWidth() const override { return inner.logicalWidth(); }
            int layoutPages(const QSizeF& size) override { page = size; return inner.layoutPages(size); }
            void paintPage(QPainter& p, int i, const QSizeF& size) override
            {
                const QTransform t = p.worldTransform();
                mmPerLogical = t.m11() / p.device()->logicalDpiX() * 25.4;
                inner.paintPage(p, i, size);
            }
            double mmPerLogical = 0;
        } probe(document);
        QVERIFY(PagedOutput::render(probe, &printer, 72.0));
        QVERIFY2(qAbs(probe.mmPerLogical * ReceiptDocument::kWidth - 72.0) < 0.5, qPrintable(QString::number(probe.mmPerLogical)));
    }

    // A line sold in a pack unit names the unit; a base-unit line (factor 1, or none kept) does not.
    void packLinesNameTheirUnit()
    {
        ReceiptInput in;
        in.sale = sale();
        Json pallet = line("Basmati Rice 5kg", 2.0, 2622.0);
        pallet["unit"] = "Pallet";
        pallet["factor"] = 40.0;
        Json bag = line("Basmati Rice 5kg", 1.0, 34.5);
        bag["unit"] = "Bag";
        bag["factor"] = 1.0;
        in.sale["items_snapshot"] = Json::array({pallet, bag, line("Old Line", 1.0, 5.0)});
        const ReceiptModel m = ReceiptModel::build(in);
        QCOMPARE(m.items.size(), size_t(3));
        QCOMPARE(m.items[0].name, QStringLiteral("Basmati Rice 5kg (Pallet)"));
        QCOMPARE(m.items[0].qty, QStringLiteral("2"));
        QCOMPARE(m.items[1].name, QStringLiteral("Basmati Rice 5kg"));
        QCOMPARE(m.items[2].name, QStringLiteral("Old Line"));
    }

    // How the sale was paid, as the receipt prints it: the cash tendered and the change only on a
    // cash sale, each portion and the change on a split one, the mode alone on card and credit.
    // One line of 800.00 at 5 %: 840.00 payable.
    void paymentRowsFollowTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("fields"); // tendered, split cash, split card, points
        QTest::addColumn<QString>("rows");
        const QString head = QStringLiteral("TOTAL PAYABLE=AED 840.00 | Payment Method=");
        QTest::newRow("cash") << int(PaymentMode::Cash) << QStringList{"900", "", "", ""}
                              << head + "Cash | Tendered Cash=AED 900.00 | Change Due=AED 60.00";
        QTest::newRow("card") << int(PaymentMode::Card) << QStringList{"840.00", "", "", ""} << head + "Card";
        QTest::newRow("credit") << int(PaymentMode::CreditAccount) << QStringList{"840.00", "", "", ""} << head + "Credit Account";
        QTest::newRow("split with change") << int(PaymentMode::Split) << QStringList{"", "400", "450", "0"}
                                           << head + "Split / Rewards | Cash=AED 400.00 | Card=AED 450.00 | Change Due=AED 10.00";
        QTest::newRow("split with points") << int(PaymentMode::Split) << QStringList{"", "400", "400", "40"}
                                           << head + "Split / Rewards | Cash=AED 400.00 | Card=AED 400.00 | Reward Points=AED 40.00 | Change Due=AED 0.00";
        QTest::newRow("split all on card") << int(PaymentMode::Split) << QStringList{"", "0", "840", "0"}
                                           << head + "Split / Rewards | Card=AED 840.00 | Change Due=AED 0.00";
    }
    void paymentRowsFollowTheMode()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, fields);
        QFETCH(QString, rows);
        PosCart cart;
        cart.addItem(Item::fromJson(Json{{"id", 1}, {"name", "Espresso Machine"}, {"sales_rate", 800.0}, {"tax_percent", 5.0}}));
        cart.setSelectedCustomer(QStringLiteral("Nadia Farouk"));
        SaleInput sale = SaleInput::fromCart(cart);
        sale.mode = PaymentMode(mode);
        sale.tendered = fields[0];
        sale.splitCash = fields[1];
        sale.splitCard = fields[2];
        sale.splitPoints = fields[3];
        ReceiptInput in;
        in.sale = SaleRequest::saleResult(sale, QStringLiteral("POS-1"), localMs(2026, 3, 5, 14, 7, 9, 250));
        in.language = QStringLiteral("en");
        QCOMPARE(rowsText(ReceiptModel::build(in).paymentRows), rows);
    }

    // A long item name takes more lines on the receipt, on screen and on paper, instead of being
    // cut short; the quantity and the total stay on its first line.
    void longNamesWrap()
    {
        QWidget window;
        window.resize(900, 700);
        window.show();
        ReceiptInput in;
        in.sale = sale();
        const QString longName = QStringLiteral("Mineral Water 500ml Family Pack of Twelve Bottles");
        Json pack = line(longName.toStdString(), 2.0, 30.0);
        pack["unit"] = "Carton";
        pack["factor"] = 12.0;
        in.sale["items_snapshot"] = Json::array({line("Tea", 1.0, 5.0), pack});
        in.language = QStringLiteral("en");
        QPointer<ReceiptDialog> d = ReceiptDialog::open(&window, in, nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QList<QWidget*> items = d->findChildren<QWidget*>(QStringLiteral("receiptItem"));
        QCOMPARE(items.size(), 3);
        const auto* name = items[2]->findChild<QLabel*>(QStringLiteral("receiptItemName"));
        QVERIFY2(name, "the name is a label that wraps");
        QCOMPARE(name->text(), longName + QStringLiteral(" (Carton)"));
        QVERIFY(name->wordWrap());
        QVERIFY2(name->height() >= name->heightForWidth(name->width()), "the name's lines are cut");
        QVERIFY(name->height() > 2 * name->fontMetrics().height() - 2); // more than one line
        const auto* total = items[2]->findChild<QLabel*>(QStringLiteral("receiptItemTotal"));
        QVERIFY(qAbs(total->mapTo(items[2], QPoint()).y() - name->mapTo(items[2], QPoint()).y()) <= 2);
        d->_finishAndClose();

        // On paper the row of the long name is taller than the one of a short name.
        ReceiptInput shortIn = in;
        shortIn.sale["items_snapshot"] = Json::array({line("Tea", 1.0, 5.0), line("Water", 2.0, 30.0)});
        const int longHeight = ReceiptDocument(ReceiptModel::build(in)).contentHeight();
        const int shortHeight = ReceiptDocument(ReceiptModel::build(shortIn)).contentHeight();
        QVERIFY2(longHeight >= shortHeight + QFontMetrics(QFont(QStringLiteral("DejaVu Sans Mono"))).height() / 2,
                 qPrintable(QStringLiteral("%1 vs %2").arg(longHeight).arg(shortHeight)));
    }

    // A printer set to short sheets gets whole rows on each page.
    void shortSheetsKeepRowsWhole()
    {
        ReceiptInput in;
        in.sale = sale();
        ReceiptDocument doc(ReceiptModel::build(in));
        const int tall = doc.contentHeight();
        QCOMPARE(doc.layoutPages(QSizeF(ReceiptDocument::kWidth, tall + 1)), 1);
        const int pages = doc.layoutPages(QSizeF(ReceiptDocument::kWidth, 120));
        QVERIFY(pages >= tall / 120);
        QVERIFY(pages <= tall / 60 + 1);
    }
};

KESTROVA_TEST_MAIN(TstPosReceipt)
#include "tst_pos_receipt.moc"

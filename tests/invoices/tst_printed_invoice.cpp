/*
 * Checks the printable invoice helpers without drawing anything. Item rows are built from line
 * JSON with the discount and VAT folded into each amount. Total rows come from amountsOf and
 * vatSummary. The seller line comes from sellerBranch and then sellerLine. pageSlices cuts a tall
 * page at sheet breaks that avoid splitting a block. Each slot builds its own Voucher or line
 * JSON, so the cases do not depend on one another or on the order they run in.
 */
#include "test_main.h"
#include "invoices/printed_invoice.h"
#include "json/json.h"
#include "locale/app_locale.h"
#include "records/voucher.h"

using namespace InvoicePrint;

namespace {

// Fills a Branch from five values. The second branch gets an id and a branchCode that differ, so a
// match by code can be told apart from a match by id.
Branch branch(const QString& id, const QString& code, const QString& name, const QString& address, const QString& vat)
{
    Branch b;
    b.id = id;
    b.branchCode = code;
    b.name = name;
    b.address = address;
    b.vatNumber = vat;
    return b;
}

} // namespace

// What a printed invoice states, without drawing it: the rows and figures, the seller and how a
// tall page is cut into sheets.
class TestPrintedInvoice : public QObject {
    Q_OBJECT
private slots:
    void printedLinesAddUpToPostedSubtotal()
    {
        // 1 x 1.90 at 5 %: the form posts 1.90 + 0.10 = 2.00, and the page shows the same 2.00.
        const JsonList lines{Json{{"qty", 1.0}, {"rate", 1.9}, {"tax_rate", 5.0}, {"discount_percent", 0.0}}};
        QCOMPARE(itemRows(lines).front().amount, QStringLiteral("2.00"));
        // An empty voucher posts no tax, so the 10 cents can only come from the lines.
        QCOMPARE(invoiceVat(Voucher::fromJson(Json::object()), lines)->cents(), 10LL);
    }

    void pageSlices_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("blocks"); // top-bottom,...
        QTest::addColumn<QString>("slices");
        // Each block is a top-bottom pair that should stay on one sheet; slices are the expected
        // cut ranges, one per sheet.
        QTest::newRow("fits one sheet") << 500 << 1000 << "0-100" << "0-500";
        QTest::newRow("break between rows") << 300 << 200 << "0-100,100-200,200-300" << "0-200,200-300";
        // The break at 200 would cut the block 150-250, so the first sheet ends at its top, 150.
        // The second sheet runs from 150 to 300, because 150 + 200 goes past the height.
        QTest::newRow("row across the break moves to the next sheet") << 300 << 200 << "150-250" << "0-150,150-300";
        // Only the outer block 120-260 crosses the break at 200, so the cut moves up to 120; the
        // next break, at 320, clears both blocks.
        QTest::newRow("nested blocks") << 400 << 200 << "120-260,180-220" << "0-120,120-320,320-400";
        // A block that fits no sheet is cut at plain multiples of the sheet height.
        QTest::newRow("block taller than a sheet is cut") << 500 << 200 << "0-500" << "0-200,200-400,400-500";
    }
    void pageSlices()
    {
        QFETCH(int, height);
        QFETCH(int, sheet);
        QFETCH(QString, blocks);
        QFETCH(QString, slices);
        std::vector<std::pair<int, int>> b;
        for (const QString& part : blocks.split(',', Qt::SkipEmptyParts))
            b.emplace_back(part.section('-', 0, 0).toInt(), part.section('-', 1, 1).toInt());
        QStringList out;
        // The slices are joined into one text, so a mismatch shows the whole list at once.
        for (const auto& [start, end] : InvoicePrint::pageSlices(height, sheet, b))
            out << QStringLiteral("%1-%2").arg(start).arg(end);
        QCOMPARE(out.join(','), slices);
    }

    // Elegant and Minimal leave out a shipping and an adjustment of zero, never the VAT.
    void nothingAddedShowsVatAndTotal()
    {
        for (Layout layout : {Layout::Elegant, Layout::Minimal}) {
            // A total of 52.50 with 2.50 posted tax leaves a subtotal of 50.00; with no shipping
            // or adjustment the rows are subtotal, VAT and grand total.
            const Voucher invoice = Voucher::fromJson(Json{{"total_amount", 52.5}, {"tax_amount", 2.5}});
            const Amounts a = amountsOf(invoice, "AED");
            const auto rows = totalRows(layout, a, vatSummary(invoice, {}, a));
            QCOMPARE(int(rows.size()), 3);
            QCOMPARE(rows[0].value, QStringLiteral("AED 50.00"));
            QCOMPARE(rows[1].label, QStringLiteral("VAT: "));
            QCOMPARE(rows[1].value, QStringLiteral("AED 2.50"));
            QVERIFY(rows.back().grand);
        }
    }

    void missingAmountsCountAsZero()
    {
        // Only the total is given: with no tax the subtotal is the whole 50, or 5000 cents, and
        // the currency passed to amountsOf is kept as given.
        const Amounts a = amountsOf(Voucher::fromJson(Json{{"total_amount", 50}}), "USD");
        QCOMPARE(a.subtotal.cents(), 5000LL);
        QCOMPARE(a.shipping.cents(), 0LL);
        QCOMPARE(a.currency, QStringLiteral("USD"));
    }

    void sellerBranchAndLine_data()
    {
        QTest::addColumn<QString>("branchId"); // JSON text
        QTest::addColumn<bool>("noBranches");
        QTest::addColumn<QString>("userVat");
        QTest::addColumn<QString>("line");
        // Without a VAT number of the branch or the user there is no TRN part, never a made-up number.
        QTest::newRow("by id") << R"("BR-1")" << false << "" << "North • Deira";
        // X-2 matches on its code C-2. Its empty address drops the bullet, and its own VAT number
        // fills the TRN part.
        QTest::newRow("by code") << R"("C-2")" << false << "" << "South | TRN: 200000000000003";
        // An id that matches neither the id nor the code falls back to the first branch.
        QTest::newRow("no match: first") << R"("BR-9")" << false << "" << "North • Deira";
        // A JSON number is not matched against the text ids, so the first branch is used again.
        QTest::newRow("numeric id: first") << "2" << false << "" << "North • Deira";
        // The chosen branch has no VAT number, so the user's vat_number fills the TRN part.
        QTest::newRow("user vat") << R"("BR-1")" << false << "300111222300003" << "North • Deira | TRN: 300111222300003";
        // With no branches the line uses the fixed store name and address.
        QTest::newRow("no branches") << R"("BR-1")" << true << "" << "Main Retail Store • Dubai, UAE";
        QTest::newRow("no branches, user vat") << R"("BR-1")" << true << "300111222300003"
                                               << "Main Retail Store • Dubai, UAE | TRN: 300111222300003";
    }
    void sellerBranchAndLine()
    {
        QFETCH(QString, branchId);
        QFETCH(bool, noBranches);
        QFETCH(QString, userVat);
        QFETCH(QString, line);
        BranchList branches;
        if (!noBranches)
            branches = {branch("BR-1", "BR-1", "North", "Deira", ""), branch("X-2", "C-2", "South", "", "200000000000003")};
        Json user = Json::object();
        if (!userVat.isEmpty())
            user["vat_number"] = userVat.toStdString();
        // branch_id is parsed from JSON text, so one column can carry both a string and a number.
        const Json inv{{"branch_id", *JsonUtil::parse(branchId)}};
        QCOMPARE(sellerLine(sellerBranch(Voucher::fromJson(inv), branches, user), user), line);
    }

    void itemRowsFormat()
    {
        // Widget: 2 x 50 = 100, less 10 % is 90, plus 5 % VAT of 4.50 gives 94.50. The second line
        // has no ledger_name, so its row reads Product Item.
        const JsonList lines{Json{{"ledger_name", "Widget"}, {"qty", 2}, {"rate", 50}, {"tax_rate", 5}, {"discount_percent", 10}},
                             Json{{"qty", 1.25}, {"rate", 3.005}, {"tax_rate", 7.5}, {"discount_percent", 0}}};
        const auto rows = itemRows(lines);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].name, QStringLiteral("Widget"));
        // Quantities show one decimal and rates show two.
        QCOMPARE(rows[0].qty, QStringLiteral("2.0"));
        QCOMPARE(rows[0].rate, QStringLiteral("50.00"));
        QCOMPARE(rows[0].tax, QStringLiteral("5%"));
        QCOMPARE(rows[0].amount, QStringLiteral("94.50"));
        QCOMPARE(rows[0].discountNote, QStringLiteral("Includes discount of 10.0%"));
        QCOMPARE(rows[1].name, QStringLiteral("Product Item"));
        QCOMPARE(rows[1].qty, QStringLiteral("1.3")); // 1.25 is exact: the tie goes away from zero
        // The 7.5 % rate is shown rounded to a whole percent.
        QCOMPARE(rows[1].tax, QStringLiteral("8%"));
        QVERIFY(rows[1].discountNote.isEmpty());
    }
};

KESTROVA_TEST_MAIN(TestPrintedInvoice)
#include "tst_printed_invoice.moc"

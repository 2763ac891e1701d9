// End to end against kestrova_server in-process: an invoice posted through the invoice form comes
// back in the voucher list with the time it was made, and its printed page, in every layout and
// in English and Arabic, is a tax invoice: the seller's TRN, the amount before VAT, the VAT and
// the total, and a QR code that a scanner reads off the page as the PDF gets it, carrying that time.
#include "test_main.h"
#include "demo_sign_in.h"
#include "loopback_demo_server.h"
#include "qr_reader.h"

#include "invoices/tax_invoice.h"
#include "screens/invoices/invoice_form_screen.h"
#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_page.h"
#include "screens/invoices/invoice_page_view.h"
#include "screens/invoices/invoice_templates.h"
#include "services/api_client.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"
#include "widgets/searchable_contact_dropdown.h"

#include <QAbstractButton>
#include <QFutureWatcher>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>

using namespace InvoicePrint;

// Runs an in-process demo server and drives the invoice form to post one invoice, then checks what
// the server and the printed page make of it. initTestCase signs in, pins the voucher clock while
// the form is built, types the line figures, saves, and stores the posted voucher and its lines in
// shared fields. Each test then reads only those fields, so initTestCase must succeed first. One
// test checks the stored time and figures, and a data-driven test renders every template in both
// languages and checks the TRN, the totals and the QR payload read back from a raster of the page.
class TstInvoicePageE2e : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    Json user_;
    Json invoiceRecord_;
    JsonList lines_;
    BranchList branches_;

    static Json await(QFuture<Json> future) { return DemoSignIn::await(std::move(future)); }
    static bool ok(const Json& reply) { return reply.is_object() && reply.value("success", false) == true; }
    // Every request is scoped to the signed-in user's dataid, so this needs user_ to be set, which
    // initTestCase does first.
    QueryParams tenant() const { return {{QStringLiteral("dataid"), QString::fromStdString(user_["dataid"].get<std::string>())}}; }
    // Adds any extra query pairs after the tenant pair. On a failed reply the list comes back
    // empty rather than failing the test.
    JsonList list(const char* path, QueryParams query = {}) const
    {
        QueryParams q = tenant();
        for (const auto& p : query)
            q.push_back(p);
        const Json reply = await(ApiClient::get(QString::fromLatin1(path), q));
        JsonList out;
        if (ok(reply))
            for (const Json& e : reply.contains("data") ? reply["data"] : reply["details"])
                out.push_back(e);
        return out;
    }
    static void type(QLineEdit* e, const QString& text)
    {
        // Clears the field first, then types key by key so the form reacts as it would to a user
        // rather than to a setText call.
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
    }

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("invoice_page.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        const Json signedIn = srv_.signIn();
        QVERIFY(ok(signedIn));
        user_ = signedIn["user"];
        for (const Json& b : list("/api/branches/list"))
            branches_.push_back(Branch::fromJson(b));
        QVERIFY(!branches_.empty());

        // The invoice, made at 17:45:12 through the form: 2 x 100 less 10 % at 5 %, shipping 10.
        const QDateTime made(QDate(2026, 12, 17), QTime(17, 45, 12));
        // The form reads the time when it is built, so the clock is pinned only around its
        // construction and cleared right after.
        VoucherClock::setForTesting([made] { return made; });
        int saved = 0;
        const SharedItems items = ItemRecords::shared(list("/api/masters/items"));
        QVERIFY(!items->empty());
        // The first callback counts saves, and the test later waits on that count; the second
        // callback is a no-op.
        InvoiceFormScreen form(user_,
                               Workspace{.ledgers = Ledger::decodeShared(list("/api/masters/ledgers")),
                                         .items = items,
                                         .branches = std::make_shared<BranchList>(branches_),
                                         .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}}),
                                         .baseCurrency = "AED"},
                               branches_.front().id, [&saved] { ++saved; }, [] {});
        VoucherClock::setForTesting({});
        form.resize(1200, 900);
        form.show();
        // Picks the first customer offered by the search dialog.
        form.findChild<SearchableContactDropdown*>("customerPicker")->_showSearchDialog()->chooseRow(0);
        form._chooseItem(0, (*items)[0]);
        QWidget* row = form.findChild<QWidget*>("itemRow");
        QVERIFY(row);
        type(row->findChild<QLineEdit*>("rowQty"), "2");
        type(row->findChild<QLineEdit*>("rowRate"), "100");
        type(row->findChild<QLineEdit*>("rowDisc"), "10");
        type(row->findChild<QLineEdit*>("rowTax"), "5");
        type(form.findChild<QLineEdit*>("shippingField"), "10");
        // What the form states before it posts: 180.00 before VAT, 9.00 VAT, 199.00 in all.
        QCOMPARE(form.findChild<QLabel*>("taxableValue")->text(), QStringLiteral("180.00"));
        QCOMPARE(form.findChild<QLabel*>("vatValue")->text(), QStringLiteral("9.00"));
        QCOMPARE(form.findChild<QLabel*>("totalValue")->text(), QStringLiteral("199.00"));
        QCOMPARE(form.findChild<QLabel*>("totalLabel")->text(), QStringLiteral("Total (AED)"));
        const QString number = form.invoiceNumber();
        form.findChild<QAbstractButton*>("saveSendButton")->click();
        // Saving goes through the server asynchronously, so the test polls for up to 30 seconds
        // until the save callback has fired once.
        QTRY_COMPARE_WITH_TIMEOUT(saved, 1, 30000);

        // Finds the posted voucher by the number the form showed. If more than one voucher
        // matches, the last one listed wins.
        for (const Json& v : list("/api/vouchers/list"))
            if (JsonUtil::text(v, "voucher_no") == number)
                invoiceRecord_ = v;
        QVERIFY(invoiceRecord_.is_object());
        lines_ = list("/api/vouchers/details", {{QStringLiteral("id"), JsonUtil::text(invoiceRecord_, "id")}});
        // The form had one item row, so exactly one detail line must come back.
        QCOMPARE(int(lines_.size()), 1);
    }
    void cleanupTestCase()
    {
        // Clears the client's base URL so no later request reaches the stopped server.
        ApiClient::setBaseUrl(QString());
        srv_.server().stop();
    }

    // The server keeps the time the form made the invoice, and the figures it states.
    void theListKeepsTheTimeItWasMade()
    {
        const Voucher v = Voucher::fromJson(invoiceRecord_);
        QCOMPARE(v.issuedAt, QStringLiteral("2026-12-17T17:45:12"));
        // The issue timestamp comes from the stored time and is formatted with milliseconds, the
        // same string the QR code must carry.
        QCOMPARE(TaxInvoice::issueTimestamp(v, QDateTime()), QStringLiteral("2026-12-17T17:45:12.000"));
        const TaxInvoice::Figures f = TaxInvoice::figuresOf(v, lines_, QStringLiteral("AED"));
        // Amounts are compared as integer cents, so 180.00 is 18000. A single VAT band is expected
        // because the invoice had one 5 % line.
        QCOMPARE(f.beforeVat.cents(), 18000LL);
        QCOMPARE(f.vat.cents(), 900LL);
        QCOMPARE(f.shipping.cents(), 1000LL);
        QCOMPARE(f.total.cents(), 19900LL);
        QCOMPARE(int(f.bands.size()), 1);
    }

    void everyLayoutIsATaxInvoice_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("language");
        // One data row for each template and language pair, named for example "<template>,
        // <language>".
        for (const QString& name : templateNames())
            for (const QString& language : {PageLanguage::kEnglish, PageLanguage::kArabic})
                QTest::addRow("%s, %s", qPrintable(name), qPrintable(language)) << name << language;
    }
    void everyLayoutIsATaxInvoice()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, language);
        PageInput in;
        in.invoice = Voucher::fromJson(invoiceRecord_);
        in.lines = lines_;
        in.user = user_;
        in.branches = branches_;
        in.baseCurrency = QStringLiteral("AED");
        in.templateName = templateName;
        in.printLanguage = language;
        const Branch seller = sellerBranch(in.invoice, in.branches, in.user);
        const QString trn = sellerTrn(seller, in.user);
        // An empty TRN would make the contains check below pass trivially.
        QVERIFY(!trn.isEmpty());

        // The page's texts: the TRN, and the figures before VAT, the VAT and the total.
        std::unique_ptr<InvoicePageView> page(buildPage(in, AppTheme::currentThemeData()));
        QStringList texts;
        // Only text and elided nodes carry printable text. Other node kinds are skipped.
        for (const NodePage::LaidNode& laid : page->page().laidOutNodes())
            if (laid.node->kind == PageNode::Kind::Text || laid.node->kind == PageNode::Kind::Elided)
                texts << laid.node->text;
        const QString all = texts.join('\n');
        QVERIFY2(all.contains(trn), qPrintable(all));
        QStringList totals;
        for (const PageNode* row : page->page().findAll(QStringLiteral("totalRow")))
            totals << row->properties.value("value").toString();
        const QString figures = totals.join(' ');
        // The shipping figure, AED 10.00, must appear among the total rows too.
        for (const char* amount : {"AED 180.00", "AED 9.00", "AED 10.00", "AED 199.00"})
            QVERIFY2(figures.contains(QLatin1String(amount)), qPrintable(figures));

        // The page as the PDF gets it: its QR code as a scanner reads it.
        const auto document = pageDocument(in, AppTheme::currentThemeData(), paperLayout(QStringLiteral("A4")));
        const int height = document->contentHeight();
        // Lays the document out as a single page as tall as its content, so the whole invoice, QR
        // code included, is painted as page 0.
        document->layoutPages(QSizeF(document->logicalWidth(), height));
        // Renders at twice the logical size so the reader gets enough pixels per QR module. The
        // image is filled white because an RGB32 image starts uninitialized.
        QImage image(document->logicalWidth() * 2, height * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.scale(2, 2);
            document->paintPage(p, 0, QSizeF(document->logicalWidth(), height));
        }
        const QrReading read = readQrCode(image);
        QVERIFY(read.found);
        // The QR payload is tag-length-value encoded. The checks below expect tag 1 to be the
        // company name, 2 the TRN, 3 the issue time, 4 the total and 5 the VAT.
        const auto tags = decodeTlv(read.bytes);
        QCOMPARE(tags.value(1), JsonUtil::text(user_, "company_name"));
        QCOMPARE(tags.value(2), trn);
        QCOMPARE(tags.value(3), QStringLiteral("2026-12-17T17:45:12.000"));
        QCOMPARE(tags.value(4), QStringLiteral("199.00"));
        QCOMPARE(tags.value(5), QStringLiteral("9.00"));
    }
};

KESTROVA_TEST_MAIN(TstInvoicePageE2e)
#include "tst_invoice_page_e2e.moc"

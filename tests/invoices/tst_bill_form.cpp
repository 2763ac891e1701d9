// The purchase bill form: rows recalculated through the tax engine for the chosen country, the
// bill's journal computed afresh from the rows at save, the bill posted to the server and then
// stored as a BillRecord, and the scanner.
#include "test_main.h"
#include "temp_prefs.h"
#include "test_server.h"

#include "screens/bills/bill_form_screen.h"
#include "services/api_client.h"
#include "services/barcode_scanner.h"
#include "services/database/sqlite_repository.h"
#include "services/tax/tax_service.h"
#include "prefs/preferences_store.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

// Registers Json with Qt's meta-type system so it can be held in a QVariant or a test data column.
Q_DECLARE_METATYPE(Json)

namespace {

// init fixes the form's clock to this moment, so bill number, voucher date and due date are the
// same on every run.
const QDateTime kNow(QDate(2026, 1, 15), QTime(10, 30, 0, 123));
const QByteArray kBase = "/kestrova_backend/index.php";
// Every bill post goes to this path on the test server, which both answers it and records it for
// postedBills.
const QByteArray kCreate = kBase + "/api/invoices/create";

// The id serves as the branch code as well.
Branch branch(const QString& id, const QString& name, const QString& currency)
{
    Branch b;
    b.id = id;
    b.branchCode = id;
    b.name = name;
    b.currency = currency;
    return b;
}

// Each element of the array under the key is one bill as JSON text; a missing key or a value that
// is not an array gives an empty list, which is how "nothing stored" is checked.
QStringList storedBills(const char* key = SQLiteBillRepository::kKey)
{
    QStringList out;
    if (auto v = PreferencesStore::instance().value(QString::fromLatin1(key)))
        if (v->is_array())
            for (const Json& e : *v)
                out << QString::fromStdString(e.get<std::string>());
    return out;
}

// Each line's amount is turned into whole cents before adding, so debits and credits compare as
// exact integers rather than as sums of doubles.
long long cents(const Json& details, const char* side)
{
    long long c = 0;
    for (const Json& l : details)
        c += NumberUtil::toCents(l[side].get<double>());
    return c;
}

// The total rate is the sum of the components' rates: two 0.09 components give 0.18.
TaxBreakdown breakdown(const QList<TaxComponent>& components)
{
    TaxBreakdown b;
    b.components = components;
    for (const TaxComponent& c : components)
        b.totalRate += c.rate;
    return b;
}

// A tax engine that answers only when the test says so.
struct HeldTax {
    struct Request {
        QString country;
        std::shared_ptr<QPromise<TaxBreakdown>> promise;
    };
    QList<Request> requests;
    int released = 0;

    // Each call records the country, starts a promise and returns its unfinished future, so the
    // form waits until the test calls release. The lambda holds this, so each test declares its
    // HeldTax before the form, which is then destroyed first.
    BillFormScreen::TaxCalculator calculator()
    {
        return [this](const QString& country) {
            auto p = std::make_shared<QPromise<TaxBreakdown>>();
            p->start();
            requests.append({country, p});
            return p->future();
        };
    }
    // Counts right only while each index is released once.
    int pending() const { return int(requests.size()) - released; }
    // Finishes that request with a single VAT component at the given rate; requests may be
    // released in any order, which laterRequestWins relies on.
    void release(int index, double rate)
    {
        auto& p = requests[index].promise;
        p->addResult(breakdown({TaxComponent{QStringLiteral("VAT"), rate}}));
        p->finish();
        ++released;
    }
};

// A camera scanner that yields what the test gives it.
class FakeScanner : public BarcodeScanner {
public:
    // nullopt makes the scan yield nothing, as a failed scan does; an empty string is an empty
    // result.
    std::optional<QString> next;
    int requests = 0;
    // The future is ready at once, so the form gets its result without waiting on a camera; each
    // call is counted.
    QFuture<std::optional<QString>> scan(QWidget*) override
    {
        ++requests;
        return QtFuture::makeReadyFuture(next);
    }
    // Reporting a camera lets the scan action reach scan().
    bool isAvailable() const override { return true; }
};

} // namespace

class TestBillForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPrefs> prefs;
    std::unique_ptr<TestServer> server;
    // items and ledgers go into every form's workspace, so a test can replace them before calling
    // open().
    SharedItems items;
    SharedRecords<Ledger> ledgers;
    // Counted by the save and cancel callbacks each form receives.
    int saved = 0;
    int cancelled = 0;

    // By default one AED branch, which is also active, with rates for AED (1.0) and USD (3.6725).
    // The form gets the user, a workspace around the test's items and ledgers with AED as base
    // currency, and the two counting callbacks; it is shown at 1100 × 900.
    std::unique_ptr<BillFormScreen> open(BranchList branches = {branch("BR-DXB", "Dubai Main Store", "AED")},
                                         const QString& active = "BR-DXB",
                                         ExchangeRates rates = {{"AED", 1.0}, {"USD", 3.6725}})
    {
        auto s = std::make_unique<BillFormScreen>(Json{{"dataid", "T-1"}, {"name", "Ana"}},
                                                  Workspace{.ledgers = ledgers,
                                                            .items = items,
                                                            .branches = std::make_shared<BranchList>(std::move(branches)),
                                                            .exchangeRates = std::make_shared<ExchangeRates>(std::move(rates)),
                                                            .baseCurrency = "AED"},
                                                  active, [this] { ++saved; }, [this] { ++cancelled; });
        s->resize(1100, 900);
        s->show();
        return s;
    }

    // Rows are found by their rowIndex property, not by child order, since removing a row
    // renumbers the rest; nullptr means no row has that index or it lacks such a child.
    template <class T>
    static T* rowField(BillFormScreen* s, int row, const char* name)
    {
        for (QWidget* w : s->findChildren<QWidget*>("itemRow"))
            if (w->property("rowIndex").toInt() == row)
                return w->findChild<T*>(name);
        return nullptr;
    }
    static QString rowText(BillFormScreen* s, int row, const char* name)
    {
        QLabel* l = rowField<QLabel>(s, row, name);
        // A missing label reads as an empty string.
        return l ? l->text() : QString();
    }
    static void type(QLineEdit* e, const QString& text)
    {
        // Selecting all first makes the keys replace the field's text, such as the rate filled
        // from an item, rather than add to it; keyClicks sends real key events, so the form sees a
        // user's edit signals.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void setRates(QList<TaxRate> rates)
    {
        // The service is reset before a fresh TaxService saves the list; QVERIFY here marks the
        // test failed but returns only from this helper.
        TaxService::resetForTesting();
        QVERIFY(TempPrefs::written(TaxService().saveRates(makeTaxRateList(std::move(rates)))));
    }
    static QList<TaxRate> standardRates()
    {
        // One 5 % rate for AE and two 9 % ones for IN, so an Indian row is taxed 18 % with two
        // components, as countryChangeRecalculatesEveryRow checks.
        return {TaxRate("AE_0", "AE", "VAT 5%", 0.05, true), TaxRate("IN_0", "IN", "CGST 9%", 0.09, true),
                TaxRate("IN_1", "IN", "SGST 9%", 0.09, true)};
    }

private slots:
    // The bills the server was sent, oldest first.
    std::vector<Json> postedBills() const
    {
        // Only posts to kCreate count, in the order the server received them.
        std::vector<Json> out;
        for (const RecordedRequest& r : server->requests())
            if (r.path == kCreate)
                out.push_back(r.json());
        return out;
    }

    void init()
    {
        // The server must listen before its URL becomes the client's base; the default answer is a
        // success with an id, and tests needing another answer register one for the same path.
        server = std::make_unique<TestServer>();
        QVERIFY(server->isListening());
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("POST", kCreate, Reply(200, Json{{"success", true}, {"id", 7}}));
        prefs = std::make_unique<TempPrefs>();
        SharedPrefsHelper::instance().init();
        // With the clock fixed, every bill number and date in the checks is predictable.
        VoucherClock::setForTesting([] { return kNow; });
        setRates(standardRates());
        // An empty calculator and a null scanner platform put back the form's own tax engine and
        // the default scanner; tests that hold results or fake a scanner set theirs after this.
        BillFormScreen::setTaxCalculatorForTesting({});
        BarcodeScanner::setPlatformForTesting(nullptr);
        saved = cancelled = 0;
        // Item 21 has price 50 and no tax rate, so its row shows the default 5 until the engine's
        // rate arrives; item 22 has price 12.5 and a 0.0 tax rate. These ledgers have no group, so
        // as suppliers they are credited on the payables ledger 5.
        items = ItemRecords::shared({Json{{"id", 21}, {"item_name", "Copper Wire"}, {"item_code", "CW-1"}, {"purchase_price", 50.0}},
                                Json{{"id", 22}, {"item_name", "Steel Rod"}, {"purchase_price", 12.5}, {"tax_rate", 0.0}}});
        ledgers = Ledger::decodeShared({Json{{"id", 201}, {"name", "Emirates Wholesale Supplies"}},
                                  Json{{"id", 202}, {"name", "Desert Logistics Co"}}});
    }
    void cleanup()
    {
        // The hooks are cleared before preferences and server go, so no later test inherits a held
        // calculator, a fake scanner or the fixed clock.
        BillFormScreen::setTaxCalculatorForTesting({});
        BarcodeScanner::setPlatformForTesting(nullptr);
        VoucherClock::setForTesting({});
        TaxService::resetForTesting();
        prefs.reset();
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    // ---------------------------------------------------------------------------- computation

    // The posting from the rows' stored qty, rate and tax: debits in whole cents, the vendor
    // credited with their sum, so the bill balances exactly.
    void posting_data()
    {
        QTest::addColumn<QString>("rows"); // qty,rate,tax;...
        QTest::addColumn<double>("purchases");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("payable");
        // 2 × 50 = 100 of purchases, 5 % VAT of 5, payable 105; india: 1 × 100 + 3 × 10 = 130 at
        // 18 % gives 23.4 and payable 153.4.
        QTest::newRow("example") << "2,50,5" << 100.0 << 5.0 << 105.0;
        QTest::newRow("india") << "1,100,18;3,10,18" << 130.0 << 23.4 << 153.4;
        // Each row in whole cents as its amount shows it (35.00 three times), so the rows add up to the total.
        QTest::newRow("thirds") << "1,33.333,5;1,33.333,5;1,33.334,5" << 99.99 << 5.01 << 105.0;
        // 1.90 at 5 % is 1.995 before rounding; the row shows 2.00, and the purchases 1.90 and VAT
        // 0.10 posted add up to it.
        QTest::newRow("1 x 1.90 at 5 %") << "1,1.90,5" << 1.9 << 0.1 << 2.0;
        QTest::newRow("vat tie rounds away from zero") << "1,0.25,5" << 0.25 << 0.01 << 0.26;
        QTest::newRow("untaxed") << "4,12.5,0" << 50.0 << 0.0 << 50.0;
        // A fresh row (qty 1, rate 0, tax 5) still posts all three lines, each zero.
        QTest::newRow("default row") << "1,0,5" << 0.0 << 0.0 << 0.0;
    }
    void posting()
    {
        QFETCH(QString, rows);
        QFETCH(double, purchases);
        QFETCH(double, vat);
        QFETCH(double, payable);
        std::vector<BillFormRow> list;
        for (const QString& part : rows.split(';')) {
            const QStringList v = part.split(',');
            BillFormRow r;
            r.qty = v[0].toDouble();
            r.rate = v[1].toDouble();
            r.tax = v[2].toDouble();
            list.push_back(r);
        }
        // The details come in a fixed order: payables ledger 5 credited, then purchases 4 and VAT
        // 8 debited; the untaxed row shows the VAT line stays even at zero.
        const BillPosting p = billPosting(list, Money());
        QCOMPARE(p.details.size(), size_t(3));
        QCOMPARE(p.details[0].ledgerId, 5LL);
        QCOMPARE(p.details[0].credit.cents(), NumberUtil::toCents(payable));
        QCOMPARE(p.details[0].debit.cents(), 0LL);
        QCOMPARE(p.details[1].ledgerId, 4LL);
        QCOMPARE(p.details[1].debit.cents(), NumberUtil::toCents(purchases));
        QCOMPARE(p.details[2].ledgerId, 8LL);
        QCOMPARE(p.details[2].debit.cents(), NumberUtil::toCents(vat));
        QCOMPARE(p.payable.cents(), NumberUtil::toCents(payable));
        // What the rows show adds up to what is posted.
        long long shown = 0;
        for (const BillFormRow& r : list)
            shown += BillFormRow::amountOf(r.qty, r.rate, r.tax).cents();
        QCOMPARE(shown, NumberUtil::toCents(payable));
        // The two debits must equal the credit exactly, so the journal balances.
        QCOMPARE(p.details[1].debit + p.details[2].debit, p.details[0].credit);
    }

    // The wheel over "Country" while scrolling down the form never turns UAE into India.
    void wheelOverCountryScrollsTheForm()
    {
        auto s = open();
        // At 400 high the form is taller than its view, giving the scroll area a range.
        s->resize(1100, 400);
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        auto* country = s->findChild<QComboBox*>("countryCombo");
        auto* scroll = s->findChild<QScrollArea*>("billFormScroll");
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Focus goes to another field, so the combo is under the wheel but not focused, as when
        // the user scrolls past it.
        s->findChild<QLineEdit*>("billNoField")->setFocus();
        const QPointF local(country->width() / 2.0, country->height() / 2.0);
        // One notch down (-120), sent straight to the combo; the checks show its value kept and
        // the view scrolled instead.
        QWheelEvent wheel(local, country->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(country, &wheel);
        QCOMPARE(country->currentData().toString(), QStringLiteral("AE"));
        QCOMPARE(s->taxCountry(), QStringLiteral("AE"));
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
    }

    // ---------------------------------------------------------------------------- golden record

    void goldenRecordThroughTheForm()
    {
        auto s = open();
        // "BILL-" followed by kNow's epoch milliseconds without their first five digits.
        QCOMPARE(s->billNumber(), "BILL-" + QString::number(kNow.toMSecsSinceEpoch()).mid(5));
        QCOMPARE(s->taxCountry(), QStringLiteral("AE"));
        QCOMPARE(rowText(s.get(), 0, "rowTax"), QStringLiteral("Tax: 5.00"));
        // The picked item has no tax rate: 5.00 shows until the engine's rate replaces it.
        auto* picker = rowField<SearchableItemDropdown>(s.get(), 0, "rowItem");
        QVERIFY(picker);
        // Picks the first item, 21, whose purchase price fills the rate as "50.0".
        picker->_showSearchDialog()->chooseRow(0);
        QCOMPARE(s->itemRows()[0].itemId, std::optional<qint64>(21));
        QCOMPARE(rowField<QLineEdit>(s.get(), 0, "rowRate")->text(), QStringLiteral("50.0"));
        // The engine answers asynchronously; the row is ready once its components are set.
        QTRY_VERIFY(s->itemRows()[0].taxComponents.has_value());
        // 2 × 50 = 100, plus 5 % VAT of 5, gives 105.
        type(rowField<QLineEdit>(s.get(), 0, "rowQty"), "2");
        QTRY_COMPARE(rowText(s.get(), 0, "rowAmount"), QStringLiteral("Amount: 105.00"));
        QCOMPARE(rowText(s.get(), 0, "rowTax"), QStringLiteral("Tax: 5.00"));
        // The amount before VAT and the VAT, as the printed invoice states them.
        QCOMPARE(s->findChild<QLabel*>("taxableValue")->text(), QStringLiteral("Taxable Amount: 100.00"));
        QCOMPARE(s->findChild<QLabel*>("vatValue")->text(), QStringLiteral("VAT: 5.00"));
        QCOMPARE(s->findChild<QLabel*>("discountValue")->text(), QStringLiteral("Discount: 0.00"));
        QCOMPARE(s->findChild<QLabel*>("voucherDiscountValue")->text(), QStringLiteral("Voucher Discount: 0.00"));
        QCOMPARE(s->findChild<QLabel*>("totalValue")->text(), QStringLiteral("Total: 105.00"));
        s->findChild<SearchableContactDropdown*>("supplierPicker")->_showSearchDialog()->chooseRow(0);
        QCOMPARE(s->supplierName(), QStringLiteral("Emirates Wholesale Supplies"));
        // The blanks around it are trimmed: the record carries "PRM-7" under salesperson.
        type(s->findChild<QLineEdit*>("permitNoField"), "  PRM-7 ");

        s->findChild<QPushButton*>("finalizeButton")->click();
        QTRY_COMPARE(saved, 1);
        QVERIFY(!s->isSaving());
        const QStringList bills = storedBills();
        QCOMPARE(bills.size(), 1);
        // The whole record as stored, key order included: due 60 days after kNow under the default
        // Net 60, 105 credited to ledger 5 because this supplier ledger has no group, adjustment
        // written as -0.0, one item line and one tax breakdown list per row.
        const QString expected =
            QStringLiteral("{\"dataid\":\"T-1\",\"voucher_no\":\"%1\",\"voucher_date\":\"2026-01-15\",\"voucher_type_id\":6,"
                           "\"narration\":\"Purchase bill\",\"total_amount\":105.0,\"currency_code\":\"AED\","
                           "\"exchange_rate\":1.0,\"branch_id\":\"BR-DXB\",\"status\":\"Final\","
                           "\"customer_name\":\"Emirates Wholesale Supplies\",\"due_date\":\"2026-03-16\","
                           "\"salesperson\":\"PRM-7\",\"shipping_charges\":0.0,\"adjustment\":-0.0,"
                           "\"customer_notes\":\"Bill adjustments posted.\",\"details\":["
                           "{\"ledger_id\":5,\"debit\":0.0,\"credit\":105.0,\"narration\":\"Bill total payable to vendor\"},"
                           "{\"ledger_id\":4,\"debit\":100.0,\"credit\":0.0,\"narration\":\"Direct purchase additions\"},"
                           "{\"ledger_id\":8,\"debit\":5.0,\"credit\":0.0,\"narration\":\"VAT input tax component reclaimable\"}],"
                           "\"items\":[{\"item_id\":21,\"qty\":2.0,\"rate\":50.0,\"type\":\"In\"}],"
                           "\"tax_breakdown\":[[{\"name\":\"VAT 5%\",\"rate\":0.05}]],\"gift_voucher_code\":null}")
                .arg(s->billNumber());
        QCOMPARE(bills[0], expected);
        // The server was sent the very same bill, once.
        const std::vector<Json> posted = postedBills();
        QCOMPARE(posted.size(), size_t(1));
        // The posted JSON dumps to the very text that was stored, so the server's bill and the
        // device's copy match.
        QCOMPARE(QString::fromStdString(posted[0].dump()), expected);
    }

    // The amounts of the bill as the server receives them and as it is kept, raw number texts in
    // order: total_amount, shipping_charges, adjustment, each journal line's debit and credit
    // (payable, purchases, VAT), then each stock line's qty and rate.
    void typedAmountsReachTheBody_data()
    {
        QTest::addColumn<QString>("rows"); // qty,rate;... as typed
        QTest::addColumn<QString>("sent"); // total;purchases;vat;qty,rate;...
        QTest::newRow("example") << "2,50" << "105.0;100.0;5.0;2.0,50.0";
        // Half a cent rounds up: 0.005 posts 0.01 of purchases and no VAT.
        QTest::newRow("half a cent") << "1,0.005" << "0.01;0.01;0.0;1.0,0.005";
        // The double for 2.675 lies just below it, so purchases round to 2.67; with 5 % the total
        // is 2.80 and VAT the 0.13 between them.
        QTest::newRow("stored below a half") << "1,2.675" << "2.8;2.67;0.13;1.0,2.675";
        QTest::newRow("halves of rows") << "3,0.335;1,0.125" << "1.2;1.14;0.06;3.0,0.335;1.0,0.125";
        // A negative rate posts negative amounts throughout: -5 purchases, -0.25 VAT, -5.25
        // payable.
        QTest::newRow("negative rate") << "1,-5" << "-5.25;-5.0;-0.25;1.0,-5.0";
        QTest::newRow("empty rate") << "1," << "0.0;0.0;0.0;1.0,0.0";
        // 1000 × 1234567890.12 = 1234567890120, 5 % of it 61728394506, together 1296296284626.
        QTest::newRow("large sum") << "1000,1234567890.12" << "1296296284626.0;1234567890120.0;61728394506.0;1000.0,1234567890.12";
        // Beyond 2^46 cents a double holds no cent exactly, and the purchases debit is the rows' net
        // read back from its amount (8,000,000,000,000,021 cents read back as ...020), the payable
        // the debits' sum.
        QTest::newRow("beyond 2^46 cents") << "1,80000000000000;1,0.01"
                                           << "84000000000000.02;80000000000000.02;4000000000000.0;1.0,80000000000000.0;1.0,0.01";
        QTest::newRow("beyond 2^46 cents, read back") << "1,80000000000000;1,0.01;1,0.2"
                                                      << "84000000000000.2;80000000000000.2;4000000000000.01;1.0,80000000000000.0;1.0,0.01;1.0,0.2";
    }
    void typedAmountsReachTheBody()
    {
        QFETCH(QString, rows);
        QFETCH(QString, sent);
        auto s = open();
        const QStringList parts = rows.split(';');
        // The form opens with one row, so one is added for each further part.
        for (int i = 1; i < parts.size(); ++i)
            s->_addRow();
        for (int i = 0; i < parts.size(); ++i) {
            const QStringList v = parts[i].split(',');
            // Each row first takes item 21, which fills its rate with 50; the typed rate then
            // replaces that.
            s->_chooseItem(i, (*items)[0]);
            type(rowField<QLineEdit>(s.get(), i, "rowQty"), v[0]);
            auto* rate = rowField<QLineEdit>(s.get(), i, "rowRate");
            type(rate, v[1]);
            // keyClicks with an empty text sends no key, so the price selected by type() would
            // stay; one Backspace removes it.
            if (v[1].isEmpty())
                QTest::keyClick(rate, Qt::Key_Backspace); // the item's price typed away
        }
        // Saving only after every row has components gives each row a breakdown in the body.
        for (int i = 0; i < parts.size(); ++i)
            QTRY_VERIFY(s->itemRows()[size_t(i)].taxComponents.has_value());
        s->findChild<SearchableContactDropdown*>("supplierPicker")->_showSearchDialog()->chooseRow(0);
        s->_handleSave("Final");
        QTRY_COMPARE(saved, 1);
        const QString body = QString::fromUtf8(server->lastRequest().body);
        QCOMPARE(storedBills().value(0), body);
        QStringList got;
        // The capture is the raw text up to the next comma or brace, so numbers are compared as
        // the JSON writer formats them ("105.0", "-0.0"), in body order.
        static const QRegularExpression number(
            R"re("(total_amount|shipping_charges|adjustment|debit|credit|qty|rate)":([^,}]*))re");
        for (auto it = number.globalMatch(body); it.hasNext();)
            got << it.next().captured(2);
        const QStringList v = sent.split(';');
        // Body order: total, shipping 0.0, adjustment -0.0, then debit and credit of the payable
        // line (0.0, total), purchases line (purchases, 0.0) and VAT line (vat, 0.0); qty and rate
        // pairs come from the fourth part of "sent" onward.
        QStringList expected{v[0], "0.0", "-0.0", "0.0", v[0], v[1], "0.0", v[2], "0.0"};
        for (int i = 3; i < v.size(); ++i)
            expected << v[i].split(',');
        for (int i = 3; i < v.size(); ++i)
            expected << "0.05"; // the tax breakdown's rate of each row
        QCOMPARE(got, expected);
    }

    // A supplier who is a contact is credited on her own ledger, in the post and in the local copy;
    // a party that is no contact (or the payables ledger itself) on the payables (5).
    void supplierLedger_data()
    {
        // The party's index in the supplier picker, which lists the ledgers in the order set
        // below.
        QTest::addColumn<int>("picked");
        QTest::addColumn<qint64>("credited");
        QTest::newRow("supplier contact") << 0 << qint64(201);
        QTest::newRow("a customer contact is her own ledger too") << 1 << qint64(101);
        QTest::newRow("a ledger of the chart") << 2 << qint64(5);
        QTest::newRow("the payables ledger") << 3 << qint64(5);
    }
    void supplierLedger()
    {
        QFETCH(int, picked);
        QFETCH(qint64, credited);
        // The group decides: Sundry Creditors or Sundry Debtors make a party a contact credited on
        // its own ledger, matched regardless of case and surrounding blanks (" sundry debtors ");
        // a bank account, or ledger 5 itself, leaves the credit on 5.
        ledgers = Ledger::decodeShared({Json{{"id", 201}, {"name", "Emirates Wholesale Supplies"}, {"group_name", "Sundry Creditors"}},
                                        Json{{"id", 101}, {"name", "Al Noor Trading LLC"}, {"group_name", " sundry debtors "}},
                                        Json{{"id", 11}, {"name", "Main Bank Account"}, {"group_name", "Bank Accounts"}},
                                        Json{{"id", 5}, {"name", "Vendor Payables"}, {"group_name", "Sundry Creditors"}}});
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        QTRY_VERIFY(s->itemRows()[0].taxComponents.has_value());
        s->findChild<SearchableContactDropdown*>("supplierPicker")->_showSearchDialog()->chooseRow(picked);
        s->_handleSave("Final");
        QTRY_COMPARE(saved, 1);
        const std::vector<Json> posted = postedBills();
        QCOMPARE(posted.size(), size_t(1));
        QCOMPARE(posted[0]["details"][0]["ledger_id"].get<qint64>(), credited);
        // One row of 50 with 5 % VAT: 52.5.
        QCOMPARE(posted[0]["details"][0]["credit"].get<double>(), 52.5);
        const Json stored = JsonUtil::parse(storedBills().value(0)).value_or(Json());
        // The local copy, parsed, equals what the server received.
        QVERIFY(stored == posted[0]);
    }

    // Refused or unanswered: the form keeps everything, says why, stores nothing and can save
    // again, and that save posts and stores the bill once.
    void postFailureKeepsTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // A refusal's error text is shown as the server gave it.
        QTest::newRow("refused") << 409 << QByteArray(R"({"success":false,"error":"Voucher number BILL-1 is already used."})")
                                 << "Voucher number BILL-1 is already used.";
        // HTTP 200 with success false is a refusal too, shown with the form's own message.
        QTest::newRow("refused without a reason") << 200 << QByteArray(R"({"success":false})") << "Failed to save bill.";
    }
    void postFailureKeepsTheForm()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // Raw bytes replace the default success answer for this test.
        server->on("POST", kCreate, Reply::bytes(status, body, "application/json"));
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        type(rowField<QLineEdit>(s.get(), 0, "rowQty"), "3");
        s->_handleSave("Final");
        QTRY_VERIFY(!s->isSaving());
        QCOMPARE(s->errorMessage(), message);
        QVERIFY(s->findChild<QLabel*>("errorBox")->isVisible());
        QCOMPARE(saved, 0);
        QVERIFY(storedBills().isEmpty());
        // The typed quantity and the chosen item survive the failure.
        QCOMPARE(s->itemRows()[0].qty, 3.0);
        QCOMPARE(s->itemRows()[0].itemId, std::optional<qint64>(21));
        QVERIFY(s->findChild<QPushButton*>("finalizeButton")->isEnabled());

        // The retry gets a success: it must post once more and store once.
        server->on("POST", kCreate, Reply(200, Json{{"success", true}}));
        s->_handleSave("Final");
        QTRY_COMPARE(saved, 1);
        QCOMPARE(postedBills().size(), size_t(2));
        QCOMPARE(storedBills().size(), 1);
    }

    // Without a server the form says the request failed and keeps the bill.
    void unreachableServerKeepsTheForm()
    {
        // The port is kept and the server closed, so the client connects to a port where nothing
        // listens.
        const int port = server->port();
        server.reset();
        ApiClient::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + QString::fromLatin1(kBase));
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        s->_handleSave("Final");
        // The long timeout leaves room for the client to give up by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!s->isSaving(), 40000);
        QVERIFY(!s->errorMessage().isEmpty());
        QCOMPARE(saved, 0);
        QVERIFY(storedBills().isEmpty());
        server = std::make_unique<TestServer>(); // for cleanup
    }

    // Both buttons pressed while the post runs: one bill is sent.
    void secondPressWhilePostingSendsNothing()
    {
        // The 300 ms delay keeps the first post in flight while the next presses arrive.
        server->on("POST", kCreate, Reply(200, Json{{"success", true}}).withDelay(300));
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        s->findChild<QPushButton*>("finalizeButton")->click();
        // Saving starts with the click, before any answer, and disables the draft button.
        QVERIFY(s->isSaving());
        QVERIFY(!s->findChild<QPushButton*>("saveDraftButton")->isEnabled());
        // Both calls arrive while saving and are ignored: no second post is made.
        s->_handleSave("Draft");
        s->_handleSave("Final");
        QTRY_COMPARE(saved, 1);
        // A short wait after the first save lets any second post arrive before the count.
        QTest::qWait(50);
        QCOMPARE(postedBills().size(), size_t(1));
        QCOMPARE(storedBills().size(), 1);
    }

    // Posted, but the local copy cannot be written: the bill is in the books, so the form is done
    // and a warning says the device has no copy.
    void localCopyFailureAfterThePost()
    {
        // Someone else's value under the key: the repository refuses to write.
        PreferencesStore::instance().setValue("local_bills", Json(7));
        // The history checked below must hold only this test's messages.
        TransientMessages::instance().clearHistory();
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        s->_handleSave("Final");
        // The form counts as saved although nothing could be stored, since the post succeeded.
        QTRY_COMPARE(saved, 1);
        QCOMPARE(postedBills().size(), size_t(1));
        QVERIFY(TransientMessages::instance().history().contains(
            QStringLiteral("The bill is posted, but its copy on this device could not be written.")));
    }

    // A row never recalculated stores null; a country without rates an empty list.
    void taxBreakdownPerRow()
    {
        // Only the AE rate exists, so row 0's breakdown is one 5 % component.
        setRates({TaxRate("AE_0", "AE", "VAT 5%", 0.05, true)});
        auto s = open();
        s->_addRow();
        s->_chooseItem(0, (*items)[0]);
        QTRY_VERIFY(s->itemRows()[0].taxComponents.has_value());
        // Row 1 was never recalculated.
        Json record = s->buildRecord("Draft").toJson();
        // The row never recalculated is null beside row 0's list.
        QCOMPARE(record["tax_breakdown"].dump(), std::string("[[{\"name\":\"VAT 5%\",\"rate\":0.05}],null]"));
        // With no rates at all a recalculation gives an empty list and tax 0, which differs from
        // null.
        setRates({});
        s->_updateRowCalculations(1);
        QTRY_VERIFY(s->itemRows()[1].taxComponents.has_value());
        record = s->buildRecord("Draft").toJson();
        QCOMPARE(record["tax_breakdown"][1].dump(), std::string("[]"));
        QCOMPARE(rowText(s.get(), 1, "rowTax"), QStringLiteral("Tax: 0.00"));
        // The status is the one passed to buildRecord.
        QCOMPARE(JsonUtil::text(record, "status"), QStringLiteral("Draft"));
    }

    // ---------------------------------------------------------------------------- recalculation

    // A save while a recalculation is held back uses the rows' stored values and still balances.
    void saveDuringHeldBackRecalculation()
    {
        HeldTax held;
        BillFormScreen::setTaxCalculatorForTesting(held.calculator());
        auto s = open();
        s->_chooseItem(0, (*items)[0]);        // rate 50, tax 5 (no tax_rate), request 1 held
        type(rowField<QLineEdit>(s.get(), 0, "rowQty"), "3"); // request 2 held
        QCOMPARE(held.pending(), 2);
        QCOMPARE(rowText(s.get(), 0, "rowAmount"), QStringLiteral("Amount: 0.00")); // not yet recalculated
        s->findChild<QPushButton*>("saveDraftButton")->click();
        QTRY_COMPARE(saved, 1);
        const Json bill = JsonUtil::parse(storedBills().value(0)).value_or(Json());
        // From stored values: 3 × 50 = 150, plus the row's 5 % of 7.5, 157.5 in all, though the
        // row still shows 0.00.
        QCOMPARE(bill["total_amount"].get<double>(), 157.5);
        QCOMPARE(bill["details"][0]["credit"].get<double>(), 157.5);
        QCOMPARE(bill["details"][1]["debit"].get<double>(), 150.0);
        QCOMPARE(bill["details"][2]["debit"].get<double>(), 7.5);
        // Debits and credits match to the cent.
        QCOMPARE(cents(bill["details"], "debit"), cents(bill["details"], "credit"));
        // No result has arrived, so the breakdown is null.
        QVERIFY(bill["tax_breakdown"][0].is_null());
        // The results then arrive and the row follows.
        held.release(0, 0.05);
        held.release(1, 0.05);
        QTRY_COMPARE(rowText(s.get(), 0, "rowAmount"), QStringLiteral("Amount: 157.50"));
    }

    // A result goes to the row it was started for, found by identity, and is dropped when that
    // row was removed meanwhile.
    void resultFollowsItsRow()
    {
        HeldTax held;
        BillFormScreen::setTaxCalculatorForTesting(held.calculator());
        auto s = open();
        s->_addRow();
        s->_addRow();
        s->_chooseItem(0, (*items)[0]); // request 0: row A
        s->_chooseItem(2, (*items)[1]); // request 1: row C
        // The key identifies the row whatever its index.
        const quint64 rowC = s->itemRows()[2].key;
        s->_removeRow(0);               // A is gone; C moves to index 1
        QCOMPARE(s->itemRows().size(), size_t(2));
        // Request 0's row is gone, so this result is dropped.
        held.release(0, 0.18);
        held.release(1, 0.10);
        QTRY_VERIFY(s->itemRows()[1].taxComponents.has_value());
        QCOMPARE(s->itemRows()[1].key, rowC);
        // 0.10 becomes a tax of 10; on 12.5 that gives 13.75.
        QCOMPARE(s->itemRows()[1].tax, 10.0);
        QCOMPARE(rowText(s.get(), 1, "rowTax"), QStringLiteral("Tax: 10.00"));
        QCOMPARE(rowText(s.get(), 1, "rowAmount"), QStringLiteral("Amount: 13.75"));
        // The row now at index 0 (was B) received nothing.
        QVERIFY(!s->itemRows()[0].taxComponents.has_value());
        // Row B keeps its default 5 and no components.
        QCOMPARE(s->itemRows()[0].tax, 5.0);
    }

    // Of two requests for one row, the later one's result stays even when the earlier finishes last.
    void laterRequestWins()
    {
        HeldTax held;
        BillFormScreen::setTaxCalculatorForTesting(held.calculator());
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        // Changing the country recalculates the single row: a second request, for IN.
        s->_chooseCountry("IN");
        QCOMPARE(held.requests.size(), 2);
        QCOMPARE(held.requests[1].country, QStringLiteral("IN"));
        held.release(1, 0.18);
        QTRY_COMPARE(s->itemRows()[0].tax, 18.0);
        // The older result finishes last; after a short wait the row still has 18.
        held.release(0, 0.05);
        QTest::qWait(20);
        QCOMPARE(s->itemRows()[0].tax, 18.0);
    }

    // The country is stored, every row is recalculated with it, one after another, and the next
    // form opens with it.
    void countryChangeRecalculatesEveryRow()
    {
        auto s = open();
        s->_addRow();
        s->_addRow();
        s->_chooseItem(0, (*items)[0]);
        s->_chooseItem(1, (*items)[1]);
        s->_chooseItem(2, (*items)[0]);
        // Row 2 was chosen last; the checks read every row only once it has its components.
        QTRY_VERIFY(s->itemRows()[2].taxComponents.has_value());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s->itemRows()[size_t(i)].tax, 5.0);
        auto* country = s->findChild<QComboBox*>("countryCombo");
        QCOMPARE(country->currentData().toString(), QStringLiteral("AE"));
        country->setCurrentIndex(country->findData("IN"));
        // setCurrentIndex does not emit activated, the signal of a user's pick, so it is emitted
        // by hand with the new index.
        emit country->activated(country->currentIndex());
        QCOMPARE(s->taxCountry(), QStringLiteral("IN"));
        // The choice is stored under "selectedCountry" at once.
        QCOMPARE(SharedPrefsHelper::instance().getString("selectedCountry"), std::optional<QString>("IN"));
        // Rows are recalculated one after another, so the last row reaching 18 means the chain is
        // done.
        QTRY_COMPARE(s->itemRows()[2].tax, 18.0);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s->itemRows()[size_t(i)].tax, 18.0);
            QCOMPARE(s->itemRows()[size_t(i)].taxComponents->size(), 2);
            QCOMPARE(rowText(s.get(), i, "rowTax"), QStringLiteral("Tax: 18.00"));
        }
        // 50 × 1.18 = 59.
        QCOMPARE(rowText(s.get(), 0, "rowAmount"), QStringLiteral("Amount: 59.00"));
        // A new form opens with the stored country.
        auto next = open();
        QCOMPARE(next->taxCountry(), QStringLiteral("IN"));
        QCOMPARE(next->findChild<QComboBox*>("countryCombo")->currentData().toString(), QStringLiteral("IN"));
    }

    void countryChainWaitsForEachRow()
    {
        HeldTax held;
        BillFormScreen::setTaxCalculatorForTesting(held.calculator());
        auto s = open();
        s->_addRow();
        s->_addRow();
        // The future finishes once the last remaining row is recalculated.
        QFuture<void> done = s->_chooseCountry("IN");
        // One request at a time: the next row's request is made only after the previous one is
        // answered.
        QCOMPARE(held.requests.size(), 1);
        held.release(0, 0.18);
        QTRY_COMPARE(held.requests.size(), 2);
        s->_removeRow(2); // the third row goes before its turn: it is skipped
        held.release(1, 0.18);
        QTRY_VERIFY(done.isFinished());
        // The removed row never got a request.
        QCOMPARE(held.requests.size(), 2);
        QCOMPARE(s->itemRows()[0].tax, 18.0);
        QCOMPARE(s->itemRows()[1].tax, 18.0);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("storedQty");
        QTest::addColumn<double>("storedRate");
        QTest::newRow("numbers") << "2.5" << "40" << 2.5 << 40.0;
        // Text that is not a number leaves qty 1 and rate 0, as an empty field does.
        QTest::newRow("unparsable") << "abc" << "x1" << 1.0 << 0.0;
        QTest::newRow("empty") << "" << "" << 1.0 << 0.0;
        QTest::newRow("blanks around") << " 3 " << " 7.25 " << 3.0 << 7.25;
    }
    void typedNumbers()
    {
        QFETCH(QString, qty);
        QFETCH(QString, rate);
        QFETCH(double, storedQty);
        QFETCH(double, storedRate);
        auto s = open();
        auto* q = rowField<QLineEdit>(s.get(), 0, "rowQty");
        auto* r = rowField<QLineEdit>(s.get(), 0, "rowRate");
        // Emptied with del rather than type() so the empty rows start from truly empty fields.
        q->selectAll();
        q->del();
        r->selectAll();
        r->del();
        QTest::keyClicks(q, qty);
        QTest::keyClicks(r, rate);
        // keyClicks with an empty text sends no key and so no textEdited; it is emitted by hand so
        // the form reads the empty field.
        if (qty.isEmpty())
            emit q->textEdited(q->text());
        if (rate.isEmpty())
            emit r->textEdited(r->text());
        QCOMPARE(s->itemRows()[0].qty, storedQty);
        QCOMPARE(s->itemRows()[0].rate, storedRate);
        QCOMPARE(q->text(), qty); // the field keeps what was typed
    }

    // ---------------------------------------------------------------------------- rows and fields

    void onlyRowStays()
    {
        auto s = open();
        // Deleting the only row leaves one row.
        rowField<QAbstractButton>(s.get(), 0, "rowDelete")->click();
        QCOMPARE(s->itemRows().size(), size_t(1));
        s->findChild<QPushButton*>("addRowButton")->click();
        QCOMPARE(s->itemRows().size(), size_t(2));
        rowField<QAbstractButton>(s.get(), 1, "rowDelete")->click();
        QCOMPARE(s->itemRows().size(), size_t(1));
    }

    void branchAndCurrency_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("withBranches");
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<int>("comboIndex");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("rate");
        // The active branch brings its own currency and rate: BR-AUH is second in the list and
        // priced in USD.
        QTest::newRow("active branch") << "BR-AUH" << true << "BR-AUH" << 1 << "USD" << 3.6725;
        QTest::newRow("all: the first branch chosen") << "all" << true << "BR-DXB" << 0 << "AED" << 1.0;
        // An unknown active id is kept as the bill's branch, the combo selects nothing, and the
        // base currency applies at rate 1.
        QTest::newRow("unknown active branch kept") << "BR-X" << true << "BR-X" << -1 << "AED" << 1.0;
        QTest::newRow("no branches: base currency") << "all" << false << "br_dxb" << -1 << "AED" << 1.0;
    }
    void branchAndCurrency()
    {
        QFETCH(QString, active);
        QFETCH(bool, withBranches);
        QFETCH(QString, branchId);
        QFETCH(int, comboIndex);
        QFETCH(QString, currency);
        QFETCH(double, rate);
        BranchList branches;
        if (withBranches)
            branches = {branch("BR-DXB", "Dubai Main Store", "AED"), branch("BR-AUH", "Abu Dhabi Warehouse", "USD")};
        auto s = open(branches, active);
        QCOMPARE(s->selectedBranchId(), branchId);
        QCOMPARE(s->findChild<QComboBox*>("branchCombo")->currentIndex(), comboIndex);
        const Json record = s->buildRecord("Final").toJson();
        QCOMPARE(JsonUtil::text(record, "branch_id"), branchId);
        QCOMPARE(JsonUtil::text(record, "currency_code"), currency);
        QCOMPARE(record["exchange_rate"].get<double>(), rate);
    }

    // Shown again in its place with a new workspace, as the shell shows it, the form keeps what was
    // entered and takes the workspace's new branches and rates.
    void reshownTakesTheNewWorkspace()
    {
        const Json user{{"dataid", "T-1"}, {"name", "Ana"}};
        // Both workspaces share the test's items and ledgers; only branches and rates differ.
        auto workspaceOf = [this](BranchList branches, ExchangeRates rates) {
            return Workspace{.ledgers = ledgers,
                             .items = items,
                             .branches = std::make_shared<BranchList>(std::move(branches)),
                             .exchangeRates = std::make_shared<ExchangeRates>(std::move(rates)),
                             .baseCurrency = "AED"};
        };
        const QString all = QStringLiteral("all");
        ViewSlot slot;
        auto* s = slot.show<BillFormScreen>(user, workspaceOf({branch("BR-DXB", "Dubai Main Store", "AED")}, {{"AED", 1.0}}), all,
                                            BillFormScreen::Callback([] {}), BillFormScreen::Callback([] {}));
        type(s->findChild<QLineEdit*>("orderNoField"), "PO 77");
        // Showing the same type again returns the form already shown, not a new one, as the next
        // check confirms.
        auto* again = slot.show<BillFormScreen>(
            user,
            workspaceOf({branch("BR-DXB", "Dubai Main Store", "AED"), branch("BR-AUH", "Abu Dhabi Warehouse", "USD")},
                        {{"AED", 1.0}, {"USD", 3.6725}}),
            all, BillFormScreen::Callback([] {}), BillFormScreen::Callback([] {}));
        QCOMPARE(again, s);
        QCOMPARE(s->findChild<QLineEdit*>("orderNoField")->text(), QStringLiteral("PO 77"));
        QCOMPARE(s->findChild<QComboBox*>("branchCombo")->count(), 2);
        s->_chooseBranch(QStringLiteral("BR-AUH"));
        // The USD rate from the second workspace applies.
        QCOMPARE(s->buildRecord("Final").toJson()["exchange_rate"].get<double>(), 3.6725);
    }

    void missingExchangeRateIsOne()
    {
        // OMR has no rate in the table.
        auto s = open({branch("BR-OM", "Muscat", "OMR")}, "BR-OM", ExchangeRates{{"AED", 1.0}});
        const Json record = s->buildRecord("Final").toJson();
        QCOMPARE(JsonUtil::text(record, "currency_code"), QStringLiteral("OMR"));
        // The dump "1.0" shows the rate is written as a floating value, not the integer 1.
        QCOMPARE(record["exchange_rate"].dump(), std::string("1.0"));
    }

    void terms_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("due");
        QTest::newRow("net 30") << "Net 30" << "2026-02-14";
        QTest::newRow("net 60") << "Net 60" << "2026-03-16";
        QTest::newRow("due on receipt") << "Due on Receipt" << "2026-01-15";
    }
    void terms()
    {
        QFETCH(QString, terms);
        QFETCH(QString, due);
        auto s = open();
        // The form opens on Net 60: 60 days after kNow.
        QCOMPARE(s->selectedTerms(), QStringLiteral("Net 60"));
        QCOMPARE(documentDate(s->dueDate()), QStringLiteral("2026-03-16"));
        // Moving to Net 30 first makes each row's pick a real change, the row back to Net 60
        // included.
        s->_chooseTerms("Net 30");
        auto* combo = s->findChild<QComboBox*>("termsCombo");
        combo->setCurrentIndex(combo->findText(terms));
        // As with the country combo, activated is emitted by hand after setCurrentIndex.
        emit combo->activated(combo->currentIndex());
        QCOMPARE(s->selectedTerms(), terms);
        QCOMPARE(documentDate(s->dueDate()), due);
        QCOMPARE(JsonUtil::text(s->buildRecord("Final").toJson(), "due_date"), due);
    }

    // ---------------------------------------------------------------------------- save failures

    void emptyNumberIsRequired()
    {
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        // An empty number is refused before any save begins.
        s->findChild<QLineEdit*>("billNoField")->clear();
        s->findChild<QPushButton*>("finalizeButton")->click();
        QVERIFY(s->findChild<QLabel*>("billNoError")->isVisible());
        QCOMPARE(s->findChild<QLabel*>("billNoError")->text(), QStringLiteral("Required"));
        QVERIFY(!s->isSaving());
        // A short wait shows no save started later.
        QTest::qWait(20);
        QCOMPARE(saved, 0);
        QVERIFY(storedBills().isEmpty());
    }

    // A refusal clicked with the mouse leaves the user at the first field in error: marked,
    // in view and holding the focus; choosing the missing item takes its mark away.
    void refusalFocusesTheFirstFieldInError_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no bill number") << "number";
        QTest::newRow("row without an item") << "item";
        QTest::newRow("rate beyond cents") << "rate";
    }
    void refusalFocusesTheFirstFieldInError()
    {
        QFETCH(QString, fault);
        auto s = open();
        // A low window and eleven rows make the form scroll.
        s->resize(1100, 400);
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        for (int i = 0; i < 10; ++i)
            s->_addRow();
        // In the item case row 1 is left without an item.
        for (int i = 0; i < 11; ++i)
            if (!(fault == "item" && i == 1))
                s->_chooseItem(i, (*items)[0]);
        QWidget* expected = nullptr;
        if (fault == "number") {
            auto* number = s->findChild<QLineEdit*>("billNoField");
            number->clear();
            expected = number;
        } else if (fault == "item") {
            expected = rowField<QWidget>(s.get(), 1, "rowItem");
        } else {
            auto* rate = rowField<QLineEdit>(s.get(), 0, "rowRate");
            // 1e16 in cents is 1e18, beyond 2^53, where a double no longer holds every whole
            // number.
            type(rate, "1e16");
            expected = rate;
        }
        QVERIFY(expected);
        auto* scroll = s->findChild<QScrollArea*>("billFormScroll");
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Scrolling to the bottom puts the first faulty field out of view, so the check below
        // proves the form brings it back.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::mouseClick(s->findChild<QPushButton*>("finalizeButton"), Qt::LeftButton);
        const auto focusIsAt = [&] {
            QWidget* f = QApplication::focusWidget();
            // Focus may sit in a child of the field, such as a picker's own editor.
            return f && (f == expected || expected->isAncestorOf(f));
        };
        QTRY_VERIFY2(focusIsAt(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none")));
        QVERIFY(expected->property("error").toBool());
        const auto inView = [&] {
            const QPoint at = expected->mapTo(scroll->viewport(), QPoint(0, 0));
            // The field must lie wholly inside the viewport vertically.
            return at.y() >= 0 && at.y() + expected->height() <= scroll->viewport()->height();
        };
        QTRY_VERIFY(inView());
        QCOMPARE(saved, 0);
        if (fault == "item") {
            // Only row 1 is marked; picking its item removes the mark at once.
            QVERIFY(!rowField<QWidget>(s.get(), 0, "rowItem")->property("error").toBool());
            s->_chooseItem(1, (*items)[0]);
            QVERIFY(!rowField<QWidget>(s.get(), 1, "rowItem")->property("error").toBool());
        }
    }

    void blankNumberIsSavedEmpty()
    {
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        // Blanks only pass as a number and are stored trimmed: voucher_no is an empty string.
        s->findChild<QLineEdit*>("billNoField")->setText("   ");
        s->_handleSave("Draft");
        QTRY_COMPARE(saved, 1);
        QCOMPARE(JsonUtil::parse(storedBills().value(0)).value_or(Json())["voucher_no"].dump(), std::string("\"\""));
    }

    void everyRowNeedsAnItem()
    {
        auto s = open();
        // The second row is left without an item.
        s->_addRow();
        s->_chooseItem(0, (*items)[0]);
        s->findChild<QPushButton*>("finalizeButton")->click();
        QCOMPARE(s->errorMessage(), QStringLiteral("Select a product for all rows."));
        QVERIFY(s->findChild<QLabel*>("errorBox")->isVisible());
        QVERIFY(!s->isSaving());
        QTest::qWait(20);
        QCOMPARE(saved, 0);
        // Fixing it clears the box at the next save.
        s->_chooseItem(1, (*items)[1]);
        s->_handleSave("Final");
        // The box is hidden as soon as the new save starts, before the server answers.
        QVERIFY(s->findChild<QLabel*>("errorBox")->isHidden());
        QTRY_COMPARE(saved, 1);
    }

    void mysqlBackendWritesRemoteBills()
    {
        // With "mysql" the repository writes under "remote_bills" and nothing goes to
        // "local_bills".
        SharedPrefsHelper::instance().setString("databaseBackend", "mysql");
        auto s = open();
        QCOMPARE(s->repository()->storageKey(), QStringLiteral("remote_bills"));
        s->_chooseItem(0, (*items)[0]);
        s->_handleSave("Final");
        QTRY_COMPARE(saved, 1);
        QCOMPARE(storedBills("remote_bills").size(), 1);
        QVERIFY(storedBills("local_bills").isEmpty());
    }

    void closeIconCancels()
    {
        auto s = open();
        s->findChild<QAbstractButton*>("closeButton")->click();
        QCOMPARE(cancelled, 1);
        QCOMPARE(saved, 0);
    }

    // ---------------------------------------------------------------------------- scanner

    void scan_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("field");
        QTest::newRow("text") << false << "0501234567" << "0501234567";
        QTest::newRow("empty result changes nothing") << false << "" << "typed";
        QTest::newRow("failure changes nothing") << true << "" << "typed";
    }
    void scan()
    {
        QFETCH(bool, fails);
        QFETCH(QString, scanned);
        QFETCH(QString, field);
        auto scanner = std::make_shared<FakeScanner>();
        // With fails set, next stays nullopt and the scan yields nothing; otherwise it yields the
        // given text, which may be empty.
        if (!fails)
            scanner->next = scanned;
        // Set before open so the form uses the fake scanner.
        BarcodeScanner::setPlatformForTesting(scanner);
        auto s = open();
        s->findChild<QLineEdit*>("customerIdField")->setText("typed");
        s->findChild<QAction*>("scanAction")->trigger();
        QCOMPARE(scanner->requests, 1);
        QTRY_COMPARE(s->customerId(), field);
        // Checked again after a pause, so a late change would show.
        QTest::qWait(20);
        QCOMPARE(s->customerId(), field);
        // Neither an empty result nor a failure puts up an error.
        QVERIFY(s->errorMessage().isEmpty());
    }

    // Without a camera scanner every request fails: the field stays as it was.
    void noCameraOnThisMachine()
    {
        // init put back the default platform, which has no camera here.
        QVERIFY(!BarcodeScanner::platform().isAvailable());
        auto s = open();
        s->findChild<QLineEdit*>("customerIdField")->setText("050");
        s->_scanCustomerId();
        QTest::qWait(20);
        QCOMPARE(s->customerId(), QStringLiteral("050"));
        // The failure is silent: no error box appears.
        QVERIFY(s->findChild<QLabel*>("errorBox")->isHidden());
    }
};

KESTROVA_TEST_MAIN(TestBillForm)
#include "tst_bill_form.moc"

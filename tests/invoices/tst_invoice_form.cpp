/*
 * Drives the invoice form screen through its widgets and test hooks against a local test server,
 * and checks row amounts, totals, posted journal bodies, refusals, branch and currency choice and
 * the save lifecycle. Most slots build a fresh screen through open(), which wraps the item list
 * that init() fills in a workspace and can pick the customer first. init() starts a new server
 * whose create endpoint answers with success and pins the voucher clock to kNow; cleanup() undoes
 * both. The screen's callbacks bump the saved and cancelled counters, so those show whether a save
 * completed or the form was left.
 */
#include "test_main.h"
#include "test_server.h"
#include "temp_prefs.h"
#include "locale/app_locale.h"

#include "screens/invoices/invoice_form_screen.h"
#include "services/api_client.h"
#include "vouchers/voucher_records.h"
#include "widgets/busy_button.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"
#include "widgets/view_slot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Path prefix under which the test server answers; init() hands it to ApiClient as the base URL,
// and every expected request path is built on it.
const QByteArray kBase = "/kestrova_backend/index.php";
// Endpoint the form posts a new invoice to. Tests compare recorded request paths and per-path
// request counts against it.
const QByteArray kCreate = kBase + "/api/invoices/create";

// Builds a Branch from its four fields. Id and code are separate so tests can choose a branch by
// either one, as the "by code" row of currencyFromBranch does with X-3 and C-3.
Branch branch(const QString& id, const QString& code, const QString& name, const QString& currency)
{
    Branch b;
    b.id = id;
    b.branchCode = code;
    b.name = name;
    b.currency = currency;
    return b;
}

// Fixed moment the voucher clock returns during every test. Dates, the due date and the invoice
// number in the posted body derive from it, and the 123 ms show whether issued_at keeps
// milliseconds.
const QDateTime kNow(QDate(2026, 1, 15), QTime(10, 30, 0, 123));

// Sums one side ("debit" or "credit") of the journal lines in whole cents, through
// NumberUtil::toCents for each line, so the two sides can be compared exactly instead of as
// doubles.
long long cents(const Json& details, const char* side)
{
    long long c = 0;
    for (const Json& l : details)
        c += NumberUtil::toCents(l[side].get<double>());
    return c;
}

} // namespace

class TestInvoiceForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    // Count the screen's save and cancel callbacks. init() resets both, so a test reads only its
    // own calls.
    int saved = 0;
    int cancelled = 0;
    // Items shared with every screen a test opens; init() refills it with one full item (id 11)
    // and one bare item (id 12).
    SharedItems items;

    // A new invoice form; unless told otherwise its customer is picked already, so a test of
    // another rule gets past the customer check.
    std::unique_ptr<InvoiceFormScreen> open(BranchList branches = {}, const QString& active = "all",
                                            ExchangeRates rates = {{"AED", 1.0}, {"USD", 3.6725}}, int width = 1200,
                                            bool withCustomer = true, Json user = Json{{"dataid", "T-1"}, {"name", "Ana"}})
    {
        // The workspace holds a single ledger, id 40, named "Orvane Trading"; that is the customer
        // _chooseCustomer picks and the first row of the customer search dialog.
        auto s = std::make_unique<InvoiceFormScreen>(
            user,
            Workspace{.ledgers = Ledger::decodeShared({Json{{"id", 40}, {"name", "Orvane Trading"}}}),
                      .items = items,
                      .branches = std::make_shared<BranchList>(std::move(branches)),
                      .exchangeRates = std::make_shared<ExchangeRates>(std::move(rates)),
                      .baseCurrency = "AED"},
            active, [this] { ++saved; }, [this] { ++cancelled; });
        // Sized and shown before any check, because isVisible, layout positions and scrolling only
        // mean something on a shown widget.
        s->resize(width, 900);
        s->show();
        if (withCustomer)
            s->_chooseCustomer(QStringLiteral("Orvane Trading"));
        return s;
    }

    // Finds a named child of the item row whose "rowIndex" property equals row. It returns nullptr
    // when no row has that index or the row has no such child, so callers verify the pointer where
    // it matters.
    template <class T>
    static T* rowField(InvoiceFormScreen* s, int row, const char* name)
    {
        for (QWidget* w : s->findChildren<QWidget*>("itemRow"))
            if (w->property("rowIndex").toInt() == row)
                return w->findChild<T*>(name);
        return nullptr;
    }

    // Replaces the field's text with key events: selectAll makes the first typed key overwrite the
    // old text. Unlike setText, this exercises the handlers that run while a user types.
    static void type(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        QTest::keyClicks(e, text);
    }

private slots:
    // Each test gets its own server, so request counts and recorded requests never carry over. The
    // default create reply is success, and the clock is pinned before any screen reads it.
    void init()
    {
        server = std::make_unique<TestServer>();
        QVERIFY(server->isListening());
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("POST", kCreate, Reply(200, Json{{"success", true}}));
        VoucherClock::setForTesting([] { return kNow; });
        saved = cancelled = 0;
        // Item 11 carries a price of 100.0 and a 5 % tax, which tests rely on for the 105.00 row
        // total. Item 12 has only a name, to show how the form fills a row with no price or tax.
        items = ItemRecords::shared({Json{{"id", 11}, {"item_name", "Widget"}, {"item_code", "W-1"}, {"selling_price", 100.0},
                                     {"tax_rate", 5.0}},
                                Json{{"id", 12}, {"item_name", "Bare"}}});
    }
    // Restores the real clock and clears the base URL before the server goes, so nothing
    // afterwards reaches a stopped server.
    void cleanup()
    {
        VoucherClock::setForTesting({});
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    // The customer's note the form proposes is written in the screen's language.
    void defaultNoteInTheScreensLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("note");
        QTest::newRow("English") << "en" << "Thanks for your business.";
        QTest::newRow("Arabic") << "ar" << "شكراً لتعاملكم معنا.";
    }
    void defaultNoteInTheScreensLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, note);
        // TempPrefs keeps the locale written by setLocale away from the user's real settings for
        // the length of the test.
        TempPrefs prefs;
        QVERIFY(TempPrefs::written(AppLocale::setLocale(language)));
        // The note is read at construction, so the locale has to be set before open().
        auto s = open();
        const QString shown = s->findChild<QPlainTextEdit*>(QStringLiteral("customerNotesField"))->toPlainText();
        // English is restored before the comparison, because a failing QCOMPARE returns from the
        // slot and would otherwise leave Arabic in place for later tests.
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QCOMPARE(shown, note);
    }

    void rowAmount_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("disc");
        QTest::addColumn<double>("tax");
        QTest::addColumn<QString>("amount");
        // Qty 2 × rate 100 = 200; 10 % off gives 180; 5 % tax adds 9, so the amount is 189.00.
        QTest::newRow("example") << 2.0 << 100.0 << 10.0 << 5.0 << "189.00";
        QTest::newRow("default row") << 1.0 << 0.0 << 0.0 << 5.0 << "0.00";
        QTest::newRow("no tax") << 3.0 << 19.99 << 0.0 << 0.0 << "59.97";
        QTest::newRow("full discount") << 4.0 << 25.0 << 100.0 << 5.0 << "0.00";
        // 1.5 × 33.33 = 49.995; 12.5 % off gives 43.745625; 15 % tax adds about 6.5618, for
        // 50.3075, shown as 50.31.
        QTest::newRow("fractional") << 1.5 << 33.33 << 12.5 << 15.0 << "50.31";
    }
    void rowAmount()
    {
        QFETCH(double, qty);
        QFETCH(double, rate);
        QFETCH(double, disc);
        QFETCH(double, tax);
        QFETCH(QString, amount);
        // Calls the static row calculation with no screen at all, and compares its two-decimal
        // text.
        QCOMPARE(InvoiceFormRow::amountOf(qty, rate, disc, tax).fixed2(), amount);
    }

    // The posted lines balance to the cent for any mix of rows.
    void postingBalances_data()
    {
        QTest::addColumn<QString>("rows"); // qty,rate,disc,tax;...
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("adjustment");
        QTest::addColumn<QString>("total");
        // 2 × 100 less 10 % is 180, plus 9 VAT, plus 10 shipping, minus 5 adjustment, gives
        // 194.00.
        QTest::newRow("example") << "2,100,10,5" << "10" << "-5" << "194.00";
        // Three nearly equal thirds, each rounded on its own line, still have to balance to the
        // cent.
        QTest::newRow("thirds") << "1,33.333,0,5;1,33.333,0,5;1,33.334,0,5" << "0" << "0" << "105.00";
        // Each line's net and tax are whole cents, as the screen shows them: 1.01 + 0.05 + 7.61 + 1.14 + 0.01.
        QTest::newRow("odd cents") << "3,0.335,0,5;7,1.115,2.5,15" << "0.005" << "0" << "9.82";
        // Each credit is rounded on its own; the receivable is their sum (the raw total would be 0.25).
        QTest::newRow("ties") << "1,0.125,0,100" << "0" << "0" << "0.26";
        // Shipping that does not parse counts as nothing, so the total is just 1 × 10 plus 5 %
        // tax, 10.50.
        QTest::newRow("text shipping") << "1,10,0,5" << "abc" << "" << "10.50";
    }
    void postingBalances()
    {
        QFETCH(QString, rows);
        QFETCH(QString, shipping);
        QFETCH(QString, adjustment);
        QFETCH(QString, total);
        auto s = open();
        const QStringList parts = rows.split(';');
        // The form opens with one row, so only the rows beyond the first are added.
        for (int i = 1; i < parts.size(); ++i)
            s->_addRow();
        for (int i = 0; i < parts.size(); ++i) {
            const QStringList v = parts[i].split(',');
            // Every row gets item 11 first. The typed values then overwrite the rate and tax the
            // item filled in.
            s->_chooseItem(i, (*items)[0]);
            type(rowField<QLineEdit>(s.get(), i, "rowQty"), v[0]);
            type(rowField<QLineEdit>(s.get(), i, "rowRate"), v[1]);
            type(rowField<QLineEdit>(s.get(), i, "rowDisc"), v[2]);
            type(rowField<QLineEdit>(s.get(), i, "rowTax"), v[3]);
        }
        // setText is enough here: buildRequest reads the fields when it is called, and no check
        // depends on the card updating while typing.
        s->findChild<QLineEdit*>("shippingField")->setText(shipping);
        s->findChild<QLineEdit*>("adjustmentField")->setText(adjustment);
        const Json body = s->buildRequest("Open");
        // Double-entry rule: debits and credits summed in cents must be equal.
        QCOMPARE(cents(body["details"], "debit"), cents(body["details"], "credit"));
        QCOMPARE(NumberUtil::fixed2(body["total_amount"].get<double>()), total);
        // The first journal line is the receivable, and its debit must equal total_amount.
        QCOMPARE(body["details"][0]["debit"].get<double>(), body["total_amount"].get<double>());
        // Each posted amount must already be rounded to cents, so round2 leaves it unchanged.
        for (const Json& l : body["details"])
            for (const char* side : {"debit", "credit"})
                QCOMPARE(NumberUtil::round2(l[side].get<double>()), l[side].get<double>());
    }

    // What the screen shows is what is posted: the row amounts, the sub-total and the total add up in
    // cents exactly as the posted lines do.
    void screenShowsWhatIsPosted_data()
    {
        QTest::addColumn<QString>("rows"); // qty,rate,disc,tax;...
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("taxable"); // the amount before VAT
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("vat");
        // 1 × 1.90 at 5 % gives 0.095 VAT, shown as 0.10, so the row reads 2.00. The second row
        // shows that two such rows add up to 0.20 VAT, not a 0.19 computed from the sum.
        QTest::newRow("1 x 1.90 at 5 %") << "1,1.90,0,5" << "0" << QStringList{"2.00"} << "1.90" << "2.00" << "0.10";
        QTest::newRow("two half-cent taxes") << "1,1.90,0,5;1,1.90,0,5" << "0" << QStringList{"2.00", "2.00"} << "3.80"
                                             << "4.00" << "0.20";
        QTest::newRow("discounted, shipping") << "3,0.335,0,5;7,1.115,2.5,15" << "0.005" << QStringList{"1.06", "8.75"}
                                              << "8.62" << "9.82" << "1.19";
    }
    void screenShowsWhatIsPosted()
    {
        QFETCH(QString, rows);
        QFETCH(QString, shipping);
        QFETCH(QStringList, amounts);
        QFETCH(QString, taxable);
        QFETCH(QString, total);
        QFETCH(QString, vat);
        auto s = open();
        const QStringList parts = rows.split(';');
        for (int i = 1; i < parts.size(); ++i)
            s->_addRow();
        for (int i = 0; i < parts.size(); ++i) {
            const QStringList v = parts[i].split(',');
            s->_chooseItem(i, (*items)[0]);
            type(rowField<QLineEdit>(s.get(), i, "rowQty"), v[0]);
            type(rowField<QLineEdit>(s.get(), i, "rowRate"), v[1]);
            type(rowField<QLineEdit>(s.get(), i, "rowDisc"), v[2]);
            type(rowField<QLineEdit>(s.get(), i, "rowTax"), v[3]);
        }
        // Shipping is typed rather than set, because the card's figures are checked while typing
        // and not through buildRequest.
        type(s->findChild<QLineEdit*>("shippingField"), shipping);
        QStringList shown;
        for (int i = 0; i < parts.size(); ++i)
            shown << rowField<QLabel>(s.get(), i, "rowAmount")->text();
        QCOMPARE(shown, amounts);
        // The card states what the printed invoice states: before VAT, the VAT, the total.
        QCOMPARE(s->findChild<QLabel*>("taxableValue")->text(), taxable);
        QCOMPARE(s->findChild<QLabel*>("vatValue")->text(), vat);
        QCOMPARE(s->findChild<QLabel*>("totalValue")->text(), total);
        const Json body = s->buildRequest("Open");
        QCOMPARE(NumberUtil::fixed2(body["total_amount"].get<double>()), total);
        // The third journal line is the VAT credit; it must equal the VAT the card shows.
        QCOMPARE(NumberUtil::fixed2(body["details"][2]["credit"].get<double>()), vat);
    }

    // Refused rows: an inline error at the field, the field marked, the view scrolled to it, nothing
    // posted; mending the field takes the message away and the invoice can be saved.
    // The totals card while typing: a figure beyond what cents hold shows as a dash, and so does
    // the total while shipping or adjustment is beyond cents (even when they would cancel out).
    void totalsCardBeyondCents_data()
    {
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("adjustment");
        QTest::addColumn<QString>("total");
        // The row is 105.00, so 105 + 10 − 5 gives 110.00.
        QTest::newRow("in cents") << "10" << "-5" << "110.00";
        QTest::newRow("shipping beyond cents") << "1e300" << "" << "\u2014";
        QTest::newRow("adjustment beyond cents") << "" << "-1e16" << "\u2014";
        QTest::newRow("beyond cents, cancelling out") << "1e300" << "-1e300" << "\u2014";
        // With 105.00 from the row, this row and the next put the total at 90071992547409.91 and
        // at one cent more. The card is expected to show the first and a dash for the second.
        QTest::newRow("the largest") << "90071992547304.91" << "" << "90071992547409.91";
        QTest::newRow("a cent beyond the largest") << "90071992547304.92" << "" << "\u2014";
    }
    void totalsCardBeyondCents()
    {
        QFETCH(QString, shipping);
        QFETCH(QString, adjustment);
        QFETCH(QString, total);
        auto s = open();
        s->_chooseItem(0, (*items)[0]); // 1 x 100.00 at 5 %
        type(s->findChild<QLineEdit*>("shippingField"), shipping);
        type(s->findChild<QLineEdit*>("adjustmentField"), adjustment);
        QCOMPARE(s->findChild<QLabel*>("totalValue")->text(), total);
        // total() is expected to hold a value exactly when neither field uses exponent notation.
        // So the "a cent beyond the largest" row keeps a value here even though the card shows a
        // dash.
        QCOMPARE(s->total().has_value(), !shipping.contains("e") && !adjustment.contains("e"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("field"); // row field name, or a field of the totals card
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("errorLabel");
        QTest::addColumn<QString>("message");
        // Each row names the refused field, the bad text typed, the text that mends it, the label
        // expected to show the message, and the message itself.
        QTest::newRow("negative quantity") << "rowQty" << "-2" << "2" << "rowError" << "Quantity cannot be negative.";
        QTest::newRow("zero quantity") << "rowQty" << "0" << "2" << "rowError" << "Quantity must be above 0.";
        QTest::newRow("negative discount") << "rowDisc" << "-5" << "10" << "rowError" << "Discount cannot be negative.";
        QTest::newRow("discount above 100") << "rowDisc" << "150" << "10" << "rowError" << "Discount cannot be more than 100%.";
        QTest::newRow("rate beyond cents") << "rowRate" << "1e16" << "100" << "rowError" << "Amount is too large.";
        // Fourteen rows of 105.00 sum to 1470.00, so an adjustment of −5000 takes the total below
        // zero, while −5 keeps it positive.
        QTest::newRow("total below zero") << "adjustmentField" << "-5000" << "-5" << "totalError"
                                          << "The invoice total cannot be below zero.";
        QTest::newRow("shipping beyond cents") << "shippingField" << "1e300" << "10" << "shippingError" << "Amount is too large.";
    }
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        QFETCH(QString, errorLabel);
        QFETCH(QString, message);
        // Only AED has a rate here, so the totals stay in the base currency.
        auto s = open({}, "all", ExchangeRates{{"AED", 1.0}}, 1200);
        // open() sized the screen 1200×900; shrinking it afterwards makes the form scroll.
        s->resize(1200, 400); // short, so the refused field is below the fold at first
        // Rows enough that the first row is out of view once the form is scrolled to its buttons.
        for (int i = 0; i < 13; ++i)
            s->_addRow();
        // Every row gets an item, so the only refusal left is the one the bad field causes.
        for (int i = 0; i < 14; ++i)
            s->_chooseItem(i, (*items)[0]);
        const bool inRow = field.startsWith("row");
        // Row field names double as object names inside row 0. Other names are looked up anywhere
        // in the screen.
        QLineEdit* e = inRow ? rowField<QLineEdit>(s.get(), 0, qPrintable(field)) : s->findChild<QLineEdit*>(field);
        QVERIFY(e);
        type(e, bad);
        // The user is at the buttons at the end of the form when saving, the first row far above.
        auto* scroll = s->findChild<QScrollArea*>("invoiceFormScroll");
        // True when the whole field lies within the scroll area's visible viewport, measured in
        // viewport coordinates.
        const auto inView = [&] {
            const QPoint at = e->mapTo(scroll->viewport(), QPoint(0, 0));
            return at.y() >= 0 && at.y() + e->height() <= scroll->viewport()->height();
        };
        // The scroll range appears only after layout runs, so the test waits for it before
        // scrolling to the end.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // Only row fields are first confirmed to be out of view; the totals fields are not checked
        // before saving.
        if (inRow)
            QTRY_VERIFY(!inView());
        s->findChild<QAbstractButton*>("saveSendButton")->click();
        // The refusal is decided at once on click, so no save is in progress afterwards.
        QCOMPARE(s->isSaving(), false);
        QVERIFY(e->property("error").toBool());
        QLabel* error = inRow ? rowField<QLabel>(s.get(), 0, "rowError") : s->findChild<QLabel*>(errorLabel);
        QVERIFY(error);
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), message);
        QVERIFY(!s->problems().empty());
        // The refused field is in view.
        QTRY_VERIFY(inView());
        // Gives any request that was wrongly sent time to reach the server before the count is
        // read.
        QTest::qWait(30);
        QCOMPARE(server->requestCount(), 0);

        // Mended: the message and the mark go at once, and saving posts.
        type(e, good);
        // Typing the good value must clear the message and the field's error mark straight away,
        // before any new save attempt.
        QVERIFY(!error->isVisible());
        QVERIFY(!e->property("error").toBool());
        s->findChild<QAbstractButton*>("saveSendButton")->click();
        QTRY_COMPARE(saved, 1);
        const Json posted = server->lastRequest().json(); // kept: the loop reads into it
        // Every posted item line must carry a quantity that is not negative, after the mended
        // save.
        for (const Json& line : posted["items"])
            QVERIFY(line["qty"].get<double>() >= 0);
    }

    // A refusal clicked with the mouse leaves the user at the first field in error: marked,
    // scrolled into view and holding the focus (not the save button or the scroll area).
    void refusalFocusesTheFirstFieldInError_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no invoice number") << "number";
        QTest::newRow("no customer") << "customer";
        QTest::newRow("row without an item") << "item";
        QTest::newRow("negative quantity") << "qty";
        QTest::newRow("total below zero") << "adjustment";
    }
    void refusalFocusesTheFirstFieldInError()
    {
        QFETCH(QString, fault);
        // Only the "customer" fault opens the form without a customer; every other fault needs
        // one, so the customer check does not come first.
        auto s = open({}, "all", ExchangeRates{{"AED", 1.0}}, 1200, fault != "customer");
        s->resize(1200, 400);
        // Focus checks need an active window; without one QApplication::focusWidget would not
        // follow the refusal.
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        for (int i = 0; i < 13; ++i)
            s->_addRow();
        // Row 0 is left without an item only for the "item" fault; every other row gets item 11.
        for (int i = 0; i < 14; ++i)
            if (!(fault == "item" && i == 0))
                s->_chooseItem(i, (*items)[0]);
        QWidget* expected = nullptr;
        if (fault == "number") {
            auto* number = s->findChild<QLineEdit*>("invoiceNoField");
            // The number field starts filled with the generated number, so it is cleared to cause
            // the refusal.
            number->clear();
            expected = number;
        } else if (fault == "customer") {
            expected = s->findChild<QWidget*>("customerPicker");
        } else if (fault == "item") {
            expected = rowField<QWidget>(s.get(), 0, "rowItem");
        } else if (fault == "qty") {
            auto* qty = rowField<QLineEdit>(s.get(), 0, "rowQty");
            type(qty, "-2");
            expected = qty;
        } else {
            auto* adj = s->findChild<QLineEdit*>("adjustmentField");
            // −50000 is far below the 14 × 105.00 = 1470.00 the rows add up to, so the total goes
            // below zero.
            type(adj, "-50000");
            expected = adj;
        }
        QVERIFY(expected);
        auto* scroll = s->findChild<QScrollArea*>("invoiceFormScroll");
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // The starting scroll position depends on the fault: the end of the form for the number,
        // customer and row faults, and the top for the adjustment fault. The refusal then has to
        // scroll to the expected field.
        scroll->verticalScrollBar()->setValue(fault == "number" || fault == "customer" || fault == "item" || fault == "qty" ? scroll->verticalScrollBar()->maximum() : 0);
        auto* save = s->findChild<QAbstractButton*>("saveSendButton");
        // A real mouse click, so focus can move to the button as it would for a user before the
        // refusal moves it on.
        QTest::mouseClick(save, Qt::LeftButton);
        const auto focusIsAt = [&] {
            QWidget* f = QApplication::focusWidget();
            // Focus may sit on a child of the expected widget, as inside the customer or item
            // picker, and that counts as a match.
            return f && (f == expected || expected->isAncestorOf(f));
        };
        // On failure, the message names the widget that holds focus instead, or "none".
        QTRY_VERIFY2(focusIsAt(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none")));
        QVERIFY(expected->property("error").toBool());
        const auto inView = [&] {
            const QPoint at = expected->mapTo(scroll->viewport(), QPoint(0, 0));
            return at.y() >= 0 && at.y() + expected->height() <= scroll->viewport()->height();
        };
        QTRY_VERIFY(inView());
        QVERIFY(focusIsAt());
        QCOMPARE(server->requestCount(), 0);
    }

    // A new invoice invents nobody: no customer until one is picked, and the signed-in user as the
    // salesperson (or nobody when the user record names no one).
    void newInvoiceDefaults_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("salesperson");
        // Each row gives the user record as JSON text and the salesperson it should produce. Names
        // are trimmed, a blank name falls back to username, and a record with neither gives an
        // empty salesperson.
        QTest::newRow("name") << R"({"dataid":"T-1","name":"Ana"})" << "Ana";
        QTest::newRow("name trimmed") << R"({"dataid":"T-1","name":"  Ana Lima "})" << "Ana Lima";
        QTest::newRow("username without a name") << R"({"dataid":"T-1","username":"huda"})" << "huda";
        QTest::newRow("blank name, username") << R"({"dataid":"T-1","name":" ","username":"huda"})" << "huda";
        QTest::newRow("nobody named") << R"({"dataid":"T-1","email":"a@b.test"})" << "";
    }
    void newInvoiceDefaults()
    {
        QFETCH(QString, user);
        QFETCH(QString, salesperson);
        // Opened without a customer, so the picker's placeholder text can be checked.
        auto s = open({}, "all", ExchangeRates{{"AED", 1.0}}, 1200, false, JsonUtil::parse(user).value());
        QCOMPARE(s->findChild<QLineEdit*>("salespersonField")->text(), salesperson);
        QVERIFY(s->customerName().isEmpty());
        QCOMPARE(s->findChild<SearchableContactDropdown*>("customerPicker")->displayText(),
                 QStringLiteral("Search & Select Customer..."));
        // The static helper must agree with what the field shows.
        QCOMPARE(InvoiceFormScreen::defaultSalesperson(JsonUtil::parse(user).value()), salesperson);
    }

    // Without a customer nothing is posted; picking one clears the refusal and the invoice posts
    // in that customer's name.
    void noCustomerIsRefused()
    {
        // Opened without a customer; the single row gets an item, so the customer check is the one
        // that refuses.
        auto s = open({}, "all", ExchangeRates{{"AED", 1.0}}, 1200, false);
        s->_chooseItem(0, (*items)[0]);
        s->findChild<QAbstractButton*>("saveSendButton")->click();
        QCOMPARE(s->errorMessage(), QStringLiteral("Please select a customer for this invoice."));
        auto* picker = s->findChild<QWidget*>("customerPicker");
        QVERIFY(picker->property("error").toBool());
        QTest::qWait(30);
        QCOMPARE(server->requestCount(), 0);
        // Row 0 of the customer search is the workspace's only ledger, "Orvane Trading".
        s->findChild<SearchableContactDropdown*>("customerPicker")->_showSearchDialog()->chooseRow(0);
        QVERIFY(s->errorMessage().isEmpty());
        QVERIFY(!picker->property("error").toBool());
        s->findChild<QAbstractButton*>("saveSendButton")->click();
        QTRY_COMPARE(saved, 1);
        QCOMPARE(server->lastRequest().json()["customer_name"], Json("Orvane Trading"));
    }

    void missingItemMessageGoesWhenMended()
    {
        auto s = open();
        // Saving as a draft with row 0 still empty gives the item message, because the customer is
        // already chosen and the number is filled.
        s->findChild<QAbstractButton*>("saveDraftButton")->click();
        QCOMPARE(s->errorMessage(), QStringLiteral("Please select a product/service item for all lines."));
        // Choosing the item alone has to clear the message and hide the error box, without another
        // save.
        s->_chooseItem(0, (*items)[0]);
        QVERIFY(s->errorMessage().isEmpty());
        QVERIFY(!s->findChild<QLabel*>("errorBox")->isVisible());
    }

    void goldenBodyThroughTheForm()
    {
        // One AED branch, so the body carries its id and an exchange rate of 1.0.
        auto s = open({branch("BR-MAIN", "BR-MAIN", "Head Office", "AED")});
        // The number comes from the clock: "INV-" followed by kNow's milliseconds since the epoch,
        // with the first five digits dropped.
        QCOMPARE(s->invoiceNumber(), "INV-" + QString::number(kNow.toMSecsSinceEpoch()).mid(5));
        auto* picker = rowField<SearchableItemDropdown>(s.get(), 0, "rowItem");
        QVERIFY(picker);
        ItemSearchModal* modal = picker->_showSearchDialog();
        // Picking through the search dialog fills the rate and tax from item 11, checked as field
        // text on the next lines.
        modal->chooseRow(0);
        QCOMPARE(rowField<QLineEdit>(s.get(), 0, "rowRate")->text(), QStringLiteral("100.0"));
        QCOMPARE(rowField<QLineEdit>(s.get(), 0, "rowTax")->text(), QStringLiteral("5.0"));
        type(rowField<QLineEdit>(s.get(), 0, "rowQty"), "2");
        type(rowField<QLineEdit>(s.get(), 0, "rowDisc"), "10");
        // 2 × 100 less 10 % gives 180.00, plus 9.00 VAT, so the row reads 189.00.
        QCOMPARE(rowField<QLabel>(s.get(), 0, "rowAmount")->text(), QStringLiteral("189.00"));
        type(s->findChild<QLineEdit*>("shippingField"), "10");
        type(s->findChild<QLineEdit*>("adjustmentField"), "-5");
        QCOMPARE(s->findChild<QLabel*>("taxableValue")->text(), QStringLiteral("180.00"));
        QCOMPARE(s->findChild<QLabel*>("vatValue")->text(), QStringLiteral("9.00"));
        QCOMPARE(s->findChild<QLabel*>("totalValue")->text(), QStringLiteral("194.00"));
        s->findChild<SearchableContactDropdown*>("customerPicker")->_showSearchDialog()->chooseRow(0);
        QCOMPARE(s->customerName(), QStringLiteral("Orvane Trading"));
        s->findChild<QAbstractButton*>("saveSendButton")->click();
        // The save is in progress until the server's reply arrives.
        QVERIFY(s->isSaving());
        QTRY_COMPARE(saved, 1);
        QVERIFY(!s->isSaving());
        const RecordedRequest r = server->lastRequest();
        QCOMPARE(r.path, kCreate);
        const QString number = s->invoiceNumber();
        // The body is compared as exact text, so key order and number formatting (194.0, 1.0,
        // -5.0) both matter. The revenue credit 185.0 is 180 taxable plus 10 shipping minus 5
        // adjustment. issued_at drops kNow's milliseconds.
        QCOMPARE(QString::fromUtf8(r.body),
                 QStringLiteral(
                     R"({"dataid":"T-1","voucher_no":"%1","voucher_date":"2026-01-15","voucher_type_id":5,)"
                     R"("narration":"Thanks for your business.","total_amount":194.0,"invoice_template":"Modern",)"
                     R"("currency_code":"AED","exchange_rate":1.0,"branch_id":"BR-MAIN","status":"Open",)"
                     R"("customer_name":"Orvane Trading","due_date":"2026-01-15","salesperson":"Ana",)"
                     R"("shipping_charges":10.0,"adjustment":-5.0,"customer_notes":"Thanks for your business.",)"
                     R"("terms_conditions":"","details":[)"
                     R"({"ledger_id":3,"debit":194.0,"credit":0.0,"narration":"Invoice total receivable"},)"
                     R"({"ledger_id":9,"debit":0.0,"credit":185.0,"narration":"Sales revenue generated"},)"
                     R"({"ledger_id":7,"debit":0.0,"credit":9.0,"narration":"VAT output tax component"}],)"
                     R"("items":[{"item_id":11,"qty":2.0,"rate":100.0,"type":"Out","discount_percent":10.0,"tax_rate":5.0}],)"
                     R"("issued_at":"2026-01-15T10:30:00"})")
                     .arg(number));
    }

    // The amounts of the body as the server receives them, raw number texts in order: total_amount,
    // shipping_charges, adjustment, then each journal line's debit and credit. Shipping and
    // adjustment go as typed; the journal lines and the total carry their cents.
    void typedAmountsReachTheBody_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("adjustment");
        QTest::addColumn<QString>("sent"); // total;shipping;adjustment;revenue;vat
        // Rate 10, qty 1 and 5 % tax give a net of 10.0, VAT of 0.5 and a total of 10.5. Revenue
        // is the net plus shipping plus adjustment, rounded to cents.
        QTest::newRow("empty fields") << "10" << "" << "" << "10.5;0.0;0.0;10.0;0.5";
        // Shipping 0.005 rounds the revenue 10.005 up to 10.01, so the total becomes 10.51, while
        // the shipping itself goes as typed.
        QTest::newRow("half a cent up") << "10" << "0.005" << "" << "10.51;0.005;0.0;10.01;0.5";
        QTest::newRow("half a cent down") << "10" << "-0.005" << "" << "10.49;-0.005;0.0;9.99;0.5";
        // 0.015 and 1.005 are stored just below their halves, so they round down.
        QTest::newRow("halves stored below") << "10" << "0.015" << "-1.005" << "9.51;0.015;-1.005;9.01;0.5";
        QTest::newRow("2.675") << "10" << "2.675" << "-0.125" << "13.04;2.675;-0.125;12.54;0.5";
        QTest::newRow("below a cent") << "10" << "0.001" << "-0.004" << "10.5;0.001;-0.004;10.0;0.5";
        QTest::newRow("negative zero") << "10" << "-0" << "-0.0" << "10.5;-0.0;-0.0;10.0;0.5";
        // An adjustment of −10.5 cancels the total exactly, leaving revenue at −0.5 against the
        // 0.5 VAT.
        QTest::newRow("total of zero") << "10" << "" << "-10.5" << "0.0;0.0;-10.5;-0.5;0.5";
        // "5,000" does not parse as a number, like "abc", so both count as zero.
        QTest::newRow("not numbers") << "10" << "abc" << "5,000" << "10.5;0.0;0.0;10.0;0.5";
        QTest::newRow("blanks around") << "10" << " 7.5 " << " -2.25 " << "15.75;7.5;-2.25;15.25;0.5";
        QTest::newRow("large sum") << "10" << "1234567890123.45" << "-0.01" << "1234567890133.94;1234567890123.45;-0.01;1234567890133.44;0.5";
        // Rate 0.125 at 5 %: the net rounds to 0.13 and the VAT 0.00625 rounds to 0.01. Revenue is
        // 0.125 + 0.125 rounded to 0.26, and the total is 0.27.
        QTest::newRow("half-cent rate") << "0.125" << "0.125" << "" << "0.27;0.125;0.0;0.26;0.01";
        // Beyond 2^46 cents a double holds no cent exactly: the typed shipping goes as the double it
        // was read into.
        QTest::newRow("near the largest") << "10" << "90071992547000.01" << "" << "90071992547010.52;90071992547000.02;0.0;90071992547010.02;0.5";
    }
    void typedAmountsReachTheBody()
    {
        QFETCH(QString, rate);
        QFETCH(QString, shipping);
        QFETCH(QString, adjustment);
        QFETCH(QString, sent);
        auto s = open({branch("BR-MAIN", "BR-MAIN", "Head Office", "AED")});
        s->_chooseItem(0, (*items)[0]);
        type(rowField<QLineEdit>(s.get(), 0, "rowRate"), rate);
        // setText is used because the fields are read when saving, and the raw text, blanks and
        // all, is what goes into the body.
        s->findChild<QLineEdit*>("shippingField")->setText(shipping);
        s->findChild<QLineEdit*>("adjustmentField")->setText(adjustment);
        s->findChild<QAbstractButton*>("saveSendButton")->click();
        QTRY_COMPARE(saved, 1);
        const QString body = QString::fromUtf8(server->lastRequest().body);
        QStringList got;
        // Captures the raw text after each amount key, up to the next comma or brace, so
        // formatting such as -0.0 or 10.0 is compared exactly.
        static const QRegularExpression number(R"re("(total_amount|shipping_charges|adjustment|debit|credit)":([^,}]*))re");
        for (auto it = number.globalMatch(body); it.hasNext();)
            got << it.next().captured(2);
        const QStringList v = sent.split(';');
        // The order is the header's total, shipping and adjustment, then receivable debit and
        // credit, revenue debit and credit, and VAT debit and credit.
        const QStringList expected{v[0], v[1], v[2], v[0], "0.0", "0.0", v[3], "0.0", v[4]};
        QCOMPARE(got, expected);
    }

    void openingBranch_data()
    {
        QTest::addColumn<int>("branchCount");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("selected");
        // With no branches the form falls back to BR-MAIN and the combo stays empty. With
        // branches, "all" or an unknown active id selects the first one, and a known id selects
        // itself.
        QTest::newRow("no branches") << 0 << "all" << "BR-MAIN";
        QTest::newRow("consolidated") << 2 << "all" << "BR-1";
        QTest::newRow("active branch") << 2 << "BR-2" << "BR-2";
        QTest::newRow("unknown active") << 2 << "BR-9" << "BR-1";
    }
    void openingBranch()
    {
        QFETCH(int, branchCount);
        QFETCH(QString, active);
        QFETCH(QString, selected);
        BranchList branches;
        if (branchCount)
            branches = {branch("BR-1", "BR-1", "North", "AED"), branch("BR-2", "BR-2", "South", "USD")};
        auto s = open(branches, active);
        QCOMPARE(s->selectedBranchId(), selected);
        auto* combo = s->findChild<QComboBox*>("branchCombo");
        QCOMPARE(combo->count(), branchCount);
        if (branchCount)
            QCOMPARE(combo->currentData().toString(), selected);
    }

    // A customer who is a contact owes the invoice on her own ledger; a ledger that is no contact
    // leaves it on the receivables (3).
    void receivableLedger_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<qint64>("debited");
        QTest::newRow("customer contact") << 1 << qint64(101);
        QTest::newRow("no contact") << 0 << qint64(3);
    }
    void receivableLedger()
    {
        QFETCH(int, picked);
        QFETCH(qint64, debited);
        // Built directly with two ledgers, and with no customer picked yet, so the test chooses
        // which ledger becomes the customer.
        auto s = std::make_unique<InvoiceFormScreen>(
            Json{{"dataid", "T-1"}, {"name", "Ana"}},
            Workspace{.ledgers = Ledger::decodeShared({Json{{"id", 40}, {"name", "Orvane Trading"}},
                                                       Json{{"id", 101}, {"name", "Al Noor Trading LLC"}, {"group_name", "Sundry Debtors"}}}),
                      .items = items,
                      .branches = std::make_shared<BranchList>(),
                      .exchangeRates = std::make_shared<ExchangeRates>(ExchangeRates{{"AED", 1.0}}),
                      .baseCurrency = "AED"},
            QStringLiteral("all"), [this] { ++saved; }, [this] { ++cancelled; });
        s->show();
        s->_chooseItem(0, (*items)[0]);
        s->findChild<SearchableContactDropdown*>("customerPicker")->_showSearchDialog()->chooseRow(picked);
        // Calls the save handler directly instead of clicking; the row total 100 at 5 % is 105.0.
        s->_handleSave("Open");
        QTRY_COMPARE(saved, 1);
        const Json details = server->lastRequest().json()["details"];
        // Picking the second ledger, id 101, debits it. Picking the first, which has no group,
        // leaves the debit on ledger 3.
        QCOMPARE(details[0]["ledger_id"].get<qint64>(), debited);
        QCOMPARE(details[0]["debit"].get<double>(), 105.0);
        QCOMPARE(details[1]["ledger_id"].get<qint64>(), qint64(9));
    }

    // Shown again in its place with a new workspace, as the shell shows it, the form keeps what was
    // typed and takes the workspace's new branches and rates.
    void reshownTakesTheNewWorkspace()
    {
        const Json user{{"dataid", "T-1"}, {"name", "Ana"}};
        // Builds a workspace from the given branches and rates around the same single ledger and
        // shared items.
        auto workspaceOf = [this](BranchList branches, ExchangeRates rates) {
            return Workspace{.ledgers = Ledger::decodeShared({Json{{"id", 40}, {"name", "Orvane Trading"}}}),
                             .items = items,
                             .branches = std::make_shared<BranchList>(std::move(branches)),
                             .exchangeRates = std::make_shared<ExchangeRates>(std::move(rates)),
                             .baseCurrency = "AED"};
        };
        const QString all = QStringLiteral("all");
        ViewSlot slot;
        // The slot creates the screen the first time it is shown.
        auto* s = slot.show<InvoiceFormScreen>(user, workspaceOf({branch("BR-1", "BR-1", "North", "AED")}, {{"AED", 1.0}}), all,
                                               InvoiceFormScreen::Callback([] {}), InvoiceFormScreen::Callback([] {}));
        type(s->findChild<QLineEdit*>("orderNoField"), "SO 5");
        auto* again = slot.show<InvoiceFormScreen>(
            user,
            workspaceOf({branch("BR-1", "BR-1", "North", "AED"), branch("BR-2", "BR-2", "South", "USD")},
                        {{"AED", 1.0}, {"USD", 3.6725}}),
            all, InvoiceFormScreen::Callback([] {}), InvoiceFormScreen::Callback([] {}));
        // Showing the same screen type again returns the same instance rather than a new one.
        QCOMPARE(again, s);
        QCOMPARE(s->findChild<QLineEdit*>("orderNoField")->text(), QStringLiteral("SO 5"));
        QCOMPARE(s->findChild<QComboBox*>("branchCombo")->count(), 2);
        s->_chooseBranch(QStringLiteral("BR-2"));
        // BR-2 exists only in the second workspace, and its USD rate comes from the new rates.
        QCOMPARE(s->buildRequest("Draft")["exchange_rate"].get<double>(), 3.6725);
    }

    void currencyFromBranch_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("baseVat"); // empty: the base currency's own invoice, no such line
        // VAT is 200 at 5 %, 10.00 in the branch's currency; in AED that is 10 × 3.6725 = 36.725,
        // shown as 36.73.
        QTest::newRow("by id") << "BR-2" << "USD" << 3.6725 << "36.73";
        QTest::newRow("by code") << "C-3" << "EUR" << 1.0 << "10.00"; // EUR has no rate: 1.0
        // An unknown id falls back to the first branch, which is AED, so there is no foreign VAT
        // line.
        QTest::newRow("unknown: first") << "ZZ" << "AED" << 1.0 << "";
    }
    void currencyFromBranch()
    {
        QFETCH(QString, selected);
        QFETCH(QString, currency);
        QFETCH(double, rate);
        QFETCH(QString, baseVat);
        auto s = open({branch("BR-1", "BR-1", "North", "AED"), branch("BR-2", "BR-2", "South", "USD"),
                       branch("X-3", "C-3", "East", "EUR")});
        s->_chooseItem(0, (*items)[0]);
        // The tax and rate are typed again, although item 11 already sets them, so the amounts do
        // not depend on the item's price.
        type(rowField<QLineEdit>(s.get(), 0, "rowTax"), "5");
        type(rowField<QLineEdit>(s.get(), 0, "rowRate"), "200");
        s->_chooseBranch(selected);
        // The total is in the invoice's currency, and a foreign invoice's VAT also in the base one.
        QCOMPARE(s->findChild<QLabel*>("totalLabel")->text(), QStringLiteral("Total (%1)").arg(currency));
        QCOMPARE(s->findChild<QLabel*>("vatValue")->text(), QStringLiteral("10.00"));
        auto* base = s->findChild<QLabel*>("baseVatValue");
        // The base-currency VAT line is shown exactly when the row expects a base amount, that is,
        // only for foreign-currency invoices.
        QCOMPARE(!base->isHidden(), !baseVat.isEmpty());
        if (!baseVat.isEmpty()) {
            QCOMPARE(base->text(), baseVat);
            QCOMPARE(s->findChild<QLabel*>("baseVatLabel")->text(), QStringLiteral("VAT (AED)"));
        }
        const Json body = s->buildRequest("Draft");
        QCOMPARE(JsonUtil::text(body, "currency_code"), currency);
        QCOMPARE(body["exchange_rate"].get<double>(), rate);
        QCOMPARE(JsonUtil::text(body, "branch_id"), selected);
        QCOMPARE(JsonUtil::text(body, "status"), QStringLiteral("Draft"));
    }

    void noBranchesUsesBaseCurrency()
    {
        // No branches and only the AED rate, so both the branch and the currency fall back to
        // their defaults.
        auto s = open({}, "all", ExchangeRates{{"AED", 1.0}});
        const Json body = s->buildRequest("Open");
        QCOMPARE(JsonUtil::text(body, "branch_id"), QStringLiteral("BR-MAIN"));
        QCOMPARE(JsonUtil::text(body, "currency_code"), QStringLiteral("AED"));
    }

    void itemWithoutPriceOrTax()
    {
        auto s = open();
        // Item 12 has no price or tax, so the row's rate and tax go to zero and replace the new
        // row's default tax of 5.0.
        s->_chooseItem(0, (*items)[1]);
        QCOMPARE(s->itemRows()[0].itemId, std::optional<qint64>(12));
        QCOMPARE(s->itemRows()[0].rate, 0.0);
        QCOMPARE(s->itemRows()[0].tax, 0.0);
        QCOMPARE(rowField<QLineEdit>(s.get(), 0, "rowTax")->text(), QStringLiteral("0.0"));
        QCOMPARE(rowField<SearchableItemDropdown>(s.get(), 0, "rowItem")->selectedItemId(), std::optional<qint64>(12));
    }

    void unparsableQuantity()
    {
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        // Text that does not parse as a number counts as quantity 0, which zeroes the row amount
        // and the total.
        type(rowField<QLineEdit>(s.get(), 0, "rowQty"), "two");
        QCOMPARE(s->itemRows()[0].qty, 0.0);
        QCOMPARE(rowField<QLabel>(s.get(), 0, "rowAmount")->text(), QStringLiteral("0.00"));
        QCOMPARE(s->findChild<QLabel*>("totalValue")->text(), QStringLiteral("0.00"));
    }

    void rowsAddAndRemove()
    {
        auto s = open();
        QCOMPARE(rowField<QLineEdit>(s.get(), 0, "rowQty")->text(), QStringLiteral("1.0"));
        QCOMPARE(rowField<QLineEdit>(s.get(), 0, "rowTax")->text(), QStringLiteral("5.0"));
        // Deleting the only row must still leave one row on the form.
        rowField<QAbstractButton>(s.get(), 0, "rowDelete")->click();
        QCOMPARE(int(s->itemRows().size()), 1);
        s->findChild<QAbstractButton*>("addRowButton")->click();
        QCOMPARE(int(s->itemRows().size()), 2);
        s->_chooseItem(1, (*items)[0]);
        // Deleting row 0 keeps the other row and its item, id 11.
        rowField<QAbstractButton>(s.get(), 0, "rowDelete")->click();
        QCOMPARE(int(s->itemRows().size()), 1);
        QCOMPARE(s->itemRows()[0].itemId, std::optional<qint64>(11));
    }

    void termsSetDueDate_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("due");
        // From 2026-01-15: Net 15 gives 01-30, Net 30 gives 02-14, and Net 60 gives 03-16 (16 days
        // to the end of January, 28 in February). Due on Receipt keeps the invoice date.
        QTest::newRow("Net 15") << "Net 15" << "2026-01-30";
        QTest::newRow("Net 30") << "Net 30" << "2026-02-14";
        QTest::newRow("Net 60") << "Net 60" << "2026-03-16";
        QTest::newRow("Due on Receipt") << "Due on Receipt" << "2026-01-15";
    }
    void termsSetDueDate()
    {
        QFETCH(QString, terms);
        QFETCH(QString, due);
        auto s = open();
        QCOMPARE(documentDate(s->dueDate()), QStringLiteral("2026-01-15"));
        // Net 60 is chosen first, so each row shows that a later choice replaces an earlier due
        // date, even going back to the invoice date.
        s->_chooseTerms("Net 60");
        s->_chooseTerms(terms);
        QCOMPARE(JsonUtil::text(s->buildRequest("Open"), "due_date"), due);
    }

    void validation_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("chooseItem");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("posted");
        // Columns: the number typed, whether row 0 gets an item, whether the number error shows,
        // the general error message, and whether a request is posted.
        QTest::newRow("empty number") << "" << true << true << "" << false;
        QTest::newRow("no item") << "INV-1" << false << false << "Please select a product/service item for all lines." << false;
        // With an empty number and no item, only the number error shows and the general message
        // stays empty, so the number is checked first.
        QTest::newRow("empty number wins") << "" << false << true << "" << false;
        // A number of blanks passes the check but is posted as an empty voucher_no.
        QTest::newRow("blank number passes") << "   " << true << false << "" << true;
    }
    void validation()
    {
        QFETCH(QString, number);
        QFETCH(bool, chooseItem);
        QFETCH(bool, required);
        QFETCH(QString, error);
        QFETCH(bool, posted);
        auto s = open();
        if (chooseItem)
            s->_chooseItem(0, (*items)[0]);
        s->findChild<QLineEdit*>("invoiceNoField")->setText(number);
        s->findChild<QAbstractButton*>("saveDraftButton")->click();
        QCOMPARE(s->findChild<QLabel*>("invoiceNoError")->isVisible(), required);
        QCOMPARE(s->errorMessage(), error);
        QCOMPARE(s->findChild<QLabel*>("errorBox")->isVisible(), !error.isEmpty());
        if (posted) {
            QTRY_COMPARE(saved, 1);
            QCOMPARE(JsonUtil::text(server->lastRequest().json(), "voucher_no"), QString());
        } else {
            // No request is expected; the wait lets a wrong one reach the server before the count.
            QTest::qWait(50);
            QCOMPARE(server->requestCount(), 0);
        }
    }

    void saveFailures_data()
    {
        // Only kinds 0 and 1 have rows here; transport failure has its own test.
        QTest::addColumn<int>("kind"); // 0 refusal with error, 1 refusal without, 2 transport failure
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 0 << "Voucher number exists";
        QTest::newRow("refused silently") << 1 << "Saving invoice failed.";
    }
    void saveFailures()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // The reply is delayed 150 ms, so the busy state and the disabled buttons can be checked
        // while the save is in flight.
        server->on("POST", kCreate,
                   Reply(200, kind == 0 ? Json{{"success", false}, {"error", "Voucher number exists"}} : Json{{"success", false}})
                       .withDelay(150));
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        const QString number = s->invoiceNumber();
        s->findChild<QAbstractButton*>("saveSendButton")->click();
        QVERIFY(s->findChild<BusyButton*>("saveSendButton")->isBusy());
        QVERIFY(!s->findChild<QAbstractButton*>("saveDraftButton")->isEnabled());
        QVERIFY(!s->findChild<QAbstractButton*>("cancelButton")->isEnabled());
        // Close stays enabled while saving, even though draft and cancel are disabled.
        QVERIFY(s->findChild<QAbstractButton*>("closeButton")->isEnabled());
        s->_handleSave("Open"); // a second save cannot start meanwhile
        QTRY_VERIFY(!s->isSaving());
        // Only one create request reached the server, despite the second save attempt.
        QCOMPARE(server->requestCount(kCreate), 1);
        QCOMPARE(s->errorMessage(), message);
        QCOMPARE(s->findChild<QLabel*>("errorBox")->text(), message);
        QCOMPARE(saved, 0);
        QVERIFY(s->findChild<QAbstractButton*>("saveDraftButton")->isEnabled());
        // Saving again posts the same number.
        server->on("POST", kCreate, Reply(200, Json{{"success", true}}));
        s->findChild<QAbstractButton*>("saveSendButton")->click();
        QTRY_COMPARE(saved, 1);
        QCOMPARE(JsonUtil::text(server->lastRequest().json(), "voucher_no"), number);
    }

    void transportFailure()
    {
        // The server drops the connection, and a short attempt timeout lets the save give up
        // within the ten seconds the test waits.
        server->on("POST", kCreate, Reply::drop());
        ApiClient::setAttemptTimeoutMsForTesting(2000);
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        s->_handleSave("Open");
        QTRY_VERIFY_WITH_TIMEOUT(!s->isSaving(), 10000);
        QVERIFY(!s->errorMessage().isEmpty());
        QCOMPARE(saved, 0);
        // Sets the attempt timeout back to 0 so later tests run without the 2000 ms setting.
        ApiClient::setAttemptTimeoutMsForTesting(0);
    }

    void cancelAndClose()
    {
        auto s = open();
        s->findChild<QAbstractButton*>("cancelButton")->click();
        s->findChild<QAbstractButton*>("closeButton")->click();
        // Cancel and close each call the cancel callback once, and neither posts anything.
        QCOMPARE(cancelled, 2);
        QCOMPARE(server->requestCount(), 0);
    }

    void replyAfterCloseChangesNothing()
    {
        // The reply is delayed 200 ms so the screen can be destroyed while the request is pending.
        // The 400 ms wait lets it arrive, and it must not call the saved callback.
        server->on("POST", kCreate, Reply(200, Json{{"success", true}}).withDelay(200));
        auto s = open();
        s->_chooseItem(0, (*items)[0]);
        s->_handleSave("Open");
        s.reset();
        QTest::qWait(400);
        QCOMPARE(saved, 0);
    }

    void narrowLayout()
    {
        // At 600 wide the form is in its narrow layout, with send stacked above cancel. Widening
        // it puts send to the right of cancel.
        auto s = open({}, "all", ExchangeRates{{"AED", 1.0}}, 600);
        QVERIFY(s->isNarrow());
        auto* send = s->findChild<QWidget*>("saveSendButton");
        auto* cancel = s->findChild<QWidget*>("cancelButton");
        QTRY_VERIFY(send->mapTo(s.get(), QPoint()).y() < cancel->mapTo(s.get(), QPoint()).y());
        s->resize(1200, 900);
        QTRY_VERIFY(send->mapTo(s.get(), QPoint()).x() > cancel->mapTo(s.get(), QPoint()).x());
    }
};

// Expands to the test's main function for this class.
KESTROVA_TEST_MAIN(TestInvoiceForm)
#include "tst_invoice_form.moc"

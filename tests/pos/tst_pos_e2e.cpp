// End to end against kestrova_server's demo workspace: sign in through the shell, open the POS
// terminal on the loaded lists, and scan items by code and by barcode into the cart.
#include "loopback_demo_server.h"
#include <algorithm>
#include "screens/shell/gatekeeper.h"
#include "screens/pos/checkout_sheet.h"
#include "screens/pos/imei_serial_dialog.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/receipt_dialog.h"
#include "services/api_client.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "widgets/api_url_controller.h"
#include "pos/counter_session.h"
#include "screens/invoices/invoice_templates.h"
#include "vouchers/voucher_amounts.h"
#include "theme/app_theme.h"

#include <QFutureWatcher>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using DemoSignIn::await;

class TstPosE2e : public QObject {
    Q_OBJECT
    LoopbackDemoServer m_srv;

private slots:
    void initTestCase()
    {
        const std::string error = m_srv.start("pos.sqlite");
        // The server writes its data to a file named "pos.sqlite". `start` returns an error text
        // that is empty on success, and QVERIFY2 prints that text when it is not empty.
        QVERIFY2(error.empty(), error.c_str());
        // Sales at the terminal's counter are taken while its shift is open.
        QVERIFY(DemoSignIn::openCounterShift(m_srv.server()));
    }
    // The server runs once for the whole case and every test signs in afresh against it, so a
    // later test sees the vouchers and stock changes that earlier tests posted.
    void cleanupTestCase() { m_srv.stop(); }

    // The third scan is the first code in lower case, so it must find the same item and merge into
    // the first line. That gives two lines, not three, with the first line at quantity 2.
    void scanDemoItemsByCodeAndBarcode()
    {
        TempPrefs prefs;
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);

        MainGatekeeper shell;
        QVERIFY(DemoSignIn::showSignedIn(shell, m_srv.server(), signedIn["user"]));
        const RecordList<Item>& items = *shell.workspace().items;
        // Only entries 0 and 1 are read below; the check asks for at least three loaded items.
        QVERIFY(items.size() >= 3);
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QLineEdit* entry = pos->entryField();
        // Polls until the entry field takes focus, so that the keystrokes below land in it and not
        // in another widget.
        QTRY_VERIFY(entry->hasFocus());

        // By code, then by barcode (as a scanner types it), then the same code again.
        const QString code = items[0].itemCode.text();
        const QString barcode = items[1].barcode.text();
        QVERIFY(!code.isEmpty() && !barcode.isEmpty());
        // Each scan is typed as keystrokes followed by Return, the way a scanner sends it.
        for (const QString& scan : {code, barcode, code.toLower()}) {
            QTest::keyClicks(entry, scan);
            QTest::keyClick(entry, Qt::Key_Return);
        }
        PosCart* cart = pos->cart();
        QCOMPARE(cart->count(), 2);
        QCOMPARE(cart->lines()[0].code, code);
        QCOMPARE(cart->lines()[0].name, items[0].name.text());
        QCOMPARE(cart->lines()[0].qty, 2.0);
        // The line's rate is taken from the item's sales rate at the moment of the scan.
        QCOMPARE(cart->lines()[0].rate, items[0].salesRate.number());
        QCOMPARE(cart->lines()[1].name, items[1].name.text());
        QVERIFY(cart->lines()[0].itemId == items[0].id);
        // A default Money is zero, so this only checks that the total is positive.
        QVERIFY(cart->grandTotal() > Money());

        // A reload of the lists rebuilds the screen; the cart is the session's and stays.
        shell.loadSystemCaches();
        // The reload runs in the background; the wait allows up to 20 seconds for it to finish.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.isLoadingCaches(), 20000);
        // The reload builds a new screen, so the old pointer is not reused; the active screen is
        // fetched again.
        pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        // Both lines survive the rebuild because the cart belongs to the counter session and not
        // to the screen.
        QCOMPARE(pos->cart()->count(), 2);
    }

    // A cash sale and a split sale posted from the terminal appear once each in the next voucher
    // list, balanced, and the items' stock drops by the sold quantities; a repeated post of the
    // same sale is the same sale, another body under its number is refused.
    void cashAndSplitSales()
    {
        TempPrefs prefs;
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        // Every list request below is scoped by this dataid.
        const QString dataid = JsonUtil::text(signedIn["user"], "dataid");
        // Sends a GET with the dataid and returns only the reply's "data" member.
        auto list = [&](const char* path) {
            return await(ApiClient::get(QString::fromLatin1(path), {{QStringLiteral("dataid"), dataid}}))["data"];
        };
        // Linear search by id. It returns -1 when the id is absent, so a missing item makes the
        // stock comparisons fail instead of throwing.
        auto stockOf = [&](const Json& items, const Json& id) {
            for (const Json& i : items)
                if (i["id"] == id)
                    return i["stock_qty"].get<double>();
            return -1.0;
        };

        MainGatekeeper shell;
        QVERIFY(DemoSignIn::showSignedIn(shell, m_srv.server(), signedIn["user"]));
        const Json itemsBefore = list("/api/masters/items");
        const Json first = itemsBefore[0], second = itemsBefore[1];
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QStringList posted;
        // Each sale balances: the ledgers' balances move by debits = credits (cents), revenue by
        // the net amount, output VAT by the VAT, and the payment ledgers by the total.
        auto balances = [&] {
            // Balances are kept as whole cents per ledger id, so the balance checks compare
            // integers and not floating-point sums.
            QMap<qint64, long long> cents;
            for (const Json& l : list("/api/masters/ledgers"))
                cents[l["id"].get<qint64>()] = NumberUtil::toCents(JsonUtil::number(l, "current_balance"));
            return cents;
        };
        // Movement per ledger is after minus before; a ledger absent before counts from 0 through
        // QMap::value. Example: net 100.00 and VAT 5.00 give a total of 10500 cents. Ids 9 and 7
        // must then move by -10000 and -500, ids 1, 2 and 10 together by +10500, and all movements
        // must add up to 0.
        auto checkBalanced = [&](const QMap<qint64, long long>& before, const Json& sale) {
            const QMap<qint64, long long> after = balances();
            long long sum = 0;
            QMap<qint64, long long> moved;
            for (auto it = after.begin(); it != after.end(); ++it) {
                moved[it.key()] = it.value() - before.value(it.key());
                sum += moved[it.key()];
            }
            const long long total = NumberUtil::toCents(sale["grand_total"].get<double>());
            const long long vat = NumberUtil::toCents(sale["vat"].get<double>());
            // Subtotal and discount are rounded to cents one at a time before the subtraction.
            const long long net = NumberUtil::toCents(sale["subtotal"].get<double>()) - NumberUtil::toCents(sale["discount"].get<double>());
            return sum == 0 && moved.value(9) == -net && moved.value(7) == -vat && net + vat == total
                   && moved.value(1) + moved.value(2) + moved.value(10) == total;
        };
        // Each failing step returns false instead of asserting, so the QVERIFY around each call
        // reports the failure. The cart must be empty at the end, which lets the next sale start
        // from nothing.
        auto sell = [&](const QString& scan, PaymentMode mode) {
            const QMap<qint64, long long> before = balances();
            QTest::keyClicks(pos->entryField(), scan);
            QTest::keyClick(pos->entryField(), Qt::Key_Return);
            pos->_openCheckoutModal();
            CheckoutSheet* sheet = pos->checkoutSheet();
            if (!sheet)
                return false;
            // The guard turns null when the sheet is deleted. The wait below uses that as the sign
            // that the submission finished.
            QPointer<CheckoutSheet> guard(sheet);
            sheet->setPaymentMode(mode);
            if (mode == PaymentMode::Split) { // 1.00 by card, the rest in cash with 5.00 over
                const SaleFigures f = SaleRequest::figures(sheet->currentInput());
                sheet->splitCardField()->setText(QStringLiteral("1"));
                // Example: a total of 10.50 gives card 1.00 and cash 10.50 - 1.00 + 5.00 = 14.50,
                // which is 5.00 more than the 9.50 still due.
                sheet->splitCashField()->setText(NumberUtil::fixed2(double(f.totalCents) / 100.0 - 1.0 + 5.0));
                // Zero points, so the split is made only of card and cash.
                sheet->pointsField()->setText(QStringLiteral("0"));
            }
            sheet->_submitTransaction();
            if (!QTest::qWaitFor([&] { return guard.isNull(); }, 20000))
                return false;
            // The posted sale is read from the shell's counter session. Its voucher number is
            // collected so the vouchers list can be checked afterwards.
            const Json sale = shell.counterSession()->lastSale();
            posted << JsonUtil::text(sale, "voucher_no");
            // The receipt shows the sale as posted; the terminal stays while the lists reload.
            QPointer<ReceiptDialog> receipt = pos->receiptDialog();
            // The receipt's first info row must hold the voucher number. Its first payment row
            // must end with a space followed by the grand total at two decimals.
            if (!receipt || receipt->model().infoRows[0].value != posted.back()
                || !receipt->model().paymentRows[0].value.endsWith(QLatin1Char(' ') + NumberUtil::fixed2(sale["grand_total"].get<double>())))
                return false;
            // Escape must close the receipt: either the dialog is deleted or it stays but is
            // hidden.
            QTest::keyClick(receipt, Qt::Key_Escape);
            if (!receipt.isNull() && receipt->isVisible())
                return false;
            if (!QTest::qWaitFor([&] { return !shell.isLoadingCaches(); }, 20000))
                return false;
            // The same PosScreen pointer shows the terminal was not rebuilt by this reload. The
            // balance check runs only after the reload, when the ledgers hold the new balances.
            if (qobject_cast<PosScreen*>(shell.activeScreen()) != pos || !checkBalanced(before, sale))
                return false;
            return pos->cart()->isEmpty();
        };
        // The "3x" and "2x" prefixes set the quantities that the stock checks below subtract: 3 of
        // the first item found by its code, 2 of the second found by its barcode.
        QVERIFY(sell(QStringLiteral("3x") + JsonUtil::text(first, "item_code"), PaymentMode::Cash));
        QVERIFY(sell(QStringLiteral("2x") + JsonUtil::text(second, "barcode"), PaymentMode::Split));
        QCOMPARE(posted.size(), 2);
        // The two sales must get different voucher numbers.
        QVERIFY(posted[0] != posted[1]);

        const Json vouchers = list("/api/vouchers/list");
        // Each posted number must appear exactly once, so a single sale never produces two
        // vouchers.
        for (const QString& number : posted) {
            int found = 0;
            for (const Json& v : vouchers)
                if (JsonUtil::text(v, "voucher_no") == number)
                    ++found;
            QCOMPARE(found, 1);
        }
        const Json itemsAfter = list("/api/masters/items");
        // The quantities sold in the two sales (3 and 2) must come off the server's stock figures.
        QCOMPARE(stockOf(itemsAfter, first["id"]), stockOf(itemsBefore, first["id"]) - 3.0);
        QCOMPARE(stockOf(itemsAfter, second["id"]), stockOf(itemsBefore, second["id"]) - 2.0);
        // The shell's reloaded lists carry the new stock.
        const auto cached = std::find_if(shell.workspace().items->begin(), shell.workspace().items->end(),
                                         [&](const Item& i) { return i.id == first["id"]; });
        // The item is found in the shell's cached list by id, not by position.
        QVERIFY(cached != shell.workspace().items->end());
        QCOMPARE(cached->stockQty.numberOnly(), stockOf(itemsBefore, first["id"]) - 3.0);

        // The same body again: the same success, still one voucher; another body: refused.
        CounterSession session;
        // This session is separate from the shell's. It is used only to build a one-line card sale
        // body under a fixed voucher number.
        session.cart()->addItem(Item::fromJson(first));
        SaleInput in = SaleInput::fromCart(*session.cart());
        in.dataid = dataid;
        in.branchId = shell.workspace().branches->front().id;
        in.mode = PaymentMode::Card;
        const Json body = SaleRequest::build(in, QStringLiteral("POS-RETRY-1"), QDate::currentDate());
        QVERIFY(await(ApiClient::post(QStringLiteral("/api/invoices/create"), body)).value("success", false) == true);
        // Posting the identical body a second time is also reported as success.
        QVERIFY(await(ApiClient::post(QStringLiteral("/api/invoices/create"), body)).value("success", false) == true);
        Json other = body;
        other["customer_name"] = "Someone Else";
        // A body that differs only in the customer name, under the same voucher number, must not
        // succeed.
        QVERIFY(await(ApiClient::post(QStringLiteral("/api/invoices/create"), other)).value("success", false) != true);
        int retried = 0;
        for (const Json& v : list("/api/vouchers/list"))
            if (JsonUtil::text(v, "voucher_no") == QStringLiteral("POS-RETRY-1"))
                ++retried;
        // After the repeated post and the refused one, the fixed number still names exactly one
        // voucher.
        QCOMPARE(retried, 1);
    }

    // Serial numbers scanned into a line at the counter reach the server with the sale's stock
    // line and come back in the voucher's details; a malformed list is refused.
    void saleWithSerialsStoresThem()
    {
        TempPrefs prefs;
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        const QString dataid = JsonUtil::text(signedIn["user"], "dataid");

        MainGatekeeper shell;
        QVERIFY(DemoSignIn::showSignedIn(shell, m_srv.server(), signedIn["user"]));
        // The first cached item is taken by value, so it can be added to a second cart further
        // down.
        const Item product = (*shell.workspace().items)[0];
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QTest::keyClicks(pos->entryField(), product.itemCode.text());
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
        QCOMPARE(pos->cart()->count(), 1);

        pos->_promptImeiSerialDialog(0);
        auto* dialog = qobject_cast<ImeiSerialDialog*>(pos->openOverlay());
        QVERIFY(dialog);
        // The second serial carries blanks on both sides. The stored list read back below shows it
        // without them.
        for (const char* serial : {"356938035643809", " 356938035643810 "}) {
            QTest::keyClicks(dialog->field(), QString::fromLatin1(serial));
            QTest::keyClick(dialog->field(), Qt::Key_Return);
        }
        // The save button is found by its object name.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("posSerialSave")), Qt::LeftButton);
        // The line's quantity follows the number of serials entered, which is two.
        QCOMPARE(pos->cart()->lines()[0].qty, 2.0);

        pos->_openCheckoutModal();
        QPointer<CheckoutSheet> sheet = pos->checkoutSheet();
        QVERIFY(sheet);
        sheet->_submitTransaction();
        // Waits up to 20 seconds for the checkout sheet to be deleted, which marks the end of the
        // submission.
        QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 20000);
        const QString number = JsonUtil::text(shell.counterSession()->lastSale(), "voucher_no");
        QVERIFY(!number.isEmpty());
        // The voucher lists are read only after the reload has finished.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.isLoadingCaches(), 20000);

        auto vouchers = [&] {
            return Json(await(ApiClient::get(QStringLiteral("/api/vouchers/list"), {{QStringLiteral("dataid"), dataid}}))["data"]);
        };
        // The id stays null unless a voucher with the sale's number is found.
        Json id;
        for (const Json& v : vouchers())
            if (JsonUtil::text(v, "voucher_no") == number)
                id = v["id"];
        QVERIFY(!id.is_null());
        // The voucher id is sent as text in the query.
        const Json details = await(ApiClient::get(QStringLiteral("/api/vouchers/details"),
                                                  {{QStringLiteral("dataid"), dataid}, {QStringLiteral("id"), JsonUtil::textForm(id)}}));
        QVERIFY(details.value("success", false) == true);
        QCOMPARE(details["details"].size(), size_t(1));
        // Comparing the dumped JSON checks the exact form: an array of strings, in the order
        // entered, with the blanks trimmed.
        QCOMPARE(QString::fromStdString(details["details"][0]["imei_serials"].dump()),
                 QStringLiteral(R"(["356938035643809","356938035643810"])"));
        QCOMPARE(details["details"][0]["qty"].get<double>(), 2.0);

        // A list that is not texts is refused, and nothing is recorded under its number.
        CounterSession session;
        // A separate session builds a body by hand, so each malformed serial list can be posted on
        // its own.
        session.cart()->addItem(product);
        SaleInput in = SaleInput::fromCart(*session.cart());
        in.dataid = dataid;
        in.branchId = shell.workspace().branches->front().id;
        in.mode = PaymentMode::Card;
        Json body = SaleRequest::build(in, QStringLiteral("POS-SERIALS-BAD"), QDate::currentDate());
        // Three malformed forms are tried: a number instead of a string, a string of blanks only,
        // and a plain string instead of an array. Each reply must fail with an error that names
        // imei_serials.
        for (Json bad : {Json::parse(R"([356938035643809])"), Json::parse(R"(["  "])"), Json("356938035643809")}) {
            body["items"][0]["imei_serials"] = bad;
            const Json reply = await(ApiClient::post(QStringLiteral("/api/invoices/create"), body));
            QVERIFY2(reply.value("success", false) != true, bad.dump().c_str());
            QVERIFY(JsonUtil::text(reply, "error").contains(QStringLiteral("imei_serials")));
        }
        // None of the refused posts may leave a voucher under the test's number.
        for (const Json& v : vouchers())
            QVERIFY(JsonUtil::text(v, "voucher_no") != QStringLiteral("POS-SERIALS-BAD"));
    }

    // A counter sale with items at three tax rates, line and order discounts, posted to the server
    // and read back as the sale views read it: each stored line has its item's rate, the lines'
    // nets and taxes come to the recorded VAT and total, and the printed tax invoice states the
    // taxable amount and a VAT row per rate that add up to the total.
    void saleReadsBackAsTaxDocument()
    {
        TempPrefs prefs;
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        const Json user = signedIn["user"];
        const QString dataid = JsonUtil::text(user, "dataid");
        auto list = [&](const char* path) {
            return Json(await(ApiClient::get(QString::fromLatin1(path), {{QStringLiteral("dataid"), dataid}}))["data"]);
        };
        // Two items of the workspace at 0 % and 15 % beside the demo items at 5 %.
        for (const auto& [code, tax] : {std::pair{"TAX-ZERO", 0.0}, std::pair{"TAX-FIFTEEN", 15.0}}) {
            // Each new item is posted with a selling price, a tax rate and an opening stock of 50.
            Json item = Json::object();
            item["dataid"] = JsonUtil::str(dataid);
            item["item_code"] = code;
            item["item_name"] = std::string("Rated ") + code;
            item["unit"] = "Pcs";
            item["selling_price"] = 19.99;
            item["tax_rate"] = tax;
            item["stock_qty"] = 50.0;
            const Json saved = await(ApiClient::post(QStringLiteral("/api/masters/items"), item));
            QVERIFY2(saved.value("success", false) == true, saved.dump().c_str());
        }
        // The list is read again after the posts, so it holds the two new items.
        const Json items = list("/api/masters/items");
        // Returns a null Json when no item has the code.
        auto byCode = [&](const QString& code) {
            for (const Json& i : items)
                if (JsonUtil::text(i, "item_code") == code)
                    return i;
            return Json();
        };
        CounterSession session;
        PosCart* cart = session.cart();
        // The three lines follow the order 5 %, 0 %, 15 %. The rate checks below expect that order
        // to survive the round trip to the server.
        cart->addItem(Item::fromJson(items[0]), 3.0);
        cart->addItem(Item::fromJson(byCode(QStringLiteral("TAX-ZERO"))), 1.0);
        cart->addItem(Item::fromJson(byCode(QStringLiteral("TAX-FIFTEEN"))), 2.0);
        // A line discount of 10 goes on the third line; the discount for the whole order comes
        // after it.
        cart->updateDisc(2, 10.0);
        cart->applyDiscountToAll(5.0);
        QCOMPARE(cart->count(), 3);
        SaleInput in = SaleInput::fromCart(*cart);
        in.dataid = dataid;
        in.branchId = JsonUtil::text(list("/api/branches/list")[0], "id");
        in.mode = PaymentMode::Card;
        // `refusal` returns a reason when the input cannot be sent. The empty default means no
        // reason was given.
        QCOMPARE(SaleRequest::refusal(in).value_or(QString()), QString());
        // The figures computed on the client are the reference that every server-side amount is
        // compared against.
        const SaleFigures f = SaleRequest::figures(in);
        const QString number = QStringLiteral("POS-TAX-DOC-1");
        const Json reply = await(ApiClient::post(QStringLiteral("/api/invoices/create"), SaleRequest::build(in, number, QDate::currentDate())));
        QVERIFY2(reply.value("success", false) == true, reply.dump().c_str());

        Json record;
        for (const Json& v : list("/api/vouchers/list"))
            if (JsonUtil::text(v, "voucher_no") == number)
                record = v;
        QVERIFY(record.is_object());
        QCOMPARE(NumberUtil::toCents(record["tax_amount"].get<double>()), f.vatCents);
        QCOMPARE(NumberUtil::toCents(record["total_amount"].get<double>()), f.totalCents);
        const Json details = await(ApiClient::get(QStringLiteral("/api/vouchers/details"),
                                                  {{QStringLiteral("dataid"), dataid}, {QStringLiteral("id"), JsonUtil::textForm(record["id"])}}));
        QVERIFY(details.value("success", false) == true);
        JsonList lines;
        QStringList rates;
        long long net = 0, tax = 0;
        // Each stored line's net and tax are worked out again from its qty, rate, discount percent
        // and tax rate, all in cents. The sums must match the client's VAT and total.
        for (const Json& l : details["details"]) {
            lines.push_back(l);
            rates << NumberUtil::shortest(l["tax_rate"].get<double>());
            const VoucherAmounts::Line cents = VoucherAmounts::salesLine(l["qty"].get<double>(), l["rate"].get<double>(),
                                                                         l["discount_percent"].get<double>(), l["tax_rate"].get<double>());
            net += cents.netCents;
            tax += cents.taxCents;
        }
        QCOMPARE(rates.join(','), QStringLiteral("5,0,15"));
        QCOMPARE(tax, f.vatCents);
        QCOMPARE(net + tax, f.totalCents);

        // The sale's page: its lines at their rates, amounts that come to the total, the VAT per rate.
        long long shownLines = 0;
        QStringList taxColumn;
        // The amounts of the printed rows add up to the grand total, so each row's amount includes
        // its tax.
        for (const InvoicePrint::ItemRow& row : InvoicePrint::itemRows(lines)) {
            shownLines += NumberUtil::toCents(row.amount.toDouble());
            taxColumn << row.tax;
        }
        QCOMPARE(taxColumn.join(','), QStringLiteral("5%,0%,15%"));
        QCOMPARE(shownLines, f.totalCents);
        const Voucher voucher = Voucher::fromJson(record);
        const InvoicePrint::Amounts amounts = InvoicePrint::amountsOf(voucher, QStringLiteral("AED"));
        const InvoicePrint::VatSummary vat = InvoicePrint::vatSummary(voucher, lines, amounts);
        // One VAT band for each of the three distinct rates.
        QCOMPARE(int(vat.bands.size()), 3);
        QCOMPARE(vat.taxable.cents(), f.netCents);
        QCOMPARE(vat.vat.cents(), f.vatCents);
        QStringList labels;
        // Only the part of each label before the first " / " is kept for the comparison.
        for (const InvoicePrint::TotalRow& row : InvoicePrint::totalRows(InvoicePrint::Layout::Modern, amounts, vat))
            labels << row.label.section(QStringLiteral(" / "), 0, 0);
        // The VAT rows come after the taxable amount, from the highest rate down to the lowest,
        // and are followed by shipping, adjustment and the grand total.
        QCOMPARE(labels.join(','), QStringLiteral("Taxable Amount,VAT 15%,VAT 5%,VAT 0%,Shipping,Adjustment,Grand Total"));
    }
};

KESTROVA_TEST_MAIN(TstPosE2e)
#include "tst_pos_e2e.moc"

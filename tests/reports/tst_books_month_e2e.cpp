// A small month of a new trading workspace, posted through the real screens against kestrova_server,
// checked against figures worked out by hand from the documents: the customer and the suppliers are
// added in the contacts directory (every party picker offers them at once), then an invoice, two
// purchase bills, a receipt, two payments, a journal, a cash and a credit sale at the counter and an
// invoice in US dollars go through their screens. The ledgers, the trial balance, the profit and
// loss, the balance sheet, VAT out and in, each party's balance in the contacts directory, the AR
// and AP aging, the general ledger's rows and the dashboard are the hand-worked figures.
//
// By hand (AED base, VAT 5 %, USD at 3.6725), in the order posted:
//   invoice   Noor Foods (BR-MAIN)  10 x 100.00   net 1,000.00  VAT 50.00  total 1,050.00
//   bill      Atlas Supplies        20 x  60.00   net 1,200.00  VAT 60.00  total 1,260.00
//   bill      Cedar Traders          5 x  60.00   net   300.00  VAT 15.00  total   315.00
//   receipt   Noor Foods into cash in hand                                   400.00
//   payment   Atlas Supplies from the main bank                            1,260.00 (settled)
//   payment   Cedar Traders from cash in hand                                115.00 (200.00 still owed)
//   journal   rent 300.00: rent expense debited, the main bank credited
//   counter   cash sale, 1 x 100.00                 net   100.00  VAT  5.00  total   105.00
//   counter   credit sale to Noor Foods, 2 x 100.00  net   200.00  VAT 10.00  total   210.00
//   invoice   Noor Foods in USD (BR-USD), 2 x 100.00 = USD 200.00 + VAT 10.00 = USD 210.00, in AED:
//             revenue 20000 x 3.6725 = 734.50, VAT 1000 x 3.6725 = 36.725 -> 36.73,
//             owed 21000 x 3.6725 = 771.225 -> 771.23 = 734.50 + 36.73
// Balances (debit +): cash 105.00 + 400.00 - 115.00 = 390.00, bank -1,260.00 - 300.00 = -1,560.00,
// Noor Foods 1,050.00 - 400.00 + 210.00 + 771.23 = 1,631.23, Atlas Supplies 0.00, Cedar Traders
// -315.00 + 115.00 = -200.00, purchases 1,500.00, rent 300.00, VAT input 75.00, VAT output -101.73,
// sales -2,034.50, the receivables and payables control ledgers 0.00.
// Trial balance: debits 390.00 + 1,631.23 + 1,500.00 + 300.00 + 75.00 = 3,896.23, credits 1,560.00
// + 200.00 + 101.73 + 2,034.50 = 3,896.23; profit 2,034.50 - 1,800.00 = 234.50; assets 390.00
// - 1,560.00 + 1,631.23 + 75.00 = 536.23 = Cedar 200.00 + VAT output 101.73 + the profit 234.50.
// Stock: 25 in, 15 out: 10.
#include "test_main.h"
#include "loopback_demo_server.h"
#include "temp_prefs.h"

#include "dashboard/dashboard_metrics.h"
#include "reports/report_data.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "screens/bills/bill_form_screen.h"
#include "screens/contacts/contacts_screen.h"
#include "screens/invoices/invoice_form_screen.h"
#include "screens/banking/manual_journals_screen.h"
#include "screens/pos/checkout_sheet.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/receipt_dialog.h"
#include "pos/counter_session.h"
#include "pos/pos_cart.h"
#include "screens/shell/gatekeeper.h"
#include "services/api_client.h"
#include "services/tax/tax_service.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/api_url_controller.h"
#include "widgets/modal_sheet.h"
#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

qint64 cents(double amount) { return qint64(NumberUtil::toCents(amount)); }
qint64 cents(Money amount) { return amount.cents(); }

void type(QLineEdit* e, const QString& text)
{
    e->selectAll();
    QTest::keyClicks(e, text);
}

} // namespace

class TstBooksMonthE2e : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    std::unique_ptr<TempPrefs> prefs_;
    std::unique_ptr<MainGatekeeper> shell_;
    std::unique_ptr<QWidget> host_;
    Json user_;

    QString dataid() const { return JsonUtil::text(user_, "dataid"); }

    JsonList listOf(const QString& path, QueryParams params = {}) const
    {
        params.prepend({QStringLiteral("dataid"), dataid()});
        const Json reply = DemoSignIn::await(ApiClient::get(path, params));
        JsonList out;
        if (JsonUtil::isSuccess(reply))
            for (const Json& e : reply["data"])
                out.push_back(e);
        return out;
    }
    // A fresh workspace in the United Arab Emirates (its head office BR-MAIN, AED, the chart of
    // accounts), signed in.
    Json newWorkspace()
    {
        const std::string email = "owner@month.test";
        const Json reg{{"name", "Owner"}, {"email", email}, {"company_name", "Month Trading"},
                       {"otp", srv_.server().issueEnrolmentCode()}};
        const Json r = DemoSignIn::await(ApiClient::post(QStringLiteral("/api/register"), reg));
        if (!JsonUtil::isSuccess(r))
            return Json();
        const Json login = DemoSignIn::await(ApiClient::post(
            QStringLiteral("/api/login"), Json{{"email", email}, {"password", r["generated_password"]}}));
        if (!JsonUtil::isSuccess(login))
            return Json();
        const Json setup{{"user_id", login["user"]["id"]}, {"company_name", "Month Trading"}, {"country", "UAE"},
                         {"address", "Dubai"}, {"vat_number", "100000000000003"},
                         {"otp", srv_.server().issueEnrolmentCode(email)}};
        const Json done = DemoSignIn::await(ApiClient::post(QStringLiteral("/api/company/setup"), setup));
        return JsonUtil::isSuccess(done) ? done["user"] : Json();
    }
    bool reload()
    {
        shell_->loadSystemCaches();
        return QTest::qWaitFor([this] { return !shell_->isLoadingCaches(); }, 60000);
    }
    const Workspace& workspace() const { return shell_->workspace(); }
    std::optional<qint64> ledgerIdOf(const QString& name) const
    {
        for (const Ledger& l : *workspace().ledgers)
            if (l.name == name)
                return l.integerId();
        return std::nullopt;
    }
    long long balanceCents(qint64 id) const
    {
        for (const Ledger& l : *workspace().ledgers)
            if (l.integerId() == id)
                return l.currentBalance.cents();
        return -1;
    }
    // The contact's balance as the contacts directory lists it.
    long long directoryBalanceCents(const char* type, const QString& name) const
    {
        for (const Json& c : listOf(QStringLiteral("/api/contacts/list"), {{QStringLiteral("type"), QString::fromLatin1(type)}}))
            if (JsonUtil::text(c, "name") == name)
                return cents(JsonUtil::number(c, "current_balance"));
        return -1;
    }

    // Adds a contact of the shown type through the directory's dialog.
    bool addContact(ContactsScreen* screen, const QString& type, const QString& name)
    {
        screen->setContactType(type);
        screen->findChild<QPushButton*>("newContactButton")->click();
        QWidget* dialog = screen->window()->findChild<QWidget*>("addContactDialog");
        if (!dialog)
            return false;
        QTest::keyClicks(dialog->findChild<QLineEdit*>("nameField"), name);
        dialog->findChild<QPushButton*>("saveContactButton")->click();
        return QTest::qWaitFor([&] { return ledgerIdOf(name).has_value(); }, 30000);
    }

    // The party picker of a form finds the name: the row it is on, -1 when it lists no such party.
    static int pickParty(SearchableContactDropdown* picker, const QString& name)
    {
        ContactSearchModal* modal = picker->_showSearchDialog();
        QTest::keyClicks(modal->searchField(), name);
        if (modal->model()->rowCount() != 1)
            return -1;
        modal->chooseRow(0);
        return 0;
    }
    static bool pickFirstItem(QWidget* form)
    {
        for (QWidget* w : form->findChildren<QWidget*>("itemRow"))
            if (auto* picker = w->findChild<SearchableItemDropdown*>("rowItem")) {
                picker->_showSearchDialog()->chooseRow(0);
                return true;
            }
        return false;
    }
    static QLineEdit* rowField(QWidget* form, const char* name)
    {
        for (QWidget* w : form->findChildren<QWidget*>("itemRow"))
            if (auto* e = w->findChild<QLineEdit*>(name))
                return e;
        return nullptr;
    }

    bool postMoney(const QString& kind, const QString& party, qint64 bank, const QString& amount)
    {
        int saved = 0;
        QPointer<ReceiptPaymentFormDialog> d = ReceiptPaymentFormDialog::open(
            host_.get(), user_, workspace().ledgers, QStringLiteral("AED"), kind, std::nullopt, [&saved] { ++saved; });
        if (pickParty(d->findChild<SearchableContactDropdown*>("partyPicker"), party) != 0)
            return false;
        auto* combo = d->findChild<QComboBox*>("bankCombo");
        combo->setCurrentIndex(combo->findData(bank));
        emit combo->activated(combo->currentIndex());
        type(d->findChild<QLineEdit*>("amountField"), amount);
        d->findChild<QAbstractButton*>("submitButton")->click();
        if (!QTest::qWaitFor([&] { return saved == 1 || (d && !d->isSaving() && !d->errorMessage().isEmpty()); }, 30000))
            return false;
        if (saved != 1)
            qWarning() << "refused:" << (d ? d->errorMessage() : QString());
        return saved == 1;
    }

    bool postInvoice(const QString& branch, const QString& qty, double expectedTotal)
    {
        int saved = 0;
        InvoiceFormScreen form(user_, workspace(), branch, [&saved] { ++saved; }, [] {});
        form.resize(1200, 900);
        form.show();
        if (!pickFirstItem(&form))
            return false;
        type(rowField(&form, "rowQty"), qty);
        if (pickParty(form.findChild<SearchableContactDropdown*>("customerPicker"), QStringLiteral("Noor Foods")) != 0)
            return false;
        if (form.total() != Money::fromAmount(expectedTotal)) {
            qWarning() << "invoice total" << form.total().value_or(Money()).fixed2();
            return false;
        }
        form.findChild<QAbstractButton*>("saveSendButton")->click();
        if (!QTest::qWaitFor([&] { return saved == 1 || (!form.isSaving() && !form.errorMessage().isEmpty()); }, 30000))
            return false;
        if (saved != 1)
            qWarning() << "invoice refused:" << form.errorMessage();
        return saved == 1;
    }

    // One sale at the counter: `scan` typed into the entry field, paid by `mode` (a credit sale to
    // `customer`).
    bool sell(PosScreen* pos, const QString& scan, PaymentMode mode, const QString& customer = QString())
    {
        QTest::keyClicks(pos->entryField(), scan);
        QTest::keyClick(pos->entryField(), Qt::Key_Return);
        if (!customer.isEmpty())
            pos->cart()->setSelectedCustomer(customer);
        pos->_openCheckoutModal();
        QPointer<CheckoutSheet> sheet = pos->checkoutSheet();
        if (!sheet)
            return false;
        sheet->setPaymentMode(mode);
        sheet->_submitTransaction();
        if (!QTest::qWaitFor([&] { return sheet.isNull(); }, 20000))
            return false;
        QPointer<ReceiptDialog> receipt = pos->receiptDialog();
        if (receipt)
            QTest::keyClick(receipt, Qt::Key_Escape);
        return QTest::qWaitFor([this] { return !shell_->isLoadingCaches(); }, 20000) && pos->cart()->isEmpty();
    }

    bool postBill(const QString& supplier, const QString& qty, double expectedTotal)
    {
        int saved = 0;
        BillFormScreen form(user_, workspace(), QStringLiteral("BR-MAIN"), [&saved] { ++saved; }, [] {});
        form.resize(1100, 900);
        form.show();
        if (!pickFirstItem(&form))
            return false;
        if (!QTest::qWaitFor([&] { return form.itemRows()[0].taxComponents.has_value(); }, 10000))
            return false;
        type(rowField(&form, "rowQty"), qty);
        if (!QTest::qWaitFor([&] { return form.itemRows()[0].amount == Money::fromAmount(expectedTotal); }, 10000)) {
            qWarning() << "bill amount" << form.itemRows()[0].amount.fixed2();
            return false;
        }
        if (pickParty(form.findChild<SearchableContactDropdown*>("supplierPicker"), supplier) != 0)
            return false;
        form.findChild<QPushButton*>("finalizeButton")->click();
        if (!QTest::qWaitFor([&] { return saved == 1; }, 30000)) {
            qWarning() << "bill refused:" << form.errorMessage();
            return false;
        }
        return true;
    }

    Reports::Inputs reportInputs(const QString& scope = QStringLiteral("all")) const
    {
        Reports::Inputs in;
        in.ledgers = workspace().ledgers;
        in.items = workspace().items;
        in.vouchers = workspace().vouchers;
        in.baseCurrency = workspace().baseCurrency;
        in.branchScope = scope;
        return in;
    }
    static QStringList texts(const std::vector<Reports::Cell>& cells)
    {
        QStringList out;
        for (const Reports::Cell& c : cells)
            out << c.text;
        return out;
    }

    bool postJournal(qint64 debit, qint64 credit, const QString& amount)
    {
        shell_->setActiveView(QStringLiteral("Manual Journals"));
        auto* screen = qobject_cast<ManualJournalsScreen*>(shell_->activeScreen());
        if (!screen)
            return false;
        screen->findChild<QPushButton*>("newJournalButton")->click();
        QPointer<JournalEntryDialog> d = screen->findChild<JournalEntryDialog*>();
        if (!d)
            return false;
        auto row = [&](int i) {
            for (QWidget* w : d->findChildren<QWidget*>("journalLine"))
                if (w->property("lineIndex").toInt() == i)
                    return w;
            return static_cast<QWidget*>(nullptr);
        };
        auto choose = [&](int line, qint64 ledger) {
            auto* combo = row(line)->findChild<QComboBox*>("lineAccount");
            combo->setCurrentIndex(combo->findData(qlonglong(ledger)));
            emit combo->activated(combo->currentIndex());
        };
        choose(0, debit);
        choose(1, credit);
        type(row(0)->findChild<QLineEdit*>("lineDebit"), amount);
        type(row(1)->findChild<QLineEdit*>("lineCredit"), amount);
        d->findChild<QPlainTextEdit*>("notesField")->setPlainText(QStringLiteral("Shop rent"));
        d->findChild<QPushButton*>("postJournalButton")->click();
        return QTest::qWaitFor([&] { return d.isNull(); }, 30000)
               && QTest::qWaitFor([this] { return !shell_->isLoadingCaches(); }, 60000);
    }

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("month.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        ApiClient::setBaseUrl(srv_.address());
        user_ = newWorkspace();
        QVERIFY(user_.is_object());
        Json item{{"dataid", dataid().toStdString()}, {"is_edit", false}, {"item_code", "RICEBAG"},
                  {"item_name", "Basmati Rice 5kg"}, {"barcode", ""}, {"hsn_code", ""}, {"department", "Grocery"},
                  {"category", "Staples"}, {"subcategory", ""}, {"item_type", "Product"}, {"unit", "Bag"},
                  {"purchase_price", 60.0}, {"selling_price", 100.0}, {"tax_rate", 5.0}, {"stock_qty", 0.0},
                  {"is_imei_tracked", 0}, {"is_expiry_tracked", 0}, {"alternate_units", Json::array()}};
        QVERIFY(JsonUtil::isSuccess(DemoSignIn::await(ApiClient::post(QStringLiteral("/api/masters/items"), item))));
        prefs_ = std::make_unique<TempPrefs>();
        SharedPrefsHelper::instance().init();
        TaxService::resetForTesting();
        host_ = std::make_unique<QWidget>();
        host_->resize(1000, 800);
        host_->show();
        shell_ = std::make_unique<MainGatekeeper>();
        QVERIFY(DemoSignIn::showSignedIn(*shell_, srv_.server(), user_));
        QCOMPARE(workspace().items->size(), size_t(1));
    }
    void cleanupTestCase()
    {
        shell_.reset();
        host_.reset();
        TaxService::resetForTesting();
        prefs_.reset();
        ApiClient::setBaseUrl(QString());
        srv_.stop();
    }

    // The customer and the supplier saved in the directory reach the shell's ledgers at once,
    // without a reload, as contacts of their own.
    void contactsAreOfferedAtOnce()
    {
        shell_->setActiveView(QStringLiteral("Contacts Directory"));
        auto* screen = qobject_cast<ContactsScreen*>(shell_->activeScreen());
        QVERIFY(screen);
        QVERIFY(addContact(screen, QStringLiteral("Customer"), QStringLiteral("Noor Foods")));
        QVERIFY(addContact(screen, QStringLiteral("Supplier"), QStringLiteral("Atlas Supplies")));
        QVERIFY(addContact(screen, QStringLiteral("Supplier"), QStringLiteral("Cedar Traders")));
        InvoiceFormScreen form(user_, workspace(), QStringLiteral("BR-MAIN"), [] {}, [] {});
        form.show();
        QCOMPARE(pickParty(form.findChild<SearchableContactDropdown*>("customerPicker"), QStringLiteral("Noor Foods")), 0);
        QCOMPARE(form.customerName(), QStringLiteral("Noor Foods"));
    }

    void monthThroughTheForms()
    {
        const qint64 noor = ledgerIdOf(QStringLiteral("Noor Foods")).value_or(0);
        const qint64 atlas = ledgerIdOf(QStringLiteral("Atlas Supplies")).value_or(0);
        const qint64 cedar = ledgerIdOf(QStringLiteral("Cedar Traders")).value_or(0);
        QVERIFY(noor > 100 && atlas > 100 && cedar > 100);

        // The invoice.
        QVERIFY(postInvoice(QStringLiteral("BR-MAIN"), QStringLiteral("10"), 1050.0));
        // The bills.
        QVERIFY(postBill(QStringLiteral("Atlas Supplies"), QStringLiteral("20"), 1260.0));
        QVERIFY(postBill(QStringLiteral("Cedar Traders"), QStringLiteral("5"), 315.0));
        QVERIFY(reload());
        // The receipt and the payments.
        QVERIFY(postMoney(QStringLiteral("Receipt"), QStringLiteral("Noor Foods"), 1, QStringLiteral("400")));
        QVERIFY(postMoney(QStringLiteral("Payment"), QStringLiteral("Atlas Supplies"), 11, QStringLiteral("1260")));
        QVERIFY(postMoney(QStringLiteral("Payment"), QStringLiteral("Cedar Traders"), 1, QStringLiteral("115")));
        QVERIFY(reload());

        // The journal, the counter's cash and credit sales.
        QVERIFY(postJournal(15, 11, QStringLiteral("300")));
        Json shift{{"dataid", dataid().toStdString()}, {"cashier_name", "Main Cashier"}, {"counter_name", "Counter 01"},
                   {"branch_id", "all"}, {"opening_cash", 0.0}, {"notes", ""}};
        QVERIFY(srv_.server().store().saveShiftOpening(shift, std::nullopt).success());
        shell_->setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell_->activeScreen());
        QVERIFY(pos);
        QVERIFY(sell(pos, QStringLiteral("1xRICEBAG"), PaymentMode::Cash));
        QVERIFY(sell(pos, QStringLiteral("2xRICEBAG"), PaymentMode::CreditAccount, QStringLiteral("Noor Foods")));
        shell_->setActiveView(QStringLiteral("Dashboard"));

        // The invoice in US dollars, from a branch that trades in them.
        QVERIFY(JsonUtil::isSuccess(DemoSignIn::await(ApiClient::post(
            QStringLiteral("/api/currencies"), Json{{"dataid", dataid().toStdString()}, {"id", nullptr}, {"code", "USD"},
                                                    {"name", "US Dollar"}, {"symbol", "$"}, {"exchange_rate", 3.6725},
                                                    {"is_base", 0}}))));
        QVERIFY(JsonUtil::isSuccess(DemoSignIn::await(ApiClient::post(
            QStringLiteral("/api/branches/save"),
            Json{{"dataid", dataid().toStdString()}, {"branch_code", "BR-USD"}, {"name", "Export Desk"}, {"country", "UAE"},
                 {"currency", "USD"}, {"phone", ""}, {"email", ""}, {"vat_number", ""}, {"address", "Dubai"},
                 {"is_warehouse", 0}}))));
        QVERIFY(reload());
        QVERIFY(postInvoice(QStringLiteral("BR-USD"), QStringLiteral("2"), 210.0));
        QVERIFY(reload());

        // The ledgers, by hand.
        const std::pair<qint64, long long> expected[] = {
            {1, 39000}, {11, -156000}, {noor, 163123}, {atlas, 0}, {cedar, -20000}, {4, 150000}, {15, 30000},
            {8, 7500},  {7, -10173},   {9, -203450},   {3, 0},     {5, 0},
        };
        for (const auto& [id, balance] : expected)
            QVERIFY2(balanceCents(id) == balance,
                     qPrintable(QStringLiteral("ledger %1: %2").arg(id).arg(balanceCents(id))));

        // The statements add up to the hand-worked figures.
        const Reports::Inputs in = reportInputs();
        const Reports::Report trial = Reports::trialBalance(in);
        QCOMPARE(cents(trial.figures.totalDebit), 389623LL);
        QCOMPARE(cents(trial.figures.totalCredit), 389623LL);
        const Reports::Report pl = Reports::profitAndLoss(in);
        QCOMPARE(cents(pl.figures.revenue), 203450LL);
        QCOMPARE(cents(pl.figures.expenses), 180000LL);
        QCOMPARE(cents(pl.figures.net), 23450LL);
        const Reports::Report sheet = Reports::balanceSheet(in);
        QCOMPARE(cents(sheet.figures.assets), 53623LL);
        QCOMPARE(cents(sheet.figures.liabilitiesAndEquity), 53623LL);

        // Each party's balance in the contacts directory: her documents less her payments.
        QCOMPARE(directoryBalanceCents("Customer", QStringLiteral("Noor Foods")), 163123LL);
        QCOMPARE(directoryBalanceCents("Supplier", QStringLiteral("Atlas Supplies")), 0LL);
        QCOMPARE(directoryBalanceCents("Supplier", QStringLiteral("Cedar Traders")), -20000LL);

        // The stock came in with the bill and went out with the invoices and the sales.
        QCOMPARE((*workspace().items)[0].stockQty.number(-1.0), 10.0);
    }

    // What each party owes, in AED: sales less receipts, purchases less payments; a settled party
    // is not listed. In a branch's scope a party's receipts pay her oldest documents first (the
    // invoice of 1,050.00 posted first takes the receipt of 400.00), the row is what stays unpaid
    // of that branch's documents. The cash sale was paid at the counter and is owed by nobody.
    void aging_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<bool>("receivables");
        QTest::addColumn<QStringList>("rows"); // name, outstanding, name, outstanding...
        QTest::addColumn<qint64>("total");
        // Noor Foods: 1,050.00 + 210.00 + 771.23 - 400.00.
        QTest::newRow("AR, all branches") << "all" << true << QStringList{"Noor Foods", "AED 1,631.23"} << qint64(163123);
        // The head office's 1,050.00 - 400.00 + 210.00; the export desk's USD invoice 771.23.
        QTest::newRow("AR, head office") << "BR-MAIN" << true << QStringList{"Noor Foods", "AED 860.00"} << qint64(86000);
        QTest::newRow("AR, export desk") << "BR-USD" << true << QStringList{"Noor Foods", "AED 771.23"} << qint64(77123);
        // Atlas Supplies 1,260.00 - 1,260.00 is settled; Cedar Traders 315.00 - 115.00.
        QTest::newRow("AP, all branches") << "all" << false << QStringList{"Cedar Traders", "AED 200.00"} << qint64(20000);
        QTest::newRow("AP, head office") << "BR-MAIN" << false << QStringList{"Cedar Traders", "AED 200.00"} << qint64(20000);
        QTest::newRow("AP, export desk") << "BR-USD" << false << QStringList{} << qint64(0);
    }
    void aging()
    {
        QFETCH(QString, scope);
        QFETCH(bool, receivables);
        QFETCH(QStringList, rows);
        QFETCH(qint64, total);
        const Reports::Report report = Reports::aging(reportInputs(scope), receivables);
        QStringList shown;
        for (int i = 0; i < report.rowCount(); ++i)
            shown << texts(report.row(i));
        QCOMPARE(shown, rows);
        QCOMPARE(cents(report.figures.total), total);
        QCOMPARE(report.showsEmptyState(), rows.isEmpty());
    }

    // The sales reports in AED: the USD invoice at its own rate, 771.23 with VAT and 734.50 without.
    void salesReports()
    {
        const Reports::Inputs in = reportInputs();
        const Reports::Report customers = Reports::salesByCustomer(in);
        QStringList shown;
        for (int i = 0; i < customers.rowCount(); ++i)
            shown << texts(customers.row(i)).value(0) << texts(customers.row(i)).value(2);
        // Noor Foods 1,050.00 + 210.00 + 771.23 with VAT; the cash sale's 105.00.
        shown.sort();
        QCOMPARE(shown, (QStringList{"AED 105.00", "AED 2,031.23", "Noor Foods", "Walk-in Customer"}));
        QCOMPARE(cents(customers.figures.total), 213623LL);
        // The rice sold: 10 + 1 + 2 + 2 bags, revenue without VAT 1,000.00 + 100.00 + 200.00 + 734.50.
        const Reports::Report items = Reports::salesByItem(in);
        QCOMPARE(items.rowCount(), 1);
        QCOMPARE(texts(items.row(0)).value(3), QStringLiteral("AED 2,034.50"));
        QCOMPARE(cents(items.figures.total), 203450LL);
    }

    // One row per voucher, newest first, in AED on the side of the party's account: sales and
    // payments in Debit, bills and receipts in Credit, the journal's 300.00 on both sides; the USD
    // invoice at its own rate with its own amount beside it.
    void generalLedger_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<QStringList>>("rows"); // voucher number's prefix, narration, [own amount,] debit, credit
        QTest::addColumn<QStringList>("totals");
        const QString thanks = QStringLiteral("Thanks for your business.");
        const QString usd = QStringLiteral("USD 210.00 @ 3.6725");
        QTest::newRow("all branches")
            << "all" << QStringList{"DATE", "VOUCHER #", "ACCOUNT / NARRATION", "DOCUMENT CURRENCY", "DEBIT", "CREDIT"}
            << QList<QStringList>{{"INV-", thanks, usd, "AED 771.23", "0.00"},
                                  {"POS-", "POS Transaction via Credit Account", "", "AED 210.00", "0.00"},
                                  {"POS-", "POS Transaction via Cash", "", "AED 105.00", "0.00"},
                                  {"JV-", "Shop rent", "", "AED 300.00", "AED 300.00"},
                                  {"PV-", "Payment Voucher", "", "AED 115.00", "0.00"},
                                  {"PV-", "Payment Voucher", "", "AED 1,260.00", "0.00"},
                                  {"RC-", "Receipt Voucher", "", "0.00", "AED 400.00"},
                                  {"BILL-", "Purchase bill", "", "0.00", "AED 315.00"},
                                  {"BILL-", "Purchase bill", "", "0.00", "AED 1,260.00"},
                                  {"INV-", thanks, "", "AED 1,050.00", "0.00"}}
            // Debit 771.23 + 210.00 + 105.00 + 300.00 + 115.00 + 1,260.00 + 1,050.00;
            // credit 300.00 + 400.00 + 315.00 + 1,260.00.
            << QStringList{"", "", "Totals", "", "AED 3,811.23", "AED 2,275.00"};
        // The receipt and the payments name no branch: they stand in no branch's ledger.
        QTest::newRow("head office") << "BR-MAIN" << QStringList{"DATE", "VOUCHER #", "ACCOUNT / NARRATION", "DEBIT", "CREDIT"}
                                     << QList<QStringList>{{"POS-", "POS Transaction via Credit Account", "AED 210.00", "0.00"},
                                                           {"POS-", "POS Transaction via Cash", "AED 105.00", "0.00"},
                                                           {"JV-", "Shop rent", "AED 300.00", "AED 300.00"},
                                                           {"BILL-", "Purchase bill", "0.00", "AED 315.00"},
                                                           {"BILL-", "Purchase bill", "0.00", "AED 1,260.00"},
                                                           {"INV-", thanks, "AED 1,050.00", "0.00"}}
                                     // Debit 210.00 + 105.00 + 300.00 + 1,050.00; credit 300.00 + 315.00 + 1,260.00.
                                     << QStringList{"", "", "Totals", "AED 1,665.00", "AED 1,875.00"};
        QTest::newRow("export desk") << "BR-USD" << QStringList{"DATE", "VOUCHER #", "ACCOUNT / NARRATION", "DOCUMENT CURRENCY", "DEBIT", "CREDIT"}
                                     << QList<QStringList>{{"INV-", thanks, usd, "AED 771.23", "0.00"}}
                                     << QStringList{"", "", "Totals", "", "AED 771.23", "AED 0.00"};
    }
    void generalLedger()
    {
        QFETCH(QString, scope);
        QFETCH(QStringList, captions);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, totals);
        const Reports::Report report = Reports::generalLedger(reportInputs(scope));
        QStringList shownCaptions;
        for (const Reports::Column& c : report.columns)
            shownCaptions << c.caption;
        QCOMPARE(shownCaptions, captions);
        QCOMPARE(report.rowCount(), int(rows.size()));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        for (int i = 0; i < report.rowCount(); ++i) {
            QStringList shown = texts(report.row(i));
            QCOMPARE(shown.value(0), today);
            QVERIFY2(shown.value(1).startsWith(rows[i][0]), qPrintable(shown.value(1)));
            shown.removeFirst();
            shown.removeFirst();
            QCOMPARE(shown, rows[i].mid(1));
        }
        QCOMPARE(texts(report.totalsRow), totals);
    }

    // The dashboard the shell shows, for each branch chosen: revenue is the sales without VAT in
    // AED (1,000.00 + 100.00 + 200.00 at the head office, 200.00 x 3.6725 = 734.50 at the export
    // desk: 2,034.50), each branch's share of it, and the cards in AED. The inventory card is the
    // balance of the inventory ledger, which the bills (booked to purchases) never touch: 0.00.
    void dashboard_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<qint64>("revenue");
        QTest::addColumn<int>("sales");
        QTest::addColumn<QStringList>("cards"); // title, value, caption
        QTest::newRow("all branches") << "all" << qint64(203450) << 4
                                      << QStringList{"REVENUE / EARNINGS", "AED 2,034.50", "Sales vouchers (4 invoices)",
                                                     "UNBILLED TIME WORKLOG", "AED 0.00", "Logged hours pending bill",
                                                     "INVENTORY VALUATION", "AED 0.00", "Current asset valuation",
                                                     "GLOBAL BRANCHES", "2 Branches", "Consolidated view"};
        QTest::newRow("head office") << "BR-MAIN" << qint64(130000) << 3
                                     << QStringList{"REVENUE / EARNINGS", "AED 1,300.00", "Sales vouchers (3 invoices)",
                                                    "UNBILLED TIME WORKLOG", "AED 0.00", "Logged hours pending bill",
                                                    "INVENTORY VALUATION", "AED 0.00", "Current asset valuation",
                                                    "GLOBAL BRANCHES", "1 Active Branch", "Single tenant branch view"};
        QTest::newRow("export desk") << "BR-USD" << qint64(73450) << 1
                                     << QStringList{"REVENUE / EARNINGS", "AED 734.50", "Sales vouchers (1 invoice)",
                                                    "UNBILLED TIME WORKLOG", "AED 0.00", "Logged hours pending bill",
                                                    "INVENTORY VALUATION", "AED 0.00", "Current asset valuation",
                                                    "GLOBAL BRANCHES", "1 Active Branch", "Single tenant branch view"};
    }
    void dashboard()
    {
        QFETCH(QString, branch);
        QFETCH(qint64, revenue);
        QFETCH(int, sales);
        QFETCH(QStringList, cards);
        shell_->setActiveBranchId(branch);
        shell_->setActiveView(QStringLiteral("Dashboard"));
        auto* screen = qobject_cast<DashboardScreen*>(shell_->activeScreen());
        QVERIFY(screen);
        const DashboardMetrics m = screen->metrics();
        shell_->setActiveBranchId(QStringLiteral("all"));
        QCOMPARE(m.displayCurrency, QStringLiteral("AED"));
        QCOMPARE(m.revenue.cents(), revenue);
        QVERIFY(!m.revenueIncludesVat);
        QCOMPARE(m.salesCount, sales);
        QStringList shown;
        for (const DashboardKpi& k : DashboardScreen::kpiCards(m))
            shown << k.title << k.value << k.caption;
        QCOMPARE(shown, cards);

        // Each branch's sales without VAT, its share of the revenue chosen.
        QCOMPARE(m.contributions.size(), 2);
        QCOMPARE(m.contributions[0].branchId, QStringLiteral("BR-MAIN"));
        QCOMPARE(m.contributions[0].sales.cents(), 130000LL);
        QCOMPARE(m.contributions[1].branchId, QStringLiteral("BR-USD"));
        QCOMPARE(m.contributions[1].sales.cents(), 73450LL);
        for (const DashboardMetrics::Contribution& c : m.contributions) {
            QCOMPARE(c.currency, QStringLiteral("AED"));
            // Over all branches 1,300.00 / 2,034.50 and 734.50 / 2,034.50; the chosen branch's
            // sales are all of its revenue.
            if (branch == QLatin1String("all")) {
                const double expected = c.branchId == QLatin1String("BR-MAIN") ? 1300.0 / 2034.5 : 734.5 / 2034.5;
                QVERIFY2(qAbs(c.share - expected) < 1e-9, qPrintable(QStringLiteral("%1: %2").arg(c.branchId).arg(c.share)));
            } else if (c.branchId == branch) {
                QCOMPARE(c.share, 1.0);
            }
        }

        // The latest five vouchers, newest first, in AED; the USD invoice with its own amount.
        const std::tuple<const char*, long long, const char*> recent[] = {
            {"Noor Foods", 77123, "USD 210.00"}, {"Noor Foods", 21000, ""}, {"Walk-in Customer", 10500, ""},
            {"Transaction #JV-", 30000, ""},     {"Transaction #PV-", 11500, ""},
        };
        QCOMPARE(m.recent.size(), 5);
        for (int i = 0; i < 5; ++i) {
            const auto& [title, amount, own] = recent[i];
            QVERIFY2(m.recent[i].title.startsWith(QString::fromUtf8(title)), qPrintable(m.recent[i].title));
            QCOMPARE(m.recent[i].currency, QStringLiteral("AED"));
            QCOMPARE(m.recent[i].amount.cents(), amount);
            QCOMPARE(m.recent[i].ownText, QString::fromUtf8(own));
        }
    }
};

KESTROVA_TEST_MAIN(TstBooksMonthE2e)
#include "tst_books_month_e2e.moc"

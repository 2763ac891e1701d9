// A small month of a new trading workspace, posted through the real screens against kestrova_server,
// checked against figures worked out by hand from the documents: the customer and the supplier are
// added in the contacts directory (every party picker offers them at once), then an invoice, a
// purchase bill, a receipt and a payment go through their forms. The trial balance, VAT out and in,
// and each party's balance in the contacts directory are the hand-worked figures.
//
// By hand (AED, VAT 5 %):
//   invoice  Noor Foods      10 x 100.00  net 1,000.00  VAT 50.00  total 1,050.00
//   bill     Atlas Supplies  20 x  60.00  net 1,200.00  VAT 60.00  total 1,260.00
//   receipt  Noor Foods into cash in hand            400.00
//   payment  Atlas Supplies from the main bank     1,260.00
// Balances (debit +): cash 400.00, bank -1,260.00, Noor Foods 650.00, Atlas Supplies 0.00,
// purchases 1,200.00, VAT input 60.00, VAT output -50.00, sales -1,000.00, receivables and
// payables control ledgers 0.00. Trial balance: 2,310.00 on each side.
#include "test_main.h"
#include "loopback_demo_server.h"
#include "temp_prefs.h"

#include "reports/report_data.h"
#include "screens/banking/receipt_payment_form_dialog.h"
#include "screens/bills/bill_form_screen.h"
#include "screens/contacts/contacts_screen.h"
#include "screens/invoices/invoice_form_screen.h"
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
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

qint64 cents(double amount) { return qint64(NumberUtil::toCents(amount)); }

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

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("month.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        ApiClient::setBaseUrl(srv_.address());
        user_ = newWorkspace();
        QVERIFY(user_.is_object());
        Json item{{"dataid", dataid().toStdString()}, {"is_edit", false}, {"item_code", "RICE-5"},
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
        InvoiceFormScreen form(user_, workspace(), QStringLiteral("BR-MAIN"), [] {}, [] {});
        form.show();
        QCOMPARE(pickParty(form.findChild<SearchableContactDropdown*>("customerPicker"), QStringLiteral("Noor Foods")), 0);
        QCOMPARE(form.customerName(), QStringLiteral("Noor Foods"));
    }

    void monthThroughTheForms()
    {
        const qint64 noor = ledgerIdOf(QStringLiteral("Noor Foods")).value_or(0);
        const qint64 atlas = ledgerIdOf(QStringLiteral("Atlas Supplies")).value_or(0);
        QVERIFY(noor > 100 && atlas > 100);

        // The invoice.
        {
            int saved = 0;
            InvoiceFormScreen form(user_, workspace(), QStringLiteral("BR-MAIN"), [&saved] { ++saved; }, [] {});
            form.resize(1200, 900);
            form.show();
            QVERIFY(pickFirstItem(&form));
            type(rowField(&form, "rowQty"), QStringLiteral("10"));
            QCOMPARE(pickParty(form.findChild<SearchableContactDropdown*>("customerPicker"), QStringLiteral("Noor Foods")), 0);
            QCOMPARE(form.total(), 1050.0);
            form.findChild<QAbstractButton*>("saveSendButton")->click();
            QTRY_VERIFY2_WITH_TIMEOUT(saved == 1, qPrintable(form.errorMessage()), 30000);
        }
        // The bill.
        {
            int saved = 0;
            BillFormScreen form(user_, workspace(), QStringLiteral("BR-MAIN"), [&saved] { ++saved; }, [] {});
            form.resize(1100, 900);
            form.show();
            QVERIFY(pickFirstItem(&form));
            QTRY_VERIFY(form.itemRows()[0].taxComponents.has_value());
            type(rowField(&form, "rowQty"), QStringLiteral("20"));
            QTRY_COMPARE(form.itemRows()[0].amount, 1260.0);
            QCOMPARE(pickParty(form.findChild<SearchableContactDropdown*>("supplierPicker"), QStringLiteral("Atlas Supplies")), 0);
            form.findChild<QPushButton*>("finalizeButton")->click();
            QTRY_VERIFY2_WITH_TIMEOUT(saved == 1, qPrintable(form.errorMessage()), 30000);
        }
        QVERIFY(reload());
        // The receipt and the payment.
        QVERIFY(postMoney(QStringLiteral("Receipt"), QStringLiteral("Noor Foods"), 1, QStringLiteral("400")));
        QVERIFY(postMoney(QStringLiteral("Payment"), QStringLiteral("Atlas Supplies"), 11, QStringLiteral("1260")));
        QVERIFY(reload());

        // The ledgers, by hand.
        const std::pair<qint64, long long> expected[] = {
            {1, 40000},      {11, -126000}, {noor, 65000}, {atlas, 0}, {4, 120000},
            {8, 6000},       {7, -5000},    {9, -100000},  {3, 0},     {5, 0},
        };
        for (const auto& [id, balance] : expected)
            QVERIFY2(balanceCents(id) == balance,
                     qPrintable(QStringLiteral("ledger %1: %2").arg(id).arg(balanceCents(id))));

        // The trial balance adds up to the hand-worked sides.
        Reports::Inputs in;
        in.ledgers = workspace().ledgers;
        in.items = workspace().items;
        in.vouchers = workspace().vouchers;
        in.baseCurrency = workspace().baseCurrency;
        const Reports::Report trial = Reports::trialBalance(in);
        QCOMPARE(cents(trial.figures.totalDebit), 231000LL);
        QCOMPARE(cents(trial.figures.totalCredit), 231000LL);

        // Each party's balance in the contacts directory: her documents less her payments.
        QCOMPARE(directoryBalanceCents("Customer", QStringLiteral("Noor Foods")), 65000LL);
        QCOMPARE(directoryBalanceCents("Supplier", QStringLiteral("Atlas Supplies")), 0LL);

        // The stock came in with the bill and went out with the invoice.
        QCOMPARE((*workspace().items)[0].stockQty.number(-1.0), 10.0);
    }
};

KESTROVA_TEST_MAIN(TstBooksMonthE2e)
#include "tst_books_month_e2e.moc"

// The counter's customers: which ledgers count as customers, the search filter and how its results
// read, the quick customer's request body and the record appended once the server saved it; on the
// screen, the search dialog's choices and the quick add against a scripted server.
#include "screens/pos/customer_picker.h"
#include "screens/pos/customer_search_dialog.h"
#include "screens/pos/keyboard_cart_table.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_customers.h"
#include "pos/pos_lookup.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/quick_customer_dialog.h"
#include "screens/pos/touch_keyboard_modal.h"
#include "screens/pos/touch_numpad_modal.h"
#include "screens/pos/touch_cart_panel.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "test_server.h"
#include "locale/app_locale.h"
#include "widgets/transient_messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

// Lets Json serve as a QTest data column for the rows below.
Q_DECLARE_METATYPE(Json)

namespace {
QStringList names(const RecordList<Ledger>& list)
{
    QStringList out;
    for (const Ledger& l : list)
        out << (l.has(Ledger::Name) ? l.name : QStringLiteral("<none>"));
    return out;
}
} // namespace

class TstPosCustomers : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPrefs> m_prefs;
    // Owns the window that holds the screen; resetting it in cleanup destroys the screen, its
    // session and any open dialog.
    std::unique_ptr<QWidget> m_host;
    // Points into m_host's widget tree and is valid only until m_host is reset.
    PosScreen* m_screen = nullptr;
    // The list handed to the screen, kept so a test can check that the screen leaves it unchanged.
    SharedRecords<Ledger> m_ledgers;

    // Builds a PosScreen in a shown host window over the given ledgers, or over the five below. Of
    // those five only Nadia, Omar and Layla are customers; the VAT ledger's phone contains 050,
    // which lets the search tests show that only customers are searched.
    PosScreen* makeScreen(JsonList ledgers = {})
    {
        if (ledgers.empty())
            ledgers = {
                Json::parse(R"({"id":1,"name":"Main Cash Account","group_name":"Cash-in-Hand"})"),
                Json::parse(R"({"id":102,"name":"Nadia Farouk","code":"CUST-001","phone":"0501112222","group_name":"Sundry Debtors"})"),
                Json::parse(R"({"id":7,"name":"VAT Payable","phone":"0500000050","group_name":"Duties & Taxes"})"),
                Json::parse(R"({"id":104,"name":"Omar Haddad","mobile":"0559998888","group_name":"Sundry Debtors"})"),
                Json::parse(R"({"id":105,"name":"Layla 050 Traders","group_name":"Sundry Debtors"})"),
            };
        m_ledgers = Ledger::decodeShared(ledgers);
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The session is parented to the host, so it goes with the host.
        auto* session = new CounterSession(m_host.get());
        m_screen = new PosScreen(Json{{"dataid", "ws-7"}}, Workspace{.ledgers = m_ledgers, .baseCurrency = QStringLiteral("AED")},
                                 QStringLiteral("all"), nullptr, nullptr, session);
        layout->addWidget(m_screen);
        m_host->resize(1280, 760);
        m_host->show();
        m_host->activateWindow();
        // Focus checks need an exposed window; if it never shows, the test only warns here.
        if (!QTest::qWaitForWindowExposed(m_host.get()))
            qWarning("window not exposed");
        return m_screen;
    }
    // The screen's open overlay cast to T, or null when none is open or it is of another type.
    template <class T>
    T* openDialog() const
    {
        return qobject_cast<T*>(m_screen->openOverlay());
    }

private slots:
    // Each test gets its own preferences and a fresh transient-message history, so a message check
    // sees only that test's messages.
    void init()
    {
        m_prefs = std::make_unique<TempPrefs>();
        TestSupport::freshTransientMessages(nullptr);
    }
    // Puts the locale back to English if a test left it in Arabic (an Arabic test that fails stops
    // before its own reset), destroys the screen before its preferences, and clears the base URL a
    // test pointed at its server.
    void cleanup()
    {
        if (AppLocale::isArabic())
            TempPrefs::written(AppLocale::setLocale(QStringLiteral("en")));
        m_host.reset();
        m_prefs.reset();
        ApiClient::setBaseUrl(QString());
    }

    // Where a list files customers under a group, the customers are the ledgers of a group that
    // names debtors or customers (group_name, else type; any letter case), without the
    // receivables control account; names do not decide.
    void customerLedgers_data()
    {
        QTest::addColumn<Json>("ledger");
        QTest::addColumn<bool>("customer");
        QTest::newRow("contact") << Json::parse(R"({"id":103,"name":"Fatima Hassan","group_name":"Sundry Debtors"})") << true;
        QTest::newRow("trade debtors") << Json::parse(R"({"id":110,"name":"Rami","group_name":"Trade Debtors"})") << true;
        QTest::newRow("customers") << Json::parse(R"({"id":111,"name":"Rami","group_name":"Customers"})") << true;
        QTest::newRow("customer accounts, capitals") << Json::parse(R"({"id":112,"name":"Rami","group_name":"CUSTOMER ACCOUNTS"})") << true;
        QTest::newRow("customers as type") << Json::parse(R"({"id":113,"name":"Rami","type":"Customer"})") << true;
        // Receivables is not a debtors or customers group.
        QTest::newRow("receivables, no debtors") << Json::parse(R"({"id":114,"name":"Rami","group_name":"Trade Receivables"})") << false;
        // The group is trimmed and its letter case ignored.
        QTest::newRow("group, case and blanks") << Json::parse(R"({"id":104,"name":"Nadia","group_name":"  sundry DEBTORS "})") << true;
        QTest::newRow("type when no group") << Json::parse(R"({"id":105,"name":"Omar","type":"Sundry Debtors"})") << true;
        // The group is read before the type, so a creditors group wins over a debtors type.
        QTest::newRow("group over type") << Json::parse(R"({"id":106,"name":"Omar","group_name":"Sundry Creditors","type":"Sundry Debtors"})") << false;
        // A name that looks like an account is still a customer in a customer group.
        QTest::newRow("account-like name, customer group") << Json::parse(R"({"id":107,"name":"Bankside Café","group_name":"Sundry Debtors"})") << true;
        QTest::newRow("text id") << Json::parse(R"({"id":"3","name":"Quick","group_name":"Sundry Debtors"})") << true;
        // Left out although it is filed under Sundry Debtors.
        QTest::newRow("accounts receivable") << Json::parse(R"({"id":3,"name":"Accounts Receivable","code":"1100","group_name":"Sundry Debtors"})") << false;
        QTest::newRow("cash in hand") << Json::parse(R"({"id":1,"name":"Cash in Hand","code":"1001","group_name":"Cash-in-Hand"})") << false;
        QTest::newRow("supplier") << Json::parse(R"({"id":201,"name":"Emirates Wholesale Supplies","group_name":"Sundry Creditors"})") << false;
        // Without a group or type, a customer-like name does not count under the ByGroup rule.
        QTest::newRow("customer-like name, no group") << Json::parse(R"({"id":108,"name":"Cash Customers"})") << false;
        // A bare text is not a ledger record and is not a customer.
        QTest::newRow("not an object") << Json("Sundry Debtors") << false;
    }
    void customerLedgers()
    {
        QFETCH(Json, ledger);
        QFETCH(bool, customer);
        // First the rule on its own; then the same ledger goes through the list filter.
        QCOMPARE(PosLookup::isCustomerLedger(Ledger::fromJson(ledger), PosLookup::CustomerRule::ByGroup), customer);
        const Json first = Json::parse(R"({"id":101,"name":"First","group_name":"Sundry Debtors"})");
        const Json last = Json::parse(R"({"id":109,"name":"Last","group_name":"Sundry Debtors"})");
        // First and last are customers, so the filter keeps 3 or 2 and must keep their order, with
        // the tested ledger between them.
        const RecordList<Ledger> out = PosCustomers::customerLedgers(Ledger::decodeList({first, ledger, last}));
        QCOMPARE(out.size(), customer ? size_t(3) : size_t(2));
        QVERIFY(out.front() == Ledger::fromJson(first) && out.back() == Ledger::fromJson(last));
    }

    // A server other than ours: its customers sit in a group of its own naming ("Customers"), or
    // no ledger carries a customer group at all, and then names that look like accounts are not
    // customers. The same customers for the picker, the entry field's match, the search and a
    // credit sale (owed on her own ledger only where the list files contacts under a group); a
    // customer added at the counter is filed as the list files them, and does not change how the
    // list is read.
    void customersOfAnotherServer_data()
    {
        QTest::addColumn<Json>("ledgers");
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<QString>("quickGroup"); // "" for none
        QTest::addColumn<qlonglong>("yusufsLedger"); // what a credit sale to Yusuf Karim debits; 0: receivables
        // Accounts Receivable sits in Customers but is left out; the vendor and the income ledger
        // are outside the group.
        QTest::newRow("customers in another group") << Json::parse(R"([
            {"id":1,"name":"Cash in Hand","group_name":"Current Assets"},
            {"id":3,"name":"Accounts Receivable","group_name":"Customers"},
            {"id":21,"name":"Bankside Café","code":"C-21","phone":"0504440001","group_name":"Customers"},
            {"id":22,"name":"Yusuf Karim","code":"C-22","group_name":"Customers"},
            {"id":30,"name":"Gulf Paper Supplies","group_name":"Vendors"},
            {"id":31,"name":"Walk-in Guests","group_name":"Income"}])")
            << QStringList{"Bankside Café", "Yusuf Karim"} << "Customers" << 22LL;
        // No ledger has a customer group, so customers are chosen without one: Yusuf Karim and
        // Cash Customers, but none of the accounts, Bankside Café under Current Assets included;
        // Yusuf then owes on the receivables account.
        QTest::newRow("no customer group") << Json::parse(R"([
            {"id":1,"name":"Main Cash Account","group_name":"Current Assets"},
            {"id":21,"name":"Bankside Café","code":"C-21","phone":"0504440001","group_name":"Current Assets"},
            {"id":22,"name":"Yusuf Karim","code":"C-22"},
            {"id":23,"name":"Taxi Services"},
            {"id":24,"name":"Vatika Stores"},
            {"id":25,"name":"Cash Customers"},
            {"id":26,"name":"Office Expenses","type":"Expense"}])")
            << QStringList{"Yusuf Karim", "Cash Customers"} << "" << 0LL;
    }
    void customersOfAnotherServer()
    {
        QFETCH(Json, ledgers);
        QFETCH(QStringList, customers);
        QFETCH(QString, quickGroup);
        QFETCH(qlonglong, yusufsLedger);
        // A copy of the rows, so the quick customer's record can be appended further down.
        JsonList rows(ledgers.begin(), ledgers.end());
        const SharedRecords<Ledger> list = Ledger::decodeShared(rows);
        QCOMPARE(names(PosCustomers::customerLedgers(*list)), customers);
        // The picker.
        const auto entries = CustomerEntries::build(list, QStringLiteral("en"));
        QCOMPARE(QStringList(entries->values.begin(), entries->values.end()), customers);
        // The entry field's match: a customer's code picks her, an account's does not.
        PosLookup lookup;
        lookup.setLedgers(list);
        QCOMPARE(int(lookup.customers().size()), customers.size());
        // The code C-22 matches whatever the letter case, and the result is an index into
        // lookup.ledgers().
        const std::optional<int> yusuf = lookup.matchCustomer(QStringLiteral("c-22"));
        QVERIFY(yusuf);
        QCOMPARE(lookup.ledgers()[size_t(*yusuf)].name, QStringLiteral("Yusuf Karim"));
        // The search.
        QCOMPARE(names(PosCustomers::search(PosCustomers::customerLedgers(*list), QStringLiteral("yusuf"))),
                 QStringList{"Yusuf Karim"});
        // A credit sale to a contact is owed on her ledger (where the list files contacts under a
        // group; a customer by name alone owes on the receivables account); to an account's name,
        // on nobody's.
        QCOMPARE(PosCustomers::ledgerIdFor(*list, QStringLiteral("Yusuf Karim")).value_or(0), yusufsLedger);
        QCOMPARE(PosCustomers::ledgerIdFor(*list, QStringLiteral("Main Cash Account")), std::nullopt);
        QCOMPARE(PosCustomers::ledgerIdFor(*list, QStringLiteral("Accounts Receivable")), std::nullopt);
        // A quick customer is filed as the list files customers and is a customer of the grown list,
        // which is read as before.
        const std::optional<QString> group = PosLookup::customerGroupOf(*list);
        QCOMPARE(group.value_or(QString()), quickGroup);
        // A quick customer named Mona with the other fields empty, saved with server id 90; the
        // clock value is used only for a reply without an id.
        const std::optional<Json> record = PosCustomers::savedRecord({QStringLiteral("Mona"), {}, {}, {}},
                                                                     Json{{"success", true}, {"id", 90}}, 1734567890123, group);
        QVERIFY(record);
        // group_name is written only when the list has a customer group.
        QCOMPARE(record->contains("group_name"), !quickGroup.isEmpty());
        rows.push_back(*record);
        // The grown list's customers are the old ones in the same order plus Mona: the new record
        // does not change which of the old ledgers count.
        QCOMPARE(names(PosCustomers::customerLedgers(Ledger::decodeList(rows))), customers + QStringList{"Mona"});
    }

    // At the counter: F10 and the picker list that server's customers.
    void anotherServersCustomersAtTheCounter()
    {
        // Here the customers sit in a group named Customers.
        makeScreen({Json::parse(R"({"id":1,"name":"Cash in Hand","group_name":"Current Assets"})"),
                    Json::parse(R"({"id":21,"name":"Rana Aziz","code":"C-21","group_name":"Customers"})"),
                    Json::parse(R"({"id":22,"name":"Yusuf Karim","code":"C-22","group_name":"Customers"})")});
        QLineEdit* entry = m_screen->entryField();
        QTRY_VERIFY(entry->hasFocus());
        QComboBox* combo = m_screen->touchCart()->customerPicker()->combo();
        // The walk-in entry plus the two customers, waited for until the picker has filled.
        QTRY_COMPARE(combo->count(), 3);
        QCOMPARE(combo->itemData(2).toString(), QStringLiteral("Yusuf Karim"));
        // F10 in the entry field opens the customer search.
        QTest::keyClick(entry, Qt::Key_F10);
        auto* dialog = openDialog<CustomerSearchDialog>();
        QVERIFY(dialog);
        QCOMPARE(names(dialog->results()), (QStringList{"Rana Aziz", "Yusuf Karim"}));
        dialog->reject();
        // The overlay is gone once the rejected dialog has closed.
        QTRY_VERIFY(!m_screen->openOverlay());
    }

    // The picker's entries: "Walk-in Customer" first (bold), then the customers in list order,
    // each read "name (Code: … | Ph: …)" and storing its name; the cart's customer is selected as
    // QComboBox::findData would find it (the first entry of that name; none for a name not listed).
    void pickerEntries_data()
    {
        QTest::addColumn<Json>("ledgers");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("current");
        const Json mixed = Json::parse(R"([
            {"id":1,"name":"Cash in Hand","code":"1001","group_name":"Cash-in-Hand"},
            {"id":102,"name":"Nadia Farouk","code":"CUST-001","phone":"0501112222","group_name":"Sundry Debtors"},
            {"id":201,"name":"Emirates Wholesale","group_name":"Sundry Creditors"},
            {"id":3,"name":"Accounts Receivable","code":"1100","group_name":"Sundry Debtors"},
            {"id":104,"name":"Omar Haddad","mobile":"0559998888","group_name":"Sundry Debtors"},
            {"id":105,"name":"Layla","group_name":"Sundry Debtors"}])");
        // Code and phone in parentheses, joined by " | "; the mobile stands in when there is no
        // phone; a name alone has no parentheses.
        const QStringList mixedTexts = {QStringLiteral("Nadia Farouk (Code: CUST-001 | Ph: 0501112222)"),
                                        QStringLiteral("Omar Haddad (Ph: 0559998888)"), QStringLiteral("Layla")};
        QTest::newRow("walk-in") << mixed << QStringLiteral("Walk-in Customer") << mixedTexts << 0;
        QTest::newRow("a customer") << mixed << QStringLiteral("Omar Haddad") << mixedTexts << 2;
        QTest::newRow("the last customer") << mixed << QStringLiteral("Layla") << mixedTexts << 3;
        // A ledger that is not a customer has no entry, so nothing is selected: -1.
        QTest::newRow("not a customer") << mixed << QStringLiteral("Emirates Wholesale") << mixedTexts << -1;
        QTest::newRow("unknown name") << mixed << QStringLiteral("Nobody") << mixedTexts << -1;
        // Names match with their case, so "layla" selects nothing.
        QTest::newRow("name differs in case") << mixed << QStringLiteral("layla") << mixedTexts << -1;
        const Json twice = Json::parse(R"([
            {"id":110,"name":"Sara","code":"C-1","group_name":"Sundry Debtors"},
            {"id":111,"name":"Sara","code":"C-2","group_name":"Sundry Debtors"}])");
        // Both entries store Sara; the first, at index 1, is selected.
        QTest::newRow("the first of a name") << twice << QStringLiteral("Sara")
                                             << QStringList{QStringLiteral("Sara (Code: C-1)"), QStringLiteral("Sara (Code: C-2)")} << 1;
        const Json walkInNamed = Json::parse(R"([{"id":112,"name":"Walk-in Customer","code":"C-9","group_name":"Sundry Debtors"}])");
        // The walk-in entry at 0 stores the same name, so it is selected, not the customer at 1.
        QTest::newRow("a customer named as the walk-in") << walkInNamed << QStringLiteral("Walk-in Customer")
                                                         << QStringList{QStringLiteral("Walk-in Customer (Code: C-9)")} << 0;
        // With no customers only the walk-in entry remains.
        QTest::newRow("no customers") << Json::array() << QStringLiteral("Walk-in Customer") << QStringList{} << 0;
    }
    void pickerEntries()
    {
        QFETCH(Json, ledgers);
        QFETCH(QString, selected);
        QFETCH(QStringList, texts);
        QFETCH(int, current);
        PosCart cart;
        cart.setSelectedCustomer(selected);
        CustomerPicker picker(&cart);
        picker.setLedgers(Ledger::decodeShared(JsonList(ledgers.begin(), ledgers.end())));
        QComboBox* combo = picker.combo();
        // One walk-in entry plus one per customer.
        QCOMPARE(combo->count(), 1 + int(texts.size()));
        QCOMPARE(combo->itemText(0), QStringLiteral("Walk-in Customer"));
        QCOMPARE(combo->itemData(0).toString(), QStringLiteral("Walk-in Customer"));
        QVERIFY(combo->itemData(0, Qt::FontRole).value<QFont>().bold());
        QStringList shown;
        for (int i = 1; i < combo->count(); ++i) {
            shown << combo->itemText(i);
            QVERIFY(!combo->itemData(i, Qt::FontRole).isValid());
            // Each entry stores the bare name, the start of its shown text.
            QVERIFY(texts[i - 1].startsWith(combo->itemData(i).toString()));
        }
        QCOMPARE(shown, texts);
        QCOMPARE(combo->currentIndex(), current);
        // The selection agrees with findData on every row, -1 included.
        QCOMPARE(combo->currentIndex(), combo->findData(selected));
    }

    // In Arabic every customer entry sets the name apart and reads its code and phone left to
    // right, so that "+971…" keeps its sign in front, however the till came to Arabic: opened in
    // it, or switched to it while open (the entries made in English are made again, off the UI
    // thread, and both pickers take them).
    void pickerEntriesInArabic_data()
    {
        QTest::addColumn<Json>("ledger");
        QTest::addColumn<bool>("switchedWhileOpen");
        QTest::addColumn<QString>("text");
        // The Unicode bidi controls first-strong isolate, left-to-right isolate, pop directional
        // isolate and left-to-right mark.
        const QString fsi(QChar(0x2068)), lri(QChar(0x2066)), pdi(QChar(0x2069)), lrm(QChar(0x200E));
        // The code sits inside a left-to-right isolate.
        const QString code = QStringLiteral("الرمز: ") + lri + QStringLiteral("CUST-001") + pdi;
        // Only a phone that starts with + also gets a left-to-right mark inside its isolate; the
        // local phone below does not.
        const QString plusPhone = QStringLiteral("هاتف: ") + lri + lrm + QStringLiteral("+971563456789") + pdi;
        const QString localPhone = QStringLiteral("هاتف: ") + lri + QStringLiteral("0559998888") + pdi;
        // Each row names the case, gives the ledger and the expected entry text; a name with no
        // code or phone, such as Layla, gets no isolate at all.
        const struct {
            const char* name;
            const char* ledger;
            QString text;
        } rows[] = {
            {"phone with a plus", R"({"id":102,"name":"Nadia Farouk","phone":"+971563456789","group_name":"Sundry Debtors"})",
             fsi + QStringLiteral("Nadia Farouk") + pdi + QStringLiteral(" (") + plusPhone + QStringLiteral(")")},
            {"code and phone", R"({"id":102,"name":"Nadia Farouk","code":"CUST-001","phone":"+971563456789","group_name":"Sundry Debtors"})",
             fsi + QStringLiteral("Nadia Farouk") + pdi + QStringLiteral(" (") + code + QStringLiteral(" | ") + plusPhone + QStringLiteral(")")},
            {"mobile", R"({"id":104,"name":"عمر حداد","mobile":"0559998888","group_name":"Sundry Debtors"})",
             fsi + QStringLiteral("عمر حداد") + pdi + QStringLiteral(" (") + localPhone + QStringLiteral(")")},
            {"name alone", R"({"id":105,"name":"Layla","group_name":"Sundry Debtors"})", QStringLiteral("Layla")},
        };
        // Each row runs twice, once for each way the till reaches Arabic.
        for (const auto& row : rows) {
            QTest::addRow("%s, opened in Arabic", row.name) << Json::parse(row.ledger) << false << row.text;
            QTest::addRow("%s, switched while open", row.name) << Json::parse(row.ledger) << true << row.text;
        }
    }
    void pickerEntriesInArabic()
    {
        QFETCH(Json, ledger);
        QFETCH(bool, switchedWhileOpen);
        QFETCH(QString, text);
        // Set before the screen is built, so its pickers are made in Arabic from the start.
        if (!switchedWhileOpen)
            QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        // The screen over its one customer is built here rather than by makeScreen, so the locale
        // can be switched before or after it is built.
        m_ledgers = Ledger::decodeShared({ledger});
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        m_screen = new PosScreen(Json{{"dataid", "ws-7"}}, Workspace{.ledgers = m_ledgers, .baseCurrency = QStringLiteral("AED")},
                                 QStringLiteral("all"), nullptr, nullptr, new CounterSession(m_host.get()));
        layout->addWidget(m_screen);
        m_host->resize(1280, 760);
        m_host->show();
        if (switchedWhileOpen) {
            QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
            m_screen->refreshView(); // as the root view does on the switch
        }
        for (CustomerPicker* picker : {m_screen->touchCart()->customerPicker(), m_screen->keyboardTable()->customerPicker()}) {
            // The walk-in entry plus the one customer, waited for because the Arabic entries
            // arrive later.
            QTRY_COMPARE(picker->combo()->count(), 2);
            QTRY_COMPARE(picker->combo()->itemText(1), text);
            // The walk-in entry reads in Arabic too.
            QCOMPARE(picker->combo()->itemText(0), QStringLiteral("عميل نقدي"));
        }
        // Back to English; cleanup does the same when a check above fails first.
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
    }

    // Choosing an entry selects its customer; the cart's choice shows in the picker; the list with
    // a quick customer appended (a new list) is listed again, one already shown is not.
    void pickerFollowsTheCart()
    {
        PosCart cart;
        CustomerPicker picker(&cart);
        JsonList list = {Json::parse(R"({"id":102,"name":"Nadia","group_name":"Sundry Debtors"})"),
                         Json::parse(R"({"id":104,"name":"Omar","group_name":"Sundry Debtors"})")};
        const SharedRecords<Ledger> ledgers = Ledger::decodeShared(list);
        picker.setLedgers(ledgers);
        QComboBox* combo = picker.combo();
        // Index 2 is Omar, after the walk-in entry and Nadia; activating it selects him in the
        // cart.
        emit combo->activated(2);
        QCOMPARE(cart.selectedCustomer(), QStringLiteral("Omar"));
        // syncSelection reads the cart's customer into the combo.
        picker.syncSelection();
        QCOMPARE(combo->currentIndex(), 2);
        cart.setSelectedCustomer(QStringLiteral("Nadia"));
        picker.syncSelection();
        QCOMPARE(combo->currentText(), QStringLiteral("Nadia"));
        // The walk-in entry sets the cart back to the walk-in customer.
        emit combo->activated(0);
        QCOMPARE(cart.selectedCustomer(), QStringLiteral("Walk-in Customer"));

        // Setting the same list again leaves the entries as they were.
        const auto entries = picker.model()->entries();
        picker.setLedgers(ledgers);
        QCOMPARE(picker.model()->entries(), entries);
        // withAppended gives a new list, which the picker does not show until it is set.
        const SharedRecords<Ledger> grown =
            QuickCustomerDialog::withAppended(ledgers, Json::parse(R"({"id":120,"name":"Mona","group_name":"Sundry Debtors"})"));
        QVERIFY(!picker.shows(grown));
        cart.setSelectedCustomer(QStringLiteral("Mona"));
        picker.setLedgers(grown);
        // Walk-in, Nadia, Omar and Mona, with the cart's Mona selected on the new list.
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->currentText(), QStringLiteral("Mona"));

        // Entries made of another list are not taken for this one.
        const SharedRecords<Ledger> other = Ledger::decodeShared({Json::parse(R"({"id":130,"name":"Huda","group_name":"Sundry Debtors"})")});
        // Entries built from the old list come with a different list; the picker makes Huda's
        // entries itself rather than use them.
        picker.setLedgers(other, CustomerEntries::build(ledgers));
        QVERIFY(picker.shows(other));
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("Huda"));
    }

    // A terminal opened again takes its kept customer entries before the shell shows it, and the
    // move into the window changes the pickers' fonts: the drop-down's list must not measure every
    // entry for that (thousands of customers held the counter for over a second).
    void pickerMeasuresOneEntryOnAFontChange()
    {
        // Counts every size measurement the drop-down's view asks of its items.
        struct CountingDelegate : QStyledItemDelegate {
            mutable int measured = 0;
            QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
            {
                ++measured;
                return QStyledItemDelegate::sizeHint(option, index);
            }
        };
        PosCart cart;
        QWidget window;
        auto* picker = new CustomerPicker(&cart, &window);
        JsonList list;
        // 500 customers, so measuring every entry would show plainly in the count.
        for (int n = 0; n < 500; ++n)
            list.push_back(Json{{"id", 1000 + n}, {"name", "Customer " + std::to_string(n)}, {"group_name", "Sundry Debtors"}});
        picker->setLedgers(Ledger::decodeShared(list));
        auto* delegate = new CountingDelegate;
        // The view does not take ownership of its delegate, so the picker is made its parent.
        delegate->setParent(picker);
        picker->combo()->view()->setItemDelegate(delegate);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Lets the first layout and measuring run before the count starts.
        QCoreApplication::processEvents();
        // Only measurements caused by the font change are counted.
        delegate->measured = 0;
        QFont font = window.font();
        // The window's font passes to its children, the picker included.
        font.setPointSizeF(font.pointSizeF() + 3);
        window.setFont(font);
        QCoreApplication::processEvents();
        // A few measurements are allowed, not one per entry.
        QVERIFY2(delegate->measured <= 3, qPrintable(QString::number(delegate->measured)));
    }

    void ledgerWithoutNameStays()
    {
        // A missing name and a null name; the VAT ledger is not a customer.
        JsonList ledgers{Json::parse(R"({"id":101,"group_name":"Sundry Debtors"})"), Json::parse(R"({"id":102,"name":null,"group_name":"Sundry Debtors"})"),
                         Json::parse(R"({"id":7,"name":"VAT Output","group_name":"Duties & Taxes"})")};
        const RecordList<Ledger> out = PosCustomers::customerLedgers(Ledger::decodeList(ledgers));
        // Both nameless customers are kept.
        QCOMPARE(out.size(), size_t(2));
        QCOMPARE(PosCustomers::resultTitle(out[0]), QStringLiteral("Unknown Customer"));
        QCOMPARE(PosCustomers::resultTitle(out[1]), QStringLiteral("Unknown Customer"));
        // No name gives no letter.
        QCOMPARE(PosCustomers::avatarLetter(Ledger::fromJson(Json{{"name", ""}})), QString());
        // The first letter is upper-cased, accent kept.
        QCOMPARE(PosCustomers::avatarLetter(Ledger::fromJson(Json{{"name", "émile"}})), QStringLiteral("É"));
    }

    // The ledger a credit sale to a name is owed on: the first customer contact of exactly that
    // name with an id the server gave; nothing for anyone else.
    void ledgerIdFor_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<qlonglong>("ledger"); // 0: none (Accounts Receivable)
        QTest::newRow("contact") << "Fatima Hassan" << 103LL;
        // Two ledgers are named Omar; the first, 104, is the one owed.
        QTest::newRow("first of two of one name") << "Omar" << 104LL;
        // The name must match exactly, letter case included.
        QTest::newRow("exact name only") << "fatima hassan" << 0LL;
        QTest::newRow("walk-in") << "Walk-in Customer" << 0LL;
        QTest::newRow("unknown name") << "Someone" << 0LL;
        QTest::newRow("a supplier of that name") << "Desert Logistics" << 0LL;
        // Filed under Sundry Debtors, yet never a customer's ledger.
        QTest::newRow("receivables control account") << "Accounts Receivable" << 0LL;
        // Mona's record is local with an id from the clock, so no server ledger is owed.
        QTest::newRow("quick customer without a server id") << "Mona" << 0LL;
        // A text id is not one the server gave.
        QTest::newRow("text id") << "Huda" << 0LL;
    }
    void ledgerIdFor()
    {
        QFETCH(QString, customer);
        QFETCH(qlonglong, ledger);
        const JsonList ledgers{
            Json::parse(R"({"id":3,"name":"Accounts Receivable","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":202,"name":"Desert Logistics","group_name":"Sundry Creditors"})"),
            Json::parse(R"({"id":103,"name":"Fatima Hassan","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":104,"name":"Omar","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":105,"name":"Omar","group_name":"Sundry Debtors"})"),
            Json::parse(R"({"id":1734567890123,"name":"Mona","group_name":"Sundry Debtors","local":true})"),
            Json::parse(R"({"id":"h1","name":"Huda","group_name":"Sundry Debtors"})"),
        };
        // The ledger id or nothing, with nothing compared as 0.
        const std::optional<qint64> id = PosCustomers::ledgerIdFor(Ledger::decodeList(ledgers), customer);
        QCOMPARE(id.value_or(0), ledger);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Empty and blank searches keep every ledger, the nameless one too.
        QTest::newRow("empty keeps all") << "" << QStringList{"Omar 050", "Layla", "Huda", "Karim", "<none>"};
        QTest::newRow("blanks only keep all") << "   " << QStringList{"Omar 050", "Layla", "Huda", "Karim", "<none>"};
        // The search is trimmed and matched anywhere in name, code, phone or mobile: Omar's name,
        // Layla's code C-0501, Huda's phone and Karim's mobile 0559050.
        QTest::newRow("050 in name, code, phone and mobile") << " 050 " << QStringList{"Omar 050", "Layla", "Huda", "Karim"};
        QTest::newRow("case ignored in name") << "LAYLA" << QStringList{"Layla"};
        // Huda has no code, so her cust_code is searched, whatever the letter case.
        QTest::newRow("cust_code when no code") << "cust-77" << QStringList{"Huda"};
        // Karim has a code, so his cust_code ZZ-9 is not searched.
        QTest::newRow("code shadows cust_code") << "zz-9" << QStringList{};
        // Karim has no phone, so his mobile is searched.
        QTest::newRow("mobile when no phone") << "0559" << QStringList{"Karim"};
        QTest::newRow("nothing") << "zebra" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        const JsonList customers{
            Json::parse(R"({"name":"Omar 050"})"),
            Json::parse(R"({"name":"Layla","code":"C-0501"})"),
            Json::parse(R"({"name":"Huda","cust_code":"CUST-77","phone":"+971 050 123"})"),
            Json::parse(R"({"name":"Karim","code":"K1","cust_code":"ZZ-9","mobile":"0559050"})"),
            Json::parse(R"({"phone":null})"),
        };
        QCOMPARE(names(PosCustomers::search(Ledger::decodeList(customers), text)), found);
    }

    void resultSubtitles()
    {
        const RecordList<Ledger> results = Ledger::decodeList({Json::parse(R"({"name":"A","phone":"050 1"})"), Json::parse(R"({"name":"B"})"),
                               Json::parse(R"({"name":"C","cust_code":"X7","mobile":"055"})"), Json::parse(R"({"name":"D","code":1001})")});
        QStringList subtitles;
        // Each subtitle gets its 1-based place, which makes CUST-<place> for a ledger without a
        // code.
        for (size_t i = 0; i < results.size(); ++i)
            subtitles << PosCustomers::resultSubtitle(results[i], int(i) + 1);
        // The phone or mobile follows a bullet; without one the text still ends in a space after
        // the code.
        QCOMPARE(subtitles, (QStringList{"Code: CUST-1 \u2022 050 1", "Code: CUST-2 ", "Code: X7 \u2022 055", "Code: 1001 "}));
    }

    void saveRequestBody()
    {
        // The form fields are name, phone, e-mail and VAT number, each trimmed into the body.
        const std::optional<Json> body =
            PosCustomers::saveRequest(QStringLiteral("ws-1"), {QStringLiteral("  Mona Saleh "), QStringLiteral(" 0501234567 "),
                                                               QStringLiteral(" mona@example.com"), QStringLiteral("1000 ")});
        QVERIFY(body);
        // Key order as dumped; company and address are empty, the type is fixed and the credit
        // limit is 10000.
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(*body)),
                 QStringLiteral(R"({"dataid":"ws-1","type":"Customer","name":"Mona Saleh","company_name":"","email":"mona@example.com",)"
                                R"("phone":"0501234567","vat_number":"1000","address":"","credit_limit":10000.0})"));
        // A blank name gives no request at all.
        QVERIFY(!PosCustomers::saveRequest(QStringLiteral("ws-1"), {QStringLiteral("   "), QStringLiteral("050"), {}, {}}));
    }

    void savedRecord_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QString>("expected"); // the record, or "" for none
        // The server's id and code are used, and the phone is trimmed.
        QTest::newRow("server id and code") << " 050 777 " << Json::parse(R"({"success":true,"id":1042,"code":"CUST-004"})")
                                            << R"({"id":1042,"name":"Mona","code":"CUST-004","phone":"050 777","email":"m@x","vat_no":"9","group_name":"Sundry Debtors"})";
        // With no code from the server, the code is CUST- and the trimmed phone; a text id stays
        // text.
        QTest::newRow("no code from server: phone") << " 050 777 " << Json::parse(R"({"success":true,"id":"abc"})")
                                                    << R"({"id":"abc","name":"Mona","code":"CUST-050 777","phone":"050 777","email":"m@x","vat_no":"9","group_name":"Sundry Debtors"})";
        // With neither id nor phone, the clock value 1734567890123 is the id, its last six digits
        // 890123 make the code, and local:true marks the record.
        QTest::newRow("no phone: six digits of the clock") << "  " << Json::parse(R"({"success":true})")
                                                           << R"({"id":1734567890123,"name":"Mona","code":"CUST-890123","phone":"","email":"m@x","vat_no":"9","group_name":"Sundry Debtors","local":true})";
        QTest::newRow("refused") << "050" << Json::parse(R"({"success":false,"error":"The contact name is required."})") << "";
        // success must be the boolean true; the text "true" gives no record.
        QTest::newRow("success as text") << "050" << Json::parse(R"({"success":"true","id":5})") << "";
        // A reply that is not an object gives no record.
        QTest::newRow("not an object") << "050" << Json() << "";
    }
    void savedRecord()
    {
        QFETCH(QString, phone);
        QFETCH(Json, reply);
        QFETCH(QString, expected);
        const std::optional<Json> record =
            PosCustomers::savedRecord({QStringLiteral(" Mona "), phone, QStringLiteral(" m@x "), QStringLiteral(" 9")}, reply, 1734567890123,
                                      QStringLiteral("Sundry Debtors"));
        if (expected.isEmpty()) {
            QVERIFY(!record);
            return;
        }
        QVERIFY(record);
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(*record)), expected);
    }

    void errors()
    {
        // The server's error is shown when it sends one, otherwise a fixed message, also for a
        // reply that is not an object.
        QCOMPARE(PosCustomers::saveError(Json::parse(R"({"success":false,"error":"Name taken"})")), QStringLiteral("Name taken"));
        QCOMPARE(PosCustomers::saveError(Json::parse(R"({"success":false})")), QStringLiteral("Failed to save customer."));
        QCOMPARE(PosCustomers::saveError(Json()), QStringLiteral("Failed to save customer."));
        QCOMPARE(PosCustomers::addedMessage(QStringLiteral("Mona")), QStringLiteral("Customer \"Mona\" added & selected successfully!"));
    }

    // F10 opens the search over the counter's customers only; a search narrows the list; only a
    // row's "Select" button chooses (by the shown name); the walk-in entry resets the customer.
    void searchDialogChooses()
    {
        makeScreen();
        QLineEdit* entry = m_screen->entryField();
        QTRY_VERIFY(entry->hasFocus());
        QTest::keyClick(entry, Qt::Key_F10);
        auto* dialog = openDialog<CustomerSearchDialog>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->field()->hasFocus());
        // The three customers of makeScreen's list, not the cash or VAT ledgers.
        QCOMPARE(names(dialog->results()), (QStringList{"Nadia Farouk", "Omar Haddad", "Layla 050 Traders"}));
        // keyClicks appends, so the search is " 050": Nadia's phone and Layla's name match, Omar's
        // mobile lacks 050, and the VAT ledger's phone is never searched.
        QTest::keyClicks(dialog->field(), QStringLiteral(" 050"));
        QCOMPARE(names(dialog->results()), (QStringList{"Nadia Farouk", "Layla 050 Traders"}));
        // Appended again, the search " 050xyz" matches nothing and the empty-state widget shows.
        QTest::keyClicks(dialog->field(), QStringLiteral("xyz"));
        QVERIFY(dialog->results().empty());
        QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("posCustomerSearchEmpty"))->isVisible());
        // setText replaces the search, and the letter case is ignored.
        dialog->field()->setText(QStringLiteral("layla"));
        QCOMPARE(dialog->results().size(), size_t(1));

        // A click on the row beside its button does nothing.
        QListView* list = dialog->list();
        // The first row's rectangle; a click 60 pixels into it lands beside the Select button.
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 60, row.center().y()));
        QCOMPARE(m_screen->openOverlay(), dialog);
        // A click on row 0's button chooses Layla and closes the dialog.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, dialog->selectButtonRect(0).center());
        QTRY_VERIFY(!m_screen->openOverlay());
        QCOMPARE(m_screen->cart()->selectedCustomer(), QStringLiteral("Layla 050 Traders"));
        QComboBox* combo = m_screen->touchCart()->customerPicker()->combo();
        // Layla has no code or phone, so her picker entry is just her name.
        QCOMPARE(combo->currentText(), QStringLiteral("Layla 050 Traders"));
        // Focus goes back to the entry field once the dialog has closed.
        QTRY_VERIFY(entry->hasFocus());

        // Ctrl+C opens it too; the walk-in entry goes back to the walk-in customer.
        QTest::keyClick(entry, Qt::Key_C, Qt::ControlModifier);
        dialog = openDialog<CustomerSearchDialog>();
        QVERIFY(dialog);
        // A click on the walk-in row chooses the walk-in customer.
        QTest::mouseClick(dialog->walkInRow(), Qt::LeftButton);
        QTRY_VERIFY(!m_screen->openOverlay());
        QCOMPARE(m_screen->cart()->selectedCustomer(), QStringLiteral("Walk-in Customer"));

        // "+ New Customer" closes the search and opens the quick add; the picker's buttons open both.
        m_screen->_showCustomerSearchDialog();
        dialog = openDialog<CustomerSearchDialog>();
        // Turns null once the search dialog is destroyed.
        QPointer<CustomerSearchDialog> search(dialog);
        dialog->newCustomerButton()->click();
        // The search is destroyed before the quick add opens.
        QTRY_VERIFY(search.isNull());
        auto* add = openDialog<QuickCustomerDialog>();
        QVERIFY(add);
        // Focus lands on the name field.
        QTRY_VERIFY(add->nameField()->hasFocus());
        add->cancelButton()->click();
        QTRY_VERIFY(!m_screen->openOverlay());
        m_screen->touchCart()->customerPicker()->searchButton()->click();
        QVERIFY(openDialog<CustomerSearchDialog>());
        // Both calls return the same open dialog.
        openDialog<CustomerSearchDialog>()->reject();
        QTRY_VERIFY(!m_screen->openOverlay());
        m_screen->touchCart()->customerPicker()->addButton()->click();
        QVERIFY(openDialog<QuickCustomerDialog>());
        openDialog<QuickCustomerDialog>()->reject();
        QTRY_VERIFY(!m_screen->openOverlay());
        // The keyboard table's picker row opens the same dialogs.
        m_screen->_updatePosMode(QStringLiteral("Keyboard"));
        m_screen->keyboardTable()->customerPicker()->searchButton()->click();
        QVERIFY(openDialog<CustomerSearchDialog>());
        openDialog<CustomerSearchDialog>()->reject();
        QTRY_VERIFY(!m_screen->openOverlay());
        m_screen->keyboardTable()->customerPicker()->addButton()->click();
        // Left open; cleanup destroys it with the host.
        QVERIFY(openDialog<QuickCustomerDialog>());
    }

    // Enter in the search field chooses the highlighted result: the first one, or the one the
    // arrows moved to; with no result it chooses nothing.
    void enterChoosesTheHighlightedCustomer_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("ups");
        QTest::addColumn<QString>("chosen"); // empty: nothing chosen, the dialog stays
        // Without arrows the first result is highlighted.
        QTest::newRow("first") << "" << 0 << 0 << "Nadia Farouk";
        QTest::newRow("down once") << "" << 1 << 0 << "Omar Haddad";
        // Down stops at the last of three results and does not wrap.
        QTest::newRow("down past the end") << "" << 5 << 0 << "Layla 050 Traders";
        QTest::newRow("down and up") << "" << 2 << 1 << "Omar Haddad";
        QTest::newRow("narrowed") << "layla" << 0 << 0 << "Layla 050 Traders";
        // " 050" leaves Nadia and Layla, and the highlight is back on the first.
        QTest::newRow("narrowing resets the highlight") << " 050" << 0 << 0 << "Nadia Farouk";
        // With no result Down has nothing to move to; Enter chooses nothing and the dialog stays.
        QTest::newRow("no result") << "xyz" << 1 << 0 << "";
    }
    void enterChoosesTheHighlightedCustomer()
    {
        QFETCH(QString, search);
        QFETCH(int, downs);
        QFETCH(int, ups);
        QFETCH(QString, chosen);
        makeScreen();
        m_screen->_showCustomerSearchDialog();
        auto* dialog = openDialog<CustomerSearchDialog>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->field()->hasFocus());
        QTest::keyClicks(dialog->field(), search);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(dialog->field(), Qt::Key_Down);
        for (int i = 0; i < ups; ++i)
            QTest::keyClick(dialog->field(), Qt::Key_Up);
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        if (chosen.isEmpty()) {
            QCOMPARE(m_screen->openOverlay(), dialog);
            // Nothing was chosen, so the cart keeps the walk-in customer a new screen starts with.
            QCOMPARE(m_screen->cart()->selectedCustomer(), QStringLiteral("Walk-in Customer"));
            return;
        }
        QTRY_VERIFY(!m_screen->openOverlay());
        QCOMPARE(m_screen->cart()->selectedCustomer(), chosen);
        // Focus returns to the entry field.
        QTRY_VERIFY(m_screen->entryField()->hasFocus());
    }

    // Each quick-add field's end button opens the on-screen pad over the dialog: the number pad
    // without a decimal point for the phone and VAT number, the keyboard for name and e-mail.
    void quickAddKeypads()
    {
        makeScreen();
        m_screen->_showAddNewCustomerDialog();
        auto* dialog = openDialog<QuickCustomerDialog>();
        QVERIFY(dialog);
        // The phone field's pad button, found by its object name.
        auto* phonePad = dialog->findChild<QToolButton*>(QStringLiteral("posQuickCustomerPhoneKeypad"));
        QVERIFY(phonePad && phonePad->isVisible());
        QCOMPARE(phonePad->toolTip(), QStringLiteral("Open Numpad"));
        phonePad->click();
        // The number pad is found among the host's children.
        auto* numpad = m_host->findChild<TouchNumpadModal*>();
        QVERIFY(numpad);
        // Turns null once the number pad is destroyed.
        QPointer<TouchNumpadModal> numpadGuard(numpad);
        // The pad has a 00 key and no decimal point.
        QVERIFY(numpad->keyButton(QStringLiteral("00")));
        QVERIFY(!numpad->keyButton(QStringLiteral(".")));
        numpad->keyButton(QStringLiteral("0"))->click();
        numpad->keyButton(QStringLiteral("5"))->click();
        numpad->keyButton(QStringLiteral("00"))->click();
        // The keys type into the phone field: 0, 5 and 00 give 0500.
        QCOMPARE(dialog->phoneField()->text(), QStringLiteral("0500"));
        numpad->reject();
        QTRY_VERIFY(numpadGuard.isNull());
        // Closing the number pad leaves the quick add open.
        QCOMPARE(m_screen->openOverlay(), dialog);
        auto* namePad = dialog->findChild<QToolButton*>(QStringLiteral("posQuickCustomerNameKeypad"));
        QCOMPARE(namePad->toolTip(), QStringLiteral("Open Keyboard"));
        namePad->click();
        // The name field's button opens the keyboard instead.
        QVERIFY(m_host->findChild<TouchKeyboardModal*>());
    }

    // The quick customer is saved first: on success it is appended with the server's id and code
    // and selected; on a refusal the server's error shows, nothing is added and the form stays.
    void quickAddSavesFirst_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("record"); // "" when nothing is added
        // E-mail and VAT left empty are saved as "", and the record is filed under Sundry Debtors,
        // the group of makeScreen's customers.
        QTest::newRow("saved") << 200 << QByteArray(R"({"success":true,"id":1042,"code":"CUST-004"})")
                               << "Customer \"Mona Saleh\" added & selected successfully!"
                               << R"({"id":1042,"name":"Mona Saleh","code":"CUST-004","phone":"0507770000","email":"","vat_no":"","group_name":"Sundry Debtors"})";
        QTest::newRow("refused with error") << 200 << QByteArray(R"({"success":false,"error":"The contact name is required."})")
                                            << "The contact name is required." << "";
        QTest::newRow("refused without error") << 200 << QByteArray(R"({"success":false})") << "Failed to save customer." << "";
        // A status other than 200 shows the status code, not the reply's body.
        QTest::newRow("server error page") << 500 << QByteArray("<html>oops</html>") << "API returned status code: 500" << "";
    }
    void quickAddSavesFirst()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(QString, record);
        TestServer server;
        // Every POST to the save path gets the row's status and body.
        server.on("POST", "/kestrova_backend/index.php/api/contacts/save", Reply::bytes(status, reply, "application/json"));
        // The API's requests go to the test server from here on.
        ApiClient::setBaseUrl(server.url(QStringLiteral("/kestrova_backend")));
        makeScreen();
        // A customer chosen beforehand, so a refusal can be seen to leave her selected.
        m_screen->cart()->setSelectedCustomer(QStringLiteral("Nadia Farouk"));
        m_screen->_showAddNewCustomerDialog();
        auto* dialog = openDialog<QuickCustomerDialog>();
        QVERIFY(dialog);
        QPointer<QuickCustomerDialog> guard(dialog);
        // The screen hands on the new list that holds the customer.
        SharedRecords<Ledger> replaced;
        // Captures the list the screen hands on; it stays empty unless the save succeeds.
        connect(m_screen, &PosScreen::ledgersReplaced, this, [&replaced](const SharedRecords<Ledger>& list) { replaced = list; });
        // An empty name is refused silently: nothing is sent.
        dialog->nameField()->setText(QStringLiteral("   "));
        dialog->saveButton()->click();
        // The save never starts for a blank name.
        QVERIFY(!dialog->isSaving());
        QCOMPARE(server.requestCount("POST", "/kestrova_backend/index.php/api/contacts/save"), 0);

        dialog->nameField()->clear();
        // Typed with spaces; the body below holds the trimmed name.
        QTest::keyClicks(dialog->nameField(), QStringLiteral(" Mona Saleh "));
        dialog->phoneField()->setText(QStringLiteral(" 0507770000 "));
        dialog->saveButton()->click();
        // The save has started and waits for the server's reply.
        QVERIFY(dialog->isSaving());
        // Still one request, as the count below checks.
        dialog->saveButton()->click(); // no second save
        QTest::keyClick(dialog->nameField(), Qt::Key_Escape); // not dismissed while saving
        QVERIFY(guard);
        // Waits until the reply is handled: the dialog closed, or no longer saving.
        QTRY_VERIFY(guard.isNull() || !guard->isSaving());
        // The row's message appears in the transient history.
        QTRY_VERIFY(TransientMessages::instance().history().contains(message));
        QCOMPARE(server.requestCount("POST", "/kestrova_backend/index.php/api/contacts/save"), 1);
        Json body;
        // The body of the POST the server received.
        for (const RecordedRequest& r : server.requests())
            if (r.method == "POST")
                body = r.json();
        QVERIFY(body["dataid"] == Json("ws-7"));
        QVERIFY(body["type"] == Json("Customer"));
        QVERIFY(body["name"] == Json("Mona Saleh"));
        QVERIFY(body["phone"] == Json("0507770000"));
        // On a refusal nothing is added or handed on, Nadia stays selected, the name keeps its
        // spaces as typed, and Save is ready to try again.
        if (record.isEmpty()) {
            QVERIFY(guard);
            QCOMPARE(m_ledgers->size(), size_t(5));
            QVERIFY(!replaced);
            QCOMPARE(m_screen->cart()->selectedCustomer(), QStringLiteral("Nadia Farouk"));
            QCOMPARE(guard->nameField()->text(), QStringLiteral(" Mona Saleh "));
            QVERIFY(guard->saveButton()->isEnabled());
            return;
        }
        // On success the dialog closes.
        QTRY_VERIFY(guard.isNull());
        // The list the screen was given (which others read too) is left as it was; the customer
        // is in a new list, the old entries before it.
        QCOMPARE(m_ledgers->size(), size_t(5));
        QVERIFY(replaced);
        // A different list object from the one the screen was given.
        QVERIFY(replaced.get() != m_ledgers.get());
        QCOMPARE(replaced->size(), size_t(6));
        // The first five are the original ledgers, in their order.
        for (size_t i = 0; i < 5; ++i)
            QVERIFY((*replaced)[i] == (*m_ledgers)[i]);
        // The last is the saved record, with the server's id and code.
        QVERIFY(replaced->back() == Ledger::fromJson(Json::parse(record.toStdString())));
        QCOMPARE(m_screen->cart()->selectedCustomer(), QStringLiteral("Mona Saleh"));
        // Both pickers list and show the new customer; the entry field finds it by its code.
        for (CustomerPicker* picker : {m_screen->touchCart()->customerPicker(), m_screen->keyboardTable()->customerPicker()})
            QCOMPARE(picker->combo()->currentText(), QStringLiteral("Mona Saleh (Code: CUST-004 | Ph: 0507770000)"));
        // Back to walk-in first, so the code lookup below must change the customer.
        m_screen->cart()->setSelectedCustomer(QStringLiteral("Walk-in Customer"));
        // The entry field takes the code in any letter case and selects its customer.
        m_screen->_handleBarcodeSubmitted(QStringLiteral("cust-004"));
        QCOMPARE(m_screen->cart()->selectedCustomer(), QStringLiteral("Mona Saleh"));
    }
};

KESTROVA_TEST_MAIN(TstPosCustomers)
#include "tst_pos_customers.moc"

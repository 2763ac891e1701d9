// The contacts directory against the scriptable server: the fetch by type, a late reply for the
// other segment that is dropped, the save body and its refusal message, the search, the amount
// cells, the two layouts, and a fresh start when the router switches keys.
#include "screens/contacts/contacts_screen.h"
#include "screens/contacts/contacts_table.h"
#include "contacts/contacts_model.h"
#include "services/api_client.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "test_server.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>

namespace {
// kList and kSave extend this prefix, and init sets the client's base URL to the server's URL
// under the same prefix, so both sides build the same full paths.
const QByteArray kBase = "/kestrova_backend/index.php";
const QByteArray kList = kBase + "/api/contacts/list";
const QByteArray kSave = kBase + "/api/contacts/save";
// The first customer sends its credit limit as the text "5000" and a balance of 0.01. The second
// sends only a code, a name and a zero balance, so it exercises the cells for missing fields. The
// tests below rely on three results: the text limit shows as AED 0.00, the 0.01 balance takes the
// danger colour, and the zero balance takes the success colour.
const Json kCustomers = Json::parse(R"([{"code":"CUST-001","name":"Al Noor","company_name":"Al Noor LLC","phone":"050",
    "credit_limit":"5000","current_balance":0.01,"status":"Active"},{"code":"CUST-002","name":"Fatima","current_balance":0}])");
// One supplier with a balance of -20, which the table shows as -AED 20.00 in the success colour,
// and a status other than Active.
const Json kSuppliers = Json::parse(R"([{"code":"SUP-001","name":"Desert Logistics","current_balance":-20,"status":"On hold"}])");

// Chooses the list by a substring of the query. Only a query containing type=Supplier gets the
// suppliers; type=Customer, or a query with no type at all, gets the customers.
Reply byType(const RecordedRequest& r)
{
    if (r.query.contains("type=Supplier"))
        return Reply(200, Json{{"success", true}, {"data", kSuppliers}});
    return Reply(200, Json{{"success", true}, {"data", kCustomers}});
}
} // namespace

// Each test starts from a fresh server, base URL and message history set up in init, and cleanup
// tears the window down before the server.
class TestContactsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    // Owns the top-level window; the screen is its child, so resetting this pointer also deletes
    // the screen.
    std::unique_ptr<QWidget> window;

    // The screen takes only the base currency from its workspace.
    static Workspace aed() { return Workspace{.baseCurrency = QStringLiteral("AED")}; }

    // Each call replaces the window, which deletes the previous one and its screen. The user's
    // dataid "T-1" is what later shows up in the list query and the save body. The screen is
    // resized as well as the window because its width decides the layout (compact below 650, see
    // the layouts test) and the column widths.
    ContactsScreen* open(const QString& type = QStringLiteral("Customer"), int width = 1100)
    {
        window = std::make_unique<QWidget>();
        window->resize(width, 700);
        auto* s = new ContactsScreen(Json{{"dataid", "T-1"}}, aed(), type, QStringLiteral("key"), window.get());
        s->resize(width, 700);
        window->show();
        return s;
    }
    // Reads shownRows, the rows left after the search, so a filter shows up here as well as in the
    // table model.
    static QStringList names(ContactsScreen* s)
    {
        QStringList out;
        for (const Contact& r : s->shownRows()) out << r.name;
        return out;
    }

private slots:
    // The order matters: the server must exist before its URL can become the client's base, and
    // the list route is installed before any screen opens and fetches. Resetting the transient
    // messages lets history checks see only this test's messages.
    void init()
    {
        server = std::make_unique<TestServer>();
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("GET", kList, byType);
        TestSupport::freshTransientMessages();
    }
    // The window goes first, so the screen is deleted before the base URL is cleared and the
    // server it talks to is destroyed.
    void cleanup()
    {
        window.reset();
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    void fetchesItsTypeAndShowsTheCells()
    {
        ContactsScreen* s = open(QStringLiteral("Supplier"));
        QTRY_VERIFY(!s->isLoading());
        // The query carries the user's dataid first, then the type, and nothing else.
        QCOMPARE(server->lastRequest().query, QByteArray("dataid=T-1&type=Supplier"));
        QCOMPARE(names(s), QStringList{"Desert Logistics"});
        QCOMPARE(s->findChild<QPushButton*>("newContactButton")->text(), QStringLiteral("New Supplier"));
        QAbstractItemModel* table = s->findChild<ContactsTableView*>("contactsTable")->model();
        auto cell = [table](int row, int column, int role = Qt::DisplayRole) { return table->index(row, column).data(role); };
        // A balance of -20 is written with the sign before the currency. As the next check shows,
        // it takes the success colour, while the customers' positive 0.01 takes the danger colour.
        QCOMPARE(cell(0, 6).toString(), QStringLiteral("-AED 20.00"));
        QCOMPARE(cell(0, 6, Qt::ForegroundRole).value<QColor>(), MessageColors::success());
        // The limit column's caption carries the workspace's base currency.
        QCOMPARE(table->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Credit Limit (AED)"));
        QCOMPARE(cell(0, 7).toString(), QStringLiteral("On hold"));
        // Switching the segment refetches with type=Customer; the QTRY below waits for that reply.
        QTest::mouseClick(s->findChild<QPushButton*>("customersSegment"), Qt::LeftButton);
        QTRY_COMPARE(names(s), (QStringList{"Al Noor", "Fatima"}));
        // The string "5000" is not read as a number, so the cell shows zero rather than AED
        // 5,000.00.
        QCOMPARE(cell(0, 5).toString(), QStringLiteral("AED 0.00")); // a limit sent as text
        QCOMPARE(cell(0, 6, Qt::ForegroundRole).value<QColor>(), MessageColors::danger());
        // A zero balance takes the success colour, so among these rows only the positive balance
        // is shown in the danger colour.
        QCOMPARE(cell(1, 6, Qt::ForegroundRole).value<QColor>(), MessageColors::success());
        // A field the second customer does not send shows as a dash, not as an empty cell.
        QCOMPARE(cell(1, 2).toString(), QStringLiteral("-"));
        // The search ignores case and is not trimmed.
        s->findChild<QLineEdit*>("searchField")->setText(QStringLiteral("AL NOOR LLC"));
        // The typed text matches the first customer's company name in a different case; the table
        // model holds only that row too.
        QCOMPARE(names(s), QStringList{"Al Noor"});
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(cell(0, 1).toString(), QStringLiteral("Al Noor"));
        s->findChild<QLineEdit*>("searchField")->setText(QStringLiteral(" fatima"));
        // The leading space is kept, so " fatima" matches no field, not even the name it would
        // match once trimmed.
        QVERIFY(names(s).isEmpty());
    }

    // The customer reply arrives after the switch to suppliers; the screen must neither let it
    // overwrite the supplier rows nor switch the type back.
    void lateReplyOfTheOtherTypeIsDropped()
    {
        // The customer reply comes after the supplier one.
        server->on("GET", kList, [](const RecordedRequest& r) {
            Reply reply = byType(r);
            // Only the customer reply is held back, by 500 ms, so the supplier reply requested
            // later lands first.
            return r.query.contains("type=Customer") ? reply.withDelay(500) : reply;
        });
        ContactsScreen* s = open();
        // Waits until the customer request has gone out, so the switch really overtakes a pending
        // reply.
        QTRY_COMPARE(server->requestCount(kList), 1);
        s->setContactType(QStringLiteral("Supplier"));
        QTRY_COMPARE(names(s), QStringList{"Desert Logistics"});
        QTRY_VERIFY(!s->isLoading());
        // 600 ms outlasts the 500 ms delay, so by the next check the stale customer reply has
        // arrived and been handled.
        QTest::qWait(600);
        QCOMPARE(names(s), QStringList{"Desert Logistics"});
        QCOMPARE(s->contactType(), QStringLiteral("Supplier"));
        // A failed supplier fetch never shows the customers under Suppliers.
        server->on("GET", kList, [](const RecordedRequest& r) {
            // Customers still load, while any supplier fetch now fails with status 500.
            return r.query.contains("type=Supplier") ? Reply(500, Json{{"success", false}}) : byType(r);
        });
        s->setContactType(QStringLiteral("Customer"));
        QTRY_COMPARE(names(s), (QStringList{"Al Noor", "Fatima"}));
        s->setContactType(QStringLiteral("Supplier"));
        QTRY_VERIFY(!s->isLoading());
        // After the failed fetch the list is empty. The customer rows shown just before are
        // cleared, not kept under the supplier type.
        QVERIFY(names(s).isEmpty());
    }

    void saveBodyAndRefusal()
    {
        // A success reply carrying an id and code for the new contact; the test checks the body
        // sent and the refetch, not these values.
        server->on("POST", kSave, Reply(200, Json{{"success", true}, {"id", 104}, {"code", "CUST-004"}}));
        ContactsScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        s->_showAddContactDialog();
        QWidget* d = window->findChild<QWidget*>("addContactDialog");
        QVERIFY(d);
        // A name of blanks only counts as empty: the save is refused and the dialog stays.
        d->findChild<QLineEdit*>("nameField")->setText(QStringLiteral("   "));
        QTest::mouseClick(d->findChild<QPushButton*>("saveContactButton"), Qt::LeftButton);
        QVERIFY(window->findChild<QWidget*>("addContactDialog")); // stays open
        // The name goes out trimmed, as "Blue Sea", with its surrounding spaces dropped.
        d->findChild<QLineEdit*>("nameField")->setText(QStringLiteral(" Blue Sea "));
        d->findChild<QLineEdit*>("phoneField")->setText(QStringLiteral("0501"));
        QTest::mouseClick(d->findChild<QPushButton*>("saveContactButton"), Qt::LeftButton);
        QTRY_COMPARE(server->requestCount("POST", kSave), 1);
        QByteArray body;
        for (const RecordedRequest& r : server->requests())
            if (r.method == "POST") body = r.body;
        // Untouched fields go out as empty strings in a fixed key order, and the untouched credit
        // limit field goes out as 10000.0.
        QCOMPARE(body, QByteArray(R"({"dataid":"T-1","type":"Customer","name":"Blue Sea","company_name":"","email":"",)"
                                  R"("phone":"0501","vat_number":"","address":"","credit_limit":10000.0})"));
        // A successful save fetches the list again, which makes the second GET.
        QTRY_COMPARE(server->requestCount("GET", kList), 2); // fetched again
        // A successful save adds nothing to the message history.
        QVERIFY(TransientMessages::instance().history().isEmpty());

        // The error text of the 400 reply becomes the transient message shown.
        server->on("POST", kSave, Reply(400, Json{{"success", false}, {"error", "The contact name is required."}}));
        s->_showAddContactDialog();
        d = window->findChild<QWidget*>("addContactDialog");
        d->findChild<QLineEdit*>("nameField")->setText(QStringLiteral("X"));
        // A cleared limit is not refused on its own. The creditLimitField rows show that a blank
        // limit goes out as 0.0, so the request is sent and only the server refuses it.
        d->findChild<QLineEdit*>("creditLimitField")->clear();
        QTest::mouseClick(d->findChild<QPushButton*>("saveContactButton"), Qt::LeftButton);
        QTRY_COMPARE(TransientMessages::instance().history(), QStringList{"The contact name is required."});
        QTRY_VERIFY(!s->isLoading());
    }

    // A limit that cannot be read keeps the dialog open with a message and sends nothing; a
    // plain one is sent as the number typed.
    void creditLimitField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: refused
        // A grouping comma is not read as part of a number, so "5,000" is refused rather than sent
        // as 5000 or 5.
        QTest::newRow("grouping comma") << "5,000" << "";
        QTest::newRow("decimal comma") << "12,50" << "";
        QTest::newRow("letters") << "five" << "";
        // Spaces around the number are dropped, and the value goes out with one decimal place, as
        // 5000.0.
        QTest::newRow("plain") << " 5000 " << "5000.0";
        QTest::newRow("blank is 0") << "" << "0.0";
    }
    void creditLimitField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        server->on("POST", kSave, Reply(200, Json{{"success", true}, {"id", 104}, {"code", "CUST-004"}}));
        ContactsScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        s->_showAddContactDialog();
        QWidget* d = window->findChild<QWidget*>("addContactDialog");
        d->findChild<QLineEdit*>("nameField")->setText(QStringLiteral("Blue Sea"));
        d->findChild<QLineEdit*>("creditLimitField")->setText(typed);
        QTest::mouseClick(d->findChild<QPushButton*>("saveContactButton"), Qt::LeftButton);
        // An empty expected value marks a refused limit: the dialog, the typed text and a single
        // message remain, and no request is made.
        if (sent.isEmpty()) {
            QVERIFY(window->findChild<QWidget*>("addContactDialog")); // stays open with its input
            QCOMPARE(d->findChild<QLineEdit*>("creditLimitField")->text(), typed);
            QCOMPARE(TransientMessages::instance().history(), QStringList{"Credit Limit must be a number."});
            QCOMPARE(server->requestCount("POST", kSave), 0);
            return;
        }
        QTRY_COMPARE(server->requestCount("POST", kSave), 1);
        QByteArray body;
        for (const RecordedRequest& r : server->requests())
            if (r.method == "POST") body = r.body;
        // The credit limit is the last key in the body, so checking the ending also checks its
        // position.
        QVERIFY2(body.endsWith(",\"credit_limit\":" + sent.toUtf8() + "}"), body.constData());
    }

    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        // 649 and 650 sit on either side of the compact threshold: below 650 the screen is compact
        // and uses the short placeholder.
        QTest::newRow("649") << 649 << true;
        QTest::newRow("650") << 650 << false;
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        ContactsScreen* s = open(QStringLiteral("Customer"), width);
        QCOMPARE(s->isCompact(), compact);
        QCOMPARE(s->findChild<QLineEdit*>("searchField")->placeholderText(),
                 compact ? QStringLiteral("Search contacts...") : QStringLiteral("Search by contact name, company, or phone..."));
    }

    // Shown again as the shell shows it, through a view slot that hands the screen its new arguments.
    void anotherKeyStartsAnew()
    {
        // The window is built by hand because here the view slot creates the screen, not open.
        window = std::make_unique<QWidget>();
        window->resize(1100, 700);
        auto* slot = new ViewSlot(window.get());
        slot->resize(1100, 700);
        window->show();
        const Json user{{"dataid", "T-1"}};
        // The first show builds the screen from the user, workspace, type and key, and starts the
        // customer fetch.
        ContactsScreen* s = slot->show<ContactsScreen>(user, aed(), QStringLiteral("Customer"), QStringLiteral("key"));
        QTRY_VERIFY(!s->isLoading());
        s->findChild<QLineEdit*>("searchField")->setText(QStringLiteral("al"));
        // The same key again (any rebuild of the shell) keeps the view as it is.
        QCOMPARE(slot->show<ContactsScreen>(user, aed(), QStringLiteral("Customer"), QStringLiteral("key")), s);
        QCOMPARE(s->findChild<QLineEdit*>("searchField")->text(), QStringLiteral("al"));
        QCOMPARE(server->requestCount(kList), 1);
        // A new key reuses the same widget but starts over: the type becomes Supplier, the search
        // is cleared and the supplier list is fetched.
        QCOMPARE(slot->show<ContactsScreen>(user, aed(), QStringLiteral("Supplier"), QStringLiteral("other")), s);
        QCOMPARE(s->contactType(), QStringLiteral("Supplier"));
        QVERIFY(s->findChild<QLineEdit*>("searchField")->text().isEmpty());
        QTRY_COMPARE(names(s), QStringList{"Desert Logistics"});
    }

    // The credit limit and the balance read as money does in the other registries: the currency
    // and the digits grouped in threes.
    void amountsAreGrouped_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("limitText");
        QTest::addColumn<QString>("balanceText");
        QTest::newRow("thousands") << 10000.0 << 3439.28 << "AED 10,000.00" << "AED 3,439.28";
        // A negative balance keeps its sign in front of the currency and is grouped like a
        // positive one, so -1234567.5 becomes -AED 1,234,567.50.
        QTest::newRow("millions, owed to them") << 1250000.0 << -1234567.5 << "AED 1,250,000.00" << "-AED 1,234,567.50";
        QTest::newRow("below a thousand") << 0.0 << 999.99 << "AED 0.00" << "AED 999.99";
    }
    void amountsAreGrouped()
    {
        QFETCH(double, limit);
        QFETCH(double, balance);
        // The table model alone, without a screen or server; setCurrency supplies the prefix the
        // screen would take from the workspace.
        ContactsTableModel model;
        model.setCurrency(QStringLiteral("AED"));
        model.setContacts(makeSharedRecords(Contact::decodeList(
            JsonList{Json{{"code", "CUST-001"}, {"name", "Al Noor"}, {"credit_limit", limit}, {"current_balance", balance}}})));
        QTEST(model.index(0, ContactsTableModel::LimitColumn).data().toString(), "limitText");
        QTEST(model.index(0, ContactsTableModel::BalanceColumn).data().toString(), "balanceText");
        // widestCells reports the longest text per column, and with one row that is this row's
        // balance text.
        QTEST(model.widestCells()[ContactsTableModel::BalanceColumn], "balanceText");
    }

    // In Arabic the phone, code and amounts are isolated left-to-right runs ("+971…" keeps its
    // sign in front); names, companies and the status stay as written.
    void rightToLeftCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("isolated");
        QTest::newRow("code") << int(ContactsTableModel::CodeColumn) << true;
        QTest::newRow("name") << int(ContactsTableModel::NameColumn) << false;
        QTest::newRow("company") << int(ContactsTableModel::CompanyColumn) << false;
        QTest::newRow("phone") << int(ContactsTableModel::PhoneColumn) << true;
        QTest::newRow("balance") << int(ContactsTableModel::BalanceColumn) << true;
        QTest::newRow("status") << int(ContactsTableModel::StatusColumn) << false;
    }
    void rightToLeftCells()
    {
        QFETCH(int, column);
        QFETCH(bool, isolated);
        ContactsTableModel model;
        model.setContacts(makeSharedRecords(Contact::decodeList(JsonList{
            Json{{"code", "CUST-001"}, {"name", "Al Noor"}, {"company_name", "Al Noor LLC"}, {"phone", "+971501234567"},
                 {"current_balance", 10}, {"status", "Active"}}})));
        // The same cell is read under both directions; only the right-to-left read may add marks.
        const QString plain = model.index(0, column).data().toString();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        const QString shown = model.index(0, column).data().toString();
        // Restores left-to-right, since the application-wide direction would otherwise stay
        // right-to-left for the next rows and tests.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        // U+2066 opens a left-to-right isolate and U+2069 closes it, so an isolated cell is the
        // plain text wrapped in exactly that pair.
        QCOMPARE(shown, isolated ? QStringLiteral("\u2066") + plain + QStringLiteral("\u2069") : plain);
    }

    // Typed letter by letter, a search looks only among the rows the shorter text kept, and
    // every text keeps the rows the directory's rule keeps, in list order, whatever came before.
    void typedSearchKeepsTheRuleRows_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<int>>("compared"); // per text: how many contacts it compared
        // compared counts the contacts a search examined. "a" examines all 6 and keeps 5, since
        // one contact has no a in any field, so "al" examines those 5. "al" keeps 5, so "al "
        // compares 5 and keeps 3, and "al n" compares those 3.
        QTest::newRow("growing word") << QStringList{"a", "al", "al ", "al n"} << QList<int>{6, 5, 5, 3};
        // A shorter text is not a narrowing, so "no" starts over on all 6.
        QTest::newRow("back to a shorter text") << QStringList{"noor", "no"} << QList<int>{6, 6};
        // "+971" keeps the four contacts whose phone has it, so "+9715" compares 4. Clearing the
        // text starts over on all 6.
        QTest::newRow("a phone, then cleared") << QStringList{"+971", "+9715", ""} << QList<int>{6, 4, 6};
        // Repeating the same text compares nothing.
        QTest::newRow("the same text again") << QStringList{"trading", "trading"} << QList<int>{6, 0};
        // The second text is a prefix of the first, so it is shorter and starts over on all 6
        // instead of reusing the rows the longer text kept.
        QTest::newRow("a text across two fields") << QStringList{QString("noor") + QChar(0x1F), "noor"} << QList<int>{6, 6};
        // Case is ignored while narrowing: "AL" compares the 5 rows that "A" kept.
        QTest::newRow("upper case narrows too") << QStringList{"A", "AL", "ALM"} << QList<int>{6, 5, 5};
    }
    void typedSearchKeepsTheRuleRows()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, compared);
        const RecordList<Contact> list = Contact::decodeList(JsonList{
            Json{{"name", "Al Noor"}, {"company_name", "Al Noor Trading"}, {"phone", "+971501234567"}},
            Json{{"name", "Almaz"}, {"phone", "+97142223344"}},
            Json{{"name", "Bayt Al Noor"}, {"company_name", "Noor"}, {"phone", "+971559876543"}},
            Json{{"name", "Zed"}, {"company_name", "Alnoor Trading"}},
            Json{{"name", "Crescent"}, {"phone", "+971509990000"}},
            Json{{"name", "Palm Al Manar"}},
        });
        ContactsTableModel model;
        // The model gets its own copy, leaving list untouched for the reference rule below.
        model.setContacts(makeSharedRecords(RecordList<Contact>(list)));
        for (int n = 0; n < typed.size(); ++n) {
            model.applySearch(typed[n]);
            QStringList shown, expected;
            for (int row = 0; row < model.rowCount(); ++row)
                shown << model.contactAt(row)->name;
            // ContactsModel::visibleRows is the reference rule. After each step the model's rows
            // must equal its result, order included.
            for (const Contact& c : ContactsModel::visibleRows(list, typed[n]))
                expected << c.name;
            QCOMPARE(shown, expected);
            QCOMPARE(model.compared(), compared[n]);
        }
    }

    // Every column the directory keeps is in sight: none scrolls sideways, the balance and the
    // status always show, and a name its column elides is whole in its tool tip.
    void columnsFitTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1100;
        QTest::newRow("a small laptop's body") << 700;
        QTest::newRow("narrow") << 660;
    }
    void columnsFitTheWidth()
    {
        QFETCH(int, width);
        ContactsScreen* s = open(QStringLiteral("Customer"), width);
        QTRY_VERIFY(!s->isLoading());
        auto* table = s->findChild<QTableView*>("contactsTable");
        QTRY_VERIFY(table->isVisible());
        int shown = 0;
        // Sums the widths of the columns the table shows; hidden columns take no room.
        for (int c = 0; c < ContactsTableModel::kColumnCount; ++c)
            if (!table->isColumnHidden(c))
                shown += table->columnWidth(c);
        // The shown columns must fit inside the viewport, so nothing scrolls sideways at any of
        // the three widths.
        QVERIFY2(shown <= table->viewport()->width(), qPrintable(QStringLiteral("%1 > %2").arg(shown).arg(table->viewport()->width())));
        QVERIFY(!table->isColumnHidden(ContactsTableModel::BalanceColumn));
        QVERIFY(!table->isColumnHidden(ContactsTableModel::StatusColumn));
        // The name column's tool tip holds the name whole, whether or not the cell elides it.
        QCOMPARE(table->model()->index(0, ContactsTableModel::NameColumn).data(Qt::ToolTipRole).toString(), QStringLiteral("Al Noor"));
    }
};

KESTROVA_TEST_MAIN(TestContactsScreen)
#include "tst_contacts_screen.moc"

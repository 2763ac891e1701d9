// The classification masters against the scriptable server: the three lists loaded one after
// another (absent data empties a list, data that is not a list stops the load), only the latest
// of overlapping loads applied, the dialogs' parent choice and do-nothing cases, the request
// bodies, and a refused save that shows its error and still reloads.
#include "screens/items/categories_screen.h"
#include "screens/items/classification_dialog.h"
#include "screens/items/classification_list.h"
#include "services/api_client.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "test_server.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"

#include <QApplication>
#include <QScopeGuard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// Every route below is this path plus an API path. The same path is given to ApiClient as its base
// URL.
const QByteArray kBase = "/kestrova_backend/index.php";
const QByteArray kDepartments = kBase + "/api/departments";
const QByteArray kCategories = kBase + "/api/categories";
const QByteArray kSubcategories = kBase + "/api/subcategories";

// A successful reply whose data member is the given value.
Reply listReply(const Json& data) { return Reply(200, Json{{"success", true}, {"data", data}}); }

const Json kDepts = Json::parse(R"([{"id":1,"name":"Grocery"},{"id":2,"name":"Electronics"}])");
// Loose has a department id but no department name, so its subtitle shows "None".
const Json kCats = Json::parse(R"([{"id":10,"name":"Beverages","department_id":1,"department_name":"Grocery"},
                                   {"id":11,"name":"Loose","department_id":2}])");
// Stray has neither a category nor a department, so both its names show as "None".
const Json kSubs = Json::parse(R"([{"id":20,"name":"Coffee","category_id":10,"category_name":"Beverages","department_name":"Grocery"},
                                   {"id":21,"name":"Stray"}])");
} // namespace

class TestItemsCategories : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> server;
    // Owns the screen as its child, so resetting it in cleanup deletes the screen and its dialogs
    // too.
    std::unique_ptr<QWidget> window;

    // The default user carries the tenant key T-1, which the screen sends as the dataid query.
    CategoriesScreen* open(const Json& user = Json{{"dataid", "T-1"}})
    {
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        auto* screen = new CategoriesScreen(user, window.get());
        screen->resize(1000, 700);
        window->show();
        return screen;
    }
    // Dialogs are looked up under the window, so this is null whenever none is open.
    ClassificationDialog* dialog() { return window->findChild<ClassificationDialog*>(); }
    // Only the saves; the list loads are GETs and are left out.
    QList<RecordedRequest> posts() const
    {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : server->requests())
            if (r.method == "POST") out << r;
        return out;
    }

private slots:
    void init()
    {
        // A new server for each test, so request counts and routes start afresh. All three lists
        // answer by default; tests override single routes.
        server = std::make_unique<TestServer>();
        ApiClient::setBaseUrl(server->url(QString::fromLatin1(kBase)));
        server->on("GET", kDepartments, listReply(kDepts));
        server->on("GET", kCategories, listReply(kCats));
        server->on("GET", kSubcategories, listReply(kSubs));
        // Cleared per test, so history comparisons see only the messages raised in this test.
        TestSupport::freshTransientMessages();
    }
    void cleanup()
    {
        // The window goes first, so the screen is gone before the base URL is cleared and the
        // server stops.
        window.reset();
        ApiClient::setBaseUrl(QString());
        server.reset();
    }

    void loadsTheThreeListsInTurn()
    {
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->subcategoryList().size(), std::size_t(2));
        const QList<RecordedRequest> requests = server->requests();
        // Exactly three requests, made in this order: one list after another.
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].path, kDepartments);
        QCOMPARE(requests[1].path, kCategories);
        QCOMPARE(requests[2].path, kSubcategories);
        QCOMPARE(requests[0].query, QByteArray("dataid=T-1"));
        auto* tabs = screen->findChild<QTabBar*>("tabBar");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Departments (2)"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Subcategories (2)"));
        QCOMPARE(screen->findChild<QPushButton*>("addButton")->text(), QStringLiteral("+ Department"));
        tabs->setCurrentIndex(2);
        QCOMPARE(screen->findChild<QPushButton*>("addButton")->text(), QStringLiteral("+ Subcategory"));
        // Subtitles, with "None" for absent names.
        auto texts = [&](int tab, int role) {
            QStringList out;
            ClassificationListModel* model = screen->listView(tab)->listModel();
            for (int row = 0; row < model->rowCount(); ++row)
                out << model->index(row).data(role).toString();
            return out;
        };
        QCOMPARE(texts(2, ClassificationListModel::SubtitleRole),
                 (QStringList{"Category: Beverages | Dept: Grocery", "Category: None | Dept: None"}));
        QCOMPARE(texts(1, ClassificationListModel::SubtitleRole), (QStringList{"Department: Grocery", "Department: None"}));
        QCOMPARE(texts(0, Qt::DisplayRole), (QStringList{"Grocery", "Electronics"}));
        // The badge is the name's first letter: G for Grocery, E for Electronics.
        QCOMPARE(texts(0, ClassificationListModel::BadgeRole), (QStringList{"G", "E"}));
        QVERIFY(screen->listView(2)->isVisible());
    }

    // The painted edit button opens the row's dialog with the row's record, right to left too.
    void editButtonOpensTheRowsDialog_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void editButtonOpensTheRowsDialog()
    {
        QFETCH(Qt::LayoutDirection, direction);
        // The direction is set for the whole application. The guard restores left to right even
        // when a check returns early.
        QApplication::setLayoutDirection(direction);
        const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        screen->findChild<QTabBar*>("tabBar")->setCurrentIndex(1);
        ClassificationListView* list = screen->listView(1);
        // Row and button rectangles are only valid once the window has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect edit = list->editRect(1);
        QVERIFY(edit.isValid());
        // The button stands at the row's end: the right in a left-to-right window.
        const QRect row = list->visualRect(list->listModel()->index(1));
        // In right to left, the button must stand left of the row's centre.
        QCOMPARE(edit.center().x() > row.center().x(), direction == Qt::LeftToRight);
        // A click beside the button opens nothing.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(!dialog());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, edit.center());
        QTRY_VERIFY(dialog());
        QCOMPARE(dialog()->findChild<QLineEdit*>("nameField")->text(), QStringLiteral("Loose"));
    }

    // Rows are produced only when painted.
    void onlyShownRowsAreProduced()
    {
        // 2000 departments, far more than the view shows at once.
        Json many = Json::array();
        for (int i = 0; i < 2000; ++i)
            many.push_back(Json{{"id", i + 1}, {"name", "Dept " + std::to_string(i)}});
        server->on("GET", kDepartments, listReply(many));
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ClassificationListView* list = screen->listView(0);
        // Paints at once, so the count below reflects only one painting of the visible rows.
        list->viewport()->repaint();
        QCOMPARE(list->listModel()->rowCount(), 2000);
        QVERIFY(list->listModel()->producedRows() > 0);
        QVERIFY2(list->listModel()->producedRows() < 200, qPrintable(QString::number(list->listModel()->producedRows())));
        QCOMPARE(screen->findChild<QTabBar*>("tabBar")->tabText(0), QStringLiteral("Departments (2000)"));
    }

    void replyShapes_data()
    {
        QTest::addColumn<QString>("departmentsReply");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("departments");
        QTest::addColumn<int>("categories");
        // Departments empty while the load goes on: 3 requests, and both categories arrive.
        QTest::newRow("success without data empties the list") << R"({"success":true})" << 3 << 0 << 2;
        QTest::newRow("refused keeps the list and goes on") << R"({"success":false,"error":"x"})" << 3 << 0 << 2;
        // The load stops after the first request, so categories stay empty too.
        QTest::newRow("data not a list stops the load") << R"({"success":true,"data":{"id":1}})" << 1 << 0 << 0;
    }
    void replyShapes()
    {
        QFETCH(QString, departmentsReply);
        QFETCH(int, requests);
        QFETCH(int, departments);
        QFETCH(int, categories);
        server->on("GET", kDepartments, Reply(200, Json::parse(departmentsReply.toStdString())));
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(server->requestCount(), requests);
        QCOMPARE(int(screen->departmentList().size()), departments);
        QCOMPARE(int(screen->categoryList().size()), categories);
    }

    void noTenantKeyNoRequest()
    {
        // A user without dataid: no request may go out, and the empty text shows.
        CategoriesScreen* screen = open(Json::object());
        // Gives any request time to reach the server before the count is read.
        QTest::qWait(50);
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(!screen->isLoading());
        QCOMPARE(screen->findChild<QWidget*>("departmentsPage")->findChild<QLabel*>("emptyText")->text(),
                 QStringLiteral("No departments created yet."));
    }

    void onlyTheLatestLoadIsApplied()
    {
        // The first load's department reply comes late and carries an old list.
        server->onSequence("GET", kDepartments,
                           {listReply(Json::parse(R"([{"id":1,"name":"Old"}])")).withDelay(600), listReply(kDepts)});
        CategoriesScreen* screen = open();
        QTRY_COMPARE(server->requestCount(kDepartments), 1);
        // Starts a second load while the first still waits for its reply.
        screen->_loadAllData();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->departmentList().size(), std::size_t(2));
        // The late reply lands and changes nothing; no second round of the old load runs.
        QTest::qWait(800);
        QCOMPARE(screen->departmentList().size(), std::size_t(2));
        QCOMPARE(screen->departmentList()[0]["name"], Json("Grocery"));
        // One category request only: the old load did not go on once its reply arrived.
        QCOMPARE(server->requestCount(kCategories), 1);
        QVERIFY(!screen->isLoading());
    }

    void categoryDialogParent_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<int>("expected"); // -1: none
        QTest::newRow("new: first department") << "" << 1;
        // department_id 2 matches Electronics, so the picker selects it.
        QTest::newRow("edited: its own department") << R"({"id":10,"name":"Beverages","department_id":2})" << 2;
        // Department 9 is not in the list, so nothing is selected rather than the first
        // department.
        QTest::newRow("edited with a stale department: none") << R"({"id":10,"name":"Beverages","department_id":9})" << -1;
        QTest::newRow("edited without a department: first") << R"({"id":10,"name":"Beverages"})" << 1;
    }
    void categoryDialogParent()
    {
        QFETCH(QString, existing);
        QFETCH(int, expected);
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        std::optional<Json> record;
        if (!existing.isEmpty())
            record = Json::parse(existing.toStdString());
        screen->_showCategoryDialog(record);
        ClassificationDialog* d = dialog();
        QVERIFY(d);
        QCOMPARE(d->selectedParent(), expected < 0 ? std::nullopt : std::optional<qint64>(expected));
        QCOMPARE(d->parentPicker()->count(), 2);
        // With no parent selected, a save with a name must post nothing.
        if (expected < 0) {
            QCOMPARE(d->parentPicker()->currentIndex(), -1);
            d->nameField()->setText(QStringLiteral("Drinks"));
            d->save();
            QTest::qWait(50);
            QVERIFY(posts().isEmpty());
        }
    }

    // Each dialog opens with the focus in its name field, also where a parent picker comes first,
    // so the name can be typed straight away.
    void dialogFocusesItsName_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("department") << int(ClassificationLevel::Department);
        QTest::newRow("category") << int(ClassificationLevel::Category);
        QTest::newRow("subcategory") << int(ClassificationLevel::Subcategory);
    }
    void dialogFocusesItsName()
    {
        QFETCH(int, level);
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        switch (ClassificationLevel(level)) {
        case ClassificationLevel::Department: screen->_showDepartmentDialog(std::nullopt); break;
        case ClassificationLevel::Category: screen->_showCategoryDialog(std::nullopt); break;
        case ClassificationLevel::Subcategory: screen->_showSubcategoryDialog(std::nullopt); break;
        }
        ClassificationDialog* d = dialog();
        QVERIFY(d);
        // Retried, as the focus may settle only after the dialog is shown.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->nameField()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bakery"));
        QCOMPARE(d->nameField()->text(), QStringLiteral("Bakery"));
    }

    void saveDoesNothingWithoutNameOrParent()
    {
        // No departments and no categories, so neither the category dialog nor the subcategory
        // dialog has a parent to choose.
        server->on("GET", kDepartments, listReply(Json::array()));
        server->on("GET", kCategories, listReply(Json::array()));
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        screen->_showCategoryDialog();
        ClassificationDialog* d = dialog();
        QVERIFY(!d->selectedParent());
        d->nameField()->setText(QStringLiteral("Drinks"));
        QTest::mouseClick(d->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QVERIFY(dialog()); // stays open
        d->cancel();
        QTRY_VERIFY(!dialog());
        screen->_showSubcategoryDialog();
        QVERIFY(!dialog()->selectedParent());
        dialog()->cancel();
        QTRY_VERIFY(!dialog());
        screen->_showDepartmentDialog();
        // A name of only blanks counts as no name.
        dialog()->nameField()->setText(QStringLiteral("   "));
        dialog()->save();
        QVERIFY(dialog());
        QTest::qWait(50);
        QVERIFY(posts().isEmpty());
    }

    void savesPostTheirBodies()
    {
        server->on("POST", kSubcategories, Reply(200, Json{{"success", true}, {"id", 22}, {"name", "Tea"}}));
        server->on("POST", kDepartments, Reply(200, Json{{"success", true}, {"id", 2}, {"name", "Home"}}));
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        screen->_showSubcategoryDialog();
        // The entries follow kCats' order. Loose has no department name and shows "No Dept".
        QCOMPARE(dialog()->parentPicker()->itemText(1), QStringLiteral("Loose (No Dept)"));
        QCOMPARE(dialog()->parentPicker()->itemText(0), QStringLiteral("Beverages (Grocery)"));
        // The blanks around the name are trimmed in the posted body, which has "Tea".
        dialog()->nameField()->setText(QStringLiteral("  Tea "));
        // Return in the name field saves, as the button does.
        QTest::keyClick(dialog()->nameField(), Qt::Key_Return);
        QTRY_COMPARE(posts().size(), 1);
        QCOMPARE(posts()[0].path, kSubcategories);
        QCOMPARE(posts()[0].body, QByteArray(R"({"dataid":"T-1","id":null,"category_id":10,"name":"Tea"})"));
        // The lists are loaded again.
        QTRY_COMPARE(server->requestCount("GET", kDepartments), 2);
        QTRY_VERIFY(!screen->isLoading());

        // Renaming keeps the record's id.
        screen->_showDepartmentDialog(kDepts[1]);
        QCOMPARE(dialog()->nameField()->text(), QStringLiteral("Electronics"));
        dialog()->nameField()->setText(QStringLiteral("Home"));
        dialog()->save();
        QTRY_COMPARE(posts().size(), 2);
        QCOMPARE(posts()[1].body, QByteArray(R"({"dataid":"T-1","id":2,"name":"Home"})"));
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    void refusedSaveShowsItsErrorAndReloads()
    {
        // A 409 reply with its error text, which must be shown as a message.
        server->on("POST", kDepartments, Reply(409, Json{{"success", false}, {"error", "Duplicate entry."}}));
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        screen->_showDepartmentDialog();
        dialog()->nameField()->setText(QStringLiteral("grocery"));
        dialog()->save();
        QTRY_COMPARE(TransientMessages::instance().history(), QStringList{"Duplicate entry."});
        QTRY_COMPARE(server->requestCount("GET", kDepartments), 2);
        QVERIFY(!dialog());
    }

    void dialogClosesOnOutsideClick()
    {
        CategoriesScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        screen->_showDepartmentDialog();
        auto* sheet = window->findChild<ModalSheet*>();
        QVERIFY(sheet);
        // A point near the sheet's corner, beside the dialog.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!dialog());
        QVERIFY(posts().isEmpty());
    }
};

KESTROVA_TEST_MAIN(TestItemsCategories)
#include "tst_items_categories.moc"

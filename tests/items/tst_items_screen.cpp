// The item registry, the item editor, the barcode entry dialog and the item sheet, end to end
// against kestrova_server in-process: the registry lists and filters the demo items, the editor
// creates an item with two pack units (generated barcodes that skip taken ones), a refused save
// keeps the input and shows the server's error, an editor opened before a sale never undoes it,
// and the sheet lists an item's sale.
#include "kestrova_server.h"
#include "screens/items/barcode_entry_dialog.h"
#include "screens/items/item_editor_dialog.h"
#include "items/item_numbering.h"
#include "screens/items/item_movements_table.h"
#include "screens/items/item_sheet.h"
#include "screens/items/items_screen.h"
#include "services/api_client.h"
#include "temp_prefs.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "loopback_demo_server.h"
#include "locale/app_locale.h"
#include "widgets/busy_button.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

class TestItemsScreen : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    std::string dataid_;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<TempPrefs> prefs_;
    int refreshed = 0;

    // A workspace with `items` as the shell's cached list; without one (null) the screen fetches it.
    static Workspace workspaceOf(SharedItems items) { return Workspace{.items = std::move(items), .baseCurrency = QStringLiteral("AED")}; }

    ItemsScreen* open(SharedItems cached = nullptr)
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 860);
        auto* screen = new ItemsScreen(Json{{"dataid", dataid_}}, workspaceOf(cached), [this] { ++refreshed; }, window.get());
        screen->resize(1280, 860);
        window->show();
        return screen;
    }
    ItemEditorDialog* editor() { return window->findChild<ItemEditorDialog*>(); }
    static void type(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
    }

    // Sells `qty` of the item at the counter, as another till would while an editor is open.
    void sellElsewhere(std::int64_t item, double qty)
    {
        static int sale = 0;
        const double net = qty * 1.25;
        auto line = [](std::int64_t ledger, double debit, double credit) {
            return Json{{"ledger_id", ledger}, {"debit", debit}, {"credit", credit}};
        };
        Json b = Json::object();
        b["dataid"] = dataid_;
        b["voucher_no"] = "POS-EDITOR-" + std::to_string(++sale);
        b["voucher_date"] = "2026-03-15";
        b["voucher_type_id"] = 5;
        b["narration"] = "POS sale";
        b["total_amount"] = net;
        b["currency_code"] = "AED";
        b["exchange_rate"] = 1.0;
        b["branch_id"] = "BR-DXB";
        b["status"] = "Paid";
        b["customer_name"] = "Walk-in Customer";
        b["details"] = Json::array({line(1, net, 0.0), line(9, 0.0, net)});
        b["items"] = Json::array({Json{{"item_id", item}, {"qty", qty}, {"rate", 1.25}, {"type", "Out"},
                                       {"discount_percent", 0.0}, {"tax_rate", 5.0}}});
        const ApiReply r = srv_.server().handle("POST", "/kestrova_backend/api/invoices/create", {}, b.dump());
        QVERIFY2(r.success(), r.text().c_str());
    }

private slots:
    void initTestCase()
    {
        prefs_ = std::make_unique<TempPrefs>();
        const std::string error = srv_.start("items.sqlite");
        QVERIFY2(error.empty(), error.c_str());
        dataid_ = srv_.dataid();
        ApiClient::setBaseUrl(srv_.address());
    }
    void cleanupTestCase()
    {
        ApiClient::setBaseUrl(QString());
        srv_.server().stop();
    }
    void init()
    {
        refreshed = 0;
        TestSupport::freshTransientMessages();
    }
    void cleanup()
    {
        window.reset();
        if (AppLocale::currentLocale() != QLatin1String("en"))
            QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
    }

    // The filter pickers' "All …" entries read in the language shown while the filter they stand
    // for stays the same: picking one clears its filter in Arabic too, also after the language
    // switched under an open registry, and the currency in a caption is set apart in Arabic.
    void filtersReadInTheLanguageShown_data()
    {
        QTest::addColumn<QString>("openedIn");
        QTest::addColumn<QString>("shownIn");
        QTest::newRow("english") << "en" << "en";
        QTest::newRow("arabic") << "ar" << "ar";
        QTest::newRow("switched to arabic while open") << "en" << "ar";
        QTest::newRow("switched back to english") << "ar" << "en";
    }
    void filtersReadInTheLanguageShown()
    {
        QFETCH(QString, openedIn);
        QFETCH(QString, shownIn);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(openedIn)));
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        auto* departments = screen->findChild<QComboBox*>("departmentFilter");
        QAbstractItemModel* rows = screen->table()->model();
        const int grocery = departments->findText(QStringLiteral("Grocery"));
        QVERIFY(grocery > 0);
        emit departments->activated(grocery);
        QCOMPARE(rows->rowCount(), 3);
        if (shownIn != openedIn) {
            QVERIFY(TempPrefs::written(AppLocale::setLocale(shownIn)));
            screen->refreshView(); // as the root view does on the switch
        }
        QCOMPARE(screen->departmentFilter(), QStringLiteral("Grocery"));
        QCOMPARE(rows->rowCount(), 3);
        QCOMPARE(departments->currentText(), QStringLiteral("Grocery")); // a name stays as entered
        const bool arabic = shownIn == QLatin1String("ar");
        QCOMPARE(departments->itemText(0) == ItemsRegistryModel::kAllDepartments, !arabic);
        QCOMPARE(screen->findChild<QComboBox*>("categoryFilter")->itemText(0) == ItemsRegistryModel::kAllCategories, !arabic);
        const QString caption = rows->headerData(7, Qt::Horizontal).toString();
        QCOMPARE(caption.contains(QStringLiteral("\u2066AED\u2069")), arabic);
        QVERIFY(caption.contains(QStringLiteral("AED")));
        emit departments->activated(0);
        QCOMPARE(screen->departmentFilter(), ItemsRegistryModel::kAllDepartments);
        QCOMPARE(rows->rowCount(), 6);
    }

    void listsAndFilters()
    {
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->itemList().size(), std::size_t(6));
        auto* table = screen->findChild<ItemsRegistryView*>("itemsTable");
        QAbstractItemModel* rows = table->model();
        QCOMPARE(rows->rowCount(), 6);
        QCOMPARE(rows->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Cost (AED)"));
        auto* departments = screen->findChild<QComboBox*>("departmentFilter");
        QCOMPARE(departments->itemText(0), QStringLiteral("All Departments"));
        QCOMPARE(departments->count(), 4);
        const int grocery = departments->findText(QStringLiteral("Grocery"));
        departments->setCurrentIndex(grocery);
        emit departments->activated(grocery);
        QCOMPARE(rows->rowCount(), 3);
        // The category picker lists every category whatever the department.
        QCOMPARE(screen->findChild<QComboBox*>("categoryFilter")->count(), 1 + 5);
        screen->findChild<QLineEdit*>("searchField")->setText(QStringLiteral("rice"));
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("SKU-0004"));
        QCOMPARE(rows->index(0, 10).data().toString(), QStringLiteral("160")); // 180 less the 20 the demo invoice sold
        QCOMPARE(rows->index(0, 10).data(Qt::ForegroundRole).value<QColor>(), MessageColors::success());
        // The columns fit their texts: nothing shown is cut, unless its column elides it and its
        // tool tip has it whole; and every shown column is in sight, none scrolled away.
        int shownWidth = 0;
        for (int c = 0; c < rows->columnCount() - 1; ++c) {
            if (table->isColumnHidden(c))
                continue;
            shownWidth += table->columnWidth(c);
            const QFont font = rows->index(0, c).data(Qt::FontRole).isValid() ? rows->index(0, c).data(Qt::FontRole).value<QFont>() : table->font();
            const QString tip = rows->index(0, c).data(Qt::ToolTipRole).toString();
            for (const QString& line : rows->index(0, c).data().toString().split(QLatin1Char('\n')))
                QVERIFY2(QFontMetrics(font).horizontalAdvance(line) < table->columnWidth(c) || tip.contains(line), qPrintable(line));
        }
        shownWidth += table->columnWidth(rows->columnCount() - 1);
        QVERIFY2(shownWidth <= table->viewport()->width(), qPrintable(QStringLiteral("%1 > %2").arg(shownWidth).arg(table->viewport()->width())));
        QVERIFY(!table->isColumnHidden(ItemsRegistryModel::StockColumn));
        screen->findChild<QLineEdit*>("searchField")->setText(QStringLiteral("nothing like it"));
        QVERIFY(screen->findChild<QLabel*>("noItemsText")->isVisible());
    }

    // Opened by the shell, the registry shows the shell's cached list as it is (a list the server
    // does not have proves no second fetch replaced it), takes the classifications from the
    // server, and shows the list the shell hands it after a reload; a save still fetches the list.
    // It is shown as the shell shows it, through a view slot, which hands the screen shown again
    // its new arguments.
    void opensOnTheShellsCachedList()
    {
        auto cached = ItemRecords::shared({Json{{"id", 901}, {"item_code", "CACHED-1"}, {"item_name", "Cached Tea"}, {"department", "Grocery"}},
                                      Json{{"id", 902}, {"item_code", "CACHED-2"}, {"item_name", "Cached Soap"}, {"department", "Household"}}});
        window = std::make_unique<QWidget>();
        window->resize(1280, 860);
        auto* slot = new ViewSlot(window.get());
        slot->resize(1280, 860);
        window->show();
        const Json user{{"dataid", dataid_}};
        auto reShow = [slot, &user](SharedItems items) {
            return slot->show<ItemsScreen>(user, workspaceOf(std::move(items)), std::function<void()>([] {}));
        };
        ItemsScreen* screen = reShow(cached);
        // The rows are there before any reply: nothing waits for the items.
        QAbstractItemModel* rows = screen->table()->model();
        QTRY_COMPARE(rows->rowCount(), 2);
        QVERIFY(screen->table()->isVisibleTo(window.get()));
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(&screen->itemList(), cached.get());
        QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("CACHED-1"));
        QCOMPARE(screen->findChild<QComboBox*>("departmentFilter")->count(), 4);
        screen->setDepartmentFilter(QStringLiteral("Grocery"));
        QCOMPARE(rows->rowCount(), 1);
        screen->setDepartmentFilter(ItemsRegistryModel::kAllDepartments);

        // The same list handed again changes nothing; a new one replaces it.
        QCOMPARE(reShow(cached), screen);
        QVERIFY(!screen->isLoading());
        auto reloaded = ItemRecords::shared({Json{{"id", 903}, {"item_code", "CACHED-3"}, {"item_name", "Reloaded Rice"}}});
        QCOMPARE(reShow(reloaded), screen);
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(&screen->itemList(), reloaded.get());
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("CACHED-3"));

        // What a save runs: the registry's own fetch brings the server's list.
        screen->_fetchItemsAndClassifications();
        QVERIFY(screen->isLoading());
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(screen->itemList().size() >= std::size_t(6));
        QVERIFY(screen->visibleRows().size() >= std::size_t(6));
    }

    void barcodeEntryDialog()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        auto* target = new QLineEdit(window.get());
        window->show();
        int written = 0;
        BarcodeEntryDialog* d = BarcodeEntryDialog::open(target, target, [&] { ++written; });
        QPointer<BarcodeEntryDialog> guard(d);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->field()));
        QTest::keyClicks(d->field(), QStringLiteral("   "));
        QTest::keyClick(d->field(), Qt::Key_Return);
        QVERIFY(!guard.isNull()); // blanks: nothing happens
        QCOMPARE(written, 0);
        // A scanner types the code and ends with Enter.
        QTest::keyClicks(d->field(), QStringLiteral("629104 "));
        QTest::keyClick(d->field(), Qt::Key_Return);
        QCOMPARE(target->text(), QStringLiteral("629104"));
        QCOMPARE(written, 1);
        QTRY_VERIFY(guard.isNull());
        // Apply on blanks closes without writing.
        target->setText(QStringLiteral("keep"));
        d = BarcodeEntryDialog::open(target, target);
        guard = d;
        QTest::mouseClick(d->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(target->text(), QStringLiteral("keep"));
    }

    void editorCreatesAnItemWithPackUnits()
    {
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        screen->_showAddItemDialog();
        ItemEditorDialog* e = editor();
        QVERIFY(e);
        QVERIFY(e->isWide());
        auto* code = e->findChild<QLineEdit*>("itemCodeField");
        QCOMPARE(code->text(), QStringLiteral("SKU-0007"));
        // A click outside does not close the editor.
        auto* sheet = window->findChild<ModalSheet*>();
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(editor());

        // Saving without a name shows both errors and sends nothing.
        QTest::mouseClick(e->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QCOMPARE(e->nameError(), QStringLiteral("Item Name is required"));
        QCOMPARE(e->formError(), QStringLiteral("Please enter an Item Name before saving."));
        QTest::keyClicks(e->findChild<QLineEdit*>("itemNameField"), QStringLiteral("Dates 1kg"));
        QVERIFY(e->nameError().isEmpty());
        QVERIFY(!e->formError().isEmpty());

        // Classification: choosing a department enables the category picker with its choices.
        auto* department = e->findChild<QComboBox*>("departmentPicker");
        auto* category = e->findChild<QComboBox*>("categoryPicker");
        QVERIFY(!category->isEnabled());
        const int grocery = department->findText(QStringLiteral("Grocery"));
        department->setCurrentIndex(grocery);
        emit department->activated(grocery);
        QVERIFY(category->isEnabled());
        QCOMPARE(category->count(), 1 + 2); // Beverages, Staples
        const int staples = category->findText(QStringLiteral("Staples"));
        category->setCurrentIndex(staples);
        emit category->activated(staples);

        QTest::mouseClick(e->findChild<QPushButton*>("generateBarcodeButton"), Qt::LeftButton);
        QCOMPARE(e->findChild<QLineEdit*>("barcodeField")->text(), ItemNumbering::ean13(7));
        QTest::mouseClick(e->findChild<QPushButton*>("addUnitButton"), Qt::LeftButton);
        QTest::mouseClick(e->findChild<QPushButton*>("addUnitButton"), Qt::LeftButton);
        QList<QWidget*> rows = e->findChildren<QWidget*>("unitRow");
        QCOMPARE(rows.size(), 2);
        type(rows[1]->findChild<QLineEdit*>("unitNameField"), QStringLiteral("Carton"));
        type(rows[1]->findChild<QLineEdit*>("unitFactorField"), QStringLiteral("24"));
        type(rows[1]->findChild<QLineEdit*>("unitSellField"), QStringLiteral("210"));
        for (QWidget* row : rows)
            QTest::mouseClick(row->findChild<QPushButton*>("generateUnitBarcodeButton"), Qt::LeftButton);
        QCOMPARE(rows[0]->findChild<QLineEdit*>("unitBarcodeField")->text(), ItemNumbering::ean13(71));
        QCOMPARE(rows[1]->findChild<QLineEdit*>("unitBarcodeField")->text(), ItemNumbering::ean13(72));
        type(e->findChild<QLineEdit*>("priceField"), QStringLiteral("12.5"));

        QTest::mouseClick(e->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QVERIFY(e->isSaving());
        // A second click while saving sends nothing more.
        QTest::mouseClick(e->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QTRY_VERIFY(!editor());
        QTRY_COMPARE(TransientMessages::instance().history(), QStringList{"Item added successfully!"});
        QCOMPARE(refreshed, 1);
        QTRY_COMPARE(screen->itemList().size(), std::size_t(7));
        const Item created = screen->itemList().back();
        QCOMPARE(created.itemCode.text(), QStringLiteral("SKU-0007"));
        QCOMPARE(created.itemName.text(), QStringLiteral("Dates 1kg"));
        QCOMPARE(created.department.text(), QStringLiteral("Grocery"));
        QCOMPARE(created.category.text(), QStringLiteral("Staples"));
        QCOMPARE(created.sellingPrice.numberOnly(), 12.5);
        QCOMPARE(created.stockQty.numberOnly(), 100.0);
        QCOMPARE(created.alternateUnits.size(), std::size_t(2));
        QCOMPARE(created.alternateUnits[1].unitName.text(), QStringLiteral("Carton"));
        QCOMPARE(created.alternateUnits[1].barcode.text(), ItemNumbering::ean13(72));

        // The registry finds it by its unit barcode.
        screen->setSearchText(ItemNumbering::ean13(7));
        QCOMPARE(screen->visibleRows().size(), std::size_t(1));
    }

    void refusedSaveKeepsTheInput()
    {
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        screen->_showAddItemDialog();
        ItemEditorDialog* e = editor();
        type(e->findChild<QLineEdit*>("itemCodeField"), QStringLiteral("sku-0001"));
        type(e->findChild<QLineEdit*>("itemNameField"), QStringLiteral("Second coffee"));
        QTest::mouseClick(e->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QTRY_VERIFY(!e->isSaving());
        QVERIFY(e->formError().contains(QStringLiteral("already used")));
        QVERIFY(e->findChild<QLabel*>("formErrorText")->isVisible());
        QCOMPARE(e->findChild<QLineEdit*>("itemNameField")->text(), QStringLiteral("Second coffee"));
        QVERIFY(e->findChild<BusyButton*>("saveButton")->isEnabled());
        // A typo in a number stops the save before any request, naming the field.
        type(e->findChild<QLineEdit*>("itemCodeField"), QStringLiteral("SKU-0100"));
        type(e->findChild<QLineEdit*>("priceField"), QStringLiteral("12,50"));
        QTest::mouseClick(e->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QVERIFY(!e->isSaving());
        QCOMPARE(e->formError(), QStringLiteral("Base Selling Price must be a number."));
        QTest::mouseClick(e->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!editor());
        QCOMPARE(refreshed, 0);
    }

    void escapeClosesTheEditor()
    {
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        const std::size_t before = screen->itemList().size();
        screen->_showAddItemDialog();
        ItemEditorDialog* e = editor();
        QVERIFY(e);
        // Escape pressed while typing in a field closes the editor and saves nothing, as it
        // closes the other dialogs; a click outside still leaves it open.
        auto* name = e->findChild<QLineEdit*>("itemNameField");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Half typed"));
        QTest::keyClick(name, Qt::Key_Escape);
        QTRY_VERIFY(!editor());
        QCOMPARE(refreshed, 0);
        QCOMPARE(screen->itemList().size(), before);
    }

    void editingKeepsTheStock()
    {
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        const Item coffee = screen->itemList().front(); // 120 opening, 12 sold by the demo invoice and sale
        QCOMPARE(coffee.stockQty.number(), 108.0);
        screen->_showAddItemDialog(coffee);
        ItemEditorDialog* e = editor();
        QCOMPARE(e->findChild<QLineEdit*>("stockField")->text(), QStringLiteral("108.0"));
        QCOMPARE(e->findChild<QPushButton*>("saveButton")->text(), QStringLiteral("Save Changes"));
        type(e->findChild<QLineEdit*>("itemNameField"), QStringLiteral("Arabica Coffee Beans 1 kg"));
        QTest::mouseClick(e->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QTRY_VERIFY(!editor());
        QTRY_COMPARE(TransientMessages::instance().history(), QStringList{"Item updated successfully!"});
        QTRY_COMPARE(screen->itemList().front().itemName.text(), QStringLiteral("Arabica Coffee Beans 1 kg"));
        QCOMPARE(screen->itemList().front().stockQty.number(), 108.0);
    }

    void staleEditorNeverUndoesASale()
    {
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        const Item water = screen->itemList().at(1);
        QCOMPARE(water.itemName.text(), QStringLiteral("Mineral Water 500ml"));
        const double opened = water.stockQty.number();

        // A price-only save after a sale keeps the sale.
        screen->_showAddItemDialog(water);
        ItemEditorDialog* e = editor();
        sellElsewhere(2, 10);
        if (QTest::currentTestFailed()) return;
        type(e->findChild<QLineEdit*>("priceField"), QStringLiteral("1.5"));
        QTest::mouseClick(e->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QTRY_VERIFY(!editor());
        QTRY_COMPARE(screen->itemList().at(1).sellingPrice.number(), 1.5);
        QCOMPARE(screen->itemList().at(1).stockQty.number(), opened - 10);

        // A stock typed over a figure that has moved since is refused, naming the stock now; the
        // editor keeps its values and nothing is written.
        screen->_showAddItemDialog(screen->itemList().at(1));
        e = editor();
        sellElsewhere(2, 5);
        if (QTest::currentTestFailed()) return;
        type(e->findChild<QLineEdit*>("stockField"), QStringLiteral("5000"));
        type(e->findChild<QLineEdit*>("priceField"), QStringLiteral("1.75"));
        QTest::mouseClick(e->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QVERIFY(e->isSaving());
        QTRY_VERIFY(!e->isSaving());
        const QString now = QString::number(opened - 15, 'g', 15);
        QCOMPARE(e->formError(), QStringLiteral("Stock changed since you opened this item (now %1)").arg(now));
        QCOMPARE(e->findChild<QLineEdit*>("stockField")->text(), QStringLiteral("5000"));
        const ApiReply list = srv_.server().handle("GET", "/kestrova_backend/api/masters/items", {{"dataid", dataid_}}, {});
        QCOMPARE(list.body["data"][1]["stock_qty"].get<double>(), opened - 15);
        QCOMPARE(list.body["data"][1]["selling_price"].get<double>(), 1.5);
    }

    void quickAddSelectsTheNewDepartment()
    {
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        screen->_showAddItemDialog();
        ItemEditorDialog* e = editor();
        e->promptAddClassification(QStringLiteral("department"));
        auto* field = window->findChild<QLineEdit*>("quickAddName");
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("Bakery"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(e->draft().department, std::optional<QString>(QStringLiteral("Bakery")));
        QCOMPARE(e->findChild<QComboBox*>("departmentPicker")->currentText(), QStringLiteral("Bakery"));
        QVERIFY(e->departmentId().has_value());
        // A duplicate is refused with the server's message; the editor keeps its values.
        e->promptAddClassification(QStringLiteral("department"));
        field = window->findChild<QLineEdit*>("quickAddName");
        QTest::keyClicks(field, QStringLiteral("bakery"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(TransientMessages::instance().history(), QStringList{"Duplicate entry."});
        QCOMPARE(e->draft().department, std::optional<QString>(QStringLiteral("Bakery")));
        QCOMPARE(refreshed, 0);
    }

    // The editor's quick-add dialogs open with the focus in their name field.
    void quickAddFocusesItsName_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("department") << "department";
        QTest::newRow("category") << "category";
        QTest::newRow("subcategory") << "subcategory";
    }
    void quickAddFocusesItsName()
    {
        QFETCH(QString, type);
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        screen->_showAddItemDialog();
        editor()->promptAddClassification(type);
        auto* field = window->findChild<QLineEdit*>("quickAddName");
        QVERIFY(field);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    }

    void rowActionsOpenTheirOwnItem_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column"); // -1: the ledger button, -2: the edit button
        QTest::addColumn<bool>("sheet");
        QTest::newRow("edit, second row") << 1 << -2 << false;
        QTest::newRow("ledger, third row") << 2 << -1 << true;
        QTest::newRow("the name opens the sheet") << 3 << 1 << true;
        QTest::newRow("the barcodes open the sheet") << 4 << 6 << true;
    }
    void rowActionsOpenTheirOwnItem()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, sheet);
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        auto* table = screen->findChild<ItemsRegistryView*>("itemsTable");
        // The list searched down to its "e"s: the rows are no longer the list's own positions.
        screen->setSearchText(QStringLiteral("e"));
        QVERIFY(table->model()->rowCount() > 4);
        const Item expected = screen->visibleRows()[std::size_t(row)];
        // A click needs the cell in sight: the actions stand past the window's width.
        table->scrollTo(table->model()->index(row, column < 0 ? ItemsTableModel::kActionsColumn : column));
        QPoint at;
        if (column == -1)
            at = table->actionRect(row, ItemActionsDelegate::LedgerAction).center();
        else if (column == -2)
            at = table->actionRect(row, ItemActionsDelegate::EditAction).center();
        else
            at = table->visualRect(table->model()->index(row, column)).center();
        QVERIFY(table->viewport()->rect().contains(at));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        if (sheet) {
            QTRY_VERIFY(window->findChild<ItemSheet*>());
            QVERIFY(!editor());
            QCOMPARE(window->findChild<ItemSheet*>()->item().itemCode.text(), expected.itemCode.text());
        } else {
            QTRY_VERIFY(editor());
            QCOMPARE(editor()->findChild<QLineEdit*>("itemCodeField")->text(), expected.itemCode.text());
            QCOMPARE(editor()->findChild<QLineEdit*>("itemNameField")->text(), expected.itemName.text());
        }
        // Between the buttons nothing opens.
        if (column == -2) {
            QTest::mouseClick(editor()->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
            QTRY_VERIFY(!editor());
            const QRect ledger = table->actionRect(row, ItemActionsDelegate::LedgerAction);
            const QRect edit = table->actionRect(row, ItemActionsDelegate::EditAction);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              QPoint((qMin(ledger.right(), edit.right()) + qMax(ledger.left(), edit.left())) / 2, edit.center().y()));
            QTest::qWait(0);
            QVERIFY(!editor());
            QVERIFY(!window->findChild<ItemSheet*>());
        }
    }

    void sheetShowsProfileAndMovements()
    {
        ItemsScreen* screen = open();
        QTRY_VERIFY(!screen->isLoading());
        auto* table = screen->findChild<ItemsRegistryView*>("itemsTable");
        table->scrollTo(table->model()->index(0, ItemsTableModel::kActionsColumn));
        QTRY_VERIFY(table->viewport()->rect().contains(table->actionRect(0, ItemActionsDelegate::LedgerAction)));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->actionRect(0, ItemActionsDelegate::LedgerAction).center());
        ItemSheet* sheet = window->findChild<ItemSheet*>();
        QVERIFY(sheet);
        QCOMPARE(sheet->tabs()->currentIndex(), 0);
        QCOMPARE(sheet->findChild<QLabel*>("packUnitTitle")->text(), QStringLiteral("Carton (1 Carton = 12.0 Pcs)"));
        QTRY_VERIFY(!sheet->isLoading());
        QVERIFY(!sheet->movements().empty());
        QCOMPARE(sheet->movements().front().cells[ItemMovements::KindColumn], QStringLiteral("Sales"));
        auto* tx = sheet->findChild<ItemMovementsView*>("transactionsTable");
        QVERIFY(tx && tx->model()->rowCount() >= 1);
        QCOMPARE(tx->model()->index(0, ItemMovements::QtyInColumn).data().toString(), QStringLiteral("-")); // qty in 0
        QCOMPARE(tx->model()->index(0, ItemMovements::KindColumn).data(ItemMovementsModel::IsSaleRole).toBool(), true);
        auto* modal = window->findChild<ModalSheet*>();
        QVERIFY(modal->panelTarget().height() <= int(window->height() * 0.85) + 1);
        // Escape closes it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        QTRY_VERIFY(!window->findChild<ItemSheet*>());
    }
};

KESTROVA_TEST_MAIN(TestItemsScreen)
#include "tst_items_screen.moc"

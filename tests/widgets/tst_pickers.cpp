/*
 * Tests the contact and item picker fields together with the list models, search keys and modal
 * dialogs behind them. Each filter test runs one query twice: once against the records directly
 * and once against keys built from the same shared list, and it expects the same visible names
 * both times, so the two search paths must stay in step. The dialog tests click a field to open
 * its modal child, type into the search field, and check the empty label, the list, and the
 * callback that hands the choice back. The barcode tests first compare the keys' barcode tables
 * with the dialog's static record scans, then check when a typed barcode picks at once, waits for
 * Enter, or never picks.
 */
#include "test_main.h"

#include "widgets/searchable_contact_dropdown.h"
#include "widgets/searchable_item_dropdown.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Lets QTest data columns carry Json values; addColumn<Json> and QFETCH(Json, ...) below depend on
// this declaration.
Q_DECLARE_METATYPE(Json)

namespace {

// Five ledgers covering the contact search cases: numeric and string ids, name versus
// company_name, vat_number versus trn, a multi-line address, a right-to-left name, and record 3,
// which has only an email. The tests expect four of them to be listed, never record 3.
SharedRecords<Ledger> ledgers()
{
    return Ledger::decodeShared({
        Json::parse(R"({"id":1,"name":"Acme Trading","email":"info@acme.ae","phone":"0501234567","vat_number":"100200300","address":"Dubai\nDeira"})"),
        Json::parse(R"({"id":"L-2","company_name":"Blue Sea LLC","phone":"04 555","trn":"777"})"),
        Json::parse(R"({"id":3,"email":"nobody@x.ae"})"),
        Json::parse(R"({"id":5,"name":"Cash Account","group_type":"Asset"})"),
        Json::parse(R"({"id":6,"name":"شركة النور","vat_number":"300111"})"),
    });
}

// Six items in name order, so a row index in itemEntryTexts is a position in this list. They cover
// fractional and negative stock, a barcode with blanks around it, alternate units with and without
// barcodes, alternate_units that is not a list, and barcodes that begin longer ones ("123" of
// "1234567", "900" of "900100").
SharedItems catalogue()
{
    return ItemRecords::shared({
        Json::parse(R"({"id":1,"item_name":"Apple Juice","item_code":"AJ-1","barcode":"123","hsn_code":"2009","department":"Beverages","category":"Juices","selling_price":4.5,"purchase_price":3,"stock_qty":3.4,"unit":"Btl"})"),
        Json::parse(R"({"id":2,"item_name":"Apple Juice Crate","item_code":"AJ-24","barcode":"1234567","selling_price":96,"purchase_price":70,"stock_qty":5.6})"),
        Json::parse(R"({"id":3,"item_name":"Bread","item_code":"BR","barcode":" 555 ","stock_qty":5,"alternate_units":[{"unit_name":"Tray","barcode":"555999"}]})"),
        Json::parse(R"({"id":4,"item_name":"Cheese","barcode":"ABC","stock_qty":10})"),
        Json::parse(R"({"id":5,"item_name":"Dates","item_code":"DT","stock_qty":-0.2,"alternate_units":[{"barcode":"900100"},{"barcode":"X-9"}]})"),
        Json::parse(R"({"id":6,"item_name":"Eggs","barcode":"900","category":"Dairy & Eggs","stock_qty":2.5,"alternate_units":"none"})"),
    });
}

// Collects the column 0 display text of every row in row order, so a comparison checks both which
// rows pass the filter and the order they stay in.
QStringList visibleNames(const QAbstractItemModel* model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

// Looks for the dialog among the field's children by object name, so the field must parent the
// dialog and name it. A missing or never-exposed dialog comes back as null, which each caller
// rejects with QVERIFY.
template <typename Dialog>
Dialog* openDialog(QWidget* field, const char* name)
{
    QTest::mouseClick(field, Qt::LeftButton);
    auto* dialog = field->findChild<Dialog*>(QString::fromLatin1(name));
    // A dialog that never shows is no dialog to test.
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

} // namespace

// Each *_data slot fills the rows for the slot of the same name without the suffix; QTest runs
// that slot once per row.
class TestPickers : public QObject {
    Q_OBJECT

private slots:
    // ---- contacts ----

    void contactSelection_data()
    {
        // In the "everything" row vat_number wins over trn ("100", not "x"). Output keys come out
        // in a fixed order whatever the input order is.
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("json");
        QTest::newRow("everything") << Json::parse(R"({"address":"Dubai\nDeira","id":1,"name":"Acme","vat_number":"100","trn":"x","phone":"050","email":"a@b"})")
                                    << R"({"id":1,"name":"Acme","trn":"100","phone":"050","email":"a@b","address":"Dubai\nDeira"})";
        // company_name stands in for a missing name, and absent fields turn into empty strings.
        QTest::newRow("company name and trn") << Json::parse(R"({"id":"L-2","company_name":"Blue","trn":"777"})")
                                              << R"({"id":"L-2","name":"Blue","trn":"777","phone":"","email":"","address":""})";
        // A missing id dumps as null, and the numeric phone 5012 becomes the string "5012".
        QTest::newRow("no id") << Json::parse(R"({"name":"N","phone":5012})")
                               << R"({"id":null,"name":"N","trn":"","phone":"5012","email":"","address":""})";
        // A null name falls back to company_name; the fractional id 2.5 passes through as a
        // number.
        QTest::newRow("null name falls back") << Json::parse(R"({"id":2.5,"name":null,"company_name":"C"})")
                                              << R"({"id":2.5,"name":"C","trn":"","phone":"","email":"","address":""})";
    }
    void contactSelection()
    {
        QFETCH(Json, record);
        QFETCH(QString, json);
        // Compares dumped bytes, not parsed values, so key order and number formatting are part of
        // what is checked.
        QCOMPARE(JsonUtil::dump(ContactSelection::fromRecord(Ledger::fromJson(record)).toJson()), json.toUtf8());
    }

    void contactFilter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        // Record 3 is left out of every expected list, and the rest keep the order they have in
        // ledgers().
        const QStringList named{"Acme Trading", "Blue Sea LLC", "Cash Account", "شركة النور"};
        QTest::newRow("empty") << "" << named;
        // A blank query behaves as empty and lists everything, so queries are trimmed before
        // matching.
        QTest::newRow("blanks only") << "   " << named;
        QTest::newRow("phone anywhere") << "050" << QStringList{"Acme Trading"};
        QTest::newRow("name, any case") << " ACME " << QStringList{"Acme Trading"};
        QTest::newRow("company name") << "blue" << QStringList{"Blue Sea LLC"};
        // Blue Sea LLC has a trn but no vat_number, and its trn is still searched as its tax
        // number.
        QTest::newRow("trn when no vat number") << "777" << QStringList{"Blue Sea LLC"};
        QTest::newRow("vat number") << "300111" << QStringList{"شركة النور"};
        QTest::newRow("email") << "INFO@" << QStringList{"Acme Trading"};
        QTest::newRow("Arabic") << "النور" << QStringList{"شركة النور"};
        // Acme's address holds "Deira" and Blue Sea's id is "L-2", yet neither query matches:
        // address and id are not searched.
        QTest::newRow("address is not searched") << "deira" << QStringList{};
        QTest::newRow("id is not searched") << "L-2" << QStringList{};
        // "nobody" sits in record 3's email, but that record is never listed, so nothing shows.
        QTest::newRow("unnamed record never") << "nobody" << QStringList{};
    }
    void contactFilter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        const SharedRecords<Ledger> list = ledgers();
        // Without keys, the model filters by scanning the records.
        ContactListModel model(list);
        model.setQuery(query);
        QCOMPARE(visibleNames(&model), names); // read from the records
        // Setting keys after the query must re-filter with the current query, or the second
        // comparison would see stale rows.
        model.setKeys(ContactSearchKeys::build(list));
        QVERIFY(model.hasKeys());
        QCOMPARE(visibleNames(&model), names); // and from the keys
    }

    void contactSubtitle_data()
    {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("subtitle");
        // Parts are joined with " | " in the order TRN, Phone, Addr; email is dropped; line breaks
        // in the address become ", ".
        QTest::newRow("all parts, email left out")
            << Json::parse(R"({"name":"A","vat_number":"1","phone":"2","email":"e","address":"L1\nL2"})")
            << "TRN: 1 | Phone: 2 | Addr: L1, L2";
        // Empty parts are dropped along with their separators, leaving an empty string.
        QTest::newRow("nothing") << Json::parse(R"({"name":"A","trn":"","phone":"","address":""})") << "";
        // "\r\n" counts as one break, so "a\r\nb\nc" gives "a, b, c" with no empty part between a
        // and b.
        QTest::newRow("address only, Windows breaks") << Json::parse(R"({"name":"A","address":"a\r\nb\nc"})")
                                                      << "Addr: a, b, c";
        QTest::newRow("phone only") << Json::parse(R"({"name":"A","phone":"04"})") << "Phone: 04";
    }
    void contactSubtitle()
    {
        QFETCH(Json, record);
        QFETCH(QString, subtitle);
        QCOMPARE(ContactSearchModal::subtitle(Ledger::fromJson(record)), subtitle);
    }

    void contactField_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("isSelection");
        // Empty or blank selections show "Search & Select <label>..."; a non-blank name is shown
        // untrimmed, as " Acme ".
        QTest::newRow("prompt") << "" << "Customer" << "Search & Select Customer..." << false;
        QTest::newRow("blanks give the prompt") << "   " << "Supplier / Vendor" << "Search & Select Supplier / Vendor..." << false;
        QTest::newRow("name as given") << " Acme " << "Customer" << " Acme " << true;
    }
    void contactField()
    {
        QFETCH(QString, selected);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QFETCH(bool, isSelection);
        SearchableContactDropdown field(selected, ledgers(), label, {});
        QCOMPARE(field.displayText(), shown);
        QCOMPARE(field.showsSelection(), isSelection);
    }

    // The field's text sits at its start: on the left in a left-to-right window, on the right in
    // a right-to-left one, the icon at the other end in both.
    void fieldTextAtItsStart_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("contact");
        QTest::newRow("contact, left to right") << false << true;
        QTest::newRow("contact, right to left") << true << true;
        QTest::newRow("item, left to right") << false << false;
        QTest::newRow("item, right to left") << true << false;
    }
    void fieldTextAtItsStart()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(bool, contact);
        // Both field kinds are held through PickerField, so the same grab-and-count check covers
        // each.
        std::unique_ptr<PickerField> field;
        if (contact)
            field = std::make_unique<SearchableContactDropdown>(QStringLiteral("Acme"), ledgers(), QStringLiteral("Customer"),
                                                                SearchableContactDropdown::SelectionCallback{});
        else
            field = std::make_unique<SearchableItemDropdown>(std::optional<qint64>(4), catalogue(), QStringLiteral("AED"),
                                                             SearchableItemDropdown::SelectionCallback{}, false);
        // As the shell sets it for Arabic: the application's direction, which new widgets take.
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // The field already exists when the application direction changes, so its own direction is
        // set as well.
        field->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        field->resize(400, 40);
        // grab() renders the widget into a pixmap without the field being shown.
        const QImage shot = field->grab().toImage();
        // The application direction is restored straight after the grab, so later tests run left
        // to right.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        // The pixel at x 200, the middle of the 400-wide field, is taken as the background, so the
        // text must not reach the centre.
        const QRgb background = shot.pixel(200, shot.height() / 2);
        // Ink in the inner parts of either half (clear of the icon at the ends).
        const auto ink = [&](int from, int to) {
            int n = 0;
            for (int x = from; x < to; ++x)
                for (int y = 8; y < shot.height() - 8; ++y)
                    n += shot.pixel(x, y) != background;
            return n;
        };
        // Both ranges lie 36 px in from an end and 20 px from the centre (36..179 and 220..363),
        // and rows skip 8 px top and bottom, keeping the icon and the border out of the counts.
        const int left = ink(36, 180), right = ink(220, 364);
        // On failure the message prints both ink counts.
        QVERIFY2(rightToLeft ? right > 0 && left == 0 : left > 0 && right == 0, qPrintable(QStringLiteral("left %1, right %2").arg(left).arg(right)));
    }

    void contactDialogSearchesAndHandsBack()
    {
        QWidget host;
        host.resize(1000, 700);
        auto* layout = new QVBoxLayout(&host);
        QList<ContactSelection> chosen;
        // Set inside the callback, so the test can check that the choice is handed back while the
        // dialog is still visible.
        bool dialogOpenAtCallback = false;
        auto* field = new SearchableContactDropdown(QString(), ledgers(), QStringLiteral("Customer"), {}, &host);
        field->setOnSelected([&](const ContactSelection& s) {
            chosen << s;
            auto* d = field->findChild<ContactSearchModal*>();
            dialogOpenAtCallback = d && d->isVisible();
        });
        layout->addWidget(field);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // The QPointer goes null once the dialog deletes itself after a choice or a close, which
        // the QTRY_VERIFY(!dialog) checks wait for.
        QPointer<ContactSearchModal> dialog = openDialog<ContactSearchModal>(field, "contactSearchDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->size(), QSize(550, 500));
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Search & Select Customer"));
        QCOMPARE(dialog->searchField()->placeholderText(), QStringLiteral("Search Customer name, TRN, phone, email..."));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->searchField()));
        // Four rows, not five: record 3 is never listed.
        QCOMPARE(dialog->model()->rowCount(), 4);

        // keyClicks types one character at a time, so the query is updated on every keystroke.
        QTest::keyClicks(dialog->searchField(), QStringLiteral("zzz"));
        QCOMPARE(dialog->searchQuery(), QStringLiteral("zzz"));
        QVERIFY(!dialog->showsList());
        // With no match, the list is hidden and the empty label names the label lowercased, plus
        // "s".
        QCOMPARE(dialog->emptyLabel()->text(), QStringLiteral("No customers found matching search."));

        dialog->searchField()->clear();
        QCOMPARE(dialog->searchQuery(), QString());
        QVERIFY(dialog->showsList());
        QTest::keyClicks(dialog->searchField(), QStringLiteral("777"));
        QCOMPARE(visibleNames(dialog->model()), QStringList{"Blue Sea LLC"});

        QListView* list = dialog->listView();
        // Clicking the centre of row 0's visual rect picks that row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(dialog->model()->index(0, 0)).center());
        QCOMPARE(chosen.size(), 1);
        QVERIFY(dialogOpenAtCallback);
        QCOMPARE(chosen[0].name, QStringLiteral("Blue Sea LLC"));
        QVERIFY(chosen[0].id == Json("L-2"));
        QCOMPARE(chosen[0].trn, QStringLiteral("777"));
        // The dialog closes after the callback returns.
        QTRY_VERIFY(!dialog);
        // The field keeps nothing: it shows the choice only when the form passes it back.
        QVERIFY(!field->showsSelection());
        // The form passes the chosen name back through setSelectedName; only then does the field
        // show it.
        field->setSelectedName(chosen[0].name);
        QCOMPARE(field->displayText(), QStringLiteral("Blue Sea LLC"));
    }

    void contactDialogCloseButtonChoosesNothing()
    {
        int calls = 0;
        SearchableContactDropdown field(QString(), ledgers(), QStringLiteral("Vendor / Party"),
                                        [&](const ContactSelection&) { ++calls; });
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QPointer<ContactSearchModal> dialog = openDialog<ContactSearchModal>(&field, "contactSearchDialog");
        QVERIFY(dialog);
        // The label "Vendor / Party" becomes "vendor / partys": lowercased and given an "s"
        // whatever the word is.
        QCOMPARE(dialog->emptyLabel()->text(), QStringLiteral("No vendor / partys found matching search."));
        // The close button closes the dialog without calling the selection callback.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QCOMPARE(calls, 0);
    }

    // ---- items ----

    void itemFilter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        const QStringList all{"Apple Juice", "Apple Juice Crate", "Bread", "Cheese", "Dates", "Eggs"};
        QTest::newRow("empty") << "" << all;
        QTest::newRow("blanks") << "  " << all;
        QTest::newRow("name") << "apple" << QStringList{"Apple Juice", "Apple Juice Crate"};
        // Matching is by substring and ignores case, so "aj-2" finds the code "AJ-24" but not
        // "AJ-1".
        QTest::newRow("code") << "aj-2" << QStringList{"Apple Juice Crate"};
        // "234" lies inside the barcode "1234567", so barcodes match in part.
        QTest::newRow("barcode part") << "234" << QStringList{"Apple Juice Crate"};
        QTest::newRow("hsn") << "2009" << QStringList{"Apple Juice"};
        QTest::newRow("department") << "BEVER" << QStringList{"Apple Juice"};
        QTest::newRow("category") << "dairy" << QStringList{"Eggs"};
        // "x-" appears only in the second alternate barcode of Dates, "X-9".
        QTest::newRow("alternate unit barcode part") << "x-" << QStringList{"Dates"};
        // "900" is Eggs' own barcode and begins Dates' alternate "900100"; Dates comes first,
        // following list order.
        QTest::newRow("alternate and own barcodes") << "900" << QStringList{"Dates", "Eggs"};
        // Bread's alternate unit is named "Tray", yet "tray" finds nothing: unit names are not
        // searched.
        QTest::newRow("unit name is not searched") << "tray" << QStringList{};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void itemFilter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        const SharedItems list = catalogue();
        ItemListModel model(list, QStringLiteral("AED"), false);
        model.setQuery(query);
        QCOMPARE(visibleNames(&model), names); // read from the records
        model.setKeys(ItemSearchKeys::build(list));
        QVERIFY(model.hasKeys());
        QCOMPARE(visibleNames(&model), names); // and from the keys
    }

    // Typed one text after the other, the keys find what the records do at every step: a text
    // that holds the one before looks only at its rows, any other looks at the whole list.
    void searchFollowsTheTyping_data()
    {
        QTest::addColumn<QStringList>("texts");
        // The rows mix narrowing steps ("a" to "ap") with widening ones ("apple juice" back to
        // "ap", or to ""), so both branches of the keys' search run.
        QTest::newRow("growing and shrinking") << QStringList{"a", "ap", "app", "apple juice c", "apple juice", "ap", "", "e"};
        QTest::newRow("a text that does not hold the one before") << QStringList{"juice", "juice c", "uice", "crate", "rate"};
        QTest::newRow("blanks around") << QStringList{" apple", "apple ", "  apple juice  ", " "};
        QTest::newRow("across two texts") << QStringList{"9", "90", "900", "9001", "900100", "00"};
        // "juiceaj" spans the end of one item's name and the start of its code "AJ-1"; like the
        // record scan, the keys must not match it.
        QTest::newRow("never across a text's end") << QStringList{"juice", "juiceaj", "ice aj-1", "aj-1"};
        // Typing the character 0xFFFF, alone or after "a", must still agree with the record scan.
        QTest::newRow("an end mark typed") << QStringList{"a", QStringLiteral("a") + QChar(0xFFFF), QString(QChar(0xFFFF))};
        QTest::newRow("case") << QStringList{"BREAD", "bReAd", "DAIRY & E"};
    }
    void searchFollowsTheTyping()
    {
        QFETCH(QStringList, texts);
        const SharedItems list = catalogue();
        ItemListModel byRecords(list, QStringLiteral("AED"), false);
        ItemListModel byKeys(list, QStringLiteral("AED"), false);
        byKeys.setKeys(ItemSearchKeys::build(list));
        // Each step compares right after its query, so a keys result narrowed from the step before
        // is checked against a full scan every time.
        for (const QString& text : texts) {
            byRecords.setQuery(text);
            byKeys.setQuery(text);
            QCOMPARE(visibleNames(&byKeys), visibleNames(&byRecords));
        }
    }

    // The dialog's current entry stays on its item while the search narrows around it.
    void currentEntryStaysWhileTheSearchNarrows()
    {
        const SharedItems items = catalogue();
        SearchableItemDropdown field(std::nullopt, items, QStringLiteral("AED"), {}, false);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        // The keys may not exist right after the field is built, so the test waits for them.
        QTRY_VERIFY(field.keys());
        QPointer<ItemSearchModal> dialog = openDialog<ItemSearchModal>(&field, "itemSearchDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->model()->hasKeys());
        QTest::keyClicks(dialog->searchField(), QStringLiteral("apple"));
        // After "apple", row 1 is Apple Juice Crate.
        dialog->listView()->setCurrentIndex(dialog->model()->index(1, 0));
        // At "apple juice c" only the Crate remains, now at row 0, and the current index must
        // follow it from row 1 to row 0.
        QTest::keyClicks(dialog->searchField(), QStringLiteral(" juice c"));
        QCOMPARE(visibleNames(dialog->model()), QStringList{"Apple Juice Crate"});
        QCOMPARE(dialog->listView()->currentIndex().row(), 0);
        dialog->reject();
        QTRY_VERIFY(!dialog);
    }

    // Every field of one list shares one set of keys, made once; a list that grew in place gets
    // keys of its own.
    void fieldsOfOneListShareTheirKeys()
    {
        const SharedItems items = catalogue();
        SearchableItemDropdown first(std::nullopt, items, QStringLiteral("AED"), {}, false);
        SearchableItemDropdown second(std::nullopt, items, QStringLiteral("AED"), {}, false);
        QTRY_VERIFY(first.keys() && second.keys());
        // Same pointer: both fields of one shared list hold one keys object.
        QCOMPARE(first.keys(), second.keys());
        QVERIFY(first.keys()->madeFrom(items));
        SearchableItemDropdown third(std::nullopt, items, QStringLiteral("AED"), {}, false);
        // A plain QCOMPARE with no wait: keys already made for this list are handed over when the
        // field is built.
        QCOMPARE(third.keys(), first.keys()); // made already: handed over at once
        // A copy of the records grown by one item is a new shared list, so it gets keys of its own
        // with 7 entries.
        RecordList<Item> more(*items);
        more.push_back(Item::fromJson(Json::parse(R"({"id":7,"item_name":"Figs"})")));
        const SharedItems grownItems = makeSharedRecords(std::move(more));
        SearchableItemDropdown grown(std::nullopt, grownItems, QStringLiteral("AED"), {}, false);
        QTRY_VERIFY(grown.keys());
        QVERIFY(grown.keys() != first.keys());
        QVERIFY(grown.keys()->madeFrom(grownItems));
        QVERIFY(!grown.keys()->madeFrom(items));
        QCOMPARE(grown.keys()->listed(), size_t(7));

        const SharedRecords<Ledger> contacts = ledgers();
        SearchableContactDropdown a(QString(), contacts, QStringLiteral("Customer"), {});
        SearchableContactDropdown b(QString(), contacts, QStringLiteral("Customer"), {});
        QTRY_VERIFY(a.keys() && b.keys());
        QCOMPARE(a.keys(), b.keys());
        // Four, not five: the unnamed ledger is never listed.
        QCOMPARE(a.keys()->listed(), size_t(4)); // the unnamed record is never listed
    }

    void itemEntryTexts_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("isPurchase");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QRgb>("colour");
        // Apple Juice, selling: price 4.5 shows as "AED 4.50" and stock 3.4 rounds to "3 Btl". The
        // detail ends in a blank when an item has no alternate units.
        QTest::newRow("selling, low stock") << 0 << false << "AED 4.50" << "SKU: AJ-1 | Barcode: 123 " << "Stock: 3 Btl"
                                            << QRgb(0xFFD93025);
        // Purchase mode shows purchase_price, 70 as "AED 70.00". Stock 5.6 rounds to 6, and a
        // missing unit shows "Pcs". Stock above 5 gets this second colour.
        QTest::newRow("purchase, rounded up, no unit") << 1 << true << "AED 70.00" << "SKU: AJ-24 | Barcode: 1234567 "
                                                       << "Stock: 6 Pcs" << QRgb(0xFF0F9D58);
        // A missing price shows 0.00. The barcode keeps its blanks, " 555 ", and one alternate
        // unit adds " (+1 unit)". Stock of exactly 5 gets the first colour.
        QTest::newRow("exactly five, one alternate unit") << 2 << false << "AED 0.00" << "SKU: BR | Barcode:  555  (+1 unit)"
                                                       << "Stock: 5 Pcs" << QRgb(0xFFD93025);
        QTest::newRow("no code") << 3 << true << "AED 0.00" << "SKU: - | Barcode: ABC " << "Stock: 10 Pcs" << QRgb(0xFF0F9D58);
        // A missing code or barcode shows "-". Stock -0.2 shows "0", and two alternate units read
        // " (+2 units)".
        QTest::newRow("no barcode, small negative stock") << 4 << false << "AED 0.00" << "SKU: DT | Barcode: - (+2 units)"
                                                          << "Stock: 0 Pcs" << QRgb(0xFFD93025);
        // Stock 2.5 rounds up to 3, and an alternate_units value that is not a list counts as no
        // units.
        QTest::newRow("half rounds up, units not a list") << 5 << false << "AED 0.00" << "SKU: - | Barcode: 900 "
                                                          << "Stock: 3 Pcs" << QRgb(0xFFD93025);
    }
    void itemEntryTexts()
    {
        QFETCH(int, at);
        QFETCH(bool, isPurchase);
        QFETCH(QString, price);
        QFETCH(QString, detail);
        QFETCH(QString, stock);
        QFETCH(QRgb, colour);
        ItemListModel model(catalogue(), QStringLiteral("AED"), isPurchase);
        const QModelIndex i = model.index(at, 0);
        QCOMPARE(i.data(ItemListModel::PriceTextRole).toString(), price);
        QCOMPARE(i.data(ItemListModel::DetailTextRole).toString(), detail);
        QCOMPARE(i.data(ItemListModel::StockTextRole).toString(), stock);
        QCOMPARE(i.data(ItemListModel::StockColorRole).value<QColor>().rgba(), colour);
    }

    void itemField_data()
    {
        QTest::addColumn<qlonglong>("id"); // -1: none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("isSelection");
        QTest::newRow("none") << -1LL << "Search Product / SKU / Barcode..." << false;
        QTest::newRow("known") << 1LL << "Apple Juice (AJ-1)" << true;
        // An empty code still leaves the brackets: "Cheese ()".
        QTest::newRow("no code") << 4LL << "Cheese ()" << true;
        // An id absent from the list shows the prompt and counts as no selection.
        QTest::newRow("not in the list") << 99LL << "Search Product / SKU / Barcode..." << false;
    }
    void itemField()
    {
        QFETCH(qlonglong, id);
        QFETCH(QString, shown);
        QFETCH(bool, isSelection);
        const std::optional<qint64> selected = id < 0 ? std::nullopt : std::optional<qint64>(id);
        SearchableItemDropdown field(selected, catalogue(), QStringLiteral("AED"), {}, true);
        QCOMPARE(field.displayText(), shown);
        QCOMPARE(field.showsSelection(), isSelection);
    }

    void barcodePick_data()
    {
        QTest::addColumn<bool>("keysFirst"); // the list's keys made before the dialog opens
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<qlonglong>("picked"); // -1: nothing
        QTest::addColumn<bool>("pending"); // before Enter
        // Every row runs twice, once with the keys made before the dialog opens and once without
        // waiting for them.
        const struct {
            const char* name;
            const char* typed;
            bool enter;
            qlonglong picked;
            bool pending;
        } rows[] = {
            {"scanner types a whole barcode", "1234567", false, 2LL, false},
            {"whole barcode of which another is longer: waits", "123", false, -1LL, true},
            {"... and Enter picks it", "123", true, 1LL, true},
            {"barcode trimmed on both sides", "555", false, 3LL, false},
            {"typed blanks around", " 555", false, 3LL, false},
            {"another item's unit barcode is longer: waits", "900", false, -1LL, true},
            {"... and Enter picks it (unit)", "900", true, 6LL, true},
            {"unit barcode never picks", "900100", true, -1LL, false},
            {"case matters", "abc", true, -1LL, false},
            {"same case picks", "ABC", false, 4LL, false},
            {"part of a barcode", "12", true, -1LL, false},
            {"blanks", "   ", true, -1LL, false},
        };
        for (const bool keysFirst : {false, true})
            for (const auto& row : rows)
                QTest::addRow("%s%s", row.name, keysFirst ? ", keys made first" : "")
                    << keysFirst << QString::fromLatin1(row.typed) << row.enter << row.picked << row.pending;
    }
    void barcodePick()
    {
        QFETCH(bool, keysFirst);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(qlonglong, picked);
        QFETCH(bool, pending);
        const SharedItems items = catalogue();
        // The keys' barcode tables answer as the records do.
        const auto keys = ItemSearchKeys::build(items);
        const Item* exact = ItemSearchModal::exactBarcodeMatch(*items, typed);
        // The keys must return the same record pointer as the dialog's static scan, or null when
        // it does.
        QCOMPARE(keys->exactBarcode(typed), exact);
        QCOMPARE(keys->longerBarcodeBegins(typed, exact), ItemSearchModal::longerBarcodeBegins(*items, typed, exact));
        QList<const Item*> got;
        SearchableItemDropdown field(std::nullopt, items, QStringLiteral("AED"), [&](const Item& item) { got << &item; }, false);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        // Without this wait the dialog may open before the keys exist, taking the record path
        // instead.
        if (keysFirst)
            QTRY_VERIFY(field.keys());
        QPointer<ItemSearchModal> dialog = openDialog<ItemSearchModal>(&field, "itemSearchDialog");
        QVERIFY(dialog);
        if (keysFirst)
            QVERIFY(dialog->model()->hasKeys());
        // Typing "123" picks nothing yet, because "1234567" begins with it; the pick stays pending
        // until Enter.
        QTest::keyClicks(dialog->searchField(), typed); // one change per character, as a scanner types
        // A pick made while typing may already have closed and deleted the dialog, so each step
        // after typing checks the pointer first.
        if (dialog)
            QCOMPARE(dialog->isPickPending(), pending);
        if (enter && dialog)
            QTest::keyClick(dialog->searchField(), Qt::Key_Return);
        if (picked < 0) {
            QVERIFY(got.isEmpty());
            // With no pick the dialog must still be open; it is rejected so that the final wait
            // ends.
            QVERIFY(dialog && dialog->isVisible());
            dialog->reject();
        } else {
            QCOMPARE(got.size(), 1);
            // The record itself, not a copy.
            const auto at = std::find_if(items->begin(), items->end(), [&](const Item& r) { return r.id == picked; });
            QCOMPARE(got[0], &*at);
        }
        QTRY_VERIFY(!dialog);
    }

    void itemDialogListAndTap()
    {
        QWidget host;
        // 500 is narrower than 600, so the dialog takes 95 % of it: 475.
        host.resize(500, 700); // narrower than 600: 95 % of the width
        auto* layout = new QVBoxLayout(&host);
        const SharedItems items = catalogue();
        const Item* got = nullptr;
        auto* field = new SearchableItemDropdown(std::nullopt, items, QStringLiteral("USD"),
                                                 [&](const Item& item) { got = &item; }, true, &host);
        layout->addWidget(field);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPointer<ItemSearchModal> dialog = openDialog<ItemSearchModal>(field, "itemSearchDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->width(), 475);
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Search Product / SKU / Barcode"));
        QCOMPARE(dialog->searchField()->placeholderText(), QStringLiteral("Type Product Name, SKU, HSN or Scan Barcode..."));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->searchField()));

        QTest::keyClicks(dialog->searchField(), QStringLiteral("qqq"));
        QVERIFY(!dialog->showsList());
        QCOMPARE(dialog->emptyLabel()->text(), QStringLiteral("No products found matching search query."));
        // clear() brings back the full list without picking anything.
        dialog->searchField()->clear(); // what the clear button does: no pick
        QVERIFY(dialog->showsList());
        QCOMPARE(dialog->model()->rowCount(), 6);
        // The currency comes from the field ("USD"), and with isPurchase true, row 1 shows its
        // purchase price, 70.
        QCOMPARE(dialog->model()->index(1, 0).data(ItemListModel::PriceTextRole).toString(), QStringLiteral("USD 70.00"));

        QTest::keyClicks(dialog->searchField(), QStringLiteral("bread"));
        QListView* list = dialog->listView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(dialog->model()->index(0, 0)).center());
        // Bread is item 2 in catalogue(), and the callback gets that exact record.
        QCOMPARE(got, &(*items)[2]);
        QTRY_VERIFY(!dialog);
    }
};

// TestPickers declares Q_OBJECT inside this .cpp, so its moc output is included and compiled here.
KESTROVA_TEST_MAIN(TestPickers)
#include "tst_pickers.moc"

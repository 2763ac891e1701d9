// The POS terminal as a widget: typing a code with "-" in Keyboard mode with lines adds that item
// and changes no other line; line keys act only on an empty field; the screen's keys never reach
// the shell's shortcuts and Ctrl+C copies nothing; the breakpoints follow the window's width; the
// cart lives in the counter session, which the shell keeps across views and ends at sign-out.
#include "screens/shell/gatekeeper.h"
#include "screens/pos/catalog_view.h"
#include "screens/pos/clear_cart_dialog.h"
#include "screens/pos/customer_picker.h"
#include "screens/pos/keyboard_cart_table.h"
#include "pos/entry_grammar.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "pos/sale_request.h"
#include "screens/pos/touch_cart_panel.h"
#include "services/api_client.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "locale/app_locale.h"
#include "widgets/transient_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

SharedItems items()
{
    return ItemRecords::shared({
        Json::parse(R"({"id":1,"item_code":"SKU-0001","barcode":"6291041500213","name":"Arabica Coffee","sales_rate":55,"tax_percent":5,"category_name":"Beverages"})"),
        Json::parse(R"({"id":2,"item_code":"SKU-0002","barcode":6291001200059,"name":"Mineral Water","sales_rate":1.25,"tax_percent":5})"),
        Json::parse(R"({"id":3,"item_code":"SKU-0003","name":"Basmati Rice","sales_rate":34.5,"tax_percent":5})"),
    });
}

// The window the screen sits in; records the keys that reach it (what the shell would see).
class Host : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        keys << e->key();
        e->ignore();
    }
};

} // namespace

class TstPosScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPrefs> m_prefs;
    std::unique_ptr<Host> m_host;
    CounterSession* m_session = nullptr;
    PosScreen* m_screen = nullptr;
    SharedItems m_items = items();

    PosScreen* makeScreen(int width = 1280, const SharedRecords<Ledger>& ledgers = {})
    {
        m_host = std::make_unique<Host>();
        auto* layout = new QVBoxLayout(m_host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_session = new CounterSession(m_host.get());
        m_screen = new PosScreen(Json::object(), Workspace{.ledgers = ledgers, .items = m_items, .baseCurrency = QStringLiteral("AED")},
                                 QStringLiteral("all"), nullptr, nullptr, m_session);
        layout->addWidget(m_screen);
        m_host->resize(width, 760);
        m_host->show();
        m_host->activateWindow();
        if (!QTest::qWaitForWindowExposed(m_host.get()))
            qWarning("window not exposed");
        return m_screen;
    }
    QLineEdit* entry() const { return m_screen->entryField(); }

private slots:
    void init()
    {
        m_prefs = std::make_unique<TempPrefs>();
        TransientMessages::instance().setHost(nullptr);
    }
    void cleanup()
    {
        m_host.reset();
        m_prefs.reset();
    }

    void typingACodeWithDashInKeyboardMode()
    {
        makeScreen();
        m_screen->_updatePosMode(QStringLiteral("Keyboard"));
        PosCart* cart = m_screen->cart();
        cart->addItem((*m_items)[1]);
        cart->addItem((*m_items)[2]);
        QCOMPARE(cart->selectedRowIndex(), 1);
        QTRY_VERIFY(entry()->hasFocus());
        QTest::keyClicks(entry(), QStringLiteral("SKU-0001"));
        QCOMPARE(entry()->text(), QStringLiteral("SKU-0001")); // the "-" typed into the field
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(cart->count(), 3);
        QCOMPARE(cart->lines()[2].code, QStringLiteral("SKU-0001"));
        QCOMPARE(cart->lines()[0].qty, 1.0);
        QCOMPARE(cart->lines()[1].qty, 1.0);
        QCOMPARE(entry()->text(), QString());
        QCOMPARE(TransientMessages::instance().current().text, QStringLiteral("Added 1x \"Arabica Coffee\" to cart"));

        // The mode's own grammar can be typed: "5+" sets the selected line to 5.
        QTest::keyClicks(entry(), QStringLiteral("5+"));
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(cart->lines()[2].qty, 5.0);
        QCOMPARE(cart->lines()[1].qty, 1.0);

        // With the field empty, "+", "-" and Delete act on the selected line; arrows move it.
        QTest::keyClick(entry(), Qt::Key_Up);
        QCOMPARE(cart->selectedRowIndex(), 1);
        QTest::keyClick(entry(), Qt::Key_Plus);
        QCOMPARE(cart->lines()[1].qty, 2.0);
        QTest::keyClick(entry(), Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(cart->lines()[1].qty, 1.0);
        QCOMPARE(entry()->text(), QString());
        QTest::keyClick(entry(), Qt::Key_Delete);
        QCOMPARE(cart->count(), 2);
        QCOMPARE(m_screen->keyboardTable()->rowCount(), 2);
        // The scanned barcode sent as a JSON number matches its digits.
        QTest::keyClicks(entry(), QStringLiteral("6291001200059"));
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(cart->lines()[0].name, QStringLiteral("Mineral Water"));
        QCOMPARE(cart->lines()[0].qty, 2.0);
    }

    // The counter's summary shows the figures the sale is posted with (VAT line by line in cents)
    // and the rate its lines carry: "VAT 5%: " when they share one, "VAT: " when they differ.
    void summaryShowsThePostedVat_data()
    {
        QTest::addColumn<QString>("lines"); // rate, tax % per line (JSON)
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("total");
        // 0.095 of VAT on each line is 0.10 each as posted, not 0.19 on the sum.
        QTest::newRow("one rate") << "[[1.90, 5], [1.90, 5]]" << "VAT 5%: AED 0.20" << "AED 4.00";
        QTest::newRow("two rates") << "[[55, 5], [1.90, 0]]" << "VAT: AED 2.75" << "AED 59.65";
        QTest::newRow("0 % only") << "[[1.90, 0]]" << "VAT 0%: AED 0.00" << "AED 1.90";
    }
    void summaryShowsThePostedVat()
    {
        QFETCH(QString, lines);
        makeScreen();
        m_screen->keyboardTable(); // the summary is the Keyboard Express section's
        int id = 100;
        for (const Json& l : Json::parse(lines.toStdString()))
            m_screen->cart()->addItem(Item::fromJson(Json{{"id", ++id}, {"name", "Line"}, {"sales_rate", l[0]}, {"tax_percent", l[1]}}));
        QTEST(m_screen->findChild<QLabel*>(QStringLiteral("posSummaryVat"))->text(), "vat");
        QTEST(m_screen->findChild<QLabel*>(QStringLiteral("posSummaryTotal"))->text(), "total");
    }

    // The touch cart's VAT caption is the one the sale carries (its rate when the lines share
    // one); in Arabic it is Arabic with the rate read left to right.
    void touchVatCaptionIsTheSalesCaption_data()
    {
        QTest::addColumn<QString>("rates"); // tax % per line (JSON)
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("rate"); // the rate the Arabic shows, empty for none
        QTest::newRow("one rate") << "[5, 5]" << "VAT (5%)" << "5";
        QTest::newRow("two rates") << "[5, 0]" << "VAT" << "";
        QTest::newRow("0 % only") << "[0]" << "VAT (0%)" << "0";
        QTest::newRow("a fraction") << "[12.5, 12.5]" << "VAT (12.5%)" << "12.5";
    }
    void touchVatCaptionIsTheSalesCaption()
    {
        QFETCH(QString, rates);
        QFETCH(QString, rate);
        std::vector<CartLine> lines;
        int id = 100;
        for (const Json& r : Json::parse(rates.toStdString()))
            lines.push_back(CartLine::forItem(Item::fromJson(Json{{"id", ++id}, {"name", "Line"}, {"sales_rate", 1}, {"tax_percent", r}}), 1.0));
        QCOMPARE(TouchCartPanel::vatCaption(lines), SaleRequest::vatCaption(lines));
        QTEST(TouchCartPanel::vatCaption(lines), "english");
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        const QString arabic = TouchCartPanel::vatCaption(lines);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QVERIFY2(arabic.contains(QChar(0x0636)), qPrintable(arabic)); // the ض of ضريبة
        if (!rate.isEmpty())
            QVERIFY2(arabic.contains(QChar(0x2066) + rate + QChar(0x2069) + QLatin1Char('%')), qPrintable(arabic));
        QVERIFY2(!arabic.contains(QLatin1String("VAT")), qPrintable(arabic));
    }

    // In Arabic the counter's buttons are Arabic and their key names and counts read left to right.
    void headerButtonsInArabic_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kept"); // the key or count the text keeps as it is
        QTest::newRow("hold") << "posHoldButton" << "Ctrl+H";
        QTest::newRow("recall") << "posRecallButton" << "0";
        QTest::newRow("clear") << "posClearButton" << "Esc";
        QTest::newRow("pay") << "posPayButton" << "F9";
    }
    void headerButtonsInArabic()
    {
        QFETCH(QString, button);
        QFETCH(QString, kept);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        makeScreen();
        m_screen->keyboardTable(); // "PAY" is the Keyboard Express section's
        const QString text = m_screen->findChild<QPushButton*>(button)->text();
        m_host.reset();
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QVERIFY2(text.contains(QChar(0x2066) + kept + QChar(0x2069)), qPrintable(text));
        QString words = text;
        words.remove(kept);
        QVERIFY2(words.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(text));
        QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
    }

    // A returned line (a negative quantity) reads left to right in Arabic: its sign stays in front
    // of the quantity and of the amounts, in both modes.
    void returnedLineReadsLeftToRightInArabic_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("keyboard quantity") << "Keyboard" << "posTableQty" << "-2";
        QTest::newRow("keyboard line total") << "Keyboard" << "posTableTotal" << "AED -110.00";
        QTest::newRow("keyboard total") << "Keyboard" << "posSummaryTotal" << "AED -115.50";
        QTest::newRow("touch line amount") << "Touch" << "posRowAmount" << "AED -110.00";
        QTest::newRow("touch total") << "Touch" << "posTouchTotal" << "AED -115.50";
    }
    void returnedLineReadsLeftToRightInArabic()
    {
        QFETCH(QString, mode);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        makeScreen();
        m_screen->_updatePosMode(mode);
        m_screen->cart()->addItem((*m_items)[0], -2.0);
        QWidget* shown = m_screen->findChild<QWidget*>(label);
        const QString seen = qobject_cast<QLabel*>(shown) ? qobject_cast<QLabel*>(shown)->text()
                                                         : qobject_cast<QPushButton*>(shown)->text();
        m_host.reset();
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QCOMPARE(seen, AppLocale::leftToRight(text, QStringLiteral("ar")));
    }

    void keysNeverReachTheShell()
    {
        makeScreen();
        QShortcut shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F7), m_host.get());
        shortcut.setContext(Qt::WindowShortcut);
        QSignalSpy fired(&shortcut, &QShortcut::activated);
        PosCart* cart = m_screen->cart();
        cart->addItem((*m_items)[0]);
        QTRY_VERIFY(entry()->hasFocus());
        QTest::keyClick(entry(), Qt::Key_F7, Qt::ShiftModifier);
        // Shift+F7 acts as F7: the manual discount dialog; closing it gives the field the focus back.
        QVERIFY(m_screen->openOverlay());
        QCOMPARE(m_screen->openOverlay()->objectName(), QStringLiteral("posManualDiscountDialog"));
        m_screen->openOverlay()->reject();
        QTRY_VERIFY(entry()->hasFocus());
        QTest::keyClick(entry(), Qt::Key_F8, Qt::ShiftModifier);
        QTest::keyClick(entry(), Qt::Key_F9); // opens the checkout over the screen
        QVERIFY(m_screen->checkoutSheet());
        m_screen->checkoutSheet()->close();
        QTRY_VERIFY(!m_screen->checkoutSheet());
        QCOMPARE(fired.count(), 0);
        QVERIFY(!m_host->keys.contains(Qt::Key_F7));
        QVERIFY(!m_host->keys.contains(Qt::Key_F8));
        // F4 is not the screen's: the shell hears it.
        QTest::keyClick(entry(), Qt::Key_F4);
        QVERIFY(m_host->keys.contains(Qt::Key_F4));

        // Ctrl+C with selected text copies nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        entry()->setText(QStringLiteral("secret"));
        entry()->selectAll();
        QTest::keyClick(entry(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(entry()->text(), QStringLiteral("secret"));
        // It opens the customer search instead; Escape there closes it and leaves the cart alone.
        QVERIFY(m_screen->openOverlay());
        QCOMPARE(m_screen->openOverlay()->objectName(), QStringLiteral("posCustomerSearchDialog"));
        QTest::keyClick(m_screen->openOverlay(), Qt::Key_Escape);
        QTRY_VERIFY(!m_screen->openOverlay());
        QCOMPARE(cart->count(), 1);

        // Touch mode: "+" types into the field.
        entry()->clear();
        QTest::keyClick(entry(), Qt::Key_Plus);
        QCOMPARE(entry()->text(), QStringLiteral("+"));
        QCOMPARE(cart->lines()[0].qty, 1.0);

        // Escape empties the field and leaves the cart; the focus stays in the field.
        QTest::keyClick(entry(), Qt::Key_Escape);
        QCOMPARE(entry()->text(), QString());
        QCOMPARE(cart->count(), 1);
        QVERIFY(!m_screen->openOverlay());
        QTRY_VERIFY(entry()->hasFocus());
    }

    // A cashier in a hurry: Escape with text empties the field only; Escape on an empty field and
    // CLEAR ask before the lines go; a second Escape keeps the cart; Enter or "CLEAR CART" clears.
    void escapeNeverThrowsACartAway()
    {
        makeScreen();
        PosCart* cart = m_screen->cart();
        for (const Item& item : *m_items)
            cart->addItem(item);
        QTRY_VERIFY(entry()->hasFocus());
        QTest::keyClicks(entry(), QStringLiteral("SKU-00"));
        QTest::keyClick(entry(), Qt::Key_Escape);
        QCOMPARE(entry()->text(), QString());
        QCOMPARE(cart->count(), 3);
        QVERIFY(!m_screen->openOverlay());

        QTest::keyClick(entry(), Qt::Key_Escape);
        auto* dialog = qobject_cast<ClearCartDialog*>(m_screen->openOverlay());
        QVERIFY(dialog);
        QCOMPARE(dialog->text()->text(), QStringLiteral("Remove all 3 lines (AED 95.29) from the cart?"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!m_screen->openOverlay());
        QCOMPARE(cart->count(), 3);
        QTRY_VERIFY(entry()->hasFocus());

        auto* clear = m_screen->findChild<QPushButton*>(QStringLiteral("posClearButton"));
        clear->click();
        dialog = qobject_cast<ClearCartDialog*>(m_screen->openOverlay());
        QVERIFY(dialog);
        dialog->keepButton()->click();
        QTRY_VERIFY(!m_screen->openOverlay());
        QCOMPARE(cart->count(), 3);

        clear->click();
        QVERIFY(qobject_cast<ClearCartDialog*>(m_screen->openOverlay()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!m_screen->openOverlay());
        QVERIFY(cart->isEmpty());
        QTRY_VERIFY(entry()->hasFocus());

        // An empty cart has nothing to lose: Escape clears the customer at once, asking nothing.
        cart->setSelectedCustomer(QStringLiteral("Nadia"));
        QTest::keyClick(entry(), Qt::Key_Escape);
        QVERIFY(!m_screen->openOverlay());
        QCOMPARE(cart->selectedCustomer(), QStringLiteral("Walk-in Customer"));
    }

    void breakpoints_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("949") << 949 << true << true;
        QTest::newRow("950") << 950 << false << true;
        QTest::newRow("900") << 900 << true << true;
        QTest::newRow("899") << 899 << true << false;
    }
    void breakpoints()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        QFETCH(bool, sideBySide);
        makeScreen(width);
        QTRY_COMPARE(m_host->width(), width);
        QCOMPARE(m_screen->isCompact(), compact);
        QCOMPARE(m_screen->topBarButtons()->isVisible(), !compact);
        QCOMPARE(m_screen->touchTabs()->isVisible(), compact);
        QCOMPARE(m_screen->touchTabs()->count(), compact ? 2 : 0);
        m_screen->_updatePosMode(QStringLiteral("Keyboard"));
        QCOMPARE(m_screen->isKeyboardSideBySide(), sideBySide);
        QVERIFY(m_screen->keyboardTable()->isVisible());
        // The stored mode opens the next screen in Keyboard mode.
        m_host.reset();
        makeScreen(width);
        QCOMPARE(m_screen->posMode(), QStringLiteral("Keyboard"));
    }

    // The Keyboard Express section is made when that mode is first shown, not with the terminal;
    // made then, it shows the cart, its customer and its totals as they are by then, and its pay
    // buttons answer to the cart's lines.
    void keyboardSectionMadeWhenFirstShown_data()
    {
        QTest::addColumn<int>("lines"); // items put in the cart before the switch
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("total");
        QTest::newRow("empty cart") << 0 << "Walk-in Customer" << "0 ITEMS (0 PCS)" << "AED 0.00";
        QTest::newRow("two lines") << 2 << "Walk-in Customer" << "2 ITEMS (2 PCS)" << "AED 59.06";
        QTest::newRow("a customer chosen") << 1 << "Noura Traders" << "1 ITEMS (1 PCS)" << "AED 57.75";
    }
    void keyboardSectionMadeWhenFirstShown()
    {
        QFETCH(int, lines);
        QFETCH(QString, customer);
        const SharedRecords<Ledger> ledgers = Ledger::decodeShared(
            {Json{{"id", 7}, {"name", "Noura Traders"}, {"code", "C-7"}, {"group_name", "Sundry Debtors"}},
             Json{{"id", 8}, {"name", "Salem Stores"}, {"code", "C-8"}, {"group_name", "Sundry Debtors"}}});
        makeScreen(1280, ledgers);
        QVERIFY(!m_screen->hasKeyboardSection());
        QVERIFY(!m_screen->findChild<QWidget*>(QStringLiteral("posKeyboardSection")));
        for (int i = 0; i < lines; ++i)
            m_screen->cart()->addItem((*m_items)[size_t(i)]);
        m_screen->cart()->setSelectedCustomer(customer);

        m_screen->_updatePosMode(QStringLiteral("Keyboard"));
        QVERIFY(m_screen->hasKeyboardSection());
        KeyboardCartTable* table = m_screen->keyboardTable();
        QVERIFY(table->isVisible());
        QCOMPARE(table->rowCount(), lines);
        QTEST(m_screen->findChild<QLabel*>(QStringLiteral("posSummaryCount"))->text(), "count");
        QTEST(m_screen->findChild<QLabel*>(QStringLiteral("posSummaryTotal"))->text(), "total");
        QCOMPARE(m_screen->findChild<QPushButton*>(QStringLiteral("posPayButton"))->isEnabled(), lines > 0);
        // Both pickers list the one set of entries, the cart's customer chosen in each.
        CustomerPicker* touch = m_screen->touchCart()->customerPicker();
        CustomerPicker* keyboard = table->customerPicker();
        QVERIFY(keyboard->shows(ledgers));
        QCOMPARE(keyboard->model()->entries(), touch->model()->entries());
        QCOMPARE(keyboard->combo()->count(), 3);
        QCOMPARE(keyboard->combo()->currentData().toString(), customer);
        // The field moved into the section's entry bar and takes the scans there.
        QVERIFY(m_screen->findChild<QWidget*>(QStringLiteral("posEntryBar"))->isAncestorOf(entry()));
        QTRY_VERIFY(entry()->hasFocus());
        QTest::keyClicks(entry(), QStringLiteral("SKU-0003"));
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(table->rowCount(), lines + 1);
        // Its buttons open what they did before (the customer search of the section's picker).
        keyboard->searchButton()->click();
        QVERIFY(m_screen->openOverlay());
    }

    void tileAndDiscountDialog()
    {
        makeScreen();
        QListView* grid = m_screen->catalog()->grid();
        QTRY_VERIFY(grid->model()->rowCount() == 3);
        QTRY_VERIFY(entry()->hasFocus());
        const QRect first = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(m_screen->cart()->count(), 1);
        QTRY_VERIFY(entry()->hasFocus());
        // Catalogue search filters in place.
        QTest::keyClicks(m_screen->catalog()->searchField(), QStringLiteral("rice"));
        QCOMPARE(grid->model()->rowCount(), 1);

        m_screen->_showGlobalDiscountDialog();
        auto* field = m_host->findChild<QLineEdit*>(QStringLiteral("posGlobalDiscountField"));
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("0.0"));
        QTRY_VERIFY(field->hasFocus());
        // Keys inside the dialog are its own: Escape closes it and leaves the cart alone.
        field->setText(QStringLiteral("abc"));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(m_screen->cart()->count(), 1);
        QTRY_VERIFY(!m_screen->openOverlay());
        m_screen->_showGlobalDiscountDialog();
        QVERIFY(m_screen->openOverlay());
        field = m_screen->openOverlay()->findChild<QLineEdit*>(QStringLiteral("posGlobalDiscountField"));
        field->setText(QStringLiteral(" 12.5 "));
        QTest::mouseClick(m_screen->openOverlay()->findChild<QPushButton*>(QStringLiteral("posGlobalDiscountApply")), Qt::LeftButton);
        QCOMPARE(m_screen->cart()->globalDiscountPercent(), 12.5);
        QTRY_VERIFY(entry()->hasFocus());
    }

    void chooserAddsTheTypedQuantity()
    {
        const SharedItems shown = m_items;
        RecordList<Item> more(*shown);
        more.push_back(Item::fromJson(Json::parse(R"({"id":4,"item_code":"SKU-0004","name":"Coffee Filters","sales_rate":3})")));
        m_items = makeSharedRecords(std::move(more));
        makeScreen();
        QTRY_VERIFY(entry()->hasFocus());
        QTest::keyClicks(entry(), QStringLiteral("5xcoffee"));
        QTest::keyClick(entry(), Qt::Key_Return);
        QTRY_VERIFY(m_screen->openOverlay());
        auto* title = m_host->findChild<QLabel*>(QStringLiteral("posQuickSelectTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Select Item (qty 5)"));
        auto* list = m_host->findChild<QListWidget*>(QStringLiteral("posQuickSelectList"));
        QCOMPARE(list->count(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(m_screen->cart()->count(), 1);
        QCOMPARE(m_screen->cart()->lines()[0].name, QStringLiteral("Coffee Filters"));
        QCOMPARE(m_screen->cart()->lines()[0].qty, 5.0);
        QTRY_VERIFY(entry()->hasFocus());
        m_items = shown;
    }

    // A name part that matches most of a large list: the chooser shows the first matches in list
    // order and a last line that counts the rest, which adds nothing when tapped.
    void chooserCapsAWideMatch()
    {
        const SharedItems shown = m_items;
        JsonList rows;
        for (int n = 0; n < 450; ++n)
            rows.push_back(Json{{"id", n + 1}, {"item_code", QStringLiteral("BP-%1").arg(n, 3, 10, QLatin1Char('0')).toStdString()},
                                {"name", QStringLiteral("Bulk Product %1").arg(n, 3, 10, QLatin1Char('0')).toStdString()},
                                {"sales_rate", 2}});
        rows.push_back(Json{{"id", 999}, {"item_code", "OTHER"}, {"name", "Other Thing"}, {"sales_rate", 1}});
        m_items = ItemRecords::shared(rows);
        makeScreen();
        QTRY_VERIFY(entry()->hasFocus());
        QTest::keyClicks(entry(), QStringLiteral("bulk"));
        QTest::keyClick(entry(), Qt::Key_Return);
        QTRY_VERIFY(m_screen->openOverlay());
        auto* list = m_host->findChild<QListWidget*>(QStringLiteral("posQuickSelectList"));
        QVERIFY(list);
        QCOMPARE(list->count(), EntryGrammar::kChooserShown + 1);
        for (int row : {0, 1, EntryGrammar::kChooserShown - 1})
            QVERIFY2(list->item(row)->text().contains(QStringLiteral("Bulk Product %1").arg(row, 3, 10, QLatin1Char('0'))),
                     qPrintable(list->item(row)->text()));
        QListWidgetItem* more = list->item(EntryGrammar::kChooserShown);
        QCOMPARE(more->text().trimmed(), QStringLiteral("… and 250 more — type more to narrow"));
        QVERIFY(!(more->flags() & Qt::ItemIsSelectable));
        list->scrollToBottom();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(more).center());
        QVERIFY(m_screen->openOverlay());
        QCOMPARE(m_screen->cart()->count(), 0);
        QListWidgetItem* last = list->item(EntryGrammar::kChooserShown - 1);
        list->scrollToItem(last);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(last).center());
        QCOMPARE(m_screen->cart()->count(), 1);
        QCOMPARE(m_screen->cart()->lines()[0].name, QStringLiteral("Bulk Product 199"));
        m_items = shown;
    }

    void shellKeepsTheSessionUntilSignOut()
    {
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
        ApiClient::setDefaultPortsForTesting(9, 9);
        MainGatekeeper shell;
        shell.resize(1280, 800);
        shell.show();
        shell.onLoginSuccess(Json::parse(R"({"id":1,"name":"Cashier","username":"cashier"})"));
        shell.setActiveView(QStringLiteral("POS Terminal"));
        auto* pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QVERIFY(!shell.findChild<QWidget*>(QStringLiteral("topHeader"))->isVisible());
        CounterSession* session = shell.counterSession();
        QCOMPARE(pos->session(), session);
        pos->cart()->addItem((*m_items)[0], 2.0);
        // Another view destroys the screen, not the cart.
        shell.setActiveView(QStringLiteral("Dashboard"));
        QTRY_VERIFY(!qobject_cast<PosScreen*>(shell.activeScreen()));
        shell.setActiveView(QStringLiteral("POS Terminal"));
        pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QCOMPARE(pos->cart()->count(), 1);
        QCOMPARE(pos->touchCart()->rowCount(), 1);
        // Signing out ends the session; the next sign-in starts empty.
        QPointer<CounterSession> old(session);
        shell._handleLogout();
        QTRY_VERIFY(old.isNull());
        shell.onLoginSuccess(Json::parse(R"({"id":1,"name":"Cashier"})"));
        shell.setActiveView(QStringLiteral("POS Terminal"));
        pos = qobject_cast<PosScreen*>(shell.activeScreen());
        QVERIFY(pos);
        QVERIFY(pos->cart()->isEmpty());
    }
};

KESTROVA_TEST_MAIN(TstPosScreen)
#include "tst_pos_screen.moc"

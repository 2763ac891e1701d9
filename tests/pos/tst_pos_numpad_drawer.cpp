// The counter's numpad drawer: its keys type into the entry field (and give it the focus back),
// it shows the field's text, and its three actions close it; "ADD ITEM" closes the drawer before
// it submits, so a checkout the submission opens stays open.
#include "screens/pos/checkout_sheet.h"
#include "screens/pos/manual_discount_dialog.h"
#include "screens/pos/numpad_drawer.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Drives a PosScreen, hosted in a bare widget with its own CounterSession, through the numpad
// drawer that the summary box's dial-pad button opens. makeScreen builds a fresh screen for each
// test, openDrawer clicks the button and returns the NumpadDrawer inside the screen's ModalSheet,
// and press clicks a key found by its object name. The checks read the screen's entry field, its
// cart and its open overlay. Because sheets close asynchronously, the tests hold them in QPointer
// and wait with QTRY until they are deleted.
const Item kCoffee = Item::fromJson(Json::parse(R"({"id":1,"item_code":"SKU-1","name":"Arabica Coffee","sales_rate":50,"tax_percent":5})"));
// Water's item code is "5", so a "5" submitted against an empty cart finds this item by code.
const Item kWater = Item::fromJson(Json::parse(R"({"id":2,"item_code":"5","name":"Water","sales_rate":1,"tax_percent":5})"));
} // namespace

class TstPosNumpadDrawer : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host through the layout, so resetting m_host deletes it.
    PosScreen* m_screen = nullptr;

    void makeScreen()
    {
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The session is parented to the host, so it lives and dies with the screen.
        auto* session = new CounterSession(m_host.get());
        m_screen = new PosScreen(Json::object(), Workspace{.items = makeSharedRecords<Item>({kCoffee, kWater}), .baseCurrency = QStringLiteral("AED")},
                                 QStringLiteral("all"), nullptr, nullptr, session);
        layout->addWidget(m_screen);
        m_host->resize(1280, 800);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        m_screen->_updatePosMode(QStringLiteral("Keyboard"));
    }
    NumpadDrawer* openDrawer()
    {
        // The dial-pad button of the summary box.
        auto* button = m_screen->findChild<QToolButton*>(QStringLiteral("posKeypadDrawerButton"));
        // The tooltip check ensures the button found is the keypad drawer's; otherwise null is
        // returned and nothing is clicked.
        if (!button || button->toolTip() != QLatin1String("Touch Keypad Drawer"))
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        ModalSheet* sheet = m_screen->numpadDrawer();
        // Null when the click opened no sheet, or when the sheet's content is not a NumpadDrawer.
        return sheet ? qobject_cast<NumpadDrawer*>(sheet->content()) : nullptr;
    }
    void press(NumpadDrawer* drawer, const QString& key)
    {
        // A key's object name is the prefix plus its label, e.g. "posNumpadDrawerKey5" or
        // "posNumpadDrawerKeyCLR".
        QTest::mouseClick(drawer->findChild<QPushButton*>(QStringLiteral("posNumpadDrawerKey") + key), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_prefs = std::make_unique<TempPrefs>();
        // Each test starts with empty transient messages, so setQtyAndDiscount can compare the
        // whole history exactly.
        TestSupport::freshTransientMessages(nullptr);
    }
    void cleanup()
    {
        // The host, with the screen and session it owns, is destroyed before the temporary
        // preferences.
        m_host.reset();
        m_prefs.reset();
    }

    // Each row gives the field's text before the drawer opens, the keys clicked in order, and the
    // field's text afterwards.
    void keys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("keys"); // BS: the display's backspace
        QTest::addColumn<QString>("text");

        QTest::newRow("operators are only typed") << "" << QStringList{"5", "+"} << "5+";
        QTest::newRow("every key appends") << "" << QStringList{"1", "-", "*", ".", "0"} << "1-*.0";
        QTest::newRow("appends to what is typed") << "12" << QStringList{"*"} << "12*";
        QTest::newRow("clear") << "12" << QStringList{"CLR"} << "";
        QTest::newRow("clear on empty") << "" << QStringList{"CLR"} << "";
        QTest::newRow("backspace") << "123" << QStringList{"BS", "9"} << "129";
        QTest::newRow("all the digits") << "" << QStringList{"7", "8", "9", "4", "6", "2", "3"} << "7894623";
    }

    void keys()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);

        makeScreen();
        m_screen->entryField()->setText(start);
        NumpadDrawer* drawer = openDrawer();
        QVERIFY(drawer);
        // The backspace shows only while the field has text: hidden for "", shown for "12" or
        // "123".
        QCOMPARE(drawer->backspaceButton()->isVisible(), !start.isEmpty());
        for (const QString& k : keys) {
            if (k == QLatin1String("BS"))
                QTest::mouseClick(drawer->backspaceButton(), Qt::LeftButton);
            else
                press(drawer, k);
        }
        QCOMPARE(m_screen->entryField()->text(), text);
        // An empty field shows the hint in the display instead of an empty text.
        QCOMPARE(drawer->display()->text(), text.isEmpty() ? QStringLiteral("Tap keypad (e.g. 5+, 1-, 5*SKU)...") : text);
        QCOMPARE(drawer->backspaceButton()->isVisible(), !text.isEmpty());
        QVERIFY(m_screen->numpadDrawer() && !m_screen->numpadDrawer()->isClosing()); // keys leave it open
        if (keys.last() != QLatin1String("BS"))
            QTRY_VERIFY(m_screen->entryField()->hasFocus()); // a scanner keeps typing into the field
        // Typing into the field shows in the drawer too.
        QTest::keyClicks(m_screen->entryField(), QStringLiteral("7"));
        // For the "backspace" row, "123" loses its last digit to give "12", the "9" makes "129",
        // and the typed "7" shows as "1297".
        QCOMPARE(drawer->display()->text(), text + QStringLiteral("7"));
    }

    // "5", "+" then ADD ITEM with lines sets the selected line's quantity to 5 and closes the drawer;
    // with an empty cart the same input is looked up as an item code.
    void addItemSubmitsTheEntry()
    {
        makeScreen();
        m_screen->cart()->addItem(kCoffee);
        NumpadDrawer* drawer = openDrawer();
        QPointer<ModalSheet> sheet = m_screen->numpadDrawer();
        press(drawer, QStringLiteral("5"));
        press(drawer, QStringLiteral("+"));
        QTest::mouseClick(drawer->findChild<QPushButton*>(QStringLiteral("posNumpadDrawerAddItem")), Qt::LeftButton);
        // The "5+" entry changed the selected coffee line instead of adding a line, so the count
        // stays 1 and the quantity becomes 5.
        QCOMPARE(m_screen->cart()->count(), 1);
        QCOMPARE(m_screen->cart()->lines()[0].qty, 5.0);
        // The sheet may already be deleted or may still be playing its close; either passes.
        QVERIFY(!sheet || sheet->isClosing());
        QTRY_VERIFY(sheet.isNull());

        m_screen->cart()->clear();
        drawer = openDrawer();
        press(drawer, QStringLiteral("5"));
        // With no lines in the cart, the "5" is an item code and matches kWater.
        QTest::mouseClick(drawer->findChild<QPushButton*>(QStringLiteral("posNumpadDrawerAddItem")), Qt::LeftButton);
        QCOMPARE(m_screen->cart()->count(), 1);
        QCOMPARE(m_screen->cart()->lines()[0].name, QStringLiteral("Water"));
    }

    // An empty entry with lines in the cart opens the checkout: the drawer is closed, the checkout
    // stays open.
    void addItemOnEmptyEntryLeavesTheCheckoutOpen()
    {
        makeScreen();
        m_screen->cart()->addItem(kCoffee);
        NumpadDrawer* drawer = openDrawer();
        QPointer<ModalSheet> sheet = m_screen->numpadDrawer();
        QTest::mouseClick(drawer->findChild<QPushButton*>(QStringLiteral("posNumpadDrawerAddItem")), Qt::LeftButton);
        // Taken right after the click, while the drawer may still be closing.
        QPointer<CheckoutSheet> checkout = m_screen->checkoutSheet();
        QVERIFY(checkout);
        QTRY_VERIFY(sheet.isNull());
        QVERIFY(checkout);
        // The drawer's close must not close the checkout that ADD ITEM opened.
        QVERIFY(!checkout->sheet()->isClosing());
        QVERIFY(checkout->isVisible());
        checkout->close();
    }

    void setQtyAndDiscount()
    {
        makeScreen();
        NumpadDrawer* drawer = openDrawer();
        QPointer<ModalSheet> sheet = m_screen->numpadDrawer();
        // DISCOUNT % on an empty cart: the drawer closes and the discount dialog says why it
        // does not open.
        QTest::mouseClick(drawer->findChild<QPushButton*>(QStringLiteral("posNumpadDrawerDiscount")), Qt::LeftButton);
        // The drawer closes even though the discount dialog refuses to open.
        QVERIFY(!sheet || sheet->isClosing());
        QVERIFY(!m_screen->openOverlay());
        QCOMPARE(TransientMessages::instance().history(),
                 QStringList{QStringLiteral("Cart is empty. Add items first to apply discount.")});
        QTRY_VERIFY(sheet.isNull());

        m_screen->cart()->addItem(kCoffee);
        drawer = openDrawer();
        sheet = m_screen->numpadDrawer();
        press(drawer, QStringLiteral("3"));
        QTest::mouseClick(drawer->findChild<QPushButton*>(QStringLiteral("posNumpadDrawerSetQty")), Qt::LeftButton);
        // Typing "3" and then SET QTY sets the only line's quantity to 3 and empties the entry
        // field.
        QCOMPARE(m_screen->cart()->lines()[0].qty, 3.0);
        QCOMPARE(m_screen->entryField()->text(), QString());
        QTRY_VERIFY(sheet.isNull());

        drawer = openDrawer();
        QTest::mouseClick(drawer->findChild<QPushButton*>(QStringLiteral("posNumpadDrawerDiscount")), Qt::LeftButton);
        // With a line in the cart, the same button opens the manual discount dialog as the
        // screen's overlay.
        QVERIFY(qobject_cast<ManualDiscountDialog*>(m_screen->openOverlay()));

        // The close button leaves the entry as it was.
        m_screen->openOverlay()->reject();
        m_screen->entryField()->setText(QStringLiteral("12"));
        drawer = openDrawer();
        sheet = m_screen->numpadDrawer();
        // Closing with "12" typed in the field submits nothing.
        QTest::mouseClick(drawer->findChild<QToolButton*>(QStringLiteral("posNumpadDrawerClose")), Qt::LeftButton);
        QTRY_VERIFY(sheet.isNull());
        QCOMPARE(m_screen->entryField()->text(), QStringLiteral("12"));
        // The quantity set earlier is untouched by the close.
        QCOMPARE(m_screen->cart()->lines()[0].qty, 3.0);
    }
};

KESTROVA_TEST_MAIN(TstPosNumpadDrawer)
#include "tst_pos_numpad_drawer.moc"

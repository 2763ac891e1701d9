// The editors of a cart line, driven through the counter's own dialogs: the manual discount
// keypad (replacing "0" / "0.0", presets that replace, the target panels, parse then clamp, only
// the Apply pressed reaches the cart), Change QTY (only a finite number above 0 is taken, anything
// else leaves the dialog open), and the IMEI / serial list (trimmed, no duplicates, a scanner's
// Return adds and never closes, the quantity raised to the count but never lowered); both name
// their item whole under a short title, a long name on as many lines as it takes.
#include "screens/pos/change_qty_dialog.h"
#include "screens/pos/imei_serial_dialog.h"
#include "screens/pos/keyboard_cart_table.h"
#include "pos/line_editors.h"
#include "screens/pos/manual_discount_dialog.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/touch_cart_panel.h"
#include "pos/counter_session.h"
#include "locale/app_locale.h"
#include "temp_prefs.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "widgets/chrome_kit.h"
#include "widgets/transient_messages.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Two fixture items: coffee at a sales rate of 50 and a phone at 200, both with 5% tax. The line
// amount checks below multiply these rates by the quantity.
const Item kCoffee = Item::fromJson(Json::parse(R"({"id":1,"item_code":"SKU-1","name":"Arabica Coffee","sales_rate":50,"tax_percent":5})"));
const Item kPhone = Item::fromJson(Json::parse(R"({"id":2,"item_code":"SKU-2","name":"Phone X","sales_rate":200,"tax_percent":5})"));

// Turns a key label used in the test rows into the objectName of the dialog's button. For example,
// "." gives posDiscountKeyPoint, "20%" gives posDiscountPreset20 (the % is chopped) and "5" gives
// posDiscountKey5.
QString discountKeyName(const QString& key)
{
    if (key == QLatin1String("."))
        return QStringLiteral("posDiscountKeyPoint");
    if (key == QLatin1String("BS"))
        return QStringLiteral("posDiscountBackspace");
    if (key == QLatin1String("CLR"))
        return QStringLiteral("posDiscountClear");
    if (key.endsWith(QLatin1Char('%')))
        return QStringLiteral("posDiscountPreset") + key.chopped(1);
    return QStringLiteral("posDiscountKey") + key;
}

} // namespace

class TstPosLineEditors : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;
    // m_host owns the window. CounterSession is created with the host as parent, and PosScreen is
    // placed in the host's layout, so resetting m_host in cleanup() deletes both. The raw pointers
    // below are valid only between makeScreen() and cleanup().
    std::unique_ptr<QWidget> m_host;
    CounterSession* m_session = nullptr;
    PosScreen* m_screen = nullptr;

    // Builds a PosScreen holding the two fixture items with base currency AED and active branch
    // "all", then shows it at 1280x800. It waits for the window to be exposed so that the focus
    // and geometry checks have a real window. A failing QVERIFY here returns only from this
    // helper.
    void makeScreen()
    {
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_session = new CounterSession(m_host.get());
        m_screen = new PosScreen(Json::object(), Workspace{.items = makeSharedRecords<Item>({kCoffee, kPhone}), .baseCurrency = QStringLiteral("AED")},
                                 QStringLiteral("all"), nullptr, nullptr, m_session);
        layout->addWidget(m_screen);
        m_host->resize(1280, 800);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    }
    PosCart* cart() const { return m_screen->cart(); }
    // Casts the screen's current overlay to the wanted dialog type. The result is null when no
    // overlay is open or the overlay is of another type, which the tests check right after.
    template <typename T>
    T* open() const
    {
        return qobject_cast<T*>(m_screen->openOverlay());
    }

private slots:
    // Runs before every test function and data row: fresh preferences and a fresh
    // transient-message history, so the history() checks see only that row's messages.
    void init()
    {
        m_prefs = std::make_unique<TempPrefs>();
        TestSupport::freshTransientMessages(nullptr);
    }
    void cleanup()
    {
        // The host is reset first, so the screen and its dialogs are destroyed before the
        // preferences they were built on.
        m_host.reset();
        m_prefs.reset();
    }

    // The keys column lists digits, ".", "BS", "CLR" and "N%" presets, and LINE/ORDER switch the
    // target panel. lineText and orderText are the field texts just before the final button. For
    // example, 12.5 is shown as "12.5", and a 5 appends to give "12.55", which is applied as
    // 12.55. A preset 15% followed by 5 gives "155", which parses to 155 and is clamped to 100.
    // Text such as "10.05.5." does not parse and applies 0.
    void manualDiscount_data()
    {
        QTest::addColumn<double>("lineDisc");
        QTest::addColumn<double>("orderDisc");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("keys"); // LINE / ORDER tap a panel
        QTest::addColumn<QString>("press");    // line, order or close
        QTest::addColumn<QString>("lineText");
        QTest::addColumn<QString>("orderText");
        QTest::addColumn<double>("appliedLine"); // the edited line's discount afterwards
        QTest::addColumn<double>("appliedOrder");

        QTest::newRow("fresh line 1,5") << 0.0 << 0.0 << 0 << QStringList{"1", "5"} << "line" << "15" << "0.0" << 15.0 << 0.0;
        QTest::newRow("12.5 then 5 appends") << 12.5 << 0.0 << 0 << QStringList{"5"} << "line" << "12.55" << "0.0" << 12.55 << 0.0;
        QTest::newRow("point on 0.0 replaces, applies 0") << 10.0 << 0.0 << 0 << QStringList{"CLR", "0", "."} << "line" << "." << "0.0" << 0.0 << 0.0;
        QTest::newRow("second point, unparsable applies 0") << 10.0 << 0.0 << 0 << QStringList{"5", ".", "5", "."} << "line" << "10.05.5." << "0.0" << 0.0 << 0.0;
        QTest::newRow("preset 20 on the order") << 0.0 << 5.0 << 0 << QStringList{"ORDER", "20%"} << "order" << "0.0" << "20" << 0.0 << 20.0;
        QTest::newRow("preset then digit, clamped") << 0.0 << 0.0 << 0 << QStringList{"15%", "5"} << "line" << "155" << "0.0" << 100.0 << 0.0;
        QTest::newRow("targets keep their texts") << 0.0 << 0.0 << 0 << QStringList{"5", "ORDER", "7", "LINE", "1"} << "line" << "51" << "7" << 51.0 << 0.0;
        QTest::newRow("backspace on empty") << 8.0 << 0.0 << 0 << QStringList{"CLR", "BS"} << "line" << "" << "0.0" << 0.0 << 0.0;
        QTest::newRow("backspace one digit") << 12.5 << 0.0 << 0 << QStringList{"BS", "BS"} << "line" << "12" << "0.0" << 12.0 << 0.0;
        // Close applies nothing even though both texts were edited: "3.0" and "4.0" each had a 9
        // appended, and the cart keeps 3 and 4.
        QTest::newRow("close applies nothing") << 3.0 << 4.0 << 0 << QStringList{"9", "ORDER", "9"} << "close" << "3.09" << "4.09" << 3.0 << 4.0;
        QTest::newRow("selection past the end edits the last line") << 0.0 << 0.0 << 7 << QStringList{"2", "5"} << "line" << "25" << "0.0" << 25.0 << 0.0;
    }

    void manualDiscount()
    {
        QFETCH(double, lineDisc);
        QFETCH(double, orderDisc);
        QFETCH(int, selected);
        QFETCH(QStringList, keys);
        QFETCH(QString, press);
        QFETCH(QString, lineText);
        QFETCH(QString, orderText);
        QFETCH(double, appliedLine);
        QFETCH(double, appliedOrder);

        makeScreen();
        cart()->addItem(kCoffee, 2.0);
        cart()->addItem(kPhone, 1.0);
        // Mirrors the dialog's own clamp: with two lines, a selection of 7 edits index 1, the last
        // line. The other line is always 1 - target.
        const int target = std::min(selected, 1);
        cart()->updateDisc(target, lineDisc);
        cart()->applyDiscountToAll(orderDisc);
        cart()->setSelectedRowIndex(selected);
        // A copy of the other line, compared at the end to show that only the target line changed.
        const CartLine untouched = cart()->lines()[size_t(1 - target)];

        m_screen->_showManualDiscountDialog();
        auto* dialog = open<ManualDiscountDialog>();
        QVERIFY(dialog);
        // The QPointer becomes null when the dialog is deleted, and QTRY_VERIFY polls it to detect
        // that the dialog closed.
        QPointer<ManualDiscountDialog> guard(dialog);
        QCOMPARE(dialog->state().lineIndex, target);
        // The cart keeps the out-of-range selection; only the dialog clamps it to the last line.
        QCOMPARE(cart()->selectedRowIndex(), selected); // the clamp is the dialog's own
        // The line field is read-only, so its text can change only through the keypad buttons
        // clicked below.
        QVERIFY(dialog->lineField()->isReadOnly());
        for (const QString& k : keys) {
            if (k == QLatin1String("LINE") || k == QLatin1String("ORDER")) {
                QWidget* panel = dialog->findChild<QWidget*>(k == QLatin1String("LINE") ? QStringLiteral("posLineDiscountPanel")
                                                                                        : QStringLiteral("posOrderDiscountPanel"));
                // Clicks the panel itself, at its horizontal middle and 8 px from its top, to
                // switch which field the keypad edits.
                QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() / 2, 8));
                continue;
            }
            auto* b = dialog->findChild<QPushButton*>(discountKeyName(k));
            QVERIFY2(b, qPrintable(k));
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QCOMPARE(dialog->lineField()->text(), lineText);
        QCOMPARE(dialog->orderField()->text(), orderText);
        const char* button = press == QLatin1String("line") ? "posApplyLineDiscount"
                           : press == QLatin1String("order") ? "posApplyOrderDiscount" : "posDiscountClose";
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        const CartLine& edited = cart()->lines()[size_t(target)];
        QCOMPARE(edited.discPercent, appliedLine);
        QCOMPARE(edited.amount, Money::fromAmount(edited.qty * edited.rate - edited.qty * edited.rate * appliedLine / 100.0));
        QCOMPARE(cart()->globalDiscountPercent(), appliedOrder);
        QVERIFY(cart()->lines()[size_t(1 - target)] == untouched);
        // After any of the three buttons, focus goes back to the entry field.
        QTRY_VERIFY(m_screen->entryField()->hasFocus());
    }

    // The cart views open the dialog on their line: the touch panel's discount tag selects the line.
    void lineDiscountTagSelectsTheLine()
    {
        makeScreen();
        cart()->addItem(kCoffee);
        cart()->addItem(kPhone);
        // The selection starts on row 1, so clicking the first tag proves that the tag itself
        // moves the selection to row 0.
        cart()->setSelectedRowIndex(1);
        auto tags = m_screen->touchCart()->findChildren<QPushButton*>(QStringLiteral("posRowDiscount"));
        QCOMPARE(tags.size(), 2);
        QTest::mouseClick(tags[0], Qt::LeftButton);
        auto* dialog = open<ManualDiscountDialog>();
        QVERIFY(dialog);
        QCOMPARE(cart()->selectedRowIndex(), 0);
        QCOMPARE(dialog->state().lineName, QStringLiteral("Arabica Coffee"));
    }

    // With no lines, the dialog does not open. Instead exactly one message is shown, with a 4000
    // ms duration.
    void manualDiscountOnEmptyCart()
    {
        makeScreen();
        m_screen->_showManualDiscountDialog();
        QVERIFY(!m_screen->openOverlay());
        QCOMPARE(TransientMessages::instance().history(),
                 QStringList{QStringLiteral("Cart is empty. Add items first to apply discount.")});
        QCOMPARE(TransientMessages::instance().current().durationMs, 4000);
    }

    // A rejected text keeps the line's starting quantity of 3. Blanks around a number are
    // accepted. "1e999" overflows to infinity and is refused. 1e12 is accepted, while 1e19 is
    // refused as too large for a line.
    void changeQty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("button"); // "Update QTY" instead of Return
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("qty");

        QTest::newRow("fraction") << "2.5" << false << true << 2.5;
        QTest::newRow("blanks around, by button") << " 7 " << true << true << 7.0;
        QTest::newRow("not rounded") << "0.125" << false << true << 0.125;
        QTest::newRow("zero") << "0" << false << false << 3.0;
        QTest::newRow("negative") << "-1" << true << false << 3.0;
        QTest::newRow("letters") << "abc" << false << false << 3.0;
        QTest::newRow("empty") << "" << false << false << 3.0;
        QTest::newRow("infinity") << "inf" << false << false << 3.0;
        QTest::newRow("not a number") << "nan" << true << false << 3.0;
        QTest::newRow("overflow") << "1e999" << false << false << 3.0;
        QTest::newRow("the largest") << "1e12" << false << true << 1e12;
        QTest::newRow("too large for a line") << "1e19" << true << false << 3.0;
    }

    void changeQty()
    {
        QFETCH(QString, text);
        QFETCH(bool, button);
        QFETCH(bool, taken);
        QFETCH(double, qty);

        makeScreen();
        cart()->addItem(kCoffee, 3.0);
        cart()->addItem(kPhone);
        // The quantity chip of the touch panel opens the dialog on its line.
        auto chips = m_screen->touchCart()->findChildren<QPushButton*>(QStringLiteral("posRowQty"));
        QTest::mouseClick(chips[0], Qt::LeftButton);
        auto* dialog = open<ChangeQtyDialog>();
        QVERIFY(dialog);
        QPointer<ChangeQtyDialog> guard(dialog);
        // The field opens holding the line's current quantity, 3 shown as "3.0".
        QCOMPARE(dialog->field()->text(), QStringLiteral("3.0"));
        QTRY_VERIFY(dialog->field()->hasFocus());
        dialog->field()->setText(text);
        if (button)
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("posChangeQtyUpdate")), Qt::LeftButton);
        else
            QTest::keyClick(dialog->field(), Qt::Key_Return);
        // A rejected or accepted quantity never removes or merges the line, so both lines remain.
        QCOMPARE(cart()->count(), 2); // never removed or merged
        QCOMPARE(cart()->lines()[0].qty, qty);
        // The amount follows the quantity at coffee's rate of 50; for example, 2.5 gives 125.
        QCOMPARE(cart()->lines()[0].amount, Money::fromAmount(qty * 50.0));
        if (taken) {
            QTRY_VERIFY(guard.isNull());
            QTRY_VERIFY(m_screen->entryField()->hasFocus());
        } else {
            // After a rejection the dialog stays open and no message is posted. Cancel then closes
            // it without touching the quantity.
            QVERIFY(guard && guard->isVisible());
            QCOMPARE(TransientMessages::instance().history(), QStringList());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("posChangeQtyCancel")), Qt::LeftButton);
            QTRY_VERIFY(guard.isNull());
            QCOMPARE(cart()->lines()[0].qty, 3.0);
        }
    }

    // Values are trimmed before the duplicate check, so " A1" matches the stored "A1" and is
    // refused, and the field keeps the typed text. The check is case-sensitive, so "ab" and "AB"
    // are both kept. When more serials are saved than the quantity, the quantity is raised to the
    // count (three on qty 1 gives 3, and one on 0.5 gives 1). It is never lowered, not even when
    // every serial is deleted.
    void serials_data()
    {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QStringList>("actions"); // "+x" type x and Return, "B+x" type x and Add, "-i" delete row i
        QTest::addColumn<QString>("finish");      // save or cancel
        QTest::addColumn<QString>("fieldText");   // the field after the last action
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<double>("qtyAfter");

        QTest::newRow("trimmed") << QStringList{} << 1.0 << QStringList{"+ 356 "} << "save" << "" << QStringList{"356"} << 1.0;
        QTest::newRow("duplicate ignored, text stays") << QStringList{} << 1.0 << QStringList{"+356", "+356"} << "save" << "356"
                                                       << QStringList{"356"} << 1.0;
        QTest::newRow("duplicate of a stored one") << QStringList{"A1"} << 1.0 << QStringList{"B+ A1"} << "save" << " A1"
                                                   << QStringList{"A1"} << 1.0;
        QTest::newRow("case counts") << QStringList{} << 2.0 << QStringList{"+ab", "+AB"} << "save" << "" << QStringList{"ab", "AB"} << 2.0;
        QTest::newRow("blank ignored") << QStringList{} << 1.0 << QStringList{"+   "} << "save" << "   " << QStringList{} << 1.0;
        QTest::newRow("three on qty 1 raise it") << QStringList{} << 1.0 << QStringList{"+a", "B+b", "+c"} << "save" << ""
                                                 << QStringList{"a", "b", "c"} << 3.0;
        QTest::newRow("fraction raised") << QStringList{} << 0.5 << QStringList{"+a"} << "save" << "" << QStringList{"a"} << 1.0;
        QTest::newRow("one on qty 5 keeps 5") << QStringList{} << 5.0 << QStringList{"+a"} << "save" << "" << QStringList{"a"} << 5.0;
        QTest::newRow("deleting all keeps qty") << QStringList{"x", "y"} << 2.0 << QStringList{"-1", "-0"} << "save" << ""
                                                << QStringList{} << 2.0;
        QTest::newRow("delete the middle one") << QStringList{"x", "y", "z"} << 3.0 << QStringList{"-1"} << "save" << ""
                                               << QStringList{"x", "z"} << 3.0;
        QTest::newRow("cancel keeps the old list") << QStringList{"x"} << 1.0 << QStringList{"+y", "+z"} << "cancel" << ""
                                                   << QStringList{"x"} << 1.0;
    }

    void serials()
    {
        QFETCH(QStringList, start);
        QFETCH(double, qty);
        QFETCH(QStringList, actions);
        QFETCH(QString, finish);
        QFETCH(QString, fieldText);
        QFETCH(QStringList, stored);
        QFETCH(double, qtyAfter);

        makeScreen();
        // Keyboard mode is set so that the Keyboard Express table exists with one serial chip per
        // line.
        m_screen->_updatePosMode(QStringLiteral("Keyboard"));
        cart()->addItem(kCoffee);
        cart()->addItem(kPhone, qty);
        // Seeds the phone line (index 1) with the row's starting serials; the coffee line keeps
        // none.
        cart()->setSerials(1, start);
        // The serial chip of the Keyboard Express table opens the dialog on its line.
        auto chips = m_screen->keyboardTable()->findChildren<QPushButton*>(QStringLiteral("posSerialChip"));
        QCOMPARE(chips.size(), 2);
        QTest::mouseClick(chips[1], Qt::LeftButton);
        auto* dialog = open<ImeiSerialDialog>();
        QVERIFY(dialog);
        QPointer<ImeiSerialDialog> guard(dialog);
        QTRY_VERIFY(dialog->field()->hasFocus());
        QCOMPARE(dialog->rowCount(), start.size());
        for (const QString& a : actions) {
            if (a.startsWith(QLatin1Char('-'))) {
                auto* del = dialog->findChild<QToolButton*>(QStringLiteral("posSerialDelete") + a.mid(1));
                QVERIFY(del);
                QTest::mouseClick(del, Qt::LeftButton);
                continue;
            }
            const bool byButton = a.startsWith(QLatin1String("B+"));
            // The field is cleared before each value, so a refused entry left in the field does
            // not prefix the next one.
            dialog->field()->clear();
            // Typed one character at a time, as a scanner would enter it.
            QTest::keyClicks(dialog->field(), a.mid(byButton ? 2 : 1));
            if (byButton)
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("posSerialAdd")), Qt::LeftButton);
            else
                QTest::keyClick(dialog->field(), Qt::Key_Return); // as a scanner ends a number
            QVERIFY(guard && guard->isVisible()); // never closes the dialog
        }
        QCOMPARE(dialog->field()->text(), fieldText);
        // The visible rows always match the dialog's working list.
        QCOMPARE(dialog->rowCount(), dialog->workingSerials().size());
        QCOMPARE(cart()->lines()[1].imeiSerials, start); // nothing reaches the line before saving
        QTest::mouseClick(dialog->findChild<QPushButton*>(finish == QLatin1String("save") ? QStringLiteral("posSerialSave")
                                                                                          : QStringLiteral("posSerialCancel")),
                          Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        const CartLine& line = cart()->lines()[1];
        QCOMPARE(line.imeiSerials, stored);
        QCOMPARE(line.qty, qtyAfter);
        // The amount follows the saved quantity at the phone's rate of 200; for example, three
        // serials on qty 1 give 3 × 200 = 600.
        QCOMPARE(line.amount, Money::fromAmount(qtyAfter * 200.0));
        QCOMPARE(cart()->lines()[0].imeiSerials, QStringList());
        QTRY_VERIFY(m_screen->entryField()->hasFocus());
    }

    // Both dialogs are checked with a short name and with long Latin and Arabic names. Only the
    // long names are expected to wrap.
    void itemNamedWhole_data()
    {
        QTest::addColumn<bool>("serials"); // else the quantity
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("wraps");
        const QString longName = QStringLiteral("Organic Single Origin Arabica Coffee Beans Medium Roast Whole Bean Family Pack 2kg");
        const QString arabic = QString::fromUtf8("قهوة عربية عضوية محمصة تحميصا متوسطا حبوب كاملة عبوة عائلية كبيرة");
        for (const bool serials : {false, true}) {
            const char* which = serials ? "serials" : "quantity";
            QTest::addRow("%s, short name", which) << serials << QStringLiteral("Phone X") << false;
            QTest::addRow("%s, long name", which) << serials << longName << true;
            QTest::addRow("%s, long Arabic name", which) << serials << arabic << true;
        }
    }
    void itemNamedWhole()
    {
        QFETCH(bool, serials);
        QFETCH(QString, name);
        QFETCH(bool, wraps);
        makeScreen();
        // The name is set after parsing rather than written into the raw literal, so any text,
        // including Arabic, goes in unchanged through toStdString.
        Json json = Json::parse(R"({"id":3,"item_code":"SKU-3","sales_rate":20,"tax_percent":5})");
        json["name"] = name.toStdString();
        cart()->addItem(Item::fromJson(json));
        if (serials)
            m_screen->_promptImeiSerialDialog(0);
        else
            m_screen->_promptEditQtyDialog(0);
        QWidget* dialog = m_screen->openOverlay();
        QVERIFY(dialog);
        // Lets pending layout and resize events run before the title and label geometry are read.
        QApplication::processEvents();
        auto* title = dialog->findChild<ElidedLabel*>(QStringLiteral("keypadTitle"));
        QVERIFY(title);
        QVERIFY2(!title->isElided(), qPrintable(title->shownText()));
        // The title does not contain the name; the name gets a label of its own.
        QVERIFY(!title->text().contains(name)); // the name has a line of its own
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("keypadItemName"));
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), AppLocale::isolated(name));
        // As high as its lines at its width, and inside its panel.
        QVERIFY(label->wordWrap());
        // The label must be at least as tall as heightForWidth at its current width, so no wrapped
        // line is cut off.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 px high, needs %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        // The label's rectangle is mapped into dialog coordinates and must lie inside the overlay
        // panel.
        const QRect inPanel(label->mapTo(dialog, QPoint(0, 0)), label->size());
        QWidget* panel = dialog->findChild<QFrame*>(QStringLiteral("posOverlayPanel"));
        QVERIFY(panel);
        QVERIFY2(panel->geometry().contains(inPanel), qPrintable(QStringLiteral("label at %1,%2 %3x%4").arg(inPanel.x()).arg(inPanel.y()).arg(inPanel.width()).arg(inPanel.height())));
        // The label counts as wrapped when it is taller than two font lines less 2 px. With a 17
        // px line the limit is 32, so a single line stays under it.
        QCOMPARE(label->height() > 2 * label->fontMetrics().height() - 2, wraps);
    }

    void editorsIgnoreALineOutsideTheCart()
    {
        makeScreen();
        cart()->addItem(kCoffee);
        // Indexes -1, 1 (one past the only line) and 5 open neither editor.
        for (int index : {-1, 1, 5}) {
            m_screen->_promptEditQtyDialog(index);
            m_screen->_promptImeiSerialDialog(index);
            QVERIFY(!m_screen->openOverlay());
        }
    }
};

KESTROVA_TEST_MAIN(TstPosLineEditors)
#include "tst_pos_line_editors.moc"

// The counter's on-screen number pad and letter keyboard: each key sequence gives the same text
// through the text rules and through the real modal over a field, and the field's owner is told
// once per key (also when a key changed nothing) and never by DONE, CONFIRM, shift or 123/ABC;
// the checkout's amount fields open the pad with a decimal point, and the pad closes by itself
// without closing the checkout under it.
#include "screens/pos/checkout_sheet.h"
#include "pos/pos_cart.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/touch_keyboard_modal.h"
#include "pos/touch_keypad.h"
#include "screens/pos/touch_numpad_modal.h"
#include "pos/counter_session.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "widgets/chrome_kit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The visible widget of that name (a keyboard that switched layouts still holds the old keys
// until they are deleted).
template <typename T>
T* visibleChild(QWidget* root, const QString& name)
{
    // findChildren returns every descendant with that object name, including hidden leftovers, so
    // the first visible match is taken; nullptr comes back when none is visible, and the loop in
    // keyboardKeys reports that through QVERIFY2 with the key's token.
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

// Maps a test token to the pad button's object name; digits and "00" fall through to the prefix,
// so "7" becomes "touchNumpadKey7" and "00" becomes "touchNumpadKey00". "TAP" never reaches here
// because numpadKeys clicks the display for it instead.
QString numpadKeyName(const QString& key)
{
    if (key == QLatin1String("."))
        return QStringLiteral("touchNumpadKeyPoint");
    if (key == QLatin1String("BS"))
        return QStringLiteral("touchNumpadBackspace");
    if (key == QLatin1String("CLEAR"))
        return QStringLiteral("touchNumpadClear");
    return QStringLiteral("touchNumpadKey") + key;
}

QString keyboardKeyName(const QString& key)
{
    // Built once; tokens not listed fall back to the prefix plus the token itself, so "a" becomes
    // "touchKeyboardKey_a" and "#" becomes "touchKeyboardKey_#".
    static const QHash<QString, QString> special = {
        {"SHIFT", "touchKeyboardShift"}, {"MODE", "touchKeyboardMode"},   {"SPACE", "touchKeyboardSpace"},
        {"BS", "touchKeyboardBackspace"}, {"CLEAR", "touchKeyboardClear"}, {"DOT", "touchKeyboardDot"},
        {"AT", "touchKeyboardAt"},       {"X", "touchKeyboardDisplayClear"},
    };
    return special.value(key, QStringLiteral("touchKeyboardKey_") + key);
}

} // namespace

// Each test either runs a key sequence through the state rules and then the real modal, or opens a
// pad from checkout or counter code; every test gets fresh prefs from init and its host window
// torn down in cleanup.
class TstPosKeypads : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;
    // Owns the top-level window, and through its layout every widget a test puts in it, so
    // resetting it destroys them all.
    std::unique_ptr<QWidget> m_host;
    // Not owned here: the field belongs to m_host's layout, so the pointer is only valid until
    // m_host is reset or replaced.
    QLineEdit* m_field = nullptr;

    // Replaces any earlier host, and the window must be exposed before clicks are sent; a failing
    // QVERIFY here returns only from this helper, not from the calling test.
    void makeHost(const QString& text)
    {
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        m_field = new QLineEdit(text);
        layout->addWidget(m_field);
        // Sized large enough for the modals that open over it.
        m_host->resize(900, 700);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    }

private slots:
    void init() { m_prefs = std::make_unique<TempPrefs>(); }
    // The host goes first so its widgets are deleted while the prefs they may read still exist.
    void cleanup()
    {
        m_host.reset();
        m_prefs.reset();
    }

    void numpadKeys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("allowDecimal");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        // "changes" is how many times the owner's callback must run, one per key press other than
        // TAP and DONE.
        QTest::addColumn<int>("changes");

        QTest::newRow("first key replaces the text") << "12.50" << true << QStringList{"7"} << "7" << 1;
        // Over the selected "12.50", a first point replaces with "0." rather than a bare ".",
        // unlike the empty-start row below which appends "." as is.
        QTest::newRow("first point replaces with 0.") << "12.50" << true << QStringList{"."} << "0." << 1;
        QTest::newRow("then keys append") << "12.50" << true << QStringList{"7", "5"} << "75" << 2;
        QTest::newRow("empty text appends at once") << "" << true << QStringList{".", "5"} << ".5" << 2;
        // The second "." leaves "5." unchanged yet still counts, giving 3 calls for 3 keys.
        QTest::newRow("second point ignored, still told") << "" << true << QStringList{"5", ".", "."} << "5." << 3;
        QTest::newRow("backspace on empty still told") << "" << true << QStringList{"BS"} << "" << 1;
        // With "12" selected, BS deletes one character to "1" instead of clearing, and then "3"
        // appends to give "13".
        QTest::newRow("backspace ends select-all") << "12" << true << QStringList{"BS", "3"} << "13" << 2;
        // "7" replaces "12.50"; TAP re-arms select-all without a call, so "8" replaces again: text
        // "8", 2 calls.
        QTest::newRow("tap on display replaces again") << "12.50" << true << QStringList{"7", "TAP", "8"} << "8" << 2;
        // "00" replaces the selected "050" with "00", then "1" appends; leading zeros are kept as
        // typed.
        QTest::newRow("no decimals: 00 replaces, zeros stay") << "050" << false << QStringList{"00", "1"} << "001" << 2;
        QTest::newRow("clear tells once") << "12" << true << QStringList{"CLEAR"} << "" << 1;
    }

    // The rules alone, then the real pad over a field: the same text, and one call per key.
    void numpadKeys()
    {
        QFETCH(QString, start);
        QFETCH(bool, allowDecimal);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(int, changes);

        // Select-all starts armed only for a non-empty start, which the next line checks.
        TouchNumpadState s = TouchNumpadState::opening(start, allowDecimal);
        QCOMPARE(s.selectAll, !start.isEmpty());
        for (const QString& k : keys) {
            if (k == QLatin1String("BS"))
                s.backspace();
            else if (k == QLatin1String("CLEAR"))
                s.clear();
            else if (k == QLatin1String("TAP"))
                s.tapDisplay();
            else
                s.addChar(k);
        }
        QCOMPARE(s.text, text);

        makeHost(start);
        int told = 0;
        QString seenByOwner;
        TouchNumpadModal* pad = showTouchNumpadModal(m_host.get(), m_field, allowDecimal, [&] {
            ++told;
            seenByOwner = m_field->text(); // the field is updated before the owner is told
        }, QStringLiteral("Tendered Cash"));
        QPointer<TouchNumpadModal> guard(pad);
        QVERIFY(pad->isVisible());
        // The select-all hint label shows exactly when the state started with select-all.
        QCOMPARE(pad->findChild<QLabel*>(QStringLiteral("touchNumpadSelectAll"))->isVisible(), !start.isEmpty());
        // The point key and the "00" key are mutually exclusive: the point comes with decimals,
        // "00" without.
        QCOMPARE(pad->findChild<QPushButton*>(QStringLiteral("touchNumpadKeyPoint")) != nullptr, allowDecimal);
        QCOMPARE(pad->findChild<QPushButton*>(QStringLiteral("touchNumpadKey00")) != nullptr, !allowDecimal);
        for (const QString& k : keys) {
            if (k == QLatin1String("TAP")) {
                // TAP is a click at the display's centre, which re-arms select-all without calling
                // the owner.
                QWidget* display = pad->findChild<QWidget*>(QStringLiteral("touchNumpadDisplay"));
                QTest::mouseClick(display, Qt::LeftButton, {}, display->rect().center());
                continue;
            }
            auto* b = pad->findChild<QPushButton*>(numpadKeyName(k));
            QVERIFY2(b, qPrintable(k));
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QCOMPARE(m_field->text(), text);
        QCOMPARE(seenByOwner, text);
        QCOMPARE(told, changes);
        const QString shown = pad->findChild<QLabel*>(QStringLiteral("touchNumpadText"))->text();
        // An empty text is displayed as "0", as in the backspace-on-empty and clear rows.
        QCOMPARE(shown, text.isEmpty() ? QStringLiteral("0") : text);
        // DONE closes without telling the owner; the text keeps what was typed.
        QTest::mouseClick(pad->findChild<QPushButton*>(QStringLiteral("touchNumpadDone")), Qt::LeftButton);
        // The pad's deletion is deferred, so QTRY_VERIFY spins the event loop until the QPointer
        // goes null.
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(told, changes);
        QCOMPARE(m_field->text(), text);
    }

    void numpadClosesOnOutsideClick()
    {
        makeHost(QStringLiteral("5"));
        int told = 0;
        QPointer<TouchNumpadModal> pad = showTouchNumpadModal(m_host.get(), m_field, true, [&] { ++told; }, QStringLiteral("Cash Portion"));
        QTest::mouseClick(pad->findChild<QPushButton*>(QStringLiteral("touchNumpadKey9")), Qt::LeftButton);
        // A click at (3, 3) on the modal's own widget, away from its buttons, closes it; the
        // earlier "9" replaced the selected "5" with one call, and closing adds none.
        QTest::mouseClick(pad.data(), Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(pad.isNull());
        QCOMPARE(m_field->text(), QStringLiteral("9"));
        QCOMPARE(told, 1);
    }

    void keyboardKeys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("changes");

        // The shift is on at opening and is spent by the first letter: "A" then "bc".
        QTest::newRow("first letter upper case") << "" << QStringList{"a", "b", "c"} << "Abc" << 3;
        QTest::newRow("shift before a letter") << "" << QStringList{"a", "SHIFT", "b", "c"} << "ABc" << 3;
        // After "a" spends it, two SHIFT presses leave it off, so "b" stays lower case; SHIFT
        // never counts as a change.
        QTest::newRow("shift twice leaves it off") << "" << QStringList{"a", "SHIFT", "SHIFT", "b"} << "Ab" << 2;
        // On at opening, SHIFT turns it off and SHIFT turns it back on, so "a" types "A" with one
        // call.
        QTest::newRow("shift on twice stays on") << "" << QStringList{"SHIFT", "SHIFT", "a"} << "A" << 1;
        QTest::newRow("space spends the shift") << "" << QStringList{"SPACE", "a"} << " a" << 2;
        // MODE twice goes to symbols and back without calls; typing "1" spends the opening shift,
        // so "a" stays lower case.
        QTest::newRow("a digit spends the shift") << "" << QStringList{"MODE", "1", "MODE", "a"} << "1a" << 2;
        // "a" types "A" and CLEAR empties the text with a call of its own, but the shift stays
        // spent, so "b" is lower case: 3 calls.
        QTest::newRow("clear does not re-arm") << "" << QStringList{"a", "CLEAR", "b"} << "b" << 3;
        // The shift is armed at opening even over the existing "Sam", so after X clears, "b" gives
        // "B".
        QTest::newRow("display clear icon") << "Sam" << QStringList{"X", "b"} << "B" << 2;
        // BS does not spend the opening shift: "xy" becomes "x", then "z" types "Z".
        QTest::newRow("backspace, shift fresh at opening") << "xy" << QStringList{"BS", "z"} << "xZ" << 2;
        QTest::newRow("dot and at") << "" << QStringList{"AT", "DOT", "q"} << "@.q" << 3;
        // Symbol keys are named by the character itself, so "#" resolves to "touchKeyboardKey_#".
        QTest::newRow("symbols row") << "" << QStringList{"MODE", "#", "\"", "?"} << "#\"?" << 3;
    }

    void keyboardKeys()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(int, changes);

        // Shift starts on regardless of start text, which rows 189 and 190 depend on.
        TouchKeyboardState s = TouchKeyboardState::opening(start);
        QVERIFY(s.shiftOn);
        for (const QString& k : keys) {
            if (k == QLatin1String("SHIFT"))
                s.toggleShift();
            else if (k == QLatin1String("MODE"))
                s.toggleSymbols();
            else if (k == QLatin1String("SPACE"))
                s.typeChar(QStringLiteral(" "));
            else if (k == QLatin1String("BS"))
                s.backspace();
            else if (k == QLatin1String("CLEAR") || k == QLatin1String("X"))
                s.clear();
            else if (k == QLatin1String("DOT"))
                s.typeChar(QStringLiteral("."));
            else if (k == QLatin1String("AT"))
                s.typeChar(QStringLiteral("@"));
            else
                s.typeChar(k);
        }
        QCOMPARE(s.text, text);

        makeHost(start);
        int told = 0;
        // QPointer so the later QTRY_VERIFY can see the modal being deleted after CONFIRM.
        QPointer<TouchKeyboardModal> kb = showTouchKeyboardModal(m_host.get(), m_field, [&] { ++told; }, QStringLiteral("Customer Full Name"));
        // Letters show in upper case while the shift is on.
        QCOMPARE(visibleChild<QPushButton>(kb.data(), QStringLiteral("touchKeyboardKey_q"))->text(), QStringLiteral("Q"));
        for (const QString& k : keys) {
            // QAbstractButton matches both push and tool buttons, so one lookup serves every key
            // type.
            QWidget* w = visibleChild<QAbstractButton>(kb.data(), keyboardKeyName(k));
            QVERIFY2(w, qPrintable(k));
            QTest::mouseClick(w, Qt::LeftButton);
        }
        QCOMPARE(m_field->text(), text);
        QCOMPARE(told, changes);
        // The modal's shift after the sequence must match the rules', e.g. still on after "shift
        // on twice stays on".
        QCOMPARE(kb->state().shiftOn, s.shiftOn);
        QTest::mouseClick(visibleChild<QPushButton>(kb.data(), QStringLiteral("touchKeyboardConfirm")), Qt::LeftButton);
        QTRY_VERIFY(kb.isNull());
        QCOMPARE(told, changes);
    }

    // The checkout's tendered field opens the pad with a decimal point; its change due follows
    // every key; Escape closes the pad and leaves the checkout open.
    void checkoutTenderedFieldOpensThePad()
    {
        m_host = std::make_unique<QWidget>();
        m_host->resize(1100, 760);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        CounterSession session;
        // One item at 40 with 5% tax totals 42.00, which the tendered field is prefilled with.
        session.cart()->addItem(Item::fromJson(Json::parse(R"({"id":1,"name":"Coffee","sales_rate":40,"tax_percent":5})")));
        SaleInput sale = SaleInput::fromCart(*session.cart());
        QPointer<CheckoutSheet> sheet = CheckoutSheet::open(m_host.get(), sale, &session, {});
        QCOMPARE(sheet->tenderedField()->text(), QStringLiteral("42.00"));
        QAction* open = sheet->tenderedField()->findChild<QAction*>(QStringLiteral("posTenderedFieldNumpad"));
        QVERIFY(open);
        QCOMPARE(open->toolTip(), QStringLiteral("Open Touch Numpad"));
        open->trigger();
        auto* pad = m_host->findChild<TouchNumpadModal*>();
        QVERIFY(pad);
        QPointer<TouchNumpadModal> guard(pad);
        QCOMPARE(pad->findChild<ElidedLabel*>(QStringLiteral("keypadTitle"))->text(), QStringLiteral("Tendered Cash"));
        for (const char* k : {"5", "0", "."})
            QTest::mouseClick(pad->findChild<QPushButton*>(numpadKeyName(QString::fromLatin1(k))), Qt::LeftButton);
        QCOMPARE(sheet->tenderedField()->text(), QStringLiteral("50."));
        // Change due is tendered minus total: 50 - 42.00 gives "AED 8.00", updated by the key
        // presses without any extra step.
        QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("posChangeDue"))->text(), QStringLiteral("AED 8.00"));
        QTest::keyClick(pad, Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());
        // The sheet object still exists and is not closing: Escape went to the pad alone.
        QVERIFY(sheet);
        QVERIFY(!sheet->sheet()->isClosing());

        // The split fields carry a pad of their own, titled after the field.
        sheet->setPaymentMode(PaymentMode::Split);
        QAction* card = sheet->splitCardField()->findChild<QAction*>(QStringLiteral("posSplitCardNumpad"));
        QVERIFY(card);
        // Split fields use a different tooltip from the tendered field's "Open Touch Numpad".
        QCOMPARE(card->toolTip(), QStringLiteral("Open Numpad"));
        card->trigger();
        pad = m_host->findChild<TouchNumpadModal*>();
        QVERIFY(pad);
        QCOMPARE(pad->findChild<ElidedLabel*>(QStringLiteral("keypadTitle"))->text(), QStringLiteral("Card Portion"));
        QVERIFY(pad->findChild<QPushButton*>(QStringLiteral("touchNumpadKeyPoint")));
        // Closing directly so the test need not click a button.
        pad->done(true);
        sheet->close();
    }

    // The counter's own wrapper: no decimal point ("00" instead).
    void posWrapperHasNoDecimalPoint()
    {
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        CounterSession session;
        // AED is set as the base currency for the screen's workspace, and the screen keeps a
        // pointer to the local session.
        auto* screen = new PosScreen(Json::object(), Workspace{.baseCurrency = QStringLiteral("AED")}, QStringLiteral("all"), nullptr,
                                     nullptr, &session);
        layout->addWidget(screen);
        auto* phone = new QLineEdit(QStringLiteral("050"));
        layout->addWidget(phone);
        m_host->resize(1280, 760);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        screen->_showTouchNumpadDialog(phone, QStringLiteral("Phone Number"));
        auto* pad = m_host->findChild<TouchNumpadModal*>();
        QVERIFY(pad);
        QVERIFY(!pad->findChild<QPushButton*>(QStringLiteral("touchNumpadKeyPoint")));
        // The wrapper opens the pad with "050" selected, so "00" replaces it instead of appending.
        QTest::mouseClick(pad->findChild<QPushButton*>(QStringLiteral("touchNumpadKey00")), Qt::LeftButton);
        QCOMPARE(phone->text(), QStringLiteral("00"));
        pad->done(true);
        // The keyboard opens on "00" and appends "@" instead of replacing it, so the field reads
        // "00@".
        screen->_showTouchKeyboardDialog(phone, QStringLiteral("Email Address"));
        auto* kb = m_host->findChild<TouchKeyboardModal*>();
        QVERIFY(kb);
        QTest::mouseClick(visibleChild<QPushButton>(kb, QStringLiteral("touchKeyboardAt")), Qt::LeftButton);
        QCOMPARE(phone->text(), QStringLiteral("00@"));
        kb->done(true);
        // The host, and the PosScreen in it, are destroyed here, before the local session they
        // were given goes out of scope.
        m_host.reset();
    }
};

KESTROVA_TEST_MAIN(TstPosKeypads)
#include "tst_pos_keypads.moc"

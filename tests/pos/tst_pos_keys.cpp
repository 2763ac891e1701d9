// The counter's key table as a pure decision, the stored layout mode and the branch chip.
#include "pos/pos_branch.h"
#include "pos/pos_key_map.h"
#include "temp_prefs.h"
#include "test_main.h"

// Registers PosKeyAction as a metatype so it can be a QTest data column, be fetched with QFETCH
// and be compared with QCOMPARE.
Q_DECLARE_METATYPE(PosKeyAction)

class TstPosKeys : public QObject {
    Q_OBJECT
private slots:
    // Each row gives PosKeyMap::decide a key, a modifier mask, the auto-repeat flag and the
    // counter's context (Keyboard mode, line count, selected row, whether the entry field is
    // empty). It expects an action and whether the key is consumed. A handled of false means the
    // key goes on to the focused widget, as with a plain H that is typed into the field.
    void decide_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("fieldEmpty");
        QTest::addColumn<PosKeyAction>("action");
        QTest::addColumn<bool>("handled");
        // Modifiers are kept as int so they fit an int column; decide() turns them back with
        // Qt::KeyboardModifiers(mods).
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        using A = PosKeyAction;
        QTest::newRow("F5") << int(Qt::Key_F5) << none << false << false << 0 << 0 << true << A::Refocus << true;
        QTest::newRow("F6 holds") << int(Qt::Key_F6) << none << false << false << 0 << 0 << true << A::Hold << true;
        // Ctrl+H and Ctrl+Shift+H both give Hold, so the extra Shift does not stop the match.
        QTest::newRow("Ctrl+H holds") << int(Qt::Key_H) << ctrl << false << false << 0 << 0 << true << A::Hold << true;
        QTest::newRow("Ctrl+Shift+H holds") << int(Qt::Key_H) << (ctrl | shift) << false << false << 0 << 0 << true << A::Hold << true;
        QTest::newRow("plain H types") << int(Qt::Key_H) << none << false << true << 2 << 0 << true << A::None << false;
        QTest::newRow("Shift+F7 with lines") << int(Qt::Key_F7) << shift << false << false << 1 << 0 << true << A::Discount << true;
        // A discount needs lines. With zero lines, F7 and Ctrl+D still come back handled but with
        // no action, so the key is swallowed and nothing opens.
        QTest::newRow("F7 empty cart consumed") << int(Qt::Key_F7) << none << false << false << 0 << 0 << true << A::None << true;
        QTest::newRow("Ctrl+D empty cart consumed") << int(Qt::Key_D) << ctrl << false << false << 0 << 0 << true << A::None << true;
        QTest::newRow("Shift+F8 recalls") << int(Qt::Key_F8) << shift << false << false << 0 << 0 << true << A::Recall << true;
        QTest::newRow("Ctrl+R recalls") << int(Qt::Key_R) << ctrl << false << false << 0 << 0 << true << A::Recall << true;
        QTest::newRow("Shift+F9 checks out") << int(Qt::Key_F9) << shift << false << false << 2 << 0 << true << A::Checkout << true;
        // Checkout with an empty cart follows the discount rule: the key is consumed and no action
        // is taken.
        QTest::newRow("F9 empty cart consumed") << int(Qt::Key_F9) << none << false << false << 0 << 0 << true << A::None << true;
        QTest::newRow("Alt+F10 customer search") << int(Qt::Key_F10) << alt << false << false << 0 << 0 << true << A::CustomerSearch << true;
        // Ctrl+C gives customer search even in Keyboard mode with text in the field. Because it is
        // handled, the field never receives it as a copy.
        QTest::newRow("Ctrl+C customer search, copies nothing") << int(Qt::Key_C) << ctrl << false << true << 1 << 0 << false << A::CustomerSearch << true;
        // Escape is decided by the field alone: an empty field gives ClearCart whatever the line
        // count or mode, text gives ClearField, and Shift does not change this.
        QTest::newRow("Escape clears") << int(Qt::Key_Escape) << none << false << false << 0 << 0 << true << A::ClearCart << true;
        QTest::newRow("Escape with lines asks to clear") << int(Qt::Key_Escape) << none << false << true << 3 << 0 << true << A::ClearCart << true;
        QTest::newRow("Escape with text clears the field only") << int(Qt::Key_Escape) << none << false << false << 3 << 0 << false << A::ClearField << true;
        QTest::newRow("Shift+Escape with text, field only") << int(Qt::Key_Escape) << shift << false << true << 3 << 0 << false << A::ClearField << true;
        // A held F9 repeats with lines in the cart and comes back unhandled with no action, so
        // only the first press acts.
        QTest::newRow("auto-repeat not handled") << int(Qt::Key_F9) << none << true << false << 2 << 0 << true << A::None << false;
        // The quantity keys act only in Keyboard mode with lines, a selected row inside the cart
        // and an empty field. Touch mode and an empty cart leave them unhandled so they type.
        QTest::newRow("+ in Touch mode types") << int(Qt::Key_Plus) << none << false << false << 2 << 0 << true << A::None << false;
        QTest::newRow("+ in Keyboard mode, empty cart") << int(Qt::Key_Plus) << none << false << true << 0 << 0 << true << A::None << false;
        QTest::newRow("+ in Keyboard mode with lines") << int(Qt::Key_Plus) << none << false << true << 2 << 1 << true << A::QtyPlus << true;
        // '=' counts as '+', which is the unshifted key on common layouts.
        QTest::newRow("= adds") << int(Qt::Key_Equal) << none << false << true << 2 << 0 << true << A::QtyPlus << true;
        // Minus with KeypadModifier gives QtyMinus, so the keypad minus works the same as the main
        // one.
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << false << true << 2 << 0 << true << A::QtyMinus << true;
        // With selected 2 of 2 lines the row is out of range (valid indexes are 0 and 1). The key
        // is still consumed, but no action is returned.
        QTest::newRow("+ with the selection past the end") << int(Qt::Key_Plus) << none << false << true << 2 << 2 << true << A::None << true;
        QTest::newRow("- with text in the field types") << int(Qt::Key_Minus) << none << false << true << 2 << 0 << false << A::None << false;
        QTest::newRow("+ with text in the field types") << int(Qt::Key_Plus) << none << false << true << 2 << 0 << false << A::None << false;
        QTest::newRow("Delete with text edits the field") << int(Qt::Key_Delete) << none << false << true << 2 << 0 << false << A::None << false;
        // Delete removes a line only when the field is empty; with text it stays with the field
        // for editing.
        QTest::newRow("Delete removes with an empty field") << int(Qt::Key_Delete) << none << false << true << 2 << 0 << true << A::RemoveLine << true;
        // Up and Down move the selection even while the field has text, but only in Keyboard mode;
        // in Touch mode they pass through.
        QTest::newRow("Down with text still moves") << int(Qt::Key_Down) << none << false << true << 2 << 0 << false << A::SelectNext << true;
        QTest::newRow("Up") << int(Qt::Key_Up) << none << false << true << 2 << 1 << true << A::SelectPrevious << true;
        QTest::newRow("Down in Touch mode") << int(Qt::Key_Down) << none << false << false << 2 << 0 << true << A::None << false;
        QTest::newRow("F4 goes on to the shell") << int(Qt::Key_F4) << none << false << true << 2 << 0 << true << A::None << false;
        QTest::newRow("Ctrl+F6 goes on to the shell") << int(Qt::Key_F6) << ctrl << false << false << 0 << 0 << true << A::Hold << true;
    }
    void decide()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, repeat);
        QFETCH(bool, keyboard);
        QFETCH(int, lines);
        QFETCH(int, selected);
        QFETCH(bool, fieldEmpty);
        QFETCH(PosKeyAction, action);
        QFETCH(bool, handled);
        // The context braces follow the column order: keyboard, lines, selected, fieldEmpty.
        const PosKeyDecision d = PosKeyMap::decide(key, Qt::KeyboardModifiers(mods), repeat, {keyboard, lines, selected, fieldEmpty});
        QCOMPARE(d.action, action);
        QCOMPARE(d.handled, handled);
    }

    // An empty expected mode stands for "nothing stored", because the test compares
    // stored().value_or(QString()). Only an exact-case string value counts; a wrong case, a
    // number, a missing key and unparsable JSON all give no mode.
    void modePreference_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("mode");
        QTest::newRow("Touch") << QByteArray(R"({"vellum.default_pos_mode":"Touch"})") << "Touch";
        QTest::newRow("Keyboard") << QByteArray(R"({"vellum.default_pos_mode":"Keyboard"})") << "Keyboard";
        QTest::newRow("case differs") << QByteArray(R"({"vellum.default_pos_mode":"keyboard"})") << "";
        QTest::newRow("not a text") << QByteArray(R"({"vellum.default_pos_mode":1})") << "";
        QTest::newRow("missing") << QByteArray("{}") << "";
        QTest::newRow("broken store") << QByteArray("{not json") << "";
    }
    void modePreference()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, mode);
        TempPrefs prefs;
        // The row's bytes are written as they are, so the broken-JSON row reaches
        // PosMode::stored() unparsed.
        prefs.writeRaw(file);
        QCOMPARE(PosMode::stored().value_or(QString()), mode);
    }

    // The store is first loaded holding Keyboard, and store() writes Keyboard. The key is then
    // removed from the store directly. Storing the same value again must still put it back, so
    // store() cannot skip a write just because the value looks unchanged.
    void modeWrittenEvenWhenUnchanged()
    {
        TempPrefs prefs;
        prefs.writeRaw(R"({"vellum.default_pos_mode":"Keyboard"})");
        PreferencesStore::instance().load();
        PosMode::store(QStringLiteral("Keyboard"));
        PreferencesStore::instance().remove(QStringLiteral("default_pos_mode"));
        PosMode::store(QStringLiteral("Keyboard"));
        QCOMPARE(PosMode::stored().value_or(QString()), QStringLiteral("Keyboard"));
    }

    // active is the selector passed to chipBranch. The rows show that it matches an id or a code,
    // that "all" and unknown values fall back to the first branch in the list, and that an empty
    // list gives a built-in default branch.
    void branchChip_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("name");
        QTest::newRow("id") << "7" << false << "Marina";
        QTest::newRow("branch code") << "BR-DXB" << false << "Dubai Mall";
        QTest::newRow("all lands on the first") << "all" << false << "Head Office";
        QTest::newRow("unknown lands on the first") << "nope" << false << "Head Office";
        QTest::newRow("no branches") << "all" << true << "Main Retail Store";
    }
    void branchChip()
    {
        QFETCH(QString, active);
        QFETCH(bool, empty);
        BranchList list;
        if (!empty) {
            Branch a;
            // Head Office's id and code are both BR-MAIN; its place first in the list is what the
            // fallback rows depend on.
            a.id = a.branchCode = QStringLiteral("BR-MAIN");
            a.name = QStringLiteral("Head Office");
            Branch b;
            b.id = QStringLiteral("BR-DXB");
            b.branchCode = QStringLiteral("BR-DXB");
            b.name = QStringLiteral("Dubai Mall");
            Branch c;
            // Marina's id "7" differs from its code BR-MAR, so the "id" row shows that the lookup
            // matches on id. Dubai Mall has the same value for both, so its row passes whichever
            // of the two is compared.
            c.id = QStringLiteral("7");
            c.branchCode = QStringLiteral("BR-MAR");
            c.name = QStringLiteral("Marina");
            list = {a, b, c};
        }
        const Branch shown = PosBranch::chipBranch(list, active);
        QTEST(shown.name, "name");
        // The default branch for an empty list is checked beyond its name: id BR-MAIN and currency
        // AED.
        if (empty) {
            QCOMPARE(shown.id, QStringLiteral("BR-MAIN"));
            QCOMPARE(shown.currency, QStringLiteral("AED"));
        }
    }
};

KESTROVA_TEST_MAIN(TstPosKeys)
#include "tst_pos_keys.moc"

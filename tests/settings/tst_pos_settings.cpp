// The counter settings screen: loading the four defaults (absent keys only), saving them
// (names trimmed, the float parsed with 500.0 for text that does not parse), the presets and the
// role chips.
#include "transient_fixture.h"
#include "test_main.h"

#include "screens/settings/pos_settings_screen.h"
#include "interface_texts.h"
#include "temp_prefs.h"
#include "locale/app_locale.h"
#include "utils/shared_prefs_helper.h"
#include "widgets/transient_messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

class TstPosSettings : public QObject {
    Q_OBJECT

    static QLineEdit* field(PosSettingsScreen& s, const char* name) { return s.findChild<QLineEdit*>(name); }

private slots:
    // A language switch shows the settings again in the new language (the screen is not rebuilt):
    // every text with English words reads Arabic, the same English once switched back, and the
    // role is still stored as the role it is, whatever language its chip shows.
    void followsTheLanguageSwitch_data()
    {
        // Each row stores a role before the screen is built. The chip named roleChip_ plus that
        // role must still be checked after the switch.
        QTest::addColumn<QString>("role");
        QTest::newRow("default role") << "Counter";
        QTest::newRow("chosen role") << "Supervisor";
    }
    void followsTheLanguageSwitch()
    {
        QFETCH(QString, role);
        TempPrefs prefs;
        SharedPrefsHelper::instance().savePosRole(role);
        PosSettingsScreen s;
        QVERIFY(s.isLoaded());
        // Every interface text, taken in English. It is compared with the Arabic texts key by key
        // and, at the end, as a whole with the texts after switching back.
        const QMap<QString, QString> english = interfaceTexts(&s);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        // The same instance is refreshed. A new screen would not show whether refreshView reads
        // its texts again.
        s.refreshView();
        const QMap<QString, QString> arabic = interfaceTexts(&s);
        // Only texts with a run of three lower-case letters must change: "Counter 01" matches
        // through "ounter", while a number such as "500.00" does not and is left out of the check.
        static const QRegularExpression words(QStringLiteral("[a-z]{3,}"));
        const auto hasArabic = [](const QString& t) {
            // A text counts as Arabic when any one of its characters lies in the Unicode Arabic
            // block, U+0600 to U+06FF.
            return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
        };
        int checked = 0;
        for (auto it = english.begin(); it != english.end(); ++it)
            if (it.value().contains(words)) {
                ++checked;
                QVERIFY2(hasArabic(arabic.value(it.key())), qPrintable(it.key() + QStringLiteral(": ") + arabic.value(it.key())));
            }
        // This lower bound stops the loop from passing with almost nothing checked, for example if
        // interfaceTexts returned an empty map.
        QVERIFY(checked >= 20);
        QVERIFY(s.findChild<QPushButton*>(QStringLiteral("roleChip_") + role)->isChecked());
        // Saving while the chips read Arabic must still store the role's own name. The store is
        // read only after settle reports the write done.
        s._saveSettings();
        QVERIFY(TempPrefs::settle());
        QCOMPARE(SharedPrefsHelper::instance().getPosRole(), role);
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        s.refreshView();
        QCOMPARE(interfaceTexts(&s), english);
    }

    void loads_data()
    {
        QTest::addColumn<QString>("cashier"); // "-": absent
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("shownCashier");
        QTest::addColumn<bool>("counterChipOn");
        // With nothing stored, the cashier shows "Main Cashier" and the Counter chip is on. A
        // stored empty name is shown as empty, because the default fills absent keys only. An
        // unknown stored role leaves every chip off.
        QTest::newRow("empty store") << "-" << "-" << "Main Cashier" << true;
        QTest::newRow("stored empty cashier") << "" << "-" << "" << true;
        QTest::newRow("unknown role") << "-" << "Night Desk" << "Main Cashier" << false;
    }
    void loads()
    {
        QFETCH(QString, cashier);
        QFETCH(QString, role);
        QFETCH(QString, shownCashier);
        QFETCH(bool, counterChipOn);
        TempPrefs prefs;
        // "-" skips the write entirely, which is not the same as writing an empty string.
        if (cashier != QLatin1String("-")) SharedPrefsHelper::instance().saveCashierName(cashier);
        if (role != QLatin1String("-")) SharedPrefsHelper::instance().savePosRole(role);
        PosSettingsScreen s;
        QVERIFY(s.isLoaded());
        QCOMPARE(field(s, "cashierField")->text(), shownCashier);
        // The counter and float keys are never written in this test, so each row shows their
        // defaults, the float with two decimals.
        QCOMPARE(field(s, "counterField")->text(), QStringLiteral("Counter 01"));
        QCOMPARE(field(s, "openingFloatField")->text(), QStringLiteral("500.00"));
        QCOMPARE(s.findChild<QPushButton*>("roleChip_Counter")->isChecked(), counterChipOn);
        // Counts checked role chips: exactly one for a known role, and none when the stored role
        // matches no chip.
        int checked = 0;
        for (auto* chip : s.findChildren<QPushButton*>())
            if (chip->objectName().startsWith("roleChip_") && chip->isChecked()) ++checked;
        QCOMPARE(checked, counterChipOn ? 1 : 0);
    }

    void saves_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("floatText");
        QTest::addColumn<QString>("storedCounter");
        QTest::addColumn<double>("storedFloat");
        QTest::addColumn<QString>("nextVisitFloat");
        // The stored name is trimmed and 250.5 is shown as 250.50 on the next visit. "abc" does
        // not parse and stores 500.0, and an empty name is stored as empty.
        QTest::newRow("trimmed name, decimal float") << " Counter 09 " << "250.5" << "Counter 09" << 250.5 << "250.50";
        QTest::newRow("letters as float") << "Express Counter" << "abc" << "Express Counter" << 500.0 << "500.00";
        QTest::newRow("empty name") << "" << "1000" << "" << 1000.0 << "1000.00";
        // The float is kept in cents: half a cent up, 2.675 (stored just below its half) down.
        QTest::newRow("half a cent") << "C-1" << "250.555" << "C-1" << 250.56 << "250.56";
        QTest::newRow("stored below a half") << "C-1" << "2.675" << "C-1" << 2.67 << "2.67";
        QTest::newRow("negative") << "C-1" << "-5" << "C-1" << -5.0 << "-5.00";
    }
    void saves()
    {
        QFETCH(QString, counter);
        QFETCH(QString, floatText);
        QFETCH(QString, storedCounter);
        QFETCH(double, storedFloat);
        QFETCH(QString, nextVisitFloat);
        TempPrefs prefs;
        // Clears earlier messages, so that entry 0 of the history is this save's message.
        TestSupport::freshTransientMessages();
        {
            // The screen lives only in this block, so the screen built after it must take its
            // values from the store, not from this one's fields.
            PosSettingsScreen s;
            field(s, "counterField")->setText(counter);
            field(s, "openingFloatField")->setText(floatText);
            // Every row saves the Supervisor role. It is checked both in the store and on the next
            // screen's chip.
            s.selectRole(QStringLiteral("Supervisor"));
            QTest::mouseClick(s.findChild<QPushButton*>("saveSettingsButton"), Qt::LeftButton);
            // The click sets justSaved, which then clears on its own; the wait allows up to 4000
            // ms for that.
            QVERIFY(s.justSaved());
            QCOMPARE(field(s, "counterField")->text(), counter); // the field keeps the text as typed
            QCOMPARE(field(s, "openingFloatField")->text(), floatText);
            QTRY_VERIFY_WITH_TIMEOUT(!s.justSaved(), 4000);
        }
        QCOMPARE(TransientMessages::instance().history().value(0), QStringLiteral("POS settings saved!"));
        SharedPrefsHelper& p = SharedPrefsHelper::instance();
        QCOMPARE(p.getCounterName(), storedCounter);
        // Compared as Money, not as doubles, so the expected amount goes through the same
        // conversion as the stored one.
        QCOMPARE(p.getOpeningFloat(), Money::fromAmount(storedFloat));
        QCOMPARE(p.getPosRole(), QStringLiteral("Supervisor"));
        PosSettingsScreen next;
        // The next screen shows the stored amount with two decimals: "abc" comes back as 500.00,
        // and "-5" as -5.00.
        QCOMPARE(field(next, "openingFloatField")->text(), nextVisitFloat);
        QVERIFY(next.findChild<QPushButton*>("roleChip_Supervisor")->isChecked());
    }

    void presetsReplace()
    {
        TempPrefs prefs;
        PosSettingsScreen s;
        field(s, "openingFloatField")->setText("250.00");
        // The preset replaces the typed amount: 250.00 becomes 1000.00, not 1250.00.
        QTest::mouseClick(s.findChild<QPushButton*>("floatButton_1000"), Qt::LeftButton);
        QCOMPARE(field(s, "openingFloatField")->text(), QStringLiteral("1000.00"));
        // The counter preset likewise overwrites the field's current text.
        s.choosePresetCounter(QStringLiteral("Manager Counter"));
        QCOMPARE(field(s, "counterField")->text(), QStringLiteral("Manager Counter"));
        QCOMPARE(PosSettingsScreen::counterNamePresets().size(), 8);
        QCOMPARE(PosSettingsScreen::rolePresets().last(), QStringLiteral("Self-Checkout"));
    }
};

KESTROVA_TEST_MAIN(TstPosSettings)
#include "tst_pos_settings.moc"

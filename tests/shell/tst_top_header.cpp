/*
 * Tests the shell's top header in two ways. First, its static helpers for branch controls, company
 * name, tenant text and avatar letter are called as plain functions. Then the same inputs are fed
 * through setState or setUser, and the built child widgets, found by object name, are compared
 * with those results. QSignalSpy shows which user actions the header reports and which it leaves
 * to the shell. AppLocale is process-wide and several tests switch it to Arabic, so cleanup
 * restores English and closes any dialog a test left open.
 */
#include "test_main.h"

#include "locale/app_locale.h"
#include "widgets/api_url_controller.h"
#include "widgets/chrome_kit.h"
#include "widgets/download_app_dialog.h"
#include "widgets/top_header.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// Builds a branch whose code is its id with "-CODE" appended, so a code never equals any id. The
// "a code is not an id" row relies on this to show the header matches only on id.
Branch branch(const QString& id, const QString& name, const QString& currency, bool warehouse = false)
{
    Branch b;
    b.id = id;
    b.branchCode = id + "-CODE";
    b.name = name;
    b.currency = currency;
    b.isWarehouse = warehouse;
    return b;
}

// Truncates the two fixed branches to the first count, so 0 and 1 give an empty list or the head
// office alone. Every row uses 0 to 2; a larger count would pad with default-constructed branches.
BranchList branchesOf(int count)
{
    BranchList all = {branch("BR-MAIN", "Head Office", "AED"), branch("WH-1", "Jebel Ali Store", "USD", true)};
    all.resize(size_t(count));
    return all;
}

// User record with every key the header reads: name, email, role, company name and tenant key.
Json user()
{
    return Json{{"name", "layla"}, {"email", "layla@example.com"}, {"role", "Admin"}, {"company_name", "Falcon Trading"}, {"dataid", "t-42"}};
}

// Closes each visible top-level dialog, then processes queued deferred deletions so nothing closed
// here outlives the test function.
void closeDialogs()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestTopHeader : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function. Rows switch to Arabic or open the downloads dialog, and
    // without this reset later rows would read Arabic texts or find a stale dialog.
    void cleanup()
    {
        AppLocale::setLocale("en");
        closeDialogs();
    }

    // With zero or one branch the header shows a fixed chip reading "Head Office", whatever the
    // active id. With two it shows a switcher whose entry 0 is the consolidated view, so a
    // matching id lands at its list position plus one: "WH-1" is second, giving 2. Unknown ids and
    // branch codes fall back to 0. Compact mode shortens every entry.
    void branchControl_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("switcher");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("current");
        // Wide entries add the currency in parentheses and a long consolidated label; narrow ones
        // are bare names.
        const QStringList wide = {"Consolidated (All Branches)", "Head Office (AED)", "Jebel Ali Store (USD)"};
        const QStringList narrow = {"All Branches", "Head Office", "Jebel Ali Store"};
        QTest::newRow("0 branches, all") << 0 << "all" << false << false << "Head Office" << QStringList{} << -1;
        QTest::newRow("0 branches, stale") << 0 << "gone" << false << false << "Head Office" << QStringList{} << -1;
        QTest::newRow("1 branch, all") << 1 << "all" << false << false << "Head Office" << QStringList{} << -1;
        QTest::newRow("1 branch, its id") << 1 << "BR-MAIN" << true << false << "Head Office" << QStringList{} << -1;
        QTest::newRow("2 branches, all") << 2 << "all" << false << true << "" << wide << 0;
        QTest::newRow("2 branches, valid id") << 2 << "WH-1" << false << true << "" << wide << 2;
        QTest::newRow("2 branches, stale id") << 2 << "gone" << false << true << "" << wide << 0;
        QTest::newRow("2 branches, a code is not an id") << 2 << "WH-1-CODE" << false << true << "" << wide << 0;
        QTest::newRow("2 branches, compact") << 2 << "BR-MAIN" << true << true << "" << narrow << 1;
    }
    // In Arabic a branch's name keeps its own direction and its currency code reads left to right
    // inside the right-to-left entry; the consolidated entry is Arabic; the compact list shows names
    // as entered.
    void branchControlInArabic_data()
    {
        // Only the branch entries are compared exactly. The consolidated entry is checked apart,
        // at the end of the test function below.
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QStringList>("branchTexts");
        QTest::newRow("wide") << false
                              << QStringList{QString::fromUtf8("\u2068Head Office\u2069 (\u2066AED\u2069)"),
                                             QString::fromUtf8("\u2068Jebel Ali Store\u2069 (\u2066USD\u2069)")};
        QTest::newRow("compact") << true << QStringList{"Head Office", "Jebel Ali Store"};
    }
    void branchControlInArabic()
    {
        QFETCH(bool, compact);
        QFETCH(QStringList, branchTexts);
        AppLocale::setLocale("ar");
        // The texts list is sliced past its entry 0, the consolidated label, which is tested next
        // for at least one character of the Arabic Unicode block (U+0600 to U+06FF).
        const TopHeader::BranchControl c = TopHeader::branchControlFor(branchesOf(2), "all", compact);
        QCOMPARE(c.texts.mid(1), branchTexts);
        QVERIFY2(c.texts.front().contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(c.texts.front()));
    }

    void branchControl()
    {
        QFETCH(int, count);
        QFETCH(QString, active);
        QFETCH(bool, compact);
        QFETCH(bool, switcher);
        QFETCH(QString, chip);
        QFETCH(QStringList, texts);
        QFETCH(int, current);
        // The pure helper is checked first, so a failure there is told apart from one in how the
        // widget applies it.
        const TopHeader::BranchControl c = TopHeader::branchControlFor(branchesOf(count), active, compact);
        QCOMPARE(c.switcher, switcher);
        QCOMPARE(c.chipText, chip);
        QCOMPARE(c.texts, texts);
        QCOMPARE(c.currentIndex, current);
        // Entry 0 always carries the value "all". There is one glyph per entry, and the third
        // matches the branch built with the warehouse flag set.
        if (switcher) {
            QCOMPARE(c.values.front(), QString("all"));
            QCOMPARE(c.glyphs, (QStringList{"corporate_fare", "store", "warehouse"}));
        }

        // The live header shows the same and leaves the active id as it was.
        TopHeader header;
        // Arguments are the user record, the base currency, a shared branch list, the active id
        // and the compact flag.
        header.setState(user(), "AED", std::make_shared<BranchList>(branchesOf(count)), active, compact);
        QSignalSpy selected(&header, &TopHeader::branchSelected);
        auto* chipFrame = header.findChild<QFrame*>("headerBranchChip");
        // isVisibleTo is used because the header is never shown here. It reports whether the
        // widget would be visible once the header is, and the chip and the switcher's container
        // must be exclusive.
        QCOMPARE(chipFrame->isVisibleTo(&header), !switcher);
        QCOMPARE(header.branchSwitcher()->parentWidget()->isVisibleTo(&header), switcher);
        if (!switcher) {
            QCOMPARE(header.findChild<QLabel*>("headerBranchChipText")->text(), chip);
        } else {
            QStringList shown;
            for (int i = 0; i < header.branchSwitcher()->count(); ++i)
                shown << header.branchSwitcher()->itemText(i);
            QCOMPARE(shown, texts);
            QCOMPARE(header.branchSwitcher()->currentIndex(), current);
        }
        // The header keeps the id it was given even when it is stale or a branch code; it does not
        // replace it with the one its switcher falls back to.
        QCOMPARE(header.activeBranchId(), active);
        QCOMPARE(selected.count(), 0);
    }

    // The header is shown and the combo box focused so key presses reach it. From index 0, two
    // Down presses move to 1 and then 2, each reporting that entry's id.
    void choosingABranchReportsItsId()
    {
        TopHeader header;
        header.setState(user(), "AED", std::make_shared<BranchList>(branchesOf(2)), "all", false);
        header.show();
        QSignalSpy selected(&header, &TopHeader::branchSelected);
        QComboBox* box = header.branchSwitcher();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.at(0).at(0).toString(), QString("BR-MAIN"));
        QCOMPARE(selected.at(1).at(0).toString(), QString("WH-1"));
        // Choosing only emits the signal; the active id changes only when the shell sets it.
        QCOMPARE(header.activeBranchId(), QString("all")); // the shell decides
        // A rebuild from the shell (after sign-out: "all") shows the consolidated entry again.
        header.setActiveBranchId("all");
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(selected.count(), 2);
    }

    void workspaceTexts_data()
    {
        // Each row is raw JSON parsed at run time. A missing or null company falls back to the
        // default workspace name. Without a key the tenant text is the bare prefix, and a key too
        // short to split (three characters) shows only an ellipsis. The letter is the upper-cased
        // first character of the name, else of the e-mail, else "?".
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("tenant");
        QTest::addColumn<QString>("letter");
        // The tenant key is a credential: its first and last four characters only, never whole.
        QTest::newRow("full") << QByteArray(R"({"name": "layla", "company_name": "Falcon", "dataid": "0465a9c3b1f04e2d9b7c11aa5e21d8e3"})")
                              << "Falcon" << QString::fromUtf8("Tenant Registry: 0465…d8e3") << "L";
        QTest::newRow("short key shows nothing of it") << QByteArray(R"({"name": "layla", "dataid": "t-1"})") << "Kestrova Workspace"
                                                       << QString::fromUtf8("Tenant Registry: …") << "L";
        QTest::newRow("no company, no tenant") << QByteArray(R"({"name": "Omar"})") << "Kestrova Workspace" << "Tenant Registry: " << "O";
        QTest::newRow("null company") << QByteArray(R"({"name": "x", "company_name": null})") << "Kestrova Workspace"
                                      << "Tenant Registry: " << "X";
        QTest::newRow("no name: e-mail letter") << QByteArray(R"({"email": "sara@example.com"})") << "Kestrova Workspace"
                                                << "Tenant Registry: " << "S";
        QTest::newRow("nothing") << QByteArray("{}") << "Kestrova Workspace" << "Tenant Registry: " << "?";
    }
    void workspaceTexts()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, company);
        QFETCH(QString, tenant);
        QFETCH(QString, letter);
        const Json u = Json::parse(record.constData());
        QCOMPARE(TopHeader::companyNameFor(u), company);
        QCOMPARE(TopHeader::tenantTextFor(u), tenant);
        QCOMPARE(TopHeader::avatarLetterFor(u), letter);
        TopHeader header;
        // An empty branch pointer is passed here, so these labels must not depend on any branch
        // data. The base chip is built from the currency argument alone.
        header.setState(u, "SAR", {}, "all", false);
        QCOMPARE(header.findChild<ElidedLabel*>("headerCompanyName")->text(), company);
        QCOMPARE(header.findChild<ElidedLabel*>("headerTenant")->text(), tenant);
        QCOMPARE(header.findChild<QLabel*>("headerBaseChip")->text(), QString("Base: SAR"));
        QCOMPARE(header.findChild<QToolButton*>("headerAvatar")->text(), letter);
    }

    void compactHidesTheWorkspaceAndShowsTheMenuButton_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::newRow("wide") << false;
        QTest::newRow("compact") << true;
    }
    // Compact mode swaps the workspace labels for a menu button, which emits menuRequested when
    // clicked.
    void compactHidesTheWorkspaceAndShowsTheMenuButton()
    {
        QFETCH(bool, compact);
        TopHeader header;
        header.setState(user(), "AED", std::make_shared<BranchList>(branchesOf(2)), "all", compact);
        // Widths on either side of the compact switch are used so the shown layout is plausible
        // for each mode.
        header.resize(compact ? 800 : 1280, TopHeader::kHeight);
        header.show();
        QCOMPARE(header.findChild<QToolButton*>("headerMenuButton")->isVisible(), compact);
        QCOMPARE(header.findChild<ElidedLabel*>("headerCompanyName")->isVisible(), !compact);
        QCOMPARE(header.findChild<QLabel*>("headerBaseChip")->isVisible(), !compact);
        QCOMPARE(header.findChild<ElidedLabel*>("headerTenant")->isVisible(), !compact);
        // The header is resized to kHeight and expected at 70 in both modes, so this holds only
        // while that constant is 70 or the header fixes its own height.
        QCOMPARE(header.height(), 70);
        QSignalSpy menu(&header, &TopHeader::menuRequested);
        if (compact) {
            QTest::mouseClick(header.findChild<QToolButton*>("headerMenuButton"), Qt::LeftButton);
            QCOMPARE(menu.count(), 1);
            // In Arabic the layout runs right to left: the menu button is at the far right.
            header.setLayoutDirection(Qt::RightToLeft);
            // The change of direction is laid out through posted events, so QTRY_VERIFY polls
            // until the button has moved past the middle.
            QTRY_VERIFY(header.findChild<QToolButton*>("headerMenuButton")->x() > header.width() / 2);
        }
    }

    // However narrow the header, the chips are never cut: they keep their whole text, or show
    // their glyph alone with the text as their tool tip; the tenant text gives way, never cut to a
    // letter and an ellipsis: it leaves the bar and is the avatar's tool tip. Beside the sidebar of
    // a 1280-pixel window (a header of 1030) and of a 1024-pixel one (774) the company name is
    // whole in both languages.
    void crowdedHeaderKeepsItsChips_data()
    {
        // Two locales times five widths give ten rows, named like "ar 774". 764 sits just below
        // the 774-pixel case and 640 is well below any sidebar width.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("width");
        for (const char* locale : {"en", "ar"})
            for (int width : {1280, 1030, 774, 764, 640})
                QTest::addRow("%s %d", locale, width) << QString::fromLatin1(locale) << width;
    }
    void crowdedHeaderKeepsItsChips()
    {
        QFETCH(QString, locale);
        QFETCH(int, width);
        AppLocale::setLocale(locale);
        Json u = user();
        // A long key and a long company name crowd the bar so the give-way rules come into play.
        u["dataid"] = "f08f3c9e2b7d4a1e9c0b5d6e7f800a2b";
        u["company_name"] = "Kestrova Demo Trading LLC";
        TopHeader header;
        header.setState(u, "AED", std::make_shared<BranchList>(branchesOf(2)), "all", false);
        header.resize(width, TopHeader::kHeight);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // The language chip always names the other language, in that language; the theme chip
        // follows the current locale.
        const QString chipTexts[] = {locale == "ar" ? "English" : "العربية", locale == "ar" ? "المظهر" : "Theme"};
        int chipIndex = 0;
        for (const char* name : {"headerLanguageChip", "headerThemeChip"}) {
            auto* chip = header.findChild<QPushButton*>(name);
            // No chip may be narrower than its size hint, since that would clip its text or glyph.
            QVERIFY2(chip->width() >= chip->sizeHint().width(),
                     qPrintable(QString("%1: %2 of %3 px").arg(name).arg(chip->width()).arg(chip->sizeHint().width())));
            const QString& text = chipTexts[chipIndex++];
            // An empty text means the chip has dropped to its glyph, and its tool tip must then
            // hold the text.
            if (chip->text().isEmpty())
                QCOMPARE(chip->toolTip(), text);
            else
                QCOMPARE(chip->text(), text);
            if (width >= 1030)
                QCOMPARE(chip->text(), text);
        }
        // The buttons the user menu and the sidebar repeat leave the bar only beside a cut name.
        if (width >= 1030)
            for (const char* name : {"headerDownloadButton", "headerBranchesButton"})
                QVERIFY2(header.findChild<QToolButton*>(name)->isVisible(), name);
        auto* tenant = header.findChild<ElidedLabel*>("headerTenant");
        QCOMPARE(tenant->text(), TopHeader::tenantTextFor(u));
        auto* avatar = header.findChild<QToolButton*>("headerAvatar");
        // The tenant text is either shown whole with no avatar tool tip, or hidden with the
        // avatar's tool tip holding it.
        if (tenant->isVisible()) {
            QVERIFY2(!tenant->isElided(), qPrintable(tenant->shownText()));
            QVERIFY(avatar->toolTip().isEmpty());
        } else {
            QCOMPARE(avatar->toolTip(), tenant->text());
        }
        if (width >= 1280)
            QVERIFY(tenant->isVisible());
        auto* company = header.findChild<ElidedLabel*>("headerCompanyName");
        if (width >= 774)
            QVERIFY2(!company->isElided(), qPrintable(company->shownText()));
    }

    // No state is set, so the button and its signal must work before the header has a user or
    // branches.
    void branchesButtonShowsBranchManagement()
    {
        TopHeader header;
        header.resize(1280, TopHeader::kHeight);
        header.show();
        QSignalSpy view(&header, &TopHeader::viewSelected);
        auto* button = header.findChild<QToolButton*>("headerBranchesButton");
        QCOMPARE(button->toolTip(), QString("Manage Retail Stores & Branches"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(view.count(), 1);
        QCOMPARE(view.at(0).at(0).toString(), QString("Branches Management"));
    }

    // The language chip and the language menu entry name the target language, so English rows
    // expect Arabic text there and the reverse. The last three columns are compared by name with
    // QTEST and need no QFETCH.
    void languageTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("themeChip");
        QTest::addColumn<QString>("menuLanguage");
        QTest::addColumn<QString>("menuTheme");
        QTest::addColumn<QString>("menuSync");
        QTest::addColumn<QString>("menuDownloads");
        QTest::addColumn<QString>("menuLogout");
        QTest::newRow("en") << "en" << "العربية" << "Theme" << "التحويل إلى العربية" << "Change Theme" << "Sync Databases"
                            << "Download Native Apps" << "Log Out";
        QTest::newRow("ar") << "ar" << "English" << "المظهر" << "Switch to English" << "مظهر وألوان النظام"
                            << "مزامنة قواعد البيانات" << "تنزيل التطبيقات" << "تسجيل الخروج";
    }
    void languageTexts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, chip);
        QFETCH(QString, themeChip);
        QFETCH(QString, menuLanguage);
        QFETCH(QString, menuTheme);
        AppLocale::setLocale(locale);
        // The header is built after the locale is set, so its constructor picks the texts without
        // a refresh.
        TopHeader header;
        QCOMPARE(header.findChild<QPushButton*>("headerLanguageChip")->text(), chip);
        QCOMPARE(header.findChild<QPushButton*>("headerThemeChip")->text(), themeChip);
        QCOMPARE(header.findChild<QAction*>("userMenu:language")->text(), menuLanguage);
        QCOMPARE(header.findChild<QAction*>("userMenu:theme")->text(), menuTheme);
        QTEST(header.findChild<QAction*>("userMenu:sync")->text(), "menuSync");
        QTEST(header.findChild<QAction*>("userMenu:downloads")->text(), "menuDownloads");
        QTEST(header.findChild<QAction*>("userMenu:logout")->text(), "menuLogout");
    }

    void languageChipToggles()
    {
        TopHeader header;
        header.resize(1280, TopHeader::kHeight);
        header.show();
        // Clicking the chip changes the process-wide locale at once. The test then calls
        // refreshView before reading the chip, so the relabel it checks follows that call.
        QTest::mouseClick(header.findChild<QPushButton*>("headerLanguageChip"), Qt::LeftButton);
        QCOMPARE(AppLocale::currentLocale(), QString("ar"));
        header.refreshView();
        QCOMPARE(header.findChild<QPushButton*>("headerLanguageChip")->text(), QString("English"));
    }

    void userMenu()
    {
        TopHeader header;
        header.setUser(user());
        QMenu* menu = header.userMenu();
        // Six actions: the first holds the name, e-mail and role labels. The loop below assumes
        // the other five are widget actions; a plain action would make the cast null.
        QCOMPARE(menu->actions().size(), 6);
        QCOMPARE(header.findChild<QLabel*>("userMenuName")->text(), QString("layla"));
        QCOMPARE(header.findChild<QLabel*>("userMenuEmail")->text(), QString("layla@example.com"));
        QCOMPARE(header.findChild<QLabel*>("userMenuRole")->text(), QString("Role: Admin"));
        for (QAction* action : menu->actions().mid(1)) {
            QWidget* row = qobject_cast<QWidgetAction*>(action)->defaultWidget();
            QCOMPARE(row->minimumHeight(), 48);
            QCOMPARE(row->maximumHeight(), 48);
        }
    }

    // A value that names an action "userMenu:<value>" is triggered. Otherwise it goes to
    // handleMenuValue, which must ignore "profile" and "Logout", since object names and values
    // match case-sensitively. "language" switches to Arabic, and cleanup restores English
    // afterwards.
    void menuValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("sync");
        QTest::addColumn<int>("logout");
        QTest::addColumn<QString>("locale");
        QTest::newRow("sync") << "sync" << 1 << 0 << "en";
        QTest::newRow("logout") << "logout" << 0 << 1 << "en";
        QTest::newRow("language") << "language" << 0 << 0 << "ar";
        QTest::newRow("unknown value ignored") << "profile" << 0 << 0 << "en";
        QTest::newRow("case matters") << "Logout" << 0 << 0 << "en";
    }
    void menuValues()
    {
        QFETCH(QString, value);
        QFETCH(int, sync);
        QFETCH(int, logout);
        QFETCH(QString, locale);
        TopHeader header;
        QSignalSpy syncSpy(&header, &TopHeader::syncRequested);
        QSignalSpy logoutSpy(&header, &TopHeader::logoutRequested);
        QSignalSpy downloads(&header, &TopHeader::downloadsOpened);
        if (auto* action = header.findChild<QAction*>("userMenu:" + value))
            action->trigger();
        else
            header.handleMenuValue(value);
        QCOMPARE(syncSpy.count(), sync);
        QCOMPARE(logoutSpy.count(), logout);
        // No row here may open the downloads dialog, even by accident.
        QCOMPARE(downloads.count(), 0);
        QCOMPARE(AppLocale::currentLocale(), locale);
    }

    void downloadsOpenTheDialogWithTheServerAddress()
    {
        QWidget window;
        // The header sits inside a shown window, so the dialog it opens has a visible parent.
        auto* header = new TopHeader(&window);
        ApiUrlController address(QStringLiteral("https://erp.example.test/kestrova_backend"));
        header->setApiUrlController(&address);
        header->resize(1280, TopHeader::kHeight);
        window.resize(1280, TopHeader::kHeight);
        window.show();
        QSignalSpy downloads(header, &TopHeader::downloadsOpened);
        header->findChild<QAction*>("userMenu:downloads")->trigger();
        QCOMPARE(downloads.count(), 1);
        // The dialog is found by scanning visible top-level widgets, because the header exposes no
        // pointer to it.
        DownloadAppModal* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DownloadAppModal*>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        // The dialog must show the address held by the controller set on the header.
        QCOMPARE(dialog->serverUrl(), address.text());
        dialog->close();
        // The toolbar button reaches the same path as the menu entry, so the count goes to 2. The
        // dialog it opens is closed by cleanup.
        QTest::mouseClick(header->findChild<QToolButton*>("headerDownloadButton"), Qt::LeftButton);
        QCOMPARE(downloads.count(), 2);
    }
};

KESTROVA_TEST_MAIN(TestTopHeader)
#include "tst_top_header.moc"

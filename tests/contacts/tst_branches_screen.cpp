// The branches view end to end against kestrova_server in-process: metrics over the whole list,
// the facility filter, a new branch with a generated code, the code kept when editing, a
// duplicate code refused without a request (deactivated branches' codes too), the add and edit
// bodies, "Switch Here", a deactivation that removes the branch from the view and reloads the
// shell, the same view shown again over a newer workspace and scope, and the shell's one scope
// after the active branch is deactivated.
#include "demo_sign_in.h"
#include "kestrova_server.h"
#include "screens/branches/branches_screen.h"
#include "screens/shell/gatekeeper.h"
#include "temp_prefs.h"
#include "locale/app_locale.h"
#include "widgets/top_header.h"
#include "services/api_client.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "loopback_demo_server.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"
#include "widgets/view_slot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QRegularExpression>

class TestBranchesScreen : public QObject {
    Q_OBJECT

    LoopbackDemoServer srv_;
    std::string dataid_;
    std::unique_ptr<QWidget> window;
    int refreshed = 0;
    QStringList switched;

    BranchesScreen* open(const QString& active = QStringLiteral("all"))
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* s = new BranchesScreen(Json{{"dataid", dataid_}}, Workspace{.baseCurrency = QStringLiteral("AED")}, active,
                                     [this](const QString& id) { switched << id; }, [this] { ++refreshed; }, window.get());
        s->resize(1280, 800);
        window->show();
        return s;
    }
    QWidget* dialog() { return window->findChild<QWidget*>("branchDialog"); }
    static QStringList codes(const BranchList& list)
    {
        QStringList out;
        for (const Branch& b : list) out << b.branchCode;
        return out;
    }

private slots:
    void initTestCase()
    {
        const std::string error = srv_.start("b.sqlite");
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
        switched.clear();
        TestSupport::freshTransientMessages();
    }
    void cleanup() { window.reset(); }

    // The content area of a 1280-pixel window beside the open sidebar: every branch card fits,
    // its last button included, with no sideways scrolling.
    void cardsFitTheDefaultWindow()
    {
        BranchesScreen* s = open(QStringLiteral("BR-AUH"));
        s->resize(1030, 650);
        QTRY_VERIFY(!s->isLoading());
        QTRY_VERIFY(!s->findChildren<QFrame*>("branchCard").isEmpty());
        auto* scroll = s->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Cards are laid out after they are made: wait until every one has its final geometry.
        const auto misfit = [s, scroll]() -> QString {
            if (scroll->widget()->width() > scroll->viewport()->width())
                return QStringLiteral("list %1 wider than %2").arg(scroll->widget()->width()).arg(scroll->viewport()->width());
            for (QFrame* card : s->findChildren<QFrame*>("branchCard")) {
                if (card->minimumSizeHint().width() > card->width())
                    return QStringLiteral("card needs %1 of %2").arg(card->minimumSizeHint().width()).arg(card->width());
                auto* last = card->findChild<QPushButton*>("deactivateBranchButton");
                if (!last)
                    return QStringLiteral("no deactivate button");
                const QRect inViewport(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
                if (!scroll->viewport()->rect().contains(inViewport))
                    return QStringLiteral("button ends at %1 of %2").arg(inViewport.right()).arg(scroll->viewport()->width());
            }
            return QString();
        };
        QTRY_VERIFY2(misfit().isEmpty(), qPrintable(misfit()));
    }

    void metricsAndFilters()
    {
        BranchesScreen* s = open(QStringLiteral("BR-AUH"));
        QTRY_VERIFY(!s->isLoading());
        QCOMPARE(codes(s->branchList()), (QStringList{"BR-DXB", "BR-AUH"}));
        QCOMPARE(s->metricText(0), QStringLiteral("1 Store"));
        QCOMPARE(s->metricText(1), QStringLiteral("1 Hub"));
        QCOMPARE(s->metricText(3), QStringLiteral("Abu Dhabi Warehouse"));
        s->setFacilityFilter(QStringLiteral("Warehouse"));
        QCOMPARE(codes(s->visibleBranches()), QStringList{"BR-AUH"});
        QCOMPARE(s->metricText(0), QStringLiteral("1 Store")); // metrics ignore the filter
        s->setFacilityFilter(QStringLiteral("All"));
        s->findChild<QLineEdit*>("searchField")->setText(QStringLiteral("  dubai  "));
        QCOMPARE(codes(s->visibleBranches()), QStringList{"BR-DXB"});
        // The selected card is the active one; "Switch Here" hands the shell the id.
        QList<QFrame*> cards = s->findChildren<QFrame*>("branchCard");
        QCOMPARE(cards.size(), 1);
        QTest::mouseClick(cards[0]->findChild<QPushButton*>("switchButton"), Qt::LeftButton);
        QCOMPARE(switched, QStringList{"BR-DXB"});
    }

    // The shell shows the view again over a newer workspace and another branch scope: the same
    // screen sums the sales in the new base currency and names the new active branch.
    void reShownOverANewWorkspace()
    {
        window = std::make_unique<QWidget>();
        auto* slot = new ViewSlot(window.get());
        slot->resize(1280, 800);
        window->show();
        const Json user{{"dataid", dataid_}};
        auto show = [&](const char* currency, const char* active) {
            return slot->show<BranchesScreen>(user, Workspace{.baseCurrency = QString::fromLatin1(currency)}, QString::fromLatin1(active),
                                              BranchesScreen::SwitchCallback([](const QString&) {}), std::function<void()>([] {}));
        };
        BranchesScreen* s = show("AED", "BR-AUH");
        QTRY_VERIFY(!s->isLoading());
        QVERIFY(s->metricText(2).startsWith(QStringLiteral("AED")));
        QCOMPARE(s->metricText(3), QStringLiteral("Abu Dhabi Warehouse"));
        QCOMPARE(show("USD", "BR-DXB"), s);
        QVERIFY(s->metricText(2).startsWith(QStringLiteral("$"))); // the dollar sign for USD
        QCOMPARE(s->metricText(3), QStringLiteral("Dubai Main Store"));
    }

    void addEditAndDeactivate()
    {
        BranchesScreen* s = open();
        QTRY_VERIFY(!s->isLoading());
        // A blank name and a code the list already has are refused without a request.
        s->_showAddEditBranchDialog();
        dialog()->findChild<QLineEdit*>("nameField")->setText(QStringLiteral("  "));
        QTest::mouseClick(dialog()->findChild<QPushButton*>("saveBranchButton"), Qt::LeftButton);
        QCOMPARE(TransientMessages::instance().history(), QStringList{"Branch Name is required"});
        dialog()->findChild<QLineEdit*>("nameField")->setText(QStringLiteral("Sharjah Outlet"));
        dialog()->findChild<QLineEdit*>("codeField")->setText(QStringLiteral("br-dxb"));
        TransientMessages::instance().clearAll();
        QTest::mouseClick(dialog()->findChild<QPushButton*>("saveBranchButton"), Qt::LeftButton);
        QVERIFY(dialog());
        QVERIFY(TransientMessages::instance().history().last().contains(QStringLiteral("already used")));
        QCOMPARE(codes(s->branchList()).size(), 2);
        // An empty code: the server gives one.
        dialog()->findChild<QLineEdit*>("codeField")->clear();
        TransientMessages::instance().clearAll();
        QTest::mouseClick(dialog()->findChild<QPushButton*>("saveBranchButton"), Qt::LeftButton);
        QTRY_COMPARE(refreshed, 1);
        QCOMPARE(codes(s->branchList()), (QStringList{"BR-DXB", "BR-AUH", "BR-1"}));
        QVERIFY(TransientMessages::instance().history().contains(QStringLiteral("Branch \"Sharjah Outlet\" saved successfully!")));

        // Editing keeps the code.
        TransientMessages::instance().clearAll();
        s->_showAddEditBranchDialog(s->branchList().back());
        QVERIFY(dialog()->findChild<QLineEdit*>("codeField")->isReadOnly());
        dialog()->findChild<QLineEdit*>("nameField")->setText(QStringLiteral("Sharjah Mega Outlet"));
        QTest::mouseClick(dialog()->findChild<QPushButton*>("saveBranchButton"), Qt::LeftButton);
        QTRY_COMPARE(refreshed, 2);
        QCOMPARE(codes(s->branchList()), (QStringList{"BR-DXB", "BR-AUH", "BR-1"}));
        QCOMPARE(s->branchList().back().name, QStringLiteral("Sharjah Mega Outlet"));

        // Deactivation removes it from the view and reloads the shell.
        TransientMessages::instance().clearAll();
        s->_deleteBranch(s->branchList().back());
        QTest::mouseClick(window->findChild<QPushButton*>("confirmDeactivateButton"), Qt::LeftButton);
        QTRY_COMPARE(refreshed, 3);
        QCOMPARE(codes(s->branchList()), (QStringList{"BR-DXB", "BR-AUH"}));
        QVERIFY(TransientMessages::instance().history().contains(QStringLiteral("Branch \"Sharjah Mega Outlet\" deactivated.")));
        QVERIFY(switched.isEmpty()); // it was not the active branch

        // Its code stays taken: a new branch with it is refused by the dialog, without a request.
        TestSupport::freshTransientMessages();
        s->_showAddEditBranchDialog();
        dialog()->findChild<QLineEdit*>("nameField")->setText(QStringLiteral("Overwritten by add"));
        dialog()->findChild<QLineEdit*>("codeField")->setText(QStringLiteral(" Br-1 "));
        QTest::mouseClick(dialog()->findChild<QPushButton*>("saveBranchButton"), Qt::LeftButton);
        QVERIFY(dialog());
        QCOMPARE(TransientMessages::instance().history(),
                 QStringList{"Branch code \"Br-1\" is already used by the deactivated branch \"Sharjah Mega Outlet\"."});
        QCOMPARE(refreshed, 3);
        ModalSheet::containing(dialog())->done(0);
    }

    // The add and the edit bodies: only an edit names its branch, by id, right after dataid.
    // A phone number in a right-to-left line keeps its plus in front (on its left), as it is dialled.
    void phoneReadsLeftToRight_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("before"); // what the line has ahead of the number
        QTest::newRow("spaced") << "+971 50 123 4567" << "";
        QTest::newRow("unspaced") << "+971501234567" << "";
        QTest::newRow("after Arabic") << "+971 4 555 0123" << QStringLiteral(u"\u0647\u0627\u062A\u0641: ");
    }
    void phoneReadsLeftToRight()
    {
        QFETCH(QString, phone);
        QFETCH(QString, before);
        const QString text = before + BranchesModel::isolatedLtr(phone);
        QTextLayout layout(text);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1000);
        layout.endLayout();
        // Cursor places inside the number (a place at a run's edge is ambiguous): just after the
        // plus, and just before the last digit.
        const int afterPlus = int(text.indexOf(QLatin1Char('+'))) + 1;
        const int beforeLast = int(text.size()) - 2; // the closing mark follows the last digit
        QVERIFY(line.cursorToX(afterPlus) < line.cursorToX(beforeLast));
        // and the plus itself is in front of the digits, not after them at the line's end
        QVERIFY2(line.cursorToX(afterPlus - 1) < line.cursorToX(beforeLast), qPrintable(text));
        QCOMPARE(BranchesModel::isolatedLtr(QString()), QString());
    }

    // In Arabic the counts read Arabic with their Western digits, and a code inside a refusal is
    // set apart to read left to right; English keeps its texts.
    void arabicTextsKeepTheirFigures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("figure"); // what the Arabic holds as it is
        QTest::newRow("stores") << "stores" << "2 Stores" << "2";
        QTest::newRow("hubs") << "hubs" << "1 Hub" << "1";
        QTest::newRow("no hubs") << "no hubs" << "0 Hubs" << "0";
        QTest::newRow("taken code") << "taken code" << "Branch code \"BR-DXB\" is already used by \"Dubai Mall\"."
                                    << QStringLiteral(u"\u2066BR-DXB\u2069");
    }
    void arabicTextsKeepTheirFigures()
    {
        QFETCH(QString, what);
        QFETCH(QString, english);
        QFETCH(QString, figure);
        Branch dubai;
        dubai.branchCode = QStringLiteral("BR-DXB");
        dubai.name = QStringLiteral("Dubai Mall");
        Branch sharjah;
        sharjah.branchCode = QStringLiteral("BR-SHJ");
        Branch hub;
        hub.branchCode = QStringLiteral("WH-1");
        hub.isWarehouse = true;
        const BranchList branches = what == QLatin1String("no hubs") ? BranchList{dubai} : BranchList{dubai, sharjah, hub};
        const auto text = [&] {
            if (what == QLatin1String("stores"))
                return BranchesModel::storesText(branches);
            if (what == QLatin1String("hubs") || what == QLatin1String("no hubs"))
                return BranchesModel::hubsText(branches);
            BranchesModel::BranchForm form;
            form.name = QStringLiteral("Dubai Marina");
            form.code = QStringLiteral("BR-DXB");
            return BranchesModel::refusal(form, false, branches).value_or(QString());
        };
        QCOMPARE(text(), english);
        TempPrefs prefs;
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("ar"))));
        const QString arabic = text();
        QVERIFY(TempPrefs::written(AppLocale::setLocale(QStringLiteral("en"))));
        QVERIFY2(arabic.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(arabic));
        QVERIFY2(!arabic.contains(QRegularExpression(QStringLiteral("Stores|Hubs|already"))), qPrintable(arabic));
        QVERIFY2(arabic.contains(figure), qPrintable(arabic));
    }

    void saveRequestBodies_data()
    {
        QTest::addColumn<QString>("editedId"); // empty: an add
        QTest::addColumn<QString>("body");
        QTest::newRow("add") << ""
                             << R"({"dataid":"T-1","branch_code":"BR-SHJ","name":"Sharjah","currency":"AED","is_warehouse":1,)"
                                R"("phone":"06","email":"","vat_number":"","address":"Souq"})";
        QTest::newRow("edit") << "BR-SHJ"
                              << R"({"dataid":"T-1","branch_code":"BR-SHJ","name":"Sharjah","currency":"AED",)"
                                 R"("is_warehouse":1,"phone":"06","email":"","vat_number":"","address":"Souq","id":"BR-SHJ"})";
        // The code changed in the edit: the branch is still named by the id it had, after every
        // key of the body.
        QTest::newRow("edit with a new code") << "BR-2"
                              << R"({"dataid":"T-1","branch_code":"BR-SHJ","name":"Sharjah","currency":"AED",)"
                                 R"("is_warehouse":1,"phone":"06","email":"","vat_number":"","address":"Souq","id":"BR-2"})";
    }
    void saveRequestBodies()
    {
        QFETCH(QString, editedId);
        QFETCH(QString, body);
        BranchesModel::BranchForm form{QStringLiteral(" Sharjah "), QStringLiteral(" BR-SHJ "), QStringLiteral("06"), QString(),
                                       QString(), QStringLiteral(" Souq "), QStringLiteral("AED"), true};
        const auto id = editedId.isEmpty() ? std::nullopt : std::optional<QString>(editedId);
        QCOMPARE(QString::fromUtf8(JsonUtil::dump(BranchesModel::saveRequest(QStringLiteral("T-1"), form, id))), body);
    }

    // Deactivating the active branch moves the whole shell to one scope in the same turn: the
    // consolidated view while two branches or more trade, else the branch that is left; the
    // header, the view's Active Scope and the shell agree. Runs last: it deactivates demo branches.
    void deactivatingTheActiveBranchMovesTheShell()
    {
        TempPrefs prefs;
        const ApiReply added = srv_.server().handle("POST", "/kestrova_backend/api/branches/save", {},
                                               Json{{"dataid", dataid_}, {"branch_code", "BR-SHJ"}, {"name", "Sharjah Outlet"},
                                                    {"currency", "AED"}}.dump());
        QVERIFY2(added.success(), added.text().c_str());
        const Json user = DemoSignIn::signIn(srv_.server())["user"];
        QVERIFY(user.is_object());
        MainGatekeeper shell;
        QVERIFY(DemoSignIn::showSignedIn(shell, srv_.server(), user));
        auto* header = shell.findChild<TopHeader*>();
        QVERIFY(header);

        struct Step {
            QString active, deactivate, scope, headerText, activeScope;
        };
        const Step steps[] = {
            {"BR-SHJ", "BR-SHJ", "all", "Consolidated (All Branches)", "All Branches"},
            {"BR-AUH", "BR-AUH", "BR-DXB", "", "Dubai Main Store"},
        };
        for (const Step& step : steps) {
            shell.setActiveBranchId(step.active);
            shell.setActiveView(QStringLiteral("Branches Management"));
            auto* screen = qobject_cast<BranchesScreen*>(shell.activeScreen());
            QVERIFY(screen);
            QTRY_VERIFY(!screen->isLoading());
            std::optional<Branch> target;
            for (const Branch& b : screen->branchList())
                if (b.branchCode == step.deactivate)
                    target = b;
            QVERIFY(target);
            screen->_deleteBranch(*target);
            QTest::mouseClick(shell.findChild<QPushButton*>("confirmDeactivateButton"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(shell.activeBranchId() == step.scope && !shell.isLoadingCaches(), 20000);
            QTRY_VERIFY(qobject_cast<BranchesScreen*>(shell.activeScreen())
                        && !qobject_cast<BranchesScreen*>(shell.activeScreen())->isLoading());
            screen = qobject_cast<BranchesScreen*>(shell.activeScreen());
            QCOMPARE(header->activeBranchId(), step.scope);
            QCOMPARE(screen->metricText(3), step.activeScope);
            if (!step.headerText.isEmpty()) {
                QVERIFY(header->branchSwitcher()->isVisible());
                QCOMPARE(header->branchSwitcher()->currentText(), step.headerText);
            } else {
                QCOMPARE(shell.findChild<QLabel*>("headerBranchChipText")->text(), QStringLiteral("Dubai Main Store"));
            }
        }
        shell._handleLogout();
    }
};

KESTROVA_TEST_MAIN(TestBranchesScreen)
#include "tst_branches_screen.moc"

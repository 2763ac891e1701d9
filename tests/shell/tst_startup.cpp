// The start-up sequence and the root view: preferences -> language -> palette -> first frame, the
// start-up log, and in-place re-rendering on a language or palette change.
#include "app_root.h"
#include "screens/shell/auth_gate.h"
#include "screens/shell/gatekeeper.h"
#include "services/api_client.h"
#include "temp_prefs.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "test_server.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/live_view.h"
#include "widgets/server_settings_dialog.h"
#include "widgets/transient_messages.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFrame>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <functional>
#include <QLineEdit>
#include <QTemporaryDir>

class TestStartup : public QObject {
    Q_OBJECT

    QTemporaryDir m_cwd;

    // Starts the application inside a fresh view, as the engine does.
    std::unique_ptr<QWidget> start()
    {
        auto view = std::make_unique<QWidget>();
        VellumEntryArgs args{VELLUM_ENTRY_ABI, view.get(), 0, nullptr, ""};
        AppRoot::main(&args);
        return view;
    }

    // Starts as the entry point does (the first frame shows the sign-in card first) and shows
    // the window at 1280 x 720; the gate is still being completed when this returns.
    std::unique_ptr<QWidget> startFirstFrameOnly()
    {
        AuthGate::buildFirstFrameOnly();
        return start();
    }

    static AuthGate* gate() { return AppRoot::rootView()->home()->findChild<AuthGate*>(); }

    static void showAt720(QWidget* view)
    {
        view->resize(1280, 720);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }

    // Every widget of the page: its class, name, visibility, place (when shown: a hidden widget is
    // laid out when it is shown), font, text colour and text.
    static QStringList pageDescription(QWidget* page)
    {
        QStringList rows;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
                text = edit->text() + QLatin1Char('|') + edit->placeholderText();
            const QRect place = w->isVisible() ? QRect(w->mapTo(page, QPoint(0, 0)), w->size()) : QRect();
            rows << QStringLiteral("%1 %2 %3 %4,%5 %6x%7 %8 %9 %10")
                        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                        .arg(w->isVisible())
                        .arg(place.x())
                        .arg(place.y())
                        .arg(place.width())
                        .arg(place.height())
                        .arg(w->font().key(), w->palette().color(w->foregroundRole()).name(QColor::HexArgb), text);
        }
        rows.sort();
        return rows;
    }

    // The widgets Tab reaches on the page, in order.
    static QStringList tabOrder(QWidget* page)
    {
        QStringList names;
        QWidget* w = page;
        for (int i = 0; i < 500; ++i) {
            w = w->nextInFocusChain();
            if (w == page)
                break;
            if ((w->focusPolicy() & Qt::TabFocus) && page->isAncestorOf(w))
                names << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        }
        return names;
    }

    static QByteArray log()
    {
        QFile f(QStringLiteral("app_startup.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QDir::setCurrent(m_cwd.path()); // the start-up log is written to the working directory
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
    }

    void init()
    {
        QFile::remove(QStringLiteral("app_startup.log"));
        AppLocale::localeNotifier()->setValue(QStringLiteral("en"));
        AppTheme::themeNotifier()->setValue(QStringLiteral("default"));
    }

    void startupTable_data()
    {
        QTest::addColumn<QByteArray>("prefs");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("logged");
        QTest::newRow("no file") << QByteArray() << "en" << "default" << false;
        QTest::newRow("arabic") << QByteArray(R"({"vellum.app_language":"ar"})") << "ar" << "default" << false;
        QTest::newRow("unknown language") << QByteArray(R"({"vellum.app_language":"fr"})") << "en" << "default" << false;
        QTest::newRow("black palette") << QByteArray(R"({"vellum.app_theme_id":"black"})") << "en" << "black" << false;
        QTest::newRow("unknown palette") << QByteArray(R"({"vellum.app_theme_id":"purple"})") << "en" << "default" << false;
        QTest::newRow("both") << QByteArray(R"({"vellum.app_language":"ar","vellum.app_theme_id":"green"})") << "ar" << "green" << false;
        QTest::newRow("corrupt file") << QByteArray(R"({"vellum.app_language":"ar")") << "en" << "default" << true;
    }
    void startupTable()
    {
        QFETCH(QByteArray, prefs);
        QFETCH(QString, language);
        QFETCH(QString, theme);
        QFETCH(bool, logged);
        TempPrefs store;
        if (!prefs.isNull())
            store.writeRaw(prefs);
        auto view = start();
        QVERIFY(AppRoot::rootView());
        QCOMPARE(AppLocale::currentLocale(), language);
        QCOMPARE(AppTheme::currentThemeId(), theme);
        QCOMPARE(QGuiApplication::layoutDirection(), language == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(AppRoot::rootView()->windowTitle(), QStringLiteral("Kestrova Accounting"));
        QCOMPARE(qApp->palette().color(QPalette::Window), AppTheme::getThemeData(theme).palette.color(QPalette::Window));
        const QByteArray text = log();
        QCOMPARE(text.startsWith("main exception: "), logged);
        if (logged) {
            // The run goes on with an empty store; the bad file is kept beside it.
            const QStringList aside = QDir(store.dir()).entryList({QStringLiteral("prefs.json.corrupt-*")}, QDir::Files);
            QCOMPARE(aside.size(), 1);
            QFile kept(store.dir() + QLatin1Char('/') + aside.first());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), prefs);
            QVERIFY(!store.readRaw().contains("app_language"));
            QVERIFY(AppRoot::rootView()->home());
        }
    }

    // The first frame shows the sign-in card; right after it the page is completed to exactly the
    // page built whole: the same widgets, places, fonts, colours, texts and tab order.
    void firstFramePageCompletesToTheWholePage_data()
    {
        QTest::addColumn<QByteArray>("prefs");
        QTest::addColumn<QString>("title");
        QTest::newRow("english") << QByteArray() << "Sign In";
        QTest::newRow("arabic") << QByteArray(R"({"vellum.app_language":"ar"})")
                                << AppLocale::text(QStringLiteral("ar"), "AppLocale", "Sign In", "sign_in");
        QTest::newRow("arabic, dark") << QByteArray(R"({"vellum.app_language":"ar","vellum.app_theme_id":"black"})")
                                      << AppLocale::text(QStringLiteral("ar"), "AppLocale", "Sign In", "sign_in");
    }
    void firstFramePageCompletesToTheWholePage()
    {
        QFETCH(QByteArray, prefs);
        QFETCH(QString, title);
        QVERIFY(title != QLatin1String("Sign In") || prefs.isEmpty()); // the Arabic is translated
        TempPrefs store;
        if (!prefs.isNull())
            store.writeRaw(prefs);

        auto whole = start();
        showAt720(whole.get());
        QVERIFY(gate()->isComplete());
        QVERIFY(gate()->findChild<QWidget*>(QStringLiteral("heroShowcase")));
        // The status chip reads what the start-up probe found: both pages are described once its
        // answer has come.
        QTRY_VERIFY(gate()->serverReach() != AuthGate::ServerReach::Unknown);
        // The answer changed the chip's text; its new size comes with the layout requests that
        // change posted, which a busy machine may not have delivered yet.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QStringList reference = pageDescription(gate());
        const QStringList referenceTabs = tabOrder(gate());
        whole.reset();

        auto view = startFirstFrameOnly();
        AuthGate* page = gate();
        QVERIFY(page);
        // What the first frame paints: the card in the restored language, without the showcase.
        QVERIFY(!page->isComplete());
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("heroShowcase")));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("authCompactHeader")));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("authTitle"))->text(), title);
        QCOMPARE(page->layoutDirection(), prefs.contains("\"ar\"") ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("authSubmitButton")));

        showAt720(view.get());
        QTRY_VERIFY(page->isComplete());
        QCOMPARE(gate(), page); // completed in place
        QTRY_VERIFY(page->serverReach() != AuthGate::ServerReach::Unknown);
        QTRY_COMPARE(pageDescription(page), reference);
        QCOMPARE(tabOrder(page), referenceTabs);
        // The next gate is built whole.
        QVERIFY(!AppRoot::rootView()->findChild<QWidget*>(QStringLiteral("authShowcasePlace")));
    }

    // The first frame's page leaves out the notices and the register mode's fields; a mode that
    // needs them, chosen before that frame, makes them at once, at their places and in the tab
    // order of the page built whole.
    void firstFramePageMakesTheRestOnFirstUse_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("shownRows");
        QTest::addColumn<QStringList>("hiddenRows");
        QTest::newRow("register") << "register"
                                  << QStringList{"authCompanyNameFieldRow", "authFullNameFieldRow", "authEmailFieldRow",
                                                 "authCodeFieldRow"}
                                  << QStringList{"authPasswordFieldRow", "authRememberRow", "authErrorBox", "authMessageBox"};
        QTest::newRow("forgot") << "forgot" << QStringList{"authEmailFieldRow"}
                                << QStringList{"authCompanyNameFieldRow", "authFullNameFieldRow", "authPasswordFieldRow",
                                               "authCodeFieldRow", "authErrorBox", "authMessageBox"};
    }
    void firstFramePageMakesTheRestOnFirstUse()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, shownRows);
        QFETCH(QStringList, hiddenRows);
        TempPrefs store;
        auto whole = start();
        const QStringList referenceTabs = tabOrder(gate());
        whole.reset();

        auto view = startFirstFrameOnly();
        AuthGate* page = gate();
        QVERIFY(page);
        QVERIFY(!page->isComplete());
        for (const char* name : {"authCompanyNameField", "authFullNameField", "authCodeField", "authErrorBox", "authMessageBox"})
            QVERIFY2(!page->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QVERIFY(page->findChild<QLineEdit*>(QStringLiteral("authEmailField")));
        QVERIFY(page->findChild<QLineEdit*>(QStringLiteral("authPasswordField")));

        if (action == QLatin1String("register"))
            page->toggleLoginRegister();
        else
            page->switchToForgot();
        QVERIFY(page->isComplete());
        for (const QString& name : shownRows)
            QVERIFY2(page->findChild<QWidget*>(name)->isVisibleTo(page), qPrintable(name));
        for (const QString& name : hiddenRows)
            QVERIFY2(!page->findChild<QWidget*>(name)->isVisibleTo(page), qPrintable(name));
        QCOMPARE(tabOrder(page), referenceTabs);
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("authCodeFieldLabel"))->text().isEmpty());
        // The card's column holds its rows in the order of the page built whole.
        auto* column = qobject_cast<QBoxLayout*>(page->findChild<QFrame*>(QStringLiteral("authCard"))->layout());
        QVERIFY(column);
        QStringList rows;
        for (int i = 0; i < column->count(); ++i) {
            if (QWidget* w = column->itemAt(i)->widget())
                rows << w->objectName();
        }
        QCOMPARE(rows, (QStringList{"authTitle", "authSubtitle", "authErrorBox", "authMessageBox", "authCompanyNameFieldRow",
                                    "authFullNameFieldRow", "authEmailFieldRow", "authPasswordFieldRow", "authCodeFieldRow",
                                    "authRememberRow", "authSubmitButton"}));
    }

    // The start-up probe goes out once the first frame is on screen, never before, and its answer
    // reaches the sign-in page.
    void probeRunsAfterTheFirstFrameAndReports()
    {
        TestServer server;
        QVERIFY(server.isListening());
        const QByteArray status = "/kestrova_backend/index.php/status";
        server.on("GET", status, Reply(200, Json{{"status", "healthy"}}));
        ApiClient::setDefaultBaseUrlForTesting(server.baseUrl() + QStringLiteral("/kestrova_backend/index.php"));
        TempPrefs store;

        auto view = startFirstFrameOnly();
        QCoreApplication::processEvents();
        QCOMPARE(server.requestCount(status), 0);
        QCOMPARE(gate()->serverReach(), AuthGate::ServerReach::Unknown);
        showAt720(view.get());
        QTRY_COMPARE(gate()->serverReach(), AuthGate::ServerReach::Online);
        QCOMPARE(server.requestCount(status), 1);
        QVERIFY(gate()->isComplete());
        QCOMPARE(gate()->findChild<QLabel*>(QStringLiteral("authStatusChip"))->text(),
                 AuthGate::reachText(AuthGate::ServerReach::Online));
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
    }

    // The status chip speaks of the server the client will use: a saved address is probed, the
    // built-in one is not asked at all, and the footer names the saved server. Another address
    // saved from the server settings is asked afresh, and the chip shows nothing of the old one
    // until the new one answers.
    void statusIsThatOfTheServerInUse()
    {
        TestServer builtIn;
        TestServer saved;
        TestServer next;
        QVERIFY(builtIn.isListening() && saved.isListening() && next.isListening());
        const QByteArray status = "/kestrova_backend/index.php/status";
        for (TestServer* s : {&builtIn, &saved})
            s->on("GET", status, Reply(200, Json{{"status", "healthy"}}));
        next.on("GET", status, Reply(200, Json{{"status", "degraded"}}));
        ApiClient::setDefaultBaseUrlForTesting(builtIn.baseUrl() + QStringLiteral("/kestrova_backend/index.php"));
        const QString savedAddress = saved.baseUrl() + QStringLiteral("/kestrova_backend/index.php");
        TempPrefs store;
        store.writeRaw(QByteArray(R"({"vellum.api_url":")") + savedAddress.toUtf8() + QByteArray(R"("})"));

        auto view = start();
        showAt720(view.get());
        QTRY_COMPARE(gate()->serverReach(), AuthGate::ServerReach::Online);
        QCOMPARE(saved.requestCount(status), 1);
        QCOMPARE(builtIn.requestCount(status), 0);
        const QString savedHost = QUrl(savedAddress).host() + QLatin1Char(':') + QString::number(QUrl(savedAddress).port());
        QVERIFY2(gate()->findChild<QPushButton*>(QStringLiteral("authFooterEndpoint"))->text().contains(savedHost),
                 qPrintable(gate()->findChild<QPushButton*>(QStringLiteral("authFooterEndpoint"))->text()));

        // "Save Gateway" with another address: that server is asked, and only it.
        const QString nextAddress = next.baseUrl() + QStringLiteral("/kestrova_backend/index.php");
        ServerSettingsDialog* dialog = gate()->_showServerSettingsModal();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("serverEndpointField"))->setText(nextAddress);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("serverSaveButton")), Qt::LeftButton);
        QTRY_COMPARE(next.requestCount(status), 1);
        QTRY_COMPARE(gate()->serverReach(), AuthGate::ServerReach::Unreachable);
        QCOMPARE(saved.requestCount(status), 1);
        QCOMPARE(builtIn.requestCount(status), 0);
        QVERIFY(gate()->findChild<QPushButton*>(QStringLiteral("authFooterEndpoint"))->text().contains(
            QUrl(nextAddress).host() + QLatin1Char(':') + QString::number(QUrl(nextAddress).port())));
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
    }

    void languageSwitchKeepsTypedTextAndFlips()
    {
        TempPrefs store;
        auto view = start();
        view->resize(1280, 720);
        view->show();
        QLineEdit* edit = view->findChild<QLineEdit*>();
        QVERIFY2(edit, "the sign-in screen has a text field");
        edit->setText(QStringLiteral("cashier@example.test"));
        QWidget* shell = AppRoot::rootView()->home();
        AppLocale::setLocale(QStringLiteral("ar"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(edit->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(view->findChild<QLineEdit*>(), edit); // the same widget, not a new one
        QCOMPARE(edit->text(), QStringLiteral("cashier@example.test"));
        QCOMPARE(AppRoot::rootView()->home(), shell);
        AppTheme::setTheme(QStringLiteral("black"));
        QCOMPARE(edit->text(), QStringLiteral("cashier@example.test"));
        QCOMPARE(qApp->palette().color(QPalette::Window), AppTheme::getThemeData("black").palette.color(QPalette::Window));
        AppLocale::setLocale(QStringLiteral("en"));
        QCOMPARE(edit->layoutDirection(), Qt::LeftToRight);
        const Json saved = Json::parse(store.readRaw().toStdString());
        QVERIFY(saved["vellum.app_language"] == "en");
        QVERIFY(saved["vellum.app_theme_id"] == "black");
    }

    // A view whose refresh deletes other live views (as a rebuild does) leaves the rest of the
    // refresh safe: a deleted view is skipped, never called.
    void refreshSurvivesViewsDeletedByARefresh()
    {
        struct Probe : QWidget, LiveView {
            std::function<void()> onRefresh;
            int refreshed = 0;
            void refreshView() override
            {
                ++refreshed;
                if (onRefresh)
                    onRefresh();
            }
        };
        QWidget host;
        std::vector<QPointer<Probe>> probes;
        for (int i = 0; i < 40; ++i)
            probes.emplace_back(new Probe);
        for (auto& p : probes)
            p->setParent(&host);
        // Whichever probe is refreshed first deletes all the others.
        for (auto& p : probes)
            p->onRefresh = [&probes, self = p.data()] {
                for (auto& other : probes)
                    if (other && other.data() != self)
                        delete other.data();
            };
        MyApp::refreshLiveViews();
        int alive = 0;
        for (auto& p : probes)
            if (p) {
                ++alive;
                QCOMPARE(p->refreshed, 1);
            }
        QCOMPARE(alive, 1);
    }

    // A preference that cannot be written stays in force and the window says it was not saved.
    void failedPreferenceWriteIsShown()
    {
        TempPrefs store;
        QVERIFY(QDir().mkpath(store.path())); // a folder where the file should be
        auto view = start();
        view->resize(1280, 720);
        view->show();
        TestSupport::freshTransientMessages();
        QFuture<bool> write = AppTheme::setTheme(QStringLiteral("black"));
        QCOMPARE(AppTheme::currentThemeId(), QStringLiteral("black"));
        QVERIFY(!TempPrefs::written(write));
        QTRY_COMPARE(TransientMessages::instance().history().size(), 1);
        const QString shown = TransientMessages::instance().history().first();
        QVERIFY2(shown.startsWith(QStringLiteral("Settings could not be saved: ")), qPrintable(shown));
        QVERIFY(shown.size() > QStringLiteral("Settings could not be saved: ").size()); // with the reason
        TransientMessages::instance().clearAll();
    }

    void errorHookWritesRecord()
    {
        AppRoot::installErrorHook();
        qCritical("layout failed: %s", "overflow");
        qInstallMessageHandler(nullptr);
        const QByteArray text = log();
        QVERIFY(text.startsWith("VellumError: layout failed: overflow\n"));
        QVERIFY(text.endsWith("\n"));
    }

    void unwritableWorkingDirectoryIsIgnored()
    {
        QTemporaryDir dir;
        const QString old = QDir::currentPath();
        QVERIFY(QDir().mkpath(dir.path() + "/app_startup.log/x")); // a folder in the log's place
        QDir::setCurrent(dir.path());
        AppRoot::appendStartupLog(QStringLiteral("main exception: "), QStringLiteral("boom"), QStringLiteral("null"));
        QVERIFY(QFileInfo(dir.path() + "/app_startup.log").isDir());
        QDir::setCurrent(old);
    }
};

KESTROVA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

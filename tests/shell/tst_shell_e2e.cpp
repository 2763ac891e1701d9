// End to end through the real screens against the local server: register a firm, set its
// workspace up with the operator's code, sign out, sign in, and see the main layout with the
// lists loaded; a wrong password shows the error box.
#include "kestrova_server.h"
#include "screens/shell/auth_gate.h"
#include "screens/shell/gatekeeper.h"
#include "services/api_client.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "widgets/api_url_controller.h"
#include "widgets/top_header.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

// Drives one MainGatekeeper through its named child widgets, the way a user would, against a
// KestrovaServer that runs on a SQLite file in a temporary directory for the whole test case.
class TestShellEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<KestrovaServer> m_server;
    // Each test creates its own shell and resets it before its TempPrefs goes out of scope, so
    // every test starts at the auth gate with empty preferences.
    std::unique_ptr<MainGatekeeper> m_shell;

    template <class T>
    T* find(const char* name) const
    {
        // The lookup searches everything beneath the shell by objectName. A missing widget gives
        // null plus a warning, so every caller checks the result before using it.
        T* w = m_shell->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qWarning("no widget %s", name);
        return w;
    }
    // Returns false when the field is missing, which makes the QVERIFY around each call fail. Only
    // a QLineEdit is cleared first; any other widget gets the keys added to what it already holds.
    bool type(const char* field, const QString& text) const
    {
        QWidget* edit = find<QWidget>(field);
        if (!edit)
            return false;
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            line->clear();
        QTest::keyClicks(edit, text);
        return true;
    }
    void click(const char* button) const
    {
        auto* b = find<QPushButton>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // These defaults send requests to port 9 rather than to the test server, so the server is
        // reached only through the address each test types into the URL controller.
        ApiClient::setDefaultBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend/index.php"));
        ApiClient::setDefaultPortsForTesting(9, 9);
        AuthGate::setLocalBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9/kestrova_backend"));
        m_server = std::make_unique<KestrovaServer>();
        std::string error;
        QVERIFY2(m_server->open((m_dir.path() + "/server.sqlite").toStdString(), &error), error.c_str());
        // Port 0 lets the server pick its own port; port() reads it back when the address is
        // built.
        QVERIFY2(m_server->start("127.0.0.1", 0, &error), error.c_str());
    }
    void cleanupTestCase() { m_server->stop(); }

    void registerSetUpSignOutSignIn()
    {
        // The scoped preferences file is what readRaw later inspects to see what the shell saved.
        TempPrefs prefs;
        m_shell = std::make_unique<MainGatekeeper>();
        m_shell->resize(1280, 720);
        m_shell->show();
        const QString address = QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(m_server->port());
        m_shell->apiUrlController()->setText(address);
        QCOMPARE(m_shell->currentGate(), QStringLiteral("auth"));

        // Register a firm with an enrolment code from the operator.
        click("authBottomLink");
        QVERIFY(type("authCompanyNameField", QStringLiteral("Falcon Trading LLC")));
        QVERIFY(type("authFullNameField", QStringLiteral("Mira Haddad")));
        QVERIFY(type("authEmailField", QStringLiteral("mira@falcon.test")));
        // With no email, the code enrols a new firm. The call made with the account's email later
        // on gives the code for that account's workspace setup.
        QVERIFY(type("authCodeField", QString::fromStdString(m_server->issueEnrolmentCode())));
        click("authSubmitButton");
        // A successful registration shows the message box, never the error box.
        QTRY_VERIFY_WITH_TIMEOUT(find<QWidget>("authMessageBox") && find<QWidget>("authMessageBox")->isVisible(), 15000);
        QVERIFY(!find<QWidget>("authErrorBox")->isVisible());

        // The operator hands over a password; sign in.
        const auto password = m_server->resetPassword("mira@falcon.test");
        QVERIFY(password.has_value());
        // After registering, the form may still be in registration mode. Clicking the link only
        // when it offers "Sign In" leaves the form in sign-in mode either way.
        if (find<QPushButton>("authBottomLink")->text().contains(QStringLiteral("Sign In"), Qt::CaseInsensitive))
            click("authBottomLink");
        QVERIFY(type("authEmailField", QStringLiteral("mira@falcon.test")));
        QVERIFY(type("authPasswordField", QString::fromStdString(*password)));
        click("authSubmitButton");
        // The first sign-in stops at the setup gate because this firm has no workspace yet.
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentGate(), QStringLiteral("setup"), 15000);

        // Set the workspace up with a second code.
        QVERIFY(type("setupVatField", QStringLiteral("100234567800003")));
        QVERIFY(type("setupAddressField", QStringLiteral("Deira, Dubai")));
        QVERIFY(type("setupPasscodeField", QString::fromStdString(m_server->issueEnrolmentCode("mira@falcon.test"))));
        click("setupSubmitButton");
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentGate(), QStringLiteral("main"), 15000);
        // The caches must finish loading before the tenant is read and before signing out.
        QTRY_VERIFY_WITH_TIMEOUT(!m_shell->isLoadingCaches(), 15000);
        const QString tenant = JsonUtil::text(m_shell->currentUser(), "dataid");
        QVERIFY(!tenant.isEmpty());

        // Sign out through the user menu, then sign in again.
        auto* header = find<TopHeader>("topHeader");
        QVERIFY(header);
        // Calling the menu handler directly skips opening the popup menu.
        header->handleMenuValue(QStringLiteral("logout"));
        QCOMPARE(m_shell->currentGate(), QStringLiteral("auth"));
        QVERIFY(m_shell->workspace().ledgers->empty());
        QVERIFY(type("authEmailField", QStringLiteral("mira@falcon.test")));
        QVERIFY(type("authPasswordField", QString::fromStdString(*password)));
        click("authSubmitButton");
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentGate(), QStringLiteral("main"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_shell->isLoadingCaches(), 15000);
        // Signing in again must land on the same tenant that the setup created.
        QCOMPARE(JsonUtil::text(m_shell->currentUser(), "dataid"), tenant);
        QVERIFY(!m_shell->workspace().ledgers->empty());
        QVERIFY(!m_shell->chartOfAccountsRegistry()->empty());
        QVERIFY(!m_shell->workspace().currencies->empty());
        QVERIFY(m_shell->activeScreen());
        // The signed-in address was saved.
        const Json saved = Json::parse(prefs.readRaw().toStdString());
        QVERIFY(saved["vellum.api_url"] == m_shell->apiUrlController()->text().trimmed().toStdString());
        // The saved value equals the trimmed field text, and it begins with the typed address.
        QVERIFY(QString::fromStdString(saved["vellum.api_url"].get<std::string>()).startsWith(address));
        m_shell.reset();
    }

    // Test functions run in declaration order, so the account registered in the previous test
    // exists and only the password is wrong.
    void wrongPasswordShowsErrorBox()
    {
        TempPrefs prefs;
        m_shell = std::make_unique<MainGatekeeper>();
        m_shell->resize(1280, 720);
        m_shell->show();
        m_shell->apiUrlController()->setText(QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(m_server->port()));
        QVERIFY(type("authEmailField", QStringLiteral("mira@falcon.test")));
        QVERIFY(type("authPasswordField", QStringLiteral("not-the-password")));
        click("authSubmitButton");
        QTRY_VERIFY_WITH_TIMEOUT(find<QWidget>("authErrorBox")->isVisible(), 15000);
        QVERIFY(!find<QLabel>("authErrorText")->text().isEmpty());
        QCOMPARE(m_shell->currentGate(), QStringLiteral("auth"));
        // A failed sign-in must not save the API address.
        QVERIFY(!prefs.readRaw().contains("api_url"));
        m_shell.reset();
    }
};

// The .moc include after this line supplies the meta-object code for the Q_OBJECT class defined in
// this .cpp file.
KESTROVA_TEST_MAIN(TestShellEndToEnd)
#include "tst_shell_e2e.moc"

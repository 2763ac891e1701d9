// The sign-in gate: its three modes and their fields, the field checks, the request bodies, the
// outcomes of each mode, the local-address retry, the inline boxes, the layout choice and a
// language switch that keeps what was typed.
#include "kestrova_server.h"
#include "screens/shell/auth_gate.h"
#include "services/api_client.h"
#include "test_main.h"
#include "test_server.h"
#include "locale/app_locale.h"
#include "theme/app_theme.h"
#include "widgets/api_url_controller.h"
#include "widgets/busy_button.h"
#include "widgets/download_app_dialog.h"
#include "widgets/live_view.h"
#include "widgets/server_settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

// Registers Reply with Qt's meta-type system so that whole Reply values can sit in a QTest data
// column. registrationAndRecoveryNeedAnObject_data adds a Reply column, and its test reads it back
// with QFETCH.
Q_DECLARE_METATYPE(Reply)

namespace {

// Path suffix shared by the gate's address and every server route. base() appends it to the
// server's root, and each route is registered as kPrefix plus the API path. A request the gate
// sends to base() + "/api/login" therefore lands on the route registered as kPrefix +
// "/api/login".
const QByteArray kPrefix = "/kestrova_backend/index.php";

// Finds a loopback port that is free at the moment of the call. Listening on port 0 lets the
// system pick one, and the port number is read back. The QTcpServer is destroyed on return, which
// closes the listener, so nothing answers on that port afterwards.
int unusedPort()
{
    QTcpServer probe;
    // Port 0 asks the system for any free port; serverPort() then reports the number that was
    // actually bound.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The address of a loopback port where nothing listens: every request fails to connect.
QString deadAddress() { return QStringLiteral("http://127.0.0.1:%1/kestrova_backend/index.php").arg(unusedPort()); }

// Returns a default Json when the text does not parse, for example an HTML page. Callers can still
// index the result (as signInOutcomes does with ["user"]) without checking for failure.
Json parse(const QByteArray& text) { return JsonUtil::parse(text).value_or(Json()); }

// What the root view does after a language or palette change.
void refreshAllLiveViews()
{
    // Walks every widget in the application, not only those inside one gate, so dialogs and nested
    // views are refreshed too. dynamic_cast skips each widget that is not a LiveView.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* live = dynamic_cast<LiveView*>(w))
            live->refreshView();
}

// Fixture for one gate: a local test server, the address controller the gate reads and writes, the
// gate, and every user the gate reported as signed in. Members are destroyed in reverse order of
// declaration. So the gate goes before the controller it points to and the server it talks to, and
// signedIn goes before any of them.
struct Harness {
    // Constructed first, so base() can already be used inside the constructor to fill the address
    // field.
    TestServer server;
    // The shared address field; the gate is given a pointer to it, and tests change or read its
    // text directly.
    ApiUrlController controller;
    // Held by unique_ptr so a test can destroy the gate early with reset() while the server and
    // controller stay alive, as replyAfterCloseIsDropped and
    // gateMadeAwayFromItsWindowDrawsAsRerendered do.
    std::unique_ptr<AuthGate> gate;
    // Each call of the gate's sign-in callback appends the user object here. Its size is how tests
    // count successful sign-ins, and its first entry is compared with the server's user.
    QList<Json> signedIn;

    // A null address, the default, points the gate at this harness's own server. Any other text,
    // including one with blanks around it, is put in the field exactly as given.
    explicit Harness(const QString& address = QString())
    {
        controller.setText(address.isNull() ? base() : address);
        // The callback captures this, so the harness must outlive the gate. That holds because the
        // gate is a member that is destroyed before the harness's other parts.
        gate = std::make_unique<AuthGate>(&controller, [this](const Json& user) { signedIn << user; });
        // 1200 pixels is above the 960-pixel threshold checked in layoutFollowsTheWindowWidth, so
        // every harness starts in the wide layout unless a test resizes it.
        gate->resize(1200, 900);
        // Showing the gate is needed because isVisible() is false for any widget whose window was
        // never shown, and most checks here rely on it.
        gate->show();
    }
    QString base() const { return server.baseUrl() + QString::fromLatin1(kPrefix); }
    // Looks a child up by object name anywhere below the gate. A misspelt name yields null, and
    // the callers dereference the result without a check.
    template <class T> T* find(const char* name) const { return gate->findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    QPushButton* submitButton() const { return find<QPushButton>("authSubmitButton"); }
    // Clears the field and then sends real key presses, so the text passes through the field's own
    // input handling (length limit, digit filter), unlike setText.
    void type(const char* name, const QString& text) const
    {
        field(name)->clear();
        QTest::keyClicks(field(name), text);
    }
    // Clicks the centre of the submit button; a disabled button ignores the click, so this does
    // nothing while a request is running.
    void submit() const { QTest::mouseClick(submitButton(), Qt::LeftButton); }
    bool errorBoxShown() const { return find<QFrame>("authErrorBox")->isVisible(); }
    bool messageBoxShown() const { return find<QFrame>("authMessageBox")->isVisible(); }
    QString errorShown() const { return find<QLabel>("authErrorText")->text(); }
    QString messageShown() const { return find<QLabel>("authMessageText")->text(); }
    // Each field's inline message lives in a label named after the field plus "Error". A hidden
    // label counts as no message, so leftover text in a hidden label is ignored.
    QString fieldError(const char* name) const
    {
        auto* l = find<QLabel>((QByteArray(name) + "Error").constData());
        return l->isVisible() ? l->text() : QString();
    }
    // The banner above the card in narrow windows (the showcase holds the other one).
    QWidget* compactBanner() const
    {
        // The search is limited to direct children of the card column. In the wide layout the
        // showcase holds another widget with the same name, and a deep search could return that
        // one instead.
        return find<QWidget>("authCardColumn")->findChild<QWidget*>(QStringLiteral("downloadBanner"), Qt::FindDirectChildrenOnly);
    }
    // The bottom link toggles between Login and Register and, from Forgot, returns to Login.
    // Calling this twice from Login therefore ends back in Login, as typedTextSurvivesModeSwitches
    // relies on.
    void toRegister() const { QTest::mouseClick(find<QPushButton>("authBottomLink"), Qt::LeftButton); }
    void toForgot() const { QTest::mouseClick(find<QPushButton>("authForgotLink"), Qt::LeftButton); }
};

// A user object that passes the sign-in check in signInOutcomes: an integer id and a non-empty
// text tenant ("dataid"). The extra fields show that the rest of the object is passed on
// untouched.
const Json kGoodUser = Json{{"id", 7}, {"dataid", "T-7f3a"}, {"name", "Mira"}, {"status", 1}, {"currency", "AED"}};

} // namespace

class TestAuthGate : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts in English, because many rows compare exact English texts and an
        // earlier test may have switched the language.
        AppLocale::setLocale(QStringLiteral("en"));
        // Points the local fallback at a port where nothing listens. A test that triggers the
        // local retry by accident then gets a connection failure rather than reaching a real
        // server on this machine.
        AuthGate::setLocalBaseUrlForTesting(deadAddress());
    }
    // Clears the per-test overrides of the default and local addresses and resets the language, so
    // one test's settings never leak into the next.
    void cleanup()
    {
        ApiClient::setDefaultBaseUrlForTesting(QString());
        AppLocale::setLocale(QStringLiteral("en"));
        AuthGate::setLocalBaseUrlForTesting(QString());
    }

    // The server's own fixed answers read in Arabic on an Arabic gate (a wait keeps its number);
    // an unknown text, and every text in English, shows as it came.
    void serverAnswerShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("number");
        // Exact server texts with an Arabic equivalent; for these two rows only the script checks
        // below apply.
        QTest::newRow("wrong password, ar") << "ar" << "Invalid email or password." << true << "";
        QTest::newRow("taken e-mail, ar") << "ar" << "This e-mail is already registered." << true << "";
        // A one-second wait is still translated, but the number column is left empty, so no digit
        // is required in the Arabic text.
        QTest::newRow("wait of 1 second, ar") << "ar" << "Too many failed sign-ins. Please try again in 1 second." << true << "";
        // The plural wait must keep its "30" digits in the translated sentence; the check at the
        // end of serverAnswerShown looks for them.
        QTest::newRow("wait of 30 seconds, ar") << "ar" << "Too many failed sign-ins. Please try again in 30 seconds." << true << "30";
        QTest::newRow("a proxy's text, ar") << "ar" << "502 Bad Gateway" << false << "";
        // The sign-in refusal without its final full stop is not translated, so the match is on
        // the whole text, not on a prefix.
        QTest::newRow("near miss, ar") << "ar" << "Invalid email or password" << false << "";
        // In English even a known answer comes back unchanged, so translation happens only for
        // Arabic.
        QTest::newRow("wrong password, en") << "en" << "Invalid email or password." << false << "";
        QTest::newRow("wait, en") << "en" << "Too many failed sign-ins. Please try again in 30 seconds." << false << "";
    }
    void serverAnswerShown()
    {
        QFETCH(QString, language);
        QFETCH(QString, answer);
        QFETCH(bool, translated);
        QFETCH(QString, number);
        AppLocale::setLocale(language);
        // shownReply is static and depends only on the current locale and the text, so no gate is
        // needed for this test.
        const QString shown = AuthGate::shownReply(answer);
        if (!translated) {
            QCOMPARE(shown, answer);
            return;
        }
        // U+0600 to U+06FF is the Arabic block of Unicode. A translated reply must contain at
        // least one character from it, and the next check forbids any Latin letter.
        QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(shown));
        QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(shown));
        // The digit check runs only for rows that list a number, so the one-second row passes
        // without a digit.
        if (!number.isEmpty())
            QVERIFY2(shown.contains(number), qPrintable(shown));
    }

    // The header chip and the footer line say only what was found: online after a healthy answer,
    // encrypted only over https; no claim the program cannot measure.
    void connectionTexts_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("reach");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("footer");
        // The footer shows one of these two texts. It depends only on the address scheme, while
        // the chip depends only on the reach value.
        const QString tls = QStringLiteral("\u26B7  TLS Encrypted Connection");
        const QString plain = QStringLiteral("\u26A0  Unencrypted Connection (HTTP)");
        QTest::newRow("cloud, no answer yet") << ApiClient::defaultBaseUrl() << int(AuthGate::ServerReach::Unknown)
                                             << "Checking Cloud ERP..." << tls;
        QTest::newRow("cloud unreachable") << ApiClient::defaultBaseUrl() << int(AuthGate::ServerReach::Unreachable)
                                          << "Cloud ERP Unavailable" << tls;
        QTest::newRow("local http, answered") << "http://127.0.0.1:8080/kestrova_backend" << int(AuthGate::ServerReach::Online)
                                             << "Cloud ERP Online" << plain;
        QTest::newRow("own https host") << "HTTPS://erp.example.test/kestrova_backend" << int(AuthGate::ServerReach::Online)
                                       << "Cloud ERP Online" << tls;
        // An http address on the cloud host still gets the TLS footer, because that origin is sent
        // over https (the row's name says so). A plain http address elsewhere gets the unencrypted
        // text.
        QTest::newRow("http cloud origin is sent over https") << QStringLiteral("http://" KESTROVA_CLOUD_HOST)
                                                             << int(AuthGate::ServerReach::Unknown) << "Checking Cloud ERP..." << tls;
        // An address without any scheme is not treated as https and shows the unencrypted footer.
        QTest::newRow("no scheme") << "erp.local/kestrova_backend" << int(AuthGate::ServerReach::Unknown) << "Checking Cloud ERP..."
                                   << plain;
    }
    void connectionTexts()
    {
        QFETCH(QString, address);
        QFETCH(int, reach);
        QFETCH(QString, chip);
        QFETCH(QString, footer);
        // The static text function is checked first, before any gate exists, so a mismatch is
        // traced to the rule rather than to the widget.
        QCOMPARE(AuthGate::transportText(address), footer);
        Harness h(address);
        // A new gate reports Unknown whatever its address, until a reach is set; the test needs
        // that starting point before setting a value.
        QCOMPARE(h.gate->serverReach(), AuthGate::ServerReach::Unknown);
        // The column stores the enum as an int, so it is cast back before being passed in.
        h.gate->setServerReach(AuthGate::ServerReach(reach));
        QCOMPARE(h.find<QLabel>("authStatusChip")->text(), chip);
        // The chip's text must equal the static reachText for the same value, so the widget and
        // the static function cannot drift apart.
        QCOMPARE(AuthGate::reachText(AuthGate::ServerReach(reach)), chip);
        QCOMPARE(h.find<QLabel>("authFooterTls")->text(), footer);
        // The footer follows the address field.
        h.controller.setText(QStringLiteral("http://10.0.0.5/kestrova_backend"));
        QCOMPARE(h.find<QLabel>("authFooterTls")->text(), QStringLiteral("\u26A0  Unencrypted Connection (HTTP)"));
        h.controller.setText(QStringLiteral("https://erp.example.test"));
        QCOMPARE(h.find<QLabel>("authFooterTls")->text(), QStringLiteral("\u26B7  TLS Encrypted Connection"));
        // Every label in the gate is scanned for these performance and security figures, none of
        // which the program measures; any label containing one fails the test.
        for (QLabel* l : h.gate->findChildren<QLabel*>())
            for (const char* claim : {"256-bit", "99.99", "Uptime", "SLA"})
                QVERIFY2(!l->text().contains(QLatin1String(claim)), qPrintable(l->text()));
    }

    // The code field takes the server's code length: the label names it and no more digits go in.
    void verificationCodeLength()
    {
        // A real server opened on a throwaway SQLite file in a temporary folder, used only to
        // issue one enrolment code.
        KestrovaServer server;
        QTemporaryDir dir;
        std::string error;
        QVERIFY2(server.open(dir.filePath("codes.sqlite").toStdString(), &error), error.c_str());
        // Ties the gate's constant to the server: the issued code's length must equal
        // kVerificationCodeDigits.
        QCOMPARE(int(server.issueEnrolmentCode().size()), AuthGate::kVerificationCodeDigits);
        Harness h;
        h.toRegister();
        QVERIFY(h.find<QLabel>("authCodeFieldLabel")->text().startsWith(QString::number(AuthGate::kVerificationCodeDigits)
                                                                       + QStringLiteral("-Digit Verification Code")));
        QLineEdit* code = h.field("authCodeField");
        // Ten digits are typed and only the first eight remain, the field's length limit; this
        // fixes the expected digit count at eight.
        QTest::keyClicks(code, QStringLiteral("1234567890"));
        QCOMPARE(code->text(), QStringLiteral("12345678"));
        code->clear();
        // Letters are dropped and the digits keep their order, so "12ab34" becomes "1234".
        QTest::keyClicks(code, QStringLiteral("12ab34"));
        QCOMPARE(code->text(), QStringLiteral("1234"));
    }

    void startupAddressRule_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("expected");
        const QString d = ApiClient::defaultBaseUrl();
        const QString bare = QStringLiteral("https://") + QStringLiteral(KESTROVA_CLOUD_HOST);
        // Empty or all-blank text at start-up is replaced by the default API address.
        QTest::newRow("empty") << "" << d;
        QTest::newRow("blanks") << "   " << d;
        // The bare https cloud origin, with or without surrounding blanks, is also replaced by the
        // full default address.
        QTest::newRow("bare https origin") << bare << d;
        QTest::newRow("bare origin with blanks") << ("  " + bare + " ") << d;
        // Adding a trailing slash is enough for the origin to be kept as typed, so the replacement
        // applies only to the exact bare origin after trimming.
        QTest::newRow("bare origin with slash is kept") << (bare + "/") << (bare + "/");
        QTest::newRow("http origin is kept") << QStringLiteral("http://" KESTROVA_CLOUD_HOST)
                                             << QStringLiteral("http://" KESTROVA_CLOUD_HOST);
        QTest::newRow("private address is kept") << "http://10.0.0.5/erp/" << "http://10.0.0.5/erp/";
    }
    void startupAddressRule()
    {
        QFETCH(QString, initial);
        QFETCH(QString, expected);
        // The controller is created with the row's start text, and the gate is constructed only
        // for what its constructor does to that text.
        ApiUrlController controller(initial);
        AuthGate gate(&controller, [](const Json&) {});
        QCOMPARE(controller.text(), expected);
    }

    void modesShowTheirFields_data()
    {
        // Number of link clicks from Login: 1 clicks the bottom link into Register, 2 clicks the
        // forgot link into Forgot.
        QTest::addColumn<int>("switches"); // 0: Login, 1: Register, 2: Forgot
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("link");
        QTest::newRow("login") << 0 << QStringList{"authEmailField", "authPasswordField", "authRememberCheck", "authForgotLink"}
                               << QStringList{"authCompanyNameField", "authFullNameField", "authCodeField"}
                               << "Sign In" << "LOGIN" << "Register Firm";
        QTest::newRow("register") << 1
                                  << QStringList{"authCompanyNameField", "authFullNameField", "authEmailField", "authCodeField"}
                                  << QStringList{"authPasswordField", "authRememberCheck", "authForgotLink"}
                                  << "Create New Account" << "PROVISION CORPORATE FIRM" << "Sign In";
        QTest::newRow("forgot") << 2 << QStringList{"authEmailField"}
                                << QStringList{"authCompanyNameField", "authFullNameField", "authPasswordField", "authCodeField",
                                               "authRememberCheck"}
                                << "Recover Password" << "DISPATCH RESET LINK" << "Back to Sign In";
    }
    void modesShowTheirFields()
    {
        QFETCH(int, switches);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QString, link);
        Harness h;
        if (switches == 1)
            h.toRegister();
        if (switches == 2)
            h.toForgot();
        // Visibility checks need the harness's shown window; a hidden widget here means the mode
        // hides it.
        for (const QString& name : visible)
            QVERIFY2(h.gate->findChild<QWidget*>(name)->isVisible(), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(!h.gate->findChild<QWidget*>(name)->isVisible(), qPrintable(name));
        QCOMPARE(h.find<QLabel>("authTitle")->text(), title);
        QCOMPARE(h.submitButton()->text(), button);
        QCOMPARE(h.find<QPushButton>("authBottomLink")->text(), link);
        // The e-mail field appears in all three modes, and its label stays the same in each.
        QCOMPARE(h.find<QLabel>("authEmailFieldLabel")->text(), QStringLiteral("Email Address *"));
    }

    // Each field keeps its text while hidden, so moving through the modes and back returns
    // everything typed.
    void typedTextSurvivesModeSwitches()
    {
        Harness h;
        h.type("authEmailField", "ops@firm.ae");
        h.type("authPasswordField", "secret");
        h.toRegister();
        h.type("authFullNameField", "Mira");
        // In Register the bottom link reads "Sign In", so a second click on it returns to Login.
        h.toRegister(); // back to Login
        h.toForgot();
        // In Forgot the bottom link returns to Login, the same link object with a different text.
        QTest::mouseClick(h.find<QPushButton>("authBottomLink"), Qt::LeftButton); // back to sign in
        QCOMPARE(h.gate->mode(), AuthGate::Mode::Login);
        QCOMPARE(h.field("authEmailField")->text(), QStringLiteral("ops@firm.ae"));
        QCOMPARE(h.field("authPasswordField")->text(), QStringLiteral("secret"));
        // The full-name field was typed in Register and is hidden in Login, yet its text is still
        // kept.
        QCOMPARE(h.field("authFullNameField")->text(), QStringLiteral("Mira"));
    }

    // Each check tests the text as typed; nothing is sent while one fails.
    void fieldChecks_data()
    {
        QTest::addColumn<int>("mode"); // 0 login, 1 register, 2 forgot
        // Columns map to the five fields in the order of the names array inside fieldChecks.
        QTest::addColumn<QStringList>("values"); // firm, full name, email, password, code
        QTest::addColumn<QString>("failingField");
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("login: e-mail without @") << 0 << QStringList{"", "", "ops.firm.ae", "abc", ""} << "authEmailField"
                                                 << "Enter a valid corporate email";
        // A two-character password fails, so the password check is a minimum length of three.
        QTest::newRow("login: two-character password") << 0 << QStringList{"", "", "a@b", "ab", ""} << "authPasswordField"
                                                       << "Password is required";
        // A blank plus two letters is three characters and passes, so blanks count toward the
        // password length.
        QTest::newRow("login: blank plus two letters passes") << 0 << QStringList{"", "", "a@b", " ab", ""} << none << none;
        // An e-mail made only of "@" passes, so the e-mail check only requires that character.
        QTest::newRow("login: @ alone passes") << 0 << QStringList{"", "", "@", "abc", ""} << none << none;
        QTest::newRow("register: empty firm") << 1 << QStringList{"", "Mira", "a@b", "", "1234"} << "authCompanyNameField"
                                              << "Firm Name is required";
        QTest::newRow("register: empty name") << 1 << QStringList{"Firm", "", "a@b", "", "1234"} << "authFullNameField"
                                              << "Name is required";
        QTest::newRow("register: empty code") << 1 << QStringList{"Firm", "Mira", "a@b", "", ""} << "authCodeField"
                                              << "OTP is required";
        // Names made only of blanks and a two-digit code pass; emptiness is the only test for
        // these fields.
        QTest::newRow("register: blank names pass") << 1 << QStringList{"  ", " ", "a@b", "", "12"} << none << none;
        // An empty password is accepted in Register, and a one-digit code passes too.
        QTest::newRow("register: password is not checked") << 1 << QStringList{"F", "M", "a@b", "", "1"} << none << none;
        QTest::newRow("forgot: e-mail without @") << 2 << QStringList{"", "", "nobody", "", ""} << "authEmailField"
                                                  << "Enter a valid corporate email";
        QTest::newRow("forgot: password is not checked") << 2 << QStringList{"", "", "a@b", "", ""} << none << none;
    }
    void fieldChecks()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, values);
        QFETCH(QString, failingField);
        QFETCH(QString, message);
        Harness h;
        // Every route answers with a refusal, so a passing check leads to exactly one request and
        // never to a sign-in.
        for (const char* path : {"/api/login", "/api/register", "/api/password/forgot"})
            h.server.on(kPrefix + path, Reply(200, Json{{"success", false}, {"error", "refused"}}));
        if (mode == 1)
            h.toRegister();
        if (mode == 2)
            h.toForgot();
        // The same order as the values column: firm, full name, e-mail, password, code.
        const char* names[] = {"authCompanyNameField", "authFullNameField", "authEmailField", "authPasswordField", "authCodeField"};
        // All five fields are filled in every mode, including hidden ones, so a check that looked
        // at the wrong field would show up.
        for (int i = 0; i < 5; ++i)
            h.field(names[i])->setText(values[i]);
        h.submit();
        if (failingField.isEmpty()) {
            // QTRY waits until the request reaches the server, since the reply arrives
            // asynchronously after submit returns.
            QTRY_COMPARE(h.server.requestCount(), 1);
            for (const char* name : names)
                QCOMPARE(h.fieldError(name), QString());
        } else {
            QCOMPARE(h.fieldError(failingField.toLatin1().constData()), message);
            // Waits briefly so that a request sent by mistake would have time to arrive before the
            // zero count is asserted.
            QTest::qWait(50);
            QCOMPARE(h.server.requestCount(), 0);
            // A failed check leaves the gate out of its loading state, so the button is not left
            // busy.
            QVERIFY(!h.gate->isLoading());
        }
    }

    void requestBodies_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        // Login sends only e-mail and password. The e-mail is trimmed; the password is trimmed at
        // both ends but keeps its inner blank.
        QTest::newRow("login") << 0 << QByteArray("/api/login") << QByteArray(R"({"email":"ops@firm.ae","password":"pa ss"})");
        QTest::newRow("register") << 1 << QByteArray("/api/register")
                                  << QByteArray(R"({"name":"Mira Haddad","email":"ops@firm.ae","company_name":"","otp":"4821"})");
        QTest::newRow("forgot") << 2 << QByteArray("/api/password/forgot") << QByteArray(R"({"email":"ops@firm.ae"})");
    }
    void requestBodies()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        Harness h;
        h.server.on(kPrefix + path, Reply(200, Json{{"success", false}, {"error", "no"}}));
        if (mode == 1)
            h.toRegister();
        if (mode == 2)
            h.toForgot();
        // All fields are set in every mode with blanks around the values, so the body shows both
        // which fields a mode sends and how each is trimmed.
        h.field("authEmailField")->setText("  ops@firm.ae ");
        h.field("authPasswordField")->setText(" pa ss  ");
        h.field("authFullNameField")->setText(" Mira Haddad ");
        h.field("authCompanyNameField")->setText("   ");
        h.field("authCodeField")->setText(" 4821 ");
        h.submit();
        QTRY_COMPARE(h.server.requestCount(), 1);
        const RecordedRequest r = h.server.lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, kPrefix + path);
        // The body is compared byte for byte, so key order and spacing matter as well as the
        // values.
        QCOMPARE(r.body, body);
        // Waits for the reply to be handled before the harness, and with it the server, is
        // destroyed.
        QTRY_VERIFY(!h.gate->isLoading());
    }

    // The submit applies the typed address to the client and writes the normalised form back.
    void submitNormalisesTheAddress()
    {
        TestServer probe;
        // The harness's own server gets no route; the address points at the probe server, wrapped
        // in blanks and ending in a slash without the script name.
        Harness h(QStringLiteral("  ") + probe.baseUrl() + QStringLiteral("/kestrova_backend/ "));
        probe.on(kPrefix + "/api/login", Reply(200, Json{{"success", false}, {"error", "Wrong password"}}));
        h.type("authEmailField", "a@b");
        h.type("authPasswordField", "abc");
        h.submit();
        // Checked right after submit with no wait: the trimmed address, with the script name
        // appended, is written back to the field when the request is sent, not when the reply
        // arrives.
        QCOMPARE(h.controller.text(), probe.baseUrl() + QStringLiteral("/kestrova_backend/index.php"));
        QTRY_COMPARE(h.errorShown(), QStringLiteral("Wrong password"));
        // The request went to the probe named by the typed address, which confirms that the
        // normalised address was the one used.
        QCOMPARE(probe.requestCount(kPrefix + "/api/login"), 1);
    }

    // A sign-in counts only with a user object naming its tenant (a non-empty text or a number)
    // and its id (an integer, or a text that reads as one).
    void signInOutcomes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("error");
        const QString fallback = QStringLiteral("Invalid credentials or connection timeout.");
        // The minimal accepted answer: success true and a user with an integer id and a non-empty
        // text tenant.
        QTest::newRow("valid user") << QByteArray(R"({"success":true,"user":{"id":7,"dataid":"T-7f3a","status":1}})") << 200
                                    << true << QString();
        // A 401 status with a JSON body still shows the server's own error text, unlike the 500
        // HTML page at the end of the table.
        QTest::newRow("refusal with error") << QByteArray(R"({"success":false,"error":"Wrong password"})") << 401 << false
                                            << "Wrong password";
        QTest::newRow("refusal without error") << QByteArray(R"({"success":false})") << 200 << false << fallback;
        QTest::newRow("success without user") << QByteArray(R"({"success":true})") << 200 << false << fallback;
        QTest::newRow("user not an object") << QByteArray(R"({"success":true,"user":"mira"})") << 200 << false << fallback;
        QTest::newRow("empty dataid") << QByteArray(R"({"success":true,"user":{"id":7,"dataid":""}})") << 200 << false << fallback;
        // A numeric tenant is accepted just as a non-empty text is.
        QTest::newRow("numeric dataid") << QByteArray(R"({"success":true,"user":{"id":7,"dataid":12}})") << 200 << true
                                        << QString();
        QTest::newRow("text id") << QByteArray(R"({"success":true,"user":{"id":"7","dataid":"T"}})") << 200 << true << QString();
        // A text id with blanks around it is accepted, so the text is trimmed before it is read as
        // an integer.
        QTest::newRow("text id with blanks") << QByteArray(R"({"success":true,"user":{"id":" 42 ","dataid":"T"}})") << 200 << true
                                             << QString();
        QTest::newRow("text id of letters") << QByteArray(R"({"success":true,"user":{"id":"u7","dataid":"T"}})") << 200 << false
                                            << fallback;
        QTest::newRow("no id") << QByteArray(R"({"success":true,"user":{"dataid":"T"}})") << 200 << false << fallback;
        // A tenant that is neither text nor a number, here a boolean, fails the check.
        QTest::newRow("dataid of another kind") << QByteArray(R"({"success":true,"user":{"id":7,"dataid":true}})") << 200 << false
                                                << fallback;
        // An id written with a decimal point is rejected even though its value is whole, so the id
        // must be an integer.
        QTest::newRow("fractional id") << QByteArray(R"({"success":true,"user":{"id":7.0,"dataid":"T"}})") << 200 << false
                                       << fallback;
        // An HTML page with status 200 cannot be read as JSON and ends in the generic fallback
        // text.
        QTest::newRow("html page from a wrong server") << QByteArray("<html>portal</html>") << 200 << false << fallback;
        // A non-2xx status without a JSON body shows the status-code message instead of the
        // fallback.
        QTest::newRow("server error page") << QByteArray("<html>oops</html>") << 500 << false
                                           << "API returned status code: 500";
    }
    void signInOutcomes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, signedIn);
        QFETCH(QString, error);
        Harness h;
        // Rows whose body starts with a brace are served as JSON; all others are served as HTML.
        const bool isJson = reply.startsWith('{');
        h.server.on(kPrefix + "/api/login", Reply::bytes(status, reply, isJson ? "application/json" : "text/html"));
        h.type("authEmailField", "ops@firm.ae");
        h.type("authPasswordField", "secret");
        h.submit();
        // Waits for the gate to finish, so both outcome branches below see its final state.
        QTRY_VERIFY(!h.gate->isLoading());
        if (signedIn) {
            QTRY_COMPARE(h.signedIn.size(), 1);
            // The callback must receive the server's user object exactly, compared by serialising
            // both sides, so no field is added, dropped or converted.
            QCOMPARE(JsonUtil::dump(h.signedIn.first()), JsonUtil::dump(parse(reply)["user"]));
            QVERIFY(!h.errorBoxShown());
        } else {
            QTRY_VERIFY(h.errorBoxShown());
            QCOMPARE(h.signedIn.size(), 0);
            QCOMPARE(h.errorShown(), error);
        }
        // No sign-in outcome ever shows the message box; only registration and recovery use it.
        QVERIFY(!h.messageBoxShown());
    }

    // The user's id as the shell hands it on (the workspace setup sends it as `user_id`): an
    // integer, or a text that reads as one.
    void userIdForms_data()
    {
        QTest::addColumn<QByteArray>("user");
        // -1 marks rows where userId must return nothing. The optional is collapsed with
        // value_or(-1) for the comparison.
        QTest::addColumn<qlonglong>("id"); // -1: none
        QTest::newRow("integer") << QByteArray(R"({"id":7})") << 7LL;
        QTest::newRow("text") << QByteArray(R"({"id":"7"})") << 7LL;
        QTest::newRow("text with blanks") << QByteArray(R"({"id":" 1042 "})") << 1042LL;
        QTest::newRow("letters") << QByteArray(R"({"id":"u-7"})") << -1LL;
        QTest::newRow("empty text") << QByteArray(R"({"id":""})") << -1LL;
        // A fraction is rejected, matching the fractional-id row in signInOutcomes.
        QTest::newRow("fraction") << QByteArray(R"({"id":7.5})") << -1LL;
        QTest::newRow("null") << QByteArray(R"({"id":null})") << -1LL;
        QTest::newRow("absent") << QByteArray(R"({"dataid":"T"})") << -1LL;
        // A bare JSON string is not an object, so there is no id even though the text reads "7".
        QTest::newRow("no object") << QByteArray(R"("7")") << -1LL;
    }
    void userIdForms()
    {
        QFETCH(QByteArray, user);
        QFETCH(qlonglong, id);
        const std::optional<qint64> got = AuthGate::userId(parse(user));
        QCOMPARE(got.value_or(-1), id);
    }

    void registrationOutcomes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");
        QTest::newRow("with temporary password") << QByteArray(R"({"success":true,"generated_password":"Tmp-91x"})") << true
                                                 << "Tmp-91x" << QString();
        // A success without a generated password clears the password field.
        QTest::newRow("without temporary password") << QByteArray(R"({"success":true})") << true << "" << QString();
        // A refusal leaves the field holding the "old" text typed before the switch.
        QTest::newRow("refused") << QByteArray(R"({"success":false,"error":"Invalid OTP"})") << false << "old" << "Invalid OTP";
        QTest::newRow("refused without error") << QByteArray(R"({"success":false})") << false << "old"
                                               << "Corporate registration could not be completed.";
    }
    void registrationOutcomes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, registered);
        QFETCH(QString, password);
        QFETCH(QString, error);
        Harness h;
        h.server.on(kPrefix + "/api/register", Reply(200, parse(reply)));
        // The password is typed and revealed while still in Login, so the test can check
        // afterwards whether a successful registration masks it again.
        h.type("authPasswordField", "old");
        QTest::mouseClick(h.find<QToolButton>("authPasswordFieldEye"), Qt::LeftButton); // reveal
        QVERIFY(!h.gate->obscurePassword());
        h.toRegister();
        h.type("authCompanyNameField", "Sarvenna Trading");
        h.type("authFullNameField", "Mira");
        h.type("authEmailField", "ops@firm.ae");
        h.type("authCodeField", "4821");
        h.submit();
        QTRY_VERIFY(!h.gate->isLoading());
        // Checked for every row: the generated password, an empty field, or the untouched earlier
        // text.
        QCOMPARE(h.field("authPasswordField")->text(), password);
        if (registered) {
            QCOMPARE(h.gate->mode(), AuthGate::Mode::Login);
            // A successful registration returns to Login with the password masked again, both in
            // the gate's flag and in the field's echo mode.
            QVERIFY(h.gate->obscurePassword());
            QCOMPARE(h.field("authPasswordField")->echoMode(), QLineEdit::Password);
            QVERIFY(h.messageBoxShown());
            QVERIFY(h.messageShown().startsWith(QStringLiteral("Corporate firm registered!")));
            QVERIFY(h.messageShown().endsWith(QStringLiteral("Please log in.")));
            // The generated password is put in the field but never appears in the success message.
            if (!password.isEmpty())
                QVERIFY(!h.messageShown().contains(password));
            QVERIFY(!h.errorBoxShown());
        } else {
            QCOMPARE(h.gate->mode(), AuthGate::Mode::Register);
            QCOMPARE(h.errorShown(), error);
            QVERIFY(!h.messageBoxShown());
        }
        // Registration never calls the sign-in callback, whether it succeeds or not.
        QVERIFY(h.signedIn.isEmpty());
    }

    void recoveryOutcomes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");
        QTest::newRow("server message") << QByteArray(R"({"success":true,"message":"Check your inbox"})") << "Check your inbox"
                                        << QString();
        QTest::newRow("default message") << QByteArray(R"({"success":true})")
                                         << "Password reset instructions have been dispatched to your registered email. "
                                            "Please check your inbox."
                                         << QString();
        QTest::newRow("refused") << QByteArray(R"({"success":false,"error":"Unknown e-mail"})") << QString()
                                 << "Unknown e-mail";
        QTest::newRow("refused without error") << QByteArray(R"({"success":false})") << QString()
                                               << "Password recovery request failed.";
    }
    void recoveryOutcomes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(QString, error);
        Harness h;
        h.server.on(kPrefix + "/api/password/forgot", Reply(200, parse(reply)));
        h.toForgot();
        h.type("authEmailField", "ops@firm.ae");
        h.submit();
        QTRY_VERIFY(!h.gate->isLoading());
        // Recovery stays in Forgot after both success and refusal.
        QCOMPARE(h.gate->mode(), AuthGate::Mode::Forgot);
        // Exactly one of the two boxes shows for each row, chosen by whether the row expects a
        // message or an error.
        QCOMPARE(h.messageBoxShown(), !message.isEmpty());
        QCOMPARE(h.errorBoxShown(), !error.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(h.messageShown(), message);
        if (!error.isEmpty())
            QCOMPARE(h.errorShown(), error);
        // "Back to Sign In" clears the box.
        QTest::mouseClick(h.find<QPushButton>("authBottomLink"), Qt::LeftButton);
        QCOMPARE(h.gate->mode(), AuthGate::Mode::Login);
        QVERIFY(!h.messageBoxShown());
        QVERIFY(!h.errorBoxShown());
    }

    // Both boxes are cleared at every submit and every mode switch.
    void boxesClearedAtSubmitAndModeSwitch()
    {
        Harness h;
        // The first attempt fails, so an error box is showing before the second submit.
        h.server.on(kPrefix + "/api/login", Reply(200, Json{{"success", false}, {"error", "Wrong password"}}));
        h.type("authEmailField", "ops@firm.ae");
        h.type("authPasswordField", "secret");
        h.submit();
        QTRY_VERIFY(h.errorBoxShown());

        // A slow second attempt: while it runs, the old error is gone and the button is busy.
        h.server.on(kPrefix + "/api/login", Reply(200, Json{{"success", false}, {"error", "Locked"}}).withDelay(400));
        h.submit();
        // The old error is gone as soon as submit returns, before any reply arrives.
        QVERIFY(!h.errorBoxShown());
        QVERIFY(h.gate->isLoading());
        QVERIFY(!h.submitButton()->isEnabled());
        QVERIFY(static_cast<BusyButton*>(h.submitButton())->isBusy());
        // Only the button is disabled during the request; the fields stay editable.
        QVERIFY(h.field("authEmailField")->isEnabled());
        QTRY_COMPARE(h.errorShown(), QStringLiteral("Locked"));
        QVERIFY(h.submitButton()->isEnabled());
        // When the request ends, the button's label returns to its idle text.
        QCOMPARE(h.submitButton()->text(), QStringLiteral("LOGIN"));

        h.toRegister();
        QVERIFY(!h.errorBoxShown());
        // The gate's own error state is cleared too, not just the widget hidden.
        QVERIFY(!h.gate->errorText().has_value());

        // A field message disappears with the mode switch as well.
        h.submit();
        QCOMPARE(h.fieldError("authCompanyNameField"), QStringLiteral("Firm Name is required"));
        // Two switches, to Login and back to Register, leave the mode where it was; the field
        // message must still be gone.
        h.toRegister();
        h.toRegister();
        QCOMPARE(h.fieldError("authCompanyNameField"), QString());
    }

    // A mode switch while a sign-in runs does not change how that sign-in ends.
    void modeSwitchDuringSignIn()
    {
        Harness h;
        // The 300 ms delay keeps the sign-in open while the mode switch happens.
        h.server.on(kPrefix + "/api/login", Reply(200, Json{{"success", false}, {"error", "Wrong password"}}).withDelay(300));
        h.type("authEmailField", "ops@firm.ae");
        h.type("authPasswordField", "secret");
        h.submit();
        h.toRegister();
        QCOMPARE(h.gate->mode(), AuthGate::Mode::Register);
        QTRY_VERIFY(!h.gate->isLoading());
        // The late reply does not switch the mode back to Login, and its error is still shown in
        // Register.
        QCOMPARE(h.gate->mode(), AuthGate::Mode::Register);
        QCOMPARE(h.errorShown(), QStringLiteral("Wrong password"));
    }

    void rememberTerminalOnlyFlipsItself()
    {
        Harness h;
        // Remembering this terminal is on by default, and clicking the box turns it off without
        // sending anything.
        QVERIFY(h.gate->rememberTerminal());
        QTest::mouseClick(h.find<QCheckBox>("authRememberCheck"), Qt::LeftButton);
        QVERIFY(!h.gate->rememberTerminal());
        QCOMPARE(h.server.requestCount(), 0);
    }

    void maskToggles()
    {
        Harness h;
        QCOMPARE(h.field("authPasswordField")->echoMode(), QLineEdit::Password);
        // Each masked field has its own eye button, named after the field plus "Eye", which
        // switches it to plain text.
        QTest::mouseClick(h.find<QToolButton>("authPasswordFieldEye"), Qt::LeftButton);
        QCOMPARE(h.field("authPasswordField")->echoMode(), QLineEdit::Normal);
        h.toRegister();
        // The verification code starts masked, like the password.
        QCOMPARE(h.field("authCodeField")->echoMode(), QLineEdit::Password);
        QTest::mouseClick(h.find<QToolButton>("authCodeFieldEye"), Qt::LeftButton);
        QCOMPARE(h.field("authCodeField")->echoMode(), QLineEdit::Normal);
    }

    // The decision table of the local retry.
    void localRetryDecision_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("retry");
        // The retry is for the default (or an empty) address only; an address the user set stays.
        const QString remote = ApiClient::defaultBaseUrl();
        const QString own = QStringLiteral("https://erp.example.test/kestrova_backend");
        QTest::newRow("login, connection failed") << 0 << QByteArray(R"({"success":false,"error":"Connection failed: refused"})")
                                                  << remote << true;
        // The lookup text is found even with other words before and after it.
        QTest::newRow("login, host lookup") << 0 << QByteArray(R"({"success":false,"error":"x Failed host lookup y"})") << remote
                                            << true;
        // In this row the exception name followed by a colon and more text triggers a retry.
        QTest::newRow("login, ClientException") << 0 << QByteArray(R"({"success":false,"error":"ClientException: boom"})")
                                                << remote << true;
        // The exception name alone, with nothing after it, does not trigger a retry.
        QTest::newRow("register, ClientException alone") << 1 << QByteArray(R"({"success":false,"error":"ClientException"})")
                                                         << remote << false;
        QTest::newRow("register, connection failed") << 1 << QByteArray(R"({"success":false,"error":"Connection failed: x"})")
                                                     << remote << true;
        // Recovery never retries, even on a connection failure.
        QTest::newRow("forgot never") << 2 << QByteArray(R"({"success":false,"error":"Connection failed: x"})") << remote
                                      << false;
        QTest::newRow("address names localhost") << 0 << QByteArray(R"({"success":false,"error":"Connection failed: x"})")
                                                 << "http://localhost:8080/erp" << false;
        // The lower-case variant is not matched, so the match is case-sensitive.
        QTest::newRow("letter case counts") << 0 << QByteArray(R"({"success":false,"error":"connection failed: x"})") << remote
                                            << false;
        QTest::newRow("an address of the user's own never")
            << 0 << QByteArray(R"({"success":false,"error":"Connection failed: x"})") << own << false;
        QTest::newRow("LOCALHOST in capitals is the user's own too")
            << 0 << QByteArray(R"({"success":false,"error":"Connection failed: x"})") << "http://LOCALHOST/x" << false;
        // An empty address counts as the default and allows the retry.
        QTest::newRow("empty address") << 0 << QByteArray(R"({"success":false,"error":"Connection failed: x"})") << "" << true;
        // The cloud origin with a trailing slash counts as the default here, although start-up
        // keeps that form unchanged.
        QTest::newRow("default origin as typed") << 1 << QByteArray(R"({"success":false,"error":"Connection failed: x"})")
                                                 << QStringLiteral("https://" KESTROVA_CLOUD_HOST "/") << true;
        // A status failure came from a server that answered, so there is no retry.
        QTest::newRow("status failure") << 0 << QByteArray(R"({"success":false,"error":"API returned status code: 500"})")
                                        << remote << false;
        QTest::newRow("server refusal") << 0 << QByteArray(R"({"success":false,"error":"Wrong password"})") << remote << false;
        QTest::newRow("no error") << 0 << QByteArray(R"({"success":false})") << remote << false;
        // A success never retries, even when its error text names a connection failure.
        QTest::newRow("success") << 0 << QByteArray(R"({"success":true,"error":"Connection failed"})") << remote << false;
    }
    void localRetryDecision()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, reply);
        QFETCH(QString, typed);
        QFETCH(bool, retry);
        // The column stores 0, 1 or 2; this maps the number back to the mode.
        const AuthGate::Mode m = mode == 0 ? AuthGate::Mode::Login : mode == 1 ? AuthGate::Mode::Register : AuthGate::Mode::Forgot;
        QCOMPARE(AuthGate::shouldRetryLocally(m, parse(reply), typed), retry);
    }

    // An unreachable server: the same request once more on the local address.
    void localRetryThroughTheNetwork_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("localReply");
        QTest::addColumn<bool>("switched");
        QTest::newRow("login, local server signs in") << 0 << QByteArray(R"({"success":true,"user":{"id":3,"dataid":"L-1"}})")
                                                      << true;
        QTest::newRow("login, local refusal") << 0 << QByteArray(R"({"success":false,"error":"Wrong password"})") << false;
        QTest::newRow("login, local success without user") << 0 << QByteArray(R"({"success":true})") << false;
        QTest::newRow("register, local server registers") << 1 << QByteArray(R"({"success":true,"generated_password":"p"})")
                                                          << true;
        QTest::newRow("register, local refusal") << 1 << QByteArray(R"({"success":false,"error":"Invalid OTP"})") << false;
    }
    void localRetryThroughTheNetwork()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, localReply);
        QFETCH(bool, switched);
        // The saved address is the default one (here a dead port), the only kind the retry replaces.
        const QString dead = deadAddress();
        ApiClient::setDefaultBaseUrlForTesting(dead);
        Harness h(dead);
        // The harness's own server becomes the local fallback, and the only route is registered
        // there.
        const QString local = h.base();
        AuthGate::setLocalBaseUrlForTesting(local);
        const QByteArray path = kPrefix + (mode == 0 ? "/api/login" : "/api/register");
        h.server.on(path, Reply(200, parse(localReply)));
        if (mode == 1) {
            h.toRegister();
            h.type("authCompanyNameField", "Firm");
            h.type("authFullNameField", "Mira");
            h.type("authCodeField", "1");
        } else {
            h.type("authPasswordField", "secret");
        }
        h.type("authEmailField", "ops@firm.ae");
        h.submit();
        QTRY_VERIFY(!h.gate->isLoading());
        // Exactly one request reached the local server: the retry ran once.
        QCOMPARE(h.server.requestCount(path), 1);
        const Json sent = h.server.lastRequest().json();
        // The retried request carries the same trimmed e-mail as the first.
        QCOMPARE(JsonUtil::dump(sent["email"]), QByteArray(R"("ops@firm.ae")"));
        if (switched) {
            // After a local success, the field takes the local address and no error remains.
            QCOMPARE(h.controller.text(), local);
            QVERIFY(!h.errorBoxShown());
            // Only a login success calls the sign-in callback; a registration success does not.
            QCOMPARE(h.signedIn.size(), mode == 0 ? 1 : 0);
        } else {
            // The first reply stands: its connection error is shown and the field keeps the address.
            QCOMPARE(h.controller.text(), dead);
            QVERIFY(h.errorShown().startsWith(QStringLiteral("Connection failed: ")));
            QVERIFY(h.signedIn.isEmpty());
            // Even when the first reply stands, the client's current base address is left at the
            // local one, while the field keeps the dead address.
            QCOMPARE(ApiClient::currentBaseUrl(), local);
        }
    }

    // An address the user set is never silently replaced by the local one.
    void noRetryForTheUsersOwnAddress()
    {
        TestServer fallback;
        // The dead address is only typed in the field. The default address is not overridden in
        // this test, so the address counts as the user's own.
        Harness h(deadAddress());
        AuthGate::setLocalBaseUrlForTesting(fallback.baseUrl() + QString::fromLatin1(kPrefix));
        fallback.on(kPrefix + "/api/login", Reply(200, Json{{"success", true}, {"user", kGoodUser}}));
        h.type("authEmailField", "ops@firm.ae");
        h.type("authPasswordField", "secret");
        h.submit();
        // A generous timeout leaves room for the connection attempt to fail.
        QTRY_VERIFY_WITH_TIMEOUT(!h.gate->isLoading(), 10000);
        // The fallback server never saw a request, so no retry took place.
        QCOMPARE(fallback.requestCount(), 0);
        QVERIFY(h.signedIn.isEmpty());
        QVERIFY(h.errorShown().startsWith(QStringLiteral("Connection failed: ")));
    }

    // Registration and recovery succeed on a JSON object whose "success" is true or on a 2xx
    // without a body; a page from a wrong server, or an object without a true "success", shows the
    // mode's own failure text.
    void registrationAndRecoveryNeedAnObject_data()
    {
        QTest::addColumn<bool>("registering");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("succeeds");
        // One shared list of replies, run once for registration and once for recovery, so the two
        // modes' acceptance rules can be compared row by row.
        const QList<QPair<const char*, Reply>> replies = {
            {"HTML page", Reply::bytes(200, "<html><body>It works!</body></html>", "text/html")},
            {"empty 404", Reply::empty(404)},
            {"success 1", Reply::bytes(200, R"({"success":1})", "application/json")},
            {"success text", Reply::bytes(200, R"({"success":"true"})", "application/json")},
            {"JSON array", Reply::bytes(200, R"([true])", "application/json")},
            {"success true", Reply::bytes(200, R"({"success":true,"generated_password":"pw"})", "application/json")},
            {"empty 200: success", Reply::empty(200)},
            {"empty 204: success", Reply::empty(204)},
            {"blank 201: success", Reply::bytes(201, "\r\n", "text/plain")},
        };
        // A row succeeds only for a JSON true "success" or a 2xx status with an empty or blank
        // body. A 1 or "true" in "success", an array, an HTML page and an empty 404 all fail.
        for (bool registering : {true, false})
            for (const auto& [name, reply] : replies)
                QTest::addRow("%s, %s", registering ? "register" : "recover", name)
                    << registering << reply
                    << (QByteArray(name) == "success true" || QByteArray(name).endsWith(": success"));
    }
    void registrationAndRecoveryNeedAnObject()
    {
        QFETCH(bool, registering);
        QFETCH(Reply, reply);
        QFETCH(bool, succeeds);
        Harness h;
        const QByteArray path = kPrefix + (registering ? "/api/register" : "/api/password/forgot");
        h.server.on(path, reply);
        if (registering) {
            h.toRegister();
            h.type("authCompanyNameField", "Firm");
            h.type("authFullNameField", "Mira");
            h.type("authCodeField", "1");
        } else {
            h.toForgot();
        }
        h.type("authEmailField", "ops@firm.ae");
        h.submit();
        // Timeout raised for slow handling of a non-JSON body.
        QTRY_VERIFY_WITH_TIMEOUT(!h.gate->isLoading(), 10000);
        // Exactly one request per row, so a failure does not come from a retry.
        QCOMPARE(h.server.requestCount(path), 1);
        QCOMPARE(h.messageBoxShown(), succeeds);
        QCOMPARE(h.errorBoxShown(), !succeeds);
        if (!succeeds)
            QCOMPARE(h.errorShown(), registering ? QStringLiteral("Corporate registration could not be completed.")
                                                 : QStringLiteral("Password recovery request failed."));
    }

    // Enter in the password field submits the sign-in.
    void enterInThePasswordFieldSubmits()
    {
        Harness h;
        h.server.on(kPrefix + "/api/login", Reply(200, Json{{"success", true}, {"user", kGoodUser}}));
        h.type("authEmailField", "ops@firm.ae");
        h.type("authPasswordField", "secret");
        // Return pressed in the password field submits the sign-in, the same as clicking the
        // button.
        QTest::keyClick(h.field("authPasswordField"), Qt::Key_Return);
        QTRY_COMPARE(h.signedIn.size(), 1);
        QCOMPARE(h.server.requestCount(kPrefix + "/api/login"), 1);
    }

    void noRetryWhenTheAddressNamesLocalhost()
    {
        TestServer fallback;
        // The address names localhost on a free port, so the connection fails; naming localhost
        // rules out the retry.
        Harness h(QStringLiteral("http://localhost:%1/kestrova_backend/index.php").arg(unusedPort()));
        AuthGate::setLocalBaseUrlForTesting(fallback.baseUrl() + QString::fromLatin1(kPrefix));
        fallback.on(kPrefix + "/api/login", Reply(200, Json{{"success", true}, {"user", kGoodUser}}));
        h.type("authEmailField", "ops@firm.ae");
        h.type("authPasswordField", "secret");
        h.submit();
        QTRY_VERIFY(!h.gate->isLoading());
        QCOMPARE(fallback.requestCount(), 0);
        QVERIFY(h.errorShown().startsWith(QStringLiteral("Connection failed: ")));
    }

    // A reply that arrives after the gate has closed is dropped.
    void replyAfterCloseIsDropped()
    {
        Harness h;
        h.server.on(kPrefix + "/api/login", Reply(200, Json{{"success", true}, {"user", kGoodUser}}).withDelay(200));
        h.type("authEmailField", "ops@firm.ae");
        h.type("authPasswordField", "secret");
        h.submit();
        // Waits until the server has the request, so the gate is destroyed while the reply is
        // still pending.
        QVERIFY(h.server.waitForRequests(1));
        h.gate.reset();
        // 400 ms is longer than the 200 ms delay, so the reply would have arrived by now; the
        // callback must still not have run.
        QTest::qWait(400);
        QVERIFY(h.signedIn.isEmpty());
    }

    // A gate made before it joins its window (as at start-up, and as a layout takes it) draws as
    // it does once its texts and colours are rendered again: the move into the window leaves the
    // fonts and colours it was given alone.
    void gateMadeAwayFromItsWindowDrawsAsRerendered_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void gateMadeAwayFromItsWindowDrawsAsRerendered()
    {
        QFETCH(QString, language);
        AppLocale::setLocale(language);
        // The application's look as the shell gives it: its style sheet, palette and font.
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        const QString sheet = app->styleSheet();
        const QPalette palette = QApplication::palette();
        const QFont font = QApplication::font();
        // The guard restores the style sheet, palette, font and layout direction when the test
        // leaves, including on a failed comparison, which returns early.
        auto restore = qScopeGuard([&] {
            app->setStyleSheet(sheet);
            QApplication::setPalette(palette);
            QApplication::setFont(font);
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        // The theme and the direction for the row's language are applied before any gate is made.
        AppTheme::currentThemeData().applyToApplication();
        QGuiApplication::setLayoutDirection(AppLocale::isArabic() ? Qt::RightToLeft : Qt::LeftToRight);
        // The harness is built only for its controller; its own gate is destroyed so the new gate
        // below is the only one.
        Harness h;
        h.gate.reset();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The gate is built without a parent, and the layout then moves it into the window.
        auto* gate = new AuthGate(&h.controller, [](const Json&) {});
        layout->addWidget(gate);
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage first = gate->grab().toImage();
        gate->refreshView();
        // Lets pending update events run before the second grab.
        QCoreApplication::processEvents();
        const QImage again = gate->grab().toImage();
        QCOMPARE(again.size(), first.size());
        // The two images must match pixel for pixel, so moving the gate into the window did not
        // change its fonts or colours.
        QVERIFY(again == first);
        auto* version = gate->findChild<QLabel*>(QStringLiteral("authFooterVersion"));
        QCOMPARE(version->font().pixelSize(), 12); // the 11.5 px it is styled with
    }

    void layoutFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // 960 pixels is the boundary: one pixel less is narrow, and 960 itself is wide.
        QTest::newRow("959") << 959 << false;
        QTest::newRow("960") << 960 << true;
    }
    void layoutFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        Harness h;
        h.gate->resize(width, 800);
        QCoreApplication::processEvents();
        // Confirms the resize took effect, so the layout checks below are for the requested width.
        QCOMPARE(h.gate->width(), width);
        QCOMPARE(h.gate->isWideLayout(), wide);
        QCOMPARE(h.gate->findChild<QWidget*>(QStringLiteral("heroShowcase"))->isVisible(), wide);
        QCOMPARE(h.gate->findChild<QWidget*>(QStringLiteral("authCompactHeader"))->isVisible(), !wide);
        // The compact banner shows only in the narrow layout, opposite the showcase.
        QCOMPARE(h.compactBanner()->isVisible(), !wide);
        // The body row's width is capped at 1120 pixels in the wide layout and 480 in the narrow
        // one.
        QVERIFY(h.find<QWidget>("authBodyRow")->width() <= (wide ? 1120 : 480));
        QVERIFY(h.find<QWidget>("authCard")->isVisible());
    }

    // A language switch re-renders in place: labels change, typed text and the mode stay.
    void languageSwitchKeepsTypedText()
    {
        Harness h;
        h.toRegister();
        h.type("authCompanyNameField", "Sarvenna Trading");
        h.type("authEmailField", "ops@firm.ae");
        // A QPointer turns null if its widget is deleted. Comparing it after the refresh proves
        // the same field object was kept and not rebuilt.
        QPointer<QLineEdit> company = h.field("authCompanyNameField");
        // The language button names the other language, so it reads Arabic while the page is in
        // English.
        QCOMPARE(h.find<QPushButton>("authLanguageButton")->text(), QStringLiteral("العربية"));
        QCOMPARE(h.find<QPushButton>("authThemeButton")->text(), QStringLiteral("Theme"));

        QTest::mouseClick(h.find<QPushButton>("authLanguageButton"), Qt::LeftButton);
        QCOMPARE(AppLocale::currentLocale(), QStringLiteral("ar"));
        // Called the way the root view calls it, before the labels are checked.
        refreshAllLiveViews();
        QCOMPARE(h.field("authCompanyNameField"), company.data());
        QCOMPARE(company->text(), QStringLiteral("Sarvenna Trading"));
        QCOMPARE(h.field("authEmailField")->text(), QStringLiteral("ops@firm.ae"));
        QCOMPARE(h.gate->mode(), AuthGate::Mode::Register);
        // The title matches the locale's translation for the "register" key, and the next line
        // matches the exact text.
        QCOMPARE(h.find<QLabel>("authTitle")->text(), AppLocale::tr(QStringLiteral("register")));
        QCOMPARE(h.find<QLabel>("authTitle")->text(), QStringLiteral("إنشاء حساب شركة جديد"));
        QCOMPARE(h.submitButton()->text(), QStringLiteral("تهيئة منشأة جديدة"));
        QCOMPARE(h.find<QLabel>("authCompanyNameFieldLabel")->text(), QStringLiteral("اسم المنشأة / الشركة *"));
        QCOMPARE(h.find<QPushButton>("authLanguageButton")->text(), QStringLiteral("English"));
        QCOMPARE(h.find<QPushButton>("authThemeButton")->text(), QStringLiteral("المظهر"));
        QCOMPARE(h.find<QPushButton>("authDownloadButton")->text(), QStringLiteral("تحميل التطبيقات"));
        // The status chip, the showcase and the footer follow the language too.
        QCOMPARE(h.find<QLabel>("authStatusChip")->text(), QStringLiteral("جارٍ فحص الاتصال بالنظام السحابي..."));
        // Only inequality with the English headline is checked here, not a particular Arabic text.
        QVERIFY(h.gate->findChild<QLabel*>(QStringLiteral("showcaseHeadline"))->text()
                != QStringLiteral("Unified Accounting & Retail Terminal Architecture"));
        QVERIFY(!h.find<QLabel>("authFooterVersion")->text().startsWith(QStringLiteral("Kestrova Accounting")));

        // A second click switches back to English, and the labels return to their exact English
        // texts.
        QTest::mouseClick(h.find<QPushButton>("authLanguageButton"), Qt::LeftButton);
        refreshAllLiveViews();
        QCOMPARE(h.find<QLabel>("authTitle")->text(), QStringLiteral("Create New Account"));
        QCOMPARE(h.find<QLabel>("authStatusChip")->text(), QStringLiteral("Checking Cloud ERP..."));
        QCOMPARE(h.gate->findChild<QLabel*>(QStringLiteral("showcaseHeadline"))->text(),
                 QStringLiteral("Unified Accounting & Retail Terminal Architecture"));
        QCOMPARE(h.find<QLabel>("authFooterVersion")->text(), QStringLiteral("Kestrova Accounting v3.5"));
        QCOMPARE(company->text(), QStringLiteral("Sarvenna Trading"));
    }

    // The sign-in button's arrow points the reading way: to the right in English, to the left
    // (the same arrow mirrored) once the page reads right to left, and back again.
    void signInArrowPointsTheReadingWay()
    {
        Harness h;
        // Renders the submit button's icon at 16 by 16 pixels so the images can be compared
        // directly.
        const auto arrow = [&h] { return h.submitButton()->icon().pixmap(QSize(16, 16)).toImage(); };
        const QImage english = arrow();
        QVERIFY(!english.isNull());
        // Most of a rightward arrow's ink is in its right half.
        const auto inkRightOfCentre = [](const QImage& img) {
            long long left = 0, right = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    (x < img.width() / 2 ? left : right) += qAlpha(img.pixel(x, y));
            return right - left;
        };
        QVERIFY(inkRightOfCentre(english) > 0);
        // With KESTROVA_SCREENSHOTS set to a folder, the page in each language is kept there.
        const auto picture = [&h](const char* language) {
            const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
            if (!folder.isEmpty())
                h.gate->grab().save(QStringLiteral("%1/sign-in-%2.png").arg(folder, QString::fromLatin1(language)));
        };
        picture("en");
        AppLocale::setLocale(QStringLiteral("ar"));
        // Right-to-left is set only while the refresh and the optional screenshot run.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        refreshAllLiveViews();
        picture("ar");
        // The direction goes back to left-to-right before the icon is read, so the mirroring seen
        // below must be in the icon itself.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        const QImage arabic = arrow();
        // mirrored(true, false) flips horizontally only. Both images are converted to ARGB32 so
        // that a difference in pixel format alone cannot fail the comparison.
        QCOMPARE(arabic.convertToFormat(QImage::Format_ARGB32), english.mirrored(true, false).convertToFormat(QImage::Format_ARGB32));
        QVERIFY(inkRightOfCentre(arabic) < 0);
        AppLocale::setLocale(QStringLiteral("en"));
        refreshAllLiveViews();
        // Back in English, the icon equals the first image again.
        QCOMPARE(arrow().convertToFormat(QImage::Format_ARGB32), english.convertToFormat(QImage::Format_ARGB32));
    }

    // The default recovery message follows the language.
    void arabicRecoveryMessage()
    {
        // Arabic is set before the harness is built, so the gate is created in Arabic from the
        // start.
        AppLocale::setLocale(QStringLiteral("ar"));
        Harness h;
        h.server.on(kPrefix + "/api/password/forgot", Reply(200, Json{{"success", true}}));
        h.toForgot();
        QCOMPARE(h.find<QLabel>("authTitle")->text(), QStringLiteral("استعادة كلمة المرور"));
        h.type("authEmailField", "ops@firm.ae");
        h.submit();
        QTRY_VERIFY(h.messageBoxShown());
        // No message came from the server, so the default recovery text is shown in Arabic.
        QCOMPARE(h.messageShown(),
                 QStringLiteral("تم إرسال تعليمات إعادة تعيين كلمة المرور إلى بريدك الإلكتروني المسجل. يرجى مراجعة صندوق الوارد."));
    }

    // The header's and footer's dialogs start from the shared address field.
    void headerAndFooterOpenTheirDialogs()
    {
        // The address has blanks at both ends, so the test can see which dialog trims it.
        Harness h(QStringLiteral(" http://10.1.2.3/kestrova_backend "));
        QTest::mouseClick(h.find<QToolButton>("authSettingsButton"), Qt::LeftButton);
        auto* settings = h.gate->findChild<ServerSettingsDialog*>();
        QVERIFY(settings && settings->isVisible());
        // The settings dialog gets the trimmed address.
        QCOMPARE(settings->endpointText(), QStringLiteral("http://10.1.2.3/kestrova_backend"));
        QCOMPARE(h.find<QToolButton>("authSettingsButton")->toolTip(), QStringLiteral("Cloud Gateway Settings"));
        settings->reject();
        // Waits until the closed dialog is no longer a child of the gate, so the next click's
        // lookup cannot find the old one.
        QTRY_VERIFY(!h.gate->findChild<ServerSettingsDialog*>());

        // The footer's endpoint button opens the same settings dialog as the header button.
        QTest::mouseClick(h.find<QPushButton>("authFooterEndpoint"), Qt::LeftButton);
        QTRY_VERIFY(h.gate->findChild<ServerSettingsDialog*>());
        h.gate->findChild<ServerSettingsDialog*>()->reject();
        QTRY_VERIFY(!h.gate->findChild<ServerSettingsDialog*>());

        for (const char* name : {"authDownloadButton", "authFooterDownload"}) {
            QTest::mouseClick(h.find<QPushButton>(name), Qt::LeftButton);
            auto* download = h.gate->findChild<DownloadAppModal*>();
            QVERIFY2(download, name);
            // The download dialog gets the field's text as typed, blanks included, unlike the
            // settings dialog.
            QCOMPARE(download->serverUrl(), QStringLiteral(" http://10.1.2.3/kestrova_backend "));
            download->reject();
            QTRY_VERIFY(!h.gate->findChild<DownloadAppModal*>());
        }
        // The banners follow the field.
        h.controller.setText(QStringLiteral("http://10.9.9.9/kestrova_backend"));
        // 700 pixels is below the threshold, so the compact banner shows and its button can be
        // clicked.
        h.gate->resize(700, 800);
        QCoreApplication::processEvents();
        QTest::mouseClick(h.compactBanner()->findChild<QPushButton*>(QStringLiteral("bannerWindowsButton")), Qt::LeftButton);
        QVERIFY(h.gate->findChild<DownloadAppModal*>());
        // The banner passes on the address the field holds now, so it reads the field at the time
        // of the click.
        QCOMPARE(h.gate->findChild<DownloadAppModal*>()->serverUrl(), QStringLiteral("http://10.9.9.9/kestrova_backend"));
        h.gate->findChild<DownloadAppModal*>()->reject();
    }
};

KESTROVA_TEST_MAIN(TestAuthGate)
#include "tst_auth_gate.moc"

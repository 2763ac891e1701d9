// The sign-in screen's dialogs and presentation pieces: the server settings dialog (presets,
// connection test, save), the download dialog and banner (address building, the launcher and its
// failures), and the brand mark.
#include "screens/shell/auth_gate.h"
#include "services/api_client.h"
#include "transient_fixture.h"
#include "test_main.h"
#include "test_server.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/api_url_controller.h"
#include "widgets/brand_logo.h"
#include "widgets/busy_button.h"
#include "widgets/download_app_dialog.h"
#include "widgets/server_settings_dialog.h"
#include "widgets/transient_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>

#include <memory>
#include <vector>
#include <stdexcept>

namespace {

const QByteArray kPrefix = "/kestrova_backend/index.php";

// Listening on port 0 lets the system pick a free local port. The probe closes when the function
// returns, so the number names a port nothing listens on, where connections are refused.
int unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Finds a widget of type T by object name anywhere below parent; the result is null when no such
// child exists.
template <class T> T* child(QWidget* parent, const char* name) { return parent->findChild<T*>(QString::fromLatin1(name)); }

// Records the addresses handed to the launcher and answers as scripted.
struct FakeLauncher {
    // Every address handed to the launcher, in order, whether it was then opened, refused or
    // thrown on.
    QList<QUrl> opened;
    // The default answer: the address counts as opened, with an empty text.
    UrlLaunchResult answer{true, QString()};
    bool throwError = false;
    // Installs a process-wide launcher hook that captures this, so the fake must outlive every
    // download its test triggers.
    FakeLauncher()
    {
        DownloadAppModal::setUrlLauncher([this](const QUrl& url) {
            opened << url;
            if (throwError)
                throw std::runtime_error("no handler for this address");
            return answer;
        });
    }
    // Clears the hook with an empty function, so later tests never reach this destroyed fake.
    ~FakeLauncher() { DownloadAppModal::setUrlLauncher({}); }
};

} // namespace

class TestGateDialogs : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before each test function, so every history check sees only the messages its
        // own test produced.
        TestSupport::freshTransientMessages();
    }

    // --- server settings -----------------------------------------------------------------

    void settingsStartFromTheField()
    {
        ApiUrlController controller(QStringLiteral("  http://10.0.0.9/kestrova_backend/ "));
        ServerSettingsDialog dialog(&controller);
        // The dialog starts from the controller's text trimmed, dropping the blanks on both sides
        // but keeping the trailing slash.
        QCOMPARE(dialog.endpointText(), QStringLiteral("http://10.0.0.9/kestrova_backend/"));
        // Before any test or search there is no status, so statusText() is empty.
        QVERIFY(!dialog.statusText().has_value());
        // isVisibleTo is used because the dialog itself is never shown here. The status box stays
        // hidden until a status exists.
        QVERIFY(!child<QFrame>(&dialog, "serverStatusBox")->isVisibleTo(&dialog));
        QCOMPARE(child<QLineEdit>(&dialog, "serverEndpointField")->placeholderText(), ApiClient::defaultBaseUrl());

        // A single candidate on a dead port. The local search finishes quickly, finds nothing and
        // never reaches a real server on this computer.
        ServerSettingsDialog::setLocalCandidatesForTesting({QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(unusedPort())});
        QTest::mouseClick(child<QPushButton>(&dialog, "serverPresetLocal"), Qt::LeftButton);
        // The built-in local address is written at once, before the search reports anything.
        QCOMPARE(dialog.endpointText(), QStringLiteral("http://localhost/kestrova_backend"));
        QTRY_VERIFY(!dialog.isFindingLocalServer());
        QCOMPARE(dialog.endpointText(), QStringLiteral("http://localhost/kestrova_backend")); // nobody answered
        QTest::mouseClick(child<QPushButton>(&dialog, "serverPresetProduction"), Qt::LeftButton);
        QCOMPARE(dialog.endpointText(), ApiClient::defaultBaseUrl());
        // A preset applies nothing by itself; Close drops it.
        QTest::mouseClick(child<QPushButton>(&dialog, "serverCloseButton"), Qt::LeftButton);
        QCOMPARE(controller.text(), QStringLiteral("  http://10.0.0.9/kestrova_backend/ "));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Neither the presets nor Close post a transient message.
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    // "Localhost Dev" fills the built-in local address at once, then looks for a local server that
    // answers (port 80, then 8080) and offers the first that does; when none answers it says so
    // and how to start one. An address typed meanwhile stays.
    void localPresetFindsTheRunningServer_data()
    {
        QTest::addColumn<QList<int>>("answers"); // per candidate: 0 closed, 1 healthy, 2 not healthy
        QTest::addColumn<int>("found");          // the candidate offered, -1 none
        QTest::newRow("first answers") << QList<int>{1, 1} << 0;
        QTest::newRow("only the second answers") << QList<int>{0, 1} << 1;
        QTest::newRow("first unhealthy, second answers") << QList<int>{2, 1} << 1;
        QTest::newRow("none answers") << QList<int>{0, 2} << -1;
    }
    void localPresetFindsTheRunningServer()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, found);
        std::vector<std::unique_ptr<TestServer>> servers;
        QStringList candidates;
        // Closed candidates get only an unused port. The others each get a server of their own
        // whose status route answers "healthy", or "degraded" for code 2, which does not count as
        // found.
        for (int answer : answers) {
            if (answer == 0) {
                candidates << QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(unusedPort());
                continue;
            }
            auto server = std::make_unique<TestServer>();
            // Each server answers only GET on the status path below the candidate's base, the
            // route the search asks.
            server->on("GET", QByteArray("/kestrova_backend/index.php/status"),
                       Reply(200, Json{{"status", answer == 1 ? "healthy" : "degraded"}}));
            candidates << server->baseUrl() + QStringLiteral("/kestrova_backend");
            // The vector keeps every server alive until the test ends, well after the search has
            // finished.
            servers.push_back(std::move(server));
        }
        ServerSettingsDialog::setLocalCandidatesForTesting(candidates);
        const QString inUse = ApiClient::currentBaseUrl();
        ApiUrlController controller(QStringLiteral("http://10.0.0.9/kestrova_backend"));
        ServerSettingsDialog dialog(&controller);
        dialog.show();
        QTest::mouseClick(child<QPushButton>(&dialog, "serverPresetLocal"), Qt::LeftButton);
        // At the click the field shows the built-in local address, before any candidate has
        // answered.
        QCOMPARE(dialog.endpointText(), ServerSettingsDialog::localBaseUrl());
        QVERIFY(dialog.isFindingLocalServer());
        // While searching, the status uses the neutral secondary text colour.
        QCOMPARE(dialog.statusTone(), AppTheme::textSecondary());
        QCOMPARE(ApiClient::currentBaseUrl(), inUse); // the probe leaves the address in use alone
        // Ten seconds, longer than the default wait, leaves room to probe every candidate in turn.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isFindingLocalServer(), 10000);
        if (found >= 0) {
            // The first healthy candidate is offered exactly as listed. In "first unhealthy,
            // second answers", for example, the degraded server at index 0 is passed over for
            // index 1.
            QCOMPARE(dialog.endpointText(), candidates[found]);
            QVERIFY(dialog.statusIsSuccess());
            // The success text names the address that was found.
            QVERIFY(dialog.statusText()->contains(candidates[found]));
        } else {
            QCOMPARE(dialog.endpointText(), ServerSettingsDialog::localBaseUrl());
            QVERIFY(!dialog.statusIsSuccess());
            // When none answers, the failure text mentions port 8080 and the built-in local
            // address stays in the field.
            QVERIFY(dialog.statusText()->contains(QLatin1String("8080")));
        }
        QCOMPARE(controller.text(), QStringLiteral("http://10.0.0.9/kestrova_backend")); // nothing applied
        // Clears the candidate override so later tests use the built-in list again.
        ServerSettingsDialog::setLocalCandidatesForTesting({});
    }

    void connectionTest_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("green");
        const QString ok = QStringLiteral("Connection Successful: Node is healthy.");
        QTest::newRow("success") << 200 << QByteArray(R"({"success":true})") << ok << true;
        QTest::newRow("status ok") << 200 << QByteArray(R"({"status":"ok"})") << ok << true;
        QTest::newRow("message counts even with success false") << 200 << QByteArray(R"({"success":false,"message":"hi"})")
                                                                << ok << true;
        QTest::newRow("body-less 200") << 200 << QByteArray() << ok << true;
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"error":"Tenant unknown"})")
                                 << "Connection Failed: Tenant unknown" << false;
        // Without an error text a failure reads "Unreachable", whatever else the reply holds.
        QTest::newRow("no error text") << 200 << QByteArray(R"({"success":false,"status":"down"})")
                                       << "Connection Failed: Unreachable" << false;
        // A non-2xx status with no body is reported by its code.
        QTest::newRow("status failure") << 503 << QByteArray() << "Connection Failed: API returned status code: 503" << false;
    }
    // In Arabic the status line is translated; its tone still follows the outcome, not the words.
    void connectionTestInArabic_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("green");
        QTest::newRow("healthy") << QByteArray(R"({"success":true})") << true;
        // The refusal's own text mentions success, so a tone taken from the words would turn this
        // row green.
        QTest::newRow("refusal naming success") << QByteArray(R"({"success":false,"error":"Success flag missing"})") << false;
    }
    void connectionTestInArabic()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, green);
        TestServer server;
        server.on(kPrefix + "/api/test", Reply::bytes(200, reply, "application/json"));
        // Set before the dialog is built, so its texts are the Arabic ones.
        AppLocale::setLocale(QStringLiteral("ar"));
        ApiUrlController controller;
        ServerSettingsDialog dialog(&controller);
        child<QLineEdit>(&dialog, "serverEndpointField")->setText(server.baseUrl() + QString::fromLatin1(kPrefix));
        dialog.testConnection();
        QTRY_VERIFY(!dialog.isTesting());
        const QString line = dialog.statusText().value_or(QString());
        // Reset before the checks, because a failing QVERIFY returns at once and would otherwise
        // leave Arabic for the tests that follow.
        AppLocale::setLocale(QStringLiteral("en"));
        // At least one character from the Arabic Unicode block U+0600 to U+06FF must appear.
        QVERIFY2(line.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(line));
        QCOMPARE(dialog.statusIsSuccess(), green);
        // The tone is one of two fixed colours, the same ones connectionTest expects for success
        // and for failure.
        QCOMPARE(dialog.statusTone(), green ? QColor(0xFF0F9D58u) : QColor(0xFFD93025u));
    }

    // The client's "Connection failed: " is not repeated after the dialog's own prefix, and a dead
    // port is never answered by the host's port 80.
    void connectionFailureHasOnePrefix()
    {
        // failureText replaces the client's lower-case "Connection failed: " with the dialog's own
        // "Connection Failed: ", leaving a single prefix.
        QCOMPARE(ServerSettingsDialog::failureText(Json{{"success", false}, {"error", "Connection failed: Connection refused"}}),
                 QStringLiteral("Connection Failed: Connection refused"));
        ApiUrlController controller(QStringLiteral("http://10.0.0.9/kestrova_backend"));
        ServerSettingsDialog dialog(&controller);
        dialog.show();
        // An explicit dead port on 127.0.0.1. The refusal must come from that port, with no
        // fallback to port 80.
        child<QLineEdit>(&dialog, "serverEndpointField")->setText(QStringLiteral("http://127.0.0.1:%1/kestrova_backend").arg(unusedPort()));
        QTest::mouseClick(child<QPushButton>(&dialog, "serverTestButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isTesting(), 10000);
        // A refusal on this computer adds where the local server may be found instead.
        QVERIFY2(dialog.statusText()->startsWith(QStringLiteral("Connection Failed: Connection refused. Nothing answers at this address.")),
                 qPrintable(*dialog.statusText()));
        // The hint names both ports the local search tries.
        QVERIFY(dialog.statusText()->contains(QLatin1String("ports 80 and 8080")));
        QVERIFY(!dialog.statusIsSuccess());
    }

    void connectionTest()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, line);
        QFETCH(bool, green);
        TestServer server;
        server.on(kPrefix + "/api/test",
                  (reply.isEmpty() ? Reply::empty(status) : Reply::bytes(status, reply, "application/json")).withDelay(150));
        ApiUrlController controller(QStringLiteral("http://10.0.0.9/kestrova_backend"));
        ServerSettingsDialog dialog(&controller);
        dialog.show();
        const QString tested = server.baseUrl() + QString::fromLatin1(kPrefix);
        // The blanks around the address are trimmed before testing, as the request path and the
        // client's base address show.
        child<QLineEdit>(&dialog, "serverEndpointField")->setText(QStringLiteral("  ") + tested + QStringLiteral(" "));
        QTest::mouseClick(child<QPushButton>(&dialog, "serverTestButton"), Qt::LeftButton);

        // While the test runs: the "Pinging" line in a neutral tone (nothing has failed yet), only
        // the test button disabled.
        QCOMPARE(dialog.statusText().value_or(QString()), QStringLiteral("Pinging gateway..."));
        QVERIFY(!dialog.statusIsSuccess());
        QCOMPARE(dialog.statusTone(), AppTheme::textSecondary());
        QVERIFY(dialog.statusTone() != QColor(0xFFD93025u));
        QVERIFY(dialog.isTesting());
        QVERIFY(!child<QPushButton>(&dialog, "serverTestButton")->isEnabled());
        QVERIFY(child<QPushButton>(&dialog, "serverSaveButton")->isEnabled());
        QVERIFY(child<QPushButton>(&dialog, "serverPresetLocal")->isEnabled());
        // While the test runs, the client's base address is the trimmed tested one, even though
        // the controller keeps its old text.
        QCOMPARE(ApiClient::currentBaseUrl(), tested);

        QTRY_VERIFY(!dialog.isTesting());
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
        // The test request is a GET to the tested address plus "/api/test".
        QCOMPARE(server.lastRequest().path, kPrefix + "/api/test");
        // The final line must match the row's text exactly, e.g. a 503 without a body reads
        // "Connection Failed: API returned status code: 503".
        QCOMPARE(*dialog.statusText(), line);
        // The label shows exactly the status text.
        QCOMPARE(child<QLabel>(&dialog, "serverStatusText")->text(), line);
        QCOMPARE(dialog.statusIsSuccess(), green);
        QCOMPARE(dialog.statusTone(), green ? QColor(0xFF0F9D58u) : QColor(0xFFD93025u));
        // The test button comes back once the reply has been handled.
        QVERIFY(child<QPushButton>(&dialog, "serverTestButton")->isEnabled());
        // Testing applies nothing to the shared field.
        QCOMPARE(controller.text(), QStringLiteral("http://10.0.0.9/kestrova_backend"));
    }

    // The status line joins the open dialog without squeezing what stands above it: the dialog
    // grows to hold it, in the application's look (its padded fields), in both languages.
    void statusLineLeavesTheFieldWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("en healthy") << "en" << QByteArray(R"({"success":true})");
        QTest::newRow("en refusal") << "en" << QByteArray(R"({"success":false,"error":"Tenant unknown to this node, ask the operator for the right address"})");
        QTest::newRow("ar healthy") << "ar" << QByteArray(R"({"success":true})");
    }
    void statusLineLeavesTheFieldWhole()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, reply);
        TestServer server;
        server.on(kPrefix + "/api/test", Reply::bytes(200, reply, "application/json"));
        AppLocale::setLocale(language);
        // The application style sheet gives fields their padding. Without it, the heights compared
        // below would not be the ones the program shows.
        AppTheme::currentThemeData().applyToApplication();
        ApiUrlController controller;
        ServerSettingsDialog dialog(&controller);
        dialog.show();
        // Waits until the window is exposed, so the layout has given the field its real height.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* field = child<QLineEdit>(&dialog, "serverEndpointField");
        field->setText(server.baseUrl() + QString::fromLatin1(kPrefix));
        const int fieldHeight = field->height();
        // Before any status exists, the field is at least as high as its text needs.
        QVERIFY(fieldHeight >= field->sizeHint().height());
        dialog.testConnection();
        QTRY_VERIFY(!dialog.isTesting());
        // A short wait lets the layout settle after the status line appears.
        QTest::qWait(50);
        const int after = field->height();
        const int need = field->sizeHint().height();
        // The style sheet and locale are reset before the checks, so a failure does not leave them
        // for later tests.
        qApp->setStyleSheet(QString());
        AppLocale::setLocale(QStringLiteral("en"));
        QVERIFY2(after >= need, qPrintable(QStringLiteral("the field is %1 px high, its text needs %2").arg(after).arg(need)));
        // An equal height means the dialog grew to hold the status line instead of taking room
        // from the field.
        QCOMPARE(after, fieldHeight);
    }

    void connectionTestUnreachable()
    {
        ApiUrlController controller;
        ServerSettingsDialog dialog(&controller);
        child<QLineEdit>(&dialog, "serverEndpointField")
            ->setText(QStringLiteral("http://127.0.0.1:%1/kestrova_backend/index.php").arg(unusedPort()));
        dialog.testConnection();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isTesting(), 10000);
        // One prefix: the client's own "Connection failed: " is not repeated (and, this computer
        // refusing, where its local server may be found follows).
        QVERIFY(dialog.statusText()->startsWith(QStringLiteral("Connection Failed: Connection refused. ")));
        // Counted case-insensitively, so the client's "Connection failed" and the dialog's
        // "Connection Failed" both count; there must be exactly one.
        QCOMPARE(dialog.statusText()->count(QStringLiteral("onnection failed"), Qt::CaseInsensitive), 1);
        QVERIFY(!dialog.statusIsSuccess());
    }

    // A test still running when the dialog closes never touches it.
    void closeWhileTesting()
    {
        TestServer server;
        server.on(kPrefix + "/api/test", Reply(200, Json{{"success", true}}).withDelay(200));
        ApiUrlController controller;
        auto* dialog = new ServerSettingsDialog(&controller);
        // Closing then deletes the dialog, which the guard sees as null.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        child<QLineEdit>(dialog, "serverEndpointField")->setText(server.baseUrl() + QString::fromLatin1(kPrefix));
        // Started and then closed straight away, so the test is still running when the dialog
        // goes.
        dialog->testConnection();
        QPointer<ServerSettingsDialog> guard = dialog;
        dialog->close();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(server.waitForRequests(1));
        // The 300 ms wait outlasts the 200 ms delay, so the reply arrives after the dialog was
        // deleted. The controller stays empty, as it was built.
        QTest::qWait(300);
        QCOMPARE(controller.text(), QString());
    }

    void save_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address with a slash, trimmed only") << " http://10.0.0.7/kestrova_backend/ "
                                                           << "http://10.0.0.7/kestrova_backend/";
        // Blank input keeps the controller's old text and the client's base address. The dialog
        // still accepts, and its message reports the old address.
        QTest::newRow("empty changes nothing") << "   " << "http://old.example.test/kestrova_backend";
    }
    void save()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        ApiUrlController controller(QStringLiteral("http://old.example.test/kestrova_backend"));
        // The client's base is set apart from the controller's text, so the two outcomes can be
        // told apart.
        ApiClient::setBaseUrl(QStringLiteral("http://before.example.test/kestrova_backend"));
        const QString clientBefore = ApiClient::currentBaseUrl();
        ServerSettingsDialog dialog(&controller);
        dialog.show();
        child<QLineEdit>(&dialog, "serverEndpointField")->setText(field);
        QTest::mouseClick(child<QPushButton>(&dialog, "serverSaveButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Save accepts and hides the dialog in the same click.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(controller.text(), expected);
        if (field.trimmed().isEmpty())
            QCOMPARE(ApiClient::currentBaseUrl(), clientBefore);
        else
            QCOMPARE(ApiClient::currentBaseUrl(), QStringLiteral("http://10.0.0.7/kestrova_backend/index.php"));
        const TransientMessage shown = TransientMessages::instance().current();
        QCOMPARE(shown.text, QStringLiteral("Endpoint updated to: ") + expected);
        QCOMPARE(shown.background, QColor(0xFF0F9D58u));
        QCOMPARE(shown.durationMs, 2000);
    }

    // --- download dialog and banner ------------------------------------------------------

    void downloadAddress_data()
    {
        QTest::addColumn<QString>("serverUrl");
        QTest::addColumn<QString>("expected");
        QTest::newRow("script base keeps its path") << "http://10.0.0.7/kestrova_backend/index.php"
                                                    << "http://10.0.0.7/kestrova_backend/index.php/downloads/Kestrova_Windows.zip";
        QTest::newRow("one trailing slash dropped") << "http://10.0.0.7/" << "http://10.0.0.7/downloads/Kestrova_Windows.zip";
        QTest::newRow("double slash keeps one") << "http://10.0.0.7//" << "http://10.0.0.7//downloads/Kestrova_Windows.zip";
        QTest::newRow("blanks trimmed") << "  https://erp.example.test  " << "https://erp.example.test/downloads/Kestrova_Windows.zip";
        QTest::newRow("blank uses the client's base") << "   " << "CLIENT/downloads/Kestrova_Windows.zip";
        QTest::newRow("empty uses the client's base") << "" << "CLIENT/downloads/Kestrova_Windows.zip";
    }
    void downloadAddress()
    {
        QFETCH(QString, serverUrl);
        QFETCH(QString, expected);
        ApiClient::setBaseUrl(QStringLiteral("http://192.168.1.20/kestrova_backend"));
        // The expected text takes the client's base as it reads back after setBaseUrl, so the rows
        // do not depend on how it is stored.
        expected.replace(QStringLiteral("CLIENT"), ApiClient::currentBaseUrl());
        // The static builder and the dialog's own method must give the same address for every row.
        QCOMPARE(DownloadAppModal::buildDownloadUrl(serverUrl, QStringLiteral("Kestrova_Windows.zip")), expected);
        DownloadAppModal modal(serverUrl, nullptr);
        QCOMPARE(modal._buildDownloadUrl(QStringLiteral("Kestrova_Windows.zip")), expected);
    }

    void downloadOutcomes_data()
    {
        QTest::addColumn<QString>("serverUrl");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("launcher"); // 0 opens, 1 refuses, 2 throws
        QTest::addColumn<bool>("launched");
        QTest::addColumn<QString>("message");
        const QString base = QStringLiteral("http://10.0.0.7/kestrova_backend/index.php");
        QTest::newRow("windows opens") << base << "downloadWindowsButton" << 0 << true << QString();
        QTest::newRow("android opens") << base << "downloadAndroidButton" << 0 << true << QString();
        QTest::newRow("launcher refuses") << base << "downloadAndroidButton" << 1 << true
                                          << "Could not open download URL: " + base + "/downloads/Kestrova_Android.apk. No web browser opened it; the address is on the clipboard to open in a browser.";
        QTest::newRow("launcher fails") << base << "downloadWindowsButton" << 2 << true
                                        << "Error downloading Windows App: no handler for this address";
        // Only http and https addresses are handed to the system.
        QTest::newRow("file address refused") << "file:///usr/bin" << "downloadWindowsButton" << 0 << false
                                              << "Could not open download URL: file:///usr/bin/downloads/Kestrova_Windows.zip. Only web addresses (http or https) are opened: check the server address.";
        QTest::newRow("custom scheme refused") << "ms-settings:x" << "downloadAndroidButton" << 0 << false
                                               << "Could not open download URL: ms-settings:x/downloads/Kestrova_Android.apk. Only web addresses (http or https) are opened: check the server address.";
        // "http:" has no host. Joining it gives "http:/downloads/...", which is refused like a
        // non-web scheme.
        QTest::newRow("no host refused") << "http:" << "downloadWindowsButton" << 0 << false
                                         << "Could not open download URL: http:/downloads/Kestrova_Windows.zip. Only web addresses (http or https) are opened: check the server address.";
    }
    void downloadOutcomes()
    {
        QFETCH(QString, serverUrl);
        QFETCH(QString, button);
        QFETCH(int, launcher);
        QFETCH(bool, launched);
        QFETCH(QString, message);
        FakeLauncher fake;
        // Launcher code 1 answers with failure; code 2 throws before answering.
        fake.answer = {launcher != 1, QString()};
        fake.throwError = launcher == 2;
        QWidget screen;
        // The dialog gets a screen to report on. With none, no message is posted (see
        // downloadMessageNeedsItsScreen).
        screen.show();
        DownloadAppModal* dialog = showDownloadAppDialog(&screen, serverUrl);
        // The helper returns the dialog already shown.
        QVERIFY(dialog->isVisible());
        QPointer<DownloadAppModal> guard = dialog;
        QTest::mouseClick(child<QPushButton>(dialog, button.toLatin1().constData()), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull()); // closed before the download starts
        QCOMPARE(fake.opened.size(), launched ? 1 : 0);
        if (launched) {
            const QString file = button.contains(QLatin1String("Windows")) ? QStringLiteral("Kestrova_Windows.zip")
                                                                           : QStringLiteral("Kestrova_Android.apk");
            // The launched address is the server address joined with "/downloads/" and the file
            // name, e.g. ".../index.php/downloads/Kestrova_Android.apk".
            QCOMPARE(fake.opened.first().toString(), serverUrl + QStringLiteral("/downloads/") + file);
        }
        const QStringList history = TransientMessages::instance().history();
        if (message.isEmpty()) {
            QVERIFY(history.isEmpty());
        } else {
            QCOMPARE(history, QStringList{message});
            // A failure is posted once, in the red error colour.
            QCOMPARE(TransientMessages::instance().current().background, QColor(0xFFD93025u));
        }
        // A web address the system would not open is left on the clipboard for a browser.
        if (launched && launcher == 1)
            QCOMPARE(QGuiApplication::clipboard()->text(), fake.opened.first().toString());
    }

    void downloadMessageNeedsItsScreen()
    {
        FakeLauncher fake;
        fake.answer = {false, QString()};
        // With a null screen the launcher still runs once and refuses, but no message is posted.
        DownloadAppModal::_triggerDownload(nullptr, QStringLiteral("http://10.0.0.7/downloads/Kestrova_Windows.zip"),
                                           QStringLiteral("Windows App"));
        QCOMPARE(fake.opened.size(), 1);
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    void closeOpensNothing()
    {
        FakeLauncher fake;
        QWidget screen;
        DownloadAppModal* dialog = showDownloadAppDialog(&screen, QStringLiteral("http://10.0.0.7"));
        QCOMPARE(child<QLabel>(dialog, "downloadWindowsTitle")->text(), QStringLiteral("Windows Desktop Edition (64-bit)"));
        // Each download button carries its file name in a "fileName" property.
        QCOMPARE(child<QPushButton>(dialog, "downloadAndroidButton")->property("fileName").toString(),
                 QStringLiteral("Kestrova_Android.apk"));
        QPointer<DownloadAppModal> guard = dialog;
        QTest::mouseClick(child<QPushButton>(dialog, "downloadCloseButton"), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        QVERIFY(fake.opened.isEmpty());
        QVERIFY(TransientMessages::instance().history().isEmpty());
    }

    void bannerButtonsOpenTheSameDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("windows") << "bannerWindowsButton";
        QTest::newRow("android") << "bannerAndroidButton";
    }
    void bannerButtonsOpenTheSameDialog()
    {
        QFETCH(QString, button);
        QWidget window;
        // The banner is a child of the window, so the dialog it opens is found below the same
        // window.
        auto* banner = new DownloadAppsHeroBanner(QStringLiteral("http://10.0.0.7/kestrova_backend"), &window);
        window.show();
        QTest::mouseClick(child<QPushButton>(banner, button.toLatin1().constData()), Qt::LeftButton);
        auto* dialog = window.findChild<DownloadAppModal*>();
        QVERIFY(dialog);
        // The dialog receives the banner's server address unchanged, whichever button opened it.
        QCOMPARE(dialog->serverUrl(), QStringLiteral("http://10.0.0.7/kestrova_backend"));
        QVERIFY(child<QWidget>(dialog, "downloadWindowsCard"));
        QVERIFY(child<QWidget>(dialog, "downloadAndroidCard"));
        dialog->reject();
    }

    // --- brand mark ----------------------------------------------------------------------

    // The logo the brand mark names is shipped (in the resources and the bundle's assets), so the
    // fallback tile shows only when the file is really missing.
    void brandMarkShowsTheShippedLogo()
    {
        QCOMPARE(BrandLogo::logoAssetPath(), QStringLiteral(":/assets/kv_logo.png"));
        BrandLogo logo(42, true);
        // With the shipped logo present, the image is shown instead of the fallback tile.
        QVERIFY(logo.showsImage());
        // The same file, under the bundle's asset folder, must also load as a non-null image.
        QVERIFY(!QImage(QStringLiteral(KESTROVA_BUNDLE_DIR "/data/vellum_assets/assets/kv_logo.png")).isNull());
    }

    void brandMark_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::addColumn<bool>("wordmark");
        QTest::addColumn<qreal>("radius");
        // Both radii are 0.22 of the size: 42 gives 9.24 and 64 gives 14.08.
        QTest::newRow("sign-in header") << 42.0 << true << 9.24;
        QTest::newRow("compact header") << 64.0 << false << 14.08;
    }
    void brandMark()
    {
        QFETCH(qreal, size);
        QFETCH(bool, wordmark);
        QFETCH(qreal, radius);
        // The missing path is set before construction, which forces the fallback tile. It is
        // restored at once, so no later test sees it, even after a failing check.
        BrandLogo::setLogoAssetPath(QStringLiteral(":/no/such/logo.png"));
        BrandLogo logo(size, wordmark);
        BrandLogo::setLogoAssetPath(QStringLiteral(":/assets/kv_logo.png"));
        QVERIFY(qFuzzyCompare(logo.cornerRadius(), radius));
        // The tile is square, at the size rounded to whole pixels.
        QCOMPARE(logo.tile()->size(), QSize(qRound(size), qRound(size)));
        QVERIFY(!logo.showsImage());
        QCOMPARE(logo.findChild<QLabel*>(QStringLiteral("brandWordmark")) != nullptr, wordmark);
        if (wordmark) {
            // The badge and the tagline come with the wordmark.
            QCOMPARE(logo.findChild<QLabel*>(QStringLiteral("brandBadge"))->text(), QStringLiteral("CLOUD ERP"));
            QCOMPARE(logo.findChild<QLabel*>(QStringLiteral("brandTagline"))->text(),
                     QStringLiteral("ENTERPRISE ACCOUNTING & MULTI-BRANCH RETAIL"));
        }
        // The fallback tile: the gradient's first stop in the corner area, white glyph in the centre.
        const QImage img = logo.tile()->grab().toImage();
        // Sampled on the vertical centre line at 12% of the height (5 px for size 42, 8 px for
        // 64), near the top edge and away from the centre glyph. Blue above red rules out white
        // there.
        const QColor nearCorner = img.pixelColor(img.width() / 2, qRound(size * 0.12));
        QVERIFY2(nearCorner.blue() > nearCorner.red(), qPrintable(nearCorner.name()));
    }

    // The showcase reads in the current language and follows a switch when refreshed.
    void showcaseFollowsLanguage()
    {
        AppLocale::setLocale(QStringLiteral("ar"));
        HeroShowcase showcase(QStringLiteral("http://10.0.0.7"));
        showcase.refreshView();
        // Every one of these labels must hold Arabic script after the refresh.
        for (const char* name : {"showcaseHeadline", "showcaseParagraph", "showcasePillarTitle", "showcasePillarDescription"}) {
            const QString shown = showcase.findChild<QLabel*>(QString::fromLatin1(name))->text();
            QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(shown));
        }
        AppLocale::setLocale(QStringLiteral("en"));
        showcase.refreshView();
        QCOMPARE(showcase.findChild<QLabel*>(QStringLiteral("showcaseHeadline"))->text(),
                 QStringLiteral("Unified Accounting & Retail Terminal Architecture"));
        // No figures the program cannot measure (uptime, latency, compliance) are shown.
        QVERIFY(showcase.findChildren<QLabel*>(QStringLiteral("statValue")).isEmpty());
        // Every label is scanned, so any of these claims fails the test wherever it appears.
        for (QLabel* l : showcase.findChildren<QLabel*>())
            for (const char* claim : {"SLA", "99.99", "Latency", "100% FTA"})
                QVERIFY2(!l->text().contains(QLatin1String(claim)), qPrintable(l->text()));
        QStringList titles;
        for (QLabel* l : showcase.findChildren<QLabel*>(QStringLiteral("showcasePillarTitle")))
            titles << l->text();
        // findChildren returns the pillar titles in creation order, which this list fixes.
        QCOMPARE(titles, (QStringList{"Multi-Store Inventory & Stock Transfers", "High-Throughput Retail POS Terminals",
                                      "Multi-Firm Entity Management"}));
        // The showcase's banner is built with the showcase's server address.
        QCOMPARE(showcase.banner()->serverUrl(), QStringLiteral("http://10.0.0.7"));
    }
};

KESTROVA_TEST_MAIN(TestGateDialogs)
#include "tst_gate_dialogs.moc"

// The workspace setup gate: prefill, field checks, the exact request body, the outcomes of the
// setup request and a sign-out while it runs.
#include "screens/shell/company_setup_gate.h"
#include "services/api_client.h"
#include "test_main.h"
#include "locale/app_locale.h"
#include "test_server.h"
#include "widgets/api_url_controller.h"
#include "widgets/busy_button.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <optional>

// Lets QVariant hold std::optional<QString>, which the prefill table's column and its QFETCH need.
// Through this type the rows can tell an absent name (nullopt) from an empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The backend script path. The controller's text is the fake server's base address plus this
// prefix, so the gate's setup call lands on kSetup, the route every scripted reply below is keyed
// by.
const QByteArray kPrefix = "/kestrova_backend/index.php";
const QByteArray kSetup = kPrefix + "/api/company/setup";

// Members are destroyed in reverse order of declaration. The gate therefore goes first, while the
// controller it was handed and the server it talks to still exist.
struct Harness {
    TestServer server;
    ApiUrlController controller;
    std::unique_ptr<CompanySetupGate> gate;
    QList<Json> completed;
    int logouts = 0;

    explicit Harness(std::optional<QString> companyName = std::nullopt, qint64 userId = 42)
    {
        // The blanks around the address are deliberate. Every test that sends a request depends on
        // them being handled, and requestBody checks that they are still there afterwards.
        controller.setText(QStringLiteral(" ") + server.baseUrl() + QString::fromLatin1(kPrefix) + QStringLiteral(" "));
        // Both callbacks capture this, so the harness has to stay at the address it was built at
        // for as long as the gate lives.
        gate = std::make_unique<CompanySetupGate>(
            &controller, userId, companyName, [this](const Json& user) { completed << user; }, [this] { ++logouts; });
        gate->resize(900, 900);
        gate->show();
    }
    template <class T> T* find(const char* name) const { return gate->findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    void fillValid() const
    {
        field("setupCompanyField")->setText(QStringLiteral("Sarvenna Trading"));
        field("setupPasscodeField")->setText(QStringLiteral("1234"));
    }
    void submit() const { QTest::mouseClick(find<QPushButton>("setupSubmitButton"), Qt::LeftButton); }
    // Each field's error label is named after the field plus "Error", e.g.
    // "setupCompanyFieldError". A hidden label reads as an empty string, so rows that expect no
    // error compare against QString().
    QString fieldError(const char* name) const
    {
        auto* l = find<QLabel>((QByteArray(name) + "Error").constData());
        return l->isVisible() ? l->text() : QString();
    }
    bool errorShown() const { return find<QFrame>("setupErrorBox")->isVisible(); }
    QString errorText() const { return find<QLabel>("setupErrorText")->text(); }
};

} // namespace

class TestCompanySetupGate : public QObject {
    Q_OBJECT

private slots:
    void prefill_data()
    {
        // An optional column, so "absent" (nullopt) and "empty" (an empty string) are separate
        // rows. Both are expected to leave the company field blank.
        QTest::addColumn<std::optional<QString>>("companyName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << std::optional<QString>() << QString();
        QTest::newRow("empty") << std::optional<QString>(QString()) << QString();
        QTest::newRow("named") << std::optional<QString>(QStringLiteral("Sarvenna LLC")) << QStringLiteral("Sarvenna LLC");
    }
    void prefill()
    {
        QFETCH(std::optional<QString>, companyName);
        QFETCH(QString, shown);
        Harness h(companyName);
        QCOMPARE(h.field("setupCompanyField")->text(), shown);
        // The country starts as "UAE". The combo's four entries run from the UAE to the United
        // States, and index 2 is the one requestBody expects to be sent as "Oman".
        QCOMPARE(h.gate->country(), QStringLiteral("UAE"));
        auto* combo = h.find<QComboBox>("setupCountryCombo");
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->itemText(0), QStringLiteral("United Arab Emirates (5% VAT)"));
        QCOMPARE(combo->itemText(3), QStringLiteral("United States (10% Sales Tax)"));
        QCOMPARE(h.field("setupPasscodeField")->echoMode(), QLineEdit::Password);
    }

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("passcode");
        QTest::addColumn<QString>("companyError");
        QTest::addColumn<QString>("passcodeError");
        QTest::addColumn<bool>("sent");
        const QString req = QStringLiteral("Required");
        QTest::newRow("both empty") << "" << "" << req << req << false;
        QTest::newRow("company empty") << "" << "1234" << req << QString() << false;
        QTest::newRow("passcode empty") << "Acme" << "" << QString() << req << false;
        // Whitespace-only values pass the required check and are sent. The check tests for empty
        // text, not for text that is empty after trimming.
        QTest::newRow("blanks pass") << "  " << " " << QString() << QString() << true;
        QTest::newRow("filled") << "Acme" << "1234" << QString() << QString() << true;
    }
    void fieldChecks()
    {
        QFETCH(QString, company);
        QFETCH(QString, passcode);
        QFETCH(QString, companyError);
        QFETCH(QString, passcodeError);
        QFETCH(bool, sent);
        Harness h;
        h.server.on(kSetup, Reply(200, Json{{"success", false}, {"error", "Invalid passcode"}}));
        h.field("setupCompanyField")->setText(company);
        h.field("setupPasscodeField")->setText(passcode);
        h.submit();
        QCOMPARE(h.fieldError("setupCompanyField"), companyError);
        QCOMPARE(h.fieldError("setupPasscodeField"), passcodeError);
        if (sent) {
            QTRY_COMPARE(h.server.requestCount(kSetup), 1);
        } else {
            // With nothing to wait for, a fixed 50 ms gives any stray request time to reach the
            // server. requestCount() without a path counts requests to every route.
            QTest::qWait(50);
            QCOMPARE(h.server.requestCount(), 0);
            QVERIFY(!h.gate->isBusy());
        }
    }

    void requestBody_data()
    {
        // Index -1 leaves the combo and the optional fields as the gate built them. Any other
        // index selects that country and also types an address and a VAT number.
        QTest::addColumn<int>("countryIndex");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("country left unchanged, optional fields empty")
            << -1 << QByteArray(R"({"user_id":42,"company_name":"Sarvenna Trading","country":"UAE","address":"","vat_number":"","otp":"1234"})");
        QTest::newRow("Oman")
            << 2 << QByteArray(R"({"user_id":42,"company_name":"Sarvenna Trading","country":"Oman","address":"Ruwi, Muscat","vat_number":"OM1100","otp":"1234"})");
    }
    void requestBody()
    {
        QFETCH(int, countryIndex);
        QFETCH(QByteArray, body);
        Harness h;
        h.server.on(kSetup, Reply(200, Json{{"success", false}, {"error", "no"}}));
        // The typed values carry blanks (and the address a trailing newline) that the expected
        // bodies lack. Each value is trimmed before sending, e.g. " 1234 " goes out as
        // "otp":"1234".
        h.field("setupCompanyField")->setText(QStringLiteral("  Sarvenna Trading "));
        h.field("setupPasscodeField")->setText(QStringLiteral(" 1234 "));
        if (countryIndex >= 0) {
            h.find<QComboBox>("setupCountryCombo")->setCurrentIndex(countryIndex);
            h.find<QPlainTextEdit>("setupAddressField")->setPlainText(QStringLiteral("  Ruwi, Muscat\n"));
            h.field("setupVatField")->setText(QStringLiteral(" OM1100 "));
        }
        h.submit();
        QTRY_COMPARE(h.server.requestCount(kSetup), 1);
        QCOMPARE(h.server.lastRequest().method, QByteArray("POST"));
        // Compared byte for byte, so the key order (user_id, company_name, country, address,
        // vat_number, otp) and compact JSON are part of the check. Empty optional fields are sent
        // as empty strings, not left out.
        QCOMPARE(h.server.lastRequest().body, body);
        // The shared address field is read (trimmed), never written.
        QCOMPARE(h.controller.text(), QStringLiteral(" ") + h.server.baseUrl() + QString::fromLatin1(kPrefix) + QStringLiteral(" "));
        QTRY_VERIFY(!h.gate->isBusy());
    }

    // The setup only completes with a user object in the reply.
    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("error");
        const QString fallback = QStringLiteral("Workspace initialization failed.");
        QTest::newRow("user returned") << 200 << QByteArray(R"({"success":true,"user":{"id":42,"dataid":"T1","status":1}})")
                                       << true << QString();
        QTest::newRow("success without user") << 200 << QByteArray(R"({"success":true})") << false << fallback;
        QTest::newRow("user not an object") << 200 << QByteArray(R"({"success":true,"user":[1]})") << false << fallback;
        QTest::newRow("body-less 2xx") << 204 << QByteArray() << false << fallback;
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"error":"Invalid passcode"})") << false
                                 << "Invalid passcode";
        QTest::newRow("refusal without error") << 200 << QByteArray(R"({"success":false})") << false << fallback;
        QTest::newRow("server error page") << 500 << QByteArray("<html/>") << false << "API returned status code: 500";
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, completed);
        QFETCH(QString, error);
        Harness h;
        // Replies starting with a brace are served as JSON and the HTML page as text/html. An
        // empty reply becomes a body-less response carrying only its status, as in the 204 row.
        const bool json = reply.startsWith('{');
        h.server.on(kSetup, reply.isEmpty() ? Reply::empty(status) : Reply::bytes(status, reply, json ? "application/json" : "text/html"));
        h.fillValid();
        h.field("setupVatField")->setText(QStringLiteral("TRN-1"));
        h.submit();
        // Checked right after the click, before any event-loop turn. This shows that the busy
        // state and the disabled submit button are set synchronously by the submit.
        QVERIFY(h.gate->isBusy());
        QVERIFY(!h.find<QPushButton>("setupSubmitButton")->isEnabled());
        QTRY_VERIFY(!h.gate->isBusy());
        QTest::qWait(20);
        QVERIFY(h.find<QPushButton>("setupSubmitButton")->isEnabled());
        if (completed) {
            QCOMPARE(h.completed.size(), 1);
            // The user object passed on must equal the reply's "user" member, e.g.
            // {"id":42,"dataid":"T1","status":1}, compared as dumped JSON.
            QCOMPARE(JsonUtil::dump(h.completed.first()), JsonUtil::dump(JsonUtil::parse(reply)->at("user")));
            QVERIFY(!h.errorShown());
        } else {
            QVERIFY(h.completed.isEmpty());
            QVERIFY(h.errorShown());
            QCOMPARE(h.errorText(), error);
            // The fields keep what was typed.
            QCOMPARE(h.field("setupCompanyField")->text(), QStringLiteral("Sarvenna Trading"));
            QCOMPARE(h.field("setupVatField")->text(), QStringLiteral("TRN-1"));
        }
    }

    void errorClearedAtNextSubmit()
    {
        Harness h;
        h.server.on(kSetup, Reply(200, Json{{"success", false}, {"error", "Invalid passcode"}}));
        h.fillValid();
        h.submit();
        QTRY_VERIFY(h.errorShown());
        // Delayed 300 ms, so the checks after the second click run while the request is still in
        // flight.
        h.server.on(kSetup, Reply(200, Json{{"success", false}, {"error", "Still invalid"}}).withDelay(300));
        h.submit();
        // The first error is gone as soon as the second submit starts, before any reply arrives.
        // It is cleared both on screen and in errorText().
        QVERIFY(!h.errorShown());
        QVERIFY(!h.gate->errorText().has_value());
        QTRY_COMPARE(h.errorText(), QStringLiteral("Still invalid"));
    }

    // "LOG OUT" during a running request: the late reply changes nothing.
    void logoutDuringRequest()
    {
        Harness h;
        h.server.on(kSetup, Reply(200, Json{{"success", true}, {"user", {{"id", 42}, {"status", 1}}}}).withDelay(300));
        h.fillValid();
        h.submit();
        QVERIFY(h.server.waitForRequests(1));
        QVERIFY(h.find<QPushButton>("setupLogoutButton")->isEnabled());
        QTest::mouseClick(h.find<QPushButton>("setupLogoutButton"), Qt::LeftButton);
        QCOMPARE(h.logouts, 1);
        // 500 ms outlasts the 300 ms delay, so the success reply has arrived by the time of these
        // checks and has been ignored.
        QTest::qWait(500);
        QVERIFY(h.completed.isEmpty());
        QVERIFY(!h.errorShown());
    }

    // The shell keeps the gate when the new user still has status 0: the typed fields stay.
    // The way-out arrow of "LOG OUT" points the reading way: drawn as the English one mirrored
    // (more like it than like the English one itself) once the page reads right to left.
    void logoutArrowPointsTheReadingWay()
    {
        AppLocale::setLocale(QStringLiteral("en"));
        Harness h;
        const auto arrow = [&h] {
            return h.find<QPushButton>("setupLogoutButton")->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        // Sums the absolute alpha differences over the area both images share. Only the arrow's
        // shape counts, not its colour.
        const auto distance = [](const QImage& a, const QImage& b) {
            long long d = 0;
            for (int y = 0; y < qMin(a.height(), b.height()); ++y)
                for (int x = 0; x < qMin(a.width(), b.width()); ++x)
                    d += qAbs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
            return d;
        };
        const QImage english = arrow();
        AppLocale::setLocale(QStringLiteral("ar"));
        h.gate->refreshView();
        const QImage arabic = arrow();
        // Not an exact mirror. The Arabic arrow only has to be nearer to the mirrored English one
        // than to the English one itself.
        QVERIFY(distance(arabic, english.mirrored(true, false)) < distance(arabic, english));
        AppLocale::setLocale(QStringLiteral("en"));
        h.gate->refreshView();
        QCOMPARE(arrow(), english);
    }

    void keptGateKeepsItsFields()
    {
        Harness h(QStringLiteral("First Name"));
        h.field("setupCompanyField")->setText(QStringLiteral("Typed Name"));
        int later = 0;
        // Rebinds the shown gate to user 43, a new server-given name and new callbacks. The name
        // typed earlier stays and wins over "Server Name".
        h.gate->setArguments(&h.controller, 43, QStringLiteral("Server Name"), [&later](const Json&) { ++later; }, [] {});
        QCOMPARE(h.field("setupCompanyField")->text(), QStringLiteral("Typed Name"));
        QCOMPARE(h.gate->userId(), 43);
        // A user with status 0 still completes the setup. The completion is counted by the newly
        // given callback, not by the harness's completed list.
        h.server.on(kSetup, Reply(200, Json{{"success", true}, {"user", {{"id", 43}, {"status", 0}}}}));
        h.field("setupPasscodeField")->setText(QStringLiteral("1"));
        h.submit();
        QTRY_COMPARE(later, 1);
        QCOMPARE(JsonUtil::dump(h.server.lastRequest().json()["user_id"]), QByteArray("43"));
    }
};

KESTROVA_TEST_MAIN(TestCompanySetupGate)
#include "tst_company_setup_gate.moc"

// The dashboard as the signed-in shell first shows it, with the application's palette and style
// sheet in force: each text of a figure card keeps the font the card gives it (the figure in the
// 20 px bold display face), from the first sign-in on, without a palette switch to set it again.
#include "app_root.h"
#include "loopback_demo_server.h"
#include "screens/shell/gatekeeper.h"
#include "temp_prefs.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "widgets/chrome_kit.h"

class TestDashboardSignedIn : public QObject {
    Q_OBJECT
    std::unique_ptr<TempPrefs> m_prefs;
    LoopbackDemoServer m_srv;

private slots:
    void initTestCase()
    {
        m_prefs = std::make_unique<TempPrefs>();
        const std::string error = m_srv.start("dash.sqlite");
        QVERIFY2(error.empty(), error.c_str());
    }
    void cleanupTestCase() { m_srv.stop(); }

    void cardTextsKeepTheirFonts_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("family");
        for (const char* theme : {"default", "black"}) {
            const QString t = QString::fromLatin1(theme);
            QTest::addRow("%s figure", theme) << t << "kpiValue" << 20 << true << "Outfit";
            QTest::addRow("%s title", theme) << t << "kpiTitle" << 10 << true << "Inter";
            QTest::addRow("%s caption", theme) << t << "kpiCaption" << 11 << false << "Inter";
        }
    }
    void cardTextsKeepTheirFonts()
    {
        QFETCH(QString, theme);
        QFETCH(QString, label);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QString, family);
        QVERIFY(TempPrefs::written(AppTheme::setTheme(theme)));
        const Json signedIn = m_srv.signIn();
        QVERIFY(signedIn.value("success", false) == true);
        // A fresh root, as at start-up: the palette and style sheet are applied, then the user
        // signs in for the first time.
        MyApp root;
        root.resize(1280, 720);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        MainGatekeeper* shell = root.home();
        shell->apiUrlController()->setText(m_srv.address());
        shell->onLoginSuccess(signedIn["user"]);
        QVERIFY(QTest::qWaitFor([shell] { return !shell->isLoadingCaches(); }, 60000));
        QTest::qWait(50);
        QWidget* card = root.findChild<QWidget*>(QStringLiteral("kpiCard0"));
        QVERIFY(card);
        QVERIFY(card->isVisible());
        auto* text = card->findChild<ElidedLabel*>(label);
        QVERIFY(text);
        QVERIFY(!text->text().isEmpty());
        const QFont font = text->font();
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.weight() >= QFont::Bold, bold);
        QCOMPARE(font.families().value(0), family);
        // What is drawn is as tall as the font: no smaller face inherited from the window.
        QVERIFY(text->height() >= QFontMetrics(font).height());
    }
};

KESTROVA_TEST_MAIN(TestDashboardSignedIn)
#include "tst_dashboard_signed_in.moc"

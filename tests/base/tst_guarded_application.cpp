// An exception that escapes an event handler is recorded as a "main exception: " record in the
// start-up log and the run goes on: the next events are delivered as usual.
#include "guarded_application.h"
#include "prefs/preferences_store.h"

#include <QDir>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {
QByteArray log()
{
    QFile f(QStringLiteral("app_startup.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestGuardedApplication : public QObject {
    Q_OBJECT
    QTemporaryDir m_cwd;

private slots:
    void initTestCase() { QDir::setCurrent(m_cwd.path()); }
    void init() { QFile::remove(QStringLiteral("app_startup.log")); }

    void clickHandlerThrows_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QByteArray>("what");
        QTest::newRow("std::exception") << true << QByteArray("ledger list is corrupt");
        QTest::newRow("anything else") << false << QByteArray("unknown error");
    }
    void clickHandlerThrows()
    {
        QFETCH(bool, standard);
        QFETCH(QByteArray, what);
        QPushButton button(QStringLiteral("Save"));
        button.setObjectName(QStringLiteral("saveButton"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, this, [&] {
            if (++clicks == 1) {
                if (standard)
                    throw std::runtime_error("ledger list is corrupt");
                throw 42;
            }
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        const QByteArray text = log();
        QVERIFY2(text.startsWith("main exception: " + what), text.left(200).constData());
        QVERIFY(text.contains("QPushButton \"saveButton\""));
        QVERIFY(text.endsWith("\n"));
        // The run goes on: the same button and a timer still work.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        bool fired = false;
        QTimer::singleShot(0, this, [&] { fired = true; });
        QTRY_VERIFY(fired);
        QCOMPARE(log().count("main exception: "), 1);
    }

    // A throwing timer, as a reply continuation would be, is recorded and the loop keeps running.
    void timerHandlerThrows()
    {
        QTimer::singleShot(0, this, [] { throw std::runtime_error("reply handler failed"); });
        QTRY_VERIFY(log().startsWith("main exception: reply handler failed"));
        bool fired = false;
        QTimer::singleShot(0, this, [&] { fired = true; });
        QTRY_VERIFY(fired);
    }
};

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("com.kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova (K&V) Zadadoriva Dorer AZA"));
    QStandardPaths::setTestModeEnabled(true);
    PreferencesStore::instance().resetForTesting();
    TestGuardedApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_guarded_application.moc"

// The application core as the program links it (statically, into data/app.so): what the
// program needs of its embedded resources is there, not only in the shared core the other tests
// link.
#include "test_main.h"
#include "locale/app_locale.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTranslator>

class TstStaticCore : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { AppLocale::setLocale(QStringLiteral("en")); }

    void arabicReadsArabic_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("sign-in title") << "AuthGate" << "Sign In" << QStringLiteral(u"تسجيل الدخول");
        QTest::newRow("server answer") << "ServerAnswerTexts" << "Internal server error."
                                       << QStringLiteral(u"خطأ داخلي في الخادم.");
    }
    void arabicReadsArabic()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, arabic);
        QVERIFY2(!AppLocale::arabicTranslator()->isEmpty(), "the Arabic translation is not in the linked core");
        AppLocale::setLocale(QStringLiteral("ar"));
        const QString shown = QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData());
        QCOMPARE(shown, arabic);
        AppLocale::setLocale(QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()), source);
    }
};

KESTROVA_TEST_MAIN(TstStaticCore)
#include "tst_static_core.moc"

// The include direction of the application: the models, services, helpers and the theme include
// neither a screen nor a widget, and the widgets toolkit includes no screen, so a screen can be
// replaced without touching what lies under it. (That core/ includes only itself and Qt Core,
// its own build shows: it has no other include root and links nothing else.) Each screen's
// feature folder includes no other feature's folder: only the shell, which opens them all, does.
#include "test_main.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The project headers `text` includes that start with one of `prefixes`.
QStringList includesUnder(const QString& text, const QStringList& prefixes)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const QString header = it.next().captured(1);
        for (const QString& prefix : prefixes)
            if (header.startsWith(prefix))
                out << header;
    }
    return out;
}

} // namespace

class TstIncludeRules : public QObject {
    Q_OBJECT
private slots:
    void theMatcherReadsIncludeLines()
    {
        const QString text = QStringLiteral("#include \"widgets/modal_sheet.h\"\n"
                                            "  #  include \"screens/shell/auth_gate.h\"\n"
                                            "// #include \"screens/in_a_comment_of_its_own_line.h\" is no include\n"
                                            "#include <screens/angle.h>\n"
                                            "#include \"pos/pos_cart.h\"\n");
        QCOMPARE(includesUnder(text, {QStringLiteral("screens/")}), QStringList{QStringLiteral("screens/shell/auth_gate.h")});
        QCOMPARE(includesUnder(text, {QStringLiteral("screens/"), QStringLiteral("widgets/")}),
                 QStringList({QStringLiteral("widgets/modal_sheet.h"), QStringLiteral("screens/shell/auth_gate.h")}));
    }

    void folderIncludesNothingAbove_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("forbidden");
        const QStringList screensAndWidgets{QStringLiteral("screens/"), QStringLiteral("widgets/")};
        QTest::newRow("models") << "models" << screensAndWidgets;
        QTest::newRow("services") << "services" << screensAndWidgets;
        QTest::newRow("utils") << "utils" << screensAndWidgets;
        QTest::newRow("widgets") << "widgets" << QStringList{QStringLiteral("screens/")};
        QTest::newRow("theme") << "theme" << screensAndWidgets;
        const QDir screens(QStringLiteral(KESTROVA_SOURCE_DIR "/app/screens"));
        const QStringList features = screens.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& feature : features) {
            if (feature == QLatin1String("shell"))
                continue;
            QStringList others;
            for (const QString& other : features)
                if (other != feature)
                    others << QStringLiteral("screens/") + other + QLatin1Char('/');
            QTest::newRow(qPrintable(QStringLiteral("screens/") + feature)) << QStringLiteral("screens/") + feature << others;
        }
    }
    void folderIncludesNothingAbove()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, forbidden);
        QStringList wrong;
        int files = 0;
        QDirIterator it(QStringLiteral(KESTROVA_SOURCE_DIR "/app/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            for (const QString& header : includesUnder(QString::fromUtf8(f.readAll()), forbidden))
                wrong << path.mid(int(qstrlen(KESTROVA_SOURCE_DIR)) + 1) + QStringLiteral(" includes ") + header;
        }
        QVERIFY2(files > 0, "the folder holds no sources: the scan looks in the wrong place");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

KESTROVA_TEST_MAIN(TstIncludeRules)
#include "tst_include_rules.moc"

// Named glyphs: every name the screens ask for has a symbol of its own (an unknown name draws a
// small square, which is how a refresh button ended up as a blue dot), and every symbol is drawn
// by one of the fonts setup installs.
#include "test_main.h"
#include "widgets/chrome_kit.h"

#include <QDirIterator>
#include <QFile>
#include <QRawFont>
#include <QRegularExpression>

namespace {

// The first (or, for setOn, the second) argument of each glyph call in a source text: the names
// it may pass, a ternary included.
QStringList glyphNamesIn(const QString& text)
{
    // Group 1 captures the call's name, so setOn can be told apart from the calls that take the
    // name first.
    static const QRegularExpression call(QStringLiteral(R"((Glyphs::(?:icon|pixmap|symbol|setOn)|new GlyphBadge)\()"));
    // Any quoted lowercase name matches, including arguments such as colour("x_y"). Only the
    // wanted argument is searched, so other arguments are not reported.
    static const QRegularExpression literal(QStringLiteral(R"re("([a-z][a-z0-9_]*)")re"));
    QStringList out;
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const bool second = m.captured(1) == QLatin1String("Glyphs::setOn");
        int depth = 0;
        int arg = 0;
        qsizetype start = m.capturedEnd();
        QString wanted;
        // Walks from just after the opening parenthesis and counts () and {} nesting. A comma
        // inside a nested call therefore does not end the argument; at depth zero, a comma or ')'
        // does.
        for (qsizetype i = m.capturedEnd(); i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'(' || c == u'{')
                ++depth;
            else if ((c == u')' || c == u'}') && depth > 0)
                --depth;
            else if ((c == u',' || c == u')') && depth == 0) {
                // For example, in setOn(label("not_me"), QStringLiteral("search"), …) the first
                // comma ends argument 0. The text up to the second comma is argument 1, "search".
                if (arg == (second ? 1 : 0)) {
                    wanted = text.mid(start, i - start);
                    break;
                }
                ++arg;
                start = i + 1;
                // A closing parenthesis at depth zero ends the call. If the wanted argument was
                // never reached, wanted stays empty and no name is added.
                if (c == u')')
                    break;
            }
        }
        // Every literal in the argument counts, so both branches of a ternary are reported.
        for (auto lit = literal.globalMatch(wanted); lit.hasNext();)
            out << lit.next().captured(1);
    }
    return out;
}

} // namespace

class TstGlyphs : public QObject {
    Q_OBJECT
private slots:
    void namesInTheSourcesHaveSymbols()
    {
        QStringList missing;
        int seen = 0;
        // Scans every .cpp and .h file under the app sources, including subdirectories.
        QDirIterator it(QStringLiteral(KESTROVA_SOURCE_DIR "/app"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (const QString& name : glyphNamesIn(QString::fromUtf8(f.readAll()))) {
                ++seen;
                if (!Glyphs::known(name))
                    missing << name + QStringLiteral(" in ") + QFileInfo(path).fileName();
            }
        }
        // A floor of more than 20 names stops the test from passing when the pattern finds nothing
        // at all.
        QVERIFY2(seen > 20, "the scan found too few glyph calls: the pattern no longer matches the code");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void theScanReadsTernariesAndSkipsOtherArguments()
    {
        const QStringList names = glyphNamesIn(QStringLiteral(
            "Glyphs::icon(a ? QStringLiteral(\"warehouse\") : QStringLiteral(\"storefront\"), colour(\"x_y\"), 18);\n"
            "Glyphs::setOn(label(\"not_me\"), QStringLiteral(\"search\"), c, 12);\n"
            "auto* b = new GlyphBadge(QStringLiteral(\"inventory_2\"), AppTheme::accent(), 44, 22, this);"));
        // The order follows the source: ternary branches left to right, then one name per later
        // call.
        QCOMPARE(names, QStringList({"warehouse", "storefront", "search", "inventory_2"}));
    }

    void everySymbolIsInAnInstalledFont()
    {
        QList<QRawFont> fonts;
        // Families that cannot be loaded are dropped; at least one must load for the check below
        // to mean anything.
        for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono", "Noto Sans Symbols", "Noto Sans Math"}) {
            const QRawFont f = QRawFont::fromFont(QFont(QString::fromLatin1(family)));
            if (f.isValid())
                fonts << f;
        }
        QVERIFY(!fonts.isEmpty());
        QStringList missing;
        for (const QString& name : Glyphs::names())
            for (const uint ucs : Glyphs::symbol(name).toUcs4())
                if (ucs >= 0x80 && std::none_of(fonts.begin(), fonts.end(), [ucs](const QRawFont& f) { return f.supportsCharacter(ucs); }))
                    missing << QStringLiteral("%1 (U+%2)").arg(name).arg(ucs, 4, 16, QLatin1Char('0'));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
};

KESTROVA_TEST_MAIN(TstGlyphs)
#include "tst_glyphs.moc"

/*
 * Checks the application theme end to end with Qt Test: the fixed palette table, the getters that
 * read the current palette from the theme notifier, storing and restoring the chosen id through
 * PreferencesStore, the theme data built from a palette (colour scheme, QPalette, fonts and style
 * sheet), font fallback filtering, field edge contrast, card decoration with its DropShadow
 * widget, and the ThemeSelectionDialog chooser. The notifier value, the application style sheet
 * and the preferences store are shared by every test, so init and cleanup put them back to
 * "default", an empty sheet and a reset store around each test. Tests that touch storage create a
 * TempPrefs first, before calling AppTheme::init or setTheme, so reads and writes go to that
 * instance's file.
 */
#include "temp_prefs.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "widgets/theme_selection_dialog.h"
#include "prefs/preferences_store.h"
#include "widgets/drop_shadow.h"
#include "widgets/style_kit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// Uses fromRgba so the 0xAARRGGBB literals in the tests keep their alpha byte; a QColor(QRgb)
// built the plain way would drop it and compare unequal to colours that carry alpha.
QColor argb(QRgb v) { return QColor::fromRgba(v); }

// A file path whose folder cannot be created: its parent is a regular file.
QString unwritablePath(const TempPrefs& prefs)
{
    // Makes a regular file named "blocker" in the temp folder and returns a path that treats it as
    // a folder, so creating the parent directory of prefs.json has to fail.
    const QString blocker = prefs.dir() + QStringLiteral("/blocker");
    QFile f(blocker);
    // Writing one byte makes the blocker exist on disk as a file before the path beneath it is
    // handed out.
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return blocker + QStringLiteral("/prefs.json");
}

// Compares only red, green and blue, ignoring alpha, each within the tolerance; grabbed pixels can
// differ slightly from the style sheet colour, e.g. 0xEA against 0xEC still passes at the default
// of 2.
bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Each private slot is a test; QTest calls init before and cleanup after every one, and a slot
// named X_data supplies the rows that X runs once per row with QFETCH and QTEST.
class TestAppTheme : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The getters read this notifier directly, so resetting it here makes every test start on
        // the default palette without touching any stored preference.
        AppTheme::themeNotifier()->setValue(QStringLiteral("default"));
        // A test that applies theme data to the application leaves its style sheet behind;
        // clearing it keeps grabs in later tests from being drawn with another palette's rules.
        qApp->setStyleSheet(QString());
    }
    void cleanup()
    {
        AppTheme::themeNotifier()->setValue(QStringLiteral("default"));
        qApp->setStyleSheet(QString());
        // Called with no path, so a store that a test pointed at its own or an unwritable file is
        // reset before the next test runs.
        PreferencesStore::instance().resetForTesting();
    }

    void paletteOrder()
    {
        // The keys come back in this table order, and the chooser lays its tiles out in the same
        // order, three per row.
        const QStringList expected{"default", "blue", "green", "golden", "orange", "magenta", "pink", "black", "white"};
        QCOMPARE(AppTheme::palettes().keys(), expected);
        // Nine palettes fill the chooser's three-by-three grid exactly.
        QCOMPARE(AppTheme::palettes().size(), 9);
    }

    // Lists six of the nine palettes; green, orange and pink have their colours checked in
    // gettersFollowTheNotifier, styleSheetDrawsWidgets and failedWriteKeepsPaletteForTheRun.
    void paletteTable_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("arabicName");
        // Colours are kept as uint 0xAARRGGBB values because QTEST compares a fetched column of
        // the same type.
        QTest::addColumn<uint>("primary");
        QTest::addColumn<uint>("accent");
        QTest::addColumn<uint>("background");
        QTest::addColumn<uint>("surface");
        QTest::addColumn<uint>("borderStrong");
        QTest::addColumn<uint>("textPrimary");
        QTest::addColumn<uint>("textMuted");
        QTest::addColumn<bool>("isDark");
        QTest::newRow("default") << "default" << "Default" << "الافتراضي" << 0xFF202124u << 0xFF1A73E8u << 0xFFF8F9FAu
                                 << 0xFFFFFFFFu << 0xFFBDC1C6u << 0xFF202124u << 0xFF80868Bu << false;
        QTest::newRow("blue") << "blue" << "Ocean Blue" << "أزرق محيطي" << 0xFF0F172Au << 0xFF0284C7u << 0xFFF0F9FFu
                              << 0xFFFFFFFFu << 0xFF7DD3FCu << 0xFF0F172Au << 0xFF64748Bu << false;
        QTest::newRow("golden") << "golden" << "Luxury Gold" << "ذهبي فاخر" << 0xFF78350Fu << 0xFFD97706u
                                << 0xFFFFFBEBu << 0xFFFFFFFFu << 0xFFFCD34Du << 0xFF451A03u << 0xFF92400Eu << false;
        QTest::newRow("magenta") << "magenta" << "Royal Magenta" << "أرجواني ملكي" << 0xFF581C87u << 0xFFC026D3u
                                 << 0xFFFAF5FFu << 0xFFFFFFFFu << 0xFFD8B4FEu << 0xFF3B0764u << 0xFF7E22CEu << false;
        QTest::newRow("black") << "black" << "Midnight Black (Dark)" << "أسود ليلي (داكن)" << 0xFF0F172Au
                               << 0xFF38BDF8u << 0xFF090D16u << 0xFF131B2Eu << 0xFF3B4A6Bu << 0xFFF8FAFCu << 0xFF94A3B8u
                               << true;
        QTest::newRow("white") << "white" << "Monochrome Minimal" << "أبيض كلاسيكي" << 0xFF18181Bu << 0xFF18181Bu
                               << 0xFFFAFAFAu << 0xFFFFFFFFu << 0xFFD4D4D8u << 0xFF09090Bu << 0xFF71717Au << false;
    }
    void paletteTable()
    {
        QFETCH(QString, id);
        // find returns a pointer that is null for an unknown id; QVERIFY returns from the test
        // before it is dereferenced.
        const AppThemePalette* p = AppTheme::palettes().find(id);
        QVERIFY(p);
        QCOMPARE(p->id, id);
        QTEST(p->name, "name");
        QTEST(p->arabicName(), "arabicName");
        // rgba() includes the alpha byte, so a palette colour that was not fully opaque would fail
        // here as well.
        QTEST(uint(p->primary.rgba()), "primary");
        QTEST(uint(p->accent.rgba()), "accent");
        QTEST(uint(p->background.rgba()), "background");
        QTEST(uint(p->surface.rgba()), "surface");
        QTEST(uint(p->borderStrong.rgba()), "borderStrong");
        QTEST(uint(p->textPrimary.rgba()), "textPrimary");
        QTEST(uint(p->textMuted.rgba()), "textMuted");
        QTEST(p->isDark, "isDark");
    }

    // The three outcome colours are the same in every palette, whatever its other colours.
    void outcomeColoursAndDarkness()
    {
        int dark = 0;
        for (const AppThemePalette& p : AppTheme::palettes()) {
            QCOMPARE(p.success, argb(0xFF0F9D58));
            QCOMPARE(p.warning, argb(0xFFF4B400));
            QCOMPARE(p.danger, argb(0xFFD93025));
            dark += p.isDark ? 1 : 0;
        }
        // Exactly one palette is dark, and the next line shows it is black.
        QCOMPARE(dark, 1);
        QVERIFY(AppTheme::palettes().find("black")->isDark);
    }

    // No init and no preferences file: the getters follow whatever value the notifier holds,
    // starting from the default set in init.
    void gettersFollowTheNotifier()
    {
        QCOMPARE(AppTheme::accent(), argb(0xFF1A73E8));
        AppTheme::themeNotifier()->setValue(QStringLiteral("green"));
        QCOMPARE(AppTheme::currentThemeId(), QStringLiteral("green"));
        QCOMPARE(AppTheme::primary(), argb(0xFF064E3B));
        QCOMPARE(AppTheme::primaryLight(), argb(0xFF047857));
        QCOMPARE(AppTheme::accent(), argb(0xFF059669));
        QCOMPARE(AppTheme::accentLight(), argb(0xFF34D399));
        QCOMPARE(AppTheme::background(), argb(0xFFF0FDF4));
        QCOMPARE(AppTheme::surface(), argb(0xFFFFFFFF));
        QCOMPARE(AppTheme::surfaceElevated(), argb(0xFFDCFCE7));
        QCOMPARE(AppTheme::border(), argb(0xFFBBF7D0));
        QCOMPARE(AppTheme::textPrimary(), argb(0xFF064E3B));
        QCOMPARE(AppTheme::textSecondary(), argb(0xFF166534));
        QCOMPARE(AppTheme::textMuted(), argb(0xFF15803D));
        QVERIFY(!AppTheme::isDark());
        // An id naming no palette reads as the default palette.
        AppTheme::themeNotifier()->setValue(QStringLiteral("purple"));
        QCOMPARE(AppTheme::currentPalette().id, QStringLiteral("default"));
        QCOMPARE(AppTheme::accent(), argb(0xFF1A73E8));
    }

    // With no preference file, init settles on the default palette and the card decoration takes
    // its light values.
    void noStoredPaletteGivesDefault()
    {
        TempPrefs prefs;
        AppTheme::init();
        QCOMPARE(AppTheme::currentThemeId(), QStringLiteral("default"));
        QCOMPARE(AppTheme::accent(), argb(0xFF1A73E8));
        const BoxDecoration card = AppTheme::cardDecoration();
        QCOMPARE(card.color, argb(0xFFFFFFFF));
        QCOMPARE(card.borderColor, argb(0xFFDADCE0));
        QCOMPARE(card.borderWidth, 1.0);
        QCOMPARE(card.borderRadius, 10.0);
        QCOMPARE(card.shadowColor.rgb(), QColor(Qt::black).rgb());
        // The shadow alpha is a fraction of 255: qRound(0.03 * 255) = qRound(7.65) = 8.
        QCOMPARE(card.shadowColor.alpha(), qRound(0.03 * 255));
        QCOMPARE(card.shadowOffset, QPointF(0, 4));
        QCOMPARE(card.shadowBlurRadius, 10.0);
        QCOMPARE(card.shadowSpreadRadius, 0.0);
        // Reading at start-up creates no file; only a successful setTheme writes one.
        QVERIFY(!prefs.exists());
    }

    void blackIsDarkAndSurvivesRestart()
    {
        TempPrefs prefs;
        QSignalSpy spy(AppTheme::themeNotifier(), &Notifier::changed);
        // setTheme reports whether the id was written, which TempPrefs::written reads from the
        // result.
        QVERIFY(TempPrefs::written(AppTheme::setTheme(QStringLiteral("black"))));
        // A successful switch emits changed on the notifier once.
        QCOMPARE(spy.count(), 1);
        QVERIFY(AppTheme::isDark());
        const AppThemeData theme = AppTheme::currentThemeData();
        QVERIFY(theme.isDark);
        QVERIFY(theme.colorScheme.isDark);
        QCOMPARE(theme.scaffoldBackground, argb(0xFF090D16));
        QCOMPARE(theme.palette.color(QPalette::Window), argb(0xFF090D16));
        // A dark palette gets a stronger shadow: qRound(0.25 * 255) = qRound(63.75) = 64.
        QCOMPARE(AppTheme::cardDecoration().shadowColor.alpha(), qRound(0.25 * 255));
        QCOMPARE(JsonUtil::text(JsonUtil::parse(prefs.readRaw()).value_or(Json()), "vellum.app_theme_id"), QStringLiteral("black"));

        // A new run: the store reloads the same file and the palette comes back.
        AppTheme::themeNotifier()->setValue(QStringLiteral("default"));
        // Points the store at the same file again, so the next init has to find the id there
        // rather than in memory.
        PreferencesStore::instance().resetForTesting(prefs.path());
        AppTheme::init();
        QCOMPARE(AppTheme::currentThemeId(), QStringLiteral("black"));
    }

    // Ids are matched exactly: an empty id, a different case or a leading space all count as
    // unknown.
    void unknownIdChangesAndStoresNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("another version's palette") << "purple";
        QTest::newRow("empty") << "";
        QTest::newRow("case differs") << "Black";
        QTest::newRow("padded") << " black";
    }
    void unknownIdChangesAndStoresNothing()
    {
        QFETCH(QString, id);
        TempPrefs prefs;
        AppTheme::themeNotifier()->setValue(QStringLiteral("green"));
        QSignalSpy spy(AppTheme::themeNotifier(), &Notifier::changed);
        // An unknown id is refused before anything is stored: no write, no signal and no change to
        // the current palette.
        QVERIFY(!TempPrefs::written(AppTheme::setTheme(id)));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(AppTheme::currentThemeId(), QStringLiteral("green"));
        QVERIFY(!prefs.exists());
    }

    void failedWriteKeepsPaletteForTheRun()
    {
        TempPrefs prefs;
        // Sends the store's writes to a path whose folder cannot be made.
        PreferencesStore::instance().resetForTesting(unwritablePath(prefs));
        // The write fails, yet the palette still switches for the rest of the run.
        QVERIFY(!TempPrefs::written(AppTheme::setTheme(QStringLiteral("pink"))));
        QCOMPARE(AppTheme::currentThemeId(), QStringLiteral("pink"));
        QCOMPARE(AppTheme::accent(), argb(0xFFE11D48));
    }

    // Each row gives the raw preference file (empty for none) and the palette id init should
    // settle on.
    void startupTable_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no file") << QByteArray() << "default";
        QTest::newRow("black") << QByteArray(R"({"vellum.app_theme_id":"black"})") << "black";
        QTest::newRow("golden beside other keys")
            << QByteArray(R"({"vellum.app_language":"ar","vellum.app_theme_id":"golden"})") << "golden";
        QTest::newRow("unknown palette") << QByteArray(R"({"vellum.app_theme_id":"purple"})") << "default";
        // A number under the key is ignored and the default used.
        QTest::newRow("not a text") << QByteArray(R"({"vellum.app_theme_id":7})") << "default";
        // Only the prefixed key counts; the same value under the bare name is not read.
        QTest::newRow("without the prefix") << QByteArray(R"({"app_theme_id":"black"})") << "default";
        // A file that fails to parse falls back to the default instead of failing init.
        QTest::newRow("not JSON") << QByteArray("{not json") << "default";
    }
    void startupTable()
    {
        QFETCH(QByteArray, file);
        TempPrefs prefs;
        // An empty row leaves the folder with no file at all, which is the "no file" case.
        if (!file.isEmpty())
            prefs.writeRaw(file);
        AppTheme::init();
        QTEST(AppTheme::currentThemeId(), "expected");
        // A stored value of no palette is left as it was.
        if (file.contains("purple"))
            QCOMPARE(prefs.readRaw(), file);
    }

    // getThemeData falls back like the getters: any id that is not an exact palette key, even
    // "DEFAULT" in upper case, builds the default theme.
    void unknownIdThemeEqualsDefault_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("purple") << "purple";
        QTest::newRow("empty") << "";
        QTest::newRow("upper case") << "DEFAULT";
    }
    void unknownIdThemeEqualsDefault()
    {
        QFETCH(QString, id);
        const AppThemeData theme = AppTheme::getThemeData(id);
        const AppThemeData fallback = AppTheme::getThemeData(QStringLiteral("default"));
        QVERIFY(theme == fallback);
        // The style sheet is also compared as text, so a mismatch shows both sheets in the failure
        // output.
        QCOMPARE(theme.styleSheet, fallback.styleSheet);
        // paletteId records the palette actually used, not the id asked for.
        QCOMPARE(theme.paletteId, QStringLiteral("default"));
    }

    // Builds one row per palette from the table itself, so every palette is checked without a list
    // of ids here.
    void themeDataOfEachPalette_data()
    {
        QTest::addColumn<QString>("id");
        for (const AppThemePalette& p : AppTheme::palettes())
            QTest::newRow(qPrintable(p.id)) << p.id;
    }
    void themeDataOfEachPalette()
    {
        QFETCH(QString, id);
        const AppThemePalette& p = *AppTheme::palettes().find(id);
        const AppThemeData t = AppTheme::getThemeData(id);
        QCOMPARE(t.isDark, p.isDark);
        QCOMPARE(t.primaryColor, p.primary);
        // The colour scheme swaps names: its primary is the palette's accent and its secondary the
        // palette's primary.
        QCOMPARE(t.colorScheme.primary, p.accent);
        QCOMPARE(t.colorScheme.onPrimary, QColor(Qt::white));
        QCOMPARE(t.colorScheme.secondary, p.primary);
        QCOMPARE(t.colorScheme.error, argb(0xFFD93025));
        QCOMPARE(t.colorScheme.surface, p.surface);
        QCOMPARE(t.colorScheme.onSurface, p.textPrimary);
        QCOMPARE(t.palette.color(QPalette::Window), p.background);
        QCOMPARE(t.palette.color(QPalette::Base), p.surface);
        QCOMPARE(t.palette.color(QPalette::Text), p.textPrimary);
        QCOMPARE(t.palette.color(QPalette::Highlight), p.accent);
        QCOMPARE(t.palette.color(QPalette::PlaceholderText), p.textMuted);
        // value(0) yields an empty string on an empty family list, so a missing family fails the
        // compare instead of crashing.
        QCOMPARE(t.font.families().value(0), QStringLiteral("Inter"));
        QCOMPARE(t.font.pixelSize(), 13);
        QCOMPARE(t.headlineLarge.font.families().value(0), QStringLiteral("Outfit"));
        QCOMPARE(t.headlineLarge.font.pixelSize(), 30);
        QCOMPARE(t.headlineLarge.font.weight(), QFont::Bold);
        QCOMPARE(t.titleLarge.font.weight(), QFont::DemiBold);
        QCOMPARE(t.bodyMedium.color, p.textSecondary);
        QCOMPARE(t.bodySmall.font.pixelSize(), 11);
        QCOMPARE(t.bodySmall.color, p.textMuted);
        // name(QColor::HexRgb) gives "#rrggbb" in lower case without alpha, the form the style
        // sheet is checked against.
        const QString accent = p.accent.name(QColor::HexRgb);
        // These are substring checks, so spacing and the order of properties in the generated
        // sheet must match exactly.
        QVERIFY(t.styleSheet.contains(QStringLiteral("QPushButton { background-color: %1; color: #ffffff;").arg(accent)));
        QVERIFY(t.styleSheet.contains(QStringLiteral("border: 2px solid %1; padding: 11px 13px;").arg(accent)));
        QVERIFY(t.styleSheet.contains(QStringLiteral("QFrame[themeRole=\"card\"] { background-color: %1; border: 1px solid %2; border-radius: 10px; }")
                                          .arg(p.surface.name(QColor::HexRgb), p.border.name(QColor::HexRgb))));
    }

    // The named family comes first; of the fallbacks only the installed ones follow, in their
    // order. A fallback that is not installed would cost a second load of the face fontconfig
    // stands in for it, for every size and weight, and draw nothing the next family does not.
    void fallbacksAreTheInstalledOnes_data()
    {
        // Each row gives the families reported as installed and the list expected for the body
        // family "Inter".
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("expected");
        const QString arabic = QStringLiteral("Noto Sans Arabic UI");
        const QString dejaVu = QStringLiteral("DejaVu Sans");
        const QString noto = QStringLiteral("Noto Sans");
        QTest::newRow("Debian 12 with the setup's fonts") << QStringList{dejaVu, QStringLiteral("DejaVu Sans Mono"), arabic}
                                                          << QStringList{QStringLiteral("Inter"), arabic, dejaVu};
        // The fallbacks keep their own fixed order (Noto Sans, then the Arabic face, then DejaVu
        // Sans), not the order of the installed list.
        QTest::newRow("Noto Sans installed too") << QStringList{arabic, noto, dejaVu}
                                                 << QStringList{QStringLiteral("Inter"), noto, arabic, dejaVu};
        // Installed names are matched without regard to case, and the result keeps the fallback
        // list's own spelling.
        QTest::newRow("names differ in case only") << QStringList{QStringLiteral("dejavu sans")}
                                                   << QStringList{QStringLiteral("Inter"), dejaVu};
        // The named family stays first and appears once, even when it is installed itself.
        QTest::newRow("the named family installed as well") << QStringList{QStringLiteral("Inter"), dejaVu}
                                                            << QStringList{QStringLiteral("Inter"), dejaVu};
        // When no fallback is installed, the whole list is returned, so the font never ends up
        // with the named family alone.
        QTest::newRow("none of them installed: the whole list")
            << QStringList{QStringLiteral("Nimbus Sans")} << QStringList{QStringLiteral("Inter"), noto, arabic, dejaVu};
        QTest::newRow("nothing installed: the whole list") << QStringList{} << QStringList{QStringLiteral("Inter"), noto, arabic, dejaVu};
    }
    void fallbacksAreTheInstalledOnes()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, expected);
        // The installed families are passed in, so these rows do not depend on the fonts of the
        // machine running the test.
        QCOMPARE(AppTheme::withInstalledFallbacks(QStringLiteral("Inter"), installed), expected);
    }

    // What the theme hands out on this machine: the named families first, every other one installed.
    void themeFamiliesNameInstalledFallbacks()
    {
        // Unlike the previous test, this one uses the fonts of the machine it runs on.
        const QStringList installed = QFontDatabase::families();
        for (const QStringList& families : {AppTheme::bodyFontFamilies(), AppTheme::displayFontFamilies()}) {
            // At least one fallback must be present on this machine besides the named family.
            QVERIFY(families.size() > 1);
            for (const QString& fallback : families.mid(1))
                QVERIFY2(installed.contains(fallback, Qt::CaseInsensitive), qPrintable(fallback + QStringLiteral(" is not installed")));
        }
        QCOMPARE(AppTheme::bodyFontFamilies().value(0), QStringLiteral("Inter"));
        QCOMPARE(AppTheme::displayFontFamilies().value(0), QStringLiteral("Outfit"));
        // Body and display fonts share the same fallbacks and differ only in the first family.
        QCOMPARE(AppTheme::bodyFontFamilies().mid(1), AppTheme::displayFontFamilies().mid(1));
    }

    // A field's edge stands out from the page and from the cards at 3:1 in every palette, and
    // is the edge the style sheet gives the input fields.
    void fieldEdgeStandsOut_data()
    {
        QTest::addColumn<QString>("id");
        for (const AppThemePalette& p : AppTheme::palettes())
            QTest::newRow(qPrintable(p.id)) << p.id;
    }
    void fieldEdgeStandsOut()
    {
        QFETCH(QString, id);
        const AppThemePalette& p = *AppTheme::palettes().find(id);
        // fieldBorderOf gives the edge colour for input fields in a palette; it must reach a 3:1
        // contrast against the page background and against card surfaces.
        const QColor edge = AppTheme::fieldBorderOf(p);
        for (const QColor& behind : {p.background, p.surface})
            QVERIFY2(StyleKit::contrast(edge, behind) >= 3.0,
                     qPrintable(QString("%1 on %2: %3:1").arg(edge.name(), behind.name()).arg(StyleKit::contrast(edge, behind))));
        const AppThemeData t = AppTheme::getThemeData(id);
        // name() with no argument is also "#rrggbb", matching how the sheet writes the edge
        // colour.
        QVERIFY(t.styleSheet.contains(QStringLiteral("QComboBox { background-color: %1; color: %2; border: 1px solid %3;")
                                          .arg(p.surface.name(), p.textPrimary.name(), edge.name())));
    }

    void styleSheetDrawsWidgets()
    {
        AppTheme::themeNotifier()->setValue(QStringLiteral("orange"));
        // Applying the theme data sets the application style sheet and palette; the last line of
        // this test checks the palette part.
        AppTheme::currentThemeData().applyToApplication();
        QWidget host;
        host.resize(300, 200);
        auto* button = new QPushButton(QStringLiteral("Save"), &host);
        button->setGeometry(10, 10, 160, 48);
        auto* card = new QFrame(&host);
        // The card rule in the style sheet matches on this dynamic property, not on the widget's
        // class.
        card->setProperty("themeRole", QStringLiteral("card"));
        card->setGeometry(10, 80, 160, 80);
        host.show();
        // Grabs are taken only after the window is exposed, so the style sheet has been applied
        // and the widgets polished.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage buttonImage = button->grab().toImage();
        // x = 6 at half height lies inside the button, clear of its rounded corners, where the
        // accent fill shows.
        QVERIFY(near(buttonImage.pixelColor(6, buttonImage.height() / 2), argb(0xFFEA580C)));
        const QImage cardImage = card->grab().toImage();
        QVERIFY(near(cardImage.pixelColor(cardImage.width() / 2, cardImage.height() / 2), argb(0xFFFFFFFF)));
        // Row 0 is the card's 1-pixel border; the wider tolerance of 8 allows for the edge being
        // blended with what lies next to it.
        QVERIFY(near(cardImage.pixelColor(cardImage.width() / 2, 0), argb(0xFFFED7AA), 8));
        QCOMPARE(QApplication::palette().color(QPalette::Window), argb(0xFFFFF7ED));
    }

    void cardDecorationOnAWidget()
    {
        // No style sheet here: applyTo alone has to give the plain widget its card look.
        AppTheme::themeNotifier()->setValue(QStringLiteral("black"));
        QWidget host;
        host.resize(300, 200);
        auto* panel = new QWidget(&host);
        panel->setGeometry(20, 20, 200, 120);
        auto* child = new QLabel(QStringLiteral("inside"), panel);
        child->setGeometry(10, 10, 80, 20);
        AppTheme::cardDecoration().applyTo(panel);
        // The shadow is a widget of its own below the card, never a graphics effect on it.
        QVERIFY(!panel->graphicsEffect());
        // DropShadow::of finds the shadow attached to a widget.
        auto* shadow = DropShadow::of(panel);
        QVERIFY(shadow);
        // The black palette is dark, so the shadow alpha is qRound(0.25 * 255) = 64.
        QCOMPARE(shadow->color().alpha(), 64);
        QCOMPARE(shadow->offset(), QPointF(0, 4));
        QCOMPARE(shadow->blurRadius(), 10.0);
        QCOMPARE(shadow->cornerRadius(), AppTheme::cardDecoration().borderRadius);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Point (100, 80) is inside the panel and outside the child label at (10, 10, 80, 20), so
        // it shows the card fill, which is black's surface colour.
        QCOMPARE(panel->grab().toImage().pixelColor(100, 80), argb(0xFF131B2E));
        // It follows the card and is painted around it, darker below the card than far from it.
        QCOMPARE(shadow->parentWidget(), &host);
        // The shadow covers the panel grown by extent e on every side: with the panel at (20, 20,
        // 200, 120) it sits at (20 - e, 20 - e, 200 + 2e, 120 + 2e).
        QCOMPARE(shadow->geometry(), panel->geometry().adjusted(-shadow->extent(), -shadow->extent(), shadow->extent(),
                                                                  shadow->extent()));
        QVERIFY(shadow->isVisible());
        const QImage window = host.grab().toImage();
        // The panel spans y 20 to 139, so y 143 is three pixels below its bottom edge and y 170 is
        // thirty below.
        const QColor under = window.pixelColor(120, 20 + 120 + 3);  // just below the card
        const QColor clear = window.pixelColor(120, 20 + 120 + 30); // beyond the shadow
        QVERIFY2(under.lightness() < clear.lightness(), qPrintable(under.name() + " vs " + clear.name()));
        // Moving the panel moves the shadow with it, keeping the same extent offset.
        panel->move(40, 30);
        QCOMPARE(shadow->geometry().topLeft(), QPoint(40, 30) - QPoint(shadow->extent(), shadow->extent()));
        // Hiding the panel hides the shadow as well.
        panel->hide();
        QVERIFY(!shadow->isVisible());
        // Shown again so the later grab draws the card.
        panel->show();
        // The child keeps its own (unfilled) look.
        QVERIFY(!child->testAttribute(Qt::WA_StyledBackground));

        // A palette change re-applies the look on the same effect.
        AppTheme::themeNotifier()->setValue(QStringLiteral("default"));
        // Applying the decoration again after the palette change reuses the shadow already
        // attached instead of adding a second one.
        AppTheme::cardDecoration().applyTo(panel);
        QCOMPARE(DropShadow::of(panel), shadow);
        // The default palette is light, so the alpha drops to qRound(0.03 * 255) = 8.
        QCOMPARE(shadow->color().alpha(), 8);
        QCOMPARE(panel->grab().toImage().pixelColor(100, 80), argb(0xFFFFFFFF));
    }

    // --- the palette chooser ---

    void chooserContents()
    {
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The chooser opens as an overlay child of the given window; the QPointer becomes null
        // once the dialog is deleted, which the closing tests rely on.
        QPointer<ThemeSelectionDialog> dialog = AppTheme::showThemeSelectionDialog(&host);
        QVERIFY(dialog && dialog->isVisible());
        // The dialog has to be a LiveView as well.
        QVERIFY(dynamic_cast<LiveView*>(dialog.data()));
        // The overlay covers the whole host, while its panel is a narrower box within it.
        QCOMPARE(dialog->geometry(), host.rect());
        QCOMPARE(dialog->findChild<QLabel*>("themeDialogTitle")->text(), QStringLiteral("Select System Theme"));
        QCOMPARE(dialog->findChild<QLabel*>("themeDialogSubtitle")->text(), QStringLiteral("اختر مظهر وألوان النظام"));
        QCOMPARE(dialog->findChild<QLabel*>("themeDialogNote")->text(),
                 QStringLiteral("Theme changes apply instantly across all branches & registers."));
        QCOMPARE(dialog->findChild<QPushButton*>("themeDialogDone")->text(), QStringLiteral("Done / تم"));
        QVERIFY(dialog->findChild<QToolButton*>("themeDialogClose"));
        // At a 1000-pixel host the panel is 580 wide; followsTheWindowSize shows that narrower
        // hosts give host width minus 80.
        QCOMPARE(dialog->panel()->width(), 580);

        // Three columns in table order, 12 apart, 1.8 wide for 1 high.
        const QStringList ids = AppTheme::palettes().keys();
        // For each tile not first in its row (i % 3 != 0) the left neighbour is checked, and from
        // the second row on the tile above; e.g. i = 4 ("orange") is compared with "golden" on its
        // left and "blue" above it.
        for (int i = 0; i < ids.size(); ++i) {
            // Tiles are found by object name "themeTile_" plus the id, while tile(id) is the
            // dialog's own lookup; both must agree.
            ThemeTile* tile = dialog->findChild<ThemeTile*>(QStringLiteral("themeTile_") + ids[i]);
            QVERIFY2(tile, qPrintable(ids[i]));
            QVERIFY(qAbs(double(tile->width()) / tile->height() - 1.8) < 0.05);
            if (i % 3 != 0) {
                ThemeTile* left = dialog->tile(ids[i - 1]);
                QCOMPARE(tile->y(), left->y());
                QCOMPARE(tile->x() - (left->x() + left->width()), 12);
            }
            if (i >= 3) {
                ThemeTile* above = dialog->tile(ids[i - 3]);
                QCOMPARE(tile->x(), above->x());
                QCOMPARE(tile->y() - (above->y() + above->height()), 12);
            }
            // Only the default tile is marked current, since init set that palette.
            QCOMPARE(tile->isCurrent(), ids[i] == QStringLiteral("default"));
        }
        dialog->close();
    }

    void blackTileDrawnDarkUnderLightPalette()
    {
        // A light palette is current, to show that the black tile keeps its own dark look
        // regardless.
        AppTheme::themeNotifier()->setValue(QStringLiteral("blue"));
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPointer<ThemeSelectionDialog> dialog = AppTheme::showThemeSelectionDialog(&host);
        ThemeTile* black = dialog->tile(QStringLiteral("black"));
        QCOMPARE(black->tileBackground(), argb(0xFF1E293B));
        QCOMPARE(black->nameColor(), QColor(Qt::white));
        QCOMPARE(black->arabicNameColor(), QColor(255, 255, 255, 179));
        QVERIFY(!black->isCurrent());
        QCOMPARE(black->borderWidth(), 1.0);
        QCOMPARE(black->borderColor(), argb(0xFF2A364F));

        const QImage img = black->grab().toImage();
        // Row 6 near the top of the tile is plain tile background; rgb() leaves alpha out of the
        // comparison.
        QCOMPARE(img.pixelColor(img.width() / 2, 6).rgb(), argb(0xFF1E293B).rgb());
        // Its names are drawn in white.
        bool whiteText = false;
        // Scans the middle third of the rows from x = 40, past the swatches at the tile's start
        // edge, for a pixel with lightness above 240, which the white name text gives.
        for (int y = img.height() / 3; y < img.height() * 2 / 3 && !whiteText; ++y)
            for (int x = 40; x < img.width() - 12 && !whiteText; ++x)
                whiteText = img.pixelColor(x, y).lightness() > 240;
        QVERIFY(whiteText);

        // A light palette's tile shows its own background and dark names, and the current one its accent border.
        ThemeTile* golden = dialog->tile(QStringLiteral("golden"));
        QCOMPARE(golden->nameColor(), argb(0xFF451A03));
        QCOMPARE(golden->grab().toImage().pixelColor(golden->width() / 2, 6).rgb(), argb(0xFFFFFBEB).rgb());
        ThemeTile* blue = dialog->tile(QStringLiteral("blue"));
        QVERIFY(blue->isCurrent());
        // The current tile is marked by a thicker border of 2.5 in the current palette's accent,
        // against 1.0 on the others.
        QCOMPARE(blue->borderWidth(), 2.5);
        QCOMPARE(blue->borderColor(), argb(0xFF0284C7));
        dialog->close();
    }

    void tappingATileSwitchesAndStaysOpen()
    {
        TempPrefs prefs;
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPointer<ThemeSelectionDialog> dialog = AppTheme::showThemeSelectionDialog(&host);
        ThemeTile* black = dialog->tile(QStringLiteral("black"));
        // A click on the tile's centre chooses that palette right away; no Done is needed.
        QTest::mouseClick(black, Qt::LeftButton, {}, black->rect().center());
        QCOMPARE(AppTheme::currentThemeId(), QStringLiteral("black"));
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(black->isCurrent());
        QVERIFY(!dialog->tile(QStringLiteral("default"))->isCurrent());
        // The choice is written to the store that TempPrefs set up for this test.
        QCOMPARE(PreferencesStore::instance().text("app_theme_id"), std::optional<QString>(QStringLiteral("black")));
        // The panel redraws in the new surface; the tile keeps its own colours.
        QTRY_COMPARE(dialog->panel()->grab().toImage().pixelColor(10, dialog->panel()->height() / 2).rgb(),
                     argb(0xFF131B2E).rgb());
        // Tiles keep the colours of the palette they show: the default tile still has the default
        // background under black.
        QCOMPARE(dialog->tile(QStringLiteral("default"))->tileBackground(), argb(0xFFF8F9FA));

        // A change from elsewhere moves the check mark too.
        AppTheme::setTheme(QStringLiteral("white"));
        QVERIFY(dialog->tile(QStringLiteral("white"))->isCurrent());
        QVERIFY(!black->isCurrent());
        dialog->close();
    }

    // At the default 1280 x 720 window every palette's name is shown whole (on two lines when
    // long), in both languages: the smaller name of the other language too ("Midnight Black (Dark)"
    // under the Arabic one, beside the check mark of the current palette).
    void tileNamesAreNotCut_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void tileNamesAreNotCut()
    {
        QFETCH(QString, language);
        AppLocale::setLocale(language);
        const QString theme = AppTheme::currentThemeId();
        // The guard puts back the English locale and the previous palette even when a failed check
        // returns from the test early.
        const auto restore = qScopeGuard([theme] {
            AppLocale::setLocale(QStringLiteral("en"));
            AppTheme::setTheme(theme);
        });
        // Black is made current so its tile carries the check mark, which leaves less room for its
        // names.
        AppTheme::setTheme(QStringLiteral("black"));
        QWidget host;
        // The host is sized to the 1280 x 720 window that the comment above names.
        host.resize(1280, 720);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPointer<ThemeSelectionDialog> dialog = AppTheme::showThemeSelectionDialog(&host);
        QVERIFY(dialog);
        for (const AppThemePalette& p : AppTheme::palettes()) {
            ThemeTile* tile = dialog->findChild<ThemeTile*>(QStringLiteral("themeTile_") + p.id);
            QVERIFY(tile);
            const bool arabic = language == QLatin1String("ar");
            const QStringList lines = tile->nameLines();
            // Joining the lines with spaces gives back the whole name, so names are wrapped only
            // at spaces and never cut short or elided.
            QCOMPARE(lines.join(' '), arabic ? p.arabicName() : p.name);
            QVERIFY(lines.size() <= 2);
            const QStringList others = tile->otherNameLines();
            QCOMPARE(others.join(' '), arabic ? p.name : p.arabicName());
            QVERIFY(others.size() <= 2);
        }
        if (language == QLatin1String("en"))
            QCOMPARE(dialog->findChild<ThemeTile*>("themeTile_black")->nameLines().size(), 2);
        else
            QCOMPARE(dialog->findChild<ThemeTile*>("themeTile_black")->otherNameLines().size(), 2);
        dialog->close();
    }

    void keyboardChoosesAndStaysInside()
    {
        QWidget host;
        host.resize(1000, 800);
        auto* behind = new QLineEdit(&host);
        behind->setGeometry(10, 10, 200, 30);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The host is made active and its line edit focused, so the dialog has to take focus and
        // later give it back.
        QApplication::setActiveWindow(&host);
        behind->setFocus();
        QPointer<ThemeSelectionDialog> dialog = AppTheme::showThemeSelectionDialog(&host);
        // Enough Tab presses to pass the nine tiles and both buttons, and focus must never leave
        // the dialog.
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        }
        dialog->tile(QStringLiteral("green"))->setFocus();
        // Space on a focused tile chooses it, like a click.
        QTest::keyClick(dialog->tile(QStringLiteral("green")), Qt::Key_Space);
        QCOMPARE(AppTheme::currentThemeId(), QStringLiteral("green"));
        // Escape closes the dialog, which is then deleted, and focus returns to the line edit it
        // came from.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        QCOMPARE(QApplication::focusWidget(), behind);
        // The key presses went to the dialog; none of them reached the line edit behind it.
        QVERIFY(behind->text().isEmpty());
    }

    void ways_to_close_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "close";
        QTest::newRow("done") << "done";
        QTest::newRow("escape") << "escape";
        QTest::newRow("click outside") << "outside";
    }
    void ways_to_close()
    {
        QFETCH(QString, how);
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPointer<ThemeSelectionDialog> dialog = AppTheme::showThemeSelectionDialog(&host);
        // The closed signal must be emitted exactly once, whichever way the dialog is closed.
        QSignalSpy closed(dialog.data(), &ThemeSelectionDialog::closed);

        // A click on the panel itself, between its parts, keeps it open.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->panel()->geometry().topLeft() + QPoint(8, 8));
        QVERIFY(dialog && dialog->isVisible());

        if (how == "close")
            QTest::mouseClick(dialog->findChild<QToolButton*>("themeDialogClose"), Qt::LeftButton);
        else if (how == "done")
            QTest::mouseClick(dialog->findChild<QPushButton*>("themeDialogDone"), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(!dialog);
        // Closing by any of the four ways changes nothing in the palette.
        QCOMPARE(AppTheme::currentThemeId(), QStringLiteral("default"));
    }

    void rightToLeftMirrorsTheChooser()
    {
        QWidget host;
        // The chooser inherits the host's direction, so its layout mirrors.
        host.setLayoutDirection(Qt::RightToLeft);
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPointer<ThemeSelectionDialog> dialog = AppTheme::showThemeSelectionDialog(&host);
        auto* close = dialog->findChild<QToolButton*>("themeDialogClose");
        auto* title = dialog->findChild<QLabel*>("themeDialogTitle");
        // The close button moves to the left of the title.
        QVERIFY(close->x() < title->x());
        // The first palette takes the start (right) column.
        QVERIFY(dialog->tile(QStringLiteral("default"))->x() > dialog->tile(QStringLiteral("blue"))->x());
        // Its swatches sit at the tile's start: the accent circle near the right edge.
        ThemeTile* tile = dialog->tile(QStringLiteral("default"));
        const QImage img = tile->grab().toImage();
        // In right-to-left the swatches start at the tile's right edge; this point lies inside the
        // accent circle there, 12 + 9 pixels in from the right edge.
        QCOMPARE(img.pixelColor(img.width() - 12 - 9, img.height() / 2 - 17 + 9).rgb(), argb(0xFF1A73E8).rgb());
        dialog->close();
    }

    void followsTheWindowSize()
    {
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPointer<ThemeSelectionDialog> dialog = AppTheme::showThemeSelectionDialog(&host);
        // Resizing the host after opening must resize the overlay and its panel too.
        host.resize(560, 700);
        // Polled, because the overlay follows the host only after the resize has been delivered.
        QTRY_COMPARE(dialog->geometry(), host.rect());
        // At 560 pixels the panel is narrower than its 580 width, so it takes the host width less
        // 80: 480.
        QCOMPARE(dialog->panel()->width(), 560 - 80);
        // The panel has to fit within the host's height as well.
        QVERIFY(dialog->panel()->geometry().bottom() <= host.height());
        dialog->close();
    }
};

KESTROVA_TEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"

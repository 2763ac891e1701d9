/*
 * Builds the application's look from a fixed table of named colour palettes. Each row becomes an
 * AppThemePalette, and getThemeData turns one palette into fonts, a QPalette and a Qt style sheet
 * that applyToApplication installs on the running QApplication. The chosen palette id lives in one
 * process-wide Notifier: setTheme changes it and stores it in the preferences, init restores it at
 * start, and every colour accessor reads the current palette through it. An unknown id falls back
 * to the default palette. Font families are Inter or Outfit followed by the fallback families that
 * are installed, looked up once per list.
 */
#include "theme/app_theme.h"
#include "locale/app_locale.h"
#include "theme/color_math.h"

#include "prefs/preferences_store.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>

#include <optional>

namespace {

// The columns of one palette: primary, primaryLight, accent, accentLight, background, surface,
// surfaceElevated, border, borderStrong, textPrimary, textSecondary, textMuted.
struct PaletteColumn {
    // The key that setTheme, init and the preferences use to pick this palette.
    const char* id;
    const char* name; // English; its Arabic is in the translation
    // Read by index in the column order given above, so a row's colours must keep that order.
    QRgb colours[12];
    // Chooses the dark variants in the palette, the style sheet's arrow image and the card shadow.
    bool isDark;
};

} // namespace

QString AppThemePalette::arabicName() const
{
    // The English name is the source text marked with QT_TRANSLATE_NOOP in the table, so it is
    // looked up in the "AppTheme" context for "ar".
    return AppLocale::text(QStringLiteral("ar"), "AppTheme", name.toUtf8().constData());
}

namespace {
AppThemePalette makePalette(const PaletteColumn& c)
{
    // QColor::fromRgba keeps the alpha byte of each table entry as well as its colour.
    auto col = [&](int i) { return QColor::fromRgba(c.colours[i]); };
    AppThemePalette p;
    p.id = QString::fromUtf8(c.id);
    p.name = QString::fromUtf8(c.name);
    p.primary = col(0);
    p.primaryLight = col(1);
    p.accent = col(2);
    p.accentLight = col(3);
    p.background = col(4);
    p.surface = col(5);
    p.surfaceElevated = col(6);
    p.border = col(7);
    p.borderStrong = col(8);
    p.textPrimary = col(9);
    p.textSecondary = col(10);
    p.textMuted = col(11);
    // Success, warning and danger are shared constants, the same in every palette.
    p.success = QColor::fromRgba(AppThemePalette::kSuccess);
    p.warning = QColor::fromRgba(AppThemePalette::kWarning);
    p.danger = QColor::fromRgba(AppThemePalette::kDanger);
    p.isDark = c.isDark;
    return p;
}

// Nine palettes, one per row. Only "black" is marked dark. palettes() builds its map from this
// table in this order.
const PaletteColumn kPaletteTable[] = {
    {"default", QT_TRANSLATE_NOOP("AppTheme", "Default"),
     {0xFF202124, 0xFF3C4043, 0xFF1A73E8, 0xFF4285F4, 0xFFF8F9FA, 0xFFFFFFFF, 0xFFF1F3F4, 0xFFDADCE0,
      0xFFBDC1C6, 0xFF202124, 0xFF5F6368, 0xFF80868B},
     false},
    {"blue", QT_TRANSLATE_NOOP("AppTheme", "Ocean Blue"),
     {0xFF0F172A, 0xFF0369A1, 0xFF0284C7, 0xFF38BDF8, 0xFFF0F9FF, 0xFFFFFFFF, 0xFFE0F2FE, 0xFFBAE6FD,
      0xFF7DD3FC, 0xFF0F172A, 0xFF334155, 0xFF64748B},
     false},
    {"green", QT_TRANSLATE_NOOP("AppTheme", "Emerald Green"),
     {0xFF064E3B, 0xFF047857, 0xFF059669, 0xFF34D399, 0xFFF0FDF4, 0xFFFFFFFF, 0xFFDCFCE7, 0xFFBBF7D0,
      0xFF86EFAC, 0xFF064E3B, 0xFF166534, 0xFF15803D},
     false},
    {"golden", QT_TRANSLATE_NOOP("AppTheme", "Luxury Gold"),
     {0xFF78350F, 0xFFB45309, 0xFFD97706, 0xFFFBBF24, 0xFFFFFBEB, 0xFFFFFFFF, 0xFFFEF3C7, 0xFFFDE68A,
      0xFFFCD34D, 0xFF451A03, 0xFF78350F, 0xFF92400E},
     false},
    {"orange", QT_TRANSLATE_NOOP("AppTheme", "Sunset Orange"),
     {0xFF7C2D12, 0xFFC2410C, 0xFFEA580C, 0xFFFB923C, 0xFFFFF7ED, 0xFFFFFFFF, 0xFFFFEDD5, 0xFFFED7AA,
      0xFFFDBA74, 0xFF431407, 0xFF7C2D12, 0xFF9A3412},
     false},
    {"magenta", QT_TRANSLATE_NOOP("AppTheme", "Royal Magenta"),
     {0xFF581C87, 0xFF7E22CE, 0xFFC026D3, 0xFFE879F9, 0xFFFAF5FF, 0xFFFFFFFF, 0xFFF3E8FF, 0xFFE9D5FF,
      0xFFD8B4FE, 0xFF3B0764, 0xFF581C87, 0xFF7E22CE},
     false},
    {"pink", QT_TRANSLATE_NOOP("AppTheme", "Rose Pink"),
     {0xFF881337, 0xFFBE123C, 0xFFE11D48, 0xFFFB7185, 0xFFFFF1F2, 0xFFFFFFFF, 0xFFFFE4E6, 0xFFFECDD3,
      0xFFFDA4AF, 0xFF4C0519, 0xFF881337, 0xFF9F1239},
     false},
    {"black", QT_TRANSLATE_NOOP("AppTheme", "Midnight Black (Dark)"),
     {0xFF0F172A, 0xFF1E293B, 0xFF38BDF8, 0xFF7DD3FC, 0xFF090D16, 0xFF131B2E, 0xFF1E293B, 0xFF2A364F,
      0xFF3B4A6B, 0xFFF8FAFC, 0xFFCBD5E1, 0xFF94A3B8},
     true},
    {"white", QT_TRANSLATE_NOOP("AppTheme", "Monochrome Minimal"),
     {0xFF18181B, 0xFF27272A, 0xFF18181B, 0xFF3F3F46, 0xFFFAFAFA, 0xFFFFFFFF, 0xFFF4F4F5, 0xFFE4E4E7,
      0xFFD4D4D8, 0xFF09090B, 0xFF52525B, 0xFF71717A},
     false},
};

// Precondition: kDefaultId must name a row of kPaletteTable, since its lookup result is
// dereferenced without a check.
const AppThemePalette& paletteOrDefault(const QString& id)
{
    const AppThemePaletteMap& all = AppTheme::palettes();
    if (const AppThemePalette* p = all.find(id))
        return *p;
    return *all.find(QString::fromLatin1(AppTheme::kDefaultId));
}

using StyleKit::css;
using StyleKit::withAlpha;

// Quotes each family for the style sheet. {Inter, Noto Sans} gives "Inter", "Noto Sans".
QString familyList(const QStringList& families)
{
    QStringList quoted;
    for (const QString& f : families)
        quoted << QLatin1Char('"') + f + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

// Sizes are in pixels, so they do not follow the screen's point scaling.
QFont makeFont(const QStringList& families, int pixelSize, int weight, qreal letterSpacing = 0.0)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    // A zero spacing leaves the font's default spacing untouched instead of setting it explicitly.
    if (letterSpacing != 0.0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

QPalette makePalette(const AppThemePalette& p)
{
    const QColor white(Qt::white);
    QPalette pal;
    // The same roles are set for all three groups so an inactive window looks like an active one.
    // Disabled differs only in muted text and a border-coloured highlight.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? p.textMuted : p.textPrimary;
        pal.setColor(group, QPalette::Window, p.background);
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Base, p.surface);
        pal.setColor(group, QPalette::AlternateBase, p.surfaceElevated);
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::PlaceholderText, p.textMuted);
        pal.setColor(group, QPalette::Button, p.surface);
        pal.setColor(group, QPalette::ButtonText, text);
        pal.setColor(group, QPalette::BrightText, white);
        pal.setColor(group, QPalette::Highlight, disabled ? p.border : p.accent);
        pal.setColor(group, QPalette::HighlightedText, white);
        pal.setColor(group, QPalette::Link, p.accent);
        pal.setColor(group, QPalette::LinkVisited, p.primaryLight);
        pal.setColor(group, QPalette::ToolTipBase, p.surface);
        pal.setColor(group, QPalette::ToolTipText, p.textPrimary);
        // A dark palette cannot use white for the light bevel. Its elevated surface is lightened
        // by a factor of 130 instead.
        pal.setColor(group, QPalette::Light, p.isDark ? p.surfaceElevated.lighter(130) : white);
        pal.setColor(group, QPalette::Midlight, p.surfaceElevated);
        pal.setColor(group, QPalette::Mid, p.border);
        pal.setColor(group, QPalette::Dark, p.borderStrong);
        pal.setColor(group, QPalette::Shadow, Qt::black);
    }
    return pal;
}

// Styles any widget whose dynamic property textStyle equals the name. "bodySmall" gives
// *[textStyle="bodySmall"] { font-family: …; font-size: 11px; font-weight: 400; color: … }.
QString textStyleRule(const char* name, const QStringList& families, int size, int weight, const QColor& colour)
{
    return QStringLiteral("*[textStyle=\"%1\"] { font-family: %2; font-size: %3px; font-weight: %4; color: %5; }\n")
        .arg(QLatin1String(name), familyList(families))
        .arg(size)
        .arg(weight)
        .arg(css(colour));
}

QString makeStyleSheet(const AppThemePalette& p)
{
    const QString body = familyList(AppTheme::bodyFontFamilies());
    const QString display = familyList(AppTheme::displayFontFamilies());
    const QString danger = css(QColor::fromRgba(AppThemePalette::kDanger));
    const QString inputs = QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox");
    // Appends a suffix to each input class. ":focus" gives "QLineEdit:focus, QTextEdit:focus, …",
    // one selector per class.
    auto each = [&](const QString& suffix) {
        QStringList parts;
        for (const QString& w : inputs.split(QStringLiteral(", ")))
            parts << w + suffix;
        return parts.join(QStringLiteral(", "));
    };

    QString s;
    // Page and dialogs.
    s += QStringLiteral("QMainWindow, *[themeRole=\"page\"] { background-color: %1; }\n").arg(css(p.background));
    s += QStringLiteral("QDialog { background-color: %1; color: %2; }\n").arg(css(p.surface), css(p.textPrimary));
    s += QStringLiteral("QFrame[themeRole=\"dialog\"] { background-color: %1; border: 1px solid %2; border-radius: 12px; }\n")
             .arg(css(p.surface), css(p.border));
    // Cards and dividers.
    s += QStringLiteral("QFrame[themeRole=\"card\"] { background-color: %1; border: 1px solid %2; border-radius: 10px; }\n")
             .arg(css(p.surface), css(p.border));
    // Matches QFrame::HLine (4) as a one-pixel horizontal rule, and any frame marked as a divider.
    s += QStringLiteral("QFrame[frameShape=\"4\"], QFrame[themeRole=\"divider\"] { background-color: %1; border: none; "
                        "min-height: 1px; max-height: 1px; }\n")
             .arg(css(p.border));
    // Matches QFrame::VLine (5) as a one-pixel vertical rule.
    s += QStringLiteral("QFrame[frameShape=\"5\"] { background-color: %1; border: none; min-width: 1px; max-width: 1px; }\n")
             .arg(css(p.border));
    // Input fields: filled with the surface, outlined, 14 x 12 content padding. The focused border is
    // 2px (fractional widths round unevenly), with 1px less padding so the text does not move.
    s += QStringLiteral("%1 { background-color: %2; color: %3; border: 1px solid %4; border-radius: 8px; "
                        "padding: 12px 14px; font-family: %5; font-size: 13px; "
                        "selection-background-color: %6; selection-color: #ffffff; }\n")
             .arg(inputs, css(p.surface), css(p.textPrimary), css(AppTheme::fieldBorderOf(p)), body, css(p.accent));
    // 2px border with 11px/13px padding keeps the content where the 1px border with 12px/14px put
    // it (1+12 = 2+11 and 1+14 = 2+13).
    s += QStringLiteral("%1 { border: 2px solid %2; padding: 11px 13px; }\n").arg(each(QStringLiteral(":focus")), css(p.accent));
    // An error field out of focus keeps the 1px width and padding; only the colour turns to
    // danger.
    s += QStringLiteral("%1 { border: 1px solid %2; padding: 12px 14px; }\n").arg(each(QStringLiteral("[error=\"true\"]")), danger);
    s += QStringLiteral("%1 { border: 2px solid %2; padding: 11px 13px; }\n")
             .arg(each(QStringLiteral("[error=\"true\"]:focus")), danger);
    // Disabled fields keep their frame and change only the text colour.
    s += QStringLiteral("%1 { color: %2; }\n").arg(each(QStringLiteral(":disabled")), css(p.textMuted));
    // The list opens below the field: the style's menu-like list, laid over the field, sizes itself
    // before the style sheet's padding and cuts its last entry.
    s += QStringLiteral("QComboBox { combobox-popup: 0; }\n");
    // The arrow sits inside the rounded outline: without rules of their own the style sheet draws
    // it on a square, framed button over the field's rounded end. The side follows the direction.
    s += QStringLiteral("QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; "
                        "width: 22px; border: none; background: transparent; }\n");
    // Dark palettes take the "dark" arrow image and light ones the "light" image. The images come
    // from the resources that applyToApplication registers.
    s += QStringLiteral("QComboBox::down-arrow { image: url(:/assets/combo_arrow_%1.png); width: 10px; height: 6px; }\n")
             .arg(p.isDark ? QStringLiteral("dark") : QStringLiteral("light"));
    s += QStringLiteral("QComboBox QAbstractItemView { background-color: %1; color: %2; border: 1px solid %3; "
                        "selection-background-color: %4; selection-color: #ffffff; }\n")
             .arg(css(p.surface), css(p.textPrimary), css(p.border), css(p.accent));
    // Filled buttons. The style sheet's own alignment of icon and label keeps them side by side
    // in right to left; the style's default layout draws the label at the far end of the button
    // and leaves the icon in the middle.
    s += QStringLiteral("QPushButton { text-align: center; }\n");
    s += QStringLiteral("QPushButton { background-color: %1; color: #ffffff; border: none; border-radius: 8px; "
                        "padding: 14px 20px; font-family: %2; font-size: 14px; font-weight: 700; }\n")
             .arg(css(p.accent), display);
    // QColor::darker divides the brightness by the factor over 100: 108 gives a slightly darker
    // hover and 118 a darker pressed state.
    s += QStringLiteral("QPushButton:hover { background-color: %1; }\n").arg(css(p.accent.darker(108)));
    s += QStringLiteral("QPushButton:pressed { background-color: %1; }\n").arg(css(p.accent.darker(118)));
    // A disabled filled button is drawn in translucent text colour rather than a grey from the
    // palette, so it suits light and dark palettes alike.
    s += QStringLiteral("QPushButton:disabled { background-color: %1; color: %2; }\n")
             .arg(css(withAlpha(p.textPrimary, 0.12)), css(withAlpha(p.textPrimary, 0.38)));
    // Outlined buttons.
    s += QStringLiteral("QPushButton[variant=\"outlined\"] { background-color: transparent; color: %1; "
                        "border: 1px solid %2; font-weight: 600; }\n")
             .arg(css(p.textSecondary), css(p.border));
    s += QStringLiteral("QPushButton[variant=\"outlined\"]:hover { background-color: %1; }\n")
             .arg(css(withAlpha(p.textSecondary, 0.08)));
    s += QStringLiteral("QPushButton[variant=\"outlined\"]:pressed { background-color: %1; }\n")
             .arg(css(withAlpha(p.textSecondary, 0.12)));
    s += QStringLiteral("QPushButton[variant=\"outlined\"]:disabled { background-color: transparent; color: %1; "
                        "border: 1px solid %2; }\n")
             .arg(css(withAlpha(p.textPrimary, 0.38)), css(withAlpha(p.textPrimary, 0.12)));
    // Text buttons.
    s += QStringLiteral("QPushButton[variant=\"text\"] { background-color: transparent; color: %1; border: none; "
                        "border-radius: 8px; padding: 8px 12px; font-family: %2; font-size: 14px; font-weight: 600; }\n")
             .arg(css(p.accent), body);
    s += QStringLiteral("QPushButton[variant=\"text\"]:hover { background-color: %1; }\n").arg(css(withAlpha(p.accent, 0.08)));
    s += QStringLiteral("QPushButton[variant=\"text\"]:pressed { background-color: %1; }\n").arg(css(withAlpha(p.accent, 0.12)));
    s += QStringLiteral("QPushButton[variant=\"text\"]:disabled { background-color: transparent; color: %1; }\n")
             .arg(css(withAlpha(p.textPrimary, 0.38)));
    // Button shapes chosen by a property: a square glyph button, a denser outlined button, and a
    // rounded pill without a menu arrow.
    s += QStringLiteral("QPushButton[glyphButton=\"true\"] { padding: 0; font-size: 20px; }\n");
    // Both properties must be set; the rule combines two attribute selectors.
    s += QStringLiteral("QPushButton[variant=\"outlined\"][dense=\"true\"] { padding: 8px 14px; }\n");
    s += QStringLiteral("QPushButton[pill=\"true\"] { border-radius: 16px; padding: 7px 16px; }\n");
    s += QStringLiteral("QPushButton[pill=\"true\"]::menu-indicator { width: 0; image: none; }\n");
    // Text styles.
    const QStringList bodyF = AppTheme::bodyFontFamilies();
    const QStringList displayF = AppTheme::displayFontFamilies();
    // These rules repeat getThemeData's sizes and weights for widgets styled by property, so both
    // ways of styling text agree.
    s += textStyleRule("headlineLarge", displayF, 30, 700, p.textPrimary);
    s += textStyleRule("headlineMedium", displayF, 24, 700, p.textPrimary);
    s += textStyleRule("titleLarge", displayF, 18, 600, p.textPrimary);
    s += textStyleRule("titleMedium", displayF, 15, 500, p.textPrimary);
    s += textStyleRule("bodyLarge", bodyF, 15, 400, p.textPrimary);
    s += textStyleRule("bodyMedium", bodyF, 13, 400, p.textSecondary);
    s += textStyleRule("bodySmall", bodyF, 11, 400, p.textMuted);
    s += textStyleRule("inputLabel", bodyF, 13, 400, p.textSecondary);
    // Exists only in the style sheet; no font of AppThemeData matches it.
    s += textStyleRule("inputLabelFocused", bodyF, 13, 700, p.accent);
    return s;
}

} // namespace

const AppThemePaletteMap& AppTheme::palettes()
{
    // Built once on first use, and the table is not read again.
    static const AppThemePaletteMap map = [] {
        std::vector<AppThemePalette> all;
        for (const PaletteColumn& c : kPaletteTable)
            all.push_back(makePalette(c));
        return AppThemePaletteMap(std::move(all));
    }();
    return map;
}

Notifier* AppTheme::themeNotifier()
{
    // Starts at the default id until init or setTheme sets another.
    static Notifier notifier(QString::fromLatin1(kDefaultId));
    return &notifier;
}

QString AppTheme::currentThemeId() { return themeNotifier()->value(); }
// An id that names no palette reads as the default palette.
const AppThemePalette& AppTheme::currentPalette() { return paletteOrDefault(currentThemeId()); }

QColor AppTheme::primary() { return currentPalette().primary; }
QColor AppTheme::primaryLight() { return currentPalette().primaryLight; }
QColor AppTheme::accent() { return currentPalette().accent; }
QColor AppTheme::accentLight() { return currentPalette().accentLight; }
QColor AppTheme::background() { return currentPalette().background; }
QColor AppTheme::surface() { return currentPalette().surface; }
QColor AppTheme::surfaceElevated() { return currentPalette().surfaceElevated; }
QColor AppTheme::border() { return currentPalette().border; }
QColor AppTheme::textPrimary() { return currentPalette().textPrimary; }
QColor AppTheme::textSecondary() { return currentPalette().textSecondary; }
QColor AppTheme::textMuted() { return currentPalette().textMuted; }
QColor AppTheme::fieldBorder() { return fieldBorderOf(currentPalette()); }
QColor AppTheme::fieldBorderOf(const AppThemePalette& p)
{
    // The border is passed through StyleKit::legibleOn against the surface and then against the
    // background. The result is used both by the input rule of the style sheet and by
    // fieldBorder().
    return StyleKit::legibleOn(StyleKit::legibleOn(p.border, p.surface, 3.0), p.background, 3.0);
}
bool AppTheme::isDark() { return currentPalette().isDark; }

QStringList AppTheme::fallbackFontFamilies()
{
    // Latin texts fall back to Noto Sans or DejaVu Sans; Arabic texts to Noto Sans Arabic UI, which
    // carries no Latin letters and so is passed over for them.
    return {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("DejaVu Sans")};
}

QStringList AppTheme::withInstalledFallbacks(const QString& named, const QStringList& installedFamilies)
{
    // The named face always comes first, so fallbacks only supply letters it lacks.
    QStringList families{named};
    for (const QString& fallback : fallbackFontFamilies()) {
        if (installedFamilies.contains(fallback, Qt::CaseInsensitive))
            families << fallback;
    }
    // Without any of them installed the whole list stays: nothing is gained by leaving names out.
    return families.size() > 1 ? families : QStringList{named} + fallbackFontFamilies();
}

namespace {
// A fallback that is not installed is not named: the toolkit would stand the nearest face
// fontconfig offers in its place (on Debian 12 the Arabic face again), load that face once more
// for every size and weight, find no letter in it the first face lacked, and only then go on to
// the next family. The fonts installed are read once, when a list is first asked for with the
// application's font database at hand.
QStringList familiesFor(const QString& named, std::optional<QStringList>& cached)
{
    if (cached)
        return *cached;
    // Without a QGuiApplication the font database cannot be asked. The full list is returned
    // uncached, so a later call made once the application exists still reads the installed fonts.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QStringList{named} + AppTheme::fallbackFontFamilies();
    cached = AppTheme::withInstalledFallbacks(named, QFontDatabase::families());
    return *cached;
}
} // namespace

QStringList AppTheme::bodyFontFamilies()
{
    // Each list has its own cache, so body and display families are looked up separately.
    static std::optional<QStringList> cached;
    return familiesFor(QStringLiteral("Inter"), cached);
}

QStringList AppTheme::displayFontFamilies()
{
    static std::optional<QStringList> cached;
    return familiesFor(QStringLiteral("Outfit"), cached);
}

AppThemeData AppTheme::getThemeData(const QString& id)
{
    // An unknown id yields the default palette's data, and paletteId reports the palette actually
    // used.
    const AppThemePalette& p = paletteOrDefault(id);
    const QColor white(Qt::white);
    const QStringList body = bodyFontFamilies();
    const QStringList display = displayFontFamilies();

    AppThemeData t;
    t.paletteId = p.id;
    t.isDark = p.isDark;
    t.scaffoldBackground = p.background;
    t.primaryColor = p.primary;
    t.colorScheme = AppColorScheme{p.isDark, p.accent, white, p.primary, white,
                                   QColor::fromRgba(AppThemePalette::kDanger), white, p.surface, p.textPrimary};
    // The application font matches the inputs' 13px body face in the style sheet.
    t.font = makeFont(body, 13, 400);
    t.headlineLarge = {makeFont(display, 30, 700), p.textPrimary};
    t.headlineMedium = {makeFont(display, 24, 700), p.textPrimary};
    t.titleLarge = {makeFont(display, 18, 600), p.textPrimary};
    t.titleMedium = {makeFont(display, 15, 500), p.textPrimary};
    t.bodyLarge = {makeFont(body, 15, 400), p.textPrimary};
    t.bodyMedium = {makeFont(body, 13, 400), p.textSecondary};
    t.bodySmall = {makeFont(body, 11, 400), p.textMuted};
    // The same palette feeds both the QPalette and the style sheet, so widgets the sheet does not
    // style still use its colours.
    t.palette = makePalette(p);
    t.styleSheet = makeStyleSheet(p);
    return t;
}

AppThemeData AppTheme::currentThemeData() { return getThemeData(currentThemeId()); }

void AppThemeData::applyToApplication() const
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a QApplication, for example in a core-only process, nothing is applied.
    if (!app)
        return;
    // The style sheet draws images of the static core's resources (the drop-down arrow).
    static const bool assetsRegistered = [] {
        Q_INIT_RESOURCE(assets);
        return true;
    }();
    Q_UNUSED(assetsRegistered);
    // The style is replaced only when it is not Fusion already, so repeated calls keep the current
    // style object.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The palette is set after the style because switching the style resets the application
    // palette.
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    // The style sheet comes last and overrides the palette for every widget it matches.
    app->setStyleSheet(styleSheet);
}

BoxDecoration AppTheme::cardDecoration()
{
    const AppThemePalette& p = currentPalette();
    BoxDecoration d;
    // Colour, border width and radius follow the style sheet's card rule, so painted cards and
    // styled card frames look alike.
    d.color = p.surface;
    d.borderColor = p.border;
    d.borderWidth = 1.0;
    d.borderRadius = 10.0;
    // Dark palettes need a much stronger shadow to show against their dark background.
    d.shadowColor = withAlpha(QColor(Qt::black), p.isDark ? 0.25 : 0.03);
    d.shadowOffset = QPointF(0.0, 4.0);
    d.shadowBlurRadius = 10.0;
    d.shadowSpreadRadius = 0.0;
    return d;
}

QFuture<bool> AppTheme::setTheme(const QString& id)
{
    // An unknown id changes nothing and stores nothing.
    if (!palettes().contains(id))
        return QtFuture::makeReadyFuture(false);
    // The notifier changes before the write, so the screen follows the new theme even when the
    // preference write fails. The future reports only the write.
    themeNotifier()->setValue(id);
    return PreferencesStore::instance().setText(QString::fromLatin1(kPreferenceKey), id);
}

void AppTheme::init()
{
    PreferencesStore& store = PreferencesStore::instance();
    // If the preferences cannot be loaded, the default theme stays.
    if (!store.load())
        return;
    const std::optional<QString> stored = store.text(QString::fromLatin1(kPreferenceKey));
    // A stored id naming no palette is ignored. init only sets the id; applying it to the
    // application is left to applyToApplication.
    if (stored && palettes().contains(*stored))
        themeNotifier()->setValue(*stored);
}

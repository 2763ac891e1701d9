#pragma once
// The colour service: the nine palettes, the current palette and its observable id, the toolkit
// theme built from a palette (a QPalette plus a generated style sheet, on the Fusion style), the
// standard card decoration and the palette chooser.
//
// Every screen reads its colours through the getters below at each refresh; nothing is cached, so a
// value read while re-rendering always matches the current palette.
#include "theme/app_theme_palette.h"
#include "base/notifier.h"

#include <QColor>
#include <QFuture>
#include <QFont>
#include <QPalette>
#include <QPointF>
#include <QString>
#include <QStringList>

class QWidget;
class ThemeSelectionDialog;

// A text style of the theme: font (family list, pixel size, weight) and colour.
struct AppTextStyle {
    QFont font;
    QColor color;
    bool operator==(const AppTextStyle&) const = default;
};

// The colours the toolkit's widgets take their roles from.
struct AppColorScheme {
    bool isDark = false;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    bool operator==(const AppColorScheme&) const = default;
};

// The toolkit theme of one palette. Apply it with applyToApplication(), or by hand with
// qApp->setPalette(palette), qApp->setFont(font) and qApp->setStyleSheet(styleSheet) on the Fusion
// style.
//
// The style sheet styles the standard widgets (inputs, push buttons, dialogs, dividers) and a few
// dynamic properties screens set on their widgets:
//   QPushButton  variant = "outlined" | "text"   (no variant: the filled accent button)
//   inputs       error = true                    (the error border)
//   QFrame       themeRole = "card" | "dialog" | "divider";  any widget: themeRole = "page"
//   any widget   textStyle = "headlineLarge" | "headlineMedium" | "titleLarge" | "titleMedium"
//                          | "bodyLarge" | "bodyMedium" | "bodySmall" | "inputLabel" | "inputLabelFocused"
// A property changed after the widget was shown needs style()->unpolish/polish to take effect.
struct AppThemeData {
    QString paletteId; // the palette the theme was built from ("default" for an unknown id)
    bool isDark = false;
    QColor scaffoldBackground;
    QColor primaryColor;
    AppColorScheme colorScheme;
    QFont font; // the default font: "Inter" 13 with the installed fallbacks
    AppTextStyle headlineLarge;
    AppTextStyle headlineMedium;
    AppTextStyle titleLarge;
    AppTextStyle titleMedium;
    AppTextStyle bodyLarge;
    AppTextStyle bodyMedium;
    AppTextStyle bodySmall;
    QPalette palette;
    QString styleSheet;

    bool operator==(const AppThemeData&) const = default;

    // Fusion style (when another style is set), palette, default font and style sheet on qApp.
    void applyToApplication() const;
};

// A box look: fill, border, corner radius and one drop shadow.
struct BoxDecoration {
    QColor color;
    QColor borderColor;
    qreal borderWidth = 1.0;
    qreal borderRadius = 10.0;
    QColor shadowColor;
    QPointF shadowOffset{0.0, 4.0};
    qreal shadowBlurRadius = 10.0;
    qreal shadowSpreadRadius = 0.0;

    bool operator==(const BoxDecoration&) const = default;

    // Gives the widget this look: the box painted behind it (for the widget alone, not its
    // children) and a drop shadow below it, both reused when the widget already has them. Call it
    // again on a palette change. Defined by the widgets' styling kit (widgets/style_kit.cpp), which
    // paints it; the theme itself builds no widget.
    void applyTo(QWidget* widget) const;
};

class AppTheme {
public:
    AppTheme() = delete;

    // The nine palettes in table order.
    static const AppThemePaletteMap& palettes();

    // The current palette id; "default" until init or setTheme changes it.
    static Notifier* themeNotifier();
    static QString currentThemeId();
    // The palette named by the current id; the "default" palette when it names none.
    static const AppThemePalette& currentPalette();

    static QColor primary();
    static QColor primaryLight();
    static QColor accent();
    // The indigo of warehouses and stock movements, the same in every palette.
    static QColor indigo() { return QColor(0xFF3F51B5u); }
    static QColor accentLight();
    static QColor background();
    static QColor surface();
    static QColor surfaceElevated();
    static QColor border();
    static QColor textPrimary();
    static QColor textSecondary();
    static QColor textMuted();
    // The edge of an input field or an unticked box: the palette's border colour, deepened (or
    // lifted, in a dark palette) until it stands out at 3:1 from both the page and the cards.
    static QColor fieldBorder();
    static QColor fieldBorderOf(const AppThemePalette& palette);
    static bool isDark();

    // The theme of the palette with this id; the "default" palette's theme for an unknown id.
    static AppThemeData getThemeData(const QString& id);
    static AppThemeData currentThemeData();

    // The standard card look of the current palette, computed at each call.
    static BoxDecoration cardDecoration();

    // Switches to a known palette and stores the choice under "app_theme_id". An unknown id changes
    // and stores nothing (a future ready with false). Otherwise the notifier changes first, then the
    // preference is written off the UI thread; the future yields the write's outcome, and the palette
    // stays in force either way.
    static QFuture<bool> setTheme(const QString& id);

    // Restores the stored palette when it names a known one; anything else leaves the current one.
    static void init();

    // Opens the palette chooser over the parent's window (the active window when null). It stays
    // open while tiles are chosen and closes with its close button, "Done", Escape or a click
    // outside its panel. The dialog deletes itself when closed. Defined beside the dialog
    // (widgets/theme_selection_dialog.cpp).
    static ThemeSelectionDialog* showThemeSelectionDialog(QWidget* parent);

    // Font families with the installed fallbacks: body texts ("Inter") and display texts ("Outfit").
    static QStringList bodyFontFamilies();
    static QStringList displayFontFamilies();
    // The fallbacks, in order, whether installed or not.
    static QStringList fallbackFontFamilies();
    // `named` first, then the fallbacks among `installedFamilies` (all of them when none is).
    static QStringList withInstalledFallbacks(const QString& named, const QStringList& installedFamilies);

    static constexpr const char* kPreferenceKey = "app_theme_id";
    static constexpr const char* kDefaultId = "default";
};

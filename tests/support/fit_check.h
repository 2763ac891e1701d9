#pragma once
// What the fit tests share: a window judged once its layout has settled, and a picture of what
// was judged when KESTROVA_SWEEP_SHOTS names a folder.
#include "layout_audit.h"
#include "temp_prefs.h"
#include "theme/app_theme.h"
#include "utils/app_locale.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

namespace FitCheck {

// Switches the application to `theme` and `language` (false when a preference could not be
// written). Under the application's root window the root restyles itself on the switch; a test
// without it asks for `restyle`: the palette, fonts, style sheet and direction the shell gives.
inline bool useLook(const QString& theme, const QString& language, bool restyle = false)
{
    if (AppTheme::currentThemeId() != theme && !TempPrefs::written(AppTheme::setTheme(theme)))
        return false;
    if (AppLocale::currentLocale() != language && !TempPrefs::written(AppLocale::setLocale(language)))
        return false;
    if (restyle) {
        AppTheme::currentThemeData().applyToApplication();
        QGuiApplication::setLayoutDirection(AppLocale::isArabic() ? Qt::RightToLeft : Qt::LeftToRight);
    }
    return true;
}

// Lists fill, look-ups answer, sheets slide in and layouts settle over a few turns: the findings
// once two looks a moment apart agree. `window` names what to look at on each look (null stops
// the looking: the window went away); `keep` picks the findings that count.
inline QList<LayoutAudit::Finding> settledFindings(const std::function<QWidget*()>& window,
                                                   const LayoutAudit::Options& options = {},
                                                   const std::function<bool(const LayoutAudit::Finding&)>& keep = {},
                                                   int firstWait = 30, int nextWait = 60)
{
    QList<LayoutAudit::Finding> findings;
    QStringList previous;
    for (int look = 0; look < 40; ++look) {
        QTest::qWait(look == 0 ? firstWait : nextWait);
        QWidget* shown = window();
        if (!shown)
            break;
        findings.clear();
        QStringList lines;
        for (const LayoutAudit::Finding& f : LayoutAudit::audit(shown, options))
            if (!keep || keep(f)) {
                findings << f;
                lines << f.line();
            }
        lines.sort();
        if (look > 0 && lines == previous)
            break;
        previous = lines;
    }
    return findings;
}

inline QList<LayoutAudit::Finding> settledFindings(QWidget* window, const LayoutAudit::Options& options = {})
{
    return settledFindings([window] { return window; }, options);
}

// Each finding's line once, sorted.
inline QStringList linesOf(const QList<LayoutAudit::Finding>& findings)
{
    QStringList lines;
    for (const LayoutAudit::Finding& f : findings)
        lines << f.line();
    lines.sort();
    lines.removeDuplicates();
    return lines;
}

// KESTROVA_SWEEP_SHOTS=<folder> keeps a picture of `window` as the test saw it, named after the
// test row (after `prefix`, before `suffix`).
inline void keepShot(QWidget* window, const QString& prefix = {}, const QString& suffix = {})
{
    const QString shots = qEnvironmentVariable("KESTROVA_SWEEP_SHOTS");
    if (shots.isEmpty() || !window)
        return;
    QDir().mkpath(shots);
    QString name = QString::fromUtf8(QTest::currentDataTag());
    if (!suffix.isEmpty())
        name += QLatin1Char(' ') + suffix;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    window->grab().save(shots + QLatin1Char('/') + prefix + name + QStringLiteral(".png"));
}

} // namespace FitCheck

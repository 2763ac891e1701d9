#pragma once
// The main of a benchmark of the application's widgets and stores: a widgets application offscreen
// (unless QT_QPA_PLATFORM says otherwise) with the real program's settings names and preferences
// in a temporary folder. `prepare` runs before the first benchmark.
#include "prefs/preferences_store.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("com.kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova (K&V) Zadadoriva Dorer AZA"));
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir prefsDir;
    PreferencesStore::instance().resetForTesting(prefsDir.filePath(QStringLiteral("prefs.json")));
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PreferencesStore::instance().resetForTesting();
    return 0;
}

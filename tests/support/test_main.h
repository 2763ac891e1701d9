#pragma once
// The main of every test executable: a widgets application in test mode, the settings names of
// the real program, and preferences that never touch a real user's file.
#include "utils/preferences_store.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

namespace TestSupport {
inline void prepareApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("com.kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova (K&V) Zadadoriva Dorer AZA"));
    QStandardPaths::setTestModeEnabled(true);
    PreferencesStore::instance().resetForTesting();
}
} // namespace TestSupport

#define KESTROVA_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char** argv)                                                                    \
    {                                                                                                  \
        QApplication app(argc, argv);                                                                  \
        TestSupport::prepareApplication();                                                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }

#pragma once
// The main of every test executable: a widgets application in test mode, the settings names of
// the real program, and preferences that never touch a real user's file.
#include "utils/preferences_store.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

// Waits for a condition end as soon as it holds; the limit only decides when a test gives up.
// Qt's default of five seconds is too short on a loaded two-core machine or under the
// sanitizers, so every test waits up to a minute.
#ifndef KESTROVA_TRY_TIMEOUT_MS
#define KESTROVA_TRY_TIMEOUT_MS 60000
#endif
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, KESTROVA_TRY_TIMEOUT_MS)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, KESTROVA_TRY_TIMEOUT_MS)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, KESTROVA_TRY_TIMEOUT_MS)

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

#pragma once
// The main of every test executable: a widgets application in test mode (a core application for
// the tests of the core, which link no widgets), the settings names of the real program, and
// preferences that never touch a real user's file.
#include "prefs/preferences_store.h"

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#else
#include <QCoreApplication>
#endif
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
#if defined(QT_WIDGETS_LIB)
using TestApplication = QApplication;
#else
using TestApplication = QCoreApplication;
#endif

inline void prepareApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("com.kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova (K&V) Zadadoriva Dorer AZA"));
    QStandardPaths::setTestModeEnabled(true);
    PreferencesStore::instance().resetForTesting();
}
} // namespace TestSupport

#if defined(KESTROVA_TEST_GROUP)
// Built into a group executable (tests/CMakeLists.txt): the unit registers its class under its
// file's name, and the group's one main runs the unit named first on its command line, so
// `tests_group_3 tst_tax -v2` is what `tst_tax -v2` was.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace TestSupport {
struct TestUnit {
    const char* file; // the unit's source, as __FILE__ names it
    QObject* (*make)();
};

inline std::vector<TestUnit>& testUnits()
{
    static std::vector<TestUnit> units;
    return units;
}

inline bool addTestUnit(const char* file, QObject* (*make)())
{
    testUnits().push_back({file, make});
    return true;
}

// "tst_tax" for ".../tests/tst_tax.cpp".
inline std::string_view testUnitName(std::string_view file)
{
    const auto slash = file.find_last_of('/');
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    const auto dot = file.rfind('.');
    return dot == std::string_view::npos ? file : file.substr(0, dot);
}

inline int runTestUnit(int argc, char** argv)
{
    const TestUnit* unit = nullptr;
    for (const TestUnit& u : testUnits())
        if (argc > 1 && testUnitName(u.file) == argv[1]) unit = &u;
    if (!unit) {
        std::fprintf(stderr, "Usage: %s UNIT [Qt Test options]; the units here:\n", argc > 0 ? argv[0] : "tests");
        for (const TestUnit& u : testUnits()) {
            const std::string_view name = testUnitName(u.file);
            std::fprintf(stderr, "  %.*s\n", int(name.size()), name.data());
        }
        return 2;
    }
    // The unit's name leaves the command line: Qt and Qt Test read the rest as their own options.
    std::vector<char*> args{argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    int count = argc - 1;
    TestSupport::TestApplication app(count, args.data());
    TestSupport::prepareApplication();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> tc(unit->make());
    QTest::setMainSourcePath(unit->file, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(tc.get(), count, args.data());
}
} // namespace TestSupport

#define KESTROVA_TEST_MAIN(TestObject)                                                                 \
    [[maybe_unused]] static const bool kestrovaTestUnitAdded =                                         \
        ::TestSupport::addTestUnit(__FILE__, []() -> QObject* { return new TestObject; });
#define KESTROVA_TEST_GROUP_MAIN()                                                                     \
    int main(int argc, char** argv) { return ::TestSupport::runTestUnit(argc, argv); }
#else
#define KESTROVA_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char** argv)                                                                    \
    {                                                                                                  \
        TestSupport::TestApplication app(argc, argv);                                                  \
        TestSupport::prepareApplication();                                                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }
#endif

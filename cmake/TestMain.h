#pragma once
// Part of the tests' precompiled header. A QtTest test file ends in QTEST_MAIN (or its
// GUILESS/APPLESS kin), which would define main(); here it registers the test instead, so that
// the test files of an area build into one program, and cmake/TestMain.cpp runs the test that
// the program is asked for. The test runs exactly as its own main() would have run it: the same
// application object, attributes and source path.
#include <QtTest/QtTest>

namespace rbtest {
using Run = int (*)(int argc, char *argv[]);
// Adds the test of `file` (a __FILE__), named by the file's name without folder or extension.
int add(const char *file, Run run);
} // namespace rbtest

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                            \
    static int rbtestRun_##TestObject(int argc, char *argv[])                                           \
    {                                                                                                   \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                             \
        __VA_ARGS__                                                                                     \
        TestObject tc;                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                      \
        return QTest::qExec(&tc, argc, argv);                                                           \
    }                                                                                                   \
    [[maybe_unused]] static const int rbtestAdded_##TestObject = rbtest::add(__FILE__, rbtestRun_##TestObject);

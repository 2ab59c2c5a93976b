#pragma once

#include "support/walk/Walk.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <unistd.h>

// What every check of the walk shares: a screen of a desktop's size for the offscreen platform
// (so that the main window and its sheets stand as they would), and the verdict at the end.
namespace walk {

// Fails the running test on the findings that the known-findings file does not list, unless
// RB_WALK_REPORT_ONLY is set; the report is written either way.
inline bool judge(const Findings &findings)
{
    const QStringList fresh = findings.verdict();
    if (fresh.isEmpty() || reportOnly())
        return true;
    QTest::qFail(qPrintable(QStringLiteral("%1 new finding(s), report in %2:\n%3")
                                .arg(fresh.size())
                                .arg(findings.reportPath(), fresh.join(QLatin1Char('\n')))),
                 __FILE__, __LINE__);
    return false;
}

// The offscreen platform's notes on what it cannot do with windows say nothing about the
// program: they are left out of the test's log (call it once the test runs, in initTestCase, so
// that the test's own handler gets everything else).
inline void quietPlatformNotes()
{
    static QtMessageHandler passOn = nullptr;
    passOn = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (message.startsWith(QLatin1String("This plugin does not support")))
            return;
        if (passOn)
            passOn(type, context, message);
    });
}

// Runs a walk's test object with a 2560×1600 screen of 96 dpi.
template <class Test>
int runTest(int argc, char *argv[])
{
    const QString config = QDir::tempPath() + QStringLiteral("/rb-walk-screen-%1.json").arg(::getpid());
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(R"({"screens":[{"name":"walk","x":0,"y":0,"width":2560,"height":1600,"logicalDpi":96}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    }
    QApplication app(argc, argv);
    Test test;
    const int result = QTest::qExec(&test, argc, argv);
    QFile::remove(config);
    return result;
}

} // namespace walk

#define WALK_TEST_MAIN(Test)                                                                                  \
    int main(int argc, char *argv[])                                                                          \
    {                                                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                                            \
        return walk::runTest<Test>(argc, argv);                                                               \
    }

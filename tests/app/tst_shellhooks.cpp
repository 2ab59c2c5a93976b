// The hooks through which a screen reaches a sheet or selection of an area above it.

#include "app/ShellHooks.h"
#include "core/AppStore.h"

#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

// Checks a static set of callbacks keyed by hook: provide() hands one in, run() calls it and
// reports whether there was one, and clearForTesting() empties the set. The callbacks here record
// their calls in place of real screens. The set outlives each test, so it has to be emptied
// between them.
class ShellHooksTest : public QObject {
    Q_OBJECT

private slots:
    // The callbacks capture a test's locals by reference, so one left behind would refer to
    // objects that are gone. QtTest calls this after each data row too.
    void cleanup() { ShellHooks::clearForTesting(); }

    // Each hook reaches only what was handed in for it, with the store, the parent and the date.
    void eachHookRunsItsOwn_data()
    {
        QTest::addColumn<int>("hook");
        QTest::newRow("upload sheet") << int(ShellHooks::Hook::uploadSheet);
        QTest::newRow("travel editor") << int(ShellHooks::Hook::travelEditor);
        QTest::newRow("advance day") << int(ShellHooks::Hook::advanceDay);
    }
    void eachHookRunsItsOwn()
    {
        QFETCH(int, hook);
        AppStore store;
        QWidget parent;
        QMap<int, QString> calls;
        // All three are handed in though a row runs one, so reaching a wrong or a second hook
        // shows as another entry in calls.
        for (const auto h : {ShellHooks::Hook::uploadSheet, ShellHooks::Hook::travelEditor, ShellHooks::Hook::advanceDay}) {
            ShellHooks::provide(h, [&calls, &store, &parent, h](AppStore &s, QWidget *p, const QString &date) {
                QCOMPARE(&s, &store);
                QCOMPARE(p, &parent);
                calls.insert(int(h), date);
            });
        }
        QVERIFY(ShellHooks::run(ShellHooks::Hook(hook), store, &parent, u"2025-03-02"_s));
        // A callback whose own checks failed has returned before its insert, so the map stays
        // empty and this fails too.
        QCOMPARE(calls, (QMap<int, QString>{{hook, u"2025-03-02"_s}}));
    }

    void withoutHandInNothingRuns()
    {
        AppStore store;
        int calls = 0;
        ShellHooks::provide(ShellHooks::Hook::uploadSheet, [&](AppStore &, QWidget *, const QString &) { ++calls; });
        // Another hook's callback is no fallback: run() returns false.
        QVERIFY(!ShellHooks::run(ShellHooks::Hook::travelEditor, store, nullptr));
        ShellHooks::clearForTesting();
        QVERIFY(!ShellHooks::run(ShellHooks::Hook::uploadSheet, store, nullptr));
        QCOMPARE(calls, 0);
    }

    void aNewHandInReplacesTheOld()
    {
        AppStore store;
        QStringList calls;
        ShellHooks::provide(ShellHooks::Hook::advanceDay, [&](AppStore &, QWidget *, const QString &) { calls << u"old"_s; });
        ShellHooks::provide(ShellHooks::Hook::advanceDay, [&](AppStore &, QWidget *, const QString &) { calls << u"new"_s; });
        QVERIFY(ShellHooks::run(ShellHooks::Hook::advanceDay, store, nullptr, u"2025-03-02"_s));
        QCOMPARE(calls, QStringList{u"new"_s});
    }
};

QTEST_MAIN(ShellHooksTest)
#include "tst_shellhooks.moc"

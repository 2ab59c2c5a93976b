#pragma once

#include <QtCore/QString>
#include <QtTest/QtTest>

namespace test {

// The cases of an area's kept copy decoded ahead, off the main thread: the tour it was decoded
// for ("preparedFor": empty for the stored session's last tour), whether the file on disk was
// written anew since ("writtenAnew"), and whether the service answers the load ("answers").
// The copy may show only for `tour` itself, unchanged on disk, with the service out of reach.
inline void keptAheadCases(const QString &tour)
{
    QTest::addColumn<QString>("preparedFor");
    QTest::addColumn<bool>("writtenAnew");
    QTest::addColumn<bool>("answers");
    QTest::newRow("the stored session's last tour") << QString() << false << false;
    QTest::newRow("the tour") << tour << false << false;
    QTest::newRow("the tour, written anew since") << tour << true << false;
    QTest::newRow("another tour") << QStringLiteral("t-other") << false << false;
    QTest::newRow("the service answers") << tour << false << true;
}

} // namespace test

#pragma once

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

// Pictures for a reviewer: a widget saved as PNG under $RB_TEST_OUTPUT/<folder> (the build's
// test-output folder; a temporary one when unset). Returns the file's path.
namespace test {

inline QString screenshotPath(const QString &folder, const QString &name)
{
    QString root = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (root.isEmpty())
        root = QDir::tempPath() + QStringLiteral("/rb-test-output");
    const QString dir = root + QLatin1Char('/') + folder;
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

inline QString screenshot(QWidget *widget, const QString &folder, const QString &name)
{
    const QString path = screenshotPath(folder, name);
    widget->grab().save(path);
    return path;
}

} // namespace test

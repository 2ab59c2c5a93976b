#include "design/RBAssets.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

// The resources are compiled into this static library; registering them from code that the
// program certainly links keeps the linker from dropping them.
static void initDesignResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(design);
        return true;
    }();
    Q_UNUSED(done);
}

namespace RBAssets {

QString path(const QString &name)
{
    initDesignResources();
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QString file = QStringLiteral(":/design/images/") + name + QStringLiteral(".svg");
    return QFile::exists(file) ? file : QString();
}

QStringList names()
{
    initDesignResources();
    QStringList out;
    for (const QString &file : QDir(QStringLiteral(":/design/images")).entryList({QStringLiteral("*.svg")}, QDir::Files))
        out << file.chopped(4);
    return out;
}

bool has(const QString &name)
{
    return !path(name).isEmpty();
}

} // namespace RBAssets

/*
 * Turns an image's bare name into a path in the compiled-in resources and reads its size without
 * rendering it. The lookups by name go through path(), which registers the resources first and
 * answers an empty text for a name it can't resolve; names() lists the folder itself. viewSize()
 * parses the SVG only as far as its root element and keeps the answer for later calls.
 */
#include "design/RBAssets.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>

// The resources are compiled into this static library; registering them from code that the
// program certainly links keeps the linker from dropping them.
static void initDesignResources()
{
    // A static local runs its initialiser once, so later calls cost only a check. The function
    // stands outside the namespace because Q_INIT_RESOURCE can't be used inside one.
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
    // A slash would reach into another folder, so such a name counts as unknown.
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

std::optional<QSizeF> viewSize(const QString &name)
{
    static QHash<QString, std::optional<QSizeF>> known;
    // Failures are remembered too: an unknown name doesn't touch the resources again.
    if (const auto it = known.constFind(name); it != known.constEnd())
        return *it;
    std::optional<QSizeF> size;
    QFile file(path(name));
    if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&file);
        while (!xml.atEnd() && !xml.isStartElement())
            xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("svg")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            // Commas and runs of blanks both separate numbers here: "0,0, 24 16" becomes four
            // parts, and the last two give 24 by 16.
            const QStringList box = attributes.value(QLatin1String("viewBox"))
                                        .toString()
                                        .replace(QLatin1Char(','), QLatin1Char(' '))
                                        .simplified()
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool okW = false, okH = false;
            qreal w = 0, h = 0;
            if (box.size() == 4) {
                w = box.at(2).toDouble(&okW);
                h = box.at(3).toDouble(&okH);
            } else {
                w = attributes.value(QLatin1String("width")).toDouble(&okW);
                h = attributes.value(QLatin1String("height")).toDouble(&okH);
            }
            if (okW && okH && w > 0 && h > 0)
                size = QSizeF(w, h);
        }
    }
    known.insert(name, size);
    return size;
}

} // namespace RBAssets

/*
 * Translates a symbol name into a mascot pose through a hash. The table is written as rows of one
 * pose with its symbols, which reads well, and is turned around on the first call into a
 * symbol-to-pose map that later calls share.
 */
#include "design/RBMascot.h"

#include <QtCore/QHash>

namespace RBMascot {

QString name(const QString &symbol)
{
    // A static local, so the lambda runs once and the map is never changed afterwards.
    static const QHash<QString, QString> poses = [] {
        struct Row {
            const char *pose;
            std::initializer_list<const char *> symbols;
        };
        const Row rows[] = {
            {"dj", {"music.mic"}},
            {"merch", {"tshirt"}},
            {"karton", {"shippingbox", "folder", "archivebox", "doc", "doc.text", "doc.richtext",
                        "doc.on.doc", "square.and.arrow.down"}},
            {"gitarre", {"person.3", "person.2"}},
            {"wuetend", {"lock", "lock.shield", "person.badge.key", "hand.raised"}},
            {"muede", {"wifi.exclamationmark", "wifi.slash", "exclamationmark.triangle",
                       "calendar.badge.exclamationmark"}},
            {"laptop", {"building.2", "slider.horizontal.3", "chart.pie"}},
            {"soldout", {"ticket", "eurosign", "eurosign.circle"}},
            {"rucksack", {"suitcase", "airplane"}},
            {"fahrer", {"bus", "car", "car.2"}},
            {"weltkarte", {"map", "magnifyingglass"}},
            {"clipboard", {"checklist", "list.bullet.clipboard", "calendar", "book.closed"}},
            {"leuchtstab", {"sparkles", "checkmark.seal"}},
            {"kamera", {"person.crop.circle", "person.crop.circle.badge.questionmark", "tag"}},
            {"sign", {"bubble.left.and.bubble.right", "bubble.left", "exclamationmark.bubble"}},
            {"kaffee", {"tray"}},
        };
        QHash<QString, QString> map;
        for (const Row &row : rows) {
            // Row order matters if a symbol is entered twice: the later entry is ignored, so a new
            // row cannot take over a symbol listed above it.
            for (const char *s : row.symbols) {
                // The first row that holds a symbol gives its pose.
                if (!map.contains(QString::fromLatin1(s)))
                    map.insert(QString::fromLatin1(s), QString::fromLatin1(row.pose));
            }
        }
        return map;
    }();
    // "car.2" is listed and gives "fahrer"; "car.3" is not and gives "kaffee", since no prefix is
    // tried.
    return poses.value(symbol, QStringLiteral("kaffee"));
}

} // namespace RBMascot

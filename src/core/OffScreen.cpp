/*
 * Keeps a list of models, each with a callback, and at a quiet point runs the callbacks of the
 * living models that nothing beyond the frame hears. The first registration hooks the pass in;
 * entries of destroyed models leave the list at the start of a pass.
 */
#include "core/OffScreen.h"

#include "core/Cache.h"
#include "core/HeapTrim.h"
#include "core/ShellListeners.h"

#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QPointer>

namespace {

struct Entry {
    QPointer<QObject> model;
    std::function<void()> letGo;
};

QList<Entry> &entries()
{
    static QList<Entry> list; // main thread only, as every model
    return list;
}

void quiet()
{
    QList<Entry> &list = entries();
    list.removeIf([](const Entry &entry) { return entry.model.isNull(); });
    // Looping over a copy lets a callback register another model without invalidating the
    // iterators.
    const QList<Entry> now = list;
    for (const Entry &entry : now) {
        // Tested again because an earlier callback of this pass may have destroyed the model.
        if (entry.model && !ShellListeners::heardBeyondFrame(entry.model))
            entry.letGo();
    }
}

} // namespace

void OffScreen::letGo(QObject *model, std::function<void()> letGo)
{
    static const bool atQuiet = [] {
        HeapTrim::atQuiet(quiet); // before the trim that hands the bytes back
        return true;
    }();
    Q_UNUSED(atQuiet);
    entries().append(Entry{model, std::move(letGo)});
}

bool OffScreen::givesBack(const QString &cacheKey)
{
    const QFileInfo kept(Cache::file(cacheKey));
    return kept.isFile() && kept.size() > 0;
}

#include "core/OffScreen.h"

#include "core/AppStore.h"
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
    // Asked at the quiet point on the main thread: waiting there for a write on a slow disk
    // would hold the window, so an answer whose copy has not landed yet is simply kept this time.
    const QString path = Cache::path(cacheKey);
    if (Cache::writing(path))
        return false;
    const QFileInfo kept(path);
    return kept.isFile() && kept.size() > 0;
}

void OffScreen::dateShown(AppStore &store, const Held &held, const QString &cacheKey)
{
    if (!held.kept || !store.offlineSince())
        return;
    // A copy still being written is dated by the read that follows, which waits for it.
    const QString path = Cache::path(cacheKey);
    if (Cache::writing(path))
        return;
    const QDateTime modified = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    if (modified.isValid())
        store.setOfflineSince(modified);
}

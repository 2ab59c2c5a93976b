#pragma once

#include "core/Cache.h"
#include "core/DecodeFile.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

// What a model made for the whole run holds for its screens alone (the answers it decoded and
// the lists it made from them) is worth its bytes only while a screen shows it: over a day of
// areas opened and left, every area visited would otherwise keep its answers for good. At each
// quiet point (HeapTrim), a model that nothing but the window's frame hears any more (its
// screens have gone, no sheet or window of its own is open) lets go of what the copies kept on
// disk give back; its screens take it back from there when they next open (readBack), and its
// load renews it as before. What the user typed, chose or has open (drafts, the selection, the
// search text, a sheet) is never let go.
namespace OffScreen {

// At each quiet point while `model` lives, calls `letGo` when nothing but the frame hears it.
void letGo(QObject *model, std::function<void()> letGo);

// A model made for the whole run that lets go at each quiet point where no screen shows it:
//     static CrewModel *model = OffScreen::lettingGo(SignOut::resetting(new CrewModel));
template <class Model>
Model *lettingGo(Model *model)
{
    letGo(model, [model] { model->letGo(); });
    return model;
}

// Whether a copy is kept on disk under `cacheKey` (its writes landed) to read back from: an
// answer without one is never let go.
bool givesBack(const QString &cacheKey);

// The copy kept under `cacheKey`, read back for a model that let go of it, whether or not the
// service is in reach: its screen opens on it as it did before, and the load that follows
// renews it. Nothing when there is no copy that decodes.
template <class T>
std::optional<T> readBack(const QString &cacheKey)
{
    return decodeFile<T>(Cache::file(cacheKey));
}

} // namespace OffScreen

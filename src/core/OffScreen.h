#pragma once

#include "core/Cache.h"
#include "core/DecodeFile.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <utility>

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

// What a model knows of one answer it holds, to let it go and read it back: `kept` while the
// answer held is what its last read kept on disk (a write's answer shown since has no copy to
// come back from), `letGo` once it went, until the next open reads it back.
struct Held {
    bool kept = false;
    bool letGo = false;
};

// Lets go of `answer` when it is its read's and the copy under `cacheKey` gives it back. The
// caller first keeps what the user has open (a sheet, a draft, a load or write under way).
template <class T>
bool letGoOf(std::optional<T> &answer, Held &held, const QString &cacheKey)
{
    if (!answer || !held.kept || !givesBack(cacheKey))
        return false;
    answer.reset();
    held = Held{false, true};
    return true;
}

// The next open after a let-go: `answer` read back from the copy under `cacheKey` whatever the
// service's state, unless something took its place meanwhile. Whether it was read back; when
// the copy no longer decodes, the model's load fills it as on a first open.
template <class T>
bool takeBack(std::optional<T> &answer, Held &held, const QString &cacheKey)
{
    if (!std::exchange(held.letGo, false) || answer)
        return false;
    answer = readBack<T>(cacheKey);
    held.kept = answer.has_value();
    return held.kept;
}

} // namespace OffScreen

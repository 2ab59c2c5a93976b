#pragma once

#include "core/Cache.h"
#include "core/DecodeFile.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class AppStore;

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

// Lets go of an answer when there is one (`holding`), it is its read's and the copy under
// `cacheKey` gives it back: `drop` lets go of it, in the shape the model holds it in (a list and
// whether it loaded, say). The caller first keeps what the user has open (a sheet, a draft, a
// load or write under way).
template <std::invocable Drop>
bool letGoOf(bool holding, Held &held, const QString &cacheKey, Drop &&drop)
{
    if (!holding || !held.kept || !givesBack(cacheKey))
        return false;
    std::forward<Drop>(drop)();
    held = Held{false, true};
    return true;
}

// The same for an answer held as it was read, let go of by its reset.
template <class T>
bool letGoOf(std::optional<T> &answer, Held &held, const QString &cacheKey)
{
    return letGoOf(answer.has_value(), held, cacheKey, [&answer] { answer.reset(); });
}

// While the service is out of reach, the offline line gives the date of the copy the screen
// shows. The read an open sends ends with that copy and dates the line by it, but only once
// its request has failed: a screen opened on a kept copy (taken back, or still held as its read
// kept it) dates the line at once, so the first paint shows the right date instead of the one
// of the screen before, changed a moment later. For an answer on show under `cacheKey`: it dates
// the line only while `held` says the answer is its read's copy.
void dateShown(AppStore &store, const Held &held, const QString &cacheKey);

// The next open after a let-go: `answer` read back from the copy under `cacheKey` whatever the
// service's state, unless something took its place meanwhile. Whether it was read back; when
// the copy no longer decodes, the model's load fills it as on a first open. The offline line is
// dated by what is shown (dateShown).
template <class T>
bool takeBack(AppStore &store, std::optional<T> &answer, Held &held, const QString &cacheKey)
{
    if (!std::exchange(held.letGo, false) || answer) {
        if (answer)
            dateShown(store, held, cacheKey);
        return false;
    }
    answer = readBack<T>(cacheKey);
    held.kept = answer.has_value();
    dateShown(store, held, cacheKey);
    return held.kept;
}

// The same for a model that opens on a copy of its own while the service is out of reach: when
// nothing was let go, or its copy no longer decodes, `orElse` gives what an open without an
// answer in place shows first (the kept copy, the copy decoded ahead; nothing while the service
// answers). Whether `answer` was filled; what it holds then is its read's, free to go again.
template <class T, std::invocable OrElse>
    requires std::convertible_to<std::invoke_result_t<OrElse>, std::optional<T>>
bool takeBack(AppStore &store, std::optional<T> &answer, Held &held, const QString &cacheKey, OrElse &&orElse)
{
    if (takeBack(store, answer, held, cacheKey))
        return true;
    if (answer)
        return false;
    answer = std::forward<OrElse>(orElse)();
    held.kept = answer.has_value();
    dateShown(store, held, cacheKey);
    return held.kept;
}

// The same for an answer the model holds in a shape of its own (a list and whether it loaded):
// while it is `holding` one, nothing is read back and the line is dated by what it holds;
// otherwise the copy taken back (or `orElse`'s, when given), for the model to take into its
// shape.
template <class T>
std::optional<T> takeBackUnless(bool holding, AppStore &store, Held &held, const QString &cacheKey)
{
    std::optional<T> kept;
    if (holding)
        dateShown(store, held, cacheKey);
    else
        takeBack(store, kept, held, cacheKey);
    return kept;
}

template <class T, std::invocable OrElse>
    requires std::convertible_to<std::invoke_result_t<OrElse>, std::optional<T>>
std::optional<T> takeBackUnless(bool holding, AppStore &store, Held &held, const QString &cacheKey, OrElse &&orElse)
{
    std::optional<T> kept;
    if (holding)
        dateShown(store, held, cacheKey);
    else
        takeBack(store, kept, held, cacheKey, std::forward<OrElse>(orElse));
    return kept;
}

} // namespace OffScreen

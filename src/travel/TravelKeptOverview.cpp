#include "travel/TravelKeptOverview.h"

#include "core/Cache.h"
#include "core/Json.h"
#include "core/Settings.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFile>
#include <QtCore/QFuture>


#include <utility>

namespace {

using Cache::FileStamp;
using Cache::stampOf;

struct Decoded {
    TravelOverview overview;
    FileStamp stamp;
};

std::optional<Decoded> decode(const QString &path)
{
    const std::optional<FileStamp> before = stampOf(path);
    if (!before)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        Decoded decoded{Json::decode<TravelOverview>(file.readAll()), *before};
        if (stampOf(path) != before) // written anew meanwhile
            return std::nullopt;
        return decoded;
    } catch (const Json::DecodeError &) {
        return std::nullopt;
    }
}

struct Ahead {
    QString tour;
    QString path;
    QFuture<std::optional<Decoded>> decoding;
};

// Touched on the main thread only; the worker only fills its future. Lives for the whole run:
// a decoding still under way at the end is not waited for.
Ahead &ahead()
{
    static Ahead *copy = new Ahead;
    return *copy;
}

} // namespace

namespace TravelKeptOverview {

void prepare()
{
    const auto settings = Settings::open();
    if (!settings->contains(QStringLiteral("user")))
        return;
    const QString tour = settings->value(QStringLiteral("lastTour")).toString();
    if (!tour.isEmpty())
        prepare(tour);
}

void prepare(const QString &tour)
{
    const QString path = Cache::file(QStringLiteral("travel-") + tour);
    ahead() = Ahead{tour, path, QtConcurrent::run([path] { return decode(path); })};
}

std::optional<TravelOverview> take(const QString &tour)
{
    Ahead copy = std::exchange(ahead(), Ahead{});
    if (!copy.decoding.isValid() || copy.tour != tour)
        return std::nullopt;
    copy.decoding.waitForFinished();
    std::optional<Decoded> decoded = copy.decoding.takeResult();
    if (!decoded || stampOf(copy.path) != decoded->stamp)
        return std::nullopt;
    return std::move(decoded->overview);
}

void drop()
{
    ahead() = Ahead{};
}

bool isPrepared()
{
    return ahead().decoding.isValid();
}

} // namespace TravelKeptOverview

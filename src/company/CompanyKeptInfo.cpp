#include "company/CompanyKeptInfo.h"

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

struct KeptDecoded {
    CompanyInfo info;
    FileStamp stamp;
};

std::optional<KeptDecoded> decodeKept(const QString &path)
{
    const std::optional<FileStamp> before = stampOf(path);
    if (!before)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        KeptDecoded decoded{Json::decode<CompanyInfo>(file.readAll()), *before};
        if (stampOf(path) != before) // written anew meanwhile
            return std::nullopt;
        return decoded;
    } catch (const Json::DecodeError &) {
        return std::nullopt;
    }
}

struct KeptAhead {
    QString path;
    QFuture<std::optional<KeptDecoded>> decoding;
};

// Touched on the main thread only; the worker only fills its future. Lives for the whole run:
// a decoding still under way at the end is not waited for.
KeptAhead &keptAhead()
{
    static KeptAhead *copy = new KeptAhead;
    return *copy;
}

} // namespace

namespace CompanyKeptInfo {

void prepare()
{
    if (!Settings::open()->contains(QStringLiteral("user")))
        return;
    const QString path = Cache::file(QStringLiteral("company"));
    keptAhead() = KeptAhead{path, QtConcurrent::run([path] { return decodeKept(path); })};
}

std::optional<CompanyInfo> take()
{
    KeptAhead copy = std::exchange(keptAhead(), KeptAhead{});
    if (!copy.decoding.isValid())
        return std::nullopt;
    copy.decoding.waitForFinished();
    std::optional<KeptDecoded> decoded = copy.decoding.takeResult();
    // Still the file the company's reads keep their answer in, and still the one decoded.
    if (!decoded || copy.path != Cache::file(QStringLiteral("company")) || stampOf(copy.path) != decoded->stamp)
        return std::nullopt;
    return std::move(decoded->info);
}

void drop()
{
    keptAhead() = KeptAhead{};
}

bool isPrepared()
{
    return keptAhead().decoding.isValid();
}

} // namespace CompanyKeptInfo

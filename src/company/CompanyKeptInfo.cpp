#include "company/CompanyKeptInfo.h"

#include "core/Cache.h"
#include "core/KeptAhead.h"
#include "core/Settings.h"

namespace {

// Lives for the whole run.
KeptAhead<CompanyInfo> &ahead()
{
    static auto *copy = new KeptAhead<CompanyInfo>;
    return *copy;
}

QString keptFile()
{
    return Cache::file(QStringLiteral("company"));
}

} // namespace

namespace CompanyKeptInfo {

void prepare()
{
    if (!Settings::contains(QStringLiteral("user")))
        return;
    ahead().prepare(QString(), keptFile());
}

std::optional<CompanyInfo> take()
{
    // Still the file the company's reads keep their answer in, and still the one decoded.
    return ahead().take(QString(), keptFile());
}

void drop()
{
    ahead().drop();
}

bool isPrepared()
{
    return ahead().isPrepared();
}

} // namespace CompanyKeptInfo

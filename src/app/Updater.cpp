/*
 * Asks the service for its published release, compares it with the running build and puts the
 * result to the user in a message box. Both entries meet in check(): a manual call goes there
 * directly, while checkDaily() first looks at the stored time of the last check and then queues an
 * automatic one. The answer passes through Latest::decode, isNewer() and downloadAddress() to
 * alert() or present(). The automatic path shows a box only for a newer release; the manual one
 * reports every outcome.
 */
#include "app/Updater.h"

#include "design/Ask.h"
#include "core/AppInfo.h"
#include "core/AppStore.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "core/Version.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QSysInfo>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

// Written by check() and read by checkDaily(), as seconds since the epoch.
const QString checkedAtKey = QStringLiteral("updateCheckedAt");

Updater::Presenter &testPresenter()
{
    // While this is empty, present() opens real message boxes.
    static Updater::Presenter presenter;
    return presenter;
}

double nowSeconds()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

bool isDigit(QChar c)
{
    // ASCII digits only, unlike QChar::isDigit: compareNumeric() strips '0' and orders digits by
    // character code, which would not hold across scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

Updater::Latest Updater::Latest::decode(const Json::Object &o)
{
    Latest latest;
    latest.version = o.optional<QString>(QStringLiteral("version"));
    latest.build = o.optional<QString>(QStringLiteral("build"));
    latest.notes = o.optional<QString>(QStringLiteral("notes"));
    // A feed without this field leaves the optional empty and still decodes. With it, the map is
    // assigned only after the loop, once every entry has passed.
    if (o.has(QStringLiteral("downloads"))) {
        const QString where = o.where(QStringLiteral("downloads"));
        const QJsonValue value = o.value(QStringLiteral("downloads"));
        if (!value.isObject())
            Json::typeError(where, "an object");
        QMap<QString, QString> downloads;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Every address is a text; anything else (null included) is a broken feed.
            if (!it.value().isString())
                Json::typeError(where + QLatin1Char('.') + it.key(), "a text");
            downloads.insert(it.key(), it.value().toString());
        }
        latest.downloads = downloads;
    }
    return latest;
}

bool Updater::enabled()
{
    return RB_UPDATE_CHECK;
}

Updater &Updater::shared()
{
    // Never deleted, so no destructor runs at exit while a check may still be suspended.
    static Updater *updater = new Updater; // lives for the whole run
    return *updater;
}

int Updater::compareNumeric(const QString &a, const QString &b)
{
    // The two positions advance separately, because equal numbers can differ in length: "1.007"
    // and "1.7" compare as equal. For "1.10" against "1.9" the runs "10" and "9" have lengths 2
    // and 1, so the first is larger.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a.at(i)) && isDigit(b.at(j))) {
            qsizetype ei = i;
            while (ei < a.size() && isDigit(a.at(ei)))
                ++ei;
            qsizetype ej = j;
            while (ej < b.size() && isDigit(b.at(ej)))
                ++ej;
            // Compare the runs by value without parsing: drop leading zeros, then the longer
            // run is larger, else the first differing digit decides.
            qsizetype si = i;
            // Stops before the last digit, so a run of zeros keeps one: "00" equals "0".
            while (si < ei - 1 && a.at(si) == QLatin1Char('0'))
                ++si;
            qsizetype sj = j;
            while (sj < ej - 1 && b.at(sj) == QLatin1Char('0'))
                ++sj;
            const qsizetype li = ei - si;
            const qsizetype lj = ej - sj;
            if (li != lj)
                return li < lj ? -1 : 1;
            for (qsizetype k = 0; k < li; ++k) {
                if (a.at(si + k) != b.at(sj + k))
                    return a.at(si + k) < b.at(sj + k) ? -1 : 1;
            }
            i = ei;
            j = ej;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j) ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is used up here. Whatever is left makes the other larger: "1.2" is below "1.2.0".
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    if (aLeft == bLeft)
        return 0;
    return aLeft ? 1 : -1;
}

bool Updater::isNewer(const Latest &latest, const QString &ownVersion, const QString &ownBuild)
{
    if (!latest.version)
        return false;
    if (compareNumeric(*latest.version, ownVersion) > 0)
        return true;
    // The build decides only between identical version texts. A release without a build counts as
    // "0", so it is not newer than an own build of "0".
    return *latest.version == ownVersion && compareNumeric(latest.build.value_or(QStringLiteral("0")), ownBuild) > 0;
}

std::optional<QString> Updater::downloadAddress(const Latest &latest)
{
    if (!latest.downloads)
        return std::nullopt;
    // The first key found wins, so the order runs from specific to general: on x86-64, a feed with
    // "intel" and "universal" yields "intel". The architecture is the one Qt was built for, not
    // one probed from the machine.
    QStringList keys{QSysInfo::buildCpuArchitecture()};
#if defined(__x86_64__) || defined(_M_X64)
    keys << QStringLiteral("intel");
#endif
    keys << QStringLiteral("universal");
    for (const QString &key : keys) {
        if (latest.downloads->contains(key))
            return latest.downloads->value(key);
    }
    return std::nullopt;
}

QString Updater::currentBuild()
{
    return AppInfo::build();
}

void Updater::setPresenterForTesting(Presenter presenter)
{
    testPresenter() = std::move(presenter);
}

void Updater::present(const Alert &alert, std::function<void(int)> answered)
{
    if (testPresenter()) {
        // Here `answered` runs before present() returns; with a real box it runs later, from the
        // event loop.
        const int choice = testPresenter()(alert);
        if (answered)
            answered(choice);
        return;
    }
    // A window of its own, over none: whichever window is active now may be rebuilt or closed
    // (a refresh, a sign-out) while the alert is open.
    QMessageBox *box = nullptr;
    if (alert.buttons.size() > 1) {
        box = Ask::question(nullptr, alert.message, alert.info, alert.buttons.at(0), nullptr,
                            [answered] { if (answered) answered(0); }, [answered] { if (answered) answered(1); });
        if (auto *later = box->findChild<QPushButton *>(QString::fromLatin1(Ask::CancelButton)))
            later->setText(alert.buttons.at(1));
    } else {
        // `answered` is not passed on here, so an alert with a single button gets no callback.
        box = Ask::inform(nullptr, alert.message, alert.info);
    }
    box->setWindowTitle(QStringLiteral("Roadbrindle"));
}

void Updater::alert(const QString &message, const QString &info, const std::optional<QString> &address)
{
    // The address comes from the feed: only a secure web address (or the local stand-in) is
    // offered, so a tampered or broken feed can never hand the browser anything else.
    std::optional<QUrl> url;
    if (address && !address->isEmpty()) {
        const QUrl candidate(*address, QUrl::StrictMode);
        if (AppInfo::isUsableServiceAddress(candidate))
            url = candidate;
    }
    // Without a usable address the release is still announced, just with no download button.
    if (!url) {
        present(Alert{message, info, {L10n::t("OK")}});
        return;
    }
    // The address is captured by value because the answer can come after this function has
    // returned.
    present(Alert{message, info, {L10n::t("Download update"), L10n::t("Later")}}, [url = *url](int choice) {
        if (choice == 0)
            Desktop::openUrl(url);
    });
}

QCoro::Task<> Updater::check(AppStore &store, bool manual)
{
    if (!enabled())
        co_return;
    // Stored before the request, so a failed check also counts and the next automatic one waits a
    // full interval. A manual check postpones it likewise.
    Settings::setValue(checkedAtKey, nowSeconds());

    // The updater may be gone by the time the awaited request resumes; this is tested before any
    // member is used.
    QPointer<Updater> self = this;
    std::optional<Latest> latest;
    try {
        // Through the store's request road, as every request: the usual headers, the
        // session's token, and a service that answers again clears the offline line.
        const QByteArray bytes = co_await store.send(QString::fromLatin1(feedPath), QStringLiteral("GET"));
        latest = Json::decode<Latest>(bytes);
    } catch (const std::exception &) {
        latest.reset(); // no answer, a refused request or a broken feed: the check failed
    }
    if (!self)
        co_return;

    const QString ownVersion = AppInfo::version();
    // An answer without a version is treated like a failed check: reported when manual, silent
    // otherwise.
    if (!latest || !latest->version) {
        if (manual)
            present(Alert{L10n::t("Could not check for updates."), QString(), {L10n::t("OK")}});
        co_return;
    }
    if (isNewer(*latest, ownVersion, currentBuild())) {
        // Set before the signal, so that a listener calling available() already sees this release.
        m_available = latest;
        emit changed();
        QString title = L10n::t("Roadbrindle %@ is available.");
        title.replace(QLatin1String("%@"), *latest->version);
        alert(title, latest->notes.value_or(QString()), downloadAddress(*latest));
        co_return;
    }
    if (manual)
        present(Alert{L10n::t("Roadbrindle is up to date."), L10n::t("Version") + QLatin1Char(' ') + ownVersion,
                      {L10n::t("OK")}});
}

void Updater::checkDaily(AppStore &store)
{
    if (!enabled())
        return;
    // With no stored time the default 0.0 lies far in the past, so the first check is due at once.
    // After a check at 1000000, a call at 1086399 returns and one at 1086400 goes on.
    const double last = Settings::value(checkedAtKey, 0.0).toDouble();
    if (nowSeconds() - last < dailyInterval)
        return;
    QPointer<AppStore> guard = &store;
    // Runs once control is back in the event loop, not inside the caller. The store may be
    // destroyed before then, hence the guard.
    QTimer::singleShot(0, this, [this, guard] {
        if (guard)
            check(*guard, false);
    });
}

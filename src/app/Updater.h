#pragma once

#include "core/Json.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppStore;

// Asks the service whether a newer Linux release of the client is published, and offers to
// open its download address in the browser; installing is left to the user. The menu command
// and the settings window start a manual check, the root view the daily automatic one, which
// stays silent unless it finds something new. A build made with -DRB_UPDATE_CHECK=OFF (a
// distribution's package, updated by its package manager) has no check at all: enabled() is
// false, the commands are not offered and check() asks nothing.
class Updater : public QObject {
    Q_OBJECT

public:
    // The release the service publishes ("/download/linux/latest.json"). Every field is
    // optional; a value of the wrong type fails the whole decoding.
    struct Latest {
        std::optional<QString> version;
        std::optional<QString> build;
        std::optional<QString> notes;
        std::optional<QMap<QString, QString>> downloads; // by processor kind (downloadAddress)

        static Latest decode(const Json::Object &o);
        bool operator==(const Latest &) const = default;
    };

    // One alert: its message, informative text and button titles (the first is the default).
    struct Alert {
        QString message;
        QString info;
        QStringList buttons;
    };
    // Shows an alert and answers the index of the chosen button.
    using Presenter = std::function<int(const Alert &alert)>;

    static Updater &shared();

    // Whether this build checks for updates at all.
    static bool enabled();

    // The last release a check found newer; never cleared.
    const std::optional<Latest> &available() const { return m_available; }

    QCoro::Task<> check(AppStore &store, bool manual);
    // Starts an automatic check when the last one began at least a day ago.
    void checkDaily(AppStore &store);

    // Texts compared character by character, runs of digits by their numeric value
    // ("1.10" > "1.9"): -1, 0 or 1.
    static int compareNumeric(const QString &a, const QString &b);
    // Whether the published release is newer than the own version and build.
    static bool isNewer(const Latest &latest, const QString &ownVersion, const QString &ownBuild);
    // The download address for this computer's processor kind, if the feed gives one: the
    // processor's own name ("x86_64", "arm64"), then "intel" on x86-64, then "universal".
    static std::optional<QString> downloadAddress(const Latest &latest);
    // The own build number ("0" when the build has none).
    static QString currentBuild();

    static constexpr double dailyInterval = 86400;
    static constexpr const char *feedPath = "/download/linux/latest.json";

    // Tests answer the alerts instead of a person; an empty presenter restores the real one.
    static void setPresenterForTesting(Presenter presenter);

signals:
    void changed();

private:
    Updater() = default;
    void alert(const QString &message, const QString &info, const std::optional<QString> &url);
    // Shows the alert without blocking; `answered` gets the index of the chosen button.
    static void present(const Alert &alert, std::function<void(int)> answered = {});

    std::optional<Latest> m_available;
};

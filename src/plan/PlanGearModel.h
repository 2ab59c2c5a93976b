#pragma once

#include "core/Answers.h"
#include "core/OffScreen.h"
#include "core/TourScope.h"

#include "plan/PlanGearRecords.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

class AppStore;

// Why a gear write did not happen: the message, and for a rejected paste one text per
// spreadsheet row the service could not read.
struct PlanGearFailure {
    QString message;
    QStringList rows;
    bool operator==(const PlanGearFailure &) const = default;
};

// The gear list of the selected tour. Every write answers with the whole list, which
// replaces `data`; the client computes nothing from the lines.
class PlanGearModel : public QObject {
    Q_OBJECT

public:
    static PlanGearModel &shared();

    const std::optional<PlanGear> &data() const { return m_data; }
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    const std::optional<QString> &tourID() const { return m_tourID; }

    // Brings the list up to date for the store's selected tour; a list of another tour is
    // emptied first, and no tour empties it at once.
    QCoro::Task<> load(AppStore &store);
    // One write of the list (add, change, delete, copy, carnet details) to "/gear<rest>" of
    // the scope's tour: nothing when it happened, else why not. The answer replaces the list
    // only while that tour is the one shown.
    QCoro::Task<std::optional<PlanGearFailure>> write(TourScope scope, QString rest, QString method, QJsonObject json);
    // Sends pasted spreadsheet rows as they are; a rejection names the rows it could not read.
    QCoro::Task<std::optional<PlanGearFailure>> paste(TourScope scope, QString text);
    // The failure of a rejected paste answer: its "message" (else the status's standard text)
    // and its "rows" as "Row 3: Snare – Value missing".
    static PlanGearFailure pasteFailure(int status, const QByteArray &body);

    // At a quiet point where no screen shows the list (OffScreen): it goes, to be read back from
    // its copy when a screen loads it again; a list a write answered, or a write or load under
    // way, stays.
    void letGo();
    // Back to the state of a fresh start (sign-out).
    void reset();
    // Puts a list in place as if loaded (tests).
    void setDataForTesting(std::optional<PlanGear> data, std::optional<QString> tour);

signals:
    void changed();

private:
    PlanGearModel();

    // Publishes a 2xx answer; an unreadable one still happened, so the list is reloaded.
    QCoro::Task<> publish(AppStore &store, QByteArray bytes);
    void settleElsewhere();

    std::optional<PlanGear> m_data;
    bool m_loading = false;
    bool m_busy = false;
    std::optional<QString> m_tourID;
    OffScreen::Held m_held; // the list of m_tourID against its copy on disk
    AnswerGate m_reads;
    AnswerGate m_writes; // a write's answer is shown only under the tour it was sent for
};

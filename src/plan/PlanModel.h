#pragma once

#include "core/Answers.h"
#include "core/OffScreen.h"
#include "plan/PlanPage.h"
#include "plan/PlanRecords.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;

// The one plan model: the page that is open, the plan overview of the selected tour, and the
// two import jobs a page is asked to open. The plan screens load it when they show; editors call
// load() or changed() after a write. It decides which pages the user sees and where the plan
// resources of the tour live.
class PlanModel : public QObject {
    Q_OBJECT

public:
    static PlanModel &shared();

    const std::optional<PlanPage> &page() const { return m_page; }
    void setPage(const std::optional<PlanPage> &value);
    const std::optional<PlanOverview> &overview() const { return m_overview; }
    bool loading() const { return m_loading; }
    const std::optional<QString> &openJobID() const { return m_openJobID; }
    void setOpenJobID(const std::optional<QString> &value);
    const std::optional<QString> &openAIID() const { return m_openAIID; }
    void setOpenAIID(const std::optional<QString> &value);
    const std::optional<QString> &tourID() const { return m_tourID; }

    // Brings the overview up to date for the store's selected tour.
    QCoro::Task<> load(AppStore &store);
    // After a change of days or tours (named apart from the changed() signal): the overview, the day list, the tours (when asked) and
    // the open day sheet, one after the other, each for what is selected when it starts.
    QCoro::Task<> afterChange(AppStore &store, bool tours);

    // The user may change the plan: only with a loaded overview whose tour says so.
    bool canEdit() const;
    // The pages the user sees, in their order.
    QList<PlanPage> pages(const AppStore &store) const;
    // "/api/v1/tours/<tour>" for the selected tour; none without one.
    static std::optional<QString> base(const AppStore &store);

    // At a quiet point where no screen shows the plan (OffScreen): the overview goes, to be read
    // back from its copy when a page loads it again. The page and the jobs asked for stay.
    void letGo();
    // Back to the state of a fresh start (sign-out).
    void reset();

    // Begins decoding the kept overview of the tour a stored session opens with (or of `tour`)
    // off the main thread, for the first load while the service is out of reach to take: a long
    // tour's overview took the section's first opening a frame to decode.
    static void prepareKeptCopy();
    static void prepareKeptCopy(const QString &tour);
    static bool keptCopyPrepared();

    // Puts an overview in place as if loaded (tests).
    void setOverviewForTesting(const std::optional<PlanOverview> &overview, const std::optional<QString> &tour);

signals:
    void changed();

private:
    PlanModel() = default;

    std::optional<PlanPage> m_page;
    std::optional<PlanOverview> m_overview;
    bool m_loading = false;
    AnswerGate m_loadGate; // the reads of a load: only the last one asked is applied
    std::optional<QString> m_openJobID;
    std::optional<QString> m_openAIID;
    std::optional<QString> m_tourID;
    OffScreen::Held m_held; // the overview of m_tourID against its copy on disk
};

// The query string of the pairs, in their order, duplicates kept, without the leading "?".
QString planQuery(const QList<QPair<QString, QString>> &items);
// "start_date" → "startDate"; empty pieces (doubled, leading or trailing "_") are dropped, and
// a key of fewer than two pieces stays as it is.
QString planCamel(const QString &key);
// The text stored under `key` in a dictionary whose keys may or may not have been converted
// to camel case (the converted form wins).
std::optional<QString> planVal(const std::optional<QMap<QString, QString>> &dict, const QString &key);

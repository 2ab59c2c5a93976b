#pragma once

#include "plan/PlanImportRecords.h"
#include "plan/PlanImportState.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;

// The state of one import page while it is shown: the import overview, the open job, the
// choices made before uploading and before applying, one busy flag and one error line. Every
// card of the page reads and changes it; a page shown again starts with a fresh one.
//
// Everything belongs to the selected tour: when another tour is selected the open job closes,
// the overview is loaded afresh, and an answer that arrives for the tour before is dropped.
class PlanImportModel : public PlanImportState {
    Q_OBJECT

public:
    explicit PlanImportModel(AppStore &store, QObject *parent = nullptr);

    const std::optional<PlanImportOverview> &overview() const { return m_overview; }
    const std::optional<PlanImportJob> &job() const { return m_job; }
    // The kind chosen before uploading; empty lets the service find out.
    const QString &kind() const { return m_kind; }
    void setChosenKind(const QString &kind);
    const QString &pasted() const { return m_pasted; }
    void setPasted(const QString &text);
    bool extend() const { return m_extend; }
    void setExtend(bool on);
    bool replace() const { return m_replace; }
    void setReplace(bool on);
    bool invite() const { return m_invite; }
    void setInvite(bool on);

    // Loads the overview and opens the job the plan model asks for; again at every tour change.
    void start();

    QCoro::Task<> load();
    QCoro::Task<> open(QString id);
    // The file, or the pasted rows without one; the new job opens.
    QCoro::Task<> upload(std::optional<QString> file);
    QCoro::Task<> setKind(QString kind);
    // The field of a column; an empty field leaves the column out. A field sits on one column only.
    QCoro::Task<> setMapping(int column, QString field);
    QCoro::Task<> put(QJsonObject body);
    QCoro::Task<> apply();
    QCoro::Task<> undo(QString id);
    // Closes the job without sending anything ("Cancel").
    void cancel();
    // Closes the applied job and reloads the overview ("Import another file").
    void another();

    // The rows the import button counts: ready ones, and those outside while extending.
    qint64 importCount() const;
    bool canImport() const;
    // The sample file of a kind and the name proposed for it; none without a tour.
    std::optional<QString> samplePath(const QString &kind) const;
    static QString sampleName(const QString &kind);

private:
    void tourChanged(bool signedOut) override;
    void takeOpenJob();
    void setJob(std::optional<PlanImportJob> job);
    // Takes what the user chose or typed.
    template <class T>
    void choose(T &field, T value);

    std::optional<PlanImportOverview> m_overview;
    std::optional<PlanImportJob> m_job;
    QString m_kind;
    QString m_pasted;
    bool m_extend = false;
    bool m_replace = false;
    bool m_invite = false;
};

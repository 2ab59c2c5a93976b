#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppStore;
class RBErrorLine;
class PlanImportModel;
class PlanImportOptions;
class PlanImportDone;
class PlanImportRecentList;
class PlanImportUploadCard;
class PlanPageFrame;
class QVBoxLayout;

// The plan section's import page: routing, schedules, crew and more from a CSV, Excel or
// calendar file or from pasted rows. Without a job it offers the upload and the recent
// imports; with one it shows the job's columns, preview and options, and once applied, the
// result.
class PlanImportPage : public QWidget {
    Q_OBJECT

public:
    explicit PlanImportPage(AppStore &store, QWidget *parent = nullptr);

    PlanImportModel *model() const { return m_model; }
    PlanPageFrame *frame() const { return m_frame; }
    RBErrorLine *errorLine() const { return m_error; }
    // The cards on screen; null when the page shows none of that kind.
    PlanImportUploadCard *uploadCard() const;
    PlanImportRecentList *recentList() const;
    PlanImportOptions *optionsCard() const;
    PlanImportDone *doneCard() const;

private:
    enum class Mode { Loading, Failed, Upload, Job, Done };
    Mode mode() const;
    void refresh();
    void rebuild();

    AppStore &m_store;
    PlanImportModel *m_model;
    PlanPageFrame *m_frame;
    QWidget *m_body;
    QVBoxLayout *m_column;
    RBErrorLine *m_error = nullptr;
    QPointer<PlanImportUploadCard> m_upload;
    QPointer<PlanImportRecentList> m_recent;
    QPointer<PlanImportOptions> m_options;
    QPointer<PlanImportDone> m_done;
    std::optional<Mode> m_shown;
    quint64 m_serial = 0;
};

#pragma once

#include "plan/PlanImportRecords.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class PlanImportModel;
class QComboBox;
class RBInlineMessage;

// The preview card of an open job: what the rows are imported as, the counts, and one field
// chooser per column of the file. Every choice is sent at once and shows when the service
// answers with the job as it then stands.
class PlanImportPreview : public QWidget {
    Q_OBJECT

public:
    explicit PlanImportPreview(PlanImportModel &model, QWidget *parent = nullptr);

    // The card with the job's sample rows and their state; null when the job has none.
    static QWidget *previewTable(const PlanImportJob &job);
    // The title of a column: its header, or "Column 3" for a column without one.
    static QString columnTitle(const QString &header, int position);

    // Puts every chooser back on the job's choice (a change shows only with the answer).
    void sync();

    QComboBox *kindChooser() const { return m_kind; }
    QList<QComboBox *> fieldChoosers() const { return m_fields; }
    RBInlineMessage *missingMessage() const { return m_missing; }

private:
    PlanImportModel &m_model;
    PlanImportJob m_job;
    QComboBox *m_kind;
    QList<QComboBox *> m_fields;
    RBInlineMessage *m_missing = nullptr;
};

#pragma once

#include "plan/PlanAIRecords.h"

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <optional>

class PlanAIModel;
class QCheckBox;

// One suggestion of an assisted import: whether it is included, its values field by field (the
// suggested ones until the user types over them), what the tour holds now, and the service's
// problems, notes, errors and the passage it read the suggestion from.
class PlanAICard : public QWidget {
    Q_OBJECT

public:
    PlanAICard(PlanAIModel &model, const PlanAIProposal &proposal, const PlanAIImport &imp, QWidget *parent = nullptr);

    // Follows the choice.
    void sync();

    // "Venue · City · Address · Day type" of what a routing suggestion would change, or none.
    static std::optional<QString> nowLine(const PlanAIProposal &proposal);

    const QString &id() const { return m_id; }
    bool isDone() const { return m_done; }
    QCheckBox *includeBox() const { return m_include; }
    // The editor of each field (a QLineEdit, or a QPlainTextEdit for longer texts).
    const QMap<QString, QWidget *> &editors() const { return m_editors; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PlanAIModel &m_model;
    QString m_id;
    bool m_done = false;
    bool m_error = false;
    QCheckBox *m_include;
    QMap<QString, QWidget *> m_editors;
};

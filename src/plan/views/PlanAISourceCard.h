#pragma once

#include "plan/PlanAIRecords.h"

#include <QtWidgets/QWidget>

class PlanAIDropRow;
class PlanAIModel;
class QLabel;
class QPushButton;
class RBTextEditor;

// The "Source" card of the assisted import: the pasted text, the file, this month's count and
// "Read with AI".
class PlanAISourceCard : public QWidget {
    Q_OBJECT

public:
    explicit PlanAISourceCard(PlanAIModel &model, QWidget *parent = nullptr);

    // Follows the file, the busy flag and whether there is something to read.
    void sync();

    // The monthly line: "3 of 30 AI imports used this month · <provider>", the provider alone
    // without a limit, or nothing.
    static QString quotaLine(const PlanAIInfo &info);

    RBTextEditor *textEditor() const { return m_text; }
    PlanAIDropRow *dropRow() const { return m_drop; }
    QLabel *quotaLabel() const { return m_quota; }
    QPushButton *readButton() const { return m_read; }

private:
    PlanAIModel &m_model;
    RBTextEditor *m_text;
    PlanAIDropRow *m_drop;
    QWidget *m_reading;
    QLabel *m_quota;
    QPushButton *m_read;
};

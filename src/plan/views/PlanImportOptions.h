#pragma once

#include <QtWidgets/QWidget>

class PlanImportModel;
class QCheckBox;
class QPushButton;

// The options card of an open job: extending the tour to rows outside it, what the kind
// offers (clearing a schedule first, inviting the crew), and Cancel and Import.
class PlanImportOptions : public QWidget {
    Q_OBJECT

public:
    explicit PlanImportOptions(PlanImportModel &model, QWidget *parent = nullptr);

    // Follows the switches, the count and the busy flag.
    void sync();

    // The import button's text for a count of rows.
    static QString importTitle(qint64 count);

    QCheckBox *extendSwitch() const { return m_extend; }
    QCheckBox *replaceSwitch() const { return m_replace; }
    QCheckBox *inviteSwitch() const { return m_invite; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *importButton() const { return m_import; }

private:
    QWidget *kindOptions();

    PlanImportModel &m_model;
    QCheckBox *m_extend = nullptr;
    QCheckBox *m_replace = nullptr;
    QCheckBox *m_invite = nullptr;
    QWidget *m_spinner;
    QPushButton *m_cancel;
    QPushButton *m_import;
};

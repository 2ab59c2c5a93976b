#pragma once

#include "advance/AdvanceDraftCheck.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

class AdvanceModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The "Checklist" card: the draft's items with a tick and a remove button on hover (and in
// the context menu), a field for a new item, and the count of ticked items beside the title.
class AdvanceChecklistCard : public QWidget {
    Q_OBJECT

public:
    explicit AdvanceChecklistCard(AdvanceModel &model, QWidget *parent = nullptr);

    void refresh();

    QLabel *countLabel() const { return m_count; }
    QLineEdit *newItemField() const { return m_field; }
    QPushButton *addButton() const { return m_add; }
    QCheckBox *itemBox(const QUuid &id) const { return m_boxes.value(id); }

private:
    void rebuildRows();

    AdvanceModel &m_model;
    QList<AdvanceDraftCheck> m_built;
    bool m_builtOnce = false;
    QVBoxLayout *m_rows;
    QLabel *m_count;
    QLineEdit *m_field;
    QPushButton *m_add;
    QHash<QUuid, QCheckBox *> m_boxes;
};

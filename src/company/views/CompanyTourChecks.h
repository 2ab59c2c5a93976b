#pragma once

#include "company/CompanyRecords.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

class QCheckBox;

// The company's tours as checkboxes, for the tours a tour manager looks after. It shows the
// tours as given (archived ones too) and only "No tours yet" when there are none.
class CompanyTourChecks : public QWidget {
    Q_OBJECT

public:
    CompanyTourChecks(const QList<CompanyTourRef> &tours, const QSet<QString> &selection, QWidget *parent = nullptr);

    const QSet<QString> &selection() const { return m_selection; }
    QList<QCheckBox *> boxes() const { return m_boxes; }

signals:
    void selectionChanged(const QSet<QString> &selection);

private:
    QSet<QString> m_selection;
    QList<QCheckBox *> m_boxes;
};

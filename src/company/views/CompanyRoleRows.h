#pragma once

#include "company/CompanyRecords.h"
#include "company/CompanyTeamDraft.h"

#include <QtCore/QObject>

class QCheckBox;
class QFormLayout;
class RBSegmentedPicker;

// The rows both team sheets share, bound to the sheet's draft: the role ("Tour manager" or
// "Admin"; owners are made elsewhere), the tour right and, under the note on who sees what,
// the tours of a tour manager. An admin's tour right and tours only hide: they keep their
// values for a switch back.
class CompanyRoleRows : public QObject {
    Q_OBJECT

public:
    // The draft belongs to the sheet, which also owns these rows.
    CompanyRoleRows(QFormLayout *form, const QList<CompanyTourRef> &tours, CompanyTeamDraft &draft, QObject *sheet);

    RBSegmentedPicker *rolePicker() const { return m_role; }
    QCheckBox *canCreateBox() const { return m_canCreate; }

private:
    void refresh();

    CompanyTeamDraft &m_draft;
    RBSegmentedPicker *m_role;
    QCheckBox *m_canCreate;
    QWidget *m_tours;
};

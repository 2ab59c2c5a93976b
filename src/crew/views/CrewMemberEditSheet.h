/*
 * Declares the edit sheet: it keeps the member as it was passed in beside a draft that takes the
 * changes, and save() needs both.
 */
#pragma once

#include "crew/views/CrewSheetBase.h"

class CrewRightsEditor;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

// Changes one member: data, group, rights, tags and the tour admin flag.
class CrewMemberEditSheet : public CrewSheetBase {
    Q_OBJECT

public:
    CrewMemberEditSheet(AppStore &store, const CrewMember &m, QWidget *parent = nullptr);

    CrewMemberDraft draft() const;
    QLineEdit *nameField() const { return m_name; }
    QComboBox *groupPicker() const { return m_group; }
    CrewRightsEditor *rights() const { return m_rights; }
    QCheckBox *adminSwitch() const { return m_admin; }
    QCheckBox *tagBox(const QString &id) const;
    void save();

private:
    void takeOptions();
    void rebuildTags();

    CrewMember m_member;
    CrewMemberDraft m_draft;
    QLineEdit *m_name;
    QLineEdit *m_role;
    QLineEdit *m_email;
    QLineEdit *m_phone;
    QComboBox *m_group;
    CrewRightsEditor *m_rights;
    // Null unless the member is connected.
    QCheckBox *m_admin = nullptr;
    QWidget *m_tagsHost;
    QVBoxLayout *m_tagsColumn;
    QList<QCheckBox *> m_tagBoxes;
    // The highest 64-bit value stands for "nothing drawn yet", so the first takeOptions() doesn't
    // mistake a model at revision 0 for one already drawn.
    quint64 m_drawnRevision = ~quint64(0);
};

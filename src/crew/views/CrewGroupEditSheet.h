/*
 * Holds a group's form together with the draft behind it, which is complete only through draft().
 */
#pragma once

#include "crew/views/CrewSheetBase.h"

class CrewColorPicker;
class CrewRightsEditor;
class QLineEdit;

// Creates a group or changes its name, initials, colour and default rights.
class CrewGroupEditSheet : public CrewSheetBase {
    Q_OBJECT

public:
    CrewGroupEditSheet(AppStore &store, const std::optional<CrewGroupInfo> &group, QWidget *parent = nullptr);
    // The draft with the rights editor's present values merged in; m_draft itself is not changed.
    CrewGroupDraft draft() const;
    QLineEdit *nameField() const { return m_name; }
    CrewColorPicker *colorPicker() const { return m_colors; }
    CrewRightsEditor *rights() const { return m_rights; }
    void save();

private:
    // Empty while a new group is being created.
    std::optional<CrewGroupInfo> m_group;
    CrewGroupDraft m_draft;
    QLineEdit *m_name;
    QLineEdit *m_initials;
    CrewColorPicker *m_colors;
    CrewRightsEditor *m_rights;
};

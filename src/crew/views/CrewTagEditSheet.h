#pragma once

#include "crew/views/CrewSheetBase.h"

class CrewColorPicker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

// Creates a tag or changes it: name, initials, colour, the group it is limited to, its people.
class CrewTagEditSheet : public CrewSheetBase {
    Q_OBJECT

public:
    CrewTagEditSheet(AppStore &store, const std::optional<CrewTagInfo> &tag, QWidget *parent = nullptr);
    const CrewTagDraft &draft() const { return m_draft; }
    QLineEdit *nameField() const { return m_name; }
    QComboBox *groupPicker() const { return m_parent; }
    QCheckBox *memberBox(const QString &id) const;
    void save();

private:
    void rebuildPeople();
    std::optional<CrewTagInfo> m_tag;
    CrewTagDraft m_draft;
    QLineEdit *m_name;
    QLineEdit *m_initials;
    CrewColorPicker *m_colors;
    QComboBox *m_parent;
    QVBoxLayout *m_people;
    QList<QCheckBox *> m_boxes;
};

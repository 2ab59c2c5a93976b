#pragma once

#include "crew/views/CrewSheetBase.h"

class CrewColorPicker;
class CrewRightsEditor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// Creates a group or changes its name, initials, colour and default rights.
class CrewGroupEditSheet : public CrewSheetBase {
    Q_OBJECT

public:
    CrewGroupEditSheet(AppStore &store, const std::optional<CrewGroupInfo> &group, QWidget *parent = nullptr);
    CrewGroupDraft draft() const;
    QLineEdit *nameField() const { return m_name; }
    CrewColorPicker *colorPicker() const { return m_colors; }
    CrewRightsEditor *rights() const { return m_rights; }
    void save();

private:
    std::optional<CrewGroupInfo> m_group;
    CrewGroupDraft m_draft;
    QLineEdit *m_name;
    QLineEdit *m_initials;
    CrewColorPicker *m_colors;
    CrewRightsEditor *m_rights;
};

// Deletes a group after asking which group takes over its people and items.
class CrewDeleteGroupSheet : public CrewSheetBase {
    Q_OBJECT

public:
    CrewDeleteGroupSheet(AppStore &store, const CrewGroupInfo &group, QWidget *parent = nullptr);
    QComboBox *targetPicker() const { return m_target; }
    void save();

private:
    CrewGroupInfo m_group;
    QString m_moveTo;
    QComboBox *m_target;
};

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

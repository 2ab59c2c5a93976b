#pragma once

#include "crew/CrewRecords.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

// The rights controls that the member and the group sheets share: what may be changed (a
// level, with "custom" a set of areas) and what is seen (a level, with "custom" a set of
// groups), each level with its hint. The member sheet offers "Like the group" first.
class CrewRightsEditor : public QWidget {
    Q_OBJECT

public:
    struct Values {
        QString permission;
        QSet<QString> custom;
        QString visibility;
        QSet<QString> visGroups;
    };

    // With likeTheGroup (a person) the levels are pop-up pickers that offer "Like the group"
    // first; without (a group's defaults) they are radio buttons of the levels only.
    CrewRightsEditor(bool likeTheGroup, QWidget *parent = nullptr);

    // Rebuilds the choices from the options, keeping the values. `groups` are the groups
    // offered under "custom" visibility.
    void setOptions(const std::optional<CrewOptions> &options, const QList<CrewGroupInfo> &groups);
    void setValues(const Values &values);
    const Values &values() const { return m_values; }
    // Copies the chosen rights into a member or group draft.
    template <class Draft>
    Draft into(Draft draft) const
    {
        draft.permission = m_values.permission;
        draft.custom = m_values.custom;
        draft.visibility = m_values.visibility;
        draft.visGroups = m_values.visGroups;
        return draft;
    }

    // The pop-up pickers (none in radio form).
    QComboBox *permissionPicker() const { return m_permission; }
    QComboBox *visibilityPicker() const { return m_visibility; }
    // The keys offered, in order ("" for "Like the group"), and choosing one, in either form.
    QStringList choices(bool permission) const;
    void choose(bool permission, const QString &key);
    QWidget *areasBlock() const { return m_areas; }
    QWidget *groupsBlock() const { return m_groups; }
    QLabel *permissionHint() const { return m_permissionHint; }
    QLabel *visibilityHint() const { return m_visibilityHint; }
    QCheckBox *areaBox(const QString &key) const;
    // The "what is seen" half, for a sheet that asks it in a section of its own.
    QWidget *takeVisibilityBlock();
    QCheckBox *groupBox(const QString &id) const;

signals:
    void changed();

private:
    void refresh();
    void fillLevels(bool permission, const QList<CrewLevel> &levels, const QString &current);
    void take(bool permission, const QString &key);
    QWidget *checkBlock(const QString &heading, const QList<std::pair<QString, QString>> &items, QSet<QString> &set,
                        QList<QCheckBox *> &boxes);

    bool m_likeTheGroup;
    QWidget *m_visibilityBlock;
    Values m_values;
    std::optional<CrewOptions> m_options;
    QComboBox *m_permission = nullptr;
    QComboBox *m_visibility = nullptr;
    QVBoxLayout *m_permissionRadios = nullptr;
    QVBoxLayout *m_visibilityRadios = nullptr;
    QList<QRadioButton *> m_radios[2];
    QLabel *m_permissionHint;
    QLabel *m_visibilityHint;
    QVBoxLayout *m_areasHost;
    QVBoxLayout *m_groupsHost;
    QWidget *m_areas = nullptr;
    QWidget *m_groups = nullptr;
    QList<QCheckBox *> m_areaBoxes;
    QList<QCheckBox *> m_groupBoxes;
    bool m_groupsOffered = false;
    QList<CrewGroupInfo> m_offered;
};

#pragma once

#include "core/DayOptions.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <optional>

class FlowChecks;
class QLabel;

// The form block that limits an item (schedule item, note, file) to some of the tour's
// people: the heading "For", a grid of the tour's audience groups, a grid of its tags (only
// when it has tags) and the hint that an empty choice means everyone. Groups and tags write
// into one list of audience keys; an empty list means that everyone sees the item.
//
// Without options, or with options that have neither groups nor tags, the picker is hidden
// and takes no space; it appears as soon as options arrive.
//
//     auto *picker = new AudiencePicker;
//     picker->setOptions(DayEditModel::shared().options());
//     connect(&DayEditModel::shared(), &DayEditModel::changed, picker,
//             [picker] { picker->setOptions(DayEditModel::shared().options()); });
//     ... picker->selection() when saving
class AudiencePicker : public QWidget {
    Q_OBJECT

public:
    explicit AudiencePicker(QWidget *parent = nullptr);

    void setOptions(const std::optional<DayOptions> &options);
    // Shows the editor's list without reporting it.
    void setSelection(const QStringList &selection);
    const QStringList &selection() const { return m_selection; }

    // Whether the picker has anything to offer.
    bool isOffered() const { return m_offered; }

    FlowChecks *groups() const { return m_groups; }
    FlowChecks *tags() const { return m_tags; }
    QLabel *heading() const { return m_heading; }
    QLabel *hint() const { return m_hint; }

signals:
    void selectionChanged(const QStringList &selection);

private:
    void applyLook();
    void take(const QStringList &selection);

    QStringList m_selection;
    bool m_offered = false;
    QLabel *m_heading;
    FlowChecks *m_groups;
    FlowChecks *m_tags;
    QLabel *m_hint;
};

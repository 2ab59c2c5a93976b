#pragma once

#include "travel/TravelOptions.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>

class QCheckBox;

// Chooses audience groups and tags as a set of keys: one checkbox with a coloured dot per
// group, then per tag. Keys of the set that belong to no option (single members) are kept.
class TravelAudiencePicker : public QWidget {
    Q_OBJECT

public:
    TravelAudiencePicker(const QSet<QString> &selection, const QList<TravelGroup> &groups, const QList<TravelGroup> &tags,
                         std::function<void(const QSet<QString> &)> write, QWidget *parent = nullptr);

    QList<QCheckBox *> boxes() const { return m_boxes; }
    QSet<QString> selection() const { return m_selection; }

private:
    QSet<QString> m_selection;
    QList<QCheckBox *> m_boxes;
};

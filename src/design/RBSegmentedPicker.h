#pragma once

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

class QButtonGroup;

// A row of joined segments of which at most one is selected: the pickers of the settings.
// A value that belongs to no segment selects none.
class RBSegmentedPicker : public QWidget
{
    Q_OBJECT
public:
    explicit RBSegmentedPicker(QWidget *parent = nullptr);

    void addSegment(const QString &label, const QVariant &value);
    void setValue(const QVariant &value);
    // The selected segment's value, or an invalid variant.
    QVariant value() const;
    // Index of the selected segment, -1 for none.
    int selectedIndex() const;
    int count() const { return int(m_values.size()); }

signals:
    // The user chose a segment.
    void activated(const QVariant &value);

private:
    void applyLook();

    QButtonGroup *m_group;
    QList<QVariant> m_values;
};

#include "design/RBSegmentedPicker.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

RBSegmentedPicker::RBSegmentedPicker(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { emit activated(m_values.value(id)); });
}

void RBSegmentedPicker::addSegment(const QString &label, const QVariant &value)
{
    auto *segment = new QPushButton(label, this);
    segment->setCheckable(true);
    segment->setFocusPolicy(Qt::TabFocus);
    m_group->addButton(segment, int(m_values.size()));
    m_values << value;
    layout()->addWidget(segment);
}

void RBSegmentedPicker::setValue(const QVariant &value)
{
    const int index = int(m_values.indexOf(value));
    if (index >= 0) {
        m_group->button(index)->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button; lift the rule for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

QVariant RBSegmentedPicker::value() const
{
    return m_values.value(m_group->checkedId());
}

int RBSegmentedPicker::selectedIndex() const
{
    return m_group->checkedId();
}

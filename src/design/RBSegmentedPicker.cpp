#include "design/RBBox.h"
#include "design/RBSegmentedPicker.h"

#include "design/AppLook.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBText.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

RBSegmentedPicker::RBSegmentedPicker(QWidget *parent) : QWidget(parent)
{
    RBBox::row(this, 0);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { emit activated(m_values.value(id)); });
    connect(m_group, &QButtonGroup::idToggled, this, [this] { applyLook(); });
    connect(&AppLook::shared(), &AppLook::changed, this, &RBSegmentedPicker::applyLook);
}

void RBSegmentedPicker::applyLook()
{
    // The picker is one Tab stop, at its chosen segment (the first while none is chosen); the
    // arrows choose among the segments. Qt itself would stop at the first segment whichever is
    // chosen.
    QAbstractButton *stop = m_group->checkedButton();
    if (!stop && !m_group->buttons().isEmpty())
        stop = m_group->buttons().constFirst();
    for (QAbstractButton *b : m_group->buttons())
        b->setFocusPolicy(b == stop ? Qt::TabFocus : Qt::NoFocus);
    // Heard with what it chooses ("Normal Page margins"), told apart from the next picker's.
    if (!accessibleName().isEmpty())
        RBAccessible::nameAfter(this, accessibleName());
    // The chosen segment is filled with the tint and white text, as a primary button is: the
    // plain pressed look of a checked button is hardly darker than the others in dark mode.
    for (QAbstractButton *b : m_group->buttons()) {
        QPalette palette; // only the roles set here; the rest follows the window
        if (b->isChecked()) {
            palette.setColor(QPalette::Button, RB::tint());
            palette.setColor(QPalette::ButtonText, Qt::white);
        }
        b->setPalette(palette);
    }
}

void RBSegmentedPicker::addSegment(const QString &label, const QVariant &value)
{
    auto *segment = new QPushButton(RBText::literal(label), this); // names show as typed, "&" too
    segment->setCheckable(true);
    m_group->addButton(segment, int(m_values.size()));
    m_values << value;
    layout()->addWidget(segment);
    applyLook();
}

void RBSegmentedPicker::setValue(const QVariant &value)
{
    const int index = int(m_values.indexOf(value));
    if (index >= 0) {
        m_group->button(index)->setChecked(true);
        applyLook();
        return;
    }
    // An exclusive group cannot uncheck its last button; lift the rule for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
    applyLook();
}

QVariant RBSegmentedPicker::value() const
{
    return m_values.value(m_group->checkedId());
}

int RBSegmentedPicker::selectedIndex() const
{
    return m_group->checkedId();
}

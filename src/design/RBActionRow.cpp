#include "design/RBActionRow.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBFlowLayout.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

RBActionRow::RBActionRow(qreal spacing, QWidget *parent) : QWidget(parent)
{
    m_flow = new RBFlowLayout(spacing, 4, this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBActionRow::applyLook);
    applyLook();
}

void RBActionRow::addWidget(QWidget *widget)
{
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        if (button->style() == QApplication::style())
            button->setFlat(true); // no style of its own: borderless
    }
    m_flow->addWidget(widget);
}

void RBActionRow::applyLook()
{
    // A default for the actions; one that sets its own font keeps it.
    setFont(Fs::callout());
}
